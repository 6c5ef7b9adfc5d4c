#include "clientlib/device/daxclientdeviceparammanager.h"

#include "message/aimessages.h"
#include "message/deviceparammessages.h"
#include "message/sensormessages.h"

#include <QtCore/QDebug>

DAXClientDeviceParamManager *DAXClientDeviceParamManager::instance()
{
    static DAXClientDeviceParamManager *manager = new DAXClientDeviceParamManager;
    return manager;
}

bool DAXClientDeviceParamManager::getDeviceInfo(TelvarGetDeviceInfoRequestMessage &request,
                                                TelvarGetDeviceInfoResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getDeviceInfo", request, response);
}

bool DAXClientDeviceParamManager::setDeviceName(TelvarModifyDeviceNameRequestMessage &request,
                                                TelvarModifyDeviceNameResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setDeviceName", request, response);
}

bool DAXClientDeviceParamManager::setChannelName(TelvarModifyChannelNameRequestMessage &request,
                                                 TelvarModifyChannelNameResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setChannelName", request, response);
}

bool DAXClientDeviceParamManager::getNetworkAbility(TelvarGetDeviceNetworkAbilityRequestMessage &request,
                                                    TelvarGetDeviceNetworkAbilityResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getNetworkAbility", request, response);
}

bool DAXClientDeviceParamManager::getNetworkParam(TelvarGetDeviceNetworkParamRequestMessage &request,
                                                  TelvarGetDeviceNetworkParamResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getNetworkParam", request, response);
}

bool DAXClientDeviceParamManager::getMtuParam(TelvarGetDeviceMTURequestMessage &request,
                                              TelvarGetDeviceMTUResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getMtuParam", request, response);
}

bool DAXClientDeviceParamManager::getSensorParam(TelvarGetSensorParamRequestMessage &request,
                                                 TelvarGetSensorParamResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getSensorParam", request, response);
}

bool DAXClientDeviceParamManager::setSensorParam(TelvarSetSensorParamRequestMessage &request)
{
    TelvarSetSensorParamResponseMessage response;
    return send("DAXClientDeviceParamManager::setSensorParam", request, response);
}

bool DAXClientDeviceParamManager::restoreDevice(TelvarRestoreSensorParamRequestMessage &request)
{
    TelvarRestoreSensorParamResponseMessage response;
    return send("DAXClientDeviceParamManager::restoreDevice", request, response);
}

bool DAXClientDeviceParamManager::setMotionDetectParam(TelvarSetVideoMotionRequestMessage &request,
                                                       TelvarSetVideoMotionResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setMotionDetectParam", request, response);
}

DAXClientDevIntManager *DAXClientDevIntManager::instance()
{
    static DAXClientDevIntManager *manager = new DAXClientDevIntManager;
    return manager;
}

int DAXClientDevIntManager::getIntelligenceLibInfo(TelvarGetIntelligenceLibInfoRequestMessage &request,
                                                   TelvarGetIntelligenceLibInfoResponseMessage &response)
{
    if (!send("DAXClientDevIntManager::getIntelligenceLibInfo", request, response))
        qDebug().noquote() << "DAXClientDevIntManager::getIntelligenceLibInfo" << getLastErrorString();
    return getLastErrorCode();
}

bool DAXClientDeviceParamManager::getFaceCompareParam(TelvarGetFaceCompareParamRequestMessage &request,
                                                      TelvarGetFaceCompareParamResponseMessage &response)
{
    request.setCmd("get_face_compare_param");
    return send("getFaceCompareParam", request, response);
}

bool DAXClientDeviceParamManager::setFaceCompareParam(TelvarSetFaceCompareParamRequestMessage &request,
                                                      TelvarSetFaceCompareParamResponseMessage &response)
{
    request.setCmd("set_face_compare_param");
    return send("setFaceCompareParam", request, response);
}

#include "clientlib/device/daxclientdeviceparammanager.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "message/aimessages.h"
#include "message/alarmhostmessages.h"
#include "message/deviceparammessages.h"
#include "message/sensormessages.h"

DAXClientDeviceParamManager::DAXClientDeviceParamManager()
{
    qRegisterMetaType<ST_MSGFSNotifyIoTDevice>("ST_MSGFSNotifyIoTDevice");
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    DaxClient::instance()->noticeRouter().on<TelvarFSIotDeviceNotifyMessage>(
            this, [this](const TelvarFSIotDeviceNotifyMessage &notice) {
                Q_EMIT signalFSIotDeviceNotifyMessage(QString::fromStdString(notice.get_channel_uid()),
                                                      notice.get_device());
            });
}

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

bool DAXClientDeviceParamManager::setFaceCompareParam(TelvarSetFaceCompareParamRequestMessage &request)
{
    TelvarSetFaceCompareParamResponseMessage response;
    return setFaceCompareParam(request, response);
}

bool DAXClientDeviceParamManager::newFaceCompareParam(TelvarAddFaceCompareParamRequestMessage &request)
{
    request.setCmd("add_face_compare_param");
    TelvarAddFaceCompareParamResponseMessage response;
    return send("newFaceCompareParam", request, response);
}

bool DAXClientDeviceParamManager::deleteFaceCompareParam(TelvarDelFaceCompareParamRequestMessage &request)
{
    request.setCmd("del_face_compare_param");
    TelvarDelFaceCompareParamResponseMessage response;
    return send("deleteFaceCompareParam", request, response);
}

// The signal carries a record this file's header only names; its moc code is
// compiled here, where the record is complete.
#include "moc_daxclientdeviceparammanager.cpp"

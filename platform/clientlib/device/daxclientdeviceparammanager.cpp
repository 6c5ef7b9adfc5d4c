#include "clientlib/device/daxclientdeviceparammanager.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "message/aimessages.h"
#include "message/alarmhostmessages.h"
#include "message/analysismessages.h"
#include "sdk/daxsdk.h"
#include "message/deviceparammessages.h"
#include "message/sensormessages.h"

#include <QtCore/QDebug>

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

bool DAXClientDevIntManager::sendRule(const char *operation, const TelvarRequestMessage &request,
                                      TelvarResponseMessage &response, int &error)
{
    error = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response);
    if (error == 0)
        return true;
    qDebug().noquote().nospace() << "DAXClientDevIntManager::" << operation << " failed! " << error;
    return false;
}

bool DAXClientDevIntManager::getInvadeAbility(TelvarGetInvadeAbilityRequestMessage &request, TelvarGetInvadeAbilityResponseMessage &response, int &error)
{
    return sendRule("getInvadeAbility", request, response, error);
}

bool DAXClientDevIntManager::getPerimeterParam(TelvarGetPerimeterParamRequestMessage &request, TelvarGetPerimeterParamResponseMessage &response, int &error)
{
    return sendRule("getPerimeterParam", request, response, error);
}

bool DAXClientDevIntManager::setPerimeterParam(TelvarSetPerimeterParamRequestMessage &request, TelvarSetPerimeterParamResponseMessage &response, int &error)
{
    return sendRule("setPerimeterParam", request, response, error);
}

bool DAXClientDevIntManager::getTripwireAbility(TelvarGetTripwireAbilityRequestMessage &request, TelvarGetTripwireAbilityResponseMessage &response, int &error)
{
    return sendRule("getTripwireAbility", request, response, error);
}

bool DAXClientDevIntManager::getTripwireParam(TelvarGetTripWireParamRequestMessage &request, TelvarGetTripWireParamResponseMessage &response, int &error)
{
    return sendRule("getTripwireParam", request, response, error);
}

bool DAXClientDevIntManager::setTripwireParam(TelvarSetTripWireParamRequestMessage &request, TelvarSetTripWireParamResponseMessage &response, int &error)
{
    return sendRule("setTripwireParam", request, response, error);
}

bool DAXClientDevIntManager::getMultiTripwireAbility(TelvarGetMultiTripwireAbilityRequestMessage &request, TelvarGetMultiTripwireAbilityResponseMessage &response, int &error)
{
    return sendRule("getMultiTripwireAbility", request, response, error);
}

bool DAXClientDevIntManager::getMultiTripwireParam(TelvarGetMultiTripWireParamRequestMessage &request, TelvarGetMultiTripWireParamResponseMessage &response, int &error)
{
    return sendRule("getMultiTripwireParam", request, response, error);
}

bool DAXClientDevIntManager::setMultiTripwireParam(TelvarSetMultiTripWireParamRequestMessage &request, TelvarSetMultiTripWireParamResponseMessage &response, int &error)
{
    return sendRule("setMultiTripwireParam", request, response, error);
}

bool DAXClientDevIntManager::getLoiterAbility(TelvarGetLoiterAbilityRequestMessage &request, TelvarGetLoiterAbilityResponseMessage &response, int &error)
{
    return sendRule("getLoiterAbility", request, response, error);
}

bool DAXClientDevIntManager::getLoiterParam(TelvarGetLoiterParamRequestMessage &request, TelvarGetLoiterParamResponseMessage &response, int &error)
{
    return sendRule("getLoiterParam", request, response, error);
}

bool DAXClientDevIntManager::setLoiterParam(TelvarSetLoiterParamRequestMessage &request, TelvarSetLoiterParamResponseMessage &response, int &error)
{
    return sendRule("setLoiterParam", request, response, error);
}

bool DAXClientDevIntManager::getMultiLoiterAbility(TelvarGetMultiLoiterAbilityRequestMessage &request, TelvarGetMultiLoiterAbilityResponseMessage &response, int &error)
{
    return sendRule("getMultiLoiterAbility", request, response, error);
}

bool DAXClientDevIntManager::getMultiLoiterParam(TelvarGetMultiLoiterParamRequestMessage &request, TelvarGetMultiLoiterParamResponseMessage &response, int &error)
{
    return sendRule("getMultiLoiterParam", request, response, error);
}

bool DAXClientDevIntManager::setMultiLoiterParam(TelvarSetMultiLoiterParamRequestMessage &request, TelvarSetMultiLoiterParamResponseMessage &response, int &error)
{
    return sendRule("setMultiLoiterParam", request, response, error);
}

bool DAXClientDevIntManager::getLegacyAbility(TelvarGetObjLeftAbilityRequestMessage &request, TelvarGetObjLeftAbilityResponseMessage &response, int &error)
{
    return sendRule("getLegacyAbility", request, response, error);
}

bool DAXClientDevIntManager::getLegacyParam(TelvarGetObjLeftParamRequestMessage &request, TelvarGetObjLeftParamResponseMessage &response, int &error)
{
    return sendRule("getLegacyParam", request, response, error);
}

bool DAXClientDevIntManager::setLegacyParam(TelvarSetObjLeftParamRequestMessage &request, TelvarSetObjLeftParamResponseMessage &response, int &error)
{
    return sendRule("setLegacyParam", request, response, error);
}

bool DAXClientDevIntManager::getRemovalAbility(TelvarGetObjMovedAbilityRequestMessage &request, TelvarGetObjMovedAbilityResponseMessage &response, int &error)
{
    return sendRule("getRemovalAbility", request, response, error);
}

bool DAXClientDevIntManager::getRemovalParam(TelvarGetObjMovedParamRequestMessage &request, TelvarGetObjMovedParamResponseMessage &response, int &error)
{
    return sendRule("getRemovalParam", request, response, error);
}

bool DAXClientDevIntManager::setRemovalParam(TelvarSetObjMovedParamRequestMessage &request, TelvarSetObjMovedParamResponseMessage &response, int &error)
{
    return sendRule("setRemovalParam", request, response, error);
}

bool DAXClientDevIntManager::getSignalAbnormalAbility(TelvarGetSignalBadAbilityRequestMessage &request, TelvarGetSignalBadAbilityResponseMessage &response, int &error)
{
    return sendRule("getSignalAbnormalAbility", request, response, error);
}

bool DAXClientDevIntManager::getSignalAbnormalParam(TelvarGetSignalBadParamRequestMessage &request, TelvarGetSignalBadParamResponseMessage &response, int &error)
{
    return sendRule("getSignalAbnormalParam", request, response, error);
}

bool DAXClientDevIntManager::setSignalAbnormalParam(TelvarSetSignalBadParamRequestMessage &request, TelvarSetSignalBadParamResponseMessage &response, int &error)
{
    return sendRule("setSignalAbnormalParam", request, response, error);
}

bool DAXClientDevIntManager::getHumanCNTConfigAbility(TelvarGetHumanCountAbilityRequestMessage &request, TelvarGetHumanCountAbilityResponseMessage &response, int &error)
{
    return sendRule("getHumanCNTConfigAbility", request, response, error);
}

bool DAXClientDevIntManager::getHumanCountConfigParam(TelvarGetHumanCountConfigParamRequestMessage &request, TelvarGetHumanCountConfigParamResponseMessage &response, int &error)
{
    return sendRule("getHumanCountConfigParam", request, response, error);
}

bool DAXClientDevIntManager::setHumanCountConfigParam(TelvarSetHumanCountConfigParamRequestMessage &request, TelvarSetHumanCountConfigParamResponseMessage &response, int &error)
{
    return sendRule("setHumanCountConfigParam", request, response, error);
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

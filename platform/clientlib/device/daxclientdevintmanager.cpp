#include "clientlib/device/daxclientdevintmanager.h"

#include "message/analysismessages.h"
#include "message/deviceparammessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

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

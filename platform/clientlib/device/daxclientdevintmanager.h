#pragma once

// Analysis on devices: the analysis libraries a device carries and the
// rules of its nine analysis types, each read and written through the
// server, which asks the device. Blocking: pages send the same requests
// through ClientRequest.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarGetInvadeAbilityRequestMessage;
class TelvarGetInvadeAbilityResponseMessage;
class TelvarGetPerimeterParamRequestMessage;
class TelvarGetPerimeterParamResponseMessage;
class TelvarSetPerimeterParamRequestMessage;
class TelvarSetPerimeterParamResponseMessage;
class TelvarGetTripwireAbilityRequestMessage;
class TelvarGetTripwireAbilityResponseMessage;
class TelvarGetTripWireParamRequestMessage;
class TelvarGetTripWireParamResponseMessage;
class TelvarSetTripWireParamRequestMessage;
class TelvarSetTripWireParamResponseMessage;
class TelvarGetMultiTripwireAbilityRequestMessage;
class TelvarGetMultiTripwireAbilityResponseMessage;
class TelvarGetMultiTripWireParamRequestMessage;
class TelvarGetMultiTripWireParamResponseMessage;
class TelvarSetMultiTripWireParamRequestMessage;
class TelvarSetMultiTripWireParamResponseMessage;
class TelvarGetLoiterAbilityRequestMessage;
class TelvarGetLoiterAbilityResponseMessage;
class TelvarGetLoiterParamRequestMessage;
class TelvarGetLoiterParamResponseMessage;
class TelvarSetLoiterParamRequestMessage;
class TelvarSetLoiterParamResponseMessage;
class TelvarGetMultiLoiterAbilityRequestMessage;
class TelvarGetMultiLoiterAbilityResponseMessage;
class TelvarGetMultiLoiterParamRequestMessage;
class TelvarGetMultiLoiterParamResponseMessage;
class TelvarSetMultiLoiterParamRequestMessage;
class TelvarSetMultiLoiterParamResponseMessage;
class TelvarGetObjLeftAbilityRequestMessage;
class TelvarGetObjLeftAbilityResponseMessage;
class TelvarGetObjLeftParamRequestMessage;
class TelvarGetObjLeftParamResponseMessage;
class TelvarSetObjLeftParamRequestMessage;
class TelvarSetObjLeftParamResponseMessage;
class TelvarGetObjMovedAbilityRequestMessage;
class TelvarGetObjMovedAbilityResponseMessage;
class TelvarGetObjMovedParamRequestMessage;
class TelvarGetObjMovedParamResponseMessage;
class TelvarSetObjMovedParamRequestMessage;
class TelvarSetObjMovedParamResponseMessage;
class TelvarGetSignalBadAbilityRequestMessage;
class TelvarGetSignalBadAbilityResponseMessage;
class TelvarGetSignalBadParamRequestMessage;
class TelvarGetSignalBadParamResponseMessage;
class TelvarSetSignalBadParamRequestMessage;
class TelvarSetSignalBadParamResponseMessage;
class TelvarGetHumanCountAbilityRequestMessage;
class TelvarGetHumanCountAbilityResponseMessage;
class TelvarGetHumanCountConfigParamRequestMessage;
class TelvarGetHumanCountConfigParamResponseMessage;
class TelvarSetHumanCountConfigParamRequestMessage;
class TelvarSetHumanCountConfigParamResponseMessage;
class TelvarGetIntelligenceLibInfoRequestMessage;
class TelvarGetIntelligenceLibInfoResponseMessage;

class DAXClientDevIntManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientDevIntManager *instance();

    // 0 or the error code (-13: the device has no analysis), also kept as
    // the last result.
    int getIntelligenceLibInfo(TelvarGetIntelligenceLibInfoRequestMessage &request,
                               TelvarGetIntelligenceLibInfoResponseMessage &response);

    // The rule operations of the nine analysis types: each sends the filled
    // request, writes the code to error (0 success) and answers whether it
    // succeeded; a failure is logged, never shown. They leave the last
    // result as it was: only the library query keeps its code.
    bool getInvadeAbility(TelvarGetInvadeAbilityRequestMessage &request, TelvarGetInvadeAbilityResponseMessage &response, int &error);
    bool getPerimeterParam(TelvarGetPerimeterParamRequestMessage &request, TelvarGetPerimeterParamResponseMessage &response, int &error);
    bool setPerimeterParam(TelvarSetPerimeterParamRequestMessage &request, TelvarSetPerimeterParamResponseMessage &response, int &error);
    bool getTripwireAbility(TelvarGetTripwireAbilityRequestMessage &request, TelvarGetTripwireAbilityResponseMessage &response, int &error);
    bool getTripwireParam(TelvarGetTripWireParamRequestMessage &request, TelvarGetTripWireParamResponseMessage &response, int &error);
    bool setTripwireParam(TelvarSetTripWireParamRequestMessage &request, TelvarSetTripWireParamResponseMessage &response, int &error);
    bool getMultiTripwireAbility(TelvarGetMultiTripwireAbilityRequestMessage &request, TelvarGetMultiTripwireAbilityResponseMessage &response, int &error);
    bool getMultiTripwireParam(TelvarGetMultiTripWireParamRequestMessage &request, TelvarGetMultiTripWireParamResponseMessage &response, int &error);
    bool setMultiTripwireParam(TelvarSetMultiTripWireParamRequestMessage &request, TelvarSetMultiTripWireParamResponseMessage &response, int &error);
    bool getLoiterAbility(TelvarGetLoiterAbilityRequestMessage &request, TelvarGetLoiterAbilityResponseMessage &response, int &error);
    bool getLoiterParam(TelvarGetLoiterParamRequestMessage &request, TelvarGetLoiterParamResponseMessage &response, int &error);
    bool setLoiterParam(TelvarSetLoiterParamRequestMessage &request, TelvarSetLoiterParamResponseMessage &response, int &error);
    bool getMultiLoiterAbility(TelvarGetMultiLoiterAbilityRequestMessage &request, TelvarGetMultiLoiterAbilityResponseMessage &response, int &error);
    bool getMultiLoiterParam(TelvarGetMultiLoiterParamRequestMessage &request, TelvarGetMultiLoiterParamResponseMessage &response, int &error);
    bool setMultiLoiterParam(TelvarSetMultiLoiterParamRequestMessage &request, TelvarSetMultiLoiterParamResponseMessage &response, int &error);
    bool getLegacyAbility(TelvarGetObjLeftAbilityRequestMessage &request, TelvarGetObjLeftAbilityResponseMessage &response, int &error);
    bool getLegacyParam(TelvarGetObjLeftParamRequestMessage &request, TelvarGetObjLeftParamResponseMessage &response, int &error);
    bool setLegacyParam(TelvarSetObjLeftParamRequestMessage &request, TelvarSetObjLeftParamResponseMessage &response, int &error);
    bool getRemovalAbility(TelvarGetObjMovedAbilityRequestMessage &request, TelvarGetObjMovedAbilityResponseMessage &response, int &error);
    bool getRemovalParam(TelvarGetObjMovedParamRequestMessage &request, TelvarGetObjMovedParamResponseMessage &response, int &error);
    bool setRemovalParam(TelvarSetObjMovedParamRequestMessage &request, TelvarSetObjMovedParamResponseMessage &response, int &error);
    bool getSignalAbnormalAbility(TelvarGetSignalBadAbilityRequestMessage &request, TelvarGetSignalBadAbilityResponseMessage &response, int &error);
    bool getSignalAbnormalParam(TelvarGetSignalBadParamRequestMessage &request, TelvarGetSignalBadParamResponseMessage &response, int &error);
    bool setSignalAbnormalParam(TelvarSetSignalBadParamRequestMessage &request, TelvarSetSignalBadParamResponseMessage &response, int &error);
    bool getHumanCNTConfigAbility(TelvarGetHumanCountAbilityRequestMessage &request, TelvarGetHumanCountAbilityResponseMessage &response, int &error);
    bool getHumanCountConfigParam(TelvarGetHumanCountConfigParamRequestMessage &request, TelvarGetHumanCountConfigParamResponseMessage &response, int &error);
    bool setHumanCountConfigParam(TelvarSetHumanCountConfigParamRequestMessage &request, TelvarSetHumanCountConfigParamResponseMessage &response, int &error);

private:
    DAXClientDevIntManager() = default;
    bool sendRule(const char *operation, const TelvarRequestMessage &request, TelvarResponseMessage &response,
                  int &error);
};

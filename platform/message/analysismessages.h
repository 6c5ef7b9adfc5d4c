#pragma once

// The intelligent video analysis of a camera channel: for each of the nine
// rule types an ability query, a rule query and a rule write, addressed like
// every device parameter (CMU id, channel UID, device id); no command.

#include "dm/analysisrecords.h"
#include "message/deviceparammessages.h"

// ---- intrusion ----

class TelvarGetInvadeAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetInvadeAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetInvadeAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetInvadeAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGAnalysisAbility, ability)
};

class TelvarGetPerimeterParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetPerimeterParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetPerimeterParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetPerimeterParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGPerimeterParamInfo, perimeterParamInfo)
};

class TelvarSetPerimeterParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetPerimeterParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_MSGPerimeterParamInfo, perimeterParamInfo)
public:
    void setPerimeterParamInfo(const ST_MSGPerimeterParamInfo &info) { perimeterParamInfo = info; }
};

class TelvarSetPerimeterParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetPerimeterParamResponseMessage, TelvarResponseMessage)
};

// ---- cordon ----

class TelvarGetTripwireAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetTripwireAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetTripwireAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTripwireAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGAnalysisAbility, ability)
};

class TelvarGetTripWireParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetTripWireParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetTripWireParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTripWireParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGTripWireParamInfo, tripWireParamInfo)
};

class TelvarSetTripWireParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetTripWireParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_MSGTripWireParamInfo, tripWireParamInfo)
public:
    void setTripWireParamInfo(const ST_MSGTripWireParamInfo &info) { tripWireParamInfo = info; }
};

class TelvarSetTripWireParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetTripWireParamResponseMessage, TelvarResponseMessage)
};

// ---- dual cordon ----

class TelvarGetMultiTripwireAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetMultiTripwireAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetMultiTripwireAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetMultiTripwireAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGAnalysisAbility, ability)
};

class TelvarGetMultiTripWireParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetMultiTripWireParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetMultiTripWireParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetMultiTripWireParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGTripWireParamInfo, tripWireParamInfo)
};

class TelvarSetMultiTripWireParamRequestMessage : public TelvarSetTripWireParamRequestMessage
{
    TELVAR_MESSAGE(TelvarSetMultiTripWireParamRequestMessage, TelvarSetTripWireParamRequestMessage)
};

class TelvarSetMultiTripWireParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetMultiTripWireParamResponseMessage, TelvarResponseMessage)
};

// ---- wandering ----

class TelvarGetLoiterAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetLoiterAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetLoiterAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetLoiterAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGAnalysisAbility, ability)
};

class TelvarGetLoiterParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetLoiterParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetLoiterParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetLoiterParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGLoiterParamInfo, loiterParamInfo)
};

class TelvarSetLoiterParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetLoiterParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_MSGLoiterParamInfo, loiterParamInfo)
public:
    void setLoiterParamInfo(const ST_MSGLoiterParamInfo &info) { loiterParamInfo = info; }
};

class TelvarSetLoiterParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetLoiterParamResponseMessage, TelvarResponseMessage)
};

// ---- lingering ----

class TelvarGetMultiLoiterAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetMultiLoiterAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetMultiLoiterAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetMultiLoiterAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGAnalysisAbility, ability)
};

class TelvarGetMultiLoiterParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetMultiLoiterParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetMultiLoiterParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetMultiLoiterParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGLoiterParamInfo, loiterParamInfo)
};

class TelvarSetMultiLoiterParamRequestMessage : public TelvarSetLoiterParamRequestMessage
{
    TELVAR_MESSAGE(TelvarSetMultiLoiterParamRequestMessage, TelvarSetLoiterParamRequestMessage)
};

class TelvarSetMultiLoiterParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetMultiLoiterParamResponseMessage, TelvarResponseMessage)
};

// ---- left object ----

class TelvarGetObjLeftAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetObjLeftAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetObjLeftAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetObjLeftAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGAnalysisAbility, ability)
};

class TelvarGetObjLeftParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetObjLeftParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetObjLeftParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetObjLeftParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGObjLeftParamInfo, objLeftParamInfo)
};

class TelvarSetObjLeftParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetObjLeftParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_MSGObjLeftParamInfo, objLeftParamInfo)
public:
    void setObjLeftParamInfo(const ST_MSGObjLeftParamInfo &info) { objLeftParamInfo = info; }
};

class TelvarSetObjLeftParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetObjLeftParamResponseMessage, TelvarResponseMessage)
};

// ---- removed object ----

class TelvarGetObjMovedAbilityRequestMessage : public TelvarGetObjLeftAbilityRequestMessage
{
    TELVAR_MESSAGE(TelvarGetObjMovedAbilityRequestMessage, TelvarGetObjLeftAbilityRequestMessage)
};

class TelvarGetObjMovedAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetObjMovedAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGAnalysisAbility, ability)
};

class TelvarGetObjMovedParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetObjMovedParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetObjMovedParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetObjMovedParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGObjMovedParamInfo, objMovedParamInfo)
};

class TelvarSetObjMovedParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetObjMovedParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_MSGObjMovedParamInfo, objMovedParamInfo)
public:
    void setObjMovedParamInfo(const ST_MSGObjMovedParamInfo &info) { objMovedParamInfo = info; }
};

class TelvarSetObjMovedParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetObjMovedParamResponseMessage, TelvarResponseMessage)
};

// ---- signal abnormality ----

class TelvarGetSignalBadAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetSignalBadAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetSignalBadAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetSignalBadAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGAnalysisAbility, ability)
};

class TelvarGetSignalBadParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetSignalBadParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetSignalBadParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetSignalBadParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGSignalBadParamInfo, signalBadParamInfo)
};

class TelvarSetSignalBadParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetSignalBadParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_MSGSignalBadParamInfo, signalBadParamInfo)
public:
    void setSignalBadParamInfo(const ST_MSGSignalBadParamInfo &info) { signalBadParamInfo = info; }
};

class TelvarSetSignalBadParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetSignalBadParamResponseMessage, TelvarResponseMessage)
};

// ---- people counting ----

class TelvarGetHumanCountConfigParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetHumanCountConfigParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetHumanCountAbilityRequestMessage : public TelvarGetHumanCountConfigParamRequestMessage
{
    TELVAR_MESSAGE(TelvarGetHumanCountAbilityRequestMessage, TelvarGetHumanCountConfigParamRequestMessage)
};

class TelvarGetHumanCountAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetHumanCountAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGAnalysisAbility, ability)
};

class TelvarGetHumanCountConfigParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetHumanCountConfigParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSG1HumanCountTonfigParam>, humanCountTonfigParamList)
};

class TelvarSetHumanCountConfigParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetHumanCountConfigParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(std::vector<ST_MSG1HumanCountTonfigParam>, humanCountTonfigParamList)
public:
    void setHumanCountTonfigParamList(const std::vector<ST_MSG1HumanCountTonfigParam> &list)
    {
        humanCountTonfigParamList = list;
    }
};

class TelvarSetHumanCountConfigParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetHumanCountConfigParamResponseMessage, TelvarResponseMessage)
};

#pragma once

// Person groups and over-temperature reasons the signed-in user may see.

#include "dm/airecords.h"
#include "message/telvarmessage.h"

class TelvarGetPersonGroupListRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetPersonGroupListRequestMessage, TelvarRequestMessage)
};

// Parents before children.
class TelvarGetPersonGroupListResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetPersonGroupListResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarPersonGroup>, person_groups)
};

class TelvarGetOverTemperatureReasonRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetOverTemperatureReasonRequestMessage, TelvarRequestMessage)
};

class TelvarGetOverTemperatureReasonResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetOverTemperatureReasonResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarOverTemperatureReason>, reasons)
};

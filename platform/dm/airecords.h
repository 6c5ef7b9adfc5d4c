#pragma once

// Person groups (the face libraries) and the reasons an over-temperature
// alarm is put down to.

#include "dm/telvardata.h"

// A person group. Its code places it: the top group's code has three
// characters and each child's is its parent's followed by three more.
class TelvarPersonGroup : public TelvarData
{
    TELVAR_RECORD(TelvarPersonGroup, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, parent_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, code)
    // May be a "TK_" key; shown through AppTranslationHelper::getStringAfterTranslation.
    TELVAR_FIELD(std::string, group_name)
    TELVAR_FIELD(std::string, note)
    // The organisation the group belongs to: who sees the organisation sees the group.
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
};

// A reason type an operator gives when handling an over-temperature alarm.
class TelvarOverTemperatureReason : public TelvarData
{
    TELVAR_RECORD(TelvarOverTemperatureReason, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    // As the server stores it; may be a "TK_" key.
    TELVAR_FIELD(std::string, reason_type_name)
};
using ST_MSGOverTemperatureReasonInfo = TelvarOverTemperatureReason;

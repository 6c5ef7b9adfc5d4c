#pragma once

// Libraries of the analysis services: face libraries (person groups), the
// temporary library of strangers and licence-plate libraries.

#include "dm/telvardata.h"

// A library. Codes grow by three digits per level; the temporary library's
// code is "003".
class TelvarArchiveGroup : public TelvarData
{
    TELVAR_RECORD(TelvarArchiveGroup, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, parent_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, group_name)
    TELVAR_FIELD(std::string, code)
    TELVAR_FIELD(std::string, note)
    // 1 face library, 2 licence-plate library, 3 the temporary library.
    TELVAR_FIELD(int, archive_group_type, 1)
    // The asking side's rights on the library: 8 view, 1 add, 2 delete, 4 edit.
    TELVAR_FIELD(int, archive_group_privilege, 0)
};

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

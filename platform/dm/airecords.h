#pragma once

// Libraries of the analysis services: face libraries (person groups), the
// temporary library of strangers and licence-plate libraries.

#include "dm/telvardata.h"

#include <map>
#include <string>
#include <vector>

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
    // The organisation a face library belongs to (statistics by organisation).
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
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
    // The signed-in user's rights on the group, as on TelvarArchiveGroup.
    TELVAR_FIELD(int, archive_group_privilege, 0)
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

// A person of a face library. Validity times are "yyyy-MM-dd hh:mm:ss";
// both "1970-01-01 00:00:00" means valid for ever.
class TelvarArchive : public TelvarData
{
    TELVAR_RECORD(TelvarArchive, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    // 1 male, 2 female.
    TELVAR_FIELD(int, gender, telvar::kUnsetInt)
    // "yyyy-MM-dd", possibly followed by a time.
    TELVAR_FIELD(std::string, birthday)
    TELVAR_FIELD(int, certificate_type, 1)
    TELVAR_FIELD(std::string, certificate_no)
    TELVAR_FIELD(int, archive_type_code, telvar::kUnsetInt)
    TELVAR_FIELD(int, archive_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, valid_time_begin)
    TELVAR_FIELD(std::string, valid_time_end)
    // The remark.
    TELVAR_FIELD(std::string, address)
    // The guardian account, enciphered (DAX_TransEncrypt).
    TELVAR_FIELD(std::string, OutGuardian)
    // 1 when the server could use the face pictures, 0 when it could not.
    TELVAR_FIELD(int, picture_valid, 1)
};
using TelvarPerson = TelvarArchive;

// A person's access-control data. The server never answers a stored
// password: password is empty in every answer, and an empty password in a
// modification keeps the stored one.
class TelvarArchiveAccessInfo : public TelvarData
{
    TELVAR_RECORD(TelvarArchiveAccessInfo, TelvarData)
    TELVAR_FIELD(std::string, card_no)
    TELVAR_FIELD(std::string, password)
};

class TelvarPersonType : public TelvarData
{
    TELVAR_RECORD(TelvarPersonType, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, type_code, telvar::kUnsetInt)
    // May be a "TK_" key.
    TELVAR_FIELD(std::string, type_name)
};

// A face comparison strategy; recognition_type 1 faces of the platform, 2 of devices.
class TelvarAiCompareStrategy : public TelvarData
{
    TELVAR_RECORD(TelvarAiCompareStrategy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, recognition_type, 1)
    TELVAR_FIELD(int, similarity, 80)
};

using TelvarChannelLibraryIds = std::map<std::string, std::vector<int>>;

// A strategy with the libraries each channel is compared against (channel uid -> library ids).
class TelvarArchiveCompareParam : public TelvarData
{
    TELVAR_RECORD(TelvarArchiveCompareParam, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarAiCompareStrategy, strategy)
    TELVAR_FIELD(TelvarChannelLibraryIds, channel_libraries)
};

// How the server refreshes one library on its own.
class ST_MSGArchiveGroupConfig : public TelvarData
{
    TELVAR_RECORD(ST_MSGArchiveGroupConfig, TelvarData)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    // 1 the current organisation level, 2 the lower levels.
    TELVAR_FIELD(int, apply_scope, 1)
    // 1 the first period entry, 2 the second.
    TELVAR_FIELD(int, refresh_period, 1)
    TELVAR_FIELD(int, auto_refresh, 0)
    TELVAR_FIELD(int, reserved_a, 2)
    TELVAR_FIELD(int, reserved_b, 1)
};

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

// A comparison strategy of cameras: strategy_type 1 compares faces with
// person groups, 3 licence plates with plate libraries; recognition_type 1
// matches persons (plates) of the libraries, 2 strangers (plates in no
// library). Switches are 1 on, 0 off.
class TelvarAiCompareStrategy : public TelvarData
{
    TELVAR_RECORD(TelvarAiCompareStrategy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, recognition_type, 1)
    // Percent, 1 to 100.
    TELVAR_FIELD(float, similarity, 80)
    TELVAR_FIELD(int, strategy_type, telvar::kUnsetInt)
    TELVAR_FIELD(int, enable_strategy, 1)
    TELVAR_FIELD(int, show_stranger, 0)
    TELVAR_FIELD(int, show_stranger_info, 0)
    TELVAR_FIELD(int, trigger_stranger_alarm, 0)
    TELVAR_FIELD(int, show_compare_info, 0)
    TELVAR_FIELD(int, trigger_compare_alarm, 0)
    TELVAR_FIELD(int, trigger_expired_alarm, 0)
    // Bit i: output port i + 1 switches.
    TELVAR_FIELD(int, io_port, 0)
    TELVAR_FIELD(int, trigger_io_alarm, 0)
    TELVAR_FIELD(int, trigger_mail_alarm, 0)
    // The mail strategy; 0 none.
    TELVAR_FIELD(int, mail_id, 0)
    TELVAR_FIELD(int, trigger_app_push, 0)
    // How the two conditions combine: 1 any, 2 all, 3 none.
    TELVAR_FIELD(int, associated_cond, 2)
    // Temperature condition: 1 none, 2 over-temperature persons, 3 normal.
    TELVAR_FIELD(int, mail_temp_type, 1)
    // Mask condition: 1 none, 2 without a mask, 3 wearing one.
    TELVAR_FIELD(int, mask_linkage_cond, 1)
};

// One period of a strategy's defence time: week day 0 to 6, start and end
// as ScheduleTime::timeFormatConvert writes them ("08-30", "24-00").
class CompareScheduleItem : public TelvarData
{
    TELVAR_RECORD(CompareScheduleItem, TelvarData)
    TELVAR_FIELD(int, week_day, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
};

// One output port a strategy may switch: port from 1, duration in
// milliseconds (-99999 unknown), enable 1 when it switches.
class CompareIOOutputItem : public TelvarData
{
    TELVAR_RECORD(CompareIOOutputItem, TelvarData)
    TELVAR_FIELD(int, port, telvar::kUnsetInt)
    TELVAR_FIELD(int, duration, telvar::kUnsetInt)
    TELVAR_FIELD(int, enable, 0)
};

using TelvarChannelLibraryIds = std::map<std::string, std::vector<int>>;

// A strategy with its defence time, the cameras it holds for (channel uid ->
// the ids of the libraries they compare with) and its output ports.
class TelvarArchiveCompareParam : public TelvarAiCompareStrategy
{
    TELVAR_RECORD(TelvarArchiveCompareParam, TelvarAiCompareStrategy)
    TELVAR_FIELD(std::vector<CompareScheduleItem>, schedule_list)
    TELVAR_FIELD(TelvarChannelLibraryIds, group_map)
    TELVAR_FIELD(std::vector<CompareIOOutputItem>, io_output_list)
};

// One entry of a strategy deletion: the strategy and the cameras it is taken
// from; a strategy left without cameras goes.
class DelFaceCompareParam : public TelvarData
{
    TELVAR_RECORD(DelFaceCompareParam, TelvarData)
    TELVAR_FIELD(int, param_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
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

// ---- the temporary library of strangers ----

// A stranger's face pictures: analysis-server uid to the picture paths on
// that server, the first server (lowest uid) giving the stranger's face.
using TempGroupPictures = std::map<std::string, std::vector<std::string>>;

// A face the platform keeps apart from the face libraries: seen on
// channels, named by the library's name rule. Its id is an archive id, in
// the one space of persons and strangers.
class TempGroupInfo : public TelvarData
{
    TELVAR_RECORD(TempGroupInfo, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    // The temporary library it sits in.
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, occurs, 0)
    // Local "yyyy-MM-dd hh:mm:ss".
    TELVAR_FIELD(std::string, last_occur_time)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
    TELVAR_FIELD(TempGroupPictures, pictures)
};

using TempGroupInfoList = std::vector<TempGroupInfo>;

// What a stranger list asks for: query kind 1 every time, 2 the last
// occurrence between the two times.
class ST_TempGroupRetrievalParam : public TelvarData
{
    TELVAR_RECORD(ST_TempGroupRetrievalParam, TelvarData)
    TELVAR_FIELD(int, min_occurs, 0)
    TELVAR_FIELD(int, query_kind, 1)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
};

#pragma once

// Face libraries (person groups) and their persons, person types, the
// comparison strategies that name libraries, library refresh settings, and
// over-temperature reasons.

#include "dm/aiimportrecords.h"
#include "dm/airecords.h"
#include "dm/deviceparamrecords.h"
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

// ---- face libraries and their persons -------------------------------------

// One page of the persons of some libraries. The five filter fields hold
// -99999 (or an empty text) for "any".
class TelvarGetArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_group_id)
    // From 1.
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 10)
    // 1: the persons of the libraries below them as well.
    TELVAR_FIELD(int, include_sub, 0)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, with_faces, 1)
    TELVAR_FIELD(int, with_access, 1)
    TELVAR_FIELD(std::string, archive_name)
    TELVAR_FIELD(std::string, certificate_no)
    // Licence plates whose remark contains this text (empty: any).
    TELVAR_FIELD(std::string, note)
    TELVAR_FIELD(int, gender, telvar::kUnsetInt)
    TELVAR_FIELD(int, archive_type_code, telvar::kUnsetInt)
    TELVAR_FIELD(int, picture_valid, telvar::kUnsetInt)
    // Recorder form (nvr_kind 2): the persons of the libraries of
    // nvr_group_info_list on the recorder of device_info. The answer carries
    // the page figures only; the page's persons follow as
    // TelvarNvrArchivesDownloadNotifyMessage batches. export_kind 5 marks
    // an export's query. Access-terminal form (nvr_kind 3): one page of the
    // persons of the terminal of device_info, in the answer itself.
    TELVAR_FIELD(int, nvr_kind, telvar::kUnsetInt)
    TELVAR_FIELD(int, export_kind, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(std::vector<ST_MSGFaceDatabaseInfo>, nvr_group_info_list)
    // One person by id (within the libraries named); -99999 for any.
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)

public:
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setNvrGroupInfoList(const std::vector<ST_MSGFaceDatabaseInfo> &list) { nvr_group_info_list = list; }
    void setListGroupID(const std::vector<int> &ids) { list_group_id = ids; }
    void setArchiveName(const std::string &name) { archive_name = name; }
    void setCertificateNo(const std::string &no) { certificate_no = no; }
    void setNote(const std::string &text) { note = text; }
};

using TelvarArchiveFaceMap = std::map<int, std::vector<std::string>>;
using TelvarArchiveAccessMap = std::map<int, TelvarArchiveAccessInfo>;

class TelvarGetArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarArchive>, archives)
    // Server picture paths by person id.
    TELVAR_FIELD(TelvarArchiveFaceMap, faces)
    // Access records by person id (never with a password).
    TELVAR_FIELD(TelvarArchiveAccessMap, access)
    // Access-terminal form: the page's persons, by card.
    TELVAR_FIELD(std::vector<ST_MSGNvrPersonIndex>, nvr_persons)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 10)
    TELVAR_FIELD(int, total_count, 0)
};

class TelvarAddPersonGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddPersonGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarPersonGroup, person_group)

public:
    void setPersonGroup(const TelvarPersonGroup &group) { person_group = group; }
};

class TelvarAddPersonGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddPersonGroupResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarModifyPersonGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyPersonGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarPersonGroup, person_group)

public:
    void setPersonGroup(const TelvarPersonGroup &group) { person_group = group; }
};

class TelvarModifyPersonGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyPersonGroupResponseMessage, TelvarResponseMessage)
};

class TelvarDelPersonGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelPersonGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)

public:
    void setListID(const std::vector<int> &ids) { list_id = ids; }
};

class TelvarDelPersonGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelPersonGroupResponseMessage, TelvarResponseMessage)
};

// A new person with the server paths of face pictures uploaded before.
class TelvarAddPersonRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddPersonRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarArchive, person)
    TELVAR_FIELD(std::vector<std::string>, faces)
    TELVAR_FIELD(TelvarArchiveAccessInfo, access)

public:
    void setPerson(const TelvarArchive &p) { person = p; }
    void addPersonFace(const std::string &path) { faces.push_back(path); }
};

class TelvarAddPersonResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddPersonResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// faces replace the stored pictures; an empty access password keeps the stored one.
class TelvarModifyPersonRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyPersonRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarArchive, person)
    TELVAR_FIELD(std::vector<std::string>, faces)
    TELVAR_FIELD(TelvarArchiveAccessInfo, access)

public:
    void setPerson(const TelvarArchive &p) { person = p; }
    void addPersonFace(const std::string &path) { faces.push_back(path); }
};

class TelvarModifyPersonResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyPersonResponseMessage, TelvarResponseMessage)
};

class TelvarDelPersonRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelPersonRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)

public:
    void setListID(const std::vector<int> &ids) { list_id = ids; }
};

class TelvarDelPersonResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelPersonResponseMessage, TelvarResponseMessage)
};

class TelvarGetPersonTypeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetPersonTypeRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarGetPersonTypeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetPersonTypeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarPersonType>, types)
};

// kind 1: the platform's person types; 2: a recorder's (device_id).
class TelvarGetArchiveTypeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveTypeRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, kind, 1)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

class TelvarGetArchiveTypeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveTypeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarPersonType>, types)
};

class TelvarGetArchiveGroupConfigRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveGroupConfigRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, flag, 1)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
};

class TelvarGetArchiveGroupConfigResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveGroupConfigResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_MSGArchiveGroupConfig, config)
};

class TelvarSetArchiveGroupConfigRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetArchiveGroupConfigRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, flag, 1)
    TELVAR_FIELD(ST_MSGArchiveGroupConfig, config)
    TELVAR_FIELD(int, flag2, 1)
};

class TelvarSetArchiveGroupConfigResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetArchiveGroupConfigResponseMessage, TelvarResponseMessage)
};

// The comparison strategies (command "get_face_compare_param") with the
// cameras the user sees (a strategy naming none of them is left out); with a
// library id only those that name it, with a strategy type only those of it
// (1 face, 3 plate). The user is the session's: another user's id is
// refused unless the role has every right.
class TelvarGetFaceCompareParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFaceCompareParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, server_uid)
    TELVAR_FIELD(std::string, update_time)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, flag, 1)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, strategy_type, telvar::kUnsetInt)

public:
    void setServerUID(const std::string &uid) { server_uid = uid; }
    void setUpdateTime(const std::string &time) { update_time = time; }
};

class TelvarGetFaceCompareParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFaceCompareParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarArchiveCompareParam>, params)
};

// A new strategy (command "add_face_compare_param"); answers its id.
class TelvarAddFaceCompareParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddFaceCompareParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarArchiveCompareParam, param)

public:
    void setFaceCompareParam(const TelvarArchiveCompareParam &p) { param = p; }
};

class TelvarAddFaceCompareParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddFaceCompareParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// Changes the stored strategy of the record's id (command
// "set_face_compare_param"): its settings become the record's, and the
// cameras its map names get their libraries; cameras it does not name keep
// theirs. A user with only a library page's right may only add libraries to
// cameras the strategy already holds.
class TelvarSetFaceCompareParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFaceCompareParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarArchiveCompareParam, param)

public:
    void setFaceCompareParam(const TelvarArchiveCompareParam &p) { param = p; }
};

class TelvarSetFaceCompareParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFaceCompareParamResponseMessage, TelvarResponseMessage)
};

// Stores the strategies of one save together (command
// "save_face_compare_params"): a record without an id is added, one with an
// id changes the stored strategy of that id as the set command does, each
// checked against the strategies stored and those before it in the list.
// All or nothing: the first refusal answers its code with its record's
// index (refused_index) and nothing is stored. Answers the stored ids in
// the records' order.
class TelvarSaveFaceCompareParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSaveFaceCompareParamsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<TelvarArchiveCompareParam>, params)
};

class TelvarSaveFaceCompareParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSaveFaceCompareParamsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<int>, ids)
    TELVAR_FIELD(int, refused_index, telvar::kUnsetInt)
};

// Takes strategies from cameras (command "del_face_compare_param"), all or
// nothing.
class TelvarDelFaceCompareParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelFaceCompareParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<DelFaceCompareParam>, param_list)

public:
    void setParamIdList(const std::vector<DelFaceCompareParam> &list) { param_list = list; }
};

class TelvarDelFaceCompareParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelFaceCompareParamResponseMessage, TelvarResponseMessage)
};

// The platform's temperature screening thresholds, in degrees Celsius: low
// temperature below lower_threshold, normal from normal_min to normal_max,
// over temperature above over_threshold; alarm_interval in seconds (1-60);
// low_temp_alarm 1 off, 2 on.
class TelvarGetTemperatureParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetTemperatureParamRequestMessage, TelvarRequestMessage)
};

class TelvarGetTemperatureParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTemperatureParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, param_id, telvar::kUnsetInt)
    TELVAR_FIELD(float, lower_threshold, 0.0f)
    TELVAR_FIELD(float, normal_min, 0.0f)
    TELVAR_FIELD(float, normal_max, 0.0f)
    TELVAR_FIELD(float, over_threshold, 0.0f)
    TELVAR_FIELD(int, alarm_interval, 0)
    TELVAR_FIELD(int, low_temp_alarm, 1)
};

// Checked in order (lower < normal_min < normal_max < over), or refused
// with nothing stored.
class TelvarSetTemperatureParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetTemperatureParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, param_id, telvar::kUnsetInt)
    TELVAR_FIELD(float, lower_threshold, 0.0f)
    TELVAR_FIELD(float, normal_min, 0.0f)
    TELVAR_FIELD(float, normal_max, 0.0f)
    TELVAR_FIELD(float, over_threshold, 0.0f)
    TELVAR_FIELD(int, alarm_interval, 0)
    TELVAR_FIELD(int, low_temp_alarm, 1)
};

class TelvarSetTemperatureParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetTemperatureParamResponseMessage, TelvarResponseMessage)
};

// ---- the temporary library of strangers ----
// The user fields name the signed-in user; the server takes the user from
// the session and refuses a request naming another.

// One page of strangers, newest occurrence first, and whether the platform
// collects them (enable 1).
class TelvarGetTemporaryGroupInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetTemporaryGroupInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_TempGroupRetrievalParam, retrieval_param)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)

public:
    void setRetrievalParam(const ST_TempGroupRetrievalParam &param) { retrieval_param = param; }
};

class TelvarGetTemporaryGroupInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTemporaryGroupInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, enable, 0)
    TELVAR_FIELD(TempGroupInfoList, temp_groups)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 0)
    TELVAR_FIELD(int, total_count, 0)
};

// Switches the collection of strangers on (1) or off (0).
class TelvarSetTemporaryGroupInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetTemporaryGroupInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, enable, 0)
};

class TelvarSetTemporaryGroupInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetTemporaryGroupInfoResponseMessage, TelvarResponseMessage)
};

// Deletes strangers by id, all or none.
class TelvarDelTemporaryGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelTemporaryGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, obj_archive_ids)

public:
    void setobjArchiveID(const std::vector<int> &ids) { obj_archive_ids = ids; }
};

class TelvarDelTemporaryGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelTemporaryGroupResponseMessage, TelvarResponseMessage)
};

// How the platform keeps strangers: keep time 1 a day, 2 a week, 3 a month;
// picture 1 the first snapshot, 2 the newest; name rule 1
// "<Stranger>_<first time>_<n>", 2 "<Stranger>_<n>", 3 "<n>".
class TelvarGetTemporaryGroupConfigRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetTemporaryGroupConfigRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarGetTemporaryGroupConfigResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetTemporaryGroupConfigResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, save_time, 2)
    TELVAR_FIELD(int, photo, 1)
    TELVAR_FIELD(int, name_rule, 2)
};

// The first four values are always -99999, 1, 1, 0.
class TelvarSetTemporaryGroupConfigRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetTemporaryGroupConfigRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, config_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, group_kind, 1)
    TELVAR_FIELD(int, apply_scope, 1)
    TELVAR_FIELD(int, reserved, 0)
    TELVAR_FIELD(int, save_time, 2)
    TELVAR_FIELD(int, photo, 1)
    TELVAR_FIELD(int, name_rule, 2)
};

class TelvarSetTemporaryGroupConfigResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetTemporaryGroupConfigResponseMessage, TelvarResponseMessage)
};

// The persons of these ids that the session sees (at most 1000 ids; an id
// of no such person is left out), in the order asked.
class TelvarGetBatchArchivesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetBatchArchivesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, archive_ids)

public:
    void setArchiveIDList(const std::vector<int> &ids) { archive_ids = ids; }
};

class TelvarGetBatchArchivesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetBatchArchivesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarArchive>, archives)
};

#pragma once

// The person imports: persons added to platform libraries in batches,
// person types added by name, and the person libraries, types and persons of
// recorders.

#include "dm/aiimportrecords.h"
#include "dm/airecords.h"
#include "dm/deviceparamrecords.h"
#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

// 1 to 50 persons, stored all together or not at all. Archive kind 3: up
// to 20 persons of nvr_archive_info_list for the access terminal of
// device_info, each stored or refused on its own; the outcome per card
// follows as a TelvarNvrArchivesUploadingNotifyMessage.
class TelvarAddArchivesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddArchivesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<TelvarArchiveInfo>, archive_info_list)
    TELVAR_FIELD(int, nvr_kind, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(std::vector<ST_MSGNvrPersonIndex>, nvr_archive_info_list)

public:
    void setArchiveInfoList(const std::vector<TelvarArchiveInfo> &list) { archive_info_list = list; }
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setNvrArchiveInfoList(const std::vector<ST_MSGNvrPersonIndex> &list) { nvr_archive_info_list = list; }
};

// One record per person of the request, in its order, id set to the new id.
class TelvarAddArchivesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddArchivesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarArchive>, archives)
};

// kind 1: a platform person type named type_name; kind 2: the types of
// nvr_face_type_list on the recorder device_id.
class TelvarAddArchiveTypeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveTypeRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, kind, 1)
    TELVAR_FIELD(std::string, type_name)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(std::vector<ST_MSGFaceDatabaseTypeInfo>, nvr_face_type_list)

public:
    void setTypeName(const std::string &name) { type_name = name; }
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setNvrFaceTypeList(const std::vector<ST_MSGFaceDatabaseTypeInfo> &list) { nvr_face_type_list = list; }
};

class TelvarAddArchiveTypeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveTypeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// A recorder's person libraries: names, and names with ids, in id order.
class TelvarGetNvrLibGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetNvrLibGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

class TelvarGetNvrLibGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetNvrLibGroupResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<std::string>, lib_names)
    TELVAR_FIELD(std::vector<ST_MSGFaceDatabaseInfo>, libraries)
};

// What adding a library and changing one carry.
class TelvarArchiveGroupRequest : public TelvarRequestMessage
{
    TELVAR_RECORD(TelvarArchiveGroupRequest, TelvarRequestMessage)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(std::vector<ST_MSGFaceDatabaseInfo>, nvr_group_list)
    TELVAR_FIELD(TelvarArchiveGroup, archive_group)
public:
    void setArchiveGroup(const TelvarArchiveGroup &group) { archive_group = group; }
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setNvrGroupList(const std::vector<ST_MSGFaceDatabaseInfo> &list) { nvr_group_list = list; }
};

// Libraries of a recorder (device_info names it): add one named lib_name.
// Without a recorder (device id unset) the request is for platform plate
// libraries: archive_group is the new library (parent, code, name, note).
class TelvarAddArchiveGroupRequestMessage : public TelvarArchiveGroupRequest
{
    TELVAR_MESSAGE(TelvarAddArchiveGroupRequestMessage, TelvarArchiveGroupRequest)
};

class TelvarAddArchiveGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveGroupResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// Renames the library named lib_name (or of lib_id when given) to lib_text.
// Without a recorder: archive_group renames the plate library of its id or
// changes its note.
class TelvarModifyArchiveGroupRequestMessage : public TelvarArchiveGroupRequest
{
    TELVAR_MESSAGE(TelvarModifyArchiveGroupRequestMessage, TelvarArchiveGroupRequest)
};

class TelvarModifyArchiveGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyArchiveGroupResponseMessage, TelvarResponseMessage)
};

// Deletes the libraries named (or of the ids given) with their persons.
// Without a recorder: the plate libraries of list_id, each empty.
class TelvarDelArchiveGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelArchiveGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(std::vector<ST_MSGFaceDatabaseInfo>, nvr_group_list)
    TELVAR_FIELD(std::vector<int>, list_id)

public:
    void setListID(const std::vector<int> &ids) { list_id = ids; }
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setNvrGroupList(const std::vector<ST_MSGFaceDatabaseInfo> &list) { nvr_group_list = list; }
};

class TelvarDelArchiveGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelArchiveGroupResponseMessage, TelvarResponseMessage)
};

// Deletes recorder persons by their entries, all or none; without a
// recorder, the licence plates of plate libraries whose ids are listed.
// Archive kind 3: the access terminal's persons whose cards person_uid names.
class TelvarDelArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, nvr_kind, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(std::vector<ST_MSGDelNvrPersonIndex>, del_info_nvr_index_list)
    TELVAR_FIELD(std::vector<int>, list_id)

public:
    void setListID(const std::vector<int> &ids) { list_id = ids; }
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setDelInfoNvrIndexList(const std::vector<ST_MSGDelNvrPersonIndex> &list) { del_info_nvr_index_list = list; }
};

class TelvarDelArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelArchiveResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, deleted, 0)
    // The plates deleted, by their names.
    TELVAR_FIELD(std::vector<std::string>, names)
};

// Changes the recorder person whose key is person_uid (as a query handed
// it); without a recorder, the licence plate of archive's id, which may move
// it to another plate library (archive_group_id) in the same change.
class TelvarModifyArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(ST_MSGNvrPersonIndex, nvr_archive_info)
    TELVAR_FIELD(TelvarArchive, archive)

public:
    void setArchive(const TelvarArchive &a) { archive = a; }
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setNvrArchiveInfo(const ST_MSGNvrPersonIndex &info) { nvr_archive_info = info; }
};

class TelvarModifyArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyArchiveResponseMessage, TelvarResponseMessage)
};

// A batch of recorder persons of the session's last recorder person query
// (TelvarGetArchiveRequestMessage, recorder form): at most 10 persons, and
// after the page's last batch one holding only the end record
// (notify_status 2).
class TelvarNvrArchivesDownloadNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarNvrArchivesDownloadNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_MSGNvrPersonIndex>, persons)
};
Q_DECLARE_METATYPE(TelvarNvrArchivesDownloadNotifyMessage)

// One person into a person library of a recorder; without a recorder, one
// licence plate (archive) into the plate library of its archive_group_id.
// Archive kind 3: one person onto the access terminal of device_info.
class TelvarAddArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, nvr_kind, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(ST_MSGNvrPersonIndex, nvr_archive_info)
    TELVAR_FIELD(TelvarArchive, archive)

public:
    void setArchive(const TelvarArchive &a) { archive = a; }
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setNvrArchiveInfo(const ST_MSGNvrPersonIndex &info) { nvr_archive_info = info; }
};

class TelvarAddArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveResponseMessage, TelvarResponseMessage)
    // The new recorder person's key.
    TELVAR_FIELD(std::string, person_uid)
    // The new plate's id.
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)
};

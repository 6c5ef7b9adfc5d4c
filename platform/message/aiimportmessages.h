#pragma once

// The person imports: persons added to platform libraries in batches,
// person types added by name, and the person libraries, types and persons of
// recorders.

#include "dm/aiimportrecords.h"
#include "dm/deviceparamrecords.h"
#include "message/telvarmessage.h"

// 1 to 50 persons, stored all together or not at all.
class TelvarAddArchivesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddArchivesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<TelvarArchiveInfo>, archive_info_list)

public:
    void setArchiveInfoList(const std::vector<TelvarArchiveInfo> &list) { archive_info_list = list; }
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

// The names of a recorder's person libraries.
class TelvarGetNvrLibGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetNvrLibGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

class TelvarGetNvrLibGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetNvrLibGroupResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<std::string>, lib_names)
};

// One person into a person library of a recorder.
class TelvarAddArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(ST_MSGNvrPersonIndex, nvr_archive_info)

public:
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setNvrArchiveInfo(const ST_MSGNvrPersonIndex &info) { nvr_archive_info = info; }
};

class TelvarAddArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveResponseMessage, TelvarResponseMessage)
};

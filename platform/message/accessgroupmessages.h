#pragma once

// Access-control permission groups: the paged summaries, the full groups,
// their add, change, delete and upload (each upload a task of the
// controllers' upload engine), and the two permission queries.

#include "dm/accessgrouprecords.h"
#include "message/telvarmessage.h"

// The paging figures every paged answer of the area starts with.
#define TELVAR_ACCESS_GROUP_PAGE                                                                     \
    TELVAR_FIELD(int, page_no, 1)                                                                    \
    TELVAR_FIELD(int, page_count, 0)                                                                 \
    TELVAR_FIELD(int, page_size, 0)                                                                  \
    TELVAR_FIELD(int, count, 0)                                                                      \
    TELVAR_FIELD(int, total_count, 0)

// "get_access_control_group_summary": a page of the groups the user sees.
class TelvarGetAccessControlGroupSummaryRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlGroupSummaryRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
public:
    void setPageNum(int v) { page_no = v; }
    void setPageSize(int v) { page_size = v; }
    void setUserId(int v) { user_id = v; }
};

class TelvarGetAccessControlGroupSummaryResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlGroupSummaryResponseMessage, TelvarResponseMessage)
    TELVAR_ACCESS_GROUP_PAGE
    TELVAR_FIELD(std::vector<ST_MSGACGroupSummary>, groupList)
};

// "get_access_control_group_info": the listed groups in full.
class TelvarGetAccessControlGroupInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlGroupInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, groupIdList)
public:
    void setVecGroupIDList(const std::vector<int> &v) { groupIdList = v; }
};

class TelvarGetAccessControlGroupInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlGroupInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGACGroupInfo>, groupList)
};

// What adding a group and changing one carry.
class TelvarAccessControlGroupInfoRequest : public TelvarRequestMessage
{
    TELVAR_RECORD(TelvarAccessControlGroupInfoRequest, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGACGroupInfo, groupInfo)
    TELVAR_FIELD(int, saveMode, accessgroup::SaveOnly)
public:
    void setACGroupInfo(const ST_MSGACGroupInfo &v) { groupInfo = v; }
    void setSaveMode(int v) { saveMode = v; }
};

// "add_access_control_group_info": a new group; save mode 2 also starts
// its upload (task type 1).
class TelvarAddAccessControlGroupInfoRequestMessage : public TelvarAccessControlGroupInfoRequest
{
    TELVAR_MESSAGE(TelvarAddAccessControlGroupInfoRequestMessage, TelvarAccessControlGroupInfoRequest)
};

class TelvarAddAccessControlGroupInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAccessControlGroupInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, groupId, telvar::kUnsetInt)
    // The upload task of save mode 2, else unset.
    TELVAR_FIELD(int, taskId, telvar::kUnsetInt)
};

// "set_access_control_group_info": a stored group changed; save mode 2 also
// starts its upload (task type 2).
class TelvarSetAccessControlGroupInfoRequestMessage : public TelvarAccessControlGroupInfoRequest
{
    TELVAR_MESSAGE(TelvarSetAccessControlGroupInfoRequestMessage, TelvarAccessControlGroupInfoRequest)
public:
    void setAccessControlGroupInfo(const ST_MSGACGroupInfo &v) { groupInfo = v; }
};

class TelvarSetAccessControlGroupInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlGroupInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, taskId, telvar::kUnsetInt)
};

// "del_access_control_group_info": removes the listed groups, all or none.
class TelvarDelAccessControlGroupInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelAccessControlGroupInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, groupIdList)
public:
    void setVecGroupIDList(const std::vector<int> &v) { groupIdList = v; }
};

class TelvarDelAccessControlGroupInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAccessControlGroupInfoResponseMessage, TelvarResponseMessage)
};

// "set_access_control_group_upload_data": uploads the listed groups to
// their doors (task type 3).
class TelvarSetAccessControlGroupUploadDataRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlGroupUploadDataRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, groupIdList)
public:
    void setGroupIDList(const std::vector<int> &v) { groupIdList = v; }
};

class TelvarSetAccessControlGroupUploadDataResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlGroupUploadDataResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, taskId, telvar::kUnsetInt)
};

// "get_access_control_archive": without a door, a page of the persons
// holding permissions under the filters; with a door, the persons who may
// pass it.
class TelvarGetAccessControlArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, gender, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, certificateNo)
    TELVAR_FIELD(std::string, cardNo)
    TELVAR_FIELD(std::vector<int>, archiveGroupIdList)
    TELVAR_FIELD(std::string, channelUid)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
public:
    void setName(const std::string &v) { name = v; }
    void setGender(int v) { gender = v; }
    void setCertificateNo(const std::string &v) { certificateNo = v; }
    void setCardNo(const std::string &v) { cardNo = v; }
    void setArchiveGroupIDList(const std::vector<int> &v) { archiveGroupIdList = v; }
    void setChannelUID(const std::string &v) { channelUid = v; }
    void setPageNum(int v) { page_no = v; }
    void setPageSize(int v) { page_size = v; }
};

class TelvarGetAccessControlArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlArchiveResponseMessage, TelvarResponseMessage)
    TELVAR_ACCESS_GROUP_PAGE
    TELVAR_FIELD(std::vector<ST_MSGACArchiveInfo>, archiveList)
};

// "get_access_control_door": with a person, the doors that person may pass;
// with -99999, a page of the doors carrying permissions under the filters.
class TelvarGetAccessControlDoorRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlDoorRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, archiveId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, doorName)
    TELVAR_FIELD(std::string, deviceName)
    TELVAR_FIELD(std::vector<int>, groupIdList)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
public:
    void setArchiveId(int v) { archiveId = v; }
    void setDoorName(const std::string &v) { doorName = v; }
    void setDeviceName(const std::string &v) { deviceName = v; }
    void setAccessControlGroupIDList(const std::vector<int> &v) { groupIdList = v; }
    void setPageNum(int v) { page_no = v; }
    void setPageSize(int v) { page_size = v; }
};

class TelvarGetAccessControlDoorResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlDoorResponseMessage, TelvarResponseMessage)
    TELVAR_ACCESS_GROUP_PAGE
    TELVAR_FIELD(std::vector<ST_MSGACDoorPermission>, doorList)
};

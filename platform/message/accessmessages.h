#pragma once

// Access control: reading and writing the configuration groups of access
// controllers, their doors and face-panel terminals.

#include "dm/accessrecords.h"
#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

// The groups of one target, as answered and as written. A group a request
// does not list is left as it is.
#define TELVAR_ACCESS_CONFIG_GROUPS                                                                  \
    /* 1, read only */                                                                              \
    TELVAR_FIELD(ST_MSGACStorageParam, storageParam)                                                 \
    /* 2 travels in cardReaderParam (verificationType) */                                            \
    /* 3: 0 off, 1 alarm and open, 2 alarm without opening, 3 by the signal, 4 open once */          \
    TELVAR_FIELD(int, fireAlarmMode, -1)                                                             \
    /* 4: 0 off, 1 alarm and lock, 2 alarm without locking, 3 by the signal */                       \
    TELVAR_FIELD(int, badManAlarmMode, -1)                                                           \
    /* 5 */                                                                                         \
    TELVAR_FIELD(std::string, doorName)                                                              \
    /* 6: 1 COM-NC, 2 COM-NO, 3 switched by the card reader */                                       \
    TELVAR_FIELD(int, relayWorkMode, -1)                                                             \
    /* 7 */                                                                                         \
    TELVAR_FIELD(ST_MSGACOpenDoorParam, openDoorParam)                                               \
    /* 8 */                                                                                         \
    TELVAR_FIELD(ST_MSGACExitDoorSwitchParam, exitDoorSwitchParam)                                   \
    /* 9 */                                                                                         \
    TELVAR_FIELD(ST_MSGACCardReaderParam, cardReaderParam)                                           \
    /* 10: 1 alarm on an unregistered card */                                                        \
    TELVAR_FIELD(int, unregisterAlarm, -1)                                                           \
    /* 11 */                                                                                        \
    TELVAR_FIELD(ST_MSGACDoorMagneticAlarmParam, doorMagneticAlarmParam)                             \
    /* 12 */                                                                                        \
    TELVAR_FIELD(ST_MSGACIntimidateAlarmParam, intimidateAlarmParam)                                 \
    /* 20 */                                                                                        \
    TELVAR_FIELD(ST_MSGFacePanelAccessBasicParam, facePanelAccessBasicParam)                         \
public:                                                                                              \
    void setVerificationType(const ST_MSGACCardReaderParam &v) { cardReaderParam = v; }              \
    void setFireAlarmMode(int v) { fireAlarmMode = v; }                                              \
    void setBadManAlarmMode(int v) { badManAlarmMode = v; }                                          \
    void setDoorName(const std::string &v) { doorName = v; }                                         \
    void setRelayWorkMode(int v) { relayWorkMode = v; }                                              \
    void setOpenDoorParam(const ST_MSGACOpenDoorParam &v) { openDoorParam = v; }                     \
    void setExitDoorSwitchParam(const ST_MSGACExitDoorSwitchParam &v) { exitDoorSwitchParam = v; }   \
    void setCardReaderParam(const ST_MSGACCardReaderParam &v) { cardReaderParam = v; }               \
    void setUnregisterAlarm(int v) { unregisterAlarm = v; }                                          \
    void setDoorMagneticAlarmParam(const ST_MSGACDoorMagneticAlarmParam &v) { doorMagneticAlarmParam = v; } \
    void setIntimidateAlarmParam(const ST_MSGACIntimidateAlarmParam &v) { intimidateAlarmParam = v; } \
    void setFacePanelAccessBasicParam(const ST_MSGFacePanelAccessBasicParam &v) { facePanelAccessBasicParam = v; }

// "get_access_control_configs": the listed groups of one target.
class TelvarGetAccessControlConfigsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlConfigsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, cmu_id)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    // The channel uid of a door, the device uid of a terminal.
    TELVAR_FIELD(std::string, uid)
    // accessconfig::kTerminal or kDoor
    TELVAR_FIELD(int, devAttr, 0)
    TELVAR_FIELD(std::vector<int>, configsTypeList)
public:
    void setCMUID(const std::string &v) { cmu_id = v; }
    void setDeviceId(int v) { device_id = v; }
    void setUid(const std::string &v) { uid = v; }
    void setDevAttr(int v) { devAttr = v; }
    void setConfigsTypeList(const std::vector<int> &v) { configsTypeList = v; }
};

class TelvarGetAccessControlConfigsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlConfigsResponseMessage, TelvarResponseMessage)
    TELVAR_ACCESS_CONFIG_GROUPS
};

// "set_access_control_configs": the listed groups, the same values, to every
// target; each target answers with a result of its own.
class TelvarSetAccessControlConfigsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlConfigsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, cmu_id)
    TELVAR_FIELD(int, devAttr, 0)
    TELVAR_FIELD(std::vector<ST_MSGACConfigsDevice>, configsDevice)
    TELVAR_FIELD(std::vector<int>, configsTypeList)
    TELVAR_ACCESS_CONFIG_GROUPS
public:
    void setCMUID(const std::string &v) { cmu_id = v; }
    void setDevAttr(int v) { devAttr = v; }
    void setConfigsDevice(const std::vector<ST_MSGACConfigsDevice> &v) { configsDevice = v; }
    void setConfigsTypeList(const std::vector<int> &v) { configsTypeList = v; }
};

class TelvarSetAccessControlConfigsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlConfigsResponseMessage, TelvarResponseMessage)
    // The request's targets in its order, each with its result.
    TELVAR_FIELD(std::vector<ST_MSGACConfigsDevice>, configsDevice)
};

// "get_access_control_time": the clocks of the listed controllers
// (queryMode accessconfig::kTimeOfListed).
class TelvarGetAccessControlTimeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlTimeRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, cmu_id)
    TELVAR_FIELD(int, queryMode, 0)
    TELVAR_FIELD(std::vector<ST_MSGACTimeDevice>, acTimeDeviceList)
    // Mode kTimePage: the page (from 1), its size, the organisations (none:
    // all) and a part of the device name (empty: any).
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)
    TELVAR_FIELD(std::vector<int>, deviceGroupIdList)
    TELVAR_FIELD(std::string, deviceName)
public:
    void setCMUID(const std::string &v) { cmu_id = v; }
    void setQueryMode(int v) { queryMode = v; }
    void setACTimeDeviceList(const std::vector<ST_MSGACTimeDevice> &v) { acTimeDeviceList = v; }
    void setPageNum(int v) { page_no = v; }
    void setPageSize(int v) { page_size = v; }
    void setDeviceGroupIDList(const std::vector<int> &v) { deviceGroupIdList = v; }
    void setDeviceName(const std::string &v) { deviceName = v; }
};

class TelvarGetAccessControlTimeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlTimeResponseMessage, TelvarResponseMessage)
    // Mode 1: the request's controllers in its order; mode 2: one page.
    TELVAR_FIELD(std::vector<ST_MSGACDeviceTimeInfo>, timeInfoList)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 0)
    TELVAR_FIELD(int, total_count, 0)
};

// "set_access_control_time": sets the listed controllers' clocks (mode
// kTimeSet) or sets them and takes their daily error out (kTimeSetAndAdjust)
// in a task; the answer names the task and its controllers.
class TelvarSetAccessControlTimeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlTimeRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, cmu_id)
    TELVAR_FIELD(int, timeMode, 0)
    TELVAR_FIELD(std::vector<ST_MSGACTimeDevice>, acTimeDeviceList)
public:
    void setCMUID(const std::string &v) { cmu_id = v; }
    void setTimeMode(int v) { timeMode = v; }
    void setACTimeDeviceList(const std::vector<ST_MSGACTimeDevice> &v) { acTimeDeviceList = v; }
};

class TelvarSetAccessControlTimeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlTimeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, taskId, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_MSGACTimeDevice>, acTimeDeviceList)
};

// "get_access_control_upload_state": a page of doors with what their
// controllers have not received, by organisation and device name.
class TelvarGetAccessControlUploadStateRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlUploadStateRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, groupIdList)
    TELVAR_FIELD(std::string, deviceName)
public:
    void setPageNum(int v) { page_no = v; }
    void setPageSize(int v) { page_size = v; }
    void setUserId(int v) { user_id = v; }
    void setGroupIDList(const std::vector<int> &v) { groupIdList = v; }
    void setDeviceName(const std::string &v) { deviceName = v; }
};

class TelvarGetAccessControlUploadStateResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlUploadStateResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGACDoorUploadState>, doorStateList)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 0)
    TELVAR_FIELD(int, total_count, 0)
};

// "set_access_control_upload_data": writes the listed data types to the
// listed doors in a task; the answer names the task.
class TelvarSetAccessControlUploadDataRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlUploadDataRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<ST_MSGACUploadData>, uploadDataList)
public:
    void setVecACUploadDataList(const std::vector<ST_MSGACUploadData> &v) { uploadDataList = v; }
};

class TelvarSetAccessControlUploadDataResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlUploadDataResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, taskId, telvar::kUnsetInt)
};

// A request made for the signed-in user, who is named in it (the server
// takes the user from the session all the same).
class TelvarAccessControlUserRequest : public TelvarRequestMessage
{
    TELVAR_RECORD(TelvarAccessControlUserRequest, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
public:
    void setUserId(int v) { user_id = v; }
};

// "set_access_control_upload_update_task": stops a task of the user's.
class TelvarSetAccessControlUploadUpdateTaskRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarSetAccessControlUploadUpdateTaskRequestMessage, TelvarAccessControlUserRequest)
    TELVAR_FIELD(int, taskId, telvar::kUnsetInt)
public:
    void setTaskId(int v) { taskId = v; }
};

class TelvarSetAccessControlUploadUpdateTaskResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlUploadUpdateTaskResponseMessage, TelvarResponseMessage)
};

// Pushed to the session that started a task: its items as they move, and
// taskState accessupload::kTaskEnded once it is over.
class TelvarAccessControlUploadStateNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarAccessControlUploadStateNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, taskId, telvar::kUnsetInt)
    TELVAR_FIELD(int, taskType, telvar::kUnsetInt)
    TELVAR_FIELD(int, taskState, 1)
    TELVAR_FIELD(std::vector<ST_MSGACUploadItemState>, itemList)
};
Q_DECLARE_METATYPE(TelvarAccessControlUploadStateNotifyMessage)

// "get_access_control_open_door_time": every open-door period.
class TelvarGetAccessControlOpenDoorTimeRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarGetAccessControlOpenDoorTimeRequestMessage, TelvarAccessControlUserRequest)
};

class TelvarGetAccessControlOpenDoorTimeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlOpenDoorTimeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGACOpenDoorTime>, openDoorTimeList)
};

// What adding a period and changing one carry.
class TelvarAccessControlOpenDoorTimeRequest : public TelvarAccessControlUserRequest
{
    TELVAR_RECORD(TelvarAccessControlOpenDoorTimeRequest, TelvarAccessControlUserRequest)
    TELVAR_FIELD(ST_MSGACOpenDoorTime, acOpenDoorTime)
public:
    void setACOpenDoorTime(const ST_MSGACOpenDoorTime &v) { acOpenDoorTime = v; }
};

// "add_access_control_open_door_time": a new period (id -99999); the answer
// names its id.
class TelvarAddAccessControlOpenDoorTimeRequestMessage : public TelvarAccessControlOpenDoorTimeRequest
{
    TELVAR_MESSAGE(TelvarAddAccessControlOpenDoorTimeRequestMessage, TelvarAccessControlOpenDoorTimeRequest)
};

class TelvarAddAccessControlOpenDoorTimeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAccessControlOpenDoorTimeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// "set_access_control_open_door_time": a stored period's name and week.
class TelvarSetAccessControlOpenDoorTimeRequestMessage : public TelvarAccessControlOpenDoorTimeRequest
{
    TELVAR_MESSAGE(TelvarSetAccessControlOpenDoorTimeRequestMessage, TelvarAccessControlOpenDoorTimeRequest)
};

class TelvarSetAccessControlOpenDoorTimeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlOpenDoorTimeResponseMessage, TelvarResponseMessage)
};

// "del_access_control_open_door_time": the listed periods, all or none.
class TelvarDelAccessControlOpenDoorTimeRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarDelAccessControlOpenDoorTimeRequestMessage, TelvarAccessControlUserRequest)
    TELVAR_FIELD(std::vector<int>, openTimeIdList)
public:
    void setVecOpenTimeIDList(const std::vector<int> &v) { openTimeIdList = v; }
};

class TelvarDelAccessControlOpenDoorTimeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAccessControlOpenDoorTimeResponseMessage, TelvarResponseMessage)
};

// "get_access_control_authentication_strategy": every in/out policy.
class TelvarGetAccessControlAuthenticationStrategyRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarGetAccessControlAuthenticationStrategyRequestMessage, TelvarAccessControlUserRequest)
};

class TelvarGetAccessControlAuthenticationStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlAuthenticationStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGDoorAuthStrategy>, strategyList)
};

// What adding a policy and changing one carry.
class TelvarAccessControlStrategyRequest : public TelvarAccessControlUserRequest
{
    TELVAR_RECORD(TelvarAccessControlStrategyRequest, TelvarAccessControlUserRequest)
    TELVAR_FIELD(int, saveMode, accessrules::kStore)
    TELVAR_FIELD(ST_MSGDoorAuthStrategy, strategy)
public:
    void setSaveMode(int v) { saveMode = v; }
    void setStrategy(const ST_MSGDoorAuthStrategy &v) { strategy = v; }
};

// "add_access_control_authentication_strategy": a new policy (id -99999),
// stored (save mode 1) or stored and uploaded to its doors (2); the answer
// names its id and, for 2, the upload task (type 4).
class TelvarAddAccessControlAuthenticationStrategyRequestMessage : public TelvarAccessControlStrategyRequest
{
    TELVAR_MESSAGE(TelvarAddAccessControlAuthenticationStrategyRequestMessage, TelvarAccessControlStrategyRequest)
};

class TelvarAddAccessControlAuthenticationStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAccessControlAuthenticationStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, strategyId, telvar::kUnsetInt)
    TELVAR_FIELD(int, taskId, telvar::kUnsetInt)
};

// "set_access_control_authentication_strategy": a stored policy changed,
// and uploaded for save mode 2 (task type 5).
class TelvarSetAccessControlAuthenticationStrategyRequestMessage : public TelvarAccessControlStrategyRequest
{
    TELVAR_MESSAGE(TelvarSetAccessControlAuthenticationStrategyRequestMessage, TelvarAccessControlStrategyRequest)
};

class TelvarSetAccessControlAuthenticationStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlAuthenticationStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, taskId, telvar::kUnsetInt)
};

// "del_access_control_authentication_strategy": the listed policies.
class TelvarDelAccessControlAuthenticationStrategyRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarDelAccessControlAuthenticationStrategyRequestMessage, TelvarAccessControlUserRequest)
    TELVAR_FIELD(std::vector<int>, strategyIdList)
public:
    void setStrategyIDList(const std::vector<int> &v) { strategyIdList = v; }
};

class TelvarDelAccessControlAuthenticationStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAccessControlAuthenticationStrategyResponseMessage, TelvarResponseMessage)
};

// "get_access_control_open_door_password": every open-door password, masked.
class TelvarGetAccessControlOpenDoorPasswordRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarGetAccessControlOpenDoorPasswordRequestMessage, TelvarAccessControlUserRequest)
};

class TelvarGetAccessControlOpenDoorPasswordResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlOpenDoorPasswordResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGACOpenDoorPassword>, passwordList)
};

// "add_access_control_open_door_password": the one message that carries a
// password's digits; the answer names its id and its masked form.
class TelvarAddAccessControlOpenDoorPasswordRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarAddAccessControlOpenDoorPasswordRequestMessage, TelvarAccessControlUserRequest)
    TELVAR_FIELD(std::string, openDoorPassword)
public:
    void setOpenDoorPassword(const std::string &v) { openDoorPassword = v; }
};

class TelvarAddAccessControlOpenDoorPasswordResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAccessControlOpenDoorPasswordResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, maskedPassword)
};

// "del_access_control_open_door_password": the listed passwords, by id.
class TelvarDelAccessControlOpenDoorPasswordRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarDelAccessControlOpenDoorPasswordRequestMessage, TelvarAccessControlUserRequest)
    TELVAR_FIELD(std::vector<ST_MSGACOpenDoorPassword>, openDoorPasswordList)
public:
    void setOpenDoorPasswordList(const std::vector<ST_MSGACOpenDoorPassword> &v) { openDoorPasswordList = v; }
};

class TelvarDelAccessControlOpenDoorPasswordResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAccessControlOpenDoorPasswordResponseMessage, TelvarResponseMessage)
};

// "get_access_control_open_door_password_map_device": the channel uids of
// one password's doors.
class TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage, TelvarAccessControlUserRequest)
    TELVAR_FIELD(int, passwordId, telvar::kUnsetInt)
public:
    void setPasswordId(int v) { passwordId = v; }
};

class TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<std::string>, channelUidList)
};

// "set_access_control_open_door_password_map_device": each listed
// password's doors replaced (operation 1), and uploaded to them (2, task
// type 6).
class TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage, TelvarAccessControlUserRequest)
    TELVAR_FIELD(int, operation, accessrules::kMapStore)
    TELVAR_FIELD(std::vector<ST_MSGACOpenDoorPasswordIDByChnUID>, doorPasswordMapDevList)
public:
    void setOperation(int v) { operation = v; }
    void setDoorPasswordMapDevList(const std::vector<ST_MSGACOpenDoorPasswordIDByChnUID> &v) { doorPasswordMapDevList = v; }
};

class TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, taskId, telvar::kUnsetInt)
};

// "get_access_control_open_door_password_from_device": the passwords one
// door's controller holds, as the last upload wrote them (ids, masked).
class TelvarGetAccessControlOpenDoorPasswordFromDeviceRequestMessage : public TelvarAccessControlUserRequest
{
    TELVAR_MESSAGE(TelvarGetAccessControlOpenDoorPasswordFromDeviceRequestMessage, TelvarAccessControlUserRequest)
    TELVAR_FIELD(ST_MSG1ChannelUidInfo, devChnInfo)
public:
    void setDevChnInfo(const ST_MSG1ChannelUidInfo &v) { devChnInfo = v; }
};

class TelvarGetAccessControlOpenDoorPasswordFromDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlOpenDoorPasswordFromDeviceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGACOpenDoorPassword>, passwordList)
};

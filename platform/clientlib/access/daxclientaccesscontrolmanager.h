#pragma once

#include "clientlib/core/cudaxclientmanager.h"

#include <functional>
#include <memory>
#include <vector>

class TelvarGetAccessControlConfigsRequestMessage;
class TelvarGetAccessControlConfigsResponseMessage;
class TelvarSetAccessControlConfigsRequestMessage;
class TelvarSetAccessControlConfigsResponseMessage;
class TelvarGetAccessControlTimeRequestMessage;
class TelvarGetAccessControlTimeResponseMessage;
class TelvarSetAccessControlTimeRequestMessage;
class TelvarSetAccessControlTimeResponseMessage;
class TelvarGetAccessControlUploadStateRequestMessage;
class TelvarGetAccessControlUploadStateResponseMessage;
class TelvarSetAccessControlUploadDataRequestMessage;
class TelvarSetAccessControlUploadDataResponseMessage;
class TelvarSetAccessControlUploadUpdateTaskRequestMessage;
class TelvarSetAccessControlUploadUpdateTaskResponseMessage;
class TelvarAccessControlUploadStateNotifyMessage;
class TelvarGetAccessControlGroupSummaryRequestMessage;
class TelvarGetAccessControlGroupSummaryResponseMessage;
class TelvarGetAccessControlGroupInfoRequestMessage;
class TelvarGetAccessControlGroupInfoResponseMessage;
class TelvarAddAccessControlGroupInfoRequestMessage;
class TelvarAddAccessControlGroupInfoResponseMessage;
class TelvarSetAccessControlGroupInfoRequestMessage;
class TelvarSetAccessControlGroupInfoResponseMessage;
class TelvarDelAccessControlGroupInfoRequestMessage;
class TelvarDelAccessControlGroupInfoResponseMessage;
class TelvarSetAccessControlGroupUploadDataRequestMessage;
class TelvarSetAccessControlGroupUploadDataResponseMessage;
class TelvarGetAccessControlArchiveRequestMessage;
class TelvarGetAccessControlArchiveResponseMessage;
class TelvarGetAccessControlDoorRequestMessage;
class TelvarGetAccessControlDoorResponseMessage;
class ST_MSGACGroupSummary;
class TelvarGetAccessControlRecordDetailRequestMessage;
class TelvarGetAccessControlRecordDetailResponseMessage;
class TelvarGetAccessControlRecordSummaryRequestMessage;
class TelvarGetAccessControlRecordSummaryResponseMessage;
class TelvarAccessControlDoorRecordInfoRequestMessage;
class TelvarAccessControlDoorRecordInfoResponseMessage;
class TelvarAccessControlDoorOperateRequestMessage;
class TelvarAccessControlDoorOperateResponseMessage;
class TelvarAccessControlRealTimeMsgNotifyMessage;
struct NODE;
class TelvarGetAccessControlOpenDoorTimeRequestMessage;
class TelvarGetAccessControlOpenDoorTimeResponseMessage;
class TelvarAddAccessControlOpenDoorTimeRequestMessage;
class TelvarAddAccessControlOpenDoorTimeResponseMessage;
class TelvarSetAccessControlOpenDoorTimeRequestMessage;
class TelvarDelAccessControlOpenDoorTimeRequestMessage;
class TelvarGetAccessControlAuthenticationStrategyRequestMessage;
class TelvarGetAccessControlAuthenticationStrategyResponseMessage;
class TelvarAddAccessControlAuthenticationStrategyRequestMessage;
class TelvarAddAccessControlAuthenticationStrategyResponseMessage;
class TelvarSetAccessControlAuthenticationStrategyRequestMessage;
class TelvarSetAccessControlAuthenticationStrategyResponseMessage;
class TelvarDelAccessControlAuthenticationStrategyRequestMessage;
class TelvarGetAccessControlOpenDoorPasswordRequestMessage;
class TelvarGetAccessControlOpenDoorPasswordResponseMessage;
class TelvarAddAccessControlOpenDoorPasswordRequestMessage;
class TelvarAddAccessControlOpenDoorPasswordResponseMessage;
class TelvarDelAccessControlOpenDoorPasswordRequestMessage;
class TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage;
class TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage;
class TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage;
class TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage;
class TelvarGetAccessControlOpenDoorPasswordFromDeviceRequestMessage;
class TelvarGetAccessControlOpenDoorPasswordFromDeviceResponseMessage;

// The access-control requests: configuration groups of controllers, their
// doors and face-panel terminals. Each operation sends and returns; the
// answer comes later on the sending thread (ClientRequest), never once the
// context is gone, and leaves its code as the last error. GUI thread only.
class DAXClientAccessControlManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAccessControlManager *instance();

    // code 0 with every group asked for; else the error code and an empty
    // answer.
    using ConfigsDone = std::function<void(int code, const TelvarGetAccessControlConfigsResponseMessage &answer)>;
    void getAccessControlConfigs(const TelvarGetAccessControlConfigsRequestMessage &request, QObject *context,
                                 ConfigsDone done);

    // code 0 when the server took the request; each target's own result is
    // in the answer (0 stored). A request the server refused as a whole
    // gives its code and no targets.
    using SetConfigsDone = std::function<void(int code, const TelvarSetAccessControlConfigsResponseMessage &answer)>;
    void setAccessControlConfigs(const TelvarSetAccessControlConfigsRequestMessage &request, QObject *context,
                                 SetConfigsDone done);

    // The clocks of the listed controllers: code 0 with a row per controller.
    using TimeDone = std::function<void(int code, const TelvarGetAccessControlTimeResponseMessage &answer)>;
    void getAccessControlTime(const TelvarGetAccessControlTimeRequestMessage &request, QObject *context,
                              TimeDone done);

    // Starts a task setting the listed controllers' clocks (mode 3, or 4
    // taking their daily error out too): code 0 with the task's id.
    using SetTimeDone = std::function<void(int code, const TelvarSetAccessControlTimeResponseMessage &answer)>;
    void setAccessControlTime(const TelvarSetAccessControlTimeRequestMessage &request, QObject *context,
                              SetTimeDone done);

    // One page of doors with what their controllers have not received.
    using UploadStateDone = std::function<void(int code, const TelvarGetAccessControlUploadStateResponseMessage &answer)>;
    void getAccessControlUploadState(const TelvarGetAccessControlUploadStateRequestMessage &request, QObject *context,
                                     UploadStateDone done);

    // Starts a task writing the listed data to the listed doors: code 0 with
    // the task's id.
    using UploadDataDone = std::function<void(int code, const TelvarSetAccessControlUploadDataResponseMessage &answer)>;
    void setAccessControlUploadData(const TelvarSetAccessControlUploadDataRequestMessage &request, QObject *context,
                                    UploadDataDone done);

    // Stops a task of the signed-in user: code 0 once it is stopped.
    using StopTaskDone = std::function<void(int code)>;
    void setAccessControlUploadUpdateTask(const TelvarSetAccessControlUploadUpdateTaskRequestMessage &request,
                                          QObject *context, StopTaskDone done);

    // ---- permission groups ----------------------------------------------

    // One page of the groups the signed-in user sees.
    using GroupSummaryDone = std::function<void(int code, const TelvarGetAccessControlGroupSummaryResponseMessage &answer)>;
    void getAccessControlGroupSummary(const TelvarGetAccessControlGroupSummaryRequestMessage &request,
                                      QObject *context, GroupSummaryDone done);
    using GroupInfoDone = std::function<void(int code, const TelvarGetAccessControlGroupInfoResponseMessage &answer)>;
    void getAccessControlGroupInfo(const TelvarGetAccessControlGroupInfoRequestMessage &request, QObject *context,
                                   GroupInfoDone done);
    // The new group's id, and with save mode 2 the upload task's.
    using AddGroupDone = std::function<void(int code, const TelvarAddAccessControlGroupInfoResponseMessage &answer)>;
    void addAccessControlGroupInfo(const TelvarAddAccessControlGroupInfoRequestMessage &request, QObject *context,
                                   AddGroupDone done);
    using SetGroupDone = std::function<void(int code, const TelvarSetAccessControlGroupInfoResponseMessage &answer)>;
    void setAccessControlGroupInfo(const TelvarSetAccessControlGroupInfoRequestMessage &request, QObject *context,
                                   SetGroupDone done);
    using DelGroupDone = std::function<void(int code)>;
    void delAccessControlGroupInfo(const TelvarDelAccessControlGroupInfoRequestMessage &request, QObject *context,
                                   DelGroupDone done);
    using GroupUploadDone = std::function<void(int code, const TelvarSetAccessControlGroupUploadDataResponseMessage &answer)>;
    void setAccessControlGroupUploadData(const TelvarSetAccessControlGroupUploadDataRequestMessage &request,
                                         QObject *context, GroupUploadDone done);
    // The persons holding permissions (or those who may pass one door).
    using ArchiveDone = std::function<void(int code, const TelvarGetAccessControlArchiveResponseMessage &answer)>;
    void getAccessControlArchive(const TelvarGetAccessControlArchiveRequestMessage &request, QObject *context,
                                 ArchiveDone done);
    // The doors carrying permissions (or those one person may pass).
    using DoorDone = std::function<void(int code, const TelvarGetAccessControlDoorResponseMessage &answer)>;
    void getAccessControlDoor(const TelvarGetAccessControlDoorRequestMessage &request, QObject *context,
                              DoorDone done);

    // The summary cache of every group of the session, which the group
    // editor (the doors other groups hold) and the upload dialog read. It
    // belongs to the session it was filled in; another session reads it
    // empty until it is filled again.
    void setAllAccessControlGroupSummary(const std::vector<ST_MSGACGroupSummary> &summaries);
    std::vector<ST_MSGACGroupSummary> getAllAccessControlGroupSummary() const;
    void addAccessControlGroup(const ST_MSGACGroupSummary &summary);
    // Replaces the cached summary of the same group id (adds it when none).
    void modifyAccessControlGroup(const ST_MSGACGroupSummary &summary);
    void delAccessControlGroup(const std::vector<int> &groupIds);
    // Reads every page of the summaries (50 a page) and, when all came,
    // replaces the cache; a failed page leaves the cache as it was and gives
    // its code. done runs once, never after the context is gone.
    void reloadAccessControlGroupSummaries(QObject *context, std::function<void(int code)> done);
    // ready runs once the session's summaries are cached: at once when they
    // are, else after a reload (whatever its outcome).
    void whenGroupSummariesKnown(QObject *context, std::function<void()> ready);

    // The live page's ticked doors, kept while the client runs; stored is
    // false until a selection was ever set.
    void setAccessControlLiveWidgetSelectNodes(const QVector<NODE> &nodes);
    QVector<NODE> getAccessControlLiveWidgetSelectNodes(bool &stored) const;
    // Every open-door period.
    using OpenDoorTimesDone = std::function<void(int code, const TelvarGetAccessControlOpenDoorTimeResponseMessage &answer)>;
    void getAccessControlOpenDoorTime(const TelvarGetAccessControlOpenDoorTimeRequestMessage &request,
                                      QObject *context, OpenDoorTimesDone done);
    // Stores a new period: code 0 with its id.
    using AddOpenDoorTimeDone = std::function<void(int code, const TelvarAddAccessControlOpenDoorTimeResponseMessage &answer)>;
    void addAccessControlOpenDoorTime(const TelvarAddAccessControlOpenDoorTimeRequestMessage &request,
                                      QObject *context, AddOpenDoorTimeDone done);
    // A change or a deletion: code 0 once stored.
    using ChangeDone = std::function<void(int code)>;
    void setAccessControlOpenDoorTime(const TelvarSetAccessControlOpenDoorTimeRequestMessage &request,
                                      QObject *context, ChangeDone done);
    void delAccessControlOpenDoorTime(const TelvarDelAccessControlOpenDoorTimeRequestMessage &request,
                                      QObject *context, ChangeDone done);

    // Every in/out policy.
    using PoliciesDone = std::function<void(int code, const TelvarGetAccessControlAuthenticationStrategyResponseMessage &answer)>;
    void getAccessControlAuthenticationStrategy(const TelvarGetAccessControlAuthenticationStrategyRequestMessage &request,
                                                QObject *context, PoliciesDone done);
    // Stores a new policy (and uploads it, save mode 2): code 0 with its id
    // and the upload task's.
    using AddPolicyDone = std::function<void(int code, const TelvarAddAccessControlAuthenticationStrategyResponseMessage &answer)>;
    void addAccessControlAuthenticationStrategy(const TelvarAddAccessControlAuthenticationStrategyRequestMessage &request,
                                                QObject *context, AddPolicyDone done);
    // Changes a stored policy (and uploads it): code 0 with the task's id.
    using SetPolicyDone = std::function<void(int code, const TelvarSetAccessControlAuthenticationStrategyResponseMessage &answer)>;
    void setAccessControlAuthenticationStrategy(const TelvarSetAccessControlAuthenticationStrategyRequestMessage &request,
                                                QObject *context, SetPolicyDone done);
    void delAccessControlAuthenticationStrategy(const TelvarDelAccessControlAuthenticationStrategyRequestMessage &request,
                                                QObject *context, ChangeDone done);

    // Every open-door password, masked.
    using PasswordsDone = std::function<void(int code, const TelvarGetAccessControlOpenDoorPasswordResponseMessage &answer)>;
    void getAccessControlOpenDoorPassword(const TelvarGetAccessControlOpenDoorPasswordRequestMessage &request, QObject *context, PasswordsDone done);
    // Stores a new password: code 0 with its id and masked form.
    using AddPasswordDone = std::function<void(int code, const TelvarAddAccessControlOpenDoorPasswordResponseMessage &answer)>;
    void addAccessControlOpenDoorPassword(const TelvarAddAccessControlOpenDoorPasswordRequestMessage &request, QObject *context, AddPasswordDone done);
    // Deletes the listed passwords.
    void delAccessControlOpenDoorPassword(const TelvarDelAccessControlOpenDoorPasswordRequestMessage &request, QObject *context, ChangeDone done);
    // The channel uids of one password's doors.
    using PasswordDoorsDone = std::function<void(int code, const TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage &answer)>;
    void getAccessControlOpenDoorPasswordMapDevice(const TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage &request, QObject *context, PasswordDoorsDone done);
    // Replaces the listed passwords' doors (and uploads them, operation 2): code 0 with the task's id.
    using SetPasswordDoorsDone = std::function<void(int code, const TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage &answer)>;
    void setAccessControlOpenDoorPasswordMapDevice(const TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage &request, QObject *context, SetPasswordDoorsDone done);
    // The passwords a door's controller holds, masked.
    using DoorPasswordsDone = std::function<void(int code, const TelvarGetAccessControlOpenDoorPasswordFromDeviceResponseMessage &answer)>;
    void getAccessControlOpenDoorPasswordFromDevice(const TelvarGetAccessControlOpenDoorPasswordFromDeviceRequestMessage &request, QObject *context, DoorPasswordsDone done);

    // ---- access records and live doors ----------------------------------

    // One page of access records, newest first, or of door days.
    using RecordDetailDone = std::function<void(int code, const TelvarGetAccessControlRecordDetailResponseMessage &answer)>;
    void getAccessControlRecordDetail(const TelvarGetAccessControlRecordDetailRequestMessage &request,
                                      QObject *context, RecordDetailDone done);
    using RecordSummaryDone = std::function<void(int code, const TelvarGetAccessControlRecordSummaryResponseMessage &answer)>;
    void getAccessControlRecordSummary(const TelvarGetAccessControlRecordSummaryRequestMessage &request,
                                       QObject *context, RecordSummaryDone done);
    // The listed doors in the filter's state, with their passes today.
    using DoorRecordInfoDone = std::function<void(int code, const TelvarAccessControlDoorRecordInfoResponseMessage &answer)>;
    void getAccessControlDoorRecordInfo(const TelvarAccessControlDoorRecordInfoRequestMessage &request,
                                        QObject *context, DoorRecordInfoDone done);
    // One operation on the listed doors: code 0 with the doors it failed on
    // (and for operation 6 the doors' states).
    using DoorOperateDone = std::function<void(int code, const TelvarAccessControlDoorOperateResponseMessage &answer)>;
    void doAccessControlDoorOperate(const TelvarAccessControlDoorOperateRequestMessage &request, QObject *context,
                                    DoorOperateDone done);

Q_SIGNALS:
    // A task's progress, pushed to the session that started it.
    void signalAccessControlUploadStateNotify(TelvarAccessControlUploadStateNotifyMessage notice);
    // A live access record of a door the session sees.
    void signalAccessControlRealTimeMsgNotify(TelvarAccessControlRealTimeMsgNotifyMessage record);

private:
    DAXClientAccessControlManager();
    ~DAXClientAccessControlManager() override;

    struct Caches;
    std::unique_ptr<Caches> m_caches;
};

#include "clientlib/access/daxclientaccesscontrolmanager.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "clientlib/core/sessioncache.h"
#include "clientlib/widgets/treenode.h"
#include "message/accessgroupmessages.h"
#include "message/accessmessages.h"
#include "message/accessrecordmessages.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <memory>

struct DAXClientAccessControlManager::Caches
{
    // Filled by the list page's reloads and the editor's saves, never by a loader.
    SessionCache<std::vector<ST_MSGACGroupSummary>> summaries{nullptr};
    QVector<NODE> liveNodes;
    bool liveStored = false;
};

DAXClientAccessControlManager::~DAXClientAccessControlManager() = default;

DAXClientAccessControlManager::DAXClientAccessControlManager() : m_caches(new Caches)
{
    qRegisterMetaType<TelvarAccessControlDoorOperateRequestMessage>();
    NoticeRouter &router = DaxClient::instance()->noticeRouter();
    router.relay<TelvarAccessControlUploadStateNotifyMessage>(
            this, &DAXClientAccessControlManager::signalAccessControlUploadStateNotify);
    router.relay<TelvarAccessControlRealTimeMsgNotifyMessage>(
            this, &DAXClientAccessControlManager::signalAccessControlRealTimeMsgNotify);
}

DAXClientAccessControlManager *DAXClientAccessControlManager::instance()
{
    static DAXClientAccessControlManager *manager = new DAXClientAccessControlManager;
    return manager;
}

void DAXClientAccessControlManager::getAccessControlConfigs(const TelvarGetAccessControlConfigsRequestMessage &request,
                                                            QObject *context, ConfigsDone done)
{
    sendTyped<TelvarGetAccessControlConfigsResponseMessage>("getAccessControlConfigs",
                                                            "get_access_control_configs", request,
                                                            context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlConfigs(const TelvarSetAccessControlConfigsRequestMessage &request,
                                                            QObject *context, SetConfigsDone done)
{
    sendTyped<TelvarSetAccessControlConfigsResponseMessage>("setAccessControlConfigs",
                                                            "set_access_control_configs", request,
                                                            context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlTime(const TelvarGetAccessControlTimeRequestMessage &request,
                                                         QObject *context, TimeDone done)
{
    sendTyped<TelvarGetAccessControlTimeResponseMessage>("getAccessControlTime",
                                                         "get_access_control_time", request, context,
                                                         std::move(done));
}

void DAXClientAccessControlManager::setAccessControlTime(const TelvarSetAccessControlTimeRequestMessage &request,
                                                         QObject *context, SetTimeDone done)
{
    sendTyped<TelvarSetAccessControlTimeResponseMessage>("setAccessControlTime",
                                                         "set_access_control_time", request, context,
                                                         std::move(done));
}

void DAXClientAccessControlManager::getAccessControlUploadState(
        const TelvarGetAccessControlUploadStateRequestMessage &request, QObject *context, UploadStateDone done)
{
    sendTyped<TelvarGetAccessControlUploadStateResponseMessage>("getAccessControlUploadState",
                                                                "get_access_control_upload_state", request,
                                                                context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlUploadData(
        const TelvarSetAccessControlUploadDataRequestMessage &request, QObject *context, UploadDataDone done)
{
    sendTyped<TelvarSetAccessControlUploadDataResponseMessage>("setAccessControlUploadData",
                                                               "set_access_control_upload_data", request,
                                                               context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlUploadUpdateTask(
        const TelvarSetAccessControlUploadUpdateTaskRequestMessage &request, QObject *context, StopTaskDone done)
{
    sendForCode<TelvarSetAccessControlUploadUpdateTaskResponseMessage>(
            "setAccessControlUploadUpdateTask", "set_access_control_upload_update_task", request,
            context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlOpenDoorTime(
        const TelvarGetAccessControlOpenDoorTimeRequestMessage &request, QObject *context, OpenDoorTimesDone done)
{
    sendTyped<TelvarGetAccessControlOpenDoorTimeResponseMessage>("getAccessControlOpenDoorTime",
                                                                 "get_access_control_open_door_time", request,
                                                                 context, std::move(done));
}

void DAXClientAccessControlManager::addAccessControlOpenDoorTime(
        const TelvarAddAccessControlOpenDoorTimeRequestMessage &request, QObject *context, AddOpenDoorTimeDone done)
{
    sendTyped<TelvarAddAccessControlOpenDoorTimeResponseMessage>("addAccessControlOpenDoorTime",
                                                                 "add_access_control_open_door_time", request,
                                                                 context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlOpenDoorTime(
        const TelvarSetAccessControlOpenDoorTimeRequestMessage &request, QObject *context, ChangeDone done)
{
    sendForCode<TelvarSetAccessControlOpenDoorTimeResponseMessage>("setAccessControlOpenDoorTime",
                                                                   "set_access_control_open_door_time", request,
                                                                   context, std::move(done));
}

void DAXClientAccessControlManager::delAccessControlOpenDoorTime(
        const TelvarDelAccessControlOpenDoorTimeRequestMessage &request, QObject *context, ChangeDone done)
{
    sendForCode<TelvarDelAccessControlOpenDoorTimeResponseMessage>("delAccessControlOpenDoorTime",
                                                                   "del_access_control_open_door_time", request,
                                                                   context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlAuthenticationStrategy(
        const TelvarGetAccessControlAuthenticationStrategyRequestMessage &request, QObject *context, PoliciesDone done)
{
    sendTyped<TelvarGetAccessControlAuthenticationStrategyResponseMessage>(
            "getAccessControlAuthenticationStrategy", "get_access_control_authentication_strategy",
            request, context, std::move(done));
}

void DAXClientAccessControlManager::addAccessControlAuthenticationStrategy(
        const TelvarAddAccessControlAuthenticationStrategyRequestMessage &request, QObject *context, AddPolicyDone done)
{
    sendTyped<TelvarAddAccessControlAuthenticationStrategyResponseMessage>(
            "addAccessControlAuthenticationStrategy", "add_access_control_authentication_strategy",
            request, context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlAuthenticationStrategy(
        const TelvarSetAccessControlAuthenticationStrategyRequestMessage &request, QObject *context, SetPolicyDone done)
{
    sendTyped<TelvarSetAccessControlAuthenticationStrategyResponseMessage>(
            "setAccessControlAuthenticationStrategy", "set_access_control_authentication_strategy",
            request, context, std::move(done));
}

void DAXClientAccessControlManager::delAccessControlAuthenticationStrategy(
        const TelvarDelAccessControlAuthenticationStrategyRequestMessage &request, QObject *context, ChangeDone done)
{
    sendForCode<TelvarDelAccessControlAuthenticationStrategyResponseMessage>(
            "delAccessControlAuthenticationStrategy", "del_access_control_authentication_strategy",
            request, context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlOpenDoorPassword(const TelvarGetAccessControlOpenDoorPasswordRequestMessage &request, QObject *context, PasswordsDone done)
{
    sendTyped<TelvarGetAccessControlOpenDoorPasswordResponseMessage>("getAccessControlOpenDoorPassword", "get_access_control_open_door_password", request, context, std::move(done));
}

void DAXClientAccessControlManager::addAccessControlOpenDoorPassword(const TelvarAddAccessControlOpenDoorPasswordRequestMessage &request, QObject *context, AddPasswordDone done)
{
    sendTyped<TelvarAddAccessControlOpenDoorPasswordResponseMessage>("addAccessControlOpenDoorPassword", "add_access_control_open_door_password", request, context, std::move(done));
}

void DAXClientAccessControlManager::delAccessControlOpenDoorPassword(const TelvarDelAccessControlOpenDoorPasswordRequestMessage &request, QObject *context, ChangeDone done)
{
    sendForCode<TelvarDelAccessControlOpenDoorPasswordResponseMessage>("delAccessControlOpenDoorPassword", "del_access_control_open_door_password", request, context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlOpenDoorPasswordMapDevice(const TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage &request, QObject *context, PasswordDoorsDone done)
{
    sendTyped<TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage>("getAccessControlOpenDoorPasswordMapDevice", "get_access_control_open_door_password_map_device", request, context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlOpenDoorPasswordMapDevice(const TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage &request, QObject *context, SetPasswordDoorsDone done)
{
    sendTyped<TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage>("setAccessControlOpenDoorPasswordMapDevice", "set_access_control_open_door_password_map_device", request, context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlOpenDoorPasswordFromDevice(const TelvarGetAccessControlOpenDoorPasswordFromDeviceRequestMessage &request, QObject *context, DoorPasswordsDone done)
{
    sendTyped<TelvarGetAccessControlOpenDoorPasswordFromDeviceResponseMessage>("getAccessControlOpenDoorPasswordFromDevice", "get_access_control_open_door_password_from_device", request, context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlGroupSummary(
        const TelvarGetAccessControlGroupSummaryRequestMessage &request, QObject *context, GroupSummaryDone done)
{
    sendTyped<TelvarGetAccessControlGroupSummaryResponseMessage>("getAccessControlGroupSummary",
                                                                 "get_access_control_group_summary", request,
                                                                 context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlGroupInfo(
        const TelvarGetAccessControlGroupInfoRequestMessage &request, QObject *context, GroupInfoDone done)
{
    sendTyped<TelvarGetAccessControlGroupInfoResponseMessage>("getAccessControlGroupInfo",
                                                              "get_access_control_group_info", request, context,
                                                              std::move(done));
}

void DAXClientAccessControlManager::addAccessControlGroupInfo(
        const TelvarAddAccessControlGroupInfoRequestMessage &request, QObject *context, AddGroupDone done)
{
    sendTyped<TelvarAddAccessControlGroupInfoResponseMessage>("addAccessControlGroupInfo",
                                                              "add_access_control_group_info", request, context,
                                                              std::move(done));
}

void DAXClientAccessControlManager::setAccessControlGroupInfo(
        const TelvarSetAccessControlGroupInfoRequestMessage &request, QObject *context, SetGroupDone done)
{
    sendTyped<TelvarSetAccessControlGroupInfoResponseMessage>("setAccessControlGroupInfo",
                                                              "set_access_control_group_info", request, context,
                                                              std::move(done));
}

void DAXClientAccessControlManager::delAccessControlGroupInfo(
        const TelvarDelAccessControlGroupInfoRequestMessage &request, QObject *context, DelGroupDone done)
{
    sendForCode<TelvarDelAccessControlGroupInfoResponseMessage>("delAccessControlGroupInfo",
                                                                "del_access_control_group_info", request, context,
                                                                std::move(done));
}

void DAXClientAccessControlManager::setAccessControlGroupUploadData(
        const TelvarSetAccessControlGroupUploadDataRequestMessage &request, QObject *context, GroupUploadDone done)
{
    sendTyped<TelvarSetAccessControlGroupUploadDataResponseMessage>(
            "setAccessControlGroupUploadData", "set_access_control_group_upload_data", request,
            context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlArchive(
        const TelvarGetAccessControlArchiveRequestMessage &request, QObject *context, ArchiveDone done)
{
    sendTyped<TelvarGetAccessControlArchiveResponseMessage>("getAccessControlArchive",
                                                            "get_access_control_archive", request, context,
                                                            std::move(done));
}

void DAXClientAccessControlManager::getAccessControlDoor(const TelvarGetAccessControlDoorRequestMessage &request,
                                                         QObject *context, DoorDone done)
{
    sendTyped<TelvarGetAccessControlDoorResponseMessage>("getAccessControlDoor",
                                                         "get_access_control_door", request, context,
                                                         std::move(done));
}

void DAXClientAccessControlManager::setAllAccessControlGroupSummary(
        const std::vector<ST_MSGACGroupSummary> &summaries)
{
    m_caches->summaries.take(ClientSession::getCurClientHandle(), summaries);
}

std::vector<ST_MSGACGroupSummary> DAXClientAccessControlManager::getAllAccessControlGroupSummary() const
{
    const int session = ClientSession::getCurClientHandle();
    if (session <= 0 || m_caches->summaries.session() != session)
        return {};
    return m_caches->summaries.data();
}

void DAXClientAccessControlManager::addAccessControlGroup(const ST_MSGACGroupSummary &summary)
{
    std::vector<ST_MSGACGroupSummary> all = getAllAccessControlGroupSummary();
    all.push_back(summary);
    setAllAccessControlGroupSummary(all);
}

void DAXClientAccessControlManager::modifyAccessControlGroup(const ST_MSGACGroupSummary &summary)
{
    std::vector<ST_MSGACGroupSummary> all = getAllAccessControlGroupSummary();
    const auto it = std::find_if(all.begin(), all.end(), [&](const ST_MSGACGroupSummary &s) {
        return s.get_groupId() == summary.get_groupId();
    });
    if (it == all.end())
        all.push_back(summary);
    else
        *it = summary;
    setAllAccessControlGroupSummary(all);
}

void DAXClientAccessControlManager::delAccessControlGroup(const std::vector<int> &groupIds)
{
    std::vector<ST_MSGACGroupSummary> all = getAllAccessControlGroupSummary();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const ST_MSGACGroupSummary &s) {
                                 return std::find(groupIds.begin(), groupIds.end(), s.get_groupId())
                                         != groupIds.end();
                             }),
              all.end());
    setAllAccessControlGroupSummary(all);
}

namespace {

// Walks the summary pages one after another and hands over all of them, or
// the first failure's code.
struct SummaryWalk
{
    int page = 1;
    std::vector<ST_MSGACGroupSummary> collected;
    std::function<void(int code, const std::vector<ST_MSGACGroupSummary> &)> done;
};

void walkSummaries(std::shared_ptr<SummaryWalk> walk, QObject *context)
{
    TelvarGetAccessControlGroupSummaryRequestMessage request;
    request.setPageNum(walk->page);
    request.setPageSize(50);
    request.setUserId(ClientSession::getCurUserId());
    DAXClientAccessControlManager::instance()->getAccessControlGroupSummary(
            request, context, [walk, context](int code, const TelvarGetAccessControlGroupSummaryResponseMessage &a) {
                if (code != 0) {
                    qCritical().nospace() << "getAccessControlGroupSummary() Cache failed ,failed page : "
                                          << walk->page;
                    walk->done(code, {});
                    return;
                }
                walk->collected.insert(walk->collected.end(), a.get_groupList().begin(), a.get_groupList().end());
                if (walk->page >= a.get_page_count()) {
                    walk->done(0, walk->collected);
                    return;
                }
                ++walk->page;
                walkSummaries(walk, context);
            });
}

} // namespace

void DAXClientAccessControlManager::reloadAccessControlGroupSummaries(QObject *context,
                                                                      std::function<void(int code)> done)
{
    auto walk = std::make_shared<SummaryWalk>();
    walk->done = [this, done](int code, const std::vector<ST_MSGACGroupSummary> &all) {
        // A failed page keeps the cache whole: the editor never offers a
        // door of a group that page held as free.
        if (code == 0)
            setAllAccessControlGroupSummary(all);
        if (done)
            done(code);
    };
    walkSummaries(walk, context);
}

void DAXClientAccessControlManager::whenGroupSummariesKnown(QObject *context, std::function<void()> ready)
{
    const int session = ClientSession::getCurClientHandle();
    if (session > 0 && m_caches->summaries.session() == session) {
        if (ready)
            ready();
        return;
    }
    reloadAccessControlGroupSummaries(context, [ready](int) {
        if (ready)
            ready();
    });
}

void DAXClientAccessControlManager::setAccessControlLiveWidgetSelectNodes(const QVector<NODE> &nodes)
{
    m_caches->liveNodes = nodes;
    m_caches->liveStored = true;
}

QVector<NODE> DAXClientAccessControlManager::getAccessControlLiveWidgetSelectNodes(bool &stored) const
{
    stored = m_caches->liveStored;
    return m_caches->liveNodes;
}

// The notice travels by value in the signal: moc's code sees its class here.
#include "moc_daxclientaccesscontrolmanager.cpp"

void DAXClientAccessControlManager::getAccessControlRecordDetail(
        const TelvarGetAccessControlRecordDetailRequestMessage &request, QObject *context, RecordDetailDone done)
{
    sendTyped<TelvarGetAccessControlRecordDetailResponseMessage>("getAccessControlRecordDetail",
                                                                 "get_access_control_record_detail", request,
                                                                 context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlRecordSummary(
        const TelvarGetAccessControlRecordSummaryRequestMessage &request, QObject *context, RecordSummaryDone done)
{
    sendTyped<TelvarGetAccessControlRecordSummaryResponseMessage>("getAccessControlRecordSummary",
                                                                  "get_access_control_record_summary", request,
                                                                  context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlDoorRecordInfo(
        const TelvarAccessControlDoorRecordInfoRequestMessage &request, QObject *context, DoorRecordInfoDone done)
{
    sendTyped<TelvarAccessControlDoorRecordInfoResponseMessage>("getAccessControlDoorRecordInfo",
                                                                "get_access_control_door_record_info", request,
                                                                context, std::move(done));
}

void DAXClientAccessControlManager::doAccessControlDoorOperate(
        const TelvarAccessControlDoorOperateRequestMessage &request, QObject *context, DoorOperateDone done)
{
    sendTyped<TelvarAccessControlDoorOperateResponseMessage>("doAccessControlDoorOperate",
                                                             "access_control_door_operate", request, context,
                                                             std::move(done));
}

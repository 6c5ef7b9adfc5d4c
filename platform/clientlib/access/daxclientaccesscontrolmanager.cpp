#include "clientlib/access/daxclientaccesscontrolmanager.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "message/accessmessages.h"

#include <QtCore/QDebug>

namespace {

// Sends request under its command and hands done the typed answer (an empty
// one on failure).
template<class Resp, class Req, class Done>
void sendTyped(CuDAXClientLastResult &last, const char *operation, const char *cmd, const Req &request,
               QObject *context, Done done)
{
    Req sent = request;
    sent.setCmd(cmd);
    ClientRequest::sendRaw(sent, context, [&last, operation, done](int code, TelvarResponseMessage *response) {
        auto *typed = code == 0 ? dynamic_cast<Resp *>(response) : nullptr;
        if (code == 0 && !typed)
            code = ClientRequest::kWrongAnswer;
        last = code;
        if (code != 0)
            qWarning().nospace() << "DAXClientAccessControlManager::" << operation << " failed, nRet = " << code;
        if (done)
            done(code, typed ? *typed : Resp());
    });
}

// The same for a request whose answer carries nothing but its code.
template<class Resp, class Req>
void sendForCode(CuDAXClientLastResult &last, const char *operation, const char *cmd, const Req &request,
                 QObject *context, std::function<void(int)> done)
{
    sendTyped<Resp>(last, operation, cmd, request, context,
                    std::function<void(int, const Resp &)>([done](int code, const Resp &) {
                        if (done)
                            done(code);
                    }));
}

} // namespace

DAXClientAccessControlManager::DAXClientAccessControlManager()
{
    qRegisterMetaType<TelvarAccessControlUploadStateNotifyMessage>();
    DaxClient::instance()->noticeRouter().on<TelvarAccessControlUploadStateNotifyMessage>(
            this, [this](const TelvarAccessControlUploadStateNotifyMessage &notice) {
                Q_EMIT signalAccessControlUploadStateNotify(notice);
            });
}

DAXClientAccessControlManager *DAXClientAccessControlManager::instance()
{
    static DAXClientAccessControlManager *manager = new DAXClientAccessControlManager;
    return manager;
}

void DAXClientAccessControlManager::getAccessControlConfigs(const TelvarGetAccessControlConfigsRequestMessage &request,
                                                            QObject *context, ConfigsDone done)
{
    sendTyped<TelvarGetAccessControlConfigsResponseMessage>(m_nLastResult, "getAccessControlConfigs",
                                                            "get_access_control_configs", request,
                                                            context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlConfigs(const TelvarSetAccessControlConfigsRequestMessage &request,
                                                            QObject *context, SetConfigsDone done)
{
    sendTyped<TelvarSetAccessControlConfigsResponseMessage>(m_nLastResult, "setAccessControlConfigs",
                                                            "set_access_control_configs", request,
                                                            context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlTime(const TelvarGetAccessControlTimeRequestMessage &request,
                                                         QObject *context, TimeDone done)
{
    sendTyped<TelvarGetAccessControlTimeResponseMessage>(m_nLastResult, "getAccessControlTime",
                                                         "get_access_control_time", request, context,
                                                         std::move(done));
}

void DAXClientAccessControlManager::setAccessControlTime(const TelvarSetAccessControlTimeRequestMessage &request,
                                                         QObject *context, SetTimeDone done)
{
    sendTyped<TelvarSetAccessControlTimeResponseMessage>(m_nLastResult, "setAccessControlTime",
                                                         "set_access_control_time", request, context,
                                                         std::move(done));
}

void DAXClientAccessControlManager::getAccessControlUploadState(
        const TelvarGetAccessControlUploadStateRequestMessage &request, QObject *context, UploadStateDone done)
{
    sendTyped<TelvarGetAccessControlUploadStateResponseMessage>(m_nLastResult, "getAccessControlUploadState",
                                                                "get_access_control_upload_state", request,
                                                                context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlUploadData(
        const TelvarSetAccessControlUploadDataRequestMessage &request, QObject *context, UploadDataDone done)
{
    sendTyped<TelvarSetAccessControlUploadDataResponseMessage>(m_nLastResult, "setAccessControlUploadData",
                                                               "set_access_control_upload_data", request,
                                                               context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlUploadUpdateTask(
        const TelvarSetAccessControlUploadUpdateTaskRequestMessage &request, QObject *context, StopTaskDone done)
{
    sendForCode<TelvarSetAccessControlUploadUpdateTaskResponseMessage>(
            m_nLastResult, "setAccessControlUploadUpdateTask", "set_access_control_upload_update_task", request,
            context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlOpenDoorTime(
        const TelvarGetAccessControlOpenDoorTimeRequestMessage &request, QObject *context, OpenDoorTimesDone done)
{
    sendTyped<TelvarGetAccessControlOpenDoorTimeResponseMessage>(m_nLastResult, "getAccessControlOpenDoorTime",
                                                                 "get_access_control_open_door_time", request,
                                                                 context, std::move(done));
}

void DAXClientAccessControlManager::addAccessControlOpenDoorTime(
        const TelvarAddAccessControlOpenDoorTimeRequestMessage &request, QObject *context, AddOpenDoorTimeDone done)
{
    sendTyped<TelvarAddAccessControlOpenDoorTimeResponseMessage>(m_nLastResult, "addAccessControlOpenDoorTime",
                                                                 "add_access_control_open_door_time", request,
                                                                 context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlOpenDoorTime(
        const TelvarSetAccessControlOpenDoorTimeRequestMessage &request, QObject *context, ChangeDone done)
{
    sendForCode<TelvarSetAccessControlOpenDoorTimeResponseMessage>(m_nLastResult, "setAccessControlOpenDoorTime",
                                                                   "set_access_control_open_door_time", request,
                                                                   context, std::move(done));
}

void DAXClientAccessControlManager::delAccessControlOpenDoorTime(
        const TelvarDelAccessControlOpenDoorTimeRequestMessage &request, QObject *context, ChangeDone done)
{
    sendForCode<TelvarDelAccessControlOpenDoorTimeResponseMessage>(m_nLastResult, "delAccessControlOpenDoorTime",
                                                                   "del_access_control_open_door_time", request,
                                                                   context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlAuthenticationStrategy(
        const TelvarGetAccessControlAuthenticationStrategyRequestMessage &request, QObject *context, PoliciesDone done)
{
    sendTyped<TelvarGetAccessControlAuthenticationStrategyResponseMessage>(
            m_nLastResult, "getAccessControlAuthenticationStrategy", "get_access_control_authentication_strategy",
            request, context, std::move(done));
}

void DAXClientAccessControlManager::addAccessControlAuthenticationStrategy(
        const TelvarAddAccessControlAuthenticationStrategyRequestMessage &request, QObject *context, AddPolicyDone done)
{
    sendTyped<TelvarAddAccessControlAuthenticationStrategyResponseMessage>(
            m_nLastResult, "addAccessControlAuthenticationStrategy", "add_access_control_authentication_strategy",
            request, context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlAuthenticationStrategy(
        const TelvarSetAccessControlAuthenticationStrategyRequestMessage &request, QObject *context, SetPolicyDone done)
{
    sendTyped<TelvarSetAccessControlAuthenticationStrategyResponseMessage>(
            m_nLastResult, "setAccessControlAuthenticationStrategy", "set_access_control_authentication_strategy",
            request, context, std::move(done));
}

void DAXClientAccessControlManager::delAccessControlAuthenticationStrategy(
        const TelvarDelAccessControlAuthenticationStrategyRequestMessage &request, QObject *context, ChangeDone done)
{
    sendForCode<TelvarDelAccessControlAuthenticationStrategyResponseMessage>(
            m_nLastResult, "delAccessControlAuthenticationStrategy", "del_access_control_authentication_strategy",
            request, context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlOpenDoorPassword(const TelvarGetAccessControlOpenDoorPasswordRequestMessage &request, QObject *context, PasswordsDone done)
{
    sendTyped<TelvarGetAccessControlOpenDoorPasswordResponseMessage>(m_nLastResult, "getAccessControlOpenDoorPassword", "get_access_control_open_door_password", request, context, std::move(done));
}

void DAXClientAccessControlManager::addAccessControlOpenDoorPassword(const TelvarAddAccessControlOpenDoorPasswordRequestMessage &request, QObject *context, AddPasswordDone done)
{
    sendTyped<TelvarAddAccessControlOpenDoorPasswordResponseMessage>(m_nLastResult, "addAccessControlOpenDoorPassword", "add_access_control_open_door_password", request, context, std::move(done));
}

void DAXClientAccessControlManager::delAccessControlOpenDoorPassword(const TelvarDelAccessControlOpenDoorPasswordRequestMessage &request, QObject *context, ChangeDone done)
{
    sendForCode<TelvarDelAccessControlOpenDoorPasswordResponseMessage>(m_nLastResult, "delAccessControlOpenDoorPassword", "del_access_control_open_door_password", request, context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlOpenDoorPasswordMapDevice(const TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage &request, QObject *context, PasswordDoorsDone done)
{
    sendTyped<TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage>(m_nLastResult, "getAccessControlOpenDoorPasswordMapDevice", "get_access_control_open_door_password_map_device", request, context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlOpenDoorPasswordMapDevice(const TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage &request, QObject *context, SetPasswordDoorsDone done)
{
    sendTyped<TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage>(m_nLastResult, "setAccessControlOpenDoorPasswordMapDevice", "set_access_control_open_door_password_map_device", request, context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlOpenDoorPasswordFromDevice(const TelvarGetAccessControlOpenDoorPasswordFromDeviceRequestMessage &request, QObject *context, DoorPasswordsDone done)
{
    sendTyped<TelvarGetAccessControlOpenDoorPasswordFromDeviceResponseMessage>(m_nLastResult, "getAccessControlOpenDoorPasswordFromDevice", "get_access_control_open_door_password_from_device", request, context, std::move(done));
}

// The notice travels by value in the signal: moc's code sees its class here.
#include "moc_daxclientaccesscontrolmanager.cpp"

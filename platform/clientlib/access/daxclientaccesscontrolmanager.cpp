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
    sendTyped<TelvarSetAccessControlUploadUpdateTaskResponseMessage>(
            m_nLastResult, "setAccessControlUploadUpdateTask", "set_access_control_upload_update_task", request,
            context,
            std::function<void(int, const TelvarSetAccessControlUploadUpdateTaskResponseMessage &)>(
                    [done](int code, const TelvarSetAccessControlUploadUpdateTaskResponseMessage &) {
                        if (done)
                            done(code);
                    }));
}

// The notice travels by value in the signal: moc's code sees its class here.
#include "moc_daxclientaccesscontrolmanager.cpp"

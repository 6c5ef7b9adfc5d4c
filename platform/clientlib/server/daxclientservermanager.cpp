#include "clientlib/server/daxclientservermanager.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/noticerouter.h"
#include "dm/devicerecords.h"
#include "dm/deviceparamrecords.h"
#include "message/deviceparamwritemessages.h"
#include "message/devicemessages.h"
#include "message/servermessages.h"
#include "message/usermessages.h"
#include "sdk/daxnotifier.h"

#include <QtCore/QDebug>

namespace {
// The progress notices of backups and restores, from any connection.
NoticeRouter &serverNotices()
{
    static NoticeRouter router;
    return router;
}
} // namespace

DAXClientServerManager *DAXClientServerManager::instance()
{
    static DAXClientServerManager *manager = new DAXClientServerManager;
    return manager;
}

DAXClientServerManager::DAXClientServerManager()
{
    serverNotices().on<TelvarBackupProcessNotifyMessage>(this, [this](const TelvarBackupProcessNotifyMessage &notice) {
        Q_EMIT signalBackupProcessChanged(notice.get_progress());
    });
    serverNotices().on<TelvarRestoreProcessNotifyMessage>(this, [this](const TelvarRestoreProcessNotifyMessage &notice) {
        Q_EMIT signalRestoreProcessChanged(notice.get_progress());
    });
    qRegisterMetaType<ST_MSGDevUpdateProgressList>("ST_MSGDevUpdateProgressList");
    serverNotices().on<TelvarDeviceUpgradeProgressNotifyMessage>(
            this, [this](const TelvarDeviceUpgradeProgressNotifyMessage &notice) {
                Q_EMIT signalDeviceUpgradeProcessChanged(notice.get_progress());
            });
    connect(DaxNotifier::instance(), &DaxNotifier::notificationReceived, this,
            &DAXClientServerManager::onNotification);
}

void DAXClientServerManager::onNotification(int, const QSharedPointer<TelvarNotifyMessage> &message)
{
    if (message)
        serverNotices().dispatch(*message);
}

template<class Resp>
void DAXClientServerManager::keepPageFigures(bool ok, const Resp &response, int requestedSize)
{
    if (ok) {
        m_pageNum = response.get_page_no();
        m_pageCount = response.get_page_count();
        m_pageSize = response.get_page_size();
        m_totalCount = response.get_total_count();
    } else {
        m_pageNum = 1;
        m_pageCount = 0;
        m_pageSize = requestedSize;
        m_totalCount = 0;
    }
}

bool DAXClientServerManager::modifyServParam(TelvarModifyServerParamRequestMessage &request,
                                             TelvarModifyServerParamResponseMessage &response)
{
    return send("modifyServParam", request, response);
}

bool DAXClientServerManager::deleteServer(TelvarDeleteServerRequestMessage &request,
                                          TelvarDeleteServerResponseMessage &response)
{
    return send("deleteServer", request, response);
}

bool DAXClientServerManager::getServPayload(TelvarGetServerPayloadRequestMessage &request,
                                            TelvarGetServerPayloadResponseMessage &response)
{
    return send("getServPayload", request, response);
}

bool DAXClientServerManager::getOnlineUser(TelvarGetCMUOnlineUsersRequestMessage &request,
                                           std::vector<TelvarOnlineUser> &list)
{
    TelvarGetCMUOnlineUsersResponseMessage response;
    const bool ok = send("getOnlineUser", request, response);
    keepPageFigures(ok, response, request.get_page_size());
    list = ok ? response.get_users() : std::vector<TelvarOnlineUser>();
    return ok;
}

bool DAXClientServerManager::getOnlineDevice(TelvarGetCMUOnlineDevicesRequestMessage &request,
                                             std::vector<TelvarOnlineDevice> &list)
{
    TelvarGetCMUOnlineDevicesResponseMessage response;
    const bool ok = send("getOnlineDevice", request, response);
    keepPageFigures(ok, response, request.get_page_size());
    list = ok ? response.get_devices() : std::vector<TelvarOnlineDevice>();
    return ok;
}

bool DAXClientServerManager::getMduRelayInfo(TelvarGetMDURelayInfoRequestMessage &request,
                                             std::vector<TelvarRelay> &list)
{
    TelvarGetMDURelayInfoResponseMessage response;
    const bool ok = send("getMduRelayInfo", request, response);
    keepPageFigures(ok, response, request.get_page_size());
    list = ok ? response.get_relays() : std::vector<TelvarRelay>();
    return ok;
}

bool DAXClientServerManager::getSnapInfo(TelvarGetIAUSnapInfoRequestMessage &request,
                                         TelvarGetIAUSnapInfoResponseMessage &response)
{
    const bool ok = send("getSnapInfo", request, response);
    keepPageFigures(ok, response, request.get_page_size());
    return ok;
}

bool DAXClientServerManager::backupDataBase(TelvarBackupDatabaseRequestMessage &request,
                                            TelvarBackupDatabaseResponseMessage &response)
{
    return send("backupDataBase", request, response);
}

bool DAXClientServerManager::restoreBackup(TelvarRestoreBackupDatabaseRequestMessage &request,
                                           TelvarRestoreBackupDatabaseResponseMessage &response)
{
    return send("restoreBackup", request, response);
}


void DAXClientServerManager::askPasswordLength(QObject *context, std::function<void(int length)> known)
{
    TelvarGetServerParamRequestMessage request;
    request.setUID(ClientSession::getLoginServerUid());
    ClientRequest::send<TelvarGetServerParamResponseMessage>(
            request, context,
            [known = std::move(known)](TelvarGetServerParamResponseMessage &answer) {
                const auto &params = answer.get_params();
                const auto it = params.find("PasswordLength");
                if (it == params.end())
                    return;
                bool ok = false;
                const int length = QString::fromStdString(it->second).toInt(&ok, 10);
                if (ok)
                    known(length);
            },
            [](const ClientRequestError &error) { qDebug() << "no password length from the server" << error.code(); });
}

bool DAXClientServerManager::getServerParam(TelvarGetServerParamRequestMessage &request,
                                            TelvarGetServerParamResponseMessage &response)
{
    return send("getServerParam", request, response);
}

bool DAXClientServerManager::getDomainServer(TelvarGetDomainServerRequestMessage &request,
                                             std::vector<TelvarDomain> &domains,
                                             QMap<int, std::vector<TelvarServer>> &servers)
{
    TelvarGetDomainServerResponseMessage response;
    if (!send("getDomainServer", request, response))
        return false;
    domains = response.get_domains();
    servers.clear();
    for (const auto &[domainId, list] : response.get_servers())
        servers.insert(domainId, list);
    return true;
}

#include "moc_daxclientservermanager.cpp"

#include "clientlib/managers.h"

#include "clientlib/clientrequest.h"
#include "clientlib/daxclient.h"
#include "dm/alarmrecords.h"
#include "message/devicemessages.h"
#include "message/sessionmessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>
#include <QtCore/QThread>
#include <QtCore/QTimer>

namespace {
// Longest wait for the server to take the logout entry (ms).
constexpr int kLogoutEntryTimeoutMs = 3000;

// An operation-log entry never holds up the action it records: it goes out
// at once and its answer is only checked, a failure logged once. The
// connection answers in order, so a later request of the session sees the
// entry. From another thread the entry is handed to the manager's thread,
// which runs the event loop the answer needs.
bool sendLogEntry(QObject *manager, int clientHandle, const TelvarAddLogRequestMessage &request)
{
    if (clientHandle <= 0) {
        qWarning() << "addLog failed: not signed in";
        return false;
    }
    auto send = [manager](const TelvarAddLogRequestMessage &entry) {
        ClientRequest::sendRaw(entry, manager, [type = entry.get_log_type()](int code, TelvarResponseMessage *) {
            if (code != 0)
                qWarning() << "addLog failed:" << code << "type" << type;
        });
    };
    if (QThread::currentThread() == manager->thread())
        send(request);
    else
        QMetaObject::invokeMethod(manager, [send, request] { send(request); }, Qt::QueuedConnection);
    return true;
}
}

CuDAXClientUserManager *CuDAXClientUserManager::instance()
{
    static CuDAXClientUserManager *manager = new CuDAXClientUserManager;
    return manager;
}

bool CuDAXClientUserManager::ModifyUserPassword(TelvarModifyUserPasswordRequestMessage &request,
                                                TelvarModifyUserPasswordResponseMessage &response)
{
    return send("ModifyUserPassword", request, response);
}

bool CuDAXClientUserManager::SetUserMenuOrder(TelvarSetUserMenuOrderRequestMessage &request,
                                              TelvarSetUserMenuOrderResponseMessage &response)
{
    return send("SetUserMenuOrder", request, response);
}

bool CuDAXClientUserManager::isHaveMenuPrivilege(int pageId) const
{
    return DaxClient::instance()->hasMenuPrivilege(pageId);
}

bool CuDAXClientUserManager::getRoleNameInfo(int roleId, TelvarGetRoleResponseMessage &response)
{
    TelvarGetRoleRequestMessage request;
    request.set_role_id(roleId);
    return send("getRoleNameInfo", request, response);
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

DaxClientAlarmManager *DaxClientAlarmManager::instance()
{
    static DaxClientAlarmManager *manager = new DaxClientAlarmManager;
    return manager;
}

CuDAXClientLogManager *CuDAXClientLogManager::instance()
{
    static CuDAXClientLogManager *manager = new CuDAXClientLogManager;
    return manager;
}

bool CuDAXClientLogManager::addLog(int logType, const QString &content, const QString &module)
{
    TelvarAddLogRequestMessage request;
    request.set_log_type(logType);
    request.set_content(content.toStdString());
    request.set_module(module.toStdString());
    if (logType != 2)
        return sendLogEntry(this, getCurClientHandle(), request);
    // The logout entry is written while the program quits: a server that
    // does not answer may hold the quit only briefly, and the session ends
    // right after it, so this one entry waits for its answer.
    TelvarAddLogResponseMessage response;
    m_nLastResult = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response,
                                           qMin(DAX_RequestTimeoutMs(), kLogoutEntryTimeoutMs));
    if (m_nLastResult != 0)
        qWarning() << "addLog failed:" << m_nLastResult;
    const bool ok = m_nLastResult == 0;
    // The logout entry is the session's last word, written or not.
    DaxClient::instance()->logout();
    QTimer::singleShot(0, this, &CuDAXClientLogManager::loginoutfinished);
    return ok;
}


bool CuDAXClientLogManager::queryLog(TelvarQueryLogRequestMessage &request, TelvarQueryLogResponseMessage &response)
{
    return send("queryLog", request, response);
}

DAXClientOemManager *DAXClientOemManager::instance()
{
    static DAXClientOemManager *manager = new DAXClientOemManager;
    return manager;
}

bool DAXClientOemManager::containCustomizationFunc(const QString &name) const
{
    Q_UNUSED(name)
    return false;
}

bool DAXClientOemManager::testPasswordAgainAuth(const QString &password)
{
    TelvarVerifyUserPasswordRequestMessage request;
    request.set_user_pwd(password.toStdString());
    TelvarVerifyUserPasswordResponseMessage response;
    return send("testPasswordAgainAuth", request, response);
}

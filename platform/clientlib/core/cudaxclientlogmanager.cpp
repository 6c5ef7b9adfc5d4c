#include "clientlib/core/cudaxclientlogmanager.h"

#include "clientlib/core/daxclient.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>

namespace {
// Longest wait for the server to take the logout entry (ms).
constexpr int kLogoutEntryTimeoutMs = 3000;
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
    TelvarAddLogResponseMessage response;
    bool ok = false;
    if (logType == 2) {
        // The logout entry is written while the program quits: a server that
        // does not answer may hold the quit only briefly.
        m_nLastResult = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response,
                                               qMin(DAX_RequestTimeoutMs(), kLogoutEntryTimeoutMs));
        if (m_nLastResult != 0)
            qWarning() << "addLog failed:" << m_nLastResult;
        ok = m_nLastResult == 0;
    } else {
        ok = send("addLog", request, response);
    }
    if (logType == 2) {
        // The logout entry is the session's last word, written or not.
        DaxClient::instance()->logout();
        QTimer::singleShot(0, this, &CuDAXClientLogManager::loginoutfinished);
    }
    return ok;
}

bool CuDAXClientLogManager::queryLog(TelvarQueryLogRequestMessage &request, TelvarQueryLogResponseMessage &response)
{
    return send("queryLog", request, response);
}

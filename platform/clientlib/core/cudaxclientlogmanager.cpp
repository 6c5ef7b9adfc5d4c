#include "clientlib/core/cudaxclientlogmanager.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QThread>
#include <QtCore/QTimer>

namespace {
// Longest wait for the server to take the logout entry (ms).
constexpr int kLogoutEntryTimeoutMs = 3000;

// An operation-log entry never holds up the action it records: it goes out
// at once and its answer is only checked, a failure logged once. The
// connection answers in order, so a later request of the session sees the
// entry. From another thread the entry is handed to the manager's thread
// (the GUI thread), which runs the event loop the answer needs.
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

CuDAXClientLogManager *CuDAXClientLogManager::instance()
{
    static CuDAXClientLogManager *manager = [] {
        auto *m = new CuDAXClientLogManager;
        // Entries sent from workers are answered in the GUI thread's loop,
        // whichever thread asked first.
        if (QCoreApplication::instance())
            m->moveToThread(QCoreApplication::instance()->thread());
        return m;
    }();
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

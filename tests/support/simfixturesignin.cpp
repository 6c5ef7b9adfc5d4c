// SimFixture::signIn, startSignedIn and waitForAnalysisServers, apart from the rest of the fixture: only tests that
// sign the client in pull this file, and with it the client library.

#include "tests/support/simfixture.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/daxclient.h"

#include <QtCore/QDebug>
#include <QtCore/QObject>
#include <QtTest/QTest>

bool SimFixture::signIn(const QString &user, const QString &password, int authType)
{
    // The fixture holds one sign-out closure only, so a session left from an earlier signIn() is
    // ended before that closure would be overwritten.
    signOut();
    DaxClient *client = DaxClient::instance();
    if (!client->login(QStringLiteral("127.0.0.1"), port(), user, password.isEmpty() ? this->password(user) : password,
                       authType)) {
        m_error = QStringLiteral("%1 could not sign in: %2 (%3)")
                          .arg(user, client->getLastErrorString())
                          .arg(client->getLastErrorCode());
        qWarning().noquote() << "SimFixture:" << m_error;
        return false;
    }
    // Handle and port together identify this session. The closure copies both, because a test may
    // have stopped the simulator before it runs, and port() would then return 0.
    const int handle = ClientSession::getCurClientHandle();
    const quint16 serverPort = port();
    m_signOut = [handle, serverPort] {
        DaxClient *c = DaxClient::instance();
        if (ClientSession::isLoggedIn() && ClientSession::getCurClientHandle() == handle
            && c->getLoginServerPort() == serverPort)
            c->logout();
    };
    return true;
}

int SimFixture::startSignedIn()
{
    if (!start() || !signIn())
        return 0;
    // login() reports a failure as a negative code; callers here get 0 instead, and the code goes
    // into the error text.
    const int handle = login();
    if (handle <= 0) {
        m_error = QStringLiteral("the raw login failed: %1").arg(handle);
        return 0;
    }
    return handle;
}

bool SimFixture::waitForAnalysisServers(int timeoutMs)
{
    // The callback writes to a local by reference, so it must not outlive this call; its context
    // object ends with the call too.
    QObject context;
    bool known = false;
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(&context, [&known] { known = true; });
    // qWaitFor keeps processing events between checks, so work queued to this thread still runs
    // while it waits.
    if (!QTest::qWaitFor([&known] { return known; }, timeoutMs))
        m_error = QStringLiteral("the analysis servers were not known within %1 ms").arg(timeoutMs);
    return known;
}

#pragma once

// Starts the simulator in-process on port 0 with a temporary data directory,
// and signs in through the real SDK (login(): raw handles) or signs the
// process's DaxClient in (signIn()). Every test that talks to the server
// uses this.

#include "sim/simulator.h"

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>

class TelvarLoginResponseMessage;

class SimFixture
{
public:
    // A loaded machine spends seconds on each login and seeded account at the
    // server's real count; tests that are about the count set their own.
    static constexpr int kTestPasswordIterations = 1000;

    // control: accept the control channel (fault and notification injection).
    explicit SimFixture(const QString &seed = QStringLiteral("empty"), bool control = true);
    ~SimFixture();

    // False with the reason in error() when the simulator did not start.
    bool start();
    // Before start(): push demo alarms on their own every ms.
    void setDemoEventIntervalMs(int ms) { m_demoEventIntervalMs = ms; }
    // Before start(): the server's other options (limits, timeouts); the data
    // directory, seed, port and control switch are the fixture's. Password
    // hashes are made with kTestPasswordIterations unless a test sets
    // passwordIterations here.
    Simulator::Options &options() { return m_options; }
    void stop();
    QString error() const { return m_error; }

    Simulator &sim() { return *m_sim; }
    quint16 port() const;
    QString dataDir() const { return m_dir.path(); }
    // The generated password of a seeded user, read from the account file.
    QString password(const QString &user) const;

    // A client handle (>= 1), or the negative code of the failure. An empty
    // password means the user's generated one.
    int login(const QString &user = QStringLiteral("admin"), const QString &password = QString(),
              TelvarLoginResponseMessage *response = nullptr);
    // Logs out every handle login() gave.
    void logoutAll();

    // Signs DaxClient in to this simulator as a seeded user, with the
    // generated password unless one is given, with the authentication type
    // of a platform account unless one is given. False, with the server's
    // code and reason in error() and in the test's log, when refused. The
    // destructor signs it out again (stop() does not: a test may stop the
    // server to see the session end); a test that checks the login itself
    // (wrong password, refusal) calls DaxClient::login on its own.
    bool signIn(const QString &user = QStringLiteral("admin"), const QString &password = QString(),
                int authType = 0);
    // How a page test begins: start(), signIn() as the administrator and a
    // raw login() of its own for what the test asks the server itself. The
    // raw handle (>= 1), or 0 with the reason in error().
    int startSignedIn();
    // Waits until the signed-in client knows the analysis servers
    // (DAXClientAIAlarmManager::whenIAUServersKnown), as the searches wait for
    // them; false when they are not known within timeoutMs.
    bool waitForAnalysisServers(int timeoutMs = 10000);
    // Signs DaxClient out when it is still in the session signIn() made;
    // another session (another fixture's, the test's own) is left alone.
    void signOut();

private:
    QTemporaryDir m_dir;
    QString m_seed;
    bool m_control;
    int m_demoEventIntervalMs = 0;
    Simulator::Options m_options;
    std::unique_ptr<Simulator> m_sim;
    QString m_error;
    QVector<int> m_handles;
    // Set by signIn(), which lives in a file of its own: tests of the
    // simulator alone never link the client library.
    std::function<void()> m_signOut;
};

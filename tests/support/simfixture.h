#pragma once

// Starts the simulator in-process on port 0 with a temporary data directory,
// and signs in through the real SDK. Every test that talks to the server
// uses this.

#include "sim/simulator.h"

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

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

private:
    QTemporaryDir m_dir;
    QString m_seed;
    bool m_control;
    int m_demoEventIntervalMs = 0;
    Simulator::Options m_options;
    std::unique_ptr<Simulator> m_sim;
    QString m_error;
    QVector<int> m_handles;
};

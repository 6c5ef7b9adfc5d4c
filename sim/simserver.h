#pragma once

#include "sim/simfaults.h"
#include "sim/simhandlers.h"
#include "sim/simsession.h"
#include "sim/store/simpasswordhash.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <functional>
#include <memory>
#include <vector>

class QThreadPool;
class QTcpServer;
class QTimer;
class SimConnection;
class SimMediaService;
class SimStore;
class TelvarNotifyMessage;

// The simulated platform server: accepts connections, owns the store and the
// handlers. Lives in one thread (the simulator's); every member runs there.
class SimServer : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString listenAddress = QStringLiteral("127.0.0.1");
        quint16 port = 0;
        QString dataDir;
        QString seed = QStringLiteral("empty");
        bool control = false;
        // Demo mode: alarms pushed on their own every this many ms; 0 for none.
        int demoEventIntervalMs = 0;
        // The version the server reports in its parameters; by default the
        // client's built-in version, so a client of this build sees its peer.
        QString serverVersion = QStringLiteral(KELVANE_CLIENT_VERSION);

        // Limits against clients that never sign in or hold resources.
        int maxConnections = 1024;
        int maxConnectionsPerPeer = 128;
        // A connection that has not signed in (or opened a transfer) by then is closed.
        int loginTimeoutMs = 10000;
        // A connection that sent nothing for this long is closed (signed-in
        // clients send heartbeats well within it).
        int idleTimeoutMs = 180000;
        // After this many failed logins of one account or from one peer, each
        // further failure answers TooManyLoginFailures after a delay that
        // starts here and doubles up to loginFailureMaxDelayMs.
        int loginFailuresAllowed = 5;
        int loginFailureDelayMs = 500;
        int loginFailureMaxDelayMs = 4000;
        // PBKDF2 rounds of the password hashes the server makes (seeded
        // accounts, password changes, upgrades at login). Tests lower it; a
        // stored hash keeps its own count whatever this says.
        int passwordIterations = SimPasswordHash::kDefaultIterations;
    };

    SimServer(const Options &options, SimFaultTable *faults, QObject *parent = nullptr);
    ~SimServer() override;

    bool start(QString *error);
    quint16 port() const;
    const Options &options() const { return m_options; }

    SimStore &store() { return *m_store; }
    SimFaultTable &faults() { return *m_faults; }
    const SimHandlerRegistry &handlers() const { return m_handlers; }
    bool controlEnabled() const { return m_options.control; }
    QString dataDir() const { return m_options.dataDir; }
    QString filesDir() const;
    QString serverVersion() const { return m_options.serverVersion; }
    // Tests make the server report another version.
    void setServerVersion(const QString &version) { m_options.serverVersion = version; }

    // Sends a notification to every signed-in connection, or to those of one
    // user; returns how many got it.
    int broadcast(const TelvarNotifyMessage &message, const QString &userName = QString());
    // Ends every session of a user: each gets a logout notice with reason and
    // is signed out; except keeps its session. Returns how many ended.
    int endSessionsOf(const QString &userName, int reason, const SimConnection *except = nullptr);
    // The session a file connection attaches to; null for an unknown token.
    const SimSession *sessionForToken(const std::string &token) const;
    // Closes every connection, as a server that goes down would.
    void dropAllConnections();
    // The signed-in sessions of request connections, in no particular order.
    std::vector<SimSession> signedInSessions() const;
    // Sends notice to every signed-in session but keep's, then closes them
    // (after the notice has left); returns how many ended.
    int endSessionsExcept(const SimConnection *keep, const TelvarNotifyMessage &notice);
    int connectionCount() const { return m_connections.size(); }
    // The RTSP media service, made on first use (sim/simmedia.h).
    SimMediaService &media();
    // Whether the media service was made (media() makes it on first use).
    bool hasMedia() const { return m_media != nullptr; }

    // Failed logins of an account (the name as sent) or from a peer. A
    // failure gives the delay its answer waits, 0 while under the allowance.
    int noteLoginFailure(const QString &account, const QString &peer);
    void noteLoginSuccess(const QString &account);

    // Runs work on a worker thread, then done on this server's thread. The
    // server waits for running work before it goes away.
    void runOnWorker(std::function<void()> work, std::function<void()> done);

private:
    void onNewConnection();
    void sweep();
    void forget(SimConnection *connection);

    struct Failures
    {
        int count = 0;
        qint64 lastMs = 0;
    };

    Options m_options;
    SimFaultTable *m_faults;
    std::unique_ptr<SimStore> m_store;
    SimHandlerRegistry m_handlers;
    QTcpServer *m_tcp = nullptr;
    QSet<SimConnection *> m_connections;
    QHash<QString, int> m_connectionsPerPeer;
    qint64 m_refusedConnections = 0;
    QTimer *m_sweep = nullptr;
    QHash<QString, Failures> m_failedAccounts;
    QHash<QString, Failures> m_failedPeers;
    std::unique_ptr<QThreadPool> m_workers;
    std::unique_ptr<SimMediaService> m_media;
};

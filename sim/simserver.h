#pragma once

#include "sim/simfaults.h"
#include "sim/simhandlers.h"
#include "sim/simpassword.h"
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

        // Limits against clients that never sign in or hold resources. At
        // the limit a new connection takes the place of the oldest one that
        // has not signed in, so idle sockets cannot keep sign-ins out.
        int maxConnections = 1024;
        int maxConnectionsPerPeer = 128;
        // A connection that has not signed in (or opened a transfer) by then is closed.
        int loginTimeoutMs = 10000;
        // A connection that sent nothing for this long is closed (signed-in
        // clients send heartbeats well within it).
        int idleTimeoutMs = 180000;
        // A request frame must be whole this long after its first byte came
        // (a frame trickled a byte at a time is not held for ever).
        int frameTimeoutMs = 30000;
        // Answers and notices not yet sent to one connection: above this it
        // reads no further request until its client reads (one answer may
        // pass it); above this plus the largest frame it is closed.
        qint64 maxUnsentBytes = 4 * 1024 * 1024;
        // Unfinished requests and unsent answers of all the connections of
        // one user together: above this none of them reads.
        qint64 maxPendingBytesPerUser = 64 * 1024 * 1024;
        // A connection whose unsent answers did not move for this long is
        // closed: its client does not read them.
        int unreadAnswersTimeoutMs = 30000;
        // The devices' web-login stubs (handlers/deviceparamweb.h): their
        // connections in all and per device, beside and never within the
        // platform's own, and how long one may take to send its request.
        int webMaxConnections = 64;
        int webMaxConnectionsPerDevice = 8;
        int webRequestTimeoutMs = 5000;
        // After this many failed logins of one account or from one peer, each
        // further failure answers TooManyLoginFailures after a delay that
        // starts here and doubles up to loginFailureMaxDelayMs, and one
        // check is made per that delay (SimLoginGuard, sim/simpassword.h).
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
    // user, but except (the session that made the change it tells of);
    // returns how many got it.
    int broadcast(const TelvarNotifyMessage &message, const QString &userName = QString(),
                  const SimConnection *except = nullptr);
    // Sends a notification to the one signed-in session of that token; false
    // when none has it.
    bool sendToSession(const TelvarNotifyMessage &message, const std::string &token);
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

    // What bounds password checks (sign-in, one's own password, the devices'
    // web logins); sim/simpassword.h.
    SimLoginGuard &loginGuard() { return *m_loginGuard; }
    // A guess refused without a check: logged once per thousand.
    void noteRefusedUnchecked();

    // Bytes held for a user's connections: unfinished requests and unsent
    // answers (SimConnection keeps it current).
    qint64 pendingBytesOf(const QString &userName) const { return m_pendingByUser.value(userName); }
    void chargePending(const QString &userName, qint64 delta);

    // Runs work on a worker thread, then done on this server's thread. The
    // server waits for running work before it goes away.
    void runOnWorker(std::function<void()> work, std::function<void()> done);

private:
    void onNewConnection(qintptr descriptor);
    void sweep();
    void forget(SimConnection *connection);

    // The oldest connection that has not signed in, idle ones first; null for none.
    SimConnection *oldestUnauthenticated() const;

    Options m_options;
    SimFaultTable *m_faults;
    std::unique_ptr<SimStore> m_store;
    SimHandlerRegistry m_handlers;
    QTcpServer *m_tcp = nullptr;
    QSet<SimConnection *> m_connections;
    QHash<QString, int> m_connectionsPerPeer;
    qint64 m_refusedConnections = 0;
    QTimer *m_sweep = nullptr;
    std::unique_ptr<SimLoginGuard> m_loginGuard;
    qint64 m_refusedUnchecked = 0;
    qint64 m_evicted = 0;
    QHash<QString, qint64> m_pendingByUser;
    std::unique_ptr<QThreadPool> m_workers;
    std::unique_ptr<SimMediaService> m_media;
};

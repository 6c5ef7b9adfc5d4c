#pragma once

#include "sim/simserveroptions.h"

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
class SimFaultTable;
class SimHandlerRegistry;
class SimLoginGuard;
class SimMediaService;
class SimStore;
class TelvarNotifyMessage;
struct SimSession;

// The simulated platform server: accepts connections, owns the store and the
// handlers. Lives in one thread (the simulator's); every member runs there.
class SimServer : public QObject
{
    Q_OBJECT
public:
    using Options = SimServerOptions;

    SimServer(const Options &options, SimFaultTable *faults, QObject *parent = nullptr);
    ~SimServer() override;

    bool start(QString *error);
    quint16 port() const;
    const Options &options() const { return m_options; }

    SimStore &store() { return *m_store; }
    SimFaultTable &faults() { return *m_faults; }
    const SimHandlerRegistry &handlers() const { return *m_handlers; }
    bool controlEnabled() const { return m_options.control; }
    QString dataDir() const { return m_options.dataDir; }
    QString filesDir() const { return filesDirOf(m_options.dataDir); }
    // The file store of a server whose data directory is dataDir.
    static QString filesDirOf(const QString &dataDir);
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
    // The RTSP media service, made on first use (sim/media/simmedia.h).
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
    std::unique_ptr<SimHandlerRegistry> m_handlers;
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

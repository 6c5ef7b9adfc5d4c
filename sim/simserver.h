#pragma once

#include "sim/simfaults.h"
#include "sim/simhandlers.h"

#include <QtCore/QObject>
#include <QtCore/QSet>

#include <memory>

class QTcpServer;
class SimConnection;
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
    };

    SimServer(const Options &options, SimFaultTable *faults, QObject *parent = nullptr);
    ~SimServer() override;

    bool start(QString *error);
    quint16 port() const;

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

private:
    void onNewConnection();

    Options m_options;
    SimFaultTable *m_faults;
    std::unique_ptr<SimStore> m_store;
    SimHandlerRegistry m_handlers;
    QTcpServer *m_tcp = nullptr;
    QSet<SimConnection *> m_connections;
};

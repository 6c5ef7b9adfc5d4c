#include "sim/simserver.h"

#include "sim/simarea.h"
#include "sim/simconnection.h"
#include "sim/simeventscheduler.h"
#include "sim/store/simseed.h"
#include "sim/store/simstore.h"
#include "message/sessionmessages.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

SimServer::SimServer(const Options &options, SimFaultTable *faults, QObject *parent)
    : QObject(parent), m_options(options), m_faults(faults), m_store(new SimStore)
{
    simRegisterHandlers(m_handlers);
}

SimServer::~SimServer()
{
    // Connections are children of this object; let them go before the store.
    const auto connections = m_connections;
    for (SimConnection *c : connections)
        delete c;
}

bool SimServer::start(QString *error)
{
    if (!m_store->open(m_options.dataDir, error))
        return false;
    if (!SimSeed::apply(*m_store, simSeedBook(), m_options.seed, m_options.dataDir, error))
        return false;
    QDir().mkpath(filesDir());
    m_tcp = new QTcpServer(this);
    const QHostAddress address(m_options.listenAddress);
    if (address.isNull() || !m_tcp->listen(address, m_options.port)) {
        if (error)
            *error = QStringLiteral("cannot listen on %1:%2: %3")
                             .arg(m_options.listenAddress)
                             .arg(m_options.port)
                             .arg(m_tcp->errorString());
        return false;
    }
    connect(m_tcp, &QTcpServer::newConnection, this, &SimServer::onNewConnection);
    if (m_options.demoEventIntervalMs > 0)
        new SimEventScheduler(this, m_options.demoEventIntervalMs);
    qInfo().noquote() << "kelvane-sim listening on" << m_options.listenAddress << port()
                      << (m_options.control ? "(control channel on)" : "");
    return true;
}

quint16 SimServer::port() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

QString SimServer::filesDir() const
{
    return m_options.dataDir + QStringLiteral("/files");
}

void SimServer::onNewConnection()
{
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        auto *connection = new SimConnection(socket, this);
        m_connections.insert(connection);
        connect(connection, &SimConnection::closed, this,
                [this](SimConnection *c) { m_connections.remove(c); });
    }
}

int SimServer::broadcast(const TelvarNotifyMessage &message, const QString &userName)
{
    int delivered = 0;
    for (SimConnection *c : qAsConst(m_connections)) {
        const SimSession &s = c->session();
        if (!s.signedIn || c->isFileConnection())
            continue;
        if (!userName.isEmpty() && QString::fromStdString(s.user.get_user_name()) != userName)
            continue;
        c->send(telvar::wire::Notification, 0, message);
        ++delivered;
    }
    return delivered;
}

const SimSession *SimServer::sessionForToken(const std::string &token) const
{
    if (token.empty())
        return nullptr;
    for (SimConnection *c : m_connections) {
        if (!c->isFileConnection() && c->session().signedIn && c->session().token == token)
            return &c->session();
    }
    return nullptr;
}

void SimServer::dropAllConnections()
{
    const auto connections = m_connections;
    for (SimConnection *c : connections)
        c->abort("server going down");
}

int SimServer::endSessionsOf(const QString &userName, int reason, const SimConnection *except)
{
    TelvarLogoutNotifyMessage notice;
    notice.set_reason(reason);
    int ended = 0;
    const auto connections = m_connections;
    for (SimConnection *c : connections) {
        const SimSession &s = c->session();
        if (c == except || !s.signedIn || c->isFileConnection()
            || QString::fromStdString(s.user.get_user_name()) != userName)
            continue;
        c->send(telvar::wire::Notification, 0, notice);
        c->endSession();
        ++ended;
    }
    return ended;
}

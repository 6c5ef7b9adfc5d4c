/*
 * Accepts connections within a total and a per-peer limit, and keeps the set of live ones that
 * notices, session lookups and timeouts walk. start() readies the store, seed and file directory
 * before it listens, then starts the sweep timer and the areas. A closed connection leaves the set
 * through forget(), possibly in the middle of a loop that sends or closes, so such loops walk a
 * copy. Slow work runs on a small thread pool, which posts its completion back to the server's
 * thread.
 */
#include "sim/simserver.h"

#include "sim/media/simmedia.h"

#include "sim/simarea.h"
#include "sim/simconnection.h"
#include "sim/simfaults.h"
#include "sim/simfiles.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simpassword.h"
#include "sim/simsession.h"
#include "sim/simsocket.h"
#include "sim/private/simdescriptorserver_p.h"
#include "sim/store/simseed.h"
#include "sim/store/simstore.h"
#include "message/sessionmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QFile>
#include <QtCore/QRunnable>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Every connection is a descriptor: raise the soft limit to the hard one and
// keep the connection limit below it, so a full server still opens its files
// and the devices' web stubs (kept apart: reserved) never take the
// descriptors of its own connections.
int descriptorBound(int wanted, int reserved)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return wanted;
    // The limit is read again after the attempt because setrlimit may fail, and the structure
    // would then hold the wished value instead of the one in force.
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    // Tested before the cast below: on 64-bit Linux the infinite value would turn into -1 and
    // shrink the bound to 1.
    if (limit.rlim_cur == RLIM_INFINITY)
        return wanted;
    // With a limit of 1024 and 320 reserved, 1024 - 64 - 320 leaves 640 connections. The result is
    // at least 1, even when the reserve exceeds the limit.
    const qint64 room = qint64(limit.rlim_cur) - 64 - reserved;
    return int(qBound<qint64>(1, room, wanted));
}

} // namespace

// Nothing is opened or listened on yet. Handlers register here so that start() can check them for
// conflicts first. The fault table is borrowed, not owned.
SimServer::SimServer(const Options &options, SimFaultTable *faults, QObject *parent)
    : QObject(parent), m_options(options), m_faults(faults), m_store(new SimStore),
      m_handlers(std::make_unique<SimHandlerRegistry>())
{
    SimLoginGuard::Rules rules;
    rules.allowed = m_options.loginFailuresAllowed;
    rules.delayMs = m_options.loginFailureDelayMs;
    rules.maxDelayMs = m_options.loginFailureMaxDelayMs;
    m_loginGuard = std::make_unique<SimLoginGuard>(rules);
    simRegisterHandlers(*m_handlers);
}

// A completion posted during the wait is dropped with this object, so work handed to runOnWorker()
// may finish without its done being called.
SimServer::~SimServer()
{
    // Work on the workers may still post its end here.
    if (m_workers)
        m_workers->waitForDone();
    // Connections are children of this object; let them go before the store.
    const auto connections = m_connections;
    // Left to QObject, the connections would be deleted only after this class's members, the store
    // among them, were gone.
    for (SimConnection *c : connections)
        delete c;
}

// Each failure returns before the sweep timer and the areas start. The error text is optional
// here, hence the null checks.
bool SimServer::start(QString *error)
{
    // Two areas answering one request would leave one of them silent.
    if (!m_handlers->conflicts().isEmpty()) {
        if (error)
            *error = m_handlers->conflicts().join(QLatin1Char('\n'));
        return false;
    }
    // Set before seeding, because the seeded accounts' passwords are hashed with this count.
    m_store->setPasswordIterations(m_options.passwordIterations);
    if (!m_store->open(m_options.dataDir, error))
        return false;
    const SimSeedBook book = simSeedBook();
    book.collections.giveKeys(*m_store);
    if (!SimSeed::apply(*m_store, book, m_options.seed, m_options.dataDir, error))
        return false;
    // On a directory the execute bit is the right to enter it, so the owner needs it to reach the
    // files inside.
    QDir().mkpath(filesDir());
    QFile::setPermissions(filesDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Done before listening, while no client can have a transfer under way.
    simfiles::removeLeftovers(filesDir());
    // The web stubs' connections and listeners (one a device on loopback).
    const int webReserve = m_options.webMaxConnections + 256;
    const int maxConnections = descriptorBound(m_options.maxConnections, webReserve);
    if (maxConnections < m_options.maxConnections) {
        qWarning().noquote() << "kelvane-sim: at most" << maxConnections
                             << "connections: the process may open no more descriptors";
        // Written back because onNewConnection() compares against the option, not against this
        // local value.
        m_options.maxConnections = maxConnections;
    }
    auto *listener = new SimDescriptorServer;
    listener->setParent(this);
    listener->accepted = [this](qintptr descriptor) { onNewConnection(descriptor); };
    m_tcp = listener;
    const QHostAddress address(m_options.listenAddress);
    // The address must be a literal one: text that does not parse gives a null address and fails
    // here. With port 0 the system picks a free port, which port() then reports.
    if (address.isNull() || !m_tcp->listen(address, m_options.port)) {
        if (error)
            *error = QStringLiteral("cannot listen on %1:%2: %3")
                             .arg(m_options.listenAddress)
                             .arg(m_options.port)
                             .arg(m_tcp->errorString());
        return false;
    }
    m_sweep = new QTimer(this);
    const int shortest = qMax(1, std::min({m_options.loginTimeoutMs, m_options.idleTimeoutMs,
                                           m_options.frameTimeoutMs, m_options.unreadAnswersTimeoutMs}));
    // A quarter of the shortest timeout, kept between 20 and 1000 ms: 200 ms gives a sweep every
    // 50 ms, while the default 10000 ms gives 2500, cut to 1000. A lapsed timeout is thus noticed
    // about one interval late at most.
    m_sweep->setInterval(qBound(20, shortest / 4, 1000));
    connect(m_sweep, &QTimer::timeout, this, &SimServer::sweep);
    m_sweep->start();
    // Comes last, so the areas find a seeded store and a known port.
    simStartAreas(*this);
    qInfo().noquote() << "kelvane-sim listening on" << m_options.listenAddress << port()
                      << (m_options.control ? "(control channel on)" : "");
    return true;
}

quint16 SimServer::port() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

QString SimServer::filesDirOf(const QString &dataDir)
{
    return dataDir + QStringLiteral("/files");
}

// Takes over the descriptor: it is either closed here or handed to a SimSocket. Room is made first
// where possible, then both limits are checked on the counts as they stand.
void SimServer::onNewConnection(qintptr descriptor)
{
    const QString peer = SimSocket::peerAddressOf(descriptor).toString();
    // A peer at its own limit evicts nobody, since its new connection would be refused anyway.
    if (m_connections.size() >= m_options.maxConnections
        && m_connectionsPerPeer.value(peer) < m_options.maxConnectionsPerPeer) {
        // Full: the oldest connection that has not signed in makes room.
        // Sign-ins take a moment, idle sockets held open take minutes, so
        // a client about to sign in is rarely the one to go.
        if (SimConnection *oldest = oldestUnauthenticated()) {
            if (m_evicted++ % 1000 == 0)
                qWarning().noquote() << "kelvane-sim: connection limit reached: closing the oldest that has not"
                                     << "signed in (" << m_evicted << "so far)";
            oldest->abort("evicted for a new connection");
        }
    }
    // Taken only after the eviction, because forget() may erase from this hash and leave an
    // earlier reference dangling. The lookup also inserts a zero for a new peer.
    int &fromPeer = m_connectionsPerPeer[peer];
    if (m_connections.size() >= m_options.maxConnections || fromPeer >= m_options.maxConnectionsPerPeer) {
        // One line for the first refusal and then one per thousand: a
        // flood of connections must not flood the log as well.
        if (m_refusedConnections++ % 1000 == 0)
            qWarning().noquote() << "kelvane-sim: connection from" << simLogText(peer) << "refused:"
                                 << (fromPeer >= m_options.maxConnectionsPerPeer ? "too many from that peer"
                                                                                 : "too many connections")
                                 << "(" << m_refusedConnections << "refused so far)";
        // Removes the zero entry just inserted, so refused peers do not pile up in the hash.
        if (fromPeer == 0)
            m_connectionsPerPeer.remove(peer);
        ::close(int(descriptor));
        return;
    }
    ++fromPeer;
    auto *connection = new SimConnection(new SimSocket(descriptor), this);
    m_connections.insert(connection);
    connect(connection, &SimConnection::closed, this, &SimServer::forget);
}

// Only undoes the bookkeeping; the connection is not deleted here. A second call for the same
// connection returns at once, so the peer's count drops once.
void SimServer::forget(SimConnection *connection)
{
    if (!m_connections.remove(connection))
        return;
    // A file connection borrows another connection's session, so its end does not end that
    // session. The connection is already out of the set, so a broadcast made from here passes it
    // by.
    if (!connection->isFileConnection())
        simSessionEnded(*this, connection->session());
    // This text must equal the key counted in onNewConnection(), or the peer's count would never
    // fall.
    const QString peer = connection->peer();
    auto it = m_connectionsPerPeer.find(peer);
    if (it != m_connectionsPerPeer.end() && --it.value() <= 0)
        m_connectionsPerPeer.erase(it);
}

void SimServer::sweep()
{
    const auto connections = m_connections;
    for (SimConnection *c : connections)
        c->checkTimeouts(m_options.loginTimeoutMs, m_options.idleTimeoutMs);
    m_loginGuard->sweep(QDateTime::currentMSecsSinceEpoch());
}

// Idle connections go before busy ones, and age decides between equals. With a busy one opened at
// 100 and idle ones at 300 and 200, the one from 200 is chosen, whatever order the set yields.
// Connections already closing are passed over.
SimConnection *SimServer::oldestUnauthenticated() const
{
    SimConnection *oldest = nullptr;
    for (SimConnection *c : m_connections) {
        if (c->session().signedIn || c->isFileConnection() || c->isClosing())
            continue;
        // A connection whose login is being checked goes only when no idle one is left.
        if (!oldest || (oldest->isBusy() && !c->isBusy())
            || (oldest->isBusy() == c->isBusy() && c->openedAt() < oldest->openedAt()))
            oldest = c;
    }
    return oldest;
}

void SimServer::noteRefusedUnchecked()
{
    if (m_refusedUnchecked++ % 1000 == 0)
        qInfo().noquote() << "kelvane-sim: password guesses refused unchecked: too many failures ("
                          << m_refusedUnchecked << "so far)";
}

// The delta is signed: +500, +300 and -800 end at zero and erase the entry, after which
// pendingBytesOf() reads 0. Bytes under an empty name are charged to nobody.
void SimServer::chargePending(const QString &userName, qint64 delta)
{
    if (userName.isEmpty() || delta == 0)
        return;
    auto it = m_pendingByUser.find(userName);
    if (it == m_pendingByUser.end())
        it = m_pendingByUser.insert(userName, 0);
    *it += delta;
    if (*it <= 0)
        m_pendingByUser.erase(it);
}

// work must not touch the server's state, as it runs on another thread; results belong in done,
// which runs later from the event loop.
void SimServer::runOnWorker(std::function<void()> work, std::function<void()> done)
{
    if (!m_workers) {
        m_workers.reset(new QThreadPool);
        // Half the processor's threads, within 2 to 4: 6 threads give 3 workers, 16 give 4.
        m_workers->setMaxThreadCount(qBound(2, QThread::idealThreadCount() / 2, 4));
    }
    m_workers->start(QRunnable::create([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        // The server outlives its workers (see the destructor), so posting to it is safe.
        QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
    }));
}

// An empty userName means everyone. The count tells how many connections were sent the message,
// not how many clients have read it.
int SimServer::broadcast(const TelvarNotifyMessage &message, const QString &userName, const SimConnection *except)
{
    int delivered = 0;
    // A copy: a connection that reads none of its notices is closed by one.
    const auto connections = m_connections;
    for (SimConnection *c : connections) {
        const SimSession &s = c->session();
        if (!s.signedIn || c->isFileConnection() || c == except)
            continue;
        if (!userName.isEmpty() && QString::fromStdString(s.user.get_user_name()) != userName)
            continue;
        c->send(telvar::wire::Notification, 0, message);
        ++delivered;
    }
    return delivered;
}

bool SimServer::sendToSession(const TelvarNotifyMessage &message, const std::string &token)
{
    // An empty token matches nobody, not even a session whose own token is empty.
    if (token.empty())
        return false;
    const auto connections = m_connections;
    for (SimConnection *c : connections) {
        if (!c->isFileConnection() && c->session().signedIn && c->session().token == token) {
            c->send(telvar::wire::Notification, 0, message);
            return true;
        }
    }
    return false;
}

// The pointer leads into the connection's own session, so use it at once and do not keep it past a
// return to the event loop.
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

// These are copies: they stay usable after their connections close, but do not follow later
// changes.
std::vector<SimSession> SimServer::signedInSessions() const
{
    std::vector<SimSession> sessions;
    for (SimConnection *c : m_connections) {
        if (!c->isFileConnection() && c->session().signedIn)
            sessions.push_back(c->session());
    }
    return sessions;
}

// The count is returned before the connections close; until the timers fire, those sessions still
// count as signed in.
int SimServer::endSessionsExcept(const SimConnection *keep, const TelvarNotifyMessage &notice)
{
    int ended = 0;
    const auto connections = m_connections;
    for (SimConnection *c : connections) {
        if (c == keep || c->isFileConnection() || !c->session().signedIn)
            continue;
        c->send(telvar::wire::Notification, 0, notice);
        QPointer<SimConnection> guard(c);
        // The delay gives the notice time to leave before abort. The connection may be gone by
        // then, hence the guarded pointer, and the timer's context drops the call if the server
        // goes first.
        QTimer::singleShot(200, this, [guard] {
            if (guard)
                guard->abort("session ended by a restore");
        });
        ++ended;
    }
    return ended;
}

// Covers file connections and those not signed in as well, and sends no notice first.
void SimServer::dropAllConnections()
{
    const auto connections = m_connections;
    for (SimConnection *c : connections)
        c->abort("server going down");
}

// Unlike in broadcast(), an empty userName does not mean everyone. The name must match exactly,
// including case, and the notice is sent before the session ends.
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

// The limits are copied on the first call, so later option changes would not reach the service.
// Ask hasMedia() first where merely looking must not create it.
SimMediaService &SimServer::media()
{
    if (!m_media) {
        SimMediaLimits limits;
        limits.talkSilenceMs = m_options.talkSilenceTimeoutMs;
        limits.talkMaxMs = m_options.talkMaxLengthMs;
        limits.playAddressesPerUser = m_options.maxPlayAddressesPerUser;
        m_media = std::make_unique<SimMediaService>(m_options.listenAddress, limits);
    }
    return *m_media;
}

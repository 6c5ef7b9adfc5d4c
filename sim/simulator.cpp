/*
 * Runs a SimServer on a QThread that has its own SimEventDispatcher, and gives other threads
 * blocking access to it. start() builds the thread and the server, and stop() takes both down. In
 * between, run() passes work to the server's thread and waits for it; the store, tables, media,
 * notify and drop calls go through it. Called from the server's own thread, run() would deadlock.
 */
#include "sim/simulator.h"

#include "message/telvarmessage.h"
#include "sim/simeventdispatcher.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"

#include <QtCore/QThread>

Simulator::Simulator(const Options &options) : m_options(options) {}

Simulator::~Simulator()
{
    stop();
}

bool Simulator::start(QString *error)
{
    if (m_thread)
        return true;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("kelvane-sim"));
    // Must come before m_thread->start(): a QThread takes a dispatcher only while it has none, and
    // then owns it.
    m_thread->setEventDispatcher(new SimEventDispatcher);
    m_thread->start();
    bool ok = false;
    QString why;
    // The server moves to its thread before start() opens the store and the
    // listening socket, so both belong to that thread.
    m_server = new SimServer(m_options, &m_faults);
    m_server->moveToThread(m_thread);
    SimServer *server = m_server;
    // Capturing locals by reference works because the blocking call returns only after the lambda
    // has run.
    QMetaObject::invokeMethod(server, [&, server] {
        ok = server->start(&why);
        if (ok)
            m_port = server->port();
    }, Qt::BlockingQueuedConnection);
    if (!ok) {
        if (error)
            *error = why;
        // The thread and the server exist even when listening failed; taking them down lets a
        // later start() begin afresh.
        stop();
    }
    return ok;
}

void simEndThread(QThread *&thread, QObject *object)
{
    if (!thread)
        return;
    // The object goes first, while the thread's event loop still runs to carry out the deletion.
    if (object)
        QMetaObject::invokeMethod(object, [object] { delete object; }, Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
    delete thread;
    thread = nullptr;
}

void Simulator::stop()
{
    if (!m_thread)
        return;
    simEndThread(m_thread, m_server);
    m_server = nullptr;
    m_port = 0;
}

void Simulator::run(const std::function<void(SimServer &)> &work)
{
    // With no server the work is skipped silently, so notify() then returns 0.
    if (!m_server)
        return;
    SimServer *server = m_server;
    QMetaObject::invokeMethod(server, [server, &work] { work(*server); }, Qt::BlockingQueuedConnection);
}

QString Simulator::filesDir() const
{
    return SimServer::filesDirOf(m_options.dataDir);
}

void Simulator::runStore(const std::function<void(SimStore &)> &work)
{
    run([&work](SimServer &server) { work(server.store()); });
}

void Simulator::runTables(const std::function<void(SimTables &)> &work)
{
    run([&work](SimServer &server) { work(server.store()); });
}

void Simulator::runMedia(const std::function<void(SimMediaService &)> &work)
{
    run([&work](SimServer &server) { work(server.media()); });
}

int Simulator::notify(const TelvarNotifyMessage &message, const QString &userName)
{
    int delivered = 0;
    run([&](SimServer &server) { delivered = server.broadcast(message, userName); });
    return delivered;
}

void Simulator::dropAllConnections()
{
    run([](SimServer &server) { server.dropAllConnections(); });
}

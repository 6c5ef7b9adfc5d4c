#include "sim/simsocket.h"

#include "sim/simeventdispatcher.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QSocketNotifier>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The sockets of this thread with queued bytes, sent when its event loop is
// about to wait: what one pass writes to a connection (notices, then the
// answer) leaves together, as one send.
struct PendingSends
{
    std::vector<SimSocket *> sockets;
    bool hooked = false;
};
thread_local PendingSends t_pending;

void sendAllPending()
{
    // Sending may queue more (a download's next chunks), at the list's end:
    // until none is left. The list keeps its room from pass to pass.
    std::vector<SimSocket *> &queued = t_pending.sockets;
    for (size_t i = 0; i < queued.size(); ++i) {
        if (SimSocket *socket = queued[i]) // a gap: closed after it queued
            socket->sendPending();
    }
    queued.clear();
}

QHostAddress addressOf(const sockaddr_storage &address, quint16 *port)
{
    QHostAddress host(reinterpret_cast<const sockaddr *>(&address));
    if (port)
        *port = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port)
                                              : ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    return host;
}
} // namespace

// The sockets of this thread that read, in one epoll set behind one read
// notifier: the event loop's poll watches one descriptor for all of them
// instead of one each (each costs the kernel a look and a wait-queue entry
// on every pass), and one epoll_wait names the ready ones. Made with the
// thread's first socket, gone with its last.
class SimSocketReadSet
{
public:
    static SimSocketReadSet &forThread()
    {
        if (!t_set)
            t_set = new SimSocketReadSet;
        ++t_set->m_users;
        return *t_set;
    }
    void release()
    {
        if (--m_users == 0) {
            t_set = nullptr;
            delete this;
        }
    }
    bool isValid() const { return m_fd >= 0; }
    // Level-triggered: a socket with bytes left is named again next pass.
    void watch(int fd, SimSocket *socket)
    {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        if (::epoll_ctl(m_fd, EPOLL_CTL_ADD, fd, &ev) == 0)
            m_sockets[fd] = socket;
    }
    void unwatch(int fd)
    {
        if (m_sockets.erase(fd))
            ::epoll_ctl(m_fd, EPOLL_CTL_DEL, fd, nullptr);
    }

private:
    SimSocketReadSet() : m_fd(::epoll_create1(EPOLL_CLOEXEC))
    {
        if (m_fd < 0)
            return;
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { dispatch(); });
    }
    ~SimSocketReadSet()
    {
        delete m_notifier;
        if (m_fd >= 0)
            ::close(m_fd);
    }
    void dispatch()
    {
        ++m_users; // a handler may delete the thread's last socket meanwhile
        epoll_event events[64];
        int n;
        do {
            n = ::epoll_wait(m_fd, events, 64, 0);
        } while (n < 0 && errno == EINTR);
        // A handler may close or delete other sockets of this pass: each is
        // looked up again before it is told.
        for (int i = 0; i < n; ++i) {
            const auto it = m_sockets.find(events[i].data.fd);
            if (it != m_sockets.end())
                it->second->readable();
        }
        release();
    }

    static thread_local SimSocketReadSet *t_set;
    int m_fd = -1;
    int m_users = 0;
    QSocketNotifier *m_notifier = nullptr;
    std::unordered_map<int, SimSocket *> m_sockets;
};
thread_local SimSocketReadSet *SimSocketReadSet::t_set = nullptr;

SimSocket::SimSocket(qintptr descriptor, QObject *parent) : QObject(parent), m_fd(int(descriptor))
{
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL, 0) | O_NONBLOCK);
    ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_peerAddress = peerAddressOf(descriptor, &m_peerPort);
    // The server's own loop waits on every notifier in one epoll_wait: a set
    // of the sockets behind one notifier would cost a second wait a request.
    if (!qobject_cast<SimEventDispatcher *>(QAbstractEventDispatcher::instance()))
        m_readSet = &SimSocketReadSet::forThread();
    if (m_readSet && m_readSet->isValid()) {
        m_readSet->watch(m_fd, this);
    } else { // no epoll set: a notifier of its own
        m_readNotifier = new SimEventDispatcher::DirectNotifier(m_fd, [this] { readable(); }, this);
    }
    m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &SimSocket::sendPending);
}

SimSocket::~SimSocket()
{
    abort();
    if (m_readSet)
        m_readSet->release();
}

void SimSocket::setReading(bool on)
{
    if (m_readNotifier)
        m_readNotifier->setEnabled(on);
    else if (on)
        m_readSet->watch(m_fd, this);
    else
        m_readSet->unwatch(m_fd);
}

QHostAddress SimSocket::peerAddressOf(qintptr descriptor, quint16 *port)
{
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&peer), &length) != 0)
        return QHostAddress();
    return addressOf(peer, port);
}

QHostAddress SimSocket::localAddress() const
{
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (m_fd < 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&local), &length) != 0)
        return QHostAddress();
    return addressOf(local, nullptr);
}

qint64 SimSocket::read(char *data, qint64 size)
{
    if (m_fd < 0)
        return -1;
    if (m_readingPaused) {
        m_readingPaused = false;
        setReading(true);
    }
    ssize_t n;
    do {
        n = ::recv(m_fd, data, size_t(size), 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0)
        return n;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    fail();
    return -1;
}

void SimSocket::pauseReading()
{
    if (m_fd < 0 || m_readingPaused)
        return;
    m_readingPaused = true;
    setReading(false);
}

void SimSocket::write(const QByteArray &bytes)
{
    if (m_fd < 0 || bytes.isEmpty())
        return;
    m_unsent.append(bytes);
    if (m_queued || m_writeNotifier->isEnabled())
        return;
    m_queued = true;
    t_pending.sockets.push_back(this);
    if (!t_pending.hooked) {
        t_pending.hooked = true;
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        if (auto *own = qobject_cast<SimEventDispatcher *>(dispatcher))
            own->setBeforeWait(&sendAllPending);
        else
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, &sendAllPending);
    }
}

qint64 SimSocket::backlog() const
{
    return m_writeNotifier->isEnabled() ? bytesToWrite() : 0;
}

void SimSocket::sendPending()
{
    m_queued = false;
    const bool waited = m_writeNotifier->isEnabled();
    qint64 sent = 0;
    while (m_fd >= 0 && bytesToWrite() > 0) {
        const ssize_t n = ::send(m_fd, m_unsent.constData() + m_unsentOffset, size_t(bytesToWrite()), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                fail();
            break;
        }
        m_unsentOffset += int(n);
        sent += n;
    }
    if (bytesToWrite() == 0) {
        m_unsent.clear();
        m_unsentOffset = 0;
        if (m_fd >= 0)
            m_writeNotifier->setEnabled(false);
    } else {
        m_writeNotifier->setEnabled(true); // the kernel's buffer is full
        if (m_unsentOffset > 1024 * 1024) { // drops what was sent, now and then
            m_unsent.remove(0, m_unsentOffset);
            m_unsentOffset = 0;
        }
    }
    // The owner counts what waits for the kernel (its user's bound, the
    // unread-answer time): it hears where a wait begins or ends, not of
    // every answer the kernel took at once.
    if (m_fd >= 0 && (waited || m_writeNotifier->isEnabled() || (m_tellEverySend && sent > 0)))
        Q_EMIT bytesWritten(sent);
}

void SimSocket::abort()
{
    if (m_queued) {
        // Left as a gap: the list may be being sent from (a send's signal
        // can close another connection), and a gap keeps every index.
        auto &queued = t_pending.sockets;
        std::replace(queued.begin(), queued.end(), this, static_cast<SimSocket *>(nullptr));
        m_queued = false;
    }
    if (m_fd < 0)
        return;
    if (!m_readingPaused)
        setReading(false);
    m_writeNotifier->setEnabled(false);
    ::close(m_fd);
    m_fd = -1;
    m_unsent.clear();
    m_unsentOffset = 0;
}

void SimSocket::fail()
{
    if (m_fd < 0)
        return;
    abort();
    QMetaObject::invokeMethod(this, &SimSocket::disconnected, Qt::QueuedConnection);
}

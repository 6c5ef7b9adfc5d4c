#include "sim/simsocket.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QSocketNotifier>

#include <algorithm>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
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
    // Sending may queue more (a download's next chunks): until none is left.
    while (!t_pending.sockets.empty()) {
        std::vector<SimSocket *> now;
        now.swap(t_pending.sockets);
        for (SimSocket *socket : now)
            socket->sendPending();
    }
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

SimSocket::SimSocket(qintptr descriptor, QObject *parent) : QObject(parent), m_fd(int(descriptor))
{
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL, 0) | O_NONBLOCK);
    ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_peerAddress = peerAddressOf(descriptor, &m_peerPort);
    m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &SimSocket::readyRead);
    m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &SimSocket::sendPending);
}

SimSocket::~SimSocket()
{
    abort();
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
        m_readNotifier->setEnabled(true);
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
    m_readNotifier->setEnabled(false);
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
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, &sendAllPending);
    }
}

void SimSocket::sendPending()
{
    m_queued = false;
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
    if (sent > 0)
        Q_EMIT bytesWritten(sent);
}

void SimSocket::abort()
{
    if (m_queued) {
        auto &queued = t_pending.sockets;
        queued.erase(std::remove(queued.begin(), queued.end(), this), queued.end());
        m_queued = false;
    }
    if (m_fd < 0)
        return;
    m_readNotifier->setEnabled(false);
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

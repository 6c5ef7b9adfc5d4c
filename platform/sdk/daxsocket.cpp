/*
 * Connects, sends and receives over one TCP socket, with poll or socket time-outs bounding the
 * waits. Until connectTo succeeds, sends and reads report failure. Senders share a lock, while the
 * reader either waits and then reads or does both in one call. shutdown sets a flag and cuts the
 * socket but leaves the descriptor open, so threads still inside a call keep a valid one; the
 * destructor closes it and must run after they have left.
 */
#include "sdk/daxsocket.h"

#include "message/telvarerrorcode.h"

#include <QtCore/QDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A peer that stops reading must not hang a sender forever.
constexpr int kSendTimeoutSeconds = 10;

ssize_t receiveOnce(int fd, char *buffer, int size, int flags)
{
    ssize_t n;
    do {
        n = ::recv(fd, buffer, size_t(size), flags);
    } while (n < 0 && errno == EINTR);
    return n;
}

bool waitWritable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLOUT, 0};
    int r;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & POLLOUT);
}
} // namespace

// If eventfd fails, m_wakeFd stays negative: wake() then does nothing and waitReadableOrWoken
// waits on the socket alone.
DaxSocket::DaxSocket() : m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

DaxSocket::~DaxSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

int DaxSocket::connectTo(const std::string &host, int port, int timeoutMs)
{
    if (port <= 0 || port > 65535 || host.empty())
        return TelvarError::ConnectFailed;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0 || !list) {
        qWarning() << "DaxSocket: cannot resolve" << QString::fromStdString(host);
        return TelvarError::ConnectFailed;
    }
    int result = TelvarError::ConnectFailed;
    for (addrinfo *ai = list; ai && result != 0; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0)
            continue;
        // Non-blocking for the connect only, so that poll can bound it; the saved flags restore
        // blocking mode for the calls that follow.
        const int flags = ::fcntl(fd, F_GETFL, 0);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        int r = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
        if (r < 0 && errno == EINPROGRESS && waitWritable(fd, timeoutMs)) {
            // Writable means the attempt has ended, not that it succeeded; SO_ERROR holds its
            // outcome, such as ECONNREFUSED.
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            r = err == 0 ? 0 : -1;
        }
        if (r == 0) {
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            timeval tv{kSendTimeoutSeconds, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
            m_fd = fd;
            result = 0;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(list);
    return result;
}

bool DaxSocket::sendAll(const QByteArray &data)
{
    // Held for the whole buffer, as send may take only part: of 5000 bytes it may accept 3000, and
    // another thread's frame must not land before the remaining 2000.
    std::lock_guard<std::mutex> lock(m_sendMutex);
    if (m_fd < 0 || m_shutdown)
        return false;
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::send(m_fd, p, size_t(left), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Also reached when the send time-out expires; part of the frame may be out by then,
            // so the stream cannot be resumed.
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

int DaxSocket::receive(char *buffer, int size, int timeoutMs)
{
    const int ready = waitReadable(timeoutMs);
    if (ready <= 0)
        return ready;
    const ssize_t n = receiveOnce(m_fd, buffer, size, 0);
    return n > 0 ? int(n) : -1;
}

int DaxSocket::waitReadable(int timeoutMs)
{
    if (m_fd < 0 || m_shutdown)
        return -1;
    pollfd p{m_fd, POLLIN, 0};
    int r;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r < 0 || m_shutdown)
        return -1;
    return r > 0 ? 1 : 0;
}

int DaxSocket::waitReadableOrWoken(int timeoutMs)
{
    if (m_fd < 0 || m_shutdown)
        return -1;
    pollfd p[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    int r;
    do {
        r = ::poll(p, m_wakeFd >= 0 ? 2 : 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r < 0 || m_shutdown)
        return -1;
    // Draining resets the counter, so several wakes end one wait, not several; left undrained, it
    // would end every later wait at once.
    if (m_wakeFd >= 0 && (p[1].revents & POLLIN)) {
        eventfd_t drained;
        ::eventfd_read(m_wakeFd, &drained);
    }
    // Any event counts, hang-up and error included, so that the following read reports the end.
    return p[0].revents ? 1 : 0;
}

void DaxSocket::wake()
{
    if (m_wakeFd >= 0)
        ::eventfd_write(m_wakeFd, 1);
}

int DaxSocket::receiveNow(char *buffer, int size)
{
    if (m_fd < 0 || m_shutdown)
        return -1;
    const ssize_t n = receiveOnce(m_fd, buffer, size, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    // recv gives 0 when the peer has closed, which must not pass for the 0 that means nothing
    // came.
    return n > 0 ? int(n) : -1;
}

int DaxSocket::receiveWaiting(char *buffer, int size, int waitMs)
{
    if (m_fd < 0 || m_shutdown)
        return -1;
    // A zero SO_RCVTIMEO would wait without end, hence at least 1 ms. A wait of 1500 ms becomes 1
    // s and 500000 microseconds below.
    waitMs = qMax(1, waitMs);
    if (waitMs != m_receiveWaitMs) {
        timeval tv{waitMs / 1000, (waitMs % 1000) * 1000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        m_receiveWaitMs = waitMs;
    }
    const ssize_t n = receiveOnce(m_fd, buffer, size, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return m_shutdown ? -1 : 0;
    return n > 0 && !m_shutdown ? int(n) : -1;
}

void DaxSocket::shutdown()
{
    // Set before the socket is cut, so a reader woken by the cut already sees the flag. No lock is
    // taken, as a blocked sendAll holds m_sendMutex and must still be interrupted.
    m_shutdown = true;
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

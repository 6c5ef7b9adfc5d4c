/*
 * Connects two TCP sockets of one process over the loopback interface and echoes fixed-size
 * messages between them. The constructor opens both ends and hands the accepted one to a server
 * thread, while the caller's thread keeps the client end for its round trips. Both sides know the
 * two sizes in advance, so the bytes need no framing. The destructor shuts the client end down,
 * which is what lets the server thread finish.
 */
#include "benchmarks/baselines/loopbackecho.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench::baseline {

namespace {

bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the
        // process instead of returning an error.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool receiveAll(int fd, char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means that the other end has closed, so a message cut short counts as a failure.
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

void noDelay(int fd)
{
    // Turns off Nagle's algorithm, which could hold back a small write until earlier data is
    // acknowledged and so distort the timing.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

} // namespace

class LoopbackEcho::Private
{
public:
    int requestBytes = 0;
    int answerBytes = 0;
    // Stays -1 unless the whole setup succeeds; isOpen and roundTrip rely on that.
    int client = -1;
    std::thread server;
    std::vector<char> request;
    std::vector<char> answer;
};

LoopbackEcho::LoopbackEcho(int requestBytes, int answerBytes) : d(new Private)
{
    d->requestBytes = requestBytes;
    d->answerBytes = answerBytes;
    d->request.assign(size_t(requestBytes), 'q');
    d->answer.assign(size_t(answerBytes), 'a');
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays zero, so the system picks a free one, and getsockname reads it back for the
    // connect below.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(listener);
        return;
    }
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0 || ::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if (client >= 0)
            ::close(client);
        ::close(listener);
        return;
    }
    // One thread can connect and then accept, because the listen queue completes the connection
    // before accept is called.
    const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ::close(listener);
    if (peer < 0) {
        ::close(client);
        return;
    }
    noDelay(client);
    noDelay(peer);
    d->client = client;
    // The thread captures plain values, nothing of the object, and owns peer, which it closes when
    // its loop ends.
    d->server = std::thread([peer, requestBytes, answerBytes] {
        std::vector<char> in(static_cast<size_t>(requestBytes));
        const std::vector<char> out(static_cast<size_t>(answerBytes), 'a');
        while (receiveAll(peer, in.data(), in.size()) && sendAll(peer, out.data(), out.size())) {
        }
        ::close(peer);
    });
}

LoopbackEcho::~LoopbackEcho()
{
    // The shutdown must come before the join: it wakes the server's blocked recv, which would
    // otherwise wait for ever.
    if (d->client >= 0) {
        ::shutdown(d->client, SHUT_RDWR);
        ::close(d->client);
    }
    if (d->server.joinable())
        d->server.join();
}

bool LoopbackEcho::isOpen() const
{
    return d->client >= 0;
}

bool LoopbackEcho::roundTrip()
{
    return d->client >= 0 && sendAll(d->client, d->request.data(), d->request.size())
           && receiveAll(d->client, d->answer.data(), d->answer.size());
}

} // namespace bench::baseline

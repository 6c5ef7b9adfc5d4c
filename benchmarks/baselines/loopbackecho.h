#pragma once

// The baseline of a small request's round trip: a raw loopback echo, the
// same bytes each way as the project's request and answer, between two
// threads of one process with blocking sockets and nothing else (see
// README.md).

#include <memory>

namespace bench::baseline {

class LoopbackEcho
{
public:
    // A server thread that reads requestBytes, then writes answerBytes, for
    // as long as the connection lasts; the client connected to it.
    LoopbackEcho(int requestBytes, int answerBytes);
    ~LoopbackEcho();
    bool isOpen() const;

    // One round trip: the request written, the whole answer read. False when
    // the connection failed.
    bool roundTrip();

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace bench::baseline

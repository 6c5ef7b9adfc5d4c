#pragma once

// A listening socket for the services that serve each connection on a thread
// of its own (record downloads, talk): accepted sockets are handed over as
// descriptors rather than wrapped in the accepting thread.

#include <QtNetwork/QTcpServer>

#include <functional>

class SimDescriptorServer : public QTcpServer
{
public:
    std::function<void(qintptr)> accepted;

protected:
    void incomingConnection(qintptr descriptor) override { accepted(descriptor); }
};

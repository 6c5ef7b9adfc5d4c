#pragma once

#include <QtCore/QByteArray>

#include <atomic>
#include <mutex>
#include <string>

// A blocking TCP socket with bounded waits. Sending is serialised by a lock so
// several threads can write whole frames; reading belongs to one thread.
class DaxSocket
{
public:
    DaxSocket() = default;
    ~DaxSocket();
    DaxSocket(const DaxSocket &) = delete;
    DaxSocket &operator=(const DaxSocket &) = delete;

    // 0, or TelvarError::ConnectFailed when the peer cannot be reached in time.
    int connectTo(const std::string &host, int port, int timeoutMs);
    // Whole buffer or nothing usable: false means the connection is broken.
    bool sendAll(const QByteArray &data);
    // Bytes read (> 0), 0 when nothing arrived within timeoutMs, -1 when the
    // connection closed or failed.
    int receive(char *buffer, int size, int timeoutMs);
    // Wakes a blocked receive and makes further sends fail; the descriptor
    // stays valid until destruction.
    void shutdown();
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    std::mutex m_sendMutex;
    std::atomic<bool> m_shutdown{false};
};

#pragma once

#include <QtCore/QByteArray>

#include <atomic>
#include <mutex>
#include <string>

// A blocking TCP socket with bounded waits. Sending is serialised by a lock so
// several threads can write whole frames; reading belongs to one thread at a
// time (receive, or waitReadable and receiveNow under the reader's own lock).
class DaxSocket
{
public:
    DaxSocket();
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
    // For sockets several threads take turns reading: 1 when bytes wait to
    // be read (or the connection ended), 0 when none came within timeoutMs,
    // -1 after shutdown or on failure.
    int waitReadable(int timeoutMs);
    // As waitReadable, and 0 as soon as wake() is called (a wake that came
    // before the wait ends the next wait at once). For the one thread that
    // waits on the socket while others may change what it waits for.
    int waitReadableOrWoken(int timeoutMs);
    // Ends the current or the next waitReadableOrWoken; safe from any thread.
    void wake();
    // Bytes read without waiting (> 0), 0 when another thread took them
    // first, -1 when the connection closed or failed.
    int receiveNow(char *buffer, int size);
    // Bytes read (> 0), waiting up to waitMs for them (one system call where
    // waitReadable and receiveNow make two): 0 when none came in time, -1
    // when the connection closed or failed.
    int receiveWaiting(char *buffer, int size, int waitMs);
    // Wakes a blocked receive and makes further sends fail; the descriptor
    // stays valid until destruction.
    void shutdown();
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    int m_wakeFd = -1; // an eventfd, for wake()
    int m_receiveWaitMs = 0; // the socket's receive time-out; 0 for none
    std::mutex m_sendMutex;
    std::atomic<bool> m_shutdown{false};
};

#pragma once

#include "sdk/daxsocket.h"

#include <QtCore/QByteArray>

#include <atomic>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

class QObject;
class TelvarRequestMessage;
class TelvarResponseMessage;
class DaxAsyncTicket;

// One signed-in connection (one client handle): a reader thread that routes
// answers to their waiting callers, delivers notifications and expires
// asynchronous requests. Requests may be sent from any thread.
class DaxConnection : public std::enable_shared_from_this<DaxConnection>
{
public:
    explicit DaxConnection(int clientHandle);
    ~DaxConnection();

    int connectTo(const std::string &host, int port, int timeoutMs);
    // Starts the reader thread; call once after connectTo succeeded.
    void start();
    // Stops the reader thread and fails what still waits; no loss notice.
    void close();

    int call(const TelvarRequestMessage &request, TelvarResponseMessage &response, int timeoutMs);
    int callAsync(const TelvarRequestMessage &request, QObject *receiver, int timeoutMs);

    int clientHandle() const { return m_clientHandle; }
    bool isAlive() const;
    std::string host() const { return m_host; }
    int port() const { return m_port; }
    std::string sessionToken() const;
    void setSessionToken(const std::string &token);

private:
    struct Pending;
    using Clock = std::chrono::steady_clock;

    void readLoop();
    void handleFrame(const QByteArray &payload);
    void expireAsync();
    void sendHeartbeatIfQuiet();
    // Ends every waiting request with code; announces the loss unless closing.
    void fail(int code, bool announce);
    static void deliver(const std::shared_ptr<Pending> &p, int code,
                        std::unique_ptr<TelvarResponseMessage> response);

    const int m_clientHandle;
    std::string m_host;
    int m_port = 0;
    DaxSocket m_socket;
    std::thread m_reader;
    // When this side last sent a request (steady clock ticks).
    std::atomic<Clock::rep> m_lastSent{0};

    mutable std::mutex m_mutex; // everything below
    std::condition_variable m_answered;
    std::unordered_map<quint32, std::shared_ptr<Pending>> m_pending;
    bool m_alive = false;
    bool m_closing = false;
    std::string m_sessionToken;
};

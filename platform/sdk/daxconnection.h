#pragma once

#include "message/telvarwire.h"
#include "sdk/daxsocket.h"

#include <QtCore/QByteArray>

#include <atomic>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

class QObject;
class TelvarRequestMessage;
class TelvarResponseMessage;
class DaxAsyncTicket;

// One signed-in connection (one client handle): a reader thread that routes
// answers to their waiting callers, delivers notifications and expires
// asynchronous requests. Requests may be sent from any thread. A synchronous
// caller reads its own answer from the socket while no other caller does (the
// reader steps aside meanwhile), sparing the hand-over from thread to thread;
// what it reads for others (their answers, notifications) goes where the
// reader would have sent it.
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
    // Reads what the socket holds now (or, with waitMs, what comes within
    // it) and handles its frames; false when the connection broke or the
    // server sent what cannot be read. Under m_readMutex.
    bool readAvailable(int waitMs = 0);
    // Shuts the socket and fails what waits (announced unless closing).
    void lose();
    // Under lock (m_mutex): until p is answered or the deadline passes (false),
    // reading the socket itself while no other caller does.
    bool awaitAnswer(std::unique_lock<std::mutex> &lock, const Pending &p, Clock::time_point deadline);
    void handleFrame(const QByteArray &payload);
    void expireAsync();
    // Under m_mutex: the synchronous caller of the request, taken off the
    // list; null when none waits for it.
    Pending *takeSyncLocked(quint32 id);
    // Under m_mutex: when the reader must look next, with nothing read (the
    // earliest async deadline, the heartbeat).
    Clock::time_point nextDueLocked(Clock::time_point now) const;
    // Ends the reader's sleep, wherever it sleeps, so that it looks again.
    void wakeReader();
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
    std::mutex m_readMutex; // reading the socket, and the two below
    telvar::wire::FrameReader m_frames;
    QByteArray m_readBuffer;
    // When this side last sent a request (steady clock ticks).
    std::atomic<Clock::rep> m_lastSent{0};

    mutable std::mutex m_mutex; // everything below
    std::condition_variable m_answered;
    // Asynchronous requests waiting for their answers.
    std::unordered_map<quint32, std::shared_ptr<Pending>> m_pending;
    // Synchronous callers waiting, each with its Pending on its own stack:
    // a few at most, so a list, and no allocation a call.
    std::vector<std::pair<quint32, Pending *>> m_syncPending;
    // Synchronous callers waiting for their answers (read without the lock
    // by the reader, to step aside); the reader waits on m_readerWake
    // while there are any (m_readerParked: the last to end wakes it), and a
    // moment after the last.
    std::atomic<int> m_syncWaiting{0};
    bool m_readerParked = false;
    // When the reader looks next unless woken; a sooner deadline wakes it.
    Clock::time_point m_readerWakeAt;
    bool m_callerReading = false;
    // When the last synchronous call ended.
    Clock::time_point m_lastSyncEnd;
    std::condition_variable m_readerWake;
    bool m_alive = false;
    bool m_closing = false;
    std::string m_sessionToken;
};

#include "sdk/daxconnection.h"

#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/telvarmessage.h"
#include "message/telvarwire.h"
#include "sdk/daxasyncmessagerecvevent.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QPointer>

#include <algorithm>
#include <atomic>

namespace {
// Request ids double as async handles, so they are unique in the process.
std::atomic<quint32> g_nextRequestId{1};

quint32 nextRequestId()
{
    quint32 id = g_nextRequestId.fetch_add(1);
    if (id == 0 || id > 0x7fffffff) { // async handles are positive ints
        g_nextRequestId = 2;
        id = 1;
    }
    return id;
}

// A caller reading its own answer looks at its deadline at least this often.
constexpr int kCallerReadMs = 50;
// How long the reader keeps away from the socket after a synchronous call.
constexpr auto kStepAside = std::chrono::milliseconds(2);
// The longest the reader sleeps with nothing due (no session yet, so no
// heartbeat either).
constexpr auto kLongestSleep = std::chrono::seconds(60);
// A signed-in connection that sent nothing for this long sends a heartbeat;
// the server closes connections that stay silent much longer.
std::atomic<int> g_heartbeatAfterMs{30000};
} // namespace

int DAX_HeartbeatAfterMs()
{
    return g_heartbeatAfterMs;
}

void DAX_SetHeartbeatAfterMs(int ms)
{
    g_heartbeatAfterMs = ms;
}

// Lives in the thread that sent an async request and carries its single answer
// there; deleted after delivering. Only the SDK posts to it, exactly once, so
// it never receives an event after its deletion.
class DaxAsyncTicket : public QObject
{
public:
    struct Answer : QEvent
    {
        Answer(int c, std::unique_ptr<TelvarResponseMessage> r)
            : QEvent(QEvent::User), code(c), response(std::move(r)) {}
        int code;
        std::unique_ptr<TelvarResponseMessage> response;
    };

    DaxAsyncTicket(QObject *receiver, int handle) : m_receiver(receiver), m_handle(handle) {}

    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        auto *answer = static_cast<Answer *>(e);
        if (m_receiver) {
            DAXAsyncMessageRecvEvent ev(answer->code, std::move(answer->response), m_handle);
            QCoreApplication::sendEvent(m_receiver, &ev);
        }
        deleteLater();
        return true;
    }

private:
    QPointer<QObject> m_receiver;
    const int m_handle;
};

struct DaxConnection::Pending
{
    bool async = false;
    // sync: filled by the reader, read by the caller after done
    bool done = false;
    int code = 0;
    QByteArray op;
    QByteArray body;
    QByteArray payload; // holds the bytes body points into
    // async
    DaxAsyncTicket *ticket = nullptr;
    Clock::time_point deadline;
};

DaxConnection::DaxConnection(int clientHandle) : m_clientHandle(clientHandle) {}

DaxConnection::~DaxConnection()
{
    close();
}

int DaxConnection::connectTo(const std::string &host, int port, int timeoutMs)
{
    m_host = host;
    m_port = port;
    return m_socket.connectTo(host, port, timeoutMs);
}

void DaxConnection::start()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_alive = true;
    }
    m_reader = std::thread([self = this] { self->readLoop(); });
}

void DaxConnection::close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
    }
    m_readerWake.notify_all();
    m_socket.shutdown();
    if (m_reader.joinable()) {
        if (m_reader.get_id() == std::this_thread::get_id())
            m_reader.detach();
        else
            m_reader.join();
    }
    fail(TelvarError::ConnectionLost, false);
}

bool DaxConnection::isAlive() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_alive;
}

std::string DaxConnection::sessionToken() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessionToken;
}

void DaxConnection::setSessionToken(const std::string &token)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sessionToken = token;
    }
    // A signed-in connection has a heartbeat to send: the reader may sleep
    // without one.
    wakeReader();
}

void DaxConnection::wakeReader()
{
    m_socket.wake();
    m_readerWake.notify_all();
}

DaxConnection::Clock::time_point DaxConnection::nextDueLocked(Clock::time_point now) const
{
    Clock::time_point due = now + kLongestSleep;
    for (const auto &entry : m_pending)
        if (entry.second->async)
            due = std::min(due, entry.second->deadline);
    if (!m_sessionToken.empty())
        due = std::min(due, Clock::time_point(Clock::duration(m_lastSent.load()))
                                    + std::chrono::milliseconds(g_heartbeatAfterMs.load()));
    return due;
}

int DaxConnection::call(const TelvarRequestMessage &request, TelvarResponseMessage &response, int timeoutMs)
{
    const quint32 id = nextRequestId();
    // The caller's own: it waits here until answered or taken off the list.
    Pending answer;
    Pending *const pending = &answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_alive)
            return TelvarError::ConnectionLost;
        m_syncPending.emplace_back(id, pending);
        ++m_syncWaiting;
    }
    m_lastSent = Clock::now().time_since_epoch().count();
    const bool sent = m_socket.sendAll(telvar::wire::encodeMessage(telvar::wire::Request, id, request));
    bool answered = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (sent)
            answered = awaitAnswer(lock, *pending, Clock::now() + std::chrono::milliseconds(timeoutMs));
        if (!answered)
            takeSyncLocked(id);
        if (--m_syncWaiting == 0) {
            m_lastSyncEnd = Clock::now();
            // The reader, asleep while calls were out, reads from now on.
            if (m_readerParked)
                m_readerWake.notify_all();
        }
    }
    if (!sent)
        return TelvarError::ConnectionLost;
    if (!answered) {
        qWarning().noquote() << "DAX_SendReqAndRecvResp: no answer to" << request.getClassName()
                             << "within" << timeoutMs << "ms";
        return TelvarError::Timeout;
    }
    // Decoded here, in the caller's thread, into the caller's object.
    if (telvar::wire::isOp(pending->op, response.fieldTable().className())) {
        if (!response.fromCbor(pending->body)) {
            qWarning().noquote() << "DAX_SendReqAndRecvResp: cannot read" << pending->op;
            return TelvarError::Protocol;
        }
    } else if (pending->code == 0) {
        qWarning().noquote() << "DAX_SendReqAndRecvResp: expected" << response.getClassName()
                             << "got" << pending->op;
        return TelvarError::Protocol;
    }
    response.setCode(pending->code);
    return pending->code;
}

bool DaxConnection::awaitAnswer(std::unique_lock<std::mutex> &lock, const Pending &p, Clock::time_point deadline)
{
    while (!p.done) {
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        if (m_callerReading) { // another caller reads, and hands answers over
            m_answered.wait_until(lock, deadline);
            continue;
        }
        m_callerReading = true;
        lock.unlock();
        bool lost = false;
        {
            // Held while waiting: whoever read before took the lock first, so
            // an answer it handed over is seen here.
            std::lock_guard<std::mutex> reading(m_readMutex);
            bool done;
            {
                std::lock_guard<std::mutex> relock(m_mutex);
                done = p.done;
            }
            if (!done) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
                lost = !readAvailable(int(std::min<long long>(left, kCallerReadMs)));
            }
        }
        if (lost)
            lose(); // answers this caller too
        lock.lock();
        m_callerReading = false;
        m_answered.notify_all(); // a caller still waiting reads next
    }
    return true;
}

int DaxConnection::callAsync(const TelvarRequestMessage &request, QObject *receiver, int timeoutMs)
{
    const quint32 id = nextRequestId();
    auto pending = std::make_shared<Pending>();
    pending->async = true;
    pending->ticket = new DaxAsyncTicket(receiver, int(id));
    pending->deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool alive;
    bool sooner = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        alive = m_alive;
        if (alive) {
            m_pending.emplace(id, pending);
            // The reader sleeps until what was due before: this deadline may
            // come sooner.
            sooner = pending->deadline < m_readerWakeAt;
            if (sooner)
                m_readerWakeAt = pending->deadline;
        }
    }
    if (sooner)
        wakeReader();
    m_lastSent = Clock::now().time_since_epoch().count();
    if (!alive || !m_socket.sendAll(telvar::wire::encodeMessage(telvar::wire::Request, id, request))) {
        bool mine = !alive;
        if (alive) {
            std::lock_guard<std::mutex> lock(m_mutex);
            mine = m_pending.erase(id) > 0; // else the reader already failed it
        }
        if (mine)
            deliver(pending, TelvarError::ConnectionLost, nullptr);
    }
    return int(id);
}

DaxConnection::Pending *DaxConnection::takeSyncLocked(quint32 id)
{
    for (auto it = m_syncPending.begin(); it != m_syncPending.end(); ++it) {
        if (it->first == id) {
            Pending *caller = it->second;
            *it = m_syncPending.back();
            m_syncPending.pop_back();
            return caller;
        }
    }
    return nullptr;
}

void DaxConnection::deliver(const std::shared_ptr<Pending> &p, int code,
                            std::unique_ptr<TelvarResponseMessage> response)
{
    QCoreApplication::postEvent(p->ticket, new DaxAsyncTicket::Answer(code, std::move(response)));
}

void DaxConnection::readLoop()
{
    for (;;) {
        bool stepAside;
        int waitMs = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_closing || !m_alive)
                break;
            // The reader sleeps until something is due (the earliest async
            // deadline, the heartbeat) unless the socket has something, and
            // is woken when something sooner comes (callAsync,
            // setSessionToken).
            const auto now = Clock::now();
            const auto due = nextDueLocked(now);
            stepAside = true;
            if (m_syncWaiting > 0 && now >= m_lastSyncEnd + kStepAside) {
                // Synchronous callers read the socket themselves (awaitAnswer)
                // and hand on what they read. None ended for a while: the
                // reader sleeps until the last of them ends and wakes it.
                m_readerWakeAt = due;
                m_readerParked = true;
                m_readerWake.wait_until(lock, due);
                m_readerParked = false;
            } else if (m_syncWaiting > 0 || now < m_lastSyncEnd + kStepAside) {
                // For a moment after the last call, so that calls made one
                // after another never wake it (while they go on, it looks
                // again that often, without being woken); what arrives after
                // the last call waits for it at most that long.
                m_readerWakeAt = std::min(due, m_lastSyncEnd + kStepAside);
                m_readerWake.wait_until(lock, m_readerWakeAt);
            } else {
                stepAside = false;
                m_readerWakeAt = due;
                // Rounded up: woken before its time, the reader would only
                // sleep again.
                waitMs = int(std::chrono::ceil<std::chrono::milliseconds>(due - now).count());
            }
        }
        if (!stepAside) {
            const int ready = m_socket.waitReadableOrWoken(std::max(0, waitMs));
            if (ready < 0)
                break;
            // A caller that came meanwhile reads what woke both.
            if (ready > 0 && m_syncWaiting == 0) {
                std::lock_guard<std::mutex> reading(m_readMutex);
                if (m_syncWaiting == 0 && !readAvailable())
                    break;
            }
        }
        expireAsync();
        sendHeartbeatIfQuiet();
    }
    lose();
}

bool DaxConnection::readAvailable(int waitMs)
{
    if (m_readBuffer.isEmpty())
        m_readBuffer.resize(64 * 1024);
    const int n = waitMs > 0 ? m_socket.receiveWaiting(m_readBuffer.data(), m_readBuffer.size(), waitMs)
                             : m_socket.receiveNow(m_readBuffer.data(), m_readBuffer.size());
    if (n == 0)
        return true; // none in time, or another reader took them
    if (n < 0)
        return false;
    m_frames.append(m_readBuffer.constData(), n);
    QByteArray payload;
    while (m_frames.next(payload))
        handleFrame(payload);
    if (m_frames.hasError()) {
        qCritical() << "DaxConnection: oversized frame from the server; closing handle" << m_clientHandle;
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_alive; // false after a frame that could not be read
}

void DaxConnection::lose()
{
    m_socket.shutdown();
    bool announce;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        announce = !m_closing;
    }
    fail(TelvarError::ConnectionLost, announce);
}

void DaxConnection::handleFrame(const QByteArray &payload)
{
    telvar::wire::Envelope env;
    if (!telvar::wire::decodeEnvelope(payload, env)) {
        qCritical() << "DaxConnection: malformed frame from the server; closing handle" << m_clientHandle;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_alive = false;
        return;
    }
    if (env.kind == telvar::wire::Response) {
        std::shared_ptr<Pending> p;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (Pending *caller = takeSyncLocked(env.id)) {
                // Filled under the lock the caller reads it under, once done.
                caller->code = env.code;
                caller->op = std::move(env.op);
                caller->body = std::move(env.body);
                caller->payload = std::move(env.payload);
                caller->done = true;
            } else {
                auto it = m_pending.find(env.id);
                if (it == m_pending.end())
                    return; // its caller gave up waiting
                p = it->second;
                m_pending.erase(it);
            }
        }
        if (!p) {
            m_answered.notify_all();
            return;
        }
        std::unique_ptr<TelvarMessage> msg = TelvarMessageRegistry::instance().create(env.op);
        auto *response = dynamic_cast<TelvarResponseMessage *>(msg.get());
        int code = env.code;
        if (response && response->fromCbor(env.body)) {
            msg.release();
            response->setCode(env.code);
        } else {
            response = nullptr;
            if (code == 0) {
                qWarning().noquote() << "DaxConnection: cannot read async answer" << env.op;
                code = TelvarError::Protocol;
            }
        }
        deliver(p, code, std::unique_ptr<TelvarResponseMessage>(response));
    } else if (env.kind == telvar::wire::Notification) {
        std::unique_ptr<TelvarMessage> msg = TelvarMessageRegistry::instance().create(env.op);
        auto *notify = dynamic_cast<TelvarNotifyMessage *>(msg.get());
        if (!notify || !notify->fromCbor(env.body)) {
            qWarning().noquote() << "DaxConnection: notification not understood:" << env.op;
            return;
        }
        msg.release();
        notify->setCmd(env.cmd.toStdString());
        QSharedPointer<TelvarNotifyMessage> shared(notify);
        const int handle = m_clientHandle;
        DaxNotifier *notifier = DaxNotifier::instance();
        QMetaObject::invokeMethod(notifier, [notifier, handle, shared] {
            Q_EMIT notifier->notificationReceived(handle, shared);
        }, Qt::QueuedConnection);
    } else {
        qWarning() << "DaxConnection: unexpected frame kind" << env.kind;
    }
}

void DaxConnection::sendHeartbeatIfQuiet()
{
    const auto now = Clock::now();
    if (now - Clock::time_point(Clock::duration(m_lastSent.load())) < std::chrono::milliseconds(g_heartbeatAfterMs.load())
        || sessionToken().empty())
        return;
    // Id 0 is never a caller's: the answer finds nobody waiting and is dropped.
    m_lastSent = now.time_since_epoch().count();
    m_socket.sendAll(telvar::wire::encodeMessage(telvar::wire::Request, 0, TelvarHeartbeatRequestMessage()));
}

void DaxConnection::expireAsync()
{
    std::vector<std::shared_ptr<Pending>> expired;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto now = Clock::now();
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->second->async && it->second->deadline <= now) {
                expired.push_back(it->second);
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto &p : expired)
        deliver(p, TelvarError::Timeout, nullptr);
}

void DaxConnection::fail(int code, bool announce)
{
    std::vector<std::shared_ptr<Pending>> asyncs;
    bool wasAlive;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wasAlive = m_alive;
        m_alive = false;
        for (auto &[id, p] : m_pending)
            asyncs.push_back(p);
        m_pending.clear();
        for (auto &[id, caller] : m_syncPending) {
            caller->code = code;
            caller->done = true;
        }
        m_syncPending.clear();
    }
    m_answered.notify_all();
    m_readerWake.notify_all();
    for (const auto &p : asyncs)
        deliver(p, code, nullptr);
    if (announce && wasAlive) {
        qWarning() << "DaxConnection: connection of handle" << m_clientHandle << "lost";
        DaxNotifier *notifier = DaxNotifier::instance();
        const int handle = m_clientHandle;
        QMetaObject::invokeMethod(notifier, [notifier, handle, code] {
            Q_EMIT notifier->connectionLost(handle, code);
        }, Qt::QueuedConnection);
    }
}

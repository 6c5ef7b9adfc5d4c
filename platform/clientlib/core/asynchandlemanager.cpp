#include "clientlib/core/asynchandlemanager.h"

#include "clientlib/core/clientrequest.h"
#include "util/system.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

constexpr int kCheckIntervalMs = 500;
constexpr int kLastAcceptingAge = 8; // s: a bucket takes new handles up to this age
constexpr int kExpiryAge = 9;        // s: and is given up from this age on

AsyncHandleManager::SecondCounter secondCounter = &System::getSecondCount;

// The tracked requests of a context wait under a child of it: they go with
// the context, and the tracker counts them, not ClientRequest::pendingCount
// of the page (which tells what the page itself still waits for).
QObject *trackedRequests(QObject *context)
{
    static const QString kName = QStringLiteral("kelvane-tracked-requests");
    if (QObject *held = context->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly))
        return held;
    auto *held = new QObject(context);
    held->setObjectName(kName);
    return held;
}

// now - key as a signed 32-bit value, so that a counter wrapping around
// still gives small ages.
int age(int now, int key)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(key));
}

} // namespace

AsyncHandleManager::AsyncHandleManager()
    : m_checkTimer(new QTimer(this))
{
    m_checkTimer->setInterval(kCheckIntervalMs);
    connect(m_checkTimer, &QTimer::timeout, this, &AsyncHandleManager::slot_checkAsyncHandleOverTime);
    m_checkTimer->start();
}

AsyncHandleManager *AsyncHandleManager::instance()
{
    static AsyncHandleManager *const manager = new AsyncHandleManager;
    return manager;
}

quint64 AsyncHandleManager::sendTracked(const TelvarRequestMessage &request, QObject *context,
                                        std::function<void(int code, TelvarResponseMessage *response)> done)
{
    // The callback needs its own ticket, known once sendRaw returned (it
    // never runs inside).
    auto ticket = std::make_shared<quint64>(0);
    *ticket = ClientRequest::sendRaw(request, trackedRequests(context), [ticket, done](int code, TelvarResponseMessage *response) {
        done(code, response);
        instance()->removeHandle(*ticket, 0);
    });
    instance()->addHandle(*ticket);
    return *ticket;
}

void AsyncHandleManager::cancelTracked(quint64 &ticket)
{
    if (!ticket)
        return;
    ClientRequest::cancel(ticket);
    instance()->removeHandle(std::exchange(ticket, 0), 0);
}

void AsyncHandleManager::setSecondCounter(SecondCounter counter)
{
    secondCounter = counter ? counter : &System::getSecondCount;
}

void AsyncHandleManager::addHandle(quint64 handle)
{
    const int now = secondCounter();
    for (auto &bucket : m_buckets) {
        if (age(now, bucket.first) <= kLastAcceptingAge) {
            bucket.second.push_back(handle);
            return;
        }
    }
    m_buckets[now].push_back(handle);
}

// Listeners run inside the walks below and may add or remove handles, so the
// walks go by key and look the next bucket up afresh after every emission.
void AsyncHandleManager::removeHandle(quint64 handle, int delay)
{
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        const int key = it->first;
        std::vector<quint64> &handles = it->second;
        const auto found = std::find(handles.begin(), handles.end(), handle);
        if (found == handles.end()) {
            ++it;
            continue;
        }
        handles.erase(found);
        if (!handles.empty()) {
            ++it;
            continue;
        }
        if (delay > 0)
            QTimer::singleShot(delay, this, [this] { Q_EMIT asyncHandleDone(); });
        else
            Q_EMIT asyncHandleDone();
        // Erased after the emission: a handle a listener adds meanwhile to
        // this young bucket goes with it.
        m_buckets.erase(key);
        it = m_buckets.upper_bound(key);
    }
}

void AsyncHandleManager::slot_checkAsyncHandleOverTime()
{
    const int now = secondCounter();
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        const int key = it->first;
        if (age(now, key) < kExpiryAge) {
            ++it;
            continue;
        }
        m_buckets.erase(it);
        Q_EMIT asyncHandleDone();
        it = m_buckets.upper_bound(key);
    }
}

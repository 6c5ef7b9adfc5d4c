#pragma once

#include <QtCore/QObject>

#include <functional>
#include <map>
#include <vector>

class QTimer;
class TelvarRequestMessage;
class TelvarResponseMessage;

// Tells a page when a burst of asynchronous requests has been answered.
// Handles registered within the same 9 s window form a bucket; each bucket
// ends with exactly one asyncHandleDone(), when its last handle is removed or
// when the check finds it 9 s old (an unanswered burst is given up 8 to
// 9.5 s after its first handle). GUI thread only; no lock.
class AsyncHandleManager : public QObject
{
    Q_OBJECT
public:
    // Created on first use without parent, never destroyed; its check timer
    // lives in the thread that first asks.
    static AsyncHandleManager *instance();

    // handle: the ClientRequest ticket of a request. Registering the same handle
    // twice needs two removals.
    void addHandle(quint64 handle);
    // delay in ms: 0 (or less) emits asyncHandleDone() before returning; a
    // positive delay emits it that much later, the bucket already gone.
    // Unknown handles and handles of expired buckets are ignored.
    void removeHandle(quint64 handle, int delay);

    // A request sent through ClientRequest from context and filed here:
    // done runs once, later (with the code, and the response or null), then
    // the request leaves the tracker; nothing runs once context is gone. It
    // is counted here, not in ClientRequest::pendingCount(context). A
    // page that replaces a request cancels it with cancelTracked(), which
    // lets it leave at once and sets the ticket to 0.
    static quint64 sendTracked(const TelvarRequestMessage &request, QObject *context,
                               std::function<void(int code, TelvarResponseMessage *response)> done);
    static void cancelTracked(quint64 &ticket);

    using SecondCounter = int (*)();
    // Tests only: where the manager reads the second count (whole seconds,
    // growing by one per second). nullptr restores System::getSecondCount.
    static void setSecondCounter(SecondCounter counter);

Q_SIGNALS:
    // One per bucket that became empty or expired; says not which.
    void asyncHandleDone();

public Q_SLOTS:
    void slot_checkAsyncHandleOverTime();

private:
    AsyncHandleManager();

    // Key: second count at which the bucket was opened; value: its handles
    // in registration order. Ascending keys, so the oldest bucket comes first.
    std::map<int, std::vector<quint64>> m_buckets;
    QTimer *m_checkTimer; // used for the 500 ms expiry check
};

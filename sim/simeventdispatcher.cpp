#include "sim/simeventdispatcher.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>
#include <QtCore/QThread>

#include <algorithm>
#include <chrono>
#include <climits>
#include <unordered_map>
#include <vector>

#include <cerrno>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

// QtCore's count of events posted and not yet sent, which Qt's own
// dispatchers answer hasPendingEvents() with.
Q_CORE_EXPORT uint qGlobalPostedEventsCount();

namespace {
// Timers are kept in nanoseconds of the steady clock: a time in whole
// milliseconds would let a timer fire up to one early (a wait that cannot
// end early, with its time-out rounded up, hid that), and callers count on
// an interval having passed (a throttled answer, then the next request).
constexpr qint64 kNsPerMs = 1000000;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

// Milliseconds from now to a time in nanoseconds, rounded up.
qint64 msUntil(qint64 dueNs, qint64 nowNs)
{
    return dueNs <= nowNs ? 0 : (dueNs - nowNs + kNsPerMs - 1) / kNsPerMs;
}
} // namespace

struct SimEventDispatcher::Private
{
    struct Timer
    {
        int id;
        int interval;
        Qt::TimerType type;
        QObject *object;
        qint64 due; // ns of the steady clock
        bool inEvent; // its event is being sent: a nested loop does not send it again
    };
    // The notifiers of one descriptor, at most one of each kind.
    struct Watch
    {
        QSocketNotifier *read = nullptr;
        DirectNotifier *direct = nullptr; // read, when it is one
        QSocketNotifier *write = nullptr;
        QSocketNotifier *exception = nullptr;
        quint32 events() const
        {
            return (read ? quint32(EPOLLIN) : 0u) | (write ? quint32(EPOLLOUT) : 0u)
                    | (exception ? quint32(EPOLLPRI) : 0u);
        }
        QSocketNotifier *&slot(QSocketNotifier::Type type)
        {
            return type == QSocketNotifier::Read ? read : type == QSocketNotifier::Write ? write : exception;
        }
    };

    int epollFd = -1;
    int wakeFd = -1;
    // The nearest timer's time, for a wait with no time-out of its own: a
    // wait with one arms and cancels a kernel timer at every pass (every
    // request), this one only when the nearest time changes.
    int timerFd = -1;
    qint64 timerFdDue = -1; // what timerFd is set to (ns of the steady clock), -1 when not set
    std::atomic<bool> wakePending{false}; // the wake-up descriptor was written and not yet read
    std::atomic<bool> interrupted{false};
    bool postedHere = false; // an event was posted from this thread since the pass began
    std::vector<Timer> timers;
    std::unordered_map<int, Watch> watches;

    // Adds, changes or removes the descriptor in the epoll set. A descriptor
    // closed before its notifier went has left the set by itself, and its
    // number may already be another's.
    void update(int fd, quint32 events, bool known)
    {
        epoll_event ev{};
        ev.events = events;
        ev.data.fd = fd;
        if (events == 0) {
            ::epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
            return;
        }
        if (::epoll_ctl(epollFd, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &ev) != 0) {
            if (known && errno == ENOENT)
                ::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev);
            else if (!known && errno == EEXIST)
                ::epoll_ctl(epollFd, EPOLL_CTL_MOD, fd, &ev);
        }
    }

    // When the nearest timer is due (ns of the steady clock), -1 without one.
    qint64 nextTimerDue() const
    {
        qint64 nearest = -1;
        for (const Timer &t : timers) {
            if (!t.inEvent && (nearest < 0 || t.due < nearest))
                nearest = t.due;
        }
        return nearest;
    }

    // Milliseconds until the nearest timer is due, -1 without one.
    int timeToNextTimer(qint64 now) const
    {
        const qint64 due = nextTimerDue();
        return due < 0 ? -1 : int(std::min<qint64>(msUntil(due, now), INT_MAX));
    }

    // The time-out of the pass's epoll_wait: 0 when a timer is due now,
    // else none, timerFd set to the nearest timer's time (when it moved).
    int waitForTimers(qint64 now)
    {
        const qint64 due = nextTimerDue();
        if (due >= 0 && due <= now)
            return 0;
        if (due != timerFdDue) {
            itimerspec at{};
            if (due >= 0) { // else all zero: disarmed
                at.it_value.tv_sec = time_t(due / 1000000000);
                at.it_value.tv_nsec = long(due % 1000000000);
            }
            if (::timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &at, nullptr) != 0)
                return timeToNextTimer(now); // cannot be set: the wait's own time-out
            timerFdDue = due;
        }
        return -1;
    }

    void drainTimerFd()
    {
        quint64 expirations;
        while (::read(timerFd, &expirations, sizeof expirations) < 0 && errno == EINTR) {
        }
        timerFdDue = -1; // it fired: set again for the next
    }

    Timer *findTimer(int id)
    {
        const auto it = std::find_if(timers.begin(), timers.end(), [id](const Timer &t) { return t.id == id; });
        return it == timers.end() ? nullptr : &*it;
    }

    // Sends the event of every timer due now, each once, in the order of
    // their times (a loop that comes late finds several due: one's event
    // may stop a later one); a timer started or stopped by another's event
    // is looked up again.
    bool activateTimers()
    {
        const qint64 now = nowNs();
        std::vector<std::pair<qint64, int>> due; // time, id
        for (const Timer &t : timers) {
            if (!t.inEvent && t.due <= now)
                due.emplace_back(t.due, t.id);
        }
        if (due.size() > 1)
            std::stable_sort(due.begin(), due.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &entry : due) {
            const int id = entry.second;
            Timer *t = findTimer(id);
            if (!t || t->inEvent || t->due > now)
                continue;
            const qint64 interval = t->interval * kNsPerMs;
            t->due += interval;
            if (t->due <= now) // late: the next one counts from now, missed ones are not made up
                t->due = now + interval;
            t->inEvent = true;
            QObject *object = t->object;
            QTimerEvent event(id);
            QCoreApplication::sendEvent(object, &event);
            if (Timer *after = findTimer(id))
                after->inEvent = false;
        }
        return !due.empty();
    }

    // Read before the flag is cleared: a wake-up between the two finds the
    // flag still set and writes nothing, and its event (posted before it)
    // is sent at the next pass's start. Cleared first, a wake-up written
    // before the read would be read away and leave the flag set with the
    // descriptor empty, and every later wake-up would be lost.
    void drainWakeUp()
    {
        quint64 count;
        while (::read(wakeFd, &count, sizeof count) < 0 && errno == EINTR) {
        }
        wakePending.store(false);
    }

    void writeWakeUp()
    {
        if (wakePending.exchange(true))
            return;
        const quint64 one = 1;
        while (::write(wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
};

SimEventDispatcher::SimEventDispatcher(QObject *parent) : QAbstractEventDispatcher(parent), d(new Private)
{
    d->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    d->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The steady clock, in which the timers' times are kept.
    d->timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (d->epollFd < 0 || d->wakeFd < 0 || d->timerFd < 0)
        qFatal("kelvane-sim: the event loop's epoll set or wake-up cannot be made (errno %d)", errno);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = d->wakeFd;
    ::epoll_ctl(d->epollFd, EPOLL_CTL_ADD, d->wakeFd, &ev);
    ev.data.fd = d->timerFd;
    ::epoll_ctl(d->epollFd, EPOLL_CTL_ADD, d->timerFd, &ev);
}

SimEventDispatcher::~SimEventDispatcher()
{
    ::close(d->wakeFd);
    ::close(d->timerFd);
    ::close(d->epollFd);
}

bool SimEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    d->interrupted.store(false);
    Q_EMIT awake();
    d->postedHere = false;
    QCoreApplication::sendPostedEvents();

    const bool withTimers = !(flags & QEventLoop::X11ExcludeTimers);
    const bool withNotifiers = !(flags & QEventLoop::ExcludeSocketNotifiers);
    const bool mayWait = flags & QEventLoop::WaitForMoreEvents;
    if (mayWait) {
        if (m_beforeWait)
            m_beforeWait(); // the connections send what this pass wrote
        Q_EMIT aboutToBlock();
    }
    if (d->interrupted.load())
        return false;

    int timeout = 0;
    if (mayWait && !d->postedHere && !withNotifiers)
        timeout = withTimers ? d->timeToNextTimer(nowNs()) : -1;
    else if (mayWait && !d->postedHere)
        timeout = withTimers ? d->waitForTimers(nowNs()) : -1;

    bool any = false;
    if (withNotifiers) {
        epoll_event events[64];
        int n;
        do {
            n = ::epoll_wait(d->epollFd, events, 64, timeout);
        } while (n < 0 && errno == EINTR && timeout != 0);
        // The notifiers are told after the wait, each looked up again: one's
        // handler may remove or delete another of the same pass.
        // The notifier and its descriptor: at most three a descriptor, kept
        // on the stack (a pass is one request; no allocation for it).
        // Left unset until filled: a pair's constructor would clear all
        // 192 at every pass.
        struct Ready
        {
            QSocketNotifier *notifier;
            int fd;
        } ready[3 * 64];
        int readyCount = 0;
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            const quint32 got = events[i].events;
            if (fd == d->wakeFd) {
                d->drainWakeUp();
                any = true;
                continue;
            }
            if (fd == d->timerFd) { // the timers' turn, below
                d->drainTimerFd();
                continue;
            }
            const auto it = d->watches.find(fd);
            if (it == d->watches.end())
                continue;
            if ((got & (EPOLLIN | EPOLLHUP | EPOLLERR)) && it->second.read)
                ready[readyCount++] = {it->second.read, fd};
            if ((got & (EPOLLOUT | EPOLLERR)) && it->second.write)
                ready[readyCount++] = {it->second.write, fd};
            if ((got & EPOLLPRI) && it->second.exception)
                ready[readyCount++] = {it->second.exception, fd};
        }
        for (int i = 0; i < readyCount; ++i) {
            QSocketNotifier *const notifier = ready[i].notifier;
            const int fd = ready[i].fd;
            const auto it = d->watches.find(fd);
            if (it == d->watches.end())
                continue;
            const Private::Watch &w = it->second;
            if (w.read != notifier && w.write != notifier && w.exception != notifier)
                continue;
            any = true;
            if (w.direct && notifier == w.read) {
                w.direct->ready();
                continue;
            }
            QEvent event(QEvent::SockAct);
            QCoreApplication::sendEvent(notifier, &event);
        }
    } else {
        // Notifiers left out: wait for a wake-up or a timer only.
        pollfd wake{d->wakeFd, POLLIN, 0};
        if (::poll(&wake, 1, timeout) > 0) {
            d->drainWakeUp();
            any = true;
        }
    }
    if (withTimers && d->activateTimers())
        any = true;
    return any;
}

bool SimEventDispatcher::hasPendingEvents()
{
    return qGlobalPostedEventsCount() > 0;
}

void SimEventDispatcher::registerSocketNotifier(QSocketNotifier *notifier)
{
    const int fd = int(notifier->socket());
    const auto it = d->watches.find(fd);
    const bool known = it != d->watches.end();
    Private::Watch &w = known ? it->second : d->watches[fd];
    w.slot(notifier->type()) = notifier;
    if (notifier->type() == QSocketNotifier::Read)
        w.direct = dynamic_cast<DirectNotifier *>(notifier);
    d->update(fd, w.events(), known);
}

void SimEventDispatcher::unregisterSocketNotifier(QSocketNotifier *notifier)
{
    const int fd = int(notifier->socket());
    const auto it = d->watches.find(fd);
    if (it == d->watches.end())
        return;
    QSocketNotifier *&slot = it->second.slot(notifier->type());
    if (slot != notifier)
        return;
    slot = nullptr;
    if (notifier->type() == QSocketNotifier::Read)
        it->second.direct = nullptr;
    const quint32 events = it->second.events();
    if (events == 0)
        d->watches.erase(it);
    d->update(fd, events, true);
}

void SimEventDispatcher::registerTimer(int timerId, int interval, Qt::TimerType timerType, QObject *object)
{
    d->timers.push_back({timerId, interval, timerType, object, nowNs() + interval * kNsPerMs, false});
}

bool SimEventDispatcher::unregisterTimer(int timerId)
{
    const auto it = std::find_if(d->timers.begin(), d->timers.end(),
                                 [timerId](const Private::Timer &t) { return t.id == timerId; });
    if (it == d->timers.end())
        return false;
    d->timers.erase(it);
    return true;
}

bool SimEventDispatcher::unregisterTimers(QObject *object)
{
    const auto end = std::remove_if(d->timers.begin(), d->timers.end(),
                                    [object](const Private::Timer &t) { return t.object == object; });
    const bool any = end != d->timers.end();
    d->timers.erase(end, d->timers.end());
    return any;
}

QList<QAbstractEventDispatcher::TimerInfo> SimEventDispatcher::registeredTimers(QObject *object) const
{
    QList<TimerInfo> list;
    for (const Private::Timer &t : d->timers) {
        if (t.object == object)
            list.append(TimerInfo(t.id, t.interval, t.type));
    }
    return list;
}

int SimEventDispatcher::remainingTime(int timerId)
{
    const Private::Timer *t = d->findTimer(timerId);
    return t ? int(msUntil(t->due, nowNs())) : -1;
}

void SimEventDispatcher::wakeUp()
{
    // A post from the loop's own thread only keeps this pass from waiting.
    if (QThread::currentThread() == thread()) {
        d->postedHere = true;
        return;
    }
    d->writeWakeUp();
}

void SimEventDispatcher::interrupt()
{
    d->interrupted.store(true);
    d->writeWakeUp();
}

void SimEventDispatcher::flush() {}

SimEventDispatcher::DirectNotifier::DirectNotifier(qintptr socket, std::function<void()> onReady, QObject *parent)
    : QSocketNotifier(socket, QSocketNotifier::Read, parent), m_onReady(std::move(onReady))
{
    // The base registered itself before this part was made, so the loop
    // could not tell it apart: registered again, whole.
    setEnabled(false);
    setEnabled(true);
}

bool SimEventDispatcher::DirectNotifier::event(QEvent *e)
{
    if (e->type() != QEvent::SockAct)
        return QSocketNotifier::event(e);
    m_onReady();
    return true;
}

#pragma once

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QSocketNotifier>

#include <atomic>
#include <functional>
#include <memory>

// The event loop of the server's thread: one epoll_wait per pass over every
// socket notifier, the thread's wake-up and the nearest timer, instead of
// GLib's poll of a prepared descriptor set (with its own wake-up descriptor)
// before the connections' epoll set is asked again. A request costs its
// connection one wait, one read and one send. Socket notifiers, timers,
// posted events, wake-ups from other threads and interrupt() behave as with
// Qt's own dispatchers; the thread must not use GLib's default context.
class SimEventDispatcher : public QAbstractEventDispatcher
{
    Q_OBJECT
public:
    explicit SimEventDispatcher(QObject *parent = nullptr);
    ~SimEventDispatcher() override;

    // A read notifier that calls its owner: this loop calls it straight from
    // its pass, without the event and the two signals (activated, then the
    // owner's own) a notifier's activation costs, once a request; under
    // another loop its event calls it. activated is not emitted.
    class DirectNotifier : public QSocketNotifier
    {
    public:
        DirectNotifier(qintptr socket, std::function<void()> onReady, QObject *parent);
        void ready() { m_onReady(); }

    protected:
        bool event(QEvent *e) override;

    private:
        std::function<void()> m_onReady;
    };

    // Called at every pass that may wait, before aboutToBlock and without a
    // signal (the thread's sockets send what the pass wrote); one a thread.
    void setBeforeWait(void (*beforeWait)()) { m_beforeWait = beforeWait; }

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
    bool hasPendingEvents() override;

    void registerSocketNotifier(QSocketNotifier *notifier) override;
    void unregisterSocketNotifier(QSocketNotifier *notifier) override;

    void registerTimer(int timerId, int interval, Qt::TimerType timerType, QObject *object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject *object) override;
    QList<TimerInfo> registeredTimers(QObject *object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;
    void flush() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
    void (*m_beforeWait)() = nullptr;
};

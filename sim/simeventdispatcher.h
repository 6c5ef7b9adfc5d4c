#pragma once

#include <QtCore/QAbstractEventDispatcher>

#include <atomic>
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
};

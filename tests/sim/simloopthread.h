#pragma once

#include "sim/simeventdispatcher.h"

#include <QtCore/QObject>
#include <QtCore/QThread>

#include <functional>

// A thread running its loop on the server's SimEventDispatcher, with an
// object living in it to run work on.
class SimLoopThread
{
public:
    SimLoopThread()
    {
        m_thread.setEventDispatcher(new SimEventDispatcher);
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~SimLoopThread()
    {
        if (m_thread.isRunning())
            run([this] { qDeleteAll(m_context.children()); }); // their timers stop in their thread
        m_thread.quit();
        m_thread.wait();
    }
    // Runs work in the thread and waits for it.
    void run(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }
    void post(const std::function<void()> &work) { QMetaObject::invokeMethod(&m_context, work, Qt::QueuedConnection); }
    QObject *context() { return &m_context; }
    QThread &thread() { return m_thread; }

private:
    QThread m_thread;
    QObject m_context;
};

#pragma once

// The program's queued file transfer: callers queue tasks of file pairs under
// ids of their own; a fixed set of workers on a pool the service owns moves
// them through the SDK and delivers FileTransStateChangedEvent (type 2013) to
// the task's receiver in the receiver's thread, exactly one final event per
// file (100 done, -1 failed). A task that is dropped (no connection, replaced
// by a task of the same id, or emptied out of a full queue) gets its final
// failure events too, so every queued task ends for its receiver.
//
// Workers sleep on conditions, never polling: an idle one waits for a task
// to be queued, a busy one for the SDK's next report on its file or the
// file's timeout. Destroying the service stops its workers (a transfer under
// way is closed, nothing more is reported) and joins them.
//
// A worker never posts to the receiver itself: the receiver may be destroyed
// in its own thread at any moment, so a check on the worker followed by a post
// could hit a freed object. Events go instead to a relay that lives in the
// receiver's thread and is never destroyed; the relay checks the receiver
// there, where it cannot vanish between the check and the delivery.

#include "clientlib/transfer/filetransstatechangedevent.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QWaitCondition>

#include <atomic>
#include <memory>
#include <vector>

class EventRelay;
class QThreadPool;

// One job: copied into and out of the queue.
struct TransTask
{
    // SDK connection of the server to transfer with; a task without one (<= 0) is dropped.
    int clientHandle = 0;
    // (local file, remote file) pairs, transferred in this order.
    QList<QPair<QString, QString>> fileList;
    // 0 downloads (remote to local), any other value uploads.
    TransType transType = TransDownload;
    // Events go here while it exists; one destroyed meanwhile gets nothing.
    // It must stay in the thread it lives in when the task is queued.
    QPointer<QObject> receiver;
    // Handed back unchanged in every event; never read, owned or freed here.
    void *userData = nullptr;
    // The queue's key, chosen by the caller; lower ids are taken first.
    int taskId = 0;
    // Attempts this task still has, counting the one about to run.
    int attemptsLeft = 3;
    // Seconds one file may take, counted from its open.
    int timeout = 3;
};

class DAXClientFileTranser
{
public:
    class FileTransThread;

    // Figures the tests shrink; the defaults are the service's own.
    struct Tuning
    {
        int workers = 30;           // read once, when the instance is made
        int queueLimit = 80000;     // more queued tasks than this are dropped on the next add
        int progressAfterMs = 5000; // a file posts progress only after waiting this long
    };
    // Test hook. Call before the first instance() for the worker count to count.
    static void setTuning(const Tuning &tuning);
    static Tuning tuning();

    // The program's service, created on first use (from the GUI thread) with
    // tuning()'s worker count and destroyed with the application object (a
    // QCoreApplication post routine), which joins its workers.
    static DAXClientFileTranser *instance();
    // A service of its own with that many workers (at least one), started at
    // once; the program uses instance().
    explicit DAXClientFileTranser(int workers);
    // Stops the workers and waits for them: one in a transfer closes it and
    // ends without a final event, one in a pause or a wait wakes at once.
    virtual ~DAXClientFileTranser();

    // A task id no other caller of this process has: one counter for all
    // callers, from 0 up to 999,999 and round again.
    static int nextTaskId();
    static constexpr int kMaxTaskId = 1000000;

    // Queues the task under its id, replacing a queued task with the same id.
    // Returns the id. Any thread; the receiver, if any, must be alive during the call.
    int addTransTask(const TransTask &task);
    // Removes the queued tasks with these ids; running and unknown ones are left alone.
    void cancelTransTasks(const QList<int> &taskIds);

    // Ids waiting in the queue, ascending.
    QList<int> queuedTaskIds() const;
    // Times an idle worker woke from its wait for a task (a task queued, or
    // the stop): nothing else wakes an idle worker.
    quint64 idleWakeUps() const { return m_idleWakeUps.load(); }
    // Nothing queued and every worker waiting for a task: every event of the
    // tasks so far has been posted, and nothing more is until a task is
    // queued. Tests wait for it rather than for time.
    bool isIdle() const;

private:
    // A task with the relay of its receiver's thread (null without a receiver);
    // a task put back for another attempt keeps its relay.
    struct Queued
    {
        TransTask task;
        EventRelay *relay = nullptr;
    };

    Q_DISABLE_COPY(DAXClientFileTranser)

    static EventRelay *relayFor(QObject *receiver);
    void enqueue(const Queued &queued);
    // One failure event per file of a task that will not run.
    static void postFailures(const Queued &queued);
    // Waits until a task is queued and takes it; false when the service stops.
    bool waitForTask(Queued *queued);
    // Sleeps ms unless the service stops meanwhile; false when it stops.
    bool pause(int ms);
    bool isStopping() const { return m_stopping.load(); }
    // Marks a local file as being downloaded; false when another pass holds it.
    bool markInFlight(const QString &localFile);
    void releaseInFlight(const QString &localFile);

    // Guards the queue, the in-flight list and the waits below.
    mutable QMutex m_queueLock;
    QMap<int, Queued> m_queue;
    // Woken once per queued task: one idle worker takes it.
    QWaitCondition m_taskQueued;
    // Woken only when the service stops: ends the workers' pauses.
    QWaitCondition m_stopped;
    // Local names of downloads whose transfer is not closed yet; exact text.
    QStringList m_inFlight;
    std::atomic<bool> m_stopping{false};
    std::atomic<quint64> m_idleWakeUps{0};
    // Workers in waitForTask's wait; under m_queueLock.
    int m_waitingWorkers = 0;
    // Declared after the workers so that it is destroyed, and so joined,
    // before them.
    std::vector<std::unique_ptr<FileTransThread>> m_workers;
    std::unique_ptr<QThreadPool> m_pool;
};

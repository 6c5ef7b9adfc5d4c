/*
 * Runs queued transfer tasks one file at a time on a worker thread. addTransTask puts a copy of
 * the task in the queue, run takes it out, and transfer opens each file and waits while onReport,
 * called by the SDK, records progress in a FileState. Events go out through the relay, so the
 * receiver is touched only in the relay's thread. Two locks are in play: the one in Private guards
 * the queue, the busy flag and the current file, the one in FileState guards a single file. stop
 * takes them in that order, so transfer must not take the first while it holds the second.
 */
#include "clientlib/transfer/filetransthread.h"

#include "clientlib/transfer/eventrelay.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QQueue>
#include <QtCore/QSet>
#include <QtCore/QWaitCondition>

#include <atomic>

Q_LOGGING_CATEGORY(lcFileTransThread, "kelvane.clientlib.filetransthread")

void TransFileTask::setTaskInfo(long handle, QList<TransFile> &files, TransType type, QObject *receiver,
                                void *userData, int)
{
    // The list is copied, so the caller may change or drop its own afterwards. The time limit is
    // left alone, so setTimeOut may come before or after this call.
    m_handle = handle;
    m_files = files;
    m_type = type;
    m_receiver = receiver;
    m_userData = userData;
}

namespace {

// The state of the file being transferred, written by the SDK's callback.
struct FileState
{
    QMutex lock;
    QWaitCondition changed;
    int state = DAX_FILE_OPENED;
    qint64 bytes = 0;
};

// Called by the SDK while the file is open; it records the report and wakes the wait in transfer,
// which makes all the decisions. The byte count is taken only from progress reports, so a closing
// state leaves the last count standing.
int onReport(int, long long, DAXFileTransferState state, qint64 bytes, void *userData)
{
    auto *file = static_cast<FileState *>(userData);
    QMutexLocker lock(&file->lock);
    file->state = state;
    if (state == DAX_FILE_TRANSFERRING)
        file->bytes = bytes;
    file->changed.wakeAll();
    return 0;
}

} // namespace

class FileTransThread::Private
{
public:
    QMutex lock;
    QWaitCondition queued;
    QQueue<TransFileTask> tasks;
    // Read without the lock by a file's wait, which holds the file's lock.
    std::atomic<bool> stopping{false};
    int nextTaskId = 1;
    // Lives in the GUI thread.
    EventRelay *relay = nullptr;
    // The file under way, so that a stop can wake its wait.
    FileState *current = nullptr;
    // A task taken from the queue whose events are not all posted yet.
    bool busy = false;

    // The null check only saves making an event for a receiver already gone. It proves nothing
    // about the moment of delivery, which is why the relay gets the guarded pointer and not the
    // bare one.
    void post(const TransFileTask &task, int fileIndex, int percent, bool success, int code, bool ended)
    {
        if (task.receiverGuard().isNull())
            return;
        EventRelay::post(relay, task.receiverGuard(),
                         new FileTransStateEvent(task.taskId(), fileIndex, percent, success, code, ended,
                                                 task.userData()));
    }

    // 0 when the file was transferred whole, else the error code.
    int transfer(const TransFileTask &task, const TransFile &file, int fileIndex);
};

int FileTransThread::Private::transfer(const TransFileTask &task, const TransFile &file, int fileIndex)
{
    if (file.localFile.isEmpty() || file.remoteFile.isEmpty())
        return TelvarError::InvalidParam;
    const bool upload = task.type() != TransDownload;
    FileState state;
    long long handle = 0;
    qint64 size = 0;
    int code = 0;
    {
        // The check and the registration share one lock with stop: either the stop is seen here,
        // or stop finds the file in current and wakes it. Split apart, a stop falling between them
        // would wake nobody.
        QMutexLocker guard(&lock);
        if (stopping)
            return TelvarError::Failed;
        current = &state;
    }
    if (upload) {
        size = QFileInfo(file.localFile).size();
        code = DAX_uploadFileOpen(int(task.handle()), file.localFile.toStdString(), file.remoteFile.toStdString(),
                                  &onReport, &state, &handle);
    } else {
        code = DAX_downloadFileOpen(int(task.handle()), file.localFile.toStdString(),
                                    file.remoteFile.toStdString(), &onReport, &state, &handle, &size);
    }
    // A failed open skips both the wait and the close, and its code becomes the result. The clock
    // starts only now, so the time spent in the open call does not count against the limit.
    if (code == 0) {
        QElapsedTimer timer;
        timer.start();
        // A limit of 0 or less is raised to one second; the multiplication is done in 64 bits so
        // that a large limit does not overflow.
        const qint64 timeoutMs = qint64(qMax(1, task.timeOut())) * 1000;
        int posted = 0;
        QMutexLocker wait(&state.lock);
        for (;;) {
            // The finished states are looked at first, so a file that completes just as a stop or
            // the time limit arrives still counts as transferred.
            if (state.state == DAX_FILE_DONE || state.state == DAX_FILE_FINISHED)
                break;
            if (state.state == DAX_FILE_FAILED || state.state == DAX_FILE_CANCELLED) {
                code = TelvarError::Failed;
                break;
            }
            if (stopping) {
                code = TelvarError::Failed;
                break;
            }
            if (timer.elapsed() > timeoutMs) {
                code = TelvarError::Timeout;
                break;
            }
            // With size 200 and 50 bytes reported this gives 25, posted once because posted then
            // holds 25. An unknown or zero size gives 0, which is never above posted, so such a
            // file has no progress events. 100 is held back for the final event that run posts.
            const int percent = size > 0 ? int(state.bytes * 100 / size) : 0;
            if (percent > posted && percent < 100) {
                posted = percent;
                post(task, fileIndex, percent, false, 0, false);
            }
            // Waiting releases the file's lock so that onReport can write. The wait lasts at most
            // half a second, so the time limit is noticed even when the SDK reports nothing.
            state.changed.wait(&state.lock, QDeadlineTimer(qMin<qint64>(500, timeoutMs)));
        }
        // The lock is released before the close: a callback may be blocked on it in onReport, and
        // a close that waits for that callback would never return.
        wait.unlock();
        // Whatever ended the wait, the transfer is closed before the state
        // goes: no callback runs after this.
        if (upload)
            DAX_uploadFileClose(handle);
        else
            DAX_downloadFileClose(handle);
    }
    // current points at a local of this method, so it must be reset under the lock before the
    // method returns; stop follows the pointer under the same lock.
    QMutexLocker guard(&lock);
    current = nullptr;
    return code;
}

FileTransThread::FileTransThread() : d(new Private)
{
    // The relay belongs to the thread that constructs this object, not to the worker that run
    // executes on, and that thread is where events are handed over.
    d->relay = new EventRelay;
}

FileTransThread::~FileTransThread()
{
    // The worker must be joined before the relay goes, because run posts through it up to its end.
    stop();
    delete d->relay;
}

FileTransThread *FileTransThread::instance()
{
    static FileTransThread *thread = [] {
        auto *t = new FileTransThread;
        t->start();
        // Stopped and joined with the application object.
        qAddPostRoutine([] { delete FileTransThread::instance(); });
        return t;
    }();
    return thread;
}

void FileTransThread::stop()
{
    {
        QMutexLocker guard(&d->lock);
        // The flag is set under the queue's lock, so run cannot check it, miss the wake and then
        // sleep.
        d->stopping = true;
        d->queued.wakeAll();
        if (d->current) {
            // Taking the file's lock before waking closes the same gap in transfer: its loop has
            // either not yet read the flag or is already waiting.
            QMutexLocker state(&d->current->lock);
            d->current->changed.wakeAll();
        }
    }
    wait();
}

int FileTransThread::addTransTask(const TransFileTask &task)
{
    if (task.m_files.isEmpty() || task.m_handle <= 0 || task.m_receiver.isNull()) {
        // A refused task still ends each of its files, with -99999, so that a
        // receiver waiting for them (and owning their user data) is not left hanging.
        if (!task.m_receiver.isNull())
            for (int i = 0; i < task.m_files.size(); ++i)
                QCoreApplication::postEvent(task.m_receiver.data(),
                                            new FileTransStateEvent(-1, i + 1, -1, false, -99999, true, task.m_userData));
        return -1;
    }
    QMutexLocker guard(&d->lock);
    // The id goes into the queued copy only; the caller's task keeps its old one, so the return
    // value is the way to learn it. Ids count up from 1.
    TransFileTask queued = task;
    queued.m_taskId = d->nextTaskId++;
    d->tasks.enqueue(queued);
    d->queued.wakeOne();
    return queued.m_taskId;
}

int FileTransThread::cancelTransTasks(const QList<int> &taskIds)
{
    if (taskIds.isEmpty())
        return 0;
    QList<TransFileTask> withdrawn;
    // A page that goes withdraws all its transfers at once: a set keeps that
    // one walk of the queue.
    const QSet<int> ids(taskIds.begin(), taskIds.end());
    {
        QMutexLocker guard(&d->lock);
        // A task under way has already left the queue and so is not found. With 4, 5 and 6 queued
        // and the ids 5 and 9 given, 5 is withdrawn, 9 is passed over and the answer is 1.
        for (auto it = d->tasks.begin(); it != d->tasks.end();) {
            if (ids.contains(it->m_taskId)) {
                withdrawn << *it;
                it = d->tasks.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Posted after the lock is released, so the worker and other callers are not held up while a
    // long list of files is ended.
    for (const TransFileTask &task : withdrawn)
        for (int i = 0; i < task.m_files.size(); ++i)
            d->post(task, i + 1, -1, false, -99999, true);
    return withdrawn.size();
}

bool FileTransThread::isIdle() const
{
    QMutexLocker guard(&d->lock);
    return d->tasks.isEmpty() && !d->busy;
}

void FileTransThread::run()
{
    for (;;) {
        TransFileTask task;
        {
            QMutexLocker guard(&d->lock);
            // Cleared only on coming back for the next task, after the last one's events are
            // posted, and under the same lock as the dequeue below. isIdle therefore never sees a
            // task that is neither queued nor busy.
            d->busy = false;
            while (d->tasks.isEmpty() && !d->stopping)
                d->queued.wait(&d->lock);
            if (d->stopping)
                return;
            task = d->tasks.dequeue();
            d->busy = true;
        }
        for (int i = 0; i < task.m_files.size(); ++i) {
            const int code = d->transfer(task, task.m_files.at(i), i + 1);
            {
                // A stop ends the thread here without a final event for the file just closed, and
                // without starting the files and tasks that remain.
                QMutexLocker guard(&d->lock);
                if (d->stopping)
                    return;
            }
            if (code != 0)
                qCWarning(lcFileTransThread) << "transfer failed" << task.m_files.at(i).remoteFile << code;
            // A failed file does not end the task: its code goes out with percent -1 and the loop
            // moves on to the next file.
            d->post(task, i + 1, code == 0 ? 100 : -1, code == 0, code, true);
        }
    }
}

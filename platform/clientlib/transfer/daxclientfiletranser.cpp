#include "clientlib/transfer/daxclientfiletranser.h"

#include "clientlib/transfer/eventrelay.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutexLocker>
#include <QtCore/QRunnable>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtCore/QWaitCondition>

#include <atomic>
#include <memory>

Q_LOGGING_CATEGORY(lcFileTranser, "kelvane.common.filetranser")

namespace {

// Pauses of a worker (ms): after each task, before a task's next attempt, and
// after the server said it was busy. They spread the load; they are no polls.
constexpr int kPauseAfterTaskMs = 100;
constexpr int kPauseBeforeRetryMs = 200;
constexpr int kPauseAfterBusyMs = 1000;

std::atomic<int> g_workers{DAXClientFileTranser::Tuning().workers};
std::atomic<int> g_queueLimit{DAXClientFileTranser::Tuning().queueLimit};
std::atomic<int> g_progressAfterMs{DAXClientFileTranser::Tuning().progressAfterMs};

bool isRunning(int state)
{
    return state >= DAX_FILE_OPENED && state <= DAX_FILE_FLUSHING;
}

} // namespace

// One worker, running until its service stops. Its state block is written by
// the SDK's transfer thread through the callbacks, which wake the worker
// waiting for the file's end.
class DAXClientFileTranser::FileTransThread : public QRunnable
{
public:
    explicit FileTransThread(DAXClientFileTranser *owner) : m_owner(owner) { setAutoDelete(false); }
    void run() override;
    ~FileTransThread() override = default;
    // Wakes the worker's wait for a file's end; the service is stopping.
    void wakeForStop();

    static int uploadCallback(int reserved, long long fileHandle, DAXFileTransferState state,
                              qint64 bytes, void *userData);
    static int downloadCallback(int reserved, long long fileHandle, DAXFileTransferState state,
                                qint64 bytes, void *userData);

private:
    int onReport(long long fileHandle, int state, qint64 bytes, bool upload);
    void processTransTask();
    // True when the file ended well. *openResult is the SDK's open result (0 when none ran).
    bool transferFile(const QString &localFile, const QString &remoteFile, int fileIndex, int *openResult);
    // Waits for the opened transfer's end; true on success.
    bool waitForEnd(const QString &localFile, const QString &remoteFile, int fileIndex, qint64 size);
    void postState(int fileIndex, int percent);

    DAXClientFileTranser *m_owner;
    TransTask m_task;
    EventRelay *m_relay = nullptr;

    // State block: guarded by m_stateLock.
    QMutex m_stateLock;
    QWaitCondition m_openEnded;
    // Woken by every report of the file being transferred, and by the stop.
    QWaitCondition m_stateChanged;
    int m_state = DAX_FILE_OPENED;
    qint64 m_totalSize = 0;
    qint64 m_transferred = 0;
    int m_curTaskId = 0;
    // The SDK handle of the file being transferred; reports of any other
    // handle (a transfer given up earlier) are ignored.
    long long m_fileHandle = 0;
    // While the open call runs its handle is not known yet: reports wait for it.
    bool m_opening = false;

    QMutex m_pauseLock;
    bool m_pause = false;
};

void DAXClientFileTranser::FileTransThread::run()
{
    for (;;) {
        bool busy;
        {
            QMutexLocker lock(&m_pauseLock);
            busy = m_pause;
            m_pause = false;
        }
        if (busy && !m_owner->pause(kPauseAfterBusyMs))
            return;
        Queued next;
        if (!m_owner->waitForTask(&next))
            return;
        m_task = next.task;
        m_relay = next.relay;
        processTransTask();
        if (!m_owner->pause(kPauseAfterTaskMs))
            return;
    }
}

void DAXClientFileTranser::FileTransThread::wakeForStop()
{
    // Under the lock, so that a worker about to wait sees the stop first.
    QMutexLocker lock(&m_stateLock);
    m_stateChanged.wakeAll();
}

void DAXClientFileTranser::FileTransThread::postState(int fileIndex, int percent)
{
    // Only a shortcut for receivers already gone: the receiver may still go
    // right after this test, which is why the event goes to the relay, whose
    // check in the receiver's thread is the one that counts.
    if (!m_relay || m_task.receiver.isNull())
        return;
    EventRelay::post(m_relay, m_task.receiver,
                     new FileTransStateChangedEvent(m_task.transType, m_task.taskId, m_task.fileList.size(),
                                                    fileIndex, percent, m_task.userData));
}

void DAXClientFileTranser::FileTransThread::processTransTask()
{
    qCDebug(lcFileTranser) << "TransTask::processTransTask()";
    if (m_task.fileList.isEmpty()) {
        qCDebug(lcFileTranser) << "TransTask::run recv invalidate task!";
        return;
    }
    if (m_task.clientHandle <= 0) {
        qCDebug(lcFileTranser) << "TransTask::run clientHandle is invalidate!!" << m_task.clientHandle
                               << "transType " << int(m_task.transType);
        for (int i = 1; i <= m_task.fileList.size(); ++i)
            postState(i, -1);
        return;
    }
    for (int i = 1; i <= m_task.fileList.size(); ++i) {
        const QString localFile = m_task.fileList.at(i - 1).first;
        const QString remoteFile = m_task.fileList.at(i - 1).second;
        {
            QMutexLocker lock(&m_stateLock);
            m_state = DAX_FILE_OPENED;
            m_totalSize = 0;
            m_transferred = 0;
            m_curTaskId = m_task.taskId;
            m_fileHandle = 0;
        }
        int openResult = 0;
        const bool ok = transferFile(localFile, remoteFile, i, &openResult);
        // A stopping service reports nothing more and tries nothing again.
        if (m_owner->isStopping())
            return;
        if (openResult == TelvarError::Busy) {
            QMutexLocker lock(&m_pauseLock);
            m_pause = true;
        }
        if (!ok && m_task.attemptsLeft - 1 > 0) {
            qCCritical(lcFileTranser).noquote()
                    << QStringLiteral("TransTask::run trans failed,file: %1,try again,times: %2,taskid:%3")
                               .arg(localFile).arg(m_task.attemptsLeft - 1).arg(m_task.taskId);
            if (!m_owner->pause(kPauseBeforeRetryMs))
                return;
            --m_task.attemptsLeft;
            m_owner->enqueue({m_task, m_relay});
            return;
        }
        postState(i, ok ? 100 : -1);
    }
}

bool DAXClientFileTranser::FileTransThread::transferFile(const QString &localFile, const QString &remoteFile,
                                                         int fileIndex, int *openResult)
{
    if (localFile.isEmpty() || remoteFile.isEmpty()) {
        qCCritical(lcFileTranser) << "TransTask::run trans failed! filename is null";
        return false;
    }
    const std::string local = localFile.toUtf8().toStdString();
    const std::string remote = remoteFile.toUtf8().toStdString();
    const bool upload = m_task.transType != TransDownload;
    long long handle = 0;
    qint64 size = 0;
    if (upload) {
        const QFileInfo info(localFile);
        if (!info.isFile()) {
            qCCritical(lcFileTranser) << "TransTask::run trans failed! file to upload not exist!" << localFile;
            return false;
        }
        size = info.size();
        {
            QMutexLocker lock(&m_stateLock);
            m_opening = true;
        }
        *openResult = DAX_uploadFileOpen(m_task.clientHandle, local, remote, &FileTransThread::uploadCallback,
                                         this, &handle);
    } else {
        const QFileInfo info(localFile);
        if (info.exists() && info.size() > 0) {
            qCDebug(lcFileTranser) << "DAXClientFileTranser::file exsits" << localFile;
            return true;
        }
        if (!m_owner->markInFlight(localFile)) {
            qCDebug(lcFileTranser) << "DAXClientFileTranser::isTransing" << localFile;
            return false;
        }
        qCCritical(lcFileTranser) << "DAXClientFileTranser::FileTransThread DAX_downloadFileOpen start!! "
                                  << static_cast<void *>(this) << " localFileName " << localFile
                                  << " remoteFileName " << remoteFile;
        {
            QMutexLocker lock(&m_stateLock);
            m_opening = true;
        }
        *openResult = DAX_downloadFileOpen(m_task.clientHandle, local, remote,
                                           &FileTransThread::downloadCallback, this, &handle, &size);
    }
    {
        QMutexLocker lock(&m_stateLock);
        m_opening = false;
        if (*openResult == 0)
            m_fileHandle = handle;
        m_openEnded.wakeAll();
    }
    bool ok = false;
    if (*openResult != 0) {
        qCCritical(lcFileTranser) << (upload ? "TransTask::run DAX_uploadFileOpen failed!"
                                             : "TransTask::run DAX_downloadFileOpen failed!")
                                  << localFile << *openResult;
    } else {
        if (upload)
            qCDebug(lcFileTranser) << "TransTask::run clientHandle start upload file !!"
                                   << " localFileName " << localFile << " remoteFileName " << remoteFile;
        ok = waitForEnd(localFile, remoteFile, fileIndex, size);
        // Whatever ended the wait (success, failure, cancel, timeout), the
        // transfer is closed before the worker moves on: a transfer given up
        // after the timeout stops, its partial download is removed by the SDK,
        // and no report of it can come later. Closing one the callback closed
        // already is a harmless no-op.
        if (upload)
            DAX_uploadFileClose(handle);
        else
            DAX_downloadFileClose(handle);
        QMutexLocker lock(&m_stateLock);
        m_fileHandle = 0;
    }
    // The transfer is closed, so the local file is no longer being written.
    if (!upload)
        m_owner->releaseInFlight(localFile);
    return ok;
}

bool DAXClientFileTranser::FileTransThread::waitForEnd(const QString &localFile, const QString &remoteFile,
                                                       int fileIndex, qint64 size)
{
    QMutexLocker lock(&m_stateLock);
    m_totalSize = size;
    QElapsedTimer timer;
    timer.start();
    const qint64 timeoutMs = qint64(m_task.timeout) * 1000;
    int postedPercent = 0;
    for (;;) {
        if (m_owner->isStopping())
            return false;
        const int state = m_state;
        if (state == DAX_FILE_CANCELLED) {
            qCDebug(lcFileTranser) << "TransTask::run transTaskCanceled!";
            return false;
        }
        if (state == DAX_FILE_DONE || state == DAX_FILE_FINISHED) {
            qCDebug(lcFileTranser) << "TransTask::run clientHandle file trans success"
                                   << " localFileName " << localFile << " remoteFileName " << remoteFile;
            return true;
        }
        if (!isRunning(state)) {
            qCDebug(lcFileTranser) << "TransTask::run clientHandle file trans failed"
                                   << " localFileName " << localFile << " remoteFileName " << remoteFile;
            return false;
        }
        const qint64 elapsed = timer.elapsed();
        if (elapsed > timeoutMs) {
            qCDebug(lcFileTranser) << "TransTask::run clientHandle file transe timeout"
                                   << " localFileName " << localFile << " remoteFileName " << remoteFile;
            return false;
        }
        // A file that takes long shows its progress: each new percent once,
        // from the threshold on (read at every wake, as tests change it).
        const qint64 progressAfterMs = g_progressAfterMs.load();
        const qint64 transferred = m_transferred;
        const qint64 total = m_totalSize;
        if (elapsed > progressAfterMs && total > 0 && transferred > 0 && transferred < total
            && !m_task.receiver.isNull()) {
            const int percent = int(double(transferred) / double(total) * 100.0);
            if (percent > postedPercent) {
                postedPercent = percent;
                qCDebug(lcFileTranser) << "TransTask::run clientHandle file transing " << remoteFile << "percent"
                                       << percent;
                lock.unlock();
                postState(fileIndex, percent);
                lock.relock();
                continue; // a report may have come meanwhile
            }
        }
        // Asleep until the next report, the stop, the timeout, or the moment
        // the progress threshold passes.
        qint64 wakeInMs = timeoutMs - elapsed + 1;
        if (elapsed <= progressAfterMs)
            wakeInMs = qMin(wakeInMs, progressAfterMs - elapsed + 1);
        m_stateChanged.wait(&m_stateLock, QDeadlineTimer(wakeInMs));
    }
}

int DAXClientFileTranser::FileTransThread::onReport(long long fileHandle, int state, qint64 bytes, bool upload)
{
    bool stored = false;
    bool foreign = false;
    {
        QMutexLocker lock(&m_stateLock);
        // The SDK may report before the open call has handed the handle back.
        while (m_opening && fileHandle != m_fileHandle)
            m_openEnded.wait(&m_stateLock);
        if (fileHandle == m_fileHandle && m_state != DAX_FILE_CANCELLED) {
            m_transferred = bytes;
            m_state = state;
            stored = true;
            m_stateChanged.wakeAll();
            if (state == DAX_FILE_FINISHED)
                qCCritical(lcFileTranser) << "DAXClientFileTranser::FileTransThread Finished!! "
                                          << static_cast<void *>(this);
        }
        // Reports of another handle belong to a transfer this worker gave up;
        // when such a transfer ends, nobody else will close it.
        foreign = fileHandle != m_fileHandle;
    }
    if ((stored || foreign) && (state == DAX_FILE_DONE || state == DAX_FILE_FAILED)) {
        if (upload)
            DAX_uploadFileClose(fileHandle);
        else
            DAX_downloadFileClose(fileHandle);
    }
    return 0;
}

int DAXClientFileTranser::FileTransThread::uploadCallback(int, long long fileHandle, DAXFileTransferState state,
                                                          qint64 bytes, void *userData)
{
    if (!userData) {
        qCDebug(lcFileTranser) << "fileDownloadCallbackFun failed! p_pszUserData is null";
        DAX_uploadFileClose(fileHandle);
        return 0;
    }
    return static_cast<FileTransThread *>(userData)->onReport(fileHandle, state, bytes, true);
}

int DAXClientFileTranser::FileTransThread::downloadCallback(int, long long fileHandle, DAXFileTransferState state,
                                                            qint64 bytes, void *userData)
{
    if (!userData) {
        qCDebug(lcFileTranser) << "fileDownloadCallbackFun failed! p_pszUserData is null";
        DAX_downloadFileClose(fileHandle);
        return 0;
    }
    return static_cast<FileTransThread *>(userData)->onReport(fileHandle, state, bytes, false);
}

void DAXClientFileTranser::setTuning(const Tuning &tuning)
{
    g_workers = tuning.workers;
    g_queueLimit = tuning.queueLimit;
    g_progressAfterMs = tuning.progressAfterMs;
}

DAXClientFileTranser::Tuning DAXClientFileTranser::tuning()
{
    Tuning t;
    t.workers = g_workers;
    t.queueLimit = g_queueLimit;
    t.progressAfterMs = g_progressAfterMs;
    return t;
}

namespace {
QBasicMutex g_instanceLock;
DAXClientFileTranser *g_instance = nullptr;

// Runs in the application object's destructor: the event loop is over and
// the SDK is still there to close transfers under way.
void destroyInstance()
{
    QMutexLocker lock(&g_instanceLock);
    delete g_instance;
    g_instance = nullptr;
}
} // namespace

DAXClientFileTranser *DAXClientFileTranser::instance()
{
    QMutexLocker lock(&g_instanceLock);
    if (!g_instance) {
        g_instance = new DAXClientFileTranser(g_workers.load());
        qAddPostRoutine(destroyInstance);
    }
    return g_instance;
}

DAXClientFileTranser::DAXClientFileTranser(int workers) : m_pool(new QThreadPool)
{
    workers = qMax(1, workers);
    // A pool of the service's own: the workers hold their threads until the
    // service stops, which the process-wide pool must not lose.
    m_pool->setMaxThreadCount(workers);
    m_pool->setExpiryTimeout(-1);
    m_workers.reserve(size_t(workers));
    for (int i = 0; i < workers; ++i) {
        m_workers.emplace_back(new FileTransThread(this));
        m_pool->start(m_workers.back().get());
    }
}

DAXClientFileTranser::~DAXClientFileTranser()
{
    {
        QMutexLocker lock(&m_queueLock);
        m_stopping = true;
        m_taskQueued.wakeAll();
        m_stopped.wakeAll();
    }
    for (const auto &worker : m_workers)
        worker->wakeForStop();
    m_pool->waitForDone();
}

EventRelay *DAXClientFileTranser::relayFor(QObject *receiver)
{
    QThread *thread = receiver ? receiver->thread() : nullptr;
    if (!thread)
        return nullptr;
    // Never destroyed: a thread may end (and call the hook below) while
    // statics are being torn down at exit.
    static QMutex *const lock = new QMutex;
    static QHash<QThread *, EventRelay *> *const relays = new QHash<QThread *, EventRelay *>;
    QMutexLocker locker(lock);
    EventRelay *&relay = (*relays)[thread];
    if (!relay) {
        relay = new EventRelay;
        // Pushing an object to another thread is allowed from its own thread,
        // which is this one until the move.
        if (thread != QThread::currentThread())
            relay->moveToThread(thread);
        // A later thread may get the address of a destroyed one: it must get a
        // relay of its own. The old relay stays, as workers may still hold it;
        // that is one small object per thread that ever had receivers.
        QObject::connect(thread, &QObject::destroyed, [thread] {
            QMutexLocker again(lock);
            relays->remove(thread);
        });
    }
    return relay;
}

int DAXClientFileTranser::addTransTask(const TransTask &task)
{
    enqueue({task, relayFor(task.receiver.data())});
    return task.taskId;
}

void DAXClientFileTranser::enqueue(const Queued &queued)
{
    const TransTask &task = queued.task;
    qCDebug(lcFileTranser) << "DAXClientFileTranser::addTransTask() taskid=" << task.taskId;
    QList<Queued> dropped;
    {
        QMutexLocker lock(&m_queueLock);
        if (m_queue.size() > g_queueLimit.load()) {
            qCWarning(lcFileTranser) << "DAXClientFileTranser::addTransTask clear task  in cache" << m_queue.size();
            dropped = m_queue.values();
            m_queue.clear();
        }
        const auto replaced = m_queue.constFind(task.taskId);
        if (replaced != m_queue.constEnd())
            dropped << replaced.value();
        m_queue.insert(task.taskId, queued);
        m_taskQueued.wakeOne();
    }
    // A dropped task still ends for its receiver: one failure per file, so
    // that nobody waits for a transfer that will never run.
    for (const Queued &gone : qAsConst(dropped))
        postFailures(gone);
}

void DAXClientFileTranser::postFailures(const Queued &queued)
{
    const TransTask &task = queued.task;
    if (!queued.relay || task.receiver.isNull())
        return;
    for (int i = 1; i <= task.fileList.size(); ++i)
        EventRelay::post(queued.relay, task.receiver,
                         new FileTransStateChangedEvent(task.transType, task.taskId, task.fileList.size(), i, -1,
                                                        task.userData));
}

int DAXClientFileTranser::nextTaskId()
{
    static std::atomic<int> counter{0};
    int id = counter.load();
    int next;
    do {
        if (id >= kMaxTaskId)
            id = 0;
        next = id + 1;
    } while (!counter.compare_exchange_weak(id, next));
    return id;
}

void DAXClientFileTranser::cancelTransTasks(const QList<int> &taskIds)
{
    for (int id : taskIds) {
        QMutexLocker lock(&m_queueLock);
        m_queue.remove(id);
    }
}

QList<int> DAXClientFileTranser::queuedTaskIds() const
{
    QMutexLocker lock(&m_queueLock);
    return m_queue.keys();
}

bool DAXClientFileTranser::isIdle() const
{
    QMutexLocker lock(&m_queueLock);
    return m_queue.isEmpty() && m_waitingWorkers == int(m_workers.size());
}

bool DAXClientFileTranser::waitForTask(Queued *queued)
{
    QMutexLocker lock(&m_queueLock);
    for (;;) {
        if (m_stopping)
            return false;
        if (!m_queue.isEmpty()) {
            auto first = m_queue.begin();
            *queued = first.value();
            m_queue.erase(first);
            if (!queued->task.fileList.isEmpty())
                return true;
            continue; // a task without files is dropped
        }
        ++m_waitingWorkers;
        m_taskQueued.wait(&m_queueLock);
        --m_waitingWorkers;
        ++m_idleWakeUps;
    }
}

bool DAXClientFileTranser::pause(int ms)
{
    QMutexLocker lock(&m_queueLock);
    QDeadlineTimer deadline(ms);
    while (!m_stopping && !deadline.hasExpired())
        m_stopped.wait(&m_queueLock, deadline);
    return !m_stopping;
}

bool DAXClientFileTranser::markInFlight(const QString &localFile)
{
    QMutexLocker lock(&m_queueLock);
    if (m_inFlight.contains(localFile))
        return false;
    m_inFlight << localFile;
    return true;
}

void DAXClientFileTranser::releaseInFlight(const QString &localFile)
{
    QMutexLocker lock(&m_queueLock);
    m_inFlight.removeOne(localFile);
}

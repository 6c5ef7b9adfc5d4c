#include "clientlib/core/filerequest.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/core/private/pendingtickets_p.h"
#include "clientlib/transfer/daxclientfiletranser.h"
#include "clientlib/transfer/filetransthread.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <utility>
#include <memory>

Q_LOGGING_CATEGORY(lcFileRequest, "kelvane.clientlib.filerequest")

namespace {

class FileReceiver;

// One per thread that asks: the receiver of the services' reports for the
// transfers of that thread's requests. A transfer is one task of a service;
// each of its files has the requests waiting for it (a reused download may
// have several). A transfer nobody waits for any more is withdrawn.
class FileHub : public QObject
{
public:
    static FileHub *current();

    struct Waiter
    {
        QPointer<FileReceiver> receiver;
        int index; // the file's place in the receiver's task
    };
    struct Transfer
    {
        FileTask::Service service = FileTask::Service::Thread;
        int serviceId = 0;
        bool reuse = false;
        QStringList locals;
        QVector<QList<Waiter>> waiters;
        int open = 0;
    };

    // Queues the files; each ends for its receiver through fileEnded().
    void start(FileReceiver *receiver, const FileTask &task, bool upload);
    void forget(FileReceiver *receiver, const QList<quintptr> &keys);
    // Withdrawals between the two are handed to their service in one call,
    // so that the transfer thread never starts one of them in between (a
    // context that cancels all it asked).
    void holdWithdrawals() { ++m_holding; }
    void releaseWithdrawals();

protected:
    bool event(QEvent *event) override;

private:
    void fileEnded(quintptr key, int index, int code);
    void progress(quintptr key, int index, int percent);
    void withdraw(const Transfer &transfer);

    QHash<quintptr, Transfer> m_transfers;
    // Reused downloads under way: local file -> (transfer, its file).
    QHash<QString, QPair<quintptr, int>> m_inFlight;
    quintptr m_nextKey = 0;
    int m_holding = 0;
    QList<int> m_heldThread;
    QList<int> m_heldQueued;
};

// One per request: a child of the context, so it dies with the page.
class FileReceiver : public QObject
{
public:
    FileReceiver(QObject *context, FileRequest::Ticket ticket, int files, FileRequest::Done done,
                 FileRequest::Failed failed, FileRequest::Progress progress)
        : QObject(context), m_ticket(ticket), m_codes(files, kOpen), m_open(files), m_done(std::move(done)),
          m_failed(std::move(failed)), m_progress(std::move(progress))
    {
    }
    ~FileReceiver() override;

    FileRequest::Ticket ticket() const { return m_ticket; }
    bool pending() const { return !m_finished; }
    void waitFor(quintptr key) { m_keys << key; }

    // A file's end; the last one runs the callback. Returns at once after
    // it: the callback may have destroyed this object.
    void fileEnded(int index, int code)
    {
        if (m_finished || index < 0 || index >= m_codes.size() || m_codes.at(index) != kOpen)
            return;
        m_codes[index] = code;
        if (--m_open > 0)
            return;
        finish();
    }
    // Ends a file with code later: never inside the call that started the
    // request.
    void endLater(int index, int code)
    {
        QPointer<FileReceiver> self(this);
        QMetaObject::invokeMethod(
                this, [self, index, code] {
                    if (self)
                        self->fileEnded(index, code);
                },
                Qt::QueuedConnection);
    }
    void progress(int index, int percent)
    {
        if (!m_finished && m_progress && percent > 0 && percent < 100)
            m_progress(index, percent);
    }
    void drop();

private:
    void finish();
    void release();

    // A file's code while it has not ended (codes are 0 or negative).
    static constexpr int kOpen = 1;
    FileRequest::Ticket m_ticket;
    QVector<int> m_codes;
    int m_open;
    bool m_finished = false;
    QList<quintptr> m_keys;
    FileRequest::Done m_done;
    FileRequest::Failed m_failed;
    FileRequest::Progress m_progress;
};

using PendingTransfers = PendingTickets<FileReceiver>;

bool isQtResource(const QString &path)
{
    return path.startsWith(QLatin1String(":/"));
}

bool inCache(const QString &local)
{
    const QFileInfo info(local);
    return info.isFile() && info.size() > 0;
}

FileReceiver::~FileReceiver()
{
    release();
}

void FileReceiver::release()
{
    PendingTransfers::remove(m_ticket);
    if (!m_keys.isEmpty()) {
        const QList<quintptr> keys = m_keys;
        m_keys.clear();
        FileHub::current()->forget(this, keys);
    }
}

void FileReceiver::drop()
{
    m_finished = true;
    m_done = nullptr;
    m_failed = nullptr;
    m_progress = nullptr;
    release();
    deleteLater();
}

void FileReceiver::finish()
{
    m_finished = true;
    release();
    deleteLater();
    auto done = std::move(m_done);
    auto failed = std::move(m_failed);
    m_progress = nullptr;
    const FileResult result(m_codes);
    const int code = result.firstError();
    if (code == 0) {
        if (done)
            done();
    } else if (failed) {
        failed(FileRequestError(code, result));
    }
}

FileHub *FileHub::current()
{
    thread_local std::unique_ptr<FileHub> hub;
    if (!hub)
        hub.reset(new FileHub);
    return hub.get();
}

void FileHub::start(FileReceiver *receiver, const FileTask &task, bool upload)
{
    const int handle = task.clientHandle > 0 ? task.clientHandle : ClientSession::getCurClientHandle();
    const bool reuse = task.reuse && !upload;
    const quintptr key = ++m_nextKey;
    Transfer transfer;
    transfer.service = task.service;
    transfer.reuse = reuse;
    // What the service moves for this request, in the task's order.
    QList<QPair<QString, QString>> moved;
    for (int i = 0; i < task.files.size(); ++i) {
        const FileTask::File &file = task.files.at(i);
        if (file.local.isEmpty() || file.remote.isEmpty()) {
            // A path the cache refused: the file fails, as its transfer would.
            receiver->endLater(i, TelvarError::InvalidParam);
            continue;
        }
        if (reuse) {
            if (isQtResource(file.local) || inCache(file.local)) {
                receiver->endLater(i, 0);
                continue;
            }
            const auto inFlight = m_inFlight.constFind(file.local);
            if (inFlight != m_inFlight.constEnd()) {
                m_transfers[inFlight->first].waiters[inFlight->second].append(Waiter{receiver, i});
                receiver->waitFor(inFlight->first);
                continue;
            }
            const int twice = transfer.locals.indexOf(file.local);
            if (twice >= 0) {
                transfer.waiters[twice].append(Waiter{receiver, i});
                continue;
            }
        }
        moved << qMakePair(file.local, file.remote);
        transfer.locals << file.local;
        transfer.waiters.append({Waiter{receiver, i}});
    }
    if (moved.isEmpty())
        return;
    if (handle <= 0) {
        for (const QList<Waiter> &file : qAsConst(transfer.waiters))
            for (const Waiter &w : file)
                receiver->endLater(w.index, TelvarError::NotLoggedIn);
        return;
    }
    transfer.open = moved.size();
    if (reuse)
        for (int n = 0; n < moved.size(); ++n)
            m_inFlight.insert(moved.at(n).first, qMakePair(key, n));
    receiver->waitFor(key);

    if (task.service == FileTask::Service::Thread) {
        // The transfer thread hands its reports to the GUI thread.
        Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
        QList<TransFile> files;
        for (const auto &m : qAsConst(moved))
            files << TransFile{m.first, m.second};
        TransFileTask inner;
        inner.setTaskInfo(handle, files, upload ? TransUpload : TransDownload, this, reinterpret_cast<void *>(key), 0);
        if (task.timeoutSeconds > 0)
            inner.setTimeOut(task.timeoutSeconds);
        m_transfers.insert(key, transfer);
        // A refused task still ends each of its files, as a failure.
        const int id = FileTransThread::instance()->addTransTask(inner);
        const auto it = m_transfers.find(key);
        if (it != m_transfers.end())
            it->serviceId = id;
    } else {
        TransTask inner;
        inner.clientHandle = handle;
        inner.fileList = moved;
        inner.transType = upload ? TransUpload : TransDownload;
        inner.receiver = this;
        inner.userData = reinterpret_cast<void *>(key);
        inner.taskId = DAXClientFileTranser::nextTaskId();
        inner.attemptsLeft = std::max(1, task.attempts);
        if (task.timeoutSeconds > 0)
            inner.timeout = task.timeoutSeconds;
        transfer.serviceId = inner.taskId;
        m_transfers.insert(key, transfer);
        DAXClientFileTranser::instance()->addTransTask(inner);
    }
}

bool FileHub::event(QEvent *event)
{
    if (event->type() != FileTransStateEvent::EventType)
        return QObject::event(event);
    if (auto *state = dynamic_cast<FileTransStateEvent *>(event)) {
        const quintptr key = reinterpret_cast<quintptr>(state->getUserData());
        const int index = state->getFileIndex() - 1;
        if (state->isEnded())
            fileEnded(key, index, state->isSuccess() ? 0 : (state->getErrorCode() != 0 ? state->getErrorCode()
                                                                                        : int(TelvarError::Failed)));
        else
            progress(key, index, state->getPercent());
    } else if (auto *queued = dynamic_cast<FileTransStateChangedEvent *>(event)) {
        const quintptr key = reinterpret_cast<quintptr>(queued->getUserData());
        const int index = queued->getFileIndex() - 1;
        if (queued->getPercent() == 100)
            fileEnded(key, index, 0);
        else if (queued->getPercent() < 0)
            fileEnded(key, index, TelvarError::Failed);
        else
            progress(key, index, queued->getPercent());
    }
    return true;
}

void FileHub::progress(quintptr key, int index, int percent)
{
    const auto it = m_transfers.constFind(key);
    if (it == m_transfers.constEnd() || index < 0 || index >= it->waiters.size())
        return;
    const QList<Waiter> waiters = it->waiters.at(index);
    for (const Waiter &w : waiters)
        if (w.receiver)
            w.receiver->progress(w.index, percent);
}

void FileHub::fileEnded(quintptr key, int index, int code)
{
    const auto it = m_transfers.find(key);
    if (it == m_transfers.end() || index < 0 || index >= it->waiters.size())
        return;
    const QList<Waiter> waiters = it->waiters.at(index);
    it->waiters[index].clear();
    if (it->reuse) {
        const QString local = it->locals.at(index);
        m_inFlight.remove(local);
        // A failed file leaves nothing that could pass for a cached one.
        if (code != 0)
            QFile::remove(local);
    }
    if (--it->open <= 0)
        m_transfers.erase(it);
    if (code != 0)
        qCDebug(lcFileRequest) << "file ended with" << code;
    // The callbacks may start or forget transfers: nothing of the table is
    // held across them.
    for (const Waiter &w : waiters)
        if (w.receiver)
            w.receiver->fileEnded(w.index, code);
}

void FileHub::forget(FileReceiver *receiver, const QList<quintptr> &keys)
{
    for (const quintptr key : keys) {
        const auto it = m_transfers.find(key);
        if (it == m_transfers.end())
            continue;
        bool waited = false;
        for (QList<Waiter> &file : it->waiters) {
            for (auto w = file.begin(); w != file.end();) {
                if (w->receiver.isNull() || w->receiver == receiver)
                    w = file.erase(w);
                else
                    ++w;
            }
            waited = waited || !file.isEmpty();
        }
        if (waited)
            continue;
        const Transfer transfer = it.value();
        m_transfers.erase(it);
        if (transfer.reuse)
            for (const QString &local : transfer.locals)
                if (m_inFlight.value(local).first == key)
                    m_inFlight.remove(local);
        withdraw(transfer);
    }
}

void FileHub::withdraw(const Transfer &transfer)
{
    if (transfer.serviceId <= 0)
        return;
    QList<int> &held = transfer.service == FileTask::Service::Thread ? m_heldThread : m_heldQueued;
    held << transfer.serviceId;
    if (m_holding == 0)
        releaseWithdrawals();
}

void FileHub::releaseWithdrawals()
{
    if (m_holding > 0 && --m_holding > 0)
        return;
    const QList<int> thread = std::exchange(m_heldThread, {});
    const QList<int> queued = std::exchange(m_heldQueued, {});
    // Not started: taken out of the queue; under way: it ends unseen.
    if (!thread.isEmpty())
        FileTransThread::instance()->cancelTransTasks(thread);
    if (!queued.isEmpty())
        DAXClientFileTranser::instance()->cancelTransTasks(queued);
}

FileRequest::Ticket startTransfer(const FileTask &task, QObject *context, FileRequest::Done done,
                                  FileRequest::Failed failed, FileRequest::Progress progress, bool upload)
{
    Q_ASSERT(context);
    Q_ASSERT(context->thread() == QThread::currentThread());
    const FileRequest::Ticket ticket = PendingTransfers::next();
    const int files = std::max(1, int(task.files.size()));
    auto *receiver = new FileReceiver(context, ticket, files, std::move(done), std::move(failed), std::move(progress));
    PendingTransfers::add(ticket, receiver);
    if (task.files.isEmpty())
        receiver->endLater(0, TelvarError::InvalidParam);
    else
        FileHub::current()->start(receiver, task, upload);
    return ticket;
}

} // namespace

FileTask FileTask::file(const QString &local, const QString &remote, int clientHandle)
{
    FileTask task;
    task.files << File{local, remote};
    task.clientHandle = clientHandle;
    return task;
}

int FileResult::firstError() const
{
    for (int code : m_codes)
        if (code != 0)
            return code;
    return 0;
}

FileRequest::Ticket FileRequest::download(const FileTask &task, QObject *context, Done done, Failed failed,
                                          Progress progress)
{
    return startTransfer(task, context, std::move(done), std::move(failed), std::move(progress), false);
}

FileRequest::Ticket FileRequest::upload(const FileTask &task, QObject *context, Done done, Failed failed,
                                        Progress progress)
{
    return startTransfer(task, context, std::move(done), std::move(failed), std::move(progress), true);
}

void FileRequest::cancel(Ticket ticket)
{
    PendingTransfers::cancel(ticket);
}

void FileRequest::cancelAll(const QObject *context)
{
    // The receivers among the context's children (it owns other objects
    // too; FileReceiver has no meta-object of its own to find it by).
    QList<FileReceiver *> receivers;
    for (QObject *child : context->children())
        if (auto *receiver = dynamic_cast<FileReceiver *>(child))
            receivers << receiver;
    FileHub *hub = FileHub::current();
    hub->holdWithdrawals();
    for (FileReceiver *receiver : receivers)
        if (receiver->pending())
            receiver->drop();
    hub->releaseWithdrawals();
}

int FileRequest::pendingCount(const QObject *context)
{
    int count = 0;
    for (QObject *child : context->children())
        if (auto *receiver = dynamic_cast<FileReceiver *>(child))
            count += receiver->pending() ? 1 : 0;
    return count;
}

#include "clientlib/ailive/fliedatatransfer.h"

#include "clientlib/transfer/filetransthread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtCore/QThread>

#include <algorithm>

namespace {

constexpr int kNoTask = -99999;

bool isResource(const QString &path)
{
    return path.startsWith(QLatin1String(":/"));
}

bool cached(const QString &local)
{
    const QFileInfo info(local);
    return info.isFile() && info.size() > 0;
}

} // namespace

FlieDataTransTask::FlieDataTransTask(bool) {}

void FlieDataTransTask::setTaskInfo(long handle, const QList<TransFilePath> &files, int type, QObject *receiver,
                                    void *userData, int position)
{
    m_handle = handle;
    m_files = files;
    m_type = type;
    m_receiver = receiver;
    m_userData = userData;
    m_position = position;
}

// Takes the transfer thread's per-file events in the GUI thread and turns
// them into the task's events.
// Takes the transfer thread's per-file events in the GUI thread and turns
// them into the task's events. A file another task is fetching already is
// waited for rather than fetched twice into the same place.
class FlieDataTransfer::Private : public QObject
{
public:
    struct Running
    {
        int id = 0;
        QPointer<QObject> receiver;
        void *userData = nullptr;
        // The files this task fetches, in the inner task's order.
        QStringList fetched;
        int files = 0;
        int done = 0;
        bool failed = false;
    };

    bool event(QEvent *event) override
    {
        if (event->type() != FileTransStateEvent::EventType)
            return QObject::event(event);
        auto *e = dynamic_cast<FileTransStateEvent *>(event);
        auto *running = e ? static_cast<Running *>(e->getUserData()) : nullptr;
        if (!running || !e->isEnded())
            return true;
        const int index = e->getFileIndex() - 1;
        const QString path = index >= 0 && index < running->fetched.size() ? running->fetched.at(index) : QString();
        const QVector<int> waiting = path.isEmpty() ? QVector<int>() : m_inFlight.take(path);
        // A failed file leaves nothing that could pass for a cached one.
        if (!e->isSuccess() && !path.isEmpty())
            QFile::remove(path);
        const bool last = index >= running->fetched.size() - 1;
        if (m_running.contains(running->id))
            fileEnded(running, e->isSuccess());
        for (const int id : waiting)
            if (Running *w = m_running.value(id))
                fileEnded(w, e->isSuccess());
        if (last && m_ended.remove(running))
            delete running;
        return true;
    }

    void fileEnded(Running *r, bool success)
    {
        ++r->done;
        if (!success)
            r->failed = true;
        if (r->done < r->files)
            post(*r, 100 * r->done / r->files, true, false);
        else
            finish(r);
    }

    void post(const Running &r, int percent, bool success, bool ended) const
    {
        if (!r.receiver)
            return;
        auto *out = new FileTransStateEvent(r.id, r.done, percent, success, success ? 0 : -1, ended, r.userData);
        out->setTransType(0);
        QCoreApplication::postEvent(r.receiver.data(), out);
    }

    void finish(Running *r)
    {
        post(*r, r->failed ? -1 : 100, !r->failed, true);
        m_running.remove(r->id);
        // Its inner task may still report files others wait for: the record
        // stays until then.
        if (r->fetched.isEmpty())
            delete r;
        else
            m_ended.insert(r);
    }

    int nextId = 0;
    QHash<int, Running *> m_running;
    QHash<QString, QVector<int>> m_inFlight;
    QSet<Running *> m_ended;
};

FlieDataTransfer *FlieDataTransfer::getInstance()
{
    static FlieDataTransfer *one = new FlieDataTransfer;
    return one;
}

FlieDataTransfer::FlieDataTransfer() : d(new Private)
{
    d->moveToThread(QCoreApplication::instance()->thread());
}

FlieDataTransfer::~FlieDataTransfer()
{
    qDeleteAll(d->m_running);
    qDeleteAll(d->m_ended);
}

int FlieDataTransfer::pendingCount() const
{
    return d->m_running.size();
}

int FlieDataTransfer::addTransTask(const FlieDataTransTask &task)
{
    if (task.files().isEmpty() || !task.receiver() || task.type() != 0)
        return kNoTask;
    auto *running = new Private::Running;
    running->id = ++d->nextId;
    running->receiver = task.receiver();
    running->userData = task.userData();
    QList<TransFile> fetch;
    QStringList waitFor;
    for (const TransFilePath &f : task.files()) {
        if (f.localPath.isEmpty() || f.remotePath.isEmpty()) {
            // A path the cache refused: the task fails, as a download would.
            running->failed = true;
            continue;
        }
        if (isResource(f.localPath))
            continue;
        if (d->m_inFlight.contains(f.localPath)) {
            if (!waitFor.contains(f.localPath))
                waitFor.append(f.localPath);
            continue;
        }
        if (cached(f.localPath) || std::any_of(fetch.begin(), fetch.end(), [&](const TransFile &t) { return t.localFile == f.localPath; }))
            continue;
        fetch.append(TransFile{f.localPath, f.remotePath});
    }
    d->m_running.insert(running->id, running);
    if (running->failed || (fetch.isEmpty() && waitFor.isEmpty())) {
        running->files = 1;
        running->done = 0;
        // Ends after the caller has the id.
        Private *p = d.get();
        const int id = running->id;
        const bool failed = running->failed;
        QMetaObject::invokeMethod(p, [p, id, failed] {
            if (Private::Running *r = p->m_running.value(id))
                p->fileEnded(r, !failed);
        }, Qt::QueuedConnection);
        return running->id;
    }
    if (!fetch.isEmpty() && task.handle() <= 0) {
        d->m_running.remove(running->id);
        delete running;
        return kNoTask;
    }
    for (const QString &path : waitFor)
        d->m_inFlight[path].append(running->id);
    running->files = fetch.size() + waitFor.size();
    if (fetch.isEmpty())
        return running->id;
    for (const TransFile &f : fetch) {
        running->fetched.append(f.localFile);
        d->m_inFlight.insert(f.localFile, {});
    }
    TransFileTask inner;
    inner.setTaskInfo(task.handle(), fetch, TransDownload, d.get(), running, 0);
    if (FileTransThread::instance()->addTransTask(inner) <= 0) {
        // The thread still reports every file as failed: the task ends then.
        qDebug() << "FlieDataTransfer: the transfer thread refused task" << running->id;
    }
    return running->id;
}

#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QThread;
class LogExportWorker;

// Packs the client's log folder ("log" under the configuration folder) and
// copies of its crash dumps ("*.dmp" in the configuration folder) into one
// zip archive, on a worker thread of its own, so that the GUI thread never
// waits on the disk.
//
// On the worker: each dump is copied into the log folder for the time of the
// export, unless a file of that name is there already (that file is packed as
// it is and never deleted); the archive is written to a private file beside
// the target and renamed over it when complete, so that no half-written
// archive ever carries the target's name and no one else can read the logs;
// the copies made, and only those, are deleted again. The dumps themselves
// are never moved or deleted.
class LogExport : public QObject
{
    Q_OBJECT
public:
    explicit LogExport(QObject *parent = nullptr);
    ~LogExport() override; // waits for a running export

    // Starts an export of configDir's logs and dumps into target (a file
    // path). False, and nothing started, while an export runs, when
    // configDir does not exist or when target is empty or an existing folder.
    bool start(const QString &configDir, const QString &target);
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    // Exactly once per started export, in this object's thread.
    void finished(bool ok);
    // The worker asks for it (queued).
    void run(const QString &configDir, const QString &target);

private:
    void onWorkerDone(bool ok);

    QThread *m_thread = nullptr;
    LogExportWorker *m_worker = nullptr;
    bool m_running = false;
};

// The worker's side; public only so that the moc of this header knows it.
class LogExportWorker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The dump copies of the last export (paths in the log folder); for the
    // worker thread only.
    static bool exportLogs(const QString &configDir, const QString &target, QStringList *copiesMade);

public Q_SLOTS:
    void work(const QString &configDir, const QString &target);

Q_SIGNALS:
    void done(bool ok);
};

#pragma once

// The live views' picture transfer: a task of (local, remote) file pairs
// handed to the client library's transfer thread (FileTransThread), reported
// to its receiver as FileTransStateEvent (type 2013) per task: progress
// events (not ended) while files finish, then exactly one final event, a
// success (isFinished) when every file arrived, else a failure (status -1).
// The receiver frees the task's user data at that final event only; a
// receiver destroyed meanwhile gets nothing.
//
// Files already in the cache are not fetched again, and a Qt resource
// (":/...") stands for itself, so a task of such files ends at once (after
// addTransTask returned). A file without a local path (a server path the
// cache refused, SafePath) fails the task.

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class QObject;

// One file of a task: local path first, remote path second.
struct TransFilePath
{
    QString localPath;
    QString remotePath;
};

class FlieDataTransTask
{
public:
    // autoDelete is accepted for callers that pass it; the transfer keeps its
    // own copy of the task.
    explicit FlieDataTransTask(bool autoDelete = true);
    // handle: the server connection; type 0 download (the only direction
    // the live views use); position is handed back in no event and kept
    // for callers that set it.
    void setTaskInfo(long handle, const QList<TransFilePath> &files, int type, QObject *receiver, void *userData,
                     int position);

    long handle() const { return m_handle; }
    const QList<TransFilePath> &files() const { return m_files; }
    int type() const { return m_type; }
    QObject *receiver() const { return m_receiver.data(); }
    void *userData() const { return m_userData; }

private:
    long m_handle = 0;
    QList<TransFilePath> m_files;
    int m_type = 0;
    QPointer<QObject> m_receiver;
    void *m_userData = nullptr;
    int m_position = 0;
};

class FlieDataTransfer
{
public:
    // Made on first use, in the GUI thread.
    static FlieDataTransfer *getInstance();
    ~FlieDataTransfer();

    // The task's id (> 0), or -99999 when it cannot be queued (no files, no
    // receiver, no connection, an upload): no event follows then.
    int addTransTask(const FlieDataTransTask &task);
    // Tasks queued and not yet ended.
    int pendingCount() const;

private:
    FlieDataTransfer();
    class Private;
    std::unique_ptr<Private> d;
};

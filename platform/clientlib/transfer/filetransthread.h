#pragma once

// The client library's transfer thread: tasks of (local, remote) file pairs
// moved one file after another on one worker thread, each file's states
// posted as FileTransStateEvent (type 2013) to the task's receiver.
//
// Every file ends with exactly one final event (ended flag set): success
// (percent 100, success flag) or failure (percent -1, the error code, e.g.
// -1205 when the server has no such file). Progress events (percent 1..99)
// come before it, each percent once. Events reach the receiver in its own
// thread, and a receiver destroyed meanwhile gets nothing.
//
// The program's own queued service (DAXClientFileTranser, transfer/daxclientfiletranser.h) posts
// FileTransStateChangedEvent under the same event type; receivers tell the
// two apart by class.

#include "clientlib/transfer/filetransstatechangedevent.h"

#include <QtCore/QEvent>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QThread>

#include <memory>

// One file of a task: local path first, remote path second.
struct TransFile
{
    QString localFile;
    QString remoteFile;
};

class TransFileTask
{
public:
    // handle: the connection of the server; files in transfer order; type
    // TransDownload (remote to local) or TransUpload; receiver of the state
    // events; userData handed back unchanged; reserved is not used.
    void setTaskInfo(long handle, QList<TransFile> &files, TransType type, QObject *receiver, void *userData,
                     int reserved);
    // Seconds one file may take before it counts as failed; 3600 by default.
    void setTimeOut(int seconds) { m_timeoutSeconds = seconds; }

    long handle() const { return m_handle; }
    const QList<TransFile> &files() const { return m_files; }
    TransType type() const { return m_type; }
    QObject *receiver() const { return m_receiver.data(); }
    void *userData() const { return m_userData; }
    int timeOut() const { return m_timeoutSeconds; }
    // Given by addTransTask.
    int taskId() const { return m_taskId; }
    const QPointer<QObject> &receiverGuard() const { return m_receiver; }

private:
    friend class FileTransThread;
    long m_handle = 0;
    QList<TransFile> m_files;
    TransType m_type = TransDownload;
    QPointer<QObject> m_receiver;
    void *m_userData = nullptr;
    int m_timeoutSeconds = 3600;
    int m_taskId = 0;
};

class FileTransStateEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(2013);

    FileTransStateEvent(int taskId, int fileIndex, int percent, bool success, int errorCode, bool ended,
                        void *userData)
        : QEvent(EventType), m_taskId(taskId), m_fileIndex(fileIndex), m_percent(percent), m_success(success),
          m_errorCode(errorCode), m_ended(ended), m_userData(userData)
    {
    }

    int getTaskId() const { return m_taskId; }
    // 1-based, in the order of the task's files.
    int getFileIndex() const { return m_fileIndex; }
    // 0..100, -1 when the file failed.
    int getPercent() const { return m_percent; }
    // Set once the file has been transferred whole.
    bool isSuccess() const { return m_success; }
    int getErrorCode() const { return m_errorCode; }
    // The file's last event.
    bool isEnded() const { return m_ended; }
    void *getUserData() const { return m_userData; }

private:
    int m_taskId;
    int m_fileIndex;
    int m_percent;
    bool m_success;
    int m_errorCode;
    bool m_ended;
    void *m_userData;
};

class FileTransThread : public QThread
{
    Q_OBJECT
public:
    // Made on first use, which must be in the GUI thread; runs until the
    // application object goes, which stops it (a file under way is closed).
    static FileTransThread *instance();
    ~FileTransThread() override;

    // Queues the task; answers its id (> 0), or -1 for a task without files,
    // connection or receiver. A refused task with a receiver still gets one
    // final event per file (task id -1, percent -1, error code -99999).
    // Tasks run in the order they were added.
    int addTransTask(const TransFileTask &task);
    // Withdraws the tasks of these ids that have not started: each of their
    // files still ends once, as a failure with -99999. A task under way
    // runs to its end. Answers how many were withdrawn.
    int cancelTransTasks(const QList<int> &taskIds);
    // No task queued or under way: the events of every task so far have
    // been posted. Tests wait for it rather than for time.
    bool isIdle() const;

protected:
    void run() override;

private:
    FileTransThread();
    void stop();

    class Private;
    std::unique_ptr<Private> d;
};

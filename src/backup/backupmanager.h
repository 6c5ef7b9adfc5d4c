#pragma once

// Carries out the start, pause and stop decisions of the running-task table
// for record downloads: one BackupOperator per task key, each driving one
// download worker (WorkThread) with its source (ZNPlayer).

#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVector>

class WorkThread;
class ZNPlayer;

struct BackupAction
{
    enum Type : int { Start = 1, Stop = 2, Pause = 3 };

    int type = Start;
    // Where the worker posts its progress and failure events (not owned).
    QObject *receiver = nullptr;
    QString uuid;
    // The download address of the range, from the task's resume point.
    QString url;
    // The target path without extension.
    QString dir;
    QString channelName;
    // Passed to the worker; a start is refused when it is 0 or less.
    qint64 recordArg = 128;
};

class BackupOperator : public QObject
{
public:
    enum State : int { Playing = 0, Paused = 1, Stopped = 3 };

    explicit BackupOperator(QObject *parent = nullptr);
    // Stops and deletes a running worker.
    ~BackupOperator() override;

    // 0 started (or already playing), the resume's result when resumed, -1
    // on refused parameters or a player that does not open.
    int playVideo(const BackupAction &action);
    int pauseBackup();
    // stopWorker: end the worker's thread (and delete it); otherwise the
    // worker, which has ended on its own, is only let go of (deleted once
    // its thread is done). closeStream: close the target.
    int stopBackup(const bool &stopWorker, const bool &closeStream);

    int state() const { return m_state; }
    bool hasWorker() const { return m_worker != nullptr; }

private:
    // Deletes the worker now when its thread is done, else once it is.
    static void dispose(WorkThread *worker);

    QMutex m_mutex; // every call into the worker
    ZNPlayer *m_player;
    WorkThread *m_worker = nullptr;
    int m_state = Stopped;
    QPointer<QObject> m_receiver;
};

class BackupManager : public QObject
{
public:
    explicit BackupManager(QObject *parent = nullptr);
    ~BackupManager() override;

    // Runs the actions in order; stopWorker and closeStream are for stop
    // actions. Returns 0. A failed start is posted as a failure event to
    // the action's receiver (the task's owner marks it failed).
    int execBackupAction(const QVector<BackupAction> &actions, const bool &stopWorker, const bool &closeStream);

    // Where failures of pause and stop actions go (start actions carry
    // their own receiver).
    void setEventReceiver(QObject *receiver) { m_receiver = receiver; }

    // The operator of a key, null when none (for tests and the table).
    BackupOperator *findOperator(const QString &uuid) const { return m_operators.value(uuid); }
    int operatorCount() const { return m_operators.size(); }

private:
    void report(const QString &uuid, int result, QObject *receiver);

    QMap<QString, BackupOperator *> m_operators;
    QPointer<QObject> m_receiver;
};

#include "backup/backupmanager.h"

#include "clientlib/video/downloadprocessevent.h"
#include "clientlib/video/workthread.h"
#include "clientlib/video/znplayer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>

BackupOperator::BackupOperator(QObject *parent) : QObject(parent), m_player(new ZNPlayer(this))
{
    QMutexLocker lock(&m_mutex);
    m_worker = new WorkThread(nullptr);
}

BackupOperator::~BackupOperator()
{
    m_state = Stopped;
    QMutexLocker lock(&m_mutex);
    if (!m_worker) {
        qDebug("WorkThread is NULL!");
        return;
    }
    if (!m_worker->getRunState())
        m_worker->stopThread();
    delete m_worker;
    m_worker = nullptr;
}

void BackupOperator::dispose(WorkThread *worker)
{
    if (!worker)
        return;
    if (!worker->isRunning()) {
        delete worker;
        return;
    }
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // It may have ended between the test and the connect.
    if (worker->isFinished())
        worker->deleteLater();
}

int BackupOperator::playVideo(const BackupAction &action)
{
    if (m_state == Playing) {
        qDebug("startBackup is on!");
        return 0;
    }
    m_state = Playing;
    m_receiver = action.receiver;
    QMutexLocker lock(&m_mutex);
    if (!m_worker || !m_player || !m_receiver || action.url.isEmpty() || action.dir.isEmpty()
        || action.channelName.isEmpty() || action.recordArg <= 0) {
        qDebug("It has error params!");
        // Nothing runs: a later start may try again.
        m_state = Stopped;
        return -1;
    }
    m_worker->setPlayer(m_player);
    m_worker->setFilePath(action.url.toStdString());
    m_worker->setVideoWidget(m_receiver.data());
    m_worker->setTaskKey(action.uuid);
    if (!m_worker->startRecordMediaStream(action.dir, action.channelName, action.recordArg))
        qInfo("startRecordMediaStream failed");
    if (!m_worker->getRunState()) {
        const int result = m_worker->continuePlayVideo(QString());
        if (result != 0)
            m_state = Paused;
        return result;
    }
    if (m_worker->initPlayer()) {
        m_worker->startThread();
        return 0;
    }
    qCritical("Player::playVideo initPlayer failed!");
    delete m_worker;
    m_worker = nullptr;
    m_state = Stopped;
    return -1;
}

int BackupOperator::pauseBackup()
{
    if (m_state == Paused || m_state == Stopped) {
        qDebug("pauseBackup is on!");
        return 0;
    }
    m_state = Paused;
    QMutexLocker lock(&m_mutex);
    return m_worker ? m_worker->pauseVideo() : 0;
}

int BackupOperator::stopBackup(const bool &stopWorker, const bool &closeStream)
{
    m_state = Stopped;
    QMutexLocker lock(&m_mutex);
    if (!stopWorker) {
        dispose(m_worker);
        m_worker = nullptr;
        return 0;
    }
    if (!m_worker) {
        qDebug("WorkThread is NULL!");
        return 0;
    }
    if (!m_worker->getRunState()) {
        m_worker->stopThread();
        if (closeStream)
            m_worker->stopRecordMediaStream();
    }
    // A worker that never started goes too: the next start makes a new operator.
    dispose(m_worker);
    m_worker = nullptr;
    return 0;
}

BackupManager::BackupManager(QObject *parent) : QObject(parent) {}

BackupManager::~BackupManager()
{
    // The operators are children: destroying them stops their workers.
    qDeleteAll(findChildren<BackupOperator *>(QString(), Qt::FindDirectChildrenOnly));
}

void BackupManager::report(const QString &uuid, int result, QObject *receiver)
{
    qDebug().noquote() << "------ChannelUUID = " << uuid << " execBackupAction failed, nRet = " << result;
    if (receiver)
        QCoreApplication::postEvent(receiver, new DownloadProcessFailedEvent(uuid, result, true));
}

int BackupManager::execBackupAction(const QVector<BackupAction> &actions, const bool &stopWorker,
                                    const bool &closeStream)
{
    for (const BackupAction &action : actions) {
        QObject *receiver = action.receiver ? action.receiver : m_receiver.data();
        BackupOperator *op = m_operators.value(action.uuid);
        if (op) {
            int result = 0;
            switch (action.type) {
            case BackupAction::Start: result = op->playVideo(action); break;
            case BackupAction::Stop: result = op->stopBackup(stopWorker, closeStream); break;
            case BackupAction::Pause: result = op->pauseBackup(); break;
            default: break;
            }
            if (result != 0)
                report(action.uuid, result, receiver);
            else if (action.type == BackupAction::Stop) {
                m_operators.remove(action.uuid);
                // A stopped operator has nothing left to do.
                op->deleteLater();
            }
            continue;
        }
        if (action.type == BackupAction::Stop || action.type == BackupAction::Pause)
            continue;
        op = new BackupOperator(this);
        BackupAction start = action;
        start.type = BackupAction::Start;
        const int result = op->playVideo(start);
        if (result != 0)
            report(action.uuid, result, receiver);
        m_operators.insert(action.uuid, op);
    }
    return 0;
}

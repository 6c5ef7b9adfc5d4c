/*
 * Keeps map pictures in a local folder and moves them to and from the server through the shared
 * DAXClientMapManager. A start method checks the name, opens the transfer and starts a timer;
 * timerEvent then polls the manager at each tick, and finish or finishUpload closes the ended
 * transfer and sends the signal. The two timer ids double as busy flags, one per direction, so a
 * second transfer of the same kind is refused.
 */
#include "map/kit/model/maputil.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "message/telvarerrorcode.h"
#include "util/atomicfile.h"
#include "util/safepath.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimerEvent>

MapUtil::MapUtil(QObject *parent)
    : QObject(parent)
{
}

// A non-zero timer id means a transfer is still open in the shared manager, and nothing here would
// poll or close it afterwards. No finished signal is sent.
MapUtil::~MapUtil()
{
    if (m_timerId)
        DAXClientMapManager::instance()->closeDownload();
    if (m_uploadTimerId)
        DAXClientMapManager::instance()->closeUpload();
}

QString MapUtil::getLocalMapDir()
{
    const QString dir = QDir(AppConfigHelper::getAppConfigDirPath() + QStringLiteral("/maps")).absolutePath();
    if (!QFileInfo::exists(dir))
        OwnerOnly::makeDir(dir);
    return dir;
}

QString MapUtil::getLocalMapPath(const QString &fileName)
{
    // Only the last path part counts: "maps/a.png" and "x/../a.png" both give "a.png", while
    // "maps/" gives an empty name and is refused.
    const QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return SafePath::resolve(getLocalMapDir(), name);
}

bool MapUtil::isLocalMapExist(const QString &fileName)
{
    const QString path = getLocalMapPath(fileName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString MapUtil::getRemoteMapPath(const QString &fileName)
{
    // Inside maps/ only: a name that climbs out ("faces/../maps/...",
    // "../x") or names another folder through it is no map's picture.
    const QString name = fileName.startsWith(QLatin1String("maps/")) ? fileName.mid(5) : fileName;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString();
    return SafePath::resolve(QStringLiteral("maps"), name);
}

bool MapUtil::startMapDownload(const QString &fileName)
{
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    const QString local = getLocalMapPath(fileName);
    // Set first, so that both early refusals report a failure; the manager's code replaces it only
    // when non-zero, and 0 is stored once the transfer is open.
    m_startError = int(TelvarError::Failed);
    if (local.isEmpty() || m_timerId)
        return false;
    if (!manager->downloadMap(local, getRemoteMapPath(fileName))) {
        if (manager->getLastErrorCode() != 0)
            m_startError = manager->getLastErrorCode();
        manager->closeDownload();
        return false;
    }
    m_startError = 0;
    m_timerId = startTimer(kPollMs, Qt::CoarseTimer);
    return true;
}

bool MapUtil::startMapUpload(const QString &localFile, const QString &remoteName)
{
    DAXClientMapManager *manager = DAXClientMapManager::instance();
    m_startError = int(TelvarError::Failed);
    if (m_uploadTimerId || getLocalMapPath(remoteName).isEmpty())
        return false;
    if (!manager->uploadMap(localFile, remoteName)) {
        if (manager->getLastErrorCode() != 0)
            m_startError = manager->getLastErrorCode();
        manager->closeUpload();
        return false;
    }
    m_startError = 0;
    // finishUpload copies this file into the cache, so the caller must leave it in place until
    // uploadFinished.
    m_uploadLocal = localFile;
    m_uploadRemote = remoteName;
    m_uploadTimerId = startTimer(kPollMs, Qt::CoarseTimer);
    return true;
}

void MapUtil::finishUpload(int state)
{
    killTimer(m_uploadTimerId);
    m_uploadTimerId = 0;
    DAXClientMapManager::instance()->closeUpload();
    if (state == 0) {
        const QString cached = getLocalMapPath(m_uploadRemote);
        // QFile::copy does not overwrite, so an older picture of that name has to go first. A
        // failed copy is only logged: the upload itself succeeded and state stays 0.
        QFile::remove(cached);
        if (!QFile::copy(m_uploadLocal, cached))
            qWarning().noquote() << "MapUtil: the uploaded picture was not kept in" << cached;
        else
            QFile::setPermissions(cached, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Comes last: MapAddition deletes the local file on this signal, so the copy above must be
    // done by then. With the id already 0, a slot can start the next upload.
    emit uploadFinished(state);
}

void MapUtil::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_uploadTimerId) {
        const MapFileTransInfo info = DAXClientMapManager::instance()->getTransferState();
        qDebug() << "GisMapWidget::uploadStateChanged() trans state changed" << "m_nFileTransState "
                 << info.m_nFileTransState << "m_nTransSize " << info.m_nTransSize << "m_nFileSize "
                 << info.m_nFileSize;
        const int state = info.m_nFileTransState;
        // States 0 to 3 wait for the next tick, 4 and 5 count as success, and any other value,
        // negative ones included, is a failure.
        if (state >= 0 && state <= 3)
            return;
        if (state == 4 || state == 5) {
            finishUpload(0);
            return;
        }
        // Read before finishUpload closes the transfer. A code of 0 becomes Failed, since
        // listeners take 0 for success.
        const int code = DAXClientMapManager::instance()->getLastErrorCode();
        finishUpload(code != 0 ? code : int(TelvarError::Failed));
        return;
    }
    if (event->timerId() != m_timerId)
        return QObject::timerEvent(event);
    const MapFileTransInfo info = DAXClientMapManager::instance()->getDownloadState();
    qDebug() << "trans state changed! " << "m_nFileTransState " << info.m_nFileTransState << "m_nTransSize "
             << info.m_nTransSize << "m_nFileSize " << info.m_nFileSize << "m_objFileName " << info.m_objFileName;
    switch (info.m_nFileTransState) {
    case 0: // opened, not connected yet
    case 1:
    case 2:
    case 3:
        return;
    case 4:
    case 5:
        finish(0);
        return;
    default: {
        const int code = DAXClientMapManager::instance()->getLastErrorCode();
        finish(code != 0 ? code : int(TelvarError::Failed));
    }
    }
}

void MapUtil::finish(int state)
{
    killTimer(m_timerId);
    m_timerId = 0;
    DAXClientMapManager::instance()->closeDownload();
    emit downloadFinished(state);
}

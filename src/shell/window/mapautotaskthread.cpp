/*
 * Runs the unpacker's slot on a worker thread and takes its result back through a queued signal,
 * since the unpacker lives in that thread. startUnzip() hands over paths and limits before it
 * starts the thread, because the start itself sets off the work. unzipFinished() then stops the
 * thread, removes the package on success and emits finished().
 */
#include "shell/window/mapautotaskthread.h"

#include "common/zipandunzip.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>

MapAutoTaskThread::MapAutoTaskThread(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread(this))
    , m_zip(new ZipAndUnzip())
{
    m_zip->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_zip, &ZipAndUnzip::unzipFileToDirectory);
    connect(m_thread, &QThread::finished, m_zip, &QObject::deleteLater);
    connect(m_zip, &ZipAndUnzip::signalFinished, this, &MapAutoTaskThread::unzipFinished);
}

MapAutoTaskThread::~MapAutoTaskThread()
{
    // quit() takes effect only when the running slot has returned, so wait() blocks here until an
    // unpack under way is done.
    m_thread->quit();
    m_thread->wait();
}

QString MapAutoTaskThread::packagePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/gismapdata.zip");
}

QString MapAutoTaskThread::tileDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
           + QStringLiteral("/.MapGraphicsCache/OpenStreetMapTiles");
}

void MapAutoTaskThread::startUnzip()
{
    const QString package = packagePath();
    if (!QFile::exists(package) || m_thread->isRunning())
        return;
    const QString tiles = tileDirectory();
    if (!QDir().mkpath(tiles)) {
        qWarning("The map tile folder %s cannot be made", qPrintable(tiles));
        return;
    }
    m_zip->setPaths(package, tiles);
    // Tiles alone, capped.
    m_zip->setTilePackage(ZipAndUnzip::kMapTileBytes, ZipAndUnzip::kMapPackageBytes);
    m_thread->start();
}

void MapAutoTaskThread::unzipFinished(bool ok)
{
    // The worker is stopped before the package is removed; a failed unpack leaves the package in
    // place.
    m_thread->quit();
    m_thread->wait();
    if (ok)
        QFile::remove(packagePath());
    emit finished(ok);
}

#include "settings/logexport.h"

#include "common/zipandunzip.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QThread>

#include <cstdio>

LogExport::LogExport(QObject *parent)
    : QObject(parent)
{
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("LogExport"));
    m_worker = new LogExportWorker;
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(this, &LogExport::run, m_worker, &LogExportWorker::work, Qt::QueuedConnection);
    connect(m_worker, &LogExportWorker::done, this, &LogExport::onWorkerDone, Qt::QueuedConnection);
    m_thread->start();
}

LogExport::~LogExport()
{
    m_thread->quit();
    m_thread->wait();
}

bool LogExport::start(const QString &configDir, const QString &target)
{
    if (m_running || configDir.isEmpty() || !QFileInfo(configDir).isDir() || target.trimmed().isEmpty()
        || QFileInfo(target).isDir())
        return false;
    m_running = true;
    Q_EMIT run(configDir, target);
    return true;
}

void LogExport::onWorkerDone(bool ok)
{
    m_running = false;
    Q_EMIT finished(ok);
}

void LogExportWorker::work(const QString &configDir, const QString &target)
{
    QStringList copies;
    const bool ok = exportLogs(configDir, target, &copies);
    Q_EMIT done(ok);
}

bool LogExportWorker::exportLogs(const QString &configDir, const QString &target, QStringList *copiesMade)
{
    const QDir config(configDir);
    const QString logDir = config.filePath(QStringLiteral("log"));
    if (!QFileInfo(logDir).isDir()) {
        qWarning().noquote() << "LogExport: no log folder" << logDir;
        return false;
    }

    // Copies of the dumps: plain files only (a link could name any file of
    // the user), never over a file of the same name in the log folder.
    const QFileInfoList dumps = config.entryInfoList({QStringLiteral("*.dmp")}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &dump : dumps) {
        const QString copy = QDir(logDir).filePath(dump.fileName().section(QLatin1Char('.'), 0, 0)
                                                   + QStringLiteral(".dmp"));
        if (QFileInfo::exists(copy) || QFileInfo(copy).isSymLink())
            continue;
        if (QFile::copy(dump.absoluteFilePath(), copy)) {
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            copiesMade->append(copy);
        }
    }

    // The archive goes to a private file beside the target, renamed when
    // complete: a failed export leaves no partial archive under the name.
    const QFileInfo targetInfo(target);
    bool ok = false;
    QString part;
    {
        QTemporaryFile temp(targetInfo.absoluteDir().filePath(QStringLiteral(".") + targetInfo.fileName()
                                                              + QStringLiteral(".XXXXXX")));
        temp.setAutoRemove(false);
        if (temp.open()) {
            part = temp.fileName();
            temp.close();
        }
    }
    if (!part.isEmpty()) {
        ZipAndUnzip zip;
        zip.setPaths(logDir, part);
        ok = zip.zipFileToDirectory();
        if (ok) {
            QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // rename(2) replaces an older archive of that name in one step.
            ok = std::rename(QFile::encodeName(part).constData(),
                             QFile::encodeName(targetInfo.absoluteFilePath()).constData())
                 == 0;
        }
        if (!ok)
            QFile::remove(part);
    } else {
        qWarning().noquote() << "LogExport: cannot write beside" << targetInfo.absoluteFilePath();
    }

    for (const QString &copy : qAsConst(*copiesMade))
        QFile::remove(copy);
    return ok;
}

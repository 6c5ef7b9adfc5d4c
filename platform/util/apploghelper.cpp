#include "util/apploghelper.h"

#include "util/ivlog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <mutex>

namespace {

std::mutex g_configDirMutex;

QString &configDirStorage()
{
    static QString dir;
    return dir;
}

} // namespace

AppLogHelper *AppLogHelper::instance()
{
    // Never destroyed: worker threads and static destructors may log until
    // the very end of the process.
    static AppLogHelper *const helper = new AppLogHelper;
    return helper;
}

void AppLogHelper::setConfigDirPath(const QString &path)
{
    std::lock_guard<std::mutex> lock(g_configDirMutex);
    configDirStorage() = path;
}

QString AppLogHelper::configDirPath()
{
    {
        std::lock_guard<std::mutex> lock(g_configDirMutex);
        if (!configDirStorage().isEmpty())
            return configDirStorage();
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

AppLogHelper::AppLogHelper()
{
    QString base = configDirPath();
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString configDir = base + QLatin1Char('/');
    const QString logDir = configDir + QStringLiteral("log/");

    // One level only: when the configuration directory itself is missing,
    // nothing is created and the log system runs without its file. The log
    // may name users, servers and devices: the owner's alone.
    if (!QDir(logDir).exists())
        QDir().mkdir(logDir);
    if (QDir(logDir).exists())
        QFile::setPermissions(logDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // 3: modules that [Log] Level does not name write errors and worse.
    // 2: cached lines reach the file within two seconds.
    IV_InitLog("config.ini", 3, 2, QFile::encodeName(logDir).toStdString(),
               QFile::encodeName(configDir).toStdString());
    IV_WatchLogLevelChanged();
    qInstallMessageHandler(&AppLogHelper::messageHandler);
}

void AppLogHelper::messageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The priorities of ivlog.h: 3 error, 4 warning, 6 information, 7 debug.
    int priority = 0;
    QString text = message;
    switch (type) {
    case QtDebugMsg:
        priority = 7;
        break;
    case QtWarningMsg:
        priority = 4;
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        priority = 3;
        break;
    case QtInfoMsg:
        priority = 6;
        text.prepend(QLatin1Char(' '));
        break;
    default:
        return;
    }
    try {
        if (IV_ClientLogs(priority))
            IV_ClientLog(priority, text.toStdString());
        if (type == QtFatalMsg)
            IV_WriteAllCacheLog();
    } catch (...) {
        // Nothing may be thrown back into Qt's logging; the line is lost.
    }
}

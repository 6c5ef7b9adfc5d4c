#include "main/systemenvcheck.h"

#include "util/atomicfile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTimer>

namespace {
QString g_programPath;

QString markPath(const QString &configDirectory)
{
    return configDirectory + QStringLiteral("/.starting");
}
} // namespace

int SystemEnvCheck::run(const QString &configFilePath, int timeoutMs)
{
    const QString program = programPath();
    if (!QFileInfo(program).isExecutable()) {
        qWarning().noquote() << "SystemEnvCheck: no environment check program at" << program;
        return -1;
    }
    QProcess process;
    process.start(program, {configFilePath}, QIODevice::ReadWrite);
    if (!process.waitForStarted(timeoutMs)) {
        qWarning().noquote() << "SystemEnvCheck: cannot start" << program << ":" << process.errorString();
        return -1;
    }
    if (!process.waitForFinished(timeoutMs)) {
        qWarning().noquote() << "SystemEnvCheck: still running after" << timeoutMs << "ms; ended";
        process.close();
        return -1;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        qWarning().noquote() << "SystemEnvCheck: the check crashed";
        return -1;
    }
    const int code = process.exitCode();
    if (code != 0)
        qWarning().noquote() << "SystemEnvCheck: exit code" << code << ":"
                             << QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return code;
}

void SystemEnvCheck::start(const QString &configFilePath, QObject *owner, int timeoutMs)
{
    const QString program = programPath();
    if (!QFileInfo(program).isExecutable()) {
        qWarning().noquote() << "SystemEnvCheck: no environment check program at" << program;
        return;
    }
    auto *process = new QProcess(owner);
    QObject::connect(process, &QProcess::errorOccurred, process, [process, program](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            qWarning().noquote() << "SystemEnvCheck: cannot start" << program << ":" << process->errorString();
            process->deleteLater();
        }
    });
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                     [process](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit)
                             qWarning().noquote() << "SystemEnvCheck: the check crashed or was ended";
                         else if (code != 0)
                             qWarning().noquote()
                                     << "SystemEnvCheck: exit code" << code << ":"
                                     << QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
                         process->deleteLater();
                     });
    auto *limit = new QTimer(process);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, process, [process, timeoutMs] {
        qWarning().noquote() << "SystemEnvCheck: still running after" << timeoutMs << "ms; ended";
        process->kill();
    });
    limit->start(timeoutMs);
    process->start(program, {configFilePath}, QIODevice::ReadOnly);
}

bool SystemEnvCheck::lastStartFailed(const QString &configDirectory)
{
    return QFileInfo::exists(markPath(configDirectory));
}

bool SystemEnvCheck::markStarting(const QString &configDirectory)
{
    return OwnerOnly::makeDir(configDirectory) && OwnerOnly::makeFile(markPath(configDirectory));
}

void SystemEnvCheck::markStarted(const QString &configDirectory)
{
    QFile::remove(markPath(configDirectory));
}

bool SystemEnvCheck::startIfLastStartFailed(const QString &configFilePath, QObject *owner, int timeoutMs)
{
    const QString directory = QFileInfo(configFilePath).absolutePath();
    const bool failed = lastStartFailed(directory);
    if (failed) {
        qWarning().noquote() << "SystemEnvCheck: the last start did not reach its login window; checking";
        start(configFilePath, owner, timeoutMs);
    }
    if (!markStarting(directory))
        qWarning().noquote() << "SystemEnvCheck: cannot write the start mark in" << directory;
    return failed;
}

QString SystemEnvCheck::programPath()
{
    if (!g_programPath.isEmpty())
        return g_programPath;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/SystemENVCheck");
}

void SystemEnvCheck::setProgramPath(const QString &path)
{
    g_programPath = path;
}

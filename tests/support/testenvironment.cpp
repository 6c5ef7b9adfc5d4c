#include "tests/support/testenvironment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {
QtMessageHandler g_previous = nullptr;

void strictHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("No matching signal for"))) {
        std::fprintf(stderr, "FATAL: %s\n", qPrintable(message));
        std::abort();
    }
    // QtTest's logger is not safe for messages of other threads: it reads
    // the current test's name and data tag, which the main thread frees
    // between tests (the in-process simulator's server and media threads
    // log all the time). Their messages go to stderr as they are.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread() && type != QtFatalMsg) {
        static const char *const kinds[] = {"QDEBUG", "QWARN", "QCRITICAL", "QFATAL", "QINFO"};
        static std::mutex serial;
        const std::lock_guard<std::mutex> lock(serial);
        std::fprintf(stderr, "%s (thread) : %s\n", kinds[std::min<int>(type, 4)], qPrintable(message));
        return;
    }
    static std::recursive_mutex serial;
    const std::lock_guard<std::recursive_mutex> lock(serial);
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

namespace KelvaneTest {

void initTestEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    // The cipher's key stays in the test's configuration directory, never in
    // the desktop's secret service of whoever runs the tests.
    qputenv("KELVANE_KEYCHAIN", "off");
    if (!g_previous)
        g_previous = qInstallMessageHandler(strictHandler);
}

namespace {

bool processIsGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

void removeMemoryDirsOfGoneProcesses(const QString &base)
{
    static const QRegularExpression pattern(QStringLiteral("^kelvane-[a-z]+-p(\\d+)-[A-Za-z0-9]{6}$"));
    const QStringList names = QDir(base).entryList({QStringLiteral("kelvane-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch() && processIsGone(m.captured(1).toLongLong()))
            QDir(QDir(base).filePath(name)).removeRecursively();
    }
}

QString memoryDirTemplate(const QString &name)
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    static std::once_flag swept;
    std::call_once(swept, [&base] { removeMemoryDirsOfGoneProcesses(base); });
    return QDir(base).filePath(QStringLiteral("%1-p%2-XXXXXX").arg(name).arg(QCoreApplication::applicationPid()));
}

QByteArray randomBytes(int size)
{
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out)
        c = char(QRandomGenerator::global()->bounded(256));
    return out;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace KelvaneTest

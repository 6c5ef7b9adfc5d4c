// A crash leaves a report named and filled as documented in crashhandler.h,
// after the cached log lines, and starts the program again.
//
// Crashes happen in children: this executable started again with
// KELVANE_CRASH_CHILD naming how to crash (see runChild()).

#include "main/crashhandler.h"
#include "main/singleapplication.h"
#include "util/apploghelper.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <csignal>
#include <cstdlib>
#include <thread>

#include <sys/resource.h>

// Outside any namespace and not inlined, so backtraces name them.
__attribute__((noinline)) void kelvaneCrashByWrite()
{
    volatile uintptr_t address = 0x28;
    *reinterpret_cast<volatile int *>(address) = 1;
}

__attribute__((noinline)) void kelvaneCrashByAbort()
{
    // Called through a pointer the compiler cannot see as noreturn; else the
    // return address lies past this function and the trace names the next.
    // The barrier after it keeps the call from becoming a jump.
    void (*volatile abortNow)() = &std::abort;
    abortNow();
    __asm__ volatile("" ::: "memory");
}

__attribute__((noinline)) int kelvaneCrashByDivision(volatile int divisor)
{
    return 1000 / divisor;
}

__attribute__((noinline)) void kelvaneCrashByTrap()
{
    __builtin_trap();
}

volatile int kelvaneRecursionLimit = 1 << 30;

__attribute__((noinline)) int kelvaneCrashByRecursion(int depth)
{
    volatile char frame[512];
    frame[0] = char(depth);
    if (depth >= kelvaneRecursionLimit)
        return 0;
    // The addition after the call keeps it from becoming a loop.
    return kelvaneCrashByRecursion(depth + 1) + frame[0];
}

namespace {

const char kProgramName[] = "crashprog";

int runChild(const QByteArray &mode, int argc, char **argv)
{
    const QString dir = qEnvironmentVariable("KELVANE_CRASH_DIR");
    if (!qEnvironmentVariableIsEmpty(SingleApplication::kRestartVariable)) {
        QCoreApplication app(argc, argv);
        QFile marker(qEnvironmentVariable("KELVANE_MARKER_DIR", dir) + QStringLiteral("/restarted.txt"));
        if (!marker.open(QIODevice::WriteOnly))
            return 2;
        marker.write(QCoreApplication::arguments().mid(1).join(QLatin1Char('\n')).toUtf8());
        return 0;
    }

    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    CrashHandler::install();
    CrashHandler::setReportLocation(dir, QString::fromLatin1(kProgramName));
    AppLogHelper::setConfigDirPath(dir);
    AppLogHelper::instance();
    // A debug line waits in the log cache; only the crash handler's flush
    // gets it into the file before the process ends.
    qDebug("last words before the crash");

    if (mode == "write")
        kelvaneCrashByWrite();
    else if (mode == "abort")
        kelvaneCrashByAbort();
    else if (mode == "divide")
        return kelvaneCrashByDivision(0);
    else if (mode == "trap")
        kelvaneCrashByTrap();
    else if (mode == "overflow")
        return kelvaneCrashByRecursion(0);
    else if (mode == "thread-write")
        std::thread(kelvaneCrashByWrite).join();
    return 0;
}

QStringList reports(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("*.dmp")}, QDir::Files);
}

} // namespace

class tst_CrashHandler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void crashLeavesAReport_data();
    void crashLeavesAReport();
    void crashRestartsTheProgram();
    void missingDirectoryMeansNoRestart();

private:
    QProcess *startChild(const QByteArray &mode, const QString &dir, bool restart,
                         const QStringList &arguments = {});
};

QProcess *tst_CrashHandler::startChild(const QByteArray &mode, const QString &dir, bool restart,
                                       const QStringList &arguments)
{
    QFile config(dir + QStringLiteral("/config.ini"));
    if (config.open(QIODevice::WriteOnly))
        config.write("[Log]\nType=2\nLevel=CU:7\n");
    auto *child = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELVANE_CRASH_CHILD"), QString::fromLatin1(mode));
    env.insert(QStringLiteral("KELVANE_CRASH_DIR"), dir);
    env.remove(QString::fromLatin1(SingleApplication::kRestartVariable));
    if (restart)
        env.remove(QStringLiteral("KELVANE_NO_CRASH_RESTART"));
    else
        env.insert(QStringLiteral("KELVANE_NO_CRASH_RESTART"), QStringLiteral("1"));
    child->setProcessEnvironment(env);
    // A restarted program would keep a pipe open after its parent ended.
    child->setStandardOutputFile(QProcess::nullDevice());
    child->start(QCoreApplication::applicationFilePath(), arguments);
    return child;
}

void tst_CrashHandler::crashLeavesAReport_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("signalLine");
    QTest::addColumn<QString>("addressLine");
    QTest::addColumn<QString>("frame");

    QTest::newRow("write to the null page") << QByteArray("write") << "signal: 11 (SIGSEGV)" << "address: 0x28"
                                            << "kelvaneCrashByWrite";
    QTest::newRow("write to the null page on another thread")
        << QByteArray("thread-write") << "signal: 11 (SIGSEGV)" << "address: 0x28" << "kelvaneCrashByWrite";
    QTest::newRow("abort") << QByteArray("abort") << "signal: 6 (SIGABRT)" << QString() << "kelvaneCrashByAbort";
    QTest::newRow("integer division by zero") << QByteArray("divide") << "signal: 8 (SIGFPE)" << QString()
                                              << "kelvaneCrashByDivision";
    QTest::newRow("illegal instruction") << QByteArray("trap") << "signal: 4 (SIGILL)" << QString()
                                         << "kelvaneCrashByTrap";
    QTest::newRow("stack overflow") << QByteArray("overflow") << "signal: 11 (SIGSEGV)" << QString()
                                    << "kelvaneCrashByRecursion";
}

void tst_CrashHandler::crashLeavesAReport()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, signalLine);
    QFETCH(QString, addressLine);
    QFETCH(QString, frame);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDateTime before = QDateTime::currentDateTime();
    QProcess *child = startChild(mode, dir.path(), false);
    QVERIFY(child->waitForFinished(10000));
    const QDateTime after = QDateTime::currentDateTime();
    // The signal still ends the process: its parent sees a crash.
    QCOMPARE(child->exitStatus(), QProcess::CrashExit);

    const QStringList found = reports(dir.path());
    QCOMPARE(found.size(), 1);
    const QRegularExpressionMatch name = QRegularExpression(
        QStringLiteral("^%1_(\\d{8}-\\d{6}-\\d{3})\\.dmp$").arg(QLatin1String(kProgramName))).match(found.first());
    QVERIFY2(name.hasMatch(), qPrintable(found.first()));
    const QDateTime stamp = QDateTime::fromString(name.captured(1), QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QVERIFY(stamp.isValid());
    QVERIFY2(stamp >= before.addMSecs(-5) && stamp <= after,
             qPrintable(stamp.toString(Qt::ISODateWithMs) + " not in the child's lifetime"));

    QFile file(dir.filePath(found.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(signalLine), qPrintable(lines.mid(0, 8).join('|')));
    if (!addressLine.isEmpty())
        QVERIFY2(lines.contains(addressLine), qPrintable(lines.mid(0, 8).join('|')));
    QCOMPARE(lines.filter(QStringLiteral("time: ")).value(0),
             QStringLiteral("time: ") + stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));

    const int traceStart = lines.indexOf(QStringLiteral("backtrace:"));
    const int traceEnd = lines.indexOf(QStringLiteral("maps:"));
    QVERIFY(traceStart > 0 && traceEnd > traceStart + 1);
    const QStringList trace = lines.mid(traceStart + 1, traceEnd - traceStart - 1);
    QVERIFY2(!trace.filter(frame).isEmpty(), qPrintable(trace.mid(0, 12).join('\n')));
    QVERIFY(!lines.mid(traceEnd).filter(QCoreApplication::applicationFilePath()).isEmpty());

    QFile log(dir.path() + QStringLiteral("/log/cu.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("last words before the crash"));
}

void tst_CrashHandler::crashRestartsTheProgram()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList arguments{QStringLiteral("--alpha"), QStringLiteral("two words"), QString()};
    QProcess *child = startChild("write", dir.path(), true, arguments);
    QVERIFY(child->waitForFinished(10000));
    QCOMPARE(child->exitStatus(), QProcess::CrashExit);

    const QString marker = dir.path() + QStringLiteral("/restarted.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 5000);
    QFile file(marker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')), arguments);
    // The new instance did not crash in turn.
    QCOMPARE(reports(dir.path()).size(), 1);
}

void tst_CrashHandler::missingDirectoryMeansNoRestart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A regular file where the report directory should be: no report can be
    // created, and a program that crashes that early must not loop.
    const QString blocked = dir.path() + QStringLiteral("/blocked");
    QFile plain(blocked);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    auto *child = new QProcess(this);
    QProcessEnvironment childEnv = QProcessEnvironment::systemEnvironment();
    childEnv.insert(QStringLiteral("KELVANE_CRASH_CHILD"), QStringLiteral("write"));
    childEnv.insert(QStringLiteral("KELVANE_CRASH_DIR"), blocked + QStringLiteral("/sub"));
    childEnv.insert(QStringLiteral("KELVANE_MARKER_DIR"), dir.path());
    childEnv.remove(QStringLiteral("KELVANE_NO_CRASH_RESTART"));
    childEnv.remove(QString::fromLatin1(SingleApplication::kRestartVariable));
    child->setProcessEnvironment(childEnv);
    child->start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child->waitForFinished(10000));
    QCOMPARE(child->exitStatus(), QProcess::CrashExit);
    // The backtrace went to stderr instead.
    QVERIFY(child->readAllStandardError().contains("signal: 11 (SIGSEGV)"));
    QTest::qWait(500); // bounded on purpose: no restarted instance leaves its marker within 500 ms
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/restarted.txt")));
    QCOMPARE(reports(dir.path()).size(), 0);
}

int main(int argc, char *argv[])
{
    const QByteArray childMode = qgetenv("KELVANE_CRASH_CHILD");
    if (!childMode.isEmpty())
        return runChild(childMode, argc, argv);
    QCoreApplication app(argc, argv);
    tst_CrashHandler test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashhandler.moc"

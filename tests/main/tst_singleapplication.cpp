// One process per user holds the application id; later starts hand over.
//
// SingleApplication is the process's QApplication, so every instance runs in
// a child: this executable started again with KELVANE_SA_CHILD set (see
// runChild()). Children print what happened on stdout, one line per event.

#include "main/singleapplication.h"

#include "clientlib/core/qsystem.h"
#include "main/crashhandler.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtTest/QtTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// "holder": holds the id and prints each message; quits after
//           KELVANE_SA_LIFETIME ms when set.
// "second": a normal start; hands "Wake up!" over when the id is held.
// Both report "running"/"holder" when they found the other situation.
// "generation": one process of a program that restarts itself as the
//           client does: holds the id, writes "held <pid>" to KELVANE_SA_LOG,
//           and after 2 s takes the first of the steps in KELVANE_SA_STEPS (restore
//           and switch restart through QSystem, crash through the crash
//           handler) and hands the rest to its successor; with no step left
//           it writes "end <pid>" and quits.
int runGeneration(SingleApplication &app)
{
    QFile log(qEnvironmentVariable("KELVANE_SA_LOG"));
    if (app.isRunning() || !log.open(QIODevice::Append))
        return 3;
    const auto note = [&log](const char *what) {
        log.write(QByteArray(what) + ' ' + QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        log.flush();
    };
    note("held");
    QStringList steps = qEnvironmentVariable("KELVANE_SA_STEPS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString step = steps.isEmpty() ? QString() : steps.takeFirst();
    qputenv("KELVANE_SA_STEPS", steps.join(QLatin1Char(',')).toUtf8());
    // Each lives longer than the quiet time the test gives the script, so
    // that a script blind to the lock returns while a successor still runs.
    QTimer::singleShot(2000, &app, [&] {
        if (step.isEmpty()) {
            note("end");
            QCoreApplication::quit();
        } else if (step == QLatin1String("crash")) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            qunsetenv("KELVANE_NO_CRASH_RESTART");
            CrashHandler::install();
            CrashHandler::setReportLocation(qEnvironmentVariable("KELVANE_SA_CRASH_DIR"), QStringLiteral("sa"));
            std::raise(SIGSEGV);
        } else if (!QSystem::restartApplication()) {
            note("restart-failed");
            QCoreApplication::exit(5);
        }
    });
    return app.exec();
}

int runChild(const QByteArray &mode, int argc, char **argv)
{
    SingleApplication app(qEnvironmentVariable("KELVANE_SA_ID"), argc, argv);
    if (mode == "generation")
        return runGeneration(app);
    if (mode == "holder") {
        if (app.isRunning()) {
            say("running");
            return 3;
        }
        QObject::connect(&app, &SingleApplication::messageReceived,
                         [](const QString &message) { say("message:" + message.toUtf8()); });
        bool ok = false;
        const int lifetime = qEnvironmentVariableIntValue("KELVANE_SA_LIFETIME", &ok);
        if (ok)
            QTimer::singleShot(lifetime, &app, &QCoreApplication::quit);
        say("ready");
        return app.exec();
    }
    if (!app.isRunning()) {
        say("holder");
        return 4;
    }
    const bool sent = app.sendMessage(QStringLiteral("Wake up!"), 5000);
    say(sent ? "handed-over" : "send-failed");
    return 0;
}

// Whether the process runs (a zombie that nobody reaped has ended).
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line.at(close + 2) != 'Z';
}

} // namespace

class tst_SingleApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void secondStartHandsOver_data();
    void secondStartHandsOver();
    void staleHolderDoesNotBlock_data();
    void staleHolderDoesNotBlock();
    void restartedProcessWaitsForTheId_data();
    void restartedProcessWaitsForTheId();
    void demoFollowsRestarts_data();
    void demoFollowsRestarts();

private:
    QProcess *start(const QByteArray &mode, const QMap<QString, QString> &extra = {});
    static bool waitForLine(QProcess *process, const QByteArray &line, int timeoutMs = 5000);

    QString m_id;
    QList<QProcess *> m_children;
    // Restarted generations are detached: ended by their pids in cleanup.
    QList<qint64> m_detached;
};

void tst_SingleApplication::init()
{
    static int counter = 0;
    m_id = QStringLiteral("kelvane_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

void tst_SingleApplication::cleanup()
{
    for (QProcess *child : qAsConst(m_children)) {
        if (child->state() != QProcess::NotRunning) {
            child->kill();
            child->waitForFinished(2000);
        }
        delete child;
    }
    m_children.clear();
    for (qint64 pid : qAsConst(m_detached))
        ::kill(pid_t(pid), SIGKILL);
    m_detached.clear();
    QFile::remove(SingleApplication::lockFilePath(m_id));
    QFile::remove(SingleApplication::serverName(m_id));
}

QProcess *tst_SingleApplication::start(const QByteArray &mode, const QMap<QString, QString> &extra)
{
    auto *child = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KELVANE_SA_CHILD"), QString::fromLatin1(mode));
    env.insert(QStringLiteral("KELVANE_SA_ID"), m_id);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        env.insert(it.key(), it.value());
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start(QCoreApplication::applicationFilePath(), QStringList());
    m_children << child;
    return child;
}

// Whether the child has printed the line (now or within timeoutMs); the
// output is only peeked, so later waits see it again.
bool tst_SingleApplication::waitForLine(QProcess *process, const QByteArray &line, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const QList<QByteArray> lines = process->peek(1 << 20).split('\n');
        if (lines.contains(line))
            return true;
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0 || (process->state() == QProcess::NotRunning && !process->bytesAvailable()))
            return lines.contains(line);
        process->waitForReadyRead(int(qMin<qint64>(left, 100)));
    }
}

void tst_SingleApplication::secondStartHandsOver_data()
{
    QTest::addColumn<int>("starts");
    QTest::newRow("one second start") << 1;
    QTest::newRow("three second starts one after another") << 3;
}

void tst_SingleApplication::secondStartHandsOver()
{
    QFETCH(int, starts);
    QProcess *holder = start("holder");
    QVERIFY(waitForLine(holder, "ready"));

    for (int i = 0; i < starts; ++i) {
        QProcess *second = start("second");
        QVERIFY(second->waitForFinished(7000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(second->readAllStandardOutput().trimmed(), QByteArray("handed-over"));
    }

    QTRY_COMPARE_WITH_TIMEOUT(holder->peek(1 << 20).count("message:Wake up!\n"), starts, 3000);
    QCOMPARE(holder->state(), QProcess::Running);
}

void tst_SingleApplication::staleHolderDoesNotBlock_data()
{
    QTest::addColumn<QString>("leftover");
    QTest::newRow("lock and socket of a killed holder") << "killed";
    QTest::newRow("lock naming the pid of another program") << "foreign-lock";
    QTest::newRow("socket file without a lock") << "socket-only";
}

void tst_SingleApplication::staleHolderDoesNotBlock()
{
    QFETCH(QString, leftover);
    if (leftover == QLatin1String("killed")) {
        QProcess *old = start("holder");
        QVERIFY(waitForLine(old, "ready"));
        old->kill();
        QVERIFY(old->waitForFinished(3000));
        QVERIFY(QFile::exists(SingleApplication::lockFilePath(m_id)));
    } else if (leftover == QLatin1String("foreign-lock")) {
        // QLockFile's format: pid, program, host name. Pid 1 is alive but
        // runs another program, which is what a reused pid looks like.
        QFile lock(SingleApplication::lockFilePath(m_id));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("1\nnot-this-program\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    } else {
        QFile socket(SingleApplication::serverName(m_id));
        QVERIFY(socket.open(QIODevice::WriteOnly));
    }

    QProcess *holder = start("holder");
    QVERIFY2(waitForLine(holder, "ready"), holder->peek(1 << 20).constData());

    // The new holder is reachable, not only holding the lock.
    QProcess *second = start("second");
    QVERIFY(second->waitForFinished(7000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(second->readAllStandardOutput().trimmed(), QByteArray("handed-over"));
    QVERIFY(waitForLine(holder, "message:Wake up!", 3000));
}

void tst_SingleApplication::restartedProcessWaitsForTheId_data()
{
    QTest::addColumn<bool>("killHolder");
    QTest::newRow("old process quits by itself") << false;
    QTest::newRow("old process is killed") << true;
}

void tst_SingleApplication::restartedProcessWaitsForTheId()
{
    QFETCH(bool, killHolder);
    const int holderLifetimeMs = 1500;
    QMap<QString, QString> holderEnv;
    if (!killHolder)
        holderEnv.insert(QStringLiteral("KELVANE_SA_LIFETIME"), QString::number(holderLifetimeMs));
    QProcess *holder = start("holder", holderEnv);
    QVERIFY(waitForLine(holder, "ready"));

    QElapsedTimer timer;
    timer.start();
    QProcess *restarted = start("holder", {{QString::fromLatin1(SingleApplication::kRestartVariable), "1"},
                                           {QStringLiteral("KELVANE_RESTART_WAIT_MS"), "8000"}});
    QVERIFY(restarted->waitForStarted());
    // While the old process lives, the restarted one neither takes over nor
    // hands "Wake up!" over (bounded on purpose: not within 700 ms).
    QTest::qWait(700);
    QVERIFY(!restarted->peek(1 << 20).contains("ready"));
    QCOMPARE(restarted->state(), QProcess::Running);
    if (killHolder)
        holder->kill();

    QVERIFY2(waitForLine(restarted, "ready", 7000), restarted->peek(1 << 20).constData());
    QVERIFY(holder->waitForFinished(3000));
    if (!killHolder)
        QVERIFY(timer.elapsed() >= holderLifetimeMs - 700);
    QVERIFY(!holder->readAllStandardOutput().contains("message:"));
}

void tst_SingleApplication::demoFollowsRestarts_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("a restore") << "restore";
    QTest::newRow("a crash restart") << "crash";
    QTest::newRow("a user switch") << "switch";
    QTest::newRow("a restore, a crash and a user switch in turn") << "restore,crash,switch";
}

// The demo's script runs the client through scripts/follow-client and stops
// the simulator once that returns: it must return after the last process of
// the program, however many restarts came before, and not long after.
void tst_SingleApplication::demoFollowsRestarts()
{
    QFETCH(QString, steps);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logPath = dir.filePath(QStringLiteral("generations.log"));
    QProcess follow;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KELVANE_SA_CHILD"), QStringLiteral("generation"));
    env.insert(QStringLiteral("KELVANE_SA_ID"), m_id);
    env.insert(QStringLiteral("KELVANE_SA_STEPS"), steps);
    env.insert(QStringLiteral("KELVANE_SA_LOG"), logPath);
    env.insert(QStringLiteral("KELVANE_SA_CRASH_DIR"), dir.path());
    env.insert(QStringLiteral("KELVANE_RESTART_WAIT_MS"), QStringLiteral("8000"));
    env.insert(QStringLiteral("KELVANE_FOLLOW_QUIET_MS"), QStringLiteral("1000"));
    follow.setProcessEnvironment(env);
    follow.start(QStringLiteral(KELVANE_SOURCE_DIR "/scripts/follow-client"),
                 {SingleApplication::lockFilePath(m_id), QCoreApplication::applicationFilePath()});
    const int generations = steps.count(QLatin1Char(',')) + 2;
    const bool ended = follow.waitForFinished(8000 * generations);

    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    QList<qint64> pids;
    for (const QByteArray &line : lines)
        if (line.startsWith("held "))
            pids << line.mid(5).toLongLong();
    m_detached = pids;
    QVERIFY2(ended, "follow-client did not return after the program's last process");
    QCOMPARE(follow.exitCode(), 0);
    // Every generation held the id, the last one ended by itself, and none
    // is left when the script returns.
    QCOMPARE(pids.size(), generations);
    QVERIFY2(lines.contains("end " + QByteArray::number(pids.last())), log.fileName().toUtf8().constData());
    for (qint64 pid : qAsConst(pids))
        QVERIFY2(!running(pid), qPrintable(QStringLiteral("pid %1 still runs").arg(pid)));
}

int main(int argc, char *argv[])
{
    const QByteArray childMode = qgetenv("KELVANE_SA_CHILD");
    if (!childMode.isEmpty())
        return runChild(childMode, argc, argv);
    QCoreApplication app(argc, argv);
    tst_SingleApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"

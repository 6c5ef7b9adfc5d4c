// The environment check program and the start-up's way of running it.

#include "main/systemenvcheck.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <unistd.h>

class tst_SystemEnvCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void configurationDirectory_data();
    void configurationDirectory();
    void runnerReportsTheExitCode();
    void missingProgramIsNotFatal();
    void hangingProgramIsEndedInTime();
    void checkRunsOnlyAfterAFailedStart();

private:
    QTemporaryDir m_dir;
};

void tst_SystemEnvCheck::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFileInfo(QStringLiteral(KELVANE_ENVCHECK_PATH)).isExecutable());
    QFile plain(m_dir.path() + QStringLiteral("/plain-file"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
}

void tst_SystemEnvCheck::configurationDirectory_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");

    const QString base = m_dir.path();
    QTest::newRow("config file in a writable directory") << base + "/config.ini" << 0;
    QTest::newRow("writable directory itself") << base << 0;
    QTest::newRow("directory still to be created") << base + "/new/deeper/config.ini" << 0;
    // Root writes through permission bits, so failures are forced by paths no
    // one can create.
    QTest::newRow("regular file in place of the directory") << base + "/plain-file/config.ini" << 2;
    QTest::newRow("directory under /proc") << QStringLiteral("/proc/kelvane-no-such/config.ini") << 2;
    if (::geteuid() != 0) {
        const QString readOnly = base + "/read-only";
        QDir().mkpath(readOnly);
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QTest::newRow("read-only directory") << readOnly + "/config.ini" << 2;
    }
}

void tst_SystemEnvCheck::configurationDirectory()
{
    QFETCH(QString, argument);
    QFETCH(int, exitCode);

    QProcess check;
    // The test display has no OpenGL; that check has a row of its own below.
    check.start(QStringLiteral(KELVANE_ENVCHECK_PATH), {argument, QStringLiteral("--no-opengl")});
    QVERIFY(check.waitForFinished(5000));
    QCOMPARE(check.exitStatus(), QProcess::NormalExit);
    const QByteArray error = check.readAllStandardError();
    QVERIFY2(check.exitCode() == exitCode, error.constData());
    if (exitCode != 0) {
        QCOMPARE(error.count('\n'), 1);
        QVERIFY(error.startsWith("SystemENVCheck: "));
    } else {
        QVERIFY(QDir(QFileInfo(argument).isDir() ? argument : QFileInfo(argument).absolutePath())
                    .entryList(QDir::Files | QDir::Hidden)
                    .filter(QStringLiteral(".envcheck"))
                    .isEmpty());
    }
}

void tst_SystemEnvCheck::runnerReportsTheExitCode()
{
    SystemEnvCheck::setProgramPath(QStringLiteral(KELVANE_ENVCHECK_PATH));
    // Under the offscreen platform no OpenGL context exists: the full check
    // passes the directory and reports the missing OpenGL (4), unless this
    // machine has a real display.
    const int code = SystemEnvCheck::run(m_dir.path() + QStringLiteral("/config.ini"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        QCOMPARE(code, 4);
    else
        QVERIFY(code == 0 || code == 4);
    QCOMPARE(SystemEnvCheck::run(m_dir.path() + QStringLiteral("/plain-file/config.ini")), 2);
}

void tst_SystemEnvCheck::missingProgramIsNotFatal()
{
    SystemEnvCheck::setProgramPath(m_dir.path() + QStringLiteral("/no-such-program"));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(SystemEnvCheck::run(m_dir.path() + QStringLiteral("/config.ini")), -1);
    QVERIFY(timer.elapsed() < 1000);
}

void tst_SystemEnvCheck::hangingProgramIsEndedInTime()
{
    const QString script = m_dir.path() + QStringLiteral("/hang.sh");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexec sleep 30\n");
    file.close();
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SystemEnvCheck::setProgramPath(script);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(SystemEnvCheck::run(m_dir.path() + QStringLiteral("/config.ini"), 500), -1);
    QVERIFY(timer.elapsed() < 2500);
}

void tst_SystemEnvCheck::checkRunsOnlyAfterAFailedStart()
{
    // A check that only counts its runs.
    const QString runs = m_dir.path() + QStringLiteral("/runs.txt");
    const QString script = m_dir.path() + QStringLiteral("/count.sh");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\necho ran >> '%1'\n").arg(runs).toLocal8Bit());
    file.close();
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SystemEnvCheck::setProgramPath(script);
    const auto runCount = [&runs] {
        QFile f(runs);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    };
    const QString config = m_dir.path() + QStringLiteral("/starts/config.ini");
    const QString directory = m_dir.path() + QStringLiteral("/starts");
    QObject owner;

    // A first start: nothing failed before it.
    QVERIFY(!SystemEnvCheck::startIfLastStartFailed(config, &owner));
    QVERIFY(SystemEnvCheck::lastStartFailed(directory));
    const QFileInfo mark(directory + QStringLiteral("/.starting"));
    const QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(int(mark.permissions() & modeBits), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(int(QFileInfo(directory).permissions() & modeBits),
             int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // That start never showed its login window: the next one checks.
    QVERIFY(SystemEnvCheck::startIfLastStartFailed(config, &owner));
    QTRY_COMPARE(runCount(), 1);

    // It did show it: the one after does not.
    SystemEnvCheck::markStarted(directory);
    QVERIFY(!SystemEnvCheck::lastStartFailed(directory));
    QVERIFY(!SystemEnvCheck::startIfLastStartFailed(config, &owner));
    SystemEnvCheck::markStarted(directory);
    QVERIFY(!SystemEnvCheck::startIfLastStartFailed(config, &owner));
    QCOMPARE(runCount(), 1);
}

QTEST_GUILESS_MAIN(tst_SystemEnvCheck)
#include "tst_systemenvcheck.moc"

// Qt messages reach the "CU" log file under the configuration directory.
//
// Cases that need a process of their own (a fatal message ends it; the
// helper exists once per process) run this executable again with
// KELVANE_APPLOG_CHILD set; see runChild().

#include "util/apploghelper.h"
#include "util/ivlog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include "tests/support/logfilereader.h"

#include <QtTest/QtTest>

#include <sys/resource.h>

#include <thread>
#include <vector>

namespace {

using KelvaneTest::LogLine;

QVector<LogLine> readLines(const QString &path, int *malformed = nullptr)
{
    return KelvaneTest::readLogLines(path, malformed);
}

// The byte order mark and the CRLF ends reach the disk as written, because the file is opened
// without QIODevice::Text. The folder must exist already; if the open fails, nothing is written
// and the caller is not told.
void writeConfig(const QString &dir)
{
    QFile file(dir + QStringLiteral("/config.ini"));
    if (file.open(QIODevice::WriteOnly))
        file.write("\xEF\xBB\xBF[Log]\r\nType=2\r\nLevel=CU:7,DAX:3\r\n");
}

// Only its address matters: the handler test installs it and later checks whether it is still in
// place. Messages that arrive meanwhile are dropped.
void spyHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

// Child modes: "fatal" ends with qFatal; "log" logs one line and returns 0.
int runChild(const QByteArray &mode)
{
    // The directory comes through the environment because startChild() passes no arguments. It is
    // set before instance() is first called, as in initTestCase().
    AppLogHelper::setConfigDirPath(qEnvironmentVariable("KELVANE_APPLOG_DIR"));
    AppLogHelper::instance();
    if (mode == "fatal") {
        // qFatal() aborts the process. A core size limit of zero keeps that intended abort from
        // leaving a core file behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        qFatal("fatal from the child");
    }
    // Any mode other than "fatal" ends up here, since qFatal() does not return.
    qCritical("child line");
    IV_WriteAllCacheLog();
    return 0;
}

} // namespace

// The tests share one process and therefore one helper and one log file. Lines of earlier tests
// stay in that file, so each test looks at the last line or filters by a prefix of its own.
class tst_AppLogHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void instanceInstallsTheHandlerOnce();
    void logFileLiesUnderTheConfigDirectory();
    void messagesByType_data();
    void messagesByType();
    void handlerFromSeveralThreads();
    void missingParentFoldersAreNotCreated();
    void fatalMessageReachesTheFileBeforeTheEnd();

private:
    QString logFile() const { return m_dir.path() + QStringLiteral("/log/cu.log"); }
    QProcess *startChild(const QByteArray &mode, const QString &configDir);

    // A member, so that the directory outlives all test functions; it is removed when the test
    // object is destroyed at the end of main().
    QTemporaryDir m_dir;
};

void tst_AppLogHelper::initTestCase()
{
    // Lookups through QStandardPaths now lead to Qt's test locations instead of the user's real
    // folders.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    writeConfig(m_dir.path());
    AppLogHelper::setConfigDirPath(m_dir.path());
}

void tst_AppLogHelper::instanceInstallsTheHandlerOnce()
{
    AppLogHelper *first = AppLogHelper::instance();
    // Qt has no getter for the current handler. Installing another one returns the one it
    // replaces, so the spy doubles as the query.
    const QtMessageHandler installed = qInstallMessageHandler(&spyHandler);
    QVERIFY(installed == &AppLogHelper::messageHandler);

    // If this second call installed the handler again, it would push out the spy, and the exchange
    // below would return something else. That exchange also puts the real handler back for the
    // later tests.
    QCOMPARE(AppLogHelper::instance(), first);
    const QtMessageHandler current = qInstallMessageHandler(installed);
    QVERIFY(current == &spyHandler);
}

void tst_AppLogHelper::logFileLiesUnderTheConfigDirectory()
{
    AppLogHelper::instance();
    qWarning("where am I");
    QCOMPARE(IV_WriteAllCacheLog(), 0);
    const QVector<LogLine> lines = readLines(logFile());
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.last().text, QStringLiteral("where am I"));
    QCOMPARE(lines.last().module, QStringLiteral("CU"));
    // The log names users, servers and devices: the owner's alone.
    const QFileDevice::Permissions modeBits(QFlag(0x7077));
    // The mask leaves out Qt's 0x0700 bits, which describe the user running the test, and keeps
    // owner, group and other. The folder must give 0x7000 and the file 0x6000, so a single group
    // or other bit fails the comparison.
    QCOMPARE(int(QFile::permissions(QFileInfo(logFile()).path()) & modeBits),
             int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(int(QFile::permissions(logFile()) & modeBits), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

void tst_AppLogHelper::messagesByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("written");

    QTest::newRow("debug") << int(QtDebugMsg) << "debug line" << "Debug" << "debug line";
    QTest::newRow("warning") << int(QtWarningMsg) << "warning line" << "Warning" << "warning line";
    QTest::newRow("critical goes out as error") << int(QtCriticalMsg) << "critical line" << "Error" << "critical line";
    QTest::newRow("fatal goes out as error") << int(QtFatalMsg) << "fatal line" << "Error" << "fatal line";
    QTest::newRow("info gets one leading blank") << int(QtInfoMsg) << "x" << "Information" << " x";
    // The test hands the text over as an argument of "%s", so the percent signs arrive at the
    // handler untouched. The row fails if they are taken for a format on the way to the file.
    QTest::newRow("percent signs stay text") << int(QtWarningMsg) << "100% %s %d done" << "Warning"
                                             << "100% %s %d done";
    QTest::newRow("text beyond ASCII") << int(QtDebugMsg) << QStringLiteral("体温 36.5 ℃") << "Debug"
                                       << QStringLiteral("体温 36.5 ℃");
}

void tst_AppLogHelper::messagesByType()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, level);
    QFETCH(QString, written);

    AppLogHelper::instance();
    const QByteArray utf8 = message.toUtf8();
    switch (QtMsgType(type)) {
    case QtDebugMsg: qDebug("%s", utf8.constData()); break;
    case QtWarningMsg: qWarning("%s", utf8.constData()); break;
    case QtCriticalMsg: qCritical("%s", utf8.constData()); break;
    case QtInfoMsg: qInfo("%s", utf8.constData()); break;
    // qFatal would end the test; the handler itself is what Qt calls.
    case QtFatalMsg: AppLogHelper::messageHandler(QtFatalMsg, QMessageLogContext(), message); break;
    }
    // Written out before reading, and in every row, so the last line of the file belongs to this
    // row's message.
    QCOMPARE(IV_WriteAllCacheLog(), 0);

    const QVector<LogLine> lines = readLines(logFile());
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.last().level, level);
    QCOMPARE(lines.last().module, QStringLiteral("CU"));
    QCOMPARE(lines.last().text, written);
}

void tst_AppLogHelper::handlerFromSeveralThreads()
{
    AppLogHelper::instance();
    const int threads = 4;
    const int perThread = 250;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                qDebug("worker %d line %d", t, i);
        });
    }
    // All writers must have ended before the cache is written out, or late messages would be
    // missing from the count.
    for (std::thread &w : writers)
        w.join();
    QCOMPARE(IV_WriteAllCacheLog(), 0);

    // A set counts distinct texts, so a line written twice cannot make up for a lost one: 4
    // threads with 250 lines each must give 1000 entries.
    QSet<QString> seen;
    for (const LogLine &line : readLines(logFile())) {
        if (line.text.startsWith(QLatin1String("worker ")))
            seen.insert(line.text);
    }
    QCOMPARE(seen.size(), threads * perThread);
}

// Starts this same executable, where main() sees the variable and goes to runChild(). The process
// belongs to the test object, and the caller has to wait for it.
QProcess *tst_AppLogHelper::startChild(const QByteArray &mode, const QString &configDir)
{
    auto *child = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELVANE_APPLOG_CHILD"), QString::fromLatin1(mode));
    env.insert(QStringLiteral("KELVANE_APPLOG_DIR"), configDir);
    child->setProcessEnvironment(env);
    child->start(QCoreApplication::applicationFilePath(), QStringList());
    return child;
}

void tst_AppLogHelper::missingParentFoldersAreNotCreated()
{
    const QString missing = m_dir.path() + QStringLiteral("/missing");
    QProcess *child = startChild("log", missing + QStringLiteral("/parent/config"));
    QVERIFY(child->waitForFinished(10000));
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QCOMPARE(child->exitCode(), 0);
    // The topmost missing folder is checked, which covers "parent" and "config" below it as well.
    // The child must still have ended normally with 0.
    QVERIFY(!QFileInfo::exists(missing));
}

void tst_AppLogHelper::fatalMessageReachesTheFileBeforeTheEnd()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeConfig(dir.path());
    QProcess *child = startChild("fatal", dir.path());
    QVERIFY(child->waitForFinished(10000));
    // QProcess reports an abort as CrashExit. The child never gets as far as its own
    // IV_WriteAllCacheLog() call, so the line read below must have been written while the fatal
    // message was handled.
    QCOMPARE(child->exitStatus(), QProcess::CrashExit);

    const QVector<LogLine> lines = readLines(dir.path() + QStringLiteral("/log/cu.log"));
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.last().level, QStringLiteral("Error"));
    QCOMPARE(lines.last().text, QStringLiteral("fatal from the child"));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Checked before any test runs; otherwise a child would run the whole suite and start children
    // itself.
    const QByteArray childMode = qgetenv("KELVANE_APPLOG_CHILD");
    if (!childMode.isEmpty())
        return runChild(childMode);
    tst_AppLogHelper test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_apploghelper.moc"

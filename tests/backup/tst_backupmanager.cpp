// The download executor: refused and failed starts reach the task's owner
// as failure events and hold nothing for good; pause and stop of unknown
// tasks do nothing; a stopped task's operator goes.

#include "backup/backupmanager.h"
#include "clientlib/video/downloadprocessevent.h"
#include "message/telvarerrorcode.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtTest/QtTest>

namespace {

// What a download window would be told.
class Receiver : public QObject
{
public:
    QStringList failures; // "key code"
    bool event(QEvent *e) override
    {
        if (int(e->type()) == DownloadProcessFailedEvent::EventType) {
            QString key;
            int code = 0;
            bool stop = false;
            static_cast<DownloadProcessFailedEvent *>(e)->getErrorInfo(key, code, stop);
            failures << QStringLiteral("%1 %2").arg(key).arg(code);
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

class tst_BackupManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refusedStarts_data();
    void refusedStarts();
    void aWorkerThatCannotConnectReportsItsTask();
    void pauseAndStopOfUnknownTasksDoNothing();

private:
    BackupAction start(const QString &key, const QString &url) const;
    QTemporaryDir m_dir;
    Receiver m_receiver;
};

void tst_BackupManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_dir.isValid());
}

BackupAction tst_BackupManager::start(const QString &key, const QString &url) const
{
    BackupAction a;
    a.type = BackupAction::Start;
    a.uuid = key;
    a.url = url;
    a.dir = m_dir.filePath(QStringLiteral("Gate/20261217100000_20261217100100"));
    a.channelName = QStringLiteral("Gate");
    a.receiver = const_cast<Receiver *>(&m_receiver);
    return a;
}

void tst_BackupManager::refusedStarts_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<qint64>("recordArg");
    const QString good = QStringLiteral("http://127.0.0.1:9/record/0123456789abcdef0123456789abcdef");
    QTest::newRow("no address") << QString() << qint64(128);
    QTest::newRow("no buffer") << good << qint64(0);
    QTest::newRow("not a download address") << QStringLiteral("rtsp://127.0.0.1:9/play/0123456789abcdef0123456789abcdef")
                                            << qint64(128);
    QTest::newRow("a path outside the record service") << QStringLiteral("http://127.0.0.1:9/record/../etc") << qint64(128);
}

void tst_BackupManager::refusedStarts()
{
    QFETCH(QString, url);
    QFETCH(qint64, recordArg);
    BackupManager manager;
    m_receiver.failures.clear();
    const QString key = QStringLiteral("1#1#1_2026-12-17 10:00:00_2026-12-17 10:01:00");
    BackupAction action = start(key, url);
    action.recordArg = recordArg;
    manager.execBackupAction({action}, true, false);
    // The operator is kept under the key, holding nothing that runs.
    BackupOperator *op = manager.findOperator(key);
    QVERIFY(op);
    QCOMPARE(op->state(), int(BackupOperator::Stopped));
    QTRY_COMPARE(m_receiver.failures, QStringList{key + QStringLiteral(" -1")});
    // A later start is tried again rather than taken for a running one.
    manager.execBackupAction({action}, true, false);
    QTRY_COMPARE(m_receiver.failures.size(), 2);
    // Stopping it lets the operator go.
    BackupAction stop;
    stop.type = BackupAction::Stop;
    stop.uuid = key;
    manager.execBackupAction({stop}, true, false);
    QVERIFY(!manager.findOperator(key));
}

void tst_BackupManager::aWorkerThatCannotConnectReportsItsTask()
{
    // A port that was free a moment ago: nothing answers there.
    quint16 port;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    BackupManager manager;
    m_receiver.failures.clear();
    const QString key = QStringLiteral("1#1#1_2026-12-17 10:00:00_2026-12-17 10:01:00");
    manager.execBackupAction(
            {start(key, QStringLiteral("http://127.0.0.1:%1/record/0123456789abcdef0123456789abcdef").arg(port))},
            true, false);
    QCOMPARE(manager.findOperator(key)->state(), int(BackupOperator::Playing));
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.failures, QStringList{key + QLatin1Char(' ')
                                                               + QString::number(TelvarError::ConnectFailed)},
                              15000);
    // Nothing was written.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Gate/20261217100000_20261217100100.ts"))));
}

void tst_BackupManager::pauseAndStopOfUnknownTasksDoNothing()
{
    BackupManager manager;
    m_receiver.failures.clear();
    manager.setEventReceiver(&m_receiver);
    BackupAction pause;
    pause.type = BackupAction::Pause;
    pause.uuid = QStringLiteral("nobody");
    BackupAction stop = pause;
    stop.type = BackupAction::Stop;
    QCOMPARE(manager.execBackupAction({pause, stop}, true, true), 0);
    QCOMPARE(manager.operatorCount(), 0);
    QCoreApplication::processEvents();
    QVERIFY(m_receiver.failures.isEmpty());
}

QTEST_GUILESS_MAIN(tst_BackupManager)
#include "tst_backupmanager.moc"

// The backup and restore dialogs end to end against the simulator: a backup
// downloaded into the chosen folder, a restore from it with the client's
// quit, and the failure paths.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/qsystem.h"
#include "clientlib/transfer/filetransthread.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/widgets/filechooser.h"
#include "message/servermessages.h"
#include "message/simcontrolmessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "server/backupdatadialog.h"
#include "server/recoverybackupdialog.h"
#include "sim/handlers/user.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

class tst_BackupDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void init();
    void cleanup();
    void backupDownloadsOnce();
    void backupFolderIsTheUsersNotTheConfiguration();
    void restoreLooksInTheUsersFolder();
    void refusedBackupReenables();
    void restoreQuitsTheClient();
    void restoreTipInChinese();
    void restoreRestartsTheClient();
    void restoreWithoutFileAsksForOne();
    void refusedRestoreReenables();
    void backupDoesNotWait();
    void restoreDoesNotWait();
    void restoreRequestRefused();

private:
    QString runBackup(BackupDataDialog &dialog);
    void push(const TelvarNotifyMessage &notice);
    int logEntries(int type);
    // Queues a transfer behind whatever is queued and waits for its end.
    bool drainTransfers();
    QString serverName();

    std::unique_ptr<SimFixture> m_fixture;
    QTemporaryDir m_folder;
};

void tst_BackupDialogs::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->signIn());
    const QString folder = m_folder.path();
    FileChooser::setHandler([folder](FileChooser::Mode mode, const QString &, const QString &, const QString &) {
        return mode == FileChooser::Folder ? folder : QDir(folder).filePath(QStringLiteral("chosen.zip"));
    });
}

void tst_BackupDialogs::cleanup()
{
    FileChooser::setHandler({});
    m_fixture.reset();
}

void tst_BackupDialogs::push(const TelvarNotifyMessage &notice)
{
    TelvarSimControlRequestMessage req;
    req.set_action("notify");
    req.set_notify_op(notice.fieldTable().className());
    req.set_notify_body(notice.toCbor());
    TelvarSimControlResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(DAXClientServerManager::instance()->getCurClientHandle(), req, resp), 0);
}

int tst_BackupDialogs::logEntries(int type)
{
    int n = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarOperationLog>(simcollection::kOperationLog).forEach([&](const TelvarOperationLog &e) {
            n += e.get_log_type() == type ? 1 : 0;
        });
    });
    return n;
}

namespace {
class EndReceiver : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (auto *s = dynamic_cast<FileTransStateEvent *>(e)) {
            ended = ended || s->isEnded();
            return true;
        }
        return QObject::event(e);
    }
    bool ended = false;
};
} // namespace

bool tst_BackupDialogs::drainTransfers()
{
    EndReceiver receiver;
    QList<TransFile> files{{QDir(m_folder.path()).filePath(QStringLiteral("drain.zip")),
                            QStringLiteral("TelvarDatabase\\nothing.zip")}};
    TransFileTask task;
    task.setTaskInfo(DAXClientServerManager::instance()->getCurClientHandle(), files, TransDownload, &receiver,
                     nullptr, 0);
    if (FileTransThread::instance()->addTransTask(task) <= 0)
        return false;
    return KelvaneTest::waitUntil([&] { return receiver.ended; }, 20000);
}

QString tst_BackupDialogs::serverName()
{
    TelvarGetServerParamRequestMessage req;
    req.setUID("central-1");
    TelvarGetServerParamResponseMessage resp;
    DAXClientServerManager::instance()->getServerParam(req, resp);
    return QString::fromStdString(resp.get_server_name());
}

QString tst_BackupDialogs::runBackup(BackupDataDialog &dialog)
{
    dialog.showDialog();
    dialog.findChild<QLineEdit *>("lineEditBackupPath")->actions().first()->trigger();
    dialog.on_pushButtonBackup_clicked();
    auto *tip = dialog.findChild<QLabel *>("labelTip");
    const QString finished = AppLanguageTr::translate("TK_BackupFinish");
    if (!KelvaneTest::waitUntil([&] { return tip->text() == finished; }, 20000))
        return QString();
    return dialog.localFile();
}

void tst_BackupDialogs::backupFolderIsTheUsersNotTheConfiguration()
{
    FileChooser::setHandler(nullptr);
    BackupDataDialog dialog;
    dialog.showDialog();
    const QString shown = QDir::fromNativeSeparators(dialog.findChild<QLineEdit *>("lineEditBackupPath")->text());
    QCOMPARE(shown, FileChooser::startFolder());
    QVERIFY2(!shown.startsWith(AppConfigHelper::getAppConfigDirPath()), qPrintable(shown));
}

void tst_BackupDialogs::restoreLooksInTheUsersFolder()
{
    QString offered;
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &start, const QString &) {
        offered = start;
        return QString();
    });
    RecoveryBackupDialog dialog;
    dialog.showDialog();
    dialog.findChild<QLineEdit *>("lineEditFilePath")->actions().first()->trigger();
    QCOMPARE(offered, FileChooser::startFolder());
    QVERIFY2(!offered.startsWith(AppConfigHelper::getAppConfigDirPath()), qPrintable(offered));
}

void tst_BackupDialogs::backupDownloadsOnce()
{
    BackupDataDialog dialog;
    QSignalSpy closed(&dialog, &BackupDataDialog::stopAutoRefresh);
    const QString local = runBackup(dialog);
    QVERIFY(!local.isEmpty());
    QCOMPARE(QFileInfo(local).absolutePath(), QFileInfo(m_folder.path()).absoluteFilePath());
    QFile mine(local);
    QFile server(QDir(m_fixture->dataDir()).filePath(
            "files/" + QString(dialog.backupFile()).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    QVERIFY(mine.open(QIODevice::ReadOnly) && server.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), server.readAll());
    QCOMPARE(dialog.findChild<QProgressBar *>("progressBarDownload")->value(), 100);
    QVERIFY(dialog.findChild<QPushButton *>("pushButtonBackup")->isHidden());
    QVERIFY(dialog.findChild<QPushButton *>("pushButtonClose")->isEnabled());
    QVERIFY(KelvaneTest::waitUntil([&] { return logEntries(62) == 1; }));

    // A later report of 100 starts no second download: a download queued
    // after it ends after any the dialog would have queued.
    QVERIFY(QFile::remove(local));
    QSignalSpy reports(DAXClientServerManager::instance(), &DAXClientServerManager::signalBackupProcessChanged);
    TelvarBackupProcessNotifyMessage again;
    again.set_progress(100);
    push(again);
    QVERIFY(KelvaneTest::waitUntil([&] { return reports.count() == 1; }));
    QVERIFY(drainTransfers());
    QVERIFY(!QFile::exists(local));
    QCOMPARE(dialog.findChild<QLabel *>("labelTip")->text(), AppLanguageTr::translate("TK_BackupFinish"));

    dialog.on_pushButtonClose_clicked();
    QCOMPARE(closed.count(), 1);
    // Opened again, Backup and Cancel are back.
    dialog.showDialog();
    QVERIFY(!dialog.findChild<QPushButton *>("pushButtonBackup")->isHidden());
}

void tst_BackupDialogs::refusedBackupReenables()
{
    m_fixture->sim().injectFault({"TelvarBackupDatabaseRequestMessage", SimFault::ErrorCode, -1, 1});
    BackupDataDialog dialog;
    dialog.showDialog();
    dialog.on_pushButtonBackup_clicked();
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&dialog) == 0; }));
    QCOMPARE(dialog.findChild<QLabel *>("labelTip")->text(),
             AppLanguageTr::translate("TK_BackupFailed") + " : " + ClientRequestError(-1).text());
    QVERIFY(dialog.findChild<QPushButton *>("pushButtonBackup")->isEnabled());
    QVERIFY(dialog.findChild<QPushButton *>("pushButtonClose")->isEnabled());
    QCOMPARE(logEntries(62), 0);

    // A failure reported before the server's own reports are handled: they
    // no longer count, and nothing is downloaded.
    QSignalSpy reports(DAXClientServerManager::instance(), &DAXClientServerManager::signalBackupProcessChanged);
    dialog.on_pushButtonBackup_clicked();
    dialog.slotBackupProcessChanged(-1);
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&dialog) == 0; }));
    QCOMPARE(dialog.findChild<QLabel *>("labelTip")->text(), AppLanguageTr::translate("TK_BackupFailed"));
    QVERIFY(KelvaneTest::waitUntil([&] { return !reports.isEmpty() && reports.last().at(0).toInt() == 100; }));
    QVERIFY(drainTransfers());
    QCOMPARE(dialog.findChild<QLabel *>("labelTip")->text(), AppLanguageTr::translate("TK_BackupFailed"));
    QVERIFY(QDir(m_folder.path()).entryList(QDir::Files).isEmpty());
    // The accepted backup is in the operation log, and so is its failure.
    QVERIFY(KelvaneTest::waitUntil([&] { return logEntries(62) == 2; }));
    QVERIFY(dialog.findChild<QPushButton *>("pushButtonBackup")->isEnabled());
}

void tst_BackupDialogs::restoreQuitsTheClient()
{
    BackupDataDialog backup;
    const QString local = runBackup(backup);
    QVERIFY(!local.isEmpty());
    QVERIFY(QFile::copy(local, QDir(m_folder.path()).filePath(QStringLiteral("chosen.zip"))));
    TelvarModifyServerParamRequestMessage rename;
    rename.setUID("central-1");
    rename.setName("Changed");
    TelvarModifyServerParamResponseMessage renamed;
    QVERIFY(DAXClientServerManager::instance()->modifyServParam(rename, renamed));

    RecoveryBackupDialog dialog;
    int quits = 0;
    dialog.setQuitHandler([&] { ++quits; });
    dialog.setCountDownInterval(20);
    dialog.showDialog();
    QVERIFY(dialog.findChild<QPushButton *>("pushButtonCancel")->isHidden());
    // Before the start the operator reads what a restore does.
    auto *tip = dialog.findChild<QLabel *>("labelTip");
    QVERIFY2(tip->text().contains(QLatin1String("replaces all data on the server with the backup"))
                     && tip->text().contains(QLatin1String("the client quits")),
             qPrintable(tip->text()));
    auto *path = dialog.findChild<QLineEdit *>("lineEditFilePath");
    path->actions().first()->trigger();
    QVERIFY(path->text().endsWith(QLatin1String("chosen.zip")));
    dialog.on_pushButtonBeginRecovery_clicked();
    // The chooser is off while the file is on its way, and a changed field
    // does not change what is restored.
    QVERIFY(!path->actions().first()->isEnabled());
    path->setText(QStringLiteral("/elsewhere/other.zip"));
    QVERIFY(KelvaneTest::waitUntil([&] { return quits == 1; }, 20000));
    // The last words: the server holds the backup, the client quits.
    QVERIFY2(tip->text().contains(QLatin1String("all data on the server was replaced by the backup"))
                     && tip->text().contains(QLatin1String("The client will now quit (0s)")),
             qPrintable(tip->text()));
    QCOMPARE(dialog.uploadedFile(), QStringLiteral("TelvarDatabase\\chosen.zip"));
    QCOMPARE(dialog.findChild<QProgressBar *>("progressBarRecovery")->value(), 100);
    QCOMPARE(serverName(), QStringLiteral("Central Server"));
    QVERIFY(dialog.isHidden());
    QCOMPARE(logEntries(63), 1);
}

// The Chinese tip before a restore names both of its ends too: the
// server's data replaced by the backup, the client quitting.
void tst_BackupDialogs::restoreTipInChinese()
{
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    const auto english = qScopeGuard([] { AppLanguageTr::setLanguage(QStringLiteral("en")); });
    RecoveryBackupDialog dialog;
    dialog.showDialog();
    const QString tip = dialog.findChild<QLabel *>("labelTip")->text();
    QVERIFY2(tip.contains(QStringLiteral("用备份替换服务器上的全部数据")) && tip.contains(QStringLiteral("客户端将退出")),
             qPrintable(tip));
}

void tst_BackupDialogs::restoreRestartsTheClient()
{
    // Left to itself the dialog starts a new client (back at the login) and
    // ends this one, as a crash does; the demo's server follows the new one.
    int restarts = 0;
    int quits = 0;
    QSystem::setRestartHandlerForTest([&] { ++restarts; return true; });
    QSystem::setQuitHandlerForTest([&] { ++quits; });
    const auto restore = qScopeGuard([] {
        QSystem::setRestartHandlerForTest(nullptr);
        QSystem::setQuitHandlerForTest(nullptr);
    });
    BackupDataDialog backup;
    const QString local = runBackup(backup);
    QVERIFY(!local.isEmpty());
    const QString chosen = QDir(m_folder.path()).filePath(QStringLiteral("chosen.zip"));
    QFile::remove(chosen);
    QVERIFY(QFile::copy(local, chosen));
    RecoveryBackupDialog dialog;
    dialog.setCountDownInterval(20);
    dialog.showDialog();
    dialog.findChild<QLineEdit *>("lineEditFilePath")->actions().first()->trigger();
    dialog.on_pushButtonBeginRecovery_clicked();
    QVERIFY(KelvaneTest::waitUntil([&] { return quits == 1; }, 20000));
    QCOMPARE(restarts, 1);
    QVERIFY(dialog.isHidden());
}

void tst_BackupDialogs::restoreWithoutFileAsksForOne()
{
    RecoveryBackupDialog dialog;
    dialog.showDialog();
    dialog.on_pushButtonBeginRecovery_clicked();
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEditFilePath")->placeholderText(),
             AppLanguageTr::translate("TK_FileEmptyTip"));
    QVERIFY(dialog.findChild<QPushButton *>("pushButtonBeginRecovery")->isEnabled());
}

void tst_BackupDialogs::refusedRestoreReenables()
{
    QFile junk(QDir(m_folder.path()).filePath(QStringLiteral("chosen.zip")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a backup");
    junk.close();
    RecoveryBackupDialog dialog;
    int quits = 0;
    dialog.setQuitHandler([&] { ++quits; });
    dialog.showDialog();
    dialog.findChild<QLineEdit *>("lineEditFilePath")->actions().first()->trigger();
    dialog.on_pushButtonBeginRecovery_clicked();
    auto *tip = dialog.findChild<QLabel *>("labelTip");
    QVERIFY(KelvaneTest::waitUntil([&] { return tip->text() == AppLanguageTr::translate("TK_RecoveryFailed"); }, 20000));
    QVERIFY(dialog.findChild<QPushButton *>("pushButtonBeginRecovery")->isEnabled());
    QVERIFY(dialog.findChild<QLineEdit *>("lineEditFilePath")->actions().first()->isEnabled());
    QCOMPARE(quits, 0);
    QCOMPARE(serverName(), QStringLiteral("Central Server"));
}

void tst_BackupDialogs::backupDoesNotWait()
{
    // The server's reports come before its late answer: they count once it is read.
    m_fixture->sim().injectFault({"TelvarBackupDatabaseRequestMessage", SimFault::Delay, 600, 1});
    BackupDataDialog dialog;
    QSignalSpy closed(&dialog, &BackupDataDialog::stopAutoRefresh);
    dialog.showDialog();
    dialog.findChild<QLineEdit *>("lineEditBackupPath")->actions().first()->trigger();
    auto *backup = dialog.findChild<QPushButton *>("pushButtonBackup");
    QTest::mouseClick(backup, Qt::LeftButton);
    QCOMPARE(ClientRequest::pendingCount(&dialog), 1);
    auto *tip = dialog.findChild<QLabel *>("labelTip");
    QCOMPARE(tip->text(), AppLanguageTr::translate("TK_BackupNeedTimeNotClose"));
    QVERIFY(!backup->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton *>("pushButtonClose")->isEnabled());
    // Neither a second click, nor Escape, nor a close leaves the request behind.
    dialog.on_pushButtonBackup_clicked();
    QCOMPARE(ClientRequest::pendingCount(&dialog), 1);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    QVERIFY(dialog.isVisible());
    QCOMPARE(closed.count(), 0);
    // The server page showing it again changes nothing of the wait.
    dialog.showDialog();
    QVERIFY(!backup->isEnabled());
    QCOMPARE(dialog.findChild<QProgressBar *>("progressBarBackup")->value(), 0);

    const QString finished = AppLanguageTr::translate("TK_BackupFinish");
    QVERIFY(KelvaneTest::waitUntil([&] { return tip->text() == finished; }, 20000));
    QVERIFY(QFileInfo(dialog.localFile()).size() > 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return logEntries(62) == 1; }));
    dialog.on_pushButtonClose_clicked();
    QVERIFY(dialog.isHidden());
    QCOMPARE(closed.count(), 1);
}

void tst_BackupDialogs::restoreDoesNotWait()
{
    BackupDataDialog backup;
    const QString local = runBackup(backup);
    QVERIFY(!local.isEmpty());
    const QString chosen = QDir(m_folder.path()).filePath(QStringLiteral("chosen.zip"));
    QFile::remove(chosen);
    QVERIFY(QFile::copy(local, chosen));

    m_fixture->sim().injectFault({"TelvarRestoreBackupDatabaseRequestMessage", SimFault::Delay, 1500, 1});
    RecoveryBackupDialog dialog;
    int quits = 0;
    dialog.setQuitHandler([&] { ++quits; });
    dialog.setCountDownInterval(20);
    QSignalSpy closed(&dialog, &RecoveryBackupDialog::stopAutoRefresh);
    dialog.showDialog();
    dialog.findChild<QLineEdit *>("lineEditFilePath")->actions().first()->trigger();
    dialog.on_pushButtonBeginRecovery_clicked();
    // The upload ends, the restore request goes out, and the dialog waits for nothing.
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&dialog) > 0; }, 20000));
    QCOMPARE(dialog.findChild<QProgressBar *>("progressBarRecovery")->value(), 0);
    QVERIFY(!dialog.findChild<QPushButton *>("pushButtonBeginRecovery")->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(closed.count(), 0);
    dialog.showDialog();
    QVERIFY(!dialog.findChild<QPushButton *>("pushButtonBeginRecovery")->isEnabled());
    QVERIFY(!dialog.findChild<QLineEdit *>("lineEditFilePath")->text().isEmpty());
    QCOMPARE(quits, 0);

    QVERIFY(KelvaneTest::waitUntil([&] { return quits == 1; }, 20000));
    QCOMPARE(dialog.findChild<QProgressBar *>("progressBarRecovery")->value(), 100);
    QVERIFY(dialog.isHidden());
    QCOMPARE(logEntries(63), 1);
}

void tst_BackupDialogs::restoreRequestRefused()
{
    BackupDataDialog backup;
    const QString local = runBackup(backup);
    QVERIFY(!local.isEmpty());
    const QString chosen = QDir(m_folder.path()).filePath(QStringLiteral("chosen.zip"));
    QFile::remove(chosen);
    QVERIFY(QFile::copy(local, chosen));

    m_fixture->sim().injectFault({"TelvarRestoreBackupDatabaseRequestMessage", SimFault::ErrorCode, -1, 1});
    RecoveryBackupDialog dialog;
    int quits = 0;
    dialog.setQuitHandler([&] { ++quits; });
    dialog.showDialog();
    dialog.findChild<QLineEdit *>("lineEditFilePath")->actions().first()->trigger();
    dialog.on_pushButtonBeginRecovery_clicked();
    auto *tip = dialog.findChild<QLabel *>("labelTip");
    const QString refused = AppLanguageTr::translate("TK_RecoveryFailed") + " : " + ClientRequestError(-1).text();
    QVERIFY(KelvaneTest::waitUntil([&] { return tip->text() == refused; }, 20000));
    QVERIFY(dialog.findChild<QPushButton *>("pushButtonBeginRecovery")->isEnabled());
    QVERIFY(dialog.findChild<QPushButton *>("pushButtonClose")->isEnabled());
    QCOMPARE(logEntries(63), 0);
    QCOMPARE(quits, 0);
    QCOMPARE(dialog.findChild<QProgressBar *>("progressBarRecovery")->value(), 0);
}

QTEST_MAIN(tst_BackupDialogs)
#include "tst_backupdialogs.moc"

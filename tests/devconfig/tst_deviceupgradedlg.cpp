// The firmware upgrade dialog against the real simulator: package checks,
// an upgrade followed to its end, the start's refusals, a cancel during the
// upload, other devices' progress, and the file store's size limit.

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/transfer/filetransthread.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/upgrade/deviceupgradedlg.h"
#include "dm/deviceparamrecords.h"
#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/deviceparamwritemessages.h"
#include "message/filemessages.h"
#include "message/simcontrolmessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/simfaults.h"
#include "sim/handlers/user.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Final transfer events of a task the test queues itself.
class TransferSink : public QObject
{
public:
    // The percent of each event that ended a transfer, in order of arrival. A failed transfer ends
    // with -1, and more than one entry for one task would mean that it ended twice.
    QList<int> finals;
    // Transfer states come as events, not signals, so overriding event() is enough and the class
    // needs no Q_OBJECT. Events on the way are taken as well and dropped; anything else goes on to
    // QObject.
    bool event(QEvent *e) override
    {
        if (auto *t = dynamic_cast<FileTransStateEvent *>(e)) {
            if (t->isEnded())
                finals << t->getPercent();
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

// Drives the dialog through its own widgets and looks at the result from both sides: tip, bars and
// buttons in the dialog, and the device's updating flag, the operation log and the file store in
// the simulator. An upgrade runs as a busy check, an upload, a start and then progress notices,
// and the cancel tests each step in at another of these points. pushProgress() skips the first
// three and feeds a notice directly.
class tst_DeviceUpgradeDlg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void packageChecks_data();
    void packageChecks();
    void uploadNameKeepsTheSuffix_data();
    void uploadNameKeepsTheSuffix();
    void progressStates_data();
    void progressStates();
    void otherDevicesProgressIsIgnored();
    void upgradeOutcomes_data();
    void upgradeOutcomes();
    void cancelDuringUploadSendsNoStart();
    void cancelDuringTheBusyCheckSendsNothing();
    void cancelAfterInstallingBeganIsRefused();
    void oversizeUploadLeavesNothing();
    void deviceChangesDoNotSetTheUpdatingFlag();

private:
    QString writePackage(const QString &name, const QByteArray &content);
    // Call it once in a test: cleanup() deletes the dialog that m_dialog holds, so an earlier one
    // would be left behind. Null when the device is unknown.
    DeviceUpgradeDlg *openFor(const char *deviceUid);
    const TelvarDevice *device(const char *uid) const;
    // The flag as the server has it now, or -1 when it could not be read, which no test can
    // mistake for idle.
    int updatingOf(const char *uid);
    int logCount(int kind);
    // Has the simulator push one progress notice to the signed-in client and
    // waits until the client library has passed it on.
    bool pushProgress(const ST_MSGDevUpdateProgress &progress);

    std::unique_ptr<SimFixture> m_fixture;
    // Holds every package the tests write and is removed with the test object.
    QTemporaryDir m_dir;
    // Guarded, because closing the dialog may delete it; the pointer is then null and cleanup()
    // has nothing left to delete.
    QPointer<DeviceUpgradeDlg> m_dialog;
    // A login of the test's own, apart from the client's session. Made at first use and kept for
    // the tests that follow.
    int m_handle = 0;
};

void tst_DeviceUpgradeDlg::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // The simulator's upgrade steps, quick for the tests.
    qputenv("KELVANE_SIM_UPGRADE_STEP_MS", "60");
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    QVERIFY(m_dir.isValid());
}

void tst_DeviceUpgradeDlg::cleanup()
{
    // Deleting null does nothing, so this also holds for tests that open no dialog or whose dialog
    // has already gone.
    delete m_dialog.data();
    // A fault that was injected but never met would otherwise hit the next test.
    m_fixture->sim().clearFaults();
}

void tst_DeviceUpgradeDlg::cleanupTestCase()
{
    m_fixture.reset();
}

QString tst_DeviceUpgradeDlg::writePackage(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    // A short write counts as a failure too. The empty path is what the callers can test for; on
    // success the file is closed, and so fully written, when f leaves scope.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return {};
    return path;
}

bool tst_DeviceUpgradeDlg::pushProgress(const ST_MSGDevUpdateProgress &progress)
{
    TelvarDeviceUpgradeProgressNotifyMessage notice;
    notice.set_progress({progress});
    TelvarSimControlRequestMessage req;
    req.set_action("notify");
    // The notice travels inside a control request, as its class name and its encoded body. The
    // simulator sends it back as a real notification, so it takes the client's normal way to the
    // dialog.
    req.set_notify_op(notice.fieldTable().className());
    req.set_notify_body(notice.toCbor());
    TelvarSimControlResponseMessage resp;
    // Listening starts before the request goes out, so a notice right behind the response is not
    // missed.
    QSignalSpy passed(DAXClientServerManager::instance(), &DAXClientServerManager::signalDeviceUpgradeProcessChanged);
    // Delivered to nobody means that no signal can follow, so it fails here instead of after ten
    // seconds.
    if (DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp) != 0 || resp.get_delivered() < 1)
        return false;
    return passed.wait(10000);
}

const TelvarDevice *tst_DeviceUpgradeDlg::device(const char *uid) const
{
    return SessionDevices::getDevicesByUid(uid);
}

DeviceUpgradeDlg *tst_DeviceUpgradeDlg::openFor(const char *deviceUid)
{
    const TelvarDevice *d = device(deviceUid);
    if (!d)
        return nullptr;
    m_dialog = new DeviceUpgradeDlg;
    // Given before the dialog is used, because progress notices are matched against this device.
    m_dialog->setDevice(*d);
    return m_dialog;
}

int tst_DeviceUpgradeDlg::updatingOf(const char *uid)
{
    // The uid has to be that of a device in the session, since the record is used without a check.
    // The session gives the ids alone; the flag itself is asked from the server, as a stored copy
    // could be out of date.
    const TelvarDevice *d = device(uid);
    TelvarGetDeviceRequestMessage request;
    request.setCmd("get_device");
    ST_MSGDeviceUID entry;
    entry.set_deviceId(d->get_id());
    entry.set_deviceUid(d->get_device_uid());
    request.setDeviceUIDList({entry});
    TelvarGetDeviceResponseMessage response;
    // A login that failed leaves the handle at 0 or below, so the next call tries again.
    if (m_handle <= 0)
        m_handle = m_fixture->login();
    const int handle = m_handle;
    if (DAX_SendReqAndRecvResp(handle, request, response) != 0 || response.getDevice().empty())
        return -1;
    return response.getDevice().front().get_updating();
}

void tst_DeviceUpgradeDlg::packageChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size"); // -1: a folder, -2: nothing there
    QTest::addColumn<QString>("problem");
    QTest::newRow("small package") << "fw.bin" << qint64(16) << "";
    // The limit is inclusive: exactly kMaxPackageBytes is accepted and the next row, one byte
    // more, is refused.
    QTest::newRow("exactly 256 MiB") << "max.bin" << DeviceUpgradeDlg::kMaxPackageBytes << "";
    QTest::newRow("one byte over") << "big.bin" << DeviceUpgradeDlg::kMaxPackageBytes + 1 << "TK_UpgradePackageTooLarge";
    QTest::newRow("empty") << "empty.bin" << qint64(0) << "TK_UpgradePackageEmpty";
    QTest::newRow("a folder") << "folder.bin" << qint64(-1) << "TK_UpgradePackageNotFile";
    QTest::newRow("missing") << "missing.bin" << qint64(-2) << "TK_UpgradePackageNotFile";
    // Where a backslash is an ordinary character in file names, such a file can really exist, so
    // the name itself has to be refused. Names in the file store use the backslash between folder
    // and file.
    QTest::newRow("backslash in the name") << "fw\\..\\x.bin" << qint64(16) << "TK_UpgradePackageNameInvalid";
    // The dot ends the \x01 escape. A hex digit right after it, such as the b of bin, would become
    // part of the character.
    QTest::newRow("control character") << "fw\x01.bin" << qint64(16) << "TK_UpgradePackageNameInvalid";
}

void tst_DeviceUpgradeDlg::packageChecks()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, problem);
    const QString path = m_dir.filePath(name);
    if (size == -1) {
        // A folder of that name, so the path exists and yet is no package. For -2 neither branch
        // runs and nothing is made.
        QVERIFY(QDir().mkpath(path));
    } else if (size >= 0) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(size)); // sparse: no disk for the large rows
    }
    QCOMPARE(DeviceUpgradeDlg::packageProblem(path), problem);
    // This path is a folder as well, but the answer is the name problem and not
    // TK_UpgradePackageNotFile: the name is checked first.
    QCOMPARE(DeviceUpgradeDlg::packageProblem(m_dir.path() + QStringLiteral("/..")), QStringLiteral("TK_UpgradePackageNameInvalid"));
    // Refused in the dialog, saying why, with Upgrade off.
    QVERIFY(openFor("ipc-013"));
    // Goes past the file picker, so the dialog has to make the same check itself for whatever path
    // it is given.
    m_dialog->choosePackage(path);
    auto *upgrade = m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonUpgrade"));
    QCOMPARE(upgrade->isEnabled(), problem.isEmpty());
    if (!problem.isEmpty())
        QCOMPARE(m_dialog->tip(), AppLanguageTr::translate(problem.toLatin1().constData()));
    // Clears the row's file. A folder is not removed by this and stays until m_dir goes.
    QFile::remove(path);
}

void tst_DeviceUpgradeDlg::uploadNameKeepsTheSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("suffix"); // empty: no name is asked
    QTest::newRow("firmware") << "/home/op/fw/pkg.bin" << "bin";
    // For cam.v2.DAV the suffix is DAV, not v2.DAV, and its case is kept.
    QTest::newRow("last suffix only") << "/home/op/fw/cam.v2.DAV" << "DAV";
    QTest::newRow("no suffix") << "/home/op/fw/package" << "";
    // "firmwares" has nine letters, which is more than a suffix may have; no request is built, the
    // same as for no suffix at all.
    QTest::newRow("suffix of nine") << "/home/op/fw/pkg.firmwares" << "";
    QTest::newRow("suffix with a blank") << "/home/op/fw/pkg.b n" << "";
}

// The package goes up under a name the server makes in its folder, with the
// package's suffix (which the device type's check reads).
void tst_DeviceUpgradeDlg::uploadNameKeepsTheSuffix()
{
    QFETCH(QString, path);
    QFETCH(QString, suffix);
    TelvarFileUploadNameRequestMessage request;
    QCOMPARE(DeviceUpgradeDlg::uploadNameRequest(path, &request), !suffix.isEmpty());
    if (suffix.isEmpty())
        return;
    QCOMPARE(request.get_folder(), std::string("DeviceUpgrade"));
    QCOMPARE(QString::fromStdString(request.get_suffix()), suffix);
    // No name is proposed, since the one in the store is the server's to choose.
    QVERIFY(request.get_file_name().empty());
}

int tst_DeviceUpgradeDlg::logCount(int kind)
{
    int n = 0;
    // Counts in the simulator's own table, so no page size or time range can hide an entry.
    // Entries pile up over the tests, so callers compare with a count taken before.
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarOperationLog>(simcollection::kOperationLog).forEach([&](const TelvarOperationLog &e) {
            n += e.get_log_type() == kind ? 1 : 0;
        });
    });
    return n;
}

void tst_DeviceUpgradeDlg::progressStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QByteArray>("tip"); // empty: unchanged
    QTest::addColumn<bool>("cancelEnabled");
    QTest::addColumn<bool>("buttonsShown");
    // While installing, Cancel stays visible but is off; at state 4 it can be used again.
    QTest::newRow("installing") << 2 << 33 << QByteArray() << false << true;
    QTest::newRow("nearly done") << 4 << 66 << QByteArray() << true << true;
    // State 0 is the end and not the beginning: full bar, success text, and both buttons hidden.
    QTest::newRow("done") << 0 << 100 << QByteArray("TK_UpgradeSuccess") << true << false;
    QTest::newRow("package error") << 102 << 0 << QByteArray("TK_UpgradePkgError") << true << true;
    QTest::newRow("timeout") << 107 << 0 << QByteArray("TK_UpgradeTimeout") << true << true;
    // A state the dialog does not know puts the bar at 0 and changes nothing else, so the dialog
    // stays usable.
    QTest::newRow("unknown state") << 3 << 0 << QByteArray() << true << true;
}

void tst_DeviceUpgradeDlg::progressStates()
{
    QFETCH(int, state);
    QFETCH(int, bar);
    QFETCH(QByteArray, tip);
    QFETCH(bool, cancelEnabled);
    QFETCH(bool, buttonsShown);
    QVERIFY(openFor("ipc-013"));
    // Child widgets report isVisible() as false until their window is shown, so the button checks
    // need this.
    m_dialog->show();
    const QString before = m_dialog->tip();
    ST_MSGDevUpdateProgress p;
    p.set_state(state);
    p.set_deviceUid("ipc-013");
    QVERIFY(pushProgress(p));
    QCOMPARE(m_dialog->findChild<QProgressBar *>(QStringLiteral("progressBarUpgrade"))->value(), bar);
    // An empty tip in the row means that the text from before the notice has to be still there.
    QCOMPARE(m_dialog->tip(), tip.isEmpty() ? before : AppLanguageTr::translate(tip.constData()));
    auto *cancel = m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"));
    QCOMPARE(cancel->isEnabled(), cancelEnabled);
    QCOMPARE(cancel->isVisible(), buttonsShown);
    QCOMPARE(m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonUpgrade"))->isVisible(), buttonsShown);
}

void tst_DeviceUpgradeDlg::otherDevicesProgressIsIgnored()
{
    QVERIFY(openFor("ipc-013"));
    m_dialog->show();
    const QString before = m_dialog->tip();
    ST_MSGDevUpdateProgress other;
    // The finished state would change the most: text, hidden buttons and a bar at 100. If the
    // dialog took the notice for its own, each of the checks below would fail.
    other.set_state(0);
    other.set_deviceUid("ipc-014");
    QVERIFY(pushProgress(other));
    QCOMPARE(m_dialog->tip(), before);
    QVERIFY(m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->isVisible());
    QCOMPARE(m_dialog->findChild<QProgressBar *>(QStringLiteral("progressBarUpgrade"))->value(), 0);
}

void tst_DeviceUpgradeDlg::upgradeOutcomes_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("tip");
    // The simulated devices take content that starts with KVFW. The bad package in the next row
    // has a fitting suffix, so it is started and then refused by the device.
    QTest::newRow("good package to its end") << "ipc-013" << "good.bin" << QByteArray("KVFW firmware") << QByteArray("TK_UpgradeSuccess");
    QTest::newRow("bad package") << "ipc-008" << "bad.bin" << QByteArray("not firmware") << QByteArray("TK_UpgradePkgError");
    // Unlike the bad package, this one and the next are turned down at the start, so no start is
    // logged for them.
    QTest::newRow("suffix the type does not take") << "ipc-002" << "fw.txt" << QByteArray("KVFW")
                                                   << QByteArray("TK_UpgradeFileSuffixFormatErrorrror");
    QTest::newRow("device that cannot upgrade") << "acs-017" << "door.bin" << QByteArray("KVFW")
                                                << QByteArray("TK_CmuCapabilityInsufficient");
}

void tst_DeviceUpgradeDlg::upgradeOutcomes()
{
    QFETCH(QString, device);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, tip);
    const QByteArray uid = device.toLatin1();
    // Taken before the click, because starts of earlier rows are still in the log.
    const int startsLogged = logCount(LogKind::UpgradeDevice);
    QVERIFY(openFor(uid.constData()));
    m_dialog->show();
    const QString path = writePackage(file, content);
    QVERIFY(!path.isEmpty());
    m_dialog->choosePackage(path);
    auto *upgrade = m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonUpgrade"));
    // All four packages pass the dialog's own check, so the refusals come from the server or the
    // device.
    QVERIFY(upgrade->isEnabled());
    upgrade->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->tip(), AppLanguageTr::translate(tip.constData()), 15000);
    // Full in the refused rows too, because suffix and capability are judged when the upgrade is
    // started, after the upload.
    QCOMPARE(m_dialog->findChild<QProgressBar *>(QStringLiteral("progressBarUpload"))->value(), 100);
    auto *cancel = m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"));
    if (tip == "TK_UpgradeSuccess") {
        QCOMPARE(m_dialog->findChild<QProgressBar *>(QStringLiteral("progressBarUpgrade"))->value(), 100);
        QVERIFY(!upgrade->isVisible());
        // The start is in the operation log.
        QTRY_COMPARE(logCount(LogKind::UpgradeDevice), startsLogged + 1);
    } else {
        // Refused or failed: the progress is not left frozen, the package
        // may go again (or another be chosen) and Cancel closes the dialog.
        QCOMPARE(m_dialog->findChild<QProgressBar *>(QStringLiteral("progressBarUpgrade"))->value(), 0);
        QVERIFY(upgrade->isVisible() && upgrade->isEnabled());
        QVERIFY(cancel->isVisible() && cancel->isEnabled());
        // Only a start the server took is logged (a package the device
        // then refuses was started).
        const bool started = tip == "TK_UpgradePkgError";
        QTRY_COMPARE(logCount(LogKind::UpgradeDevice), startsLogged + (started ? 1 : 0));
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Closing may delete the dialog or just hide it, and either will do. After this the button
        // pointers may be dangling, so nothing below uses them.
        QTRY_VERIFY(m_dialog.isNull() || !m_dialog->isVisible());
    }
    // The start took the package out of the store; the device is idle again.
    QCOMPARE(QDir(m_fixture->dataDir() + QStringLiteral("/files/DeviceUpgrade")).entryList(QDir::Files), QStringList());
    // Retried, since the device can become idle a moment after the dialog shows the result.
    QTRY_COMPARE(updatingOf(uid.constData()), 0);
}

void tst_DeviceUpgradeDlg::cancelDuringUploadSendsNoStart()
{
    QVERIFY(openFor("ipc-007"));
    m_dialog->show();
    // 4 + 600 * 1024 = 614404 bytes, which together with the slowed transfer keeps the upload
    // running long enough to be cancelled in the middle.
    const QString path = writePackage(QStringLiteral("slow.bin"), QByteArray("KVFW") + QByteArray(600 * 1024, 'x'));
    m_dialog->choosePackage(path);
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::SlowTransfer, 150, 1});
    QSignalSpy started(m_dialog.data(), &DeviceUpgradeDlg::upgradeStartSent);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonUpgrade"))->click();
    // The busy check answered: the upload is under way.
    QTRY_COMPARE(ClientRequest::pendingCount(m_dialog), 0);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QCOMPARE(m_dialog->tip(), AppLanguageTr::translate("TK_UpgradeCancelled"));
    auto *upload = m_dialog->findChild<QProgressBar *>(QStringLiteral("progressBarUpload"));
    // Cancelling does not stop the transfer; the bar still runs to 100. What has to be held back
    // is the start that normally follows, so the checks come after the upload's end.
    QTRY_COMPARE_WITH_TIMEOUT(upload->value(), 100, 20000);
    // The upload ended; its end sent nothing.
    QCOMPARE(started.count(), 0);
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 0);
    QCOMPARE(updatingOf("ipc-007"), 0);
    QVERIFY(m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonUpgrade"))->isEnabled());
}

void tst_DeviceUpgradeDlg::cancelDuringTheBusyCheckSendsNothing()
{
    QVERIFY(openFor("ipc-007"));
    m_dialog->show();
    m_dialog->choosePackage(writePackage(QStringLiteral("checked.bin"), QByteArray("KVFW checked")));
    // The busy check is on its way when the operator cancels.
    m_fixture->sim().injectFault({"TelvarGetDeviceRequestMessage", SimFault::Delay, 300, 1});
    QSignalSpy started(m_dialog.data(), &DeviceUpgradeDlg::upgradeStartSent);
    auto *upgrade = m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonUpgrade"));
    upgrade->click();
    // The check is still unanswered here, so the cancel below really falls into the wait.
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 1);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QCOMPARE(m_dialog->tip(), AppLanguageTr::translate("TK_UpgradeCancelled"));
    // The check's answer starts no upload and no upgrade.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(m_dialog), 0, 10000);
    QCOMPARE(FileRequest::pendingCount(m_dialog), 0);
    QCOMPARE(started.count(), 0);
    QCOMPARE(updatingOf("ipc-007"), 0);
    QCOMPARE(m_dialog->findChild<QProgressBar *>(QStringLiteral("progressBarUpload"))->value(), 0);
    QCOMPARE(m_dialog->tip(), AppLanguageTr::translate("TK_UpgradeCancelled"));
    QVERIFY(upgrade->isEnabled());
}

void tst_DeviceUpgradeDlg::cancelAfterInstallingBeganIsRefused()
{
    QVERIFY(openFor("ipc-014"));
    m_dialog->show();
    m_dialog->choosePackage(writePackage(QStringLiteral("late.bin"), QByteArray("KVFW late")));
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonUpgrade"))->click();
    auto *cancel = m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"));
    // State 2 disables Cancel; before it, the server would still stop.
    QTRY_VERIFY_WITH_TIMEOUT(!cancel->isEnabled() || !cancel->isVisible(), 15000);
    // The button is off by now, so a click would do nothing. Switching it on and calling the slot
    // by name stands for a cancel that crosses with the installing notice.
    cancel->setEnabled(true);
    QMetaObject::invokeMethod(m_dialog, "slot_CancelUpgrade", Q_ARG(bool, false));
    // Two ends are right: the server refuses the cancel, or the upgrade finishes first and its
    // success text is the one that stays.
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->tip() == AppLanguageTr::translate("TK_UpgradeCancellationFailed")
                                     || m_dialog->tip() == AppLanguageTr::translate("TK_UpgradeSuccess"),
                             15000);
    QTRY_COMPARE(updatingOf("ipc-014"), 0);
}

void tst_DeviceUpgradeDlg::oversizeUploadLeavesNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("huge.bin"));
    {
        // The inner block closes the file before the transfer opens it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(DeviceUpgradeDlg::kMaxPackageBytes + 1));
    }
    // Lives on the stack while another thread reports to it, so the test waits for the final event
    // before leaving.
    TransferSink sink;
    QList<TransFile> files{TransFile{path, QStringLiteral("DeviceUpgrade\\huge.bin")}};
    TransFileTask task;
    // Queued directly, because the dialog would refuse this size itself and the store's own limit
    // would never be reached.
    task.setTaskInfo(DAXClientServerManager::instance()->getCurClientHandle(), files, TransUpload, &sink, nullptr, 0);
    QVERIFY(FileTransThread::instance()->addTransTask(task) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(sink.finals.size(), 1, 20000);
    QCOMPARE(sink.finals.first(), -1);
    const QDir store(m_fixture->dataDir() + QStringLiteral("/files/DeviceUpgrade"));
    // Hidden files are listed as well, so a partial upload under a hidden name is found. The
    // folder need not exist if nothing has been stored.
    const QStringList left = store.exists() ? store.entryList(QDir::Files | QDir::Hidden) : QStringList();
    QVERIFY2(!left.contains(QStringLiteral("huge.bin")), qPrintable(left.join(',')));
    // Any name containing huge fails, which also catches a leftover with an added prefix or
    // suffix.
    for (const QString &name : left)
        QVERIFY2(!name.contains(QStringLiteral("huge")), qPrintable(name));
    QFile::remove(path);
}

// Only an upgrade sets the flag: a device change that names it is kept off.
void tst_DeviceUpgradeDlg::deviceChangesDoNotSetTheUpdatingFlag()
{
    const TelvarDevice *d = device("ipc-002");
    QVERIFY(d);
    // A copy, so the session's own record keeps its flag.
    TelvarDevice changed = *d;
    changed.set_updating(1);
    TelvarUpdateDeviceRequestMessage request;
    request.set_device(changed);
    TelvarUpdateDeviceResponseMessage response;
    if (m_handle <= 0)
        m_handle = m_fixture->login();
    // The change as a whole is accepted; it is not an error to send the flag, it just has no
    // effect, as the next check shows.
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, request, response), 0);
    QCOMPARE(updatingOf("ipc-002"), 0);
}

QTEST_MAIN(tst_DeviceUpgradeDlg)
#include "tst_deviceupgradedlg.moc"

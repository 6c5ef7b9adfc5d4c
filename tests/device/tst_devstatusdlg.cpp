// The device status dialog against the simulator: paged lists with device
// and channel rows, the expand buttons, a page with a device without
// channels, and the export across pages with its failure paths.

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "device/devstatusdlg.h"
#include "message/devicemessages.h"
#include "dm/devicerecords.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

// Qt Test runs the private slots in the order they are declared and calls init() and cleanup()
// around each test and data row. Every row therefore gets its own simulator, page and dialog. A
// test fills the simulator's tables with addDevices() first and then loads the dialog with
// openAndWait(), because the dialog shows what the tables held when it asked.
class tst_DevStatusDlg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void stateTexts_data();
    void stateTexts();
    void firstPageWithChannelRows();
    void pagesAreClampedAndNumbered_data();
    void pagesAreClampedAndNumbered();
    void deviceWithoutChannelsKeepsThePage();
    void exportAcrossPagesReadBack();
    void failedExportLeavesNoFile();
    void enterDoesNotStartASecondExport();
    void answersAfterTheDialogIsGoneAreDropped();
    void pageDoesNotWait_data();
    void pageDoesNotWait();

private:
    // count devices: the first an online recorder (type 5) with 4 channels,
    // the others single-channel cameras.
    void addDevices(int count, bool firstWithoutChannels = false);
    // Looked up by object name on each call, so it needs a live m_dialog, and renaming the widget
    // in the dialog makes this return null.
    QTableWidget *table() const { return m_dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget")); }
    bool openAndWait();
    QStringList notes(int kind) const;
    static bool haveOpenpyxl();

    std::unique_ptr<SimFixture> m_fixture;
    QWidget *m_page = nullptr;
    // A child of m_page, which deletes it. A test that deletes the dialog itself must set this to
    // null.
    DevStatusDlg *m_dialog = nullptr;
    // Shared by all tests of the run and not emptied between them, so each test uses its own file
    // name. exportAcrossPagesReadBack() expects its workbook to be the only file here, so a test
    // that leaves a file behind has to be declared after it.
    QTemporaryDir m_out;
};

void tst_DevStatusDlg::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DevStatusDlg::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // Needs the started simulator. The tables hold no devices at this point; the row counts in the
    // tests rely on that.
    QVERIFY(m_fixture->signIn());
    m_page = new QWidget;
    m_page->resize(1300, 700);
    m_dialog = new DevStatusDlg(m_page);
    m_dialog->resize(1160, 523);
}

void tst_DevStatusDlg::cleanup()
{
    // Takes the dialog with it as a child. This comes before the fixture is reset, so the dialog
    // is gone before the simulator it talks to.
    delete m_page;
    m_page = nullptr;
    m_dialog = nullptr;
    m_fixture.reset();
}

void tst_DevStatusDlg::addDevices(int count, bool firstWithoutChannels)
{
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
        for (int i = 0; i < count; ++i) {
            // Only index 0 is the recorder. With 45 devices, the list therefore has one device
            // with an expand button and 44 plain ones.
            const bool recorder = i == 0;
            TelvarDevice d;
            d.set_device_uid("st-" + std::to_string(i));
            d.set_device_name("dev-" + std::to_string(i));
            d.set_device_ip("10.1.0." + std::to_string(i + 1));
            d.set_device_port(8000);
            d.set_device_mac("mac-" + std::to_string(i));
            d.set_device_type_id(recorder ? 5 : 1);
            d.set_device_state(1);
            d.set_group_id(1);
            // The device is inserted before its channels because they take their device id from d
            // afterwards.
            devices.insert(d);
            if (recorder && firstWithoutChannels)
                continue;
            for (int n = 1; n <= (recorder ? 4 : 1); ++n) {
                TelvarChannel c;
                c.set_device_id(d.get_id());
                c.set_channel_uid(d.get_device_uid() + "#" + std::to_string(n));
                c.set_channel_name(d.get_device_name() + "-" + std::to_string(n));
                c.set_channel_ip(d.get_device_ip());
                c.set_channel_state(1);
                // Only channel 1 records and has a latest record time. Channels 2 to 4 of the
                // recorder cover the case without a recording, in the table and in the export.
                c.set_channel_recordState(n == 1 ? 1 : 0);
                c.set_channel_latestRecordTime(n == 1 ? "2026-05-01 10:00:00" : "");
                channels.insert(c);
            }
        }
    });
}

bool tst_DevStatusDlg::openAndWait()
{
    // The spy has to exist before the dialog asks, or an answer signalled during the call would be
    // missed.
    QSignalSpy answered(m_dialog, &DevStatusDlg::getUserChannelFinished);
    m_dialog->showStatusDialog();
    // wait() returns true only for a signal that arrives after it is called, so one already
    // counted is checked first. A true result means the request finished, not that it succeeded: a
    // rejected page signals too.
    return answered.count() > 0 || answered.wait(5000);
}

QStringList tst_DevStatusDlg::notes(int kind) const
{
    QStringList out;
    // Searches the whole tree below m_page, so boxes shown by the dialog or on the page itself are
    // both found.
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->property("kind").toInt() == kind)
            out << box->text();
    }
    return out;
}

bool tst_DevStatusDlg::haveOpenpyxl()
{
    // execute() returns a negative value if the interpreter can't be started or crashes, so a
    // machine without Python counts as not having the module.
    return QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")})
            == 0;
}

void tst_DevStatusDlg::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("key");
    QTest::newRow("0 offline") << 0 << "TK_Offline";
    QTest::newRow("3 offline too") << 3 << "TK_Offline";
    QTest::newRow("1 online") << 1 << "TK_Online";
    QTest::newRow("8 not logged in") << 8 << "TK_UnLogin";
    QTest::newRow("9 nothing") << 9 << "";
}

void tst_DevStatusDlg::stateTexts()
{
    QFETCH(int, state);
    QFETCH(QString, key);
    // An empty key stands for a state without text and is compared with an empty string, not
    // passed to translate().
    QCOMPARE(DevStatusDlg::stateText(state), key.isEmpty() ? QString() : AppLanguageTr::translate(key));
}

void tst_DevStatusDlg::firstPageWithChannelRows()
{
    addDevices(45);
    QVERIFY(openAndWait());
    // 45 device rows and the 4 channel rows of the recorder, hidden.
    QCOMPARE(table()->rowCount(), 49);
    // The recorder's number cell holds a button instead of an item, since this row can be
    // expanded.
    auto *button = qobject_cast<QToolButton *>(table()->cellWidget(0, 0));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("1"));
    for (int r = 1; r <= 4; ++r)
        QVERIFY(table()->isRowHidden(r));
    // Row 5 follows the recorder and its 4 channel rows, yet is numbered 2: channel rows take up
    // table rows but no number. The cameras' single channels get no row of their own, or the count
    // above would be 93.
    QCOMPARE(table()->item(5, 0)->text(), QStringLiteral("2"));
    QCOMPARE(table()->item(5, 7)->text(), QStringLiteral("------"));
    QCOMPARE(table()->item(2, 8)->text(), QString()); // no recording: shown empty
    QCOMPARE(table()->item(1, 8)->text(), QStringLiteral("2026-05-01 10:00:00"));
    auto *pageBar = m_dialog->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    // The page bar counts devices, not table rows, so it says 45 while the table has 49 rows.
    QCOMPARE(pageBar->getTotalCount(), 45);
    QCOMPARE(pageBar->getCurPageSize(), 50);

    button->click();
    for (int r = 1; r <= 4; ++r)
        QVERIFY(!table()->isRowHidden(r));
    // Expanding must touch only the recorder's own channel rows; the next device stays visible.
    QVERIFY(!table()->isRowHidden(5));
    button->click();
    for (int r = 1; r <= 4; ++r)
        QVERIFY(table()->isRowHidden(r));
}

void tst_DevStatusDlg::pagesAreClampedAndNumbered_data()
{
    QTest::addColumn<int>("pageNum");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("firstNumber");
    QTest::addColumn<int>("rows");
    // Both values are out of range: page 0 becomes 1 and size 5 becomes 10.
    QTest::newRow("page 0 size 5 is page 1 of 10") << 0 << 5 << "1" << 14; // 10 devices + 4 channels
    // Numbers run on across pages: two full pages of 10 come before, so the first is 21. The
    // recorder is on page 1, so there are no channel rows here.
    QTest::newRow("page 3 of 10") << 3 << 10 << "21" << 10;
    // 40 devices come before this page, which leaves 5 of the 45 and starts at 41.
    QTest::newRow("last page of 20") << 3 << 20 << "41" << 5;
}

void tst_DevStatusDlg::pagesAreClampedAndNumbered()
{
    QFETCH(int, pageNum);
    QFETCH(int, pageSize);
    QFETCH(QString, firstNumber);
    QFETCH(int, rows);
    addDevices(45);
    QVERIFY(openAndWait());
    // A new spy, because the first page's answer has already been signalled. The wait below then
    // ends only with the requested page.
    QSignalSpy answered(m_dialog, &DevStatusDlg::getUserChannelFinished);
    m_dialog->slotGoToPage(pageNum, pageSize);
    QVERIFY(answered.wait(5000));
    QCOMPARE(table()->rowCount(), rows);
    // On page 1 the first row is the recorder, which has no item in column 0, so its number is
    // read from the button.
    const QString first = table()->item(0, 0) ? table()->item(0, 0)->text()
                                              : qobject_cast<QToolButton *>(table()->cellWidget(0, 0))->text();
    QCOMPARE(first, firstNumber);
}

void tst_DevStatusDlg::deviceWithoutChannelsKeepsThePage()
{
    addDevices(12, true);
    QVERIFY(openAndWait());
    // A recorder without channels makes the dialog reject the whole answer: an error note appears
    // and none of the 12 devices is listed, but the export button stays usable.
    QVERIFY(notes(2).contains(AppLanguageTr::translate("TK_ParamError")));
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->isEnabled());
}

void tst_DevStatusDlg::exportAcrossPagesReadBack()
{
    addDevices(45);
    QVERIFY(openAndWait());
    const QString path = m_out.filePath(QStringLiteral("status.xlsx"));
    // The path is returned only for a proposal that matches, so a wrong one can't lead to the file
    // checked below. The function captures locals by reference and must not be called after this
    // test returns.
    m_dialog->setSaveFileChooser([&](const QString &proposed) {
        // The proposal sits in the program's folder with a time stamp.
        if (!proposed.contains(QStringLiteral("/DeviceStateExport_")) || !proposed.endsWith(QStringLiteral(".xlsx")))
            return QString();
        return path;
    });
    QSignalSpy done(m_dialog, &DevStatusDlg::exportFinished);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    QVERIFY(done.wait(8000));
    QVERIFY(done.at(0).at(0).toBool());
    QVERIFY(QFile::exists(path));
    // Nothing but the workbook is left in the folder.
    QCOMPARE(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("status.xlsx")});
    if (!haveOpenpyxl())
        QSKIP("python3-openpyxl is not installed");
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import json,sys,openpyxl\n"
                             "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                             "print(json.dumps([[c if c is not None else '' for c in r] for r in ws.iter_rows(values_only=True)]))"),
              path});
    QVERIFY(py.waitForFinished(20000));
    const QJsonArray rows = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    // Header, 45 devices, 4 channel rows of the recorder.
    QCOMPARE(rows.size(), 1 + 45 + 4);
    // One column fewer than the table, which has the running number in column 0. The export starts
    // with the name, so table column 8 is column 7 here.
    QCOMPARE(rows.at(0).toArray().size(), 8);
    QStringList names;
    for (int i = 1; i < rows.size(); ++i)
        names << rows.at(i).toArray().at(0).toString();
    for (int i = 0; i < 45; ++i)
        QVERIFY2(names.contains(QStringLiteral("dev-%1").arg(i)), qPrintable(QString::number(i)));
    // names leaves out the header, so an index in it is one less than the row. The match is exact,
    // so the channel name "dev-0-1" isn't taken for the device.
    const int recorder = names.indexOf(QStringLiteral("dev-0")) + 1;
    // The recorder's channels follow its row, so two rows down is channel 2, which doesn't record.
    // The table leaves its time empty, while the export writes a text.
    const QJsonArray channel = rows.at(recorder + 2).toArray();
    QCOMPARE(channel.at(6).toString(), AppLanguageTr::translate("TK_RecordStop"));
    QCOMPARE(channel.at(7).toString(), AppLanguageTr::translate("TK_NoRecord"));
}

void tst_DevStatusDlg::failedExportLeavesNoFile()
{
    addDevices(45);
    QVERIFY(openAndWait());
    const QString path = m_out.filePath(QStringLiteral("failed.xlsx"));
    m_dialog->setSaveFileChooser([&](const QString &) { return path; });
    // The second page fails.
    SimFault pass;
    pass.op = "TelvarGetUserChannelRequestMessage";
    pass.kind = SimFault::Delay;
    pass.value = 0;
    pass.count = 1;
    m_fixture->sim().injectFault(pass);
    SimFault fail = pass;
    fail.kind = SimFault::ErrorCode;
    fail.value = TelvarError::Busy;
    fail.count = 1;
    m_fixture->sim().injectFault(fail);
    QSignalSpy done(m_dialog, &DevStatusDlg::exportFinished);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    QVERIFY(done.wait(8000));
    QCOMPARE(done.at(0).at(0).toBool(), false);
    QVERIFY(!QFile::exists(path));
    // Also catches a partial file under a different name, as long as that name contains "failed".
    QVERIFY(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("failed")).isEmpty());
    QVERIFY(m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->isEnabled());
    QVERIFY(!m_dialog->isExporting());
    // The third page's late answer does not restart anything.
    QVERIFY(KelvaneTest::waitUntil([] { return CuDAXClientDeviceManager::instance()->children().isEmpty(); }));
    QCOMPARE(done.count(), 1);
}

void tst_DevStatusDlg::enterDoesNotStartASecondExport()
{
    addDevices(5);
    QVERIFY(openAndWait());
    int asked = 0;
    const QString path = m_out.filePath(QStringLiteral("enter.xlsx"));
    m_dialog->setSaveFileChooser([&](const QString &) {
        ++asked;
        return path;
    });
    // The delay keeps the export running while Enter is pressed. Without it the first export might
    // end too early to prove anything.
    SimFault slow;
    slow.op = "TelvarGetUserChannelRequestMessage";
    slow.kind = SimFault::Delay;
    slow.value = 300;
    slow.count = 1;
    m_fixture->sim().injectFault(slow);
    QSignalSpy done(m_dialog, &DevStatusDlg::exportFinished);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    QVERIFY(m_dialog->isExporting());
    m_dialog->shortcutEnter();
    // The file chooser is asked at the start of an export, so a count still at 1 shows that Enter
    // didn't begin another.
    QCOMPARE(asked, 1);
    QVERIFY(done.wait(8000));
    QCOMPARE(done.count(), 1);
    QVERIFY(!m_dialog->isExporting());
}

void tst_DevStatusDlg::answersAfterTheDialogIsGoneAreDropped()
{
    addDevices(45);
    QVERIFY(openAndWait());
    m_dialog->setSaveFileChooser([&](const QString &) { return m_out.filePath(QStringLiteral("gone.xlsx")); });
    SimFault slow;
    slow.op = "TelvarGetUserChannelRequestMessage";
    slow.kind = SimFault::Delay;
    slow.value = 200;
    slow.count = 4;
    m_fixture->sim().injectFault(slow);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    // Adds a page request to those of the export, so both kinds are outstanding when the dialog is
    // deleted.
    m_dialog->slotGoToPage(1, 10);
    delete m_dialog;
    // Deleting a child removes it from its parent, so cleanup() can still delete m_page without
    // freeing the dialog twice.
    m_dialog = nullptr;
    // Every answer arrives and finds no dialog; nothing crashes. A probe
    // asked after them, as late, is answered after them.
    QObject probe;
    ClientRequest::sendRaw(TelvarGetUserChannelRequestMessage(), &probe, [](int, TelvarResponseMessage *) {});
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&probe) == 0; }, 8000));
    QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("gone.xlsx"))));
}

void tst_DevStatusDlg::pageDoesNotWait_data()
{
    QTest::addColumn<int>("fault");
    // The enum is passed as int, which a data column takes without registering a type, and is cast
    // back in the test.
    QTest::newRow("answered late") << int(SimFault::Delay);
    QTest::newRow("refused") << int(SimFault::ErrorCode);
}

void tst_DevStatusDlg::pageDoesNotWait()
{
    QFETCH(int, fault);
    addDevices(45);
    QVERIFY(openAndWait());
    auto *pageBar = m_dialog->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    auto *exportButton = m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExport"));
    const int rowsBefore = table()->rowCount();
    SimFault injected;
    injected.op = "TelvarGetUserChannelRequestMessage";
    injected.kind = SimFault::Kind(fault);
    // For a delay the value is its length, for an error it is the code sent back. The same -1
    // gives the text expected in the note at the end.
    injected.value = fault == SimFault::Delay ? 400 : -1;
    injected.count = 1;
    m_fixture->sim().injectFault(injected);
    QSignalSpy answered(m_dialog, &DevStatusDlg::getUserChannelFinished);
    m_dialog->slotGoToPage(2, 10);
    // Back at once: the page is on its way, the rows unchanged, the page
    // bar and the export off until the answer.
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 1);
    QCOMPARE(answered.count(), 0);
    QCOMPARE(table()->rowCount(), rowsBefore);
    QVERIFY(!pageBar->isEnabled());
    QVERIFY(!exportButton->isEnabled());
    // A refusal must signal the end just like an answer does, or the page bar and export button
    // would stay disabled.
    QVERIFY(answered.wait(5000));
    QVERIFY(pageBar->isEnabled());
    QVERIFY(exportButton->isEnabled());
    if (fault == SimFault::Delay) {
        QCOMPARE(table()->rowCount(), 10);
        // Page 2 of 10 starts at number 11 and has cameras only, so its 10 devices make exactly 10
        // rows.
        QCOMPARE(table()->item(0, 0)->text(), QStringLiteral("11"));
    } else {
        QVERIFY(notes(2).contains(ClientRequestError(-1).text()));
    }
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_DevStatusDlg)
#include "tst_devstatusdlg.moc"

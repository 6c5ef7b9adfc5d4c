// Device workbooks against the simulator: import of a workbook made by an
// independent writer (openpyxl) with refused rows and new organisations,
// the result workbook, the export read back by openpyxl, and the export read
// back by the import through DevWorkbook alone.

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "common/daxclientorgamanager.h"
#include "device/devexportdialog.h"
#include "device/devimportdialog.h"
#include "device/devmanagewidget.h"
#include "device/devworkbook.h"
#include "dm/userrecords.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <set>

// These tests drive the device page and its workbook class against a simulated server and check
// what lands in files, notes and server tables. Before a test runs, init starts a simulator with
// the "demo" data, signs in and builds a page; cleanup takes them down in reverse. Questions for a
// file name go to a handler that the test installs, which stands in for the operator and can
// record what was proposed. Written workbooks are read back through Python, so the class under
// test does not confirm its own output. The temporary directory outlives the single test, which is
// why the tests use different file names in it.
class tst_DevWorkbook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void importAddsRowsRefusesFaultsAndCreatesOrganisations();
    void importOfAnXlsNameWritesAnXlsxResult();
    void exportIsReadByOpenpyxl();
    void exportReadsBackAsTheSameDevices();
    void exportLeavesUnsetCellsEmpty();
    void reimportOfTheExportAddsNothing();
    void importDialogNeedsAPath();
    void addingAsksForTheServersWithoutWaiting_data();
    void addingAsksForTheServersWithoutWaiting();

private:
    QByteArray python(const QString &script, const QStringList &args);
    // The cells of the workbook's first sheet as openpyxl reads them.
    QJsonArray rowsOf(const QString &path);
    QStringList notes(int kind) const;
    // Declared here but replaced in init and released in cleanup, so changes to the simulator's
    // tables do not carry over from one test to the next.
    std::unique_ptr<SimFixture> m_fixture;
    DevManageWidget *m_page = nullptr;
    QTemporaryDir m_dir;
    // The path last proposed to the handler, for the handlers that record it. Cleared in init, so
    // a test cannot pass on a name left by an earlier one.
    QString m_proposed;
};

// Returns what the script printed. A failure returns the non-empty text "FAILED", so a caller
// whose script prints nothing can compare with an empty array to learn that it succeeded.
QByteArray tst_DevWorkbook::python(const QString &script, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    // waitForFinished is also false when the interpreter could not be started, so a missing
    // Python, a run beyond 60 seconds and a script error all end in this branch, with the error
    // output in the test log.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return QByteArray("FAILED");
    }
    return p.readAllStandardOutput();
}

// Empty cells come back as JSON null, which the tests tell apart from empty text with isNull(). If
// the script failed, "FAILED" does not parse as JSON and the array is empty, so the row count
// comparison in the caller fails.
QJsonArray tst_DevWorkbook::rowsOf(const QString &path)
{
    const QByteArray out = python(QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([[c for c in r] for r in ws.iter_rows(values_only=True)]))
)PY"), {path});
    return QJsonDocument::fromJson(out).array();
}

// Texts of the message boxes of one kind that exist below the page at this moment. Earlier boxes
// may still be among them, so callers look for a text with contains() and do not rely on the last
// entry.
QStringList tst_DevWorkbook::notes(int kind) const
{
    QStringList out;
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->property("kind").toInt() == kind)
            out << box->text();
    }
    return out;
}

void tst_DevWorkbook::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DevWorkbook::init()
{
    // The order matters: the simulator must be running before the sign-in, and the page is built
    // only with a session in place. A failed check returns early and leaves m_page null.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_page = new DevManageWidget;
    m_page->setDelays(0, 0, 10, 20);
    m_proposed.clear();
}

void tst_DevWorkbook::cleanup()
{
    // The installed handlers capture local variables of the test by reference, and those are gone
    // by now. The handler is dropped before the page is deleted, so nothing can call it during the
    // teardown.
    FileChooser::setHandler({});
    // The page goes before the simulator it talks to. Setting the pointer to null keeps a later
    // cleanup from deleting the same page twice when init stopped before building a new one.
    delete m_page;
    m_page = nullptr;
    m_fixture.reset();
}

void tst_DevWorkbook::importAddsRowsRefusesFaultsAndCreatesOrganisations()
{
    QString rootName;
    // Stays at -1 if no root is reported, which the check below turns into a failure before the id
    // is used for comparisons.
    int rootId = -1;
    DaxClientOrgaManager::instance()->getRootOrga(rootName, rootId);
    QVERIFY(rootId >= 0);
    const QString source = m_dir.filePath(QStringLiteral("devices.xlsx"));
    // Eight data rows under the titles. The first four are to be added: no organisation, a new
    // path, the same path again with an empty protocol, and an unknown root, which falls back to
    // the real root. "text type" fails at the server, and the last three fail the row check, since
    // 1001 is no accepted type, 256 is too large for an address part and 70000 exceeds the highest
    // port, 65535. That gives 4 added and 4 failed in the summary.
    const QString script = QStringLiteral(R"PY(
import sys, openpyxl
root = sys.argv[2]
wb = openpyxl.Workbook(); ws = wb.active
ws.append(["name", "type", "ip", "port", "user", "pwd", "protocol", "org"])
ws.append(["plain", 1, "10.9.0.1", 8000, "admin", "secret1", 0, None])
ws.append(["deep", 1, "10.9.0.2", 8000, "admin", "secret2", 0, root + "/ImportA/ImportB"])
ws.append(["again", 1, "10.9.0.3", 8000, "admin", "secret3", None, root + "/ImportA/ImportB"])
ws.append(["elsewhere", 1, "10.9.0.4", 8000, "admin", "", 0, "NoSuchRoot/X"])
ws.append(["text type", "abc", "10.9.0.5", 8000, "admin", "", 0, None])
ws.append(["bad type", 1001, "10.9.0.7", 8000, "admin", "secret5", 0, None])
ws.append(["bad ip", 1, "10.9.0.256", 8000, "admin", "secret6", 0, None])
ws.append(["bad port", 1, "10.9.0.8", 70000, "admin", "secret7", 0, None])
wb.save(sys.argv[1])
)PY");
    // The script prints nothing, so empty output means that the workbook was saved.
    QCOMPARE(python(script, {source, rootName}), QByteArray());
    const QString resultPath = m_dir.filePath(QStringLiteral("result.xlsx"));
    // Taken before the import, because the "demo" data already holds devices and the checks below
    // count from there.
    const int before = int(SessionDevices::getCurUserDevices().size());
    auto *pageTool = m_page->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    QVERIFY(pageTool);
    // What the import did is on screen before the question where to save
    // its details: the counts, and the list with the new devices.
    const QString summary = AppLanguageTr::translate("TK_ImportSummary").arg(4).arg(4);
    QStringList notesAtQuestion;
    int listedAtQuestion = -1;
    // The handler only records what it sees at the moment of the question. The comparisons follow
    // after the import, because a failing QVERIFY or QCOMPARE returns only from the function it
    // stands in, which here would be the lambda.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &proposed, const QString &) {
        m_proposed = proposed;
        notesAtQuestion = notes(2);
        listedAtQuestion = pageTool->getTotalCount();
        return resultPath;
    });
    m_page->slotImportFileSelected(source);
    // The note of kind 1 comes at the end of the import, after the file question. Had the handler
    // not been called, the recorded notes would be empty and the next check would fail.
    QVERIFY(KelvaneTest::waitUntil([&] { return !notes(1).isEmpty(); }));
    QVERIFY2(notesAtQuestion.contains(summary), qPrintable(notesAtQuestion.join(QLatin1Char('|'))));
    QCOMPARE(listedAtQuestion, before + 4);
    QVERIFY(m_proposed.endsWith(QLatin1String("/Import_Result_devices.xlsx")));

    // Four devices added; the text type reads as type 0, passes the row
    // check and is refused by the server. The organisations of the path are
    // made once, below the root.
    QVERIFY(KelvaneTest::waitUntil([&] { return int(SessionDevices::getCurUserDevices().size()) == before + 4; }));
    // Keyed by device name, as the ids of the new devices are not known here. A name that is
    // missing reads as group 0.
    QMap<QString, int> groups;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices())
        groups.insert(QString::fromStdString(d.get_device_name()), d.get_group_id());
    QCOMPARE(groups.value("plain"), rootId);
    QCOMPARE(groups.value("elsewhere"), rootId);
    QCOMPARE(DaxClientOrgaManager::instance()->getOrgaFullPath(groups.value("deep")),
             rootName + QStringLiteral("/ImportA/ImportB"));
    QCOMPARE(groups.value("again"), groups.value("deep"));
    // Each match adds 1. Two rows name the same path, so a count of 2 would mean that the second
    // row made the organisation again instead of finding the first.
    int named = 0;
    for (const TelvarGroup &g : SessionDevices::getOrgaList())
        named += QString::fromStdString(g.get_group_name()) == QLatin1String("ImportB");
    QCOMPARE(named, 1);

    // Nine rows are the titles plus the eight source rows, and nine columns are the eight of the
    // import plus the result. Rows that passed the row check come first in source order, then the
    // refused ones.
    const QJsonArray rows = rowsOf(resultPath);
    QCOMPARE(rows.size(), 9);
    QCOMPARE(rows.at(0).toArray().size(), 9);
    // Rows 1 to 4 are the added devices and must say success. Row 5 is "text type", which must say
    // something else but not be blank, so the operator learns why it was refused.
    for (int r = 1; r <= 5; ++r) {
        QCOMPARE(rows.at(r).toArray().at(8).toString() == AppLanguageTr::translate("TK_Success"), r <= 4);
        QVERIFY(!rows.at(r).toArray().at(8).toString().isEmpty());
        QVERIFY(rows.at(r).toArray().at(5).isNull()); // password never written
    }
    QCOMPARE(rows.at(2).toArray().at(7).toString(), rootName + QStringLiteral("/ImportA/ImportB"));
    // Refused rows at the end, with their cells and the reason after them.
    QCOMPARE(rows.at(6).toArray().at(0).toString(), QStringLiteral("bad type"));
    // Refused rows keep their other cells, but the password is blanked here as well, although the
    // source row had one.
    QVERIFY(rows.at(6).toArray().at(5).isNull());
    QCOMPARE(rows.at(6).toArray().at(8).toString(), QStringLiteral("device type error"));
    QCOMPARE(rows.at(7).toArray().at(8).toString(), QStringLiteral("ip error"));
    QCOMPARE(rows.at(8).toArray().at(8).toString(), QStringLiteral("port error"));

    // A row shorter than the eight columns (a sheet without all titles).
    std::vector<TelvarDevice> devices;
    QString error;
    DevWorkbook workbook;
    // Seven cells, with the organisation missing. The row is refused as a whole: no half-filled
    // device is appended to the list.
    QVERIFY(!workbook.parseRow({"short", "1", "10.9.0.6", "8000", "u", "p", "0"}, "1_1", devices, error));
    QCOMPARE(error, QStringLiteral("line size error"));
    QVERIFY(devices.empty());
}

void tst_DevWorkbook::importOfAnXlsNameWritesAnXlsxResult()
{
    // Workbook content under the old name: read by content, result in xlsx.
    const QString source = m_dir.filePath(QStringLiteral("devs.xls"));
    // A title row and one device row with the full eight cells; with seven, the row would be
    // refused for its size. The titles are arbitrary letters.
    QVERIFY(ExcelHelper::instance()->setExcel(
        source, ExcelDataList{ExcelRow{"a", "b", "c", "d", "e", "f", "g", "h"}, ExcelRow{"cam", "1", "10.9.1.1", "8000", "u", "p", "0", ""}}));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &proposed, const QString &) {
        m_proposed = proposed;
        return QString(); // cancelled: nothing written, the import still ends
    });
    m_page->slotImportFileSelected(source);
    QVERIFY(KelvaneTest::waitUntil([&] { return notes(1).contains(AppLanguageTr::translate("TK_ImportCompleted")); }));
    // The old extension is replaced and not kept in front of the new one: "devs.xls" becomes
    // "Import_Result_devs.xlsx".
    QVERIFY2(m_proposed.endsWith(QLatin1String("/Import_Result_devs.xlsx")), qPrintable(m_proposed));

    // Damaged old-format content is refused with the reader's reason.
    QFile old(m_dir.filePath(QStringLiteral("old.xls")));
    // The file is 8 bytes of signature and 504 zero bytes, 512 in all. It is closed before the
    // import so that the buffered bytes are on disk when the page opens it.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    old.close();
    m_page->slotImportFileSelected(old.fileName());
    // Checked without waiting: the refusal is reported within the call to the slot.
    QVERIFY(notes(2).contains(AppLanguageTr::translate("TK_ExcelNotWorkbook")));
}

void tst_DevWorkbook::exportIsReadByOpenpyxl()
{
    const QString path = m_dir.filePath(QStringLiteral("export.xlsx"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &proposed, const QString &) {
        m_proposed = proposed;
        return path;
    });
    // The export is started through the dialog's own button, so the connection from the dialog to
    // the page and the question for the file name take part in the test.
    QPushButton *exportButton = m_page->exportDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonExportDev"));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !notes(1).isEmpty(); }));
    // Only the start of the proposed file name is checked; what follows it is left open.
    QVERIFY(m_proposed.contains(QLatin1String("/DeviceExport_")));
    const auto devices = SessionDevices::getCurUserDevices();
    const QJsonArray rows = rowsOf(path);
    QCOMPARE(rows.size(), int(devices.size()) + 1);
    // The type column's title continues with an opening bracket after its translated name, where
    // the legend of types begins.
    QVERIFY(rows.at(0).toArray().at(1).toString().startsWith(AppLanguageTr::translate("TK_DevType") + "("));
    // Row 0 holds the titles, so device i stands in row i + 1. This also requires the export to
    // keep the order of the session's device list.
    for (int i = 0; i < int(devices.size()); ++i) {
        const QJsonArray row = rows.at(i + 1).toArray();
        QCOMPARE(row.at(0).toString(), QString::fromStdString(devices[i].get_device_name()));
        QCOMPARE(row.at(1).toString(), QString::number(devices[i].get_device_type_id())); // text cells
        QVERIFY(row.at(5).isNull());
    }
}

void tst_DevWorkbook::exportReadsBackAsTheSameDevices()
{
    // Devices in organisations below the root, so the paths take part.
    QString rootName;
    int rootId = -1;
    DaxClientOrgaManager::instance()->getRootOrga(rootName, rootId);
    int groupId = -1;
    // Creates the path on the server and yields the id of its last organisation; 0 is success. It
    // must exist before the export, so that the import can find it again by its path.
    QCOMPARE(DaxClientOrgaManager::instance()->importAutoAddOrga(rootName + QStringLiteral("/Yard/North"), groupId), 0);
    // A copy of the session's list. The changes to its second entry go only into the workbook; the
    // device on the server keeps its group and protocol.
    std::vector<TelvarDevice> exported = SessionDevices::getCurUserDevices();
    QVERIFY(exported.size() >= 2);
    // One device with a different group and protocol is enough to show that these cells are read
    // per row and not filled with a default.
    exported.at(1).set_group_id(groupId);
    exported.at(1).set_access_protocol(1);

    const QString path = m_dir.filePath(QStringLiteral("roundtrip.xlsx"));
    QString error;
    QVERIFY2(DevWorkbook::writeDevices(path, exported, &error), qPrintable(error));
    DevWorkbook workbook;
    // Only the reading half of the import runs. Without startAdding no device is sent, so the
    // devices can be compared although the server already has them.
    QVERIFY2(workbook.readImport(path, &error), qPrintable(error));
    QVERIFY(workbook.refusedRows().isEmpty());
    const std::vector<TelvarDevice> &read = workbook.devices();
    QCOMPARE(read.size(), exported.size());
    // Collects the uids given to the devices while reading. A set drops duplicates, so equal sizes
    // below prove that no two devices share one.
    std::set<std::string> uids;
    for (size_t i = 0; i < read.size(); ++i) {
        const TelvarDevice &a = exported.at(i);
        const TelvarDevice &b = read.at(i);
        QCOMPARE(b.get_device_name(), a.get_device_name());
        QCOMPARE(b.get_device_type_id(), a.get_device_type_id());
        QCOMPARE(b.get_device_ip(), a.get_device_ip());
        QCOMPARE(b.get_device_port(), a.get_device_port());
        QCOMPARE(b.get_device_authname(), a.get_device_authname());
        QCOMPARE(b.get_access_protocol(), a.get_access_protocol());
        QCOMPARE(b.get_group_id(), a.get_group_id());
        QVERIFY(b.get_device_authpassword().empty()); // never exported
        uids.insert(b.get_device_uid());
    }
    QCOMPARE(int(uids.size()), int(read.size()));
    // The path existed: reading it made no second organisation.
    int named = 0;
    for (const TelvarGroup &g : SessionDevices::getOrgaList())
        named += QString::fromStdString(g.get_group_name()) == QLatin1String("North");
    QCOMPARE(named, 1);
}

void tst_DevWorkbook::exportLeavesUnsetCellsEmpty()
{
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    QVERIFY(devices.size() >= 2);
    // The unset values are spread over two devices. The first leaves workbook row 1 without a
    // protocol, column 6; the second leaves row 2 without a type, column 1, and a port, column 3.
    devices.at(0).set_access_protocol(telvar::kUnsetInt);
    devices.at(1).set_device_port(telvar::kUnsetInt);
    devices.at(1).set_device_type_id(telvar::kUnsetInt);
    const QString path = m_dir.filePath(QStringLiteral("unset.xlsx"));
    QString error;
    QVERIFY2(DevWorkbook::writeDevices(path, devices, &error), qPrintable(error));
    // Reads cells and column widths in one run. Column letters count from 1 in openpyxl, hence i +
    // 1.
    const QByteArray out = python(QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = [[c for c in r] for r in ws.iter_rows(values_only=True)]
widths = [ws.column_dimensions[openpyxl.utils.get_column_letter(i + 1)].width for i in range(len(rows[0]))]
print(json.dumps({"rows": rows, "widths": widths}))
)PY"), {path});
    const QJsonObject book = QJsonDocument::fromJson(out).object();
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), int(devices.size()) + 1);
    // Searching the whole output covers every cell, not only the three that were unset on purpose.
    QVERIFY2(!out.contains("-99999"), out.constData());
    QVERIFY(rows.at(1).toArray().at(6).isNull());
    QVERIFY(rows.at(2).toArray().at(1).isNull());
    QVERIFY(rows.at(2).toArray().at(3).isNull());
    // Every column is at least as wide as its title, up to a bound.
    const QJsonArray titles = rows.at(0).toArray();
    const QJsonArray widths = book.value(QStringLiteral("widths")).toArray();
    // The bound is 60: a title of 20 characters needs a width of at least 20, one of 90 only 60. A
    // width missing from the output reads as 0 and fails for any title that is not empty.
    for (int c = 0; c < titles.size(); ++c)
        QVERIFY2(widths.at(c).toDouble() >= qMin(60, titles.at(c).toString().size()), qPrintable(titles.at(c).toString()));
}

// Importing the workbook just exported: the server refuses every device as
// already added, the result names that on each row, and nothing is doubled.
void tst_DevWorkbook::reimportOfTheExportAddsNothing()
{
    // Kept from before the import, both as the content of the workbook and as the count that must
    // not change.
    const std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    const QString source = m_dir.filePath(QStringLiteral("again.xlsx"));
    QString error;
    QVERIFY2(DevWorkbook::writeDevices(source, devices, &error), qPrintable(error));
    const QString resultPath = m_dir.filePath(QStringLiteral("again-result.xlsx"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return resultPath;
    });
    m_page->slotImportFileSelected(source);
    QVERIFY(KelvaneTest::waitUntil([&] { return notes(1).contains(AppLanguageTr::translate("TK_ImportCompleted")); }));
    // None added and all failed: the count of devices stands in the second place of the summary.
    QVERIFY(notes(2).contains(AppLanguageTr::translate("TK_ImportSummary").arg(0).arg(int(devices.size()))));
    QCOMPARE(SessionDevices::getCurUserDevices().size(), devices.size());

    const QJsonArray rows = rowsOf(resultPath);
    QCOMPARE(rows.size(), int(devices.size()) + 1);
    for (int r = 1; r < rows.size(); ++r)
        QCOMPARE(rows.at(r).toArray().at(8).toString(), AppLanguageTr::translate("TK_HaveBeenAdded"));
    // The result's titles are the export's (the same type and protocol
    // legends), then the result column.
    const QJsonArray exported = rowsOf(source).at(0).toArray();
    const QJsonArray result = rows.at(0).toArray();
    QCOMPARE(result.size(), exported.size() + 1);
    for (int c = 0; c < exported.size(); ++c)
        QCOMPARE(result.at(c).toString(), exported.at(c).toString());
    QCOMPARE(result.at(exported.size()).toString(), AppLanguageTr::translate("TK_AddRs"));
}

void tst_DevWorkbook::importDialogNeedsAPath()
{
    // The page both announces the opening by signal and shows the dialog; the test checks the two
    // separately.
    QSignalSpy opened(m_page, &DevManageWidget::signalOpenImport);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonImport")), Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    DevImportDialog *dialog = m_page->importDialog();
    QVERIFY(dialog->isVisible());
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditMapPath"));
    // Nothing typed yet is not marked as a mistake.
    QVERIFY(!field->property("verifyFailed").toBool());
    // Confirming an empty path must keep the path from going out and mark the field instead. The
    // spy is in place before the click, so a signal sent wrongly would be counted.
    QSignalSpy selected(dialog, &DevImportDialog::signalFileSelected);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QCOMPARE(selected.count(), 0);
    QVERIFY(field->property("verifyFailed").toBool());
    // The path is written with backslashes to show that the field receives forward slashes. The
    // file does not exist, which the last step of the test relies on.
    FileChooser::setHandler([](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return QStringLiteral("C:\\data\\devs.xlsx");
    });
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSelectImportFile")), Qt::LeftButton);
    QCOMPARE(field->text(), QStringLiteral("C:/data/devs.xlsx"));
    // A chosen file clears the mark at once.
    QVERIFY(!field->property("verifyFailed").toBool());
    // Confirming hands the path on; the page then finds no such file.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    // One signal over both confirmations: the refused one sent none. The dialog closes at once,
    // and the page's note about the missing file is there without waiting.
    QCOMPARE(selected.count(), 1);
    QVERIFY(!dialog->isVisible());
    QVERIFY(notes(2).contains(AppLanguageTr::translate("TK_SeleteFileNotFound")));
}

// Two ways for the request for the domain's servers to go wrong. They share the test body, since
// adding must go on in both and only the assigned server differs.
void tst_DevWorkbook::addingAsksForTheServersWithoutWaiting_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("answered late") << int(SimFault::Delay);
    QTest::newRow("refused") << int(SimFault::ErrorCode);
}

void tst_DevWorkbook::addingAsksForTheServersWithoutWaiting()
{
    QFETCH(int, fault);
    std::vector<TelvarServer> iauServers;
    // The expected server is fetched before the fault is set, so the fault cannot touch this call.
    QVERIFY(CuDAXClientDeviceManager::instance()->getCurIAUList(iauServers));
    QVERIFY(!iauServers.empty());
    // An analysis camera, which takes the domain's first analysis server, and a plain one.
    std::vector<TelvarDevice> devices(2);
    devices[0].set_device_name("Workbook face cam");
    devices[0].set_device_type_id(18);
    devices[0].set_device_ip("10.9.1.1");
    devices[1].set_device_name("Workbook plain cam");
    devices[1].set_device_type_id(1);
    devices[1].set_device_ip("10.9.1.2");
    for (TelvarDevice &d : devices) {
        d.set_device_port(8000);
        d.set_device_authname("admin");
        d.set_access_protocol(0);
    }
    const QString path = m_dir.filePath(QStringLiteral("servers.xlsx"));
    QString error;
    QVERIFY2(DevWorkbook::writeDevices(path, devices, &error), qPrintable(error));
    DevWorkbook workbook;
    // The value is a delay of 400 in the first case and the error code -1 in the second.
    m_fixture->sim().injectFault({"TelvarGetDomainServerRequestMessage", SimFault::Kind(fault),
                                  fault == SimFault::Delay ? 400 : -1, 1});
    // Reading asks the server nothing.
    QVERIFY2(workbook.readImport(path, &error), qPrintable(error));
    // With nothing sent while reading, the fault is still unspent and meets the request that
    // startAdding makes.
    QCOMPARE(ClientRequest::pendingCount(&workbook), 0);
    // Both spies are connected before startAdding, so a signal sent early would be seen by the
    // checks that follow it.
    QSignalSpy progress(&workbook, &DevWorkbook::addingProgress);
    QSignalSpy finished(&workbook, &DevWorkbook::addingFinished);
    workbook.startAdding();
    // Back at once: the servers are on their way, nothing added yet.
    QCOMPARE(ClientRequest::pendingCount(&workbook), 1);
    QVERIFY(workbook.isAdding());
    QCOMPARE(progress.count(), 0);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QCOMPARE(finished.at(0).at(1).toInt(), 2);
    // Starts at -1 because 0 is a real outcome, a device without a server. A device that never
    // reached the server would stay at -1 and fail.
    int faceIau = -1, plainIau = -1;
    // Looks into the simulator's own tables, so the check covers what the server stored and not
    // what the client believes it sent.
    m_fixture->sim().runTables([&](SimTables &store) {
        for (const TelvarDevice &d : store.table<TelvarDevice>(simcollection::kDevice).all()) {
            if (d.get_device_name() == "Workbook face cam")
                faceIau = d.get_iau_id();
            else if (d.get_device_name() == "Workbook plain cam")
                plainIau = d.get_iau_id();
        }
    });
    // Without the servers the devices go without one, and are still added.
    QCOMPARE(faceIau, fault == SimFault::Delay ? iauServers.front().get_id() : 0);
    QCOMPARE(plainIau, 0);
}

QTEST_MAIN(tst_DevWorkbook)
#include "tst_devworkbook.moc"

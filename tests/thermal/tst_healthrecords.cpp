// Page 24 against the demo: the person tree, a person's archive, diagnoses
// and trend, saving an entry (refused fields send nothing), the history, a
// group click clearing the views and stale pictures, the search's workbook
// read back, the report as a PDF and printed, the rights the simulator
// checks, and the library names the views take from the tree's answer.

#include "sim/records/aipersonrecords.h"
#include "clientlib/widgets/zntreeview.h"
#include "sim/records/snaprecords.h"
#include "thermal/healthbaseinfowidget.h"
#include "thermal/healthchartviewwidget.h"
#include "thermal/healthdynamicwidget.h"
#include "thermal/healthhistorywidget.h"
#include "thermal/healthrecordswidget.h"
#include "thermal/healthsearchmoreinfodlg.h"
#include "thermal/healthsearchwidget.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/transfer/filetransthread.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/airecords.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/snap.h"
#include "sim/handlers/statistics.h"
#include "sim/handlers/thermal/health.h"
#include "sim/handlers/user.h"
#include "sim/simfaults.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QJsonArray>

#include <algorithm>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

// Reads the workbook's active sheet with Python's openpyxl, which must be installed for
// /usr/bin/python3. The script prints the rows as a JSON array of arrays with each cell as a
// string, an empty cell as "". A failed run gives an empty list, so callers check the row count
// before they index.
QList<QStringList> readBack(const QString &path)
{
    QProcess p;
    // The arguments go to the interpreter as a list, without a shell, so the path needs no
    // quoting. After "-c" and the script, it arrives as sys.argv[1].
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([["" if c.value is None else str(c.value) for c in row] for row in ws.iter_rows()]))
)PY"),
                                                    path});
    // waitForFinished is also false when the interpreter could not start, so that case, a time-out
    // and a script error all end here. The script's error output goes to the test log.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &c : row.toArray())
            cells << c.toString();
        rows << cells;
    }
    return rows;
}

// The ends of the transfers it receives: (percent, error code).
class TransferReceiver : public QObject
{
public:
    // A whole transfer without error appears as (100, 0). The list's size tells how many transfers
    // have ended.
    QList<QPair<int, int>> ends;

    // Transfer states arrive as events. Progress states are taken but not recorded, so waiting for
    // the list to grow means waiting for an end. Other events must go on to QObject, which handles
    // timers and deferred deletion, for instance.
    bool event(QEvent *e) override
    {
        if (auto *s = dynamic_cast<FileTransStateEvent *>(e)) {
            if (s->isEnded())
                ends.append({s->getPercent(), s->getErrorCode()});
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

// Qt Test runs the slots in the order declared here, and they share one simulator whose store
// keeps what earlier slots changed: a saved entry, a processed alarm, a right given to the clerk.
// Moving a slot can therefore break a later one. The page is not shared, as init makes a new one
// for each slot and each data row.
class tst_HealthRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void personShowsArchiveDiagnosesAndTrend();
    void saveChecksTheFields_data();
    void saveChecksTheFields();
    void historyListsTheEntries();
    void groupClickClearsAndDropsLatePictures();
    void searchExportReadsBack();
    void reportToPdfAndPrinter();
    void snapshotIsAReading_data();
    void snapshotIsAReading();
    void processedAlarmIsADiagnosis_data();
    void processedAlarmIsADiagnosis();
    void rightsAreChecked();
    void diagnosisSnapshotWithThePageAlone();
    void libraryNamesComeWithTheTree();
    void todayIsTheWallClocksDay();

private:
    // False when the tree has no such node or gives it no rectangle. True says only that the click
    // was sent, not that the page has answered.
    bool clickNode(int type, int id);
    bool clickPerson(int personId);
    TelvarGetOvertempDiagnosisResponseMessage diagnosesOf(int handle, int personId, int *code = nullptr);

    std::unique_ptr<SimFixture> m_fixture;
    // Owned by the test: init makes it and cleanup deletes it. It is null in a slot that deletes
    // it early to build a page of its own.
    HealthRecordsWidget *m_page = nullptr;
    // Takes the exported workbook, the report and the printed file, and goes with the test object.
    QTemporaryDir m_dir;
    int m_person = 0;      // a seeded person with diagnoses
    // Confirmed over-temperature alarms of m_person, counted in the seed and raised when a slot
    // adds one.
    int m_diagnoses = 0;
    int m_entries = 0;
    std::string m_name;
};

void tst_HealthRecords::initTestCase()
{
    // Comes before the fixture, so that the configuration directory is already the isolated one
    // when the simulator and the client start.
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    // Chooses the person from the store instead of naming an id, so the test does not depend on
    // how the demo numbers its people. The map is ordered, so the lowest id that has both a
    // diagnosis and enough archive entries is taken.
    m_fixture->sim().runStore([&](SimStore &store) {
        // A person's diagnoses: the over-temperature alarms confirmed as such
        // that matched the person.
        std::map<int, int> diagnoses;
        store.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
            if (simIsConfirmedOverTemperature(d))
                ++diagnoses[d.get_person().get_person_id()];
        });
        for (const auto &[id, count] : diagnoses) {
            int entries = 0;
            // The id is copied by an init-capture because a C++17 lambda cannot capture a
            // structured binding directly.
            store.table<HealthArchiveEntry>(simcollection::kHealthEntry).forEach(
                    [&, id = id](const HealthArchiveEntry &e) { entries += e.get_obj_id() == id ? 1 : 0; });
            // With two entries or more, the history has something to list besides the newest one.
            // The first match ends the search.
            if (entries >= 2) {
                m_person = id;
                m_diagnoses = count;
                m_entries = entries;
                m_name = store.table<SimAiPerson>(simcollection::kAiPerson).find(id)->get_person().get_name();
                break;
            }
        }
    });
    // When nobody fits, the id is still 0. A failure in initTestCase keeps the test slots from
    // running, so none of them works with a person who is not there.
    QVERIFY(m_person > 0);
}

void tst_HealthRecords::cleanupTestCase()
{
    FileChooser::setHandler({});
    HealthSearchMoreInfoDlg::setPrintDialogHandler({});
    m_fixture.reset();
}

void tst_HealthRecords::init()
{
    m_page = new HealthRecordsWidget;
    m_page->resize(1600, 900);
    // The spy exists before show(), so a tree loaded during that call is still recorded.
    QSignalSpy loaded(m_page, &HealthRecordsWidget::treeLoaded);
    m_page->show();
    QVERIFY(loaded.wait(20000));
    // The signal's first argument must exceed 30. A tree that came back empty or cut short fails
    // here and not later as a row that cannot be clicked.
    QVERIFY(loaded.first().first().toInt() > 30);
}

void tst_HealthRecords::cleanup()
{
    // cleanup also runs after a failed check. The handlers are static and capture locals of the
    // slot by reference, so one left in place would refer to variables that no longer exist when
    // the next slot opens a file dialog.
    FileChooser::setHandler({});
    HealthSearchMoreInfoDlg::setPrintDialogHandler({});
    delete m_page;
    m_page = nullptr;
}

// Clicks the tree's row of that node where the tree draws it.
bool tst_HealthRecords::clickNode(int type, int id)
{
    ZNTreeView *tree = m_page->tree();
    QVector<NODE> all;
    tree->getAllItemData(all);
    // Type and id are compared together, so a group with id 1 is not taken for a person with id 1.
    const auto found = std::find_if(all.begin(), all.end(), [&](const NODE &n) { return n.type == type && n.id == id; });
    if (found == all.end())
        return false;
    const QModelIndex index = tree->indexOfUid(found->uid);
    if (!index.isValid())
        return false;
    // The row may lie outside the visible part of the tree. It has to be scrolled into view before
    // its rectangle is read, as scrolling moves the rectangle.
    tree->scrollTo(index);
    const QRect rect = tree->visualRect(index);
    // A row that is not drawn has an empty rectangle, and a click at its centre would land
    // somewhere else.
    if (rect.isEmpty())
        return false;
    // visualRect gives viewport coordinates, and item views take their mouse events through the
    // viewport, so the click goes there and not to the tree itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    return true;
}

// Selects a person and waits for both the archive and the temperature trend. The person must not
// be the one already selected, because a repeated click loads nothing and the wait would run out.
// False also covers an archive that reported failure.
bool tst_HealthRecords::clickPerson(int personId)
{
    QSignalSpy shown(m_page->baseInfo(), &HealthBaseInfoWidget::archiveShown);
    QSignalSpy trend(m_page->chart(), &HealthChartViewWidget::temperatureQueried);
    if (!clickNode(NodeTypePerson, personId))
        return false;
    // The two answers may come in either order. The trend may already be in while the archive is
    // awaited, so its count is looked at first; waiting for a second signal would then take ten
    // seconds and fail.
    return shown.wait(10000) && shown.first().first().toBool() && (trend.count() || trend.wait(10000));
}

void tst_HealthRecords::personShowsArchiveDiagnosesAndTrend()
{
    QVERIFY(clickPerson(m_person));
    // The widgets are found by object name, here and below. Renaming one in its form makes
    // findChild return null without a compile error.
    auto *name = m_page->baseInfo()->findChild<QLabel *>(QStringLiteral("labelNameValue"));
    QCOMPARE(name->text(), QString::fromStdString(m_name));
    QVERIFY(!m_page->baseInfo()->findChild<QLabel *>(QStringLiteral("labelClassValue"))->text().isEmpty());
    QVERIFY(!m_page->baseInfo()->findChild<QLineEdit *>(QStringLiteral("lineEditHeight"))->text().isEmpty());
    QVERIFY(m_page->baseInfo()->findChild<QPushButton *>(QStringLiteral("pushButtonHistory"))->isVisible());
    // A row a diagnosis, once its snapshot arrived.
    QListWidget *rows = m_page->dynamic()->list();
    QVERIFY(KelvaneTest::waitUntil([&] { return rows->count() == m_diagnoses; }, 20000));
    QVERIFY(!m_page->chart()->records().empty());
    // The curve can hold points without a reading, so its length alone proves little. Only points
    // marked as measured count, and at least four are needed.
    int measured = 0;
    for (const health::TrendPoint &p : m_page->chart()->points())
        measured += p.measured ? 1 : 0;
    QVERIFY(measured >= 4);
    // The face picture arrives from the file store.
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_page->baseInfo()->shownPicturePath().startsWith(QLatin1Char(':')); },
                                   20000));
    // The same person again loads nothing.
    QVERIFY(clickNode(NodeTypePerson, m_person));
    // Read straight after the click with no wait between, while a request started by the click
    // would still be pending.
    QCOMPARE(ClientRequest::pendingCount(m_page->baseInfo()), 0);
}

// The column "sent" tells whether the form may send the entry. Each refused row has a single bad
// value, in the height or in the left eyesight, so the refusal can be traced to that field.
void tst_HealthRecords::saveChecksTheFields_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("sent");
    // The eyesight is typed with a slash: "5/0" must be read as 5.0, which the slot checks both in
    // the label and in the stored entry.
    QTest::newRow("in order") << "175.5" << "5/0" << true;
    QTest::newRow("height out of range") << "350" << "5.0" << false;
    QTest::newRow("height empty") << "" << "5.0" << false;
    QTest::newRow("eyesight 4.85") << "170" << "4.85" << false;
}

void tst_HealthRecords::saveChecksTheFields()
{
    QFETCH(QString, height);
    QFETCH(QString, left);
    QFETCH(bool, sent);
    QVERIFY(clickPerson(m_person));
    HealthBaseInfoWidget *info = m_page->baseInfo();
    // Enter in the view state saves nothing.
    info->shortcutEnter();
    QCOMPARE(ClientRequest::pendingCount(info), 0);
    info->findChild<QPushButton *>(QStringLiteral("pushButtonUpdateRecords"))->click();
    QVERIFY(info->isEditState());
    info->findChild<QLineEdit *>(QStringLiteral("lineEditHeight"))->setText(height);
    info->findChild<QLineEdit *>(QStringLiteral("lineEditWeight"))->setText(QStringLiteral("70"));
    info->findChild<QLineEdit *>(QStringLiteral("lineEditSightLeft"))->setText(left);
    info->findChild<QLineEdit *>(QStringLiteral("lineEditSightRight"))->setText(QStringLiteral("4.8"));
    // Text that looks like markup has to reach the store exactly as typed. The last check of this
    // slot compares it with its tags.
    info->findChild<QLineEdit *>(QStringLiteral("lineEditImportantIllness"))->setText(QStringLiteral("<b>none</b>"));
    int before = 0;
    // Counts the person's entries in the simulator's store and not in the view, so the result does
    // not depend on what the client believes it saved.
    const auto count = [&] {
        int n = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            store.table<HealthArchiveEntry>(simcollection::kHealthEntry).forEach(
                    [&](const HealthArchiveEntry &e) { n += e.get_obj_id() == m_person ? 1 : 0; });
        });
        return n;
    };
    before = count();
    QSignalSpy saved(info, &HealthBaseInfoWidget::saved);
    info->findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();
    if (!sent) {
        // A refused save leaves three marks: no request under way, the form still open for
        // correction, and no new entry in the store.
        QCOMPARE(ClientRequest::pendingCount(info), 0);
        QVERIFY(info->isEditState());
        QCOMPARE(count(), before);
        return;
    }
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().first().toBool(), true);
    QVERIFY(!info->isEditState());
    // The label joins left and right eyesight, so "5/0" and "4.8" appear as "5.0/4.8".
    QCOMPARE(info->findChild<QLabel *>(QStringLiteral("labelSightShowValue"))->text(), QStringLiteral("5.0/4.8"));
    // Saving adds an entry and leaves the older ones in place. That is why the history can grow
    // from slot to slot.
    QCOMPARE(count(), before + 1);
    // The entry just saved is the person's one with the highest id. It is copied out, so it can be
    // compared after runStore has returned.
    HealthArchiveEntry newest;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<HealthArchiveEntry>(simcollection::kHealthEntry).forEach([&](const HealthArchiveEntry &e) {
            if (e.get_obj_id() == m_person && e.get_id() > newest.get_id())
                newest = e;
        });
    });
    QCOMPARE(newest.get_height(), 175.5f);
    QCOMPARE(newest.get_left_eyesight(), 5.0f);
    QCOMPARE(QString::fromStdString(newest.get_past_medical()), QStringLiteral("<b>none</b>"));
}

void tst_HealthRecords::historyListsTheEntries()
{
    QVERIFY(clickPerson(m_person));
    // The dialog can be had before the button is clicked, which lets the spy be attached before
    // the list is requested.
    HealthHistoryWidget *history = m_page->baseInfo()->historyDialog();
    QSignalSpy loaded(history, &HealthHistoryWidget::historyLoaded);
    m_page->baseInfo()->findChild<QPushButton *>(QStringLiteral("pushButtonHistory"))->click();
    QVERIFY(loaded.wait(10000));
    QVERIFY(history->isVisible());
    // m_entries was counted before any slot ran, and saveChecksTheFields adds an entry. With 2
    // seeded entries the table shows 3 in a full run but 2 when this slot runs alone, so the check
    // is for at least that many.
    QVERIFY(history->table()->getRowCount() >= m_entries);
    QCOMPARE(history->findChild<QLabel *>(QStringLiteral("labelNameValue"))->text(), QString::fromStdString(m_name));
    history->close();
}

void tst_HealthRecords::groupClickClearsAndDropsLatePictures()
{
    QVERIFY(clickPerson(m_person));
    // A group at once, before the snapshots came: none of them may show.
    QVERIFY(KelvaneTest::waitUntil([&] { return m_page->dynamic()->pendingTransfers() > 0 || m_page->dynamic()->list()->count() > 0; }, 10000));
    // Attached after the first pictures may have come and before the group click, so it records
    // the rows added from here on.
    QSignalSpy added(m_page->dynamic(), &HealthDynamicWidget::rowAdded);
    QVERIFY(clickNode(NodeTypePersonGroup, 1));
    QCOMPARE(m_page->selectedNodeType(), 1001);
    // These checks follow the click without a wait: the page has to empty its views and give up
    // its transfers within the click itself, not when some later answer arrives.
    QCOMPARE(m_page->dynamic()->list()->count(), 0);
    QCOMPARE(m_page->dynamic()->pendingTransfers(), 0);
    QVERIFY(m_page->chart()->records().empty());
    // A record that belongs to nobody may have an object id of 0 or a negative one, so both are
    // accepted.
    QVERIFY(m_page->baseInfo()->shownRecord().get_obj_id() <= 0);
    QVERIFY(m_page->baseInfo()->findChild<QLabel *>(QStringLiteral("labelNameValue"))->text().isEmpty());
    // Passes only when the full second goes by without a new row. This gives a late picture time
    // to arrive, and the list is then checked once more.
    QVERIFY(!added.wait(1000));
    QCOMPARE(m_page->dynamic()->list()->count(), 0);
}

void tst_HealthRecords::searchExportReadsBack()
{
    // A person with an archive but no reading: an empty temperature.
    int quiet = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &rows = store.table<SimHealthPerson>(simcollection::kHealthPerson);
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            // forEach cannot be left early, so after the first success the remaining people are
            // skipped by this test. People who already have an archive row are skipped as well.
            if (quiet || rows.find(p.get_id()))
                return;
            // No temperature is set here, so the row keeps the record's default for it. The export
            // has to turn that into empty cells, which is what emptyTemperature looks for.
            SimHealthPerson row;
            row.id = p.get_id();
            row.group_id = p.get_person().get_archive_group_id();
            row.name = p.get_person().get_name();
            row.certificate_no = p.get_person().get_certificate_no();
            row.create_time = "2026-01-02 03:04:05";
            // The id is kept only when the insert succeeded. After a refused row, quiet is still 0
            // and the next person is tried.
            if (rows.insert(row) > 0)
                quiet = p.get_id();
        });
    });
    QVERIFY(quiet > 0);
    m_page->tabs()->setCurrentIndex(1);
    HealthSearchWidget *search = m_page->search();
    // Opening the tab may start requests of its own. They have to finish before the search, so
    // that its answer is the one waited for.
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(search) == 0; }, 10000));
    // Every time: no range.
    search->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->clear();
    search->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(true);
    QSignalSpy searched(search, &HealthSearchWidget::searchFinished);
    search->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
    QVERIFY(searched.wait(10000));
    QVERIFY(search->findChild<ZNTableView *>(QStringLiteral("widgetHealthArchiveTable"))->getRowCount() > 0);

    // The path has no suffix. The export must add ".xlsx" and report the full name, so "health"
    // becomes "health.xlsx".
    const QString path = m_dir.filePath(QStringLiteral("health"));
    // Takes the place of the file dialog, which would otherwise wait for a user, and returns the
    // path at once whatever mode, title or filter it is given.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    QSignalSpy exported(search, &HealthSearchWidget::exportFinished);
    search->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    QVERIFY(exported.wait(30000));
    const QString written = exported.first().first().toString();
    QCOMPARE(written, path + QStringLiteral(".xlsx"));
    const QList<QStringList> rows = readBack(written);
    QVERIFY(rows.size() > 30);
    QCOMPARE(rows.first().size(), 10);
    bool parentChild = false;
    bool emptyTemperature = false;
    // Row 0 is the header. openpyxl gives every row the sheet's full width, so once the header is
    // known to have ten cells, the fixed columns 1, 3 and 4 exist in each row.
    for (int i = 1; i < rows.size(); ++i) {
        // A library below another is written as parent and child with a slash between them. One
        // such row is enough to show that the path is exported and not just the last name.
        parentChild = parentChild || rows[i][1].contains(QLatin1Char('/'));
        if (rows[i][3].isEmpty() && rows[i][4].isEmpty())
            emptyTemperature = true;
    }
    QVERIFY(parentChild);
    QVERIFY(emptyTemperature);
}

void tst_HealthRecords::reportToPdfAndPrinter()
{
    HealthSearchMoreInfoDlg *dialog = m_page->search()->moreInfoDialog();
    QSignalSpy shown(dialog->baseInfo(), &HealthBaseInfoWidget::archiveShown);
    QSignalSpy trend(dialog->chartView(), &HealthChartViewWidget::temperatureQueried);
    dialog->showMoreInfo(m_person);
    QVERIFY(shown.wait(10000));
    // The trend may have come during the wait for the archive, so its count is checked before
    // another wait.
    QVERIFY(trend.count() || trend.wait(10000));
    // Read-only: no new entry, no history.
    QVERIFY(!dialog->baseInfo()->findChild<QPushButton *>(QStringLiteral("pushButtonUpdateRecords"))->isVisible());

    // A path typed without suffix: the ".pdf" goes on first, the file named
    // as typed stays.
    const QString typed = m_dir.filePath(QStringLiteral("report"));
    QFile keep(typed);
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("keep");
    keep.close();
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return typed; });
    QSignalSpy written(dialog, &HealthSearchMoreInfoDlg::reportWritten);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonHealthExport"))->click();
    // No wait is needed: the report is written and the signal sent before click() returns. A count
    // of exactly one also rules out a second report.
    QCOMPARE(written.count(), 1);
    QFile pdf(typed + QStringLiteral(".pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these four bytes, so a file that is empty or in another format fails.
    QVERIFY(pdf.read(4) == "%PDF");
    QFile old(typed);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("keep"));

    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    // Takes the place of the print dialog. It directs the printer to a PDF file, so no real
    // printer is needed, and returns true as an accepted dialog would.
    HealthSearchMoreInfoDlg::setPrintDialogHandler([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    QSignalSpy done(dialog, &HealthSearchMoreInfoDlg::reportPrinted);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonPrint"))->click();
    QCOMPARE(done.count(), 1);
    QVERIFY(QFileInfo(printed).size() > 0);
    dialog->close();
}

// Asks for a person's diagnoses directly over the given session, without the page. The answer's
// code goes to code when the caller passes a pointer; the response is returned either way, so a
// caller that expects a refusal must look at the code. One page of 1000 keeps the list in a single
// answer.
TelvarGetOvertempDiagnosisResponseMessage tst_HealthRecords::diagnosesOf(int handle, int personId, int *code)
{
    TelvarGetOvertempDiagnosisRequestMessage request;
    request.personId = personId;
    request.pageSize = 1000;
    TelvarGetOvertempDiagnosisResponseMessage response;
    const int result = DAX_SendReqAndRecvResp(handle, request, response);
    if (code)
        *code = result;
    return response;
}

void tst_HealthRecords::snapshotIsAReading_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<bool>("reading");
    QTest::newRow("a fever measured") << 38.4 << true;
    // A temperature of 0.0 stands for a snapshot without a measurement. It is stored like the
    // other, but must not count as a reading.
    QTest::newRow("no temperature measured") << 0.0 << false;
}

void tst_HealthRecords::snapshotIsAReading()
{
    QFETCH(double, temperature);
    QFETCH(bool, reading);
    // A session of the test's own, used for direct requests to the simulator and ended by
    // logoutAll.
    const int handle = m_fixture->login();
    QVERIFY(handle > 0);
    // A camera sees the person again now, as an analysis server reports it.
    const std::string when =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    // Copies of the row and not pointers to it, so that before keeps the old values while the
    // snapshot changes the stored row.
    SimHealthPerson before, after;
    bool stored = false;
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &rows = store.table<SimHealthPerson>(simcollection::kHealthPerson);
        before = *rows.find(m_person);
        // A snapshot that already matched the person serves as a template. Only its id, time and
        // temperature are replaced, so the match and the other details stay as the demo has them.
        const SimFaceSnap *seen = store.table<SimFaceSnap>(simcollection::kFaceSnap).findFirst(
                [&](const SimFaceSnap &s) { return s.get_info().get_archive().get_id() == m_person; });
        if (!seen)
            return;
        SimFaceSnap snap = *seen;
        // The id is unset so that the copy goes in as a new snapshot and does not pass for the one
        // it was copied from.
        snap.id = telvar::kUnsetInt;
        snap.info.snap_time = when;
        snap.info.temperature = temperature;
        stored = simAddFaceSnap(store, snap);
        after = *rows.find(m_person);
    });
    QVERIFY(stored);
    // The archive's latest reading and its search key follow the snapshot.
    if (reading) {
        QCOMPARE(after.get_temperature_time(), when);
        QCOMPARE(after.get_temperature(), temperature);
    } else {
        QCOMPARE(after.get_temperature_time(), before.get_temperature_time());
        QCOMPARE(after.get_temperature(), before.get_temperature());
    }
    TelvarGetPersonTempRequestMessage trend;
    trend.personId = m_person;
    // The range runs from one hour before the snapshot to the snapshot's own second: for 10:00:00
    // it is 09:00:00 to 10:00:00. The reading lies exactly on the end, so the query must include
    // its end time.
    trend.startTime = QDateTime::fromString(QString::fromStdString(when), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                              .addSecs(-3600)
                              .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                              .toStdString();
    trend.endTime = when;
    TelvarGetPersonTempResponseMessage readings;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, trend, readings), 0);
    const bool listed = std::any_of(readings.get_recordList().begin(), readings.get_recordList().end(),
                                    [&](const PersonTempRecord &r) {
                                        return r.get_time() == when && r.get_temperature() == temperature;
                                    });
    // Checks both ways: the measured temperature must be in the list, and the snapshot without one
    // must be absent from it.
    QCOMPARE(listed, reading);
    if (reading) {
        // The readings run from oldest to newest, so the one just made is the last.
        QCOMPARE(readings.get_recordList().back().get_time(), when);
        QCOMPARE(readings.get_recordList().back().get_temperature(), temperature);
        // The search by the latest reading's time finds the person.
        TelvarGetHealthArchiveRequestMessage search;
        search.listPAGroupID = {before.get_group_id()};
        search.searchTime = when;
        // Start and end are the same second, so the person is found only if the search includes
        // both ends and the archive's latest reading has moved to this snapshot.
        search.searchTimeEnd = when;
        search.pageSize = 100;
        TelvarGetHealthArchiveResponseMessage found;
        QCOMPARE(DAX_SendReqAndRecvResp(handle, search, found), 0);
        QVERIFY(std::any_of(found.archiveList.begin(), found.archiveList.end(),
                            [&](const PersonHealthArchive &a) { return a.obj_id == m_person; }));
    }
    m_fixture->logoutAll();
}

// Both rows process an alarm in the same way and differ in the result confirmed: 2 makes it a
// diagnosis, 1 does not.
void tst_HealthRecords::processedAlarmIsADiagnosis_data()
{
    QTest::addColumn<int>("confirm");
    QTest::addColumn<bool>("diagnosis");
    QTest::newRow("an over-temperature") << 2 << true;
    QTest::newRow("a misinformation") << 1 << false;
}

void tst_HealthRecords::processedAlarmIsADiagnosis()
{
    QFETCH(int, confirm);
    QFETCH(bool, diagnosis);
    const int handle = m_fixture->login();
    QVERIFY(handle > 0);
    // The count is asked for anew, because an earlier data row may already have added a diagnosis.
    const int before = diagnosesOf(handle, m_person).get_totalCount();
    // A thermal channel raises an over-temperature alarm now; its analysis
    // server matched the person.
    TelvarAlarmMessage alarm;
    int reason = telvar::kUnsetInt;
    m_fixture->sim().runStore([&](SimStore &store) {
        // An earlier alarm of the same type supplies a channel that can raise one, so no channel
        // has to be named here.
        const TelvarAlarmMessage *earlier = store.table<TelvarAlarmMessage>(simcollection::kAlarm).findFirst(
                [](const TelvarAlarmMessage &a) { return a.get_alarm_type_code() == 401 && a.get_channel_id() > 0; });
        // On either failure the lambda returns with alarm untouched, and the check of its id after
        // runStore reports it.
        if (!earlier || !simRaiseChannelAlarm(store, 401, earlier->get_uid(), 38.1, &alarm))
            return;
        auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
        // The detail is copied, given the matched person and written back with update. Without the
        // person's id in it, the processed alarm could not be found among this person's diagnoses.
        SimAlarmDetail detail = *details.find(alarm.get_id());
        const TelvarArchive &person = store.table<SimAiPerson>(simcollection::kAiPerson).find(m_person)->get_person();
        detail.person.person_id = m_person;
        detail.person.name = person.get_name();
        detail.person.group_id = person.get_archive_group_id();
        detail.snap.similarity = 0.9f;
        details.update(detail);
        reason = store.table<TelvarOverTemperatureReason>(simcollection::kOverTempReason).all().front().get_id();
    });
    QVERIFY(alarm.get_id() > 0);
    // Processed through the alarm page's request.
    TelvarProcessOverTemperatureAlarm p;
    p.alarm_id = alarm.get_id();
    p.alarm_status = 2;
    // Told apart by the temperature confirmed: the rows' alarms may share a second.
    const double confirmed = confirm == 2 ? 38.2 : 38.6;
    p.actual_temperature = confirmed;
    p.confirm_result = confirm;
    // A reason belongs to a confirmed over-temperature only, so the misinformation row leaves the
    // field unset.
    if (confirm == 2)
        p.reason_id = reason;
    TelvarProcessOverTemperatureAlarmRequestMessage process;
    process.records = {p};
    TelvarProcessOverTemperatureAlarmResponseMessage processed;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, process, processed), 0);

    const TelvarGetOvertempDiagnosisResponseMessage after = diagnosesOf(handle, m_person);
    // With 3 diagnoses before, the confirmed alarm gives 4 and the misinformation still gives 3.
    QCOMPARE(after.get_totalCount(), before + (diagnosis ? 1 : 0));
    const auto it = std::find_if(after.get_diagnosisList().begin(), after.get_diagnosisList().end(),
                                 [&](const OvertempDiagnosisInfo &d) {
                                     return d.get_time() == alarm.get_alarm_time() && d.get_temperature() == confirmed;
                                 });
    // The count alone could match by chance, so the alarm itself is looked up by its time and
    // confirmed temperature. The temperature sent is the one listed, not the 38.1 the alarm was
    // raised with.
    QCOMPARE(it != after.get_diagnosisList().end(), diagnosis);
    if (diagnosis) {
        // Newest first: the one just processed leads.
        QCOMPARE(after.get_diagnosisList().front().get_time(), alarm.get_alarm_time());
        QCOMPARE(it->get_handler(), std::string("admin"));
        QCOMPARE(it->get_reason_type(), reason);
        QCOMPARE(it->get_channel_uid(), alarm.get_uid());
        QCOMPARE(it->get_iau_uid(), std::string("iau-1"));
        QVERIFY(QString::fromStdString(it->get_snap_url()).startsWith(QLatin1String("alarmpics/iau-1/")));
        // Keeps the shared count in step with the store for a slot that compares the page's rows
        // with it.
        m_diagnoses += 1;
    }
    m_fixture->logoutAll();
}

void tst_HealthRecords::rightsAreChecked()
{
    // The three helpers ask for the archive, the readings and the diagnoses and return only the
    // answer's code, so each right can be checked against each kind of request.
    const auto ask = [&](int handle, int personId) {
        TelvarGetHealthArchiveRequestMessage request;
        request.personId = personId;
        // The user is the session's, whatever the request names.
        request.userId = 1;
        TelvarGetHealthArchiveResponseMessage response;
        return DAX_SendReqAndRecvResp(handle, request, response);
    };
    // The clerk may open the person libraries only.
    const auto readings = [&](int handle, int personId) {
        TelvarGetPersonTempRequestMessage request;
        request.personId = personId;
        request.startTime = "2026-01-01 00:00:00";
        request.endTime = "2026-01-08 00:00:00";
        TelvarGetPersonTempResponseMessage response;
        return DAX_SendReqAndRecvResp(handle, request, response);
    };
    const auto diagnoses = [&](int handle, int personId) {
        int code = 0;
        diagnosesOf(handle, personId, &code);
        return code;
    };
    int handle = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(handle > 0);
    // Before the role is changed, all three requests are refused, even though the person exists.
    QCOMPARE(ask(handle, m_person), int(TelvarError::NoRight));
    QCOMPARE(diagnoses(handle, m_person), int(TelvarError::NoRight));
    QCOMPARE(readings(handle, m_person), int(TelvarError::NoRight));
    m_fixture->logoutAll();
    int visible = 0;
    int hidden = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        // The role is copied, given the health page's right and written back with update. The
        // change stays in the store after this slot, and the next one relies on it.
        TelvarRole clerk = *roles.find(7);
        clerk.menu_privilege_ids.push_back(FunctionHealthArchive);
        roles.update(clerk);
        store.table<SimHealthPerson>(simcollection::kHealthPerson).forEach([&](const SimHealthPerson &p) {
            // Two people are sought: one in group 1, which the clerk may see, and one in none of
            // the groups 1, 6, 9 and 10. The first of each kind is kept.
            if (p.get_group_id() == 1 && !visible)
                visible = p.get_id();
            if (p.get_group_id() != 1 && p.get_group_id() != 6 && p.get_group_id() != 9 && p.get_group_id() != 10 && !hidden)
                hidden = p.get_id();
        });
    });
    QVERIFY(visible > 0 && hidden > 0);
    // A new session after the change of role. The same requests now succeed for the visible person
    // and fail for the hidden one, so the page's right alone is not enough: the person's group
    // counts too.
    handle = m_fixture->login(QStringLiteral("clerk"));
    QCOMPARE(ask(handle, visible), 0);
    QCOMPARE(ask(handle, hidden), int(TelvarError::NoRight));
    QCOMPARE(diagnoses(handle, visible), 0);
    QCOMPARE(diagnoses(handle, hidden), int(TelvarError::NoRight));
    QCOMPARE(readings(handle, visible), 0);
    QCOMPARE(readings(handle, hidden), int(TelvarError::NoRight));
    // Nothing saved for a person out of sight.
    TelvarAddHealthArchiveRequestMessage add;
    TelvarHealthArchive entry;
    // The other values are in order, so the refusal can only come from the person's group.
    entry.obj_id = hidden;
    entry.height = 170;
    entry.weight = 60;
    entry.left_eyesight = 5.0f;
    entry.right_eyesight = 5.0f;
    add.setHealthArchiveInfo(entry);
    TelvarAddHealthArchiveResponseMessage added;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, add, added), int(TelvarError::NoRight));
    // A bad value is refused with nothing stored.
    entry.obj_id = visible;
    // The form refuses 4.85 before sending. Here the request goes past the form, so the simulator
    // has to refuse the value itself, and with a different code than for a missing right.
    entry.left_eyesight = 4.85f;
    add.setHealthArchiveInfo(entry);
    QCOMPARE(DAX_SendReqAndRecvResp(handle, add, added), int(TelvarError::InvalidParam));
    m_fixture->logoutAll();
}

void tst_HealthRecords::diagnosisSnapshotWithThePageAlone()
{
    // The clerk holds page 24 now (rightsAreChecked) and none of the alarm
    // pages: a diagnosis's snapshot of a person they see still arrives.
    std::string snap;
    m_fixture->sim().runStore([&](SimStore &store) {
        const auto &persons = store.table<SimAiPerson>(simcollection::kAiPerson);
        // The alarm must be a confirmed one and its person must be in group 1, which the clerk
        // sees. An alarm whose person is not in the table is passed over by the null check.
        const SimAlarmDetail *d = store.table<SimAlarmDetail>(simcollection::kAlarmDetail).findFirst([&](const SimAlarmDetail &d) {
            const SimAiPerson *p = persons.find(d.get_person().get_person_id());
            return simIsConfirmedOverTemperature(d) && p && p->get_person().get_archive_group_id() == 1;
        });
        if (d)
            snap = d->get_snap().get_snap_url();
    });
    QVERIFY(!snap.empty());
    // Changes the user of the client itself, not just of a test session, because the transfer
    // below uses the client's connection to the analysis server.
    QVERIFY(m_fixture->signIn(QStringLiteral("clerk")));
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    const long handle = ai->getIAUServerHandle("iau-1");
    QVERIFY(handle > 0);
    const QString url = QString::fromStdString(snap);
    const QString local = SnapCache::localPath(url);
    // An earlier slot may have left the picture in the cache. Without this the size check could
    // pass on the old file although nothing was downloaded.
    QFile::remove(local);
    TransferReceiver receiver;
    TransFileTask task;
    QList<TransFile> files{TransFile{local, url}};
    task.setTaskInfo(handle, files, TransDownload, &receiver, nullptr, 0);
    QVERIFY(FileTransThread::instance()->addTransTask(task) > 0);
    // Processes events until the transfer reports its end, for at most ten seconds. The receiver
    // is a local object, so the slot has to wait for that end before it goes on.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.ends.size(), 1, 10000);
    QCOMPARE(receiver.ends.first(), qMakePair(100, 0));
    QVERIFY(QFileInfo(local).size() > 0);
    // Back to the default user, as the slots that follow expect the rights they had at the start.
    QVERIFY(m_fixture->signIn());
}

void tst_HealthRecords::libraryNamesComeWithTheTree()
{
    // The search's library box and the views' class names read the groups
    // the tree asked for; none of them asks on its own, so a late answer
    // leaves them empty until it comes.
    delete m_page;
    // cleanup deletes this pointer again, which does nothing once it is null.
    m_page = nullptr;
    // The manager is shared by the whole process and still holds the groups loaded for the page
    // made in init. They must go, or the box would be full before the answer came.
    DAXClientPersonLibManager::instance()->setPersonGroups({});
    // Set before the new page exists, so that its first request for the groups is the one delayed.
    // The checks up to the wait for treeLoaded run while that answer is outstanding.
    m_fixture->sim().injectFault({"TelvarGetPersonGroupListRequestMessage", SimFault::Delay, 1500, 1});
    HealthRecordsWidget page;
    page.resize(1600, 900);
    QSignalSpy loaded(&page, &HealthRecordsWidget::treeLoaded);
    page.show();
    QVERIFY(ClientRequest::pendingCount(&page) > 0);
    auto *box = page.search()->findChild<ZNComboBoxWithTree *>(QStringLiteral("comboBoxPersonGroup"));
    QVERIFY(box);
    QCOMPARE(box->count(), 0);
    // The page has a request under way but its search has none, which shows that the box depends
    // on the tree's answer.
    QCOMPARE(ClientRequest::pendingCount(page.search()), 0);
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.first().first().toInt() > 30);
    // Nothing is clicked between the tree's arrival and this check, so the box must have been
    // filled by the time treeLoaded was received.
    QVERIFY(box->count() > 0);
    QVERIFY(!box->currentText().isEmpty());
    QVERIFY(!DAXClientPersonLibManager::instance()->getPersonGroupList().empty());
}

void tst_HealthRecords::todayIsTheWallClocksDay()
{
    // The curve's day starts at today by the program's wall clock, which a
    // test sets, not by the system's.
    TestClock clock(TestClock::ordinaryMorning());
    // Built after the clock is set, because the date field takes its day while the page is being
    // made. The page is never shown, so only its construction is tested.
    HealthRecordsWidget page;
    auto *day = page.findChild<QLineEdit *>(QStringLiteral("curveDateEdit"));
    QVERIFY(day);
    // The field shows dates in the chosen format, so the expected text is made with the same one
    // and does not assume year, month, day.
    const QString format = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(day->text(), TestClock::ordinaryMorning().date().toString(format));
}

// Makes the application object and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_HealthRecords)
#include "tst_healthrecords.moc"

// The plate search page against the demo simulator: the request it sends
// and the paging rule, rows with their pictures, numbers, library texts and
// buttons, download passes with failed pictures, a stop and a page change
// mid-pass, the scene picture as a pass of its own, the plate dialogs, the
// track of the ticked rows, refused conditions, and the export read back
// with openpyxl.

#include "clientlib/widgets/treenode.h"
#include "plate/addlicenseplateinfo.h"
#include "plate/aisearchwidget.h"
#include "plate/platesearchexport.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "common/carbigimagewidget.h"
#include "map/kit/track/gismaptrackreplaydialog.h"
#include "map/kit/track/trackreplay.h"
#include "dm/devicerecords.h"
#include "message/platemessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simfaults.h"
#include "sim/simulator.h"
#include "tests/support/pagebar.h"
#include "tests/support/simfixture.h"
#include "clientlib/widgets/zntreeview.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>
#include <set>

namespace {

// Upper bound in milliseconds for one answer from the simulator. A wait returns as soon as its
// signal comes, so the 30 seconds are spent in full just when a test is about to fail.
constexpr int kWaitMs = 30000;
// Message name that the picture faults are keyed by: an error or delay set on it reaches the
// picture transfers and leaves the search request itself alone.
const char kFileOpen[] = "TelvarFileOpenRequestMessage";

// Reads the workbook with a second library, so the check does not depend on the code that wrote
// it. The script gets the path as sys.argv[1] and prints JSON: "rows" holds the cells as strings
// with empty ones as "", "types" leaves out the title row, and "pictures" holds zero-based [row,
// column] anchors.
QJsonObject readBack(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = [["" if c.value is None else str(c.value) for c in row] for row in ws.iter_rows()]
types = [[c.data_type for c in row] for row in ws.iter_rows(min_row=2)]
anchors = sorted([i.anchor._from.row, i.anchor._from.col] for i in ws._images)
print(json.dumps({"rows": rows, "types": types, "pictures": anchors}))
)PY"), path});
    // A timeout, a missing interpreter module or an unreadable file ends here. The empty object
    // returned gives row counts of 0, so the caller's comparisons fail instead of crashing.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

// One signed-in simulator serves the whole run, while init() builds a new page for each test
// function and data row. Conditions, ticks and dialogs therefore do not carry over, but simulator
// state does unless cleanup() takes it back.
class tst_AiSearchWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageAsked_data();
    void pageAsked();
    void requestFields();
    void rowsOfAWeek();
    void failedPicturesLeaveRowsOut_data();
    void failedPicturesLeaveRowsOut();
    void stopAndPageChangeEndThePass_data();
    void stopAndPageChangeEndThePass();
    void scenePictureIsAPassOfItsOwn();
    void plateDialogsByLibraryState();
    void trackOfTickedRows();
    void findAsTheOperatorUsesIt();
    void badConditionsRefused_data();
    void badConditionsRefused();
    void exportReadBack();
    void exportEndsOnAFailedBatch();
    void exportWithoutResultsEnds();
    void pageClosedMidExport();

private:
    // Moves the start to the given number of days before now, leaves the end alone and presses
    // Find. True means the page was filled and the search is over, which includes a result of no
    // rows.
    bool search(int days = 7);
    // Types the page into the bar's jump field and clicks its button.
    void jumpTo(int page);
    // The name must be the widget's objectName and W its class or a base of it; findChild gives
    // null otherwise, and the callers use the result directly.
    template <class W>
    W *child(const char *name) { return m_page->findChild<W *>(QLatin1String(name)); }
    ZNTableView *table() { return child<ZNTableView>("LicensePlateTable"); }
    // Clicks the row's operation button as the user does; false without one.
    bool clickOperator(int row, ZNOperatorType type) { return KelvaneTest::clickRowButton(table(), row, type); }
    // Adds ticks to those already set; it clears none.
    void tickRows(const QList<int> &rows);

    // Declared before the page so that it is destroyed after it: members go in reverse order, and
    // the page must not outlive the session it talks to.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<AiSearchWidget> m_page;
    // Removed with its contents when the test object goes. The export tests use different file
    // names in it, so a check that a file is absent cannot be upset by another test's workbook.
    QTemporaryDir m_dir;
};

// The order matters: the environment is set up before the fixture exists, and signing in needs the
// started simulator. A failure here makes QtTest skip the tests.
void tst_AiSearchWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_AiSearchWidget::cleanupTestCase()
{
    // The page goes before the simulator. cleanup() has normally dropped it already, and resetting
    // an empty pointer does nothing.
    m_page.reset();
    m_fixture.reset();
}

// Runs before each data row too, so the rows of one test do not share a page. The test body starts
// once the window is exposed and the fixture reports its analysis servers.
void tst_AiSearchWidget::init()
{
    m_page.reset(new AiSearchWidget);
    m_page->resize(1400, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QVERIFY2(m_fixture->waitForAnalysisServers(), qPrintable(m_fixture->error()));
}

void tst_AiSearchWidget::cleanup()
{
    // A fault may have uses left when a test ends, for instance a delay meant for 60 transfers in
    // a pass that was stopped. Left in place it would hit the next test's pictures.
    m_fixture->sim().clearFaults();
    m_page.reset();
}

bool tst_AiSearchWidget::search(int days)
{
    child<QDateTimeEdit>("dateTimeEditStart")->setDateTime(QDateTime::currentDateTime().addDays(-days));
    // QSignalSpy::wait counts just the signals that arrive after it starts. The helper thus relies
    // on the page emitting pageFilled from the event loop; one emitted inside the click would
    // leave the wait to time out.
    QSignalSpy filled(m_page.get(), &AiSearchWidget::pageFilled);
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    return filled.wait(kWaitMs) && !m_page->isSearching();
}

void tst_AiSearchWidget::jumpTo(int page)
{
    // QVERIFY in a helper returns from the helper alone. The failure is recorded, but the calling
    // test goes on to its own wait.
    QVERIFY(KelvaneTest::turnToPage(child<ZNPageToolView>("LicensePlatePage"), page));
}

void tst_AiSearchWidget::tickRows(const QList<int> &rows)
{
    // Goes through the model's check role on column 0, so rows outside the visible part of the
    // table can be ticked without scrolling.
    QAbstractItemModel *model = table()->model();
    for (int row : rows)
        model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

// A page below 1 becomes 1 and takes the size down to 1 with it: 0 and 50 give 1 and 1, not 1 and
// 50. A negative size alone becomes 1 and leaves the page, so 3 and -1 give 3 and 1.
void tst_AiSearchWidget::pageAsked_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("wantPage");
    QTest::addColumn<int>("wantSize");
    QTest::newRow("page 0") << 0 << 50 << 1 << 1;
    QTest::newRow("negative page") << -3 << 20 << 1 << 1;
    QTest::newRow("negative size") << 3 << -1 << 3 << 1;
    QTest::newRow("as asked") << 2 << 50 << 2 << 50;
}

void tst_AiSearchWidget::pageAsked()
{
    QFETCH(int, page);
    QFETCH(int, size);
    // Static, and changes both arguments in place; QTEST then compares the changed values with the
    // wanted columns of the data row.
    AiSearchWidget::pageAsked(page, size);
    QTEST(page, "wantPage");
    QTEST(size, "wantSize");
}

void tst_AiSearchWidget::requestFields()
{
    child<QLineEdit>("lineEditName")->setText(QStringLiteral("KV-"));
    // Gathers the ticked cameras before the request is built, with 0 as the good result. Without
    // this step there would be no channels to compare further down.
    QCOMPARE(m_page->getIAUAndChannelsSelected(), 0);
    const TelvarGetSnapInfoRequestMessage req = m_page->request(3, 50);
    QCOMPARE(req.get_image_types(), std::vector<int>{3});
    // The typed plate text travels as the image name. The vehicle part stays unset: country and
    // brand hold the unset marker and its own plate is empty.
    QCOMPARE(req.get_image_name(), std::string("KV-"));
    QCOMPARE(req.page_num, 3);
    QCOMPARE(req.page_size, 50);
    QCOMPARE(req.get_vehicle().get_country(), telvar::kUnsetInt);
    QCOMPARE(req.get_vehicle().get_brand(), telvar::kUnsetInt);
    QVERIFY(req.get_vehicle().get_plate().empty());
    std::vector<std::string> uids;
    // The channels are kept grouped by server. They are joined here in the order of the groups,
    // and the vector comparison below also holds the request to that order.
    for (const auto &entry : m_page->channelsByServer())
        uids.insert(uids.end(), entry.second.begin(), entry.second.end());
    QCOMPARE(req.get_chn_uids(), uids);
    QVERIFY(!uids.empty());
    // Only plate devices are in the tree.
    for (const std::string &uid : uids) {
        const TelvarChannel *c = SessionDevices::getChannelByUid(QString::fromStdString(uid));
        QVERIFY(c);
        const TelvarDevice *d = SessionDevices::getDevicesById(c->get_device_id());
        QVERIFY(d && (d->get_device_type_id() == 16 || d->get_device_type_id() == 18));
    }
}

void tst_AiSearchWidget::rowsOfAWeek()
{
    QVERIFY(search());
    const auto &rows = m_page->displayedRecords();
    QCOMPARE(int(rows.size()), table()->getRowCount());
    QCOMPARE(m_page->failedCount(), 0);
    QCOMPARE(int(rows.size()), m_page->expectedCount());
    // The week must hold more than one page, or the row count of exactly 50 below would not show
    // that the page size limits the list.
    QVERIFY(m_page->totalCount() > 50);
    QCOMPARE(int(rows.size()), 50);
    bool inLibrary = false, outside = false;
    for (int i = 0; i < int(rows.size()); ++i) {
        const TelvarSnapRetrieval &r = rows[size_t(i)];
        const ZNTableData key = table()->getTableData(i, 0);
        // Column 0 shows the row number counted from 1, and the row's key is made from that same
        // number and the record. The operation buttons find their record again through this key.
        QCOMPARE(key.text, QString::number(i + 1));
        QCOMPARE(key.key, AiSearchWidget::rowKey(i + 1, r));
        // By the time the page is filled the record's card URL is a local path: the picture has
        // been fetched, and column 4 shows that file.
        QVERIFY(QFileInfo::exists(QString::fromStdString(r.get_card_url())));
        QCOMPARE(table()->getTableData(i, 4).imagePath, QString::fromStdString(r.get_card_url()));
        const QVector<ZNOperatorType> buttons = table()->operatorButtons(i);
        // An empty library name means the plate is in no library. This one field decides the
        // placeholder texts in columns 5 and 6 and whether the row offers to add the plate or to
        // view it.
        if (r.get_lib_name().empty()) {
            outside = true;
            QCOMPARE(table()->getTableData(i, 5).text, AppLanguageTr::translate("TK_NoEnterLib"));
            QCOMPARE(table()->getTableData(i, 6).text, QStringLiteral("---"));
            QVERIFY(buttons.contains(ZNOperatorAddPlate) && !buttons.contains(ZNOperatorSeePlate));
        } else {
            inLibrary = true;
            QCOMPARE(table()->getTableData(i, 5).text, QString::fromStdString(r.get_lib_name()));
            QVERIFY(buttons.contains(ZNOperatorSeePlate) && !buttons.contains(ZNOperatorAddPlate));
        }
        QVERIFY(buttons.contains(ZNOperatorPlayback) && buttons.contains(ZNOperatorThermalSnap));
    }
    // Both kinds of row must have occurred, or one branch of the loop would have passed without
    // checking anything.
    QVERIFY(inLibrary && outside);
    // A change of language relabels the rows in place: the ticks stay.
    tickRows({0});
    const QStringList ticked = table()->getIdsSelected();
    QCOMPARE(ticked.size(), 1);
    const QString was = AppLanguageTr::language();
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent calls the page's handler before it returns, so the texts can be read right after
    // it without a wait.
    QCoreApplication::sendEvent(m_page.get(), &change);
    const QString none = AppLanguageTr::translate("TK_NoEnterLib");
    QStringList shown;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].get_lib_name().empty())
            shown << table()->getTableData(i, 5).text;
    const QStringList tickedThen = table()->getIdsSelected();
    // The language is put back before anything is asserted. A failed check returns from the test
    // at once, and the later tests would then compare texts in the wrong language.
    AppLanguageTr::setLanguage(was);
    QCoreApplication::sendEvent(m_page.get(), &change);
    // If the two languages had the same text here, the comparison below would pass even with rows
    // that were not relabelled.
    QVERIFY(none != AppLanguageTr::translate("TK_NoEnterLib"));
    QVERIFY(!shown.isEmpty());
    for (const QString &text : shown)
        QCOMPARE(text, none);
    QCOMPARE(tickedThen, ticked);
    // Page 3 numbers its rows from 101.
    QSignalSpy filled(m_page.get(), &AiSearchWidget::pageFilled);
    // Needs more than 100 records in the week. The first number on the page is (3 - 1) * 50 + 1 =
    // 101, so numbering runs on across pages.
    jumpTo(3);
    QVERIFY(filled.wait(kWaitMs));
    QCOMPARE(table()->getTableData(0, 0).text, QStringLiteral("101"));
}

void tst_AiSearchWidget::failedPicturesLeaveRowsOut_data()
{
    QTest::addColumn<int>("failures");
    QTest::newRow("three fail") << 3;
    // 50 is the page size, so no picture of page 2 arrives.
    QTest::newRow("all fail") << 50;
}

void tst_AiSearchWidget::failedPicturesLeaveRowsOut()
{
    QFETCH(int, failures);
    // A page before, so that an all-failed page shows it is cleared.
    QVERIFY(search());
    QVERIFY(table()->getRowCount() > 0);
    // Set after the first search, so page 1 loads whole and the fault meets page 2. It is used up
    // after the given number of transfers, and the remaining pictures come through.
    m_fixture->sim().injectFault({kFileOpen, SimFault::ErrorCode, TelvarError::NotFound, failures});
    QSignalSpy filled(m_page.get(), &AiSearchWidget::pageFilled);
    jumpTo(2);
    QVERIFY(filled.wait(kWaitMs));
    QCOMPARE(m_page->failedCount(), failures);
    // A pass ends when every expected picture is either done or failed. On a page of 50 with 3
    // failures that is 47 done, 47 records and 47 rows, and 47 as the second argument of
    // pageFilled. With 50 failures the signal still comes, with 0.
    QCOMPARE(m_page->doneCount() + m_page->failedCount(), m_page->expectedCount());
    QCOMPARE(int(m_page->displayedRecords().size()), m_page->expectedCount() - failures);
    QCOMPARE(table()->getRowCount(), int(m_page->displayedRecords().size()));
    QCOMPARE(filled.first().at(1).toInt(), table()->getRowCount());
}

void tst_AiSearchWidget::stopAndPageChangeEndThePass_data()
{
    QTest::addColumn<bool>("pageChange");
    QTest::newRow("stopped") << false;
    QTest::newRow("another page") << true;
}

void tst_AiSearchWidget::stopAndPageChangeEndThePass()
{
    QFETCH(bool, pageChange);
    QVERIFY(search());
    // Slow pictures: the pass is still under way when it is ended.
    m_fixture->sim().injectFault({kFileOpen, SimFault::Delay, 300, 60});
    QSignalSpy filled(m_page.get(), &AiSearchWidget::pageFilled);
    if (pageChange) {
        jumpTo(2);
        QTRY_VERIFY(m_page->expectedCount() > 0);
        // The tag of the pass about to be replaced. pageFilled carries the tag of its own pass as
        // first argument, so a larger value proves that the later page reported.
        const quint64 first = m_page->pageTag();
        jumpTo(3);
        QVERIFY(filled.wait(kWaitMs));
        // Only the newer page's pass ends, with its rows numbered from 101.
        QCOMPARE(filled.size(), 1);
        QVERIFY(filled.first().at(0).toULongLong() > first);
        QCOMPARE(table()->getTableData(0, 0).text, QStringLiteral("101"));
        QCOMPARE(m_page->doneCount() + m_page->failedCount(), m_page->expectedCount());
        return;
    }
    child<QDateTimeEdit>("dateTimeEditStart")->setDateTime(QDateTime::currentDateTime().addDays(-6));
    const quint64 before = m_page->pageTag();
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    // Waits until the new pass has really begun. Two presses in quick succession count as one
    // search, so pressing again too early would not stop anything.
    QTRY_VERIFY(m_page->pageTag() != before && m_page->expectedCount() > 0);
    const quint64 tag = m_page->pageTag();
    // While a search runs, the same button stops it.
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->isSearching());
    // Stopping moves the tag on, so pictures that still arrive belong to a tag that is no longer
    // current.
    QVERIFY(m_page->pageTag() != tag);
    QCOMPARE(child<QPushButton>("pushButtonFind")->text(), AppLanguageTr::translate("TK_Search"));
    // A new search after the stop fills the table with its own rows alone.
    m_fixture->sim().clearFaults();
    QVERIFY(search());
    // This spy has been listening since before the stopped search. A single signal therefore means
    // the stopped pass reported nothing and the new search reported once.
    QCOMPARE(filled.size(), 1);
    QCOMPARE(table()->getRowCount(), int(m_page->displayedRecords().size()));
}

void tst_AiSearchWidget::scenePictureIsAPassOfItsOwn()
{
    QVERIFY(search());
    // Progress of the page's own pass. Fetching a scene picture must leave both counts as they
    // are, or the page's totals would no longer add up.
    const int expected = m_page->expectedCount(), done = m_page->doneCount();
    QSignalSpy shown(m_page.get(), &AiSearchWidget::bigPictureShown);
    QVERIFY(clickOperator(1, ZNOperatorThermalSnap));
    QVERIFY(shown.wait(kWaitMs));
    QCOMPARE(m_page->expectedCount(), expected);
    QCOMPARE(m_page->doneCount(), done);
    CarBigImageWidget *viewer = m_page->bigImageWidget();
    QVERIFY(viewer && viewer->isVisible());
    const TelvarSnapRetrieval &row = m_page->displayedRecords()[1];
    QCOMPARE(viewer->requestedRawUrl().isEmpty(), false);
    // The viewer shows the picture first and learns the plate's position later, from a second
    // answer. The spy can be attached here because that answer comes through the event loop.
    QSignalSpy boxed(viewer, &CarBigImageWidget::positionAnswered);
    QVERIFY(boxed.wait(kWaitMs));
    QVERIFY(!viewer->targetBox().isEmpty());
    QCOMPARE(viewer->findChild<QLabel *>(QStringLiteral("labelLicensePlate"))->text(),
             QString::fromStdString(row.get_vehicle().get_plate()));
    // A row index beyond the rows asks nothing. No click reaches a row the
    // table does not hold, so the table's own signal is sent with one.
    Q_EMIT table()->signalOperatorButtonClicked(ZNOperatorThermalSnap, QStringLiteral("99#x#y"));
    QCOMPARE(shown.size(), 1);
}

void tst_AiSearchWidget::plateDialogsByLibraryState()
{
    QVERIFY(search());
    const auto &rows = m_page->displayedRecords();
    int known = -1, unknown = -1;
    // The conditional picks which variable is assigned, so each ends up with the last row of its
    // kind. A value of -1 means the page had no such row, and the test fails before using it as an
    // index.
    for (int i = 0; i < int(rows.size()); ++i)
        (rows[size_t(i)].get_lib_name().empty() ? unknown : known) = i;
    QVERIFY(known >= 0 && unknown >= 0);
    QVERIFY(clickOperator(unknown, ZNOperatorAddPlate));
    AddLicensePlateInfo *add = m_page->addDialog();
    QVERIFY(add && add->isVisible());
    QCOMPARE(add->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->text(),
             QString::fromStdString(rows[size_t(unknown)].get_vehicle().get_plate()));
    add->close();
    QVERIFY(clickOperator(known, ZNOperatorSeePlate));
    AddLicensePlateInfo *view = m_page->viewDialog();
    // Adding and viewing have a dialog each. Closing the first must not delete it, since its
    // pointer is compared again at the end.
    QVERIFY(view && view->isVisible() && view != add);
    QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(),
             QString::fromStdString(rows[size_t(known)].get_lib_name()));
    QVERIFY(!view->findChild<QPushButton *>(QStringLiteral("savePushButton"))->isVisible());
    // Reused, not made again.
    view->close();
    QVERIFY(clickOperator(unknown, ZNOperatorAddPlate));
    QCOMPARE(m_page->addDialog(), add);
}

void tst_AiSearchWidget::trackOfTickedRows()
{
    QVERIFY(search());
    // Rows of two cameras, ticked: a track over the map(s) they sit on.
    const auto &rows = m_page->displayedRecords();
    QList<int> ticked;
    std::set<std::string> cameras;
    // Takes the first six rows, or fewer if the page is shorter.
    for (int i = 0; i < int(rows.size()) && ticked.size() < 6; ++i) {
        ticked << i;
        cameras.insert(rows[size_t(i)].get_channel_uid());
    }
    tickRows(ticked);
    QCOMPARE(table()->getIdsSelected().size(), ticked.size());
    QSignalSpy shown(m_page->trackReplay(), &TrackReplay::shown);
    QSignalSpy refused(m_page->trackReplay(), &TrackReplay::refused);
    QTest::mouseClick(child<QPushButton>("pushButtonTrack"), Qt::LeftButton);
    // Waits for either outcome, so a refusal fails at once with its reason and does not run into
    // the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() + refused.size() > 0, kWaitMs);
    // The message argument may be evaluated even when the check passes; the conditional keeps
    // first() off an empty list.
    QVERIFY2(refused.isEmpty(), refused.isEmpty() ? "" : qPrintable(refused.first().at(0).toString()));
    GisMapTrackReplayDialog *dialog = m_page->trackReplay()->dialog();
    QVERIFY(dialog && dialog->segmentCount() >= 1);
}

// Find as the operator presses it: two quick presses search once, nothing
// ticked is refused before asking, and a range without snapshots ends at
// once with an empty table.
void tst_AiSearchWidget::findAsTheOperatorUsesIt()
{
    auto *find = child<QPushButton>("pushButtonFind");
    QSignalSpy filled(m_page.get(), &AiSearchWidget::pageFilled);
    const quint64 before = m_page->pageTag();
    QTest::mouseClick(find, Qt::LeftButton);
    QTest::mouseClick(find, Qt::LeftButton);
    QVERIFY(filled.wait(kWaitMs));
    QVERIFY(!m_page->isSearching());
    QVERIFY(table()->getRowCount() > 0);
    // One search: a second press taken alone would have stopped the first.
    QCOMPARE(filled.size(), 1);
    // A stop moves the tag as well, so a rise of exactly 1 leaves room for one start and nothing
    // else.
    QCOMPARE(m_page->pageTag(), before + 1);
    QCOMPARE(find->text(), AppLanguageTr::translate("TK_Search"));

    // A range in which no plate was read: the search ends at once, the
    // table empty and the paging bar set to nothing.
    auto *start = child<QDateTimeEdit>("dateTimeEditStart");
    auto *end = child<QDateTimeEdit>("dateTimeEditEnd");
    // An end moved before the start pulls the start to a month before it;
    // a span of 28 days stays.
    end->setDateTime(QDateTime::currentDateTime().addYears(-3));
    QCOMPARE(start->dateTime(), end->dateTime().addMonths(-1));
    // 28 days is the shortest a calendar month can be, so this start is not earlier than a month
    // before the end, whatever month the test runs in. The end is set first because moving it can
    // move the start.
    start->setDateTime(end->dateTime().addDays(-28));
    QCOMPARE(start->dateTime().daysTo(end->dateTime()), 28);
    start->setDateTime(end->dateTime().addDays(-2));
    QCOMPARE(start->dateTime().daysTo(end->dateTime()), 2);
    // Drops the signal of the first search, so that first() below is the one from the empty range.
    filled.clear();
    QTest::mouseClick(find, Qt::LeftButton);
    QVERIFY(filled.wait(kWaitMs));
    QCOMPARE(filled.first().at(1).toInt(), 0);
    QCOMPARE(table()->getRowCount(), 0);
    QCOMPARE(m_page->totalCount(), 0);
    QVERIFY(!m_page->isSearching());
    QTRY_COMPARE_WITH_TIMEOUT(m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"))->text(),
                              AppLanguageTr::translate("TK_SearchFinished"), kWaitMs);

    // Nothing ticked in the camera tree: refused before any request.
    auto *tree = child<ZNTreeView>("treeView");
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    // The tree takes check states as a list of nodes: they are read out, unticked and handed back
    // whole.
    for (NODE &n : nodes)
        n.checked = false;
    tree->updateItemCheckData(nodes);
    QVERIFY(tree->getItemDataChecked().isEmpty());
    const quint64 tag = m_page->pageTag();
    QTest::mouseClick(find, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"))->text(),
                              AppLanguageTr::translate("TK_NoDeviceSelected"), kWaitMs);
    // An unchanged tag shows that no pass was begun, not merely that one ended quickly.
    QCOMPARE(m_page->pageTag(), tag);
    QVERIFY(!m_page->isSearching());
    QCOMPARE(find->text(), AppLanguageTr::translate("TK_Search"));

    // Reset: the plate text emptied, the last day again, every camera ticked.
    child<QLineEdit>("lineEditName")->setText(QStringLiteral("KV-"));
    QTest::mouseClick(child<QPushButton>("pushButtonReset"), Qt::LeftButton);
    QVERIFY(child<QLineEdit>("lineEditName")->text().isEmpty());
    // The end is compared with the clock and gets a minute's slack for the time the test itself
    // takes. The start is measured from the end, so it can be exact at 86400 seconds.
    QVERIFY(qAbs(end->dateTime().secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(start->dateTime().secsTo(end->dateTime()), qint64(24 * 3600));
    QVERIFY(!tree->getItemDataChecked().isEmpty());
    QVERIFY(find->isEnabled());
    filled.clear();
    QTest::mouseClick(find, Qt::LeftButton);
    QVERIFY(filled.wait(kWaitMs));
    QVERIFY(table()->getRowCount() > 0);
}

// Each row breaks one condition and leaves the other acceptable: 21 characters with a size of 50,
// or an empty plate with a size of 0 or 101. A size of 0 is refused here, whereas pageAsked()
// raises a negative one to 1.
void tst_AiSearchWidget::badConditionsRefused_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<int>("size");
    QTest::newRow("plate over 20") << QString(21, QLatin1Char('K')) << 50;
    QTest::newRow("page size 0") << QString() << 0;
    QTest::newRow("page size 101") << QString() << 101;
}

void tst_AiSearchWidget::badConditionsRefused()
{
    QFETCH(QString, plate);
    QFETCH(int, size);
    child<QLineEdit>("lineEditName")->setText(plate);
    // The slot is called directly and not through Find, so the cameras are gathered by hand first.
    // The refusal then comes from the plate or the size and not from an empty selection.
    QCOMPARE(m_page->getIAUAndChannelsSelected(), 0);
    QSignalSpy refused(m_page.get(), &AiSearchWidget::searchRefused);
    m_page->slot_GetSnapInfo(1, size);
    QVERIFY(refused.wait(kWaitMs));
    QCOMPARE(refused.first().at(0).toInt(), int(TelvarError::InvalidParam));
    // The conditions stay, the tip says why, nothing is listed.
    QCOMPARE(child<QLineEdit>("lineEditName")->text(), plate);
    QCOMPARE(table()->getRowCount(), 0);
    QVERIFY(!m_page->isSearching());
    QVERIFY(child<QPushButton>("pushButtonFind")->isEnabled());
}

void tst_AiSearchWidget::exportReadBack()
{
    // A plate text that keeps the result to a few batches (every pass of a
    // plate camera is a plate read: a few hundred of a province's plates).
    QVERIFY(search(30));
    QString plate;
    // Keeps the last plate on the page that is in a library. Its first three characters become the
    // next search text, so at least one record with library data is in the range to export.
    for (const TelvarSnapRetrieval &r : m_page->displayedRecords())
        if (!r.get_lib_name().empty())
            plate = QString::fromStdString(r.get_vehicle().get_plate());
    QVERIFY(!plate.isEmpty());
    child<QLineEdit>("lineEditName")->setText(plate.left(3));
    QVERIFY(search(30));
    const int total = m_page->totalCount();
    // More than 50 records make the export ask for a second batch; fewer than 800 keep it within
    // the wait below.
    QVERIFY2(total > 50 && total < 800, qPrintable(QString::number(total)));
    // One picture fails: its record stays out.
    m_fixture->sim().injectFault({kFileOpen, SimFault::ErrorCode, TelvarError::NotFound, 1});
    const QString path = m_dir.filePath(QStringLiteral("plates.xlsx"));
    QString proposed;
    // Stands in for the file dialog and notes the proposed name. It holds references to locals, so
    // the export has to ask for the file before this test returns.
    m_page->setExportFileChooser([&](const QString &proposal) {
        proposed = proposal;
        return path;
    });
    QSignalSpy ended(m_page.get(), &AiSearchWidget::exportEnded);
    QTest::mouseClick(child<QPushButton>("pushButtonExport"), Qt::LeftButton);
    // The export counts as running as soon as the click returns, and Find is disabled from that
    // moment.
    QVERIFY(m_page->isExporting());
    // No search while it runs.
    QVERIFY(!child<QPushButton>("pushButtonFind")->isEnabled());
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.first().at(0).toBool(), true);
    QCOMPARE(ended.first().at(1).toString(), AppLanguageTr::translate("TK_ExportSuccess"));
    QVERIFY(proposed.contains(QLatin1String("LicensePlateInfoExport_")));
    QVERIFY(!proposed.startsWith(QCoreApplication::applicationDirPath()));
    QCOMPARE(m_page->exportFailedCount(), 1);
    QCOMPARE(m_page->exportRecordCount(), total - 1);
    // The workbook is the owner's alone.
    QCOMPARE(QFile(path).permissions()
                     & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::Permissions());

    const QJsonObject book = readBack(path);
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    // One title row plus the records without the failed one: 1 + (total - 1) = total.
    QCOMPARE(rows.size(), total);
    const QJsonArray titles = rows.first().toArray();
    QCOMPARE(titles.size(), 6);
    QCOMPARE(titles.at(0).toString(), AppLanguageTr::translate("TK_VideoCamera"));
    QCOMPARE(titles.at(3).toString(), AppLanguageTr::translate("TK_LicensePlateImage"));
    const QJsonArray pictures = book.value(QStringLiteral("pictures")).toArray();
    QCOMPARE(pictures.size(), total - 1);
    for (const QJsonValue &p : pictures)
        QCOMPARE(p.toArray().at(1).toInt(), 3); // column D
    bool dash = false, permanent = false;
    // Starts at 1 to pass over the titles. Column 3 reads as empty because the picture is anchored
    // over the cell and is not its value.
    for (int r = 1; r < rows.size(); ++r) {
        const QJsonArray row = rows.at(r).toArray();
        QVERIFY(row.at(2).toString().startsWith(plate.left(3)));
        QCOMPARE(row.at(3).toString(), QString());
        dash |= row.at(5).toString() == QLatin1String("---");
        permanent |= row.at(5).toString() == AppLanguageTr::translate("TK_PermanentValidity");
    }
    QVERIFY(dash || permanent);
    // Texts are text cells, even the plates.
    for (const QJsonValue &types : book.value(QStringLiteral("types")).toArray())
        for (int c : {0, 1, 2, 4, 5})
            QCOMPARE(types.toArray().at(c).toString(), QStringLiteral("s"));
    QVERIFY(child<QPushButton>("pushButtonFind")->isEnabled());
}

void tst_AiSearchWidget::exportEndsOnAFailedBatch()
{
    QVERIFY(search(30));
    // Makes sure there is a second batch to refuse.
    QVERIFY(m_page->totalCount() > 100);
    const QString path = m_dir.filePath(QStringLiteral("lost.xlsx"));
    m_page->setExportFileChooser([&](const QString &) { return path; });
    // The second batch is refused.
    m_fixture->sim().injectFault({"TelvarGetSnapInfoRequestMessage", SimFault::Delay, 1, 1});
    m_fixture->sim().injectFault({"TelvarGetSnapInfoRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    QSignalSpy ended(m_page.get(), &AiSearchWidget::exportEnded);
    QTest::mouseClick(child<QPushButton>("pushButtonExport"), Qt::LeftButton);
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.first().at(0).toBool(), false);
    QVERIFY(ended.first().at(1).toString() != AppLanguageTr::translate("TK_ExportSuccess"));
    // A failed export leaves no partial workbook, although its first batch had already been
    // received.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!m_page->isExporting());
    // Searching again works.
    QVERIFY(search(30));
    QCOMPARE(table()->getRowCount(), 50);
}

void tst_AiSearchWidget::exportWithoutResultsEnds()
{
    child<QLineEdit>("lineEditName")->setText(QStringLiteral("NO-SUCH"));
    // An empty result still emits pageFilled, so the helper returns true here.
    QVERIFY(search(30));
    QCOMPARE(m_page->totalCount(), 0);
    QCOMPARE(table()->getRowCount(), 0);
    const QString path = m_dir.filePath(QStringLiteral("empty.xlsx"));
    m_page->setExportFileChooser([&](const QString &) { return path; });
    QSignalSpy ended(m_page.get(), &AiSearchWidget::exportEnded);
    QTest::mouseClick(child<QPushButton>("pushButtonExport"), Qt::LeftButton);
    QVERIFY(ended.wait(60000));
    QVERIFY(!m_page->isExporting());
    // With no records the workbook is still written and holds the title row alone.
    QCOMPARE(readBack(path).value(QStringLiteral("rows")).toArray().size(), 1);
}

void tst_AiSearchWidget::pageClosedMidExport()
{
    QVERIFY(search(30));
    const QString path = m_dir.filePath(QStringLiteral("closed.xlsx"));
    m_page->setExportFileChooser([&](const QString &) { return path; });
    // Slow pictures: the export is still fetching when the page goes.
    m_fixture->sim().injectFault({kFileOpen, SimFault::Delay, 200, 100});
    QTest::mouseClick(child<QPushButton>("pushButtonExport"), Qt::LeftButton);
    // At least one record has been collected and the export is still running, so the page is
    // destroyed in the middle of the work and not before its first batch.
    QTRY_VERIFY(m_page->isExporting() && m_page->exportRecordCount() > 0);
    m_page.reset();
    // The transfers still under way end unseen; nothing is written.
    m_fixture->sim().clearFaults();
    // Showing another page runs the event loop, which gives late answers to the destroyed page a
    // chance to arrive. A callback still pointing at it would show itself here.
    AiSearchWidget again;
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QVERIFY(!QFileInfo::exists(path));
}

// With QtWidgets included this creates a QApplication, which the page needs. The moc output is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_AiSearchWidget)
#include "tst_aisearchwidget.moc"

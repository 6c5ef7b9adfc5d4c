// Page 38 against the demo: the first search, the query's fields per mode
// and view, refused conditions, the recorder's retry and area fallback, the
// curve's fetch and zoom, and both exports read back.

#include "thermal/historytemperaturecurve.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/widgets/zntabledata.h"
#include "thermal/thermalhistorytemperaturewidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/pluginmanage.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/thermal/daxclientthermalhistorymanager.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/charts/znchartview.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sim/handlers/thermal/history.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/calendarpopup.h"
#include "tests/support/ownermode.h"
#include "tests/support/pagebar.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCharts/QLineSeries>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

// Drives one thermal history page through its own widgets against a simulated server, then
// compares what the page shows with the last request the client manager holds. Signing in happens
// once; init() builds a new page per test and waits for the search that showing it starts, so a
// test body begins with a filled list. Tests that leave the list use the helpers to pick a kind or
// device, or to open the curve view, and wait on the page's signals. Exports go to paths returned
// by an installed file chooser handler and are read back from disk. The vector metatype lets area
// id lists be test data columns.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Injected faults are matched to this request name. The list search and the export both fetch
// their pages with it, so the same name fails either of them.
const char kHistoryRequest[] = "TelvarGetThermalHistoryAreaTemperatureRequestMessage";

DAXClientThermalHistoryManager *manager()
{
    return DAXClientThermalHistoryManager::instance();
}

// Gives the query of the last history request, or an empty query when none has gone out. The
// reference leads into what the manager holds, so tests call this again after a further request
// instead of keeping the earlier result.
const TelvarQueryHistAreaTemp &lastQuery()
{
    // Static because the function returns a reference, which must outlive the call.
    static const TelvarQueryHistAreaTemp none;
    const auto *r = manager()->lastRequest();
    return r ? r->get_query_info() : none;
}

// Loads the workbook with Python's openpyxl, independently of the code that wrote it, and returns
// the cells as strings, with the header as row 0. On failure it returns an empty list, so a
// caller's row count comparison fails. The machine needs /usr/bin/python3 with openpyxl installed.
QList<QStringList> readBack(const QString &path)
{
    QProcess p;
    // The path travels as an argument and not inside the script text, so quotes or spaces in it do
    // no harm. A red 72.5 with the format 0.00 comes back as "<n red>72.50", a plain whole 1 as
    // "<n>1".
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = []
def shown(c):
    # Text as it stands; a number "<n>" and as its number format shows it,
    # "<n red>" in a red font; any other type (a formula) by its type alone.
    if c.value is None:
        return ""
    if c.data_type == "s":
        return c.value
    if c.data_type == "n":
        text = ("%.2f" % c.value) if c.number_format == "0.00" else ("%d" % c.value if float(c.value).is_integer() else repr(c.value))
        red = c.font is not None and c.font.color is not None and c.font.color.rgb == "FFFF0000"
        return ("<n red>" if red else "<n>") + text
    return "<%s>" % c.data_type
rows = [[shown(c) for c in row] for row in ws.iter_rows()]
print(json.dumps(rows))
)PY"),
                                                    path});
    // A missing interpreter, a run longer than a minute and a Python exception all end here; the
    // script's error output is the one trace of the cause.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    QList<QStringList> rows;
    // Output that is not JSON gives a null document, whose array is empty, so the result is again
    // an empty list.
    for (const QJsonValue &row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList cells;
        // The script turns all values into strings before printing them. A bare JSON number would
        // become an empty string here.
        for (const QJsonValue &c : row.toArray())
            cells << c.toString();
        rows << cells;
    }
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order declared, and init() and cleanup() around each data
// row as well. The simulator is shared by all of them: cleanup() removes faults but not edits to
// its tables, so the area renamed in workbookReadsBack() keeps that name for the tests declared
// after it.
class tst_ThermalHistoryPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void firstShowSearchesYesterdayToNow();
    void rangeFromTheCalendarPlugin_data();
    void rangeFromTheCalendarPlugin();
    void queryFields_data();
    void queryFields();
    void refusedConditions_data();
    void refusedConditions();
    void recorderRetriesOnce();
    void recorderAreasFallBack();
    void kindSwitchFillsTheListAreas();
    void kindSwitchInTheCurveViewDrawsTheRecorder();
    void curveFetchesTheDayAndZooms();
    void workbookReadsBack();
    void failedPageWritesNoWorkbook();
    void pdfPathRules();
    void pdfHoldsTheChartNotThePage();

private:
    // Looks a widget up by its object name in the page. A wrong name or type gives null, and most
    // callers use the result at once, so renaming a widget in the page means changing the name
    // here too.
    template<class T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    bool search();
    bool switchToRecorders();
    bool chooseDevice(const char *comboName, const QString &name);
    static bool pickFromPopup(QComboBox *box, const QModelIndex &index);
    bool toCurve();

    // Shared by all tests and released in cleanupTestCase(), while the application object still
    // exists.
    std::unique_ptr<SimFixture> m_fixture;
    // Has no parent widget, so this class owns it: made in init(), deleted in cleanup().
    ThermalHistoryTemperatureWidget *m_page = nullptr;
    // One folder for the whole run, removed with the test object. Tests must choose different file
    // names, or one would find another's export.
    QTemporaryDir m_dir;
};

void tst_ThermalHistoryPage::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // The program's plug-in folder, where the page finds its range pop-up.
    PluginManage::instance()->setWidgetPluginDir(QCoreApplication::applicationDirPath()
                                                 + QStringLiteral("/../../src/main/plugins"));
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    // A failed check in initTestCase() keeps the tests from running, so the fixture's own error
    // text is printed with it.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_ThermalHistoryPage::cleanupTestCase()
{
    FileChooser::setHandler({});
    m_fixture.reset();
}

// Leaves the page shown with its first search done and successful. If a check here fails, Qt Test
// does not run the test body.
void tst_ThermalHistoryPage::init()
{
    // Set before the page is built, so that its temperature fields start in the default unit,
    // whatever the test before has chosen.
    AppConfigHelper::instance()->setTemperatureUnitConfig(AppConfigTemperatureUnit());
    m_page = new ThermalHistoryTemperatureWidget;
    // A fixed size keeps the chart wide enough for a double click to be aimed at a single hour.
    m_page->resize(1600, 800);
    // The spy must exist before show(), which starts the first search.
    QSignalSpy searched(m_page, &ThermalHistoryTemperatureWidget::listSearchFinished);
    m_page->show();
    // The count covers a search that finished inside show(); wait() by itself would only notice a
    // signal that is still to come.
    QVERIFY(searched.count() > 0 || searched.wait(20000));
    QCOMPARE(searched.first().first().toBool(), true);
}

void tst_ThermalHistoryPage::cleanup()
{
    // A test may leave faults unused. recorderRetriesOnce() injects five and uses three, so two
    // would otherwise hit the next test's first search.
    m_fixture->sim().clearFaults();
    // The handlers capture locals of the test by reference, so none may stay installed after the
    // test returns.
    FileChooser::setHandler({});
    delete m_page;
    m_page = nullptr;
    AppConfigHelper::instance()->setTemperatureUnitConfig(AppConfigTemperatureUnit());
}

// Returns true only for a search that finished and succeeded. Refused conditions send nothing and
// would end in the twenty second timeout, so tests that expect a refusal or a failure click the
// button themselves.
bool tst_ThermalHistoryPage::search()
{
    QSignalSpy searched(m_page, &ThermalHistoryTemperatureWidget::listSearchFinished);
    child<QPushButton>("pushButtonSearch")->click();
    return searched.wait(20000) && searched.first().first().toBool();
}

// Opens the box's list and clicks the entry where the list draws it.
bool tst_ThermalHistoryPage::pickFromPopup(QComboBox *box, const QModelIndex &index)
{
    box->showPopup();
    QAbstractItemView *view = box->view();
    if (!KelvaneTest::waitUntil([view] { return view->isVisible(); }, 5000))
        return false;
    // An entry below a collapsed parent has no rectangle to click, so all its ancestors are opened
    // first. A plain list has no parents and skips this.
    if (auto *tree = qobject_cast<QTreeView *>(view)) {
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            tree->expand(up);
    }
    // visualRect() describes the present scroll position, so scrolling has to come first. A
    // rectangle that is still empty means the entry is not shown.
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    if (rect.isEmpty())
        return false;
    const QPoint at = rect.center();
    // visualRect() gives viewport coordinates, so the events go to the viewport and not to the
    // view itself.
    QTest::mouseMove(view->viewport(), at);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The list closes when the choice is taken. One still open after five seconds counts as a
    // failed pick.
    return KelvaneTest::waitUntil([view] { return !view->isVisible(); }, 5000);
}

// Picks the second device kind and waits for the search that the page then starts by itself. True
// means that search has finished, not that it succeeded; the signal's result is not looked at.
bool tst_ThermalHistoryPage::switchToRecorders()
{
    QSignalSpy searched(m_page, &ThermalHistoryTemperatureWidget::listSearchFinished);
    auto *kind = child<QComboBox>("comboBoxDeviceType");
    // The index is built below the box's root and in its display column, which is where its list
    // takes entries from.
    if (!pickFromPopup(kind, kind->model()->index(1, kind->modelColumn(), kind->rootModelIndex())))
        return false;
    return kind->currentIndex() == 1 && searched.wait(20000) && !m_page->cameraMode();
}

// Picks a device by its exact name at any depth of the box's tree, then waits until the page has
// no request pending, so that what the choice set off has been answered. False if the tree or the
// name is missing or the pick did not take.
bool tst_ThermalHistoryPage::chooseDevice(const char *comboName, const QString &name)
{
    auto *box = child<ZNComboBoxWithTree>(comboName);
    ZNTreeView *tree = box->treeView();
    if (!tree)
        return false;
    // Starts at the first row and stops at the first hit, so with two devices of one name the
    // earlier one in the tree is taken.
    const QModelIndexList found = tree->itemModel()->match(tree->itemModel()->index(0, 0), Qt::DisplayRole, name, 1,
                                                           Qt::MatchRecursive | Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // The box must also show the name: a popup can close without the entry becoming the choice.
    if (!pickFromPopup(box, found.first()) || box->currentText() != name)
        return false;
    return KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(m_page) == 0; }, 20000);
}

// Waits for the first curve to be fetched, since opening the view starts that by itself. Without
// this a later spy could catch this fetch and take it for its own.
bool tst_ThermalHistoryPage::toCurve()
{
    QSignalSpy fetched(m_page, &ThermalHistoryTemperatureWidget::curveFetched);
    child<QPushButton>("pushButtonCurve")->click();
    return fetched.wait(30000);
}

void tst_ThermalHistoryPage::firstShowSearchesYesterdayToNow()
{
    QCOMPARE(child<QComboBox>("comboBoxDeviceType")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("comboBoxInterval")->count(), 7);
    QCOMPARE(child<QComboBox>("comboBoxTempType")->count(), 2);
    QCOMPARE(child<QLineEdit>("lineEditMinTemp")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLineEdit>("lineEditMaxTemp")->text(), QStringLiteral("650"));
    const TelvarQueryHistAreaTemp &q = lastQuery();
    // With no device and no area chosen the lists go out empty, not filled with all the known ids.
    QVERIFY(q.get_channel_uid_list().empty());
    QVERIFY(q.get_area_id_list().empty());
    QCOMPARE(QString::fromStdString(q.get_start_time()),
             QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(q.get_query_kind(), 1);
    // One page holds 20 rows, while the total comes from the whole result.
    QCOMPARE(child<ZNTableView>("thermalHistoryTable")->getRowCount(), 20);
    QVERIFY(child<ZNPageToolView>("widgetPageTool")->getTotalCount() > 1000);
}

// The time field's icon opens the calendar plug-in's pop-up; its OK writes
// the range, which a recorder's interval bounds.
void tst_ThermalHistoryPage::rangeFromTheCalendarPlugin_data()
{
    QTest::addColumn<bool>("recorder");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDateTime>("shownEnd");

    // The chosen range is 2 days, 16 hours and 15 minutes: longer than the one day bound and
    // shorter than a week, so the rows below can tell the two bounds apart.
    const QDateTime start(QDate(2026, 10, 1), QTime(6, 0));
    const QDateTime end(QDate(2026, 10, 3), QTime(22, 15));
    // Uses the same 10 s interval as the next row, which shows that the bound depends on the
    // device kind and not on the interval alone.
    QTest::newRow("camera: as chosen") << false << 10 << end;
    // The end moves to one day less one second after the start: from 06:00 on the first day to
    // 05:59:59 on the second.
    QTest::newRow("recorder, 10 s: one day") << true << 10 << start.addDays(1).addSecs(-1);
    QTest::newRow("recorder, 5 min: within the week") << true << 300 << end;
}

void tst_ThermalHistoryPage::rangeFromTheCalendarPlugin()
{
    QFETCH(bool, recorder);
    QFETCH(int, interval);
    QFETCH(QDateTime, shownEnd);
    if (recorder)
        QVERIFY(switchToRecorders());
    auto *intervals = child<QComboBox>("comboBoxInterval");
    // Entries are found by their stored seconds, not by their text. A missing value gives index
    // -1, and the comparison below then fails instead of searching with another interval.
    intervals->setCurrentIndex(intervals->findData(interval));
    QCOMPARE(intervals->currentData().toInt(), interval);
    // value(0) gives null when the field has no action, which the check below reports; at(0) would
    // assert.
    QAction *action = child<QLineEdit>("lineEditTime")->actions().value(0);
    QVERIFY(action);
    action->trigger();
    QWidget *popup = KelvaneTest::calendarPopupOf(m_page);
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    const QDateTime start(QDate(2026, 10, 1), QTime(6, 0));
    QVERIFY(KelvaneTest::confirmCalendarRange(popup, start, QDateTime(QDate(2026, 10, 3), QTime(22, 15))));
    QVERIFY(!popup->isVisible());
    // The field shows the user's chosen date format, while the query further down is compared in
    // one fixed format.
    const QString format = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(child<QLineEdit>("lineEditTime")->text(),
             start.toString(format) + QLatin1Char('~') + shownEnd.toString(format));
    // The next search asks for what the field shows.
    QVERIFY(search());
    const TelvarQueryHistAreaTemp &q = lastQuery();
    QCOMPARE(QString::fromStdString(q.get_start_time()), start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(QString::fromStdString(q.get_end_time()), shownEnd.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

// What goes out for the conditions on screen.
void tst_ThermalHistoryPage::queryFields_data()
{
    // Selects the branch of queryFields() that prepares the page. The float and int columns must
    // have the same types as the query's getters, because QTEST compares without converting.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("channel"); // the device name whose channel goes out, or none
    QTest::addColumn<std::vector<int>>("areas");
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("kind");

    QTest::newRow("camera, an area, an interval, a keyword")
            << "area" << "Office Roof Thermal" << std::vector<int>{1} << 0.0f << 650.0f << 300 << "vent" << 1;
    // The texts differ from those of the Celsius page, yet the same 0 to 650 is expected in the
    // query. Interval 0 stands for none chosen.
    QTest::newRow("fahrenheit range goes out in celsius")
            << "fahrenheit" << "" << std::vector<int>{} << 0.0f << 650.0f << 0 << "" << 1;
    // Area 0 and interval 10 are expected although the test sets neither: they come with the
    // switch to recorders.
    QTest::newRow("recorder: kind 2, the area always") << "recorder" << "Depot Thermal Recorder"
                                                       << std::vector<int>{0} << 0.0f << 650.0f << 10 << "" << 2;
}

void tst_ThermalHistoryPage::queryFields()
{
    QFETCH(QString, setup);
    QFETCH(QString, channel);
    if (setup == QLatin1String("area")) {
        QVERIFY(chooseDevice("comboBoxDevice", channel));
        auto *areas = child<QComboBox>("comboBoxArea");
        // The areas arrive in answer to the choice of device, so the count is polled.
        QTRY_COMPARE(areas->count(), 5); // all areas and four
        // Looked up by area id, because the entry for all areas takes a row of its own and shifts
        // the rows against the ids.
        areas->setCurrentIndex(areas->findData(1));
        auto *interval = child<QComboBox>("comboBoxInterval");
        interval->setCurrentIndex(interval->findData(300));
        child<QLineEdit>("lineEditKeyword")->setText(QStringLiteral("vent"));
    } else if (setup == QLatin1String("fahrenheit")) {
        AppConfigTemperatureUnit unit;
        unit.TemperatureUnit = 1;
        AppConfigHelper::instance()->setTemperatureUnitConfig(unit);
        // The fields convert when the page is retranslated: 650 * 9 / 5 + 32 = 1202, and 0 becomes
        // 32. The search must turn them back: (1202 - 32) * 5 / 9 = 650.
        m_page->retranslateUi();
        QCOMPARE(child<QLineEdit>("lineEditMaxTemp")->text(), QStringLiteral("1202"));
        QCOMPARE(child<QLineEdit>("lineEditMinTemp")->text(), QStringLiteral("32"));
    } else {
        QVERIFY(switchToRecorders());
    }
    QVERIFY(search());
    const TelvarQueryHistAreaTemp &q = lastQuery();
    if (channel.isEmpty()) {
        QVERIFY(q.get_channel_uid_list().empty());
    } else {
        QCOMPARE(int(q.get_channel_uid_list().size()), 1);
        // The ids belong to the demo data, so they are only checked to be present, not compared
        // with fixed values.
        QVERIFY(!q.get_channel_uid_list().front().get_channel_uid().empty());
        QVERIFY(q.get_channel_uid_list().front().get_device_id() > 0);
    }
    QTEST(q.get_area_id_list(), "areas");
    QTEST(q.get_min_temperature(), "min");
    QTEST(q.get_max_temperature(), "max");
    QTEST(q.get_interval(), "interval");
    QTEST(QString::fromStdString(q.get_key_word()), "keyword");
    QTEST(q.get_query_kind(), "kind");
    // A new search goes out with its page count unset.
    QCOMPARE(manager()->lastRequest()->pageCount, telvar::kUnsetInt);
    if (setup == QLatin1String("recorder")) {
        // The next page goes on with the recorder's search.
        QVERIFY(m_page->searchId() > 0);
        // Kept from before the page turn, because the request for page two must carry this same
        // id.
        const int id = m_page->searchId();
        QSignalSpy searched(m_page, &ThermalHistoryTemperatureWidget::listSearchFinished);
        QVERIFY(KelvaneTest::turnToPage(child<ZNPageToolView>("widgetPageTool"), 2));
        QVERIFY(searched.wait(20000));
        QCOMPARE(lastQuery().get_search_id(), id);
        // The first column numbers rows across pages: with 20 on a page, page two begins at 21.
        QCOMPARE(child<ZNTableView>("thermalHistoryTable")->getTableData(0, 0).text, QStringLiteral("21"));
    }
}

void tst_ThermalHistoryPage::refusedConditions_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("minimum above maximum") << "60" << "50" << "";
    QTest::newRow("not a number") << "abc" << "650" << "";
    QTest::newRow("empty") << "" << "650" << "";
    QTest::newRow("keyword too long") << "0" << "650" << QString(21, QLatin1Char('k'));
}

// Each row must be stopped on the page itself. Nothing may be pending after the click, and the
// request count must not move; the count would also show a request that had already been answered.
void tst_ThermalHistoryPage::refusedConditions()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, keyword);
    child<QLineEdit>("lineEditMinTemp")->setText(min);
    child<QLineEdit>("lineEditMaxTemp")->setText(max);
    child<QLineEdit>("lineEditKeyword")->setText(keyword);
    // Taken before the click, as the search made in init() is already counted.
    const int sent = manager()->historyRequestCount();
    child<QPushButton>("pushButtonSearch")->click();
    QCOMPARE(ClientRequest::pendingCount(m_page), 0);
    QCOMPARE(manager()->historyRequestCount(), sent);
}

void tst_ThermalHistoryPage::recorderRetriesOnce()
{
    QVERIFY(switchToRecorders());
    QVERIFY(m_page->searchId() > 0);
    auto *table = child<ZNTableView>("thermalHistoryTable");
    // One failure: the page is asked once more under the same id, and shows.
    m_fixture->sim().injectFault({kHistoryRequest, SimFault::ErrorCode, TelvarError::Failed, 1});
    int sent = manager()->historyRequestCount();
    QSignalSpy searched(m_page, &ThermalHistoryTemperatureWidget::listSearchFinished);
    auto *pages = child<ZNPageToolView>("widgetPageTool");
    QVERIFY(KelvaneTest::turnToPage(pages, 2));
    QVERIFY(searched.wait(20000));
    QCOMPARE(searched.last().first().toBool(), true);
    // Two requests: the one that failed and its single repeat.
    QCOMPARE(manager()->historyRequestCount(), sent + 2);
    QCOMPARE(table->getTableData(0, 0).text, QStringLiteral("21"));
    // Failing again: never a third time, and the table stays.
    m_fixture->sim().injectFault({kHistoryRequest, SimFault::ErrorCode, TelvarError::Failed, 5});
    sent = manager()->historyRequestCount();
    QVERIFY(KelvaneTest::turnToPage(pages, 3));
    QVERIFY(searched.wait(20000));
    QCOMPARE(searched.last().first().toBool(), false);
    QCOMPARE(manager()->historyRequestCount(), sent + 2);
    // Still the first row of page two. Had the failed page three replaced the table, this would
    // not be 21.
    QCOMPARE(table->getTableData(0, 0).text, QStringLiteral("21"));
    // A new search has no id yet: no retry.
    sent = manager()->historyRequestCount();
    // Clicked directly and not through search(), because this search is expected to fail and the
    // spy above is already listening.
    child<QPushButton>("pushButtonSearch")->click();
    QVERIFY(searched.wait(20000));
    QCOMPARE(searched.last().first().toBool(), false);
    QCOMPARE(manager()->historyRequestCount(), sent + 1);
}

void tst_ThermalHistoryPage::recorderAreasFallBack()
{
    QVERIFY(switchToRecorders());
    // The recorder's thermal channel says no areas (-24): silently twenty.
    QVERIFY(chooseDevice("comboBoxDevice", QStringLiteral("Depot Thermal Recorder")));
    auto *areas = child<QComboBox>("comboBoxArea");
    // Twenty entries with ids 0 to 19. Unlike a camera's list, this one has no extra entry for all
    // areas.
    QTRY_COMPARE(areas->count(), 20);
    QCOMPARE(areas->itemData(19).toInt(), 19);
}

// The switch asks the areas of the recorder it selects and searches at
// once; the search must not make the areas' answer stale.
void tst_ThermalHistoryPage::kindSwitchFillsTheListAreas()
{
    QVERIFY(switchToRecorders());
    // Waits for the areas' answer as well: the switch itself only waited for the search to finish.
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(m_page) == 0; }, 20000));
    auto *areas = child<QComboBox>("comboBoxArea");
    QVERIFY(areas->count() > 0);
    // Recorder areas carry their ids: the next search sends the one shown.
    QVERIFY(search());
    QCOMPARE(lastQuery().get_area_id_list(), std::vector<int>{areas->currentData().toInt()});
}

void tst_ThermalHistoryPage::kindSwitchInTheCurveViewDrawsTheRecorder()
{
    QVERIFY(toCurve());
    HistoryTemperatureCurve *curve = m_page->curve();
    QVERIFY(!curve->seriesAreas().isEmpty());
    auto *kind = child<QComboBox>("comboBoxDeviceType");
    // switchToRecorders() is no use here, since it waits for a list search. In the curve view the
    // switch is over when the page has no request left pending.
    QVERIFY(pickFromPopup(kind, kind->model()->index(1, kind->modelColumn(), kind->rootModelIndex())));
    QVERIFY(!m_page->cameraMode());
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(m_page) == 0; }, 30000));
    // The recorder's channel, drawn from its own areas' records.
    QCOMPARE(lastQuery().get_query_kind(), 2);
    // A recorder's curve is asked in pages of 300, a camera's in pages of 1000.
    QCOMPARE(manager()->lastRequest()->pageSize, 300);
    QVERIFY(!curve->seriesAreas().isEmpty());
    const QString device = child<ZNComboBoxWithTree>("comboBoxDevCurve")->currentText();
    QVERIFY(!device.isEmpty());
    // The search button and the chart must both be usable again once loading is over.
    QVERIFY(child<QPushButton>("pushButtonSearch")->isEnabled());
    QVERIFY(curve->isInteractive());
}

void tst_ThermalHistoryPage::curveFetchesTheDayAndZooms()
{
    QVERIFY(toCurve());
    HistoryTemperatureCurve *curve = m_page->curve();
    QSignalSpy fetched(m_page, &ThermalHistoryTemperatureWidget::curveFetched);
    QVERIFY(chooseDevice("comboBoxDevCurve", QStringLiteral("Office Roof Thermal")));
    // chooseDevice() returns only when no request is pending, so the fetch may already have been
    // signalled. Waiting alone would then time out.
    QVERIFY(fetched.count() == 1 || fetched.wait(30000));
    // The roof camera's four areas, a line each, over today up to now.
    QCOMPARE(curve->seriesAreas(), (QList<int>{0, 1, 2, 3}));
    const TelvarQueryHistAreaTemp &day = lastQuery();
    QCOMPARE(day.get_interval(), 60);
    // The curve asks for its own wide range and not for the 0 to 650 in the list's fields.
    QCOMPARE(day.get_min_temperature(), -50.0f);
    QCOMPARE(day.get_max_temperature(), 1000.0f);
    QCOMPARE(manager()->lastRequest()->pageSize, 1000);
    QCOMPARE(curve->getTimeLevel(), 0);
    // Yesterday has a whole day: zoom into the hour under a double click.
    // The day's icon opens the day picker; a day chosen there and confirmed.
    auto *dayEdit = child<QLineEdit>("lineEditCurve");
    QAction *dayAction = dayEdit->actions().value(0);
    QVERIFY(dayAction);
    dayAction->trigger();
    auto *picker = m_page->findChild<QWidget *>(QStringLiteral("curveCalendar"));
    QVERIFY(picker);
    QTRY_VERIFY(picker->isVisible());
    picker->findChild<QCalendarWidget *>(QStringLiteral("calendarWidgetStart"))
            ->setSelectedDate(QDate::currentDate().addDays(-1));
    QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QVERIFY(!picker->isVisible());
    QVERIFY(fetched.wait(30000));
    QCOMPARE(dayEdit->text(), QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
    // One point a minute over a whole day: 24 * 60 = 1440. Today would give a number that depends
    // on the time of the run.
    QCOMPARE(curve->series(0)->count(), 1440);
    QWidget *view = curve->chartView()->viewport();
    const int width = view->width();
    // The hours share the width to the right of the axis band. Aiming at 9.5 hits the middle of
    // hour 9, so rounding cannot tip the click into a neighbour: with 1200 pixels an hour is 50
    // wide and the click lands at 475, between 450 and 500.
    const int x = HistoryTemperatureCurve::kAxisBand + int((width - HistoryTemperatureCurve::kAxisBand) / 24.0 * 9.5);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(x, view->height() / 2));
    QVERIFY(fetched.wait(30000));
    QCOMPARE(curve->getTimeLevel(), 1);
    QCOMPARE(curve->hour(), 9);
    QCOMPARE(QString::fromStdString(lastQuery().get_start_time()).right(8), QStringLiteral("09:00:00"));
    QCOMPARE(QString::fromStdString(lastQuery().get_end_time()).right(8), QStringLiteral("09:59:59"));
    QCOMPARE(lastQuery().get_interval(), 5);
    QVERIFY(curve->timeAxisTitle().endsWith(QStringLiteral("(9:00~10:00)")));
    QCOMPARE(curve->series(0)->count(), 60);
    // And back out to the day.
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(x, view->height() / 2));
    QVERIFY(fetched.wait(30000));
    QCOMPARE(curve->getTimeLevel(), 0);
    QCOMPARE(curve->series(0)->count(), 1440);
}

void tst_ThermalHistoryPage::workbookReadsBack()
{
    // A name that a spreadsheet would take for a formula stays text.
    const std::string formula = "=HYPERLINK(\"http://example.invalid\",\"x\")";
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &sources = store.table<SimThermalHistorySource>(simcollection::kThermalHistorySource);
        // Works on a copy of the record; the store changes only with update() below. The
        // dereference relies on the demo holding this device's area 0.
        SimThermalHistorySource s = *sources.findFirst([](const SimThermalHistorySource &x) {
            return x.get_device_name() == "Office Roof Thermal" && x.get_area_id() == 0;
        });
        s.set_area_name(formula);
        sources.update(s);
    });
    // Alarm temperatures only, over the whole history: a few pages of peaks.
    auto *type = child<QComboBox>("comboBoxTempType");
    type->setCurrentIndex(type->findData(2));
    QAction *range = child<QLineEdit>("lineEditTime")->actions().value(0);
    QVERIFY(range);
    range->trigger();
    QWidget *popup = KelvaneTest::calendarPopupOf(m_page);
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(KelvaneTest::confirmCalendarRange(popup, QDateTime(QDate::currentDate().addDays(-40), QTime(0, 0)),
                                              QDateTime::currentDateTime()));
    AppConfigTemperatureUnit unit;
    unit.TemperatureUnit = 1;
    AppConfigHelper::instance()->setTemperatureUnitConfig(unit);
    // Typed in Fahrenheit, as the unit was changed just before and the page is not retranslated
    // here. 32 to 1202 is the usual 0 to 650 in Celsius.
    child<QLineEdit>("lineEditMinTemp")->setText(QStringLiteral("32"));
    child<QLineEdit>("lineEditMaxTemp")->setText(QStringLiteral("1202"));
    QVERIFY(search());
    const int total = child<ZNPageToolView>("widgetPageTool")->getTotalCount();
    // The export fetches 100 records at a time, so more than 100 guarantees at least two pages and
    // a pause between them to measure.
    QVERIFY2(total > 100, qPrintable(QString::number(total)));
    const QString path = m_dir.filePath(QStringLiteral("history"));
    // An empty answer means nothing was chosen, so a proposal inside the program's folder shows up
    // as an export that never starts.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &proposed, const QString &) {
        // The proposal starts in the chooser's folder, never the program's.
        return proposed.startsWith(QCoreApplication::applicationDirPath()) ? QString() : path;
    });
    QSignalSpy done(m_page, &ThermalHistoryTemperatureWidget::exportDone);
    // When each page is asked: the export leaves the server a pause between them.
    QElapsedTimer clock;
    QList<qint64> askedAt;
    int asked = manager()->historyRequestCount();
    QTimer watch;
    watch.setInterval(1);
    // Polls the request count every millisecond and notes when it has changed. Two requests within
    // one tick would be noted as one, and the number of pages compared below would then be short.
    connect(&watch, &QTimer::timeout, this, [&] {
        if (manager()->historyRequestCount() != asked) {
            asked = manager()->historyRequestCount();
            askedAt << clock.elapsed();
        }
    });
    clock.start();
    watch.start();
    child<QPushButton>("pushButtonExport")->click();
    // Checked straight after the click: the page must already be marked as exporting, with its
    // button off, before any answer arrives.
    QVERIFY(m_page->isExporting());
    QVERIFY(!child<QPushButton>("pushButtonExport")->isEnabled());
    // A second click while it runs starts nothing.
    m_page->slot_Export();
    QVERIFY(done.wait(60000));
    watch.stop();
    QCOMPARE(done.count(), 1);
    // Pages of 100, rounded up: 250 records would give (250 + 99) / 100 = 3.
    QCOMPARE(askedAt.size(), (total + 99) / 100);
    for (int i = 1; i < askedAt.size(); ++i)
        QVERIFY2(askedAt.at(i) - askedAt.at(i - 1) >= 145, qPrintable(QString::number(askedAt.at(i) - askedAt.at(i - 1))));
    QCOMPARE(done.first().at(0).toBool(), true);
    QCOMPARE(done.first().at(1).toString(), path + QStringLiteral(".xlsx"));
    const QList<QStringList> rows = readBack(path + QStringLiteral(".xlsx"));
    // One row for each record and one for the header, so the data starts at row 1.
    QCOMPARE(rows.size(), total + 1);
    QCOMPARE(rows.first().size(), 9);
    QCOMPARE(rows.at(1).at(0), QStringLiteral("<n>1"));
    QCOMPARE(rows.last().at(0), QStringLiteral("<n>") + QString::number(total));
    // Drops the tag in front of a number, so "<n red>212.00" gives 212. A cell without a tag is
    // converted as a whole, and text that is no number gives 0.
    const auto number = [](const QString &cell) { return cell.mid(cell.indexOf(QLatin1Char('>')) + 1).toDouble(); };
    // Every maximum reached its alarm temperature: a red number, in
    // Fahrenheit; the other temperatures plain numbers of two decimals.
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        QVERIFY2(row.at(5).startsWith(QLatin1String("<n red>")), qPrintable(row.join(',')));
        // Red has to be carried by the cell's font; this marker must not turn up as text in any
        // column.
        QVERIFY2(!row.join(QString()).contains(QLatin1String("RED##")), qPrintable(row.join(',')));
        for (int column = 6; column <= 8; ++column)
            QVERIFY2(QRegularExpression(QStringLiteral("^<n>\\d+\\.\\d\\d$")).match(row.at(column)).hasMatch(),
                     qPrintable(row.join(',')));
        // Column 5 holds the maximum and column 8 the alarm temperature it had to reach.
        QVERIFY2(number(row.at(5)) >= number(row.at(8)), qPrintable(row.join(',')));
        // Fahrenheit: no demo area's alarm lies below 20 degrees Celsius.
        QVERIFY2(number(row.at(8)) >= 68.0, qPrintable(row.join(',')));
    }
    // readBack() gives a real formula only as its type, so finding the name unchanged proves that
    // the cell was stored as text.
    QVERIFY(std::any_of(rows.begin(), rows.end(),
                        [&](const QStringList &row) { return row.at(4) == QString::fromStdString(formula); }));
    // A second export in a row writes its own file.
    const QString second = m_dir.filePath(QStringLiteral("again.xlsx"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return second; });
    child<QPushButton>("pushButtonExport")->click();
    QVERIFY(done.wait(60000));
    QCOMPARE(done.last().at(1).toString(), second);
    QCOMPARE(readBack(second).size(), total + 1);
}

void tst_ThermalHistoryPage::failedPageWritesNoWorkbook()
{
    const QString path = m_dir.filePath(QStringLiteral("failed.xlsx"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    // A single failure is enough to end this export: no second request saves it, unlike a
    // recorder's page in the list.
    m_fixture->sim().injectFault({kHistoryRequest, SimFault::ErrorCode, TelvarError::Failed, 1});
    QSignalSpy done(m_page, &ThermalHistoryTemperatureWidget::exportDone);
    child<QPushButton>("pushButtonExport")->click();
    QVERIFY(done.wait(30000));
    QCOMPARE(done.first().at(0).toBool(), false);
    // Neither a partial nor an empty workbook may be left behind at the chosen path.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(child<QPushButton>("pushButtonExport")->isEnabled());
    // A folder that cannot be written: the writer fails and says so.
    m_fixture->sim().clearFaults();
    const QString unwritable = m_dir.filePath(QStringLiteral("missing/folder/out.xlsx"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return unwritable; });
    child<QPushButton>("pushButtonExport")->click();
    QVERIFY(done.wait(60000));
    QCOMPARE(done.last().at(0).toBool(), false);
    // The missing folders must not have been created on the way to the failure either.
    QVERIFY(!QFileInfo::exists(unwritable));
}

void tst_ThermalHistoryPage::pdfPathRules()
{
    QVERIFY(toCurve());
    QSignalSpy done(m_page, &ThermalHistoryTemperatureWidget::exportDone);
    // No suffix: ".pdf" is added before anything is written, and an existing
    // file of the bare name stays as it was.
    const QString bare = m_dir.filePath(QStringLiteral("chart"));
    QFile keep(bare);
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("keep");
    keep.close();
    QString proposedSeen;
    // Keeps the path the page proposes, to be checked after the export, and answers with a name
    // without a suffix.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &proposed, const QString &) {
        proposedSeen = proposed;
        return bare;
    });
    child<QPushButton>("pushButtonExport")->click();
    // Read without waiting: the chart's export is finished when the click returns, while the
    // workbook's has to be waited for.
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toBool(), true);
    QCOMPARE(done.first().at(1).toString(), bare + QStringLiteral(".pdf"));
    QFile pdf(bare + QStringLiteral(".pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QFile kept(bare);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Proves that the suffix was added before the file was opened, as opening the bare name for
    // writing would have emptied it.
    QCOMPARE(kept.readAll(), QByteArray("keep"));
    QVERIFY(QFileInfo(proposedSeen).isAbsolute());
    QVERIFY(!proposedSeen.startsWith(QCoreApplication::applicationDirPath()));
    // A file that cannot be opened is a failure, not a success.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return m_dir.filePath(QStringLiteral("missing/folder/chart.pdf"));
    });
    child<QPushButton>("pushButtonExport")->click();
    QCOMPARE(done.count(), 2);
    QCOMPARE(done.last().at(0).toBool(), false);
}

// The curve view's report is the chart: its one picture is the chart's,
// not a grab of the page with its conditions and buttons.
void tst_ThermalHistoryPage::pdfHoldsTheChartNotThePage()
{
    QVERIFY(toCurve());
    auto *curve = m_page->findChild<HistoryTemperatureCurve *>();
    QVERIFY(curve && curve->chartView());
    // An empty chart would make the picture prove little, so at least one line has to be drawn
    // first.
    QVERIFY(!curve->seriesAreas().isEmpty());
    const QString path = m_dir.filePath(QStringLiteral("report.pdf"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    QSignalSpy done(m_page, &ThermalHistoryTemperatureWidget::exportDone);
    child<QPushButton>("pushButtonExport")->click();
    FileChooser::setHandler({});
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toBool(), true);
    QVERIFY2(KelvaneTest::ownerOnly(path), "an exported report is its user's alone");
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QList<QSize> pictures;
    // Matches the header of an embedded image with its subtype, width and height in this order.
    // The header must be plain text in the file, and other spellings of it are not found.
    const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image\\s*/Width\\s*(\\d+)\\s*/Height\\s*(\\d+)"));
    // Latin-1 maps each byte to one character, so the binary parts of the file pass through
    // without upsetting the search.
    for (auto it = image.globalMatch(QString::fromLatin1(bytes.constData(), bytes.size())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pictures << QSize(m.captured(1).toInt(), m.captured(2).toInt());
    }
    // Compares the whole list, so a second picture fails the test just as a wrong size does.
    QCOMPARE(pictures, QList<QSize>{curve->chartView()->size()});
    // Keeps the comparison above meaningful: if chart and page had the same size, a grab of the
    // page would pass as well.
    QVERIFY(curve->chartView()->size() != m_page->size());
}

QTEST_MAIN(tst_ThermalHistoryPage)
#include "tst_thermalhistorypage.moc"

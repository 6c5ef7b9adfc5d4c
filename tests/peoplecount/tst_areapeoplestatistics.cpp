// Page 49 against the demo: it opens on the first area in day mode by
// area; both tabs search by day, week and month with charts that match
// their tables; the method switches the date's form, the time quantum and
// the stay table's columns; the time quantum rounds as edited; the exports
// (a workbook read back with openpyxl, a JPEG that opens); a refused or
// failed search shows its error, draws nothing and leaves an existing
// workbook untouched.

#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/charts/znchartview.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "clientlib/widgets/zntableview.h"
#include "message/telvarerrorcode.h"
#include "peoplecount/statistics/areapeoplestatistics.h"
#include "peoplecount/statistics/areastatisticsrules.h"
#include "sim/simfaults.h"
#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"

#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTimeEdit>

// Each test drives a real statistics page against one simulator fixture that all the tests share,
// then compares what the page shows with its own tables, with the simulator's store or with an
// exported file. A test opens a new page with openPage(), sets the conditions, picks a period with
// pickPastPeriod() and presses a button through search(), which waits for the page's searchDone
// signal. The message boxes read by note() tell a finished action from a failed one. The page, the
// injected faults and the file chooser handler are shared state, so cleanup() resets them after
// each test and each data row.
class tst_AreaPeopleStatistics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void opensOnTheFirstAreaByDay();
    void methodSwitchesTheConditions();
    void languageChangeKeepsTheConditions();
    void timeQuantumRounds();
    void chartsMatchTheTables_data();
    void chartsMatchTheTables();
    void workbookReadsBack_data();
    void workbookReadsBack();
    void chartSavesAsJpeg();
    void hoverShowsTheSlotBesideTheCursor();
    void failedSearchDrawsAndWritesNothing_data();
    void failedSearchDrawsAndWritesNothing();

private:
    AreaPeopleStatistics *openPage();
    bool search(int tab, const char *button);
    QDate pickPastPeriod(int tab, int method);
    QString note(int kind) const;
    // Looks a widget up by object name and type below the current page. The result is null if
    // either does not match; the failed search test uses this to prove that no chart view exists.
    // A renamed widget therefore shows up at run time, not when compiling.
    template<class T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }

    // Declared before the fixture, so that the fixture is also destroyed first if the members are
    // left to their destructors.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    // Owned by the test object: created in openPage(), deleted in cleanup() and null in between.
    AreaPeopleStatistics *m_page = nullptr;
    // Shared by all tests and removed with its contents at the end, so every test or data row that
    // writes here needs a file name of its own.
    QTemporaryDir m_dir;
};

void tst_AreaPeopleStatistics::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Before the simulator, which seeds its history back from it: the page
    // and the figures share one day that does not turn.
    m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning());
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    // The fixture must run before it can sign in. QVERIFY2 returns from the function on failure,
    // so signIn() is not tried on a simulator that did not start.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_AreaPeopleStatistics::cleanupTestCase()
{
    // The fixture goes before the clock, the reverse of the order in which they were made, so the
    // simulator does not outlive the clock it was seeded from.
    FileChooser::setHandler({});
    m_fixture.reset();
    m_clock.reset();
}

// Qt Test runs this after every test function and data row, also after one that a failed check
// left early, so the next one starts without faults, handler or page.
void tst_AreaPeopleStatistics::cleanup()
{
    m_fixture->sim().clearFaults();
    // The tests' handlers capture local variables by reference. Those are gone once the test
    // function returns, so the handler must not stay installed.
    FileChooser::setHandler({});
    // The page is null here when a test ended before openPage(), as the workbook test does when it
    // is skipped.
    if (m_page)
        m_page->releaseResource();
    delete m_page;
    // Without this, the next cleanup() after a test that opened no page would delete the same page
    // twice.
    m_page = nullptr;
}

AreaPeopleStatistics *tst_AreaPeopleStatistics::openPage()
{
    m_page = new AreaPeopleStatistics;
    m_page->resize(1400, 800);
    m_page->show();
    // QTRY_COMPARE contains a plain return on failure, which does not compile in a function that
    // returns a pointer, so the lambda takes it. After a timeout the page is still returned, and
    // the test already counts as failed. The wait for the demo's three areas comes first, so zero
    // pending requests is read with the area box filled.
    [&] {
        QTRY_COMPARE(child<QComboBox>("comboBoxArea")->count(), 3);
        QTRY_COMPARE(m_page->pendingRequests(), 0);
    }();
    return m_page;
}

// Clicks the named button and returns true if the last searchDone names this tab and reports
// success. A timeout, another tab or a failed search all give false. The workbook export buttons
// end in the same signal, so the tests use this for them too.
bool tst_AreaPeopleStatistics::search(int tab, const char *button)
{
    // The spy is set up before the click, so that a signal emitted during the click itself is also
    // recorded.
    QSignalSpy done(m_page, &AreaPeopleStatistics::searchDone);
    child<QPushButton>(button)->click();
    // wait() looks for a new emission. One that already came during the click leaves it returning
    // false, so the list is checked as well before giving up.
    if (!done.wait(10000) && done.isEmpty())
        return false;
    return done.last().at(0).toInt() == tab && done.last().at(1).toBool();
}

// Chooses the day, week or month before the current one, whole in the
// demo's history, as the calendar does: any date while it is open, then
// the method's own form once it closes.
QDate tst_AreaPeopleStatistics::pickPastPeriod(int tab, int method)
{
    const QDate today = WallClock::currentDate();
    // Seven days back is the same weekday of the week before, whichever day the week begins on.
    // addMonths() shortens the day where needed: from the 31st of March it gives the last day of
    // February, still in the month before.
    const QDate date = method == AreaStatisticsRules::Day ? today.addDays(-1)
                       : method == AreaStatisticsRules::Week ? today.addDays(-7) : today.addMonths(-1);
    auto *edit = child<QDateEdit>(tab == 0 ? "dateEditTraffic" : "dateEditArea");
    // The popup is never opened, so its show and hide events are sent by hand. sendEvent()
    // delivers at once: the page has handled the show before setDate() runs, and the hide before
    // the date is read back. calendarWidget() needs the edit's calendar popup to be on, or it is
    // null.
    QEvent show(QEvent::Show);
    QCoreApplication::sendEvent(edit->calendarWidget(), &show);
    edit->setDate(date);
    QEvent hide(QEvent::Hide);
    QCoreApplication::sendEvent(edit->calendarWidget(), &hide);
    // The edit's own date is returned instead of the one set, so callers compute labels and slots
    // from what the edit holds after closing.
    return edit->date();
}

// In these tests kind 1 is the note of a finished action and kind 2 that of a failure. With no box
// of the kind the result is an empty string, which the failed search test compares against.
QString tst_AreaPeopleStatistics::note(int kind) const
{
    // The newest box of the kind: older ones may still be fading.
    QString text;
    // Children are listed in the order they were added, so the last match overwrites the earlier
    // ones and the newest text remains.
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->property("kind").toInt() == kind)
            text = box->text();
    }
    return text;
}

void tst_AreaPeopleStatistics::opensOnTheFirstAreaByDay()
{
    openPage();
    QCOMPARE(child<QComboBox>("comboBoxArea")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("comboBoxTrafficArea")->currentText(), child<QComboBox>("comboBoxArea")->currentText());
    // This is the item's data, not its position: Day is the first item and carries 2. The tests
    // select by index and compare by data.
    QCOMPARE(child<QComboBox>("comboBoxTrafficStatisticalMethods")->currentData().toInt(), 2);
    QCOMPARE(child<QComboBox>("comboBoxAreaStatisticalMethods")->currentData().toInt(), 2);
    // The periods as a user reads them.
    auto *methods = child<QComboBox>("comboBoxTrafficStatisticalMethods");
    // Compared with literal English words and not with the translation keys, so a key shown
    // untranslated would fail here.
    QCOMPARE((QStringList{methods->itemText(0), methods->itemText(1), methods->itemText(2)}),
             (QStringList{QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")}));
    // 3 is the data of the type that searches by area, which is why the area box is the visible
    // target control below.
    QCOMPARE(child<QComboBox>("comboBoxTrafficStatisticalType")->currentData().toInt(), 3);
    QVERIFY(child<QComboBox>("comboBoxTrafficArea")->isVisibleTo(m_page));
    QVERIFY(!child<QWidget>("comboBoxTrafficDev")->isVisibleTo(m_page));
    QVERIFY(!child<QWidget>("treeViewTrafficDevs")->isVisibleTo(m_page));
    QVERIFY(!child<QWidget>("timeEditTimeQuantumStart")->isVisibleTo(m_page));
    QCOMPARE(child<QDateEdit>("dateEditArea")->date(), WallClock::currentDate());
    QCOMPARE(child<ZNTableView>("widgetAreaTable")->model()->columnCount(), 2);
    QVERIFY(!child<QComboBox>("comboBoxAreaStatisticalContent")->isEnabled());
    // The device choice starts at the placeholder, devices that count people in its tree.
    auto *dev = child<QComboBox>("comboBoxTrafficDev");
    // The search without a device in the failure test depends on this starting value.
    QCOMPARE(dev->currentData().toInt(), AreaStatisticsRules::kUnset);
    QCOMPARE(dev->currentText(), AppLanguageTr::translate("TK_PleaseSelectChannel"));
}

void tst_AreaPeopleStatistics::methodSwitchesTheConditions()
{
    openPage();
    auto *methods = child<QComboBox>("comboBoxAreaStatisticalMethods");
    auto *date = child<QDateEdit>("dateEditArea");
    const QString day = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd"));
    methods->setCurrentIndex(1); // week
    // By week the edit shows the text of a whole week built from the chosen date format, so the
    // text is compared and not the date.
    QCOMPARE(date->text(), AreaStatisticsRules::weekText(WallClock::currentDate(), day));
    QCOMPARE(child<ZNTableView>("widgetAreaTable")->model()->columnCount(), 3);
    // isHidden() reads the widget's own flag, so the answer does not depend on whether its tab is
    // the one in front.
    QVERIFY(child<QWidget>("timeEditTimeQuantumEnd")->isHidden());
    methods->setCurrentIndex(2); // month
    QVERIFY(!child<QWidget>("timeEditTimeQuantumEnd")->isHidden());
    QCOMPARE(date->text(), WallClock::currentDate().toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM"))));
    // Reset is pressed while month is selected, so the method, the column count and the time
    // quantum all have to change back.
    child<QPushButton>("pushButtonAreaReset")->click();
    QCOMPARE(methods->currentData().toInt(), 2);
    QCOMPARE(child<ZNTableView>("widgetAreaTable")->model()->columnCount(), 2);
    QVERIFY(child<QWidget>("timeEditTimeQuantumEnd")->isHidden());
    // The type picks the target control.
    auto *type = child<QComboBox>("comboBoxTrafficStatisticalType");
    type->setCurrentIndex(1);
    QVERIFY(child<QWidget>("treeViewTrafficDevs")->isVisibleTo(m_page));
    QVERIFY(!child<QWidget>("comboBoxTrafficArea")->isVisibleTo(m_page));
    child<QPushButton>("pushButtonTrafficReset")->click();
    QCOMPARE(type->currentData().toInt(), 3);
}

// A language switch relabels the conditions and keeps what they hold, so
// that they still say what the table and the charts were searched with.
void tst_AreaPeopleStatistics::languageChangeKeepsTheConditions()
{
    openPage();
    auto *areaMethods = child<QComboBox>("comboBoxAreaStatisticalMethods");
    auto *trafficMethods = child<QComboBox>("comboBoxTrafficStatisticalMethods");
    auto *type = child<QComboBox>("comboBoxTrafficStatisticalType");
    // All three boxes are moved off their opening values first; otherwise a page that fell back to
    // its defaults on the switch would still pass.
    areaMethods->setCurrentIndex(2);
    trafficMethods->setCurrentIndex(1);
    type->setCurrentIndex(1);
    const QDate month = pickPastPeriod(1, areaMethods->currentData().toInt());
    const QString monthText = child<QDateEdit>("dateEditArea")->text();
    QVERIFY(search(1, "pushButtonAreaSearch"));

    // The event is sent without changing the language, so every text must come out as before and
    // any difference is a lost condition.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_page, &change);
    // Three items again: a box filled a second time without being cleared would hold six.
    QCOMPARE(areaMethods->count(), 3);
    QCOMPARE(areaMethods->currentIndex(), 2);
    QCOMPARE(areaMethods->currentText(), AppLanguageTr::translate("TK_Month"));
    QCOMPARE(trafficMethods->currentIndex(), 1);
    QCOMPARE(type->currentIndex(), 1);
    QVERIFY(child<QWidget>("treeViewTrafficDevs")->isVisibleTo(m_page));
    QCOMPARE(child<QDateEdit>("dateEditArea")->date(), month);
    QCOMPARE(child<QDateEdit>("dateEditArea")->text(), monthText);
    QCOMPARE(child<ZNTableView>("widgetAreaTable")->model()->columnCount(), 3);
}

void tst_AreaPeopleStatistics::timeQuantumRounds()
{
    openPage();
    auto *start = child<QTimeEdit>("timeEditTimeQuantumStart");
    auto *end = child<QTimeEdit>("timeEditTimeQuantumEnd");
    // An end before the start pulls the start with it.
    start->setTime(QTime(9, 0));
    end->setTime(QTime(8, 10));
    // setTime() does not emit editingFinished, so the test emits it in place of a user leaving the
    // field. The end of 08:10 goes up to 08:30, and the start of 09:00, now later than the end,
    // comes down to 08:30.
    emit end->editingFinished();
    QCOMPARE(end->time(), QTime(8, 30));
    QCOMPARE(start->time(), QTime(8, 30));
    // A start after the end pushes the end.
    start->setTime(QTime(14, 0));
    // 14:00 needs no rounding, so the start stays and the end follows from 08:30 to 14:00.
    emit start->editingFinished();
    QCOMPARE(end->time(), QTime(14, 0));
}

void tst_AreaPeopleStatistics::chartsMatchTheTables_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("methodIndex");
    // Two tabs by three methods give six rows; "stay by week" is tab 1 with methodIndex 1.
    // newRow() copies the tag, so the temporary string behind qPrintable() may go.
    for (int tab : {0, 1}) {
        const char *name = tab == 0 ? "guest flow" : "stay";
        QTest::newRow(qPrintable(QStringLiteral("%1 by day").arg(name))) << tab << 0;
        QTest::newRow(qPrintable(QStringLiteral("%1 by week").arg(name))) << tab << 1;
        QTest::newRow(qPrintable(QStringLiteral("%1 by month").arg(name))) << tab << 2;
    }
}

void tst_AreaPeopleStatistics::chartsMatchTheTables()
{
    QFETCH(int, tab);
    QFETCH(int, methodIndex);
    openPage();
    child<QComboBox>(tab == 0 ? "comboBoxTrafficStatisticalMethods" : "comboBoxAreaStatisticalMethods")->setCurrentIndex(methodIndex);
    // methodIndex is the position in the box, while the AreaStatisticsRules functions take the
    // item's data.
    const int method = child<QComboBox>(tab == 0 ? "comboBoxTrafficStatisticalMethods" : "comboBoxAreaStatisticalMethods")->currentData().toInt();
    // By month the stay search also has a time quantum; it is opened to the whole day so that it
    // cuts nothing off the month.
    if (tab == 1 && method == AreaStatisticsRules::Month) {
        child<QTimeEdit>("timeEditTimeQuantumStart")->setTime(QTime(0, 0));
        child<QTimeEdit>("timeEditTimeQuantumEnd")->setTime(QTime(23, 59));
    }
    const QDate past = pickPastPeriod(tab, method);
    QVERIFY(search(tab, tab == 0 ? "pushButtonTrafficSearch" : "pushButtonAreaSearch"));
    QCOMPARE(note(1), AppLanguageTr::translate("TK_SearchFinished"));
    auto *table = child<ZNTableView>(tab == 0 ? "widgetTrafficTable" : "widgetAreaTable");
    const int rows = table->getRowCount();
    // The demo has a year of history: every period holds rows.
    QVERIFY(rows > 0);
    if (tab == 0) {
        const QStringList labels = AreaStatisticsRules::flowLabels(method, past);
        auto *bars = child<ZNChartView>("chartViewTrafficBar");
        auto *series = qobject_cast<QtCharts::QBarSeries *>(bars->chart()->series().first());
        // The title is the day, then the words.
        QCOMPARE(bars->chart()->title(), child<QDateEdit>("dateEditTraffic")->text() + QLatin1Char(' ')
                                                 + AppLanguageTr::translate("TK_GuestFlowStatistics"));
        QCOMPARE(series->barSets().size(), 2);
        // The bars have one entry for each slot label of the period, while the line has one point
        // for each table row, so the two counts are checked against different sources.
        QCOMPARE(series->barSets()[0]->count(), labels.size());
        auto *lines = child<ZNChartView>("chartViewTrafficLine");
        auto *enter = qobject_cast<QtCharts::QLineSeries *>(lines->chart()->series().first());
        QCOMPARE(enter->count(), rows);
        // Each point is its table row, in time order.
        double total = 0;
        // Bars and rows may differ in number, so their sums are compared instead of pairs: a bar
        // without a row may add nothing, and no row may be lost.
        for (int i = 0; i < series->barSets()[0]->count(); ++i)
            total += series->barSets()[0]->at(i);
        double tableTotal = 0;
        for (int r = 0; r < rows; ++r)
            tableTotal += table->getTableData(r, 1).text.toInt();
        QCOMPARE(total, tableTotal);
        for (int i = 1; i < enter->count(); ++i)
            QVERIFY(enter->at(i).x() > enter->at(i - 1).x());
        QCOMPARE(int(enter->at(0).y()), table->getTableData(0, 1).text.toInt());
        // Each bar is what the server stored of its slot: the area's hourly
        // rows of that hour (by day) or of that day (by week or month).
        const int area = child<QComboBox>("comboBoxArea")->currentData().toInt();
        const QList<QDateTime> starts = AreaStatisticsRules::flowSlotStarts(method, past);
        std::vector<int> stored(size_t(starts.size()), 0);
        m_fixture->sim().runTables([&](SimTables &store) {
            for (const SimFlowHour &h : store.table<SimFlowHour>(simcollection::kFlowHour).all()) {
                if (h.get_region_id() != area)
                    continue;
                const QString hour = QString::fromStdString(h.get_hour());
                for (int i = 0; i < starts.size(); ++i) {
                    // The stored hour is matched by its beginning. By day the key reaches to the
                    // hour, so a bar collects the rows of one hour; by week or month it stops at
                    // the date, so all hourly rows of that day add up in one bar.
                    const QString key = starts.at(i).toString(method == AreaStatisticsRules::Day
                                                                     ? QStringLiteral("yyyy-MM-dd hh")
                                                                     : QStringLiteral("yyyy-MM-dd"));
                    if (hour.startsWith(key))
                        stored[size_t(i)] += h.get_entered();
                }
            }
        });
        int storedTotal = 0;
        for (int i = 0; i < starts.size(); ++i) {
            QCOMPARE(int(series->barSets()[0]->at(i)), stored[size_t(i)]);
            storedTotal += stored[size_t(i)];
        }
        // Guards against a match of nothing but zeros, which would pass the loop above without
        // proving anything.
        QVERIFY(storedTotal > 0);
    } else {
        auto *view = child<ZNChartView>("chartViewAreaLine");
        auto *stay = qobject_cast<QtCharts::QLineSeries *>(view->chart()->series().first());
        // The peak line is in the chart by day as well, but hidden, just as the table then lacks
        // its third column.
        auto *peak = qobject_cast<QtCharts::QLineSeries *>(view->chart()->series().last());
        QCOMPARE(stay->count(), rows);
        QCOMPARE(peak->isVisible(), method != AreaStatisticsRules::Day);
        QCOMPARE(table->model()->columnCount(), method == AreaStatisticsRules::Day ? 2 : 3);
        QCOMPARE(int(stay->at(rows - 1).y()), table->getTableData(rows - 1, 1).text.toInt());
    }
}

void tst_AreaPeopleStatistics::workbookReadsBack_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("methodIndex");
    QTest::addColumn<int>("columns");
    QTest::newRow("guest flow by week") << 0 << 1 << 3;
    QTest::newRow("stay by month") << 1 << 2 << 3;
    QTest::newRow("stay by day") << 1 << 0 << 2;
}

void tst_AreaPeopleStatistics::workbookReadsBack()
{
    QFETCH(int, tab);
    QFETCH(int, methodIndex);
    QFETCH(int, columns);
    // execute() gives a non-zero result both when the import fails and when the interpreter cannot
    // be started, so either case skips the test.
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")}) != 0)
        QSKIP("python3-openpyxl is not installed");
    openPage();
    auto *methods = child<QComboBox>(tab == 0 ? "comboBoxTrafficStatisticalMethods" : "comboBoxAreaStatisticalMethods");
    methods->setCurrentIndex(methodIndex);
    pickPastPeriod(tab, methods->currentData().toInt());
    // The export follows the view that is showing: with the table in front it writes a workbook,
    // while the JPEG test exports without pressing this.
    child<QPushButton>(tab == 0 ? "pushButtonTrafficTable" : "pushButtonAreaTable")->click();
    QVERIFY(search(tab, tab == 0 ? "pushButtonTrafficSearch" : "pushButtonAreaSearch"));
    const int rows = child<ZNTableView>(tab == 0 ? "widgetTrafficTable" : "widgetAreaTable")->getRowCount();
    // Tab and method index make the name unique per row: book01, book12 and book10.
    const QString path = m_dir.filePath(QStringLiteral("book%1%2.xlsx").arg(tab).arg(methodIndex));
    QString proposed;
    // Stands in for the file dialog: it keeps the path the page proposes and answers with one in
    // the temporary folder.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &p, const QString &) {
        proposed = p;
        return path;
    });
    QVERIFY(search(tab, tab == 0 ? "pushButtonTrafficExport" : "pushButtonAreaExport"));
    QCOMPARE(note(1), AppLanguageTr::translate("TK_Exportcompleted"));
    // Proposed in the start folder (the last one used or Documents), never the program's.
    QVERIFY(!proposed.startsWith(QCoreApplication::applicationDirPath()));
    QVERIFY(QFileInfo(proposed).fileName().startsWith(tab == 0 ? "GuestFlowStatisticsTableExport_" : "AreaStatisticsTableExport_"));

    QProcess python;
    // The script prints the first sheet as a JSON list of rows. str() turns every cell into text,
    // so numbers can be read with toString() here too, and an empty cell arrives as "None".
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json,sys,openpyxl\n"
                                 "wb=openpyxl.load_workbook(sys.argv[1])\n"
                                 "rows=[[str(c) for c in r] for r in wb.worksheets[0].iter_rows(values_only=True)]\n"
                                 "print(json.dumps(rows))\n"),
                  path});
    QVERIFY(python.waitForFinished(30000));
    const QByteArray out = python.readAllStandardOutput();
    const QJsonArray book = QJsonDocument::fromJson(out).array();
    // If the script fails, its output is no valid JSON and the array is empty; the check then
    // prints what did arrive.
    QVERIFY2(!book.isEmpty(), out.constData());
    const QJsonArray header = book.first().toArray();
    QCOMPARE(header.size(), columns);
    QCOMPARE(header[0].toString(), AppLanguageTr::translate("TK_Time"));
    // One header row stands above the table's rows.
    QCOMPARE(book.size(), rows + 1);
    // Each time cell is its slot's range, in time order.
    QString previous;
    for (int i = 1; i < book.size(); ++i) {
        const QString time = book[i].toArray()[0].toString();
        QVERIFY2(time.contains(QLatin1Char('~')), qPrintable(time));
        // Plain string order serves as time order here, which needs texts that run from the
        // largest unit to the smallest with padded numbers. The first comparison is with an empty
        // string, which any text exceeds.
        QVERIFY2(time > previous, qPrintable(time));
        previous = time;
    }
}

void tst_AreaPeopleStatistics::chartSavesAsJpeg()
{
    openPage();
    QVERIFY(search(1, "pushButtonAreaSearch"));
    const QString path = m_dir.filePath(QStringLiteral("stay.jpg"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    // Saving the picture runs no search, so a bare click is used and the note is read straight
    // after it.
    child<QPushButton>("pushButtonAreaExport")->click();
    QCOMPARE(note(1), AppLanguageTr::translate("TK_Exportcompleted"));
    QImage picture(path);
    QVERIFY(!picture.isNull());
    // The picture has the size of the widget around the chart on the page.
    QCOMPARE(picture.size(), child<QWidget>("widgetAreaLine")->size());
    // A folder that does not exist: the file cannot be opened.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return m_dir.filePath(QStringLiteral("missing/stay.jpg"));
    });
    child<QPushButton>("pushButtonAreaExport")->click();
    // The success box of the first export may still exist; reading kind 2 keeps the two apart.
    QCOMPARE(note(2), AppLanguageTr::translate("TK_SeleteFileOpenFaile"));
}

void tst_AreaPeopleStatistics::hoverShowsTheSlotBesideTheCursor()
{
    openPage();
    QVERIFY(search(1, "pushButtonAreaSearch"));
    // Minute 90 of the day, 3.5 persons: 01:30 and 4 (halves round up);
    // the other line fades while one is pointed at.
    QVERIFY(QMetaObject::invokeMethod(m_page, "slotStayLineSelected", Q_ARG(QPointF, QPointF(90, 3.5)), Q_ARG(bool, true)));
    auto *label = m_page->findChild<QLabel *>(QStringLiteral("LabelCallout"));
    QVERIFY(label && label->isVisible());
    const QString minute = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm"));
    QCOMPARE(label->text(), QDateTime(WallClock::currentDate(), QTime(1, 30)).toString(minute) + QLatin1Char('\n')
                                    + AppLanguageTr::translate("TK_AverageRegionalStay") + QStringLiteral("    4"));
    auto *view = child<ZNChartView>("chartViewAreaLine");
    QCOMPARE(view->chart()->series().last()->opacity(), 0.1);
    QVERIFY(QMetaObject::invokeMethod(m_page, "slotStayLineSelected", Q_ARG(QPointF, QPointF(90, 3.5)), Q_ARG(bool, false)));
    QVERIFY(!label->isVisible());
    QCOMPARE(view->chart()->series().last()->opacity(), 1.0);
    // Near the right edge the callout stands left of the cursor.
    m_page->showCallout(QStringLiteral("x"), m_page->mapToGlobal(QPoint(m_page->width() - 20, 200)));
    QVERIFY(label->geometry().right() < m_page->width() - 20);
    m_page->showCallout(QStringLiteral("x"), m_page->mapToGlobal(QPoint(100, 200)));
    QCOMPARE(label->pos(), QPoint(115, 185));
}

void tst_AreaPeopleStatistics::failedSearchDrawsAndWritesNothing_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<QString>("failure");
    QTest::newRow("guest flow failing") << 0 << QByteArray("TelvarGetRegionPeopleFlowStatisticsRequestMessage")
                                        << QStringLiteral("TK_GetRegionPeopleFlowStatisticsFail");
    QTest::newRow("stay failing") << 1 << QByteArray("TelvarGetRegionPeopleStayDetailRequestMessage")
                                  << QStringLiteral("TK_GetRegionPeopleStayDetailFail");
    // No device chosen: the server refuses a query without a target.
    QTest::newRow("guest flow without a device") << 0 << QByteArray() << QStringLiteral("TK_GetRegionPeopleFlowStatisticsFail");
}

void tst_AreaPeopleStatistics::failedSearchDrawsAndWritesNothing()
{
    QFETCH(int, tab);
    QFETCH(QByteArray, op);
    QFETCH(QString, failure);
    openPage();
    // The code expected at the end of the error note: InvalidParam for the refused query, replaced
    // by Failed below when a fault is injected.
    int code = TelvarError::InvalidParam;
    if (op.isEmpty()) {
        // The first type searches by a device, and the device box still holds its placeholder, so
        // the request goes out without a target.
        child<QComboBox>("comboBoxTrafficStatisticalType")->setCurrentIndex(0);
    } else {
        SimFault fault;
        fault.op = op;
        fault.kind = SimFault::ErrorCode;
        fault.value = code = TelvarError::Failed;
        // The fault has to hold for both searches in this test, the plain one and the one the
        // export makes; cleanup() takes it away.
        m_fixture->sim().injectFault(fault);
    }
    child<QPushButton>(tab == 0 ? "pushButtonTrafficTable" : "pushButtonAreaTable")->click();
    QVERIFY(!search(tab, tab == 0 ? "pushButtonTrafficSearch" : "pushButtonAreaSearch"));
    QCOMPARE(note(2), AppLanguageTr::translate(failure) + QString::number(code));
    QCOMPARE(note(1), QString());
    // The chart view is looked up by name and must not exist, so a view created but left empty
    // would fail too.
    QVERIFY(!child<ZNChartView>(tab == 0 ? "chartViewTrafficBar" : "chartViewAreaLine"));
    QCOMPARE(child<ZNTableView>(tab == 0 ? "widgetTrafficTable" : "widgetAreaTable")->getRowCount(), 0);
    // The export of a failing search leaves an existing workbook as it was.
    const QString path = m_dir.filePath(QStringLiteral("kept%1.xlsx").arg(QTest::currentDataTag()));
    {
        // The inner block closes the file, which writes "kept" to disk before the export gets the
        // same path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    QVERIFY(!search(tab, tab == 0 ? "pushButtonTrafficExport" : "pushButtonAreaExport"));
    QCOMPARE(note(1), QString());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("kept"));
}

// Supplies main() with the QApplication that widgets need. The moc file is included below it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_AreaPeopleStatistics)
#include "tst_areapeoplestatistics.moc"

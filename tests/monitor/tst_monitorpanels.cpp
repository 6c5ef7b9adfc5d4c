// The dashboard of the monitoring screen: its series and refresh schedule
// without widgets, the selectors and panels as an operator drives them, and
// the figures against the simulator.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/statistics/daxclientstatisticsmanager.h"
#include "clientlib/widgets/optionallabel.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/attendancemessages.h"
#include "message/monitormessages.h"
#include "message/simcontrolmessages.h"
#include "message/statisticsmessages.h"
#include "message/telvarerrorcode.h"
#include "monitor/integratedmonitoringmapwidget.h"
#include "monitor/models/monitorstatistics.h"
#include "monitor/panels/comprehensiveattendance.h"
#include "monitor/panels/daystatisticchart.h"
#include "monitor/panels/hourpersoncarstatistic.h"
#include "monitor/panels/daystatisticdropdownbox.h"
#include "monitor/panels/labeldynamicswitch.h"
#include "monitor/panels/rangestatisticswidget.h"
#include "monitor/panels/selectortext.h"
#include "monitor/panels/snapstatistics.h"
#include "dm/userrecords.h"
#include "sdk/daxsdk.h"
#include "dm/airecords.h"
#include "sim/handlers/user.h"
#include "sim/records/aicollections.h"
#include "sim/simcoreregistry.h"
#include "sim/simserver.h"
#include "sim/records/snapcollections.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "sim/store/simtable.h"
#include "util/wallclock.h"
#include "tests/support/simfixture.h"

#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QValueAxis>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

namespace {

// Builds one row of an alarm answer as the series functions receive it: the text is the day label
// that decides where the count lands, so a test can pass a repeated or out-of-range day just by
// its string.
AlarmStatisticsRecord alarm(const QString &label, int count)
{
    AlarmStatisticsRecord r;
    r.text = label.toStdString();
    r.count = count;
    return r;
}

// Builds one row of a snapshot answer. The pairs are target type first, count second, and several
// pairs share the row's label, which is a date for the daily series or a date and hour for the
// hourly one.
OrgaSnapSamplesRecord samples(const QString &label, std::vector<std::pair<int, int>> items)
{
    OrgaSnapSamplesRecord r;
    r.text = label.toStdString();
    for (const auto &[type, count] : items) {
        SnapSampleCount s;
        s.target_type = type;
        s.count = count;
        r.samples.push_back(s);
    }
    return r;
}

// A fixed day keeps the expected labels literal: the seven-day window runs from 2026-12-23 to
// 2026-12-29. It sits near the year's end, so adding three days moves the window's last day to
// 2027-01-01 and tests the labels across the change of year.
const QDate kToday(2026, 12, 29);

} // namespace

// The slots run in the order declared and share one simulator and one administrator session. A
// test that changes a role, a simulator switch, the language or the date format therefore has to
// put it back, or the tests after it start from other conditions.
class tst_MonitorPanels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void seriesFromAnswers();
    void refreshSchedule();
    void dropDownBoxSignals();
    void selectorElisionAndMarkup();
    void dayChartLabelsAndVisibility();
    void personCarLegendsReadAsNouns_data();
    void personCarLegendsReadAsNouns();
    void countAxesReadEachCountOnce_data();
    void countAxesReadEachCountOnce();
    void rangeRowsByContainerHeight_data();
    void rangeRowsByContainerHeight();
    void rangeTitleNamesItsFigures();
    void deletedOrganisationFallsBackToRoot();
    void groupChoiceAndLanguageChange();
    void pushShowsFiguresAndStalePushIgnored();
    void todaysSnapshotsCountEachPassOnce();
    void pushHeldTimesOut();
    void simulatorRefusals();
    void monitoringOnlyUserAsksTheScreensRanges_data();
    void monitoringOnlyUserAsksTheScreensRanges();
    void groupFiguresKeepToTheLibrariesSeen();

private:
    // Sends one named switch with its value to the simulator through the administrator's session
    // and returns the call's result code. Callers compare it with 0; the response body is dropped.
    int control(const std::string &action, int value);
    // Gives the library clerk's role (7) these pages; the ones it had.
    std::vector<int> setClerkPages(const std::vector<int> &pages);
    std::unique_ptr<SimFixture> m_fixture;
    // The administrator's session handle, positive once initTestCase() has signed in. The tests
    // send requests with it directly when they need rights the clerk lacks.
    int m_admin = 0;
};

void tst_MonitorPanels::initTestCase()
{
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    // The handle has to be positive before a test may run. A failure here in initTestCase() makes
    // Qt Test skip the test functions, so they need not check the sign-in again.
    m_admin = m_fixture->startSignedIn();
    QVERIFY2(m_admin > 0, qPrintable(m_fixture->error()));
}

void tst_MonitorPanels::cleanupTestCase()
{
    m_fixture.reset();
}

int tst_MonitorPanels::control(const std::string &action, int value)
{
    TelvarSimControlRequestMessage req;
    req.set_action(action);
    req.set_value(value);
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_admin, req, resp);
}

// Swaps the page list of role 7 in the simulator's store and hands back the former list. A caller
// keeps that list and passes it in again at its end, which makes the same function serve for both
// the change and the restore.
std::vector<int> tst_MonitorPanels::setClerkPages(const std::vector<int> &pages)
{
    std::vector<int> before;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        // The role is copied, edited and written back through update(), not changed in place. Role
        // 7 has to be in the demo data, since the result of find() is dereferenced at once.
        TelvarRole clerk = *roles.find(7);
        before = clerk.menu_privilege_ids;
        clerk.menu_privilege_ids = pages;
        roles.update(clerk);
    });
    return before;
}

void tst_MonitorPanels::seriesFromAnswers()
{
    // Days: labels outside the seven are skipped, repeated labels add up.
    const auto alarms = monitorstats::alarmsByDay(
            {alarm("2026-12-29", 3), alarm("2026-12-29", 4), alarm("2026-12-22", 9), alarm("2026-12-23", 1),
             alarm("2026-12-30", 5)},
            kToday);
    // The keys must match dayKeys() in content and order, so days without a row are present too:
    // the input names only two days of the window.
    QCOMPARE(alarms.keys(), monitorstats::dayKeys(kToday));
    // Two rows carry this day, and 3 + 4 gives 7; had the second replaced the first, the value
    // would be 4.
    QCOMPARE(alarms.value("2026-12-29"), 7.0);
    QCOMPARE(alarms.value("2026-12-23"), 1.0);
    // The total catches rows that slipped in under another key. It is 7 + 1 = 8; counting the 9 of
    // the day before the window would give 17, and the 5 of the day after it would give 13.
    QCOMPARE(std::accumulate(alarms.begin(), alarms.end(), 0.0), 8.0);
    // An empty answer gives zeros, not the counts of before.
    const auto none = monitorstats::alarmsByDay({}, kToday);
    QCOMPARE(none.size(), 7);
    QCOMPARE(std::accumulate(none.begin(), none.end(), 0.0), 0.0);

    // Items of type 1 are not counted; 2 persons, 4 cars.
    monitorstats::Series persons, cars;
    monitorstats::personsCarsByDay({samples("2026-12-28", {{2, 5}, {4, 2}, {1, 100}})}, kToday, persons, cars);
    // Of the one row's three items, type 2 goes to persons and type 4 to cars. The 100 of type 1
    // is large on purpose, so that a leak into either series would be plain.
    QCOMPARE(persons.value("2026-12-28"), 5.0);
    QCOMPARE(cars.value("2026-12-28"), 2.0);
    QCOMPARE(std::accumulate(persons.begin(), persons.end(), 0.0), 5.0);

    // Hours: the part after the date; a bad hour label is skipped.
    monitorstats::personsCarsByHour({samples("2026-12-29 07", {{2, 3}}), samples("2026-12-29 7", {{2, 50}}),
                                     samples("2026-12-29 24", {{4, 50}}), samples("2026-12-29 23", {{4, 1}})},
                                    persons, cars);
    // The two series still held seven day keys from the call above. A size of exactly 24 shows
    // that the hourly call starts them afresh instead of adding hours to the days.
    QCOMPARE(persons.size(), 24);
    QCOMPARE(persons.value("07"), 3.0);
    // Just the 3 of hour "07" remains. The 50 under "7" is dropped because the hour lacks its
    // leading zero, and for cars the 50 under "24" is dropped because the hours end at 23, which
    // leaves 1.
    QCOMPARE(std::accumulate(persons.begin(), persons.end(), 0.0), 3.0);
    QCOMPARE(std::accumulate(cars.begin(), cars.end(), 0.0), 1.0);
    QCOMPARE(cars.value("23"), 1.0);
}

void tst_MonitorPanels::refreshSchedule()
{
    // The schedule is driven in pairs: tick() advances the counters, then begin() takes the
    // current day and says which data is due. No real time passes, so the test can walk through
    // 120 steps at once.
    monitorstats::RefreshSchedule s;
    auto due = s.begin(kToday);
    QVERIFY(due.days && due.hours); // the first refresh fetches everything
    // Ticks 1 to 119 must ask for nothing. The tick after the loop is the 120th and makes the
    // hourly data due, while the daily data waits longer.
    for (int i = 1; i < 120; ++i) {
        s.tick();
        due = s.begin(kToday);
        QVERIFY2(!due.hours && !due.days, qPrintable(QString::number(i)));
    }
    s.tick();
    due = s.begin(kToday);
    QVERIFY(due.hours);
    QVERIFY(!due.days);
    // Asking for the hourly data restarts its counter. The day counter is not touched here, as the
    // 125 further down shows.
    QCOMPARE(s.hourCount(), 0);
    // A forced refresh fetches both and leaves the counters running.
    for (int i = 0; i < 5; ++i)
        s.tick();
    s.force();
    due = s.begin(kToday);
    QVERIFY(due.hours && due.days);
    // Forcing does not reset the counters: five ticks have passed since the hourly reset, and the
    // day counter stands at 119 + 1 + 5 = 125. A forced refresh thus does not postpone the next
    // regular one.
    QCOMPARE(s.hourCount(), 5);
    QCOMPARE(s.dayCount(), 125);
    // The force flag is used up by the begin() that answered it. If it stayed set, the refreshes
    // after it would fetch everything again.
    QVERIFY(!s.forced());
    // Midnight: the new day's first refresh fetches both.
    s.tick();
    due = s.begin(kToday.addDays(1));
    QVERIFY(due.hours && due.days);
    // The change of date resets the day counter, so the next tick on the same new day finds no
    // daily data due.
    QCOMPARE(s.dayCount(), 0);
    s.tick();
    QVERIFY(!s.begin(kToday.addDays(1)).days);
}

void tst_MonitorPanels::dropDownBoxSignals()
{
    DayStatisticDropDownBox box;
    QSignalSpy alarms(&box, &DayStatisticDropDownBox::sig_radioButtonAlarmClicked);
    QSignalSpy personCar(&box, &DayStatisticDropDownBox::sig_radioButtonPersonCarClicked);
    QSignalSpy autoSwitch(&box, &DayStatisticDropDownBox::sig_checkBoxAutoSwitchClicked);
    box.setItemTextKeys(QStringLiteral("TK_Alarm"), QStringLiteral("TK_PersonCarFlow"));
    auto *alarm = box.findChild<QRadioButton *>(QStringLiteral("radioButtonAlarm"));
    auto *person = box.findChild<QRadioButton *>(QStringLiteral("radioButtonPersonCar"));
    auto *check = box.findChild<QCheckBox *>(QStringLiteral("checkBoxAutoSwitch"));
    // The children are looked up by object name, and findChild() gives null when a name does not
    // match. This check stops the test before such a pointer is used, so renaming a widget in the
    // form shows up here.
    QVERIFY(alarm && person && check);
    QCOMPARE(person->text(), QStringLiteral("Person/vehicle flow"));
    // The checked item clicked again reports nothing.
    alarm->click();
    // The alarm item starts out checked, so clicking it changes nothing and must stay silent. A
    // signal here would make the listener switch to what it already shows.
    QCOMPARE(alarms.count(), 0);
    person->click();
    QCOMPARE(personCar.count(), 1);
    QVERIFY(!alarm->isChecked());
    // Checking the item from code reports like a click when the state really changes. The second
    // identical call leaves the count at 1, so a caller may set the state repeatedly without
    // causing repeated signals.
    box.setAlarmChecked(true);
    QCOMPARE(alarms.count(), 1);
    box.setAlarmChecked(true);
    QCOMPARE(alarms.count(), 1);
    check->click();
    check->click();
    QCOMPARE(autoSwitch.count(), 2);
    // The box starts checked, so the first click reports false and the second true. The signal
    // carries the new state, not the one before the click.
    QCOMPARE(autoSwitch.at(0).at(0).toBool(), false);
    QCOMPARE(autoSwitch.at(1).at(0).toBool(), true);

    LabelDynamicSwitch strip;
    QSignalSpy clicked(&strip, &LabelDynamicSwitch::sig_buttonClicked);
    strip.findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    strip.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    // The two buttons share one signal and differ in its argument: pushButton_2 sends false and
    // pushButton sends true.
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(0).at(0).toBool(), false);
    QCOMPARE(clicked.at(1).at(0).toBool(), true);
    strip.moveIndicator(true);
    // The position is polled, since the indicator need not have arrived when moveIndicator()
    // returns. The test waits for the final geometry and does not look at the steps between.
    QTRY_COMPARE(strip.indicator()->geometry(), QRect(124, 5, 24, 10));
}

void tst_MonitorPanels::selectorElisionAndMarkup()
{
    QLabel label;
    // Widths are measured with the label's own font, because the limit is in pixels and the number
    // of letters that fits depends on the font of the machine running the test.
    const QFontMetrics metrics(label.font());
    // A name exactly 80 px wide is shown whole; one 81 px wide is elided.
    QString name;
    // Letters are added while one more still fits, which gives the longest such name within 80 px.
    // With an "i" of 3 px this stops at 26 letters, 78 px, as a 27th would make 81.
    while (metrics.horizontalAdvance(name + QLatin1Char('i')) <= 80)
        name += QLatin1Char('i');
    QString name80 = name;
    while (metrics.horizontalAdvance(name80) < 80)
        name80 += QLatin1Char(' ');
    QString shown = monitorpanels::setSelectorText(&label, name);
    QCOMPARE(shown, name);
    QString wider = name;
    // This name grows until it first exceeds the limit, so it is too wide by less than one "W".
    // The shortened text must fit again, and the tooltip keeps the whole name for the operator.
    while (metrics.horizontalAdvance(wider) <= 80)
        wider += QLatin1Char('W');
    shown = monitorpanels::setSelectorText(&label, wider);
    QVERIFY(shown != wider);
    QVERIFY(metrics.horizontalAdvance(shown) <= 80);
    QCOMPARE(label.toolTip(), wider);
    // Markup in a name is shown as the characters it is made of.
    const QString markup = QStringLiteral("<b>Gate</b>");
    monitorpanels::setSelectorText(&label, markup, 500);
    QVERIFY(label.text().startsWith(QStringLiteral("&lt;b&gt;Gate")));
    // selectorName() must undo what setSelectorText() did to the label's text. Code that reads a
    // name back from a selector has to go through it, or it would get the escaped characters.
    QCOMPARE(monitorpanels::selectorName(label.text()), markup);
}

void tst_MonitorPanels::dayChartLabelsAndVisibility()
{
    // The chart sits in view and view in container. The middle widget is needed because the
    // chart's visibility follows the height of the outer one, which the end of this test resizes.
    QWidget container;
    QWidget view(&container);
    DayStatisticChart chart(&view);
    // Gives the same value to each of the seven days that end at the given day, so a chart is fed
    // a full series whose labels depend on the date alone.
    const auto week = [](const QDate &today, double alarmsEach) {
        monitorstats::Series s;
        for (const QString &k : monitorstats::dayKeys(today))
            s.insert(k, alarmsEach);
        return s;
    };
    chart.updateStatistics(week(kToday, 0), week(kToday, 2), week(kToday, 1));
    QCOMPARE(chart.dayLabels().size(), 7);
    QCOMPARE(chart.dayLabels().first(), QStringLiteral("12-23"));
    QCOMPARE(chart.dayLabels().last(), QStringLiteral("Today"));
    // No alarms: no bars and an axis of 0 to 100.
    QCOMPARE(chart.alarmSet()->count(), 0);
    QCOMPARE(chart.alarmValueAxis()->max(), 100.0);
    QCOMPARE(chart.personSet()->count(), 7);
    // Three days later the labels follow the keys.
    chart.updateStatistics(week(kToday.addDays(3), 1), week(kToday.addDays(3), 0), week(kToday.addDays(3), 0));
    // The window now runs from 2026-12-26 to 2027-01-01. Index 5 is the day before today, 12-31,
    // and the last place reads "Today" instead of the date.
    QCOMPARE(chart.dayLabels().first(), QStringLiteral("12-26"));
    QCOMPARE(chart.dayLabels().at(5), QStringLiteral("12-31"));
    QCOMPARE(chart.dayLabels().last(), QStringLiteral("Today"));
    // The roles are swapped against the first update: persons are zero and alarms are not. It
    // shows that bars from an earlier update are cleared and that an emptied set fills again.
    QCOMPARE(chart.personSet()->count(), 0);
    QCOMPARE(chart.alarmSet()->count(), 7);
    // The days read in the operator's date format, without the year.
    AppConfigTimeFormat dayFirst = AppConfigHelper::instance()->getTimeFormatConfig();
    // The format belongs to the application-wide configuration, so the former value is kept to be
    // written back for the later tests.
    const AppConfigTimeFormat before = dayFirst;
    dayFirst.TimeFormat = QStringLiteral("dd-MM-yyyy hh:mm:ss");
    QVERIFY(AppConfigHelper::instance()->setTimeFormatConfig(dayFirst));
    chart.updateStatistics(week(kToday.addDays(3), 1), week(kToday.addDays(3), 0), week(kToday.addDays(3), 0));
    // The format goes back before the comparisons, because a failing QCOMPARE leaves the function
    // and would skip a later restore. The labels were already built by the update above and keep
    // the day-first form.
    QVERIFY(AppConfigHelper::instance()->setTimeFormatConfig(before));
    QCOMPARE(chart.dayLabels().first(), QStringLiteral("26-12"));
    QCOMPARE(chart.dayLabels().at(5), QStringLiteral("31-12"));

    QSignalSpy hidden(&chart, &DayStatisticChart::sig_isWidgetHide);
    container.resize(1200, 919);
    chart.slotResizeWidget();
    // The limit lies between 919 and 920: at 920 the chart shows. The signal's argument is true
    // for hidden, and it has to agree with the widget's own state.
    QCOMPARE(hidden.last().at(0).toBool(), true);
    QVERIFY(chart.isHidden());
    container.resize(1200, 920);
    chart.slotResizeWidget();
    QCOMPARE(hidden.last().at(0).toBool(), false);
    QVERIFY(!chart.isHidden());
}

void tst_MonitorPanels::personCarLegendsReadAsNouns_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("legend");
    QTest::newRow("English") << QStringLiteral("en") << QStringList{QStringLiteral("Person"), QStringLiteral("Vehicle")};
    QTest::newRow("Chinese") << QStringLiteral("zh_CN")
                             << QStringList{QString::fromUtf8("人"), QString::fromUtf8("车")};
}

void tst_MonitorPanels::personCarLegendsReadAsNouns()
{
    // Both person/vehicle charts name their sets as a legend, as nouns side
    // by side, in whichever language is chosen after they were drawn.
    QFETCH(QString, language);
    QFETCH(QStringList, legend);
    QWidget container;
    QWidget view(&container);
    HourPersonCarStatistic hours(&view);
    DayStatisticChart days(&view);
    monitorstats::Series byHour, week;
    byHour.insert(QStringLiteral("09"), 3);
    for (const QString &k : monitorstats::dayKeys(kToday))
        week.insert(k, 1);
    hours.updateStatistics(byHour, byHour);
    days.updateStatistics(week, week, week);
    // The language changes after both charts hold data, so texts fixed at drawing time would show
    // up as the old ones.
    AppLanguageTr::setLanguage(language);
    // The event is sent to the two widgets by hand. sendEvent() returns after the widget has
    // handled it, so the legends can be read straight away without waiting.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&hours, &change);
    QCoreApplication::sendEvent(&days, &change);
    // Reads the legend as the operator sees it, marker by marker in the chart's order. The
    // comparison therefore covers the order of persons and vehicles as well as the words.
    const auto shown = [](QtCharts::QChartView *view) {
        QStringList labels;
        for (const QtCharts::QLegendMarker *marker : view->chart()->legend()->markers())
            labels << marker->label();
        return labels;
    };
    const QStringList hourLegend = shown(hours.hourChartView());
    const QStringList dayLegend = shown(days.personCarChartView());
    // English returns before the comparisons, so that a failure in the Chinese row does not leave
    // the language changed for the later tests that compare English texts.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QCOMPARE(hourLegend, legend);
    QCOMPARE(dayLegend, legend);
}

void tst_MonitorPanels::countAxesReadEachCountOnce_data()
{
    QTest::addColumn<int>("most");
    for (const int most : {1, 2, 3, 7, 45, 451})
        QTest::addRow("most %d", most) << most;
}

void tst_MonitorPanels::countAxesReadEachCountOnce()
{
    // The charts' count axes label their ticks as whole numbers: each tick
    // stands on one, so no label reads twice ("2 1 0 0" for counts up to 2),
    // and the axis reaches the largest count.
    QFETCH(int, most);
    QWidget container;
    QWidget view(&container);
    HourPersonCarStatistic hours(&view);
    DayStatisticChart days(&view);
    monitorstats::Series byHour, cars;
    byHour.insert(QStringLiteral("09"), most);
    byHour.insert(QStringLiteral("10"), 1);
    hours.updateStatistics(byHour, cars);
    monitorstats::Series week;
    for (const QString &k : monitorstats::dayKeys(kToday))
        week.insert(k, 1);
    // Inserting under an existing key replaces the value: today gets the row's count while the six
    // days before it keep 1.
    week.insert(monitorstats::dayKeys(kToday).last(), most);
    days.updateStatistics(week, week, monitorstats::Series());
    for (const QtCharts::QValueAxis *axis : {hours.countAxis(), days.alarmValueAxis(), days.personCarValueAxis()}) {
        QVERIFY(axis->max() >= most);
        // At least two ticks are required, which also keeps the divisor below from being zero.
        // Five is the upper limit, so a large count such as 451 needs wider steps and not more
        // ticks.
        QVERIFY(axis->tickCount() >= 2 && axis->tickCount() <= 5);
        QStringList labels;
        for (int i = 0; i < axis->tickCount(); ++i) {
            // Works out where tick i stands from the axis's ends. An axis from 0 to 4 with five
            // ticks gives 0, 1, 2, 3 and 4; one from 0 to 2 with five ticks would give 0.5 at the
            // second and fail.
            const double value = axis->min() + i * (axis->max() - axis->min()) / (axis->tickCount() - 1);
            QVERIFY2(std::abs(value - std::round(value)) < 1e-9, qPrintable(QString::number(value)));
            labels << QString::number(qint64(value));
        }
        // removeDuplicates() returns how many entries it took out, so 0 means that no two ticks
        // share a label.
        QCOMPARE(labels.removeDuplicates(), 0);
    }
}

void tst_MonitorPanels::rangeRowsByContainerHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("shown");
    // The rows sit on both sides of the limit: 684 is the last height that hides the lower rows
    // and 685 the first that shows them.
    QTest::newRow("684") << 684 << false;
    QTest::newRow("685") << 685 << true;
    QTest::newRow("700") << 700 << true;
}

void tst_MonitorPanels::rangeRowsByContainerHeight()
{
    QFETCH(int, height);
    QFETCH(bool, shown);
    QWidget container;
    QWidget view(&container);
    RangeStatisticsWidget range(&view);
    container.resize(1200, height);
    // The day chart hidden (a low map area): the rows follow the height.
    range.slotwidgetDayStatisticsHide(true);
    QCOMPARE(range.lowerRowsShown(), shown);
    // A resize without a change of height must come to the same decision as the hiding of the day
    // chart did, so both ways in are checked against one expectation.
    range.slotResizeWidget();
    QCOMPARE(range.lowerRowsShown(), shown);
    // Full screen (the container becomes the screen) shows them, and they
    // stay when the chart shows again.
    container.resize(1600, 1000);
    // The test stands in for the screen by resizing the container first and then reporting the new
    // state. In the 684 row this is what brings the lower rows back.
    range.slotFullScreenStateChange(true);
    range.slotwidgetDayStatisticsHide(false);
    QVERIFY(range.lowerRowsShown());
}

void tst_MonitorPanels::rangeTitleNamesItsFigures()
{
    // The organisation's devices, snapshots and warnings: the area's
    // statistics (the key the people counting's stay tab shares).
    QWidget container;
    QWidget view(&container);
    RangeStatisticsWidget range(&view);
    QCOMPARE(range.findChild<QLabel *>(QStringLiteral("labelTitle"))->text(), QStringLiteral("Area statistics"));
}

void tst_MonitorPanels::deletedOrganisationFallsBackToRoot()
{
    QWidget container;
    QWidget view(&container);
    RangeStatisticsWidget range(&view);
    const TelvarGroup root = range.getCurrentOrga();
    // A child organisation chosen in the tree (a right click chooses too).
    QVector<NODE> nodes;
    range.orgaTree()->getAllItemData(nodes);
    // Takes the first organisation other than the root. The tree also holds nodes of other types,
    // so the type is tested along with the id.
    const auto child = std::find_if(nodes.begin(), nodes.end(),
                                    [&](const NODE &n) { return n.type == NodeTypeOrganisation && n.id != root.get_id(); });
    QVERIFY(child != nodes.end());
    QSignalSpy chosen(&range, &RangeStatisticsWidget::sigCurChoosedOrgaChanged);
    const QModelIndex index = range.orgaTree()->indexOfUid(child->uid);
    range.orgaTree()->scrollTo(index);
    // The tree is shown first so that its being hidden afterwards proves that the choice closed
    // it.
    range.orgaTree()->show();
    emit range.orgaTree()->treeItemRightClicked(*child);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(range.getCurrentOrga().get_id(), child->id);
    QVERIFY(range.orgaTree()->isHidden());
    // The chosen organisation is deleted: the panel goes back to the root.
    TelvarGroup gone = range.getCurrentOrga();
    // Only the client is told of the deletion; no request goes to the simulator, so its store
    // keeps the organisation. The panel's record was copied beforehand because the current
    // organisation changes while this signal is handled.
    emit SessionDevices::notices()->signalOrgaInfoChanged(gone, TelvarOperatorDelete);
    QCOMPARE(range.getCurrentOrga().get_id(), root.get_id());
    // The fallback counts as a change of choice and is announced with the root, so listeners
    // follow it as they would follow a click.
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.last().at(0).value<TelvarGroup>().get_id(), root.get_id());
    // Put the tree's node back for the tests after this one.
    emit SessionDevices::notices()->signalOrgaInfoChanged(gone, TelvarOperatorAdd);
}

void tst_MonitorPanels::groupChoiceAndLanguageChange()
{
    ComprehensiveAttendance panel;
    QSignalSpy changed(&panel, &ComprehensiveAttendance::sig_attendanceGroupChanged);
    QSignalSpy loaded(&panel, &ComprehensiveAttendance::groupsLoaded);
    // The groups arrive through the event loop after the panel is built. The tree and the current
    // choice can be read once this signal has come, not before.
    QVERIFY(loaded.wait(10000));
    NODE root;
    QVERIFY(panel.getTreeView()->getRootItemData(root));
    QCOMPARE(panel.getCurGroupIDList(), ComprehensiveAttendance::DetailGroupIDList{root.id});
    QVector<NODE> nodes;
    panel.getTreeView()->getAllItemData(nodes);
    QVERIFY(nodes.size() > 1);
    const NODE other = nodes.at(1);
    // The label opens the tree; a click on a group chooses it and closes it.
    auto *label = panel.findChild<OptionalLabel *>(QStringLiteral("labelAttendanceGroup"));
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!panel.getTreeView()->isHidden());
    // Drops the signals from loading, so the count below belongs to the click on the group alone.
    changed.clear();
    emit panel.getTreeView()->signalNodeClicked(other);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).value<ComprehensiveAttendance::DetailGroupIDList>(),
             ComprehensiveAttendance::DetailGroupIDList{other.id});
    QVERIFY(panel.getTreeView()->isHidden());
    // The tooltip takes the escaped name, since Qt would otherwise render markup in it as rich
    // text.
    QCOMPARE(label->toolTip(), other.name.toHtmlEscaped());
    // The visible text may be shortened to fit the label, so just the first three characters are
    // compared; the tooltip above covers the full name.
    QVERIFY(monitorpanels::selectorName(panel.getCurGroupName()).startsWith(other.name.left(3)));
    // A language change returns the choice to the root.
    loaded.clear();
    QEvent change(QEvent::LanguageChange);
    // The language change makes the panel load its groups anew. The spy was emptied before it, and
    // the wait asks for a fresh signal before the choice is read.
    QCoreApplication::sendEvent(&panel, &change);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(panel.getCurGroupIDList(), ComprehensiveAttendance::DetailGroupIDList{root.id});
    QCOMPARE(changed.last().at(0).value<ComprehensiveAttendance::DetailGroupIDList>(),
             ComprehensiveAttendance::DetailGroupIDList{root.id});
}

void tst_MonitorPanels::pushShowsFiguresAndStalePushIgnored()
{
    QWidget container;
    container.resize(1600, 1000);
    // The container owns the view through the parent link and deletes it at the end of the test,
    // so there is no delete here.
    auto *view = new IntegratedMonitoringMapWidget(&container);
    auto *range = qobject_cast<RangeStatisticsWidget *>(view->rangeStatisticsWidget);
    auto *snaps = qobject_cast<SnapStatistics *>(view->snapStatistics);
    QVERIFY(range && snaps);
    auto *online = range->findChild<QLabel *>(QStringLiteral("labelOnlineValue"));
    // The label is empty until the first figures arrive, so a non-empty text marks the arrival.
    // Before that, the comparisons below would have nothing to read.
    QTRY_VERIFY_WITH_TIMEOUT(!online->text().isEmpty(), 10000);
    QCOMPARE(view->devSnapStatistics().get_orga_id(), range->getCurrentOrga().get_id());
    QVERIFY(view->devSnapStatistics().get_online_devices() > 0);
    QCOMPARE(online->text(), QString::number(view->devSnapStatistics().get_online_devices()));
    QCOMPARE(snaps->findChild<QLabel *>(QStringLiteral("labelPersonValue"))->text(),
             QString::number(view->devSnapStatistics().get_person_snaps()));
    QTRY_VERIFY_WITH_TIMEOUT(!view->isRefreshing(), 10000);
    // The timer runs while the view waits for the push. Once the refresh is over it has to be
    // stopped, or it would later end a wait that no longer exists.
    QVERIFY(!view->notifyTimer()->isActive());

    // A push for another organisation changes nothing.
    ST_MSGCenterDetectionDevAndSnapStatistics other;
    other.orga_id = range->getCurrentOrga().get_id() + 1000;
    other.online_devices = 987654;
    // The slot is called directly with figures for an organisation that is not chosen. The number
    // 987654 is picked to be unmistakable if it ever reached the label.
    view->slotProcessTelvarDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(other);
    QVERIFY(online->text() != QStringLiteral("987654"));

    // Day data was fetched: the day chart holds the seven days.
    auto *days = qobject_cast<DayStatisticChart *>(view->dayStatisticChart);
    QCOMPARE(days->dayLabels().size(), 7);
    QCOMPARE(view->alarmsByDay().size(), 7);
}

// A plate camera's car pass is stored as a vehicle snapshot and as a plate
// read of the same moment: today's snapshots count the pass once, so the
// figure is the day's persons and vehicles, its plates left out.
void tst_MonitorPanels::todaysSnapshotsCountEachPassOnce()
{
    // The demo's history follows the hours of a day: just after midnight, or
    // on a holiday's night, today may hold no pass yet. A few live passes of
    // persons and of plate cameras give the day each kind.
    const auto todays = [this](qint64 type) {
        long long n = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            SimRowQuery query;
            query.collection = simcollection::kStructSnap;
            // The bound is today's date without a time and there is no upper bound, so the query
            // covers the day from its start up to the newest snapshot.
            query.timeFrom = WallClock::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
            query.types = std::vector<qint64>{type};
            // Only totalCount is used, and it does not depend on the page size, so one row is the
            // least to fetch.
            query.pageSize = 1;
            n = store.queryPage(query).totalCount;
        });
        return n;
    };
    constexpr qint64 kPerson = 2, kPlate = 3, kVehicle = 4;
    // The live feeds are started only if one of the three types is missing, so on an ordinary day
    // the test runs on the stored history and spends no time waiting.
    if (todays(kPerson) == 0 || todays(kPlate) == 0 || todays(kVehicle) == 0) {
        QCOMPARE(control("live_targets", 20), 0);
        QCOMPARE(control("live_plates", 20), 0);
        QTRY_VERIFY_WITH_TIMEOUT(todays(kPerson) > 0 && todays(kPlate) > 0 && todays(kVehicle) > 0, 30000);
        // The feeds stop before the view is built. New passes arriving later would also carry over
        // into the tests that follow.
        QCOMPARE(control("live_targets", 0), 0);
        QCOMPARE(control("live_plates", 0), 0);
    }

    QWidget container;
    container.resize(1600, 1000);
    auto *view = new IntegratedMonitoringMapWidget(&container);
    auto *range = qobject_cast<RangeStatisticsWidget *>(view->rangeStatisticsWidget);
    QVERIFY(range);
    auto *shown = range->findChild<QLabel *>(QStringLiteral("labelSnapValue"));
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->text().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!view->isRefreshing(), 10000);
    // A copy is taken so that the comparisons below use the figures of one push, even if another
    // one arrives.
    const ST_MSGCenterDetectionDevAndSnapStatistics figures = view->devSnapStatistics();
    QVERIFY2(figures.get_plate_snaps() > 0 && figures.get_car_snaps() > 0 && figures.get_person_snaps() > 0,
             "the demo has persons, vehicles and plate reads today");
    // With 10 persons, 4 vehicles and 3 plate reads the figure has to be 14, not 17. The check
    // above that all three are positive matters: with no plates today, both ways of counting would
    // agree.
    QCOMPARE(figures.get_today_snaps(), figures.get_person_snaps() + figures.get_car_snaps());
    QCOMPARE(shown->text(), QString::number(figures.get_person_snaps() + figures.get_car_snaps()));
}

void tst_MonitorPanels::pushHeldTimesOut()
{
    // The simulator keeps back the push from here on, which leaves the view waiting with its timer
    // running. The last line releases it again for the later tests.
    QCOMPARE(control("monitor_hold_push", 1), 0);
    QWidget container;
    auto *view = new IntegratedMonitoringMapWidget(&container);
    QTRY_VERIFY_WITH_TIMEOUT(view->notifyTimer()->isActive(), 10000);
    auto *online = view->rangeStatisticsWidget->findChild<QLabel *>(QStringLiteral("labelOnlineValue"));
    // The wait runs out: the figures stay as they were (none yet).
    view->notifyTimer()->setInterval(1);
    // Starting the timer again with an interval of 1 ms lets the wait run out at once, instead of
    // after the view's regular time.
    view->notifyTimer()->start();
    QTRY_VERIFY(!view->notifyTimer()->isActive());
    QVERIFY(online->text().isEmpty());
    QCOMPARE(control("monitor_hold_push", 0), 0);
}

void tst_MonitorPanels::simulatorRefusals()
{
    struct Case
    {
        const char *name;
        int orgaId;
        int userId;
        int code;
    };
    const int root = SessionDevices::getOrgaList().front().get_id();
    // The first two cases isolate one bad value each: a foreign user with a valid organisation,
    // then an unknown organisation with the user left unset. The last shows that an unset user is
    // accepted for the session's own organisation.
    const Case cases[] = {
            {"another user", root, 4242, TelvarError::NoRight},
            {"unknown organisation", 987654, telvar::kUnsetInt, TelvarError::NoRight},
            {"own", root, telvar::kUnsetInt, 0},
    };
    for (const Case &c : cases) {
        TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage req;
        req.orga_id = c.orgaId;
        req.user_id = c.userId;
        TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), c.code);
    }
    TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage att;
    att.setBeginTime("2026-12-29 10:00:00");
    att.setEndTime("2026-12-29 11:00:00");
    TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage attResp;
    // The hour between begin and end is what gets this request refused: the figures are for a
    // single moment, and the same request passes below once both times are equal.
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, att, attResp), int(TelvarError::InvalidParam));
    att.setEndTime("2026-12-29 10:00:00");
    att.setDetailGroupIDList({987654});
    // The times are valid now, so the refusal comes from the unknown group. An empty list in the
    // next request names no group and is accepted.
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, att, attResp), int(TelvarError::NoRight));
    att.setDetailGroupIDList({});
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, att, attResp), 0);
}

void tst_MonitorPanels::monitoringOnlyUserAsksTheScreensRanges_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("fromDays");
    QTest::addColumn<QString>("fromTime");
    QTest::addColumn<int>("code");
    // A start six days back gives seven days, as both ends count. The rows after it go beyond what
    // the screen asks for: thirty days back with the same unit, and then a coarser unit.
    QTest::newRow("the seven days") << 2 << -6 << QString() << 0;
    QTest::newRow("today by hour") << 3 << 0 << QStringLiteral(" 00:00:00") << 0;
    QTest::newRow("a month by day") << 2 << -30 << QString() << int(TelvarError::InvalidParam);
    QTest::newRow("by month") << 1 << -6 << QString() << int(TelvarError::InvalidParam);
}

void tst_MonitorPanels::monitoringOnlyUserAsksTheScreensRanges()
{
    QFETCH(int, unit);
    QFETCH(int, fromDays);
    QFETCH(QString, fromTime);
    QFETCH(int, code);
    // The library clerk's role (7), given the monitoring screen alone.
    const std::vector<int> before = setClerkPages({45});
    // The clerk signs in after the role has been changed, so the session is made with the
    // monitoring page as its only one.
    const int h = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(h >= 1);
    const QDate today = WallClock::currentDate();
    const std::string start = today.addDays(fromDays).toString(QStringLiteral("yyyy-MM-dd")).toStdString()
            + fromTime.toStdString();
    // The hourly range ends at the present moment and the daily one at today's date. On 2026-12-29
    // the seven days are sent as 2026-12-23 to 2026-12-29, without times.
    const std::string end = unit == 3 ? WallClock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString()
                                      : today.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    TelvarGetSnapDetailSamplesOfOrgaRequestMessage samples;
    samples.start_time = start;
    samples.end_time = end;
    samples.time_unit = unit;
    TelvarGetAlarmStatisticsOfOrgaRequestMessage alarms;
    alarms.start_time = start;
    alarms.end_time = end;
    alarms.time_unit = unit;
    // The clerk's own organisation is the first the clerk sees.
    TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage status;
    int orga = 0;
    // The organisation is read from the clerk's user record in the store, so the test does not
    // depend on a fixed id. It stays 0 if there is no such user.
    m_fixture->sim().runTables([&](SimTables &store) {
        const TelvarUser *clerk = store.table<TelvarUser>(simcollection::kUser).findFirst(
                [](const TelvarUser &u) { return u.get_user_name() == "clerk"; });
        orga = clerk ? clerk->get_group_id() : 0;
    });
    samples.orga_id = alarms.orga_id = status.orga_id = orga;
    TelvarGetSnapDetailSamplesOfOrgaResponseMessage samplesResp;
    TelvarGetAlarmStatisticsOfOrgaResponseMessage alarmsResp;
    TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage statusResp;
    QCOMPARE(DAX_SendReqAndRecvResp(h, samples, samplesResp), code);
    QCOMPARE(DAX_SendReqAndRecvResp(h, alarms, alarmsResp), code);
    // The status request carries no range, so it has to succeed in all four rows, including those
    // whose ranges are refused.
    QCOMPARE(DAX_SendReqAndRecvResp(h, status, statusResp), 0);
    // Empty days and hours have records too: seven for the week, and for today one per hour begun.
    // At 14:30 that is hours 00 to 14, so 14 + 1 = 15.
    if (code == 0)
        QCOMPARE(samplesResp.records.size(), size_t(unit == 2 ? 7 : WallClock::currentTime().hour() + 1));
    DAX_Logout(h);
    setClerkPages(before);
}

// Person groups' figures count the face libraries the session sees: one
// it holds no right on refuses the whole request, whatever else it names.
void tst_MonitorPanels::groupFiguresKeepToTheLibrariesSeen()
{
    const std::vector<int> before = setClerkPages({45});
    int seen = 0;
    int unseen = 0;
    m_fixture->sim().run([&](SimServer &server) {
        SimStore &store = server.store();
        const TelvarUser *user = store.table<TelvarUser>(simcollection::kUser).findFirst(
                [](const TelvarUser &u) { return u.get_user_name() == "clerk"; });
        // Maps a library's id to the clerk's right on it. A library missing from the map and one
        // with the value 0 are both treated as unseen below.
        const std::map<int, int> rights = user ? simCore().libraryRights(store, user->get_id()) : std::map<int, int>();
        store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
            if (g.get_archive_group_type() != 1)
                return;
            const auto right = rights.find(g.get_id());
            // The reference points at whichever of the two variables fits this library, and it is
            // filled just while still 0. The loop thus ends with the first seen and the first
            // unseen library of type 1.
            int &pick = right != rights.end() && right->second != 0 ? seen : unseen;
            if (!pick)
                pick = g.get_id();
        });
    });
    QVERIFY(seen > 0 && unseen > 0);
    const int h = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(h >= 1);
    TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage req;
    // One string serves as begin and end, because the simulator refuses a request whose end lies
    // an hour after its begin.
    const std::string now = WallClock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    req.setBeginTime(now);
    req.setEndTime(now);
    TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage resp;
    req.setDetailGroupIDList({seen});
    QCOMPARE(DAX_SendReqAndRecvResp(h, req, resp), 0);
    QCOMPARE(resp.get_records().size(), size_t(1));
    QCOMPARE(resp.get_records().front().get_group_id(), seen);
    // The seen library was answered a moment ago, so the refusal is due to the unseen one beside
    // it. No partial answer is given for the library that is allowed.
    req.setDetailGroupIDList({seen, unseen});
    QCOMPARE(DAX_SendReqAndRecvResp(h, req, resp), int(TelvarError::NoRight));
    // The administrator sees both.
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    // The same request object goes out through the administrator's session, which shows that the
    // refusal depended on the session and not on the ids.
    QCOMPARE(resp.get_records().size(), size_t(2));
    DAX_Logout(h);
    setClerkPages(before);
}

QTEST_MAIN(tst_MonitorPanels)
#include "tst_monitorpanels.moc"

// What a time rule may be, without widgets: a drag step of each marker
// (clamps, the windows kept apart, the break's bounds), the next-day reading
// of a rule over midnight with the break corrections, and the editor's
// checks of its form.

#include "attendance/timerulerules.h"
#include "tests/attendance/attendancetestsupport.h"
#include "clientlib/i18n/applanguagetr.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <functional>

using attendancetest::dayRule;

namespace {

using Edit = std::function<void(ScheduleTimeRule &)>;

struct MoveCase
{
    int index;
    int minutes;
    bool breakOn;
    Edit before;   // the rule before the step, from dayRule()
    Edit expected; // what the step changes
};

timerules::RuleForm dayForm()
{
    timerules::RuleForm f;
    f.in = 510;
    f.out = 1080;
    f.beforeIn = 90;
    f.afterIn = 30;
    f.late = 1;
    f.beforeOut = 20;
    f.afterOut = 240;
    f.early = 1;
    f.noInHours = 3.5f;
    f.noOutHours = 3.5f;
    f.breakEnabled = true;
    return f;
}

using FormEdit = std::function<void(timerules::RuleForm &, ScheduleTimeRule &)>;

} // namespace

Q_DECLARE_METATYPE(MoveCase)
Q_DECLARE_METATYPE(FormEdit)

class tst_TimeRuleRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }

    void moveMarker_data()
    {
        QTest::addColumn<MoveCase>("c");
        const Edit none = [](ScheduleTimeRule &) {};
        QTest::newRow("0 clock-in later") << MoveCase{0, 60, true, none, [](auto &r) { r.clock_in_time = 570; }};
        QTest::newRow("0 clock-in window reaches the break")
                << MoveCase{0, 200, true, none, [](auto &r) { r.clock_in_time = 720 - 30 - 1; }};
        QTest::newRow("0 refused past the clock-out window, no break")
                << MoveCase{0, 600, false, none, none};
        QTest::newRow("0 clock-in window never before midnight")
                << MoveCase{0, -500, true, none, [](auto &r) { r.clock_in_time = 90; }};
        QTest::newRow("1 clock-out earlier") << MoveCase{1, -60, true, none, [](auto &r) { r.clock_out_time = 1020; }};
        QTest::newRow("1 clock-out window reaches the break")
                << MoveCase{1, -300, true, none, [](auto &r) { r.clock_out_time = 810 + 20 + 1; }};
        QTest::newRow("1 overnight, no break")
                << MoveCase{1, 600, false, none, [](auto &r) { r.clock_out_time = 1680; }};
        QTest::newRow("2 tolerance within the window")
                << MoveCase{2, 10, true, none, [](auto &r) { r.clock_in_time_delay = 11; }};
        QTest::newRow("2 tolerance stops at the window's end")
                << MoveCase{2, 100, true, none, [](auto &r) { r.clock_in_time_delay = 30; }};
        QTest::newRow("2 tolerance never negative")
                << MoveCase{2, -20, true, none, [](auto &r) { r.clock_in_time_delay = 0; }};
        QTest::newRow("3 early tolerance grows to the left")
                << MoveCase{3, -10, true, none, [](auto &r) { r.clock_out_time_early = 11; }};
        QTest::newRow("3 early tolerance never negative")
                << MoveCase{3, 30, true, none, [](auto &r) { r.clock_out_time_early = 0; }};
        QTest::newRow("3 early tolerance stops at the window")
                << MoveCase{3, -100, true, none, [](auto &r) { r.clock_out_time_early = 20; }};
        QTest::newRow("4 window opens earlier")
                << MoveCase{4, -30, true, none, [](auto &r) { r.clock_in_time_min = 120; }};
        QTest::newRow("4 window opens at 00:00 at the earliest")
                << MoveCase{4, -900, true, none, [](auto &r) { r.clock_in_time_min = 510; }};
        QTest::newRow("4 window never negative")
                << MoveCase{4, 200, true, none, [](auto &r) { r.clock_in_time_min = 0; }};
        QTest::newRow("5 window closes later")
                << MoveCase{5, 60, true, none, [](auto &r) { r.clock_in_time_max = 90; }};
        QTest::newRow("5 window never below the tolerance")
                << MoveCase{5, -40, true, none, [](auto &r) { r.clock_in_time_max = 1; }};
        QTest::newRow("5 window stops before the break")
                << MoveCase{5, 400, true, none, [](auto &r) { r.clock_in_time_max = 720 - 510 - 1; }};
        QTest::newRow("5 refused into the clock-out window, no break")
                << MoveCase{5, 600, false, none, none};
        QTest::newRow("6 window opens earlier")
                << MoveCase{6, -30, true, none, [](auto &r) { r.clock_out_time_min = 50; }};
        QTest::newRow("6 window never below the early tolerance")
                << MoveCase{6, 40, true, none, [](auto &r) { r.clock_out_time_min = 1; }};
        QTest::newRow("6 window stops after the break")
                << MoveCase{6, -400, true, none, [](auto &r) { r.clock_out_time_min = 1080 - 810 - 1; }};
        QTest::newRow("7 window closes later")
                << MoveCase{7, 100, true, none, [](auto &r) { r.clock_out_time_max = 340; }};
        QTest::newRow("7 window at most a day")
                << MoveCase{7, 2000, true, none, [](auto &r) { r.clock_out_time_max = 1440; }};
        QTest::newRow("7 window never negative")
                << MoveCase{7, -500, true, none, [](auto &r) { r.clock_out_time_max = 0; }};
        QTest::newRow("8 break starts later") << MoveCase{8, 30, true, none, [](auto &r) { r.break_time_start = 750; }};
        QTest::newRow("8 break start after the clock-in window")
                << MoveCase{8, -300, true, none, [](auto &r) { r.break_time_start = 541; }};
        QTest::newRow("8 break at least 2 minutes")
                << MoveCase{8, 200, true, none, [](auto &r) { r.break_time_start = 808; }};
        QTest::newRow("8 nothing without a break") << MoveCase{8, 30, false, none, none};
        QTest::newRow("9 break ends later") << MoveCase{9, 30, true, none, [](auto &r) { r.break_time_end = 840; }};
        QTest::newRow("9 break end before the clock-out window")
                << MoveCase{9, 400, true, none, [](auto &r) { r.break_time_end = 1059; }};
        QTest::newRow("9 break end after its start")
                << MoveCase{9, -200, true, none, [](auto &r) { r.break_time_end = 722; }};
        QTest::newRow("9 nothing without a break") << MoveCase{9, -30, false, none, none};
    }

    void moveMarker()
    {
        QFETCH(MoveCase, c);
        ScheduleTimeRule rule = dayRule();
        c.before(rule);
        ScheduleTimeRule expected = rule;
        c.expected(expected);
        const ScheduleTimeRule moved = timerules::moveMarker(rule, c.breakOn, c.index, c.minutes);
        QCOMPARE(moved.clock_in_time, expected.clock_in_time);
        QCOMPARE(moved.clock_out_time, expected.clock_out_time);
        QVERIFY(moved == expected);
        // The clock-in window always closes before the clock-out window opens.
        QVERIFY(moved.clock_in_time + moved.clock_in_time_max < moved.clock_out_time - moved.clock_out_time_min);
    }

    void draggedMinutes()
    {
        // 2160 minutes over 955 pixels: 10 pixels are 22 minutes, truncated.
        QCOMPARE(timerules::draggedMinutes(110, 100, 955), 22);
        QCOMPARE(timerules::draggedMinutes(90, 100, 955), -22);
        QCOMPARE(timerules::draggedMinutes(100, 100, 955), 0);
        QCOMPARE(timerules::draggedMinutes(110, 100, 0), 0);
    }

    // A rule over midnight reads on the next day, its small-hours break
    // too; the break is corrected into the working span.
    void nextDayAndBreak()
    {
        ScheduleTimeRule night = dayRule();
        night.clock_in_time = 1320;
        night.clock_out_time = 360;
        night.clock_in_time_max = 60;
        night.break_time_start = 120;
        night.break_time_end = 180;
        const ScheduleTimeRule axis = timerules::nextDay(night, true);
        QCOMPARE(axis.clock_out_time, 1800);
        QCOMPARE(axis.break_time_start, 1560);
        QCOMPARE(axis.break_time_end, 1620);
        ScheduleTimeRule received = night;
        QVERIFY(!timerules::correctBreak(axis, received));
        QCOMPARE(timerules::nextDay(night, false).break_time_start, 120);

        ScheduleTimeRule equal = dayRule();
        equal.clock_out_time = equal.clock_in_time;
        QCOMPARE(timerules::nextDay(equal, false).clock_out_time, 510 + 1440);

        ScheduleTimeRule shortBreak = dayRule();
        shortBreak.break_time_start = 800;
        shortBreak.break_time_end = 801;
        received = shortBreak;
        QVERIFY(timerules::correctBreak(timerules::nextDay(shortBreak, true), received));
        QCOMPARE(received.break_time_start, 799);
        QCOMPARE(received.break_time_end, 801);

        ScheduleTimeRule early = dayRule();
        early.break_time_start = 520;
        early.break_time_end = 530;
        received = early;
        QVERIFY(timerules::correctBreak(timerules::nextDay(early, true), received));
        QCOMPARE(received.break_time_start, 541);
        QCOMPARE(received.break_time_end, 542);

        ScheduleTimeRule late = dayRule();
        late.break_time_end = 1070;
        received = late;
        QVERIFY(timerules::correctBreak(timerules::nextDay(late, true), received));
        QCOMPARE(received.break_time_end, 1059);
        QCOMPARE(received.break_time_start, 720);
    }

    void checkTimeRule_data()
    {
        QTest::addColumn<FormEdit>("edit");
        QTest::addColumn<QString>("error");
        const auto tk = [](const char *key) { return AppLanguageTr::translate(key); };
        const auto inRange = [&](int max) { return tk("TK_ValueRange").arg(0).arg(max); };
        QTest::newRow("valid day rule") << FormEdit([](auto &, auto &) {}) << QString();
        QTest::newRow("equal times first") << FormEdit([](auto &f, auto &) {
            f.out = f.in;
            f.beforeInEmpty = true;
        }) << tk("TK_WorkOnTimeAndWorkOffTimeUnequal");
        QTest::newRow("empty window") << FormEdit([](auto &f, auto &) { f.beforeInEmpty = true; }) << tk("TK_Empty");
        QTest::newRow("window before midnight") << FormEdit([](auto &f, auto &) { f.beforeIn = 511; })
                                                << tk("TK_WorkOnTimeBefore") + " " + tk("TK_BeforeClockIn") + ":"
                                                           + inRange(510) + tk("TK_Minute");
        QTest::newRow("after clock-in past clock-out") << FormEdit([](auto &f, auto &) { f.afterIn = 571; })
                                                       << tk("TK_WorkOnTimeAfter") + " " + tk("TK_AfterClockIn") + ":"
                                                                  + inRange(570) + tk("TK_Minute");
        QTest::newRow("late beyond its window") << FormEdit([](auto &f, auto &) { f.late = 31; })
                                                << tk("TK_AllowLateCheckIn") + ":" + inRange(30) + tk("TK_Minute");
        QTest::newRow("window reaches clock-out exactly") << FormEdit([](auto &f, auto &) {
            f.afterIn = 570;
            f.late = 1;
        }) << tk("TK_AttendanceTimeConflict");
        QTest::newRow("window reaches clock-out, none before it") << FormEdit([](auto &f, auto &t) {
            f.afterIn = 570;
            f.beforeOut = 0;
            f.early = 0;
            f.breakEnabled = false;
            t.clock_in_time_max = 570;
        }) << QString();
        QTest::newRow("clock-out window names its own fields") << FormEdit([](auto &f, auto &) { f.beforeOut = 541; })
                                                               << tk("TK_WorkOffTimeBefore") + " " + tk("TK_BeforeClockOut")
                                                                          + ":" + inRange(540) + tk("TK_Minute");
        QTest::newRow("after clock-out past midnight") << FormEdit([](auto &f, auto &) { f.afterOut = 361; })
                                                       << tk("TK_WorkOffTimeAfter") + " " + tk("TK_AfterClockOut")
                                                                  + ":" + inRange(360) + tk("TK_Minute");
        QTest::newRow("missing clock-in over the span")
                << FormEdit([](auto &f, auto &) { f.noInHours = 9.6f; })
                << tk("TK_InvalidTimeCheckInNotGreaterThan") + "9.5" + tk("TK_Hour");
        QTest::newRow("24 hours over midnight allowed for the clock-in amount") << FormEdit([](auto &f, auto &t) {
            f.in = 1320;
            f.out = 360;
            f.beforeIn = 60;
            f.afterIn = 60;
            f.beforeOut = 20;
            f.afterOut = 60;
            f.noInHours = 2.0f;
            f.noOutHours = 1.0f;
            f.breakEnabled = false;
            t.clock_in_time = 1320;
            t.clock_out_time = 1800;
        }) << QString();
        QTest::newRow("over midnight: window reaches only to midnight") << FormEdit([](auto &f, auto &) {
            f.in = 1320;
            f.out = 360;
            f.afterIn = 121;
        }) << tk("TK_WorkOnTimeAfter") + " " + tk("TK_AfterClockIn") + ":" + inRange(120) + tk("TK_Minute");
        QTest::newRow("break before the clock-in window ends") << FormEdit([](auto &, auto &t) {
            t.break_time_start = 520;
            t.break_time_end = 530;
        }) << tk("TK_RestTimeThanTotalDuration");
        QTest::newRow("break across the clock-in window") << FormEdit([](auto &, auto &t) { t.break_time_start = 530; })
                                                          << tk("TK_ClockTimeNOOverlapRestTime");
        QTest::newRow("inverted break") << FormEdit([](auto &, auto &t) {
            t.break_time_start = 810;
            t.break_time_end = 720;
        }) << tk("TK_BenginRestGreaterThanEndRest");
        QTest::newRow("missing punches longer than the net work") << FormEdit([](auto &f, auto &) {
            f.noInHours = 4.5f;
            f.noOutHours = 4.0f;
        }) << tk("TK_AbsenteeismGreaterThanTotalDuration");
        QTest::newRow("no break, no break checks") << FormEdit([](auto &f, auto &t) {
            f.breakEnabled = false;
            t.break_time_start = 810;
            t.break_time_end = 720;
        }) << QString();
    }

    void checkTimeRule()
    {
        QFETCH(FormEdit, edit);
        QFETCH(QString, error);
        timerules::RuleForm form = dayForm();
        ScheduleTimeRule timeline = dayRule();
        edit(form, timeline);
        QCOMPARE(timerules::checkTimeRule(form, timeline), error);
    }
};

QTEST_GUILESS_MAIN(tst_TimeRuleRules)
#include "tst_timerulerules.moc"

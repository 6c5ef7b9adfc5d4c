// What a time rule may be, without widgets: a drag step of each marker
// (clamps, the windows kept apart, the break's bounds), the next-day reading
// of a rule over midnight with the break corrections, and the editor's
// checks of its form; the day of a shift's cycle a date is and the conflict
// test of a person's temporary schedule; the week table's segments and the
// shift editor's merge of picked rules and the day plan it sends; the month
// calendar's days and on which of them a piece shows.

#include "attendance/calendarrules.h"
#include "attendance/classessetttabwidget.h"
#include "attendance/scheduletimetable.h"
#include "attendance/timerulerules.h"
#include "tests/attendance/attendancetestsupport.h"
#include "clientlib/i18n/applanguagetr.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <functional>

using attendancetest::dayRule;

namespace {

using Edit = std::function<void(ScheduleTimeRule &)>;

// One row of moveMarker(). A whole case travels as a single test column, since the expected rule
// is best stated as a change to the rule before the step.
struct MoveCase
{
    // The marker's number: 0 clock-in, 1 clock-out, 2 late tolerance, 3 early tolerance, 4 and 5
    // the clock-in window's start and end, 6 and 7 the clock-out window's start and end, 8 and 9
    // the break's start and end.
    int index;
    // Signed: positive is a drag to the right, towards later. Markers 3, 4 and 6 store a distance
    // to the left of their clock time, so there a negative step makes the stored value grow.
    int minutes;
    bool breakOn;
    Edit before;   // the rule before the step, from dayRule()
    Edit expected; // what the step changes
};

// The editor's fields for the same working day as dayRule(): 08:30 to 18:00, clock-in window 07:00
// to 09:00, clock-out window 17:40 to 22:00. Form and rule have to agree, as checkTimeRule() is
// given both and each row edits only what it is about.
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
    // Together 7 hours, below the 8 hours of net work (570 minutes less the 90 minute break), so
    // the unedited form passes the check of missing punches.
    f.noInHours = 3.5f;
    f.noOutHours = 3.5f;
    f.breakEnabled = true;
    return f;
}

using FormEdit = std::function<void(timerules::RuleForm &, ScheduleTimeRule &)>;

} // namespace

// Test columns are stored in QVariant, which has to know the type. The macro specializes a Qt
// template and so stands at global scope, outside the unnamed namespace and before the first
// addColumn() of the type.
Q_DECLARE_METATYPE(MoveCase)
Q_DECLARE_METATYPE(FormEdit)

class tst_TimeRuleRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test function and its rows, so the translated texts
    // that checkTimeRule_data() looks up are read in the prepared environment.
    void initTestCase() { KelvaneTest::initTestEnvironment(); }

    // The numbers of dayRule() behind the rows: in 510 with its window 90 before and 30 after, out
    // 1080 with 20 before and 240 after, both tolerances 1, break 720 to 810. A step that goes too
    // far is mostly cut to the nearest allowed value; some steps are refused whole and leave the
    // rule as it was.
    void moveMarker_data()
    {
        QTest::addColumn<MoveCase>("c");
        // As the expected edit this means the step changes nothing at all.
        const Edit none = [](ScheduleTimeRule &) {};
        QTest::newRow("0 clock-in later") << MoveCase{0, 60, true, none, [](auto &r) { r.clock_in_time = 570; }};
        // 510 + 200 = 710 would end the window at 740, inside the break. The clock-in stops at
        // 689, so that the window ends at 719, a minute before the break.
        QTest::newRow("0 clock-in window reaches the break")
                << MoveCase{0, 200, true, none, [](auto &r) { r.clock_in_time = 720 - 30 - 1; }};
        // 510 + 600 = 1110 lies past the clock-out window's opening at 1060. Without a break to
        // stop at, the step is dropped rather than cut short.
        QTest::newRow("0 refused past the clock-out window, no break")
                << MoveCase{0, 600, false, none, none};
        // 510 - 500 = 10 would open the window 80 minutes before 00:00. The clock-in stops at 90,
        // the length of its window, which then opens at 0.
        QTest::newRow("0 clock-in window never before midnight")
                << MoveCase{0, -500, true, none, [](auto &r) { r.clock_in_time = 90; }};
        QTest::newRow("1 clock-out earlier") << MoveCase{1, -60, true, none, [](auto &r) { r.clock_out_time = 1020; }};
        // 1080 - 300 = 780 would open the window at 760. The clock-out stops at 831, so that the
        // window opens at 811, a minute after the break.
        QTest::newRow("1 clock-out window reaches the break")
                << MoveCase{1, -300, true, none, [](auto &r) { r.clock_out_time = 810 + 20 + 1; }};
        // The clock-out runs on past 1440 instead of wrapping: 1680 is 04:00 of the next day.
        QTest::newRow("1 overnight, no break")
                << MoveCase{1, 600, false, none, [](auto &r) { r.clock_out_time = 1680; }};
        QTest::newRow("2 tolerance within the window")
                << MoveCase{2, 10, true, none, [](auto &r) { r.clock_in_time_delay = 11; }};
        // 1 + 100 is cut to 30, the minutes the clock-in window stays open after the clock-in.
        QTest::newRow("2 tolerance stops at the window's end")
                << MoveCase{2, 100, true, none, [](auto &r) { r.clock_in_time_delay = 30; }};
        QTest::newRow("2 tolerance never negative")
                << MoveCase{2, -20, true, none, [](auto &r) { r.clock_in_time_delay = 0; }};
        QTest::newRow("3 early tolerance grows to the left")
                << MoveCase{3, -10, true, none, [](auto &r) { r.clock_out_time_early = 11; }};
        QTest::newRow("3 early tolerance never negative")
                << MoveCase{3, 30, true, none, [](auto &r) { r.clock_out_time_early = 0; }};
        // 1 + 100 is cut to 20, the minutes the clock-out window opens before the clock-out.
        QTest::newRow("3 early tolerance stops at the window")
                << MoveCase{3, -100, true, none, [](auto &r) { r.clock_out_time_early = 20; }};
        QTest::newRow("4 window opens earlier")
                << MoveCase{4, -30, true, none, [](auto &r) { r.clock_in_time_min = 120; }};
        // 90 + 900 = 990 is cut to 510, the clock-in time itself, which puts the opening at minute
        // 0.
        QTest::newRow("4 window opens at 00:00 at the earliest")
                << MoveCase{4, -900, true, none, [](auto &r) { r.clock_in_time_min = 510; }};
        QTest::newRow("4 window never negative")
                << MoveCase{4, 200, true, none, [](auto &r) { r.clock_in_time_min = 0; }};
        QTest::newRow("5 window closes later")
                << MoveCase{5, 60, true, none, [](auto &r) { r.clock_in_time_max = 90; }};
        // 30 - 40 would be negative, but the lower bound here is the late tolerance of 1, not 0:
        // the tolerance has to stay inside its window.
        QTest::newRow("5 window never below the tolerance")
                << MoveCase{5, -40, true, none, [](auto &r) { r.clock_in_time_max = 1; }};
        // 510 + 30 + 400 = 940 lies behind the break. The window is cut to 209 minutes and closes
        // at 719.
        QTest::newRow("5 window stops before the break")
                << MoveCase{5, 400, true, none, [](auto &r) { r.clock_in_time_max = 720 - 510 - 1; }};
        // The window would close at 510 + 630 = 1140, after the clock-out window opens at 1060, so
        // the step is refused as for marker 0.
        QTest::newRow("5 refused into the clock-out window, no break")
                << MoveCase{5, 600, false, none, none};
        QTest::newRow("6 window opens earlier")
                << MoveCase{6, -30, true, none, [](auto &r) { r.clock_out_time_min = 50; }};
        QTest::newRow("6 window never below the early tolerance")
                << MoveCase{6, 40, true, none, [](auto &r) { r.clock_out_time_min = 1; }};
        // 20 + 400 = 420 would open the window at 660, before the break. It is cut to 269 minutes
        // and opens at 811.
        QTest::newRow("6 window stops after the break")
                << MoveCase{6, -400, true, none, [](auto &r) { r.clock_out_time_min = 1080 - 810 - 1; }};
        QTest::newRow("7 window closes later")
                << MoveCase{7, 100, true, none, [](auto &r) { r.clock_out_time_max = 340; }};
        // 240 + 2000 is cut to 1440 minutes after the clock-out. The editor's own check is tighter
        // for this day and ends the range at midnight.
        QTest::newRow("7 window at most a day")
                << MoveCase{7, 2000, true, none, [](auto &r) { r.clock_out_time_max = 1440; }};
        QTest::newRow("7 window never negative")
                << MoveCase{7, -500, true, none, [](auto &r) { r.clock_out_time_max = 0; }};
        QTest::newRow("8 break starts later") << MoveCase{8, 30, true, none, [](auto &r) { r.break_time_start = 750; }};
        // 720 - 300 = 420 falls before the clock-in window's end at 540, so the break starts at
        // the next minute, 541.
        QTest::newRow("8 break start after the clock-in window")
                << MoveCase{8, -300, true, none, [](auto &r) { r.break_time_start = 541; }};
        // 720 + 200 = 920 would pass the break's end at 810; the start stops two minutes before
        // it.
        QTest::newRow("8 break at least 2 minutes")
                << MoveCase{8, 200, true, none, [](auto &r) { r.break_time_start = 808; }};
        QTest::newRow("8 nothing without a break") << MoveCase{8, 30, false, none, none};
        QTest::newRow("9 break ends later") << MoveCase{9, 30, true, none, [](auto &r) { r.break_time_end = 840; }};
        // 810 + 400 = 1210 is cut to 1059, a minute before the clock-out window opens at 1060.
        QTest::newRow("9 break end before the clock-out window")
                << MoveCase{9, 400, true, none, [](auto &r) { r.break_time_end = 1059; }};
        // 810 - 200 = 610 would fall before the start at 720; the end keeps the same two minutes
        // from it.
        QTest::newRow("9 break end after its start")
                << MoveCase{9, -200, true, none, [](auto &r) { r.break_time_end = 722; }};
        QTest::newRow("9 nothing without a break") << MoveCase{9, -30, false, none, none};
    }

    // The expected rule is a copy of the prepared one with the row's change, so the whole
    // comparison also catches a step that alters a field it should leave alone.
    void moveMarker()
    {
        QFETCH(MoveCase, c);
        ScheduleTimeRule rule = dayRule();
        c.before(rule);
        ScheduleTimeRule expected = rule;
        c.expected(expected);
        const ScheduleTimeRule moved = timerules::moveMarker(rule, c.breakOn, c.index, c.minutes);
        // The two clock times are compared on their own first because QCOMPARE prints both values
        // on a failure, while the QVERIFY below only says that the rules differ.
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
        // -22.6 gives -22 and not -23: the fraction is cut towards zero, so equal drags left and
        // right move a marker equally far.
        QCOMPARE(timerules::draggedMinutes(90, 100, 955), -22);
        QCOMPARE(timerules::draggedMinutes(100, 100, 955), 0);
        // A bar without width gives 0 minutes instead of a division by zero.
        QCOMPARE(timerules::draggedMinutes(110, 100, 0), 0);
    }

    // A rule over midnight reads on the next day, its small-hours break
    // too; the break is corrected into the working span.
    void nextDayAndBreak()
    {
        // 22:00 to 06:00 with a break from 02:00 to 03:00. The clock-out and both break times are
        // below the clock-in, so each gets 1440 added: 360 becomes 1800, 120 becomes 1560 and 180
        // becomes 1620.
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
        // correctBreak() judges the rule on the running axis but writes into the rule as it was
        // received, hence the two arguments. Here the break lies between the windows (1380 and
        // 1780), so it returns false for no correction.
        ScheduleTimeRule received = night;
        QVERIFY(!timerules::correctBreak(axis, received));
        // Without a break its times stay as they are, even when the rule runs over midnight.
        QCOMPARE(timerules::nextDay(night, false).break_time_start, 120);

        // Equal times count as a full day and not as an empty one: the clock-out becomes 510 +
        // 1440 = 1950.
        ScheduleTimeRule equal = dayRule();
        equal.clock_out_time = equal.clock_in_time;
        QCOMPARE(timerules::nextDay(equal, false).clock_out_time, 510 + 1440);

        // A break of one minute is widened to two by moving its start back, from 800 to 799; the
        // end stays.
        ScheduleTimeRule shortBreak = dayRule();
        shortBreak.break_time_start = 800;
        shortBreak.break_time_end = 801;
        received = shortBreak;
        QVERIFY(timerules::correctBreak(timerules::nextDay(shortBreak, true), received));
        QCOMPARE(received.break_time_start, 799);
        QCOMPARE(received.break_time_end, 801);

        // Both ends lie inside the clock-in window, which closes at 540. The start moves to 541
        // and the end to the minute after it.
        ScheduleTimeRule early = dayRule();
        early.break_time_start = 520;
        early.break_time_end = 530;
        received = early;
        QVERIFY(timerules::correctBreak(timerules::nextDay(early, true), received));
        QCOMPARE(received.break_time_start, 541);
        QCOMPARE(received.break_time_end, 542);

        // Only the end reaches into the clock-out window, which opens at 1060, so it is cut to
        // 1059 and the start keeps its 720.
        ScheduleTimeRule late = dayRule();
        late.break_time_end = 1070;
        received = late;
        QVERIFY(timerules::correctBreak(timerules::nextDay(late, true), received));
        QCOMPARE(received.break_time_end, 1059);
        QCOMPARE(received.break_time_start, 720);
    }

    // Each row names the one message it expects, an empty string meaning the form is accepted. The
    // checks run in an order and the first failure is the one reported, so an edit has to pass
    // what comes before the check it aims at.
    void checkTimeRule_data()
    {
        QTest::addColumn<FormEdit>("edit");
        QTest::addColumn<QString>("error");
        // The expected messages are built from the same keys through the translator, so the rows
        // hold no text of a particular language.
        const auto tk = [](const char *key) { return AppLanguageTr::translate(key); };
        // Fills the two placeholders of the range text with 0 and the highest value allowed.
        const auto inRange = [&](int max) { return tk("TK_ValueRange").arg(0).arg(max); };
        QTest::newRow("valid day rule") << FormEdit([](auto &, auto &) {}) << QString();
        // Two faults at once, equal times and an empty field: the message is that of the equal
        // times, which pins the order of the two checks.
        QTest::newRow("equal times first") << FormEdit([](auto &f, auto &) {
            f.out = f.in;
            f.beforeInEmpty = true;
        }) << tk("TK_WorkOnTimeAndWorkOffTimeUnequal");
        QTest::newRow("empty window") << FormEdit([](auto &f, auto &) { f.beforeInEmpty = true; }) << tk("TK_Empty");
        // The highest value is the clock-in time itself: 510 minutes before 08:30 is 00:00, and
        // 511 would be the day before.
        QTest::newRow("window before midnight") << FormEdit([](auto &f, auto &) { f.beforeIn = 511; })
                                                << tk("TK_WorkOnTimeBefore") + " " + tk("TK_BeforeClockIn") + ":"
                                                           + inRange(510) + tk("TK_Minute");
        // The range ends at the clock-out: 1080 - 510 = 570.
        QTest::newRow("after clock-in past clock-out") << FormEdit([](auto &f, auto &) { f.afterIn = 571; })
                                                       << tk("TK_WorkOnTimeAfter") + " " + tk("TK_AfterClockIn") + ":"
                                                                  + inRange(570) + tk("TK_Minute");
        QTest::newRow("late beyond its window") << FormEdit([](auto &f, auto &) { f.late = 31; })
                                                << tk("TK_AllowLateCheckIn") + ":" + inRange(30) + tk("TK_Minute");
        // 570 is still within the field's own range, so the range check passes. The window then
        // ends at 1080, past the clock-out window's opening at 1060, and the conflict check
        // reports it.
        QTest::newRow("window reaches clock-out exactly") << FormEdit([](auto &f, auto &) {
            f.afterIn = 570;
            f.late = 1;
        }) << tk("TK_AttendanceTimeConflict");
        // With nothing before the clock-out the two windows only touch at 1080, which the editor
        // accepts, while a marker step keeps them at least a minute apart. The early tolerance
        // goes to 0 along with its window, and the break is off because the long clock-in window
        // would cover it.
        QTest::newRow("window reaches clock-out, none before it") << FormEdit([](auto &f, auto &t) {
            f.afterIn = 570;
            f.beforeOut = 0;
            f.early = 0;
            f.breakEnabled = false;
            t.clock_in_time_max = 570;
        }) << QString();
        // The range is what the clock-in window leaves free: 1080 - (510 + 30) = 540.
        QTest::newRow("clock-out window names its own fields") << FormEdit([](auto &f, auto &) { f.beforeOut = 541; })
                                                               << tk("TK_WorkOffTimeBefore") + " " + tk("TK_BeforeClockOut")
                                                                          + ":" + inRange(540) + tk("TK_Minute");
        // The range ends at midnight: 1440 - 1080 = 360.
        QTest::newRow("after clock-out past midnight") << FormEdit([](auto &f, auto &) { f.afterOut = 361; })
                                                       << tk("TK_WorkOffTimeAfter") + " " + tk("TK_AfterClockOut")
                                                                  + ":" + inRange(360) + tk("TK_Minute");
        // The limit is the span between the clock times, 570 minutes or 9.5 hours, with the break
        // not taken off.
        QTest::newRow("missing clock-in over the span")
                << FormEdit([](auto &f, auto &) { f.noInHours = 9.6f; })
                << tk("TK_InvalidTimeCheckInNotGreaterThan") + "9.5" + tk("TK_Hour");
        // The form keeps the clock-out as a time of day, 360, while the rule has it on the running
        // axis: 360 + 1440 = 1800. A row over midnight that is to pass needs both.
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
        // The range ends at midnight, 1440 - 1320 = 120, and not at the clock-out of the next
        // morning.
        QTest::newRow("over midnight: window reaches only to midnight") << FormEdit([](auto &f, auto &) {
            f.in = 1320;
            f.out = 360;
            f.afterIn = 121;
        }) << tk("TK_WorkOnTimeAfter") + " " + tk("TK_AfterClockIn") + ":" + inRange(120) + tk("TK_Minute");
        // The break lies wholly inside the clock-in window, which ends at 540. This has a message
        // of its own, apart from that of a break which only starts inside it, as in the next row.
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
        // 4.5 + 4.0 = 8.5 hours is more than the 8 hours left of the 9.5 hour span after the
        // break. Each amount alone stays below the span, so only their sum fails.
        QTest::newRow("missing punches longer than the net work") << FormEdit([](auto &f, auto &) {
            f.noInHours = 4.5f;
            f.noOutHours = 4.0f;
        }) << tk("TK_AbsenteeismGreaterThanTotalDuration");
        // The same inverted break as above passes once the break is switched off.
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

    // In unit 1 the day is the weekday, Monday 1 to Sunday 7, wherever the first date falls in its
    // week. In unit 2 it is the days since the first date modulo the length, plus 1. A result of 0
    // means the date has no day in the cycle.
    void cycleDay_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("length");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("day");
        const QDate first(2024, 5, 1); // a Wednesday
        QTest::newRow("week: a Wednesday") << 1 << 1 << first << QDate(2024, 5, 15) << 3;
        QTest::newRow("week: Sunday is 7") << 1 << 1 << first << QDate(2024, 5, 19) << 7;
        QTest::newRow("week: Monday is 1") << 1 << 1 << first << QDate(2024, 5, 20) << 1;
        QTest::newRow("day: the first day is 1") << 2 << 3 << first << first << 1;
        QTest::newRow("day: the length's day") << 2 << 3 << first << QDate(2024, 5, 3) << 3;
        QTest::newRow("day: the cycle again") << 2 << 3 << first << QDate(2024, 5, 4) << 1;
        // 31 days lie between the two dates: 31 modulo 4 is 3, plus 1 gives day 4.
        QTest::newRow("day: across a month") << 2 << 4 << first << QDate(2024, 6, 1) << 4;
        QTest::newRow("day: a one-day cycle") << 2 << 1 << first << QDate(2024, 7, 9) << 1;
        QTest::newRow("before the first day") << 2 << 3 << first << QDate(2024, 4, 30) << 0;
        QTest::newRow("week before the first day") << 1 << 1 << first << QDate(2024, 4, 30) << 0;
        // A length of 0 gives 0 as well, before it could serve as a divisor.
        QTest::newRow("no length") << 2 << 0 << first << first << 0;
        QTest::newRow("another unit") << 3 << 3 << first << first << 0;
        QTest::newRow("no first day") << 2 << 3 << QDate() << first << 0;
    }

    void cycleDay()
    {
        QFETCH(int, unit);
        QFETCH(int, length);
        QFETCH(QDate, first);
        QFETCH(QDate, date);
        QFETCH(int, day);
        QCOMPARE(attendanceCycleDay(unit, length, first, date), day);
    }

    // Only the exact form "yyyy-MM-dd HH:mm:ss" counts. The time of day is dropped from the result
    // but still has to be valid; otherwise the date is null.
    void dateOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full") << "2024-05-15 00:00:00" << QDate(2024, 5, 15);
        QTest::newRow("a time of day") << "2024-05-15 23:59:59" << QDate(2024, 5, 15);
        QTest::newRow("date only") << "2024-05-15" << QDate();
        QTest::newRow("ISO with T") << "2024-05-15T00:00:00" << QDate();
        QTest::newRow("no such day") << "2024-02-30 00:00:00" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("leap day") << "2024-02-29 12:00:00" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "2023-02-29 12:00:00" << QDate();
        QTest::newRow("hour 24") << "2024-05-15 24:00:00" << QDate();
        QTest::newRow("minute 60") << "2024-05-15 10:60:00" << QDate();
        QTest::newRow("month 13") << "2024-13-01 00:00:00" << QDate();
        QTest::newRow("one-digit month") << "2024-5-15 00:00:00" << QDate();
        // A plain number conversion would read "+5" as 5, so each place has to hold a digit.
        QTest::newRow("a sign in the day") << "2024-05-+5 00:00:00" << QDate();
        // QDate knows no year 0, so the text has the right form but names no date.
        QTest::newRow("year 0") << "0000-05-15 00:00:00" << QDate();
    }

    void dateOf()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(attendanceDateOf(text.toStdString()), date);
    }

    void tempScheduleConflict_data() { attendancetest::addConflictRows(); }

    // The cases the server runs too (tst_simattendance): the person's
    // schedules as the person dialog hands them over, without the
    // candidate's own stored version.
    void tempScheduleConflict()
    {
        // The row carries only an index into conflictCases(); the case itself is fetched here.
        QFETCH(int, index);
        const attendancetest::ConflictCase c = attendancetest::conflictCases()[size_t(index)];
        const std::vector<TelvarAttendanceTime> rules = attendancetest::conflictRules();
        AttendancePersonSchedules schedules;
        // The schedules hold pointers to the shift and the group, and the lookup refers to the
        // rules, so these locals have to live until the check has returned.
        const ST_MSGAttendanceShift shift = attendancetest::conflictShift(c, 1);
        const TelvarAttendanceGroupSchedule group = attendancetest::conflictGroupSchedule(c, 1, 1);
        if (c.unit) {
            schedules.shift = &shift;
            schedules.group = &group;
        }
        // With editsFirst the first of the others is the stored version of the candidate and is
        // left out; otherwise an edited schedule would be tested against itself.
        for (size_t i = c.editsFirst ? 1 : 0; i < c.others.size(); ++i)
            schedules.others.push_back(attendancetest::tempSchedule(c.others[i], 7));
        // Looks a rule up by its id and reports false for an id that is not there, leaving the
        // output untouched.
        schedules.rule = [&](int id, TelvarAttendanceTime &out) {
            for (const TelvarAttendanceTime &r : rules) {
                if (r.get_id() == id) {
                    out = r;
                    return true;
                }
            }
            return false;
        };
        QCOMPARE(int(attendanceTempScheduleConflict(attendancetest::tempSchedule(c.candidate, 7), schedules)),
                 int(c.expected));
    }

    // Minutes against a rule's window: the rule's allowance counts, touching
    // does not, a rule over midnight is split.
    void windowOverlaps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("rule");
        QTest::addColumn<bool>("overlaps");
        QTest::newRow("touching the allowance's end") << 1140 << 1200 << 201 << false;
        QTest::newRow("within the allowance") << 1100 << 1200 << 201 << true;
        // A start after the end means the minutes run over midnight: 1400 to 400 covers 23:20 to
        // 06:40 of the next morning.
        QTest::newRow("over midnight into the night rule's morning") << 1400 << 400 << 203 << true;
        QTest::newRow("after the night rule's allowance") << 420 << 500 << 203 << false;
        // Equal times are an empty span here and overlap nothing, unlike in nextDay(), where they
        // make a full day.
        QTest::newRow("equal start and end") << 600 << 600 << 201 << false;
    }

    void windowOverlaps()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, rule);
        QFETCH(bool, overlaps);
        // The rule is found by its id, so the ids named in the rows have to stay among
        // conflictRules().
        for (const TelvarAttendanceTime &r : attendancetest::conflictRules()) {
            if (r.get_id() == rule)
                QCOMPARE(attendanceWindowOverlaps(start, end, r), overlaps);
        }
    }

    // What a row of the week table draws: a rule over midnight spills into
    // the next row (the last day's into the first), only the first of a
    // day, none for a rule ending at 00:00.
    void weekRowSegments_data()
    {
        QTest::addColumn<ScheduleTimeRuleVec>("rules");
        QTest::addColumn<int>("dayCount");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("tips"); // the row's segments' tooltips
        const DayScheduleTimeRule night3{3, 4, 1320, 360, 60, 7};
        const DayScheduleTimeRule day3{3, 1, 540, 1080, 120, 6};
        const DayScheduleTimeRule night7{7, 4, 1320, 360, 60, 7};
        const DayScheduleTimeRule toMidnight{2, 5, 1320, 0, 0, 2};
        const DayScheduleTimeRule late2{2, 6, 1200, 120, 0, 3};
        const DayScheduleTimeRule night2{2, 4, 1320, 360, 0, 7};
        QTest::newRow("own rules") << ScheduleTimeRuleVec{{day3, night3}} << 7 << 2 << "09:00~18:00 22:00~24:00";
        QTest::newRow("spill into the next row") << ScheduleTimeRuleVec{{day3, night3}} << 7 << 3 << "00:00~06:00";
        QTest::newRow("the last day spills into the first") << ScheduleTimeRuleVec{{night7}} << 7 << 0 << "00:00~06:00";
        // The spill wraps at the given day count and not at 7: in a cycle of three days, day 3
        // runs into row 0.
        QTest::newRow("a shorter cycle wraps at its length") << ScheduleTimeRuleVec{{night3}} << 3 << 0 << "00:00~06:00";
        QTest::newRow("ending at midnight spills nothing") << ScheduleTimeRuleVec{{toMidnight}} << 7 << 2 << "";
        // Both rules of day 2 run over midnight, but row 2 shows only the 02:00 end of the first
        // in the list, not the 06:00 end of the second.
        QTest::newRow("only the first overnight rule spills")
                << ScheduleTimeRuleVec{{late2, night2}} << 7 << 2 << "00:00~02:00";
        // The spill comes first even though day 4's list stands before day 3's in the input: the
        // list order does not decide the drawing order.
        QTest::newRow("spill before the row's own rules")
                << ScheduleTimeRuleVec{{DayScheduleTimeRule{4, 1, 540, 1080, 0, 6}}, {night3}} << 7 << 3
                << "00:00~06:00 09:00~18:00";
        QTest::newRow("no rules") << ScheduleTimeRuleVec{} << 7 << 0 << "";
    }

    void weekRowSegments()
    {
        QFETCH(ScheduleTimeRuleVec, rules);
        QFETCH(int, dayCount);
        QFETCH(int, row);
        QFETCH(QString, tips);
        QStringList shown;
        for (const DayScheduleTimeRule &segment : weektable::rowSegments(rules, row, dayCount))
            shown << weektable::segmentTip(segment);
        QCOMPARE(shown.join(QLatin1Char(' ')), tips);
    }

    // A click's segment on a bar 1440 pixels wide (a minute a pixel): a
    // segment over midnight reaches the bar's end; beside the segments
    // nothing.
    void weekHitSegment()
    {
        const DayScheduleTimeRuleList row{{2, 1, 0, 360, 0, 7}, {2, 2, 540, 1080, 0, 6}, {2, 3, 1320, 300, 0, 7}};
        QCOMPARE(weektable::hitSegment(row, 100, 1440), 0);
        // A segment's first minute belongs to it: 540 is where the second one starts.
        QCOMPARE(weektable::hitSegment(row, 540, 1440), 1);
        // The third segment's end, 300, is below its start, so it is taken to run to the end of
        // the bar.
        QCOMPARE(weektable::hitSegment(row, 1439, 1440), 2);
        QCOMPARE(weektable::hitSegment(row, 400, 1440), -1);
        QCOMPARE(weektable::hitSegment(row, 1200, 1440), -1);
    }

    // A rule's window includes the allowance after its end, and here a touch already counts as a
    // conflict, unlike in windowOverlaps().
    void mergeRules_data()
    {
        QTest::addColumn<ScheduleTimeRuleVec>("current");
        QTest::addColumn<ScheduleTimeRuleVec>("added");
        QTest::addColumn<bool>("conflicts");
        QTest::addColumn<ScheduleTimeRuleVec>("merged"); // after a confirmed replacement
        // 840 + 120 = 960, the very minute at which the next rule starts.
        const DayScheduleTimeRule early1{1, 2, 360, 840, 120, 4};    // its window ends at 16:00
        const DayScheduleTimeRule late1{1, 3, 960, 1320, 0, 2};      // from 16:00: touches
        const DayScheduleTimeRule evening1{1, 5, 1000, 1300, 0, 3};
        const DayScheduleTimeRule night2{2, 4, 1320, 360, 60, 7};
        const DayScheduleTimeRule early3{3, 2, 360, 840, 120, 4};
        // The empty list among the added ones leaves no trace; only the list that holds a rule is
        // appended.
        QTest::newRow("a new day's list goes last")
                << ScheduleTimeRuleVec{{early1}} << ScheduleTimeRuleVec{{}, {night2}} << false
                << ScheduleTimeRuleVec{{early1}, {night2}};
        QTest::newRow("touching rules conflict")
                << ScheduleTimeRuleVec{{early1}} << ScheduleTimeRuleVec{{late1}} << true
                << ScheduleTimeRuleVec{{late1}};
        // Adding a rule the day already has is reported as a conflict with itself. The confirmed
        // merge still ends with one copy at its old position, and the evening rule, from 1000 and
        // so clear of 960, is kept.
        QTest::newRow("a rule the day holds stays once, in its place")
                << ScheduleTimeRuleVec{{early1, evening1}} << ScheduleTimeRuleVec{{early1}} << true
                << ScheduleTimeRuleVec{{early1, evening1}};
        QTest::newRow("another day does not conflict")
                << ScheduleTimeRuleVec{{early1}} << ScheduleTimeRuleVec{{early3}} << false
                << ScheduleTimeRuleVec{{early1}, {early3}};
        // The merge also tidies the current lists, even when nothing is added.
        QTest::newRow("empty day lists are dropped")
                << ScheduleTimeRuleVec{{}, {early1}, {}} << ScheduleTimeRuleVec{{}} << false
                << ScheduleTimeRuleVec{{early1}};
    }

    // Without leave to replace, a conflict changes nothing; with it, the
    // met rule is replaced.
    void mergeRules()
    {
        QFETCH(ScheduleTimeRuleVec, current);
        QFETCH(ScheduleTimeRuleVec, added);
        QFETCH(bool, conflicts);
        QFETCH(ScheduleTimeRuleVec, merged);
        // mergeRules() works on the list in place, so each of the two runs gets its own copy.
        ScheduleTimeRuleVec refused = current;
        bool met = false;
        // The return value says whether the merge was carried out, the flag whether a conflict was
        // met. The flag starts as false, so a true has to come from the call.
        QCOMPARE(shiftrules::mergeRules(refused, added, false, &met), !conflicts);
        QCOMPARE(met, conflicts);
        if (conflicts)
            QVERIFY(refused == current);
        ScheduleTimeRuleVec replaced = current;
        // The flag is optional: a caller that has leave to replace may pass null.
        QVERIFY(shiftrules::mergeRules(replaced, added, true, nullptr));
        QVERIFY(replaced == merged);
    }

    // The day plan a save sends: a list's day is its last rule's, an empty
    // list its place; days past a shortened cycle are not sent.
    void shiftPlan()
    {
        // The lists stand for day 1, an empty second place, day 3 and day 5. With a cycle of 4
        // days the last is dropped, and day 4, which has no list, is not made up.
        const ScheduleTimeRuleVec rules{{{1, 2, 360, 840, 0, 4}}, {}, {{3, 4, 1320, 360, 0, 7}, {3, 1, 540, 1080, 0, 6}},
                                        {{5, 2, 360, 840, 0, 4}}};
        const ST_MSGAttendanceShift plan = shiftrules::planOf(ST_MSGAttendanceShift(), rules, 4);
        const std::vector<ShiftDayRules> &days = plan.get_day_time_rules();
        // QCOMPARE leaves the function on a failure, so the size check also guards the indexing
        // below.
        QCOMPARE(int(days.size()), 3);
        QCOMPARE(days[0].get_day(), 1);
        QCOMPARE(days[1].get_day(), 2);
        QVERIFY(days[1].get_time_rule_ids().empty());
        QCOMPARE(days[2].get_day(), 3);
        // The ids keep the order of the list, 4 before 1, although rule 1 starts earlier in the
        // day. The extra parentheses keep the macro from splitting its arguments at the comma
        // inside the braces.
        QCOMPARE(days[2].get_time_rule_ids(), (std::vector<int>{4, 1}));
    }

    // A row copies the piece as it is at that moment, so the same variable can be changed for the
    // next rows without touching the earlier ones.
    void calendarShowsOn_data()
    {
        QTest::addColumn<CalendarScheduleInfo>("piece");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("shows");
        CalendarScheduleInfo week;
        week.schedule_type = 2;
        week.cycle_time_unit = 1;
        week.cycle_time_value = 1;
        week.cycle_day = 7;
        week.start_date = QDate(2024, 5, 1);
        week.end_date = QDate(2024, 5, 31);
        week.holiday_valid = 1;
        QTest::newRow("week day 7 on a Sunday") << week << QDate(2024, 5, 19) << true;
        QTest::newRow("week day 7 on a Saturday") << week << QDate(2024, 5, 18) << false;
        // 2 June 2024 is a Sunday too, so only the end date of 31 May keeps the piece off it.
        QTest::newRow("outside the schedule's dates") << week << QDate(2024, 6, 2) << false;
        CalendarScheduleInfo days = week;
        days.cycle_time_unit = 2;
        days.cycle_time_value = 3;
        days.cycle_day = 1;
        // The cycle is counted from the piece's own start date: with three days from the 14th, day
        // 1 falls on the 14th and the 17th, day 2 on the 15th and day 3 on the 16th.
        days.start_date = QDate(2024, 5, 14);
        QTest::newRow("day cycle: the start date is day 1") << days << QDate(2024, 5, 14) << true;
        QTest::newRow("day cycle: day 1 again three days on") << days << QDate(2024, 5, 17) << true;
        QTest::newRow("day cycle: the day after is day 2") << days << QDate(2024, 5, 15) << false;
        days.cycle_day = 3;
        QTest::newRow("day cycle: day 3") << days << QDate(2024, 5, 16) << true;
        // A piece of type 3 sets no cycle fields here: its dates and the holidays decide.
        CalendarScheduleInfo temp;
        temp.schedule_type = 3;
        temp.start_date = QDate(2024, 5, 18);
        temp.end_date = QDate(2024, 5, 22);
        // The demo-like holiday on the 20th.
        QTest::newRow("temporary, a holiday, not valid on holidays") << temp << QDate(2024, 5, 20) << false;
        QTest::newRow("temporary, the day before the holiday") << temp << QDate(2024, 5, 19) << true;
        temp.holiday_valid = 1;
        QTest::newRow("temporary, a holiday, valid on holidays") << temp << QDate(2024, 5, 20) << true;
        CalendarScheduleInfo other = week;
        // The date is the Sunday on which the weekly piece shows, so the unknown unit alone makes
        // the result false.
        other.cycle_time_unit = 5;
        QTest::newRow("another cycle unit") << other << QDate(2024, 5, 19) << false;
    }

    void calendarShowsOn()
    {
        QFETCH(CalendarScheduleInfo, piece);
        QFETCH(QDate, date);
        QFETCH(bool, shows);
        // A range includes both its ends, so equal dates make a holiday of one day. The second
        // entry has null dates and must not match any day.
        const calendarrules::Holidays holidays{{QDate(2024, 5, 20), QDate(2024, 5, 20)}, {QDate(), QDate()}};
        QCOMPARE(calendarrules::showsOn(piece, date, holidays), shows);
    }

    // The grid starts on the Monday on or before the 1st: a month whose
    // 1st is a Sunday starts six days earlier; days of other months are
    // grey, today blue only in the shown month.
    void calendarDays()
    {
        QCOMPARE(calendarrules::firstCellDate(QDate(2024, 4, 10)), QDate(2024, 4, 1)); // a Monday
        QCOMPARE(calendarrules::firstCellDate(QDate(2024, 9, 10)), QDate(2024, 8, 26)); // the 1st a Sunday
        QCOMPARE(calendarrules::firstCellDate(QDate(2027, 2, 10)), QDate(2027, 2, 1)); // four whole rows
        const QDate may(2024, 5, 1);
        // The arguments are the cell's date, the shown month and today. This cell is today but
        // belongs to April while May is shown, so grey wins over blue.
        QCOMPARE(calendarrules::dayColor(QDate(2024, 4, 30), may, QDate(2024, 4, 30)), QStringLiteral("#686868"));
        QCOMPARE(calendarrules::dayColor(QDate(2024, 5, 15), may, QDate(2024, 5, 15)), QStringLiteral("#1976d2"));
        QCOMPARE(calendarrules::dayColor(QDate(2024, 5, 16), may, QDate(2024, 5, 15)), QStringLiteral("#eeeeee"));
        CalendarScheduleInfo a;
        a.schedule_type = 2;
        a.schedule_id = 1;
        a.time_rule_id = 4;
        a.cycle_day = 3;
        CalendarScheduleInfo b = a;
        QVERIFY(calendarrules::samePiece(a, b));
        b.time_rule_id = 5;
        QVERIFY(!calendarrules::samePiece(a, b));
        // The two pieces still differ in their rule, 4 against 5. For type 2 that made them
        // different; for type 3 the rule does not count, and type 4 is not matched here.
        a.schedule_type = b.schedule_type = 3;
        QVERIFY(calendarrules::samePiece(a, b));
        a.schedule_type = b.schedule_type = 4;
        QVERIFY(!calendarrules::samePiece(a, b));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_TimeRuleRules)
#include "tst_timerulerules.moc"

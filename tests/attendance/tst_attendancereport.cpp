// How a day is judged (the rules a day holds, the punches against them,
// "now"), the report's table texts, and the reduction of the scope tree's
// ticks to groups and persons: tables of cases, no server.

#include "attendance/report/attendancelibrary.h"
#include "attendance/report/attendancereporttables.h"
#include "attendance/report/attendancesearch.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "message/attendancemessages.h"
#include "sim/handlers/attendance/evaluation.h"

#include <QtTest/QtTest>

namespace {

// 09:00-18:00; clock-in window 08:00-09:30, five minutes tolerated;
// clock-out window 17:30-20:00, five minutes tolerated; lunch 12:00-13:00.
TelvarAttendanceTime dayRule()
{
    TelvarAttendanceTime r;
    r.set_id(1);
    r.set_clock_in_time(540);
    r.set_clock_out_time(1080);
    // The window limits are distances from the clock-in time: 540 - 60 = 480 (08:00) and 540 + 30
    // = 570 (09:30).
    r.set_clock_in_time_min(60);
    r.set_clock_in_time_max(30);
    r.set_clock_in_time_delay(5);
    // The same for clocking out: 1080 - 30 = 1050 (17:30) and 1080 + 120 = 1200 (20:00).
    r.set_clock_out_time_min(30);
    r.set_clock_out_time_max(120);
    r.set_clock_out_time_early(5);
    // A value of 2 switches the break on; the cases without a break set 1.
    r.set_break_time_enable(2);
    r.set_break_time_start(720);
    r.set_break_time_end(780);
    return r;
}

// 22:00-06:00 the next morning, windows of an hour each way.
TelvarAttendanceTime nightRule()
{
    TelvarAttendanceTime r;
    r.set_id(2);
    r.set_clock_in_time(1320);
    // A clock-out (360) smaller than the clock-in (1320) is what makes the rule end on the
    // following day.
    r.set_clock_out_time(360);
    r.set_clock_in_time_min(60);
    r.set_clock_in_time_max(60);
    r.set_clock_out_time_min(60);
    r.set_clock_out_time_max(60);
    return r;
}

const QDate kDay(2026, 3, 10); // a Tuesday

// Builds punches from readable local times. The texts must match the pattern exactly, as
// QDateTime::fromString() gives an invalid time for anything else.
std::vector<attendanceeval::Punch> at(std::initializer_list<const char *> times)
{
    std::vector<attendanceeval::Punch> out;
    for (const char *t : times)
        out.push_back(attendanceeval::Punch::at(QDateTime::fromString(QString::fromLatin1(t), QStringLiteral("yyyy-MM-dd hh:mm"))));
    return out;
}

QDateTime later()
{
    // Noon five days after kDay, when every window used here has closed, so a case that takes it
    // is judged on its punches alone.
    return QDateTime(kDay.addDays(5), QTime(12, 0));
}

ST_MSGAttendanceShift weekShift(int id, std::vector<int> ruleIds)
{
    ST_MSGAttendanceShift shift;
    TelvarAttendanceClass head;
    head.set_id(id);
    // Unit 1 with value 1 is a cycle of one week; its days are then numbered by weekday.
    head.set_cycle_time_unit(1);
    head.set_cycle_time_value(1);
    shift.set_attendance_class(head);
    std::vector<ShiftDayRules> days;
    // Only Monday to Friday get rules. Days 6 and 7 are left out altogether, and a day without an
    // entry is a rest day.
    for (int d = 1; d <= 5; ++d) {
        ShiftDayRules day;
        day.set_day(d);
        day.set_time_rule_ids(ruleIds);
        days.push_back(day);
    }
    shift.set_day_time_rules(days);
    return shift;
}

// The last argument follows the same scheme as the break switch: 1 means that the schedule does
// not hold on holidays, 2 that it does.
TelvarAttendanceGroupSchedule groupSchedule(int shift, const char *from, const char *to, int holidayValid = 1)
{
    TelvarAttendanceGroupSchedule s;
    s.set_attendance_group_id(2);
    s.set_attendance_class_id(shift);
    s.set_start_time(from);
    s.set_end_time(to);
    s.set_enable_holiday_valid(holidayValid);
    return s;
}

} // namespace

// QtTest keeps the columns of a data row as meta types, so both vectors must be declared before
// addColumn() and QFETCH() use them. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(std::vector<attendanceeval::DayRule>)
Q_DECLARE_METATYPE(std::vector<attendanceeval::Punch>)

class TestAttendanceReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void evaluatesDay_data();
    void evaluatesDay();
    void plansDay_data();
    void plansDay();
    void countsStatistics();
    void buildsCells();
    void statisticRowsStayUnderHeaders();
    void reducesScope_data();
    void reducesScope();
    void filterStatuses_data();
    void filterStatuses();
};

void TestAttendanceReport::evaluatesDay_data()
{
    QTest::addColumn<std::vector<attendanceeval::DayRule>>("rules");
    QTest::addColumn<std::vector<attendanceeval::Punch>>("punches");
    QTest::addColumn<QDateTime>("now");
    // The codes, as the cases below show them: 1 on time, 2 absent, 3 late, 4 early, 5 late and
    // early, 6 no clock-out and late, 7 no clock-in and early, 8 no clock-in, 9 no clock-out.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("working");
    QTest::addColumn<QString>("workOn");
    QTest::addColumn<QString>("workOff");

    const attendanceeval::DayRule day{dayRule()};
    // Each variant starts from a new dayRule() and changes one thing, so a different result can be
    // traced to that one field. The two flags exempt a side from punching.
    auto edited = [](std::function<void(TelvarAttendanceTime &)> edit, bool freeIn = false, bool freeOut = false) {
        TelvarAttendanceTime r = dayRule();
        edit(r);
        return attendanceeval::DayRule{r, freeIn, freeOut};
    };
    const attendanceeval::DayRule inState3 = edited([](TelvarAttendanceTime &r) { r.set_no_clock_in_state(3); });
    const attendanceeval::DayRule outState3 = edited([](TelvarAttendanceTime &r) { r.set_no_clock_out_state(3); });
    const attendanceeval::DayRule noBreak = edited([](TelvarAttendanceTime &r) { r.set_break_time_enable(1); });
    const attendanceeval::DayRule exemptIn = edited([](TelvarAttendanceTime &) {}, true, false);
    // The morning runs 09:00-12:00 and accepts a clock-out from 11:45 to 12:30.
    TelvarAttendanceTime morning = dayRule();
    morning.set_clock_out_time(720);
    morning.set_clock_out_time_min(15);
    morning.set_clock_out_time_max(30);
    morning.set_break_time_enable(1);
    // The afternoon runs 13:00-18:00 and accepts a clock-in from 12:45, after the morning's last
    // window has closed at 12:30. No punch can therefore fit both rules.
    TelvarAttendanceTime afternoon = dayRule();
    afternoon.set_clock_in_time(780);
    afternoon.set_clock_in_time_min(15);
    afternoon.set_break_time_enable(1);
    const std::vector<attendanceeval::DayRule> two{{morning}, {afternoon}};

    // Worked 08:55-18:05 less the hour's lunch.
    QTest::newRow("on time") << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 08:55", "2026-03-10 18:05"}) << later()
                             << 1 << 490 << "08:55" << "18:05";
    // The tolerated delay includes its last minute: 09:05 is still on time. The minutes count from
    // the punch and not from 09:00: 535 less 60 for lunch is 475.
    QTest::newRow("late within the delay")
            << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 09:05", "2026-03-10 18:00"}) << later() << 1 << 475
            << "09:05" << "18:00";
    // One minute more makes the day late, and the working time falls by that minute to 474.
    QTest::newRow("late beyond the delay")
            << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 09:06", "2026-03-10 18:00"}) << later() << 3 << 474
            << "09:06" << "18:00";
    // Ten minutes early is past the five tolerated, though 17:50 lies within the window from
    // 17:30. The window decides whether a punch counts, the tolerance how it is judged.
    QTest::newRow("early") << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 08:50", "2026-03-10 17:50"}) << later()
                           << 4 << 480 << "08:50" << "17:50";
    QTest::newRow("late and early")
            << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 09:20", "2026-03-10 17:40"}) << later() << 5 << 440
            << "09:20" << "17:40";
    // The one punch at 18:00 fits only the clock-out window. With one side missing there is no
    // span to measure, and the working time is -1 rather than 0.
    QTest::newRow("no clock-in, state 2")
            << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 18:00"}) << later() << 8 << -1 << "" << "18:00";
    // The same punch under state 3: the missing clock-in is judged as late (3) in place of code 8.
    QTest::newRow("no clock-in, state 3 counts late")
            << std::vector<attendanceeval::DayRule>{inState3} << at({"2026-03-10 18:00"}) << later() << 3 << -1 << "" << "18:00";
    QTest::newRow("no clock-out, state 2")
            << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 08:59"}) << later() << 9 << -1 << "08:59" << "";
    QTest::newRow("no clock-out, state 3 counts early")
            << std::vector<attendanceeval::DayRule>{outState3} << at({"2026-03-10 08:59"}) << later() << 4 << -1 << "08:59" << "";
    // 09:10 is past the tolerance and nothing follows it. The two findings merge into one code, 6,
    // so neither 3 nor 9 appears alone.
    QTest::newRow("missing clock-out and late")
            << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 09:10"}) << later() << 6 << -1 << "09:10" << "";
    QTest::newRow("missing clock-in and early")
            << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 17:40"}) << later() << 7 << -1 << "" << "17:40";
    QTest::newRow("no punch") << std::vector<attendanceeval::DayRule>{day} << std::vector<attendanceeval::Punch>{} << later() << 2 << -1 << ""
                              << "";
    // 07:30 is before the first window opens, 12:00 lies between the two and 21:00 is after the
    // last one closed. None is used, so the day is absent despite three punches.
    QTest::newRow("punches outside the windows")
            << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 07:30", "2026-03-10 12:00", "2026-03-10 21:00"})
            << later() << 2 << -1 << "" << "";
    QTest::newRow("no break") << std::vector<attendanceeval::DayRule>{noBreak} << at({"2026-03-10 09:00", "2026-03-10 18:00"})
                              << later() << 1 << 540 << "09:00" << "18:00";
    // The missing side is forgiven and the day is on time, but there is still no pair of punches
    // to measure, so the working time stays -1.
    QTest::newRow("exempt clock-in") << std::vector<attendanceeval::DayRule>{exemptIn} << at({"2026-03-10 18:00"}) << later() << 1
                                     << -1 << "" << "18:00";
    // The second punch carries the next date and still belongs to 10 March, whose clock-out window
    // ends at 07:00 on the 11th. From 21:50 to 06:10 is 500 minutes.
    QTest::newRow("overnight into the next morning")
            << std::vector<attendanceeval::DayRule>{{nightRule()}} << at({"2026-03-10 21:50", "2026-03-11 06:10"}) << later() << 1
            << 500 << "21:50" << "06:10";
    // The spans are added rule by rule: 08:58-12:01 is 183 and 13:20-18:01 is 281, together 464,
    // so the gap between the rules is not counted. One late rule makes the whole day late.
    QTest::newRow("two rules, the second late")
            << two << at({"2026-03-10 08:58", "2026-03-10 12:01", "2026-03-10 13:20", "2026-03-10 18:01"})
            << later() << 3 << 464 << "08:58" << "18:01";
    // 13:00 is too late for the morning's clock-out and serves as the afternoon's clock-in. Only
    // the afternoon has both punches, and its 301 minutes are the day's whole figure.
    QTest::newRow("two rules, one missing side of four")
            << two << at({"2026-03-10 08:58", "2026-03-10 13:00", "2026-03-10 18:01"}) << later() << 9 << 301
            << "08:58" << "18:01";
    QTest::newRow("a day to come") << std::vector<attendanceeval::DayRule>{day} << std::vector<attendanceeval::Punch>{}
                                   << QDateTime(kDay.addDays(-1), QTime(12, 0)) << attendanceeval::kNone << -1 << "" << "";
    // At 19:59 a clock-out could still come, so the day has no status yet. The punch already made
    // is reported all the same.
    QTest::newRow("today before its last window closes")
            << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 08:55"}) << QDateTime(kDay, QTime(19, 59)) << attendanceeval::kNone
            << -1 << "08:55" << "";
    // At 20:00 sharp the window counts as closed, and the same punch now gives a missing
    // clock-out.
    QTest::newRow("today after its last window closed")
            << std::vector<attendanceeval::DayRule>{day} << at({"2026-03-10 08:55"}) << QDateTime(kDay, QTime(20, 0)) << 9 << -1
            << "08:55" << "";
    // Without rules there is nothing to judge: the punch is not reported as a start either.
    QTest::newRow("rest day") << std::vector<attendanceeval::DayRule>{} << at({"2026-03-10 09:00"}) << later() << attendanceeval::kNone << -1 << ""
                              << "";
}

void TestAttendanceReport::evaluatesDay()
{
    QFETCH(std::vector<attendanceeval::DayRule>, rules);
    QFETCH(std::vector<attendanceeval::Punch>, punches);
    QFETCH(QDateTime, now);
    // evaluateDay() is found without its namespace because its arguments come from attendanceeval;
    // planDay() below is found in the same way.
    const attendanceeval::DayResult r = evaluateDay(kDay, rules, punches, now);
    QTEST(r.status, "status");
    QTEST(r.workingMinutes, "working");
    QTEST(r.workOn, "workOn");
    QTEST(r.workOff, "workOff");
    // The flag and the status must agree in every case, as countsStatistics() picks the days it
    // lists by the flag.
    QCOMPARE(r.counted, r.status != attendanceeval::kNone);
}

void TestAttendanceReport::plansDay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("holidayValid");
    QTest::addColumn<bool>("temporary");
    QTest::addColumn<QList<int>>("ruleIds");

    QTest::newRow("weekday of the week shift") << kDay << 1 << false << QList<int>{1};
    QTest::newRow("saturday rests") << QDate(2026, 3, 14) << 1 << false << QList<int>{};
    // 27 February is a Friday, a working day of the shift, so the empty result comes from the
    // schedule's start on 1 March and not from the weekday.
    QTest::newRow("before the schedule") << QDate(2026, 2, 27) << 1 << false << QList<int>{};
    QTest::newRow("holiday, not valid on holidays") << QDate(2026, 3, 11) << 1 << false << QList<int>{};
    QTest::newRow("holiday, valid on holidays") << QDate(2026, 3, 11) << 2 << false << QList<int>{1};
    QTest::newRow("temporary schedule in place of the shift") << kDay << 1 << true << QList<int>{2};
    // The temporary schedule takes the shift's place before holidays are looked at. The shift
    // would hold on this holiday, but it is no longer asked, and the day is empty.
    QTest::newRow("holiday in a temporary schedule not valid on holidays, shift valid")
            << QDate(2026, 3, 11) << 2 << true << QList<int>{};
    // A temporary schedule ignores the shift's rest days. The 14th is also its end date, so the
    // end is included.
    QTest::newRow("temporary schedule on a rest day") << QDate(2026, 3, 14) << 1 << true << QList<int>{2};
}

void TestAttendanceReport::plansDay()
{
    QFETCH(QDate, day);
    QFETCH(int, holidayValid);
    QFETCH(bool, temporary);
    attendanceeval::PlanInputs in;
    in.rules = {{1, dayRule()}, {2, nightRule()}};
    in.shifts = {{7, weekShift(7, {1})}};
    in.groupSchedules = {groupSchedule(7, "2026-03-01 00:00:00", "2026-03-31 00:00:00", holidayValid)};
    TelvarAttendanceHoliday h;
    // A holiday of one day starts and ends at the same midnight; the dates are taken as whole
    // days, so 11 March is covered.
    h.set_start_time("2026-03-11 00:00:00");
    h.set_end_time("2026-03-11 00:00:00");
    in.holidays = {h};
    if (temporary) {
        // Nothing is set here about holidays, which is what makes this schedule not valid on them.
        TelvarAttendanceArchiveTempSchedule t;
        t.set_attendance_time_id(2);
        t.set_start_time("2026-03-10 00:00:00");
        t.set_end_time("2026-03-14 00:00:00");
        in.tempSchedules = {t};
    }
    QList<int> ids;
    for (const attendanceeval::DayRule &r : planDay(in, day))
        ids << r.rule.get_id();
    QTEST(ids, "ruleIds");
}

// A three-day cycle starting on the schedule's first day: its cycle day 1
// comes back every third day, whatever the weekday.
void TestAttendanceReport::countsStatistics()
{
    attendanceeval::PlanInputs in;
    in.rules = {{1, dayRule()}};
    ST_MSGAttendanceShift rotation;
    TelvarAttendanceClass head;
    // Unit 2 counts the cycle in days, here three, and only cycle day 1 is given a rule.
    head.set_cycle_time_unit(2);
    head.set_cycle_time_value(3);
    rotation.set_attendance_class(head);
    ShiftDayRules d1;
    d1.set_day(1);
    d1.set_time_rule_ids({1});
    rotation.set_day_time_rules({d1});
    in.shifts = {{9, rotation}};
    in.groupSchedules = {groupSchedule(9, "2026-03-02 00:00:00", "2026-03-31 00:00:00")};
    // Days 2, 5, 8 and 11 work; the 2nd on time, the 5th late, the 8th
    // left early, the 11th absent (its one punch in the night, outside the
    // windows); the 12th's windows are still open.
    const std::vector<attendanceeval::Punch> punches = at({"2026-03-02 08:50", "2026-03-02 18:00", "2026-03-05 09:30",
                                           "2026-03-05 18:00", "2026-03-08 09:00", "2026-03-08 17:40",
                                           "2026-03-11 03:10"});
    AttendanceStatisticRecord figures;
    QList<int> statuses;
    // Begins a day before the schedule does, so a day without any plan goes through the same steps
    // as the working ones.
    for (QDate d(2026, 3, 1); d <= QDate(2026, 3, 12); d = d.addDays(1)) {
        // Noon on 12 March is after the windows of the 11th have closed, so that day can already
        // be judged absent.
        const attendanceeval::DayResult r = evaluateDay(d, planDay(in, d), punches, QDateTime(QDate(2026, 3, 12), QTime(12, 0)));
        if (r.counted)
            statuses << r.status;
        // Called for uncounted days too; these must leave the figures alone, or the 12 days walked
        // would not end with 4 due.
        attendanceeval::addToStatistic(r, figures);
    }
    QCOMPARE(statuses, (QList<int>{1, 3, 4, 2}));
    QCOMPARE(figures.get_should(), 4);
    // Late and early days count as attended, so three of the four due days are real and only the
    // 11th is absent.
    QCOMPARE(figures.get_real(), 3);
    QCOMPARE(figures.get_absenteeism(), 1);
    QCOMPARE(figures.get_real() + figures.get_absenteeism(), figures.get_should());
    QCOMPARE(figures.get_late(), 1);
    QCOMPARE(figures.get_leave_early(), 1);
    QCOMPARE(figures.get_late_and_leave_early(), 0);
}

void TestAttendanceReport::buildsCells()
{
    using namespace attendancereport;
    QCOMPARE(minutesToClockText(510), QStringLiteral("08:30"));
    QCOMPARE(minutesToClockText(1), QStringLiteral("00:01"));
    QCOMPARE(minutesToClockText(600), QStringLiteral("10:00"));
    QCOMPARE(minutesToClockText(1439), QStringLiteral("23:59"));
    // Zero stands for no time at all, so midnight itself has no text.
    QCOMPARE(minutesToClockText(0), QString());
    // 1500 is past 1439, the last minute of a day, and gives an empty text instead of running on
    // to 25:00.
    QCOMPARE(minutesToClockText(1500), QString());
    QCOMPARE(statusText(12), QString());
    QVERIFY(!statusText(3).isEmpty());

    // Three records, each changed from the first, set the kinds of "nothing" apart: dashes for a
    // value that is absent, an empty text for one that is out of range, 00:00 for a true zero.
    AttendanceDetailRecord r;
    r.set_person_no("A-7");
    r.set_first_clock_time(510);
    r.set_last_clock_time(0);
    r.set_working_time(0);
    r.set_status(-99999);
    r.set_archive_group_id(4);
    AttendanceDetailRecord none = r;
    none.set_working_time(-1);
    none.set_status(12);
    AttendanceDetailRecord over = r;
    over.set_working_time(1500);
    over.set_body_temperature(36.5);
    const QVector<ZNTableRow> rows = detailRows({r, none, over}, {{4, QStringLiteral("Staff/Office")}});
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].size(), detailColumns().size());
    QCOMPARE(rows[0][3].text, QStringLiteral("Staff/Office"));
    QCOMPARE(rows[0][4].text, QStringLiteral("------")); // unmeasured
    QCOMPARE(rows[0][8].text, QStringLiteral("08:30"));
    QCOMPARE(rows[0][9].text, QStringLiteral("------"));
    // Zero minutes worked is a real figure here, unlike a clock time of zero, which gives dashes
    // in the column before. Missing working time is -1.
    QCOMPARE(rows[0][10].text, QStringLiteral("00:00"));
    // A status of -99999 means not judged and shows dashes, while the unknown code 12 in the next
    // record gives an empty text.
    QCOMPARE(rows[0][11].text, QStringLiteral("------"));
    QCOMPARE(rows[1][10].text, QStringLiteral("------"));
    QCOMPARE(rows[1][11].text, QString());
    QCOMPARE(rows[2][10].text, QString());
    // Only the beginning is compared, so whatever follows the number is left open.
    QVERIFY(rows[2][4].text.startsWith(QStringLiteral("36.5")));

    // A person's texts over their days, then another person's, then the
    // first again: each row names its own person, group and status.
    AttendanceDetailRecord other = r;
    other.set_person_no("B-8");
    other.set_name("Other");
    // The group name is a translation key on purpose: the texts must show its translation and not
    // the key.
    other.set_attendance_group("TK_Normal");
    other.set_status(3);
    // One object serves all three calls. If it kept anything of the former person, the second or
    // the repeated first list would show it.
    DetailTexts texts({});
    const QStringList first = texts.of(r);
    const QStringList second = texts.of(other);
    const QStringList again = texts.of(r);
    QCOMPARE(first.mid(0, 3), (QStringList{QStringLiteral("A-7"), QString(), QString()}));
    QCOMPARE(second.mid(0, 3), (QStringList{QStringLiteral("B-8"), QStringLiteral("Other"),
                                            AppLanguageTr::translate("TK_Normal")}));
    QCOMPARE(second[11], statusText(3));
    QCOMPARE(again, first);
    QList<QVariant> row{QStringLiteral("before")};
    texts.appendTo(row, other);
    // appendTo() adds its twelve texts behind what is already there, 1 + 12 = 13, so text 11, the
    // status, lands at index 12.
    QCOMPARE(row.size(), 13);
    QCOMPARE(row[1].toString(), QStringLiteral("B-8"));
    QCOMPARE(row[12].toString(), statusText(3));

    const QStringList header = exportHeader(true, initialTicks());
    QCOMPARE(header.size(), 12);
    QCOMPARE(header[5], AppLanguageTr::translate("TK_AttendanceTime"));
    // The ticks are the same in both calls, so the difference between 12 and 9 columns comes from
    // the first argument.
    QCOMPARE(exportHeader(false, initialTicks()).size(), 9);
}

void TestAttendanceReport::statisticRowsStayUnderHeaders()
{
    using namespace attendancereport;
    ColumnTicks ticks(kColumnKeys, true);
    // Clearing keys 3 and 10 makes every later column move left. The cells have to be left out in
    // step with the headers, or the figures would stand under the wrong titles.
    ticks[3] = false;
    ticks[10] = false;
    AttendanceStatisticRecord r;
    r.set_person_no("12");
    r.set_should(20);
    r.set_late(2);
    const QVector<ZNTableColumn> columns = statisticColumns(ticks);
    const QVector<ZNTableRow> rows = statisticRows({r}, ticks);
    QCOMPARE(columns.size(), 13);
    QCOMPARE(rows[0].size(), 13);
    QCOMPARE(rows[0][2].text, QStringLiteral("20")); // key 4 after keys 1 and 2
    QCOMPARE(rows[0][5].text, QStringLiteral("2"));  // key 7
    QCOMPARE(rows[0][8].text, QString());            // key 11 has no value
    QVERIFY(statisticRows({}, ticks).isEmpty());
}

void TestAttendanceReport::reducesScope_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QList<int>>("persons");
    QTest::addColumn<QList<int>>("groups");
    // Group 001 is ticked itself, so its person 5 is dropped as already covered. Group 010 is not
    // ticked, so person 1001 is kept.
    QTest::newRow("a whole group and a person of another")
            << QStringList{"001", "001#5", "010#1001"} << QList<int>{1001} << QList<int>{1};
    QTest::newRow("a whole group stands for its persons") << QStringList{"007", "007#15", "007#16"} << QList<int>{}
                                                          << QList<int>{7};
    // The group part must be compared whole. Matched as a prefix, 1234 would also cover 12345#9
    // and person 9 would be lost.
    QTest::newRow("a group of a longer uid is another group")
            << QStringList{"1234", "12345#9"} << QList<int>{9} << QList<int>{1234};
    QTest::newRow("nothing") << QStringList{} << QList<int>{} << QList<int>{};
}

void TestAttendanceReport::reducesScope()
{
    QFETCH(QStringList, checked);
    QVector<NODE> nodes;
    for (const QString &uid : checked) {
        NODE n;
        n.uid = uid;
        // Takes the part after the last '#', or the whole uid when there is none: 1001 for
        // 010#1001, and 7 for 007, as leading zeros do not matter to toInt().
        n.id = uid.section(QLatin1Char('#'), -1).toInt();
        nodes << n;
    }
    std::vector<int> persons, groups;
    AttendanceLibrary::reduceChecked(nodes, persons, groups);
    QTEST(QList<int>(persons.begin(), persons.end()), "persons");
    QTEST(QList<int>(groups.begin(), groups.end()), "groups");
    // The uid is padded to three digits and never cut, so ids of four digits keep their full
    // length.
    QCOMPARE(AttendanceLibrary::groupUid(7), QStringLiteral("007"));
    QCOMPARE(AttendanceLibrary::groupUid(1234), QStringLiteral("1234"));
}

void TestAttendanceReport::filterStatuses_data()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QList<int>>("statuses");
    // Late alone gives only 3. The mixed codes 5 and 6 need the box of their other half as well.
    QTest::newRow("late alone") << "L" << QList<int>{3};
    QTest::newRow("late and early") << "LE" << QList<int>{3, 4, 5};
    // Early and absent together bring in 7, the day with no clock-in and an early leave; absent
    // and late bring in 6 in the same way.
    QTest::newRow("early and absent") << "EA" << QList<int>{2, 4, 7};
    QTest::newRow("absent and late") << "AL" << QList<int>{2, 3, 6};
    QTest::newRow("the others") << "INO" << QList<int>{1, 8, 9};
}

void TestAttendanceReport::filterStatuses()
{
    QFETCH(QString, boxes);
    AttendanceSearchFilter f;
    // Marks the filter as chosen by the operator, so that the boxes set below decide the statuses.
    f.isDefault = false;
    f.late = boxes.contains(QLatin1Char('L'));
    f.leaveEarly = boxes.contains(QLatin1Char('E'));
    f.absent = boxes.contains(QLatin1Char('A'));
    f.withoutCheckIn = boxes.contains(QLatin1Char('I'));
    f.withoutCheckOut = boxes.contains(QLatin1Char('O'));
    f.normal = boxes.contains(QLatin1Char('N'));
    const std::set<int> s = AttendanceSearch::filterStatuses(f);
    // A std::set runs in ascending order, so the expected lists are written in that order whatever
    // the order of the letters.
    QTEST(QList<int>(s.begin(), s.end()), "statuses");
    AttendanceDetailRecord r;
    r.set_person_id(5);
    // Any wanted status will do, and each case has at least one. With the status accepted, the
    // person list alone decides the next two checks.
    r.set_status(*s.begin());
    QVERIFY(!AttendanceSearch::passes(f, s, r)); // person 5 not in the filter
    f.personIds = {5};
    QVERIFY(AttendanceSearch::passes(f, s, r));
    // An unjudged day is in none of the sets, so it is refused even for a person the filter lists.
    r.set_status(-99999);
    QVERIFY(!AttendanceSearch::passes(f, s, r));
}

QTEST_MAIN(TestAttendanceReport)
#include "tst_attendancereport.moc"

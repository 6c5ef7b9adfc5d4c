#pragma once

// What the attendance tests share: the day rule they start from, a marker
// dragged with the mouse as the operator does, a shift day of two rules
// stored straight into the simulator, and the cases of the temporary
// schedule conflict test, which the client's test and the server's both run.

#include "attendance/timerulerules.h"
#include "message/attendancemessages.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace attendancetest {

// 08:30 to 18:00, clock-in window 07:00-09:00, clock-out window
// 17:40-22:00, one minute tolerated each way, lunch 12:00-13:30.
inline ScheduleTimeRule dayRule()
{
    ScheduleTimeRule r;
    r.clock_in_time = 510;
    r.clock_out_time = 1080;
    r.clock_in_time_min = 90;
    r.clock_in_time_max = 30;
    r.clock_out_time_min = 20;
    r.clock_out_time_max = 240;
    r.clock_in_time_delay = 1;
    r.clock_out_time_early = 1;
    r.show_color = 4;
    r.break_time_start = 720;
    r.break_time_end = 810;
    return r;
}

// The mouse at a point of the screen, as the widget under it sees it (a
// marker moves under the mouse while it is dragged).
inline void sendMouse(QWidget *to, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, to->mapFromGlobal(global), global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

// Drags a marker by dx pixels in steps moves.
inline void dragMarker(QWidget *marker, int dx, int steps)
{
    const QPoint start = marker->mapToGlobal(QPoint(7, 4));
    sendMouse(marker, QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        sendMouse(marker, QEvent::MouseMove, start + QPoint(dx * i / steps, 0), Qt::LeftButton);
    sendMouse(marker, QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::NoButton);
}

// A shift whose first day holds the rules, stored as the server keeps it.
inline void storeShiftDay(SimFixture &fixture, int shiftId, const std::vector<int> &ruleIds)
{
    fixture.sim().runTables([&](SimTables &store) {
        SimAttendanceShift shift;
        shift.set_id(shiftId);
        ST_MSGAttendanceShift plan;
        ShiftDayRules day;
        day.set_day(1);
        day.set_time_rule_ids(ruleIds);
        plan.set_day_time_rules({day});
        shift.set_shift(plan);
        store.table<SimAttendanceShift>(simcollection::kAttendanceShift).insert(shift);
    });
}

// ---- the temporary schedule conflict test ----

inline TelvarAttendanceTime conflictRule(int id, int in, int out, int outMax)
{
    TelvarAttendanceTime r;
    r.set_id(id);
    r.set_time_name("Rule " + std::to_string(id));
    r.set_clock_in_time(in);
    r.set_clock_out_time(out);
    r.set_clock_out_time_max(outMax);
    r.set_show_color(1 + id % 7);
    return r;
}

// The rules the cases name (ids 201 to 208).
inline std::vector<TelvarAttendanceTime> conflictRules()
{
    return {conflictRule(201, 540, 1080, 60),   // 09:00-18:00, clock-out until 19:00
            conflictRule(202, 1140, 1320, 0),   // 19:00-22:00
            conflictRule(203, 1320, 360, 60),   // 22:00-06:00, clock-out until 07:00
            conflictRule(204, 390, 900, 0),     // 06:30-15:00
            conflictRule(205, 600, 1380, 120),  // 10:00-23:00, clock-out until 01:00
            conflictRule(206, 0, 60, 0),        // 00:00-01:00
            conflictRule(207, 480, 1020, 120),  // 08:00-17:00, clock-out until 19:00
            conflictRule(208, 1020, 1200, 0)};  // 17:00-20:00
}

struct DatedRule
{
    const char *from;
    const char *to;
    int rule;
};

struct ConflictCase
{
    const char *name;
    // The shift (unit 0: the person has no group schedule) and its days.
    int unit;
    int length;
    std::vector<std::pair<int, int>> days; // (cycle day, rule)
    const char *groupFrom;
    const char *groupTo;
    // The person's other temporary schedules; with editsFirst the first is
    // the candidate as stored, which the candidate changes.
    std::vector<DatedRule> others;
    bool editsFirst;
    DatedRule candidate;
    AttendanceConflict expected;
};

// 13 May 2024 is a Monday.
inline std::vector<ConflictCase> conflictCases()
{
    using C = AttendanceConflict;
    const std::vector<std::pair<int, int>> everyDay = {{1, 201}, {2, 201}, {3, 201}, {4, 201},
                                                       {5, 201}, {6, 201}, {7, 201}};
    return {
            {"disjoint dates", 1, 1, everyDay, "2024-05-01", "2024-05-10", {}, false, {"2024-05-11", "2024-05-12", 201},
             C::None},
            {"one common day, its weekday works", 1, 1, {{7, 201}}, "2024-05-12", "2024-05-31", {}, false,
             {"2024-05-10", "2024-05-12", 201}, C::Shift},
            {"one common day, another weekday works", 1, 1, {{1, 201}, {5, 201}}, "2024-05-12", "2024-05-31", {},
             false, {"2024-05-10", "2024-05-12", 201}, C::None},
            {"windows that only touch", 1, 1, {{1, 202}, {2, 202}, {3, 202}}, "2024-05-01", "2024-05-31", {}, false,
             {"2024-05-13", "2024-05-15", 201}, C::None},
            {"overnight rule meets an early one", 1, 1, {{3, 204}}, "2024-05-01", "2024-05-31", {}, false,
             {"2024-05-15", "2024-05-15", 203}, C::Shift},
            {"a long day's window is not split at midnight", 1, 1, {{3, 206}}, "2024-05-01", "2024-05-31", {}, false,
             {"2024-05-15", "2024-05-15", 205}, C::None},
            {"Monday to Wednesday, Friday works", 1, 1, {{5, 201}}, "2024-05-01", "2024-05-31", {}, false,
             {"2024-05-13", "2024-05-15", 201}, C::None},
            {"Monday to Wednesday, Wednesday works", 1, 1, {{3, 201}}, "2024-05-01", "2024-05-31", {}, false,
             {"2024-05-13", "2024-05-15", 201}, C::Shift},
            {"Sunday is day 7", 1, 1, {{7, 201}}, "2024-05-01", "2024-05-31", {}, false,
             {"2024-05-19", "2024-05-19", 201}, C::Shift},
            // From the 1st: the 8th is day 4, the 9th day 1, the 10th day 2,
            // the 11th day 3.
            {"day cycle counted from the schedule's start", 2, 4, {{3, 201}}, "2024-05-01", "2024-05-31", {}, false,
             {"2024-05-08", "2024-05-10", 201}, C::None},
            {"day cycle reaching its third day", 2, 4, {{3, 201}}, "2024-05-01", "2024-05-31", {}, false,
             {"2024-05-10", "2024-05-11", 201}, C::Shift},
            {"day cycle, a whole cycle and more", 2, 4, {{3, 201}}, "2024-05-01", "2024-05-31", {}, false,
             {"2024-05-12", "2024-05-16", 201}, C::Shift},
            {"the schedule's first day is day 1", 2, 3, {{1, 201}}, "2024-05-14", "2024-05-31", {}, false,
             {"2024-05-10", "2024-05-14", 201}, C::Shift},
            {"before the schedule's start", 2, 3, {{1, 201}}, "2024-05-14", "2024-05-31", {}, false,
             {"2024-05-10", "2024-05-13", 201}, C::None},
            {"another temporary schedule on common days", 0, 0, {}, "", "", {{"2024-05-14", "2024-05-16", 201}},
             false, {"2024-05-16", "2024-05-20", 201}, C::Temporary},
            {"another temporary schedule on other days", 0, 0, {}, "", "", {{"2024-05-14", "2024-05-15", 201}},
             false, {"2024-05-16", "2024-05-20", 201}, C::None},
            {"the candidate's allowance does not count against another", 0, 0, {}, "", "",
             {{"2024-05-14", "2024-05-14", 208}}, false, {"2024-05-14", "2024-05-14", 207}, C::None},
            {"but it counts against the shift", 1, 1, {{2, 208}}, "2024-05-01", "2024-05-31", {}, false,
             {"2024-05-14", "2024-05-14", 207}, C::Shift},
            {"the schedule edited is not compared with itself", 0, 0, {}, "",
             "", {{"2024-05-14", "2024-05-16", 201}}, true, {"2024-05-15", "2024-05-18", 201}, C::None},
            {"unknown rule", 0, 0, {}, "", "", {}, false, {"2024-05-14", "2024-05-16", 299}, C::UnknownRule},
    };
}

// The cases as the rows of a test's table (column "index").
inline void addConflictRows()
{
    QTest::addColumn<int>("index");
    const std::vector<ConflictCase> cases = conflictCases();
    for (size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << int(i);
}

inline std::string dayText(const char *date)
{
    return std::string(date) + " 00:00:00";
}

inline TelvarAttendanceArchiveTempSchedule tempSchedule(const DatedRule &d, int personId)
{
    TelvarAttendanceArchiveTempSchedule s;
    s.set_archive_id(personId);
    s.set_attendance_time_id(d.rule);
    s.set_start_time(dayText(d.from));
    s.set_end_time(dayText(d.to));
    return s;
}

inline ST_MSGAttendanceShift conflictShift(const ConflictCase &c, int id)
{
    ST_MSGAttendanceShift shift;
    TelvarAttendanceClass head;
    head.set_id(id);
    head.set_attendance_class_name("Case shift");
    head.set_cycle_time_unit(c.unit);
    head.set_cycle_time_value(c.length);
    shift.set_attendance_class(head);
    std::vector<ShiftDayRules> days;
    for (const auto &d : c.days) {
        ShiftDayRules day;
        day.set_day(d.first);
        day.set_time_rule_ids({d.second});
        days.push_back(day);
    }
    shift.set_day_time_rules(days);
    return shift;
}

inline TelvarAttendanceGroupSchedule conflictGroupSchedule(const ConflictCase &c, int groupId, int shiftId)
{
    TelvarAttendanceGroupSchedule g;
    g.set_attendance_group_id(groupId);
    g.set_attendance_class_id(shiftId);
    g.set_start_time(dayText(c.groupFrom));
    g.set_end_time(dayText(c.groupTo));
    return g;
}

} // namespace attendancetest

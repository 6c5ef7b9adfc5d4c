#pragma once

// What the attendance tests share: the day rule they start from, a marker
// dragged with the mouse as the operator does, and a shift day of two rules
// stored straight into the simulator.

#include "attendance/timerulerules.h"
#include "message/attendancemessages.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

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
    fixture.sim().run([&](SimServer &server) {
        SimAttendanceShift shift;
        shift.set_id(shiftId);
        ST_MSGAttendanceShift plan;
        ShiftDayRules day;
        day.set_day(1);
        day.set_time_rule_ids(ruleIds);
        plan.set_day_time_rules({day});
        shift.set_shift(plan);
        server.store().table<SimAttendanceShift>(simcollection::kAttendanceShift).insert(shift);
    });
}

} // namespace attendancetest

#pragma once

// Attendance: time rules (one working period of a day), shifts (a cycle of
// weeks or days with time rules per day), attendance groups, group and
// temporary schedules, holidays. Times of day are minutes after midnight
// (a clock-out smaller than its clock-in falls on the next day), dates text
// "yyyy-MM-dd hh:mm:ss", switches 2 on and 1 off; -99999 marks an unset id
// or time.

#include "dm/telvardata.h"

#include <QtCore/QMetaType>

#include <string>
#include <vector>

// A time rule. The windows (min before, max after) and tolerances (delay,
// early) are minutes; no_clock_*_as_time minutes that a missing punch counts
// as; no_clock_*_state 2 absenteeism, 3 late or leave early; show_color a
// palette index 1 to 7.
class TelvarAttendanceTime : public TelvarData
{
    TELVAR_RECORD(TelvarAttendanceTime, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, time_name)
    TELVAR_FIELD(int, clock_in_enable, 2)
    TELVAR_FIELD(int, clock_in_time, telvar::kUnsetInt)
    TELVAR_FIELD(int, clock_in_time_min, 0)
    TELVAR_FIELD(int, clock_in_time_max, 0)
    TELVAR_FIELD(int, clock_in_time_delay, 0)
    TELVAR_FIELD(int, no_clock_in_state, 2)
    TELVAR_FIELD(int, no_clock_in_as_time, 0)
    TELVAR_FIELD(int, clock_out_enable, 2)
    TELVAR_FIELD(int, clock_out_time, telvar::kUnsetInt)
    TELVAR_FIELD(int, clock_out_time_min, 0)
    TELVAR_FIELD(int, clock_out_time_max, 0)
    TELVAR_FIELD(int, clock_out_time_early, 0)
    TELVAR_FIELD(int, no_clock_out_state, 2)
    TELVAR_FIELD(int, no_clock_out_as_time, 0)
    TELVAR_FIELD(int, break_time_enable, 1)
    TELVAR_FIELD(int, break_time_start, telvar::kUnsetInt)
    TELVAR_FIELD(int, break_time_end, telvar::kUnsetInt)
    TELVAR_FIELD(int, show_color, 1)
};
Q_DECLARE_METATYPE(TelvarAttendanceTime)

// A shift's head. cycle_time_unit: 1 week (cycle_time_value weeks), 2 day
// (cycle_time_value days, 1 to 10).
class TelvarAttendanceClass : public TelvarData
{
    TELVAR_RECORD(TelvarAttendanceClass, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, attendance_class_name)
    TELVAR_FIELD(int, cycle_time_unit, 1)
    TELVAR_FIELD(int, cycle_time_value, 1)
};

class TelvarAttendanceGroup : public TelvarData
{
    TELVAR_RECORD(TelvarAttendanceGroup, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, attendance_group_name)
};
Q_DECLARE_METATYPE(TelvarAttendanceGroup)

// A group works its shift from start_time to end_time (dates).
class TelvarAttendanceGroupSchedule : public TelvarData
{
    TELVAR_RECORD(TelvarAttendanceGroupSchedule, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attendance_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attendance_class_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(int, enable_holiday_valid, 1)
    TELVAR_FIELD(int, enable_no_clock_in, 1)
    TELVAR_FIELD(int, enable_no_clock_out, 1)
};
Q_DECLARE_METATYPE(TelvarAttendanceGroupSchedule)

// One person works one time rule from start_time to end_time instead of the
// group's shift.
class TelvarAttendanceArchiveTempSchedule : public TelvarData
{
    TELVAR_RECORD(TelvarAttendanceArchiveTempSchedule, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attendance_time_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(int, enable_holiday_valid, 1)
    TELVAR_FIELD(int, enable_no_clock_in, 1)
    TELVAR_FIELD(int, enable_no_clock_out, 1)
};
Q_DECLARE_METATYPE(TelvarAttendanceArchiveTempSchedule)

// Whether two time rules' minutes of a day meet: each holds its day from
// clock-in to the end of its clock-out window (two ranges for a rule over
// midnight, up to 24:00 and from 00:00); ranges that only touch meet too.
bool attendanceTimesMeet(int inA, int outA, int outMaxA, int inB, int outB, int outMaxB);
bool attendanceTimesMeet(const TelvarAttendanceTime &a, const TelvarAttendanceTime &b);

class TelvarAttendanceHoliday : public TelvarData
{
    TELVAR_RECORD(TelvarAttendanceHoliday, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, holiday_name)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
};

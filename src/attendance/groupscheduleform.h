#pragma once

// The group day schedule's edit state apart from its widgets: the shift a
// group works over a date range with its switches, changed only by the
// functions below, loaded from and applied to the wire's group schedule by
// conversions. The dialog binds every field to its controls by a
// FieldBinding table (the field names are the table's; dates are stored
// as schedules store them, shown by their date edits).

#include "dm/telvardata.h"

#include <string>

class FieldMap;
class TelvarAttendanceGroupSchedule;

class GroupScheduleForm : public TelvarData
{
    TELVAR_RECORD(GroupScheduleForm, TelvarData)
    TELVAR_FIELD(int, shiftId, telvar::kUnsetInt)
    // "yyyy-MM-dd 00:00:00", the first and the last day.
    TELVAR_FIELD(std::string, start)
    TELVAR_FIELD(std::string, end)
    // Punches not needed to clock in or out, and the schedule valid on holidays.
    TELVAR_FIELD(bool, freeClockIn, false)
    TELVAR_FIELD(bool, freeClockOut, false)
    TELVAR_FIELD(bool, holidayValid, false)
};

namespace groupschedule {

enum class Problem {
    None,
    EndBeforeStart,
};

// A stored schedule as the form shows it (switches on when 2).
GroupScheduleForm shown(const TelvarAttendanceGroupSchedule &schedule);
Problem check(const GroupScheduleForm &form);
const char *problemKey(Problem problem);
// The schedule the form writes for the group: scheduleId -99999 adds one,
// another id sets the one read for the group; switches 2 on, 1 off.
TelvarAttendanceGroupSchedule scheduleOf(const GroupScheduleForm &form, int scheduleId, int groupId);

// A date edit over a stored day: the edit shows its date, and writes it
// back as the day's midnight; a text that is no date keeps the edit's.
FieldMap storedDayMap();

} // namespace groupschedule

#pragma once

// The shift editor's edit state apart from its widgets: the shown shift's
// name and cycle, changed only by the functions below, loaded from the
// wire's shift and applied to it by conversions (with the day plan of the
// week table). The editor binds the name and the cycle's unit and length to
// its controls by a FieldBinding table (the field names are the table's);
// the rules day by day stay in the week table, which draws them.

#include "attendance/dayscheduletimerule.h"
#include "dm/telvardata.h"

#include <QtCore/QString>

#include <string>
#include <vector>

class ST_MSGAttendanceShift;
class TelvarAttendanceTime;

class ShiftForm : public TelvarData
{
    TELVAR_RECORD(ShiftForm, TelvarData)
    // As shown: the default shift's key is shown translated.
    TELVAR_FIELD(std::string, name)
    // 1 a week, 2 days.
    TELVAR_FIELD(int, unit, 1)
    // Days of a day cycle, 1 to kMaxCycleDays; 1 for a week.
    TELVAR_FIELD(int, length, 1)
};

namespace shiftrules {
// The picker's rules merged into a day plan: an empty day list is dropped,
// a new rule replaces every existing rule of its day that it meets (when
// replace, else the merge is refused: false), then joins its day after the
// day's rules unless the day already holds it; a day without rules gets its
// list at the end. conflicts, when given, tells whether any rule met.
bool mergeRules(ScheduleTimeRuleVec &current, const ScheduleTimeRuleVec &added, bool replace, bool *conflicts);
// The day plan a shift of the cycle's length sends: one entry a day list
// (its day that of its last rule, or its position when it is empty), days
// beyond the cycle dropped.
ST_MSGAttendanceShift planOf(ST_MSGAttendanceShift shift, const ScheduleTimeRuleVec &rules, int length);
} // namespace shiftrules

namespace shiftform {

// The name the platform's own shift is stored under; shown translated.
extern const char *const kDefaultShiftKey;
constexpr int kMaxCycleDays = 10;

// The lengths the cycle's unit offers: 1 for a week, 1 to kMaxCycleDays days.
std::vector<int> lengthsOf(int unit);
// The days of the cycle: 7 for a week.
int cycleDays(const ShiftForm &form);

// The form showing a stored shift; defaultName: kDefaultShiftKey translated.
// A unit or length the lists do not offer shows their first.
ShiftForm shown(const ST_MSGAttendanceShift &shift, const QString &defaultName);
// Another unit chosen: the cycle's first length.
ShiftForm withUnit(ShiftForm form, int unit);
// The stored shift's rules day by day as the week table draws them, from
// the time rules known (a rule id no rule has is left out).
ScheduleTimeRuleVec dayRulesOf(const ST_MSGAttendanceShift &shift, const std::vector<TelvarAttendanceTime> &rules);

// A new shift named name: a week cycle, no rules, no id.
ST_MSGAttendanceShift added(const QString &name);
// The shift the editor writes over the stored one: the name as typed (the
// default shift keeps its key while its translated name is unchanged), the
// cycle, and the day plan of the table's rules, no day beyond the cycle.
ST_MSGAttendanceShift shiftOf(const ShiftForm &form, const ST_MSGAttendanceShift &stored,
                              const ScheduleTimeRuleVec &rules, const QString &defaultName);

} // namespace shiftform

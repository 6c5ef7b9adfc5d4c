#pragma once

// What the rule tabs (open-door periods, in/out policies) share without
// widgets: a week between the wire's day segments and the week grid's
// schedule, and the first free generated name.

#include "clientlib/widgets/scheduletime.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class ST_MSGACDaySegment;

namespace accessrules {

// The segments as the week grid shows them: weekday as is, times in seconds.
ScheduleTimeParam scheduleOf(const std::vector<ST_MSGACDaySegment> &segments);
// The grid's schedule as segments, in its order.
std::vector<ST_MSGACDaySegment> segmentsOf(const ScheduleTimeParam &schedule);
// Every day of the week from "00-00" to "24-00".
ScheduleTimeParam wholeWeek();
// A day of the week holds more than kMaxSegmentsPerDay segments.
bool crowdedDay(const std::vector<ST_MSGACDaySegment> &segments);
// prefix + n for the least n >= 1 that no text of taken equals.
QString firstFreeName(const QString &prefix, const QStringList &taken);

// The week's refusals every rule tab checks last, a crowded day before an
// empty week, as the tab's own refusal (Problem names None,
// TooManySegments and NoPeriod), and their warning keys.
template <typename Problem>
Problem weekProblem(const std::vector<ST_MSGACDaySegment> &week)
{
    if (crowdedDay(week))
        return Problem::TooManySegments;
    return week.empty() ? Problem::NoPeriod : Problem::None;
}
constexpr const char *kCrowdedDayKey = "TK_SelectTimeTooMore";
constexpr const char *kEmptyWeekKey = "TK_TimePeriodCannotEmpty";

} // namespace accessrules

/*
 * Maps a week both ways by handing the same three segment members to scheduleperiods, so the two
 * directions stay in step, and adds the full week, the per-day limit and name numbering.
 */
#include "access/settings/accessrules.h"
#include "common/scheduleperiods.h"

#include "dm/accessrecords.h"

namespace accessrules {

ScheduleTimeParam scheduleOf(const std::vector<ST_MSGACDaySegment> &segments)
{
    return scheduleperiods::scheduleOf(segments, &ST_MSGACDaySegment::weekDay, &ST_MSGACDaySegment::startTime,
                                       &ST_MSGACDaySegment::endTime);
}

std::vector<ST_MSGACDaySegment> segmentsOf(const ScheduleTimeParam &schedule)
{
    return scheduleperiods::segmentsOf(schedule.getScheduleTimeList(), &ST_MSGACDaySegment::weekDay,
                                       &ST_MSGACDaySegment::startTime, &ST_MSGACDaySegment::endTime);
}

ScheduleTimeParam wholeWeek()
{
    QVector<ScheduleTime> list;
    // 86400 is 24 * 3600, the end of the day in seconds, so each day from 0 to 6 gets one period
    // covering all of it.
    for (int day = 0; day < 7; ++day)
        list << ScheduleTime(day, 0, 86400);
    ScheduleTimeParam param;
    param.setScheduleTimeList(list);
    return param;
}

bool crowdedDay(const std::vector<ST_MSGACDaySegment> &segments)
{
    int perDay[7] = {};
    for (const ST_MSGACDaySegment &s : segments) {
        const int day = s.get_weekDay();
        // The range test runs first, so a weekday outside 0 to 6 is not counted and never indexes
        // perDay. Exactly kMaxSegmentsPerDay segments still pass; one more makes the day crowded.
        if (day >= 0 && day < 7 && ++perDay[day] > kMaxSegmentsPerDay)
            return true;
    }
    return false;
}

QString firstFreeName(const QString &prefix, const QStringList &taken)
{
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

} // namespace accessrules

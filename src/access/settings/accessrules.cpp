#include "access/settings/accessrules.h"

#include "dm/accessrecords.h"

namespace accessrules {

ScheduleTimeParam scheduleOf(const std::vector<ST_MSGACDaySegment> &segments)
{
    QVector<ScheduleTime> list;
    list.reserve(int(segments.size()));
    for (const ST_MSGACDaySegment &s : segments) {
        list << ScheduleTime(s.get_weekDay(),
                             quint32(ScheduleTime::timeFormatConvert(QString::fromStdString(s.get_startTime()))),
                             quint32(ScheduleTime::timeFormatConvert(QString::fromStdString(s.get_endTime()))));
    }
    ScheduleTimeParam param;
    param.setScheduleTimeList(list);
    return param;
}

std::vector<ST_MSGACDaySegment> segmentsOf(const ScheduleTimeParam &schedule)
{
    std::vector<ST_MSGACDaySegment> out;
    for (const ScheduleTime &t : schedule.getScheduleTimeList()) {
        ST_MSGACDaySegment s;
        s.weekDay = t.getWeekDay();
        s.startTime = ScheduleTime::timeFormatConvert(int(t.getStartTime())).toStdString();
        s.endTime = ScheduleTime::timeFormatConvert(int(t.getEndTime())).toStdString();
        out.push_back(s);
    }
    return out;
}

ScheduleTimeParam wholeWeek()
{
    QVector<ScheduleTime> list;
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

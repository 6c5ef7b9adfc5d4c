#pragma once

// The schedule editor's periods (ScheduleTime: a week day and seconds after
// midnight) as the records carry them: segments of a week day and two
// "hh-mm" texts. The records name those three members in their own way
// (week_day or weekDay), so a call names them:
//
//   param.schedule_list = scheduleperiods::segmentsOf(periods, &CompareScheduleItem::week_day,
//                                                     &CompareScheduleItem::start_time,
//                                                     &CompareScheduleItem::end_time);
//
// Texts are read as ScheduleTime::timeFormatConvert reads them, without
// bounds: a caller that must keep a period inside a day bounds it itself.

#include "clientlib/widgets/scheduletime.h"

#include <string>
#include <vector>

namespace scheduleperiods {

template<class Segment, class Day>
std::vector<Segment> segmentsOf(const QVector<ScheduleTime> &periods, Day Segment::*day, std::string Segment::*start,
                                std::string Segment::*end)
{
    std::vector<Segment> out;
    out.reserve(size_t(periods.size()));
    for (const ScheduleTime &t : periods) {
        Segment s;
        s.*day = t.getWeekDay();
        s.*start = ScheduleTime::timeFormatConvert(int(t.getStartTime())).toStdString();
        s.*end = ScheduleTime::timeFormatConvert(int(t.getEndTime())).toStdString();
        out.push_back(std::move(s));
    }
    return out;
}

// Every day of the week, each from "00-00" to "24-00": a new schedule that
// leaves no time out.
template<class Segment, class Day>
std::vector<Segment> wholeWeek(Day Segment::*day, std::string Segment::*start, std::string Segment::*end)
{
    std::vector<Segment> out;
    for (int d = 0; d < 7; ++d) {
        Segment s;
        s.*day = d;
        s.*start = "00-00";
        s.*end = "24-00";
        out.push_back(std::move(s));
    }
    return out;
}

template<class Segment, class Day, class Segments>
ScheduleTimeParam scheduleOf(const Segments &segments, Day Segment::*day, std::string Segment::*start,
                             std::string Segment::*end)
{
    QVector<ScheduleTime> periods;
    periods.reserve(int(segments.size()));
    for (const Segment &s : segments)
        periods.append(ScheduleTime(s.*day, quint32(ScheduleTime::timeFormatConvert(QString::fromStdString(s.*start))),
                                    quint32(ScheduleTime::timeFormatConvert(QString::fromStdString(s.*end)))));
    ScheduleTimeParam param;
    param.setScheduleTimeList(periods);
    return param;
}

} // namespace scheduleperiods

#pragma once

// The time rules chosen for the days of a shift's cycle: one rule of one day,
// the rules of one day, and the days in order.

#include <QtCore/QMetaType>

#include <vector>

struct DayScheduleTimeRule
{
    int day = 0; // of the cycle, from 1; 0 until a day is given
    int id = 0;  // the time rule's
    int clock_in_time = 0;
    int clock_out_time = 0;     // smaller than clock_in_time for a rule over midnight
    int clock_out_time_max = 0; // the clock-out window's end after clock_out_time
    int show_color = 0;

    bool operator==(const DayScheduleTimeRule &o) const
    {
        return day == o.day && id == o.id && clock_in_time == o.clock_in_time && clock_out_time == o.clock_out_time
               && clock_out_time_max == o.clock_out_time_max && show_color == o.show_color;
    }
};
using DayScheduleTimeRuleList = std::vector<DayScheduleTimeRule>;
using ScheduleTimeRuleVec = std::vector<DayScheduleTimeRuleList>;

Q_DECLARE_METATYPE(DayScheduleTimeRule)
Q_DECLARE_METATYPE(DayScheduleTimeRuleList)
Q_DECLARE_METATYPE(ScheduleTimeRuleVec)

namespace timerules {
// Whether two rules' minutes on a day meet: from clock-in to the end of the
// clock-out window, in two ranges for a rule over midnight; ranges that
// only touch meet too.
bool collide(const DayScheduleTimeRule &a, const DayScheduleTimeRule &b);
} // namespace timerules

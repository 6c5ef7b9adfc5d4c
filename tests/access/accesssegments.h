#pragma once

// A day segment of an access week, as the tests write them.

#include "dm/accessrecords.h"

namespace accesstest {

inline ST_MSGACDaySegment segment(int day, const char *from, const char *to)
{
    ST_MSGACDaySegment s;
    s.weekDay = day;
    s.startTime = from;
    s.endTime = to;
    return s;
}

} // namespace accesstest

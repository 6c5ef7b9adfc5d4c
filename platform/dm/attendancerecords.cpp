#include "dm/attendancerecords.h"

#include "dm/telvarregister.h"

#include <algorithm>
#include <utility>
#include <vector>

TELVAR_REGISTER_RECORDS(TelvarAttendanceTime, TelvarAttendanceClass, TelvarAttendanceGroup,
                        TelvarAttendanceGroupSchedule, TelvarAttendanceArchiveTempSchedule, TelvarAttendanceHoliday)

namespace {

std::vector<std::pair<int, int>> rangesOf(int in, int out, int outMax)
{
    if (out < in)
        return {{in, 1440}, {0, out + outMax}};
    return {{in, out + outMax}};
}

} // namespace

bool attendanceTimesMeet(int inA, int outA, int outMaxA, int inB, int outB, int outMaxB)
{
    for (const auto &x : rangesOf(inA, outA, outMaxA)) {
        for (const auto &y : rangesOf(inB, outB, outMaxB)) {
            if (std::min(x.second, y.second) - std::max(x.first, y.first) >= 0)
                return true;
        }
    }
    return false;
}

bool attendanceTimesMeet(const TelvarAttendanceTime &a, const TelvarAttendanceTime &b)
{
    return attendanceTimesMeet(a.get_clock_in_time(), a.get_clock_out_time(), a.get_clock_out_time_max(),
                               b.get_clock_in_time(), b.get_clock_out_time(), b.get_clock_out_time_max());
}

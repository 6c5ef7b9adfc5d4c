#include "sim/simdemorates.h"

#include "sim/simseeddraw.h"

#include <cmath>
#include <iterator>

namespace {

// A working day's shape: the share of the busiest hour each hour sees.
constexpr double kWeekdayHours[24] = {0.10, 0.08, 0.08, 0.08, 0.10, 0.15, 0.30, 0.60, 0.90, 1.00, 1.00, 0.95,
                                      0.80, 0.90, 1.00, 0.95, 0.90, 0.80, 0.55, 0.40, 0.30, 0.22, 0.15, 0.12};

// A weekday's busiest hour across the site: about an alarm a minute, a few
// snapshots a minute (a vehicle gives two), a fever or two (a dozen persons
// in a working day among the thousands the cameras measure).
double busiestHour(SimDemoKind kind)
{
    switch (kind) {
    case SimDemoKind::Alarms: return 60.0;
    case SimDemoKind::Pedestrians: return 120.0;
    case SimDemoKind::Vehicles: return 60.0;
    case SimDemoKind::Fevers: return 1.0;
    }
    return 0.0;
}

} // namespace

double simDemoDayShare(const QDate &day)
{
    static const int kHolidays[][2] = {{1, 1}, {5, 1}, {10, 1}, {10, 2}, {10, 3}, {12, 25}, {12, 26}};
    for (const auto &h : kHolidays) {
        if (day.month() == h[0] && day.day() == h[1])
            return 0.15;
    }
    return day.dayOfWeek() >= 6 ? 0.35 : 1.0;
}

double simDemoRate(SimDemoKind kind, const QDateTime &at)
{
    const int hour = at.time().hour();
    if (!at.isValid() || hour < 0 || hour >= int(std::size(kWeekdayHours)))
        return 0.0;
    return busiestHour(kind) * kWeekdayHours[hour] * simDemoDayShare(at.date());
}

int simDemoHourCount(SimDemoKind kind, const QDateTime &hourStart, unsigned salt)
{
    const double rate = simDemoRate(kind, hourStart);
    const double whole = std::floor(rate);
    const unsigned hourNumber = unsigned(hourStart.toSecsSinceEpoch() / 3600);
    const double draw = double(simSeedMix(hourNumber, salt) % 1000) / 1000.0;
    return int(whole) + (draw < rate - whole ? 1 : 0);
}

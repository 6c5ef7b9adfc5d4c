// The ranges the monitoring screen asks of the chart requests it shares
// with the chart pages (its own figures are the monitor area's).

#include "sim/handlers/statistics/statparts.h"

#include "sim/simrights.h"
#include "util/wallclock.h"

namespace simstat {

int dashboardRange(Request &q, int chartPage, int unit, const std::string &start, const std::string &end)
{
    if (simSessionMayOpen(q.ctx.store, q.ctx.session, chartPage))
        return 0;
    const QDate today = WallClock::currentDate();
    const std::string day = today.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    if (unit == 2 && start == today.addDays(-6).toString(QStringLiteral("yyyy-MM-dd")).toStdString() && end == day)
        return 0;
    if (unit == 3 && start == day + " 00:00:00" && end.compare(0, day.size(), day) == 0)
        return 0;
    return TelvarError::InvalidParam;
}

} // namespace simstat

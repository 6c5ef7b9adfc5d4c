// The demo's rates: its history holds, hour by hour, what its live
// producers make in such an hour (sim/simdemorates.h).

#include "tests/sim/world/seedworld.h"

#include "dm/alarmrecords.h"
#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"
#include "sim/handlers/simcollections.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simdemorates.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>

namespace {

const QString kTimeForm = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QDateTime thisHour()
{
    const QDateTime seeded = seedworld::seededAt();
    return QDateTime(seeded.date(), QTime(seeded.time().hour(), 0));
}

// Each past hour of the last days holds the table's count of the kinds: the
// rates rounded either way, give or take a tenth of it and three for what
// other areas' seeds add at their own times (the day's fever alarm at noon,
// an area over its limit).
QString hoursFollowTheTable(std::initializer_list<SimDemoKind> kinds, int days, const char *what,
                            const std::function<void(const std::function<void(const std::string &)> &)> &times)
{
    std::map<QString, int> byHour; // "yyyy-MM-dd hh"
    times([&](const std::string &time) { byHour[QString::fromStdString(time).left(13)] += 1; });
    const QDateTime last = thisHour();
    int hours = 0;
    for (QDateTime hour = last.addDays(-days); hour < last; hour = hour.addSecs(3600), ++hours) {
        double rate = 0.0;
        for (const SimDemoKind kind : kinds)
            rate += simDemoRate(kind, hour);
        const auto found = byHour.find(hour.toString(QStringLiteral("yyyy-MM-dd hh")));
        const int count = found == byHour.end() ? 0 : found->second;
        if (std::abs(count - rate) > 3.0 + rate / 10.0)
            return QStringLiteral("%1 of %2: %3, the table %4").arg(QLatin1String(what), hour.toString(kTimeForm))
                    .arg(count).arg(rate);
    }
    return hours == 0 ? QStringLiteral("no hours") : QString();
}

QString alarmsFollowTheTable(SimStore &s)
{
    // The fevers raise their over-temperature alarms on top of the others.
    return hoursFollowTheTable({SimDemoKind::Alarms, SimDemoKind::Fevers}, 7, "alarms", [&](const auto &each) {
        s.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach(
                [&](const TelvarAlarmMessage &a) { each(a.get_alarm_time()); });
    });
}

QString snapshotsOf(SimStore &s, SimDemoKind kind, int imageType, const char *what)
{
    return hoursFollowTheTable({kind}, 4, what, [&](const auto &each) {
        s.table<SimStructSnap>(simcollection::kStructSnap).forEach([&](const SimStructSnap &snap) {
            if (snap.get_info().get_image_type() == imageType)
                each(snap.get_info().get_snap_time());
        });
    });
}

QString pedestriansFollowTheTable(SimStore &s)
{
    return snapshotsOf(s, SimDemoKind::Pedestrians, 2, "pedestrians");
}

QString vehiclesFollowTheTable(SimStore &s)
{
    return snapshotsOf(s, SimDemoKind::Vehicles, 4, "vehicles");
}

// Every area counts fewer persons on each weekend day or holiday of the
// last week than on any working day of it.
QString countingQuieterOnWeekends(SimStore &s)
{
    std::map<int, std::map<QDate, int>> entered; // area -> day -> persons
    const QDate today = seedworld::seededAt().date();
    s.table<SimFlowHour>(simcollection::kFlowHour).forEach([&](const SimFlowHour &h) {
        const QDate day = QDate::fromString(QString::fromStdString(h.get_hour()).left(10), Qt::ISODate);
        if (day.isValid() && day < today && day >= today.addDays(-7))
            entered[h.get_region_id()][day] += h.get_entered();
    });
    if (entered.empty())
        return QStringLiteral("no area counted");
    for (const auto &[area, days] : entered) {
        int quietest = -1;
        QDate quietDay;
        for (const auto &[day, persons] : days)
            if (simDemoDayShare(day) >= 1.0 && (quietest < 0 || persons < quietest)) {
                quietest = persons;
                quietDay = day;
            }
        for (const auto &[day, persons] : days)
            if (simDemoDayShare(day) < 1.0 && persons >= quietest)
                return QStringLiteral("area %1: %2 persons on %3, %4 on the working day %5")
                        .arg(area).arg(persons).arg(day.toString(Qt::ISODate)).arg(quietest)
                        .arg(quietDay.toString(Qt::ISODate));
    }
    return QString();
}

} // namespace

namespace seedworld {

std::vector<Row> rateRules()
{
    return {{"alarms of each past hour follow the table", alarmsFollowTheTable},
            {"pedestrians of each past hour follow the table", pedestriansFollowTheTable},
            {"vehicles of each past hour follow the table", vehiclesFollowTheTable},
            {"counting is quieter on weekends", countingQuieterOnWeekends}};
}

} // namespace seedworld

#include "devconfig/detection/detectionrules.h"

#include "dm/deviceparamrecords.h"

#include <algorithm>

namespace detectionrules {

void convertPolygonsToRegions(const std::vector<QPolygonF> &polygons, std::vector<ST_DetectRegion> &regions)
{
    regions.clear();
    for (const QPolygonF &polygon : polygons) {
        ST_DetectRegion region;
        region.regionId = telvar::kUnsetInt;
        convertPointsToFloatPairs(polygon, region.points);
        regions.push_back(region);
    }
}

void convertRegionsToPolygons(const std::vector<ST_DetectRegion> &regions, std::vector<QPolygonF> &polygons)
{
    for (const ST_DetectRegion &region : regions) {
        QPolygonF polygon;
        for (const ST_DetectPoint &p : region.points)
            polygon << QPointF(double(p.x), double(p.y));
        polygons.push_back(polygon);
    }
}

QVector<ScheduleTime> convertSchedulesToTimeList(const std::vector<ST_DetectSchedule> &schedules)
{
    QVector<ScheduleTime> times;
    const auto seconds = [](const std::string &text) {
        const QStringList parts = QString::fromStdString(text).split(QLatin1Char('-'));
        const int hours = parts.value(0).toInt();
        const int minutes = parts.value(1).toInt();
        return quint32(std::max(0, hours * 3600 + minutes * 60));
    };
    for (const ST_DetectSchedule &s : schedules)
        times.append(ScheduleTime(s.weekDay, seconds(s.startTime), seconds(s.endTime)));
    return times;
}

std::vector<ST_DetectSchedule> convertTimeListToSchedules(const QVector<ScheduleTime> &times)
{
    std::vector<ST_DetectSchedule> schedules;
    const auto text = [](quint32 seconds) {
        return QStringLiteral("%1-%2")
                .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                .toStdString();
    };
    for (const ScheduleTime &t : times) {
        ST_DetectSchedule s;
        s.weekDay = t.getWeekDay();
        s.startTime = text(t.getStartTime());
        s.endTime = text(t.getEndTime());
        schedules.push_back(s);
    }
    return schedules;
}

} // namespace detectionrules

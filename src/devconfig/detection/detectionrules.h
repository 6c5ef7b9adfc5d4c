#pragma once

// The detection tab's conversions between what it edits (the polygons drawn
// on the video, the week schedule's times in seconds of the day) and the
// record's regions and "HH-MM" schedules (the end of the day "24-00").

#include "clientlib/widgets/scheduletime.h"
#include "dm/deviceparamrecords.h"

#include <QtCore/QVector>
#include <QtGui/QPolygonF>

#include <vector>

namespace detectionrules {

// Replaces regions by one region of no area number per polygon.
void convertPolygonsToRegions(const std::vector<QPolygonF> &polygons, std::vector<ST_DetectRegion> &regions);
// Appends one polygon per region to polygons.
void convertRegionsToPolygons(const std::vector<ST_DetectRegion> &regions, std::vector<QPolygonF> &polygons);
QVector<ScheduleTime> convertSchedulesToTimeList(const std::vector<ST_DetectSchedule> &schedules);
std::vector<ST_DetectSchedule> convertTimeListToSchedules(const QVector<ScheduleTime> &times);

} // namespace detectionrules

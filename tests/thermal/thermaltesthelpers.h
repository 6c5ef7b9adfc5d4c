/*
 * Fills in a TelvarThermalArea from the values a test varies and sets the remaining ones itself,
 * so equal arguments give equal areas.
 */
#pragma once

// What the thermal tests share: a measurement area of known values.

#include "dm/thermalrecords.h"

#include <utility>
#include <vector>

namespace thermaltest {

// By default the warning of 40 lies below the alarm of 50, and both below the fixed maximum of 80.
// Points keep their given order.
inline TelvarThermalArea area(int id, int shape, int enable, const std::vector<std::pair<int, int>> &points,
                              float warning = 40.0f, float alarm = 50.0f, float emissivity = 0.95f, int type = 1)
{
    TelvarThermalArea a;
    a.id = id;
    a.name = "Area " + std::to_string(id);
    a.alarm_switch = 1;
    a.alarm_type = type;
    a.warning_temperature = warning;
    a.alarm_temperature = alarm;
    a.max_alarm_temperature = 80.0f;
    a.emissivity = emissivity;
    a.distance = 5.0f;
    a.enable = enable;
    a.shape = shape;
    for (const auto &[x, y] : points) {
        TelvarThermalPoint p;
        p.x = x;
        p.y = y;
        a.points.push_back(p);
    }
    return a;
}

} // namespace thermaltest

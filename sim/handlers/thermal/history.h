#pragma once

// The temperature history of the thermal area: per-area samples of the
// thermal cameras' and a recorder's measurement areas, searched a page at a
// time (sim/handlers/thermal/history.cpp).

#include "dm/telvardata.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <cmath>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;

namespace simcollection {

// SimThermalHistorySource: one measured area and how its samples run.
inline const QString kThermalHistorySource = QStringLiteral("thermal_hist_source");
// SimThermalHistoryPeak: the minutes at which an area's maximum rose over its
// alarm temperature, keyed by time, channel and area.
inline const QString kThermalHistoryPeak = QStringLiteral("thermal_hist_peak");

} // namespace simcollection

// One measured area: who measures it and how its samples run.
class SimThermalHistorySource : public TelvarData
{
    TELVAR_RECORD(SimThermalHistorySource, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, channel_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(std::string, device_name)
    TELVAR_FIELD(int, area_id, 0)
    TELVAR_FIELD(std::string, area_name)
    // Degrees Celsius.
    TELVAR_FIELD(double, alarm_temperature, 60.0)
    TELVAR_FIELD(int, preset, 0)
    // The night's average and how far the afternoon rises above it (Celsius).
    TELVAR_FIELD(double, base, 20.0)
    TELVAR_FIELD(double, swing, 6.0)
    // Local "yyyy-MM-dd hh:mm:ss" of the first sample, a whole minute.
    TELVAR_FIELD(std::string, start_time)
    // 1 kept by the platform (a thermal camera's), 2 by a recorder.
    TELVAR_FIELD(int, store_kind, 1)
};

// A minute at which an area's maximum reached its alarm temperature.
class SimThermalHistoryPeak : public TelvarData
{
    TELVAR_RECORD(SimThermalHistoryPeak, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, area_id, 0)
    // Local "yyyy-MM-dd hh:mm:00".
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(double, max_temperature, 0.0)
};

namespace simthermal {

// What a history sample and a live figure are made of: a hash of the area
// and the time as noise from -1 to 1, and a figure rounded to tenths of a
// degree, as a camera reports it.
inline double unitNoise(quint32 h)
{
    return double(h & 0xFFFFu) / 32767.5 - 1.0;
}
inline float tenths(double v)
{
    return float(std::round(v * 10.0) / 10.0);
}

void registerHistoryHandlers(SimHandlerRegistry &registry);
void registerHistoryCollections(SimCollectionRegistry &collections);
// 30 days of history for every area of the demo's thermal cameras, and a
// recorder with a thermal channel holding one.
void seedHistoryDemo(SimSeedPlan &plan);

} // namespace simthermal

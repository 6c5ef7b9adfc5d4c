#pragma once

// Thermal snapshots.

#include "dm/telvardata.h"

// One snapshot of a thermal channel: the picture pair in the server's file
// store and the measured temperature.
class TelvarThermalSnap : public TelvarData
{
    TELVAR_RECORD(TelvarThermalSnap, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    // Local "yyyy-MM-dd HH:mm:ss".
    TELVAR_FIELD(std::string, snap_time)
    // Degrees Celsius, the hottest point of the picture.
    TELVAR_FIELD(double, max_temperature, 0.0)
    TELVAR_FIELD(int, over_temperature, 0)
    // The face's mask: 0 not detected, 1 worn, 2 not covering.
    TELVAR_FIELD(int, mask, 0)
    TELVAR_FIELD(std::string, visible_picture)
    TELVAR_FIELD(std::string, thermal_picture)
};

#pragma once

// The records of the alarm-linkage area that other areas read: the
// collections of linkage strategies, mail strategies and PTZ presets, the
// turning cameras' PTZ state; the defence periods' time texts; and what
// other areas' strategies ask of the mail strategies they name.

#include "dm/telvardata.h"
#include "sim/simcoreregistry.h"

#include <QtCore/QString>

#include <functional>
#include <string>
#include <vector>

class SimScope;
class SimStore;

namespace simcollection {
inline const QString kLinkageStrategy = QStringLiteral("alarm_linkage_strategy"); // ST_MSGAlarmLinkageStrategy
inline const QString kMailStrategy = QStringLiteral("mail_strategy");             // SimMailStrategy (linkage.cpp)
inline const QString kPtzPresets = QStringLiteral("ptz_presets");                 // SimPtzPresets
// Where each turning camera points, and its last commands (SimPtzState).
inline const QString kPtzState = QStringLiteral("ptz_state");
} // namespace simcollection

// What other areas' strategies ask of the mail strategies they name: whether
// one of that id is stored where the session sees it (the linkage area gives
// the call), and, from each
// area whose strategies name them, whether one names it (a mail strategy
// named is not deleted).
struct SimMailStrategyCalls
{
    std::function<bool(const SimScope &, int id)> seen;
};
struct SimMailStrategyHolder
{
    std::function<bool(SimStore &, int mailId)> names;
};

inline bool simMailStrategySeen(const SimScope &scope, int id)
{
    const SimMailStrategyCalls *calls = simCore().find<SimMailStrategyCalls>();
    return calls && calls->seen(scope, id);
}
// Minutes of the day of an "HH-MM" time of a defence period, in half-hour
// steps when halfHours, else any minute; "24-00" only where allowDayEnd; -1
// when the text is none.
int simDefenceMinutes(const std::string &text, bool halfHours, bool allowDayEnd);
// Where a preset points a camera.
class SimPtzSpot : public TelvarData
{
    TELVAR_RECORD(SimPtzSpot, TelvarData)
    TELVAR_FIELD(int, preset_id, telvar::kUnsetInt)
    TELVAR_FIELD(double, pan, 0.0)
    TELVAR_FIELD(double, tilt, 0.0)
    TELVAR_FIELD(double, zoom, 1.0)
};

// One command a camera took.
class SimPtzMove : public TelvarData
{
    TELVAR_RECORD(SimPtzMove, TelvarData)
    TELVAR_FIELD(int, action, telvar::kUnsetInt)
    TELVAR_FIELD(int, speed, telvar::kUnsetInt)
    TELVAR_FIELD(int, preset_id, telvar::kUnsetInt)
    TELVAR_FIELD(qint64, time_ms, 0)
};

// A camera that pans, tilts and zooms, under its channel's id: its speed
// range, where it points (SimPtzView's terms: pan and tilt -1 to 1, zoom 1
// to 4), the movement under way (rates per second since since_ms), where
// its presets point (a preset without a spot points where its number says)
// and its last commands, newest last.
class SimPtzState : public TelvarData
{
    TELVAR_RECORD(SimPtzState, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, speed_min, 1)
    TELVAR_FIELD(int, speed_max, 64)
    TELVAR_FIELD(double, pan, 0.0)
    TELVAR_FIELD(double, tilt, 0.0)
    TELVAR_FIELD(double, zoom, 1.0)
    TELVAR_FIELD(int, moving, -1)
    TELVAR_FIELD(double, pan_rate, 0.0)
    TELVAR_FIELD(double, tilt_rate, 0.0)
    TELVAR_FIELD(double, zoom_rate, 0.0)
    TELVAR_FIELD(qint64, since_ms, 0)
    TELVAR_FIELD(std::vector<SimPtzSpot>, spots)
    TELVAR_FIELD(std::vector<SimPtzMove>, moves)
};

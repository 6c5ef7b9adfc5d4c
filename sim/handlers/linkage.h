#pragma once

// The alarm-linkage area: linkage strategies, the mail strategies they name
// and the PTZ presets of channels their preset actions go to; the PTZ
// control of turning cameras.

#include "dm/telvardata.h"

#include <QtCore/QString>

#include <string>

class SimStore;

namespace simcollection {
inline const QString kLinkageStrategy = QStringLiteral("alarm_linkage_strategy"); // ST_MSGAlarmLinkageStrategy
inline const QString kMailStrategy = QStringLiteral("mail_strategy");             // SimMailStrategy (linkage.cpp)
inline const QString kPtzPresets = QStringLiteral("ptz_presets");                 // SimPtzPresets
// Where each turning camera points, and its last commands (SimPtzState).
inline const QString kPtzState = QStringLiteral("ptz_state");
} // namespace simcollection

// Whether a mail strategy of that id is stored (what other areas' strategies
// may name).
bool simMailStrategyExists(SimStore &store, int id);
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

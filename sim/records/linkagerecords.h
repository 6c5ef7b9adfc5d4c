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
// What the strategies did: each run (SimLinkageRun), the mails they sent
// (SimSentMail, the simulator's mail sink) and the outputs they hold
// (SimIoOutput).
inline const QString kLinkageRun = QStringLiteral("linkage_run");
inline const QString kSentMail = QStringLiteral("sent_mail");
inline const QString kIoOutput = QStringLiteral("io_output");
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

// One run of a linkage strategy: the alarm that set it off (unset for its
// timer) and what each kind of action did.
class SimLinkageRun : public TelvarData
{
    TELVAR_RECORD(SimLinkageRun, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, strategy_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, strategy_name)
    TELVAR_FIELD(int, alarm_id, telvar::kUnsetInt)
    // "yyyy-MM-dd hh:mm:ss", local time.
    TELVAR_FIELD(std::string, run_time)
    // Cameras turned and cameras that could not be (gone, out of reach).
    TELVAR_FIELD(int, ptz_moved, 0)
    TELVAR_FIELD(int, ptz_failed, 0)
    // Outputs switched on, and targets that could not be.
    TELVAR_FIELD(int, io_set, 0)
    TELVAR_FIELD(int, io_failed, 0)
    // The mail handed to the sink (its id), unset when the strategy mails nothing.
    TELVAR_FIELD(int, mail_id, telvar::kUnsetInt)
};

// A mail a strategy sent, as the mail host it names took it: result 0
// delivered, else the error a test mail would report (host unreachable,
// login refused). Nothing leaves the simulator.
class SimSentMail : public TelvarData
{
    TELVAR_RECORD(SimSentMail, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, linkage_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, mail_strategy_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, host_adress)
    TELVAR_FIELD(std::string, sender)
    TELVAR_FIELD(std::vector<std::string>, recipients)
    TELVAR_FIELD(std::string, subject)
    TELVAR_FIELD(std::string, content)
    TELVAR_FIELD(std::string, sent_time)
    TELVAR_FIELD(int, result, 0)
};

// The state of an output a strategy or an operator switched: output n of a
// target (a device, or a child of an alarm host), on until until_ms (ms
// since the epoch), when on falls to false; 0 holds it until it is
// switched again (a switch by hand).
class SimIoOutput : public TelvarData
{
    TELVAR_RECORD(SimIoOutput, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(std::string, sub_channel_uid)
    TELVAR_FIELD(int, output, telvar::kUnsetInt)
    TELVAR_FIELD(bool, on, false)
    TELVAR_FIELD(qint64, until_ms, 0)
    TELVAR_FIELD(int, strategy_id, telvar::kUnsetInt)
};

class SimServer;
class TelvarDevice;

// Switches output n (from 1) of a device, or of its child sub, on or off,
// and pushes the new state to whoever sees the device
// (TelvarIoOutputStateNotifyMessage). An output switched on stays on until
// untilMs, or with 0 until it is switched again; a longer hold already
// under way is kept. strategyId names the strategy that switched it. False
// when nothing was stored.
bool simSwitchIoOutput(SimServer &server, const TelvarDevice &device, const std::string &sub, int output, bool on,
                       qint64 untilMs, int strategyId);
// The outputs of a device (not of its children) that are on now, ascending.
std::vector<int> simIoOutputsOn(SimStore &store, const std::string &deviceUid);

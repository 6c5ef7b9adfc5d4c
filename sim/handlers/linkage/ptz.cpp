// The PTZ channels of the alarm-linkage area: their preset ranges and the
// names given to presets, and their control: a movement, a stop or a preset
// turns the camera's view (sim/media/simptzview.h), kept per camera with its
// last commands; a linkage strategy turns a camera to a preset the same way.

#include "sim/handlers/linkage.h"
#include "sim/simchanneluses.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/linkagerecords.h"
#include "dm/pageids.h"
#include "dm/telvarenums.h"
#include "message/linkagemessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/alarmrecords.h"
#include "sim/handlers/device/devicechildren.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/linkage/linkageparts.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/records/maprecords.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/media/simmedia.h"
#include "sim/media/simptzview.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <algorithm>
#include <map>
#include <set>

namespace {

// ---- PTZ control ----

// The commands kept per camera for tests and the log.
constexpr int kMaxPtzMoves = 64;
// A movement at the top speed crosses the scene (pan or tilt -1 to 1) in
// 4 s and zooms 1.5 times a second.
constexpr double kPtzFullRate = 0.5;
// Both rates are scaled by the requested speed over the camera's top speed: at speed 4 of 8 a pan
// runs at 0.25 a second and a zoom at 0.75.
constexpr double kPtzZoomRate = 1.5;

// A state row's id is its channel's id, so callers find a camera by channel id and the live view
// is set under the same number.
SimTable<SimPtzState> &ptzStates(SimStore &store)
{
    return store.table<SimPtzState>(simcollection::kPtzState);
}

// The rates and since_ms travel with the resting point, so the position at a later time is
// computed from them and the row need not be rewritten while the camera moves.
SimPtzView viewOf(const SimPtzState &s)
{
    SimPtzView v;
    v.pan = s.get_pan();
    v.tilt = s.get_tilt();
    v.zoom = s.get_zoom();
    v.panRate = s.get_pan_rate();
    v.tiltRate = s.get_tilt_rate();
    v.zoomRate = s.get_zoom_rate();
    v.sinceMs = s.get_since_ms();
    return v;
}

void showView(SimServer &server, const SimPtzState &s)
{
    server.media().ptzViews().set(s.get_id(), viewOf(s));
}

// Where a preset points: its spot, else a place its number picks, the
// same each time.
SimPtzSpot spotOf(const SimPtzState &s, int preset)
{
    // A spot stored for the preset wins over the computed one.
    for (const SimPtzSpot &spot : s.get_spots()) {
        if (spot.get_preset_id() == preset)
            return spot;
    }
    SimPtzSpot spot;
    spot.preset_id = preset;
    // For presets from 0 up this gives pan -0.80 to 0.80, tilt -0.50 to 0.50 and zoom 1.0, 1.5 or
    // 2.0. Preset 7: 371 % 161 = 49, so pan -0.31; 203 % 101 = 1, so tilt -0.49; 7 % 3 = 1, so
    // zoom 1.5.
    spot.pan = ((preset * 53) % 161 - 80) / 100.0;
    spot.tilt = ((preset * 29) % 101 - 50) / 100.0;
    spot.zoom = 1.0 + (preset % 3) * 0.5;
    return spot;
}

// The direction of a movement's start action (pan, tilt), or false.
bool directionOf(int action, int &pan, int &tilt)
{
    // Right and up are positive. A diagonal runs both axes at the full rate, not a shared one.
    static const struct { int action, pan, tilt; } kDirections[] = {
            {PtzUp, 0, 1},       {PtzDown, 0, -1},     {PtzLeft, -1, 0},      {PtzRight, 1, 0},
            {PtzUpLeft, -1, 1},  {PtzUpRight, 1, 1},   {PtzDownLeft, -1, -1}, {PtzDownRight, 1, -1},
    };
    for (const auto &d : kDirections) {
        if (d.action == action) {
            pan = d.pan;
            tilt = d.tilt;
            return true;
        }
    }
    // pan and tilt stay untouched here, so callers set them to 0 first.
    return false;
}

// Iris and focus count as starts and need a valid speed, but ctrlPtz gives them no rate: they end
// a running movement and are recorded, and the view then rests.
bool isStartAction(int action)
{
    int pan = 0, tilt = 0;
    return directionOf(action, pan, tilt) || action == PtzZoomIn || action == PtzZoomOut || action == PtzIrisOpen
            || action == PtzIrisClose || action == PtzFocusNear || action == PtzFocusFar || action == PtzAutoFocus;
}

// A movement's stop is numbered one above its start. The test for a positive action comes first,
// which also keeps the subtraction from overflowing.
bool isStopAction(int action)
{
    return action > 0 && isStartAction(action - 1);
}

// The camera's position now becomes its resting point, and nothing moves.
void settle(SimPtzState &s, qint64 nowMs)
{
    // The position must be computed before any field is overwritten, since it depends on the old
    // rates and since_ms. Without this step a new command would start from where the previous
    // movement began, and the picture would jump back.
    const SimPtzView v = viewOf(s).at(nowMs);
    s.pan = v.pan;
    s.tilt = v.tilt;
    s.zoom = v.zoom;
    s.pan_rate = s.tilt_rate = s.zoom_rate = 0.0;
    s.moving = -1;
    s.since_ms = nowMs;
}

// Changes only the caller's copy; the move is kept once that copy is written back with update.
void keepMove(SimPtzState &s, int action, int speed, int preset, qint64 nowMs)
{
    SimPtzMove move;
    move.action = action;
    move.speed = speed;
    move.preset_id = preset;
    move.time_ms = nowMs;
    s.moves.push_back(move);
    // Drops the oldest: with 65 moves, end minus 64 is the second one, so only the first goes.
    if (int(s.moves.size()) > kMaxPtzMoves)
        s.moves.erase(s.moves.begin(), s.moves.end() - kMaxPtzMoves);
}

// An unknown device, or no registered device lookup, counts as out of reach.
bool deviceReachable(SimStore &store, int deviceId)
{
    const auto &findDevice = simCore().device;
    const TelvarDevice *device = findDevice ? findDevice(store, deviceId) : nullptr;
    return device && (device->get_device_state() == 1 || device->get_device_state() == 5);
}

// All checks run before anything changes; the command is then worked out on a copy and stored with
// a single update, so a refused request leaves the row and the picture as they were.
int ctrlPtz(SimContext &ctx, const TelvarPTZCtrlRequestMessage &req, TelvarPTZCtrlResponseMessage &)
{
    if (req.getCmd() != "ctrl_ptz")
        return TelvarError::UnknownRequest;
    // Moving a camera is the PTZ privilege's, whatever page asks.
    const TelvarChannel *channel = nullptr;
    if (const int code = simChannelRight(ctx, req.get_channel_uid(), simuse::Ptz, &channel))
        return code;
    // The device id must always match the channel's; the channel id is compared only when the
    // request sets it.
    if (req.get_device_id() != channel->get_device_id()
        || (req.get_channel_id() != telvar::kUnsetInt && req.get_channel_id() != channel->get_id()))
        return TelvarError::InvalidParam;
    if (!deviceReachable(ctx.store, channel->get_device_id()))
        return TelvarError::DeviceUnreachable;
    // A channel turns only if it has a state row.
    const SimPtzState *stored = ptzStates(ctx.store).find(channel->get_id());
    if (!stored)
        return TelvarError::Unsupported;
    SimPtzState s = *stored;
    const int action = req.get_action();
    const int speed = req.get_speed();
    if (!isStartAction(action) && !isStopAction(action) && action != PtzGoToPreset && action != PtzNorth)
        return TelvarError::InvalidParam;
    // A start needs a speed of the camera's range; the others carry the last one.
    if (isStartAction(action) && (speed < std::max(1, s.get_speed_min()) || speed > s.get_speed_max()))
        return TelvarError::InvalidParam;
    // A channel without a preset row refuses every preset, even though spotOf could compute a
    // place for it.
    if (action == PtzGoToPreset) {
        const SimPtzPresets *presets = presetsOf(ctx.store, channel->get_channel_uid());
        if (!presets || req.get_preset_id() < presets->get_ability().get_preset_min()
            || req.get_preset_id() > presets->get_ability().get_preset_max())
            return TelvarError::InvalidParam;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // This is also what carries out a stop: no branch below handles one, as the rates are already
    // zero.
    settle(s, now);
    int pan = 0, tilt = 0;
    // A start has passed the speed check, so the top speed is at least 1 here. Other actions do
    // not use the rate.
    const double rate = double(speed) / s.get_speed_max();
    if (directionOf(action, pan, tilt)) {
        // Up-left at speed 4 of 8 gives pan -0.25 and tilt 0.25.
        s.pan_rate = pan * rate * kPtzFullRate;
        s.tilt_rate = tilt * rate * kPtzFullRate;
        s.moving = action;
    } else if (action == PtzZoomIn || action == PtzZoomOut) {
        s.zoom_rate = (action == PtzZoomIn ? 1 : -1) * rate * kPtzZoomRate;
        s.moving = action;
    } else if (action == PtzGoToPreset) {
        // The camera jumps there at once: the rates stay zero after settle, so the spot becomes
        // the new resting point.
        const SimPtzSpot spot = spotOf(s, req.get_preset_id());
        s.pan = spot.get_pan();
        s.tilt = spot.get_tilt();
        s.zoom = spot.get_zoom();
    } else if (action == PtzNorth) {
        // Only the pan returns to zero; tilt and zoom stay where the camera settled.
        s.pan = 0.0;
    }
    keepMove(s, action, speed, action == PtzGoToPreset ? req.get_preset_id() : telvar::kUnsetInt, now);
    // The view is shown only after the store took the row, so the picture does not run ahead of
    // the stored state.
    if (!ptzStates(ctx.store).update(s))
        return TelvarError::Failed;
    showView(ctx.server, s);
    return 0;
}

// The channel a PTZ read names, seen by the session.
int ptzChannel(SimContext &ctx, const std::string &uid)
{
    return SimScope(ctx).channel(uid);
}

} // namespace

const SimPtzPresets *presetsOf(SimStore &store, const std::string &channelUid)
{
    return store.table<SimPtzPresets>(simcollection::kPtzPresets).findFirst([&](const SimPtzPresets &p) {
        return p.get_channel_uid() == channelUid;
    });
}

// Takes the same steps as ctrlPtz, but with no session there is no user's right to check.
bool linkageGoToPreset(SimServer &server, const std::string &channelUid, int preset)
{
    const auto &byUid = simCore().channelByUid;
    const TelvarChannel *channel = byUid ? byUid(server.store(), channelUid) : nullptr;
    if (!channel || !deviceReachable(server.store(), channel->get_device_id()))
        return false;
    const SimPtzState *stored = ptzStates(server.store()).find(channel->get_id());
    const SimPtzPresets *presets = presetsOf(server.store(), channelUid);
    if (!stored || !presets || preset < presets->get_ability().get_preset_min()
        || preset > presets->get_ability().get_preset_max())
        return false;
    SimPtzState s = *stored;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    settle(s, now);
    const SimPtzSpot spot = spotOf(s, preset);
    s.pan = spot.get_pan();
    s.tilt = spot.get_tilt();
    s.zoom = spot.get_zoom();
    // Recorded with speed 0, as no request gave one.
    keepMove(s, PtzGoToPreset, 0, preset, now);
    if (!ptzStates(server.store()).update(s))
        return false;
    showView(server, s);
    return true;
}

// A row stored in mid-movement is shown with its rates and start time, not settled first.
void startPtzViews(SimServer &server)
{
    ptzStates(server.store()).forEach([&](const SimPtzState &s) { showView(server, s); });
}

void registerPtzHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarPTZAbilityRequestMessage, TelvarPTZAbilityResponseMessage>(
            SimAccess::SignedIn, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = ptzChannel(ctx, req.get_channel_uid()))
                    return code;
                TelvarPTZAbility ability;
                if (const SimPtzPresets *p = presetsOf(ctx.store, req.get_channel_uid())) {
                    ability = p->get_ability();
                    // Having a preset row is what counts, whatever the stored ability says.
                    ability.preset = 1;
                }
                const TelvarChannel *channel = nullptr;
                SimScope(ctx).channel(req.get_channel_uid(), &channel);
                // The speed range comes from the state row, the one ctrlPtz checks against, and
                // replaces any in the preset row.
                if (const SimPtzState *s = channel ? ptzStates(ctx.store).find(channel->get_id()) : nullptr) {
                    ability.direction_control = 1;
                    ability.speed_min = s->get_speed_min();
                    ability.speed_max = s->get_speed_max();
                    // A camera that turns but has no preset row answers an explicit 0 here.
                    if (ability.preset != 1)
                        ability.preset = 0;
                }
                resp.set_ability(ability);
                return 0;
            });
    // Signing in is enough to get this far; ctrlPtz checks the PTZ right itself, for the channel
    // named.
    r.add<TelvarPTZCtrlRequestMessage, TelvarPTZCtrlResponseMessage>(SimAccess::SignedIn, ctrlPtz);
    r.add<TelvarGetPTZPresetRequestMessage, TelvarGetPTZPresetResponseMessage>(
            SimAccess::SignedIn, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = ptzChannel(ctx, req.get_channel_uid()))
                    return code;
                // A channel without a preset row still succeeds, with no presets set in the
                // answer.
                if (const SimPtzPresets *p = presetsOf(ctx.store, req.get_channel_uid()))
                    resp.set_presets(p->get_presets());
                return 0;
            });
}

// The count engine's effects: the alarms a rise raises inside the
// strategy's defence time, its mail (logged) and IO outputs (held), what an
// IO input clears or changes of an area, and the clearings asked for.

#include "sim/handlers/peoplecount/engine_p.h"

#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/orgamessages.h"
#include "sim/records/alarmrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/peoplecount.h"
#include "sim/simlog.h"
#include "sim/simrights.h"
#include "sim/simsession.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace peoplecount {

namespace {

// Whether the time falls in one of the strategy's defence segments (week
// days as ScheduleTime counts them: 0 Sunday).
bool armed(const ST_MSGPeopleFlowControlStrategyInfo &info, const QDateTime &at)
{
    // Qt numbers the days 1 Monday to 7 Sunday; the remainder turns Sunday into 0 and leaves
    // Saturday at 6.
    const int day = at.date().dayOfWeek() % 7;
    const int minute = at.time().hour() * 60 + at.time().minute();
    for (const ST_MSGFlowControlTimeSegment &t : info.get_defence_time_list()) {
        if (t.get_week_day() != day)
            continue;
        // Times come as hours and minutes joined by a dash: "08-30" becomes 510 minutes. A segment
        // with a time of another shape is passed over and arms nothing.
        const QStringList from = QString::fromStdString(t.get_start_time()).split(QLatin1Char('-'));
        const QStringList to = QString::fromStdString(t.get_end_time()).split(QLatin1Char('-'));
        if (from.size() != 2 || to.size() != 2)
            continue;
        const int start = from[0].toInt() * 60 + from[1].toInt();
        const int end = to[0].toInt() * 60 + to[1].toInt();
        // The end is exclusive: 08-30 to 17-00 covers minutes 510 to 1019. A segment whose end is
        // not after its start matches no minute, so a span across midnight takes one segment on
        // each day.
        if (minute >= start && minute < end)
            return true;
    }
    // An empty list ends here too: without segments the strategy is not armed at any time.
    return false;
}

} // namespace

// Changes only the caller's copy of the state, so the caller must write that copy after this call,
// in the same transaction. Alarms stored here are collected in raised for push().
void CountEngine::effects(int regionId, SimCountState &state, const std::string &source, const QDateTime &at,
                          std::vector<std::pair<TelvarAlarmMessage, int>> &raised)
{
    SimStore &store = m_server.store();
    const ST_MSGPeopleFlowControlStrategyInfo info = strategyOf(store, regionId);
    const TelvarTargetFlowControlStrategy &s = info.get_strategy();
    const int max = s.get_max_stay();
    const int staying = state.get_staying();
    const bool counted = max > 0;
    // The share is a fraction of the maximum, rounded up. The small subtraction absorbs
    // floating-point noise: 100 * 0.07 comes out just above 7 and would otherwise round up to 8.
    // At least 1, so an empty area does not reach it. rearm() repeats this formula and has to
    // agree with it.
    const int threshold = counted ? std::max(1, int(std::ceil(double(max) * s.get_percentage_max_stay() - 1e-6))) : 0;
    bool fire = false;
    // The flag remembers that the stay is already above the limit. With a maximum of 50, going
    // from 49 to 50 raises the alarm, 51 raises nothing, 49 resets the flag and the next 50 raises
    // again.
    const auto rise = [&](bool on, bool reached, bool &flag, int code) {
        if (!on || !counted || !reached) {
            // At least one of the three conditions is false here, so this resets the flag: falling
            // below the limit, switching the alarm off or removing the maximum all make a new rise
            // possible.
            flag = reached && on && counted;
            return;
        }
        if (flag)
            return;
        // Set before the defence time is checked, so a rise outside it is used up: a stay still
        // above the limit when the defence time begins raises nothing until it has fallen and
        // risen again.
        flag = true;
        if (!armed(info, at))
            return;
        TelvarAlarmMessage alarm;
        if (raise(regionId, code, source, at, alarm)) {
            const TelvarDevice *device = store.table<TelvarDevice>(simcollection::kDevice).find(alarm.get_device_id());
            // The device's group goes along because push() finds the users to notify through it.
            raised.emplace_back(alarm, device ? device->get_group_id() : 0);
            fire = true;
        }
    };
    bool over = state.get_over();
    bool early = state.get_early();
    // The two limits are checked independently: with a maximum of 50 and a share of 0.8, a jump
    // from 30 to 50 raises both alarms, while the mail and outputs below still run once.
    rise(s.get_trigger_max_stay_alarm() == 1, staying >= max, over, kSimAlarmRegionOverLimit);
    rise(s.get_trigger_percentage_stay_alarm() == 1 && s.get_percentage_max_stay() > 0, staying >= threshold, early,
         kSimAlarmRegionEarlyWarning);
    // Written back before the early return, so a rise that stored no alarm is remembered as well.
    state.over = over;
    state.early = early;
    if (!fire)
        return;
    const TelvarRegion *region = store.table<TelvarRegion>(simcollection::kRegion).find(regionId);
    const std::string name = region ? region->get_region_name() : std::string();
    if (s.get_trigger_mail_alarm() == 1)
        qInfo().noquote() << "people counting: mail of strategy" << s.get_mail_id() << "for area" << regionId
                          << simLogText(name) << "(not sent)";
    if (s.get_trigger_io_alarm() == 1) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (const TelvarTargetFlowControlStrategyLinkDevice &out : info.get_io_output_list()) {
            const std::string key = out.get_channel_uid() + ":" + std::to_string(out.get_io_port());
            // A further alarm on the same output replaces its end time, so the interval starts
            // again from now. housekeeping() compares with the same clock and drops the entry once
            // its time has passed. A negative interval counts as 0.
            m_outputs[key] = now + qint64(std::max(0, out.get_io_interval_time())) * 1000;
            qInfo().noquote() << "people counting: IO output" << simLogText(key) << "on for"
                              << out.get_io_interval_time() << "s";
        }
    }
}

// Accepts both kinds of uid: one containing '#' is looked up as a channel and leads to its device,
// any other is compared with the devices' own uids. Null when nothing matches.
const TelvarDevice *CountEngine::deviceOfUid(const std::string &uid)
{
    SimStore &store = m_server.store();
    const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
    if (uid.find('#') != std::string::npos) {
        const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                [&](const TelvarChannel &x) { return x.get_channel_uid() == uid; });
        return c ? devices.find(c->get_device_id()) : nullptr;
    }
    return devices.findFirst([&](const TelvarDevice &d) { return d.get_device_uid() == uid; });
}

// Returns true only when the alarm was stored. The alarm may be filled even on false, so callers
// must go by the result.
bool CountEngine::raise(int regionId, int code, const std::string &source, const QDateTime &at,
                        TelvarAlarmMessage &alarm)
{
    SimStore &store = m_server.store();
    const auto &types = store.table<TelvarAlarmType>(simcollection::kAlarmType);
    if (!types.findFirst([&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == code; }))
        return false;
    // The channel that made the rise, else another of the area, whose device
    // raises the alarm and is online.
    std::vector<std::string> candidates{source};
    // The source usually appears among these rows again; that does no harm, as the first channel
    // that passes ends the search.
    for (const int id : rowsOfRegion(store, simcollection::kRegionChannel, regionId)) {
        if (const SimRegionChannel *row = store.table<SimRegionChannel>(simcollection::kRegionChannel).find(id))
            candidates.push_back(row->get_chn_uid());
    }
    const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
    for (const std::string &uid : candidates) {
        const TelvarChannel *c = channels.findFirst([&](const TelvarChannel &x) { return x.get_channel_uid() == uid; });
        const TelvarDevice *d = c ? store.table<TelvarDevice>(simcollection::kDevice).find(c->get_device_id()) : nullptr;
        if (!d || d->get_device_state() != 1 || !simDeviceRaises(d->get_device_type_id(), code))
            continue;
        const TelvarRegion *region = store.table<TelvarRegion>(simcollection::kRegion).find(regionId);
        alarm = TelvarAlarmMessage();
        alarm.uid = c->get_channel_uid();
        alarm.alarm_type_code = code;
        // The time of the crossing, not of the writing: the demo can deliver the rest of a minute
        // after that minute is over.
        alarm.alarm_time = at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        alarm.device_id = d->get_id();
        alarm.channel_id = c->get_id();
        alarm.channel_name = c->get_channel_name();
        alarm.device_name = d->get_device_name();
        alarm.device_type_code = d->get_device_type_id();
        alarm.area_id = regionId;
        alarm.area_name = region ? region->get_region_name() : std::string();
        // The insert also gives the alarm its id, which the copy pushed later carries. If the
        // store refuses, no further channel is tried.
        return store.table<TelvarAlarmMessage>(simcollection::kAlarm).insert(alarm) > 0;
    }
    qInfo() << "people counting: area" << regionId << "has no channel that raises alarm" << code;
    return false;
}

// Call after the transaction has ended, so that users are not told of an alarm that was then not
// kept.
void CountEngine::push(const std::vector<std::pair<TelvarAlarmMessage, int>> &raised)
{
    SimStore &store = m_server.store();
    for (const auto &[alarm, groupId] : raised) {
        TelvarAlarmNotifyMessage notice;
        notice.set_alarm(alarm);
        notice.alarms.push_back(alarm);
        const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(groupId);
        for (const std::string &user : SimScope::whoSees(store, group))
            m_server.broadcast(notice, QString::fromStdString(user));
    }
}

void CountEngine::pushClearState(int regionId, int kind, int state)
{
    // Shared because the timer's function runs after this method has returned and still needs the
    // notice.
    auto notice = std::make_shared<TelvarClearRegionStatisticsStateNotificationMessage>();
    notice->region_id = regionId;
    notice->clear_type = kind;
    notice->clear_state = state;
    // After the answer of the request that asked, to the sessions that may
    // open a people-counting page and see the area as its list shows it: one
    // of its channels, or any while it counts none.
    QTimer::singleShot(0, &m_server, [server = &m_server, notice, regionId] {
        // Channels, sessions and rights are read when the timer fires, so the notice follows the
        // state after the clearing, not that at the call.
        SimStore &store = server->store();
        std::vector<std::string> channels;
        for (const int id : rowsOfRegion(store, simcollection::kRegionChannel, regionId))
            if (const SimRegionChannel *row = store.table<SimRegionChannel>(simcollection::kRegionChannel).find(id))
                channels.push_back(row->get_chn_uid());
        for (const SimSession &session : server->signedInSessions()) {
            const SimScope scope = SimScope::ofSession(store, session);
            const bool seen = channels.empty() || scope.seesEverything()
                    || std::any_of(channels.begin(), channels.end(),
                                   [&](const std::string &uid) { return scope.channel(uid) == 0; });
            // Any one of the three pages is enough, but the area must be visible to the session as
            // well.
            const bool page = simSessionMayOpen(store, session, FunctionAreaPeopleStatistics)
                    || simSessionMayOpen(store, session, FunctionAreaPeopleConfig)
                    || simSessionMayOpen(store, session, FunctionAreaPeoplePreview);
            if (seen && page)
                server->sendToSession(*notice, session.token);
        }
    });
}

// Kind 1 resets the running count and keeps the history; every other kind deletes the history and
// keeps the running count. Either way the outcome is announced, also when it failed.
bool CountEngine::clear(int regionId, int kind)
{
    SimStore &store = m_server.store();
    bool ok = true;
    if (kind == 1) {
        // Starting from the stored state keeps the fields not reset below, such as the day of the
        // last daily clearing and the door figures.
        SimCountState state = stateOf(regionId);
        const ST_MSGRegionAdvancedParam p = advancedOf(store, regionId);
        state.staying = p.get_calibration_switch() == kOn ? p.get_calibration_value() : 0;
        state.entered = 0;
        state.left = 0;
        // Reset even if the calibration value is already at the limit: with a maximum of 10 and a
        // calibration of 12, the next count that leaves the stay at 10 or more is treated as a new
        // rise. rearm() does the opposite.
        state.over = false;
        state.early = false;
        auto &rows = store.table<SimCountState>(simcollection::kCountState);
        ok = rows.find(regionId) ? rows.update(state) : rows.insert(state) > 0;
    } else {
        // After the first refused removal the others are skipped. The transaction runs before the
        // trailing ok is read, so a failure noted inside it reaches the result.
        ok = store.transaction([&] {
            for (const int id : rowsOfRegion(store, simcollection::kFlowMinute, regionId))
                ok = ok && store.table<SimFlowMinute>(simcollection::kFlowMinute).remove(id);
            for (const int id : rowsOfRegion(store, simcollection::kFlowHour, regionId))
                ok = ok && store.table<SimFlowHour>(simcollection::kFlowHour).remove(id);
            for (const int id : rowsOfRegion(store, simcollection::kFlowChannelHour, regionId))
                ok = ok && store.table<SimFlowChannelHour>(simcollection::kFlowChannelHour).remove(id);
            for (const int id : rowsOfRegion(store, simcollection::kStayMinute, regionId))
                ok = ok && store.table<SimStayMinute>(simcollection::kStayMinute).remove(id);
        }) && ok;
        // The cached ids name rows that are gone now. The cache is emptied for all areas, and
        // rowId() fills it again from the store.
        m_rowIds.clear();
    }
    // State 2 reports success, 3 a failure.
    pushClearState(regionId, kind, ok ? 2 : 3);
    return ok;
}

void CountEngine::rearm(int regionId)
{
    // A new maximum or share counts from the stay as it is: a stay already
    // above it raises nothing until it falls below and rises again.
    SimStore &store = m_server.store();
    const SimCountState *stored = store.table<SimCountState>(simcollection::kCountState).find(regionId);
    if (!stored)
        return;
    SimCountState state = *stored;
    const TelvarTargetFlowControlStrategy s = strategyOf(store, regionId).get_strategy();
    const int max = s.get_max_stay();
    // If the maximum is lowered to 40 while 60 persons stay, the flag is set at once: a 61st
    // raises nothing, but falling to 39 and returning to 40 does.
    state.over = max > 0 && state.get_staying() >= max;
    state.early = max > 0 && s.get_percentage_max_stay() > 0
                  && state.get_staying() >= std::max(1, int(std::ceil(max * s.get_percentage_max_stay() - 1e-6)));
    store.table<SimCountState>(simcollection::kCountState).update(state);
}

// One input may act on several areas. Devices are compared by id rather than uid, so a setting may
// name the device itself or one of its channels.
void CountEngine::ioInput(const std::string &uid, int port, int alarmType)
{
    SimStore &store = m_server.store();
    const TelvarDevice *device = deviceOfUid(uid);
    if (!device)
        return;
    const int deviceId = device->get_id();
    for (const TelvarRegion &region : store.table<TelvarRegion>(simcollection::kRegion).all()) {
        const int regionId = region.get_id();
        const ST_MSGRegionAdvancedParam p = advancedOf(store, regionId);
        if (p.get_trigger_clear() == kOn) {
            for (const ST_MSGRegionClearTrigger &t : p.get_trigger_clear_list()) {
                const TelvarDevice *d = deviceOfUid(t.get_chn_uid());
                const auto &ports = t.get_io_ports();
                if (d && d->get_id() == deviceId && t.get_alarm_type_code() == alarmType
                    && std::find(ports.begin(), ports.end(), port) != ports.end()) {
                    qInfo() << "people counting: input" << port << "of device" << deviceId << "clears area" << regionId;
                    clear(regionId, 1);
                    // One matching trigger is enough; without the break, a second one would clear
                    // the area and send the notice again.
                    break;
                }
            }
        }
        // The linkage answers to the plain IO input alarm only, whereas each clear trigger above
        // names its own alarm type.
        if (p.get_io_input_linkage() != kOn || alarmType != kSimAlarmIoInput)
            continue;
        for (const auto &[key, ports] : p.get_io_input_linkage_map()) {
            const TelvarDevice *d = deviceOfUid(key);
            const auto events = ports.find(port);
            if (!d || d->get_id() != deviceId || events == ports.end())
                continue;
            // Read anew for each entry, so it builds on a clearing just made above and on what an
            // earlier entry for the same device has written.
            SimCountState state = stateOf(regionId);
            for (const ST_MSGIoInputLinkageEvent &e : events->second) {
                if (e.get_enable() == 0)
                    continue;
                switch (e.get_eventType()) {
                case 1: {
                    // Text that is not a number gives 0 and leaves the stay as it is; a negative
                    // number lowers it.
                    const long long n = QString::fromStdString(e.get_param()).toLongLong();
                    // With 3 staying, a parameter of -5 gives 0, not -2. The entered and left
                    // totals do not change.
                    state.staying = int(std::clamp<long long>(state.get_staying() + n, 0, 999999999));
                    break;
                }
                case 2: state.door_linkage = kOn; break;
                case 3: state.door_linkage = kOff; break;
                case 4:
                    // Counts the doors listed, so an event naming two doors adds 2.
                    state.doors_released += int(e.get_channelUidList().size());
                    for (const std::string &door : e.get_channelUidList())
                        qInfo().noquote() << "people counting: door" << simLogText(door) << "released by input" << port;
                    break;
                default: break;
                }
            }
            std::vector<std::pair<TelvarAlarmMessage, int>> raised;
            store.transaction([&] {
                // Runs before the row is written because it sets the flags in state. No crossing
                // caused this change, so the source is empty and raise() turns to the area's
                // channels.
                effects(regionId, state, std::string(), WallClock::currentDateTime(), raised);
                auto &rows = store.table<SimCountState>(simcollection::kCountState);
                if (rows.find(regionId))
                    rows.update(state);
                else
                    rows.insert(state);
            });
            push(raised);
        }
    }
}

} // namespace peoplecount

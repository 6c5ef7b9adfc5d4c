// The alarm-linkage area: strategies through the generic record handlers,
// checked whole against what the session sees (mail strategies:
// linkage/mailstrategies.cpp); the demo's mail strategies, its dome's presets and two strategies. The PTZ
// channels' presets, control and views are linkage/ptz.cpp's.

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
#include <initializer_list>
#include <map>
#include <set>

#include "dm/telvarregister.h"
TELVAR_REGISTER_RECORDS(SimPtzPresets, SimMailStrategy, SimMailHost, SimPtzSpot, SimPtzMove, SimPtzState, SimLinkageRun,
                        SimSentMail, SimIoOutput)

namespace {

constexpr int kOn = 2;
constexpr int kOff = 1;
constexpr int kPtzGoToPreset = 33;
constexpr int kMaxActions = 16;
constexpr int kMaxRangesPerDay = 8;
constexpr int kMaxNameChars = 20;
constexpr int kMaxSources = 4096;
constexpr int kMaxIoSeconds = 10000;
const std::string kOneself = "oneself";

bool isFlag(int value)
{
    return value == kOn || value == kOff;
}

struct DevicesByUid
{
    std::map<std::string, const TelvarDevice *> devices;
};

const TelvarDevice *deviceByUid(SimStore &store, const std::string &uid)
{
    const SimTable<TelvarDevice> &table = store.table<TelvarDevice>(simcollection::kDevice);
    const DevicesByUid &index = table.derived<DevicesByUid>([](const SimTable<TelvarDevice> &t) {
        DevicesByUid out;
        t.forEach([&](const TelvarDevice &d) { out.devices.emplace(d.get_device_uid(), &d); });
        return out;
    });
    const auto it = index.devices.find(uid);
    return it == index.devices.end() ? nullptr : it->second;
}

// A source or target: "oneself" where allowed, a channel ("<device uid>#n")
// the session sees, or a device the session sees. 0, or the refusal:
// NoRight out of scope, InvalidParam for what names nothing.
int seesTarget(const SimScope &scope, const std::string &uid, bool oneselfAllowed,
               const TelvarChannel **channel = nullptr, const TelvarDevice **device = nullptr)
{
    if (uid == kOneself)
        return oneselfAllowed ? 0 : int(TelvarError::InvalidParam);
    if (uid.empty() || uid.size() > 128)
        return TelvarError::InvalidParam;
    if (uid.find('#') != std::string::npos) {
        const int code = scope.channel(uid, channel);
        return code == TelvarError::NotFound ? int(TelvarError::InvalidParam) : code;
    }
    const TelvarDevice *d = deviceByUid(scope.store(), uid);
    if (!d)
        return TelvarError::InvalidParam;
    if (!scope.seesDevice(*d))
        return TelvarError::NoRight;
    if (device)
        *device = d;
    return 0;
}

// A child of an alarm host, named by the host (its uid or one of its
// channels) and the child's id: the host seen by the session, the child
// one the host lists. 0, or the refusal as seesTarget's.
int hostChild(SimStore &store, const SimScope &scope, const std::string &uid, const std::string &sub,
              ST_MSGFSIoTDeviceInfo *found = nullptr)
{
    if (sub.empty() || sub.size() > 64)
        return TelvarError::InvalidParam;
    const TelvarChannel *channel = nullptr;
    const TelvarDevice *device = nullptr;
    if (const int code = seesTarget(scope, uid, false, &channel, &device))
        return code;
    if (!device && channel)
        device = store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
    if (!device)
        return TelvarError::InvalidParam;
    for (const ST_MSGFSIoTDeviceInfo &child : simDeviceChildren(store, *device)) {
        if (child.get_devID() == sub) {
            if (found)
                *found = child;
            return 0;
        }
    }
    return TelvarError::InvalidParam;
}

// Where a strategy reaches: a source or target out of the session's scope
// hides it (and refuses a change of it). One that names what is gone (a
// deleted device) stays listed, so that the operator can mend it.
int strategyScope(const SimScope &scope, const ST_MSGAlarmLinkageStrategy &s)
{
    for (const auto &source : s.get_trigger_devices()) {
        if (seesTarget(scope, source.get_channel_uid(), false) == TelvarError::NoRight)
            return TelvarError::NoRight;
    }
    for (const auto *actions : {&s.get_ptz_actions(), &s.get_io_actions()}) {
        for (const auto &action : *actions) {
            if (seesTarget(scope, action.get_channel_uid(), true) == TelvarError::NoRight)
                return TelvarError::NoRight;
        }
    }
    return 0;
}

bool sameAction(const TelvarAlarmLinkageAction &a, const TelvarAlarmLinkageAction &b)
{
    return a.toCbor() == b.toCbor();
}

// A stored source or action kept as it was: a change (a rename, a switch)
// of a strategy whose target has gone is not refused for it.
bool keptSource(const ST_MSGAlarmLinkageStrategy *stored, const TelvarAlarmLinkageTriggerDevice &d)
{
    if (!stored)
        return false;
    for (const auto &s : stored->get_trigger_devices()) {
        if (s.toCbor() == d.toCbor())
            return true;
    }
    return false;
}

bool keptAction(const std::vector<TelvarAlarmLinkageAction> *stored, const TelvarAlarmLinkageAction &a)
{
    if (!stored)
        return false;
    for (const auto &s : *stored) {
        if (sameAction(s, a))
            return true;
    }
    return false;
}

// The record's own fields and what it names in the store.
int validateStrategy(SimContext &ctx, const ST_MSGAlarmLinkageStrategy &s, const ST_MSGAlarmLinkageStrategy *stored)
{
    const QString name = QString::fromStdString(s.get_strategy_name());
    if (name.trimmed().isEmpty() || name.size() > kMaxNameChars)
        return TelvarError::InvalidParam;
    for (const int flag : {s.get_enable_strategy(), s.get_enable_trigger_alarm(), s.get_enable_app_push_strategy(),
                           s.get_enable_email_strategy(), s.get_enable_io_action(), s.get_enable_ptz_action()}) {
        if (!isFlag(flag) && flag != telvar::kUnsetInt)
            return TelvarError::InvalidParam;
    }
    if (s.get_enable_strategy() == telvar::kUnsetInt)
        return TelvarError::InvalidParam;
    if (s.get_trigger_type() == 1) {
        if (simDefenceMinutes(s.get_timer_trigger_time(), false, false) < 0 || s.get_timer_weekday() < 0
            || s.get_timer_weekday() > 127)
            return TelvarError::InvalidParam;
        if (!s.get_trigger_devices().empty())
            return TelvarError::InvalidParam;
    } else if (s.get_trigger_type() == 2) {
        const int code = s.get_alarm_type();
        const bool known = ctx.store.table<TelvarAlarmType>(simcollection::kAlarmType).findFirst(
                                   [&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == code; })
                           != nullptr;
        if (!known || int(s.get_trigger_devices().size()) > kMaxSources)
            return TelvarError::InvalidParam;
        const SimScope scope(ctx);
        for (const auto &source : s.get_trigger_devices()) {
            if (source.get_sub_channel_uid().size() > 64)
                return TelvarError::InvalidParam;
            // A child's alarm names its host and the child.
            const int code = source.get_sub_channel_uid().empty()
                                     ? seesTarget(scope, source.get_channel_uid(), false)
                                     : hostChild(ctx.store, scope, source.get_channel_uid(), source.get_sub_channel_uid());
            if (code == TelvarError::NoRight || (code && !keptSource(stored, source)))
                return code;
        }
    } else {
        return TelvarError::InvalidParam;
    }
    if (s.get_enable_email_strategy() == kOn) {
        // One the session sees, or the one the strategy named already.
        const int mail = s.get_email_strategy_id();
        const bool kept = stored && stored->get_enable_email_strategy() == kOn && stored->get_email_strategy_id() == mail
                          && ctx.store.table<SimMailStrategy>(simcollection::kMailStrategy).find(mail);
        if (!kept && !simMailStrategySeen(SimScope(ctx), mail))
            return TelvarError::InvalidParam;
    }
    if (int(s.get_ptz_actions().size()) > kMaxActions || int(s.get_io_actions().size()) > kMaxActions)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    const auto *storedPtz = stored ? &stored->get_ptz_actions() : nullptr;
    const auto *storedIo = stored ? &stored->get_io_actions() : nullptr;
    for (const auto &action : s.get_ptz_actions()) {
        if (!action.get_sub_channel_uid().empty())
            return TelvarError::InvalidParam;
        if (keptAction(storedPtz, action) && seesTarget(scope, action.get_channel_uid(), true) != TelvarError::NoRight)
            continue;
        if (action.get_ptz_operate_type() != kPtzGoToPreset)
            return TelvarError::InvalidParam;
        const int preset = action.get_ptz_action_id();
        if (action.get_channel_uid() == kOneself) {
            if (preset < 1 || preset > 255)
                return TelvarError::InvalidParam;
            // "Oneself" moves each source: the PTZ privilege on each, which
            // an alarm host's child, with no camera, cannot have.
            for (const auto &source : s.get_trigger_devices()) {
                if (!source.get_sub_channel_uid().empty())
                    return TelvarError::InvalidParam;
                std::string uid = source.get_channel_uid();
                // A device source moves its camera, its first channel.
                if (uid.find('#') == std::string::npos)
                    uid += "#1";
                if (const int code = simChannelRight(ctx, uid, simuse::Ptz))
                    return code == TelvarError::NotFound ? int(TelvarError::InvalidParam) : code;
            }
            continue;
        }
        const TelvarChannel *channel = nullptr;
        if (action.get_channel_uid().find('#') == std::string::npos)
            return TelvarError::InvalidParam;
        // Moving a camera is the PTZ privilege's.
        if (const int code = simChannelRight(ctx, action.get_channel_uid(), simuse::Ptz, &channel))
            return code == TelvarError::NotFound ? int(TelvarError::InvalidParam) : code;
        const SimPtzPresets *presets = presetsOf(ctx.store, action.get_channel_uid());
        if (!presets || preset < presets->get_ability().get_preset_min()
            || preset > presets->get_ability().get_preset_max())
            return TelvarError::InvalidParam;
    }
    for (const auto &action : s.get_io_actions()) {
        if (keptAction(storedIo, action) && seesTarget(scope, action.get_channel_uid(), true) != TelvarError::NoRight)
            continue;
        const int ports = action.get_io_port();
        if (ports <= 0 || ports > 0xffff || action.get_io_interval_time() < 0
            || action.get_io_interval_time() > kMaxIoSeconds)
            return TelvarError::InvalidParam;
        if (action.get_channel_uid() == kOneself) {
            // "Oneself" switches each source's outputs: no more than each has.
            for (const auto &source : s.get_trigger_devices()) {
                int outputs = 0;
                if (!source.get_sub_channel_uid().empty()) {
                    ST_MSGFSIoTDeviceInfo child;
                    if (hostChild(ctx.store, scope, source.get_channel_uid(), source.get_sub_channel_uid(), &child) == 0)
                        outputs = std::clamp(child.get_outputNum(), 0, 16);
                } else {
                    const TelvarChannel *channel = nullptr;
                    const TelvarDevice *device = nullptr;
                    if (seesTarget(scope, source.get_channel_uid(), false, &channel, &device) == 0) {
                        if (!device && channel)
                            device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
                        outputs = device ? simDeviceAlarmOutputs(ctx.store, *device) : 0;
                    }
                }
                if (ports >= (1 << outputs))
                    return TelvarError::InvalidParam;
            }
            continue;
        }
        if (action.get_sub_channel_uid().size() > 64)
            return TelvarError::InvalidParam;
        if (!action.get_sub_channel_uid().empty()) {
            // A host's child switches the outputs the host lists for it.
            ST_MSGFSIoTDeviceInfo child;
            if (const int code = hostChild(ctx.store, scope, action.get_channel_uid(), action.get_sub_channel_uid(), &child))
                return code;
            if (ports >= (1 << std::clamp(child.get_outputNum(), 0, 16)))
                return TelvarError::InvalidParam;
            continue;
        }
        const TelvarChannel *channel = nullptr;
        const TelvarDevice *device = nullptr;
        if (const int code = seesTarget(scope, action.get_channel_uid(), false, &channel, &device))
            return code;
        if (!device && channel)
            device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
        const int outputs = device ? simDeviceAlarmOutputs(ctx.store, *device) : 0;
        if (ports >= (1 << outputs))
            return TelvarError::InvalidParam;
    }
    // Half-hour ranges of one day each, at most eight a day.
    std::map<int, int> perDay;
    for (const auto &range : s.get_defence_times()) {
        const int day = range.get_week_day();
        const int from = simDefenceMinutes(range.get_start_time(), true, false);
        const int to = simDefenceMinutes(range.get_end_time(), true, true);
        if (day < 0 || day > 6 || from < 0 || to <= from || ++perDay[day] > kMaxRangesPerDay)
            return TelvarError::InvalidParam;
    }
    return 0;
}

SimRowKeys strategyKeys(const ST_MSGAlarmLinkageStrategy &s)
{
    SimRowKeys keys;
    keys.type = s.get_trigger_type();
    keys.status = s.get_enable_strategy();
    keys.text = QString::fromStdString(s.get_strategy_name()).toCaseFolded();
    return keys;
}

const SimRecords<ST_MSGAlarmLinkageStrategy> kStrategies = [] {
    SimRecords<ST_MSGAlarmLinkageStrategy> r{simcollection::kLinkageStrategy};
    r.scope = [](const SimScope &scope, const ST_MSGAlarmLinkageStrategy &s) {
        // Lists leave out, and changes refuse, a strategy reaching beyond the session.
        return strategyScope(scope, s);
    };
    r.validate = validateStrategy;
    r.complete = [](SimContext &ctx, ST_MSGAlarmLinkageStrategy &s, const ST_MSGAlarmLinkageStrategy *) {
        s.user_id = ctx.session.user.get_id();
        return 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<ST_MSGAlarmLinkageStrategy> &changed) {
        for (const auto &s : changed)
            qInfo().noquote() << "linkage strategy" << int(op) << s.get_id() << simLogText(s.get_strategy_name())
                              << "by" << simLogText(ctx.session.user.get_user_name());
    };
    return r;
}();

// The turning cameras show their views from the start, and the strategies
// watch the alarms and the clock.
void startArea(SimServer &server)
{
    startPtzViews(server);
    startLinkageEngine(server);
}

void registerHandlers(SimHandlerRegistry &r)
{
    const SimRight strategies{SimAccess::SignedIn, FunctionAlarmLinkage};
    r.add<TelvarGetAlarmLinkageStrategyRequestMessage, TelvarGetAlarmLinkageStrategyResponseMessage>(
            strategies, [](SimContext &ctx, const auto &, auto &resp) {
                resp.set_strategies(simList(ctx, kStrategies));
                return 0;
            });
    r.add<TelvarAddAlarmLinkageStrategyRequestMessage, TelvarAddAlarmLinkageStrategyResponseMessage>(
            strategies, [](SimContext &ctx, const auto &req, auto &resp) {
                ST_MSGAlarmLinkageStrategy s = req.get_strategy();
                s.id = telvar::kUnsetInt;
                return simAdd(ctx, kStrategies, s,
                              [&](const ST_MSGAlarmLinkageStrategy &stored) { resp.set_id(stored.get_id()); });
            });
    r.add<TelvarModifyAlarmLinkageStrategyRequestMessage, TelvarModifyAlarmLinkageStrategyResponseMessage>(
            strategies,
            [](SimContext &ctx, const auto &req, auto &) { return simModify(ctx, kStrategies, req.get_strategy()); });
    r.add<TelvarDelAlarmLinkageStrategyRequestMessage, TelvarDelAlarmLinkageStrategyResponseMessage>(
            strategies,
            [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kStrategies, req.get_list_id()); });
    registerMailStrategyHandlers(r);
    registerPtzHandlers(r);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.addKeyed<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy, 1, strategyKeys);
    collections.add<SimMailStrategy>(simcollection::kMailStrategy);
    collections.add<SimMailHost>(simcollection::kMailHost);
    collections.add<SimPtzPresets>(simcollection::kPtzPresets);
    collections.add<SimPtzState>(simcollection::kPtzState);
    collections.add<SimLinkageRun>(simcollection::kLinkageRun);
    collections.add<SimSentMail>(simcollection::kSentMail);
    collections.add<SimIoOutput>(simcollection::kIoOutput);
}

// The same hours (start to end, "hh-mm") on each week day from firstDay to
// lastDay.
std::vector<AlarmLinkageDefenceTime> dailyHours(int firstDay, int lastDay, const char *start, const char *end)
{
    std::vector<AlarmLinkageDefenceTime> times;
    for (int day = firstDay; day <= lastDay; ++day) {
        AlarmLinkageDefenceTime t;
        t.week_day = day;
        t.start_time = start;
        t.end_time = end;
        times.push_back(t);
    }
    return times;
}

// A strategy's source: a channel, or a child (subChannel) of a host.
TelvarAlarmLinkageTriggerDevice triggeredBy(const std::string &channel, const char *subChannel = nullptr)
{
    TelvarAlarmLinkageTriggerDevice source;
    source.channel_uid = channel;
    if (subChannel)
        source.sub_channel_uid = subChannel;
    return source;
}

TelvarAlarmLinkageAction turnToPreset(const std::string &channel, int preset)
{
    TelvarAlarmLinkageAction turn;
    turn.channel_uid = channel;
    turn.ptz_operate_type = kPtzGoToPreset;
    turn.ptz_action_id = preset;
    return turn;
}

// Output port of a channel (or of a host's child, subChannel) switched on
// for seconds.
TelvarAlarmLinkageAction switchOutput(const std::string &channel, int port, int seconds,
                                      const char *subChannel = nullptr)
{
    TelvarAlarmLinkageAction action;
    action.channel_uid = channel;
    if (subChannel)
        action.sub_channel_uid = subChannel;
    action.io_port = port;
    action.io_interval_time = seconds;
    return action;
}

// A turning camera's presets 1 to maxPreset, the first of them named.
SimPtzPresets namedPresets(int id, const std::string &channel, int maxPreset, std::initializer_list<const char *> names)
{
    SimPtzPresets presets;
    presets.id = id;
    presets.channel_uid = channel;
    presets.ability.preset_min = 1;
    presets.ability.preset_max = maxPreset;
    int n = 0;
    for (const char *name : names) {
        TelvarPTZPreset p;
        p.preset_id = ++n;
        p.preset_name = name;
        presets.presets.push_back(p);
    }
    return presets;
}

// The cameras that turn: the stage dome and the car park's thermal dome,
// whose presets (named, the car park's with two of the same name) point
// where their spots say.
void seedPtzDemo(SimSeedPlan &plan, const TelvarChannel *stage)
{
    auto &states = plan.rows<SimPtzState>(simcollection::kPtzState);
    auto addState = [&](const TelvarChannel &channel, std::vector<SimPtzSpot> spots) {
        SimPtzState s;
        s.id = channel.get_id();
        s.channel_uid = channel.get_channel_uid();
        s.speed_min = 0;
        s.speed_max = 64;
        s.spots = std::move(spots);
        states.push_back(s);
    };
    auto spot = [](int preset, double pan, double tilt, double zoom) {
        SimPtzSpot s;
        s.preset_id = preset;
        s.pan = pan;
        s.tilt = tilt;
        s.zoom = zoom;
        return s;
    };
    if (stage)
        addState(*stage, {spot(1, 0.0, 0.2, 1.5), spot(2, 0.5, 0.4, 2.5), spot(3, -0.7, -0.3, 1.0),
                          spot(4, 0.7, -0.3, 1.0), spot(5, -0.9, 0.8, 3.0)});
    const TelvarChannel *dome = simSeedFirstChannel(plan, simSeedDevice(plan, "Car Park Thermal Dome"));
    if (!dome)
        return;
    addState(*dome, {spot(1, -0.6, 0.5, 2.0), spot(2, 0.6, 0.5, 2.0), spot(3, 0.0, -0.6, 1.5),
                     spot(4, 0.9, -0.9, 3.5)});
    SimPtzPresets presets =
            namedPresets(2, dome->get_channel_uid(), 16, {"Charging bay", "Entrance ramp", "Level 1", "Charging bay"});
    TelvarPTZPreset unnamed;
    unnamed.preset_id = 6;
    presets.presets.push_back(unnamed);
    plan.rows<SimPtzPresets>(simcollection::kPtzPresets).push_back(presets);
}

// A seeded strategy, enabled, with every action and push off: each seed
// turns on what it does.
ST_MSGAlarmLinkageStrategy seedStrategy(int id, const char *name, int triggerType)
{
    ST_MSGAlarmLinkageStrategy s;
    s.id = id;
    s.strategy_name = name;
    s.enable_strategy = kOn;
    s.trigger_type = triggerType;
    s.enable_trigger_alarm = kOff;
    s.enable_app_push_strategy = kOff;
    s.enable_email_strategy = kOff;
    s.enable_ptz_action = kOff;
    s.enable_io_action = kOff;
    return s;
}

// Two mail strategies, the dome on the main hall's stage with named presets,
// an event strategy (motion on the stage turns the dome to its stage preset
// and mails the duty desk) and a timer strategy (the warehouse panel's
// outputs every weekday evening).
void seedDemo(SimSeedPlan &plan)
{
    static const struct { const char *name; const char *host; const char *recipient; } mails[] = {
        {"Duty desk", "smtp.example.org", "duty@example.org"},
        {"Facility manager", "smtp.example.org", "facilities@example.org"},
    };
    // The demo's mail account on its mail host, with a password of each data
    // folder's own, so that the strategies' mails and tests get through.
    const std::string password = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    int mailId = 0;
    for (const auto &m : mails) {
        SimMailStrategy row;
        row.id = ++mailId;
        row.mail.strategy.id = row.id;
        row.mail.strategy.strategy_name = m.name;
        row.mail.strategy.host_adress = m.host;
        row.mail.strategy.sender = "kelvane@example.org";
        row.mail.strategy.user_name = "kelvane@example.org";
        row.mail.strategy.user_pwd = password;
        row.mail.recipients = {m.recipient};
        plan.rows<SimMailStrategy>(simcollection::kMailStrategy).push_back(row);
    }
    const TelvarChannel *stage = simSeedFirstChannel(plan, simSeedDevice(plan, "Main Hall Stage"));
    if (stage) {
        plan.rows<SimPtzPresets>(simcollection::kPtzPresets)
                .push_back(namedPresets(1, stage->get_channel_uid(), 8,
                                        {"Stage", "Lectern", "Audience left", "Audience right", "Foyer door"}));
    }
    auto &rows = plan.rows<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy);
    if (stage) {
        ST_MSGAlarmLinkageStrategy event = seedStrategy(1, "Stage motion", 2);
        event.alarm_type = 201; // motion detection
        event.enable_email_strategy = kOn;
        event.email_strategy_id = 1;
        event.enable_ptz_action = kOn;
        event.trigger_devices.push_back(triggeredBy(stage->get_channel_uid()));
        event.ptz_actions.push_back(turnToPreset(stage->get_channel_uid(), 1));
        event.defence_times = dailyHours(0, 6, "00-00", "24-00");
        rows.push_back(event);
    }
    if (const TelvarDevice *panel = simSeedDevice(plan, "Warehouse Alarm Panel")) {
        ST_MSGAlarmLinkageStrategy timer = seedStrategy(2, "Warehouse closing", 1);
        timer.timer_trigger_time = "19-30";
        timer.timer_weekday = 31; // Monday to Friday
        timer.enable_email_strategy = kOn;
        timer.email_strategy_id = 2;
        timer.enable_io_action = kOn;
        timer.io_actions.push_back(switchOutput(panel->get_device_uid(), 1, 30)); // the siren
        timer.defence_times = dailyHours(1, 5, "18-00", "24-00");
        rows.push_back(timer);
    }

    // The alarm hosts' output modules (child type 14), which IO actions
    // drive: one on each host, after the host's own children.
    static const struct { const char *host; const char *id; const char *name; int outputs; } modules[] = {
        {"Library Alarm Host", "A10000014", "Hall Output Module", 4},
        {"Warehouse Alarm Host", "W10000014", "Dock Output Module", 2},
    };
    for (const auto &m : modules) {
        const TelvarDevice *host = simSeedDevice(plan, m.host);
        if (!host)
            continue;
        std::vector<SimDeviceChild> &children = plan.rows<SimDeviceChild>(simcollection::kDeviceChild);
        SimDeviceChild row;
        row.host_id = host->get_id();
        row.host_uid = host->get_device_uid();
        ST_MSGFSIoTDeviceInfo &child = row.child;
        child.index = 1 + int(std::count_if(children.begin(), children.end(), [&](const SimDeviceChild &c) {
                          return c.get_host_id() == host->get_id();
                      }));
        child.online = true;
        child.devID = m.id;
        child.devName = m.name;
        child.devType = 14;
        child.commType = 7;
        child.outputNum = m.outputs;
        child.version = "1.0";
        children.push_back(row);
    }

    plan.since(2);
    // An event strategy of a host's child: the reading room's door contact
    // opens, the stage dome turns to the lectern and the hall's output
    // module sounds its first two outputs for a minute, at night.
    const TelvarDevice *library = simSeedDevice(plan, "Library Alarm Host");
    const TelvarChannel *libraryChannel = simSeedFirstChannel(plan, library);
    if (library && libraryChannel && stage) {
        ST_MSGAlarmLinkageStrategy door = seedStrategy(3, "Reading room door", 2);
        door.alarm_type = 2501; // a door contact's alarm
        door.enable_ptz_action = kOn;
        door.enable_io_action = kOn;
        door.trigger_devices.push_back(triggeredBy(library->get_device_uid(), "A10000001")); // Reading Room Door
        door.ptz_actions.push_back(turnToPreset(stage->get_channel_uid(), 2));
        door.io_actions.push_back(
                switchOutput(libraryChannel->get_channel_uid(), 3, 60, "A10000014")); // Hall Output Module
        door.defence_times = dailyHours(0, 6, "00-00", "07-00");
        rows.push_back(door);
    }
    plan.since(3);
    seedPtzDemo(plan, stage);
    plan.since(4);
    seedMailHosts(plan);
    plan.since(5);
    // The stage dome on the GIS map by the riverside area, unless a map
    // holds it already: the map page shows a camera that turns.
    if (stage) {
        auto &places = plan.rows<SimChannelPlace>(simcollection::kChannelPlace);
        const int id = stage->get_id();
        if (std::none_of(places.begin(), places.end(), [id](const SimChannelPlace &p) { return p.get_id() == id; })) {
            SimChannelPlace place;
            place.id = id;
            place.map_id = kSimDemoGisRoot;
            place.position = "114.312000,30.549000";
            places.push_back(place);
        }
    }
    plan.since(6);
    // Motion at the east fence switches on the camera's own first output (the
    // fence's floodlight) for a minute, day and night: the IO-output dialog
    // of the screening page shows it on.
    const TelvarChannel *fence = simSeedFirstChannel(plan, simSeedDevice(plan, "Yard Fence East"));
    if (fence) {
        ST_MSGAlarmLinkageStrategy light = seedStrategy(4, "Fence floodlight", 2);
        light.alarm_type = 201; // motion detection
        light.enable_io_action = kOn;
        light.trigger_devices.push_back(triggeredBy(fence->get_channel_uid()));
        light.io_actions.push_back(switchOutput(kOneself, 1, 60)); // the floodlight
        light.defence_times = dailyHours(0, 6, "00-00", "24-00");
        plan.rows<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy).push_back(light);
    }
}

} // namespace

namespace {

// What other areas ask of the mail strategies (sim/records/linkagerecords.h),
// and the linkage strategies' own hold on them.
void registerCore(SimCoreRegistry &core)
{
    core.provide(SimMailStrategyCalls{[](const SimScope &scope, int id) {
        const SimMailStrategy *m =
                id > 0 ? scope.store().table<SimMailStrategy>(simcollection::kMailStrategy).find(id) : nullptr;
        return m && simSeesMail(scope, *m);
    }});
    core.provide(SimMailStrategyHolder{[](SimStore &store, int mailId) {
        return store.table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy)
                       .findFirst([&](const ST_MSGAlarmLinkageStrategy &s) { return s.get_email_strategy_id() == mailId; })
               != nullptr;
    }});
}

} // namespace

SimArea simArea_linkage()
{
    SimArea area{"linkage", registerHandlers, registerCollections, nullptr, seedDemo, registerCore};
    area.start = startArea;
    area.seedVersion = 6;
    return area;
}

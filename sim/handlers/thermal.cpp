// The thermal area: the snapshot policies of thermal channels (one a
// channel), thermal snapshots, the temperature history (thermal/history.*)
// and the health archives (thermal/health.*); the demo's policy and a few
// snapshots.

#include "sim/handlers/thermal.h"

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/thermalrecords.h"
#include "message/telvarerrorcode.h"
#include "dm/telvarregister.h"
#include "message/thermalmessages.h"
#include "sim/records/alarmrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/thermal/health.h"
#include "sim/handlers/thermal/history.h"
#include "sim/handlers/thermal/live.h"
#include "sim/handlers/thermal/screening.h"
#include "sim/handlers/thermal/snaps.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

TELVAR_REGISTER_RECORDS(SimThermalPolicy)

namespace {

constexpr double kOverTemperature = 37.3;
// What a without-mask check reads: a body at rest.
constexpr double kMaskCheckTemperature = 36.5;

TelvarThermalSnap thermalCheck(const std::string &channelUid, const std::string &time, double temperature, int mask)
{
    TelvarThermalSnap snap;
    snap.mask = mask;
    snap.channel_uid = channelUid;
    snap.snap_time = time;
    snap.max_temperature = temperature;
    snap.over_temperature = temperature >= kOverTemperature ? 1 : 0;
    // The pictures are the snapshot's own, named by its id (thermal/snaps.h).
    return snap;
}

// Joins a snapshot's time and the rest of its time key: below every
// character of a time, so that the key orders as the time does first.
constexpr char kTimeEnd = '\x01';

// What the snapshot search and the statistics ask of a snapshot, indexed:
// its time, channel, category, over-temperature state and mask. The time key
// carries the id, inverted, behind the time: newest first, snapshots of one
// time in the order they were taken, straight from the index.
SimRowKeys snapKeys(const TelvarThermalSnap &s)
{
    SimRowKeys keys;
    // A snapshot without a time too: its key sorts below every time, as its
    // empty time did.
    keys.time = QString::fromStdString(s.get_snap_time()) + QLatin1Char(kTimeEnd)
                + QStringLiteral("%1").arg(quint32(std::numeric_limits<int>::max() - s.get_id()), 10, 10,
                                           QLatin1Char('0'));
    keys.channel = QString::fromStdString(s.get_channel_uid());
    keys.type = simThermalCategory(s.get_max_temperature(), s.get_over_temperature() != 0);
    keys.status = s.get_over_temperature() ? 1 : 0;
    keys.flag = s.get_mask();
    return keys;
}

// ---- snapshot policies: one per thermal channel ----

// A channel counts as thermal when its own type is thermal, or when it is
// the first channel of a thermal camera: the policy page's rule.
bool thermalChannel(SimStore &store, const TelvarChannel &channel)
{
    if (DeviceTypeTable::has(channel.get_channel_type_id(), DeviceCap::Thermal))
        return true;
    const TelvarDevice *device = store.table<TelvarDevice>(simcollection::kDevice).find(channel.get_device_id());
    if (!device || !DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Thermal))
        return false;
    const std::vector<const TelvarChannel *> channels = simChannelsOfDevice(store, channel.get_device_id());
    return !channels.empty() && channels.front()->get_id() == channel.get_id();
}

// "HH-MM" of 00-00 to 24-00 in seconds of the day; -1 for anything else.
int segmentSeconds(const std::string &text)
{
    const QString t = QString::fromStdString(text);
    if (t.size() != 5 || t.at(2) != QLatin1Char('-'))
        return -1;
    bool okH = false;
    bool okM = false;
    const int h = t.leftRef(2).toInt(&okH);
    const int m = t.midRef(3).toInt(&okM);
    if (!okH || !okM || !t.at(0).isDigit() || !t.at(3).isDigit() || h < 0 || m < 0 || m > 59 || h > 24
        || (h == 24 && m != 0))
        return -1;
    return h * 3600 + m * 60;
}

// The policy's own fields: interval and count 1 to 10, segments inside one
// day of the week, each ending after it starts.
bool validPolicy(const ST_MSGThermalStrategyParamsInfo &p)
{
    if (p.get_snapInterval() < 1 || p.get_snapInterval() > 10 || p.get_snapCount() < 1 || p.get_snapCount() > 10)
        return false;
    if (p.get_enable() != 0 && p.get_enable() != 1)
        return false;
    if (p.get_timeList().size() > 7 * 48)
        return false;
    for (const ThermalStrategyTimeSegment &seg : p.get_timeList()) {
        const int from = segmentSeconds(seg.get_startTime());
        const int to = segmentSeconds(seg.get_endTime());
        if (seg.get_weekDay() < 0 || seg.get_weekDay() > 6 || from < 0 || to <= from)
            return false;
    }
    return true;
}

// 0 when the session sees the channel and it is a thermal one.
int thermalScope(SimContext &ctx, const std::string &uid)
{
    const TelvarChannel *channel = nullptr;
    if (const int code = SimScope(ctx).channel(uid, &channel))
        return code;
    return thermalChannel(ctx.store, *channel) ? 0 : int(TelvarError::InvalidParam);
}

// One policy a thermal channel, seen with its channel (else unknown); a
// policy stays with its channel.
const SimRecords<SimThermalPolicy, ST_MSGThermalStrategyParamsInfo> kPolicies = [] {
    SimRecords<SimThermalPolicy, ST_MSGThermalStrategyParamsInfo> r{simcollection::kThermalPolicy};
    r.keys = [](const SimThermalPolicy &row) {
        SimRowKeys keys;
        keys.channel = QString::fromStdString(row.get_policy().get_channelUID());
        return keys;
    };
    r.unique = {{[](const SimThermalPolicy &row) { return QString::fromStdString(row.get_policy().get_channelUID()); }}};
    r.narrow = [](const SimScope &scope, SimRowQuery &query) { simNarrowToSeenChannels(scope, query.channels); };
    r.scope = [](const SimScope &scope, const SimThermalPolicy &row) {
        return scope.channel(row.get_policy().get_channelUID()) == 0 ? 0 : int(TelvarError::NotFound);
    };
    r.idOf = [](const ST_MSGThermalStrategyParamsInfo &p) { return p.get_strategyId(); };
    r.fromWire = [](SimContext &, const ST_MSGThermalStrategyParamsInfo &p, const SimThermalPolicy *,
                    SimThermalPolicy &row) {
        row.policy = p;
        row.policy.strategyId = telvar::kUnsetInt;
        return 0;
    };
    r.validate = [](SimContext &ctx, const SimThermalPolicy &row, const SimThermalPolicy *stored) {
        const std::string &uid = row.get_policy().get_channelUID();
        if (const int code = thermalScope(ctx, uid))
            return code;
        if (stored && stored->get_policy().get_channelUID() != uid)
            return int(TelvarError::InvalidParam);
        return validPolicy(row.get_policy()) ? 0 : int(TelvarError::InvalidParam);
    };
    r.toWire = [](SimContext &, const SimThermalPolicy &row) {
        ST_MSGThermalStrategyParamsInfo p = row.get_policy();
        p.strategyId = row.get_id();
        return p;
    };
    return r;
}();

int getStrategies(SimContext &ctx, const TelvarGetThermalStrategyRequestMessage &req,
                  TelvarGetThermalStrategyResponseMessage &resp)
{
    const std::string &uid = req.get_channel_uid();
    SimRowQuery query;
    query.oldestFirst = true;
    if (!uid.empty()) {
        if (const int code = SimScope(ctx).channel(uid))
            return code;
        query.channels = std::vector<QString>{QString::fromStdString(uid)};
    }
    resp.set_strategies(simListPage(ctx, kPolicies, query).items);
    return 0;
}

const SimThermalPolicy *policyOfChannel(SimStore &store, const std::string &uid)
{
    return simFind(store, kPolicies, 0, QString::fromStdString(uid));
}

int addStrategy(SimContext &ctx, const TelvarAddThermalStrategyRequestMessage &req,
                TelvarAddThermalStrategyResponseMessage &resp)
{
    return simAdd(ctx, kPolicies, req.get_thermal_strategy_params_info(),
                  [&](const SimThermalPolicy &row) { resp.set_id(row.get_id()); });
}

int setStrategy(SimContext &ctx, const TelvarSetThermalStrategyRequestMessage &req,
                TelvarSetThermalStrategyResponseMessage &)
{
    return simModify(ctx, kPolicies, req.get_thermal_strategy_params_info());
}

int getSnaps(SimContext &ctx, const TelvarGetThermalSnapRequestMessage &req, TelvarGetThermalSnapResponseMessage &resp)
{
    const SimScope scope(ctx);
    for (const std::string &uid : req.get_channel_uids()) {
        if (const int code = scope.channel(uid))
            return code;
    }
    // From the keys' indexes: the count and only the page's snapshots read.
    SimRowQuery query;
    query.collection = simcollection::kThermalSnap;
    std::vector<QString> uids;
    for (const std::string &uid : req.get_channel_uids())
        uids.push_back(QString::fromStdString(uid));
    query.channels = std::move(uids);
    // The bounds on the time before the key's id part (snapKeys).
    if (!req.get_start_time().empty())
        query.timeFrom = QString::fromStdString(req.get_start_time()) + QLatin1Char(kTimeEnd);
    if (!req.get_end_time().empty())
        query.timeTo = QString::fromStdString(req.get_end_time()) + QLatin1Char(kTimeEnd) + QLatin1Char('~');
    if (req.get_over_temperature_only())
        query.statuses = std::vector<qint64>{1};
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<TelvarThermalSnap> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (const TelvarThermalSnap &snap : page.items)
        resp.snaps.push_back(simthermal::snapAnswer(snap));
    simAnswerPage(resp, page);
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    // The strategy page changes strategies; the thermal pages read them and the snapshots.
    const SimRight readThermal{SimAccess::SignedIn,
                               {FunctionThermalSnapPolicy, FunctionThermalSnapSearch, FunctionThermalHistory,
                                FunctionThermalPreview, FunctionThermalPatrol}};
    const SimRight changeStrategies{SimAccess::SignedIn, FunctionThermalSnapPolicy};
    registry.add<TelvarGetThermalStrategyRequestMessage, TelvarGetThermalStrategyResponseMessage>(readThermal,
                                                                                                  getStrategies);
    registry.add<TelvarAddThermalStrategyRequestMessage, TelvarAddThermalStrategyResponseMessage>(changeStrategies,
                                                                                                  addStrategy);
    registry.add<TelvarSetThermalStrategyRequestMessage, TelvarSetThermalStrategyResponseMessage>(changeStrategies,
                                                                                                  setStrategy);
    // The alarm views show the snapshots of a thermal alarm.
    const SimRight readSnaps{SimAccess::SignedIn,
                             {FunctionThermalSnapPolicy, FunctionThermalSnapSearch, FunctionThermalHistory,
                              FunctionThermalPreview, FunctionThermalPatrol, FunctionRealtimeAlarm, FunctionAlarmSearch,
                              FunctionOverTemperatureAlarm}};
    registry.add<TelvarGetThermalSnapRequestMessage, TelvarGetThermalSnapResponseMessage>(readSnaps, getSnaps);
    simthermal::registerSnapFiles(registry);
    simthermal::registerHistoryHandlers(registry);
    simthermal::registerLiveHandlers(registry);
    simthermal::registerHealthHandlers(registry);
    simthermal::registerScreeningHandlers(registry);
}

void registerCollections(SimCollectionRegistry &collections)
{
    kPolicies.registerIn(collections);
    collections.addKeyed<TelvarThermalSnap>(simcollection::kThermalSnap, 4, snapKeys);
    simthermal::registerHistoryCollections(collections);
    simthermal::registerLiveCollections(collections);
    simthermal::registerHealthCollections(collections);
}

// Version 2: the persons the thermal cameras checked over the last six
// months, a few a day, and the check behind every over-temperature alarm of
// the alarm area's seed (listed before), so that the statistics count the
// snapshots the search lists and never fewer checks than alarms.
void seedDemoChecks(SimSeedPlan &plan)
{
    plan.since(2);
    std::vector<TelvarThermalSnap> &snaps = plan.rows<TelvarThermalSnap>(simcollection::kThermalSnap);
    const QDateTime now = QDateTime::currentDateTime();
    const auto text = [](const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(); };
    constexpr int kDays = 184;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (!DeviceTypeTable::has(d.device_type_id, DeviceCap::Thermal))
            continue;
        const std::string uid = d.device_uid + "#1";
        // An offline camera checked nobody since it went off (a few days ago,
        // as the statistics area's status history has it).
        const int lastBack = d.device_state == 1 ? 0 : 4;
        for (int back = kDays - 1; back >= lastBack; --back) {
            const QDate day = now.date().addDays(-back);
            for (int i = 0; i < 3; ++i) {
                const QDateTime when(day, QTime(8 + 4 * i, 5 + (back * 7 + i * 13) % 50));
                // Mostly masks worn, now and then a face the camera could not judge.
                if (when <= now)
                    snaps.push_back(thermalCheck(uid, text(when), 36.2 + 0.1 * ((back + i * 3) % 9),
                                                 (back + i) % 7 == 3 ? 0 : 1));
            }
            const QDateTime afternoon(day, QTime(15, 40));
            if (back % 6 == 0 && afternoon <= now)
                snaps.push_back(thermalCheck(uid, text(afternoon), 35.1, 1));
        }
    }
    std::map<int, double> measured;
    for (const SimAlarmDetail &detail : plan.rows<SimAlarmDetail>(simcollection::kAlarmDetail))
        measured[detail.get_id()] = detail.get_snap().get_temperature();
    std::set<int> overTemperature;
    for (const TelvarAlarmType &t : plan.rows<TelvarAlarmType>(simcollection::kAlarmType))
        if (t.get_type_flag() == 5)
            overTemperature.insert(t.get_alarm_type_code());
    for (const TelvarAlarmMessage &a : plan.rows<TelvarAlarmMessage>(simcollection::kAlarm)) {
        if (!overTemperature.count(a.get_alarm_type_code()) || a.get_channel_id() <= 0)
            continue;
        const auto found = measured.find(a.get_id());
        const double temperature = found != measured.end() && found->second >= kOverTemperature ? found->second : 37.6;
        snaps.push_back(thermalCheck(a.get_uid(), a.get_alarm_time(), temperature, 1));
    }
}

// Version 3: the check behind every without-mask alarm of the alarm area's
// seed, a face whose mask did not cover it, so that the mask statistics
// never count fewer uncovered faces than the alarm search lists.
void seedDemoMaskChecks(SimSeedPlan &plan)
{
    plan.since(3);
    std::vector<TelvarThermalSnap> &snaps = plan.rows<TelvarThermalSnap>(simcollection::kThermalSnap);
    std::set<int> withoutMask;
    for (const TelvarAlarmType &t : plan.rows<TelvarAlarmType>(simcollection::kAlarmType))
        if (t.get_type_flag() == 7)
            withoutMask.insert(t.get_alarm_type_code());
    for (const TelvarAlarmMessage &a : plan.rows<TelvarAlarmMessage>(simcollection::kAlarm)) {
        if (withoutMask.count(a.get_alarm_type_code()) && a.get_channel_id() > 0)
            snaps.push_back(thermalCheck(a.get_uid(), a.get_alarm_time(), kMaskCheckTemperature, 2));
    }
}

// Office hours on work days, three snapshots two seconds apart, on the
// first thermal camera's channel.
void seedDemoPolicies(SimSeedPlan &plan)
{
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (!DeviceTypeTable::has(d.device_type_id, DeviceCap::Thermal))
            continue;
        SimThermalPolicy row;
        row.policy.channelUID = d.device_uid + "#1";
        row.policy.enable = 1;
        row.policy.snapInterval = 2;
        row.policy.snapCount = 3;
        for (int day = 0; day < 5; ++day) {
            ThermalStrategyTimeSegment seg;
            seg.weekDay = day;
            seg.startTime = "08-00";
            seg.endTime = "18-30";
            row.policy.timeList.push_back(seg);
        }
        plan.rows<SimThermalPolicy>(simcollection::kThermalPolicy).push_back(row);
        break;
    }
}

// Four snapshots of every thermal camera (type 13) of the plan.
void seedDemo(SimSeedPlan &plan)
{
    const QDate today = QDate::currentDate();
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (!DeviceTypeTable::has(d.device_type_id, DeviceCap::Thermal))
            continue;
        const std::string uid = d.device_uid + "#1";
        for (int i = 0; i < 4; ++i) {
            TelvarThermalSnap snap;
            snap.channel_uid = uid;
            snap.snap_time = QDateTime(today.addDays(-i), QTime(9 + 2 * i, 15))
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                     .toStdString();
            snap.max_temperature = i % 2 ? 36.6 + i * 0.1 : 37.8 + i * 0.2;
            snap.over_temperature = snap.max_temperature >= 37.3 ? 1 : 0;
            plan.rows<TelvarThermalSnap>(simcollection::kThermalSnap).push_back(snap);
        }
    }
    seedDemoChecks(plan);
    seedDemoMaskChecks(plan);
    // Version 4: the measurement areas' temperature history.
    plan.since(4);
    simthermal::seedHistoryDemo(plan);
    // Version 5: a patrol of the turning camera.
    plan.since(5);
    simthermal::seedLiveDemo(plan);
    // Version 6: the snapshot policy of the first thermal camera (the other
    // has none, for a copy to add one), and the health archives.
    plan.since(6);
    seedDemoPolicies(plan);
    simthermal::seedHealthDemo(plan);
    // Version 7: the health archives' persons' face snapshots with their
    // temperatures, and their fevers' alarms, each one check as well.
    plan.since(7);
    const std::vector<TelvarAlarmMessage> fevers = simthermal::seedHealthMeasurementsDemo(plan);
    std::map<int, double> measured;
    for (const SimAlarmDetail &detail : plan.rows<SimAlarmDetail>(simcollection::kAlarmDetail))
        measured[detail.get_id()] = detail.get_snap().get_temperature();
    for (const TelvarAlarmMessage &a : fevers)
        plan.rows<TelvarThermalSnap>(simcollection::kThermalSnap)
                .push_back(thermalCheck(a.get_uid(), a.get_alarm_time(), measured[a.get_id()], 1));
    // Version 8: the screening cameras' IO outputs.
    plan.since(8);
    simthermal::seedScreeningDemo(plan);
}

} // namespace

int simTakeAlarmSnapshots(SimStore &store, const std::string &channelUid, const std::string &time, double temperature)
{
    const QDateTime at = QDateTime::fromString(QString::fromStdString(time), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    int count = 1;
    int interval = 0;
    if (const SimThermalPolicy *row = policyOfChannel(store, channelUid)) {
        const ST_MSGThermalStrategyParamsInfo &p = row->get_policy();
        // Within a segment of the policy's week (0 Monday), as "HH-MM".
        const int day = at.date().dayOfWeek() - 1;
        const int second = at.time().msecsSinceStartOfDay() / 1000;
        bool inWeek = false;
        for (const ThermalStrategyTimeSegment &seg : p.get_timeList())
            inWeek = inWeek || (seg.get_weekDay() == day && second >= segmentSeconds(seg.get_startTime())
                                && second < segmentSeconds(seg.get_endTime()));
        if (p.get_enable() == 1 && inWeek) {
            count = p.get_snapCount();
            interval = p.get_snapInterval();
        }
    }
    int stored = 0;
    for (int i = 0; i < count; ++i) {
        const std::string when =
                at.isValid() ? at.addSecs(qint64(i) * interval).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() : time;
        stored += simAddThermalCheck(store, channelUid, when, temperature) ? 1 : 0;
    }
    return stored;
}

namespace {

// How the other areas add checks and readings (sim/records/thermalrecords.h).
void registerCore(SimCoreRegistry &core)
{
    SimThermalCalls calls;
    calls.addCheck = [](SimStore &store, const std::string &channelUid, const std::string &time, double temperature,
                        int mask) {
        TelvarThermalSnap snap = thermalCheck(channelUid, time, temperature, mask);
        return store.table<TelvarThermalSnap>(simcollection::kThermalSnap).insert(snap) > 0;
    };
    calls.noteFaceSnap = simthermal::noteFaceSnap;
    core.provide(calls);
}

} // namespace

SimArea simArea_thermal()
{
    SimArea area{"thermal", registerHandlers, registerCollections, nullptr, seedDemo, registerCore, [](SimServer &server) {
                     simthermal::calmUndiagnosedDemoFevers(server);
                     simthermal::ownDemoSnapPictures(server);
                     simthermal::refreshHealthRows(server);
                     simthermal::startLiveDemo(server);
                 }};
    area.seedVersion = 8;
    return area;
}

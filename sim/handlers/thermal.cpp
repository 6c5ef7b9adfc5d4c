// The thermal area: snapshot strategies of thermal channels (through the
// generic record handlers) and thermal snapshots; the demo cameras' strategies
// and a few snapshots.

#include "sim/handlers/thermal.h"

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/thermalrecords.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/thermal/history.h"
#include "sim/handlers/thermal/live.h"
#include "sim/simarea.h"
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
    snap.visible_picture = "maps/overview.png";
    snap.thermal_picture = "maps/overview.png";
    return snap;
}

// A strategy is seen with its channel; a valid one names a channel the
// session sees (checked first), a mode, an interval and an alarm temperature
// a body can have.
int validateStrategy(SimContext &ctx, const ST_MSGThermalStrategyParamsInfo &s, const ST_MSGThermalStrategyParamsInfo *)
{
    if (const int code = SimScope(ctx).channel(s.get_channel_uid()))
        return code;
    const bool valid = (s.get_snap_mode() == 0 || s.get_snap_mode() == 1) && s.get_snap_interval() > 0
            && s.get_alarm_temperature() > 20.0 && s.get_alarm_temperature() < 60.0;
    return valid ? 0 : int(TelvarError::InvalidParam);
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

const SimRecords<ST_MSGThermalStrategyParamsInfo> kStrategies{
        simcollection::kThermalStrategy,
        [](const SimScope &scope, const ST_MSGThermalStrategyParamsInfo &s) { return scope.channel(s.get_channel_uid()); },
        validateStrategy};

int getStrategies(SimContext &ctx, const TelvarGetThermalStrategyRequestMessage &req,
                  TelvarGetThermalStrategyResponseMessage &resp)
{
    if (const int code = SimScope(ctx).channel(req.get_channel_uid()))
        return code;
    resp.set_strategies(simList(ctx, kStrategies, [&](const ST_MSGThermalStrategyParamsInfo &s) {
        return s.get_channel_uid() == req.get_channel_uid();
    }));
    return 0;
}

int addStrategy(SimContext &ctx, const TelvarAddThermalStrategyRequestMessage &req,
                TelvarAddThermalStrategyResponseMessage &resp)
{
    return simAdd(ctx, kStrategies, req.get_thermal_strategy_params_info(),
                  [&](const ST_MSGThermalStrategyParamsInfo &s) { resp.set_id(s.get_id()); });
}

int setStrategy(SimContext &ctx, const TelvarSetThermalStrategyRequestMessage &req,
                TelvarSetThermalStrategyResponseMessage &)
{
    return simModify(ctx, kStrategies, req.get_thermal_strategy_params_info());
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
    resp.set_snaps(page.items);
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
    registry.add<TelvarGetThermalSnapRequestMessage, TelvarGetThermalSnapResponseMessage>(readThermal, getSnaps);
    simthermal::registerHistoryHandlers(registry);
    simthermal::registerLiveHandlers(registry);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<ST_MSGThermalStrategyParamsInfo>(simcollection::kThermalStrategy);
    collections.addKeyed<TelvarThermalSnap>(simcollection::kThermalSnap, 4, snapKeys);
    simthermal::registerHistoryCollections(collections);
    simthermal::registerLiveCollections(collections);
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
        if (d.device_type_id != 13)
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

// Two strategies and four snapshots of every thermal camera (type 13) of the
// plan; the snapshots show the map area's overview picture.
void seedDemo(SimSeedPlan &plan)
{
    const QDate today = QDate::currentDate();
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (d.device_type_id != 13)
            continue;
        const std::string uid = d.device_uid + "#1";
        ST_MSGThermalStrategyParamsInfo allDay;
        allDay.channel_uid = uid;
        allDay.snap_mode = 0;
        plan.rows<ST_MSGThermalStrategyParamsInfo>(simcollection::kThermalStrategy).push_back(allDay);
        ST_MSGThermalStrategyParamsInfo daytime;
        daytime.channel_uid = uid;
        daytime.snap_mode = 1;
        daytime.snap_interval = 300;
        daytime.time_ranges = "08:00-12:00;13:30-18:00";
        plan.rows<ST_MSGThermalStrategyParamsInfo>(simcollection::kThermalStrategy).push_back(daytime);
        for (int i = 0; i < 4; ++i) {
            TelvarThermalSnap snap;
            snap.channel_uid = uid;
            snap.snap_time = QDateTime(today.addDays(-i), QTime(9 + 2 * i, 15))
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                     .toStdString();
            snap.max_temperature = i % 2 ? 36.6 + i * 0.1 : 37.8 + i * 0.2;
            snap.over_temperature = snap.max_temperature >= 37.3 ? 1 : 0;
            snap.visible_picture = "maps/overview.png";
            snap.thermal_picture = "maps/overview.png";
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
}

} // namespace

int simThermalCategory(double temperature, bool overTemperature)
{
    if (temperature < 30.0 || temperature > 45.0)
        return 3;
    if (overTemperature)
        return 1;
    return temperature < 35.5 ? 2 : 0;
}

bool simAddThermalCheck(SimStore &store, const std::string &channelUid, const std::string &time, double temperature,
                        int mask)
{
    TelvarThermalSnap snap = thermalCheck(channelUid, time, temperature, mask);
    return store.table<TelvarThermalSnap>(simcollection::kThermalSnap).insert(snap) > 0;
}

SimArea simArea_thermal()
{
    SimArea area{"thermal", registerHandlers, registerCollections, nullptr, seedDemo, nullptr,
                 simthermal::startLiveDemo};
    area.seedVersion = 5;
    return area;
}

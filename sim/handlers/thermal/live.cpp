// Live temperatures and patrols of thermal cameras.
//
// A live figure is computed, never stored: from the area's daily cycle (the
// one its temperature history follows where the area has one), the second
// and the preset the camera stands at, so that every client asking at the
// same second sees the same figures. A patrol reading is such a figure
// taken at a stop and stored, with the alarm it raised.

#include "sim/handlers/thermal/live.h"

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/thermalrecords.h"
#include "dm/userrecords.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalerrors.h"
#include "message/thermalmessages.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/records/linkagerecords.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/thermal.h"
#include "sim/handlers/thermal/history.h"
#include "sim/handlers/user.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/simsession.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

constexpr double kLivePi = 3.14159265358979323846;
// Too many channels, stops, seconds of dwell or too high a preset get a request refused with
// InvalidParam, whereas a page size above kMaxReadingsPage is quietly clamped in listReadings.
constexpr int kMaxLiveChannels = 9;
constexpr int kMaxStops = 32;
constexpr int kMaxDwellSeconds = 3600;
constexpr int kMaxPreset = 255;
constexpr int kMaxReadingsPage = 200;
// A surge lasts this long, and comes once in so many such spans per area.
constexpr qint64 kSurgeSeconds = 30;
// With spans of 30 seconds, an area surges for one span in eleven, so 330 seconds lie between the
// starts of two surges.
constexpr qint64 kSurgeEvery = 11;
const QString kLiveTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Spreads two numbers over 32 bits with wrapping unsigned arithmetic. The result depends on
// nothing but a and b, which is what lets figures be computed again instead of stored: a random
// generator here would give two clients different figures for the same second.
quint32 mixBits(quint32 a, quint32 b)
{
    quint32 h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

using simthermal::tenths;
using simthermal::unitNoise;

// One measured area as the figures need it.
struct LiveArea
{
    int id = 0;
    std::string name;
    // The two alarm fields keep these defaults for areas taken from the temperature history, which
    // carries neither: the alarm is on, and it watches the maximum. Type 0 watches the difference
    // between maximum and minimum instead.
    int alarmSwitch = 1;
    int alarmType = 1;
    double alarm = 60.0;
    double base = 20.0;
    double swing = 6.0;
    // Made from channel id and area id. It shifts the phase of the area's wobble, feeds its noise
    // and decides which spans are its surges, so changing how it is built moves all three.
    quint32 seed = 0;
};

// The area sets of a channel as the device-parameter store keeps them; an
// empty array when none was written.
QCborArray storedSets(SimStore &store, const TelvarChannel &channel)
{
    const SimDeviceParam *row = store.table<SimDeviceParam>(simcollection::kDeviceParam).findFirst(
            [&](const SimDeviceParam &p) {
                return p.get_channel_id() == channel.get_id() && p.get_group() == "thermal_area";
            });
    if (!row)
        return {};
    // Missing keys or values of another type turn into empty containers along this chain, so a
    // malformed row reads the same as no row and the caller falls back to the history's areas.
    return QCborValue::fromCbor(row->get_values()).toMap().value(QStringLiteral("thermal_temperature_params")).toArray();
}

// The areas measured at preset (the set of that preset, else the set in
// use) and the preset they belong to; without a stored set, the areas the
// temperature history follows.
std::vector<LiveArea> areasAt(SimStore &store, const TelvarChannel &channel, int preset, int *setPreset)
{
    std::vector<LiveArea> areas;
    *setPreset = 0;
    const std::vector<SimThermalHistorySource> sources =
            store.table<SimThermalHistorySource>(simcollection::kThermalHistorySource)
                    .select([&](const SimThermalHistorySource &s) {
                        // Kind 2 is a recorder's copy of the samples; only areas a thermal camera
                        // keeps itself give live figures.
                        return s.get_channel_uid() == channel.get_channel_uid() && s.get_store_kind() == 1;
                    });
    const QCborArray sets = storedSets(store, channel);
    // A stored set decides alone, even when all its areas are disabled: the answer is then empty
    // and the history's areas are not used in their place.
    if (!sets.isEmpty()) {
        // The first set stands in until a set of the asked preset is found. With sets for presets
        // 1 and 2, preset 2 picks the second, while preset 5 or preset 0 keeps the first. Should
        // two sets name the same preset, the later one wins.
        QCborMap chosen = sets.first().toMap();
        for (const QCborValue v : sets) {
            const QCborMap set = v.toMap();
            if (preset > 0 && set.value(QStringLiteral("mode")).toInteger() == 1
                && set.value(QStringLiteral("preset")).toInteger() == preset)
                chosen = set;
        }
        // Reported even when the set was only the fallback. liveFigures uses it just when the
        // camera stands at no known preset.
        if (chosen.value(QStringLiteral("mode")).toInteger() == 1)
            *setPreset = int(chosen.value(QStringLiteral("preset")).toInteger());
        for (const QCborValue v : chosen.value(QStringLiteral("areas")).toArray()) {
            const QCborMap a = v.toMap();
            // An area without the key counts as enabled; the alarm switch and alarm type below
            // likewise default to 1.
            if (a.value(QStringLiteral("enable")).toInteger(1) != 1)
                continue;
            LiveArea area;
            area.id = int(a.value(QStringLiteral("id")).toInteger());
            area.name = a.value(QStringLiteral("name")).toString().toStdString();
            area.alarmSwitch = int(a.value(QStringLiteral("alarm_switch")).toInteger(1));
            area.alarmType = int(a.value(QStringLiteral("alarm_type")).toInteger(1));
            area.alarm = a.value(QStringLiteral("alarm_temperature")).toDouble(60.0);
            // A scene well below the area's alarm, but no colder than a cool day.
            area.base = std::max(10.0, std::min(18.0 + 1.5 * area.id, area.alarmType == 0 ? 40.0 : area.alarm - 15.0));
            area.swing = 5.0 + area.id;
            area.seed = mixBits(quint32(channel.get_id()), quint32(area.id));
            // Where the area has a history, its cycle replaces the derived one, so the live figure
            // continues the curve the history shows. The alarm settings still come from the stored
            // set.
            for (const SimThermalHistorySource &s : sources) {
                if (s.get_area_id() == area.id) {
                    area.base = s.get_base();
                    area.swing = s.get_swing();
                }
            }
            areas.push_back(area);
        }
        return areas;
    }
    for (const SimThermalHistorySource &s : sources) {
        LiveArea area;
        area.id = s.get_area_id();
        area.name = s.get_area_name();
        area.alarm = s.get_alarm_temperature();
        area.base = s.get_base();
        area.swing = s.get_swing();
        area.seed = mixBits(quint32(channel.get_id()), quint32(area.id));
        areas.push_back(area);
    }
    // The order of the store's rows is not relied on here; the figures and the alarm codes follow
    // the order of this vector.
    std::sort(areas.begin(), areas.end(), [](const LiveArea &a, const LiveArea &b) { return a.id < b.id; });
    return areas;
}

bool isSurging(const LiveArea &area, qint64 second)
{
    // Every second of one 30-second span gives the same answer. With seed 4, span 7 (seconds 210
    // to 239) gives 11 % 11 = 0 and surges, and the next surge is span 18, from second 540. The
    // seed makes areas surge at different times.
    return (second / kSurgeSeconds + area.seed) % kSurgeEvery == 0;
}

// Computes one area's figures from its arguments and the local time zone alone. The average is the
// daily cycle plus small offsets, maximum and minimum lie one spread above and below it, and a
// surge lifts whichever of the two the area's alarm type watches.
TelvarThermalAreaFigure figureOf(const LiveArea &area, int preset, qint64 second, bool surges)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(second);
    const int ofDay = local.time().msecsSinceStartOfDay() / 1000;
    // Highest at 14:00, lowest at 02:00, as the history's cycle.
    const double daily = std::sin(2.0 * kLivePi * double(ofDay - 8 * 3600) / 86400.0);
    // A slow wave of 0.6 degrees with a period of 90 seconds, plus noise of up to 0.2 that changes
    // each second, so that consecutive readings differ without jumping.
    const double wobble = 0.6 * std::sin(2.0 * kLivePi * double(second % 90) / 90.0 + double(area.seed % 628) / 100.0)
            + 0.2 * unitNoise(mixBits(area.seed, quint32(second)));
    // Each preset looks at another part of the scene.
    const double scene = preset > 0 ? double((preset * 7 + area.id * 3) % 9) * 0.5 - 2.0 : 0.0;
    double average = area.base + area.swing * daily + scene + wobble;
    // Between 1.5 and 2.0 degrees. Dividing the second by 7 holds the spread steady for seven
    // seconds at a time.
    double spread = 1.5 + 0.5 * std::fabs(unitNoise(mixBits(area.seed, quint32(second / 7))));
    if (surges && area.alarmSwitch == 1 && isSurging(area, second)) {
        // Climbs from 1.0 to 3.9 degrees during the surge, so the figure is clearly over the alarm
        // from its first second and rounding to tenths cannot pull it back under.
        const double over = 1.0 + double(second % kSurgeSeconds) / 10.0;
        // For a difference alarm of 10, ten seconds into the surge, the spread is at least 5 + 2 =
        // 7, a difference of 14. For a maximum alarm of 60 with a spread of 1.6, the average
        // becomes 60 - 1.6 + 2 = 60.4 and the maximum 62. std::max leaves an area alone that is
        // already hotter.
        if (area.alarmType == 0)
            spread = std::max(spread, area.alarm / 2.0 + over);
        else
            average = std::max(average, area.alarm - spread + over);
    }
    TelvarThermalAreaFigure f;
    f.area_id = area.id;
    f.area_name = area.name;
    f.average_temperature = tenths(average);
    f.max_temperature = tenths(average + spread);
    f.min_temperature = tenths(average - spread);
    f.alarm_temperature = float(area.alarm);
    // Judged on the rounded figures, so the flag agrees with what is shown: a maximum of 59.96 is
    // reported as 60.0 and counts as over an alarm at 60. An area with its alarm switched off is
    // not over at any heat.
    const double measured = area.alarmType == 0 ? double(f.max_temperature) - double(f.min_temperature)
                                                : double(f.max_temperature);
    f.over = area.alarmSwitch == 1 && measured >= area.alarm ? 1 : 0;
    return f;
}

const TelvarDevice *deviceOf(SimStore &store, const TelvarChannel &channel)
{
    return store.table<TelvarDevice>(simcollection::kDevice).find(channel.get_device_id());
}

bool isThermalCamera(const TelvarDevice *device)
{
    // A null device answers false, so callers may pass the result of deviceOf unchecked.
    return device && DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Thermal);
}

bool surgesOn(const SimServer &server)
{
    // The same condition starts LiveDemo, so the figures clients ask for surge only while the demo
    // raises alarms for those surges.
    return server.options().demoEventIntervalMs > 0;
}

// ---- live figures ----

int getLive(SimContext &ctx, const TelvarGetThermalLiveTemperatureRequestMessage &req,
            TelvarGetThermalLiveTemperatureResponseMessage &resp)
{
    // An empty list is refused too. Any channel that fails below ends the whole request with its
    // code, and no partial answer is set.
    if (req.get_channel_uids().empty() || req.get_channel_uids().size() > size_t(kMaxLiveChannels))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    // Read once, before the loop, so all channels of one answer belong to the same second.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    std::vector<TelvarThermalChannelFigures> out;
    for (const std::string &uid : req.get_channel_uids()) {
        const TelvarChannel *channel = nullptr;
        if (const int code = scope.channel(uid, &channel))
            return code;
        if (!isThermalCamera(deviceOf(ctx.store, *channel)))
            return TelvarError::Unsupported;
        TelvarThermalChannelFigures figures;
        // A channel without areas answers none.
        simthermal::liveFigures(ctx.store, *channel, simthermal::presetOf(ctx.store, *channel), now,
                                surgesOn(ctx.server), &figures);
        figures.channel_uid = uid;
        out.push_back(std::move(figures));
    }
    resp.set_channels(std::move(out));
    return 0;
}

// ---- patrol plans ----

// A user's plan of a channel, one each.
const SimRecords<TelvarThermalPatrolPlan> kPlans = [] {
    SimRecords<TelvarThermalPatrolPlan> r{simcollection::kThermalPatrolPlan};
    // The key is user id, then channel uid; planOf must build it in the same order to find a plan.
    r.unique = {{[](const TelvarThermalPatrolPlan &p) { return simKey(p.get_user_id(), p.get_channel_uid()); }}};
    return r;
}();

const TelvarThermalPatrolPlan *planOf(SimStore &store, int userId, const std::string &uid)
{
    return simFind(store, kPlans, 0, simKey(userId, uid));
}

// The channel of a patrol: seen by the session, of a thermal camera that turns.
int patrolChannel(SimContext &ctx, const std::string &uid, const TelvarChannel **channel)
{
    if (const int code = SimScope(ctx).channel(uid, channel))
        return code;
    // The scope check comes first, so a channel the session may not see answers the scope's own
    // code and not Unsupported. A row in the PTZ state table is what marks a camera as one that
    // turns. On success the device is known to exist, which readStop relies on.
    if (!isThermalCamera(deviceOf(ctx.store, **channel))
        || !ctx.store.table<SimPtzState>(simcollection::kPtzState).find((*channel)->get_id()))
        return TelvarError::Unsupported;
    return 0;
}

int getPlan(SimContext &ctx, const TelvarGetThermalPatrolPlanRequestMessage &req,
            TelvarGetThermalPatrolPlanResponseMessage &resp)
{
    const TelvarChannel *channel = nullptr;
    if (const int code = patrolChannel(ctx, req.get_channel_uid(), &channel))
        return code;
    // Without a stored plan the answer is an empty one with channel and user filled in, not an
    // error, so a client can edit it and send it back.
    TelvarThermalPatrolPlan plan;
    plan.channel_uid = req.get_channel_uid();
    plan.user_id = ctx.session.user.get_id();
    if (const TelvarThermalPatrolPlan *stored = planOf(ctx.store, plan.user_id, plan.channel_uid))
        plan = *stored;
    resp.set_plan(plan);
    return 0;
}

bool stopFits(const TelvarThermalPatrolStop &stop)
{
    // Presets run from 1 to 255 and the dwell from 1 to 3600 seconds. An empty area list passes;
    // readStop takes an empty list as all areas.
    if (stop.get_preset_id() < 1 || stop.get_preset_id() > kMaxPreset || stop.get_dwell_seconds() < 1
        || stop.get_dwell_seconds() > kMaxDwellSeconds || stop.get_area_ids().size() > 12)
        return false;
    std::set<int> ids;
    for (int id : stop.get_area_ids()) {
        // insert reports false for an id already in the set, so {0, 1, 1} is refused at its third
        // entry.
        if (id < 0 || !ids.insert(id).second)
            return false;
    }
    return true;
}

int setPlan(SimContext &ctx, const TelvarSetThermalPatrolPlanRequestMessage &req,
            TelvarSetThermalPatrolPlanResponseMessage &resp)
{
    TelvarThermalPatrolPlan plan = req.get_plan();
    const TelvarChannel *channel = nullptr;
    if (const int code = patrolChannel(ctx, plan.get_channel_uid(), &channel))
        return code;
    // A plan with no stops passes, as all_of holds for an empty list.
    if (plan.get_stops().size() > size_t(kMaxStops)
        || !std::all_of(plan.get_stops().begin(), plan.get_stops().end(), stopFits))
        return TelvarError::InvalidParam;
    // The plan is the session's user's, whatever the request says.
    plan.user_id = ctx.session.user.get_id();
    return simSave(ctx, kPlans, plan, [&](const TelvarThermalPatrolPlan &stored) { resp.set_id(stored.get_id()); });
}

// ---- readings ----

// The time key carries the id, inverted, behind the time: newest first,
// readings of one second in the order taken.
SimRowKeys readingKeys(const TelvarThermalPatrolReading &r)
{
    SimRowKeys keys;
    // The fixed-width time sorts as text. Id 1 becomes 2147483646 and id 2 becomes 2147483645, so
    // in descending order id 1 comes first within a second. Zero padding to ten digits is needed
    // for text order to match number order.
    keys.time = QString::fromStdString(r.get_time()) + QLatin1Char('\x01')
                + QStringLiteral("%1").arg(quint32(std::numeric_limits<int>::max() - r.get_id()), 10, 10,
                                           QLatin1Char('0'));
    keys.channel = QString::fromStdString(r.get_channel_uid());
    keys.type = r.get_preset_id();
    keys.status = r.get_over();
    keys.scope = r.get_device_id();
    return keys;
}

TelvarAlarmMessage areaAlarm(const TelvarThermalAreaFigure &f, int preset)
{
    TelvarAlarmMessage a;
    a.area_id = f.get_area_id();
    a.area_name = f.get_area_name();
    // Preset 0 means none is known, and the alarm then carries the unset value instead of a preset
    // numbered 0.
    a.presetid = preset > 0 ? preset : telvar::kUnsetInt;
    a.max_temperature = f.get_max_temperature();
    a.min_temperature = f.get_min_temperature();
    a.temperature_threshold = f.get_alarm_temperature();
    return a;
}

void pushAlarm(SimContext &ctx, const TelvarDevice &device, const TelvarAlarmMessage &alarm)
{
    TelvarAlarmNotifyMessage notice;
    notice.set_alarm(alarm);
    notice.alarms.push_back(alarm);
    simNotifyWhoSees(ctx, notice, ctx.store.table<TelvarGroup>(simcollection::kGroup).find(device.get_group_id()));
}

// Measures the areas at the stop the camera stands at, raises alarms for those that are over,
// stores a reading for each and only then tells the users. All checks of the request come before
// the first alarm is raised, so a refused request leaves nothing behind.
int readStop(SimContext &ctx, const TelvarThermalPatrolReadRequestMessage &req,
             TelvarThermalPatrolReadResponseMessage &resp)
{
    const TelvarChannel *channel = nullptr;
    if (const int code = patrolChannel(ctx, req.get_channel_uid(), &channel))
        return code;
    const TelvarDevice *device = deviceOf(ctx.store, *channel);
    if (device->get_device_state() != 1)
        return TelvarError::DeviceUnreachable;
    // Readings of a preset the camera does not stand at would be of another scene.
    if (req.get_preset_id() < 1 || simthermal::presetOf(ctx.store, *channel) != req.get_preset_id())
        return TelvarError::InvalidParam;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    TelvarThermalChannelFigures figures;
    std::vector<int> codes;
    if (!simthermal::liveFigures(ctx.store, *channel, req.get_preset_id(), now, surgesOn(ctx.server), &figures,
                                 &codes))
        return TelvarError::ThermalNoArea;
    // An empty set means every area. Duplicates in the request collapse here, so an area is read
    // once however often it is named.
    const std::set<int> asked(req.get_area_ids().begin(), req.get_area_ids().end());
    for (int id : asked) {
        if (std::none_of(figures.areas.begin(), figures.areas.end(),
                         [id](const TelvarThermalAreaFigure &f) { return f.get_area_id() == id; }))
            return TelvarError::InvalidParam;
    }
    // Formatted from the same second the figures were computed for, so the stored time and
    // temperatures belong together.
    const std::string time = QDateTime::fromSecsSinceEpoch(now).toString(kLiveTimeFormat).toStdString();
    std::vector<TelvarThermalPatrolReading> readings;
    std::vector<TelvarAlarmMessage> raised;
    // Walked by index because codes runs parallel to the areas. Areas not asked for are skipped,
    // not removed, since removing them would pair an area with another's alarm code.
    for (size_t i = 0; i < figures.get_areas().size(); ++i) {
        const TelvarThermalAreaFigure &f = figures.get_areas()[i];
        if (!asked.empty() && !asked.count(f.get_area_id()))
            continue;
        TelvarThermalPatrolReading r;
        r.channel_uid = req.get_channel_uid();
        r.device_id = device->get_id();
        r.user_id = ctx.session.user.get_id();
        r.preset_id = req.get_preset_id();
        r.area_id = f.get_area_id();
        r.area_name = f.get_area_name();
        r.time = time;
        r.max_temperature = f.get_max_temperature();
        r.min_temperature = f.get_min_temperature();
        r.average_temperature = f.get_average_temperature();
        r.alarm_temperature = f.get_alarm_temperature();
        r.over = f.get_over();
        TelvarAlarmMessage alarm;
        // When no alarm is raised the reading keeps its default alarm_id, but it is still stored
        // with its over flag.
        if (r.over && simRaiseAreaAlarm(ctx.store, codes[i], r.channel_uid,
                                        areaAlarm(f, r.preset_id), &alarm)) {
            r.alarm_id = alarm.get_id();
            raised.push_back(alarm);
        }
        readings.push_back(std::move(r));
    }
    bool stored = true;
    ctx.store.transaction([&] {
        for (TelvarThermalPatrolReading &r : readings) {
            if (ctx.store.table<TelvarThermalPatrolReading>(simcollection::kThermalPatrolReading).insert(r) <= 0) {
                stored = false;
                return;
            }
        }
    });
    if (!stored)
        return TelvarError::Failed;
    // Notices go out after the readings are stored; a failed insert returns above without sending
    // any.
    for (const TelvarAlarmMessage &alarm : raised)
        pushAlarm(ctx, *device, alarm);
    resp.set_readings(std::move(readings));
    return 0;
}

int listReadings(SimContext &ctx, const TelvarGetThermalPatrolReadingsRequestMessage &req,
                 TelvarGetThermalPatrolReadingsResponseMessage &resp)
{
    const TelvarChannel *channel = nullptr;
    // Needs only the scope check, not a camera that turns, so it does not go through
    // patrolChannel. The query filters by channel and not by user, so the list holds the readings
    // of everyone who patrolled it.
    if (const int code = SimScope(ctx).channel(req.get_channel_uid(), &channel))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kThermalPatrolReading;
    query.channels = std::vector<QString>{QString::fromStdString(req.get_channel_uid())};
    // Out-of-range paging is corrected, not refused: page 0 becomes 1, size 0 becomes 1 and size
    // 1000 becomes 200.
    query.pageNo = std::max(1, req.get_page_no());
    query.pageSize = std::clamp(req.get_page_size(), 1, kMaxReadingsPage);
    SimPage<TelvarThermalPatrolReading> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    resp.set_readings(page.items);
    simAnswerPage(resp, page);
    return 0;
}

// ---- demo mode ----

// Every few seconds the online thermal cameras are measured; an area that
// has begun a surge raises its alarm, once a surge.
class LiveDemo : public QObject
{
public:
    explicit LiveDemo(SimServer *server) : QObject(server), m_server(server)
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { measure(); });
        // Five seconds fit several times into a surge of 30, so no surge passes unmeasured while
        // the timer keeps pace; the repeated hits are what m_raised filters out.
        timer->start(5000);
    }

private:
    void measure()
    {
        SimStore &store = m_server->store();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        for (const TelvarChannel &c : store.table<TelvarChannel>(simcollection::kChannel).all()) {
            const TelvarDevice *device = deviceOf(store, c);
            if (!isThermalCamera(device) || device->get_device_state() != 1)
                continue;
            const int preset = simthermal::presetOf(store, c);
            TelvarThermalChannelFigures figures;
            std::vector<int> codes;
            // Surges are passed as true because startLiveDemo creates this object only when they
            // are on.
            if (!simthermal::liveFigures(store, c, preset, now, true, &figures, &codes))
                continue;
            for (size_t i = 0; i < figures.get_areas().size(); ++i) {
                const TelvarThermalAreaFigure &f = figures.get_areas()[i];
                // Channel, area and 30-second span. Channel 7, area 2 at second 1700000010 gives
                // "7/2/56666667", and the key stays the same up to second 1700000039. The division
                // must match the one in isSurging, or one surge would spread over two keys.
                const QString key = QStringLiteral("%1/%2/%3")
                                            .arg(c.get_id())
                                            .arg(f.get_area_id())
                                            .arg(now / kSurgeSeconds);
                if (!f.get_over() || m_raised.contains(key))
                    continue;
                // Noted before the alarm is raised, so an alarm that is turned down is not tried
                // again at the next tick of the same span.
                m_raised.insert(key);
                TelvarAlarmMessage alarm;
                if (!simRaiseAreaAlarm(store, codes[i], c.get_channel_uid(),
                                       areaAlarm(f, figures.get_preset()), &alarm))
                    continue;
                // The camera's snapshot pairs of the moment, by its policy, which the alarm views show.
                simTakeAlarmSnapshots(store, c.get_channel_uid(), alarm.get_alarm_time(), f.get_max_temperature());
                TelvarAlarmNotifyMessage notice;
                notice.set_alarm(alarm);
                notice.alarms.push_back(alarm);
                const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(device->get_group_id());
                // There is no session behind a timer, so the users are worked out from the
                // device's group and addressed one by one, where pushAlarm can use the request's
                // context.
                for (const std::string &user : SimScope::whoSees(store, group))
                    m_server->broadcast(notice, QString::fromStdString(user));
            }
        }
        // Surges of an hour ago are not asked about again.
        if (m_raised.size() > 4096)
            m_raised.clear();
    }

    SimServer *m_server;
    QSet<QString> m_raised;
};


// ---- demo ----

// A thermal camera with a visible-light picture on its second channel, and
// two areas over its thermal picture.
void seedBispectrumCamera(SimSeedPlan &plan)
{
    int deviceId = 0;
    // One above the highest id in the plan, so the devices seeded earlier must already be there.
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        deviceId = std::max(deviceId, d.get_id());
    TelvarDevice device = simSeedDeviceOf({deviceId + 1, simSeedUid("tbis", deviceId + 1),
                                           "Substation Bi-spectrum Camera", 13, "127.0.1.41", "KV-TB4612",
                                           "02:4b:56:03:00:41", 10, true, 2});
    device.ai_detect = 1;
    device.iau_id = 2;
    const TelvarDevice &added = simSeedAddDevice(plan, device);
    const TelvarChannel *thermal = simSeedFirstChannel(plan, &added);
    if (!thermal)
        return;
    // Like every thermal camera it checks the staff passing by, three a
    // day over the last fortnight, so the over-temperature statistics count
    // it as the snapshot search lists it.
    const QDateTime now = QDateTime::currentDateTime();
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        if (c.get_device_id() != added.get_id())
            continue;
        for (int back = 13; back >= 0; --back) {
            for (int i = 0; i < 3; ++i) {
                // The hours are 7, 10 and 13 and the minutes run from 10 to 54, so the time is
                // valid for every pair. Thirteen days back, the first check is at 10 + 143 % 45 =
                // 18 minutes, 07:18. Today's checks that still lie ahead are skipped.
                const QDateTime when(now.date().addDays(-back), QTime(7 + 3 * i, 10 + (back * 11 + i * 7) % 45));
                if (when > now)
                    continue;
                TelvarThermalSnap snap;
                snap.channel_uid = c.get_channel_uid();
                snap.snap_time = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
                // From 36.3 to 36.9 degrees, repeating every seven steps.
                snap.max_temperature = 36.3 + 0.1 * ((back + i) % 7);
                snap.mask = 1;
                // Its pictures are its own, drawn when fetched (thermal/snaps.h).
                plan.rows<TelvarThermalSnap>(simcollection::kThermalSnap).push_back(snap);
            }
        }
    }
    const QCborMap values = simThermalAreaGroup(
            0, -1,
            {{0, "Transformer", 4, 1, 55.0, 65.0, 85.0, {{400, 200}, {1100, 200}, {1100, 760}, {400, 760}}, 8.0},
             {1, "Busbar", 4, 1, 45.0, 55.0, 75.0, {{1250, 300}, {1750, 300}, {1750, 620}, {1250, 620}}, 8.0}});
    // storedSets looks for exactly this channel id and group name, so both must match for the two
    // areas to be measured. Only the first channel gets them.
    SimDeviceParam row;
    row.device_id = added.get_id();
    row.channel_id = thermal->get_id();
    row.group = "thermal_area";
    row.values = values.toCborValue().toCbor();
    plan.rows<SimDeviceParam>(simcollection::kDeviceParam).push_back(row);
}

} // namespace

namespace simthermal {

int presetOf(SimStore &store, const TelvarChannel &channel)
{
    const SimPtzState *state = store.table<SimPtzState>(simcollection::kPtzState).find(channel.get_id());
    if (!state)
        return 0;
    // Searched from the end of the list for the last go-to-preset; other moves made since are
    // passed over. After a move to preset 2 and then a pan, the answer is still 2. With no such
    // move, or no PTZ state at all, it is 0.
    for (auto it = state->get_moves().rbegin(); it != state->get_moves().rend(); ++it) {
        if (it->get_action() == PtzGoToPreset)
            return it->get_preset_id();
    }
    return 0;
}

bool liveFigures(SimStore &store, const TelvarChannel &channel, int preset, qint64 second, bool surges,
                 TelvarThermalChannelFigures *figures, std::vector<int> *alarmCodes)
{
    int setPreset = 0;
    const std::vector<LiveArea> areas = areasAt(store, channel, preset, &setPreset);
    figures->channel_uid = channel.get_channel_uid();
    figures->time = second;
    // The camera's own preset goes first. At preset 0 with a set made for preset 3, the figures
    // are reported and computed as preset 3.
    figures->preset = preset > 0 ? preset : setPreset;
    // Both lists are emptied first, so callers may reuse them, and then filled in step: entry i of
    // alarmCodes belongs to entry i of the areas.
    figures->areas.clear();
    if (alarmCodes)
        alarmCodes->clear();
    for (const LiveArea &a : areas) {
        figures->areas.push_back(figureOf(a, figures->preset, second, surges));
        if (alarmCodes)
            alarmCodes->push_back(a.alarmType == 0 ? simthermal::kAreaDifferenceAlarmCode : simthermal::kAreaAlarmCode);
    }
    // False means there is nothing to measure; the channel, time and preset are filled in all the
    // same, which getLive uses to answer a channel without areas.
    return !areas.empty();
}

void registerLiveHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetThermalLiveTemperatureRequestMessage, TelvarGetThermalLiveTemperatureResponseMessage>(
            SimRight(SimAccess::SignedIn, FunctionThermalPreview), getLive);
    // One right covers planning, reading and listing, while the live figures hang on the preview
    // right, so a user may have either without the other.
    const SimRight patrol(SimAccess::SignedIn, FunctionThermalPatrol);
    registry.add<TelvarGetThermalPatrolPlanRequestMessage, TelvarGetThermalPatrolPlanResponseMessage>(patrol, getPlan);
    registry.add<TelvarSetThermalPatrolPlanRequestMessage, TelvarSetThermalPatrolPlanResponseMessage>(patrol, setPlan);
    registry.add<TelvarThermalPatrolReadRequestMessage, TelvarThermalPatrolReadResponseMessage>(patrol, readStop);
    registry.add<TelvarGetThermalPatrolReadingsRequestMessage, TelvarGetThermalPatrolReadingsResponseMessage>(
            patrol, listReadings);
}

void registerLiveCollections(SimCollectionRegistry &collections)
{
    kPlans.registerIn(collections);
    // readingKeys supplies the channel and time keys by which listReadings pages through this
    // collection.
    collections.addKeyed<TelvarThermalPatrolReading>(simcollection::kThermalPatrolReading, 1, readingKeys);
}

void seedLiveDemo(SimSeedPlan &plan)
{
    // Comes before dome is taken: it points into the plan's device rows, and adding a device
    // afterwards could move them.
    seedBispectrumCamera(plan);
    const TelvarDevice *dome = nullptr;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (d.get_device_name() == "Car Park Thermal Dome")
            dome = &d;
    }
    const TelvarUser *admin = nullptr;
    for (const TelvarUser &u : plan.rows<TelvarUser>(simcollection::kUser)) {
        if (u.get_user_name() == "admin")
            admin = &u;
    }
    // Without the dome or the user no plan is seeded, but the camera added above stays.
    if (!dome || !admin)
        return;
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        if (c.get_device_id() != dome->get_id() || c.get_channel_number() != 1)
            continue;
        TelvarThermalPatrolPlan patrol;
        patrol.channel_uid = c.get_channel_uid();
        patrol.user_id = admin->get_id();
        // These rows do not pass through setPlan, so they have to keep the limits of stopFits by
        // themselves. One round dwells for 3 × 8 = 24 seconds.
        for (int preset : {1, 2, 3}) {
            TelvarThermalPatrolStop stop;
            stop.preset_id = preset;
            stop.dwell_seconds = 8;
            stop.area_ids = {0, 1, 2};
            patrol.stops.push_back(stop);
        }
        plan.rows<TelvarThermalPatrolPlan>(simcollection::kThermalPatrolPlan).push_back(patrol);
    }
}

void startLiveDemo(SimServer &server)
{
    if (surgesOn(server))
        new LiveDemo(&server);
}

} // namespace simthermal

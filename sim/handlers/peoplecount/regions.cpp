// Areas, their channels, strategies and advanced parameters: the requests of
// the area configuration page, checked against what the session sees, and
// the area's registration.

#include "dm/devicetypetable.h"
#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/peoplecountmessages.h"
#include "message/peoplecounterrors.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/deviceparam.h"
#include "sim/handlers/linkage.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"
#include "dm/telvarregister.h"

#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

using namespace peoplecount;

namespace {

constexpr int kMaxNameChars = 20;
constexpr int kMaxChannelsPerRegion = 256;
constexpr int kMaxListed = 64;        // outputs, clearing rows, linked devices, doors
constexpr int kMaxSegmentsPerDay = 8;
constexpr int kMaxPersons = 99999999; // what the page's eight digits hold
constexpr int kMaxCorrection = 999999999;
constexpr int kMaxIoSeconds = 10000;

// How many areas the server keeps at most and at least (control request).
struct RegionLimits
{
    int max = 64;
    int min = 1;
};

RegionLimits &limitsOf(SimServer &server)
{
    static std::map<const SimServer *, RegionLimits> limits;
    return limits[&server];
}

SimTable<TelvarRegion> &regions(SimStore &store)
{
    return store.table<TelvarRegion>(simcollection::kRegion);
}

SimTable<SimRegionChannel> &regionChannels(SimStore &store)
{
    return store.table<SimRegionChannel>(simcollection::kRegionChannel);
}

bool isFlag(int value)
{
    return value == kOn || value == kOff;
}

// Whether text is a time of day "hh-mm-ss".
bool isClockText(const std::string &text)
{
    static const QRegularExpression form(QStringLiteral("^([01]\\d|2[0-3])-([0-5]\\d)-([0-5]\\d)$"));
    return form.match(QString::fromStdString(text)).hasMatch();
}

// A name as stored: trimmed, 1 to 20 characters, no control characters.
int checkName(const std::string &raw, QString &name)
{
    name = QString::fromStdString(raw).trimmed();
    if (name.isEmpty() || name.size() > kMaxNameChars)
        return TelvarError::InvalidParam;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return TelvarError::InvalidParam;
    }
    return 0;
}

bool nameTaken(SimStore &store, const QString &name, int exceptId)
{
    return regions(store).findFirst([&](const TelvarRegion &r) {
        return r.get_id() != exceptId && QString::fromStdString(r.get_region_name()).compare(name, Qt::CaseInsensitive) == 0;
    }) != nullptr;
}

const TelvarDevice *deviceById(SimStore &store, int id)
{
    return store.table<TelvarDevice>(simcollection::kDevice).find(id);
}

bool isFacePanel(int deviceType)
{
    return DeviceTypeTable::has(deviceType, DeviceCap::DoorTerminal);
}

// A device named by its uid or by one of its channels' uids ("<device>#n"),
// seen by the session. 0, or the refusal: NoRight out of sight,
// InvalidParam for what names nothing.
int seenDevice(const SimScope &scope, const std::string &uid, const TelvarDevice **device,
               const TelvarChannel **channel = nullptr)
{
    if (uid.empty() || uid.size() > 128)
        return TelvarError::InvalidParam;
    SimStore &store = scope.store();
    if (uid.find('#') != std::string::npos) {
        const TelvarChannel *c = nullptr;
        const int code = scope.channel(uid, &c);
        if (code)
            return code == TelvarError::NotFound ? int(TelvarError::InvalidParam) : code;
        if (channel)
            *channel = c;
        *device = deviceById(store, c->get_device_id());
        return *device ? 0 : int(TelvarError::InvalidParam);
    }
    const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
            [&](const TelvarDevice &x) { return x.get_device_uid() == uid; });
    if (!d)
        return TelvarError::InvalidParam;
    if (!scope.seesDevice(*d))
        return TelvarError::NoRight;
    *device = d;
    return 0;
}

const SimRegionChannel *inRegion(SimStore &store, int regionId, const std::string &uid)
{
    for (const int id : rowsOfRegion(store, simcollection::kRegionChannel, regionId)) {
        const SimRegionChannel *row = regionChannels(store).find(id);
        if (row && row->get_chn_uid() == uid)
            return row;
    }
    return nullptr;
}

int existingRegion(SimStore &store, int regionId)
{
    return regions(store).find(regionId) ? 0 : int(TelvarError::NotFound);
}

// ---- areas ----

int getRegions(SimContext &ctx, const TelvarGetRegionRequestMessage &, TelvarGetRegionResponseMessage &resp)
{
    resp.set_regions(regions(ctx.store).all());
    return 0;
}

int operateRegion(SimContext &ctx, const TelvarOperateRegionRequestMessage &req, TelvarOperateRegionResponseMessage &resp)
{
    SimStore &store = ctx.store;
    const RegionLimits &limits = limitsOf(ctx.server);
    QString name;
    switch (req.get_operate_type()) {
    case 1: {
        if (const int code = checkName(req.get_region().get_region_name(), name))
            return code;
        if (nameTaken(store, name, telvar::kUnsetInt))
            return TelvarError::RegionNameTaken;
        if (regions(store).count() >= limits.max)
            return TelvarError::RegionLimit;
        TelvarRegion region;
        region.region_name = name.toStdString();
        bool ok = false;
        store.transaction([&] {
            if (regions(store).insert(region) <= 0)
                return;
            SimCountState state;
            state.id = region.id;
            state.last_daily_clear = WallClock::currentDate().toString(Qt::ISODate).toStdString();
            ok = store.table<SimCountState>(simcollection::kCountState).insert(state) > 0;
        });
        if (!ok)
            return TelvarError::Failed;
        resp.set_region_id(region.get_id());
        qInfo().noquote() << "people counting: area" << region.get_id() << simLogText(region.get_region_name()) << "added by"
                          << simLogText(ctx.session.user.get_user_name());
        return 0;
    }
    case 2: {
        TelvarRegion region = req.get_region();
        if (!regions(store).find(region.get_id()))
            return TelvarError::NotFound;
        if (const int code = checkName(region.get_region_name(), name))
            return code;
        if (nameTaken(store, name, region.get_id()))
            return TelvarError::RegionNameTaken;
        region.region_name = name.toStdString();
        return regions(store).update(region) ? 0 : int(TelvarError::Failed);
    }
    case 3: {
        const std::set<int> ids(req.get_region_ids().begin(), req.get_region_ids().end());
        if (ids.empty() || int(ids.size()) > kMaxListed)
            return TelvarError::InvalidParam;
        for (const int id : ids) {
            if (!regions(store).find(id))
                return TelvarError::NotFound;
        }
        if (regions(store).count() - int(ids.size()) < limits.min)
            return TelvarError::RegionMinimum;
        bool ok = true;
        store.transaction([&] {
            for (const int id : ids) {
                // The area goes with its channels, settings and figures.
                for (const QString &c : {simcollection::kRegionChannel, simcollection::kFlowMinute,
                                         simcollection::kFlowHour, simcollection::kFlowChannelHour,
                                         simcollection::kStayMinute}) {
                    for (const int row : rowsOfRegion(store, c, id)) {
                        bool removed = false;
                        if (c == simcollection::kRegionChannel)
                            removed = regionChannels(store).remove(row);
                        else if (c == simcollection::kFlowMinute)
                            removed = store.table<SimFlowMinute>(c).remove(row);
                        else if (c == simcollection::kFlowHour)
                            removed = store.table<SimFlowHour>(c).remove(row);
                        else if (c == simcollection::kFlowChannelHour)
                            removed = store.table<SimFlowChannelHour>(c).remove(row);
                        else
                            removed = store.table<SimStayMinute>(c).remove(row);
                        ok = ok && removed;
                    }
                }
                if (store.table<SimFlowStrategy>(simcollection::kFlowStrategy).find(id))
                    ok = ok && store.table<SimFlowStrategy>(simcollection::kFlowStrategy).remove(id);
                if (store.table<SimRegionAdvanced>(simcollection::kRegionAdvanced).find(id))
                    ok = ok && store.table<SimRegionAdvanced>(simcollection::kRegionAdvanced).remove(id);
                if (store.table<SimCountState>(simcollection::kCountState).find(id))
                    ok = ok && store.table<SimCountState>(simcollection::kCountState).remove(id);
                ok = ok && regions(store).remove(id);
            }
        });
        return ok ? 0 : int(TelvarError::Failed);
    }
    default:
        return TelvarError::InvalidParam;
    }
}

// ---- channels of an area ----

int getRegionDevices(SimContext &ctx, const TelvarGetRegionDeviceRequestMessage &req,
                     TelvarGetRegionDeviceResponseMessage &resp)
{
    if (const int code = existingRegion(ctx.store, req.get_region_id()))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kRegionChannel;
    query.scopes = std::vector<qint64>{req.get_region_id()};
    query.oldestFirst = true;
    const SimScope scope(ctx);
    if (!scope.seesEverything()) {
        std::vector<qint64> devices;
        ctx.store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            if (scope.seesDevice(d))
                devices.push_back(d.get_id());
        });
        query.libraries = std::move(devices);
    }
    query.pageNo = std::max(1, req.get_page_info().get_page_no());
    query.pageSize = std::clamp(req.get_page_info().get_page_size(), 1, 1000);
    SimPage<SimRegionChannel> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    ST_MSGRegionPageInfo info;
    info.page_no = page.pageNo;
    info.page_count = page.pageCount;
    info.page_size = query.pageSize;
    info.total_count = page.totalCount;
    resp.set_page_info(info);
    for (const SimRegionChannel &row : page.items) {
        ST_MSGRegionChnUidDirectionType dev;
        dev.chn_uid = row.get_chn_uid();
        dev.direction_type = row.get_direction_type();
        resp.region_devs.push_back(dev);
    }
    return 0;
}

int operateRegionDevices(SimContext &ctx, const TelvarOperateRegionDeviceRequestMessage &req,
                         TelvarOperateRegionDeviceResponseMessage &)
{
    SimStore &store = ctx.store;
    const int regionId = req.get_region_id();
    if (const int code = existingRegion(store, regionId))
        return code;
    const auto &list = req.get_region_devs();
    if (int(list.size()) > kMaxChannelsPerRegion)
        return TelvarError::InvalidParam;
    const int op = req.get_operate_type();
    if (op < 1 || op > 3)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::vector<SimRegionChannel> adds;
    std::vector<SimRegionChannel> changes;
    std::vector<int> removals;
    std::set<std::string> named;
    for (const ST_MSGRegionChnUidDirectionType &dev : list) {
        const std::string &uid = dev.get_chn_uid();
        if (!named.insert(uid).second)
            continue;
        const TelvarChannel *channel = nullptr;
        const int seen = scope.channel(uid, &channel);
        if (seen)
            return seen == TelvarError::NotFound ? int(TelvarError::InvalidParam) : seen;
        const SimRegionChannel *stored = inRegion(store, regionId, uid);
        if (op != 3 && dev.get_direction_type() != kPositive && dev.get_direction_type() != kNegative)
            return TelvarError::InvalidParam;
        if (op == 1) {
            if (stored)
                continue; // already counting for the area
            const TelvarDevice *device = deviceById(store, channel->get_device_id());
            if (!device || !(channel->get_capability_code() & kSimCapabilityPeopleCounting))
                return TelvarError::Unsupported;
            if (isFacePanel(device->get_device_type_id())) {
                SimRowQuery others;
                others.collection = simcollection::kRegionChannel;
                others.channels = std::vector<QString>{QString::fromStdString(uid)};
                if (store.queryPage(others).totalCount > 0)
                    return TelvarError::FacePanelInOtherRegion;
            }
            SimRegionChannel row;
            row.region_id = regionId;
            row.device_id = device->get_id();
            row.chn_uid = uid;
            row.direction_type = dev.get_direction_type();
            adds.push_back(row);
        } else if (!stored) {
            return TelvarError::NotFound;
        } else if (op == 2) {
            SimRegionChannel row = *stored;
            row.direction_type = dev.get_direction_type();
            changes.push_back(row);
        } else {
            removals.push_back(stored->get_id());
        }
    }
    if (op == 1 && int(rowsOfRegion(store, simcollection::kRegionChannel, regionId).size() + adds.size())
                           > kMaxChannelsPerRegion)
        return TelvarError::InvalidParam;
    bool ok = true;
    store.transaction([&] {
        for (SimRegionChannel &row : adds)
            ok = ok && regionChannels(store).insert(row) > 0;
        for (const SimRegionChannel &row : changes)
            ok = ok && regionChannels(store).update(row);
        for (const int id : removals)
            ok = ok && regionChannels(store).remove(id);
    });
    return ok ? 0 : int(TelvarError::Failed);
}

// ---- strategy ----

int validateStrategy(SimContext &ctx, const ST_MSGPeopleFlowControlStrategyInfo &info)
{
    const TelvarTargetFlowControlStrategy &s = info.get_strategy();
    for (const int flag : {s.get_trigger_max_stay_alarm(), s.get_trigger_percentage_stay_alarm(),
                           s.get_trigger_mail_alarm(), s.get_trigger_io_alarm()}) {
        if (flag != 0 && flag != 1)
            return TelvarError::InvalidParam;
    }
    if (s.get_max_stay() > kMaxPersons || (s.get_max_stay() < 0 && s.get_max_stay() != -1))
        return TelvarError::InvalidParam;
    // The page sends 0 for an empty share; only an early alarm needs one.
    const float share = s.get_percentage_max_stay();
    const bool shareValid = share >= 0.0099f && share <= 1.0001f;
    if (s.get_trigger_percentage_stay_alarm() == 1 ? !shareValid : (share != 0.0f && !shareValid))
        return TelvarError::InvalidParam;
    if (s.get_mail_id() != telvar::kUnsetInt || s.get_trigger_mail_alarm() == 1) {
        if (!simMailStrategyExists(ctx.store, s.get_mail_id()))
            return TelvarError::InvalidParam;
    }
    if (int(info.get_io_output_list().size()) > kMaxListed || !info.get_value_list().empty()
        || int(info.get_defence_time_list().size()) > 7 * kMaxSegmentsPerDay)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::set<std::pair<int, int>> outputs;
    for (const TelvarTargetFlowControlStrategyLinkDevice &out : info.get_io_output_list()) {
        const TelvarDevice *device = nullptr;
        if (const int code = seenDevice(scope, out.get_channel_uid(), &device))
            return code;
        const int port = out.get_io_port();
        if (port < 1 || port > simDeviceAlarmOutputs(ctx.store, *device) || out.get_io_interval_time() < 0
            || out.get_io_interval_time() > kMaxIoSeconds)
            return TelvarError::InvalidParam;
        if (!outputs.insert({device->get_id(), port}).second)
            return TelvarError::InvalidParam;
    }
    std::map<int, int> perDay;
    for (const ST_MSGFlowControlTimeSegment &t : info.get_defence_time_list()) {
        const int from = simDefenceMinutes(t.get_start_time(), false, false);
        const int to = simDefenceMinutes(t.get_end_time(), false, true);
        if (t.get_week_day() < 0 || t.get_week_day() > 6 || from < 0 || to <= from
            || ++perDay[t.get_week_day()] > kMaxSegmentsPerDay)
            return TelvarError::InvalidParam;
    }
    return 0;
}

int getStrategy(SimContext &ctx, const TelvarGetPeopleFlowControlStrategyRequestMessage &req,
                TelvarGetPeopleFlowControlStrategyResponseMessage &resp)
{
    if (const int code = existingRegion(ctx.store, req.get_region_id()))
        return code;
    resp.strategies.push_back(strategyOf(ctx.store, req.get_region_id()));
    return 0;
}

int operateStrategy(SimContext &ctx, const TelvarOperatePeopleFlowControlStrategyRequestMessage &req,
                    TelvarOperatePeopleFlowControlStrategyResponseMessage &)
{
    if (req.get_operate_type() != 2)
        return TelvarError::InvalidParam;
    SimFlowStrategy row;
    row.info = req.get_strategy_info();
    const int regionId = row.info.get_strategy().get_region_id();
    if (const int code = existingRegion(ctx.store, regionId))
        return code;
    if (const int code = validateStrategy(ctx, row.info))
        return code;
    row.id = regionId;
    row.info.strategy.id = regionId;
    auto &table = ctx.store.table<SimFlowStrategy>(simcollection::kFlowStrategy);
    const bool ok = table.find(regionId) ? table.update(row) : table.insert(row) > 0;
    if (!ok)
        return TelvarError::Failed;
    regionChanged(ctx.server, regionId);
    return 0;
}

// ---- advanced parameters ----

// The correction of an IO input: a decimal count, "-" in front for persons
// leaving.
bool isCorrection(const std::string &param)
{
    static const QRegularExpression form(QStringLiteral("^-?\\d{1,9}$"));
    const QString text = QString::fromStdString(param);
    return form.match(text).hasMatch() && std::abs(text.toLongLong()) <= kMaxCorrection;
}

int validateAdvanced(SimContext &ctx, const ST_MSGRegionAdvancedParam &p)
{
    for (const int flag : {p.get_auto_clear(), p.get_calibration_switch(), p.get_trigger_clear(),
                           p.get_auto_close_door(), p.get_io_input_linkage()}) {
        if (!isFlag(flag))
            return TelvarError::InvalidParam;
    }
    if ((p.get_auto_clear() == kOn || !p.get_clear_time().empty()) && !isClockText(p.get_clear_time()))
        return TelvarError::InvalidParam;
    if (p.get_calibration_value() < 0 || p.get_calibration_value() > kMaxPersons)
        return TelvarError::InvalidParam;
    if (int(p.get_trigger_clear_list().size()) > kMaxListed || int(p.get_io_input_linkage_map().size()) > kMaxListed)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    const auto &types = ctx.store.table<TelvarAlarmType>(simcollection::kAlarmType);
    std::set<int> triggerDevices;
    for (const ST_MSGRegionClearTrigger &t : p.get_trigger_clear_list()) {
        const TelvarDevice *device = nullptr;
        if (const int code = seenDevice(scope, t.get_chn_uid(), &device))
            return code;
        const int code = t.get_alarm_type_code();
        if (!types.findFirst([&](const TelvarAlarmType &a) { return a.get_alarm_type_code() == code; })
            || !triggerDevices.insert(device->get_id()).second || t.get_io_ports().empty()
            || int(t.get_io_ports().size()) > kMaxListed)
            return TelvarError::InvalidParam;
        const int inputs = simDeviceAlarmInputs(ctx.store, *device);
        for (const int port : t.get_io_ports()) {
            if (port < 1 || port > inputs)
                return TelvarError::InvalidParam;
        }
    }
    for (const auto &[uid, ports] : p.get_io_input_linkage_map()) {
        const TelvarDevice *device = nullptr;
        if (const int code = seenDevice(scope, uid, &device))
            return code;
        const int inputs = simDeviceAlarmInputs(ctx.store, *device);
        if (ports.empty() || int(ports.size()) > inputs)
            return TelvarError::InvalidParam;
        for (const auto &[port, events] : ports) {
            if (port < 1 || port > inputs || events.empty() || events.size() > 4)
                return TelvarError::InvalidParam;
            std::set<int> kinds;
            for (const ST_MSGIoInputLinkageEvent &e : events) {
                const int kind = e.get_eventType();
                if (kind < 1 || kind > 4 || !kinds.insert(kind).second || (e.get_enable() != 0 && e.get_enable() != 1))
                    return TelvarError::InvalidParam;
                if (kind == 1 ? !isCorrection(e.get_param()) : !e.get_param().empty())
                    return TelvarError::InvalidParam;
                if (kind != 4 && !e.get_channelUidList().empty())
                    return TelvarError::InvalidParam;
                if (int(e.get_channelUidList().size()) > kMaxListed)
                    return TelvarError::InvalidParam;
                for (const std::string &door : e.get_channelUidList()) {
                    // A door is a face panel's first channel the session sees.
                    const TelvarDevice *panel = nullptr;
                    if (door.find('#') == std::string::npos)
                        return TelvarError::InvalidParam;
                    if (const int code = seenDevice(scope, door, &panel))
                        return code;
                    if (!isFacePanel(panel->get_device_type_id()))
                        return TelvarError::InvalidParam;
                }
            }
        }
    }
    return 0;
}

int getAdvanced(SimContext &ctx, const TelvarGetRegionAdvancedParamRequestMessage &req,
                TelvarGetRegionAdvancedParamResponseMessage &resp)
{
    if (const int code = existingRegion(ctx.store, req.get_region_id()))
        return code;
    resp.set_advanced_param(advancedOf(ctx.store, req.get_region_id()));
    return 0;
}

int operateAdvanced(SimContext &ctx, const TelvarOperateRegionAdvancedParamRequestMessage &req,
                    TelvarOperateRegionAdvancedParamResponseMessage &)
{
    if (req.get_operate_type() != 2)
        return TelvarError::InvalidParam;
    SimRegionAdvanced row;
    row.param = req.get_advanced_param();
    const int regionId = row.param.get_region_id();
    if (const int code = existingRegion(ctx.store, regionId))
        return code;
    if (const int code = validateAdvanced(ctx, row.param))
        return code;
    row.id = regionId;
    auto &table = ctx.store.table<SimRegionAdvanced>(simcollection::kRegionAdvanced);
    const bool ok = table.find(regionId) ? table.update(row) : table.insert(row) > 0;
    if (!ok)
        return TelvarError::Failed;
    regionChanged(ctx.server, regionId);
    return 0;
}

int clearStatistics(SimContext &ctx, const TelvarClearRegionStatisticsRequestMessage &req,
                    TelvarClearRegionStatisticsResponseMessage &)
{
    if (const int code = existingRegion(ctx.store, req.get_region_id()))
        return code;
    const int kind = req.get_clear_type();
    if (kind != 1 && kind != 2)
        return TelvarError::InvalidParam;
    if (kind == 1 && !req.get_clear_time().empty() && !isClockText(req.get_clear_time()))
        return TelvarError::InvalidParam;
    if (kind == 2 && !req.get_clear_time().empty())
        return TelvarError::InvalidParam;
    qInfo().noquote() << "people counting: clearing" << kind << "of area" << req.get_region_id() << "by"
                      << simLogText(ctx.session.user.get_user_name());
    // The outcome follows as a notice, also when the clearing fails.
    clearRegion(ctx.server, req.get_region_id(), kind);
    return 0;
}

// ---- control ----

int setLimits(SimContext &ctx, const TelvarSimRegionLimitsRequestMessage &req, TelvarSimRegionLimitsResponseMessage &)
{
    if (req.get_min_regions() < 0 || req.get_max_regions() < req.get_min_regions() || req.get_max_regions() > 100000)
        return TelvarError::InvalidParam;
    limitsOf(ctx.server) = {req.get_max_regions(), req.get_min_regions()};
    return 0;
}

int setPace(SimContext &ctx, const TelvarSimPeopleCountPaceRequestMessage &req, TelvarSimPeopleCountPaceResponseMessage &resp)
{
    if (req.get_interval_ms() < 0 || req.get_interval_ms() > 600000 || req.get_crossings() < 0
        || req.get_crossings() > 1000 || req.get_positive_share() < 0 || req.get_positive_share() > 100)
        return TelvarError::InvalidParam;
    // A negative interval never passes; -1 crossings asks the figures alone.
    resp = engineFigures(ctx.server);
    setEnginePace(ctx.server, req.get_interval_ms(), req.get_crossings(), req.get_positive_share());
    return 0;
}

int injectEvent(SimContext &ctx, const TelvarSimPeopleCountEventRequestMessage &req, TelvarSimPeopleCountEventResponseMessage &)
{
    QDateTime at = WallClock::currentDateTime();
    if (!req.get_at().empty()) {
        at = QDateTime::fromString(QString::fromStdString(req.get_at()), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!at.isValid())
            return TelvarError::InvalidParam;
    }
    if (req.get_io_port() != telvar::kUnsetInt) {
        recordIoInput(ctx.server, req.get_chn_uid(), req.get_io_port(), req.get_alarm_type_code());
        return 0;
    }
    if (req.get_positive() < 0 || req.get_negative() < 0 || req.get_positive() + req.get_negative() > 100000)
        return TelvarError::InvalidParam;
    recordCrossings(ctx.server, req.get_chn_uid(), req.get_positive(), req.get_negative(), at);
    return 0;
}

int regionState(SimContext &ctx, const TelvarSimRegionStateRequestMessage &req, TelvarSimRegionStateResponseMessage &resp)
{
    const SimCountState *s = ctx.store.table<SimCountState>(simcollection::kCountState).find(req.get_region_id());
    if (!s)
        return TelvarError::NotFound;
    resp.staying = s->get_staying();
    resp.entered = s->get_entered();
    resp.left = s->get_left();
    resp.door_linkage = s->get_door_linkage();
    resp.doors_released = s->get_doors_released();
    resp.last_daily_clear = s->get_last_daily_clear();
    return 0;
}

void registerCollections(SimCollectionRegistry &c)
{
    c.add<TelvarRegion>(simcollection::kRegion);
    c.addKeyed<SimRegionChannel>(simcollection::kRegionChannel, 1, regionChannelKeys);
    c.add<SimFlowStrategy>(simcollection::kFlowStrategy);
    c.add<SimRegionAdvanced>(simcollection::kRegionAdvanced);
    c.add<SimCountState>(simcollection::kCountState);
    c.addKeyed<SimFlowMinute>(simcollection::kFlowMinute, 1, flowMinuteKeys);
    c.addKeyed<SimFlowHour>(simcollection::kFlowHour, 1, flowHourKeys);
    c.addKeyed<SimFlowChannelHour>(simcollection::kFlowChannelHour, 1, flowChannelHourKeys);
    c.addKeyed<SimStayMinute>(simcollection::kStayMinute, 1, stayMinuteKeys);
}

void registerHandlers(SimHandlerRegistry &r)
{
    const SimRight reads{SimAccess::SignedIn,
                         {FunctionAreaPeopleStatistics, FunctionAreaPeopleConfig, FunctionAreaPeoplePreview}};
    const SimRight changes{SimAccess::SignedIn, FunctionAreaPeopleConfig};
    r.add<TelvarGetRegionRequestMessage, TelvarGetRegionResponseMessage>(reads, getRegions);
    r.add<TelvarOperateRegionRequestMessage, TelvarOperateRegionResponseMessage>(changes, operateRegion);
    r.add<TelvarGetRegionDeviceRequestMessage, TelvarGetRegionDeviceResponseMessage>(reads, getRegionDevices);
    r.add<TelvarOperateRegionDeviceRequestMessage, TelvarOperateRegionDeviceResponseMessage>(changes,
                                                                                             operateRegionDevices);
    r.add<TelvarGetPeopleFlowControlStrategyRequestMessage, TelvarGetPeopleFlowControlStrategyResponseMessage>(
            reads, getStrategy);
    r.add<TelvarOperatePeopleFlowControlStrategyRequestMessage, TelvarOperatePeopleFlowControlStrategyResponseMessage>(
            changes, operateStrategy);
    r.add<TelvarGetRegionAdvancedParamRequestMessage, TelvarGetRegionAdvancedParamResponseMessage>(reads, getAdvanced);
    r.add<TelvarOperateRegionAdvancedParamRequestMessage, TelvarOperateRegionAdvancedParamResponseMessage>(
            changes, operateAdvanced);
    r.add<TelvarClearRegionStatisticsRequestMessage, TelvarClearRegionStatisticsResponseMessage>(changes,
                                                                                                 clearStatistics);
    r.add<TelvarSimRegionLimitsRequestMessage, TelvarSimRegionLimitsResponseMessage>(SimAccess::Control, setLimits);
    r.add<TelvarSimPeopleCountPaceRequestMessage, TelvarSimPeopleCountPaceResponseMessage>(SimAccess::Control, setPace);
    r.add<TelvarSimPeopleCountEventRequestMessage, TelvarSimPeopleCountEventResponseMessage>(SimAccess::Control,
                                                                                             injectEvent);
    r.add<TelvarSimRegionStateRequestMessage, TelvarSimRegionStateResponseMessage>(SimAccess::Control, regionState);
    registerRegionHandlers(r);
}

} // namespace

namespace peoplecount {

ST_MSGPeopleFlowControlStrategyInfo defaultStrategy(int regionId)
{
    ST_MSGPeopleFlowControlStrategyInfo info;
    info.strategy.region_id = regionId;
    for (int day = 0; day < 7; ++day) {
        ST_MSGFlowControlTimeSegment whole;
        whole.week_day = day;
        whole.start_time = "00-00";
        whole.end_time = "24-00";
        info.defence_time_list.push_back(whole);
    }
    return info;
}

ST_MSGRegionAdvancedParam defaultAdvanced(int regionId)
{
    ST_MSGRegionAdvancedParam p;
    p.region_id = regionId;
    p.auto_clear = kOff;
    p.clear_time = "00-00-00";
    return p;
}

ST_MSGPeopleFlowControlStrategyInfo strategyOf(SimStore &store, int regionId)
{
    const SimFlowStrategy *s = store.table<SimFlowStrategy>(simcollection::kFlowStrategy).find(regionId);
    return s ? s->get_info() : defaultStrategy(regionId);
}

ST_MSGRegionAdvancedParam advancedOf(SimStore &store, int regionId)
{
    const SimRegionAdvanced *a = store.table<SimRegionAdvanced>(simcollection::kRegionAdvanced).find(regionId);
    return a ? a->get_param() : defaultAdvanced(regionId);
}

std::vector<int> rowsOfRegion(SimStore &store, const QString &collection, int regionId)
{
    SimRowQuery query;
    query.collection = collection;
    query.scopes = std::vector<qint64>{regionId};
    query.oldestFirst = true;
    return store.queryPage(query).ids;
}

} // namespace peoplecount

TELVAR_REGISTER_RECORDS(SimRegionChannel, SimFlowStrategy, SimRegionAdvanced, SimCountState, SimFlowMinute,
                        SimFlowHour, SimFlowChannelHour, SimStayMinute)

SimArea simArea_peoplecount()
{
    SimArea area{"peoplecount", registerHandlers, registerCollections, nullptr, seedDemo};
    area.seedVersion = 2;
    area.start = startEngine;
    return area;
}

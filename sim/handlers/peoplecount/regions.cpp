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
#include "sim/records/alarmrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/records/linkagerecords.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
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
    static const QRegularExpression form(QStringLiteral("^([01]\\d|2[0-3])-([0-5]\\d)-([0-5]\\d)\\z"));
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
    const TelvarDevice *d = simDeviceByUid(store, uid);
    if (!d)
        return TelvarError::InvalidParam;
    if (!scope.seesDevice(*d))
        return TelvarError::NoRight;
    *device = d;
    return 0;
}

int existingRegion(SimStore &store, int regionId)
{
    return regions(store).find(regionId) ? 0 : int(TelvarError::NotFound);
}

// ---- areas ----

// Rows of an area's keyed collection go with the area.
template<class Row>
void removeRowsOf(SimStore &store, const QString &collection, int regionId)
{
    for (const int row : rowsOfRegion(store, collection, regionId))
        store.table<Row>(collection).remove(row);
}

// Areas: each name once, whatever its case, as many as the server keeps at
// most and at least (control request). An area comes with its count state
// and goes with its channels, strategy, advanced parameters and figures.
const SimRecords<TelvarRegion> kRegions = [] {
    SimRecords<TelvarRegion> r{simcollection::kRegion};
    r.complete = [](SimContext &, TelvarRegion &region, const TelvarRegion *) {
        QString name;
        if (const int code = checkName(region.get_region_name(), name))
            return code;
        region.region_name = name.toStdString();
        return 0;
    };
    r.unique = {{[](const TelvarRegion &g) { return QString::fromStdString(g.get_region_name()).toCaseFolded(); },
                 TelvarError::RegionNameTaken}};
    r.fits = [](SimContext &ctx, const TelvarRegion &, const TelvarRegion *stored) {
        return !stored && regions(ctx.store).count() >= limitsOf(ctx.server).max ? int(TelvarError::RegionLimit) : 0;
    };
    // Checked with the request's last id, once every id is known.
    r.guard = [](SimContext &ctx, const TelvarRegion &region, const std::set<int> &batch) {
        return region.get_id() == *batch.rbegin()
                               && regions(ctx.store).count() - int(batch.size()) < limitsOf(ctx.server).min
                       ? int(TelvarError::RegionMinimum)
                       : 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<TelvarRegion> &changed) {
        if (type != TelvarOperatorDelete)
            return;
        SimStore &store = ctx.store;
        for (const TelvarRegion &region : changed) {
            const int id = region.get_id();
            removeRowsOf<SimRegionChannel>(store, simcollection::kRegionChannel, id);
            removeRowsOf<SimFlowMinute>(store, simcollection::kFlowMinute, id);
            removeRowsOf<SimFlowHour>(store, simcollection::kFlowHour, id);
            removeRowsOf<SimFlowChannelHour>(store, simcollection::kFlowChannelHour, id);
            removeRowsOf<SimStayMinute>(store, simcollection::kStayMinute, id);
            store.table<SimFlowStrategy>(simcollection::kFlowStrategy).remove(id);
            store.table<SimRegionAdvanced>(simcollection::kRegionAdvanced).remove(id);
            store.table<SimCountState>(simcollection::kCountState).remove(id);
        }
    };
    r.maxBatch = kMaxListed;
    return r;
}();

// An area's channels: a channel counts once for an area.
const SimRecords<SimRegionChannel> kRegionChannels = [] {
    SimRecords<SimRegionChannel> r{simcollection::kRegionChannel};
    r.keys = regionChannelKeys;
    r.keysVersion = 2;
    r.unique = {{[](const SimRegionChannel &c) { return simKey(c.get_region_id(), c.get_chn_uid()); }}};
    return r;
}();

const SimRegionChannel *inRegion(SimStore &store, int regionId, const std::string &uid)
{
    return simFind(store, kRegionChannels, 0, simKey(regionId, uid));
}

int getRegions(SimContext &ctx, const TelvarGetRegionRequestMessage &, TelvarGetRegionResponseMessage &resp)
{
    // An area is listed to a user who sees one of the channels it counts,
    // or to anyone while it counts none: its name is not for the others.
    const SimScope scope(ctx);
    std::map<int, bool> seen; // area id: one of its channels seen
    for (const SimRegionChannel &c : simList(ctx, kRegionChannels)) {
        bool &any = seen[c.get_region_id()];
        any = any || scope.channel(c.get_chn_uid()) == 0;
    }
    std::vector<TelvarRegion> listed;
    for (TelvarRegion &r : simList(ctx, kRegions)) {
        const auto it = seen.find(r.get_id());
        if (it == seen.end() || it->second)
            listed.push_back(std::move(r));
    }
    resp.set_regions(listed);
    return 0;
}

int operateRegion(SimContext &ctx, const TelvarOperateRegionRequestMessage &req, TelvarOperateRegionResponseMessage &resp)
{
    switch (req.get_operate_type()) {
    case 1: {
        TelvarRegion region;
        region.region_name = req.get_region().get_region_name();
        const auto withState = [&](TelvarRegion &added, const TelvarRegion *) {
            SimCountState state;
            state.id = added.id;
            state.last_daily_clear = WallClock::currentDate().toString(Qt::ISODate).toStdString();
            return ctx.store.table<SimCountState>(simcollection::kCountState).insert(state) > 0;
        };
        return simAdd(ctx, kRegions, region, {nullptr, withState, [&](const TelvarRegion &added) {
                          resp.set_region_id(added.get_id());
                          qInfo().noquote() << "people counting: area" << added.get_id()
                                            << simLogText(added.get_region_name()) << "added by"
                                            << simLogText(ctx.session.user.get_user_name());
                      }});
    }
    case 2:
        return simModify(ctx, kRegions, req.get_region());
    case 3: {
        const std::set<int> ids(req.get_region_ids().begin(), req.get_region_ids().end());
        return simRemove(ctx, kRegions, std::vector<int>(ids.begin(), ids.end()));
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
    query.libraries = simSeenDeviceIds(SimScope(ctx));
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
        if (!simMailStrategySeen(SimScope(ctx), s.get_mail_id()))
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

// An area's strategy (id = the area's), its default until one is written;
// a change re-arms the area's alarms.
const SimRecords<SimFlowStrategy, ST_MSGPeopleFlowControlStrategyInfo> kStrategies = [] {
    SimRecords<SimFlowStrategy, ST_MSGPeopleFlowControlStrategyInfo> r{simcollection::kFlowStrategy};
    r.idOf = [](const ST_MSGPeopleFlowControlStrategyInfo &info) { return info.get_strategy().get_region_id(); };
    r.fromWire = [](SimContext &, const ST_MSGPeopleFlowControlStrategyInfo &info, const SimFlowStrategy *,
                    SimFlowStrategy &row) {
        row.info = info;
        row.info.strategy.id = info.get_strategy().get_region_id();
        return 0;
    };
    r.validate = [](SimContext &ctx, const SimFlowStrategy &row, const SimFlowStrategy *) {
        return validateStrategy(ctx, row.get_info());
    };
    r.after = [](SimContext &ctx, TelvarOperatorType, const std::vector<SimFlowStrategy> &changed) {
        for (const SimFlowStrategy &s : changed)
            regionChanged(ctx.server, s.get_id());
    };
    return r;
}();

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
    if (const int code = existingRegion(ctx.store, req.get_strategy_info().get_strategy().get_region_id()))
        return code;
    return simPut(ctx, kStrategies, req.get_strategy_info());
}

// ---- advanced parameters ----

// The correction of an IO input: a decimal count, "-" in front for persons
// leaving.
bool isCorrection(const std::string &param)
{
    static const QRegularExpression form(QStringLiteral("^-?\\d{1,9}\\z"));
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

// An area's advanced parameters (id = the area's), as its strategy.
const SimRecords<SimRegionAdvanced, ST_MSGRegionAdvancedParam> kAdvanced = [] {
    SimRecords<SimRegionAdvanced, ST_MSGRegionAdvancedParam> r{simcollection::kRegionAdvanced};
    r.idOf = [](const ST_MSGRegionAdvancedParam &p) { return p.get_region_id(); };
    r.fromWire = [](SimContext &, const ST_MSGRegionAdvancedParam &p, const SimRegionAdvanced *, SimRegionAdvanced &row) {
        row.param = p;
        return 0;
    };
    r.validate = [](SimContext &ctx, const SimRegionAdvanced &row, const SimRegionAdvanced *) {
        return validateAdvanced(ctx, row.get_param());
    };
    r.after = [](SimContext &ctx, TelvarOperatorType, const std::vector<SimRegionAdvanced> &changed) {
        for (const SimRegionAdvanced &a : changed)
            regionChanged(ctx.server, a.get_id());
    };
    return r;
}();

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
    if (const int code = existingRegion(ctx.store, req.get_advanced_param().get_region_id()))
        return code;
    return simPut(ctx, kAdvanced, req.get_advanced_param());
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

void registerCollections(SimCollectionRegistry &c)
{
    kRegions.registerIn(c);
    kRegionChannels.registerIn(c);
    kStrategies.registerIn(c);
    kAdvanced.registerIn(c);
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
    registerControlHandlers(r);
    registerRegionHandlers(r);
}

} // namespace

namespace peoplecount {

namespace {

// The limits live with their server, a child of it that goes with it: a
// server made later, perhaps where a stopped one stood, starts from the
// defaults, and servers in threads of their own share nothing.
class RegionLimitsHolder : public QObject
{
public:
    explicit RegionLimitsHolder(SimServer &server) : QObject(&server) { setObjectName(name()); }
    static QString name() { return QStringLiteral("peopleCountRegionLimits"); }
    RegionLimits limits;
};

} // namespace

RegionLimits &limitsOf(SimServer &server)
{
    QObject *held = server.findChild<QObject *>(RegionLimitsHolder::name(), Qt::FindDirectChildrenOnly);
    return (held ? static_cast<RegionLimitsHolder *>(held) : new RegionLimitsHolder(server))->limits;
}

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

namespace {

// A mail strategy an area's flow strategy names stays.
void registerCore(SimCoreRegistry &core)
{
    core.provide(SimMailStrategyHolder{[](SimStore &store, int mailId) {
        return store.table<SimFlowStrategy>(simcollection::kFlowStrategy).findFirst([&](const SimFlowStrategy &s) {
            return s.get_info().get_strategy().get_mail_id() == mailId;
        }) != nullptr;
    }});
}

} // namespace

SimArea simArea_peoplecount()
{
    SimArea area{"peoplecount", registerHandlers, registerCollections, nullptr, seedDemo, registerCore};
    area.seedVersion = 2;
    area.start = startEngine;
    return area;
}

// An area's flow-prevention strategy and advanced parameters: their checks
// against what the session sees, their defaults until one is written, and
// their requests on the area configuration page.

#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/records/linkagerecords.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simstore.h"

#include <QtCore/QRegularExpression>

#include <cmath>
#include <map>
#include <set>

namespace peoplecount {

namespace {

// The largest nine-digit number, so it matches the digit limit in isCorrection and still fits a
// 32-bit int.
constexpr int kMaxCorrection = 999999999;
constexpr int kMaxIoSeconds = 10000;

// Returns 0 for an acceptable strategy and otherwise the code to answer with. The plain value
// checks come first and the device lookups after them, so a malformed message is refused before
// the outputs are resolved.
int validateStrategy(SimContext &ctx, const ST_MSGPeopleFlowControlStrategyInfo &info)
{
    const TelvarTargetFlowControlStrategy &s = info.get_strategy();
    for (const int flag : {s.get_trigger_max_stay_alarm(), s.get_trigger_percentage_stay_alarm(),
                           s.get_trigger_mail_alarm(), s.get_trigger_io_alarm()}) {
        if (flag != 0 && flag != 1)
            return TelvarError::InvalidParam;
    }
    // -1 is accepted beside the range 0 to kMaxPersons; -2 is refused.
    if (s.get_max_stay() > kMaxPersons || (s.get_max_stay() < 0 && s.get_max_stay() != -1))
        return TelvarError::InvalidParam;
    // The page sends 0 for an empty share; only an early alarm needs one.
    const float share = s.get_percentage_max_stay();
    // The share is a fraction, not a percentage: 0.8 passes and 80 does not. The bounds lie
    // slightly outside 0.01 and 1 so that float rounding cannot refuse either end.
    const bool shareValid = share >= 0.0099f && share <= 1.0001f;
    // With the early alarm on, 0 is refused too. With it off, 0 passes, but a share such as 1.5 is
    // still refused.
    if (s.get_trigger_percentage_stay_alarm() == 1 ? !shareValid : (share != 0.0f && !shareValid))
        return TelvarError::InvalidParam;
    // An id that is set must be one the session sees even while the mail alarm is off. Only an
    // unset id with the alarm off skips the lookup.
    if (s.get_mail_id() != telvar::kUnsetInt || s.get_trigger_mail_alarm() == 1) {
        if (!simMailStrategySeen(SimScope(ctx), s.get_mail_id()))
            return TelvarError::InvalidParam;
    }
    // The total is bounded before the segments are parsed. It does not replace the daily limit
    // below, since a list within the total could still put all its segments on one day.
    if (int(info.get_io_output_list().size()) > kMaxListed || !info.get_value_list().empty()
        || int(info.get_defence_time_list().size()) > 7 * kMaxSegmentsPerDay)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    // Keyed by device id and port rather than by channel uid, so two channels of one device cannot
    // name the same output twice.
    std::set<std::pair<int, int>> outputs;
    for (const TelvarTargetFlowControlStrategyLinkDevice &out : info.get_io_output_list()) {
        const TelvarDevice *device = nullptr;
        if (const int code = seenDevice(scope, out.get_channel_uid(), &device))
            return code;
        const int port = out.get_io_port();
        // Ports count from 1, so a device with no alarm outputs refuses every port.
        if (port < 1 || port > simDeviceAlarmOutputs(ctx.store, *device) || out.get_io_interval_time() < 0
            || out.get_io_interval_time() > kMaxIoSeconds)
            return TelvarError::InvalidParam;
        if (!outputs.insert({device->get_id(), port}).second)
            return TelvarError::InvalidParam;
    }
    std::map<int, int> perDay;
    for (const ST_MSGFlowControlTimeSegment &t : info.get_defence_time_list()) {
        // A negative result marks a time that cannot be used. An unusable end needs no test of its
        // own: with from at least 0, a negative to already fails to <= from. The same test refuses
        // empty segments and those running past midnight, such as 22-00 to 06-00.
        const int from = simDefenceMinutes(t.get_start_time(), false, false);
        const int to = simDefenceMinutes(t.get_end_time(), false, true);
        // The count comes last in the chain, so only a segment with a valid day and times is
        // counted. The map starts each day at 0, which lets exactly kMaxSegmentsPerDay through.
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
        // Overwrites whatever id the message carried, so the strategy's own id always agrees with
        // the area it is stored under.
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
    // Needed before strategyOf, which answers a default for any id and would make an unknown area
    // look like an unconfigured one.
    if (const int code = existingRegion(ctx.store, req.get_region_id()))
        return code;
    resp.strategies.push_back(strategyOf(ctx.store, req.get_region_id()));
    return 0;
}

int operateStrategy(SimContext &ctx, const TelvarOperatePeopleFlowControlStrategyRequestMessage &req,
                    TelvarOperatePeopleFlowControlStrategyResponseMessage &)
{
    // Type 2 is the only operation accepted; the others are refused before the store is read.
    if (req.get_operate_type() != 2)
        return TelvarError::InvalidParam;
    // The row's key is taken from the message, so the area is checked before anything is written
    // under it.
    if (const int code = existingRegion(ctx.store, req.get_strategy_info().get_strategy().get_region_id()))
        return code;
    return simPut(ctx, kStrategies, req.get_strategy_info());
}

// The correction of an IO input: a decimal count, "-" in front for persons
// leaving.
bool isCorrection(const std::string &param)
{
    // \z matches only at the very end, where $ would also let a trailing newline through. "-5" and
    // "007" pass; "+5", "-" and an empty text do not.
    static const QRegularExpression form(QStringLiteral("^-?\\d{1,9}\\z"));
    const QString text = QString::fromStdString(param);
    // The conversion runs only after the match, and at most nine digits cannot overflow a long
    // long.
    return form.match(text).hasMatch() && std::abs(text.toLongLong()) <= kMaxCorrection;
}

int validateAdvanced(SimContext &ctx, const ST_MSGRegionAdvancedParam &p)
{
    for (const int flag : {p.get_auto_clear(), p.get_calibration_switch(), p.get_trigger_clear(),
                           p.get_auto_close_door(), p.get_io_input_linkage()}) {
        if (!isFlag(flag))
            return TelvarError::InvalidParam;
    }
    // The clear time may be empty only while automatic clearing is off. A time that is given must
    // be well formed even then.
    if ((p.get_auto_clear() == kOn || !p.get_clear_time().empty()) && !isClockText(p.get_clear_time()))
        return TelvarError::InvalidParam;
    if (p.get_calibration_value() < 0 || p.get_calibration_value() > kMaxPersons)
        return TelvarError::InvalidParam;
    if (int(p.get_trigger_clear_list().size()) > kMaxListed || int(p.get_io_input_linkage_map().size()) > kMaxListed)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    const auto &types = ctx.store.table<TelvarAlarmType>(simcollection::kAlarmType);
    // Holds device ids, so a device can have one trigger in the list, even when two entries name
    // different channels of it.
    std::set<int> triggerDevices;
    for (const ST_MSGRegionClearTrigger &t : p.get_trigger_clear_list()) {
        const TelvarDevice *device = nullptr;
        if (const int code = seenDevice(scope, t.get_chn_uid(), &device))
            return code;
        const int code = t.get_alarm_type_code();
        // The alarm type must be one the store knows, and a trigger without ports is refused.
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
        // A device without alarm inputs can have no entry here: an empty list is refused, and any
        // other is longer than 0.
        if (ports.empty() || int(ports.size()) > inputs)
            return TelvarError::InvalidParam;
        for (const auto &[port, events] : ports) {
            if (port < 1 || port > inputs || events.empty() || events.size() > 4)
                return TelvarError::InvalidParam;
            // Kinds run from 1 to 4 and may each appear once per port, which is why more than four
            // events are refused above.
            std::set<int> kinds;
            for (const ST_MSGIoInputLinkageEvent &e : events) {
                const int kind = e.get_eventType();
                if (kind < 1 || kind > 4 || !kinds.insert(kind).second || (e.get_enable() != 0 && e.get_enable() != 1))
                    return TelvarError::InvalidParam;
                // Kind 1 must carry a correction such as "-5", and the other kinds must carry no
                // parameter. This holds for events that are switched off as well.
                if (kind == 1 ? !isCorrection(e.get_param()) : !e.get_param().empty())
                    return TelvarError::InvalidParam;
                // Only kind 4 may list doors, and its list may also be empty.
                if (kind != 4 && !e.get_channelUidList().empty())
                    return TelvarError::InvalidParam;
                if (int(e.get_channelUidList().size()) > kMaxListed)
                    return TelvarError::InvalidParam;
                for (const std::string &door : e.get_channelUidList()) {
                    // A door is a face panel's first channel the session sees.
                    const TelvarDevice *panel = nullptr;
                    // Tested before the lookup, so a uid without '#' is answered with InvalidParam
                    // whatever device it might name.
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
    // A row's id is its area's id, so it can be passed on directly as the area that changed.
    r.after = [](SimContext &ctx, TelvarOperatorType, const std::vector<SimRegionAdvanced> &changed) {
        for (const SimRegionAdvanced &a : changed)
            regionChanged(ctx.server, a.get_id());
    };
    return r;
}();

int getAdvanced(SimContext &ctx, const TelvarGetRegionAdvancedParamRequestMessage &req,
                TelvarGetRegionAdvancedParamResponseMessage &resp)
{
    // As in getStrategy, an unknown area has to be refused here because advancedOf would answer it
    // with defaults.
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
} // namespace

// Covers the whole week with one segment for each day 0 to 6; fields not set here keep their
// declared defaults. The result is only returned, not stored.
ST_MSGPeopleFlowControlStrategyInfo defaultStrategy(int regionId)
{
    ST_MSGPeopleFlowControlStrategyInfo info;
    info.strategy.region_id = regionId;
    for (int day = 0; day < 7; ++day) {
        ST_MSGFlowControlTimeSegment whole;
        whole.week_day = day;
        whole.start_time = "00-00";
        // The end of the day is written as 24-00, because 00-00 would not lie after the start.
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
    // Filled in although clearing is off, in the dashed hour, minute and second form.
    p.clear_time = "00-00-00";
    return p;
}

// Answers the stored strategy or a freshly built default, by value in both cases. It does not
// check that the area exists, which is left to the caller.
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

// Registers the collections that strategyOf and advancedOf read and the two operate handlers
// write.
void registerSettingCollections(SimCollectionRegistry &c)
{
    kStrategies.registerIn(c);
    kAdvanced.registerIn(c);
}

// The two get requests are tied to the reads right and the two operate requests to the changes
// right, so a session may be allowed to view settings without altering them.
void registerSettingHandlers(SimHandlerRegistry &r, const SimRight &reads, const SimRight &changes)
{
    r.add<TelvarGetPeopleFlowControlStrategyRequestMessage, TelvarGetPeopleFlowControlStrategyResponseMessage>(
            reads, getStrategy);
    r.add<TelvarOperatePeopleFlowControlStrategyRequestMessage, TelvarOperatePeopleFlowControlStrategyResponseMessage>(
            changes, operateStrategy);
    r.add<TelvarGetRegionAdvancedParamRequestMessage, TelvarGetRegionAdvancedParamResponseMessage>(reads, getAdvanced);
    r.add<TelvarOperateRegionAdvancedParamRequestMessage, TelvarOperateRegionAdvancedParamResponseMessage>(
            changes, operateAdvanced);
}

} // namespace peoplecount

// Thermal snapshot strategies of channels, and thermal snapshots.

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sim/simhandlers.h"
#include "sim/simsession.h"
#include "sim/store/simcollections.h"
#include "sim/store/simpage.h"
#include "sim/store/simstore.h"

#include <algorithm>

namespace {

// 0 when the session's user may see the channel.
int channelReachable(SimContext &ctx, const std::string &uid)
{
    const TelvarChannel *channel = ctx.store.table<TelvarChannel>(simcollection::kChannel).findFirst(
            [&](const TelvarChannel &c) { return c.get_channel_uid() == uid; });
    const TelvarDevice *device = channel ? ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id())
                                         : nullptr;
    if (!device)
        return TelvarError::NotFound;
    if (ctx.session.isAdmin())
        return 0;
    const auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    const TelvarGroup *home = groups.find(ctx.session.user.get_group_id());
    const TelvarGroup *at = groups.find(device->get_group_id());
    const bool below = home && at && at->get_group_code().compare(0, home->get_group_code().size(), home->get_group_code()) == 0;
    return below ? 0 : int(TelvarError::NoRight);
}

int checkStrategy(SimContext &ctx, const ST_MSGThermalStrategyParamsInfo &s)
{
    if (const int code = channelReachable(ctx, s.get_channel_uid()))
        return code;
    const bool valid = (s.get_snap_mode() == 0 || s.get_snap_mode() == 1) && s.get_snap_interval() > 0
            && s.get_alarm_temperature() > 20.0 && s.get_alarm_temperature() < 60.0;
    return valid ? 0 : int(TelvarError::InvalidParam);
}

int getStrategies(SimContext &ctx, const TelvarGetThermalStrategyRequestMessage &req,
                  TelvarGetThermalStrategyResponseMessage &resp)
{
    if (const int code = channelReachable(ctx, req.get_channel_uid()))
        return code;
    resp.set_strategies(ctx.store.table<ST_MSGThermalStrategyParamsInfo>(simcollection::kThermalStrategy).select(
            [&](const ST_MSGThermalStrategyParamsInfo &s) { return s.get_channel_uid() == req.get_channel_uid(); }));
    return 0;
}

int addStrategy(SimContext &ctx, const TelvarAddThermalStrategyRequestMessage &req,
                TelvarAddThermalStrategyResponseMessage &resp)
{
    ST_MSGThermalStrategyParamsInfo s = req.get_thermal_strategy_params_info();
    if (const int code = checkStrategy(ctx, s))
        return code;
    s.set_id(telvar::kUnsetInt);
    if (ctx.store.table<ST_MSGThermalStrategyParamsInfo>(simcollection::kThermalStrategy).insert(s) < 0)
        return TelvarError::Failed;
    resp.set_id(s.get_id());
    return 0;
}

int setStrategy(SimContext &ctx, const TelvarSetThermalStrategyRequestMessage &req,
                TelvarSetThermalStrategyResponseMessage &)
{
    auto &table = ctx.store.table<ST_MSGThermalStrategyParamsInfo>(simcollection::kThermalStrategy);
    const ST_MSGThermalStrategyParamsInfo &s = req.get_thermal_strategy_params_info();
    const ST_MSGThermalStrategyParamsInfo *stored = table.find(s.get_id());
    if (!stored)
        return TelvarError::NotFound;
    if (const int code = channelReachable(ctx, stored->get_channel_uid()))
        return code;
    if (const int code = checkStrategy(ctx, s))
        return code;
    return table.update(s) ? 0 : int(TelvarError::Failed);
}

int getSnaps(SimContext &ctx, const TelvarGetThermalSnapRequestMessage &req, TelvarGetThermalSnapResponseMessage &resp)
{
    for (const std::string &uid : req.get_channel_uids()) {
        if (const int code = channelReachable(ctx, uid))
            return code;
    }
    const auto &uids = req.get_channel_uids();
    std::vector<TelvarThermalSnap> found = ctx.store.table<TelvarThermalSnap>(simcollection::kThermalSnap).select(
            [&](const TelvarThermalSnap &s) {
                return std::find(uids.begin(), uids.end(), s.get_channel_uid()) != uids.end()
                        && (req.get_start_time().empty() || s.get_snap_time() >= req.get_start_time())
                        && (req.get_end_time().empty() || s.get_snap_time() <= req.get_end_time())
                        && (!req.get_over_temperature_only() || s.get_over_temperature());
            });
    std::stable_sort(found.begin(), found.end(), [](const TelvarThermalSnap &a, const TelvarThermalSnap &b) {
        return a.get_snap_time() > b.get_snap_time();
    });
    const SimPage<TelvarThermalSnap> page = simPage(found, req.get_page_no(), req.get_page_size());
    resp.set_snaps(page.items);
    resp.set_page_no(page.pageNo);
    resp.set_page_count(page.pageCount);
    resp.set_total_count(page.totalCount);
    return 0;
}

} // namespace

void registerThermalHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetThermalStrategyRequestMessage, TelvarGetThermalStrategyResponseMessage>(SimAccess::SignedIn,
                                                                                                  getStrategies);
    registry.add<TelvarAddThermalStrategyRequestMessage, TelvarAddThermalStrategyResponseMessage>(SimAccess::SignedIn,
                                                                                                  addStrategy);
    registry.add<TelvarSetThermalStrategyRequestMessage, TelvarSetThermalStrategyResponseMessage>(SimAccess::SignedIn,
                                                                                                  setStrategy);
    registry.add<TelvarGetThermalSnapRequestMessage, TelvarGetThermalSnapResponseMessage>(SimAccess::SignedIn, getSnaps);
}

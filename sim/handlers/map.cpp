// Electronic maps of the user's organisations.

#include "dm/userrecords.h"
#include "message/mapmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simhandlers.h"
#include "sim/simsession.h"
#include "sim/store/simcollections.h"
#include "sim/store/simstore.h"

#include <set>

namespace {

// Administrators reach every organisation; others theirs and those below it.
bool orgaReachable(SimContext &ctx, int groupId)
{
    const auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    const TelvarGroup *at = groups.find(groupId);
    if (!at)
        return false;
    if (ctx.session.isAdmin())
        return true;
    const TelvarGroup *home = groups.find(ctx.session.user.get_group_id());
    return home && at->get_group_code().compare(0, home->get_group_code().size(), home->get_group_code()) == 0;
}

int getMaps(SimContext &ctx, const TelvarGetMapRequestMessage &, TelvarGetMapResponseMessage &resp)
{
    resp.set_maps(ctx.store.table<TelvarLocalMap>(simcollection::kMap).select(
            [&](const TelvarLocalMap &m) { return orgaReachable(ctx, m.get_group_id()); }));
    return 0;
}

int checkMap(SimContext &ctx, const TelvarLocalMap &map)
{
    if (map.get_map_name().empty() || map.get_map_file().empty())
        return TelvarError::InvalidParam;
    return orgaReachable(ctx, map.get_group_id()) ? 0 : int(TelvarError::NoRight);
}

int addMap(SimContext &ctx, const TelvarAddMapRequestMessage &req, TelvarAddMapResponseMessage &resp)
{
    TelvarLocalMap map = req.get_map();
    if (const int code = checkMap(ctx, map))
        return code;
    map.set_id(telvar::kUnsetInt);
    if (ctx.store.table<TelvarLocalMap>(simcollection::kMap).insert(map) < 0)
        return TelvarError::Failed;
    resp.set_id(map.get_id());
    return 0;
}

int modifyMap(SimContext &ctx, const TelvarModifyMapRequestMessage &req, TelvarModifyMapResponseMessage &)
{
    auto &maps = ctx.store.table<TelvarLocalMap>(simcollection::kMap);
    const TelvarLocalMap *stored = maps.find(req.get_map().get_id());
    if (!stored)
        return TelvarError::NotFound;
    // Both where it hangs now and where it goes must be the user's.
    if (!orgaReachable(ctx, stored->get_group_id()))
        return TelvarError::NoRight;
    if (const int code = checkMap(ctx, req.get_map()))
        return code;
    return maps.update(req.get_map()) ? 0 : int(TelvarError::Failed);
}

int deleteMaps(SimContext &ctx, const TelvarDelMapRequestMessage &req, TelvarDelMapResponseMessage &)
{
    auto &maps = ctx.store.table<TelvarLocalMap>(simcollection::kMap);
    const std::set<int> ids(req.get_list_id().begin(), req.get_list_id().end());
    for (int id : ids) {
        const TelvarLocalMap *m = maps.find(id);
        if (!m)
            return TelvarError::NotFound;
        if (!orgaReachable(ctx, m->get_group_id()))
            return TelvarError::NoRight;
    }
    for (int id : ids) {
        if (!maps.remove(id))
            return TelvarError::Failed;
    }
    return 0;
}

} // namespace

void registerMapHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetMapRequestMessage, TelvarGetMapResponseMessage>(SimAccess::SignedIn, getMaps);
    registry.add<TelvarAddMapRequestMessage, TelvarAddMapResponseMessage>(SimAccess::SignedIn, addMap);
    registry.add<TelvarModifyMapRequestMessage, TelvarModifyMapResponseMessage>(SimAccess::SignedIn, modifyMap);
    registry.add<TelvarDelMapRequestMessage, TelvarDelMapResponseMessage>(SimAccess::SignedIn, deleteMaps);
}

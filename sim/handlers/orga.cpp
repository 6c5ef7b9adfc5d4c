// Organisations and alarm types.

#include "alarmrecords.h"
#include "orgamessages.h"
#include "simhandlers.h"
#include "simsession.h"
#include "store/simcollections.h"
#include "store/simstore.h"

namespace {

int getOrgaList(SimContext &ctx, const TelvarGetOrgaListRequestMessage &, TelvarGetOrgaListResponseMessage &resp)
{
    auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    const TelvarGroup *home = groups.find(ctx.session.user.get_group_id());
    if (!home)
        return 0;
    // The user's organisation and everything below it; an administrator's is the root.
    const std::string prefix = ctx.session.isAdmin() ? std::string() : home->get_group_code();
    groups.forEach([&](const TelvarGroup &g) {
        if (g.get_group_code().compare(0, prefix.size(), prefix) == 0)
            resp.groups.push_back(g);
    });
    return 0;
}

int getAlarmTypes(SimContext &ctx, const TelvarGetAlarmTypeListRequestMessage &,
                  TelvarGetAlarmTypeListResponseMessage &resp)
{
    resp.set_alarm_types(ctx.store.table<TelvarAlarmType>(simcollection::kAlarmType).all());
    return 0;
}

} // namespace

void registerOrgaHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetOrgaListRequestMessage, TelvarGetOrgaListResponseMessage>(SimAccess::SignedIn, getOrgaList);
    registry.add<TelvarGetAlarmTypeListRequestMessage, TelvarGetAlarmTypeListResponseMessage>(SimAccess::SignedIn,
                                                                                              getAlarmTypes);
}

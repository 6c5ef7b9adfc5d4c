// Devices and channels.

#include "devicemessages.h"
#include "simhandlers.h"
#include "simsession.h"
#include "store/simpage.h"
#include "store/simcollections.h"
#include "store/simstore.h"

#include <set>

namespace {

// Admins see every device; other users the devices of their organisation and
// everything below it.
std::vector<TelvarDevice> visibleDevices(SimContext &ctx)
{
    auto &devices = ctx.store.table<TelvarDevice>(simcollection::kDevice);
    if (ctx.session.isAdmin())
        return devices.all();
    auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    const TelvarGroup *home = groups.find(ctx.session.user.get_group_id());
    if (!home)
        return {};
    const std::string prefix = home->get_group_code();
    std::set<int> allowed;
    for (const TelvarGroup &g : groups.select([&](const TelvarGroup &g) {
             return g.get_group_code().compare(0, prefix.size(), prefix) == 0;
         }))
        allowed.insert(g.get_id());
    return devices.select([&](const TelvarDevice &d) { return allowed.count(d.get_group_id()) > 0; });
}

int getUserChannel(SimContext &ctx, const TelvarGetUserChannelRequestMessage &req,
                   TelvarGetUserChannelResponseMessage &resp)
{
    const SimPage<TelvarDevice> page = simPage(visibleDevices(ctx), req.get_page_no(), req.get_page_size());
    if (req.get_flag() == 1) {
        TelvarChannelsByDevice channels;
        for (const TelvarDevice &d : page.items)
            channels[d.get_id()];
        for (const TelvarChannel &c : ctx.store.table<TelvarChannel>(simcollection::kChannel).all()) {
            auto it = channels.find(c.get_device_id());
            if (it != channels.end())
                it->second.push_back(c);
        }
        resp.set_channels(channels);
    }
    resp.set_devices(page.items);
    resp.set_page_no(page.pageNo);
    resp.set_page_size(page.pageSize);
    resp.set_page_count(page.pageCount);
    resp.set_total_count(page.totalCount);
    return 0;
}

} // namespace

void registerDeviceHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetUserChannelRequestMessage, TelvarGetUserChannelResponseMessage>(SimAccess::SignedIn,
                                                                                          getUserChannel);
}

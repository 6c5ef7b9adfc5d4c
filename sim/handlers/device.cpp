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
// everything below it. Pointers into the table: only the page is copied.
std::vector<const TelvarDevice *> visibleDevices(SimContext &ctx)
{
    std::vector<const TelvarDevice *> visible;
    const auto &devices = ctx.store.table<TelvarDevice>(simcollection::kDevice);
    if (ctx.session.isAdmin()) {
        visible.reserve(size_t(devices.count()));
        devices.forEach([&](const TelvarDevice &d) { visible.push_back(&d); });
        return visible;
    }
    const auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    const TelvarGroup *home = groups.find(ctx.session.user.get_group_id());
    // A user whose organisation is not stored sees no devices, and gets an empty page instead of
    // an error.
    if (!home)
        return visible;
    const std::string prefix = home->get_group_code();
    std::set<int> allowed;
    groups.forEach([&](const TelvarGroup &g) {
        // An organisation lies below another when its code begins with the other's: home "0102"
        // takes in "0102" itself and "010205", but not "0103" or the shorter "01".
        if (g.get_group_code().compare(0, prefix.size(), prefix) == 0)
            allowed.insert(g.get_id());
    });
    devices.forEach([&](const TelvarDevice &d) {
        if (allowed.count(d.get_group_id()))
            visible.push_back(&d);
    });
    return visible;
}

// Pages the visible devices first and copies only that page into the answer, so channels are
// gathered for the devices shown and no others.
int getUserChannel(SimContext &ctx, const TelvarGetUserChannelRequestMessage &req,
                   TelvarGetUserChannelResponseMessage &resp)
{
    const SimPage<const TelvarDevice *> page = simPage(visibleDevices(ctx), req.get_page_no(), req.get_page_size());
    resp.devices.reserve(page.items.size());
    for (const TelvarDevice *d : page.items)
        resp.devices.push_back(*d);
    if (req.get_flag() == 1) {
        // Makes an empty entry for each device on the page. A device without channels thus still
        // appears in the answer, and the walk below can tell by the entries which channels belong
        // to the page.
        for (const TelvarDevice &d : resp.devices)
            resp.channels[d.get_id()];
        // One walk over the channel table serves the whole page, instead of one walk per device.
        ctx.store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            auto it = resp.channels.find(c.get_device_id());
            if (it != resp.channels.end())
                it->second.push_back(c);
        });
    }
    // The figures describe the page that was built, not the one asked for.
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

// The device area's indexes and the scope's lists of devices and channels:
// the devices and channels by uid and a device's channels, kept beside their
// tables until the next write, and the devices and channel uids a session sees.

#include "sim/handlers/device/device.h"

#include "sim/handlers/device/deviceparts.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/simrecords.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

#include <set>
#include <unordered_map>

namespace {

// The channels by uid and by device, kept until the channel table's next
// write: the scope check of every request naming a channel and the lists of
// a device's channels look them up instead of walking every channel.
struct ChannelIndex
{
    // Both maps hold ids, not pointers, so each lookup still goes through the table to reach the
    // channel itself.
    std::unordered_map<std::string, int> byUid;
    std::unordered_map<int, std::vector<int>> byDevice;
};

// Builds the index from the whole table when the store has none that is current. The reference is
// good only until the channel table is next written, so callers fetch it anew each time and do not
// keep it.
const ChannelIndex &channelIndex(SimStore &store)
{
    return store.table<TelvarChannel>(simcollection::kChannel).derived<ChannelIndex>(
            [](const SimTable<TelvarChannel> &channels) {
                ChannelIndex index;
                index.byUid.reserve(size_t(channels.count()));
                channels.forEach([&](const TelvarChannel &c) {
                    // emplace leaves an existing entry alone, so if two channels share a uid the
                    // first one walked answers for it. Both are still listed under their devices.
                    index.byUid.emplace(c.get_channel_uid(), c.get_id());
                    index.byDevice[c.get_device_id()].push_back(c.get_id());
                });
                return index;
            });
}

// The devices by uid, kept until the device table's next write.
struct DeviceIndex
{
    std::unordered_map<std::string, int> byUid;
};

// Works as channelIndex does, and the same limit holds: do not keep the reference across a write
// to the device table.
const DeviceIndex &deviceIndex(SimStore &store)
{
    return store.table<TelvarDevice>(simcollection::kDevice).derived<DeviceIndex>(
            [](const SimTable<TelvarDevice> &devices) {
                DeviceIndex index;
                index.byUid.reserve(size_t(devices.count()));
                // The first device walked keeps the uid here too when it occurs twice.
                devices.forEach([&](const TelvarDevice &d) { index.byUid.emplace(d.get_device_uid(), d.get_id()); });
                return index;
            });
}

} // namespace

// The stored channels of a device, in id order, with their places on the maps.
std::vector<TelvarChannel> simShownChannelsOf(SimStore &store, int deviceId)
{
    // The result holds copies, so the map fields can be filled in without touching the stored
    // channels.
    std::vector<TelvarChannel> out;
    const ChannelIndex &index = channelIndex(store);
    const auto it = index.byDevice.find(deviceId);
    if (it == index.byDevice.end())
        return out;
    const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
    const auto &places = store.table<SimChannelPlace>(simcollection::kChannelPlace);
    out.reserve(it->second.size());
    for (const int id : it->second) {
        const TelvarChannel *c = channels.find(id);
        if (!c)
            continue;
        out.push_back(*c);
        // Places share their channel's id. A channel without a place keeps its own map fields.
        if (const SimChannelPlace *place = places.find(id)) {
            TelvarChannel &shown = out.back();
            shown.map_id = place->get_map_id();
            shown.position = place->get_position();
            shown.point1 = place->get_point1();
            shown.point2 = place->get_point2();
            // The site is replaced only when the place names one; an empty site there leaves the
            // channel's own in view.
            if (!place->get_site().empty())
                shown.site = place->get_site();
        }
    }
    return out;
}

// Gives null for an unknown uid. The pointer leads to the stored channel, without the map place
// that simShownChannelsOf adds.
const TelvarChannel *simChannelByUid(SimStore &store, const std::string &uid)
{
    const ChannelIndex &index = channelIndex(store);
    const auto it = index.byUid.find(uid);
    return it == index.byUid.end() ? nullptr : store.table<TelvarChannel>(simcollection::kChannel).find(it->second);
}

// Keep the two kinds of "nothing" apart: nullopt means no limit at all, while an empty list means
// the scope sees no device. Mixing them up would show everything to a session that may see
// nothing.
std::optional<std::vector<qint64>> simSeenDeviceIds(const SimScope &scope)
{
    if (scope.seesEverything())
        return std::nullopt;
    std::vector<qint64> orgas;
    scope.store().table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) {
        if (scope.seesOrga(g))
            orgas.push_back(g.get_id());
    });
    return simDeviceIdsOfOrgas(scope.store(), std::move(orgas));
}

std::vector<qint64> simDeviceIdsOfOrgas(SimStore &store, std::vector<qint64> orgas)
{
    SimRowQuery query;
    query.collection = simcollection::kDevice;
    query.oldestFirst = true;
    query.scopes = std::move(orgas);
    const std::vector<int> ids = store.queryPage(query).ids;
    // The query gives int ids; they are widened because row conditions are lists of qint64.
    return std::vector<qint64>(ids.begin(), ids.end());
}

std::optional<std::vector<QString>> simSeenChannelUids(const SimScope &scope)
{
    const std::optional<std::vector<qint64>> devices = simSeenDeviceIds(scope);
    // Passes "no limit" on as it is, so that it does not turn into an empty list of uids.
    if (!devices)
        return std::nullopt;
    std::vector<QString> uids;
    for (const qint64 device : *devices) {
        // Each device's channels come from the index, so the channel table is not walked once per
        // device.
        for (const TelvarChannel *c : simChannelsOfDevice(scope.store(), int(device)))
            uids.push_back(QString::fromStdString(c->get_channel_uid()));
    }
    return uids;
}

// Leaves the condition alone for a scope without limits. Otherwise, with devices 3, 12 and 20
// seen, an unset condition becomes all three, and one naming 3, 9 and 12 becomes 3 and 12. If none
// of the named devices is seen, the condition ends up as an empty list, not unset.
void simNarrowToSeenDevices(const SimScope &scope, std::optional<std::vector<qint64>> &devices)
{
    std::optional<std::vector<qint64>> seen = simSeenDeviceIds(scope);
    if (!seen)
        return;
    if (devices) {
        const std::set<qint64> seenSet(seen->begin(), seen->end());
        // The seen ids are in the set by now, so the list is emptied and reused for the result,
        // which keeps the order of the caller's list.
        seen->clear();
        for (const qint64 d : *devices) {
            if (seenSet.count(d))
                seen->push_back(d);
        }
    }
    devices = std::move(seen);
}

void simNarrowToSeenChannels(const SimScope &scope, std::optional<std::vector<QString>> &channels)
{
    if (scope.seesEverything())
        return;
    if (channels) {
        std::vector<QString> kept;
        for (const QString &uid : *channels) {
            // Asks the scope about each named uid, where 0 means it may be seen. This avoids
            // listing every visible channel just to test a few names.
            if (scope.channel(uid.toStdString()) == 0)
                kept.push_back(uid);
        }
        channels = std::move(kept);
        return;
    }
    // Cannot come back unset here, since a scope that sees everything has already returned above.
    channels = simSeenChannelUids(scope);
}

// Finds the id in the index, then the device in its table; an unknown uid gives null.
const TelvarDevice *simDeviceByUid(SimStore &store, const std::string &uid)
{
    const DeviceIndex &index = deviceIndex(store);
    const auto it = index.byUid.find(uid);
    return it == index.byUid.end() ? nullptr : store.table<TelvarDevice>(simcollection::kDevice).find(it->second);
}

// Gives pointers to the stored channels where simShownChannelsOf gives copies with their map
// places. A device without channels, or an unknown id, gives an empty list.
std::vector<const TelvarChannel *> simChannelsOfDevice(SimStore &store, int deviceId)
{
    std::vector<const TelvarChannel *> out;
    const ChannelIndex &index = channelIndex(store);
    const auto it = index.byDevice.find(deviceId);
    if (it == index.byDevice.end())
        return out;
    const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
    for (const int id : it->second) {
        if (const TelvarChannel *c = channels.find(id))
            out.push_back(c);
    }
    return out;
}

/*
 * Supports copying one door's settings to others: doorOf turns tree nodes into doors, typesOf and
 * targetsOf give the groups and targets for a set request, and failedDoors reads its answer. A
 * request covers one DoorKind, so mixed doors are split by kind. Devices and channels are reached
 * through a DoorLookup, which keeps doorOf independent of where they are stored.
 */
#include "access/settings/doorcopy.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <memory>
#include <unordered_map>

namespace doorcopy {

DoorLookup clientCache()
{
    DoorLookup l;
    l.channel = [](int id) -> const TelvarChannel * { return SessionDevices::getChannelById(id); };
    l.device = [](int id) -> const TelvarDevice * { return SessionDevices::getDevicesById(id); };
    return l;
}

DoorLookup indexedClientCache()
{
    // A tree of many doors asks for each of them: the cache's own lookup by
    // id walks every channel.
    auto byId = std::make_shared<std::unordered_map<int, const TelvarChannel *>>();
    const auto &channels = SessionDevices::curUserChannels();
    size_t count = 0;
    for (const auto &entry : channels)
        count += entry.second.size();
    byId->reserve(count);
    // The map holds addresses of the channels, not copies, so the lookup is good only while those
    // objects live; build a new one after the channel list changes. For a repeated id, emplace
    // keeps the first channel.
    for (const auto &entry : channels)
        for (const TelvarChannel &c : entry.second)
            byId->emplace(c.get_id(), &c);
    DoorLookup l;
    // Capturing the shared pointer by value keeps the map alive after this function returns, and
    // copies of the lookup share it.
    l.channel = [byId](int id) -> const TelvarChannel * {
        const auto it = byId->find(id);
        return it == byId->end() ? nullptr : it->second;
    };
    l.device = [](int id) -> const TelvarDevice * { return SessionDevices::getDevicesById(id); };
    return l;
}

std::optional<DoorRef> doorOf(const NODE &node, const DoorLookup &lookup)
{
    const TelvarChannel *channel = nullptr;
    const TelvarDevice *device = nullptr;
    if (node.type == NodeTypeChannel || node.type == NodeTypeCamera) {
        // An unset lookup function or an unknown id leaves the pointers null, and the node then
        // counts as no door.
        channel = lookup.channel ? lookup.channel(node.id) : nullptr;
        device = channel && lookup.device ? lookup.device(channel->get_device_id()) : nullptr;
    } else if (node.type == NodeTypeDevice || node.type == NodeTypeRecorder) {
        device = lookup.device ? lookup.device(node.id) : nullptr;
    }
    if (!device)
        return std::nullopt;
    const int type = device->get_device_type_id();
    // For a channel node the device was found through its channel, so channel cannot be null here.
    if (node.type == NodeTypeChannel && DeviceTypeTable::has(type, DeviceCap::Access))
        return DoorRef{DoorKind::ControllerDoor, device->get_id(), channel->get_channel_uid()};
    // A camera node can match too: its channel leads to the face panel, and the door gets the
    // device's uid, not the channel's.
    if (node.type != NodeTypeChannel && DeviceTypeTable::has(type, DeviceCap::FacePanel))
        return DoorRef{DoorKind::FacePanel, device->get_id(), device->get_device_uid()};
    return std::nullopt;
}

// No choice adds DoorName, so a copy leaves each target its own name.
std::vector<int> typesOf(const Groups &g, DoorKind kind)
{
    using namespace accessconfig;
    if (kind == DoorKind::FacePanel)
        return g.facePanel ? std::vector<int>{FacePanelAccess} : std::vector<int>{};
    std::vector<int> types;
    if (g.openDoor)
        types.push_back(OpenDoor);
    if (g.relayWorkMode)
        types.push_back(RelayWorkMode);
    if (g.exitSwitch)
        types.push_back(ExitSwitch);
    if (g.cardReader)
        types.push_back(CardReader);
    if (g.alarms)
        types.insert(types.end(), {UnregisteredCard, DoorMagnetic, Duress});
    return types;
}

// Keeps the order of doors. failedDoors pairs targets and names by index, so the names must be
// filtered the same way.
std::vector<ST_MSGACConfigsDevice> targetsOf(const std::vector<DoorRef> &doors, DoorKind kind)
{
    std::vector<ST_MSGACConfigsDevice> targets;
    for (const DoorRef &d : doors) {
        if (d.kind != kind)
            continue;
        ST_MSGACConfigsDevice t;
        t.deviceId = d.deviceId;
        t.uid = d.uid;
        t.result = -1;
        targets.push_back(t);
    }
    return targets;
}

QStringList failedDoors(const std::vector<ST_MSGACConfigsDevice> &sent, const QStringList &names,
                        const TelvarSetAccessControlConfigsResponseMessage &answer)
{
    QStringList failed;
    const std::vector<ST_MSGACConfigsDevice> &results = answer.get_configsDevice();
    for (size_t i = 0; i < sent.size(); ++i) {
        // The answer lists the targets in the request's order.
        const bool stored = i < results.size() && results[i].get_deviceId() == sent[i].get_deviceId()
                && results[i].get_uid() == sent[i].get_uid() && results[i].get_result() == 0;
        // Falls back to the uid when there is no name at that index.
        if (!stored)
            failed << names.value(int(i), QString::fromStdString(sent[i].get_uid()));
    }
    return failed;
}

} // namespace doorcopy

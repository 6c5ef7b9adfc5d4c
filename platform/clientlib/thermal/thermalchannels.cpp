/*
 * Picks the channels that measure temperature out of the signed-in user's cached devices. The
 * device type decides whether its channels are judged one by one or the device as a whole. The
 * result holds copies, so later changes of the cache do not show in it.
 */
#include "clientlib/thermal/thermalchannels.h"

#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

namespace ThermalChannels {

std::map<int, std::vector<TelvarChannel>> getCurUserThermalChannels()
{
    const std::map<int, std::vector<TelvarChannel>> &channels = SessionDevices::curUserChannels();
    std::map<int, std::vector<TelvarChannel>> kept;
    // Going by the device list drops cached channels whose device is not in it, and gives the type
    // needed below.
    for (const TelvarDevice &device : SessionDevices::getCurUserDevices()) {
        const auto it = channels.find(device.get_id());
        if (it == channels.end() || it->second.empty())
            continue;
        const int type = device.get_device_type_id();
        std::vector<TelvarChannel> list;
        if (DeviceTypeTable::has(type, DeviceCap::ChannelKinds)) {
            for (const TelvarChannel &c : it->second)
                if (DeviceTypes::isThermoDetectorDevice(c.get_channel_type_id()))
                    list.push_back(c);
        } else if (DeviceTypes::isThermoDetectorDevice(type)) {
            // front() exists here, since devices without channels were skipped above.
            list.push_back(it->second.front());
        }
        // A device with no matching channel gets no key, so no list in the result is empty.
        if (!list.empty())
            kept.emplace(device.get_id(), std::move(list));
    }
    return kept;
}

} // namespace ThermalChannels

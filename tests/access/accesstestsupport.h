#pragma once

// What the access tests read of the signed-in client's cache: a demo device
// by its name and its doors (channels).

#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "sdk/daxsdk.h"

#include <vector>

namespace accesstest {

// The cached device of that name, null when the cache has none.
inline const TelvarDevice *device(const char *name)
{
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name() == name)
            return SessionDevices::getDevicesById(d.get_id());
    }
    return nullptr;
}

// The device's channels in the cache's order; none for an unknown device.
inline std::vector<TelvarChannel> doors(const char *name)
{
    const TelvarDevice *d = device(name);
    if (!d)
        return {};
    const auto channels = SessionDevices::getCurUserChannels();
    const auto it = channels.find(d->get_id());
    return it == channels.end() ? std::vector<TelvarChannel>() : it->second;
}

// Every device and channel the user of a raw handle sees, each channel with
// its device's id; false when the server refused the list.
inline bool rawDevicesAndChannels(int handle, std::vector<TelvarDevice> &devices, std::vector<TelvarChannel> &channels)
{
    TelvarGetUserChannelRequestMessage request;
    request.set_page_no(1);
    request.set_page_size(1000);
    request.set_flag(1);
    TelvarGetUserChannelResponseMessage response;
    if (DAX_SendReqAndRecvResp(handle, request, response) != 0)
        return false;
    devices = response.get_devices();
    channels.clear();
    for (const auto &entry : response.get_channels()) {
        for (TelvarChannel c : entry.second) {
            c.set_device_id(entry.first);
            channels.push_back(c);
        }
    }
    return true;
}

} // namespace accesstest

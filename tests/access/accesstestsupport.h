#pragma once

// What the access tests read of the signed-in client's cache: a demo device
// by its name and its doors (channels).

#include "clientlib/core/daxclient.h"
#include "dm/devicerecords.h"

#include <vector>

namespace accesstest {

// The cached device of that name, null when the cache has none.
inline const TelvarDevice *device(const char *name)
{
    DaxClient *client = DaxClient::instance();
    for (const TelvarDevice &d : client->getCurUserDevices()) {
        if (d.get_device_name() == name)
            return client->getDevicesById(d.get_id());
    }
    return nullptr;
}

// The device's channels in the cache's order; none for an unknown device.
inline std::vector<TelvarChannel> doors(const char *name)
{
    const TelvarDevice *d = device(name);
    if (!d)
        return {};
    const auto channels = DaxClient::instance()->getCurUserChannels();
    const auto it = channels.find(d->get_id());
    return it == channels.end() ? std::vector<TelvarChannel>() : it->second;
}

} // namespace accesstest

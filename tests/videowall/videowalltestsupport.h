#pragma once

// What the wall's tests share: a channel of a demo device by its number, as
// the client's cache holds it (the outlets of a decoder, channel 1 of a camera).

#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"

#include <vector>

namespace videowalltest {

inline TelvarChannel *demoChannel(const char *device, int number)
{
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        std::vector<TelvarChannel> channels;
        if (d.get_device_name() != device || !SessionDevices::getChannelsByDeviceId(d.get_id(), channels))
            continue;
        for (const TelvarChannel &c : channels) {
            if (c.get_channel_number() == number)
                return SessionDevices::getChannelById(c.get_id());
        }
    }
    return nullptr;
}

} // namespace videowalltest

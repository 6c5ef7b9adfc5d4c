#include "devconfig/devconfigkind.h"

#include "clientlib/core/daxclient.h"
#include "dm/devicerecords.h"

namespace devconfig {

int configKind(const NODE &node, const TelvarDevice &device, const TelvarChannel *channel)
{
    const int type = device.get_device_type_id();
    if (type == 121)
        return KindAlarmHost;
    if (type == 7 || (channel && DaxClient::isDecoderChannel(channel->get_channel_type_id())))
        return KindDecoder;
    if (type == 124)
        return KindAccess;
    if (DaxClient::isNVROrDVRDeviceType(type))
        return KindRecorder;
    if (channel)
        return KindChannelTabs;
    if (type == 13 || type == 14)
        return KindChannelTabs;
    // A device with several video channels is set up channel by channel, as
    // a recorder is.
    if (node.type == NodeTypeRecorder)
        return KindRecorder;
    return KindNone;
}

bool hiddenInTree(const NODE &node, const TelvarDevice *device)
{
    return device && device->get_device_type_id() == 124 && node.uid.split(QLatin1Char('#')).size() != 2;
}

} // namespace devconfig

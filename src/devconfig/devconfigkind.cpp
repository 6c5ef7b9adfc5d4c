#include "devconfig/devconfigkind.h"

#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

namespace devconfig {

int configKind(const NODE &node, const TelvarDevice &device, const TelvarChannel *channel)
{
    const DeviceTypeFacts &type = DeviceTypeTable::facts(device.get_device_type_id());
    switch (type.configHost) {
    case DeviceConfigHost::AlarmHost:
        return KindAlarmHost;
    case DeviceConfigHost::Decoder:
        return KindDecoder;
    default:
        break;
    }
    // A decoder's outlet opens its decoder's page.
    if (channel && DeviceTypeTable::facts(channel->get_channel_type_id()).configHost == DeviceConfigHost::Decoder)
        return KindDecoder;
    if (type.configHost == DeviceConfigHost::Access)
        return KindAccess;
    if (type.configHost == DeviceConfigHost::Recorder)
        return KindRecorder;
    if (channel)
        return KindChannelTabs;
    // A device whose own settings are tabs of the channel tab host.
    if (*type.deviceTabs)
        return KindChannelTabs;
    // A device with several video channels is set up channel by channel, as
    // a recorder is.
    if (node.type == NodeTypeRecorder)
        return KindRecorder;
    return KindNone;
}

bool hiddenInTree(const NODE &node, const TelvarDevice *device)
{
    return device && DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Access)
           && node.uid.split(QLatin1Char('#')).size() != 2;
}

} // namespace devconfig

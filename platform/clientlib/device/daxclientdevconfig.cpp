// What the device configuration page asks of the client singleton: tests on
// device type codes (the device-type table's capabilities) and channel UIDs,
// and local updates after a rename.

#include "clientlib/core/daxclient.h"
#include "clientlib/core/private/daxclient_p.h"
#include "dm/devicetypetable.h"

#include <QtCore/QStringList>

bool DaxClient::isNVROrDVRDeviceType(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::Recorder);
}

bool DaxClient::isMultiObjectDevice(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::MultiObject);
}

// Plate cameras that take no faces (a face and plate camera detects faces too).
bool DaxClient::isVehicleDevice(int typeCode)
{
    const DeviceTypeFacts &type = DeviceTypeTable::facts(typeCode);
    return type.has(DeviceCap::Plate) && !type.has(DeviceCap::Face);
}

bool DaxClient::isThermoDetectorDevice(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::Thermal);
}

std::map<int, std::vector<TelvarChannel>> DaxClient::getCurUserThermalChannels() const
{
    const std::map<int, std::vector<TelvarChannel>> &channels = curUserChannels();
    std::map<int, std::vector<TelvarChannel>> kept;
    for (const TelvarDevice &device : getCurUserDevices()) {
        const auto it = channels.find(device.get_id());
        if (it == channels.end() || it->second.empty())
            continue;
        const int type = device.get_device_type_id();
        std::vector<TelvarChannel> list;
        if (DeviceTypeTable::has(type, DeviceCap::ChannelKinds)) {
            for (const TelvarChannel &c : it->second)
                if (isThermoDetectorDevice(c.get_channel_type_id()))
                    list.push_back(c);
        } else if (isThermoDetectorDevice(type)) {
            list.push_back(it->second.front());
        }
        if (!list.empty())
            kept.emplace(device.get_id(), std::move(list));
    }
    return kept;
}

bool DaxClient::parseChannelUID(const QString &uid, QString &rest, int &number)
{
    rest.clear();
    number = 0;
    const int hash = uid.lastIndexOf(QLatin1Char('#'));
    if (hash <= 0)
        return false;
    bool ok = false;
    const int n = uid.mid(hash + 1).toInt(&ok);
    if (!ok || n < 0)
        return false;
    rest = uid.left(hash);
    number = n;
    return true;
}

bool DaxClient::updateDeviceOfCurUser(const TelvarDevice &device)
{
    TelvarDevice *cached = d->devices.deviceById(device.get_id());
    if (!cached)
        return false;
    *cached = device;
    Q_EMIT signalDeviceInfoChanged(device, TelvarOperatorModify);
    return true;
}

bool DaxClient::updateChannelOfCurUser(const TelvarChannel &channel)
{
    TelvarChannel *cached = getChannelById(channel.get_id());
    if (!cached)
        return false;
    *cached = channel;
    if (const TelvarDevice *device = getDevicesById(channel.get_device_id()))
        Q_EMIT signalDeviceInfoChanged(*device, TelvarOperatorModify);
    return true;
}

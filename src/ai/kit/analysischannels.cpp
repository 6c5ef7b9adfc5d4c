#include "ai/kit/analysischannels.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"

#include <QtCore/QStringList>

std::vector<TelvarChannel> AnalysisChannels::ofShowType(int showType, KindTest isKind)
{
    std::vector<TelvarChannel> out;
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, showType);
    for (const TelvarDevice &device : devices) {
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(device.get_id(), channels);
        const bool recorder = DeviceTypes::isNVROrDVRDeviceType(device.get_device_type_id());
        for (const TelvarChannel &c : channels)
            if (isKind(recorder ? c.get_channel_type_id() : device.get_device_type_id()))
                out.push_back(c);
    }
    return out;
}

std::vector<TelvarChannel> AnalysisChannels::ofDevice(const TelvarDevice &device, KindTest isKind)
{
    std::vector<TelvarChannel> out;
    std::vector<TelvarChannel> channels;
    SessionDevices::getChannelsByDeviceId(device.get_id(), channels);
    const bool deviceIsKind = isKind(device.get_device_type_id());
    for (const TelvarChannel &c : channels)
        if (deviceIsKind || isKind(c.get_channel_type_id()))
            out.push_back(c);
    return out;
}

std::vector<std::pair<std::string, int>> AnalysisChannels::onRecorders(const QStringList &channelUids)
{
    std::vector<std::pair<std::string, int>> out;
    for (const QString &uid : channelUids) {
        QString deviceUid;
        int number = 0;
        if (!SessionDevices::parseChannelUID(uid, deviceUid, number))
            continue;
        const TelvarDevice *device = SessionDevices::getDevicesByUid(deviceUid.toStdString());
        if (device && DeviceTypes::isNVROrDVRDeviceType(device->get_device_type_id()))
            out.emplace_back(uid.toStdString(), device->get_ai_detect());
    }
    return out;
}

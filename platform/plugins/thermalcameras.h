#pragma once

// The thermal cameras (DeviceCap::Thermal) the signed-in user sees, as the
// thermal page libraries list them: by name, each with its thermal channel
// (number 1) and its visible-light channel (number 2; 0 when it has none).

#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QString>

#include <algorithm>
#include <vector>

struct ThermalCamera
{
    int deviceId = 0;
    QString deviceUid;
    QString name;
    bool online = false;
    int thermalChannel = 0;
    int visibleChannel = 0;
};

// The camera's channels; a device of another type has none.
inline ThermalCamera thermalCameraOf(const TelvarDevice &device,
                                     const std::map<int, std::vector<TelvarChannel>> &channels)
{
    ThermalCamera camera;
    if (!DeviceTypeTable::has(device.get_device_type_id(), DeviceCap::Thermal))
        return camera;
    camera.deviceId = device.get_id();
    camera.deviceUid = QString::fromStdString(device.get_device_uid());
    camera.name = QString::fromStdString(device.get_device_name());
    camera.online = device.get_device_state() == 1;
    const auto it = channels.find(device.get_id());
    if (it == channels.end())
        return camera;
    for (const TelvarChannel &c : it->second) {
        if (c.get_channel_number() == 1)
            camera.thermalChannel = c.get_id();
        else if (c.get_channel_number() == 2)
            camera.visibleChannel = c.get_id();
    }
    return camera;
}

// Those with a thermal channel, by name.
inline std::vector<ThermalCamera> thermalCameras()
{
    const auto channels = SessionDevices::getCurUserChannels();
    std::vector<ThermalCamera> cameras;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        ThermalCamera camera = thermalCameraOf(d, channels);
        if (camera.thermalChannel > 0)
            cameras.push_back(std::move(camera));
    }
    std::sort(cameras.begin(), cameras.end(),
              [](const ThermalCamera &a, const ThermalCamera &b) { return a.name < b.name; });
    return cameras;
}

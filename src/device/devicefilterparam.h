#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

// The device list's filter. -99999 and an empty name leave a condition out.
struct DeviceFilterParam
{
    int deviceType = -99999;  // a TelvarDeviceType::id
    int onlineState = -99999; // 1 online, 0 offline, 4 wrong password
    QString deviceName;       // part of the name, 1 to 20 characters

    bool isSet() const { return !deviceName.isEmpty() || deviceType != -99999 || onlineState != -99999; }
};

Q_DECLARE_METATYPE(DeviceFilterParam)

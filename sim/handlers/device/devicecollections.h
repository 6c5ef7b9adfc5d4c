#pragma once

// The collection names of the device area alone, for code that reads a collection
// by name and needs none of the area's records or calls.

#include <QtCore/QString>

namespace simcollection {

inline const QString kDevice = QStringLiteral("device");                    // TelvarDevice
inline const QString kChannel = QStringLiteral("channel");                  // TelvarChannel
inline const QString kDeviceType = QStringLiteral("device_type");           // TelvarDeviceType
inline const QString kProtocol = QStringLiteral("protocol");                // TelvarDeviceProvider
inline const QString kDeviceProbe = QStringLiteral("device_probe");         // SimDeviceProbe
inline const QString kDeviceDiscovery = QStringLiteral("device_discovery"); // SimDiscoverableDevice
inline const QString kDeviceFollowUp = QStringLiteral("device_follow_up");  // SimDeviceFollowUp
inline const QString kDeviceStatus = QStringLiteral("device_status");        // SimDeviceStatusChange
inline const QString kChannelPlace = QStringLiteral("channel_place");       // SimChannelPlace

} // namespace simcollection

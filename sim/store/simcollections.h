#pragma once

// Names of the store's collections, with the record type each one holds.

#include <QtCore/QString>

namespace simcollection {

inline const QString kUser = QStringLiteral("user");                // TelvarUser
inline const QString kRole = QStringLiteral("role");                // TelvarRole
inline const QString kGroup = QStringLiteral("group");              // TelvarGroup (organisations)
inline const QString kServer = QStringLiteral("server");            // TelvarServer
inline const QString kDevice = QStringLiteral("device");            // TelvarDevice
inline const QString kChannel = QStringLiteral("channel");          // TelvarChannel
inline const QString kDeviceType = QStringLiteral("device_type");   // TelvarDeviceType
inline const QString kAlarmType = QStringLiteral("alarm_type");     // TelvarAlarmType

} // namespace simcollection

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
inline const QString kProtocol = QStringLiteral("protocol");        // TelvarDeviceProvider
inline const QString kDomain = QStringLiteral("domain");            // TelvarDomain
inline const QString kDeviceProbe = QStringLiteral("device_probe"); // SimDeviceProbe (simdeviceprobe.h)
inline const QString kDeviceDiscovery = QStringLiteral("device_discovery"); // SimDiscoverableDevice
inline const QString kDeviceFollowUp = QStringLiteral("device_follow_up"); // SimDeviceFollowUp
inline const QString kAlarmType = QStringLiteral("alarm_type");     // TelvarAlarmType
inline const QString kRecord = QStringLiteral("record");            // TelvarRecord (recorded segments)
inline const QString kMap = QStringLiteral("map");                  // TelvarLocalMap
inline const QString kStatistics = QStringLiteral("statistics");    // SimStatisticsFigure (sim/handlers/statistics.cpp)
inline const QString kThermalStrategy = QStringLiteral("thermal_strategy"); // ST_MSGThermalStrategyParamsInfo
inline const QString kThermalSnap = QStringLiteral("thermal_snap"); // TelvarThermalSnap
inline const QString kOperationLog = QStringLiteral("operation_log"); // TelvarOperationLog (audit entries)

} // namespace simcollection

#pragma once

// The collection names of the alarm area alone, for code that reads a collection
// by name and needs none of the area's records or calls.

#include <QtCore/QString>

namespace simcollection {

inline const QString kAlarmType = QStringLiteral("alarm_type");     // TelvarAlarmType
inline const QString kAlarm = QStringLiteral("alarm");              // TelvarAlarmMessage
inline const QString kAlarmRank = QStringLiteral("alarm_rank");     // SimAlarmRank
inline const QString kAlarmDetail = QStringLiteral("alarm_detail"); // SimAlarmDetail
inline const QString kOverTempReason = QStringLiteral("overtemp_reason"); // TelvarOverTemperatureReason

} // namespace simcollection

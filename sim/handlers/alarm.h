#pragma once

// The alarm area: alarm types, and the alarms raised (in demo mode by
// SimEventScheduler).

#include <QtCore/QString>

namespace simcollection {

inline const QString kAlarmType = QStringLiteral("alarm_type"); // TelvarAlarmType
inline const QString kAlarm = QStringLiteral("alarm");          // TelvarAlarmMessage

} // namespace simcollection

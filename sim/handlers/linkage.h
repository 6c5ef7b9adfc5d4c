#pragma once

// The alarm-linkage area: linkage strategies, the mail strategies they name
// and the PTZ presets of channels their preset actions go to.

#include <QtCore/QString>

class SimStore;

namespace simcollection {
inline const QString kLinkageStrategy = QStringLiteral("alarm_linkage_strategy"); // ST_MSGAlarmLinkageStrategy
inline const QString kMailStrategy = QStringLiteral("mail_strategy");             // SimMailStrategy (linkage.cpp)
inline const QString kPtzPresets = QStringLiteral("ptz_presets");                 // SimPtzPresets
} // namespace simcollection

// Whether a mail strategy of that id is stored (what other areas' strategies
// may name).
bool simMailStrategyExists(SimStore &store, int id);

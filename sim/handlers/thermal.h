#pragma once

// The thermal area: snapshot strategies of thermal channels, and snapshots.

#include <QtCore/QString>

namespace simcollection {

inline const QString kThermalStrategy = QStringLiteral("thermal_strategy"); // ST_MSGThermalStrategyParamsInfo
inline const QString kThermalSnap = QStringLiteral("thermal_snap");         // TelvarThermalSnap

} // namespace simcollection

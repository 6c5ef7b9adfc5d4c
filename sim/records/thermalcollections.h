#pragma once

// The collection names of the thermal area alone, for code that reads a collection
// by name and needs none of the area's records or calls.

#include <QtCore/QString>

namespace simcollection {

inline const QString kThermalPolicy = QStringLiteral("thermal_policy"); // SimThermalPolicy
inline const QString kThermalSnap = QStringLiteral("thermal_snap");         // TelvarThermalSnap

} // namespace simcollection

#pragma once

// The map area: electronic maps of organisations.

#include <QtCore/QString>

namespace simcollection {

inline const QString kMap = QStringLiteral("map"); // TelvarLocalMap

} // namespace simcollection

// The demo's GIS root (code "001"); the demo seeds of later areas place
// their cameras on it by longitude and latitude.
inline constexpr int kSimDemoGisRoot = 5;

class SimStore;

// Brings maps and placements stored by an older version to the tree of maps
// (codes below one root, the root its own parent) and placements on picture
// maps to scene coordinates centred on the picture; once per store (meta
// "map.schema"). Runs when the server starts.
void simMigrateMaps(SimStore &store);

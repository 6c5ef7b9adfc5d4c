#pragma once

// What other simulator areas read of the map area: the maps' collection and
// the demo's GIS root, on which later areas' demo seeds place their cameras.

#include <QtCore/QString>

namespace simcollection {

inline const QString kMap = QStringLiteral("map"); // TelvarLocalMap

} // namespace simcollection

// The demo's GIS root (code "001"); the demo seeds of later areas place
// their cameras on it by longitude and latitude.
inline constexpr int kSimDemoGisRoot = 5;

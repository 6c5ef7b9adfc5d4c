#pragma once

// The statistics area: stored daily figures.

#include <QtCore/QString>

namespace simcollection {

inline const QString kStatistics = QStringLiteral("statistics"); // TelvarStatisticsItem

} // namespace simcollection

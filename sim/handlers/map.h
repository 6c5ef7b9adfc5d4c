#pragma once

// The map area: electronic maps of organisations.

#include <QtCore/QString>

namespace simcollection {

inline const QString kMap = QStringLiteral("map"); // TelvarLocalMap

} // namespace simcollection

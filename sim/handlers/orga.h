#pragma once

// The organisation area: the tree of organisations everything else hangs in.

#include <QtCore/QString>

namespace simcollection {

inline const QString kGroup = QStringLiteral("group"); // TelvarGroup

} // namespace simcollection

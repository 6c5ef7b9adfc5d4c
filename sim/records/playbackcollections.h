#pragma once

// The collection names of the playback area alone, for code that reads a collection
// by name and needs none of the area's records or calls.

#include <QtCore/QString>

namespace simcollection {

inline const QString kRecord = QStringLiteral("record"); // TelvarRecord

} // namespace simcollection

#pragma once

// The playback area: recorded segments of channels.

#include <QtCore/QString>

namespace simcollection {

inline const QString kRecord = QStringLiteral("record"); // TelvarRecord

} // namespace simcollection

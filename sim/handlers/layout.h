#pragma once

// The layout area: the saved live-view layouts of each user.

#include <QtCore/QString>

namespace simcollection {

inline const QString kLayout = QStringLiteral("layout"); // TelvarLayout, owned by user_id

} // namespace simcollection

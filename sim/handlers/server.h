#pragma once

// The server area: the platform's servers and their domains.

#include <QtCore/QString>

namespace simcollection {

inline const QString kServer = QStringLiteral("server"); // TelvarServer
inline const QString kDomain = QStringLiteral("domain"); // TelvarDomain

} // namespace simcollection

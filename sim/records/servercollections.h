#pragma once

// The collection names of the server area alone, for code that reads a collection
// by name and needs none of the area's records or calls.

#include <QtCore/QString>

namespace simcollection {

inline const QString kServer = QStringLiteral("server");              // TelvarServer
inline const QString kDomain = QStringLiteral("domain");              // TelvarDomain
inline const QString kServerState = QStringLiteral("server_state");   // SimServerState, keyed by server id
inline const QString kServerFigures = QStringLiteral("server_figures"); // TelvarServerFigures, keyed by server id

} // namespace simcollection

#pragma once

#include <QtCore/QString>

// Paths built from outside data (server names, device names, archive entries)
// go through here so they stay inside their base directory.
namespace SafePath {

// base joined with a relative name that may use '/' or '\\'. Empty when the
// name is empty, absolute, names a drive, or climbs out of base ("../").
QString resolve(const QString &base, const QString &name);

} // namespace SafePath

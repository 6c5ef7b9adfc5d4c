#pragma once

// The library area: face libraries, the temporary library of strangers and
// licence-plate libraries, as far as rights on them are granted. Who holds
// which right is the user area's (usermanage.h).

#include <QtCore/QString>

namespace simcollection {
inline const QString kArchiveGroup = QStringLiteral("archive_group"); // TelvarArchiveGroup
} // namespace simcollection

// The temporary library's code.
inline const char *const kSimTempLibraryCode = "003";

#pragma once

// The store of libraries: face libraries, the temporary library of strangers
// and licence-plate libraries, kept by the AI area (ai.h). Who holds which
// right on them is the user area's (usermanage.h).

#include <QtCore/QString>

namespace simcollection {
inline const QString kArchiveGroup = QStringLiteral("archive_group"); // TelvarArchiveGroup
} // namespace simcollection

// The temporary library's code.
inline const char *const kSimTempLibraryCode = "003";

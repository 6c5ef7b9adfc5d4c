#pragma once

// The operation-log kinds the local settings write (clientlib/core/logkinds.h).

#include "clientlib/core/logkinds.h"

namespace LogKind {
// The local settings saved.
KELVANE_LOG_KIND(SaveLocalSettings, 196, "TK_LogTypeSaveLocalSettings", "TK_LogContentSaveLocalSettings")
} // namespace LogKind

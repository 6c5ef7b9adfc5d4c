#pragma once

// The operation-log kinds the local settings write (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
// The local settings saved.
KELVANE_LOG_KIND(SaveLocalSettings, 196, "TK_LogTypeSaveLocalSettings", "TK_LogContentSaveLocalSettings")
} // namespace LogKind

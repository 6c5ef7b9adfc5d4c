#pragma once

// The operation-log kinds the alarm pages write (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(DeleteOverTempReason, 31, "TK_LogTypeDeleteOverTempReason", "TK_LogContentDeleteOverTempReason")
} // namespace LogKind

#pragma once

// The operation-log kinds the alarm pages write (clientlib/core/logkinds.h).

#include "clientlib/core/logkinds.h"

namespace LogKind {
KELVANE_LOG_KIND(DeleteOverTempReason, 31, "TK_LogTypeDeleteOverTempReason", "TK_LogContentDeleteOverTempReason")
} // namespace LogKind

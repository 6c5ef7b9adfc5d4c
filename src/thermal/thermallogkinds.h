#pragma once

// The operation-log kinds the thermal pages and the thermal tab write
// (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(SetThermal, 43, "TK_LogTypeSetThermal", "TK_LogContentSetThermal")
KELVANE_LOG_KIND(CopyThermalSnapPolicy, 113, "TK_LogTypeCopyThermalSnapPolicy", "TK_LogContentCopyThermalSnapPolicy")
KELVANE_LOG_KIND(SetThermalSnapPolicy, 114, "TK_LogTypeSetThermalSnapPolicy", "TK_LogContentSetThermalSnapPolicy")
KELVANE_LOG_KIND(SetScreeningStrategies, 111, "TK_LogTypeSetScreeningStrategies", "TK_LogContentSetScreeningStrategies")
} // namespace LogKind

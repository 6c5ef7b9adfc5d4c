#pragma once

// The operation-log kinds the thermal pages write (clientlib/core/logkinds.h).

#include "clientlib/core/logkinds.h"

namespace LogKind {
KELVANE_LOG_KIND(CopyThermalSnapPolicy, 113, "TK_LogTypeCopyThermalSnapPolicy", "TK_LogContentCopyThermalSnapPolicy")
KELVANE_LOG_KIND(SetThermalSnapPolicy, 114, "TK_LogTypeSetThermalSnapPolicy", "TK_LogContentSetThermalSnapPolicy")
} // namespace LogKind

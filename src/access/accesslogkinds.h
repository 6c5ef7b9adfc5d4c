#pragma once

// The operation-log kinds the access-control pages write (clientlib/core/logkinds.h).

#include "clientlib/core/logkinds.h"

namespace LogKind {
KELVANE_LOG_KIND(CopyDoorParam, 115, "TK_LogTypeCopyDoorParam", "TK_LogContentCopyDoorParam")
KELVANE_LOG_KIND(SetDoorParam, 116, "TK_LogTypeSetDoorParam", "TK_LogContentSetDoorParam")
} // namespace LogKind

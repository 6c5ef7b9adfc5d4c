#pragma once

// The operation-log kinds the live view writes (its layouts) (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(AddLayout, 52, "TK_LogTypeAddLayout", "TK_LogContentAddLayout")
KELVANE_LOG_KIND(DeleteLayout, 53, "TK_LogTypeDeleteLayout", "TK_LogContentDeleteLayout")
KELVANE_LOG_KIND(ModifyLayout, 54, "TK_LogTypeModifyLayout", "TK_LogContentModifyLayout")
} // namespace LogKind

#pragma once

// The operation-log kinds device management writes (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(DeleteDevice, 12, "TK_LogTypeDeleteDevice", "TK_LogContentDeleteDevice")
KELVANE_LOG_KIND(AddDevice, 13, "TK_AddDevice", "TK_LogContentAddDevice")
KELVANE_LOG_KIND(ModifyDevice, 14, "TK_ModifyDevice", "TK_LogContentModifyDevice")
} // namespace LogKind

#pragma once

// The operation-log kinds the shared person editor writes (clientlib/core/logkinds.h).

#include "clientlib/core/logkinds.h"

namespace LogKind {
KELVANE_LOG_KIND(AddPerson, 147, "TK_LogTypeAddPerson", "TK_LogContentAddPerson")
} // namespace LogKind

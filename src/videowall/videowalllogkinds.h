#pragma once

// The operation-log kinds the video wall writes (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(SetVideoWall, 58, "TK_LogTypeSetVideoWall", "TK_LogContentSetVideoWall")
} // namespace LogKind

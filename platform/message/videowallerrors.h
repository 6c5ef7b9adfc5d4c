#pragma once

// Error codes of the video walls (message/telvarerrorcode.h says how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
// A decoder under the window has no free window, or cannot split it that far.
TELVAR_ERROR(DecoderNoFreeWindow, -7814, "TK_OpenWindowOverMaxFail")
} // namespace TelvarError

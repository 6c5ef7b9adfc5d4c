#pragma once

// Error codes of the alarms (message/telvarerrorcode.h says
// how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(OverTempReasonInUse, -6320, "TK_OverReasonTypeUsing")  // processed alarms name the reason type
} // namespace TelvarError

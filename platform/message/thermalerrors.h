#pragma once

// Error codes of the thermal cameras' temperature history (message/telvarerrorcode.h says
// how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(ThermalNoArea, -24, "TK_NoThermalArea")  // the channel measures no area
TELVAR_ERROR(ThermalSearchExpired, -7032, "TK_SearchExpired")  // a recorder search id unknown or idle too long
} // namespace TelvarError

#pragma once

// Error codes of people counting (message/telvarerrorcode.h says
// how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(RegionLimit, -6261, "TK_RegionLimitReached")  // an add when the server holds its greatest number of areas
TELVAR_ERROR(RegionMinimum, -6262, "TK_RegionMinimumReached")  // a delete when the server holds its least number of areas
TELVAR_ERROR(RegionNameTaken, -6263, "TK_RegionNameTaken")  // another area has that name
TELVAR_ERROR(FacePanelInOtherRegion, -6266, "TK_FacePanelInOtherRegion")  // a face-panel terminal counts for one area only
} // namespace TelvarError

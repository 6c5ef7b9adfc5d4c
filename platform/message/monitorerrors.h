#pragma once

// Error codes of the integrated monitoring screen (message/telvarerrorcode.h
// says how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(MonitorTooManyGroups, -6701, "TK_MonitorTooManyGroups")  // an attendance request naming more than 100 person groups
} // namespace TelvarError

#pragma once

// The operation-log kinds attendance writes (clientlib/core/logkinds.h).

#include "clientlib/core/logkinds.h"

namespace LogKind {
KELVANE_LOG_KIND(AddAttendanceTimeRule, 161, "TK_LogTypeAddAttendanceTimeRule", "TK_LogContentAddAttendanceTimeRule")
KELVANE_LOG_KIND(DeleteAttendanceTimeRule, 162, "TK_LogTypeDeleteAttendanceTimeRule", "TK_LogContentDeleteAttendanceTimeRule")
KELVANE_LOG_KIND(ModifyAttendanceTimeRule, 163, "TK_LogTypeModifyAttendanceTimeRule", "TK_LogContentModifyAttendanceTimeRule")
} // namespace LogKind

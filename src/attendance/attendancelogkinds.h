#pragma once

// The operation-log kinds attendance writes (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(SaveAttendanceGroupSchedule, 94, "TK_LogTypeSaveAttendanceGroupSchedule", "TK_LogContentSaveAttendanceGroupSchedule")
KELVANE_LOG_KIND(AddAttendanceTempSchedule, 95, "TK_LogTypeAddAttendanceTempSchedule", "TK_LogContentAddAttendanceTempSchedule")
KELVANE_LOG_KIND(DeleteAttendanceTempSchedule, 96, "TK_LogTypeDeleteAttendanceTempSchedule", "TK_LogContentDeleteAttendanceTempSchedule")
KELVANE_LOG_KIND(ModifyAttendanceTempSchedule, 97, "TK_LogTypeModifyAttendanceTempSchedule", "TK_LogContentModifyAttendanceTempSchedule")
KELVANE_LOG_KIND(AddAttendancePushRule, 104, "TK_LogTypeAddAttendancePushRule", "TK_LogContentAddAttendancePushRule")
KELVANE_LOG_KIND(ModifyAttendancePushRule, 106, "TK_LogTypeModifyAttendancePushRule", "TK_LogContentModifyAttendancePushRule")
KELVANE_LOG_KIND(SaveAttendancePersonMailPush, 107, "TK_LogTypeSaveAttendancePersonMailPush", "TK_LogContentSaveAttendancePersonMailPush")
KELVANE_LOG_KIND(AddAttendanceMailRule, 108, "TK_LogTypeAddAttendanceMailRule", "TK_LogContentAddAttendanceMailRule")
KELVANE_LOG_KIND(DeleteAttendanceMailRule, 109, "TK_LogTypeDeleteAttendanceMailRule", "TK_LogContentDeleteAttendanceMailRule")
KELVANE_LOG_KIND(ModifyAttendanceMailRule, 110, "TK_LogTypeModifyAttendanceMailRule", "TK_LogContentModifyAttendanceMailRule")
KELVANE_LOG_KIND(AddAttendanceShift, 158, "TK_LogTypeAddAttendanceShift", "TK_LogContentAddAttendanceShift")
KELVANE_LOG_KIND(DeleteAttendanceShift, 159, "TK_LogTypeDeleteAttendanceShift", "TK_LogContentDeleteAttendanceShift")
KELVANE_LOG_KIND(ModifyAttendanceShift, 160, "TK_LogTypeModifyAttendanceShift", "TK_LogContentModifyAttendanceShift")
KELVANE_LOG_KIND(AddAttendanceTimeRule, 161, "TK_LogTypeAddAttendanceTimeRule", "TK_LogContentAddAttendanceTimeRule")
KELVANE_LOG_KIND(DeleteAttendanceTimeRule, 162, "TK_LogTypeDeleteAttendanceTimeRule", "TK_LogContentDeleteAttendanceTimeRule")
KELVANE_LOG_KIND(ModifyAttendanceTimeRule, 163, "TK_LogTypeModifyAttendanceTimeRule", "TK_LogContentModifyAttendanceTimeRule")
KELVANE_LOG_KIND(SaveAttendanceGroupMembers, 91, "TK_LogTypeSaveAttendanceGroupMembers", "TK_LogContentSaveAttendanceGroupMembers")
KELVANE_LOG_KIND(AddAttendancePoint, 98, "TK_LogTypeAddAttendancePoint", "TK_LogContentAddAttendancePoint")
KELVANE_LOG_KIND(DeleteAttendancePoint, 99, "TK_LogTypeDeleteAttendancePoint", "TK_LogContentDeleteAttendancePoint")
KELVANE_LOG_KIND(ModifyAttendancePoint, 100, "TK_LogTypeModifyAttendancePoint", "TK_LogContentModifyAttendancePoint")
KELVANE_LOG_KIND(AddAttendanceHoliday, 101, "TK_LogTypeAddAttendanceHoliday", "TK_LogContentAddAttendanceHoliday")
KELVANE_LOG_KIND(DeleteAttendanceHoliday, 102, "TK_LogTypeDeleteAttendanceHoliday", "TK_LogContentDeleteAttendanceHoliday")
KELVANE_LOG_KIND(ModifyAttendanceHoliday, 103, "TK_LogTypeModifyAttendanceHoliday", "TK_LogContentModifyAttendanceHoliday")
KELVANE_LOG_KIND(DeleteAttendancePushRule, 105, "TK_LogTypeDeleteAttendancePushRule", "TK_LogContentDeleteAttendancePushRule")
KELVANE_LOG_KIND(AddAttendanceGroup, 135, "TK_LogTypeAddAttendanceGroup", "TK_LogContentAddAttendanceGroup")
KELVANE_LOG_KIND(DeleteAttendanceGroup, 136, "TK_LogTypeDeleteAttendanceGroup", "TK_LogContentDeleteAttendanceGroup")
KELVANE_LOG_KIND(RenameAttendanceGroup, 137, "TK_LogTypeRenameAttendanceGroup", "TK_LogContentRenameAttendanceGroup")
} // namespace LogKind

#pragma once

// The operation-log kinds the alarm-host pages write (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(AddAlarmHostChild, 202, "TK_LogTypeAddAlarmHostChild", "TK_LogContentAddAlarmHostChild")
KELVANE_LOG_KIND(ModifyAlarmHostChild, 203, "TK_LogTypeModifyAlarmHostChild", "TK_LogContentModifyAlarmHostChild")
KELVANE_LOG_KIND(DeleteAlarmHostChild, 204, "TK_LogTypeDeleteAlarmHostChild", "TK_LogContentDeleteAlarmHostChild")
KELVANE_LOG_KIND(SetAlarmHostParams, 205, "TK_LogTypeSetAlarmHostParams", "TK_LogContentSetAlarmHostParams")
KELVANE_LOG_KIND(ArmAlarmHost, 206, "TK_LogTypeArmAlarmHost", "TK_LogContentArmAlarmHost")
KELVANE_LOG_KIND(DisarmAlarmHost, 207, "TK_LogTypeDisarmAlarmHost", "TK_LogContentDisarmAlarmHost")
} // namespace LogKind

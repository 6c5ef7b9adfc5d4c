#pragma once

// The operation-log kinds the access-control pages write (clientlib/core/logkinds.h).

#include "clientlib/core/logkinds.h"

namespace LogKind {
KELVANE_LOG_KIND(CopyDoorParam, 115, "TK_LogTypeCopyDoorParam", "TK_LogContentCopyDoorParam")
KELVANE_LOG_KIND(SetDoorParam, 116, "TK_LogTypeSetDoorParam", "TK_LogContentSetDoorParam")
KELVANE_LOG_KIND(AddAccessGroup, 117, "TK_LogTypeAddAccessGroup", "TK_LogContentAddAccessGroup")
KELVANE_LOG_KIND(DeleteAccessGroups, 118, "TK_LogTypeDeleteAccessGroups", "TK_LogContentDeleteAccessGroups")
KELVANE_LOG_KIND(ChangeAccessGroup, 119, "TK_LogTypeChangeAccessGroup", "TK_LogContentChangeAccessGroup")
KELVANE_LOG_KIND(CheckControllerTime, 129, "TK_LogTypeCheckControllerTime", "TK_LogContentCheckControllerTime")
KELVANE_LOG_KIND(AdjustControllerTime, 130, "TK_LogTypeAdjustControllerTime", "TK_LogContentAdjustControllerTime")
KELVANE_LOG_KIND(UploadToController, 131, "TK_LogTypeUploadToController", "TK_LogContentUploadToController")
} // namespace LogKind

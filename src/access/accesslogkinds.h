#pragma once

// The operation-log kinds the access-control pages write (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(CopyDoorParam, 115, "TK_LogTypeCopyDoorParam", "TK_LogContentCopyDoorParam")
KELVANE_LOG_KIND(SetDoorParam, 116, "TK_LogTypeSetDoorParam", "TK_LogContentSetDoorParam")
KELVANE_LOG_KIND(AddAccessGroup, 117, "TK_LogTypeAddAccessGroup", "TK_LogContentAddAccessGroup")
KELVANE_LOG_KIND(DeleteAccessGroups, 118, "TK_LogTypeDeleteAccessGroups", "TK_LogContentDeleteAccessGroups")
KELVANE_LOG_KIND(ChangeAccessGroup, 119, "TK_LogTypeChangeAccessGroup", "TK_LogContentChangeAccessGroup")
KELVANE_LOG_KIND(AddOpenDoorTime, 120, "TK_LogTypeAddOpenDoorTime", "TK_LogContentAddOpenDoorTime")
KELVANE_LOG_KIND(DeleteOpenDoorTime, 121, "TK_LogTypeDeleteOpenDoorTime", "TK_LogContentDeleteOpenDoorTime")
KELVANE_LOG_KIND(ModifyOpenDoorTime, 122, "TK_LogTypeModifyOpenDoorTime", "TK_LogContentModifyOpenDoorTime")
KELVANE_LOG_KIND(AddOpenDoorPassword, 123, "TK_LogTypeAddOpenDoorPassword", "TK_LogContentAddOpenDoorPassword")
KELVANE_LOG_KIND(DeleteOpenDoorPassword, 124, "TK_LogTypeDeleteOpenDoorPassword", "TK_LogContentDeleteOpenDoorPassword")
KELVANE_LOG_KIND(SaveOpenDoorPasswordDoors, 125, "TK_LogTypeSaveOpenDoorPasswordDoors", "TK_LogContentSaveOpenDoorPasswordDoors")
KELVANE_LOG_KIND(AddInOutPolicy, 126, "TK_LogTypeAddInOutPolicy", "TK_LogContentAddInOutPolicy")
KELVANE_LOG_KIND(DeleteInOutPolicy, 127, "TK_LogTypeDeleteInOutPolicy", "TK_LogContentDeleteInOutPolicy")
KELVANE_LOG_KIND(ModifyInOutPolicy, 128, "TK_LogTypeModifyInOutPolicy", "TK_LogContentModifyInOutPolicy")
KELVANE_LOG_KIND(CheckControllerTime, 129, "TK_LogTypeCheckControllerTime", "TK_LogContentCheckControllerTime")
KELVANE_LOG_KIND(AdjustControllerTime, 130, "TK_LogTypeAdjustControllerTime", "TK_LogContentAdjustControllerTime")
KELVANE_LOG_KIND(UploadToController, 131, "TK_LogTypeUploadToController", "TK_LogContentUploadToController")
} // namespace LogKind

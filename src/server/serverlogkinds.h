#pragma once

// The operation-log kinds server management writes (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(DeleteServer, 60, "TK_LogTypeDeleteServer", "TK_LogContentDeleteServer")
KELVANE_LOG_KIND(ModifyServer, 61, "TK_LogTypeModifyServer", "TK_LogContentModifyServer")
KELVANE_LOG_KIND(BackupServer, 62, "TK_LogTypeBackupServer", "TK_LogContentBackupServer")
KELVANE_LOG_KIND(RestoreServer, 63, "TK_LogTypeRestoreServer", "TK_LogContentRestoreServer")
KELVANE_LOG_KIND(SetServerBase, 64, "TK_LogTypeSetServerBase", "TK_LogContentSetServerBase")
KELVANE_LOG_KIND(SetStorageTime, 65, "TK_LogTypeSetStorageTime", "TK_LogContentSetStorageTime")
KELVANE_LOG_KIND(SetCaptureParams, 66, "TK_LogTypeSetCaptureParams", "TK_LogContentSetCaptureParams")
KELVANE_LOG_KIND(SetSnapFilter, 67, "TK_LogTypeSetSnapFilter", "TK_LogContentSetSnapFilter")
} // namespace LogKind

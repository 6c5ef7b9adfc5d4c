#pragma once

// Error codes of server management (message/telvarerrorcode.h says
// how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(ServerIsLoginServer, -6301, "TK_CurCmuCanNotDelete")  // the server the session signed in to
TELVAR_ERROR(ServerOnline, -6302, "TK_OnlineServCanNotDelete")  // only an offline server can be deleted
TELVAR_ERROR(ServerInUse, -6303, "TK_ServerInUseCanNotDelete")  // devices still use the server
TELVAR_ERROR(BackupInvalid, -6310, "TK_BackupFileInvalid")  // not a backup of this server, or not readable
} // namespace TelvarError

#pragma once

// The operation-log kinds the shell writes (the login and the logout) (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(Login, 1, "TK_Login", "TK_LogContentLogin")
KELVANE_LOG_KIND(Logout, 2, "TK_Logout", "TK_LogContentLogout")
} // namespace LogKind

/*
 * Declares nine log kinds through one macro, numbered 3 to 11 in runs of delete, add and modify
 * for organisations, users and roles. UserWidget hands DeleteUser to addLog together with the
 * names of the users that were removed.
 */
#pragma once

// The operation-log kinds the organisation, user and role editors write (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(DeleteOrganisation, 3, "TK_LogTypeDeleteOrga", "TK_LogContentDeleteOrga")
KELVANE_LOG_KIND(AddOrganisation, 4, "TK_LogTypeAddOrga", "TK_LogContentAddOrga")
KELVANE_LOG_KIND(ModifyOrganisation, 5, "TK_LogTypeModifyOrga", "TK_LogContentModifyOrga")
KELVANE_LOG_KIND(DeleteUser, 6, "TK_LogTypeDeleteUser", "TK_LogContentDeleteUser")
KELVANE_LOG_KIND(AddUser, 7, "TK_LogTypeAddUser", "TK_LogContentAddUser")
KELVANE_LOG_KIND(ModifyUser, 8, "TK_LogTypeModifyUser", "TK_LogContentModifyUser")
KELVANE_LOG_KIND(DeleteRole, 9, "TK_LogTypeDeleteRole", "TK_LogContentDeleteRole")
KELVANE_LOG_KIND(AddRole, 10, "TK_LogTypeAddRole", "TK_LogContentAddRole")
KELVANE_LOG_KIND(ModifyRole, 11, "TK_LogTypeModifyRole", "TK_LogContentModifyRole")
} // namespace LogKind

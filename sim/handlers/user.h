#pragma once

// The user area: accounts, roles, each user's home cards, the operation log.

#include <QtCore/QString>

#include <string>

class SimSeedPlan;
class TelvarRole;

namespace simcollection {

inline const QString kUser = QStringLiteral("user");                  // TelvarUser, the accounts
inline const QString kRole = QStringLiteral("role");                  // TelvarRole
inline const QString kUserMenu = QStringLiteral("user_menu");         // SimUserMenu (user.cpp)
inline const QString kOperationLog = QStringLiteral("operation_log"); // TelvarOperationLog, audit entries

} // namespace simcollection

// A seed's role (code: its parent's code and its id in three digits) and
// account (with a generated password) in organisation groupId, made by
// creatorId.
TelvarRole &simSeedRole(SimSeedPlan &plan, int id, const char *name, int roleType, const std::string &code,
                        int groupId, int creatorId = 1);
void simSeedAccount(SimSeedPlan &plan, int id, const char *name, int roleId, int groupId, int creatorId = 1);

#pragma once

// The user area: accounts, roles, each user's home cards, the operation log.

#include <QtCore/QString>

namespace simcollection {

inline const QString kUser = QStringLiteral("user");                  // TelvarUser, the accounts
inline const QString kRole = QStringLiteral("role");                  // TelvarRole
inline const QString kUserMenu = QStringLiteral("user_menu");         // SimUserMenu (user.cpp)
inline const QString kOperationLog = QStringLiteral("operation_log"); // TelvarOperationLog, audit entries

} // namespace simcollection

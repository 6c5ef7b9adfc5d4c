#pragma once

// Managing users and roles (the user area's part behind the users-and-roles
// page): what a role and a user hold, granting within what the granter
// holds, and the requests of the page and its editors.
//
// The rights model:
// - A role with every right (type 1) holds every page, channel privilege and
//   library right. Any other role holds what it was granted, never more than
//   the role it was made under (its code is that role's code followed by its
//   own id in three digits), so taking a right from a role takes it from every
//   role below it as well.
// - A user holds their role's share; a user made or changed in the editor
//   holds only the pages, channels and libraries granted to them, within
//   their role.
// - A caller manages only the roles below their own role, and the users of
//   those roles within the organisations they see.
// - Roles and users of the seeds carry no grant of their own: such a role
//   holds every channel privilege its pages bring on the channels of its
//   organisation and every library right; such a user holds the role's share.

#include <QtCore/QString>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;
class SimStore;
class TelvarRole;
class TelvarUser;
struct SimContext;

namespace simcollection {
inline const QString kRoleGrant = QStringLiteral("role_grant"); // SimRoleGrant (user/userparts.h)
inline const QString kUserGrant = QStringLiteral("user_grant"); // SimUserGrant (user/userparts.h)
} // namespace simcollection

void simUserManageHandlers(SimHandlerRegistry &registry);
void simUserManageCollections(SimCollectionRegistry &collections);

// Whether the user may open the page: within the role's pages (and those of
// every role above it) and, for a user with a grant of their own, within it.
bool simUserMayOpen(SimStore &store, const TelvarUser &user, const TelvarRole *role, int pageId);

// Whether the session's listing of the users it manages (kind 1) holds the
// user: every user for an administrator, else the users of the roles below
// the session's in the organisations it sees.
bool simUserListable(SimContext &ctx, const TelvarUser &user);

// The user's right mask on every stored library, by library id (0: none):
// 8 view, 1 add, 2 delete, 4 edit.
std::map<int, int> simLibraryRights(SimStore &store, const TelvarUser &user);

// The user's channel privileges by channel id (1 live, 2 PTZ, 3 playback,
// 4 download); true, with out left empty, for a user holding everything.
// Each channel's list sorted, without repeats.
bool simChannelPrivileges(SimStore &store, const TelvarUser &user, std::map<int, std::vector<int>> &out);

// A seed's grant of library rights (library id, mask) to a role of the same seed.
void simSeedRoleLibraries(SimSeedPlan &plan, int roleId, const std::vector<std::pair<int, int>> &libraries);

// The shortest password the platform accepts (server parameter "PasswordLength").
constexpr int kSimPasswordMinLength = 8;
constexpr int kSimPasswordMaxLength = 20;
// 0 when a new password is acceptable: kSimPasswordMinLength to 20 characters
// and rated medium or better; else -6246.
int simCheckNewPassword(const std::string &userName, const std::string &password);

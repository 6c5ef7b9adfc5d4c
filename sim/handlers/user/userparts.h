#pragma once

// The parts of the user area's management (../usermanage.h), for its own
// files only: the grants beside roles and users, what a role or user holds,
// granting within the granter, and who manages whom.

#include "dm/airecords.h"
#include "dm/userrecords.h"
#include "message/usermanagemessages.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class SimHandlerRegistry;
class SimStore;
struct SimContext;
template<class T>
class SimTable;

// What a role was granted beyond its record (id = the role's id): channel
// privileges and library rights.
class SimRoleGrant : public TelvarData
{
    TELVAR_RECORD(SimRoleGrant, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarChannelPrivilegeIds, channels)
    TELVAR_FIELD(std::vector<ST_MSGPersonGroupIDInfo>, libraries)
};

// What a user was granted within their role (id = the user's id).
class SimUserGrant : public TelvarData
{
    TELVAR_RECORD(SimUserGrant, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarUserMenuPrivilege>, menus)
    TELVAR_FIELD(TelvarChannelPrivilegeIds, channels)
    TELVAR_FIELD(std::vector<ST_MSGPersonGroupIDInfo>, libraries)
};

namespace simuser {

constexpr int kLogoutUserInfoChanged = -6201;
constexpr int kCodeDigits = 3;
constexpr int kMaxRoleId = 999;
constexpr int kMaxNameLength = 20;
constexpr int kMaxNoteLength = 100;
// Library right bits.
constexpr int kAllRights = 15;
// The temporary library: view (8), edit its settings (4), delete strangers (2).
constexpr int kTempLibRights = 8 | 4 | 2;
inline const char *const kGuardianRoleName = "TK_Guardian";

// The platform's channel privileges and the pages that bring them.
struct ChannelPrivilegeDef
{
    int id;
    const char *name;
    int menu;
};
inline constexpr ChannelPrivilegeDef kChannelPrivileges[] = {
    {1, "TK_LiveView", 1},
    {2, "TK_PTZControl", 1},
    {3, "TK_PlayBack", 2},
    {4, "TK_RecordDownload", 2},
};

bool isChannelPrivilege(int id);
bool isMenuPage(int id);
const char *pageName(int id);
std::string threeDigits(int n);
bool codeBelow(const std::string &code, const std::string &top);
bool codeAtOrBelow(const std::string &code, const std::string &top);
bool isAdminRole(const TelvarRole *role);
SimTable<TelvarRole> &roles(SimStore &store);
SimTable<TelvarUser> &users(SimStore &store);
// The role the role was made under; null for a role of the first level.
const TelvarRole *parentRole(SimStore &store, const TelvarRole &role);
// The code of the organisation; empty when there is none.
std::string orgaCodeOf(SimStore &store, int groupId);

// ---- holdings (manage.cpp) --------------------------------------------------

struct Holdings
{
    // A role with every right: every page, channel privilege and library right.
    bool everything = false;
    std::set<int> pages;
    // Channel id -> its privileges, each list sorted and without repeats: a
    // grant may name tens of thousands of channels, which as sets took five
    // allocations each.
    TelvarChannelPrivilegeIds channels;
    std::map<int, int> libraries; // library id -> right mask
};

// What the role was granted itself, before the roles above it bound it.
// Without channels (withChannels false) the channels stay empty: a grant may
// name tens of thousands of them, and questions about pages or libraries
// need none.
Holdings ownHoldings(SimStore &store, const TelvarRole &role, bool withChannels = true);
// What a role holds: its own grant within every role above it.
Holdings roleHoldings(SimStore &store, const TelvarRole *role, bool withChannels = true);
Holdings userHoldings(SimStore &store, const TelvarUser &user, bool withChannels = true);
// Every channel with its privileges, also for a side that holds everything.
TelvarChannelPrivilegeIds channelMap(SimStore &store, Holdings h);
std::set<int> pagesOf(const Holdings &h);
int libraryMask(SimStore &store, const Holdings &h, const TelvarArchiveGroup &g);

// 0 when the pages, channels and libraries stay within the granter; the
// library list comes back cleaned: unknown libraries dropped, plate
// libraries clamped to the granter's rights.
int withinGranter(SimStore &store, const Holdings &granter, const std::vector<int> &pages,
                  const TelvarChannelPrivilegeIds &channels, std::vector<ST_MSGPersonGroupIDInfo> &libraries);
void applyChannels(TelvarChannelPrivilegeIds &stored, const TelvarChannelPrivilegeIds &named);

// The grant a role or user holds now, written out: the stored one, or for a
// role or user of the seeds (which have none) what they hold, to start from.
template<class Grant>
Grant currentGrant(SimStore &store, const QString &collection, int id, const std::function<Holdings()> &holdings);

// ---- who manages whom (manage.cpp) ---------------------------------------------

bool callerIsAdmin(const SimContext &ctx);
// A role below the caller's, in an organisation the caller sees.
bool roleManageable(SimContext &ctx, const TelvarRole &target);
// The caller's role or one they manage: whose holdings they may read.
bool roleReadable(SimContext &ctx, const TelvarRole &target);
// A role the caller may give a user: one they manage; an administrator may
// also give the administrators' role.
bool roleAssignable(SimContext &ctx, const TelvarRole &target);
bool userManageable(SimContext &ctx, const TelvarUser &target);
bool mayOpen(SimContext &ctx, int page);
// An organisation the role's users may be put in: within the role's own
// organisation and seen by the caller.
bool orgaAllowedFor(SimContext &ctx, const TelvarRole *role, int groupId);
int checkText(const std::string &text, int maxLength, bool required);
// Signs the user out everywhere but in the session that made the change.
void endSessions(SimContext &ctx, const TelvarUser &user);

// The session's role.
const TelvarRole &callerRole(const SimContext &ctx);

// roles.cpp, users.cpp, details.cpp
void registerRoleHandlers(SimHandlerRegistry &registry);
void registerUserHandlers(SimHandlerRegistry &registry);
void registerDetailHandlers(SimHandlerRegistry &registry);

} // namespace simuser

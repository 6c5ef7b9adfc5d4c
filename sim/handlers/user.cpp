// The user area: the signed-in user's password, role, menu privileges and
// their order, and the operation log; the accounts and roles of the seeds.

#include "sim/handlers/user.h"

#include "sim/handlers/orga.h"
#include "sim/handlers/usermanage.h"

#include "dm/telvarregister.h"
#include "dm/userrecords.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simpassword.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/simconnection.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDateTime>

#include <algorithm>

namespace {

// One user's saved choice and order of home cards (id = the user's id).
class SimUserMenu : public TelvarData
{
    TELVAR_RECORD(SimUserMenu, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarUserMenuPrivilege>, entries)
};
TELVAR_REGISTER_RECORDS(SimUserMenu)

constexpr int kLogoutUserInfoChanged = -6201;

// Chosen for the home page of a user who never chose.
const int kDefaultCommon[] = {FunctionLiveView,    FunctionPlayback,      FunctionRealtimeAlarm,
                              FunctionAlarmSearch, FunctionElectronicMap, FunctionDeviceManage};
// Largest page of the log one answer carries.
constexpr int kMaxLogPageSize = 1000;

const TelvarRole *roleOfUser(SimContext &ctx, int userId)
{
    const TelvarUser *user = ctx.store.table<TelvarUser>(simcollection::kUser).find(userId);
    return user ? ctx.store.table<TelvarRole>(simcollection::kRole).find(user->get_role_id()) : nullptr;
}

std::vector<TelvarMenuPrivilege> menuOf(SimContext &ctx, int userId)
{
    const TelvarRole *role = roleOfUser(ctx, userId);
    const TelvarUser *user = ctx.store.table<TelvarUser>(simcollection::kUser).find(userId);
    const SimUserMenu *saved = ctx.store.table<SimUserMenu>(simcollection::kUserMenu).find(userId);
    std::vector<TelvarMenuPrivilege> out;
    int order = 0;
    for (const PageFacts &p : PageTable::menuPages()) {
        if (!user || !simUserMayOpen(ctx.store, *user, role, p.id))
            continue;
        TelvarMenuPrivilege m;
        m.menu_privilege_id = p.id;
        m.menu_privilege_name = p.titleKey;
        m.menu_privilege_order = ++order;
        const auto *common = std::find(std::begin(kDefaultCommon), std::end(kDefaultCommon), p.id);
        m.menu_privilege_type = common != std::end(kDefaultCommon) ? 1 : 2;
        if (saved) {
            for (const TelvarUserMenuPrivilege &e : saved->entries) {
                if (e.menu_privilege_id == p.id) {
                    m.menu_privilege_type = e.menu_privilege_type;
                    m.menu_privilege_order = e.menu_privilege_order;
                }
            }
        }
        out.push_back(m);
    }
    return out;
}

// -99999 or the session's own id; another user's id only for a role with every right.
int resolveUser(const SimContext &ctx, int requested, int *userId)
{
    const int own = ctx.session.user.get_id();
    if (requested == telvar::kUnsetInt || requested == own) {
        *userId = own;
        return 0;
    }
    if (!ctx.session.isAdmin())
        return TelvarError::NoRight;
    if (!ctx.store.table<TelvarUser>(simcollection::kUser).find(requested))
        return TelvarError::NotFound;
    *userId = requested;
    return 0;
}

int getMenu(SimContext &ctx, const TelvarGetUserMenuPrivilegeRequestMessage &req,
            TelvarGetUserMenuPrivilegeResponseMessage &resp)
{
    int userId = 0;
    if (const int code = resolveUser(ctx, req.get_user_id(), &userId))
        return code;
    resp.set_menu_privileges(menuOf(ctx, userId));
    if (const TelvarUser *user = ctx.store.table<TelvarUser>(simcollection::kUser).find(userId)) {
        std::map<int, std::vector<int>> held;
        resp.set_every_channel(simChannelPrivileges(ctx.store, *user, held));
        resp.channel_privileges = std::move(held);
    }
    return 0;
}

int setMenuOrder(SimContext &ctx, const TelvarSetUserMenuOrderRequestMessage &req,
                 TelvarSetUserMenuOrderResponseMessage &)
{
    SimUserMenu menu;
    menu.id = ctx.session.user.get_id();
    const TelvarRole *role = roleOfUser(ctx, menu.id);
    for (const TelvarUserMenuPrivilege &e : req.get_user_menu_list()) {
        if (e.get_user_id() != telvar::kUnsetInt && e.get_user_id() != menu.id)
            return TelvarError::NoRight; // the order of the signed-in user only
        // Only pages the role may open, each as chosen (1), not chosen (2) or without a card (3).
        if (!simUserMayOpen(ctx.store, ctx.session.user, role, e.get_menu_privilege_id()))
            return TelvarError::NoRight;
        if (e.get_menu_privilege_type() < 1 || e.get_menu_privilege_type() > 3)
            return TelvarError::InvalidParam;
        menu.entries.push_back(e);
    }
    auto &table = ctx.store.table<SimUserMenu>(simcollection::kUserMenu);
    const bool ok = table.find(menu.id) ? table.update(menu) : table.insert(menu) > 0;
    return ok ? 0 : int(TelvarError::Failed);
}

// The name the login guard counts the signed-in user's own checks under: the
// one a login sends, so that guesses through these requests and through
// logins share one bound.
QString guardedAccount(const SimContext &ctx)
{
    return QString::fromStdString(ctx.session.user.get_user_name()).left(64);
}

// A password of the user checked on a worker and bounded under account as
// its sign-in is (exists: whether the guard counts a real account), so a
// session cannot guess faster than a login could.
int guardedPasswordCheck(SimContext &ctx, const QString &account, bool exists, int userId, const std::string &password)
{
    if (const int code = simAdmitPasswordCheck(ctx, account, exists))
        return code;
    return simCheckPasswordLater(ctx, userId, QString::fromStdString(password),
                                 [account, exists](SimContext &c, bool ok) {
                                     if (!ok)
                                         return simPasswordFailed(c, account, exists);
                                     simPasswordPassed(c, account, exists);
                                     return 0;
                                 });
}

// A signed-in session proving its password again: checked on a worker and
// bounded as sign-in is, so a stolen session cannot guess at full speed.
int verifyPassword(SimContext &ctx, const TelvarVerifyUserPasswordRequestMessage &req,
                   TelvarVerifyUserPasswordResponseMessage &)
{
    return guardedPasswordCheck(ctx, guardedAccount(ctx), true, ctx.session.user.get_id(), req.get_user_pwd());
}

// The administrator's password asked again of a signed-in user: checked
// against the built-in administrator's (user 1) stored hash and bounded
// under that account's name.
int passwordAgainAuth(SimContext &ctx, const TelvarPasswordAgainAuthRequestMessage &req,
                      TelvarPasswordAgainAuthResponseMessage &)
{
    const TelvarUser *admin = ctx.store.table<TelvarUser>(simcollection::kUser).find(1);
    const QString account = admin ? QString::fromStdString(admin->get_user_name()).left(64) : QStringLiteral("admin");
    return guardedPasswordCheck(ctx, account, admin != nullptr, 1, req.get_password_value());
}

// The old password is checked and the new one hashed on a worker, never on
// the server's thread; a wrong old password counts as a failed login.
int modifyPassword(SimContext &ctx, const TelvarModifyUserPasswordRequestMessage &req,
                   TelvarModifyUserPasswordResponseMessage &)
{
    int userId = 0;
    if (const int code = resolveUser(ctx, req.get_user_id(), &userId))
        return code;
    // One's own password needs the old one, also for an administrator.
    const bool own = userId == ctx.session.user.get_id();
    const QString account = guardedAccount(ctx);
    if (own) {
        if (const int code = simAdmitPasswordCheck(ctx, account, true))
            return code;
    }
    const std::string wanted = req.get_pwd();
    return simChangePasswordLater(
            ctx, userId, own, QString::fromStdString(req.get_old_pwd()), QString::fromStdString(wanted),
            [userId, own, account, wanted](SimContext &c, bool ok, const QString &newHash) {
                if (own && !ok)
                    return simPasswordFailed(c, account, true);
                if (own)
                    simPasswordPassed(c, account, true);
                if (wanted.empty())
                    return int(TelvarError::InvalidParam);
                const TelvarUser *user = c.store.table<TelvarUser>(simcollection::kUser).find(userId);
                if (!user)
                    return int(TelvarError::NotFound);
                if (const int code = simCheckNewPassword(user->get_user_name(), wanted))
                    return code;
                if (newHash.isEmpty() || !c.store.setPasswordHash(userId, newHash))
                    return int(TelvarError::Failed);
                // The user's other sessions end: their password is no longer
                // the one they signed in with. The session that changed it goes on.
                c.server.endSessionsOf(QString::fromStdString(user->get_user_name()), kLogoutUserInfoChanged,
                                       &c.connection);
                return 0;
            });
}

int getRole(SimContext &ctx, const TelvarGetRoleRequestMessage &req, TelvarGetRoleResponseMessage &resp)
{
    auto &roles = ctx.store.table<TelvarRole>(simcollection::kRole);
    if (req.get_role_id() == telvar::kUnsetInt) {
        if (!ctx.session.isAdmin()) {
            resp.roles.push_back(ctx.session.role);
            return 0;
        }
        resp.set_roles(roles.all());
        return 0;
    }
    if (req.get_role_id() != ctx.session.role.get_id() && !ctx.session.isAdmin())
        return TelvarError::NoRight;
    if (const TelvarRole *r = roles.find(req.get_role_id()))
        resp.roles.push_back(*r);
    return 0;
}

int addLog(SimContext &ctx, const TelvarAddLogRequestMessage &req, TelvarAddLogResponseMessage &)
{
    TelvarOperationLog entry;
    entry.user_id = ctx.session.user.get_id();
    entry.user_name = ctx.session.user.get_user_name();
    entry.log_type = req.get_log_type();
    entry.module = req.get_module();
    entry.peer_address = ctx.session.peerAddress;
    entry.content = req.get_content();
    entry.log_time = WallClock::currentSecsSinceEpoch();
    return ctx.store.table<TelvarOperationLog>(simcollection::kOperationLog).insert(entry) > 0 ? 0 : int(TelvarError::Failed);
}

// The log page's filter and order, indexed.
SimRowKeys logKeys(const TelvarOperationLog &entry)
{
    SimRowKeys keys;
    keys.time = simNumberKey(entry.get_log_time());
    return keys;
}

// Whoever may open the log page (the registration's right) reads the whole
// log, newest first.
int queryLog(SimContext &ctx, const TelvarQueryLogRequestMessage &req, TelvarQueryLogResponseMessage &resp)
{
    if (req.get_start_time() > req.get_end_time() || req.get_page_size() < 1
        || req.get_page_size() > kMaxLogPageSize)
        return TelvarError::InvalidParam;
    // From the keys' indexes: the count and only the page's entries read;
    // entries of the same second keep the order they were written in.
    SimRowQuery query;
    query.collection = simcollection::kOperationLog;
    query.timeFrom = simNumberKey(req.get_start_time());
    query.timeTo = simNumberKey(req.get_end_time());
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<TelvarOperationLog> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    resp.set_logs(page.items);
    simAnswerPage(resp, page);
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetUserMenuPrivilegeRequestMessage, TelvarGetUserMenuPrivilegeResponseMessage>(
            SimAccess::SignedIn, getMenu);
    registry.add<TelvarSetUserMenuOrderRequestMessage, TelvarSetUserMenuOrderResponseMessage>(SimAccess::SignedIn,
                                                                                              setMenuOrder);
    registry.add<TelvarVerifyUserPasswordRequestMessage, TelvarVerifyUserPasswordResponseMessage>(
            SimAccess::SignedIn, verifyPassword);
    registry.add<TelvarModifyUserPasswordRequestMessage, TelvarModifyUserPasswordResponseMessage>(
            SimAccess::SignedIn, modifyPassword);
    registry.add<TelvarPasswordAgainAuthRequestMessage, TelvarPasswordAgainAuthResponseMessage>(
            SimAccess::SignedIn, passwordAgainAuth);
    registry.add<TelvarGetRoleRequestMessage, TelvarGetRoleResponseMessage>(SimAccess::SignedIn, getRole);
    registry.add<TelvarAddLogRequestMessage, TelvarAddLogResponseMessage>(SimAccess::SignedIn, addLog);
    registry.add<TelvarQueryLogRequestMessage, TelvarQueryLogResponseMessage>({SimAccess::SignedIn, FunctionLog},
                                                                              queryLog);
    simUserManageHandlers(registry);
}

void registerCollections(SimCollectionRegistry &collections)
{
    // Passwords live hashed in the store's credentials, never in a record.
    collections.addAccounts<TelvarUser>(simcollection::kUser, [](TelvarUser &u) { u.user_pwd.clear(); });
    collections.add<TelvarRole>(simcollection::kRole);
    collections.add<SimUserMenu>(simcollection::kUserMenu);
    collections.addKeyed<TelvarOperationLog>(simcollection::kOperationLog, 1, logKeys);
    simUserManageCollections(collections);
}

} // namespace

TelvarRole &simSeedRole(SimSeedPlan &plan, int id, const char *name, int roleType, const std::string &code,
                        int groupId, int creatorId)
{
    TelvarRole role;
    role.id = id;
    role.role_name = name;
    role.role_type = roleType;
    role.code = code;
    role.group_id = groupId;
    role.create_user_id = creatorId;
    std::vector<TelvarRole> &roles = plan.rows<TelvarRole>(simcollection::kRole);
    roles.push_back(role);
    return roles.back();
}

void simSeedAccount(SimSeedPlan &plan, int id, const char *name, int roleId, int groupId, int creatorId)
{
    TelvarUser user;
    user.id = id;
    user.user_name = name;
    user.role_id = roleId;
    user.group_id = groupId;
    user.create_user_id = creatorId;
    user.level_id = 1;
    plan.addAccount(user, QString::fromLatin1(name));
}

namespace {

// The administrator (user 1) in the root organisation (1).
void seedBase(SimSeedPlan &plan)
{
    simSeedRole(plan, 1, "TK_Administrator", 1, "001", 1, telvar::kUnsetInt);
    simSeedAccount(plan, 1, "admin", 1, 1, telvar::kUnsetInt);
}

void seedDemo(SimSeedPlan &plan)
{
    simSeedRole(plan, 2, "TK_Operator", 0, "001002", 1);
    simSeedRole(plan, 3, "TK_Guard", 0, "001003", 2);
    // The auditor reads logs, searches and statistics; the other roles keep
    // every page their role type allows.
    simSeedRole(plan, 4, "TK_Auditor", 0, "001004", 1).menu_privilege_ids = {6, 11, 12, 19, 27, 28, 29, 34, 35, 37, 38, 40, 53};
    // A site supervisor of the Harbour District (organisation 2) manages its
    // own staff: the user page, and the role and user the supervisor made.
    TelvarRole &supervisor = simSeedRole(plan, 5, "Harbour supervisor", 0, "001005", 2);
    supervisor.menu_privilege_ids = {1, 2, 4, 7, 8, 10, 11};
    supervisor.role_note = "Manages the harbour staff";
    TelvarRole &gate = simSeedRole(plan, 6, "Gate watch", 0, "001005006", 5, 5);
    gate.menu_privilege_ids = {1, 2, 8};
    gate.role_note = "Harbour Gate cameras";
    // The guard works in the Harbour District (organisation 2).
    simSeedAccount(plan, 2, "operator", 2, 1);
    simSeedAccount(plan, 3, "guard", 3, 2);
    simSeedAccount(plan, 4, "auditor", 4, 1);
    simSeedAccount(plan, 5, "supervisor", 5, 2);
    simSeedAccount(plan, 6, "gatekeeper", 6, 5, 5);
    plan.since(2);
    // The parents the attendance area's app pushes reach: an account that
    // signs in but opens no page of the client (the home page is no menu
    // page); the role table never lets it be ticked.
    simSeedRole(plan, 8, "TK_Guardian", 0, "001008", 1).menu_privilege_ids = {FunctionHomePage};
    simSeedAccount(plan, 8, "guardian", 8, 1);
}

// Users, roles and what they may open and hold, for the rights check and the
// scope; the users and roles an organisation holds.
void registerCore(SimCoreRegistry &core)
{
    core.user = [](SimStore &store, int id) { return store.table<TelvarUser>(simcollection::kUser).find(id); };
    core.role = [](SimStore &store, int id) { return store.table<TelvarRole>(simcollection::kRole).find(id); };
    core.forEachUser = [](SimStore &store, const std::function<void(const TelvarUser &)> &visit) {
        store.table<TelvarUser>(simcollection::kUser).forEach(visit);
    };
    core.mayOpen = simUserMayOpen;
    core.channelPrivileges = simChannelPrivileges;
    core.libraryRights = [](SimStore &store, int userId) {
        const TelvarUser *user = store.table<TelvarUser>(simcollection::kUser).find(userId);
        return user ? simLibraryRights(store, *user) : std::map<int, int>();
    };
    core.provide(SimOrgaHolder{[](SimStore &store, int groupId) {
        return store.table<TelvarUser>(simcollection::kUser).findFirst(
                       [&](const TelvarUser &u) { return u.get_group_id() == groupId; })
               || store.table<TelvarRole>(simcollection::kRole).findFirst(
                       [&](const TelvarRole &r) { return r.get_group_id() == groupId; });
    }});
}

} // namespace

SimArea simArea_user()
{
    SimArea area{"user", registerHandlers, registerCollections, seedBase, seedDemo, registerCore};
    area.seedVersion = 2;
    return area;
}

// The user area's users (../usermanage.h), through the generic record
// handlers. A caller manages the users of the roles below their own role in
// the organisations they see, and themselves (never their own role or
// organisation); user 1, oneself and the last administrator are never
// deleted. A user holds what was granted to them within their role. A user
// whose password, name, role or privileges change, or who is deleted, is
// signed out everywhere but in the session that made the change.

#include "sim/handlers/user/userparts.h"

#include "message/telvarerrorcode.h"
#include "sim/handlers/user.h"
#include "sim/handlers/usermanage.h"
#include "sim/simrecords.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <limits>

namespace simuser {
namespace {

// The pages the menus grant (type 3 is a home card alone).
int validateUserMenus(const std::vector<TelvarUserMenuPrivilege> &menus, std::vector<int> &granted)
{
    // Pages already named. A type 3 entry is recorded here as well, so one page cannot come once
    // as a home card and once as a granted page.
    std::set<int> seen;
    for (const TelvarUserMenuPrivilege &m : menus) {
        // The page test runs first, then insert() reports through .second whether the id was new;
        // a repeated page is refused, not merged.
        if (!isMenuPage(m.get_menu_privilege_id()) || !seen.insert(m.get_menu_privilege_id()).second)
            return TelvarError::InvalidParam;
        if (m.get_menu_privilege_type() < 1 || m.get_menu_privilege_type() > 3)
            return TelvarError::InvalidParam;
        // Only types 1 and 2 reach the list that checkGrants holds against the role, so a home
        // card may name a page the role does not hold.
        if (m.get_menu_privilege_type() != 3)
            granted.push_back(m.get_menu_privilege_id());
    }
    return 0;
}

// Works on a copy and overwrites whatever user id the request's entries carried, so stored menus
// name the user they belong to. For a new user the id is known only once the record has one.
std::vector<TelvarUserMenuPrivilege> menusFor(int userId, std::vector<TelvarUserMenuPrivilege> menus)
{
    for (TelvarUserMenuPrivilege &m : menus)
        m.user_id = userId;
    return menus;
}

// Local and domain accounts keep the name the operating system knows.
std::string nameOf(const TelvarUser &user, const TelvarUser *stored)
{
    // A new user, or one with authentication type 0, takes the name from the request; for other
    // accounts a name in the request is ignored without an error.
    return !stored || stored->get_authentication_type() == 0 ? user.get_user_name() : stored->get_user_name();
}

std::string passwordOf(const TelvarUser &user, const TelvarUser *stored)
{
    // For a stored user an empty answer means "leave the password as it is". Accounts of another
    // authentication type get that answer even when the request carries a password.
    return !stored || stored->get_authentication_type() == 0 ? user.get_user_pwd() : std::string();
}

// The rules for user records, passed to the list, add, modify and delete calls below. The hooks
// that judge a request answer 0 to let it through or an error code to refuse it.
const SimRecords<TelvarUser> kUsers = [] {
    SimRecords<TelvarUser> r{simcollection::kUser};
    r.may = [](SimContext &ctx, const SimScope &, TelvarOperatorType type, const TelvarUser &user) {
        // The test for oneself is needed for deletion because userManageable answers true for the
        // caller's own record.
        const bool kept = user.get_id() == 1 || user.get_id() == ctx.session.user.get_id();
        // A new user has nothing stored to judge yet; validate checks the role and organisation
        // they are to get.
        if (type == TelvarOperatorAdd)
            return 0;
        return (type == TelvarOperatorDelete && kept) || !userManageable(ctx, user) ? int(TelvarError::NoRight) : 0;
    };
    r.validate = [](SimContext &ctx, const TelvarUser &user, const TelvarUser *stored) {
        const bool self = stored && stored->get_id() == ctx.session.user.get_id();
        // A new user counts as changed in role and organisation, so both rights checks further
        // down run for them in full.
        const bool roleChanged = !stored || user.get_role_id() != stored->get_role_id();
        const bool moved = !stored || user.get_group_id() != stored->get_group_id();
        if (self && (roleChanged || moved))
            return int(TelvarError::NoRight);
        // One's own password changes only with the old one (ModifyUserPassword):
        // a session left open must not let anyone take the account.
        if (self && !passwordOf(user, stored).empty())
            return int(TelvarError::NoRight);
        if (const int code = checkText(nameOf(user, stored), kMaxNameLength, true))
            return code;
        if (const int code = checkText(user.get_user_note(), kMaxNoteLength, false))
            return code;
        // The role is looked up even when it did not change, so later steps can count on it
        // existing.
        const TelvarRole *role = roles(ctx.store).find(user.get_role_id());
        if (!role)
            return int(TelvarError::NotFound);
        // Rights are asked only for what changes. Without that, callers could not edit their own
        // note: roleManageable refuses their own role, so roleAssignable would too unless they are
        // administrators.
        if ((roleChanged && !roleAssignable(ctx, *role)) || (moved && !orgaAllowedFor(ctx, role, user.get_group_id())))
            return int(TelvarError::NoRight);
        const std::string password = passwordOf(user, stored);
        // An empty password on a stored user skips the check and keeps the old one; for a new user
        // even an empty one goes to the check.
        return stored && password.empty() ? 0 : simCheckNewPassword(nameOf(user, stored), password);
    };
    // The password goes to the store's hashes, never into the record.
    r.complete = [](SimContext &ctx, TelvarUser &user, const TelvarUser *stored) {
        const std::string name = nameOf(user, stored);
        const int id = stored ? stored->get_id() : telvar::kUnsetInt;
        // Names are unique over the whole user table, not just among the users the caller sees.
        // The user's own record is left out, so keeping one's name passes.
        if (users(ctx.store).findFirst([&](const TelvarUser &u) { return u.get_id() != id && u.get_user_name() == name; }))
            return int(TelvarError::AlreadyExists);
        // Starting from the stored record keeps the fields not copied below, such as the
        // authentication type and the creator, whatever the request holds for them.
        TelvarUser out = stored ? *stored : user;
        if (stored) {
            out.user_name = name;
            out.user_note = user.user_note;
            out.role_id = user.role_id;
            out.group_id = user.group_id;
        } else {
            out.authentication_type = 0;
            out.create_user_id = ctx.session.user.get_id();
            // One level per three digits of the role's code: "001012" gives 6 / 3 = 2, and an
            // empty code still gives 1. The role is used without a null check, so validate must
            // have accepted it first.
            out.level_id = qMax(1, int(roles(ctx.store).find(user.get_role_id())->get_code().size()) / kCodeDigits);
        }
        // From here on the record has no password; the handlers that set the hash take it from the
        // request instead.
        out.user_pwd.clear();
        user = out;
        return 0;
    };
    // The platform keeps at least one administrator: checked once, with the
    // request's last id, when every id has passed.
    r.guard = [](SimContext &ctx, const TelvarUser &user, const std::set<int> &batch) {
        // The set is ordered, so rbegin() is the highest id. With ids 3, 5 and 9, users 3 and 5
        // pass here and only 9 runs the scan.
        if (user.get_id() != *batch.rbegin())
            return 0;
        // Users of the batch count as gone already, so two administrators deleted together cannot
        // each be excused by the other.
        const bool adminLeft = users(ctx.store).findFirst([&](const TelvarUser &u) {
            return !batch.count(u.get_id()) && isAdminRole(roles(ctx.store).find(u.get_role_id()));
        });
        return adminLeft ? 0 : int(TelvarError::NoRight);
    };
    r.view = [](SimContext &, const TelvarUser &user) {
        TelvarUser out = user;
        out.set_user_pwd(std::string());
        return out;
    };
    // Acts on deletions alone. The hash and the grant lie outside the user record and would stay
    // behind without these calls; the sessions are found through the deleted record's name.
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<TelvarUser> &changed) {
        for (const TelvarUser &user : changed) {
            if (type != TelvarOperatorDelete)
                continue;
            ctx.store.removePassword(user.get_id());
            ctx.store.table<SimUserGrant>(simcollection::kUserGrant).remove(user.get_id());
            endSessions(ctx, user);
        }
    };
    r.maxBatch = std::numeric_limits<int>::max();
    return r;
}();

// The pages, channels and libraries a request grants the user: within their role.
template<class Req>
int checkGrants(SimContext &ctx, const Req &req, const TelvarUser &user, std::vector<ST_MSGPersonGroupIDInfo> &libraries)
{
    // Receives the pages of types 1 and 2 from validateUserMenus.
    std::vector<int> pages;
    if (const int code = validateUserMenus(req.get_user_menus(), pages))
        return code;
    // This is the role the request asks for, so on a change of role the grants are measured
    // against the new one.
    const TelvarRole *role = roles(ctx.store).find(user.get_role_id());
    return withinGranter(ctx.store, roleHoldings(ctx.store, role), pages, req.get_channel_privileges(), libraries);
}

int addUser(SimContext &ctx, const TelvarAddUserRequestMessage &req, TelvarAddUserResponseMessage &resp)
{
    // A copy, because withinGranter rewrites it to the cleaned list. The store step below saves
    // that result, so the check has to run before it.
    std::vector<ST_MSGPersonGroupIDInfo> libraries = req.get_person_groups();
    // Taken from the request up front, since complete clears it in the record.
    const QString password = QString::fromStdString(req.get_user().get_user_pwd());
    return simAdd(ctx, kUsers, req.get_user(),
                  {[&](const TelvarUser &user, const TelvarUser *) { return checkGrants(ctx, req, user, libraries); },
                   [&](TelvarUser &user, const TelvarUser *) {
                       SimUserGrant grant;
                       grant.id = user.get_id();
                       grant.menus = menusFor(user.get_id(), req.get_user_menus());
                       // The grant starts empty, so a channel named with an empty list leaves no
                       // entry.
                       applyChannels(grant.channels, req.get_channel_privileges());
                       grant.libraries = libraries;
                       if (ctx.store.setPassword(user.get_id(), password)
                           && ctx.store.table<SimUserGrant>(simcollection::kUserGrant).insert(grant) > 0)
                           return true;
                       // The hash may have been written before the grant failed, so it is taken
                       // back on either failure.
                       ctx.store.removePassword(user.get_id());
                       return false;
                   },
                   [&](const TelvarUser &user) { resp.set_id(user.get_id()); }});
}

// Types and order alone (the home cards) change no right.
std::set<int> grantedPages(const SimUserGrant &g)
{
    // A page going from type 1 to type 2 leaves this set as it was; going to type 3 drops it,
    // which counts as a lost right.
    std::set<int> s;
    for (const TelvarUserMenuPrivilege &m : g.get_menus()) {
        if (m.get_menu_privilege_type() != 3)
            s.insert(m.get_menu_privilege_id());
    }
    return s;
}

int modifyUser(SimContext &ctx, const TelvarModifyUserRequestMessage &req, TelvarModifyUserResponseMessage &)
{
    std::vector<ST_MSGPersonGroupIDInfo> libraries = req.get_person_groups();
    // Sessions go by the name signed in with, the stored one.
    bool signOut = false;
    // Filled by the store step and read by the last one, when the record may already carry the new
    // name.
    TelvarUser before;
    return simModify(ctx, kUsers, req.get_user(),
                  {[&](const TelvarUser &user, const TelvarUser *) { return checkGrants(ctx, req, user, libraries); },
                   [&](TelvarUser &user, const TelvarUser *stored) {
                       // The starting point matters because applyChannels touches only the
                       // channels the request names; the others keep what stands here.
                       SimUserGrant grant = currentGrant<SimUserGrant>(ctx.store, simcollection::kUserGrant, user.get_id(),
                                                                       [&] { return userHoldings(ctx.store, *stored); });
                       const SimUserGrant granted = grant;
                       // Menus and libraries replace the old lists whole, while channels are
                       // changed one by one. Channels kept from an earlier role count only where
                       // the present role holds them, as userHoldings cuts them at each read.
                       grant.menus = menusFor(user.get_id(), req.get_user_menus());
                       applyChannels(grant.channels, req.get_channel_privileges());
                       grant.libraries = libraries;
                       auto &grants = ctx.store.table<SimUserGrant>(simcollection::kUserGrant);
                       const std::string password = passwordOf(req.get_user(), stored);
                       // An empty password skips setPassword, so the stored hash remains.
                       if (!grants.put(grant)
                           || (!password.empty() && !ctx.store.setPassword(user.get_id(), QString::fromStdString(password))))
                           return false;
                       const bool privilegesChanged = grantedPages(granted) != grantedPages(grant)
                               || granted.channels != grant.channels || !(granted.libraries == grant.libraries);
                       before = *stored;
                       // A new note or organisation alone leaves the sessions running.
                       signOut = !password.empty() || user.get_role_id() != stored->get_role_id() || privilegesChanged
                                 || user.get_user_name() != stored->get_user_name();
                       return true;
                   },
                   [&](const TelvarUser &) {
                       if (signOut)
                           endSessions(ctx, before);
                   }});
}

int listUsers(SimContext &ctx, const TelvarListUserRequestMessage &req, TelvarListUserResponseMessage &resp)
{
    // The users one manages are also those attendance pushes may notify.
    const bool allowed = req.get_kind() == 3 ? mayOpen(ctx, FunctionOrganization)
                                             : mayOpen(ctx, FunctionUserManage)
                                                       || (req.get_kind() == 1 && mayOpen(ctx, FunctionAttendanceConfig));
    if (!allowed)
        return TelvarError::NoRight;
    // The filter below takes whatever is not 1 or 2 for 3, so the range has to be settled before
    // it runs.
    if (req.get_kind() < 1 || req.get_kind() > 3)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    SimListQuery<TelvarUser> query;
    query.where = [&](const TelvarUser &u) {
        if (req.get_kind() == 1)
            return ::simUserListable(ctx, u);
        // Kinds 2 and 3 ask for the members of one role or organisation; seeing the user's
        // organisation is enough, managing the user is not required.
        const int wanted = req.get_kind() == 2 ? u.get_role_id() : u.get_group_id();
        return wanted == (req.get_kind() == 2 ? req.get_role_id() : req.get_group_id()) && scope.seesOrga(u.get_group_id());
    };
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    const SimPage<TelvarUser> page = simListPage(ctx, kUsers, query);
    resp.set_users(page.items);
    simAnswerPage(resp, page);
    return 0;
}

} // namespace

void registerUserHandlers(SimHandlerRegistry &registry)
{
    // The list serves the organisation page too: it checks the page of its kind.
    registry.add<TelvarListUserRequestMessage, TelvarListUserResponseMessage>(SimAccess::SignedIn, listUsers);
    registry.add<TelvarAddUserRequestMessage, TelvarAddUserResponseMessage>({SimAccess::SignedIn, FunctionUserManage}, addUser);
    registry.add<TelvarModifyUserRequestMessage, TelvarModifyUserResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
                                                                                modifyUser);
    // Deletion needs no handler of its own: who may go, the last administrator and the clean-up
    // are settled by the hooks of kUsers.
    registry.add<TelvarDelUserRequestMessage, TelvarDelUserResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
            [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kUsers, req.get_list_id()); });
}

} // namespace simuser

bool simUserListable(SimContext &ctx, const TelvarUser &user)
{
    // Administrators find themselves in the list, other callers do not. The id test is needed
    // because userManageable is true for oneself.
    return simuser::callerIsAdmin(ctx)
           || (user.get_id() != ctx.session.user.get_id() && simuser::userManageable(ctx, user));
}

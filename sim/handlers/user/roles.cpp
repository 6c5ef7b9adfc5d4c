// The user area's roles (../usermanage.h), through the generic record
// handlers. A caller manages the roles below their own role in the
// organisations they see; a new role is made under the caller's (its code is
// the caller's role's code and its own id in three digits) and holds at most
// what its granter holds. The users of a role that loses a right are signed
// out at once.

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

int validateRoleFields(const TelvarRole &role)
{
    if (const int code = checkText(role.get_role_name(), kMaxNameLength, true))
        return code;
    if (const int code = checkText(role.get_role_note(), kMaxNoteLength, false))
        return code;
    // A role without pages would read as "every page its type allows".
    if (role.get_menu_privilege_ids().empty())
        return TelvarError::InvalidParam;
    if (role.get_auto_channel_privilege() != 0 && role.get_auto_channel_privilege() != 1)
        return TelvarError::InvalidParam;
    return 0;
}

std::vector<int> uniqueIds(const std::vector<int> &ids)
{
    std::set<int> s(ids.begin(), ids.end());
    return std::vector<int>(s.begin(), s.end());
}

// Grants come from the caller's role for a new role, from the role the edited
// one was made under for a change.
const TelvarRole *granterOf(SimContext &ctx, const TelvarRole *stored)
{
    const TelvarRole *parent = stored ? parentRole(ctx.store, *stored) : nullptr;
    return parent ? parent : &ctx.session.role;
}

const SimRecords<TelvarRole> kRoles = [] {
    SimRecords<TelvarRole> r{simcollection::kRole};
    // Roles 1 and 2 and the guardian role stay.
    r.may = [](SimContext &ctx, const SimScope &, TelvarOperatorType type, const TelvarRole &role) {
        const bool kept = role.id == 1 || role.id == 2 || role.get_role_name() == kGuardianRoleName;
        if (type == TelvarOperatorAdd)
            return 0;
        return (type == TelvarOperatorDelete && kept) || !roleManageable(ctx, role) ? int(TelvarError::NoRight) : 0;
    };
    r.validate = [](SimContext &ctx, const TelvarRole &role, const TelvarRole *stored) {
        if (const int code = validateRoleFields(role))
            return code;
        const bool moved = !stored || role.get_group_id() != stored->get_group_id();
        return moved && !orgaAllowedFor(ctx, granterOf(ctx, stored), role.get_group_id()) ? int(TelvarError::NoRight) : 0;
    };
    // A caller never takes the user page from their own role (it is not theirs
    // to change anyway, being no role below their own).
    r.complete = [](SimContext &ctx, TelvarRole &role, const TelvarRole *stored) {
        const int id = stored ? stored->get_id() : telvar::kUnsetInt;
        if (roles(ctx.store).findFirst([&](const TelvarRole &o) { return o.get_id() != id && o.get_role_name() == role.get_role_name(); }))
            return int(TelvarError::AlreadyExists);
        TelvarRole out = stored ? *stored : role;
        if (stored) {
            out.role_name = role.role_name;
            out.role_note = role.role_note;
            out.group_id = role.group_id;
            out.auto_channel_privilege = role.auto_channel_privilege;
        } else {
            out.role_type = 0;
            out.create_user_id = ctx.session.user.get_id();
            out.code.clear();
        }
        out.menu_privilege_ids = uniqueIds(role.get_menu_privilege_ids());
        role = out;
        return 0;
    };
    // Users still holding a role, or roles made under it, keep it.
    r.guard = [](SimContext &ctx, const TelvarRole &role, const std::set<int> &batch) {
        if (users(ctx.store).findFirst([&](const TelvarUser &u) { return u.get_role_id() == role.get_id(); }))
            return int(TelvarError::Failed);
        const bool holdsRoles = roles(ctx.store).findFirst([&](const TelvarRole &o) {
            return !batch.count(o.get_id()) && codeBelow(o.get_code(), role.get_code());
        });
        return holdsRoles ? int(TelvarError::Failed) : 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<TelvarRole> &changed) {
        for (const TelvarRole &role : changed) {
            if (type == TelvarOperatorDelete)
                ctx.store.table<SimRoleGrant>(simcollection::kRoleGrant).remove(role.get_id());
        }
    };
    r.maxBatch = std::numeric_limits<int>::max();
    return r;
}();

// The grants a request names beside the role: within its granter's holdings.
template<class Req>
SimWith<TelvarRole> grantsOf(SimContext &ctx, const Req &req, std::vector<ST_MSGPersonGroupIDInfo> &libraries,
                             const std::function<bool(TelvarRole &, const TelvarRole *)> &store)
{
    return {[&ctx, &req, &libraries](const TelvarRole &role, const TelvarRole *stored) {
                const TelvarRole *granter = stored ? granterOf(ctx, stored) : roles(ctx.store).find(ctx.session.role.get_id());
                return withinGranter(ctx.store, roleHoldings(ctx.store, granter), uniqueIds(role.get_menu_privilege_ids()),
                                     req.get_channel_privileges(), libraries);
            },
            store};
}

int addRole(SimContext &ctx, const TelvarAddRoleRequestMessage &req, TelvarAddRoleResponseMessage &resp)
{
    std::vector<ST_MSGPersonGroupIDInfo> libraries = req.get_person_groups();
    SimWith<TelvarRole> with = grantsOf(ctx, req, libraries, [&](TelvarRole &role, const TelvarRole *) {
        const std::string &top = ctx.session.role.get_code();
        if (role.get_id() > kMaxRoleId || top.empty())
            return false;
        role.code = top + threeDigits(role.get_id());
        SimRoleGrant grant;
        grant.id = role.get_id();
        applyChannels(grant.channels, req.get_channel_privileges());
        grant.libraries = libraries;
        return roles(ctx.store).update(role) && ctx.store.table<SimRoleGrant>(simcollection::kRoleGrant).insert(grant) > 0;
    });
    with.done = [&](const TelvarRole &role) { resp.set_id(role.get_id()); };
    return simAdd(ctx, kRoles, req.get_role(), with);
}

int modifyRole(SimContext &ctx, const TelvarModifyRoleRequestMessage &req, TelvarModifyRoleResponseMessage &)
{
    std::vector<ST_MSGPersonGroupIDInfo> libraries = req.get_person_groups();
    bool taken = false;
    SimWith<TelvarRole> with = grantsOf(ctx, req, libraries, [&](TelvarRole &role, const TelvarRole *stored) {
        SimRoleGrant grant = currentGrant<SimRoleGrant>(ctx.store, simcollection::kRoleGrant, role.get_id(),
                                                        [&] { return ownHoldings(ctx.store, *stored); });
        const SimRoleGrant before = grant;
        applyChannels(grant.channels, req.get_channel_privileges());
        grant.libraries = libraries;
        auto &grants = ctx.store.table<SimRoleGrant>(simcollection::kRoleGrant);
        taken = !(before == grant) || stored->get_menu_privilege_ids() != role.get_menu_privilege_ids();
        return grants.put(grant);
    });
    // The role's users lose what was taken at once: their sessions end.
    with.done = [&](const TelvarRole &role) {
        if (taken) {
            for (const TelvarUser &u : users(ctx.store).select([&](const TelvarUser &u) { return u.get_role_id() == role.get_id(); }))
                endSessions(ctx, u);
        }
    };
    return simModify(ctx, kRoles, req.get_role(), with);
}

int listRoles(SimContext &ctx, const TelvarListRoleRequestMessage &req, TelvarListRoleResponseMessage &resp)
{
    if (req.get_kind() != 1 && req.get_kind() != 3)
        return TelvarError::InvalidParam;
    if (!mayOpen(ctx, req.get_kind() == 3 ? FunctionOrganization : FunctionUserManage))
        return TelvarError::NoRight;
    const SimScope scope(ctx);
    resp.roles = simList(ctx, kRoles, [&](const TelvarRole &r) {
        return req.get_kind() == 1 ? (callerIsAdmin(ctx) || roleManageable(ctx, r))
                                   : (r.get_group_id() == req.get_group_id() && scope.seesOrga(r.get_group_id()));
    });
    return 0;
}

} // namespace

void registerRoleHandlers(SimHandlerRegistry &registry)
{
    // The list serves the organisation page too: it checks the page of its kind.
    registry.add<TelvarListRoleRequestMessage, TelvarListRoleResponseMessage>(SimAccess::SignedIn, listRoles);
    registry.add<TelvarAddRoleRequestMessage, TelvarAddRoleResponseMessage>({SimAccess::SignedIn, FunctionUserManage}, addRole);
    registry.add<TelvarModifyRoleRequestMessage, TelvarModifyRoleResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
                                                                                modifyRole);
    registry.add<TelvarDelRoleRequestMessage, TelvarDelRoleResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
            [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kRoles, req.get_list_id()); });
}

} // namespace simuser

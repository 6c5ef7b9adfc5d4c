// The details the users-and-roles page and its editors read: a role's and a
// user's holdings, the channel privileges, the libraries a user may read and
// the devices of an organisation, each with its registration.

#include "sim/handlers/user/userparts.h"

#include "dm/devicerecords.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/records/aicollections.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/handlers/usermanage.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/store/simpage.h"
#include "sim/store/simstore.h"

#include <algorithm>
#include <iterator>

namespace simuser {

namespace {

// Without a role id the caller's own role is meant. The record is looked up before any rights
// test, so an unknown id gives NotFound and a known but unreadable one NoRight. An administrator
// may read every role, also another one of the administrators' type, which roleReadable alone
// would refuse.
int getRoleInfo(SimContext &ctx, const TelvarGetRoleInfoRequestMessage &req, TelvarGetRoleInfoResponseMessage &resp)
{
    const int id = req.get_role_id() == telvar::kUnsetInt ? callerRole(ctx).get_id() : req.get_role_id();
    const TelvarRole *role = roles(ctx.store).find(id);
    if (!role)
        return TelvarError::NotFound;
    if (!roleReadable(ctx, *role) && !(callerIsAdmin(ctx)))
        return TelvarError::NoRight;
    Holdings h = roleHoldings(ctx.store, role);
    resp.set_role(*role);
    int order = 0;
    // Pages come in ascending id order, as the set keeps them, and the order number counts from 1:
    // pages 9 and 10 get orders 1 and 2.
    for (int page : pagesOf(h)) {
        TelvarMenuPrivilege m;
        m.menu_privilege_id = page;
        m.menu_privilege_name = pageName(page);
        m.menu_privilege_type = 1;
        m.menu_privilege_order = ++order;
        resp.menu_privileges.push_back(m);
    }
    // Has to follow the last use of h: the channels are moved out of it, so h must not be read
    // after this line.
    resp.channel_privileges = channelMap(ctx.store, std::move(h));
    const SimScope scope(ctx);
    // An administrators' role needs no top, as it skips the prefix test below. Any other role
    // whose organisation has no code gets an empty group list, because codeAtOrBelow refuses an
    // empty top.
    const std::string top = isAdminRole(role) ? std::string() : orgaCodeOf(ctx.store, role->get_group_id());
    ctx.store.table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) {
        if (scope.seesOrga(g) && (isAdminRole(role) || codeAtOrBelow(g.get_group_code(), top)))
            resp.groups.push_back(g);
    });
    return 0;
}

// The menus come from the user's own grant or, without one, from the pages of the role. The
// channels come from userHoldings in both cases, so they are already bounded by the role and the
// roles above it.
int getUserInfo(SimContext &ctx, const TelvarGetUserInfoRequestMessage &req, TelvarGetUserInfoResponseMessage &resp)
{
    const TelvarUser *user = users(ctx.store).find(req.get_user_id());
    if (!user)
        return TelvarError::NotFound;
    if (!userManageable(ctx, *user))
        return TelvarError::NoRight;
    // The password is blanked on a copy, so the answer carries none while the stored account keeps
    // its own.
    TelvarUser shown = *user;
    shown.set_user_pwd(std::string());
    resp.users.push_back(shown);
    Holdings h = userHoldings(ctx.store, *user);
    const SimUserGrant *grant = ctx.store.table<SimUserGrant>(simcollection::kUserGrant).find(user->get_id());
    if (grant) {
        // The entries go out as stored, including those of type 3, which userHoldings does not
        // count as held pages.
        resp.set_user_menus(grant->get_menus());
    } else {
        // A user without a grant follows the role, so the role's pages are written out as entries
        // of type 1, numbered from 1.
        int order = 0;
        for (int page : pagesOf(h)) {
            TelvarUserMenuPrivilege m;
            m.user_id = user->get_id();
            m.menu_privilege_id = page;
            m.menu_privilege_order = ++order;
            m.menu_privilege_type = 1;
            resp.user_menus.push_back(m);
        }
    }
    // Built from the user menus whichever branch filled them, so both lists agree in page, type
    // and order. An id that is no menu page gets an empty name from pageName.
    for (const TelvarUserMenuPrivilege &e : resp.get_user_menus()) {
        TelvarMenuPrivilege m;
        m.menu_privilege_id = e.get_menu_privilege_id();
        m.menu_privilege_name = pageName(e.get_menu_privilege_id());
        m.menu_privilege_type = e.get_menu_privilege_type();
        m.menu_privilege_order = e.get_menu_privilege_order();
        resp.menus.push_back(m);
    }
    resp.channel_privileges = channelMap(ctx.store, std::move(h));
    return 0;
}

int getChannelPrivileges(SimContext &, const TelvarGetChannelPrivilegeListRequestMessage &,
                         TelvarGetChannelPrivilegeListResponseMessage &resp)
{
    // The answer comes from the fixed table alone and is the same for every caller. by_menu files
    // each privilege under the page that brings it, the same link broughtBy follows.
    for (const ChannelPrivilegeDef &d : kChannelPrivileges) {
        TelvarChannelPrivilege p;
        p.id = d.id;
        p.name = d.name;
        resp.privileges.push_back(p);
        resp.by_menu[d.menu].push_back(d.id);
    }
    return 0;
}

int getArchiveGroups(SimContext &ctx, const TelvarGetArchiveGroupRequestMessage &req,
                     TelvarGetArchiveGroupResponseMessage &resp)
{
    Holdings h;
    // A role id wins: the user id is then not looked at. With neither set, the question is about
    // the caller's own libraries, which userManageable always allows.
    if (req.get_role_id() != telvar::kUnsetInt) {
        const TelvarRole *role = roles(ctx.store).find(req.get_role_id());
        if (!role)
            return TelvarError::NotFound;
        if (!roleReadable(ctx, *role) && !callerIsAdmin(ctx))
            return TelvarError::NoRight;
        // Only libraries are read from h here, so false leaves the channels out and spares the
        // walk over devices and channels.
        h = roleHoldings(ctx.store, role, false);
    } else {
        const int id = req.get_user_id() == telvar::kUnsetInt ? ctx.session.user.get_id() : req.get_user_id();
        const TelvarUser *user = users(ctx.store).find(id);
        if (!user)
            return TelvarError::NotFound;
        if (!userManageable(ctx, *user))
            return TelvarError::NoRight;
        h = userHoldings(ctx.store, *user, false);
    }
    const int wantedType = req.get_type();
    // Tested after the rights, so a caller who may not read the role or user gets NoRight even
    // when the type is wrong too.
    if (wantedType < 1 || wantedType > 3)
        return TelvarError::InvalidParam;
    ctx.store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        if (g.get_archive_group_type() != wantedType)
            return;
        const int mask = libraryMask(ctx.store, h, g);
        // Face libraries only where the side has a right; plate libraries and
        // the temporary library always, with the side's right.
        if (wantedType == 1 && mask == 0)
            return;
        // The privilege belongs to the side that was asked about, not to the library, so it is set
        // on a copy and the stored row stays as it is.
        TelvarArchiveGroup out = g;
        out.set_archive_group_privilege(mask);
        resp.groups.push_back(out);
    });
    return 0;
}

int devicesByOrga(SimContext &ctx, const TelvarGetDevicesByOrgRequestMessage &req,
                  TelvarGetDevicesByOrgResponseMessage &resp)
{
    // mayOpen also counts the roles above the caller's and the caller's own grant, not just the
    // role's own pages.
    if (!mayOpen(ctx, FunctionOrganization))
        return TelvarError::NoRight;
    const SimScope scope(ctx);
    const TelvarGroup *group = ctx.store.table<TelvarGroup>(simcollection::kGroup).find(req.get_group_id());
    std::vector<TelvarDevice> hits;
    // An unknown organisation and one the caller does not see get the same answer: an empty page
    // with no error.
    if (group && scope.seesOrga(*group)) {
        hits = ctx.store.table<TelvarDevice>(simcollection::kDevice).select([&](const TelvarDevice &d) {
            if (!scope.seesDevice(d))
                return false;
            if (d.get_group_id() == group->get_id())
                return true;
            // Sub-organisations are found by code prefix: asked for 001, a device in 001004 is a
            // hit, one in 002 is not. Without include_sub only the devices directly in the
            // organisation count.
            return req.get_include_sub()
                   && codeAtOrBelow(orgaCodeOf(ctx.store, d.get_group_id()), group->get_group_code());
        });
    }
    // Cleared on the selected copies before paging, so no page can carry a device password.
    for (TelvarDevice &d : hits)
        d.set_device_authpassword(std::string());
    // A page size of zero or less is raised to 1.
    const SimPage<TelvarDevice> page = simPage(hits, req.get_page_no(), qMax(req.get_page_size(), 1));
    resp.set_devices(page.items);
    simAnswerPage(resp, page);
    return 0;
}


} // namespace

void registerDetailHandlers(SimHandlerRegistry &registry)
{
    // Each handler checks the page it belongs to (10 users and roles, 9
    // organisations) from the store, as the lists serve both pages.
    registry.add<TelvarGetRoleInfoRequestMessage, TelvarGetRoleInfoResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
                                                                                  getRoleInfo);
    registry.add<TelvarGetUserInfoRequestMessage, TelvarGetUserInfoResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
                                                                                  getUserInfo);
    registry.add<TelvarGetChannelPrivilegeListRequestMessage, TelvarGetChannelPrivilegeListResponseMessage>(
            SimAccess::SignedIn, getChannelPrivileges);
    // Also the analysis pages' question for the user's own libraries.
    registry.add<TelvarGetArchiveGroupRequestMessage, TelvarGetArchiveGroupResponseMessage>(SimAccess::SignedIn,
                                                                                          getArchiveGroups);
    registry.add<TelvarGetDevicesByOrgRequestMessage, TelvarGetDevicesByOrgResponseMessage>(SimAccess::SignedIn,
                                                                                          devicesByOrga);
}

} // namespace simuser

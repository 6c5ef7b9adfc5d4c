// The signed-in user: password, role, menu privileges and their order, the
// operation log; and the server's parameters.

#include "sim/simhandlers.h"
#include "dm/devicerecords.h"
#include "dm/telvarregister.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollections.h"
#include "sim/store/simpage.h"
#include "sim/store/simstore.h"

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

const QString kUserMenu = QStringLiteral("user_menu");
constexpr int kLogoutUserInfoChanged = -6201;

// Pages by id with their card names; ids that only open the home page are absent.
struct Page
{
    int id;
    const char *name;
    bool adminOnly;
};
const Page kPages[] = {
    {1, "TK_Preview", false}, {2, "TK_PlayBack", false}, {3, "TK_DevManager", true},
    {4, "TK_Layout", false}, {5, "TK_ServerManage", true}, {6, "TK_LogManege", false},
    {7, "TK_ElectronicMap", false}, {8, "TK_RealtimeAlarm", false}, {9, "TK_Organization", true},
    {10, "TK_UserManager", true}, {11, "TK_AlarmSearch", false}, {12, "TK_DataStatistic", false},
    {14, "TK_FaceRecognition", false}, {16, "TK_DeviceConfig", true}, {18, "TK_OverTemperature", false},
    {19, "TK_CompareSearch", false}, {23, "TK_AIRecognition", false}, {24, "TK_HealthArchive", false},
    {25, "TK_LicensePlateRecognition", false}, {26, "TK_WitnessEntranceGuard", false},
    {27, "TK_PersonFaceSearch", false}, {28, "TK_LicensePlateSearch", false},
    {29, "TK_PersonAndCarSearch", false}, {30, "TK_PersonFaceLibManage", false},
    {31, "TK_LicensePlateLibManage", false}, {32, "TK_PersonalFaceStrategyConfig", false},
    {33, "TK_LicensePlateStrategyConfig", false}, {34, "TK_PersonalAndLicensePlateDataStatistic", false},
    {35, "TK_OverTemperatureDataStatistic", false}, {36, "TK_ThermalCaptureStrategy", false},
    {37, "TK_ThermalCaptureSearch", false}, {38, "TK_ThermalHistoricalSearch", false},
    {39, "TK_AttendancePreview", false}, {40, "TK_AttendanceDataStatistic", false},
    {41, "TK_AttendanceConfig", false}, {42, "TK_TemperatureConfig", false}, {43, "TK_AlarmMail", false},
    {44, "TK_PersonFaceFielded", false}, {45, "TK_IntegratedMonitoring", false},
    {46, "TK_RealtimeTempScreening", false}, {47, "TK_AlarmEventLinkageManage", true},
    {48, "TK_VideoWall", false}, {49, "TK_RegionPersonFlowStatistics", false},
    {50, "TK_RegionPersonFlowConfig", false}, {51, "TK_RegionPersonFlowPreview", false},
    {52, "TK_AccessControlLive", false}, {53, "TK_AccessControlSearch", false},
    {54, "TK_AccessControlSet", false}, {55, "TK_ThermalPreview", false}, {56, "TK_ThermalPatrol", false},
};
// Chosen for the home page of a user who never chose.
const int kDefaultCommon[] = {1, 2, 8, 11, 7, 3};
// The page that reads the operation log.
constexpr int kLogPage = 6;
// Largest page of the log one answer carries.
constexpr int kMaxLogPageSize = 1000;

// Whether a role may open a page at all (the menu's rights, not the user's card
// choice): the role's own page list when it has one, within what its role type allows.
bool roleMayOpen(const Page &page, const TelvarRole *role)
{
    const bool admin = role && role->get_role_type() == 1;
    if (page.adminOnly && !admin)
        return false;
    if (!role || role->get_menu_privilege_ids().empty())
        return true;
    const std::vector<int> &ids = role->get_menu_privilege_ids();
    return std::find(ids.begin(), ids.end(), page.id) != ids.end();
}

bool mayOpenPage(int pageId, const TelvarRole *role)
{
    for (const Page &p : kPages) {
        if (p.id == pageId)
            return roleMayOpen(p, role);
    }
    return false;
}

const TelvarRole *roleOfUser(SimContext &ctx, int userId)
{
    const TelvarUser *user = ctx.store.table<TelvarUser>(simcollection::kUser).find(userId);
    return user ? ctx.store.table<TelvarRole>(simcollection::kRole).find(user->get_role_id()) : nullptr;
}

std::vector<TelvarMenuPrivilege> menuOf(SimContext &ctx, int userId)
{
    const TelvarRole *role = roleOfUser(ctx, userId);
    const SimUserMenu *saved = ctx.store.table<SimUserMenu>(kUserMenu).find(userId);
    std::vector<TelvarMenuPrivilege> out;
    int order = 0;
    for (const Page &p : kPages) {
        if (!roleMayOpen(p, role))
            continue;
        TelvarMenuPrivilege m;
        m.menu_privilege_id = p.id;
        m.menu_privilege_name = p.name;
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
        if (!mayOpenPage(e.get_menu_privilege_id(), role))
            return TelvarError::NoRight;
        if (e.get_menu_privilege_type() < 1 || e.get_menu_privilege_type() > 3)
            return TelvarError::InvalidParam;
        menu.entries.push_back(e);
    }
    auto &table = ctx.store.table<SimUserMenu>(kUserMenu);
    const bool ok = table.find(menu.id) ? table.update(menu) : table.insert(menu) > 0;
    return ok ? 0 : int(TelvarError::Failed);
}

int verifyPassword(SimContext &ctx, const TelvarVerifyUserPasswordRequestMessage &req,
                   TelvarVerifyUserPasswordResponseMessage &)
{
    return ctx.store.checkPassword(ctx.session.user.get_id(), QString::fromStdString(req.get_user_pwd()))
            ? 0
            : int(TelvarError::WrongUserOrPassword);
}

int modifyPassword(SimContext &ctx, const TelvarModifyUserPasswordRequestMessage &req,
                   TelvarModifyUserPasswordResponseMessage &)
{
    int userId = 0;
    if (const int code = resolveUser(ctx, req.get_user_id(), &userId))
        return code;
    // One's own password needs the old one, also for an administrator.
    if (userId == ctx.session.user.get_id()
        && !ctx.store.checkPassword(userId, QString::fromStdString(req.get_old_pwd())))
        return TelvarError::WrongUserOrPassword;
    if (req.get_pwd().empty())
        return TelvarError::InvalidParam;
    if (!ctx.store.setPassword(userId, QString::fromStdString(req.get_pwd())))
        return TelvarError::Failed;
    if (userId != ctx.session.user.get_id()) {
        // The user's sessions end: their password is no longer the one they signed in with.
        TelvarLogoutNotifyMessage notice;
        notice.set_reason(kLogoutUserInfoChanged);
        if (const TelvarUser *user = ctx.store.table<TelvarUser>(simcollection::kUser).find(userId))
            ctx.server.broadcast(notice, QString::fromStdString(user->get_user_name()));
    }
    return 0;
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

int getServerParam(SimContext &ctx, const TelvarGetServerParamRequestMessage &req,
                   TelvarGetServerParamResponseMessage &resp)
{
    const TelvarServer *server = ctx.store.table<TelvarServer>(simcollection::kServer).findFirst(
            [&](const TelvarServer &s) { return s.get_server_uid() == req.get_uid(); });
    if (!server)
        return TelvarError::NotFound;
    resp.params["Version"] = ctx.server.serverVersion().toStdString();
    resp.params["ServerName"] = server->get_server_name();
    resp.params["PasswordLength"] = "8";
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
    entry.module = req.get_module();
    entry.log_time = QDateTime::currentSecsSinceEpoch();
    return ctx.store.table<TelvarOperationLog>(simcollection::kOperationLog).insert(entry) > 0 ? 0 : int(TelvarError::Failed);
}

// Whoever may open the log page reads the whole log, newest first.
int queryLog(SimContext &ctx, const TelvarQueryLogRequestMessage &req, TelvarQueryLogResponseMessage &resp)
{
    if (!mayOpenPage(kLogPage, roleOfUser(ctx, ctx.session.user.get_id())))
        return TelvarError::NoRight;
    if (req.get_start_time() > req.get_end_time() || req.get_page_size() < 1
        || req.get_page_size() > kMaxLogPageSize)
        return TelvarError::InvalidParam;
    std::vector<TelvarOperationLog> hits = ctx.store.table<TelvarOperationLog>(simcollection::kOperationLog).select(
            [&](const TelvarOperationLog &e) {
                return e.get_log_time() >= req.get_start_time() && e.get_log_time() <= req.get_end_time();
            });
    // Entries of the same second keep the order they were written in.
    std::sort(hits.begin(), hits.end(), [](const TelvarOperationLog &a, const TelvarOperationLog &b) {
        return a.get_log_time() != b.get_log_time() ? a.get_log_time() > b.get_log_time() : a.get_id() > b.get_id();
    });
    SimPage<TelvarOperationLog> page = simPage(hits, req.get_page_no(), req.get_page_size());
    resp.set_logs(page.items);
    resp.set_page_no(page.pageNo);
    resp.set_page_count(page.pageCount);
    resp.set_page_size(page.pageSize);
    resp.set_total_count(page.totalCount);
    return 0;
}

} // namespace

void registerUserHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetUserMenuPrivilegeRequestMessage, TelvarGetUserMenuPrivilegeResponseMessage>(
            SimAccess::SignedIn, getMenu);
    registry.add<TelvarSetUserMenuOrderRequestMessage, TelvarSetUserMenuOrderResponseMessage>(SimAccess::SignedIn,
                                                                                              setMenuOrder);
    registry.add<TelvarVerifyUserPasswordRequestMessage, TelvarVerifyUserPasswordResponseMessage>(
            SimAccess::SignedIn, verifyPassword);
    registry.add<TelvarModifyUserPasswordRequestMessage, TelvarModifyUserPasswordResponseMessage>(
            SimAccess::SignedIn, modifyPassword);
    registry.add<TelvarGetRoleRequestMessage, TelvarGetRoleResponseMessage>(SimAccess::SignedIn, getRole);
    registry.add<TelvarGetServerParamRequestMessage, TelvarGetServerParamResponseMessage>(SimAccess::SignedIn,
                                                                                          getServerParam);
    registry.add<TelvarAddLogRequestMessage, TelvarAddLogResponseMessage>(SimAccess::SignedIn, addLog);
    registry.add<TelvarQueryLogRequestMessage, TelvarQueryLogResponseMessage>(SimAccess::SignedIn, queryLog);
}

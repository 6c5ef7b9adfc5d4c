#include "sim/simrights.h"

#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"
#include "sim/simserver.h"
#include "sim/simsession.h"

#include <QtCore/QDebug>

#include <algorithm>

const std::vector<SimMenuPage> &simMenuPages()
{
    static const std::vector<SimMenuPage> pages = {
        {1, "TK_Preview", false}, {2, "TK_PlayBack", false}, {3, "TK_DevManager", true},
        {4, "TK_Layout", false}, {5, "TK_ServerManage", true}, {6, "TK_LogManege", false},
        {7, "TK_ElectronicMap", false}, {8, "TK_RealtimeAlarm", false}, {9, "TK_Organization", true},
        {10, "TK_UserManager", true}, {11, "TK_AlarmSearch", false}, {12, "TK_DataStatistic", false},
        {14, "TK_FaceRecognition", false}, {16, "TK_DeviceConfig", true},
        {17, "TK_ServerManage", true}, {18, "TK_OverTemperature", false},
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
    return pages;
}

bool simRoleMayOpen(const SimMenuPage &page, const TelvarRole *role)
{
    const bool admin = role && role->get_role_type() == 1;
    if (admin)
        return true;
    const bool listed = role && !role->get_menu_privilege_ids().empty();
    // An administrator's page only when the role's page list names it.
    if (page.adminOnly && !listed)
        return false;
    if (!listed)
        return true;
    const std::vector<int> &ids = role->get_menu_privilege_ids();
    return std::find(ids.begin(), ids.end(), page.id) != ids.end();
}

bool simRoleMayOpen(int pageId, const TelvarRole *role)
{
    for (const SimMenuPage &p : simMenuPages()) {
        if (p.id == pageId)
            return simRoleMayOpen(p, role);
    }
    return false;
}

namespace {

// The session's user and role as the store holds them now; false when the
// user is gone. A user whose role is gone has none (no right beyond signing in).
bool refresh(SimStore &store, SimSession &session)
{
    const SimCoreRegistry &core = simCore();
    const TelvarUser *user = core.user ? core.user(store, session.user.get_id()) : nullptr;
    if (!user)
        return false;
    session.user = *user;
    session.user.set_user_pwd(std::string());
    const TelvarRole *role = core.role ? core.role(store, user->get_role_id()) : nullptr;
    session.role = role ? *role : TelvarRole();
    return true;
}

// The user area's page rights: within the role's pages and the user's own
// grant (sim/handlers/usermanage.h).
bool userMayOpen(SimStore &store, const SimSession &session, int page)
{
    const auto &mayOpen = simCore().mayOpen;
    const TelvarRole *role = session.role.get_id() == telvar::kUnsetInt ? nullptr : &session.role;
    return mayOpen && mayOpen(store, session.user, role, page);
}

} // namespace

int simCheckRight(SimServer &server, SimSession &session, const SimRight &right)
{
    switch (right.access) {
    case SimAccess::Public:
        return 0;
    case SimAccess::Control:
        return server.controlEnabled() ? 0 : int(TelvarError::UnknownRequest);
    case SimAccess::SignedIn:
    case SimAccess::Admin:
        break;
    }
    if (!session.signedIn || !refresh(server.store(), session))
        return TelvarError::NotLoggedIn;
    if (right.access == SimAccess::Admin && !session.isAdmin())
        return TelvarError::NoRight;
    if (!right.pages.empty()) {
        const bool mayOpenOne = std::any_of(right.pages.begin(), right.pages.end(),
                                            [&](int page) { return userMayOpen(server.store(), session, page); });
        if (!mayOpenOne)
            return TelvarError::NoRight;
    }
    return 0;
}

void SimHandlerRegistry::addEntry(const QByteArray &op, Entry entry)
{
    if (m_entries.contains(op)) {
        qCritical().noquote() << "kelvane-sim: a second handler for" << op << "ignored";
        Q_ASSERT_X(false, "SimHandlerRegistry::add", "one request class registered twice");
        return;
    }
    m_entries.insert(op, std::move(entry));
}

#include "sim/simrights.h"

#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"
#include "sim/simserver.h"
#include "sim/simsession.h"

#include <QtCore/QDebug>

#include <algorithm>

bool simRoleMayOpen(const PageFacts &page, const TelvarRole *role)
{
    const bool admin = role && role->get_role_type() == 1;
    if (admin)
        return true;
    const bool listed = role && !role->get_menu_privilege_ids().empty();
    // An administrator's page only when the role's page list names it.
    if (page.adminOnly() && !listed)
        return false;
    if (!listed)
        return true;
    const std::vector<int> &ids = role->get_menu_privilege_ids();
    return std::find(ids.begin(), ids.end(), page.id) != ids.end();
}

bool simRoleMayOpen(int pageId, const TelvarRole *role)
{
    const PageFacts *page = PageTable::find(pageId);
    return page && page->isMenuPage() && simRoleMayOpen(*page, role);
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

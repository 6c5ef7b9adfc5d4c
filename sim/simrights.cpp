#include "sim/simrights.h"

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"
#include "sim/media/simmedia.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simuploads.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <map>
#include <set>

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
bool rightsCurrent(const SimStore &store, const SimSession &session)
{
    return session.rights.at == store.writeCount() && session.rights.userId == session.user.get_id();
}

bool refresh(SimStore &store, SimSession &session)
{
    if (rightsCurrent(store, session))
        return true;
    const SimCoreRegistry &core = simCore();
    const TelvarUser *user = core.user ? core.user(store, session.user.get_id()) : nullptr;
    if (!user)
        return false;
    session.user = *user;
    session.user.set_user_pwd(std::string());
    const TelvarRole *role = core.role ? core.role(store, user->get_role_id()) : nullptr;
    // Assigned in place: a conditional expression would copy the role first.
    if (role)
        session.role = *role;
    else
        session.role = TelvarRole();
    session.rights.at = store.writeCount();
    session.rights.userId = session.user.get_id();
    session.rights.pages.clear();
    session.rights.channelsRead = false;
    session.rights.channels.clear();
    return true;
}

// The user area's page rights: within the role's pages and the user's own
// grant (sim/handlers/usermanage.h).
// Decided once while the store stays as it was when the session's rights
// were read.
bool userMayOpen(SimStore &store, const SimSession &session, int page)
{
    const bool current = rightsCurrent(store, session);
    if (current) {
        const auto known = session.rights.pages.find(page);
        if (known != session.rights.pages.end())
            return known->second;
    }
    const auto &mayOpen = simCore().mayOpen;
    const TelvarRole *role = session.role.get_id() == telvar::kUnsetInt ? nullptr : &session.role;
    const bool may = mayOpen && mayOpen(store, session.user, role, page);
    if (current)
        session.rights.pages.emplace(page, may);
    return may;
}

} // namespace

bool simSessionMayOpen(SimStore &store, const SimSession &session, int pageId)
{
    return session.signedIn && userMayOpen(store, session, pageId);
}

namespace {

// Whether the session's user holds the privilege on the channel, as the
// store holds it now (a grant taken away counts from the next request).
bool holdsChannel(SimContext &ctx, int channelId, int privilege)
{
    if (privilege == 0 || ctx.session.isAdmin())
        return true;
    const auto &privileges = simCore().channelPrivileges;
    if (!privileges)
        return false;
    // Read once while the store stays as it was when the session's rights
    // were read.
    SimSession::Rights &known = ctx.session.rights;
    std::map<int, std::vector<int>> read;
    bool all = false;
    const bool current = rightsCurrent(ctx.store, ctx.session);
    if (!current || !known.channelsRead) {
        all = privileges(ctx.store, ctx.session.user, read);
        if (current) {
            known.channelsRead = true;
            known.allChannels = all;
            known.channels = std::move(read);
        }
    }
    if (current ? known.allChannels : all)
        return true;
    const std::map<int, std::vector<int>> &held = current ? known.channels : read;
    const auto it = held.find(channelId);
    return it != held.end() && std::binary_search(it->second.begin(), it->second.end(), privilege);
}

// Whether the session's user may open a page the purpose is used from: the
// live picture from any page that plays live windows, the rest from their
// own page.
bool mayUseFromAPage(SimContext &ctx, const SimChannelUse &use)
{
    if (use.page == kSimLivePages) {
        const std::vector<int> &pages = PageTable::livePages();
        return std::any_of(pages.begin(), pages.end(),
                           [&ctx](int page) { return simSessionMayOpen(ctx.store, ctx.session, page); });
    }
    return simSessionMayOpen(ctx.store, ctx.session, use.page);
}

int channelRight(SimContext &ctx, const TelvarChannel *channel, const SimChannelUse &use, const TelvarChannel **found)
{
    if (!channel)
        return TelvarError::NotFound;
    const TelvarChannel *seen = nullptr;
    if (const int code = SimScope(ctx).channel(channel->get_channel_uid(), &seen))
        return code;
    if (!ctx.session.isAdmin() && !mayUseFromAPage(ctx, use))
        return TelvarError::NoRight;
    if (!holdsChannel(ctx, seen->get_id(), use.privilege))
        return TelvarError::NoRight;
    if (found)
        *found = seen;
    return 0;
}

} // namespace

int simChannelRight(SimContext &ctx, int channelId, const SimChannelUse &use, const TelvarChannel **found)
{
    const auto &find = simCore().channel;
    return channelRight(ctx, find ? find(ctx.store, channelId) : nullptr, use, found);
}

int simChannelRight(SimContext &ctx, const std::string &channelUid, const SimChannelUse &use,
                    const TelvarChannel **found)
{
    const auto &find = simCore().channelByUid;
    return channelRight(ctx, find ? find(ctx.store, channelUid) : nullptr, use, found);
}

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

void simSessionEnded(SimServer &server, const SimSession &session)
{
    if (!session.signedIn || session.token.empty())
        return;
    if (SimUploads *uploads = SimUploads::existing(server))
        uploads->forget(session.uploadNames);
    if (!server.hasMedia())
        return;
    const int ended = server.media().revokeSession(session.token);
    if (ended > 0)
        qInfo().noquote() << "kelvane-sim:" << ended << "play addresses ended with their session";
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

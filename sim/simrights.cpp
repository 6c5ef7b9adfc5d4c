/*
 * Decides whether a session may make a request, open a page or use a channel, and joins the rights
 * of requests that several handlers answer. simCheckRight comes first: it reads the session's user
 * and role again and stamps them with the store's write count. Page and channel answers are kept
 * in the session under that stamp, so later checks reuse them until a write makes it stale. A
 * request split by kind is first checked against the joined right of its routes, then against the
 * right of the route its kind selects.
 */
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
    // An empty list means no limit, not no pages: such a role opens whatever is not an
    // administrator's page. Removing the last id from a list therefore widens the role.
    const bool listed = role && !role->get_menu_privilege_ids().empty();
    // An administrator's page only when the role's page list names it.
    if (page.adminOnly() && !listed)
        return false;
    // A null role leaves here at the latest, which is what lets the lines below dereference role.
    if (!listed)
        return true;
    const std::vector<int> &ids = role->get_menu_privilege_ids();
    // With the list {3, 5}, page 5 opens and page 7 does not, administrator's page or not.
    return std::find(ids.begin(), ids.end(), page.id) != ids.end();
}

bool simRoleMayOpen(int pageId, const TelvarRole *role)
{
    const PageFacts *page = PageTable::find(pageId);
    // The menu test comes before the role, so an id outside the menu is refused to an
    // administrator too.
    return page && page->isMenuPage() && simRoleMayOpen(*page, role);
}

namespace {

// The session's user and role as the store holds them now; false when the
// user is gone. A user whose role is gone has none (no right beyond signing in).
bool rightsCurrent(const SimStore &store, const SimSession &session)
{
    // A stamp of 41 is stale once the count is 42, whatever that write changed. The user id is
    // compared as well, so answers kept for one user do not serve another in the same session.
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
    // The assignment above copied the whole stored record, password included; the session's copy
    // is blanked.
    session.user.set_user_pwd(std::string());
    // A role that is gone becomes a default one, so nothing of the previous role lingers in the
    // session. userMayOpen turns a role with an unset id back into null.
    const TelvarRole *role = core.role ? core.role(store, user->get_role_id()) : nullptr;
    // Assigned in place: a conditional expression would copy the role first.
    if (role)
        session.role = *role;
    else
        session.role = TelvarRole();
    // The new stamp and the clearing below belong together: page answers left from the old count
    // would otherwise pass as current.
    session.rights.at = store.writeCount();
    session.rights.userId = session.user.get_id();
    session.rights.pages.clear();
    // allChannels needs no reset, because holdsChannel sets it again before reading it once this
    // flag is false.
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
    // With a stale stamp the answer is still worked out, from the user and role the session holds,
    // but it is neither looked up nor kept.
    const bool current = rightsCurrent(store, session);
    if (current) {
        const auto known = session.rights.pages.find(page);
        if (known != session.rights.pages.end())
            return known->second;
    }
    const auto &mayOpen = simCore().mayOpen;
    const TelvarRole *role = session.role.get_id() == telvar::kUnsetInt ? nullptr : &session.role;
    // Without a rule installed the page is refused, to an administrator as well.
    const bool may = mayOpen && mayOpen(store, session.user, role, page);
    if (current)
        session.rights.pages.emplace(page, may);
    return may;
}

} // namespace

bool simSessionMayOpen(SimStore &store, const SimSession &session, int pageId)
{
    // Does not refresh the session: the user and role are those of its last simCheckRight.
    return session.signedIn && userMayOpen(store, session, pageId);
}

namespace {

// Whether the session's user holds the privilege on the channel, as the
// store holds it now (a grant taken away counts from the next request).
bool holdsChannel(SimContext &ctx, int channelId, int privilege)
{
    // Privilege 0 marks a use that needs none. Both cases pass without asking the privilege hook,
    // so they hold even where none is installed.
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
    // The hook fills a local map first. It moves into the session only under a current stamp;
    // otherwise it serves this one call and the next call reads again.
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
    // After the move above, read no longer holds the grants, so the choice of map must follow the
    // same flag that decided the move.
    const std::map<int, std::vector<int>> &held = current ? known.channels : read;
    const auto it = held.find(channelId);
    // Binary search needs each channel's privileges in ascending order, as in {1, 4, 6}; the hook
    // has to deliver them so, or a held privilege could be missed.
    return it != held.end() && std::binary_search(it->second.begin(), it->second.end(), privilege);
}

// Whether the session's user may open a page the purpose is used from: the
// live picture from any page that plays live windows, the rest from their
// own page.
bool mayUseFromAPage(SimContext &ctx, const SimChannelUse &use)
{
    // kSimLivePages stands for the whole set of live pages, so it must not reach simSessionMayOpen
    // as a page id. One page that opens is enough; an empty set refuses.
    if (use.page == kSimLivePages) {
        const std::vector<int> &pages = PageTable::livePages();
        return std::any_of(pages.begin(), pages.end(),
                           [&ctx](int page) { return simSessionMayOpen(ctx.store, ctx.session, page); });
    }
    return simSessionMayOpen(ctx.store, ctx.session, use.page);
}

// Shared end of both simChannelRight overloads. The order decides the answer: a channel out of
// scope gets the scope's code before page or privilege is looked at.
int channelRight(SimContext &ctx, const TelvarChannel *channel, const SimChannelUse &use, const TelvarChannel **found)
{
    if (!channel)
        return TelvarError::NotFound;
    const TelvarChannel *seen = nullptr;
    // The scope looks the channel up again by uid and sets seen only when it returns 0, so seen
    // may be dereferenced after this line.
    if (const int code = SimScope(ctx).channel(channel->get_channel_uid(), &seen))
        return code;
    if (!ctx.session.isAdmin() && !mayUseFromAPage(ctx, use))
        return TelvarError::NoRight;
    if (!holdsChannel(ctx, seen->get_id(), use.privilege))
        return TelvarError::NoRight;
    // Written after the last check, so a refusal leaves the caller's pointer as it was.
    if (found)
        *found = seen;
    return 0;
}

} // namespace

int simChannelRight(SimContext &ctx, int channelId, const SimChannelUse &use, const TelvarChannel **found)
{
    const auto &find = simCore().channel;
    // A lookup that is not installed gives null, which is answered as NotFound, like a channel
    // that is not stored.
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
        // Depends on the server alone; the session is neither read nor refreshed. When control is
        // off the answer is that of an unknown request.
        return server.controlEnabled() ? 0 : int(TelvarError::UnknownRequest);
    case SimAccess::SignedIn:
    case SimAccess::Admin:
        break;
    }
    // Must run before the tests below, since isAdmin and userMayOpen work on the role and stamp
    // that refresh sets. A signed-out session is refused without a store lookup.
    if (!session.signedIn || !refresh(server.store(), session))
        return TelvarError::NotLoggedIn;
    if (right.access == SimAccess::Admin && !session.isAdmin())
        return TelvarError::NoRight;
    // The pages are alternatives: with {3, 8}, a user who may open just 8 passes. An empty list
    // asks for no page. The test applies to an Admin right as well.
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
    // Call this while the session still has its signed-in flag and token; once either is cleared,
    // nothing is released.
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

namespace {

// A right met by any session that meets one of the two: the check before a
// body is read, where the kind is not known yet.
SimRight eitherRight(const SimRight &a, const SimRight &b)
{
    if (a.access == SimAccess::Public || b.access == SimAccess::Public)
        return SimRight(SimAccess::Public);
    // Admin is the narrower demand, so the other right is the one that more sessions meet.
    if (a.access == SimAccess::Admin)
        return b;
    if (b.access == SimAccess::Admin)
        return a;
    SimRight either(SimAccess::SignedIn);
    // No pages means signing in is enough. Joining {} with {4} into {4} would turn away sessions
    // that meet the first right.
    if (a.pages.empty() || b.pages.empty())
        return either;
    // Union without duplicates: {2, 5} and {5, 9} give {2, 5, 9}.
    either.pages = a.pages;
    for (const int page : b.pages)
        if (std::find(either.pages.begin(), either.pages.end(), page) == either.pages.end())
            either.pages.push_back(page);
    return either;
}

// Works the entry's right out afresh from its routes, so it has to run after each route added.
// entry.routes must be set.
void joinRights(SimHandlerRegistry::Entry &entry)
{
    const SimHandlerRegistry::KindRoutes &routes = *entry.routes;
    bool first = true;
    const auto join = [&](const SimRight &right) {
        entry.right = first ? right : eitherRight(entry.right, right);
        first = false;
    };
    if (routes.own.handler)
        join(routes.own.right);
    for (const auto &kind : routes.kinds)
        join(kind.second.right);
}

// The handler shares the route table instead of copying it, so kinds registered after it was made
// are found too.
SimHandler byKind(std::shared_ptr<const SimHandlerRegistry::KindRoutes> routes)
{
    return [routes](SimContext &ctx, const TelvarRequestMessage &req, TelvarResponseMessage &resp) {
        const auto it = routes->kinds.find(routes->kindOf(req));
        // A kind nobody claimed falls back to the request's own route, which may have no handler.
        const SimHandlerRegistry::KindRoutes::Route &route = it != routes->kinds.end() ? it->second : routes->own;
        if (!route.handler)
            return int(TelvarError::Unsupported);
        // The entry's joined right may be looser than this route's. If kind 1 needs Admin and kind
        // 2 just a signed-in user, both pass the first check, and kind 1 is refused to others
        // here.
        if (const int code = simCheckRight(ctx.server, ctx.session, route.right))
            return code;
        return route.handler(ctx, req, resp);
    };
}

} // namespace

void SimHandlerRegistry::conflict(const QString &what)
{
    qCritical().noquote() << "kelvane-sim:" << what;
    m_conflicts << what;
}

void SimHandlerRegistry::addEntry(const QByteArray &op, Entry entry)
{
    const auto it = m_entries.find(op);
    if (it == m_entries.end()) {
        m_areas.insert(op, m_area);
        m_entries.insert(op, std::move(entry));
        return;
    }
    // Kinds were registered first and the fallback is still free, so this handler takes that
    // place. Its right may widen the entry's, hence the join.
    if (it->routes && !it->routes->own.handler) {
        it->routes->own = KindRoutes::Route{entry.right, std::move(entry.handler), m_area};
        m_areas.insert(op, m_area);
        joinRights(*it);
        return;
    }
    // The earlier registration stays in force; the new one is reported and dropped.
    const QByteArray first = it->routes ? it->routes->own.area : m_areas.value(op);
    conflict(QStringLiteral("%1 answered by %2 and %3")
                     .arg(QString::fromLatin1(op), QString::fromLatin1(first), QString::fromLatin1(m_area)));
}

void SimHandlerRegistry::addKindEntry(const QByteArray &op, const telvar::FieldTable *request,
                                      const telvar::FieldTable *response, const char *fieldName,
                                      std::shared_ptr<const void> fieldPointer,
                                      const std::function<bool(const void *)> &sameField,
                                      std::function<int(const TelvarRequestMessage &)> kindOf, int kind,
                                      KindRoutes::Route route)
{
    auto it = m_entries.find(op);
    if (it == m_entries.end()) {
        m_areas.insert(op, m_area);
        // The handler is left empty on purpose: the block below reads that as no fallback and then
        // installs the dispatcher.
        it = m_entries.insert(op, Entry{route.right, request, response, {}, {}});
    }
    if (!it->routes) {
        auto routes = std::make_shared<KindRoutes>();
        routes->field = QByteArray(fieldName);
        routes->kindOf = std::move(kindOf);
        routes->fieldPointer = std::move(fieldPointer);
        // A plain handler registered earlier becomes the fallback with its own right and area. It
        // must be moved out before byKind takes its place below.
        if (it->handler)
            routes->own = KindRoutes::Route{it->right, std::move(it->handler), m_areas.value(op)};
        it->routes = routes;
        // The table keeps the kindOf of the first registration, so later kinds must be read from
        // the same field; a different one is a conflict.
        it->handler = byKind(routes);
    } else if (!sameField(it->routes->fieldPointer.get())) {
        conflict(QStringLiteral("%1 told apart by %2 in %3 and by %4 in %5")
                         .arg(QString::fromLatin1(op), QString::fromLatin1(it->routes->field),
                              QString::fromLatin1(it->routes->kinds.empty() ? it->routes->own.area
                                                                            : it->routes->kinds.begin()->second.area),
                              QString::fromLatin1(fieldName), QString::fromLatin1(m_area)));
        return;
    }
    KindRoutes &routes = *it->routes;
    const auto claimed = routes.kinds.find(kind);
    if (claimed != routes.kinds.end()) {
        conflict(QStringLiteral("%1 of %2 %3 answered by %4 and %5")
                         .arg(QString::fromLatin1(op), QString::fromLatin1(routes.field), QString::number(kind),
                              QString::fromLatin1(claimed->second.area), QString::fromLatin1(m_area)));
        return;
    }
    routes.kinds.emplace(kind, std::move(route));
    joinRights(*it);
}

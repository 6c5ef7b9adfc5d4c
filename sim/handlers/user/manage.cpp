// The user area's management (../usermanage.h): the rights model (what a
// role and a user hold, granting within what the granter holds), who manages
// whom, and the registration of the area's management requests (roles.cpp,
// users.cpp, details.cpp).

#include "sim/handlers/user/userparts.h"

#include "dm/devicerecords.h"
#include "dm/telvarregister.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/records/aicollections.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/handlers/usermanage.h"
#include "sim/simconnection.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "util/telvarpasswordchecker.h"

#include <algorithm>
#include <iterator>

TELVAR_REGISTER_RECORDS(SimRoleGrant, SimUserGrant)

namespace simuser {

// Tells known privilege ids from unknown ones. withinGranter refuses unknown ids, while
// userHoldings drops them without an error.
bool isChannelPrivilege(int id)
{
    return std::any_of(std::begin(kChannelPrivileges), std::end(kChannelPrivileges),
                       [id](const ChannelPrivilegeDef &d) { return d.id == id; });
}

// An id that is missing from the page table and a page that is no menu page are both refused, so
// withinGranter can hand out neither.
bool isMenuPage(int id)
{
    const PageFacts *page = PageTable::find(id);
    return page && page->isMenuPage();
}

const char *pageName(int id)
{
    const PageFacts *page = PageTable::find(id);
    return page && page->isMenuPage() ? page->titleKey : "";
}

// Pads with zeros, so 7 becomes 007. The width is only a minimum: 1000 would give four digits and
// upset parentRole, which cuts exactly one level of kCodeDigits off a code.
std::string threeDigits(int n)
{
    return QStringLiteral("%1").arg(n, kCodeDigits, 10, QLatin1Char('0')).toStdString();
}

// Strictly below: 001002 is below 001, but 001 is not below itself. An empty top has nothing below
// it; without that test it would be a prefix of every code and open everything to a role without
// one.
bool codeBelow(const std::string &code, const std::string &top)
{
    return !top.empty() && code.size() > top.size() && code.compare(0, top.size(), top) == 0;
}

// As codeBelow, but a code also counts as within itself. A code shorter than top never matches,
// since compare then sees the whole shorter text. The plain prefix test relies on codes being
// built of full levels.
bool codeAtOrBelow(const std::string &code, const std::string &top)
{
    return !top.empty() && code.compare(0, top.size(), top) == 0;
}

bool isAdminRole(const TelvarRole *role)
{
    return role && role->get_role_type() == 1;
}

SimTable<TelvarRole> &roles(SimStore &store)
{
    return store.table<TelvarRole>(simcollection::kRole);
}

SimTable<TelvarUser> &users(SimStore &store)
{
    return store.table<TelvarUser>(simcollection::kUser);
}

// The parent is found through the code, not through a stored link: 001002003 leads to 001002, then
// to 001, which has no parent. Null also means that no role carries the parent code, so callers
// stop their walk there.
const TelvarRole *parentRole(SimStore &store, const TelvarRole &role)
{
    const std::string &code = role.get_code();
    if (code.size() <= size_t(kCodeDigits))
        return nullptr;
    const std::string parentCode = code.substr(0, code.size() - kCodeDigits);
    return roles(store).findFirst([&](const TelvarRole &r) { return r.get_code() == parentCode; });
}

// The code of the role's organisation; empty when it has none.
std::string orgaCodeOf(SimStore &store, int groupId)
{
    const TelvarGroup *g = store.table<TelvarGroup>(simcollection::kGroup).find(groupId);
    return g ? g->get_group_code() : std::string();
}

// ---- holdings ---------------------------------------------------------------

std::map<int, int> allLibraries(SimStore &store)
{
    std::map<int, int> out;
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        // Libraries of type 3 never give more than kTempLibRights, also to a side that holds
        // everything; libraryMask keeps the same limit.
        out[g.get_id()] = g.get_archive_group_type() == 3 ? kTempLibRights : kAllRights;
    });
    return out;
}

// Bits outside kAllRights are cut off. When a library is named twice, the last entry wins.
std::map<int, int> librariesOf(const std::vector<ST_MSGPersonGroupIDInfo> &list)
{
    std::map<int, int> out;
    for (const ST_MSGPersonGroupIDInfo &e : list)
        out[e.get_group_id()] = e.get_privilege() & kAllRights;
    return out;
}

// Brings a stored map into the form the other functions rely on: no channel with an empty list,
// and each list sorted without duplicates, so 5, 2, 5 becomes 2, 5. keepCommon and the binary
// search in withinGranter give wrong results on unsorted lists.
TelvarChannelPrivilegeIds channelsOf(const TelvarChannelPrivilegeIds &map)
{
    TelvarChannelPrivilegeIds out;
    for (const auto &entry : map) {
        if (entry.second.empty())
            continue;
        std::vector<int> ids = entry.second;
        if (!std::is_sorted(ids.begin(), ids.end()))
            std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        // The source is walked in key order, so each new key belongs at the end and the hint fits.
        out.emplace_hint(out.end(), entry.first, std::move(ids));
    }
    return out;
}

// Keeps in a what b holds too; both sorted.
void keepCommon(std::vector<int> &a, const std::vector<int> &b)
{
    // Both lists are walked once and the result is written over the front of a. The write position
    // never passes the read position, so nothing unread is lost. With a = 1, 3, 5 and b = 3, 4, 5
    // the list a becomes 3, 5.
    auto kept = a.begin();
    auto other = b.begin();
    for (const int id : a) {
        while (other != b.end() && *other < id)
            ++other;
        if (other != b.end() && *other == id)
            *kept++ = id;
    }
    a.erase(kept, a.end());
}

// A holds at most what B holds.
void intersect(Holdings &a, const Holdings &b)
{
    // The flag has to be looked at first: a side that holds everything has empty maps, and
    // intersecting with those would leave nothing. So b with the flag sets no bound, and a with
    // the flag simply becomes b.
    if (b.everything)
        return;
    if (a.everything) {
        a = b;
        return;
    }
    std::set<int> pages;
    std::set_intersection(a.pages.begin(), a.pages.end(), b.pages.begin(), b.pages.end(),
                          std::inserter(pages, pages.end()));
    a.pages = std::move(pages);
    // Both maps in key order, side by side.
    auto other = b.channels.begin();
    for (auto it = a.channels.begin(); it != a.channels.end();) {
        while (other != b.channels.end() && other->first < it->first)
            ++other;
        // A channel missing from b ends up with an empty list, just like one without common
        // privileges, and both are erased below. No empty list stays in the map.
        if (other != b.channels.end() && other->first == it->first)
            keepCommon(it->second, other->second);
        else
            it->second.clear();
        it = it->second.empty() ? a.channels.erase(it) : std::next(it);
    }
    for (auto it = a.libraries.begin(); it != a.libraries.end();) {
        const auto other = b.libraries.find(it->first);
        // Rights are bits, so the common part is the bitwise and: 3 in a and 1 in b leave 1. A
        // library without a common bit is dropped, and libraryMask reads a missing one as 0.
        const int mask = other == b.libraries.end() ? 0 : (it->second & other->second);
        if (mask == 0) {
            it = a.libraries.erase(it);
        } else {
            it->second = mask;
            ++it;
        }
    }
}

// Pages come from the role's record through simRoleMayOpen, not from its grant row, which carries
// channels and libraries.
std::set<int> pagesOfRole(const TelvarRole &role)
{
    std::set<int> pages;
    for (const PageFacts &p : PageTable::menuPages()) {
        if (simRoleMayOpen(p, &role))
            pages.insert(p.id);
    }
    return pages;
}

// The channel privileges the pages bring (live view and playback).
std::set<int> broughtBy(const std::set<int> &pages)
{
    std::set<int> out;
    for (const ChannelPrivilegeDef &d : kChannelPrivileges) {
        if (pages.count(d.menu))
            out.insert(d.id);
    }
    return out;
}

// What the role was granted itself, before the roles above it bound it.
Holdings ownHoldings(SimStore &store, const TelvarRole &role, bool withChannels)
{
    Holdings h;
    // Only the flag is set and the maps stay empty. Readers must test everything before they look
    // into them, or use pagesOf, channelMap and libraryMask, which do.
    if (isAdminRole(&role)) {
        h.everything = true;
        return h;
    }
    h.pages = pagesOfRole(role);
    // A grant row replaces the defaults further down completely: an empty list in it means no
    // rights, not the seeds' full ones.
    if (const SimRoleGrant *grant = store.table<SimRoleGrant>(simcollection::kRoleGrant).find(role.get_id())) {
        if (withChannels)
            h.channels = channelsOf(grant->get_channels());
        h.libraries = librariesOf(grant->get_libraries());
        return h;
    }
    // A role of the seeds: every channel of its organisation, every library.
    const std::set<int> broughtSet = broughtBy(h.pages);
    // Copied from a set, so the list is sorted and without duplicates, as keepCommon needs it.
    const std::vector<int> brought(broughtSet.begin(), broughtSet.end());
    const std::string top = orgaCodeOf(store, role.get_group_id());
    if (withChannels && !brought.empty() && !top.empty()) {
        // A channel has no organisation of its own here; it counts through its device. The devices
        // are collected first, so one walk over the channels is enough.
        std::set<int> devices;
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            if (codeAtOrBelow(orgaCodeOf(store, d.get_group_id()), top))
                devices.insert(d.get_id());
        });
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            if (devices.count(c.get_device_id()))
                h.channels[c.get_id()] = brought;
        });
    }
    h.libraries = allLibraries(store);
    return h;
}

// What a role holds: its own grant within every role above it.
Holdings roleHoldings(SimStore &store, const TelvarRole *role, bool withChannels)
{
    // No role means no holdings at all, so a user whose role is not found holds nothing, whatever
    // their own grant says.
    if (!role)
        return Holdings();
    Holdings h = ownHoldings(store, *role, withChannels);
    // Codes get three digits a level, so this walks at most a few levels.
    for (const TelvarRole *p = parentRole(store, *role); p && !h.everything; p = parentRole(store, *p)) {
        // An administrators' role sets no bound, and the walk ends there.
        if (isAdminRole(p))
            break;
        intersect(h, ownHoldings(store, *p, withChannels));
    }
    return h;
}

Holdings userHoldings(SimStore &store, const TelvarUser &user, bool withChannels)
{
    Holdings h = roleHoldings(store, roles(store).find(user.get_role_id()), withChannels);
    const SimUserGrant *grant = store.table<SimUserGrant>(simcollection::kUserGrant).find(user.get_id());
    // Without a grant row the user holds just what the role holds and follows its later changes.
    if (!grant)
        return h;
    Holdings own;
    for (const TelvarUserMenuPrivilege &m : grant->get_menus()) {
        // An entry of type 3 does not give its page; simUserMayOpen reads the type the same way.
        if (m.get_menu_privilege_type() != 3)
            own.pages.insert(m.get_menu_privilege_id());
    }
    if (withChannels)
        own.channels = channelsOf(grant->get_channels());
    own.libraries = librariesOf(grant->get_libraries());
    // The role holds everything here, but the user has a grant, so the result is the grant itself,
    // without the everything flag.
    if (h.everything) {
        // Within what the platform has.
        for (auto &c : own.channels)
            c.second.erase(std::remove_if(c.second.begin(), c.second.end(), [](int id) { return !isChannelPrivilege(id); }),
                           c.second.end());
        // Pages and libraries are cut to those that exist. The channels are bounded by themselves,
        // which changes nothing except that lists emptied by the filter above are erased. That
        // filter has to run before the copy is taken.
        Holdings bound;
        bound.pages = pagesOf(h);
        bound.channels = own.channels;
        bound.libraries = allLibraries(store);
        intersect(own, bound);
        return own;
    }
    intersect(own, h);
    return own;
}

// Every channel with its privileges, also for a side that holds everything.
TelvarChannelPrivilegeIds channelMap(SimStore &store, Holdings h)
{
    TelvarChannelPrivilegeIds out;
    // A side with the flag has no channel map of its own, so one is written out here with every
    // privilege for each stored channel. h comes by value so that callers can move it in when they
    // are done with it.
    if (h.everything) {
        std::vector<int> all;
        for (const ChannelPrivilegeDef &d : kChannelPrivileges)
            all.push_back(d.id);
        store.table<TelvarChannel>(simcollection::kChannel).forEach(
                [&](const TelvarChannel &c) { out[c.get_id()] = all; });
        return out;
    }
    // Already in the answer's form.
    return std::move(h.channels);
}

// Use this instead of reading h.pages: for a side that holds everything that set is empty, and the
// menu pages of the table are the answer.
std::set<int> pagesOf(const Holdings &h)
{
    if (!h.everything)
        return h.pages;
    std::set<int> all;
    for (const PageFacts &p : PageTable::menuPages())
        all.insert(p.id);
    return all;
}

// The rights in one library as bits, 0 when it is not held. Type 3 is clamped here, so a grant
// with more bits for it still gives at most kTempLibRights.
int libraryMask(SimStore &store, const Holdings &h, const TelvarArchiveGroup &g)
{
    if (h.everything)
        return g.get_archive_group_type() == 3 ? kTempLibRights : kAllRights;
    const auto it = h.libraries.find(g.get_id());
    const int mask = it == h.libraries.end() ? 0 : it->second;
    Q_UNUSED(store)
    return g.get_archive_group_type() == 3 ? (mask & kTempLibRights) : mask;
}

// ---- granting ---------------------------------------------------------------

// 0 when the pages, channels and libraries stay within the granter; the
// library list comes back cleaned: unknown libraries dropped, plate
// libraries clamped to the granter's rights.
int withinGranter(SimStore &store, const Holdings &granter, const std::vector<int> &pages,
                  const TelvarChannelPrivilegeIds &channels, std::vector<ST_MSGPersonGroupIDInfo> &libraries)
{
    const std::set<int> granterPages = pagesOf(granter);
    for (int page : pages) {
        // An id that is no menu page gives NoRight as well, also for a granter who holds
        // everything.
        if (!isMenuPage(page) || !granterPages.count(page))
            return TelvarError::NoRight;
    }
    auto &channelTable = store.table<TelvarChannel>(simcollection::kChannel);
    for (const auto &entry : channels) {
        // An empty list takes a channel away, as applyChannels reads it, and needs no right; even
        // an unknown channel id passes here.
        if (entry.second.empty())
            continue;
        if (!channelTable.find(entry.first))
            return TelvarError::NotFound;
        const auto held = granter.channels.find(entry.first);
        for (int id : entry.second) {
            if (!isChannelPrivilege(id))
                return TelvarError::InvalidParam;
            // binary_search needs the sorted lists that channelsOf and ownHoldings produce. A
            // granter with the everything flag has no map, so the lookup result is not used for
            // them.
            if (!granter.everything
                && (held == granter.channels.end()
                    || !std::binary_search(held->second.begin(), held->second.end(), id)))
                return TelvarError::NoRight;
        }
    }
    auto &libraryTable = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
    std::vector<ST_MSGPersonGroupIDInfo> cleaned;
    std::set<int> seen;
    for (const ST_MSGPersonGroupIDInfo &e : libraries) {
        const TelvarArchiveGroup *g = libraryTable.find(e.get_group_id());
        // Of a library named twice only the first entry counts; the later ones are dropped unread,
        // even with a wrong mask.
        if (!g || !seen.insert(g->get_id()).second)
            continue;
        const int held = libraryMask(store, granter, *g);
        int mask = e.get_privilege();
        if (mask < 0 || mask > kAllRights)
            return TelvarError::InvalidParam;
        // Asked for 3 where the granter holds 1, a library of type 2 is silently cut to 1. For the
        // other types 3 & ~1 leaves 2, a right the granter lacks, and the whole request is
        // refused.
        if (g->get_archive_group_type() == 2)
            mask &= held;
        else if (mask & ~held)
            return TelvarError::NoRight;
        if (mask != 0)
            cleaned.emplace_back(g->get_id(), mask);
    }
    // Written only after every check has passed, so on an error the caller's list is as it was.
    libraries = std::move(cleaned);
    return 0;
}

// Changes only the channels that are named: an empty list removes the channel, any other replaces
// its whole list, and the rest stay. Naming 7 with nothing and 8 with 3, 1, 3 removes 7 and gives
// 8 the list 1, 3. The set keeps the stored lists sorted and without duplicates.
void applyChannels(TelvarChannelPrivilegeIds &stored, const TelvarChannelPrivilegeIds &named)
{
    for (const auto &entry : named) {
        if (entry.second.empty()) {
            stored.erase(entry.first);
        } else {
            std::set<int> ids(entry.second.begin(), entry.second.end());
            stored[entry.first] = std::vector<int>(ids.begin(), ids.end());
        }
    }
}

// The starting point for changing a grant: the stored row or, when there is none, a new one filled
// with the holdings of the moment, so a change to one channel does not lose the others. The
// holdings are worked out only when needed. The result is a copy that the caller has to store; in
// a new one only id, libraries and channels are filled.
template<class Grant>
Grant currentGrant(SimStore &store, const QString &collection, int id, const std::function<Holdings()> &holdings)
{
    if (const Grant *g = store.table<Grant>(collection).find(id))
        return *g;
    Grant grant;
    grant.id = id;
    Holdings h = holdings();
    for (const auto &l : h.libraries)
        grant.libraries.emplace_back(l.first, l.second);
    // The libraries are copied before this line because h is moved away here.
    grant.channels = channelMap(store, std::move(h));
    return grant;
}
// The template's body is in this source file, so other sources can link only against the grants
// instantiated here. A further grant type needs its own line.
template SimRoleGrant currentGrant<SimRoleGrant>(SimStore &, const QString &, int, const std::function<Holdings()> &);
template SimUserGrant currentGrant<SimUserGrant>(SimStore &, const QString &, int, const std::function<Holdings()> &);

} // namespace simuser

using namespace simuser;

namespace {
constexpr int kPasswordRefused = -6246;
} // namespace

int simCheckNewPassword(const std::string &userName, const std::string &password)
{
    // Counted in QString's UTF-16 units, not in bytes: é counts as one, though it takes two bytes
    // in UTF-8. A wrong length and a weak password give the same error code.
    const int length = QString::fromStdString(password).size();
    if (length < kSimPasswordMinLength || length > kSimPasswordMaxLength)
        return kPasswordRefused;
    return TelvarPasswordChecker::check(userName, password, kSimPasswordMinLength) >= TelvarPasswordChecker::Medium
            ? 0
            : kPasswordRefused;
}

std::map<int, int> simLibraryRights(SimStore &store, const TelvarUser &user)
{
    const Holdings h = userHoldings(store, user, false);
    std::map<int, int> out;
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        // Every library gets an entry, with 0 where the user has no right, so a key in the map
        // does not yet mean access.
        out[g.get_id()] = libraryMask(store, h, g);
    });
    return out;
}

// True means every channel, and out is then left untouched; only after false does out hold the
// user's channels. Callers must look at the result before reading the map.
bool simChannelPrivileges(SimStore &store, const TelvarUser &user, TelvarChannelPrivilegeIds &out)
{
    Holdings h = userHoldings(store, user);
    // A user of the administrators' role holds every channel, as they open every page.
    if (h.everything || isAdminRole(roles(store).find(user.get_role_id())))
        return true;
    out = std::move(h.channels);
    return false;
}

void simSeedRoleLibraries(SimSeedPlan &plan, int roleId, const std::vector<std::pair<int, int>> &libraries)
{
    // A seeded row counts like any other grant: ownHoldings then reads this row for the role and
    // no longer gives the seeds' default of every library.
    SimRoleGrant grant;
    grant.id = roleId;
    for (const auto &l : libraries)
        grant.libraries.emplace_back(l.first, l.second);
    plan.rows<SimRoleGrant>(simcollection::kRoleGrant).push_back(grant);
}

// Answers for one page without building holdings. The role must open it, then every role above up
// to the first administrators' role, and last the user's own grant if there is one.
bool simUserMayOpen(SimStore &store, const TelvarUser &user, const TelvarRole *role, int pageId)
{
    if (!simRoleMayOpen(pageId, role))
        return false;
    // Comes before the grant is read, so a grant row never closes a page to a user of the
    // administrators' role.
    if (isAdminRole(role))
        return true;
    // Within every role above the user's.
    if (role) {
        for (const TelvarRole *p = parentRole(store, *role); p && !isAdminRole(p); p = parentRole(store, *p)) {
            if (!simRoleMayOpen(pageId, p))
                return false;
        }
    }
    const SimUserGrant *grant = store.table<SimUserGrant>(simcollection::kUserGrant).find(user.get_id());
    if (!grant)
        return true;
    const auto &menus = grant->get_menus();
    return std::any_of(menus.begin(), menus.end(), [pageId](const TelvarUserMenuPrivilege &m) {
        return m.get_menu_privilege_id() == pageId && m.get_menu_privilege_type() != 3;
    });
}

namespace simuser {

const TelvarRole &callerRole(const SimContext &ctx)
{
    return ctx.session.role;
}

bool callerIsAdmin(const SimContext &ctx)
{
    return ctx.session.isAdmin();
}

// A role below the caller's, in an organisation the caller sees.
bool roleManageable(SimContext &ctx, const TelvarRole &target)
{
    // Nobody manages their own role, not even an administrator; roleReadable adds it back for
    // reading only.
    if (target.get_id() == callerRole(ctx).get_id())
        return false;
    const SimScope scope(ctx);
    if (callerIsAdmin(ctx))
        return !isAdminRole(&target);
    // A role without an organisation passes on its code alone. One with an organisation must also
    // lie in the caller's scope.
    return codeBelow(target.get_code(), callerRole(ctx).get_code())
           && (target.get_group_id() == telvar::kUnsetInt || scope.seesOrga(target.get_group_id()));
}

// The caller's role or one they manage: whose holdings they may read.
bool roleReadable(SimContext &ctx, const TelvarRole &target)
{
    return target.get_id() == callerRole(ctx).get_id() || roleManageable(ctx, target);
}

// A role the caller may give a user: one they manage; an administrator may
// also give the administrators' role.
bool roleAssignable(SimContext &ctx, const TelvarRole &target)
{
    return roleManageable(ctx, target) || (callerIsAdmin(ctx) && isAdminRole(&target));
}

// Everybody may manage their own account, and an administrator every account. For others the role
// decides first: an account whose role is not found is closed to them, and so is a colleague with
// the same role, since roleManageable refuses the caller's own.
bool userManageable(SimContext &ctx, const TelvarUser &target)
{
    if (target.get_id() == ctx.session.user.get_id())
        return true;
    if (callerIsAdmin(ctx))
        return true;
    const TelvarRole *role = roles(ctx.store).find(target.get_role_id());
    return role && roleManageable(ctx, *role) && SimScope(ctx).seesOrga(target.get_group_id());
}

bool mayOpen(SimContext &ctx, int page)
{
    // A session whose role id is unset is passed on as no role, so that an empty record is not
    // judged as if it were a real role.
    const TelvarRole *role = ctx.session.role.get_id() == telvar::kUnsetInt ? nullptr : &ctx.session.role;
    return simUserMayOpen(ctx.store, ctx.session.user, role, page);
}

// An organisation the role's users may be put in: within the role's own
// organisation and seen by the caller.
bool orgaAllowedFor(SimContext &ctx, const TelvarRole *role, int groupId)
{
    const TelvarGroup *g = ctx.store.table<TelvarGroup>(simcollection::kGroup).find(groupId);
    if (!g || !SimScope(ctx).seesOrga(*g))
        return false;
    if (!role || isAdminRole(role))
        return true;
    const std::string top = orgaCodeOf(ctx.store, role->get_group_id());
    // A role whose organisation has no code sets no bound here, so any organisation the caller
    // sees will do.
    return top.empty() || codeAtOrBelow(g->get_group_code(), top);
}

int checkText(const std::string &text, int maxLength, bool required)
{
    const QString t = QString::fromStdString(text);
    // Text of blanks only counts as missing. The length below is taken from the untrimmed text, so
    // blanks at the ends use up room.
    if (required && t.trimmed().isEmpty())
        return TelvarError::InvalidParam;
    return t.size() > maxLength ? int(TelvarError::InvalidParam) : 0;
}

void endSessions(SimContext &ctx, const TelvarUser &user)
{
    ctx.server.endSessionsOf(QString::fromStdString(user.get_user_name()), kLogoutUserInfoChanged,
                             &ctx.connection);
}

namespace {

} // namespace
} // namespace simuser

using namespace simuser;

void simUserManageHandlers(SimHandlerRegistry &registry)
{
    registerDetailHandlers(registry);
    registerRoleHandlers(registry);
    registerUserHandlers(registry);
}

void simUserManageCollections(SimCollectionRegistry &collections)
{
    // Rows are found by the id of the role or user they belong to. A missing row is a normal
    // state, read as the defaults in ownHoldings and userHoldings.
    collections.add<SimRoleGrant>(simcollection::kRoleGrant);
    collections.add<SimUserGrant>(simcollection::kUserGrant);
}

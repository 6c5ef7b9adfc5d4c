// The user area's management part: roles and users with their privileges,
// the lists and details the users-and-roles page and its editors ask for, and
// the devices of one organisation. The rights model is told in usermanage.h.

#include "sim/handlers/usermanage.h"

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/telvarregister.h"
#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/library.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/simconnection.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simstore.h"
#include "util/telvarpasswordchecker.h"

#include <QtCore/QString>

#include "sim/store/simseedplan.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace {

// What a role was granted beyond its record (id = the role's id): channel
// privileges and library rights.
class SimRoleGrant : public TelvarData
{
    // A missing row and an empty row differ: without a row, ownHoldings gives the role the
    // channels of its organisation and every library; with a row, it holds just what the row
    // names.
    TELVAR_RECORD(SimRoleGrant, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarChannelPrivilegeIds, channels)
    TELVAR_FIELD(std::vector<ST_MSGPersonGroupIDInfo>, libraries)
};

// What a user was granted within their role (id = the user's id).
class SimUserGrant : public TelvarData
{
    // A user without a row holds all that their role holds, while a row with no menus grants no
    // page. What a row names is still cut to the role when userHoldings reads it.
    TELVAR_RECORD(SimUserGrant, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarUserMenuPrivilege>, menus)
    TELVAR_FIELD(TelvarChannelPrivilegeIds, channels)
    TELVAR_FIELD(std::vector<ST_MSGPersonGroupIDInfo>, libraries)
};

} // namespace

TELVAR_REGISTER_RECORDS(SimRoleGrant, SimUserGrant)

namespace {

// One answer for both a length out of range and a password rated too weak.
constexpr int kPasswordRefused = -6246;
// Handed to the server by endSessions as the reason for ending the sessions.
constexpr int kLogoutUserInfoChanged = -6201;
// Each role adds this many digits to the code of the role above it. parentRole cuts them off again
// and levelOf counts them.
constexpr int kCodeDigits = 3;
// The largest id that fits kCodeDigits. Id 1000 would add four digits, and cutting three would
// then lead to a code that is not the parent's, so the two constants belong together.
constexpr int kMaxRoleId = 999;
constexpr int kMaxNameLength = 20;
constexpr int kMaxNoteLength = 100;
// Library right bits.
constexpr int kView = 8;
// The four right bits together; a mask from a request must lie between 0 and this value.
constexpr int kAllRights = 15;
constexpr int kTempLibRights = 8 | 4;
const char *const kGuardianRoleName = "TK_Guardian";

// The platform's channel privileges and the pages that bring them.
struct ChannelPrivilegeDef
{
    // The number grants store in their channel lists.
    int id;
    const char *name;
    // The page that brings the privilege to a role without a stored grant; getChannelPrivileges
    // also groups its answer by it.
    int menu;
};
// This table decides which privilege ids exist: withinGranter refuses others, and a side that
// holds everything gets exactly these.
const ChannelPrivilegeDef kChannelPrivileges[] = {
    {1, "TK_LiveView", FunctionLiveView},
    {2, "TK_PTZControl", FunctionLiveView},
    {3, "TK_PlayBack", FunctionPlayback},
    {4, "TK_RecordDownload", FunctionPlayback},
};

bool isChannelPrivilege(int id)
{
    // A linear search is enough for so short a table.
    return std::any_of(std::begin(kChannelPrivileges), std::end(kChannelPrivileges),
                       [id](const ChannelPrivilegeDef &d) { return d.id == id; });
}

bool isMenuPage(int id)
{
    // An id the table does not know and a page that is no menu page get the same answer, false.
    const PageFacts *page = PageTable::find(id);
    return page && page->isMenuPage();
}

const char *pageName(int id)
{
    // An unknown id gives an empty name instead of an error, so callers can fill their answer
    // without a check.
    const PageFacts *page = PageTable::find(id);
    return page && page->isMenuPage() ? page->titleKey : "";
}

std::string threeDigits(int n)
{
    // Pads with zeros but does not cut: 7 gives "007", 12 gives "012", and 1000 would give "1000".
    // Callers must keep to kMaxRoleId.
    return QStringLiteral("%1").arg(n, kCodeDigits, 10, QLatin1Char('0')).toStdString();
}

bool codeBelow(const std::string &code, const std::string &top)
{
    // A plain prefix test, which works because codes grow by whole levels: "001012" lies below
    // "001", while "001" does not lie below itself. An empty top would be a prefix of every code,
    // so it is refused.
    return !top.empty() && code.size() > top.size() && code.compare(0, top.size(), top) == 0;
}

bool codeAtOrBelow(const std::string &code, const std::string &top)
{
    // Like codeBelow, but equal codes pass as well. An empty top again matches nothing, so a role
    // or organisation without a code opens nothing through this test.
    return !top.empty() && code.compare(0, top.size(), top) == 0;
}

bool isAdminRole(const TelvarRole *role)
{
    // Type 1 marks the administrators' role. Null answers false, so the result of a lookup can be
    // passed in directly.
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

const TelvarRole *parentRole(SimStore &store, const TelvarRole &role)
{
    // The parent is found through the code alone: "001012" loses its last three digits and leads
    // to the role with the code "001". Null comes back for a first-level code and also when no
    // role has the shortened one.
    const std::string &code = role.get_code();
    if (code.size() <= size_t(kCodeDigits))
        return nullptr;
    const std::string parentCode = code.substr(0, code.size() - kCodeDigits);
    return roles(store).findFirst([&](const TelvarRole &r) { return r.get_code() == parentCode; });
}

// The code of the role's organisation; empty when it has none.
std::string orgaCodeOf(SimStore &store, int groupId)
{
    // An unknown organisation gives an empty code, which matches nothing in codeAtOrBelow on
    // either side.
    const TelvarGroup *g = store.table<TelvarGroup>(simcollection::kGroup).find(groupId);
    return g ? g->get_group_code() : std::string();
}

// ---- holdings ---------------------------------------------------------------

struct Holdings
{
    // A role with every right: every page, channel privilege and library right.
    bool everything = false;
    // Stays empty together with the two maps when everything is set, so read a side through
    // pagesOf, channelMap and libraryMask and not directly.
    std::set<int> pages;
    // Channel id to its privilege ids. A channel without privileges has no entry, since channelsOf
    // and intersect both drop empty sets.
    std::map<int, std::set<int>> channels;
    std::map<int, int> libraries; // library id -> right mask
};

std::map<int, int> allLibraries(SimStore &store)
{
    // The temporary library (type 3) knows fewer rights than the others, so "all rights" is a
    // smaller mask there.
    std::map<int, int> out;
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        out[g.get_id()] = g.get_archive_group_type() == 3 ? kTempLibRights : kAllRights;
    });
    return out;
}

std::map<int, int> librariesOf(const std::vector<ST_MSGPersonGroupIDInfo> &list)
{
    // Bits beyond kAllRights are cut off, so 31 becomes 15. If a library is listed twice, the
    // later entry wins.
    std::map<int, int> out;
    for (const ST_MSGPersonGroupIDInfo &e : list)
        out[e.get_group_id()] = e.get_privilege() & kAllRights;
    return out;
}

std::map<int, std::set<int>> channelsOf(const TelvarChannelPrivilegeIds &map)
{
    // An empty list means the same as no entry. The sets give the sorted, unique order that
    // set_intersection in intersect depends on.
    std::map<int, std::set<int>> out;
    for (const auto &entry : map) {
        if (!entry.second.empty())
            out[entry.first] = std::set<int>(entry.second.begin(), entry.second.end());
    }
    return out;
}

// A holds at most what B holds.
void intersect(Holdings &a, const Holdings &b)
{
    // A side without limits cuts nothing, and its sets are empty, so going on would wrongly clear
    // a.
    if (b.everything)
        return;
    // What "everything" and b have in common is b itself.
    if (a.everything) {
        a = b;
        return;
    }
    std::set<int> pages;
    // Needs both ranges sorted, which std::set provides.
    std::set_intersection(a.pages.begin(), a.pages.end(), b.pages.begin(), b.pages.end(),
                          std::inserter(pages, pages.end()));
    a.pages = std::move(pages);
    // The iterator moves on either through erase(), which returns the next entry, or through ++it;
    // doing both would skip a channel.
    for (auto it = a.channels.begin(); it != a.channels.end();) {
        const auto other = b.channels.find(it->first);
        std::set<int> kept;
        // A channel b does not hold leaves kept empty and is dropped. {1,2,3} against {2,3,4}
        // keeps {2,3}.
        if (other != b.channels.end())
            std::set_intersection(it->second.begin(), it->second.end(), other->second.begin(), other->second.end(),
                                  std::inserter(kept, kept.end()));
        if (kept.empty()) {
            it = a.channels.erase(it);
        } else {
            it->second = std::move(kept);
            ++it;
        }
    }
    for (auto it = a.libraries.begin(); it != a.libraries.end();) {
        const auto other = b.libraries.find(it->first);
        // Rights are bits, so the common part is the AND: 12 against 9 leaves 8. A library left
        // with 0 loses its entry.
        const int mask = other == b.libraries.end() ? 0 : (it->second & other->second);
        if (mask == 0) {
            it = a.libraries.erase(it);
        } else {
            it->second = mask;
            ++it;
        }
    }
}

std::set<int> pagesOfRole(const TelvarRole &role)
{
    // Asks simRoleMayOpen for each menu page instead of copying the role's id list, so the rule
    // that decides opening a page also decides what the role can pass on.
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
    // With playback as the only page, the result is {3, 4}; a role with neither page gets an empty
    // set.
    std::set<int> out;
    for (const ChannelPrivilegeDef &d : kChannelPrivileges) {
        if (pages.count(d.menu))
            out.insert(d.id);
    }
    return out;
}

// What the role was granted itself, before the roles above it bound it.
Holdings ownHoldings(SimStore &store, const TelvarRole &role)
{
    Holdings h;
    // Administrators get the flag alone. The grant table is not consulted for them.
    if (isAdminRole(&role)) {
        h.everything = true;
        return h;
    }
    h.pages = pagesOfRole(role);
    // A stored row replaces the defaults below completely, even when its channels or libraries are
    // empty.
    if (const SimRoleGrant *grant = store.table<SimRoleGrant>(simcollection::kRoleGrant).find(role.get_id())) {
        h.channels = channelsOf(grant->get_channels());
        h.libraries = librariesOf(grant->get_libraries());
        return h;
    }
    // A role of the seeds: every channel of its organisation, every library.
    const std::set<int> brought = broughtBy(h.pages);
    // The channels of a role without a row are those of its organisation and the ones beneath it.
    const std::string top = orgaCodeOf(store, role.get_group_id());
    // Without a privilege to give or an organisation code the result would be empty anyway, so the
    // scans over devices and channels are spared.
    if (!brought.empty() && !top.empty()) {
        // Channels know only their device and not the organisation, so the devices are collected
        // first and the channels matched against them.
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
    // Libraries are not tied to the role's organisation here; the defaults take in all of them.
    h.libraries = allLibraries(store);
    return h;
}

// What a role holds: its own grant within every role above it.
Holdings roleHoldings(SimStore &store, const TelvarRole *role)
{
    // An unknown role holds nothing, so a failed lookup can be passed straight in and grants no
    // right.
    if (!role)
        return Holdings();
    // Starts with the role's own grant and cuts it by each role on the way up. A role coded
    // "001012005" is bounded by "001012" and then by "001", so taking a right from either takes it
    // here too.
    Holdings h = ownHoldings(store, *role);
    // Codes get three digits a level, so this walks at most a few levels.
    for (const TelvarRole *p = parentRole(store, *role); p && !h.everything; p = parentRole(store, *p)) {
        // An administrators' role limits nothing, so the walk ends at it.
        if (isAdminRole(p))
            break;
        intersect(h, ownHoldings(store, *p));
    }
    return h;
}

// Declared ahead because userHoldings needs it before its definition.
std::set<int> pagesOf(const Holdings &h);

Holdings userHoldings(SimStore &store, const TelvarUser &user)
{
    // The role's holdings are the upper bound for whatever the user's own grant names.
    Holdings h = roleHoldings(store, roles(store).find(user.get_role_id()));
    const SimUserGrant *grant = store.table<SimUserGrant>(simcollection::kUserGrant).find(user.get_id());
    // Without a grant of their own, users hold the whole of their role.
    if (!grant)
        return h;
    Holdings own;
    for (const TelvarUserMenuPrivilege &m : grant->get_menus()) {
        // Home cards are left out here, so they give no right to open a page.
        if (m.get_menu_privilege_type() != 3)
            own.pages.insert(m.get_menu_privilege_id());
    }
    own.channels = channelsOf(grant->get_channels());
    own.libraries = librariesOf(grant->get_libraries());
    // intersect would return at once for a side that holds everything, so the limits have to be
    // written out as real pages and libraries.
    if (h.everything) {
        // Within what the platform has.
        for (auto &c : own.channels) {
            // Drops privilege ids that are not in the table. A set that ends up empty is removed
            // by the intersect call below.
            for (auto it = c.second.begin(); it != c.second.end();)
                it = isChannelPrivilege(*it) ? std::next(it) : c.second.erase(it);
        }
        // The channels are bounded by themselves, so this step cuts only pages and libraries;
        // their privilege ids were filtered just above.
        Holdings bound;
        bound.pages = pagesOf(h);
        bound.channels = own.channels;
        bound.libraries = allLibraries(store);
        intersect(own, bound);
        return own;
    }
    // The cut is made at each read and not stored, so a right taken from the role is gone for its
    // users, and one given back returns, without touching their grants.
    intersect(own, h);
    return own;
}

// Every channel with its privileges, also for a side that holds everything.
TelvarChannelPrivilegeIds channelMap(SimStore &store, const Holdings &h)
{
    TelvarChannelPrivilegeIds out;
    // The flag has no channel entries behind it, so each channel in the table is listed with all
    // ids of kChannelPrivileges, that is 1 to 4.
    if (h.everything) {
        std::vector<int> all;
        for (const ChannelPrivilegeDef &d : kChannelPrivileges)
            all.push_back(d.id);
        store.table<TelvarChannel>(simcollection::kChannel).forEach(
                [&](const TelvarChannel &c) { out[c.get_id()] = all; });
        return out;
    }
    // The sets are already ordered, so the lists come out sorted and without repeats, in the same
    // form applyChannels stores.
    for (const auto &c : h.channels)
        out[c.first] = std::vector<int>(c.second.begin(), c.second.end());
    return out;
}

std::set<int> pagesOf(const Holdings &h)
{
    if (!h.everything)
        return h.pages;
    // For a side that holds everything the pages come from the page table, as its own set is
    // empty.
    std::set<int> all;
    for (const PageFacts &p : PageTable::menuPages())
        all.insert(p.id);
    return all;
}

int libraryMask(SimStore &store, const Holdings &h, const TelvarArchiveGroup &g)
{
    // Must come before the lookup, since a side with this flag has no library entries and would
    // otherwise get 0.
    if (h.everything)
        return g.get_archive_group_type() == 3 ? kTempLibRights : kAllRights;
    // A library without an entry means no right, expressed as mask 0.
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
    // Goes through pagesOf so that a granter holding everything is compared with the full page
    // list and not with an empty set.
    const std::set<int> granterPages = pagesOf(granter);
    for (int page : pages) {
        if (!isMenuPage(page) || !granterPages.count(page))
            return TelvarError::NoRight;
    }
    auto &channelTable = store.table<TelvarChannel>(simcollection::kChannel);
    for (const auto &entry : channels) {
        // An empty list takes a channel's privileges away. That needs no right and no existing
        // channel, so entries left from a removed channel can still be cleared.
        if (entry.second.empty())
            continue;
        if (!channelTable.find(entry.first))
            return TelvarError::NotFound;
        // This is end() for a granter that holds everything, so the flag has to be tested before
        // the iterator below.
        const auto held = granter.channels.find(entry.first);
        for (int id : entry.second) {
            // Checked even for a granter that holds everything; otherwise an unknown id would be
            // stored.
            if (!isChannelPrivilege(id))
                return TelvarError::InvalidParam;
            if (!granter.everything && (held == granter.channels.end() || !held->second.count(id)))
                return TelvarError::NoRight;
        }
    }
    auto &libraryTable = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
    // Collected apart from the request's list, which is replaced only when every check has passed;
    // after an error the caller's list is unchanged.
    std::vector<ST_MSGPersonGroupIDInfo> cleaned;
    std::set<int> seen;
    for (const ST_MSGPersonGroupIDInfo &e : libraries) {
        const TelvarArchiveGroup *g = libraryTable.find(e.get_group_id());
        // Unknown libraries are skipped without an error, and of repeated entries the first
        // counts.
        if (!g || !seen.insert(g->get_id()).second)
            continue;
        const int held = libraryMask(store, granter, *g);
        int mask = e.get_privilege();
        // Refused and not trimmed: bits outside the four rights make the whole request invalid.
        if (mask < 0 || mask > kAllRights)
            return TelvarError::InvalidParam;
        // Suppose the granter holds 8 and the request says 12. For a library of type 2 the mask
        // becomes 12 & 8 = 8; for other types the extra bit 4 is refused with NoRight.
        if (g->get_archive_group_type() == 2)
            mask &= held;
        else if (mask & ~held)
            return TelvarError::NoRight;
        // No entry and mask 0 mean the same, so only entries with a right are kept.
        if (mask != 0)
            cleaned.emplace_back(g->get_id(), mask);
    }
    libraries = std::move(cleaned);
    return 0;
}

void applyChannels(TelvarChannelPrivilegeIds &stored, const TelvarChannelPrivilegeIds &named)
{
    // The request is a list of changes and not a full state. Stored {5: [1,2], 6: [3]} with named
    // {5: [], 7: [2,1,2]} becomes {6: [3], 7: [1,2]}; channel 6 was not named and stays.
    for (const auto &entry : named) {
        if (entry.second.empty()) {
            stored.erase(entry.first);
        } else {
            // Sorted, unique lists let two grants be compared directly; another order in the
            // request would otherwise look like a change and end sessions.
            std::set<int> ids(entry.second.begin(), entry.second.end());
            stored[entry.first] = std::vector<int>(ids.begin(), ids.end());
        }
    }
}

// ---- who manages whom ---------------------------------------------------------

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
    // Nobody manages their own role, administrators included; this keeps callers from widening
    // their own rights.
    if (target.get_id() == callerRole(ctx).get_id())
        return false;
    const SimScope scope(ctx);
    // For administrators neither the code nor the organisation counts. Only administrators' roles
    // are out of reach.
    if (callerIsAdmin(ctx))
        return !isAdminRole(&target);
    // Both conditions must hold for other callers: the role was made somewhere under theirs, and
    // its organisation is in sight. A role without an organisation passes on its code alone.
    return codeBelow(target.get_code(), callerRole(ctx).get_code())
           && (target.get_group_id() == telvar::kUnsetInt || scope.seesOrga(target.get_group_id()));
}

// The caller's role or one they manage: whose holdings they may read.
bool roleReadable(SimContext &ctx, const TelvarRole &target)
{
    // Wider than roleManageable by the caller's own role only.
    return target.get_id() == callerRole(ctx).get_id() || roleManageable(ctx, target);
}

// A role the caller may give a user: one they manage; an administrator may
// also give the administrators' role.
bool roleAssignable(SimContext &ctx, const TelvarRole &target)
{
    // The second half is needed because roleManageable refuses administrators' roles even to an
    // administrator.
    return roleManageable(ctx, target) || (callerIsAdmin(ctx) && isAdminRole(&target));
}

bool userManageable(SimContext &ctx, const TelvarUser &target)
{
    // Oneself counts as manageable, so callers that must not act on their own record, such as
    // deleteUsers, test for that separately.
    if (target.get_id() == ctx.session.user.get_id())
        return true;
    // Unlike with roles, an administrator manages other administrators' accounts.
    if (callerIsAdmin(ctx))
        return true;
    // Judged by the user's role and by the user's own organisation, which may differ from the
    // role's. A user whose role no longer exists is refused.
    const TelvarRole *role = roles(ctx.store).find(target.get_role_id());
    return role && roleManageable(ctx, *role) && SimScope(ctx).seesOrga(target.get_group_id());
}

bool mayOpen(SimContext &ctx, int page)
{
    // A session whose role has no id passes null. The caller's role comes from the session, while
    // the roles above it and the user's grant are read from the store.
    const TelvarRole *role = ctx.session.role.get_id() == telvar::kUnsetInt ? nullptr : &ctx.session.role;
    return simUserMayOpen(ctx.store, ctx.session.user, role, page);
}

TelvarUser withoutPassword(TelvarUser u)
{
    // The argument is a copy, so the record in the table is not changed.
    u.set_user_pwd(std::string());
    return u;
}

// An organisation the role's users may be put in: within the role's own
// organisation and seen by the caller.
bool orgaAllowedFor(SimContext &ctx, const TelvarRole *role, int groupId)
{
    // The caller must see the organisation in every case; an administrators' role lifts only the
    // second limit below.
    const TelvarGroup *g = ctx.store.table<TelvarGroup>(simcollection::kGroup).find(groupId);
    if (!g || !SimScope(ctx).seesOrga(*g))
        return false;
    if (!role || isAdminRole(role))
        return true;
    const std::string top = orgaCodeOf(ctx.store, role->get_group_id());
    // A role without an organisation code sets no limit. This has to be asked first, as
    // codeAtOrBelow answers false for an empty top.
    return top.empty() || codeAtOrBelow(g->get_group_code(), top);
}

int checkText(const std::string &text, int maxLength, bool required)
{
    // Length is counted in QString's UTF-16 units, not in bytes, so an "é" (one code unit) counts
    // as 1. Blanks alone do not satisfy a required text, though they do count towards the length.
    const QString t = QString::fromStdString(text);
    if (required && t.trimmed().isEmpty())
        return TelvarError::InvalidParam;
    return t.size() > maxLength ? int(TelvarError::InvalidParam) : 0;
}

void endSessions(SimContext &ctx, const TelvarUser &user)
{
    // Sessions are looked up by user name, so after a rename the record with the old name must be
    // passed. The caller's own connection is handed over as the one to spare.
    ctx.server.endSessionsOf(QString::fromStdString(user.get_user_name()), kLogoutUserInfoChanged,
                             &ctx.connection);
}

// ---- lists and details ----------------------------------------------------------

int listUsers(SimContext &ctx, const TelvarListUserRequestMessage &req, TelvarListUserResponseMessage &resp)
{
    // The same list serves two pages, and the kind decides which of them the caller must be able
    // to open.
    if (!mayOpen(ctx, req.get_kind() == 3 ? FunctionOrganization : FunctionUserManage))
        return TelvarError::NoRight;
    const SimScope scope(ctx);
    std::vector<TelvarUser> hits;
    users(ctx.store).forEach([&](const TelvarUser &u) {
        bool listed = false;
        switch (req.get_kind()) {
        case 1:
            // The id test keeps callers out of their own list, since userManageable would let them
            // in. Administrators do see themselves.
            listed = callerIsAdmin(ctx) || (u.get_id() != ctx.session.user.get_id() && userManageable(ctx, u));
            break;
        case 2:
            // Members of a role are listed by sight of their organisation alone; the caller need
            // not manage them.
            listed = u.get_role_id() == req.get_role_id() && scope.seesOrga(u.get_group_id());
            break;
        case 3:
            listed = u.get_group_id() == req.get_group_id() && scope.seesOrga(u.get_group_id());
            break;
        default:
            break;
        }
        if (listed)
            hits.push_back(withoutPassword(u));
    });
    if (req.get_kind() < 1 || req.get_kind() > 3)
        return TelvarError::InvalidParam;
    // Paging comes after filtering, so pages are cut from the users the caller may see.
    const SimPage<TelvarUser> page = simPage(hits, req.get_page_no(), req.get_page_size());
    resp.set_users(page.items);
    simAnswerPage(resp, page);
    return 0;
}

int listRoles(SimContext &ctx, const TelvarListRoleRequestMessage &req, TelvarListRoleResponseMessage &resp)
{
    if (req.get_kind() != 1 && req.get_kind() != 3)
        return TelvarError::InvalidParam;
    if (!mayOpen(ctx, req.get_kind() == 3 ? FunctionOrganization : FunctionUserManage))
        return TelvarError::NoRight;
    const SimScope scope(ctx);
    roles(ctx.store).forEach([&](const TelvarRole &r) {
        // An administrator is listed every role, also the administrators' own, which
        // roleManageable alone would hide. Kind 3 goes by organisation and does not ask whether
        // the role can be managed.
        const bool listed = req.get_kind() == 1
                ? (callerIsAdmin(ctx) || roleManageable(ctx, r))
                : (r.get_group_id() == req.get_group_id() && scope.seesOrga(r.get_group_id()));
        if (listed)
            resp.roles.push_back(r);
    });
    return 0;
}

int getRoleInfo(SimContext &ctx, const TelvarGetRoleInfoRequestMessage &req, TelvarGetRoleInfoResponseMessage &resp)
{
    // Without an id the question is about the caller's own role.
    const int id = req.get_role_id() == telvar::kUnsetInt ? callerRole(ctx).get_id() : req.get_role_id();
    const TelvarRole *role = roles(ctx.store).find(id);
    if (!role)
        return TelvarError::NotFound;
    // Administrators may read roles they cannot manage, such as another administrators' role.
    if (!roleReadable(ctx, *role) && !(callerIsAdmin(ctx)))
        return TelvarError::NoRight;
    // The effective holdings, cut by the roles above. The record itself is sent as stored, so its
    // page list may be longer than the menus built from this.
    const Holdings h = roleHoldings(ctx.store, role);
    resp.set_role(*role);
    int order = 0;
    // The pages come from an ordered set, so the menus are numbered from 1 in ascending order of
    // page id.
    for (int page : pagesOf(h)) {
        TelvarMenuPrivilege m;
        m.menu_privilege_id = page;
        m.menu_privilege_name = pageName(page);
        m.menu_privilege_type = 1;
        m.menu_privilege_order = ++order;
        resp.menu_privileges.push_back(m);
    }
    resp.set_channel_privileges(channelMap(ctx.store, h));
    const SimScope scope(ctx);
    // The organisations offered are those the role's users can be put in. An administrators' role
    // skips the code test; another role without an organisation gets none, as its empty top
    // matches nothing.
    const std::string top = isAdminRole(role) ? std::string() : orgaCodeOf(ctx.store, role->get_group_id());
    ctx.store.table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) {
        if (scope.seesOrga(g) && (isAdminRole(role) || codeAtOrBelow(g.get_group_code(), top)))
            resp.groups.push_back(g);
    });
    return 0;
}

int getUserInfo(SimContext &ctx, const TelvarGetUserInfoRequestMessage &req, TelvarGetUserInfoResponseMessage &resp)
{
    const TelvarUser *user = users(ctx.store).find(req.get_user_id());
    if (!user)
        return TelvarError::NotFound;
    if (!userManageable(ctx, *user))
        return TelvarError::NoRight;
    resp.users.push_back(withoutPassword(*user));
    // Used for the channels in either case, and for the pages only when no grant is stored.
    const Holdings h = userHoldings(ctx.store, *user);
    const SimUserGrant *grant = ctx.store.table<SimUserGrant>(simcollection::kUserGrant).find(user->get_id());
    // Stored menus go out as they were saved, home cards and their order included, so an editor
    // can show them again.
    if (grant) {
        resp.set_user_menus(grant->get_menus());
    } else {
        // A user without a grant gets one written out from the role's pages: type 1 throughout,
        // numbered from 1.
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
    // Built from the list just filled, whichever branch did it, so both lists agree; this one adds
    // the page names.
    for (const TelvarUserMenuPrivilege &e : resp.get_user_menus()) {
        TelvarMenuPrivilege m;
        m.menu_privilege_id = e.get_menu_privilege_id();
        m.menu_privilege_name = pageName(e.get_menu_privilege_id());
        m.menu_privilege_type = e.get_menu_privilege_type();
        m.menu_privilege_order = e.get_menu_privilege_order();
        resp.menus.push_back(m);
    }
    resp.set_channel_privileges(channelMap(ctx.store, h));
    return 0;
}

int getChannelPrivileges(SimContext &, const TelvarGetChannelPrivilegeListRequestMessage &,
                         TelvarGetChannelPrivilegeListResponseMessage &resp)
{
    // Each privilege is sent twice, in the flat list and under the page that brings it: 1 and 2
    // under live view, 3 and 4 under playback.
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
    // A role id takes precedence over a user id; with neither set, the question is about the
    // caller.
    if (req.get_role_id() != telvar::kUnsetInt) {
        const TelvarRole *role = roles(ctx.store).find(req.get_role_id());
        if (!role)
            return TelvarError::NotFound;
        if (!roleReadable(ctx, *role) && !callerIsAdmin(ctx))
            return TelvarError::NoRight;
        h = roleHoldings(ctx.store, role);
    } else {
        const int id = req.get_user_id() == telvar::kUnsetInt ? ctx.session.user.get_id() : req.get_user_id();
        const TelvarUser *user = users(ctx.store).find(id);
        if (!user)
            return TelvarError::NotFound;
        // True for oneself, so users can ask for their own libraries without the user management
        // page.
        if (!userManageable(ctx, *user))
            return TelvarError::NoRight;
        h = userHoldings(ctx.store, *user);
    }
    const int wantedType = req.get_type();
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
        TelvarArchiveGroup out = g;
        // Set on the copy: the field tells what the side asked about may do with this library and
        // is not written back.
        out.set_archive_group_privilege(mask);
        resp.groups.push_back(out);
    });
    return 0;
}

int devicesByOrga(SimContext &ctx, const TelvarGetDevicesByOrgRequestMessage &req,
                  TelvarGetDevicesByOrgResponseMessage &resp)
{
    if (!mayOpen(ctx, FunctionOrganization))
        return TelvarError::NoRight;
    const SimScope scope(ctx);
    const TelvarGroup *group = ctx.store.table<TelvarGroup>(simcollection::kGroup).find(req.get_group_id());
    std::vector<TelvarDevice> hits;
    // An unknown organisation and one the caller does not see both give an empty page and no
    // error.
    if (group && scope.seesOrga(*group)) {
        hits = ctx.store.table<TelvarDevice>(simcollection::kDevice).select([&](const TelvarDevice &d) {
            // Seeing the organisation is not enough; each device has to be in the caller's scope
            // as well.
            if (!scope.seesDevice(d))
                return false;
            if (d.get_group_id() == group->get_id())
                return true;
            // Organisations beneath are recognised by their code starting with this one's.
            return req.get_include_sub()
                   && codeAtOrBelow(orgaCodeOf(ctx.store, d.get_group_id()), group->get_group_code());
        });
    }
    // The hits are copies, so clearing the device passwords here affects the answer and not the
    // table.
    for (TelvarDevice &d : hits)
        d.set_device_authpassword(std::string());
    // A page size of 0 or less is raised to 1 before it reaches simPage.
    const SimPage<TelvarDevice> page = simPage(hits, req.get_page_no(), qMax(req.get_page_size(), 1));
    resp.set_devices(page.items);
    simAnswerPage(resp, page);
    return 0;
}

// ---- roles ------------------------------------------------------------------------

int validateRoleFields(const TelvarRole &role)
{
    if (const int code = checkText(role.get_role_name(), kMaxNameLength, true))
        return code;
    if (const int code = checkText(role.get_role_note(), kMaxNoteLength, false))
        return code;
    // A role without pages would read as "every page its type allows".
    if (role.get_menu_privilege_ids().empty())
        return TelvarError::InvalidParam;
    // The field is an integer used as a flag; values other than 0 and 1 are refused and not
    // rounded.
    if (role.get_auto_channel_privilege() != 0 && role.get_auto_channel_privilege() != 1)
        return TelvarError::InvalidParam;
    return 0;
}

std::vector<int> uniqueIds(const std::vector<int> &ids)
{
    // {3,1,3} becomes {1,3}. The fixed order also lets modifyRole compare page lists without
    // taking a reordering for a change.
    std::set<int> s(ids.begin(), ids.end());
    return std::vector<int>(s.begin(), s.end());
}

int addRole(SimContext &ctx, const TelvarAddRoleRequestMessage &req, TelvarAddRoleResponseMessage &resp)
{
    TelvarRole role = req.get_role();
    if (const int code = validateRoleFields(role))
        return code;
    const TelvarRole &granterRole = callerRole(ctx);
    // A new role's organisation must fit the caller's role, since the new role is made under it.
    if (!orgaAllowedFor(ctx, &granterRole, role.get_group_id()))
        return TelvarError::NoRight;
    // The role is read afresh from the store by its id; if it is gone, the holdings are empty and
    // no page can be granted.
    const Holdings granter = roleHoldings(ctx.store, roles(ctx.store).find(granterRole.get_id()));
    std::vector<ST_MSGPersonGroupIDInfo> libraries = req.get_person_groups();
    const std::vector<int> pages = uniqueIds(role.get_menu_privilege_ids());
    // Also rewrites libraries to the cleaned list that is stored further down.
    if (const int code = withinGranter(ctx.store, granter, pages, req.get_channel_privileges(), libraries))
        return code;
    // Compared with all roles, including those the caller cannot see.
    if (roles(ctx.store).findFirst([&](const TelvarRole &r) { return r.get_role_name() == role.get_role_name(); }))
        return TelvarError::AlreadyExists;
    // These fields are set here whatever the request says; role type 0 in particular keeps a
    // request from creating an administrators' role.
    role.id = telvar::kUnsetInt;
    role.role_type = 0;
    role.menu_privilege_ids = pages;
    role.create_user_id = ctx.session.user.get_id();
    // The code needs the role's id, which exists only after the insert, so it is added by a second
    // write.
    role.code.clear();
    auto &table = roles(ctx.store);
    if (table.insert(role) < 0)
        return TelvarError::Failed;
    // The code names the role's own id in three digits.
    if (role.get_id() > kMaxRoleId || granterRole.get_code().empty()) {
        // The id is known only now, so the record just inserted has to be taken out again.
        table.remove(role.get_id());
        return TelvarError::Failed;
    }
    // A caller's role with the code "001" and a new id 12 give "001012", which codeBelow then
    // places under the caller.
    role.code = granterRole.get_code() + threeDigits(role.get_id());
    // A row is written even when it is empty, since a role without one would hold the defaults of
    // ownHoldings.
    SimRoleGrant grant;
    grant.id = role.get_id();
    applyChannels(grant.channels, req.get_channel_privileges());
    grant.libraries = libraries;
    if (!table.update(role) || ctx.store.table<SimRoleGrant>(simcollection::kRoleGrant).insert(grant) < 0) {
        // Without its code or its grant the role would have the wrong place or the wrong rights,
        // so it is not left behind.
        table.remove(role.get_id());
        return TelvarError::Failed;
    }
    resp.set_id(role.get_id());
    return 0;
}

// The grant a role or user holds now, written out: the stored one, or for a
// role or user of the seeds (which have none) what they hold, to start from.
template<class Grant>
Grant currentGrant(SimStore &store, const QString &collection, int id, const std::function<Holdings()> &holdings)
{
    // A stored grant is returned as it stands, without asking for the holdings.
    if (const Grant *g = store.table<Grant>(collection).find(id))
        return *g;
    Grant grant;
    grant.id = id;
    // Worked out only when needed, as for a role without a row this can scan all devices and
    // channels.
    const Holdings h = holdings();
    // Written out in full, because the grant saved afterwards ends the defaults: a channel missing
    // here would be lost though the request never named it.
    grant.channels = channelMap(store, h);
    for (const auto &l : h.libraries)
        grant.libraries.emplace_back(l.first, l.second);
    return grant;
}

int modifyRole(SimContext &ctx, const TelvarModifyRoleRequestMessage &req, TelvarModifyRoleResponseMessage &)
{
    const TelvarRole *found = roles(ctx.store).find(req.get_role().get_id());
    if (!found)
        return TelvarError::NotFound;
    // A copy, so the comparisons after the update still see the old values.
    const TelvarRole stored = *found;
    if (!roleManageable(ctx, stored))
        return TelvarError::NoRight;
    TelvarRole role = req.get_role();
    if (const int code = validateRoleFields(role))
        return code;
    // Grants come from the role the edited one was made under.
    const TelvarRole *parent = parentRole(ctx.store, stored);
    // The bound is the role directly above the edited one, even if the caller stands higher. When
    // "001" edits "001012005", the grants must fit "001012".
    const TelvarRole *granterRole = parent ? parent : &callerRole(ctx);
    // Asked only when the organisation changes, so a role can be edited without its present place
    // being judged again.
    if (role.get_group_id() != stored.get_group_id() && !orgaAllowedFor(ctx, granterRole, role.get_group_id()))
        return TelvarError::NoRight;
    const Holdings granter = roleHoldings(ctx.store, granterRole);
    std::vector<ST_MSGPersonGroupIDInfo> libraries = req.get_person_groups();
    const std::vector<int> pages = uniqueIds(role.get_menu_privilege_ids());
    if (const int code = withinGranter(ctx.store, granter, pages, req.get_channel_privileges(), libraries))
        return code;
    // The role's own record is left out, so saving it under its present name passes.
    if (roles(ctx.store).findFirst([&](const TelvarRole &r) {
            return r.get_id() != stored.get_id() && r.get_role_name() == role.get_role_name();
        }))
        return TelvarError::AlreadyExists;
    // A caller never takes the user page from their own role (it is not theirs
    // to change anyway, being no role below their own).
    TelvarRole updated = stored;
    // Only these fields follow the request. Id, type, creator and above all the code keep their
    // stored values; the code holds the role's place and that of the roles below it.
    updated.role_name = role.role_name;
    updated.role_note = role.role_note;
    updated.group_id = role.group_id;
    updated.auto_channel_privilege = role.auto_channel_privilege;
    updated.menu_privilege_ids = pages;
    // Starts from the role's own holdings and not from the bounded ones, since roleHoldings
    // applies the roles above at each read anyway.
    SimRoleGrant grant = currentGrant<SimRoleGrant>(ctx.store, simcollection::kRoleGrant, stored.get_id(),
                                                    [&] { return ownHoldings(ctx.store, stored); });
    const SimRoleGrant before = grant;
    applyChannels(grant.channels, req.get_channel_privileges());
    grant.libraries = libraries;
    auto &grants = ctx.store.table<SimRoleGrant>(simcollection::kRoleGrant);
    // A role of the seeds may have no row yet, so the first edit inserts one and later edits
    // update it.
    const bool ok = roles(ctx.store).update(updated)
                    && (grants.find(grant.id) ? grants.update(grant) : grants.insert(grant) > 0);
    if (!ok)
        return TelvarError::Failed;
    // The role's users lose what was taken at once: their sessions end.
    if (!(before == grant) || stored.get_menu_privilege_ids() != updated.get_menu_privilege_ids()) {
        // Reached on any difference in grant or pages, an added right as well as a taken one. A
        // new name or note alone ends no session.
        for (const TelvarUser &u : users(ctx.store).select(
                     [&](const TelvarUser &u) { return u.get_role_id() == stored.get_id(); }))
            endSessions(ctx, u);
    }
    return 0;
}

int deleteRoles(SimContext &ctx, const TelvarDelRoleRequestMessage &req, TelvarDelRoleResponseMessage &)
{
    // The set drops repeated ids, so the removal below does not meet a role it has already
    // removed.
    const std::set<int> ids(req.get_list_id().begin(), req.get_list_id().end());
    if (ids.empty())
        return TelvarError::InvalidParam;
    auto &table = roles(ctx.store);
    // All ids are checked before the first is removed, so one refused id leaves every role in
    // place.
    for (int id : ids) {
        const TelvarRole *r = table.find(id);
        if (!r)
            return TelvarError::NotFound;
        if (id == 1 || id == 2 || r->get_role_name() == kGuardianRoleName || !roleManageable(ctx, *r))
            return TelvarError::NoRight;
        // Users would be left with a role that cannot be found, and with it lose all rights.
        if (users(ctx.store).findFirst([&](const TelvarUser &u) { return u.get_role_id() == id; }))
            return TelvarError::Failed;
        // Roles made under it would lose the role that bounds them.
        const std::string code = r->get_code();
        // A role below is no obstacle when it is in the same request: "001012" and "001012005" can
        // go together, but "001012" alone is refused while the other exists.
        if (table.findFirst([&](const TelvarRole &o) { return !ids.count(o.get_id()) && codeBelow(o.get_code(), code); }))
            return TelvarError::Failed;
    }
    for (int id : ids) {
        if (!table.remove(id))
            return TelvarError::Failed;
        // The grant lies in its own table and is not removed with the role.
        ctx.store.table<SimRoleGrant>(simcollection::kRoleGrant).remove(id);
    }
    return 0;
}

// ---- users ------------------------------------------------------------------------

int validateUserMenus(const std::vector<TelvarUserMenuPrivilege> &menus, std::vector<int> &granted)
{
    // Counts every entry regardless of type, so a page can appear once in the whole list.
    std::set<int> seen;
    for (const TelvarUserMenuPrivilege &m : menus) {
        if (!isMenuPage(m.get_menu_privilege_id()) || !seen.insert(m.get_menu_privilege_id()).second)
            return TelvarError::InvalidParam;
        if (m.get_menu_privilege_type() < 1 || m.get_menu_privilege_type() > 3)
            return TelvarError::InvalidParam;
        // The caller compares just these pages with the role; home cards are checked for a valid
        // page and a single mention only.
        if (m.get_menu_privilege_type() != 3)
            granted.push_back(m.get_menu_privilege_id());
    }
    return 0;
}

bool nameTaken(SimStore &store, const std::string &name, int exceptId)
{
    // Searches all users. For a new user kUnsetInt is passed as the id to leave out, for a change
    // the user's own id.
    return users(store).findFirst([&](const TelvarUser &u) { return u.get_id() != exceptId && u.get_user_name() == name; });
}

int levelOf(const TelvarRole &role)
{
    // The depth of the role: "001" is level 1, "001012" is level 2. A role without a code also
    // counts as level 1.
    return qMax(1, int(role.get_code().size()) / kCodeDigits);
}

std::vector<TelvarUserMenuPrivilege> menusFor(int userId, std::vector<TelvarUserMenuPrivilege> menus)
{
    // The request's own user ids are replaced, so entries cannot be stored under another user.
    for (TelvarUserMenuPrivilege &m : menus)
        m.user_id = userId;
    return menus;
}

int addUser(SimContext &ctx, const TelvarAddUserRequestMessage &req, TelvarAddUserResponseMessage &resp)
{
    TelvarUser user = req.get_user();
    // Set aside before the field is cleared for the insert; setPassword needs it once the user has
    // an id.
    const std::string password = user.get_user_pwd();
    if (const int code = checkText(user.get_user_name(), kMaxNameLength, true))
        return code;
    if (const int code = checkText(user.get_user_note(), kMaxNoteLength, false))
        return code;
    const TelvarRole *role = roles(ctx.store).find(user.get_role_id());
    if (!role)
        return TelvarError::NotFound;
    // Two separate limits: whether the caller may give this role, and whether the role's users may
    // be in that organisation.
    if (!roleAssignable(ctx, *role) || !orgaAllowedFor(ctx, role, user.get_group_id()))
        return TelvarError::NoRight;
    if (const int code = simCheckNewPassword(user.get_user_name(), password))
        return code;
    std::vector<int> pages;
    if (const int code = validateUserMenus(req.get_user_menus(), pages))
        return code;
    std::vector<ST_MSGPersonGroupIDInfo> libraries = req.get_person_groups();
    // The grants are held against the role and not against the caller. That suffices, because the
    // role was accepted as assignable and its holdings are already cut by the roles above it.
    if (const int code = withinGranter(ctx.store, roleHoldings(ctx.store, role), pages, req.get_channel_privileges(),
                                       libraries))
        return code;
    if (nameTaken(ctx.store, user.get_user_name(), telvar::kUnsetInt))
        return TelvarError::AlreadyExists;
    user.id = telvar::kUnsetInt;
    // The record goes into the table without the password; only setPassword receives it.
    user.user_pwd.clear();
    user.authentication_type = 0;
    user.create_user_id = ctx.session.user.get_id();
    user.level_id = levelOf(*role);
    auto &table = users(ctx.store);
    if (table.insert(user) < 0)
        return TelvarError::Failed;
    // Written even when the request grants nothing, since a user without a row would hold
    // everything their role does.
    SimUserGrant grant;
    grant.id = user.get_id();
    grant.menus = menusFor(user.get_id(), req.get_user_menus());
    applyChannels(grant.channels, req.get_channel_privileges());
    grant.libraries = libraries;
    if (!ctx.store.setPassword(user.get_id(), QString::fromStdString(password))
        || ctx.store.table<SimUserGrant>(simcollection::kUserGrant).insert(grant) < 0) {
        // User, password and grant stand or fall together: a user without a grant row would hold
        // the whole role.
        table.remove(user.get_id());
        ctx.store.removePassword(user.get_id());
        return TelvarError::Failed;
    }
    resp.set_id(user.get_id());
    return 0;
}

int modifyUser(SimContext &ctx, const TelvarModifyUserRequestMessage &req, TelvarModifyUserResponseMessage &)
{
    const TelvarUser *found = users(ctx.store).find(req.get_user().get_id());
    if (!found)
        return TelvarError::NotFound;
    // Kept as a copy because the old role, name and grants are needed after the record has been
    // updated.
    const TelvarUser stored = *found;
    if (!userManageable(ctx, stored))
        return TelvarError::NoRight;
    const TelvarUser &wanted = req.get_user();
    const bool self = stored.get_id() == ctx.session.user.get_id();
    // One's own role and organisation are fixed; userManageable lets oneself through, so this has
    // to be refused here.
    if (self && (wanted.get_role_id() != stored.get_role_id() || wanted.get_group_id() != stored.get_group_id()))
        return TelvarError::NoRight;
    // Local and domain accounts keep the name the operating system knows.
    const std::string name = stored.get_authentication_type() == 0 ? wanted.get_user_name() : stored.get_user_name();
    if (const int code = checkText(name, kMaxNameLength, true))
        return code;
    if (const int code = checkText(wanted.get_user_note(), kMaxNoteLength, false))
        return code;
    const TelvarRole *role = roles(ctx.store).find(wanted.get_role_id());
    if (!role)
        return TelvarError::NotFound;
    // The role is judged only when it changes. Otherwise callers who are not administrators could
    // not save their own record, as their own role is not assignable to them.
    const bool roleChanged = wanted.get_role_id() != stored.get_role_id();
    if ((roleChanged && !roleAssignable(ctx, *role))
        || (wanted.get_group_id() != stored.get_group_id() && !orgaAllowedFor(ctx, role, wanted.get_group_id())))
        return TelvarError::NoRight;
    // Empty means no change, and it is also the result for accounts of another authentication
    // type.
    const std::string password = stored.get_authentication_type() == 0 ? wanted.get_user_pwd() : std::string();
    if (!password.empty()) {
        if (const int code = simCheckNewPassword(name, password))
            return code;
    }
    std::vector<int> pages;
    if (const int code = validateUserMenus(req.get_user_menus(), pages))
        return code;
    std::vector<ST_MSGPersonGroupIDInfo> libraries = req.get_person_groups();
    // Uses the wanted role, so with a change of role the grants must fit the new one.
    if (const int code = withinGranter(ctx.store, roleHoldings(ctx.store, role), pages, req.get_channel_privileges(),
                                       libraries))
        return code;
    if (nameTaken(ctx.store, name, stored.get_id()))
        return TelvarError::AlreadyExists;
    // Fields not copied from the request, such as the authentication type and the creator, keep
    // their stored values.
    TelvarUser updated = stored;
    updated.user_name = name;
    updated.user_note = wanted.user_note;
    updated.role_id = wanted.role_id;
    updated.group_id = wanted.group_id;
    updated.user_pwd.clear();
    // For a user without a row this writes out what they hold under the old role, so channels the
    // request leaves out are carried over.
    SimUserGrant grant = currentGrant<SimUserGrant>(ctx.store, simcollection::kUserGrant, stored.get_id(),
                                                    [&] { return userHoldings(ctx.store, stored); });
    const SimUserGrant before = grant;
    grant.menus = menusFor(stored.get_id(), req.get_user_menus());
    // Channels change one by one, while the menus before and the libraries after are replaced as
    // whole lists.
    applyChannels(grant.channels, req.get_channel_privileges());
    grant.libraries = libraries;
    auto &grants = ctx.store.table<SimUserGrant>(simcollection::kUserGrant);
    if (!users(ctx.store).update(updated) || !(grants.find(grant.id) ? grants.update(grant) : grants.insert(grant) > 0))
        return TelvarError::Failed;
    if (!password.empty() && !ctx.store.setPassword(stored.get_id(), QString::fromStdString(password)))
        return TelvarError::Failed;
    // Types and order alone (the home cards) change no right.
    auto granted = [](const SimUserGrant &g) {
        std::set<int> s;
        for (const TelvarUserMenuPrivilege &m : g.get_menus()) {
            if (m.get_menu_privilege_type() != 3)
                s.insert(m.get_menu_privilege_id());
        }
        return s;
    };
    // Compared on pages, channels and libraries. Channel lists are stored sorted by applyChannels,
    // so another order in the request makes no difference.
    const bool privilegesChanged = granted(before) != granted(grant) || before.channels != grant.channels
                                   || !(before.libraries == grant.libraries);
    // The stored record is passed because its name is the one the open sessions were signed in
    // with. A new note or organisation alone ends no session.
    if (!password.empty() || roleChanged || privilegesChanged || name != stored.get_user_name())
        endSessions(ctx, stored);
    return 0;
}

int deleteUsers(SimContext &ctx, const TelvarDelUserRequestMessage &req, TelvarDelUserResponseMessage &)
{
    const std::set<int> ids(req.get_list_id().begin(), req.get_list_id().end());
    if (ids.empty())
        return TelvarError::InvalidParam;
    auto &table = users(ctx.store);
    // Every id has to pass before anything is removed; the first refusal leaves all users in
    // place.
    for (int id : ids) {
        const TelvarUser *u = table.find(id);
        if (!u)
            return TelvarError::NotFound;
        if (id == 1 || id == ctx.session.user.get_id() || !userManageable(ctx, *u))
            return TelvarError::NoRight;
    }
    // The platform keeps at least one administrator.
    const bool adminLeft = table.findFirst([&](const TelvarUser &u) {
        // The users to be deleted count as gone, so a request that names all administrators at
        // once is caught.
        return !ids.count(u.get_id()) && isAdminRole(roles(ctx.store).find(u.get_role_id()));
    });
    if (!adminLeft)
        return TelvarError::NoRight;
    for (int id : ids) {
        // Copied before the removal, as endSessions needs the name afterwards.
        const TelvarUser removed = *table.find(id);
        if (!table.remove(id))
            return TelvarError::Failed;
        ctx.store.removePassword(id);
        ctx.store.table<SimUserGrant>(simcollection::kUserGrant).remove(id);
        endSessions(ctx, removed);
    }
    return 0;
}

} // namespace

int simCheckNewPassword(const std::string &userName, const std::string &password)
{
    // Counted in QString's UTF-16 units like the other texts. Both limits are themselves allowed.
    const int length = QString::fromStdString(password).size();
    if (length < kSimPasswordMinLength || length > kSimPasswordMaxLength)
        return kPasswordRefused;
    // The user name goes into the rating too, so the name the account will have after the change
    // should be passed.
    return TelvarPasswordChecker::check(userName, password, kSimPasswordMinLength) >= TelvarPasswordChecker::Medium
            ? 0
            : kPasswordRefused;
}

std::map<int, int> simLibraryRights(SimStore &store, const TelvarUser &user)
{
    const Holdings h = userHoldings(store, user);
    std::map<int, int> out;
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        // Every library gets an entry, also with mask 0, so a reader must test the mask and not
        // whether the key exists.
        out[g.get_id()] = libraryMask(store, h, g);
    });
    return out;
}

void simSeedRoleLibraries(SimSeedPlan &plan, int roleId, const std::vector<std::pair<int, int>> &libraries)
{
    // The row holds libraries only. As a stored row replaces the defaults in ownHoldings, a role
    // seeded this way holds no channel privileges until some are granted.
    SimRoleGrant grant;
    grant.id = roleId;
    for (const auto &l : libraries)
        grant.libraries.emplace_back(l.first, l.second);
    plan.rows<SimRoleGrant>(simcollection::kRoleGrant).push_back(grant);
}

bool simUserMayOpen(SimStore &store, const TelvarUser &user, const TelvarRole *role, int pageId)
{
    // The cheapest test comes first: a page the user's own role does not open cannot be opened
    // through any grant.
    if (!simRoleMayOpen(pageId, role))
        return false;
    // Administrators are done here; neither roles above nor a grant of their own is asked.
    if (isAdminRole(role))
        return true;
    // Within every role above the user's.
    if (role) {
        // The same walk as in roleHoldings but for a single page, which avoids collecting channels
        // and libraries for each page check.
        for (const TelvarRole *p = parentRole(store, *role); p && !isAdminRole(p); p = parentRole(store, *p)) {
            if (!simRoleMayOpen(pageId, p))
                return false;
        }
    }
    const SimUserGrant *grant = store.table<SimUserGrant>(simcollection::kUserGrant).find(user.get_id());
    // No row means the role alone decides, in line with userHoldings.
    if (!grant)
        return true;
    const auto &menus = grant->get_menus();
    // A row without an entry for this page closes it, and so does an entry that is only a home
    // card.
    return std::any_of(menus.begin(), menus.end(), [pageId](const TelvarUserMenuPrivilege &m) {
        return m.get_menu_privilege_id() == pageId && m.get_menu_privilege_type() != 3;
    });
}

void simUserManageHandlers(SimHandlerRegistry &registry)
{
    // Each handler checks the page it belongs to (10 users and roles, 9
    // organisations) from the store, as the lists serve both pages.
    registry.add<TelvarListUserRequestMessage, TelvarListUserResponseMessage>(SimAccess::SignedIn, listUsers);
    registry.add<TelvarListRoleRequestMessage, TelvarListRoleResponseMessage>(SimAccess::SignedIn, listRoles);
    // The registration names the page the caller needs; which role may be read is decided in the
    // handler.
    registry.add<TelvarGetRoleInfoRequestMessage, TelvarGetRoleInfoResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
                                                                                  getRoleInfo);
    registry.add<TelvarGetUserInfoRequestMessage, TelvarGetUserInfoResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
                                                                                  getUserInfo);
    // Being signed in is enough, as the answer is the fixed table and tells nothing about anyone's
    // rights.
    registry.add<TelvarGetChannelPrivilegeListRequestMessage, TelvarGetChannelPrivilegeListResponseMessage>(
            SimAccess::SignedIn, getChannelPrivileges);
    // Also the analysis pages' question for the user's own libraries.
    registry.add<TelvarGetArchiveGroupRequestMessage, TelvarGetArchiveGroupResponseMessage>(SimAccess::SignedIn,
                                                                                          getArchiveGroups);
    // No page is named here because devicesByOrga asks for the organisation page itself.
    registry.add<TelvarGetDevicesByOrgRequestMessage, TelvarGetDevicesByOrgResponseMessage>(SimAccess::SignedIn,
                                                                                          devicesByOrga);
    registry.add<TelvarAddRoleRequestMessage, TelvarAddRoleResponseMessage>({SimAccess::SignedIn, FunctionUserManage}, addRole);
    registry.add<TelvarModifyRoleRequestMessage, TelvarModifyRoleResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
                                                                                modifyRole);
    registry.add<TelvarDelRoleRequestMessage, TelvarDelRoleResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
                                                                          deleteRoles);
    registry.add<TelvarAddUserRequestMessage, TelvarAddUserResponseMessage>({SimAccess::SignedIn, FunctionUserManage}, addUser);
    registry.add<TelvarModifyUserRequestMessage, TelvarModifyUserResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
                                                                                modifyUser);
    registry.add<TelvarDelUserRequestMessage, TelvarDelUserResponseMessage>({SimAccess::SignedIn, FunctionUserManage},
                                                                          deleteUsers);
}

void simUserManageCollections(SimCollectionRegistry &collections)
{
    collections.add<SimRoleGrant>(simcollection::kRoleGrant);
    collections.add<SimUserGrant>(simcollection::kUserGrant);
}

// The organisation area: the tree of organisations, each user's part of it,
// and changes to it (administrators only), pushed to every user who sees the
// organisation.

#include "sim/handlers/orga.h"

#include "dm/devicerecords.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

#include <set>

namespace {

constexpr int kCodeDigits = 3;
constexpr int kMaxChildIndex = 999;

bool isRoot(const TelvarGroup &g)
{
    return g.get_id() == g.get_parent_id();
}

bool isChildOf(const TelvarGroup &g, const TelvarGroup &parent)
{
    return !isRoot(g) && g.get_parent_id() == parent.get_id();
}

std::string threeDigits(int n)
{
    return QStringLiteral("%1").arg(n, kCodeDigits, 10, QLatin1Char('0')).toStdString();
}

// The child index a code carries below its parent's code, or 0 when the code
// is not parent code + three digits.
int childIndex(const std::string &code, const std::string &parentCode)
{
    if (code.size() != parentCode.size() + kCodeDigits || code.compare(0, parentCode.size(), parentCode) != 0)
        return 0;
    bool ok = false;
    const int index = QString::fromStdString(code.substr(parentCode.size())).toInt(&ok);
    return ok && index >= 1 && index <= kMaxChildIndex ? index : 0;
}

// The proposed code when it is a free child code, else the lowest free one;
// empty when all 999 are taken (codes never grow past three digits a level,
// or prefix matching of subtrees would break).
std::string childCode(SimContext &ctx, const TelvarGroup &parent, const std::string &proposed)
{
    std::set<int> taken;
    ctx.store.table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) {
        if (isChildOf(g, parent))
            taken.insert(childIndex(g.get_group_code(), parent.get_group_code()));
    });
    const int wanted = childIndex(proposed, parent.get_group_code());
    if (wanted > 0 && !taken.count(wanted))
        return proposed;
    for (int i = 1; i <= kMaxChildIndex; ++i) {
        if (!taken.count(i))
            return parent.get_group_code() + threeDigits(i);
    }
    return std::string();
}

bool siblingNamed(SimContext &ctx, const TelvarGroup &parent, const std::string &name, int exceptId)
{
    return ctx.store.table<TelvarGroup>(simcollection::kGroup).findFirst([&](const TelvarGroup &g) {
        return isChildOf(g, parent) && g.get_id() != exceptId && g.get_group_name() == name;
    }) != nullptr;
}

// A new organisation hangs below an existing one under a name no sibling
// has; a change keeps the parent.
int validateOrga(SimContext &ctx, const TelvarGroup &group, const TelvarGroup *stored)
{
    auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    if (!stored) {
        const TelvarGroup *parent = groups.find(group.get_parent_id());
        if (!parent)
            return TelvarError::NotFound;
        if (group.get_group_name().empty())
            return TelvarError::InvalidParam;
        return siblingNamed(ctx, *parent, group.get_group_name(), telvar::kUnsetInt) ? int(TelvarError::AlreadyExists) : 0;
    }
    if (group.get_group_name().empty() || group.get_parent_id() != stored->get_parent_id())
        return TelvarError::InvalidParam;
    if (!isRoot(*stored)) {
        const TelvarGroup *parent = groups.find(stored->get_parent_id());
        if (parent && siblingNamed(ctx, *parent, group.get_group_name(), stored->get_id()))
            return TelvarError::AlreadyExists;
    }
    return 0;
}

// The code is the server's: a free child code of the parent for a new
// organisation, the stored one for a change.
int completeOrga(SimContext &ctx, TelvarGroup &group, const TelvarGroup *stored)
{
    if (stored) {
        group.set_group_code(stored->get_group_code());
        return 0;
    }
    const TelvarGroup *parent = ctx.store.table<TelvarGroup>(simcollection::kGroup).find(group.get_parent_id());
    const std::string code = parent ? childCode(ctx, *parent, group.get_group_code()) : std::string();
    if (code.empty())
        return TelvarError::InvalidParam;
    group.set_group_code(code);
    return 0;
}

// Every signed-in user who sees the organisation.
void notifyOrgaChange(SimContext &ctx, TelvarOperatorType type, const TelvarGroup &group)
{
    TelvarOrgaChangeNotifyMessage notice;
    notice.set_operator_type(type);
    notice.set_group(group);
    simNotifyWhoSees(ctx, notice, &group);
}

const SimRecords<TelvarGroup> kOrgas{
        simcollection::kGroup,
        [](const SimScope &scope, const TelvarGroup &g) { return scope.seesOrga(g) ? 0 : int(TelvarError::NoRight); },
        validateOrga, completeOrga, notifyOrgaChange};

// The user's organisation and everything below it.
int getOrgaList(SimContext &ctx, const TelvarGetOrgaListRequestMessage &, TelvarGetOrgaListResponseMessage &resp)
{
    resp.set_groups(simList(ctx, kOrgas));
    return 0;
}

int addOrga(SimContext &ctx, const TelvarAddOrgaRequestMessage &req, TelvarAddOrgaResponseMessage &resp)
{
    return simAdd(ctx, kOrgas, req.get_orga(), [&](const TelvarGroup &added) {
        resp.set_id(added.get_id());
        resp.set_group_code(added.get_group_code());
    });
}

int modifyOrga(SimContext &ctx, const TelvarModifyOrgaRequestMessage &req, TelvarModifyOrgaResponseMessage &)
{
    return simModify(ctx, kOrgas, req.get_orga());
}

// Whether another area's records (devices, users, roles) hang in the
// organisation.
bool holdsRecords(SimStore &store, int groupId)
{
    for (const SimOrgaHolder *holder : simCore().all<SimOrgaHolder>()) {
        if (holder->holds(store, groupId))
            return true;
    }
    return false;
}

// Not the generic delete: an organisation that still holds organisations,
// devices or users stays, and children go before their parents.
int deleteOrgas(SimContext &ctx, const TelvarDelOrgaRequestMessage &req, TelvarDelOrgaResponseMessage &)
{
    auto &groups = kOrgas.table(ctx);
    const std::set<int> ids(req.get_list_id().begin(), req.get_list_id().end());
    if (ids.empty())
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    for (int id : ids) {
        const TelvarGroup *g = groups.find(id);
        if (!g)
            return TelvarError::NotFound;
        if (const int code = kOrgas.scope(scope, *g))
            return code;
        if (isRoot(*g))
            return TelvarError::NoRight;
        // Children deleted in the same request do not hold their parent back.
        const bool holdsOrgas = groups.findFirst([&](const TelvarGroup &c) {
            return isChildOf(c, *g) && !ids.count(c.get_id());
        });
        if (holdsOrgas || holdsRecords(ctx.store, id))
            return TelvarError::Failed;
    }
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        const TelvarGroup removed = *groups.find(*it);
        if (!groups.remove(*it))
            return TelvarError::Failed;
        notifyOrgaChange(ctx, TelvarOperatorDelete, removed);
    }
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetOrgaListRequestMessage, TelvarGetOrgaListResponseMessage>(SimAccess::SignedIn, getOrgaList);
    // The organisation page's (9), within the organisations the user sees.
    registry.add<TelvarAddOrgaRequestMessage, TelvarAddOrgaResponseMessage>({SimAccess::SignedIn, FunctionOrganization}, addOrga);
    registry.add<TelvarModifyOrgaRequestMessage, TelvarModifyOrgaResponseMessage>({SimAccess::SignedIn, FunctionOrganization},
                                                                                modifyOrga);
    registry.add<TelvarDelOrgaRequestMessage, TelvarDelOrgaResponseMessage>({SimAccess::SignedIn, FunctionOrganization},
                                                                          deleteOrgas);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarGroup>(simcollection::kGroup);
}

TelvarGroup &addGroup(SimSeedPlan &plan, int id, int parentId, const std::string &code, const char *name)
{
    TelvarGroup group;
    group.id = id;
    group.parent_id = parentId;
    group.group_code = code;
    group.group_name = name;
    std::vector<TelvarGroup> &groups = plan.rows<TelvarGroup>(simcollection::kGroup);
    groups.push_back(group);
    return groups.back();
}

// The root organisation (1), its own parent.
void seedBase(SimSeedPlan &plan)
{
    addGroup(plan, 1, 1, "001", "TK_Root");
}

// Three regions below the root (ids 2-4), two sites in each (ids 5-10).
void seedDemo(SimSeedPlan &plan)
{
    const char *regions[] = {"Harbour District", "Riverside Campus", "Eastfield Industrial Park"};
    const char *sites[][2] = {{"Harbour Gate", "Container Yard"},
                              {"Library", "Main Hall"},
                              {"Warehouse A", "Logistics Office"}};
    const std::string rootCode = plan.rows<TelvarGroup>(simcollection::kGroup).front().group_code;
    for (int r = 0; r < 3; ++r) {
        const int regionId = 2 + r;
        const std::string regionCode = rootCode + threeDigits(r + 1);
        addGroup(plan, regionId, 1, regionCode, regions[r]);
        for (int s = 0; s < 2; ++s) {
            const int siteId = 5 + 2 * r + s;
            TelvarGroup &site = addGroup(plan, siteId, regionId, regionCode + threeDigits(s + 1), sites[r][s]);
            site.address = std::string(sites[r][s]) + ", " + regions[r];
            site.contact_name = "Site Manager";
            site.contact_phone = "+1 555 01" + threeDigits(siteId).substr(1);
        }
    }
}

void registerCore(SimCoreRegistry &core)
{
    core.orga = [](SimStore &store, int id) { return store.table<TelvarGroup>(simcollection::kGroup).find(id); };
}

} // namespace

SimArea simArea_orga()
{
    return {"orga", registerHandlers, registerCollections, seedBase, seedDemo, registerCore};
}

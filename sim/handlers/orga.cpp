// Organisations and alarm types.

#include "dm/alarmrecords.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollections.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

#include <set>

namespace {

int getOrgaList(SimContext &ctx, const TelvarGetOrgaListRequestMessage &, TelvarGetOrgaListResponseMessage &resp)
{
    auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    const TelvarGroup *home = groups.find(ctx.session.user.get_group_id());
    if (!home)
        return 0;
    // The user's organisation and everything below it; an administrator's is the root.
    const std::string prefix = ctx.session.isAdmin() ? std::string() : home->get_group_code();
    groups.forEach([&](const TelvarGroup &g) {
        if (g.get_group_code().compare(0, prefix.size(), prefix) == 0)
            resp.groups.push_back(g);
    });
    return 0;
}

int getAlarmTypes(SimContext &ctx, const TelvarGetAlarmTypeListRequestMessage &,
                  TelvarGetAlarmTypeListResponseMessage &resp)
{
    resp.set_alarm_types(ctx.store.table<TelvarAlarmType>(simcollection::kAlarmType).all());
    return 0;
}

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
            return parent.get_group_code() + QStringLiteral("%1").arg(i, kCodeDigits, 10, QLatin1Char('0')).toStdString();
    }
    return std::string();
}

bool siblingNamed(SimContext &ctx, const TelvarGroup &parent, const std::string &name, int exceptId)
{
    return ctx.store.table<TelvarGroup>(simcollection::kGroup).findFirst([&](const TelvarGroup &g) {
        return isChildOf(g, parent) && g.get_id() != exceptId && g.get_group_name() == name;
    }) != nullptr;
}

// Every signed-in user who sees the organisation: administrators, and those
// whose own organisation is it or above it.
void notifyOrgaChange(SimContext &ctx, TelvarOperatorType type, const TelvarGroup &group)
{
    TelvarOrgaChangeNotifyMessage notice;
    notice.set_operator_type(type);
    notice.set_group(group);
    const auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    const auto &roles = ctx.store.table<TelvarRole>(simcollection::kRole);
    ctx.store.table<TelvarUser>(simcollection::kUser).forEach([&](const TelvarUser &u) {
        const TelvarRole *role = roles.find(u.get_role_id());
        const TelvarGroup *home = groups.find(u.get_group_id());
        const bool sees = (role && role->get_role_type() == 1)
                || (home && group.get_group_code().compare(0, home->get_group_code().size(), home->get_group_code()) == 0);
        if (sees)
            ctx.server.broadcast(notice, QString::fromStdString(u.get_user_name()));
    });
}

int addOrga(SimContext &ctx, const TelvarAddOrgaRequestMessage &req, TelvarAddOrgaResponseMessage &resp)
{
    auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    TelvarGroup group = req.get_orga();
    const TelvarGroup *parent = groups.find(group.get_parent_id());
    if (!parent)
        return TelvarError::NotFound;
    if (group.get_group_name().empty())
        return TelvarError::InvalidParam;
    if (siblingNamed(ctx, *parent, group.get_group_name(), telvar::kUnsetInt))
        return TelvarError::AlreadyExists;
    const std::string code = childCode(ctx, *parent, group.get_group_code());
    if (code.empty())
        return TelvarError::InvalidParam;
    group.set_group_code(code);
    group.set_id(telvar::kUnsetInt);
    if (groups.insert(group) < 0)
        return TelvarError::Failed;
    resp.set_id(group.get_id());
    resp.set_group_code(code);
    notifyOrgaChange(ctx, TelvarOperatorAdd, group);
    return 0;
}

int modifyOrga(SimContext &ctx, const TelvarModifyOrgaRequestMessage &req, TelvarModifyOrgaResponseMessage &)
{
    auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    const TelvarGroup &wanted = req.get_orga();
    const TelvarGroup *stored = groups.find(wanted.get_id());
    if (!stored)
        return TelvarError::NotFound;
    if (wanted.get_group_name().empty() || wanted.get_parent_id() != stored->get_parent_id())
        return TelvarError::InvalidParam;
    if (!isRoot(*stored)) {
        const TelvarGroup *parent = groups.find(stored->get_parent_id());
        if (parent && siblingNamed(ctx, *parent, wanted.get_group_name(), stored->get_id()))
            return TelvarError::AlreadyExists;
    }
    TelvarGroup group = wanted;
    group.set_group_code(stored->get_group_code());
    if (!groups.update(group))
        return TelvarError::Failed;
    notifyOrgaChange(ctx, TelvarOperatorModify, group);
    return 0;
}

int deleteOrgas(SimContext &ctx, const TelvarDelOrgaRequestMessage &req, TelvarDelOrgaResponseMessage &)
{
    auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    const std::set<int> ids(req.get_list_id().begin(), req.get_list_id().end());
    if (ids.empty())
        return TelvarError::InvalidParam;
    for (int id : ids) {
        const TelvarGroup *g = groups.find(id);
        if (!g)
            return TelvarError::NotFound;
        if (isRoot(*g))
            return TelvarError::NoRight;
        // Children deleted in the same request do not hold their parent back.
        const bool holdsOrgas = groups.findFirst([&](const TelvarGroup &c) {
            return isChildOf(c, *g) && !ids.count(c.get_id());
        });
        const bool holdsDevices = ctx.store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &d) { return d.get_group_id() == id; });
        const bool holdsUsers = ctx.store.table<TelvarUser>(simcollection::kUser).findFirst(
                [&](const TelvarUser &u) { return u.get_group_id() == id; });
        if (holdsOrgas || holdsDevices || holdsUsers)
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

} // namespace

void registerOrgaHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetOrgaListRequestMessage, TelvarGetOrgaListResponseMessage>(SimAccess::SignedIn, getOrgaList);
    registry.add<TelvarGetAlarmTypeListRequestMessage, TelvarGetAlarmTypeListResponseMessage>(SimAccess::SignedIn,
                                                                                              getAlarmTypes);
    // The organisation page is an administrator's.
    registry.add<TelvarAddOrgaRequestMessage, TelvarAddOrgaResponseMessage>(SimAccess::Admin, addOrga);
    registry.add<TelvarModifyOrgaRequestMessage, TelvarModifyOrgaResponseMessage>(SimAccess::Admin, modifyOrga);
    registry.add<TelvarDelOrgaRequestMessage, TelvarDelOrgaResponseMessage>(SimAccess::Admin, deleteOrgas);
}

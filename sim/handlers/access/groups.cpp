// Permission groups: doors bound to persons of the face libraries with an
// open-door time period, a number of openings, an end of validity and a
// holiday ban, and the two permission queries. The store of the groups is
// groupstore.cpp's, the queries groupqueries.cpp's, what an upload leaves
// on a door groupcards.cpp's (groupparts.h).
//
// A group is stored with its doors as rows of their own (a door in at most
// one group: the door's row names its group) and its persons as member rows
// (group, person, library; a library taken whole marks its members so, and
// the group follows that library's new and removed persons). A person
// holding any permission has one holder row counting the groups that grant
// it, with the person's name, gender, numbers and library as keys. So every
// list and query is one indexed page: the groups of a user, the doors under
// the door filters, the persons under the person filters, the persons of a
// door (the members of its group) and the doors of a person (the doors of
// the groups of its members).
//
// Rights: the access-control settings page; every door of a write in the
// session's scope, every person library a write names editable by the
// session's user (a view-only right puts no person on a door); a rewrite
// keeps the members of libraries the session cannot read, and a group
// holding any is deleted only by a session that reads them all; the user of
// a request the session's. Card and ID numbers are in no log
// line or audit entry.

#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/groupparts.h"
#include "sim/handlers/access/grouprecords.h"
#include "sim/records/accessrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/airecords.h"

#include "dm/accessgrouprecords.h"
#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/accessgrouperrors.h"
#include "message/accessgroupmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

TELVAR_REGISTER_RECORDS(SimAcGroup, SimAcGroupDoor, SimAcMember, SimAcHolder, SimAcDoorCard)

namespace simaccess {
namespace {

const SimRight kPage{SimAccess::SignedIn, FunctionAccessControlConfig};

// ---- handlers -----------------------------------------------------------------

int getSummary(SimContext &ctx, const TelvarGetAccessControlGroupSummaryRequestMessage &req,
               TelvarGetAccessControlGroupSummaryResponseMessage &resp)
{
    if (req.get_user_id() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    if (acgroup::badPage(req.get_page_no(), req.get_page_size()))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    SimRowQuery query;
    query.collection = simcollection::kAccessGroup;
    query.oldestFirst = true;
    std::vector<int> ids;
    if (!scope.seesEverything()) {
        // The groups of doors the user sees, each once, in id order.
        SimRowQuery q;
        q.collection = simcollection::kAccessGroupDoor;
        q.scopes = simSeenDeviceIds(scope);
        std::set<int> seen;
        for (int d : acgroup::idsWhere(ctx.store, q))
            if (const SimAcGroupDoor *row = acgroup::doors(ctx.store).find(d))
                seen.insert(row->get_group_id());
        ids.assign(seen.begin(), seen.end());
    }
    SimPage<SimAcGroup> page;
    if (scope.seesEverything()) {
        query.pageNo = req.get_page_no();
        query.pageSize = req.get_page_size();
        if (!ctx.store.queryPage(query, &page))
            return TelvarError::Failed;
    } else {
        std::vector<SimAcGroup> seen;
        for (int id : ids)
            if (const SimAcGroup *g = acgroup::groups(ctx.store).find(id))
                seen.push_back(*g);
        page = simPage(seen, req.get_page_no(), req.get_page_size());
    }
    for (const SimAcGroup &g : page.items) {
        ST_MSGACGroupSummary s;
        s.groupId = g.get_id();
        s.groupName = g.info.get_groupName();
        // Only the doors the session sees.
        std::vector<std::string> uids;
        for (const std::string &uid : g.info.get_doorUidList()) {
            if (scope.channel(uid) == 0)
                uids.push_back(uid);
        }
        s.doorCount = int(uids.size());
        s.personCount = g.get_person_count();
        s.openDoorTimeId = g.info.get_openDoorTimeId();
        s.openDoorTimes = g.info.get_openDoorTimes();
        s.doorUidList = uids;
        resp.groupList.push_back(s);
    }
    simAnswerPage(resp, page);
    resp.count = int(page.items.size());
    return 0;
}

int getInfo(SimContext &ctx, const TelvarGetAccessControlGroupInfoRequestMessage &req,
            TelvarGetAccessControlGroupInfoResponseMessage &resp)
{
    const auto &ids = req.get_groupIdList();
    if (ids.empty() || int(ids.size()) > accessgroup::kMaxPageSize)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    for (int id : ids) {
        const SimAcGroup *g = acgroup::groups(ctx.store).find(id);
        if (!g)
            return TelvarError::AcGroupUnknown;
        if (const int code = acgroup::kGroups.scope(scope, *g))
            return code;
        resp.groupList.push_back(g->info);
    }
    return 0;
}

template<class Req>
int saveGroup(SimContext &ctx, const Req &req, int storedId, int *newId, int *taskId)
{
    const int mode = req.get_saveMode();
    if (mode != accessgroup::SaveOnly && mode != accessgroup::SaveAndUpload)
        return TelvarError::InvalidParam;
    SimAcGroup group;
    if (storedId > 0) {
        const SimAcGroup *stored = acgroup::groups(ctx.store).find(storedId);
        if (!stored)
            return TelvarError::AcGroupUnknown;
        group = *stored;
    } else {
        group.user_id = ctx.session.user.get_id();
    }
    group.info = req.get_groupInfo();
    if (group.info.get_selectLowerLevel() == telvar::kUnsetInt)
        group.info.selectLowerLevel = 0;
    // The doors and persons the check gathers, written with the group.
    std::vector<SimAcGroupDoor> doorRows;
    acgroup::Chosen chosen;
    const SimWith<SimAcGroup> with(
            [&](const SimAcGroup &g, const SimAcGroup *stored) {
                return acgroup::checkGroup(ctx, g, stored, doorRows, chosen);
            },
            [&](SimAcGroup &g, const SimAcGroup *) { return acgroup::writeChildren(ctx.store, g, doorRows, chosen); },
            [&](const SimAcGroup &g) { *newId = g.get_id(); });
    if (const int code = storedId > 0 ? simModify(ctx, acgroup::kGroups, group, with)
                                      : simAdd(ctx, acgroup::kGroups, group, with))
        return code;
    const int id = *newId;
    const SimAcGroup *written = acgroup::groups(ctx.store).find(id);
    acgroup::auditGroup(ctx, storedId > 0 ? "change permission group" : "add permission group", id,
               written ? acgroup::counts(*written, int(doorRows.size())) : std::string());
    if (mode == accessgroup::SaveAndUpload) {
        const int task = startTask(ctx, storedId > 0 ? accessupload::TaskGroupChanged : accessupload::TaskGroupAdded,
                                         acgroup::permissionItems(ctx.store, {id}));
        if (task < 0)
            return task;
        *taskId = task;
        acgroup::auditGroup(ctx, ("upload task " + std::to_string(task)).c_str(), id, std::string());
    }
    return 0;
}

int addGroup(SimContext &ctx, const TelvarAddAccessControlGroupInfoRequestMessage &req,
             TelvarAddAccessControlGroupInfoResponseMessage &resp)
{
    int id = 0;
    int task = telvar::kUnsetInt;
    if (const int code = saveGroup(ctx, req, 0, &id, &task))
        return code;
    resp.groupId = id;
    resp.taskId = task;
    return 0;
}

int setGroup(SimContext &ctx, const TelvarSetAccessControlGroupInfoRequestMessage &req,
             TelvarSetAccessControlGroupInfoResponseMessage &resp)
{
    const int storedId = req.get_groupInfo().get_groupId();
    if (storedId <= 0)
        return TelvarError::AcGroupUnknown;
    int id = 0;
    int task = telvar::kUnsetInt;
    if (const int code = saveGroup(ctx, req, storedId, &id, &task))
        return code;
    resp.taskId = task;
    return 0;
}

// Every id is checked before any group goes: one refused id removes none;
// a group to delete holds no member the session cannot read.
int checkIds(SimContext &ctx, const std::vector<int> &ids, bool deleting = false)
{
    if (ids.empty() || int(ids.size()) > acgroup::kMaxIds)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::set<int> seen;
    for (int id : ids) {
        if (!seen.insert(id).second)
            return TelvarError::InvalidParam;
        const SimAcGroup *g = acgroup::groups(ctx.store).find(id);
        if (!g)
            return TelvarError::AcGroupUnknown;
        if (const int code = acgroup::kGroups.scope(scope, *g))
            return code;
        if (deleting && simChildrenSeen(ctx.store, scope, acgroup::kMembers, id))
            return TelvarError::NoRight;
    }
    return 0;
}

int delGroups(SimContext &ctx, const TelvarDelAccessControlGroupInfoRequestMessage &req,
              TelvarDelAccessControlGroupInfoResponseMessage &)
{
    const auto &ids = req.get_groupIdList();
    if (const int code = checkIds(ctx, ids, true))
        return code;
    if (!ctx.store.transaction([&] {
            for (int id : ids)
                acgroup::removeGroup(ctx.store, id);
        }))
        return TelvarError::Failed;
    for (int id : ids)
        acgroup::auditGroup(ctx, "delete permission group", id, std::string());
    return 0;
}

int uploadGroups(SimContext &ctx, const TelvarSetAccessControlGroupUploadDataRequestMessage &req,
                 TelvarSetAccessControlGroupUploadDataResponseMessage &resp)
{
    const auto &ids = req.get_groupIdList();
    if (const int code = checkIds(ctx, ids))
        return code;
    std::vector<SimUploadItem> items = acgroup::permissionItems(ctx.store, ids);
    if (items.empty() || int(items.size()) > accessupload::kMaxDoors)
        return TelvarError::InvalidParam;
    const int task = startTask(ctx, accessupload::TaskGroups, std::move(items));
    if (task < 0)
        return task;
    resp.taskId = task;
    for (int id : ids)
        acgroup::auditGroup(ctx, ("upload task " + std::to_string(task)).c_str(), id, std::string());
    return 0;
}

// A person added to a library that groups take whole joins them; a removed
// person leaves every group; a changed one keeps its holder row current.
void followPersons(SimContext &ctx, TelvarOperatorType type, const std::vector<SimAiPerson> &changed)
{
    SimStore &store = ctx.store;
    std::map<int, int> delta;
    std::set<std::string> touched;
    const auto touchGroup = [&](int groupId, int by) {
        if (const SimAcGroup *g = acgroup::groups(store).find(groupId)) {
            SimAcGroup copy = *g;
            copy.person_count = g->get_person_count() + by;
            acgroup::groups(store).update(copy);
            for (const std::string &uid : g->info.get_doorUidList())
                touched.insert(uid);
        }
    };
    store.transaction([&] {
        for (const SimAiPerson &p : changed) {
            SimRowQuery mine;
            mine.collection = simcollection::kAccessGroupMember;
            mine.types = std::vector<qint64>{p.get_id()};
            const std::vector<int> held = acgroup::idsWhere(store, mine);
            const bool leaves = type == TelvarOperatorDelete;
            for (int mid : held) {
                const SimAcMember *m = acgroup::members(store).find(mid);
                if (!m)
                    continue;
                // A person moved to another library leaves what its old library gave.
                if (leaves || m->get_library_id() != p.person.get_archive_group_id()) {
                    touchGroup(m->get_group_id(), -1);
                    --delta[p.get_id()];
                    acgroup::members(store).remove(mid);
                }
            }
            if (leaves)
                continue;
            std::set<int> already;
            for (int mid : acgroup::idsWhere(store, mine))
                if (const SimAcMember *m = acgroup::members(store).find(mid))
                    already.insert(m->get_group_id());
            const int library = p.person.get_archive_group_id();
            for (int gid : store.idsTagged(simcollection::kAccessGroup, acgroup::wholeTag(library))) {
                if (already.count(gid))
                    continue;
                SimAcMember m;
                m.group_id = gid;
                m.person_id = p.get_id();
                m.library_id = library;
                m.whole = 1;
                acgroup::members(store).insert(m);
                touchGroup(gid, 1);
                ++delta[p.get_id()];
            }
            // The holder's keys follow the person's name, numbers and library.
            const std::map<QString, int> found = store.firstIdsTagged(simcollection::kAccessHolder, {acgroup::personTag(p.get_id())});
            if (!found.empty()) {
                if (const SimAcHolder *h = acgroup::holders(store).find(found.begin()->second)) {
                    SimAcHolder fresh = acgroup::holderOf(p);
                    fresh.id = h->get_id();
                    fresh.grants = h->get_grants();
                    acgroup::holders(store).update(fresh);
                }
            }
        }
        acgroup::adjustHolders(store, delta);
        acgroup::markDoors(store, touched);
    });
}

} // namespace

bool periodNamedByGroup(SimStore &store, int periodId)
{
    return !store.idsTagged(simcollection::kAccessGroup, acgroup::periodTag(periodId), 1).empty();
}

int periodGroupsSeen(const SimScope &scope, SimStore &store, int periodId)
{
    for (int id : store.idsTagged(simcollection::kAccessGroup, acgroup::periodTag(periodId))) {
        if (const SimAcGroup *g = acgroup::groups(store).find(id)) {
            if (const int code = acgroup::kGroups.scope(scope, *g))
                return code;
        }
    }
    return 0;
}

void markPeriodDoors(SimStore &store, int periodId)
{
    for (int id : store.idsTagged(simcollection::kAccessGroup, acgroup::periodTag(periodId)))
        if (const SimAcGroup *g = acgroup::groups(store).find(id))
            for (const std::string &uid : g->info.get_doorUidList())
                markNotUploaded(store, uid, accessupload::OpenDoorTimes);
}

void registerGroupHandlers(SimHandlerRegistry &r)
{
    acgroup::registerQueryHandlers(r);
    r.add<TelvarGetAccessControlGroupSummaryRequestMessage, TelvarGetAccessControlGroupSummaryResponseMessage>(
            kPage, getSummary);
    r.add<TelvarGetAccessControlGroupInfoRequestMessage, TelvarGetAccessControlGroupInfoResponseMessage>(kPage,
                                                                                                         getInfo);
    r.add<TelvarAddAccessControlGroupInfoRequestMessage, TelvarAddAccessControlGroupInfoResponseMessage>(kPage,
                                                                                                         addGroup);
    r.add<TelvarSetAccessControlGroupInfoRequestMessage, TelvarSetAccessControlGroupInfoResponseMessage>(kPage,
                                                                                                         setGroup);
    r.add<TelvarDelAccessControlGroupInfoRequestMessage, TelvarDelAccessControlGroupInfoResponseMessage>(kPage,
                                                                                                         delGroups);
    r.add<TelvarSetAccessControlGroupUploadDataRequestMessage, TelvarSetAccessControlGroupUploadDataResponseMessage>(
            kPage, uploadGroups);
}

void registerGroupCollections(SimCollectionRegistry &collections)
{
    acgroup::kGroups.registerIn(collections);
    acgroup::kDoors.registerIn(collections);
    acgroup::kMembers.registerIn(collections);
    collections.addKeyed<SimAcHolder>(simcollection::kAccessHolder, 1, acgroup::holderKeys);
    collections.addKeyed<SimAcDoorCard>(simcollection::kAccessDoorCard, 1, acgroup::cardKeys);
}

void registerGroupCore(SimCoreRegistry &core)
{
    core.provide(SimPersonFollower{followPersons});
}

// Four groups over the demo's access doors and persons, written by the same
// rules as a request: uploaded (the controllers hold their members' cards),
// and the last one changed since (its doors not uploaded). Each group's doors
// stand in one site: the office's staff turnstiles, its floor, its lobby's
// visitors and the warehouse's dock. The office's last turnstile and the
// library's and warehouse's other doors stay free for new groups.
void seedGroupDemo(SimSeedPlan &plan)
{
    plan.since(5);
    struct DoorOf
    {
        const char *device;
        int number;
    };
    static const struct
    {
        const char *name;
        DoorOf doors[2];
    } kGroups[] = {
            {"Staff entrance", {{"Office Turnstile A", 1}, {"Office Turnstile B", 1}}},
            {"Office floor", {{"Office Turnstile C", 1}, {"Office Door Controller", 2}}},
            {"Warehouse", {{"Dock Turnstile", 1}, {"Warehouse Door Controller", 1}}},
            {"Visitors", {{"Lobby Temperature Panel", 1}, {"Office Door Controller", 1}}},
    };
    const std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    std::map<int, const TelvarDevice *> access;
    for (const TelvarDevice &d : devices)
        if (simaccess::hasDoors(d))
            access[d.get_id()] = &d;
    // The doors of each group, as named.
    std::vector<std::vector<std::pair<const TelvarDevice *, const TelvarChannel *>>> doorsOfGroup(std::size(kGroups));
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        const auto d = access.find(c.get_device_id());
        if (d == access.end())
            continue;
        for (size_t i = 0; i < std::size(kGroups); ++i)
            for (const DoorOf &door : kGroups[i].doors)
                if (d->second->get_device_name() == door.device && c.get_channel_number() == door.number)
                    doorsOfGroup[i].emplace_back(d->second, &c);
    }
    const std::vector<SimAiPerson> &people = plan.rows<SimAiPerson>(simcollection::kAiPerson);
    std::map<int, std::vector<const SimAiPerson *>> byLibrary;
    for (const SimAiPerson &p : people)
        byLibrary[p.person.get_archive_group_id()].push_back(&p);
    std::vector<int> libraries;
    for (const TelvarArchiveGroup &g : plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup))
        if (g.get_archive_group_type() == 1 && byLibrary.count(g.get_id()))
            libraries.push_back(g.get_id());
    // The demo's open-door periods, numbered as the store will number them.
    std::vector<SimOpenDoorPeriod> &periods = plan.rows<SimOpenDoorPeriod>(simcollection::kAccessOpenDoorTime);
    int lastPeriod = 0;
    for (const SimOpenDoorPeriod &p : periods)
        lastPeriod = std::max(lastPeriod, p.get_id());
    for (SimOpenDoorPeriod &p : periods)
        if (p.get_id() <= 0)
            p.id = ++lastPeriod;
    if (libraries.empty() || periods.empty())
        return;
    std::vector<SimAcGroup> &groupRows = plan.rows<SimAcGroup>(simcollection::kAccessGroup);
    std::vector<SimAcGroupDoor> &doorRows = plan.rows<SimAcGroupDoor>(simcollection::kAccessGroupDoor);
    std::vector<SimAcMember> &memberRows = plan.rows<SimAcMember>(simcollection::kAccessGroupMember);
    std::vector<SimAcHolder> &holderRows = plan.rows<SimAcHolder>(simcollection::kAccessHolder);
    std::map<int, int> grants;
    std::vector<SimAcDoorCard> &cardRows = plan.rows<SimAcDoorCard>(simcollection::kAccessDoorCard);
    int cardId = 0;
    for (const SimAcDoorCard &c : cardRows)
        cardId = std::max(cardId, c.get_id());
    const int groupCount = int(std::size(kGroups));
    int firstId = 1;
    for (const SimAcGroup &g : groupRows)
        firstId = std::max(firstId, g.get_id() + 1);
    std::map<int, const SimAiPerson *> byId;
    for (const SimAiPerson &p : people)
        byId[p.get_id()] = &p;
    std::vector<std::string> changedDoors;
    for (int i = 0; i < groupCount; ++i) {
        SimAcGroup g;
        g.id = firstId + i;
        g.user_id = 1;
        g.info.groupId = g.get_id();
        g.info.groupName = kGroups[i].name;
        g.info.openDoorTimeId = periods[size_t(i) % periods.size()].get_id();
        g.info.openDoorTimes = i == 3 ? 5 : 0;
        g.info.validTime = i == 3 ? "2027-06-30 23:59:59" : accessgroup::kDefaultValidity;
        // The office floor stays shut on holidays.
        g.info.banOpenDoor = i == 1 ? 1 : 0;
        g.info.selectLowerLevel = 0;
        std::vector<SimAcGroupDoor> groupDoors;
        for (const auto &[device, channel] : doorsOfGroup[size_t(i)]) {
            SimAcGroupDoor row;
            row.group_id = g.get_id();
            row.uid = channel->get_channel_uid();
            row.device_id = device->get_id();
            row.door_name = channel->get_channel_name();
            row.device_name = device->get_device_name();
            doorRows.push_back(row);
            groupDoors.push_back(row);
            g.info.doorUidList.push_back(row.get_uid());
            if (i == groupCount - 1)
                changedDoors.push_back(row.get_uid());
        }
        // The first group takes a library whole, the others some persons of one.
        const int library = libraries[size_t(i) % libraries.size()];
        const auto &inLibrary = byLibrary[library];
        std::vector<int> chosen;
        if (i == 0) {
            g.info.personGroupMap[library] = {};
            for (const SimAiPerson *p : inLibrary)
                chosen.push_back(p->get_id());
        } else {
            for (size_t k = 0; k < inLibrary.size(); k += size_t(i + 1))
                chosen.push_back(inLibrary[k]->get_id());
            g.info.personGroupMap[library] = chosen;
        }
        for (int pid : chosen) {
            SimAcMember m;
            m.group_id = g.get_id();
            m.person_id = pid;
            m.library_id = library;
            m.whole = i == 0 ? 1 : 0;
            memberRows.push_back(m);
            ++grants[pid];
        }
        g.person_count = int(chosen.size());
        groupRows.push_back(g);
        // What the upload left on the doors: a controller opens to cards, a
        // face panel knows the person.
        if (i == groupCount - 1)
            continue;
        for (const SimAcGroupDoor &door : groupDoors) {
            const bool panel = !simaccess::isDoorController(*access.at(door.get_device_id()));
            for (int pid : chosen)
                if (panel || !byId.at(pid)->access.get_card_no().empty()) {
                    cardRows.push_back(acgroup::doorCardOf(g, door, *byId.at(pid)));
                    cardRows.back().id = ++cardId;
                }
        }
    }
    for (const auto &gr : grants) {
        SimAcHolder h = acgroup::holderOf(*byId.at(gr.first));
        h.grants = gr.second;
        holderRows.push_back(h);
    }
    // Uploaded once; the last group changed since.
    for (SimDoorUpload &row : plan.rows<SimDoorUpload>(simcollection::kAccessDoorUpload)) {
        const int bit = 1 << accessupload::Permissions;
        const bool changed = std::find(changedDoors.begin(), changedDoors.end(), row.get_uid()) != changedDoors.end();
        row.pending = changed ? (row.get_pending() | bit) : (row.get_pending() & ~bit);
    }
}

} // namespace simaccess

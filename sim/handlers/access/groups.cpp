// Permission groups: doors bound to persons of the face libraries with an
// open-door time period, a number of openings, an end of validity and a
// holiday ban, and the two permission queries.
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
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int kMaxIds = 1024;
constexpr int kMaxPersons = 100000;
constexpr int kMaxFilterText = 64;
constexpr int kReadBit = 8;
constexpr int kEditBit = 4;

QString nameTag(const std::string &name)
{
    return QStringLiteral("n") + QString::fromStdString(name);
}
QString periodTag(int periodId)
{
    return QStringLiteral("t%1").arg(periodId);
}
QString wholeTag(int libraryId)
{
    return QStringLiteral("w%1").arg(libraryId);
}
QString personTag(int personId)
{
    return QStringLiteral("p%1").arg(personId);
}
QString certificateTag(const std::string &number)
{
    return QStringLiteral("c") + QString::fromStdString(number);
}

SimRowKeys groupKeys(const SimAcGroup &g)
{
    SimRowKeys keys;
    keys.text = QString::fromStdString(g.info.get_groupName()).toCaseFolded();
    keys.tags.push_back(nameTag(g.info.get_groupName()));
    keys.tags.push_back(periodTag(g.info.get_openDoorTimeId()));
    for (const auto &entry : g.info.get_personGroupMap()) {
        if (entry.second.empty())
            keys.tags.push_back(wholeTag(entry.first));
    }
    return keys;
}

SimRowKeys doorKeys(const SimAcGroupDoor &d)
{
    SimRowKeys keys;
    keys.channel = QString::fromStdString(d.get_uid());
    keys.flag = d.get_group_id();
    keys.scope = d.get_device_id();
    keys.text = QString::fromStdString(d.get_door_name()).toCaseFolded();
    keys.otherText = QString::fromStdString(d.get_device_name()).toCaseFolded();
    return keys;
}

SimRowKeys memberKeys(const SimAcMember &m)
{
    SimRowKeys keys;
    keys.type = m.get_person_id();
    keys.library = m.get_library_id();
    keys.flag = m.get_group_id();
    // The group again where an index runs in time order: a door's persons
    // page by one index walk.
    keys.scope = m.get_group_id();
    keys.status = m.get_whole();
    return keys;
}

SimRowKeys holderKeys(const SimAcHolder &h)
{
    SimRowKeys keys;
    keys.type = h.get_person_id();
    keys.library = h.get_library_id();
    keys.status = h.get_gender();
    keys.text = QString::fromStdString(h.get_name()).toCaseFolded();
    keys.otherText = QString::fromStdString(h.get_card_no());
    keys.tags.push_back(personTag(h.get_person_id()));
    if (!h.get_certificate_no().empty())
        keys.tags.push_back(certificateTag(h.get_certificate_no()));
    return keys;
}

SimRowKeys cardKeys(const SimAcDoorCard &c)
{
    SimRowKeys keys;
    keys.channel = QString::fromStdString(c.get_uid());
    keys.scope = c.get_device_id();
    keys.type = c.get_person_id();
    return keys;
}

SimTable<SimAcGroup> &groups(SimStore &store)
{
    return store.table<SimAcGroup>(simcollection::kAccessGroup);
}
SimTable<SimAcGroupDoor> &doors(SimStore &store)
{
    return store.table<SimAcGroupDoor>(simcollection::kAccessGroupDoor);
}
SimTable<SimAcMember> &members(SimStore &store)
{
    return store.table<SimAcMember>(simcollection::kAccessGroupMember);
}
SimTable<SimAcHolder> &holders(SimStore &store)
{
    return store.table<SimAcHolder>(simcollection::kAccessHolder);
}
SimTable<SimAcDoorCard> &cards(SimStore &store)
{
    return store.table<SimAcDoorCard>(simcollection::kAccessDoorCard);
}

std::vector<int> idsWhere(SimStore &store, SimRowQuery query)
{
    query.oldestFirst = true;
    query.pageSize = 0;
    return store.queryPage(query).ids;
}

std::vector<int> doorIdsOfGroup(SimStore &store, int groupId)
{
    SimRowQuery q;
    q.collection = simcollection::kAccessGroupDoor;
    q.flags = std::vector<qint64>{groupId};
    return idsWhere(store, q);
}

std::vector<int> memberIdsOfGroup(SimStore &store, int groupId)
{
    SimRowQuery q;
    q.collection = simcollection::kAccessGroupMember;
    q.scopes = std::vector<qint64>{groupId};
    return idsWhere(store, q);
}

// The groups that grant a person, in member order; kept by the member
// table until its next write, so a person's doors need no query for them.
std::vector<qint64> groupsOfPerson(SimStore &store, int personId)
{
    struct ByPerson
    {
        std::unordered_map<int, std::vector<qint64>> groups;
    };
    const ByPerson &index = members(store).derived<ByPerson>([](const SimTable<SimAcMember> &table) {
        ByPerson built;
        table.forEach([&](const SimAcMember &m) { built.groups[m.get_person_id()].push_back(m.get_group_id()); });
        return built;
    });
    const auto it = index.groups.find(personId);
    return it == index.groups.end() ? std::vector<qint64>() : it->second;
}

// The group that holds the door, or 0.
int groupOfDoor(SimStore &store, const std::string &uid)
{
    SimRowQuery q;
    q.collection = simcollection::kAccessGroupDoor;
    q.channels = std::vector<QString>{QString::fromStdString(uid)};
    const std::vector<int> ids = idsWhere(store, q);
    const SimAcGroupDoor *row = ids.empty() ? nullptr : doors(store).find(ids.front());
    return row ? row->get_group_id() : 0;
}

// A period a group of the session may name: stored, of an organisation the
// session sees.
bool knownPeriod(const SimScope &scope, SimStore &store, int id)
{
    const SimOpenDoorPeriod *p = store.table<SimOpenDoorPeriod>(simcollection::kAccessOpenDoorTime).find(id);
    return p && scope.owned(p->get_organisation_id()) == 0;
}


bool validValidity(const std::string &text)
{
    const QString t = QString::fromStdString(text);
    const QDateTime at = QDateTime::fromString(t, kTimeFormat);
    return at.isValid() && at.toString(kTimeFormat) == t && at.date().year() >= 2000 && at.date().year() <= 2099;
}

// The persons a group's record names, by library: a library given whole
// takes every person it holds now.
struct Chosen
{
    // person id -> (library id, whole)
    std::map<int, std::pair<int, bool>> persons;
};

// Checks a group's record for the session and gathers its doors and
// persons; 0 or the refusal. storedId is the group it replaces (0: new).
int checkGroup(SimContext &ctx, const ST_MSGACGroupInfo &info, int storedId, std::vector<SimAcGroupDoor> &doorRows,
               Chosen &chosen)
{
    const QByteArray name = QByteArray::fromStdString(info.get_groupName());
    if (name.isEmpty() || name.size() > accessgroup::kMaxNameBytes)
        return TelvarError::AcGroupNameInvalid;
    for (int id : ctx.store.idsTagged(simcollection::kAccessGroup, nameTag(info.get_groupName()))) {
        if (id != storedId)
            return TelvarError::AcGroupNameTaken;
    }
    if (info.get_openDoorTimes() < 0 || info.get_openDoorTimes() > accessgroup::kMaxOpenTimes)
        return TelvarError::AcGroupTimesInvalid;
    if (!validValidity(info.get_validTime()))
        return TelvarError::AcGroupValidityInvalid;
    const int ban = info.get_banOpenDoor();
    const int lower = info.get_selectLowerLevel();
    if ((ban != 0 && ban != 1) || (lower != 0 && lower != 1 && lower != telvar::kUnsetInt))
        return TelvarError::InvalidParam;
    const auto &uids = info.get_doorUidList();
    if (uids.empty() || int(uids.size()) > kMaxIds)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::set<std::string> seen;
    for (const std::string &uid : uids) {
        if (!seen.insert(uid).second)
            return TelvarError::InvalidParam;
        const TelvarChannel *door = nullptr;
        if (const int code = scope.channel(uid, &door))
            return code;
        const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(door->get_device_id());
        if (!device || !simaccess::hasDoors(*device))
            return TelvarError::InvalidParam;
        const int holder = groupOfDoor(ctx.store, uid);
        if (holder != 0 && holder != storedId)
            return TelvarError::AcGroupDoorTaken;
        SimAcGroupDoor row;
        row.uid = uid;
        row.device_id = device->get_id();
        row.door_name = door->get_channel_name();
        row.device_name = device->get_device_name();
        doorRows.push_back(row);
    }
    // A period of an organisation the session does not see reads as unknown.
    if (!knownPeriod(scope, ctx.store, info.get_openDoorTimeId()))
        return TelvarError::AcGroupPeriodUnknown;
    const auto &map = info.get_personGroupMap();
    if (int(map.size()) > kMaxIds)
        return TelvarError::InvalidParam;
    const auto &people = ctx.store.table<SimAiPerson>(simcollection::kAiPerson);
    for (const auto &entry : map) {
        const TelvarArchiveGroup *library = ctx.store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(entry.first);
        if (!library || library->get_archive_group_type() != 1 || scope.library(entry.first, kReadBit))
            return TelvarError::AcGroupPersonGroupInvalid;
        if (scope.library(entry.first, kEditBit))
            return TelvarError::NoRight;
        if (entry.second.empty()) {
            SimRowQuery q;
            q.collection = simcollection::kAiPerson;
            q.libraries = std::vector<qint64>{entry.first};
            for (int id : idsWhere(ctx.store, q))
                chosen.persons[id] = {entry.first, true};
        } else {
            for (int id : entry.second) {
                const SimAiPerson *p = people.find(id);
                if (!p || p->person.get_archive_group_id() != entry.first)
                    return TelvarError::AcGroupPersonInvalid;
                chosen.persons.emplace(id, std::make_pair(entry.first, false));
            }
        }
        if (int(chosen.persons.size()) > kMaxPersons)
            return TelvarError::InvalidParam;
    }
    return 0;
}

SimAcHolder holderOf(const SimAiPerson &p)
{
    SimAcHolder h;
    h.person_id = p.get_id();
    h.library_id = p.person.get_archive_group_id();
    h.name = p.person.get_name();
    h.gender = p.person.get_gender();
    h.certificate_no = p.person.get_certificate_no();
    h.card_no = p.access.get_card_no();
    return h;
}

// Adds delta grants to the holders of the persons, making and dropping
// holder rows; holders are found by their person tags in a few queries.
void adjustHolders(SimStore &store, const std::map<int, int> &delta)
{
    if (delta.empty())
        return;
    std::vector<QString> tags;
    tags.reserve(delta.size());
    for (const auto &d : delta)
        tags.push_back(personTag(d.first));
    const std::map<QString, int> found = store.firstIdsTagged(simcollection::kAccessHolder, tags);
    const auto &people = store.table<SimAiPerson>(simcollection::kAiPerson);
    for (const auto &d : delta) {
        if (d.second == 0)
            continue;
        const auto it = found.find(personTag(d.first));
        const SimAcHolder *stored = it == found.end() ? nullptr : holders(store).find(it->second);
        if (stored) {
            SimAcHolder h = *stored;
            h.grants = stored->get_grants() + d.second;
            if (h.get_grants() <= 0)
                holders(store).remove(h.get_id());
            else
                holders(store).update(h);
        } else if (d.second > 0) {
            const SimAiPerson *p = people.find(d.first);
            if (!p)
                continue;
            SimAcHolder h = holderOf(*p);
            h.grants = d.second;
            holders(store).insert(h);
        }
    }
}

void markDoors(SimStore &store, const std::set<std::string> &uids)
{
    for (const std::string &uid : uids)
        markNotUploaded(store, uid, accessupload::Permissions);
}

// Writes the group, its doors and its members over what it held; the doors
// it held and holds are marked as not uploaded. The new group's id.
int writeGroup(SimStore &store, SimAcGroup group, const std::vector<SimAcGroupDoor> &doorRows, const Chosen &chosen)
{
    std::set<std::string> touched;
    std::map<int, int> delta;
    const bool adding = group.get_id() <= 0;
    group.person_count = int(chosen.persons.size());
    int id = group.get_id();
    if (adding) {
        id = groups(store).insert(group);
        if (id <= 0)
            return TelvarError::Failed;
        group.id = id;
    }
    group.info.groupId = id;
    groups(store).update(group);
    for (int old : doorIdsOfGroup(store, id)) {
        if (const SimAcGroupDoor *d = doors(store).find(old))
            touched.insert(d->get_uid());
        doors(store).remove(old);
    }
    for (SimAcGroupDoor d : doorRows) {
        d.group_id = id;
        touched.insert(d.get_uid());
        doors(store).insert(d);
    }
    std::map<int, SimAcMember> old;
    for (int mid : memberIdsOfGroup(store, id)) {
        if (const SimAcMember *m = members(store).find(mid))
            old[m->get_person_id()] = *m;
    }
    for (const auto &o : old) {
        const auto now = chosen.persons.find(o.first);
        if (now == chosen.persons.end()) {
            members(store).remove(o.second.get_id());
            --delta[o.first];
        } else if (o.second.get_whole() != int(now->second.second)) {
            SimAcMember m = o.second;
            m.whole = now->second.second ? 1 : 0;
            members(store).update(m);
        }
    }
    for (const auto &p : chosen.persons) {
        if (old.count(p.first))
            continue;
        SimAcMember m;
        m.group_id = id;
        m.person_id = p.first;
        m.library_id = p.second.first;
        m.whole = p.second.second ? 1 : 0;
        members(store).insert(m);
        ++delta[p.first];
    }
    adjustHolders(store, delta);
    markDoors(store, touched);
    return id;
}

// Removes a group with its doors and members.
void removeGroup(SimStore &store, int id)
{
    std::set<std::string> touched;
    for (int d : doorIdsOfGroup(store, id)) {
        if (const SimAcGroupDoor *row = doors(store).find(d))
            touched.insert(row->get_uid());
        doors(store).remove(d);
    }
    std::map<int, int> delta;
    for (int mid : memberIdsOfGroup(store, id)) {
        if (const SimAcMember *m = members(store).find(mid))
            --delta[m->get_person_id()];
        members(store).remove(mid);
    }
    adjustHolders(store, delta);
    groups(store).remove(id);
    markDoors(store, touched);
}

// The stored members of a group whose library the session cannot read:
// what a rewrite keeps and a delete may not take.
std::vector<SimAcMember> unreadMembers(const SimScope &scope, SimStore &store, int groupId)
{
    std::vector<SimAcMember> out;
    for (int mid : memberIdsOfGroup(store, groupId)) {
        const SimAcMember *m = members(store).find(mid);
        if (m && scope.library(m->get_library_id(), kReadBit))
            out.push_back(*m);
    }
    return out;
}

// 0 when the session sees every door of the stored group.
int seesGroup(const SimScope &scope, SimStore &store, const SimAcGroup &g)
{
    for (int d : doorIdsOfGroup(store, g.get_id())) {
        const SimAcGroupDoor *row = doors(store).find(d);
        if (row && !scope.seesDevice(row->get_device_id()))
            return TelvarError::NoRight;
    }
    return 0;
}

// The upload items of the doors: one permissions item each.
std::vector<SimUploadItem> permissionItems(SimStore &store, const std::vector<int> &groupIds)
{
    std::vector<SimUploadItem> items;
    for (int g : groupIds) {
        for (int d : doorIdsOfGroup(store, g)) {
            const SimAcGroupDoor *row = doors(store).find(d);
            if (!row)
                continue;
            SimUploadItem item;
            item.uid = row->get_uid();
            item.device_id = row->get_device_id();
            item.data_type = accessupload::Permissions;
            items.push_back(item);
        }
    }
    return items;
}

std::string counts(const SimAcGroup &g, int doorCount)
{
    return "doors " + std::to_string(doorCount) + ", persons " + std::to_string(g.get_person_count());
}

void auditGroup(SimContext &ctx, const char *action, int groupId, const std::string &what)
{
    audit(ctx, action, telvar::kUnsetInt, std::string(), "group " + std::to_string(groupId) + ": " + what);
}

template<class Resp, class Page>
void answerPage(Resp &resp, const Page &page)
{
    resp.page_no = page.pageNo;
    resp.page_count = page.pageCount;
    resp.page_size = page.pageSize;
    resp.total_count = page.totalCount;
}

bool badPage(int pageNo, int pageSize)
{
    return pageNo < 1 || pageSize < 1 || pageSize > accessgroup::kMaxPageSize;
}

// ---- handlers -----------------------------------------------------------------

int getSummary(SimContext &ctx, const TelvarGetAccessControlGroupSummaryRequestMessage &req,
               TelvarGetAccessControlGroupSummaryResponseMessage &resp)
{
    if (req.get_user_id() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    if (badPage(req.get_page_no(), req.get_page_size()))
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
        for (int d : idsWhere(ctx.store, q))
            if (const SimAcGroupDoor *row = doors(ctx.store).find(d))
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
            if (const SimAcGroup *g = groups(ctx.store).find(id))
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
    answerPage(resp, page);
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
        const SimAcGroup *g = groups(ctx.store).find(id);
        if (!g)
            return TelvarError::AcGroupUnknown;
        if (const int code = seesGroup(scope, ctx.store, *g))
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
        const SimAcGroup *stored = groups(ctx.store).find(storedId);
        if (!stored)
            return TelvarError::AcGroupUnknown;
        if (const int code = seesGroup(SimScope(ctx), ctx.store, *stored))
            return code;
        group = *stored;
    } else {
        group.user_id = ctx.session.user.get_id();
    }
    group.info = req.get_groupInfo();
    if (group.info.get_selectLowerLevel() == telvar::kUnsetInt)
        group.info.selectLowerLevel = 0;
    std::vector<SimAcGroupDoor> doorRows;
    Chosen chosen;
    if (const int code = checkGroup(ctx, group.info, storedId, doorRows, chosen))
        return code;
    // The members the session cannot read stay as they are, and so do their
    // libraries in the group's record.
    if (storedId > 0) {
        const SimScope scope(ctx);
        for (const SimAcMember &m : unreadMembers(scope, ctx.store, storedId))
            chosen.persons.emplace(m.get_person_id(), std::make_pair(m.get_library_id(), m.get_whole() != 0));
        if (const SimAcGroup *stored = groups(ctx.store).find(storedId)) {
            auto map = group.info.get_personGroupMap();
            for (const auto &entry : stored->info.get_personGroupMap()) {
                if (scope.library(entry.first, kReadBit))
                    map[entry.first] = entry.second;
            }
            group.info.personGroupMap = map;
        }
    }
    int id = 0;
    int code = 0;
    const bool ok = ctx.store.transaction([&] {
        id = writeGroup(ctx.store, group, doorRows, chosen);
        if (id < 0)
            code = id;
    });
    if (!ok || code)
        return code ? code : int(TelvarError::Failed);
    *newId = id;
    const SimAcGroup *written = groups(ctx.store).find(id);
    auditGroup(ctx, storedId > 0 ? "change permission group" : "add permission group", id,
               written ? counts(*written, int(doorRows.size())) : std::string());
    if (mode == accessgroup::SaveAndUpload) {
        const int task = startTask(ctx, storedId > 0 ? accessupload::TaskGroupChanged : accessupload::TaskGroupAdded,
                                         permissionItems(ctx.store, {id}));
        if (task < 0)
            return task;
        *taskId = task;
        auditGroup(ctx, ("upload task " + std::to_string(task)).c_str(), id, std::string());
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
    if (ids.empty() || int(ids.size()) > kMaxIds)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::set<int> seen;
    for (int id : ids) {
        if (!seen.insert(id).second)
            return TelvarError::InvalidParam;
        const SimAcGroup *g = groups(ctx.store).find(id);
        if (!g)
            return TelvarError::AcGroupUnknown;
        if (const int code = seesGroup(scope, ctx.store, *g))
            return code;
        if (deleting && !unreadMembers(scope, ctx.store, id).empty())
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
                removeGroup(ctx.store, id);
        }))
        return TelvarError::Failed;
    for (int id : ids)
        auditGroup(ctx, "delete permission group", id, std::string());
    return 0;
}

int uploadGroups(SimContext &ctx, const TelvarSetAccessControlGroupUploadDataRequestMessage &req,
                 TelvarSetAccessControlGroupUploadDataResponseMessage &resp)
{
    const auto &ids = req.get_groupIdList();
    if (const int code = checkIds(ctx, ids))
        return code;
    std::vector<SimUploadItem> items = permissionItems(ctx.store, ids);
    if (items.empty() || int(items.size()) > accessupload::kMaxDoors)
        return TelvarError::InvalidParam;
    const int task = startTask(ctx, accessupload::TaskGroups, std::move(items));
    if (task < 0)
        return task;
    resp.taskId = task;
    for (int id : ids)
        auditGroup(ctx, ("upload task " + std::to_string(task)).c_str(), id, std::string());
    return 0;
}

// The libraries the session's user may read, narrowed to those asked for.
// The libraries a query keeps to: those asked that the user may read, or
// with none asked every face library the user may read; none (no condition)
// when that is every face library, as members and holders only come from
// face libraries.
std::optional<std::vector<qint64>> readableLibraries(const SimScope &scope, SimStore &store,
                                                     const std::vector<int> &asked)
{
    std::vector<qint64> out;
    if (!asked.empty()) {
        for (int id : asked)
            if (scope.libraryRights(id) & kReadBit)
                out.push_back(id);
        return out;
    }
    bool all = true;
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        if (g.get_archive_group_type() != 1)
            return;
        if (scope.libraryRights(g.get_id()) & kReadBit)
            out.push_back(g.get_id());
        else
            all = false;
    });
    if (all)
        return std::nullopt;
    return out;
}

ST_MSGACArchiveInfo archiveOf(const SimAiPerson &p)
{
    ST_MSGACArchiveInfo a;
    a.archiveId = p.get_id();
    a.archiveGroupId = p.person.get_archive_group_id();
    a.gender = p.person.get_gender();
    a.name = p.person.get_name();
    a.certificateNo = p.person.get_certificate_no();
    a.cardNo = p.access.get_card_no();
    return a;
}

int getArchive(SimContext &ctx, const TelvarGetAccessControlArchiveRequestMessage &req,
               TelvarGetAccessControlArchiveResponseMessage &resp)
{
    if (badPage(req.get_page_no(), req.get_page_size()) || int(req.get_archiveGroupIdList().size()) > kMaxIds
        || req.get_name().size() > size_t(kMaxFilterText) || req.get_cardNo().size() > size_t(kMaxFilterText)
        || req.get_certificateNo().size() > size_t(kMaxFilterText))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    const std::optional<std::vector<qint64>> libraries =
            readableLibraries(scope, ctx.store, req.get_archiveGroupIdList());
    const auto &people = ctx.store.table<SimAiPerson>(simcollection::kAiPerson);
    if (!req.get_channelUid().empty()) {
        // The persons who may pass one door: the members of its group.
        const TelvarChannel *door = nullptr;
        if (const int code = scope.channel(req.get_channelUid(), &door))
            return code;
        const int group = groupOfDoor(ctx.store, req.get_channelUid());
        SimRowQuery q;
        q.collection = simcollection::kAccessGroupMember;
        q.scopes = std::vector<qint64>{group};
        q.libraries = libraries;
        q.oldestFirst = true;
        q.pageNo = req.get_page_no();
        q.pageSize = req.get_page_size();
        SimPage<SimAcMember> page;
        if (!ctx.store.queryPage(q, &page))
            return TelvarError::Failed;
        for (const SimAcMember &m : page.items)
            if (const SimAiPerson *p = people.find(m.get_person_id()))
                resp.archiveList.push_back(archiveOf(*p));
        answerPage(resp, page);
        resp.count = int(resp.archiveList.size());
        return 0;
    }
    SimRowQuery q;
    q.collection = simcollection::kAccessHolder;
    q.libraries = libraries;
    q.textContains = QString::fromStdString(req.get_name()).toCaseFolded();
    q.otherTextContains = QString::fromStdString(req.get_cardNo());
    if (req.get_gender() != telvar::kUnsetInt)
        q.statuses = std::vector<qint64>{req.get_gender()};
    if (!req.get_certificateNo().empty())
        q.tags = std::vector<QString>{certificateTag(req.get_certificateNo())};
    q.oldestFirst = true;
    q.pageNo = req.get_page_no();
    q.pageSize = req.get_page_size();
    SimPage<SimAcHolder> page;
    if (!ctx.store.queryPage(q, &page))
        return TelvarError::Failed;
    for (const SimAcHolder &h : page.items)
        if (const SimAiPerson *p = people.find(h.get_person_id()))
            resp.archiveList.push_back(archiveOf(*p));
    answerPage(resp, page);
    resp.count = int(resp.archiveList.size());
    return 0;
}

ST_MSGACDoorPermission permissionOf(SimStore &store, const SimAcGroupDoor &d, const QString &now, int pending)
{
    ST_MSGACDoorPermission p;
    p.doorUid = d.get_uid();
    p.groupId = d.get_group_id();
    if (const SimAcGroup *g = groups(store).find(d.get_group_id())) {
        p.groupName = g->info.get_groupName();
        p.openDoorTimeId = g->info.get_openDoorTimeId();
        p.openDoorTimes = g->info.get_openDoorTimes();
        p.validTime = g->info.get_validTime();
        p.banOpenDoor = g->info.get_banOpenDoor();
        p.enableState = QString::fromStdString(g->info.get_validTime()) > now ? 1 : 0;
    }
    p.uploadState = (pending & (1 << accessupload::Permissions)) ? 1 : 0;
    return p;
}

int getDoor(SimContext &ctx, const TelvarGetAccessControlDoorRequestMessage &req,
            TelvarGetAccessControlDoorResponseMessage &resp)
{
    if (badPage(req.get_page_no(), req.get_page_size()) || int(req.get_groupIdList().size()) > kMaxIds
        || req.get_doorName().size() > size_t(kMaxFilterText) || req.get_deviceName().size() > size_t(kMaxFilterText))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    SimRowQuery q;
    q.collection = simcollection::kAccessGroupDoor;
    q.scopes = simSeenDeviceIds(scope);
    q.textContains = QString::fromStdString(req.get_doorName()).toCaseFolded();
    q.otherTextContains = QString::fromStdString(req.get_deviceName()).toCaseFolded();
    std::vector<qint64> groupIds(req.get_groupIdList().begin(), req.get_groupIdList().end());
    if (req.get_archiveId() != telvar::kUnsetInt) {
        // The doors of the groups that grant the person, for a person the
        // user may read.
        const SimAiPerson *p = ctx.store.table<SimAiPerson>(simcollection::kAiPerson).find(req.get_archiveId());
        if (!p || !(scope.libraryRights(p->person.get_archive_group_id()) & kReadBit))
            return TelvarError::NotFound;
        groupIds = groupsOfPerson(ctx.store, req.get_archiveId());
        if (groupIds.empty())
            groupIds.push_back(0);
    }
    if (!groupIds.empty())
        q.flags = groupIds;
    q.oldestFirst = true;
    q.pageNo = req.get_page_no();
    q.pageSize = req.get_page_size();
    SimPage<SimAcGroupDoor> page;
    if (!ctx.store.queryPage(q, &page))
        return TelvarError::Failed;
    const QString now = WallClock::currentDateTime().toString(kTimeFormat);
    // The page's upload states in one query.
    std::vector<std::string> uids;
    for (const SimAcGroupDoor &d : page.items)
        uids.push_back(d.get_uid());
    const std::map<std::string, int> pending = pendingUploadsOf(ctx.store, uids);
    for (const SimAcGroupDoor &d : page.items) {
        const auto it = pending.find(d.get_uid());
        resp.doorList.push_back(permissionOf(ctx.store, d, now, it == pending.end() ? 0 : it->second));
    }
    answerPage(resp, page);
    resp.count = int(resp.doorList.size());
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
        if (const SimAcGroup *g = groups(store).find(groupId)) {
            SimAcGroup copy = *g;
            copy.person_count = g->get_person_count() + by;
            groups(store).update(copy);
            for (const std::string &uid : g->info.get_doorUidList())
                touched.insert(uid);
        }
    };
    store.transaction([&] {
        for (const SimAiPerson &p : changed) {
            SimRowQuery mine;
            mine.collection = simcollection::kAccessGroupMember;
            mine.types = std::vector<qint64>{p.get_id()};
            const std::vector<int> held = idsWhere(store, mine);
            const bool leaves = type == TelvarOperatorDelete;
            for (int mid : held) {
                const SimAcMember *m = members(store).find(mid);
                if (!m)
                    continue;
                // A person moved to another library leaves what its old library gave.
                if (leaves || m->get_library_id() != p.person.get_archive_group_id()) {
                    touchGroup(m->get_group_id(), -1);
                    --delta[p.get_id()];
                    members(store).remove(mid);
                }
            }
            if (leaves)
                continue;
            std::set<int> already;
            for (int mid : idsWhere(store, mine))
                if (const SimAcMember *m = members(store).find(mid))
                    already.insert(m->get_group_id());
            const int library = p.person.get_archive_group_id();
            for (int gid : store.idsTagged(simcollection::kAccessGroup, wholeTag(library))) {
                if (already.count(gid))
                    continue;
                SimAcMember m;
                m.group_id = gid;
                m.person_id = p.get_id();
                m.library_id = library;
                m.whole = 1;
                members(store).insert(m);
                touchGroup(gid, 1);
                ++delta[p.get_id()];
            }
            // The holder's keys follow the person's name, numbers and library.
            const std::map<QString, int> found = store.firstIdsTagged(simcollection::kAccessHolder, {personTag(p.get_id())});
            if (!found.empty()) {
                if (const SimAcHolder *h = holders(store).find(found.begin()->second)) {
                    SimAcHolder fresh = holderOf(p);
                    fresh.id = h->get_id();
                    fresh.grants = h->get_grants();
                    holders(store).update(fresh);
                }
            }
        }
        adjustHolders(store, delta);
        markDoors(store, touched);
    });
}

} // namespace

namespace {

// What an upload writes on a door for one person of its group.
SimAcDoorCard doorCardOf(const SimAcGroup &g, const SimAcGroupDoor &door, const SimAiPerson &p)
{
    SimAcDoorCard c;
    c.uid = door.get_uid();
    c.device_id = door.get_device_id();
    c.person_id = p.get_id();
    c.card_no = p.access.get_card_no();
    c.valid_time = g.info.get_validTime();
    c.period_id = g.info.get_openDoorTimeId();
    c.open_times = g.info.get_openDoorTimes();
    c.ban_holidays = g.info.get_banOpenDoor();
    return c;
}

// The cards the door holds since its last upload.
std::vector<int> cardIdsOnDoor(SimStore &store, const std::string &doorUid)
{
    SimRowQuery held;
    held.collection = simcollection::kAccessDoorCard;
    held.channels = std::vector<QString>{QString::fromStdString(doorUid)};
    return idsWhere(store, held);
}

} // namespace

// A folder seeded when the uploaded groups left no cards on their doors:
// once, each door of a group whose permissions are not waiting for an upload
// and that holds nothing takes what the upload wrote.
int holdUploadedDemoCards(SimStore &store)
{
    const QString marker = QStringLiteral("access_uploaded_cards");
    if (!store.meta(marker).isEmpty())
        return 0;
    std::vector<std::string> bare;
    doors(store).forEach([&](const SimAcGroupDoor &d) {
        if ((pendingUploadOf(store, d.get_uid()) & (1 << accessupload::Permissions)) == 0
            && cardIdsOnDoor(store, d.get_uid()).empty())
            bare.push_back(d.get_uid());
    });
    store.transaction([&] {
        for (const std::string &uid : bare)
            writeGroupPermissions(store, uid);
        store.setMeta(marker, QStringLiteral("1"));
    });
    return int(bare.size());
}

// What an upload leaves on a door: a controller door holds its group's
// cards, a face panel its group's persons (in the panel's own person list,
// the persons the last upload put there taken away first).
void writeGroupPermissions(SimStore &store, const std::string &doorUid)
{
    std::vector<int> before;
    std::vector<int> heldIds = cardIdsOnDoor(store, doorUid);
    for (int id : heldIds)
        if (const SimAcDoorCard *c = cards(store).find(id))
            before.push_back(c->get_person_id());
    cards(store).removeAll(heldIds);
    const int groupId = groupOfDoor(store, doorUid);
    const SimAcGroup *g = groupId ? groups(store).find(groupId) : nullptr;
    SimRowQuery q;
    q.collection = simcollection::kAccessGroupDoor;
    q.channels = std::vector<QString>{QString::fromStdString(doorUid)};
    const std::vector<int> doorIds = idsWhere(store, q);
    const SimAcGroupDoor *door = doorIds.empty() ? nullptr : doors(store).find(doorIds.front());
    const TelvarChannel *channel = simCore().channelByUid ? simCore().channelByUid(store, doorUid) : nullptr;
    const TelvarDevice *device = channel ? store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id()) : nullptr;
    const bool panel = device && !simaccess::isDoorController(*device) && simaccess::hasDoors(*device);
    std::vector<SimAcDoorCard> written;
    if (g && door) {
        const auto &people = store.table<SimAiPerson>(simcollection::kAiPerson);
        for (int mid : memberIdsOfGroup(store, groupId)) {
            const SimAcMember *m = members(store).find(mid);
            const SimAiPerson *p = m ? people.find(m->get_person_id()) : nullptr;
            // A controller opens to cards; a face panel knows the person.
            if (!p || (!panel && p->access.get_card_no().empty()))
                continue;
            written.push_back(doorCardOf(*g, *door, *p));
        }
    }
    cards(store).insertAll(written);
    const SimPanelPersons *panels = simCore().find<SimPanelPersons>();
    if (!panel || !panels || !panels->write)
        return;
    std::vector<int> put;
    put.reserve(written.size());
    for (const SimAcDoorCard &c : written)
        put.push_back(c.get_person_id());
    std::vector<int> gone;
    const std::set<int> now(put.begin(), put.end());
    for (int id : before)
        if (!now.count(id))
            gone.push_back(id);
    panels->write(store, device->get_id(), put, gone);
}

int cardsHeld(SimStore &store, int deviceId)
{
    SimRowQuery q;
    q.collection = simcollection::kAccessDoorCard;
    q.scopes = std::vector<qint64>{deviceId};
    std::set<std::string> numbers;
    for (int id : idsWhere(store, q))
        if (const SimAcDoorCard *c = cards(store).find(id))
            if (!c->get_card_no().empty())
                numbers.insert(c->get_card_no());
    return int(numbers.size());
}

std::vector<SimDoorPass> doorPasses(SimStore &store, const std::string &doorUid)
{
    std::vector<SimDoorPass> out;
    for (int id : cardIdsOnDoor(store, doorUid)) {
        if (const SimAcDoorCard *c = cards(store).find(id))
            out.push_back({c->get_person_id(), c->get_card_no(), c->get_valid_time(), c->get_ban_holidays() == 1});
    }
    if (!out.empty())
        return out;
    const int groupId = groupOfDoor(store, doorUid);
    const SimAcGroup *g = groupId ? groups(store).find(groupId) : nullptr;
    if (!g)
        return out;
    const auto &people = store.table<SimAiPerson>(simcollection::kAiPerson);
    for (int mid : memberIdsOfGroup(store, groupId)) {
        const SimAcMember *m = members(store).find(mid);
        const SimAiPerson *p = m ? people.find(m->get_person_id()) : nullptr;
        if (p)
            out.push_back({p->get_id(), p->access.get_card_no(), g->info.get_validTime(), g->info.get_banOpenDoor() == 1});
    }
    return out;
}

bool periodNamedByGroup(SimStore &store, int periodId)
{
    return !store.idsTagged(simcollection::kAccessGroup, periodTag(periodId), 1).empty();
}

int periodGroupsSeen(const SimScope &scope, SimStore &store, int periodId)
{
    for (int id : store.idsTagged(simcollection::kAccessGroup, periodTag(periodId))) {
        if (const SimAcGroup *g = groups(store).find(id)) {
            if (const int code = seesGroup(scope, store, *g))
                return code;
        }
    }
    return 0;
}

void markPeriodDoors(SimStore &store, int periodId)
{
    for (int id : store.idsTagged(simcollection::kAccessGroup, periodTag(periodId)))
        if (const SimAcGroup *g = groups(store).find(id))
            for (const std::string &uid : g->info.get_doorUidList())
                markNotUploaded(store, uid, accessupload::OpenDoorTimes);
}

void registerGroupHandlers(SimHandlerRegistry &r)
{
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
    r.add<TelvarGetAccessControlArchiveRequestMessage, TelvarGetAccessControlArchiveResponseMessage>(kPage,
                                                                                                     getArchive);
    r.add<TelvarGetAccessControlDoorRequestMessage, TelvarGetAccessControlDoorResponseMessage>(kPage, getDoor);
}

void registerGroupCollections(SimCollectionRegistry &collections)
{
    collections.addKeyed<SimAcGroup>(simcollection::kAccessGroup, 2, groupKeys);
    collections.addKeyed<SimAcGroupDoor>(simcollection::kAccessGroupDoor, 1, doorKeys);
    collections.addKeyed<SimAcMember>(simcollection::kAccessGroupMember, 2, memberKeys);
    collections.addKeyed<SimAcHolder>(simcollection::kAccessHolder, 1, holderKeys);
    collections.addKeyed<SimAcDoorCard>(simcollection::kAccessDoorCard, 1, cardKeys);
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
                    cardRows.push_back(doorCardOf(g, door, *byId.at(pid)));
                    cardRows.back().id = ++cardId;
                }
        }
    }
    for (const auto &gr : grants) {
        SimAcHolder h = holderOf(*byId.at(gr.first));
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

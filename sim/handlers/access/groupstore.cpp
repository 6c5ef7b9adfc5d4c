// How the permission groups are kept: tags and keys of their rows, the
// tables, a group's record checked for the session, written over what it
// held (doors, members, the holders' counts) and removed, and what a rewrite
// keeps of the members the session cannot read.

#include "sim/handlers/access/groupparts.h"
#include "sim/records/accessrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/airecords.h"
#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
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

namespace simaccess::acgroup {

// Turns a checked request into rows of five linked tables and keeps the derived ones in step. A
// save goes through checkGroup, which only reads the store and gathers door rows and chosen
// persons, and then writeChildren, which replaces the doors, compares the members and passes the
// grant changes to adjustHolders. Removal takes the same last steps: adjust the holders, then mark
// the touched doors for a new upload. The key functions decide which queries can find a row, so a
// lookup must build its tag with the same helper that wrote it. The record definitions hold the
// parent, scope and uniqueness rules that the checks and the handlers share.
QString periodTag(int periodId)
{
    return QStringLiteral("t%1").arg(periodId);
}
// Period tags and whole-library tags sit on the same group rows, so the letter keeps them apart:
// period 7 is "t7", library 7 is "w7". followPersons finds the groups a new person joins through
// this tag.
QString wholeTag(int libraryId)
{
    return QStringLiteral("w%1").arg(libraryId);
}
QString personTag(int personId)
{
    return QStringLiteral("p%1").arg(personId);
}
// Shares the holder rows with personTag: certificate number 12 gives "c12", person 12 gives "p12".
// The number is taken as it stands, without case folding, so a lookup has to match it exactly.
QString certificateTag(const std::string &number)
{
    return QStringLiteral("c") + QString::fromStdString(number);
}

SimRowKeys groupKeys(const SimAcGroup &g)
{
    SimRowKeys keys;
    // Folded case is what the index holds, so a name filter has to fold its text as well.
    keys.text = QString::fromStdString(g.info.get_groupName()).toCaseFolded();
    keys.tags.push_back(periodTag(g.info.get_openDoorTimeId()));
    for (const auto &entry : g.info.get_personGroupMap()) {
        // An empty person list means the library is taken whole. A library with listed persons
        // gets no tag, so its later arrivals do not join the group.
        if (entry.second.empty())
            keys.tags.push_back(wholeTag(entry.first));
    }
    return keys;
}

// The device id is the scope because getSummary narrows door rows to the devices a session sees.
// The group id goes into flag, which leaves channel free for the door's own uid.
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
    // The person id is the type key: followPersons selects a person's memberships by it.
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
    // The card number is stored unfolded, unlike the name above it.
    keys.otherText = QString::fromStdString(h.get_card_no());
    keys.tags.push_back(personTag(h.get_person_id()));
    // Persons without a certificate number get no tag; otherwise they would all share the bare
    // "c".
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

// A group is in scope only when the session sees all its doors, so one hidden door refuses
// reading, changing, deleting or uploading it, while getSummary still lists it with the visible
// doors. kDoors is defined further down; that works because the lambda reads it when called, not
// while kGroups is being built.
const SimRecords<SimAcGroup> kGroups = [] {
    SimRecords<SimAcGroup> r{simcollection::kAccessGroup};
    r.scope = [](const SimScope &scope, const SimAcGroup &g) {
        return simChildrenSeen(scope.store(), scope, kDoors, g.get_id());
    };
    // A rewrite keeps the libraries the session cannot read in the record.
    r.complete = [](SimContext &ctx, SimAcGroup &g, const SimAcGroup *stored) {
        if (!stored)
            return 0;
        const SimScope scope(ctx);
        auto map = g.info.get_personGroupMap();
        for (const auto &entry : stored->info.get_personGroupMap()) {
            // A non-zero code means the library is not readable. Its stored entry then replaces
            // whatever the request holds under that id. checkGroup refuses such libraries, so it
            // has to see the record before these entries are merged in.
            if (scope.library(entry.first, kReadBit))
                map[entry.first] = entry.second;
        }
        g.info.personGroupMap = map;
        return 0;
    };
    r.keys = groupKeys;
    r.keysVersion = 3;
    r.unique = {{[](const SimAcGroup &g) { return QString::fromStdString(g.info.get_groupName()); },
                 TelvarError::AcGroupNameTaken}};
    return r;
}();

// Built from kGroups, so it must stay below it in this file: statics of one file are initialised
// in order of definition. The unique uid spans all groups, which is what limits a door to one
// group.
const SimRecords<SimAcGroupDoor> kDoors = [] {
    SimRecords<SimAcGroupDoor> r{simcollection::kAccessGroupDoor};
    r.parent = simParentIn<SimAcGroupDoor>(kGroups, [](const SimAcGroupDoor &d) { return d.get_group_id(); },
                                           TelvarError::AcGroupUnknown);
    r.scope = simScopeDevices<SimAcGroupDoor>([](const SimAcGroupDoor &d) { return std::vector<int>{d.get_device_id()}; });
    r.keys = doorKeys;
    r.keysVersion = 2;
    r.unique = {{[](const SimAcGroupDoor &d) { return QString::fromStdString(d.get_uid()); },
                 TelvarError::AcGroupDoorTaken}};
    return r;
}();

// Has no unique rule of its own. One row per person and group is kept by the writers:
// writeChildren works from maps keyed by person, and followPersons skips groups the person is
// already in.
const SimRecords<SimAcMember> kMembers = [] {
    SimRecords<SimAcMember> r{simcollection::kAccessGroupMember};
    r.parent = simParentIn<SimAcMember>(kGroups, [](const SimAcMember &m) { return m.get_group_id(); },
                                        TelvarError::AcGroupUnknown);
    r.scope = [](const SimScope &scope, const SimAcMember &m) { return scope.library(m.get_library_id(), kReadBit); };
    r.keys = memberKeys;
    r.keysVersion = 3;
    return r;
}();

SimTable<SimAcGroup> &groups(SimStore &store)
{
    return kGroups.table(store);
}
SimTable<SimAcGroupDoor> &doors(SimStore &store)
{
    return kDoors.table(store);
}
SimTable<SimAcMember> &members(SimStore &store)
{
    return kMembers.table(store);
}
// Holders and door cards are plain tables without parent or scope rules, so the code that writes
// them must keep them consistent itself.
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
    // Order and page size set by the caller are overwritten, because callers need the full list of
    // matches and not one page.
    query.oldestFirst = true;
    query.pageSize = 0;
    return store.queryPage(query).ids;
}

std::vector<int> doorIdsOfGroup(SimStore &store, int groupId)
{
    return simChildIds(store, kDoors, groupId);
}

std::vector<int> memberIdsOfGroup(SimStore &store, int groupId)
{
    return simChildIds(store, kMembers, groupId);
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
    // A person in no group gets an empty list. The result is a copy, so it stays valid after the
    // member table changes.
    const auto it = index.groups.find(personId);
    return it == index.groups.end() ? std::vector<qint64>() : it->second;
}

// The group that holds the door, or 0.
int groupOfDoor(SimStore &store, const std::string &uid)
{
    const SimAcGroupDoor *row = simFind(store, kDoors, 0, QString::fromStdString(uid));
    // 0 stands for a free door, and checkGroup relies on that when it compares the holder with the
    // group being saved.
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
    // Writing the parsed time back and comparing it refuses text that parses but is not in the
    // exact stored form. Years 2000 to 2099 pass; 2100 is refused.
    const QDateTime at = QDateTime::fromString(t, kTimeFormat);
    return at.isValid() && at.toString(kTimeFormat) == t && at.date().year() >= 2000 && at.date().year() <= 2099;
}

// Checks a group's record for the session and gathers its doors and
// persons; 0 or the refusal. storedId is the group it replaces (0: new).
int checkGroup(SimContext &ctx, const SimAcGroup &group, const SimAcGroup *stored,
               std::vector<SimAcGroupDoor> &doorRows, Chosen &chosen)
{
    const ST_MSGACGroupInfo &info = group.info;
    const int storedId = stored ? stored->get_id() : 0;
    const QByteArray name = QByteArray::fromStdString(info.get_groupName());
    // The limit counts bytes, not characters: "Büro" is four letters but five bytes in UTF-8.
    if (name.isEmpty() || name.size() > accessgroup::kMaxNameBytes)
        return TelvarError::AcGroupNameInvalid;
    // Passing the group's own id lets a rewrite keep its name.
    if (const int code = simUniqueFree(ctx, kGroups, group, storedId))
        return code;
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
        // A door named twice refuses the whole request instead of being merged.
        if (!seen.insert(uid).second)
            return TelvarError::InvalidParam;
        const TelvarChannel *door = nullptr;
        if (const int code = scope.channel(uid, &door))
            return code;
        const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(door->get_device_id());
        if (!device || !simaccess::hasDoors(*device))
            return TelvarError::InvalidParam;
        const int holder = groupOfDoor(ctx.store, uid);
        // A new group has storedId 0, so any holder refuses the door. A rewrite of group 4 may
        // name doors that group 4 already holds, but none of group 5.
        if (holder != 0 && holder != storedId)
            return TelvarError::AcGroupDoorTaken;
        // group_id stays unset because a new group has no id yet; writeChildren fills it in.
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
        // An unreadable library gets the same answer as one that does not exist, so the reply does
        // not reveal it. The edit check comes after this, so NoRight is given only for libraries
        // the session can read.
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
                // The person must belong to the library it is listed under, so nobody can be
                // chosen through two libraries.
                if (!p || p->person.get_archive_group_id() != entry.first)
                    return TelvarError::AcGroupPersonInvalid;
                // A repeated id is absorbed by the map, so the person count stays right.
                chosen.persons.emplace(id, std::make_pair(entry.first, false));
            }
        }
        if (int(chosen.persons.size()) > kMaxPersons)
            return TelvarError::InvalidParam;
    }
    // The members the session cannot read stay as they are.
    if (stored) {
        // writeChildren removes every member that is absent from chosen, so without this step a
        // rewrite would drop persons the session cannot even see. emplace leaves persons chosen
        // above untouched.
        for (const SimAcMember &m : simChildren(ctx.store, kMembers, storedId)) {
            if (kMembers.scope(scope, m))
                chosen.persons.emplace(m.get_person_id(), std::make_pair(m.get_library_id(), m.get_whole() != 0));
        }
    }
    return 0;
}

// Leaves id and grants at their defaults. Callers set grants, and followPersons also copies the id
// of the row it refreshes.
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
        // Changes can cancel out: a person who moves library, leaving one group (-1) and joining
        // another (+1), ends at 0 and the holder row stays as it is.
        if (d.second == 0)
            continue;
        const auto it = found.find(personTag(d.first));
        const SimAcHolder *stored = it == found.end() ? nullptr : holders(store).find(it->second);
        if (stored) {
            SimAcHolder h = *stored;
            h.grants = stored->get_grants() + d.second;
            // A holder with 2 grants and a delta of -2 reaches 0 and the row goes, so the table
            // lists just persons with a permission.
            if (h.get_grants() <= 0)
                holders(store).remove(h.get_id());
            else
                holders(store).update(h);
        } else if (d.second > 0) {
            const SimAiPerson *p = people.find(d.first);
            // A new holder row needs the person's name and numbers, so an id without a person
            // record is passed over. Lowering grants needs no person record, which lets a deleted
            // person's holder still be cleared.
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
bool writeChildren(SimStore &store, SimAcGroup &group, const std::vector<SimAcGroupDoor> &doorRows,
                   const Chosen &chosen)
{
    std::set<std::string> touched;
    std::map<int, int> delta;
    const int id = group.get_id();
    group.person_count = int(chosen.persons.size());
    // The row's own id replaces any groupId the request carried.
    group.info.groupId = id;
    // A failed update returns before any door, member or holder is touched.
    if (!groups(store).update(group))
        return false;
    for (int old : doorIdsOfGroup(store, id)) {
        // Old and new doors are both collected: going from doors A, B to B, C marks all three,
        // since A must lose its permissions just as C must gain them. The uid is read before the
        // row is removed.
        if (const SimAcGroupDoor *d = doors(store).find(old))
            touched.insert(d->get_uid());
        doors(store).remove(old);
    }
    for (SimAcGroupDoor d : doorRows) {
        d.group_id = id;
        touched.insert(d.get_uid());
        doors(store).insert(d);
    }
    // Members are compared, not replaced like the doors, so delta holds real changes only. With
    // persons 1, 2, 3 before and 2, 3, 4 now, person 1 gets -1, person 4 gets +1, and 2 and 3 keep
    // their rows and grants. The rows are copied because the loops below write to the table.
    std::map<int, SimAcMember> old;
    for (int mid : memberIdsOfGroup(store, id)) {
        if (const SimAcMember *m = members(store).find(mid))
            old[m->get_person_id()] = *m;
    }
    for (const auto &o : old) {
        const auto now = chosen.persons.find(o.first);
        if (now == chosen.persons.end()) {
            members(store).remove(o.second.get_id());
            // A member whose whole mark alone changes is updated without touching delta, because
            // the group still grants that person once.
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
    return true;
}

// Removes a group with its doors and members.
void removeGroup(SimStore &store, int id)
{
    // The removed rows are handed back here because they are needed afterwards: the doors to be
    // marked, the members to lower the holders' counts.
    std::vector<SimAcGroupDoor> doorsGone;
    std::vector<SimAcMember> membersGone;
    simRemoveUnder(store, kDoors, {id}, &doorsGone);
    simRemoveUnder(store, kMembers, {id}, &membersGone);
    std::set<std::string> touched;
    for (const SimAcGroupDoor &d : doorsGone)
        touched.insert(d.get_uid());
    std::map<int, int> delta;
    // Each call takes one grant per member. Deleting both groups of a person with 2 grants lowers
    // the count to 1, then to 0, where adjustHolders drops the holder.
    for (const SimAcMember &m : membersGone)
        --delta[m.get_person_id()];
    adjustHolders(store, delta);
    groups(store).remove(id);
    markDoors(store, touched);
}

// The upload items of the doors: one permissions item each.
std::vector<SimUploadItem> permissionItems(SimStore &store, const std::vector<int> &groupIds)
{
    // No door appears twice as long as the group ids are distinct, because a door belongs to one
    // group; checkIds refuses repeated ids. Groups without doors add nothing, and uploadGroups
    // refuses an empty result.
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

// Gives the audit entry numbers only, so no person's name, card or certificate number gets into
// it.
std::string counts(const SimAcGroup &g, int doorCount)
{
    return "doors " + std::to_string(doorCount) + ", persons " + std::to_string(g.get_person_count());
}

void auditGroup(SimContext &ctx, const char *action, int groupId, const std::string &what)
{
    audit(ctx, action, telvar::kUnsetInt, std::string(), "group " + std::to_string(groupId) + ": " + what);
}

bool badPage(int pageNo, int pageSize)
{
    // Negated so that true means refuse, which getSummary answers with InvalidParam.
    return !simPageInBounds(pageNo, pageSize, accessgroup::kMaxPageSize);
}

} // namespace simaccess::acgroup

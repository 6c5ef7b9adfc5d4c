#pragma once

// What the files of the permission groups share (groups.cpp, groupstore.cpp,
// groupqueries.cpp, groupcards.cpp): the tables of the groups, their doors,
// members, holders and cards, their keys, and how a group is checked,
// written and removed.

#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/grouprecords.h"
#include "sim/simrecords.h"

#include <QtCore/QString>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class SimAiPerson;
struct SimRowKeys;
struct SimRowQuery;
template<class T>
class SimTable;

namespace simaccess::acgroup {

inline const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int kMaxIds = 1024;
constexpr int kMaxPersons = 100000;
constexpr int kMaxFilterText = 64;
constexpr int kReadBit = 8;
constexpr int kEditBit = 4;

// The persons a group's record names, by library: a library given whole
// takes every person it holds now.
struct Chosen
{
    // person id -> (library id, whole)
    std::map<int, std::pair<int, bool>> persons;
};

// The stored types: a group (seen where every door of it is, its name
// once among all), its doors (seen with their device, a door in one
// group) and its members (seen where the session reads their library)
// under it; holders and cards are kept beside them.
extern const SimRecords<SimAcGroup> kGroups;
extern const SimRecords<SimAcGroupDoor> kDoors;
extern const SimRecords<SimAcMember> kMembers;

QString periodTag(int periodId);
QString wholeTag(int libraryId);
QString personTag(int personId);
QString certificateTag(const std::string &number);
SimRowKeys groupKeys(const SimAcGroup &g);
SimRowKeys doorKeys(const SimAcGroupDoor &d);
SimRowKeys memberKeys(const SimAcMember &m);
SimRowKeys holderKeys(const SimAcHolder &h);
SimRowKeys cardKeys(const SimAcDoorCard &c);
SimTable<SimAcGroup> &groups(SimStore &store);
SimTable<SimAcGroupDoor> &doors(SimStore &store);
SimTable<SimAcMember> &members(SimStore &store);
SimTable<SimAcHolder> &holders(SimStore &store);
SimTable<SimAcDoorCard> &cards(SimStore &store);
std::vector<int> idsWhere(SimStore &store, SimRowQuery query);
std::vector<int> doorIdsOfGroup(SimStore &store, int groupId);
std::vector<int> memberIdsOfGroup(SimStore &store, int groupId);
// The groups that grant a person, in member order; kept by the member
// table until its next write, so a person's doors need no query for them.
std::vector<qint64> groupsOfPerson(SimStore &store, int personId);
// The group that holds the door, or 0.
int groupOfDoor(SimStore &store, const std::string &uid);
// A period a group of the session may name: stored, of an organisation the
// session sees.
bool knownPeriod(const SimScope &scope, SimStore &store, int id);
bool validValidity(const std::string &text);
// Checks a group's record for the session and gathers its doors and
// persons, with the members the session cannot read that a rewrite keeps;
// 0 or the refusal. stored is the group it replaces (null: new).
int checkGroup(SimContext &ctx, const SimAcGroup &group, const SimAcGroup *stored,
               std::vector<SimAcGroupDoor> &doorRows, Chosen &chosen);
SimAcHolder holderOf(const SimAiPerson &p);
// Adds delta grants to the holders of the persons, making and dropping
// holder rows; holders are found by their person tags in a few queries.
void adjustHolders(SimStore &store, const std::map<int, int> &delta);
void markDoors(SimStore &store, const std::set<std::string> &uids);
// Writes the doors and members of the group just written over what it
// held, and its id and person count into it; the doors it held and holds
// are marked as not uploaded. False when a write failed.
bool writeChildren(SimStore &store, SimAcGroup &group, const std::vector<SimAcGroupDoor> &doorRows,
                   const Chosen &chosen);
// Removes a group with its doors and members.
void removeGroup(SimStore &store, int id);
// The upload items of the doors: one permissions item each.
std::vector<SimUploadItem> permissionItems(SimStore &store, const std::vector<int> &groupIds);
std::string counts(const SimAcGroup &g, int doorCount);
void auditGroup(SimContext &ctx, const char *action, int groupId, const std::string &what);
bool badPage(int pageNo, int pageSize);

// groupcards.cpp: what an upload writes on a door for one person of its group.
SimAcDoorCard doorCardOf(const SimAcGroup &g, const SimAcGroupDoor &door, const SimAiPerson &p);

// groupqueries.cpp: the two permission queries (persons and doors).
void registerQueryHandlers(SimHandlerRegistry &r);

} // namespace simaccess::acgroup

// Access control: its rules of the demo world.

#include "tests/sim/world/seedworld.h"

#include "dm/devicerecords.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/grouprecords.h"
#include "sim/handlers/device/device.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simstore.h"

#include <map>
#include <set>

namespace {

constexpr int kDoorController = 124;

bool isFacePanel(const TelvarDevice &d)
{
    return d.get_device_type_id() == 122 || d.get_device_type_id() == 123;
}

// The groups are named after where their doors are: a group's doors stand
// in one site.
QString groupsStandInOneSite(SimStore &s)
{
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    auto &groups = s.table<SimAcGroup>(simcollection::kAccessGroup);
    std::map<int, std::pair<int, std::string>> siteOfGroup; // group -> site, first door's device
    QString broken;
    s.table<SimAcGroupDoor>(simcollection::kAccessGroupDoor).forEach([&](const SimAcGroupDoor &door) {
        const TelvarDevice *d = devices.find(door.get_device_id());
        if (!broken.isEmpty() || !d)
            return;
        const auto it = siteOfGroup.emplace(door.get_group_id(), std::make_pair(d->get_group_id(), d->get_device_name())).first;
        if (it->second.first != d->get_group_id()) {
            const SimAcGroup *g = groups.find(door.get_group_id());
            broken = QStringLiteral("group \"%1\": %2 (organisation %3) beside %4 (organisation %5)")
                             .arg(g ? QString::fromStdString(g->get_info().get_groupName()) : QString())
                             .arg(QString::fromStdString(d->get_device_name()))
                             .arg(d->get_group_id())
                             .arg(QString::fromStdString(it->second.second))
                             .arg(it->second.first);
        }
    });
    return siteOfGroup.empty() && broken.isEmpty() ? QStringLiteral("no group has doors") : broken;
}

// A door is in at most one group, so the group editor offers only free
// doors: the demo leaves a face panel free.
QString aFacePanelIsFree(SimStore &s)
{
    std::set<int> taken;
    s.table<SimAcGroupDoor>(simcollection::kAccessGroupDoor).forEach(
            [&](const SimAcGroupDoor &door) { taken.insert(door.get_device_id()); });
    const TelvarDevice *free = s.table<TelvarDevice>(simcollection::kDevice).findFirst(
            [&](const TelvarDevice &d) { return isFacePanel(d) && !taken.count(d.get_id()); });
    return free ? QString() : QStringLiteral("every face panel is in a permission group");
}

// An uploaded group's doors hold what the upload wrote (what a controller's
// storage counts): a controller door its members' cards, a face panel its
// members.
QString uploadedDoorsHoldTheirCards(SimStore &s)
{
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    auto &persons = s.table<SimAiPerson>(simcollection::kAiPerson);
    std::map<int, std::vector<int>> membersOf;
    s.table<SimAcMember>(simcollection::kAccessGroupMember).forEach(
            [&](const SimAcMember &m) { membersOf[m.get_group_id()].push_back(m.get_person_id()); });
    std::map<std::string, int> pending;
    s.table<SimDoorUpload>(simcollection::kAccessDoorUpload).forEach(
            [&](const SimDoorUpload &u) { pending[u.get_uid()] = u.get_pending(); });
    std::map<std::string, int> held;
    s.table<SimAcDoorCard>(simcollection::kAccessDoorCard).forEach([&](const SimAcDoorCard &c) { ++held[c.get_uid()]; });
    QString broken;
    int controllerCards = 0;
    s.table<SimAcGroupDoor>(simcollection::kAccessGroupDoor).forEach([&](const SimAcGroupDoor &door) {
        const TelvarDevice *d = devices.find(door.get_device_id());
        if (!broken.isEmpty() || !d
            || (pending[door.get_uid()] & (1 << accessupload::Permissions)) != 0)
            return;
        const bool controller = d->get_device_type_id() == kDoorController;
        int issued = 0;
        for (const int id : membersOf[door.get_group_id()]) {
            const SimAiPerson *p = persons.find(id);
            issued += p && (!controller || !p->access.get_card_no().empty()) ? 1 : 0;
        }
        if (held[door.get_uid()] != issued)
            broken = QStringLiteral("%1, door %2: holds %3 of the %4 its group issued")
                             .arg(QString::fromStdString(d->get_device_name()), QString::fromStdString(door.get_door_name()))
                             .arg(held[door.get_uid()])
                             .arg(issued);
        if (controller)
            controllerCards += held[door.get_uid()];
    });
    return broken.isEmpty() && controllerCards == 0 ? QStringLiteral("no controller holds a card") : broken;
}

} // namespace

namespace seedworld {

std::vector<Row> accessRules()
{
    return {{"a permission group's doors stand in one site", groupsStandInOneSite},
            {"a face panel is free for a new group", aFacePanelIsFree},
            {"uploaded doors hold the cards their groups issued", uploadedDoorsHoldTheirCards}};
}

} // namespace seedworld

// Access control: its rules of the demo world.

#include "tests/sim/world/seedworld.h"

#include "dm/devicerecords.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/grouprecords.h"
#include "sim/handlers/access/terminalparts.h"
#include "sim/handlers/device/device.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simstore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <map>
#include <set>

namespace {

// Checks the seeded access control data by reading the store's tables against each other. A check
// takes the store and returns an empty text when its rule holds, or a sentence about the first
// record found breaking it. The walks cannot be stopped from inside a callback, so the callbacks
// return early or skip their test once a text is set. Checks that would pass just because nothing
// was there to look at return a text for that case too. accessRules hands the checks out under
// their descriptions.
constexpr int kDoorController = 124;
constexpr int kAccessTerminal = 104;

// Either of the two types will do: aFacePanelIsFree is content with one free device of type 122 or
// of type 123.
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
        // A door whose device is not in the store is passed over, so it neither sets its group's
        // site nor breaks it.
        if (!broken.isEmpty() || !d)
            return;
        // emplace leaves an entry that is already there alone and returns it, so the first door
        // walked fixes the group's site and later ones are compared with it. With doors in sites
        // 3, 3 and 5, the first stores 3, the second agrees and the third is reported beside the
        // first door's device.
        const auto it = siteOfGroup.emplace(door.get_group_id(), std::make_pair(d->get_group_id(), d->get_device_name())).first;
        if (it->second.first != d->get_group_id()) {
            // The group may be missing from its table; the text then shows an empty name instead
            // of following a null pointer.
            const SimAcGroup *g = groups.find(door.get_group_id());
            broken = QStringLiteral("group \"%1\": %2 (organisation %3) beside %4 (organisation %5)")
                             .arg(g ? QString::fromStdString(g->get_info().get_groupName()) : QString())
                             .arg(QString::fromStdString(d->get_device_name()))
                             .arg(d->get_group_id())
                             .arg(QString::fromStdString(it->second.second))
                             .arg(it->second.first);
        }
    });
    // An empty map means that no door with a known device was seen, which is reported so that the
    // rule cannot pass on nothing.
    return siteOfGroup.empty() && broken.isEmpty() ? QStringLiteral("no group has doors") : broken;
}

// A door is in at most one group, so the group editor offers only free
// doors: the demo leaves a face panel free.
QString aFacePanelIsFree(SimStore &s)
{
    std::set<int> taken;
    s.table<SimAcGroupDoor>(simcollection::kAccessGroupDoor).forEach(
            [&](const SimAcGroupDoor &door) { taken.insert(door.get_device_id()); });
    // findFirst gives null both when the panels are all taken and when there is no panel at all;
    // the two cases share one text.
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
    // Bits still to be uploaded, by door uid. The lookup with [] below adds a zero for a door
    // without an upload record, so such a door counts as uploaded.
    std::map<std::string, int> pending;
    s.table<SimDoorUpload>(simcollection::kAccessDoorUpload).forEach(
            [&](const SimDoorUpload &u) { pending[u.get_uid()] = u.get_pending(); });
    std::map<std::string, int> held;
    s.table<SimAcDoorCard>(simcollection::kAccessDoorCard).forEach([&](const SimAcDoorCard &c) { ++held[c.get_uid()]; });
    QString broken;
    int controllerCards = 0;
    s.table<SimAcGroupDoor>(simcollection::kAccessGroupDoor).forEach([&](const SimAcGroupDoor &door) {
        const TelvarDevice *d = devices.find(door.get_device_id());
        // A door whose permissions are still pending may differ from its group, so it is left out
        // of the comparison.
        if (!broken.isEmpty() || !d
            || (pending[door.get_uid()] & (1 << accessupload::Permissions)) != 0)
            return;
        const bool controller = d->get_device_type_id() == kDoorController;
        int issued = 0;
        for (const int id : membersOf[door.get_group_id()]) {
            const SimAiPerson *p = persons.find(id);
            // A controller is owed only the members with a card number, a face panel each member
            // found. For a group of five with two lacking cards, a controller must hold 3 and a
            // face panel 5. A member id without a person counts for neither.
            issued += p && (!controller || !p->access.get_card_no().empty()) ? 1 : 0;
        }
        // A door with no held records reads as 0 here, which is right only if its group issued
        // nothing.
        if (held[door.get_uid()] != issued)
            broken = QStringLiteral("%1, door %2: holds %3 of the %4 its group issued")
                             .arg(QString::fromStdString(d->get_device_name()), QString::fromStdString(door.get_door_name()))
                             .arg(held[door.get_uid()])
                             .arg(issued);
        if (controller)
            controllerCards += held[door.get_uid()];
    });
    // A total of 0 would mean that no uploaded controller door took part with a card, so the rule
    // reports it rather than pass.
    return broken.isEmpty() && controllerCards == 0 ? QStringLiteral("no controller holds a card") : broken;
}

// A stored file of the data folder's file store, empty when missing.
QByteArray storedFile(SimStore &s, const std::string &name)
{
    QFile file(QDir(s.dataDir()).filePath(QStringLiteral("files/") + QString::fromStdString(name)));
    // A file that cannot be opened and a file without content both give an empty array; the
    // callers treat either as no picture.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The library person a terminal's person is a copy of: the same identity
// number in the library named, the same name, the platform's card where
// the platform issued one.
const SimAiPerson *libraryPersonOf(SimStore &s, const SimTerminalPerson &held)
{
    const ST_MSGNvrPersonIndex &p = held.get_person();
    // Gives null unless one person meets all the conditions at once. A person without a library
    // card matches whatever card the terminal's copy carries.
    return s.table<SimAiPerson>(simcollection::kAiPerson).findFirst([&](const SimAiPerson &a) {
        return a.get_person().get_certificate_no() == p.get_person_no()
               && a.get_person().get_archive_group_id() == p.get_lib_id() && a.get_person().get_name() == p.get_person_name()
               && (a.get_access().get_card_no().empty() || a.get_access().get_card_no() == p.get_card_no());
    });
}

// The demo's terminals hold library persons, each with a copy of the
// person's library picture in the terminal's own folder.
QString terminalsHoldLibraryPersons(SimStore &s)
{
    QString broken;
    std::set<int> holding;
    s.table<SimTerminalPerson>(simcollection::kTerminalPerson).forEach([&](const SimTerminalPerson &held) {
        if (!broken.isEmpty())
            return;
        const ST_MSGNvrPersonIndex &p = held.get_person();
        const SimAiPerson *a = libraryPersonOf(s, held);
        if (!a) {
            broken = QStringLiteral("terminal %1 holds %2 (card %3), no library person")
                             .arg(held.get_device_id())
                             .arg(QString::fromStdString(p.get_person_name()), QString::fromStdString(p.get_card_no()));
            return;
        }
        // Exactly one picture is expected: none or several leave the copy empty, and the next test
        // then fails.
        const QByteArray copy = p.get_pictures().size() == 1 ? storedFile(s, p.get_pictures().front()) : QByteArray();
        // The order of the tests matters: a copy with content proves that there is a first picture
        // to read the name of, and the faces are tested for empty before the first is taken. The
        // two files are then compared byte for byte.
        if (copy.isEmpty() || !QString::fromStdString(p.get_pictures().front()).startsWith(QLatin1String("terminal/"))
            || a->get_faces().empty() || copy != storedFile(s, a->get_faces().front()))
            broken = QStringLiteral("terminal %1: %2's picture is no stored copy of the library's")
                             .arg(held.get_device_id())
                             .arg(QString::fromStdString(p.get_person_name()));
        // Collected over the whole walk before the devices are looked at, since the loop below
        // asks which terminals never came up.
        holding.insert(held.get_device_id());
    });
    int terminals = 0;
    s.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        if (d.get_device_type_id() != kAccessTerminal)
            return;
        // Counted even after a failure, because the return below puts a world without terminals
        // before any other text.
        ++terminals;
        if (broken.isEmpty() && !holding.count(d.get_id()))
            broken = QStringLiteral("%1 holds nobody").arg(QString::fromStdString(d.get_device_name()));
    });
    return terminals == 0 ? QStringLiteral("no terminal") : broken;
}

} // namespace

// Every punch is by a person its terminal holds, under that person's card
// and name; a face matched shows the holder's stored picture.
QString seedworld::punchesAreByHeldPersons(SimStore &s)
{
    auto &persons = s.table<SimTerminalPerson>(simcollection::kTerminalPerson);
    // Keyed by terminal and card, so the same card on two terminals gives two entries. The values
    // point at the table's records, so that table must not change while the map is in use.
    std::map<std::pair<int, std::string>, const SimTerminalPerson *> held;
    persons.forEach([&](const SimTerminalPerson &p) { held[{p.get_device_id(), p.get_person().get_card_no()}] = &p; });
    QString broken;
    int matched = 0;
    s.table<SimTerminalPunch>(simcollection::kTerminalPunch).forEach([&](const SimTerminalPunch &punch) {
        const ST_MSGHistoryAlarmInfo &r = punch.get_punch();
        const auto it = held.find({punch.get_device_id(), r.get_card_no()});
        if (!broken.isEmpty())
            return;
        // The end test comes first because the name is read through the iterator. A known card
        // under another name fails just like an unknown card.
        if (it == held.end() || it->second->get_person().get_person_name() != r.get_name()) {
            broken = QStringLiteral("punch %1: card %2 (%3) is no person terminal %4 holds")
                             .arg(punch.get_id())
                             .arg(QString::fromStdString(r.get_card_no()), QString::fromStdString(r.get_name()))
                             .arg(punch.get_device_id());
            return;
        }
        // Only a successful face match needs a picture; other punches are done once card and name
        // agree.
        if (r.get_punch_type() != punchtype::FaceSuccess)
            return;
        ++matched;
        const auto &pictures = it->second->get_person().get_pictures();
        if (pictures.empty() || storedFile(s, pictures.front()).isEmpty())
            broken = QStringLiteral("punch %1: the face matched has no stored picture").arg(punch.get_id());
    });
    // Without one face match the picture rule would have gone untested, so that is reported as
    // well.
    return broken.isEmpty() && matched == 0 ? QStringLiteral("no face matched") : broken;
}

namespace seedworld {

// No check uses another's result, so rows may be added or reordered. A new check needs the same
// shape: the store in, a text out that is empty on success.
std::vector<Row> accessRules()
{
    return {{"a permission group's doors stand in one site", groupsStandInOneSite},
            {"a face panel is free for a new group", aFacePanelIsFree},
            {"uploaded doors hold the cards their groups issued", uploadedDoorsHoldTheirCards},
            {"a terminal holds library persons with their pictures", terminalsHoldLibraryPersons},
            {"a punch is by a person its terminal holds", seedworld::punchesAreByHeldPersons}};
}

} // namespace seedworld

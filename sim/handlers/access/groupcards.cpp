// What an upload leaves on a door of a group: a controller door the cards of
// the group's persons, a face panel its persons; the cards a controller
// holds and the passes a door lets through.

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

namespace simaccess {

// What an upload writes on a door for one person of its group.
SimAcDoorCard acgroup::doorCardOf(const SimAcGroup &g, const SimAcGroupDoor &door, const SimAiPerson &p)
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

namespace {

// The cards the door holds since its last upload.
std::vector<int> cardIdsOnDoor(SimStore &store, const std::string &doorUid)
{
    SimRowQuery held;
    held.collection = simcollection::kAccessDoorCard;
    held.channels = std::vector<QString>{QString::fromStdString(doorUid)};
    return acgroup::idsWhere(store, held);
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
    acgroup::doors(store).forEach([&](const SimAcGroupDoor &d) {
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
        if (const SimAcDoorCard *c = acgroup::cards(store).find(id))
            before.push_back(c->get_person_id());
    acgroup::cards(store).removeAll(heldIds);
    const int groupId = acgroup::groupOfDoor(store, doorUid);
    const SimAcGroup *g = groupId ? acgroup::groups(store).find(groupId) : nullptr;
    SimRowQuery q;
    q.collection = simcollection::kAccessGroupDoor;
    q.channels = std::vector<QString>{QString::fromStdString(doorUid)};
    const std::vector<int> doorIds = acgroup::idsWhere(store, q);
    const SimAcGroupDoor *door = doorIds.empty() ? nullptr : acgroup::doors(store).find(doorIds.front());
    const TelvarChannel *channel = simCore().channelByUid ? simCore().channelByUid(store, doorUid) : nullptr;
    const TelvarDevice *device = channel ? store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id()) : nullptr;
    const bool panel = device && !simaccess::isDoorController(*device) && simaccess::hasDoors(*device);
    std::vector<SimAcDoorCard> written;
    if (g && door) {
        const auto &people = store.table<SimAiPerson>(simcollection::kAiPerson);
        for (int mid : acgroup::memberIdsOfGroup(store, groupId)) {
            const SimAcMember *m = acgroup::members(store).find(mid);
            const SimAiPerson *p = m ? people.find(m->get_person_id()) : nullptr;
            // A controller opens to cards; a face panel knows the person.
            if (!p || (!panel && p->access.get_card_no().empty()))
                continue;
            written.push_back(acgroup::doorCardOf(*g, *door, *p));
        }
    }
    acgroup::cards(store).insertAll(written);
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
    for (int id : acgroup::idsWhere(store, q))
        if (const SimAcDoorCard *c = acgroup::cards(store).find(id))
            if (!c->get_card_no().empty())
                numbers.insert(c->get_card_no());
    return int(numbers.size());
}

std::vector<SimDoorPass> doorPasses(SimStore &store, const std::string &doorUid)
{
    std::vector<SimDoorPass> out;
    for (int id : cardIdsOnDoor(store, doorUid)) {
        if (const SimAcDoorCard *c = acgroup::cards(store).find(id))
            out.push_back({c->get_person_id(), c->get_card_no(), c->get_valid_time(), c->get_ban_holidays() == 1});
    }
    if (!out.empty())
        return out;
    const int groupId = acgroup::groupOfDoor(store, doorUid);
    const SimAcGroup *g = groupId ? acgroup::groups(store).find(groupId) : nullptr;
    if (!g)
        return out;
    const auto &people = store.table<SimAiPerson>(simcollection::kAiPerson);
    for (int mid : acgroup::memberIdsOfGroup(store, groupId)) {
        const SimAcMember *m = acgroup::members(store).find(mid);
        const SimAiPerson *p = m ? people.find(m->get_person_id()) : nullptr;
        if (p)
            out.push_back({p->get_id(), p->access.get_card_no(), g->info.get_validTime(), g->info.get_banOpenDoor() == 1});
    }
    return out;
}

} // namespace simaccess

// Open-door passwords: 1 to 8 digits (leading zeros kept), each of an
// organisation (its creator's) with the doors of access controllers it
// opens. The add request is the one message that carries the digits: every
// answer shows every digit masked, and neither the audit nor the log holds
// them (the stored row keeps them for the controllers, its unique key only
// a hash). No two passwords of an organisation, nor two on one controller,
// share their digits; the refusal names neither. A door's controller holds
// what the last upload of its passwords wrote.
//
// Rights: reads and changes on the access-control settings page; a password
// is listed, read, mapped and deleted only where the session sees its
// organisation, a delete only when it sees every door of it; a door map
// names only doors the session sees and keeps the doors of the password it
// does not see; a request names the session's own user or none. Adds are
// bounded per user and minute, refused or not, so that digits cannot be
// guessed at speed. Every change is audited by ids.

#include "sim/handlers/access/accessparts.h"

#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/accesserrors.h"
#include "message/accessmessages.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

// Keeps door passwords as stored rows and, apart from them, a record of what each door was last
// given. The handlers check the session's user first, then go through kPasswords, which holds the
// scope, digit and uniqueness rules. Mapping and deleting change the stored rows and mark the
// affected doors as not uploaded. writePasswordsToDoor later rebuilds a door's held record from
// the stored rows, and the "from device" request reads that record, so the two can differ between
// a change and an upload. The door tags written by passwordKeys tie the rows to the queries by
// door.
TELVAR_REGISTER_RECORDS(SimOpenDoorPassword, SimControllerPasswords)

namespace simaccess {
namespace {

using namespace accessupload;

const SimRight kPage{SimAccess::SignedIn, FunctionAccessControlConfig};
// Adds a user may ask for in a minute, refused ones included.
constexpr int kAddsPerMinute = 10;
constexpr qint64 kMinuteMs = 60 * 1000;

// The adds each user asked for in the last minute, under the server.
class AddBudget : public QObject
{
public:
    // Finds the server's one budget or makes it on the first add. The counts have to outlive a
    // request, so the object hangs under the server, which deletes it as its QObject parent.
    static AddBudget &of(SimServer &server)
    {
        // The class has no meta-object of its own, so the object name is what tells it from the
        // server's other direct children; the same name must be set below.
        if (auto *existing = server.findChild<AddBudget *>(QStringLiteral("accessPasswordAdds"),
                                                          Qt::FindDirectChildrenOnly))
            return *existing;
        auto *made = new AddBudget(server);
        made->setObjectName(QStringLiteral("accessPasswordAdds"));
        return *made;
    }
    // Counts one add of the user; false when the minute's adds are used up.
    bool take(int userId)
    {
        // A sliding window: times at least a minute old leave at the front, which works because
        // they are appended in clock order. An add at 0 ms still counts at 59999 ms and is gone at
        // 60000 ms.
        const qint64 now = m_clock.elapsed();
        std::deque<qint64> &times = m_adds[userId];
        while (!times.empty() && now - times.front() >= kMinuteMs)
            times.pop_front();
        // With ten times left in the window the eleventh call is turned down. It is not recorded
        // itself, so repeated calls do not push the end of the wait further away.
        if (int(times.size()) >= kAddsPerMinute)
            return false;
        times.push_back(now);
        return true;
    }

private:
    // The clock starts with the object and is monotonic where the platform offers it, so the times
    // are offsets from that start and not times of day.
    explicit AddBudget(QObject &parent) : QObject(&parent) { m_clock.start(); }
    QElapsedTimer m_clock;
    std::map<int, std::deque<qint64>> m_adds;
};

// The colon keeps the two parts apart: organisation 1 with "23" hashes "1:23" and organisation 12
// with "3" hashes "12:3", which would be the same text without it. The same digits in two
// organisations give different hashes.
QString digitsHash(int orgaId, const std::string &digits)
{
    return QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::number(orgaId) + ':' + QByteArray::fromStdString(digits),
                                     QCryptographicHash::Sha256)
                    .toHex());
}

// The one form of a door's tag, for writing keys and for querying them. controllersKeepDigitsApart
// cuts the five characters of "door:" off again, so a changed prefix has to be changed there too.
QString doorTag(const std::string &uid)
{
    return QStringLiteral("door:") + QString::fromStdString(uid);
}

// Works on the text and not on a number, so "00731" stays five digits and differs from "731".
// Empty text, a blank, a sign or a digit outside ASCII fails.
bool isDigits(const std::string &digits)
{
    return !digits.empty() && int(digits.size()) <= accessrules::kMaxPasswordDigits
            && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One tag for each door the password opens, so that the passwords of a door can be queried without
// reading the whole table. A password without doors has no tags and is found by id or in the list.
SimRowKeys passwordKeys(const SimOpenDoorPassword &row)
{
    SimRowKeys keys;
    for (const std::string &uid : row.get_doors())
        keys.tags.push_back(doorTag(uid));
    return keys;
}

SimRowKeys heldKeys(const SimControllerPasswords &row)
{
    SimRowKeys keys;
    keys.channel = QString::fromStdString(row.get_uid());
    return keys;
}

// The rules the shared list, add and remove helpers apply to passwords. Mapping does not run
// through those helpers: setMap takes only the scope rule and the table from here and does its own
// checks, marking and audit.
const SimRecords<SimOpenDoorPassword, ST_MSGACOpenDoorPassword> kPasswords = [] {
    SimRecords<SimOpenDoorPassword, ST_MSGACOpenDoorPassword> r{simcollection::kAccessPassword};
    r.scope = [](const SimScope &scope, const SimOpenDoorPassword &row) {
        return scope.owned(row.get_organisation_id());
    };
    // Checks the row and not a client message, since the add handler fills the row itself.
    r.validate = [](SimContext &, const SimOpenDoorPassword &row, const SimOpenDoorPassword *) {
        return isDigits(row.get_password()) ? 0 : int(TelvarError::AccessPasswordInvalid);
    };
    // A delete takes the password from every door it opens: only when the
    // session sees them all.
    r.guard = [](SimContext &ctx, const SimOpenDoorPassword &row, const std::set<int> &) {
        // Only NoRight stops the delete; another code from scope.channel for a door lets it go on.
        // With a password on doors A and B and a session that has no right to B, the delete is
        // refused even though A is seen.
        const SimScope scope(ctx);
        for (const std::string &uid : row.get_doors()) {
            if (scope.channel(uid) == TelvarError::NoRight)
                return int(TelvarError::NoRight);
        }
        return 0;
    };
    // A hash of the organisation and the digits, so that the index holds no
    // password.
    r.unique = {{[](const SimOpenDoorPassword &row) { return digitsHash(row.get_organisation_id(), row.get_password()); },
                 TelvarError::AccessPasswordTaken}};
    r.keys = passwordKeys;
    // Gives the id and the mask only; the doors have a request of their own, which filters them by
    // what the session sees.
    r.toWire = [](SimContext &, const SimOpenDoorPassword &row) {
        ST_MSGACOpenDoorPassword p;
        p.id = row.get_id();
        p.password = maskedPassword(row.get_password());
        return p;
    };
    // A password message is never turned into a row: adds build the row in their handler, and a
    // map changes nothing but the doors. Refusing here keeps a masked text sent back by a client
    // from replacing the digits.
    r.fromWire = [](SimContext &, const ST_MSGACOpenDoorPassword &, const SimOpenDoorPassword *, SimOpenDoorPassword &) {
        return int(TelvarError::InvalidParam);
    };
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<SimOpenDoorPassword> &changed) {
        const char *action = op == TelvarOperatorAdd ? "add open-door password"
                             : op == TelvarOperatorDelete ? "delete open-door password"
                                                          : "modify open-door password";
        // One audit entry for each row, with its id and no digits.
        for (const SimOpenDoorPassword &row : changed)
            audit(ctx, action, telvar::kUnsetInt, std::string(), std::to_string(row.get_id()));
    };
    r.maxBatch = 100;
    return r;
}();

SimTable<SimControllerPasswords> &held(SimStore &store)
{
    return store.table<SimControllerPasswords>(simcollection::kAccessControllerPasswords);
}

// What the door was last given, or null when it has no such row; callers must test for it.
const SimControllerPasswords *heldAt(SimStore &store, const std::string &uid)
{
    return held(store).find(firstIdAtDoor(store, simcollection::kAccessControllerPasswords, uid));
}

// The door of an access controller the session sees, by its uid.
int controllerDoor(const SimScope &scope, SimStore &store, const std::string &uid, const TelvarChannel **found)
{
    // The scope check comes first and its code is passed on unchanged, so the device is looked up
    // only for a door the session sees. On success it has also set door, which the next step
    // dereferences.
    const TelvarChannel *door = nullptr;
    if (const int code = scope.channel(uid, &door))
        return code;
    // A channel whose device is gone, or is no door controller, cannot hold passwords.
    const TelvarDevice *device = store.table<TelvarDevice>(simcollection::kDevice).find(door->get_device_id());
    if (!device || !simaccess::isDoorController(*device))
        return TelvarError::InvalidParam;
    // Written on success only; a caller that needs just the check passes null.
    if (found)
        *found = door;
    return 0;
}

// Only sets the upload state; the held records stay as they are until writePasswordsToDoor runs. A
// set is taken so that a door shared by several passwords is marked once.
void markDoors(SimStore &store, const std::set<std::string> &doors)
{
    for (const std::string &uid : doors)
        markNotUploaded(store, uid, Passwords);
}

// No controller holds two passwords of the same digits once the changed
// rows are written: 0, or AccessPasswordTaken (naming neither password).
int controllersKeepDigitsApart(SimStore &store, const std::vector<SimOpenDoorPassword> &changed)
{
    // The new rows by id, laid over the stored ones below: the check runs before anything is
    // written and must judge the state after the write.
    std::map<int, SimOpenDoorPassword> now;
    for (const SimOpenDoorPassword &row : changed)
        now[row.get_id()] = row;
    const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
    // Collects the controllers that the changed rows reach. The bare index expression below only
    // creates the entry, and its doors are filled in afterwards; a uid without a channel adds no
    // controller.
    std::map<int, std::vector<QString>> doorsOfDevice;
    for (const SimOpenDoorPassword &row : changed) {
        for (const std::string &uid : row.get_doors()) {
            if (const TelvarChannel *c = channels.findFirst(
                        [&](const TelvarChannel &x) { return x.get_channel_uid() == uid; }))
                doorsOfDevice[c->get_device_id()];
        }
    }
    // All doors of the controller count, not only the changed ones, because the digits must be
    // unique across the whole device.
    for (auto &device : doorsOfDevice) {
        channels.forEach([&](const TelvarChannel &c) {
            if (c.get_device_id() == device.first)
                device.second.push_back(doorTag(c.get_channel_uid()));
        });
        SimRowQuery query;
        query.collection = simcollection::kAccessPassword;
        query.tags = device.second;
        query.oldestFirst = true;
        std::set<int> ids;
        for (int id : store.queryPage(query).ids)
            ids.insert(id);
        // The controller's door uids again, with the five-character tag prefix removed.
        std::set<std::string> doorUids;
        for (const QString &tag : device.second)
            doorUids.insert(tag.mid(5).toStdString());
        // The query knows only the stored doors, so a password that is new to this controller
        // would be missing from its result. Adding every changed id closes that gap, and the set
        // keeps an id found both ways single.
        for (const auto &n : now)
            ids.insert(n.first);
        std::set<std::string> digits;
        for (int id : ids) {
            // The changed version wins over the stored one; otherwise a password moved away would
            // still count with its old doors.
            const auto changedRow = now.find(id);
            const SimOpenDoorPassword *row = changedRow != now.end() ? &changedRow->second
                                                                     : kPasswords.table(store).find(id);
            if (!row)
                continue;
            // Tests the doors again, since a changed row may have lost its doors here or have them
            // on another controller.
            const bool onDevice = std::any_of(row->get_doors().begin(), row->get_doors().end(),
                                              [&](const std::string &uid) { return doorUids.count(uid) > 0; });
            // Rows are compared by password, so one password on two doors of a controller is no
            // clash. Passwords 3 and 7 of different organisations, both "2580", on doors A and B
            // of one controller are: the second insert fails.
            if (onDevice && !digits.insert(row->get_password()).second)
                return TelvarError::AccessPasswordTaken;
        }
    }
    return 0;
}

// Replaces the doors of each named password, as far as the session sees them. All entries are
// checked before the first write, so one bad entry refuses the whole request; then come the
// transaction, the audit and, if asked for, the upload.
int setMap(SimContext &ctx, const TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage &req,
           TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage &resp)
{
    if (const int code = checkUser(ctx, req.get_user_id()))
        return code;
    const int operation = req.get_operation();
    if (operation != accessrules::kMapStore && operation != accessrules::kMapStoreAndUpload)
        return TelvarError::InvalidParam;
    const auto &entries = req.get_doorPasswordMapDevList();
    if (entries.empty() || int(entries.size()) > kMaxDoors)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    SimTable<SimOpenDoorPassword> &table = kPasswords.table(ctx);
    std::vector<SimOpenDoorPassword> changed;
    std::set<int> ids;
    std::set<std::string> touched;
    // A door named under several passwords is uploaded once, as an upload writes all passwords of
    // the door. The set finds repeats and the vector keeps the order.
    std::vector<std::pair<std::string, int>> uploadDoors; // first-seen order
    std::set<std::string> listedForUpload;
    for (const ST_MSGACOpenDoorPasswordIDByChnUID &e : entries) {
        const SimOpenDoorPassword *found = table.find(e.get_passwordId());
        if (!found)
            return TelvarError::NotFound;
        if (const int code = kPasswords.scope(scope, *found))
            return code;
        // A password may appear once in a request, since a second entry would start from the
        // stored row again and compete with the first.
        if (!ids.insert(found->get_id()).second || int(e.get_doors().size()) > kMaxDoors)
            return TelvarError::InvalidParam;
        SimOpenDoorPassword row = *found;
        // What the session does not see of the password stays as it is.
        std::vector<std::string> doors;
        // Seen doors are dropped here and come back only if the entry names them. A password on A,
        // B and an unseen X, mapped to B and C, ends on X, B and C; A, B and C are marked, and
        // only B and C are listed for upload.
        for (const std::string &uid : found->get_doors()) {
            if (scope.channel(uid))
                doors.push_back(uid);
            else
                touched.insert(uid);
        }
        // Repeats are refused within one entry only; another password of the same request may name
        // the same door.
        std::set<std::string> named;
        for (const ST_MSG1ChannelUidInfo &d : e.get_doors()) {
            const TelvarChannel *door = nullptr;
            if (const int code = controllerDoor(scope, ctx.store, d.get_channelUid(), &door))
                return code;
            if (!named.insert(d.get_channelUid()).second)
                return TelvarError::InvalidParam;
            doors.push_back(d.get_channelUid());
            touched.insert(d.get_channelUid());
            if (listedForUpload.insert(d.get_channelUid()).second)
                uploadDoors.emplace_back(d.get_channelUid(), door->get_device_id());
        }
        row.doors = doors;
        changed.push_back(row);
    }
    // Runs on the whole batch at once, so two passwords with the same digits can swap controllers
    // in one request, which would clash if they were checked one by one.
    if (const int code = controllersKeepDigitsApart(ctx.store, changed))
        return code;
    bool written = true;
    // The rows and the marks belong together: a stored map without its marks would leave doors
    // shown as uploaded that still hold the old passwords.
    ctx.store.transaction([&] {
        for (const SimOpenDoorPassword &row : changed)
            written = written && table.update(row);
        markDoors(ctx.store, touched);
    });
    if (!written)
        return TelvarError::Failed;
    // The ids in ascending order, as in "3,7", because they come from a set.
    std::string idText;
    for (int id : ids)
        idText += (idText.empty() ? "" : ",") + std::to_string(id);
    audit(ctx, "map open-door passwords", telvar::kUnsetInt, std::string(), idText);
    // A request that only takes doors away has nothing to upload and gets no task id; the doors it
    // removed stay marked.
    if (operation == accessrules::kMapStoreAndUpload && !uploadDoors.empty()) {
        std::vector<SimUploadItem> items;
        for (const auto &d : uploadDoors) {
            SimUploadItem item;
            item.uid = d.first;
            item.device_id = d.second;
            item.data_type = Passwords;
            items.push_back(item);
        }
        // A negative result is an error code and not a task id. The map is already stored and
        // audited by then, so the doors stay marked for a later upload.
        const int task = startTask(ctx, TaskPasswords, std::move(items));
        if (task < 0)
            return task;
        resp.set_taskId(task);
    }
    return 0;
}

} // namespace

// One star for each digit: "2580" becomes "****". The length stays visible, the digits do not.
std::string maskedPassword(const std::string &digits)
{
    return std::string(digits.size(), '*');
}

// Rebuilds the door's held record from the stored passwords tagged with its uid. The list is
// replaced and not merged, which is how deleted and unmapped passwords leave the door.
void writePasswordsToDoor(SimStore &store, const std::string &uid)
{
    SimRowQuery query;
    query.collection = simcollection::kAccessPassword;
    query.tags = std::vector<QString>{doorTag(uid)};
    query.oldestFirst = true;
    query.pageSize = kMaxDoors;
    SimControllerPasswords now;
    // Starting from the existing row keeps its id, and that id decides between update and insert
    // at the end, so the door does not get a second record.
    if (const SimControllerPasswords *before = heldAt(store, uid))
        now = *before;
    now.uid = uid;
    now.passwords.clear();
    for (int id : store.queryPage(query).ids) {
        if (const SimOpenDoorPassword *p = store.table<SimOpenDoorPassword>(simcollection::kAccessPassword).find(id)) {
            ST_MSGACOpenDoorPassword written;
            written.id = p->get_id();
            // The held record is sent to clients as it stands, so the mask has to be applied here.
            written.password = maskedPassword(p->get_password());
            now.passwords.push_back(written);
        }
    }
    if (now.get_id() > 0)
        held(store).update(now);
    else
        held(store).insert(now);
}

void registerPasswordHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetAccessControlOpenDoorPasswordRequestMessage, TelvarGetAccessControlOpenDoorPasswordResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                resp.set_passwordList(simList(ctx, kPasswords, [](const SimOpenDoorPassword &) { return true; }));
                return 0;
            });
    r.add<TelvarAddAccessControlOpenDoorPasswordRequestMessage, TelvarAddAccessControlOpenDoorPasswordResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                // Taken before the row is checked, so an add refused for bad or taken digits uses
                // up the budget as well. It counts by the session's user, not by the user id in
                // the request.
                if (!AddBudget::of(ctx.server).take(ctx.session.user.get_id()))
                    return int(TelvarError::Busy);
                SimOpenDoorPassword row;
                row.organisation_id = SimScope::homeOf(ctx);
                row.password = req.get_openDoorPassword();
                return simAdd(ctx, kPasswords, row, [&](const SimOpenDoorPassword &stored) {
                    resp.set_id(stored.get_id());
                    resp.set_maskedPassword(maskedPassword(stored.get_password()));
                });
            });
    r.add<TelvarDelAccessControlOpenDoorPasswordRequestMessage, TelvarDelAccessControlOpenDoorPasswordResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                // Only the ids of the sent entries matter; the password text in them is ignored.
                std::vector<int> ids;
                for (const ST_MSGACOpenDoorPassword &p : req.get_openDoorPasswordList())
                    ids.push_back(p.get_id());
                // Removed rows can no longer be looked up, so their doors are gathered from the
                // copies handed over here. The doors are marked, and their held records go on
                // listing the password until they are written again.
                return simRemove(ctx, kPasswords, ids, [&](const std::vector<SimOpenDoorPassword> &gone) {
                    std::set<std::string> doors;
                    for (const SimOpenDoorPassword &p : gone)
                        doors.insert(p.get_doors().begin(), p.get_doors().end());
                    markDoors(ctx.store, doors);
                });
            });
    r.add<TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage,
          TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                const SimOpenDoorPassword *found = kPasswords.table(ctx).find(req.get_passwordId());
                if (!found)
                    return int(TelvarError::NotFound);
                const SimScope scope(ctx);
                if (const int code = kPasswords.scope(scope, *found))
                    return code;
                // Doors the session does not see are left out without an error. Sending the
                // shortened list back to setMap does not lose them, as it keeps unseen doors.
                std::vector<std::string> doors;
                for (const std::string &uid : found->get_doors()) {
                    if (!scope.channel(uid))
                        doors.push_back(uid);
                }
                resp.set_channelUidList(doors);
                return 0;
            });
    r.add<TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage,
          TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage>(kPage, setMap);
    r.add<TelvarGetAccessControlOpenDoorPasswordFromDeviceRequestMessage,
          TelvarGetAccessControlOpenDoorPasswordFromDeviceResponseMessage>(
            kPage, [](SimContext &ctx, const auto &req, auto &resp) {
                if (const int code = checkUser(ctx, req.get_user_id()))
                    return code;
                const SimScope scope(ctx);
                if (const int code = controllerDoor(scope, ctx.store, req.get_devChnInfo().get_channelUid(), nullptr))
                    return code;
                // A door that was never written to has no record; the answer is then a success
                // with the list left unset.
                if (const SimControllerPasswords *h = heldAt(ctx.store, req.get_devChnInfo().get_channelUid()))
                    resp.set_passwordList(h->get_passwords());
                return 0;
            });
}

void registerPasswordCollections(SimCollectionRegistry &collections)
{
    kPasswords.registerIn(collections);
    // The held records have no rules of their own like kPasswords, so they are registered directly
    // with their key function.
    collections.addKeyed<SimControllerPasswords>(simcollection::kAccessControllerPasswords, 1, heldKeys);
}

// Four passwords on the doors of the Library and Warehouse controllers; the
// Library's doors hold the first two already, the rest wait for an upload.
void seedPasswordDemo(SimSeedPlan &plan)
{
    plan.since(4);
    // Names by device id, to sort the channels by controller, and organisations by device name, to
    // give each password its controller's organisation.
    std::map<int, std::string> controllers;
    std::map<std::string, int> orgaOf;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (simaccess::isDoorController(d)) {
            controllers[d.get_id()] = d.get_device_name();
            orgaOf[d.get_device_name()] = d.get_group_id();
        }
    }
    std::vector<std::string> library;
    std::vector<std::string> warehouse;
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        const auto d = controllers.find(c.get_device_id());
        if (d == controllers.end())
            continue;
        if (d->second == "Library Door Controller")
            library.push_back(c.get_channel_uid());
        else if (d->second == "Warehouse Door Controller")
            warehouse.push_back(c.get_channel_uid());
    }
    // The passwords below read library[0] and library[1], so with fewer doors nothing is seeded,
    // the Warehouse password included.
    if (library.size() < 2)
        return;
    std::vector<SimOpenDoorPassword> &rows = plan.rows<SimOpenDoorPassword>(simcollection::kAccessPassword);
    const auto add = [&](const char *digits, std::vector<std::string> doors, int orgaId) {
        SimOpenDoorPassword row;
        // The id is set here because the held records below refer to it. With an empty plan the
        // four passwords get 1 to 4.
        row.id = int(rows.size()) + 1;
        row.organisation_id = orgaId;
        row.password = digits;
        row.doors = std::move(doors);
        if (isDigits(row.password))
            rows.push_back(row);
        return row;
    };
    // Kept as copies because the held records need them later, and a reference into rows could
    // dangle once the vector grows.
    const SimOpenDoorPassword first = add("2580", {library[0], library[1]}, orgaOf["Library Door Controller"]);
    const SimOpenDoorPassword second = add("00731", {library[0]}, orgaOf["Library Door Controller"]);
    add("46802", warehouse, orgaOf["Warehouse Door Controller"]);
    add("13579", {library[1]}, orgaOf["Library Door Controller"]);
    std::vector<SimControllerPasswords> &heldRows =
            plan.rows<SimControllerPasswords>(simcollection::kAccessControllerPasswords);
    // Each record lists those of the first two passwords that open its door: library[0] gets
    // "****" and "*****", library[1] only "****". "13579" is mapped to library[1] but not listed
    // there, which shows a door with an upload due.
    for (const std::string &uid : {library[0], library[1]}) {
        SimControllerPasswords h;
        h.uid = uid;
        for (const SimOpenDoorPassword *p : {&first, &second}) {
            const auto &doors = p->get_doors();
            if (std::find(doors.begin(), doors.end(), uid) == doors.end())
                continue;
            ST_MSGACOpenDoorPassword w;
            w.id = p->get_id();
            w.password = maskedPassword(p->get_password());
            h.passwords.push_back(w);
        }
        heldRows.push_back(h);
    }
}

} // namespace simaccess

// The face-panel and library sync area (aisync.h): the persons of face
// panels, the users' sync strategies, their engine and the failed persons.
//
// Every request needs page 30. Panel persons and resets name a face panel
// the session sees (NoRight otherwise) that is online (DeviceUnreachable);
// strategies are their owner's alone (another user's id reads as unknown,
// NotFound), name face libraries the owner may read and devices the owner
// sees, each a face panel or a recorder with face analysis, usable (not in
// state 3 or 14) and in no other strategy.

#include "sim/handlers/aisync.h"
#include "sim/handlers/aisync/aisyncparts.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/telvarregister.h"
#include "dm/userrecords.h"
#include "message/aisyncmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/ainvrrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/airecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/faceengine.h"
#include "sim/handlers/user.h"
#include "sim/simarea.h"
#include "sim/simfilerules.h"
#include "sim/simhandlers.h"
#include "sim/simcoreregistry.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QTimer>

#include <algorithm>
#include <map>
#include <set>

TELVAR_REGISTER_RECORDS(SimPanelPerson, SimSyncStrategy, SimSyncState, SimSyncFail)

int simPanelCapacity(int deviceType)
{
    // A device type whose facts give no positive capacity counts as holding 10000, so callers
    // compare a count with the result without a case for zero or a missing figure.
    const int capacity = DeviceTypeTable::facts(deviceType).personCapacity;
    return capacity > 0 ? capacity : 10000;
}

namespace simaisync {

namespace {

// A recorder's person number holds letters, digits and "_" only.
constexpr int kMaxPersonNo = 32;

// The keys are what the queries of this area filter by: scope is the panel, library the platform
// person the row was copied from, text the case-folded name, type the gender. A key changed here
// must change in getPanelPersons, panelCopiesOf and the picture rule as well, or their lookups
// stop matching.
SimRowKeys panelPersonKeys(const SimPanelPerson &row)
{
    SimRowKeys keys;
    keys.scope = row.get_device_id();
    keys.text = QString::fromStdString(row.person.get_name()).toCaseFolded();
    keys.type = row.person.get_gender();
    // A person without a platform source gets no library key, so a lookup of copies by source has
    // nothing to match it by.
    if (row.get_source_id() != telvar::kUnsetInt)
        keys.library = row.get_source_id();
    // The channel key holds the first picture's name; the file rule in registerHandlers finds a
    // picture's persons through it.
    if (!row.person.get_pictures().empty())
        keys.channel = QString::fromStdString(row.person.get_pictures().front());
    return keys;
}

// The library key carries the strategy's id here, not a library's, so that the states of one
// strategy can be read by key and narrowed to a device or a sync state.
SimRowKeys stateKeys(const SimSyncState &row)
{
    SimRowKeys keys;
    keys.library = row.get_strategy_id();
    keys.scope = row.get_device_id();
    keys.status = row.info.get_syncState();
    return keys;
}

SimRowKeys failKeys(const SimSyncFail &row)
{
    SimRowKeys keys;
    keys.library = row.get_strategy_id();
    keys.scope = row.get_device_id();
    keys.channel = failKey(row.get_strategy_id(), row.get_device_id());
    return keys;
}

// The first ten characters are taken as the day, so "1990-05-01 00:00:00" gives "1990-05-01". A
// text that is no real date, such as "1990-02-30", gives an empty string instead of passing bad
// data on to a device.
std::string birthdayOf(const TelvarArchive &p)
{
    const QString day = QString::fromStdString(p.get_birthday()).left(10);
    return QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid() ? day.toStdString() : std::string();
}

} // namespace

// The certificate number serves as the person number when it has 1 to 32 characters, each a
// letter, digit or "_". Otherwise the platform id stands in: person 57 with the certificate
// "12-34" becomes "P57". The result depends on the person's record alone, so repeated runs give
// the same number while the certificate stays unchanged.
std::string personNoOf(const SimAiPerson &p)
{
    const std::string &no = p.person.get_certificate_no();
    const bool plain = !no.empty() && no.size() <= size_t(kMaxPersonNo)
            && std::all_of(no.begin(), no.end(), [](char c) {
                   // The ranges are spelled out for ASCII, so the bytes of an accented or Chinese
                   // letter fail the test whatever the locale is.
                   return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
               });
    return plain ? no : "P" + std::to_string(p.get_id());
}

QString deviceTag(const std::string &uid)
{
    return QStringLiteral("d:") + QString::fromStdString(uid);
}

// The strategy and the device together too, so that one device's failures
// under a strategy are one run of an index, read without the rows.
QString failKey(int strategyId, int deviceId)
{
    return simKey(strategyId, deviceId);
}

SimTable<SimPanelPerson> &panelPersons(SimStore &store)
{
    return store.table<SimPanelPerson>(simcollection::kPanelPerson);
}
SimTable<SimSyncStrategy> &strategies(SimStore &store)
{
    return store.table<SimSyncStrategy>(simcollection::kSyncStrategy);
}
SimTable<SimSyncState> &states(SimStore &store)
{
    return store.table<SimSyncState>(simcollection::kSyncState);
}
SimTable<SimSyncFail> &fails(SimStore &store)
{
    return store.table<SimSyncFail>(simcollection::kSyncFail);
}
SimTable<SimAiPerson> &aiPersons(SimStore &store)
{
    return store.table<SimAiPerson>(simcollection::kAiPerson);
}
// An unknown id answers false, just as a group of another type does, so callers need no separate
// check that the group exists.
bool isFaceLibrary(SimStore &store, int id)
{
    const TelvarArchiveGroup *g = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(id);
    return g && g->get_archive_group_type() == 1;
}
SimTable<TelvarDevice> &devices(SimStore &store)
{
    return store.table<TelvarDevice>(simcollection::kDevice);
}

// The query is taken by value, so setting the order leaves the caller's untouched. The ids come
// back as a list of their own, which lets callers remove rows while they walk it.
std::vector<int> idsOf(SimStore &store, SimRowQuery query)
{
    query.oldestFirst = true;
    return store.queryPage(query).ids;
}

bool isFacePanel(const TelvarDevice &d)
{
    return DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::FacePanel);
}

bool isFaceRecorder(const TelvarDevice &d)
{
    // The type's capabilities do not suffice: the device's own ai_detect must have its lowest bit
    // set too. A value of 3 passes, a value of 2 does not.
    return DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Recorder | DeviceCap::Analysed) && (d.get_ai_detect() & 1);
}

bool isOnline(const TelvarDevice &d)
{
    return d.get_device_state() == 1 || d.get_device_state() == 5;
}

// An empty uid is answered with null before the lookup, so that it cannot match a device whose uid
// was left empty.
const TelvarDevice *deviceByUid(SimStore &store, const std::string &uid)
{
    return uid.empty() ? nullptr : simDeviceByUid(store, uid);
}

// Why a platform person cannot be copied anywhere; 0 when it can.
int personFailReason(const SimAiPerson &p)
{
    // The missing picture is tested first, so a person with no faces is reported as
    // ReasonNoPicture even when the valid flag is off as well. Any flag value other than 1, an
    // unset one included, then counts as unclear.
    if (p.faces.empty())
        return ReasonNoPicture;
    if (p.person.get_picture_valid() != 1)
        return ReasonUnclear;
    return 0;
}

// The row's own id is left unset. The caller either inserts it as a new person or, as
// writePanelPersons does, gives it the id of the existing copy to overwrite that one.
SimPanelPerson panelCopyOf(const SimAiPerson &p, int deviceId)
{
    SimPanelPerson row;
    row.device_id = deviceId;
    // This ties the copy to its platform person: panelCopiesOf, the removals and the rights check
    // of a reset all go by it.
    row.source_id = p.get_id();
    ST_MSGFacePanelArchive &a = row.person;
    a.name = p.person.get_name();
    // A panel person is given gender 1 or 2 and nothing else, so an unset or unknown value becomes
    // 1.
    a.gender = p.person.get_gender() == 2 ? 2 : 1;
    a.birthday = birthdayOf(p.person);
    a.id_card_no = p.person.get_certificate_no();
    a.remark = p.person.get_address();
    a.pictures = p.faces;
    a.attached_to_platform = 1;
    a.person_uid = "cmu-" + std::to_string(p.get_id());
    return row;
}

// The library's id and name are both stored in the row and are not compared here, so the caller
// must pass a pair that belongs together.
SimNvrPerson recorderCopyOf(const SimAiPerson &p, int deviceId, int libraryId, const std::string &libraryName,
                            const std::string &type)
{
    SimNvrPerson row;
    row.device_id = deviceId;
    row.library_id = libraryId;
    ST_MSGNvrPersonIndex &n = row.person;
    n.lib_name = libraryName;
    n.person_name = p.person.get_name();
    n.person_no = personNoOf(p);
    n.gender = std::uint8_t(p.person.get_gender() == 2 ? 2 : 1);
    n.birthday = birthdayOf(p.person);
    n.type_name = type;
    n.pictures = p.faces;
    return row;
}

// Maps a platform person's id to the id of the row that holds their copy on this panel. A person
// with no copy there is absent from the map, which is how callers tell an insert from an update.
std::map<int, int> panelCopiesOf(SimStore &store, int deviceId, const std::vector<int> &sources)
{
    std::map<int, int> copies;
    if (sources.empty())
        return copies;
    SimRowQuery query;
    query.collection = simcollection::kPanelPerson;
    query.scopes = std::vector<qint64>{deviceId};
    query.libraries = std::vector<qint64>(sources.begin(), sources.end());
    // Should two rows name the same source, the one listed later wins, because the assignment
    // overwrites the earlier entry.
    for (int id : idsOf(store, query))
        if (const SimPanelPerson *row = panelPersons(store).find(id))
            copies[row->get_source_id()] = id;
    return copies;
}

// An unknown group gives an empty name, which recorderLibraryNameOf then treats like an unusable
// one.
QString groupNameOf(SimStore &store, int groupId)
{
    const TelvarArchiveGroup *g = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(groupId);
    return g ? QString::fromStdString(g->get_group_name()) : QString();
}

// The recorder library group mode 1 makes of a platform group: its name
// when a recorder takes it as a library name, else "Group <id>".
std::string recorderLibraryNameOf(SimStore &store, int groupId)
{
    const QString name = groupNameOf(store, groupId);
    static const QString kSpecial = QStringLiteral("\\/:*?\"<>|'%&;");
    // A usable name has 1 to 20 characters, no blanks at either end, no control character and none
    // of the listed signs. With id 12, "Staff East" is kept, while "Staff/East" becomes "Group
    // 12".
    const bool usable = !name.isEmpty() && name.size() <= 20 && name.trimmed() == name
            && std::none_of(name.begin(), name.end(), [](QChar c) { return kSpecial.contains(c) || c.unicode() < 32; });
    return usable ? name.toStdString() : "Group " + std::to_string(groupId);
}

// The name is compared exactly, letter case included, and within the one device, since two
// recorders may each have a library of the same name. The result is null when the recorder has
// none.
const SimNvrLibrary *recorderLibrary(SimStore &store, int deviceId, const std::string &name)
{
    return store.table<SimNvrLibrary>(simcollection::kNvrLibrary).findFirst([&](const SimNvrLibrary &l) {
        return l.get_device_id() == deviceId && l.get_name() == name;
    });
}

namespace {

// The persons a device holds in a collection kept by device (as scope).
int heldOn(SimStore &store, const QString &collection, int deviceId)
{
    SimRowQuery query;
    query.collection = collection;
    query.scopes = std::vector<qint64>{deviceId};
    // The total is all that is used, so the page is kept to one row however many persons the
    // device holds.
    query.pageSize = 1;
    return store.queryPage(query).totalCount;
}

} // namespace

int panelCount(SimStore &store, int deviceId)
{
    return heldOn(store, simcollection::kPanelPerson, deviceId);
}

int recorderCount(SimStore &store, int deviceId)
{
    return heldOn(store, simcollection::kNvrPerson, deviceId);
}

// What the lists show of a device's targets: a panel shows its white list
// (the client names it), a recorder the libraries its mode fills.
std::vector<std::string> targetNames(SimStore &store, const TelvarDevice &device,
                                     const ST_MSGDeviceArchvieSyncStrategy &strategy, const ST_MSGDeviceArchvieSyncInfo &info)
{
    // A face panel ends here with an empty list, and so does a recorder type whose face analysis
    // is switched off.
    if (!isFaceRecorder(device))
        return {};
    // Mode 2 fills a single library: the first of the names the device reported, or the strategy's
    // groupName while that list is empty.
    if (info.get_groupMode() == 2)
        return info.get_vecDevArchiveGroupNameList().empty()
                ? std::vector<std::string>{info.get_groupName()}
                : std::vector<std::string>{info.get_vecDevArchiveGroupNameList().front()};
    // In the other modes there is one name for each platform group, in the strategy's order, made
    // by the same function that names the library itself.
    std::vector<std::string> names;
    for (int group : strategy.get_personGroupIdList())
        names.push_back(recorderLibraryNameOf(store, group));
    return names;
}

// The platform persons of the groups, in id order (the persons' library key).
std::vector<int> personsOfGroups(SimStore &store, const std::vector<int> &groups)
{
    SimRowQuery query;
    query.collection = simcollection::kAiPerson;
    query.libraries = std::vector<qint64>(groups.begin(), groups.end());
    return idsOf(store, query);
}

// The names are copied as they are at the time of the failure, so the record still reads the same
// after the person or library is renamed.
ST_MSGDeviceArchiveSyncFailArchive failRecordOf(const SimAiPerson &p, const TelvarDevice &device,
                                                const std::string &libraryName, const std::string &toGroup, int reason)
{
    ST_MSGDeviceArchiveSyncFailArchive r;
    r.archiveId = p.get_id();
    r.personGroupId = p.person.get_archive_group_id();
    r.personName = p.person.get_name();
    r.deviceUid = device.get_device_uid();
    r.faceLibName = libraryName;
    r.syncToGroupName = toGroup;
    r.failReason = reason;
    return r;
}

// The state a finished run ends in, by its failed persons per reason.
int finalState(const std::vector<int> &failed)
{
    // Reasons count from 1, so reason 1 is read from failed[0]. A list too short for a reason
    // counts as zero failures; a reason of 0 must not be asked for, as it would index before the
    // start.
    auto count = [&](int reason) { return size_t(reason) <= failed.size() ? failed[size_t(reason - 1)] : 0; };
    // The order sets the precedence: one person without a picture and fifty unclear ones end in
    // FinishedFailed, not Unclear.
    if (count(ReasonNoPicture) > 0 || count(ReasonFull) > 0)
        return FinishedFailed;
    if (count(ReasonUnclear) > 0)
        return Unclear;
    return Finished;
}

namespace {

// ---- panel persons --------------------------------------------------------------

// The face panel a request names, by its device id or its channel's uid.
int panelOf(SimContext &ctx, const ST_MsgChannelUidInfo &info, const TelvarDevice *&found)
{
    // Cleared first, and set again just before the return of 0, so a caller that gets an error
    // code is left with null.
    found = nullptr;
    int id = info.get_device_id();
    // The device id wins when it is given. The channel's uid is looked at when the id is unset or
    // not positive, and then leads to the device that owns the channel.
    if (id == telvar::kUnsetInt || id <= 0) {
        const TelvarChannel *c = nullptr;
        if (!info.get_channel_uid().empty())
            c = simCore().channelByUid(ctx.store, info.get_channel_uid());
        if (!c)
            return TelvarError::NotFound;
        id = c->get_device_id();
    }
    const TelvarDevice *d = devices(ctx.store).find(id);
    if (!d || !isFacePanel(*d))
        return TelvarError::NotFound;
    // The right is checked before the state, so a user who does not see the panel gets NoRight
    // whether it is online or not.
    if (!SimScope(ctx).seesDevice(*d))
        return TelvarError::NoRight;
    if (!isOnline(*d))
        return TelvarError::DeviceUnreachable;
    found = d;
    return 0;
}

int getPanelPersons(SimContext &ctx, const TelvarGetFacePanelArchivesRequestMessage &req,
                    TelvarGetFacePanelArchivesResponseMessage &resp)
{
    // The name's length is counted in bytes, so 64 allows fewer characters outside ASCII. An unset
    // gender is let through and means no filter.
    if (req.get_page_size() < 1 || req.get_page_size() > 100 || req.get_name().size() > 64
        || (req.get_gender() != telvar::kUnsetInt && req.get_gender() != 1 && req.get_gender() != 2))
        return TelvarError::InvalidParam;
    const TelvarDevice *device = nullptr;
    if (const int code = panelOf(ctx, req.get_device_info(), device))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kPanelPerson;
    query.scopes = std::vector<qint64>{device->get_id()};
    // Folded the same way as the text key in panelPersonKeys; without this a search for "Ann"
    // would miss the stored key "ann".
    query.textContains = QString::fromStdString(req.get_name()).toCaseFolded();
    if (req.get_gender() != telvar::kUnsetInt)
        query.types = std::vector<qint64>{req.get_gender()};
    query.oldestFirst = true;
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimPanelPerson> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (const SimPanelPerson &row : page.items) {
        resp.archives.push_back(row.get_person());
        // This clears the pictures of the copy in the answer; the stored row keeps them.
        if (req.get_with_picture() != 1)
            resp.archives.back().pictures.clear();
    }
    simAnswerPage(resp, page);
    return 0;
}

int resetPanel(SimContext &ctx, const TelvarSetFacePanelResetFaceArchivesRequestMessage &req,
               TelvarSetFacePanelResetFaceArchivesResponseMessage &resp)
{
    ST_MsgChannelUidInfo info;
    info.device_id = req.get_device_id();
    // Checked here because panelOf would otherwise turn to the channel uid, which is empty, and
    // answer NotFound instead of InvalidParam.
    if (info.device_id == telvar::kUnsetInt || info.device_id <= 0)
        return TelvarError::InvalidParam;
    const TelvarDevice *device = nullptr;
    if (const int code = panelOf(ctx, info, device))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kPanelPerson;
    query.scopes = std::vector<qint64>{device->get_id()};
    // The rights check and the removal below both walk this one list, so each row removed has been
    // through the check where the check applies.
    const std::vector<int> ids = idsOf(ctx.store, query);
    // The terminal's configuration right (page 16, the terminal in scope as
    // panelOf found) empties it; the library page alone only removes copies
    // of persons whose libraries the user may delete from, and the panel's
    // own persons belong to no library.
    if (!simSessionMayOpen(ctx.store, ctx.session, FunctionDeviceConfig)) {
        const SimScope scope(ctx);
        for (int id : ids) {
            const SimPanelPerson *row = panelPersons(ctx.store).find(id);
            const SimAiPerson *source = row ? aiPersons(ctx.store).find(row->get_source_id()) : nullptr;
            // One person who fails refuses the whole reset. That covers a copy whose platform
            // person is gone and a person added at the panel, since neither leads to a library.
            // Nothing has been removed yet, because the loop ends before the transaction begins.
            if (!source || (scope.libraryRights(source->get_person().get_archive_group_id()) & kDeleteBit) == 0)
                return TelvarError::NoRight;
        }
    }
    bool ok = true;
    const bool committed = ctx.store.transaction([&] {
        for (int id : ids)
            ok = ok && panelPersons(ctx.store).remove(id);
    });
    if (!committed || !ok)
        return TelvarError::Failed;
    // A panel that held nobody answers success with 0.
    resp.removed = int(ids.size());
    qInfo().noquote() << "sim: face panel" << device->get_id() << "reset," << ids.size() << "persons removed by"
                      << simLogText(ctx.session.user.get_user_name());
    return 0;
}

int setPace(SimContext &ctx, const TelvarSimArchiveSyncPaceRequestMessage &req, TelvarSimArchiveSyncPaceResponseMessage &)
{
    // An interval of 0 is allowed, up to ten minutes in milliseconds; a batch must hold at least
    // one person, or a run could make no progress.
    if (req.get_interval_ms() < 0 || req.get_interval_ms() > 600000 || req.get_batch_size() < 1
        || req.get_batch_size() > 10000)
        return TelvarError::InvalidParam;
    setEnginePace(ctx.server, req.get_interval_ms(), req.get_batch_size());
    return 0;
}

void registerHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetFacePanelArchivesRequestMessage, TelvarGetFacePanelArchivesResponseMessage>(kPage, getPanelPersons);
    r.add<TelvarSetFacePanelResetFaceArchivesRequestMessage, TelvarSetFacePanelResetFaceArchivesResponseMessage>(
            kPage, resetPanel);
    registerStrategyHandlers(r);
    // The pace is a control of the simulator, so it is registered under the Control access instead
    // of the page right the other requests here need.
    r.add<TelvarSimArchiveSyncPaceRequestMessage, TelvarSimArchiveSyncPaceResponseMessage>(SimAccess::Control, setPace);
    // The panels' pictures sit with the platform's faces: a face is seen
    // with a panel person of a panel the user sees, too.
    r.addFileRule({QString::fromLatin1(kSimFaceFolder), kPage,
                   [](SimStore &store, const SimScope &scope, const QString &name) {
                       // The copies of one person on several panels share the same picture names,
                       // so a name may lead to several rows. One panel in the user's scope is
                       // enough to allow the file.
                       SimRowQuery query;
                       query.collection = simcollection::kPanelPerson;
                       query.channels = std::vector<QString>{name};
                       for (int id : store.queryPage(query).ids) {
                           const SimPanelPerson *p = panelPersons(store).find(id);
                           if (p && scope.seesDevice(p->get_device_id()))
                               return true;
                       }
                       return false;
                   }});
}

// Each collection is registered with the function that makes its keys; the queries above by scope,
// library or channel rest on them.
void registerCollections(SimCollectionRegistry &c)
{
    c.addKeyed<SimPanelPerson>(simcollection::kPanelPerson, 1, panelPersonKeys);
    registerStrategyCollection(c);
    c.addKeyed<SimSyncState>(simcollection::kSyncState, 1, stateKeys);
    c.addKeyed<SimSyncFail>(simcollection::kSyncFail, 2, failKeys);
}

// The persons of a library changed: every strategy that copies it runs
// again on each of its devices, as "sync again" would, so that the
// terminals follow the libraries without the operator; a removed person's
// copies leave the face panels first.
void followLibraries(SimContext &ctx, bool removed, const std::vector<SimAiPerson> &persons)
{
    // Gathering the groups in a set lets a batch of many persons from one library restart each of
    // its strategies once, not once per person.
    std::set<int> groups;
    std::vector<qint64> removedIds;
    for (const SimAiPerson &p : persons) {
        groups.insert(p.person.get_archive_group_id());
        removedIds.push_back(p.get_id());
    }
    SimStore &store = ctx.store;
    // Filled inside the transaction and sent after it, so that clients hear of a restart once the
    // rows have been written. It holds device ids rather than pointers, and each device is looked
    // up again before it is told.
    std::vector<std::pair<int, ST_MSGDeviceArchvieSyncInfo>> told;
    store.transaction([&] {
        for (const SimSyncStrategy &strategy : strategies(store).all()) {
            const std::vector<int> &covered = strategy.get_strategy().get_personGroupIdList();
            if (std::none_of(covered.begin(), covered.end(), [&](int g) { return groups.count(g) != 0; }))
                continue;
            for (int id : statesOf(store, strategy.get_id())) {
                const SimSyncState *found = states(store).find(id);
                const TelvarDevice *device = found ? devices(store).find(found->get_device_id()) : nullptr;
                if (!device)
                    continue;
                // Copies are taken away at once on face panels alone; a recorder's state is merely
                // restarted here.
                if (removed && isFacePanel(*device)) {
                    SimRowQuery copies;
                    copies.collection = simcollection::kPanelPerson;
                    copies.scopes = std::vector<qint64>{device->get_id()};
                    copies.libraries = removedIds;
                    for (int copy : idsOf(store, copies))
                        panelPersons(store).remove(copy);
                }
                // The table hands out a const row, so the restart works on a copy, and the update
                // stores it and brings its keys in line with the new state.
                SimSyncState s = *found;
                restart(store, strategy, s);
                states(store).update(s);
                told.emplace_back(device->get_id(), s.info);
            }
        }
    });
    for (const auto &[deviceId, info] : told)
        if (const TelvarDevice *device = devices(store).find(deviceId))
            tell(ctx.server, store, *device, info);
    // One wake after the loop serves every restarted run, and a change that touches no strategy
    // leaves the engine alone.
    if (!told.empty())
        wakeEngine(ctx.server);
}

// Another area's upload to a face panel: copies of the persons put there
// (as a sync copies them, attached to the platform), its copies of the
// persons gone removed; the persons the full panel has no room for answered.
std::vector<int> writePanelPersons(SimStore &store, int deviceId, const std::vector<int> &put,
                                   const std::vector<int> &gone)
{
    std::vector<int> refused;
    const TelvarDevice *device = devices(store).find(deviceId);
    // With no such device nobody can be placed, so the whole put list is answered as refused.
    if (!device)
        return put;
    const auto &people = store.table<SimAiPerson>(simcollection::kAiPerson);
    store.transaction([&] {
        // Removing comes first to make room. On a full panel of 100, two gone and three new
        // persons leave two placed and one refused; in the other order all three would be refused.
        if (!gone.empty()) {
            SimRowQuery copies;
            copies.collection = simcollection::kPanelPerson;
            copies.scopes = std::vector<qint64>{deviceId};
            copies.libraries = std::vector<qint64>(gone.begin(), gone.end());
            panelPersons(store).removeAll(idsOf(store, copies));
        }
        // Read after the removal, so a person in both lists is not matched to a row that has just
        // been deleted.
        const std::map<int, int> existing = panelCopiesOf(store, deviceId, put);
        int count = panelCount(store, deviceId);
        const int capacity = simPanelCapacity(device->get_device_type_id());
        std::vector<SimPanelPerson> fresh;
        for (const int personId : put) {
            const SimAiPerson *p = people.find(personId);
            // An id with no platform person is passed over and does not appear among the refused.
            if (!p)
                continue;
            SimPanelPerson row = panelCopyOf(*p, deviceId);
            const auto it = existing.find(personId);
            // A person already on the panel is overwritten in place under the same row id. This
            // takes no extra room, so it works on a full panel too.
            if (it != existing.end()) {
                row.id = it->second;
                panelPersons(store).update(row);
            } else if (count < capacity) {
                fresh.push_back(row);
                // The fresh rows are not in the table until insertAll below, so the count is
                // carried by hand to keep the panel within its capacity.
                ++count;
            } else {
                refused.push_back(personId);
            }
        }
        // If the insert fails, the persons it held join those refused for lack of room, and the
        // caller sees one list of who is not on the panel.
        if (!panelPersons(store).insertAll(fresh))
            for (const SimPanelPerson &row : fresh)
                refused.push_back(row.get_source_id());
    });
    return refused;
}

void registerCore(SimCoreRegistry &core)
{
    core.provide(SimLibraryPersonsWatch{followLibraries});
    SimPanelPersons panels;
    panels.held = [](SimStore &store, int deviceId) {
        std::vector<int> ids;
        // The list has one entry per person on the panel. Persons with no platform source appear
        // with their unset source id, so its length still tells how full the panel is.
        store.table<SimPanelPerson>(simcollection::kPanelPerson).forEach([&](const SimPanelPerson &p) {
            if (p.get_device_id() == deviceId)
                ids.push_back(p.get_source_id());
        });
        return ids;
    };
    panels.write = writePanelPersons;
    core.provide(panels);
}

void start(SimServer &server)
{
    // Runs left unfinished by a stop go on.
    wakeEngine(server);
}

} // namespace

} // namespace simaisync

void simSetArchiveSyncPace(SimServer &server, int intervalMs, int batchSize)
{
    // The values are passed on as given; the range check in setPace applies to the request, not to
    // callers of this function.
    simaisync::setEnginePace(server, intervalMs, batchSize);
}

SimArea simArea_aisync()
{
    SimArea area{"aisync", simaisync::registerHandlers, simaisync::registerCollections, nullptr, simaisync::seedDemo};
    // The two hooks are set by name after the initializer: registerCore offers the panel functions
    // to other areas, and start wakes the engine.
    area.registerCore = simaisync::registerCore;
    area.start = simaisync::start;
    return area;
}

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
    const int capacity = DeviceTypeTable::facts(deviceType).personCapacity;
    return capacity > 0 ? capacity : 10000;
}

namespace {

const SimRight kPage{SimAccess::SignedIn, FunctionFaceLibManage};
// Library right bits (sim/handlers/usermanage.h): copying a library to a
// terminal writes persons there (edit); a panel's persons are removed with
// the delete bit of their library.
constexpr int kDeleteBit = 2;
constexpr int kEditBit = 4;
constexpr int kMaxNameLength = 32;
constexpr int kMaxDevices = 256;
constexpr int kMaxGroups = 1000;
constexpr int kMaxStrategiesPerUser = 200;
constexpr int kRecorderCapacity = 10000;
// A recorder's person number holds letters, digits and "_" only.
constexpr int kMaxPersonNo = 32;

enum SyncState { Waiting = 1, Syncing = 3, Abnormal = 4, Offline = 5, Finished = 6, FinishedFailed = 7, Unclear = 8 };
enum FailReason { ReasonOffline = 1, ReasonUnclear = 2, ReasonNoPicture = 3, ReasonFull = 4 };

// ---- keys -------------------------------------------------------------------

SimRowKeys panelPersonKeys(const SimPanelPerson &row)
{
    SimRowKeys keys;
    keys.scope = row.get_device_id();
    keys.text = QString::fromStdString(row.person.get_name()).toCaseFolded();
    keys.type = row.person.get_gender();
    if (row.get_source_id() != telvar::kUnsetInt)
        keys.library = row.get_source_id();
    if (!row.person.get_pictures().empty())
        keys.channel = QString::fromStdString(row.person.get_pictures().front());
    return keys;
}

QString deviceTag(const std::string &uid)
{
    return QStringLiteral("d:") + QString::fromStdString(uid);
}

// A strategy is its owner's and is found by each device it names.
SimRowKeys strategyKeys(const SimSyncStrategy &row)
{
    SimRowKeys keys;
    keys.flag = row.get_user_id();
    for (const std::string &uid : row.strategy.get_deviceUidList())
        keys.tags.push_back(deviceTag(uid));
    return keys;
}

SimRowKeys stateKeys(const SimSyncState &row)
{
    SimRowKeys keys;
    keys.library = row.get_strategy_id();
    keys.scope = row.get_device_id();
    keys.status = row.info.get_syncState();
    return keys;
}

// The strategy and the device together too, so that one device's failures
// under a strategy are one run of an index, read without the rows.
QString failKey(int strategyId, int deviceId)
{
    return simKey(strategyId, deviceId);
}

SimRowKeys failKeys(const SimSyncFail &row)
{
    SimRowKeys keys;
    keys.library = row.get_strategy_id();
    keys.scope = row.get_device_id();
    keys.channel = failKey(row.get_strategy_id(), row.get_device_id());
    return keys;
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
bool isFaceLibrary(SimStore &store, int id)
{
    const TelvarArchiveGroup *g = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(id);
    return g && g->get_archive_group_type() == 1;
}
SimTable<TelvarDevice> &devices(SimStore &store)
{
    return store.table<TelvarDevice>(simcollection::kDevice);
}

std::vector<int> idsOf(SimStore &store, SimRowQuery query)
{
    query.oldestFirst = true;
    return store.queryPage(query).ids;
}

// ---- devices ----------------------------------------------------------------

bool isFacePanel(const TelvarDevice &d)
{
    return DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::FacePanel);
}

bool isFaceRecorder(const TelvarDevice &d)
{
    return DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Recorder | DeviceCap::Analysed) && (d.get_ai_detect() & 1);
}

bool isOnline(const TelvarDevice &d)
{
    return d.get_device_state() == 1 || d.get_device_state() == 5;
}

const TelvarDevice *deviceByUid(SimStore &store, const std::string &uid)
{
    return uid.empty() ? nullptr : simDeviceByUid(store, uid);
}

// The face panel a request names, by its device id or its channel's uid.
int panelOf(SimContext &ctx, const ST_MsgChannelUidInfo &info, const TelvarDevice *&found)
{
    found = nullptr;
    int id = info.get_device_id();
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
    if (!SimScope(ctx).seesDevice(*d))
        return TelvarError::NoRight;
    if (!isOnline(*d))
        return TelvarError::DeviceUnreachable;
    found = d;
    return 0;
}

// ---- copies -----------------------------------------------------------------

// Why a platform person cannot be copied anywhere; 0 when it can.
int personFailReason(const SimAiPerson &p)
{
    if (p.faces.empty())
        return ReasonNoPicture;
    if (p.person.get_picture_valid() != 1)
        return ReasonUnclear;
    return 0;
}

std::string birthdayOf(const TelvarArchive &p)
{
    const QString day = QString::fromStdString(p.get_birthday()).left(10);
    return QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid() ? day.toStdString() : std::string();
}

SimPanelPerson panelCopyOf(const SimAiPerson &p, int deviceId)
{
    SimPanelPerson row;
    row.device_id = deviceId;
    row.source_id = p.get_id();
    ST_MSGFacePanelArchive &a = row.person;
    a.name = p.person.get_name();
    a.gender = p.person.get_gender() == 2 ? 2 : 1;
    a.birthday = birthdayOf(p.person);
    a.id_card_no = p.person.get_certificate_no();
    a.remark = p.person.get_address();
    a.pictures = p.faces;
    a.attached_to_platform = 1;
    a.person_uid = "cmu-" + std::to_string(p.get_id());
    return row;
}

std::string personNoOf(const SimAiPerson &p)
{
    const std::string &no = p.person.get_certificate_no();
    const bool plain = !no.empty() && no.size() <= size_t(kMaxPersonNo)
            && std::all_of(no.begin(), no.end(), [](char c) {
                   return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
               });
    return plain ? no : "P" + std::to_string(p.get_id());
}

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
    const bool usable = !name.isEmpty() && name.size() <= 20 && name.trimmed() == name
            && std::none_of(name.begin(), name.end(), [](QChar c) { return kSpecial.contains(c) || c.unicode() < 32; });
    return usable ? name.toStdString() : "Group " + std::to_string(groupId);
}

const SimNvrLibrary *recorderLibrary(SimStore &store, int deviceId, const std::string &name)
{
    return store.table<SimNvrLibrary>(simcollection::kNvrLibrary).findFirst([&](const SimNvrLibrary &l) {
        return l.get_device_id() == deviceId && l.get_name() == name;
    });
}

int panelCount(SimStore &store, int deviceId)
{
    SimRowQuery query;
    query.collection = simcollection::kPanelPerson;
    query.scopes = std::vector<qint64>{deviceId};
    query.pageSize = 1;
    return store.queryPage(query).totalCount;
}

int recorderCount(SimStore &store, int deviceId)
{
    SimRowQuery query;
    query.collection = simcollection::kNvrPerson;
    query.scopes = std::vector<qint64>{deviceId};
    query.pageSize = 1;
    return store.queryPage(query).totalCount;
}

// What the lists show of a device's targets: a panel shows its white list
// (the client names it), a recorder the libraries its mode fills.
std::vector<std::string> targetNames(SimStore &store, const TelvarDevice &device,
                                     const ST_MSGDeviceArchvieSyncStrategy &strategy, const ST_MSGDeviceArchvieSyncInfo &info)
{
    if (!isFaceRecorder(device))
        return {};
    if (info.get_groupMode() == 2)
        return info.get_vecDevArchiveGroupNameList().empty()
                ? std::vector<std::string>{info.get_groupName()}
                : std::vector<std::string>{info.get_vecDevArchiveGroupNameList().front()};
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

ST_MSGDeviceArchiveSyncFailArchive failRecordOf(SimStore &store, const SimAiPerson &p, const TelvarDevice &device,
                                                const std::string &toGroup, int reason)
{
    ST_MSGDeviceArchiveSyncFailArchive r;
    r.archiveId = p.get_id();
    r.personGroupId = p.person.get_archive_group_id();
    r.personName = p.person.get_name();
    r.deviceUid = device.get_device_uid();
    r.faceLibName = groupNameOf(store, p.person.get_archive_group_id()).toStdString();
    r.syncToGroupName = toGroup;
    r.failReason = reason;
    return r;
}

// The state a finished run ends in, by its failed persons per reason.
int finalState(const std::vector<int> &failed)
{
    auto count = [&](int reason) { return size_t(reason) <= failed.size() ? failed[size_t(reason - 1)] : 0; };
    if (count(ReasonNoPicture) > 0 || count(ReasonFull) > 0)
        return FinishedFailed;
    if (count(ReasonUnclear) > 0)
        return Unclear;
    return Finished;
}

// ---- the engine ---------------------------------------------------------------

// Pushes a state to every session that sees the device.
void tell(SimServer &server, SimStore &store, const TelvarDevice &device, const ST_MSGDeviceArchvieSyncInfo &info)
{
    TelvarSyncDeviceArchiveStateNotificationMessage notice;
    notice.info = info;
    const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(device.get_group_id());
    for (const std::string &name : SimScope::whoSees(store, group))
        server.broadcast(notice, QString::fromStdString(name));
}

// Every interval each device whose sync runs takes one step: from waiting
// to syncing (or to failed when it is offline), then one batch of persons,
// its percentage pushed, until none is left. Lives in the server's thread
// as a child of the server; made on first use.
class Engine : public SimPacedSteps
{
public:
    static Engine &of(SimServer &server)
    {
        return SimServerSteps::of<Engine>(server, QStringLiteral("archiveSyncEngine"),
                                          [&server] { return new Engine(server); });
    }

private:
    explicit Engine(SimServer &server) : SimPacedSteps(server, 700, 10) {}

    bool hasWork() override { return !running().empty(); }

    std::vector<int> running()
    {
        SimRowQuery query;
        query.collection = simcollection::kSyncState;
        query.statuses = std::vector<qint64>{Waiting, Syncing};
        return idsOf(m_server.store(), query);
    }

    void tick() override
    {
        SimStore &store = m_server.store();
        const std::vector<int> ids = running();
        if (ids.empty()) {
            m_timer.stop();
            return;
        }
        // One transaction a tick: every device's step is written at one commit.
        std::vector<std::pair<int, ST_MSGDeviceArchvieSyncInfo>> told;
        store.transaction([&] {
            for (int id : ids) {
                const SimSyncState *found = states(store).find(id);
                if (!found)
                    continue;
                SimSyncState s = *found;
                const TelvarDevice *device = devices(store).find(s.get_device_id());
                const SimSyncStrategy *strategy = strategies(store).find(s.get_strategy_id());
                if (!device || !strategy) {
                    // The device or the strategy went: the state ends where it is.
                    s.info.syncState = Abnormal;
                    s.pending.clear();
                    states(store).update(s);
                    continue;
                }
                step(store, *device, strategy->get_strategy(), s);
                told.emplace_back(device->get_id(), s.info);
            }
        });
        for (const auto &[deviceId, info] : told)
            if (const TelvarDevice *device = devices(store).find(deviceId))
                tell(m_server, store, *device, info);
    }

    void fail(SimStore &store, const SimAiPerson &p, const TelvarDevice &device, const std::string &toGroup,
              SimSyncState &s, int reason)
    {
        SimSyncFail f;
        f.strategy_id = s.get_strategy_id();
        f.device_id = device.get_id();
        f.record = failRecordOf(store, p, device, toGroup, reason);
        fails(store).insert(f);
        if (s.failed.size() < 4)
            s.failed.resize(4, 0);
        ++s.failed[size_t(reason - 1)];
    }

    void step(SimStore &store, const TelvarDevice &device, const ST_MSGDeviceArchvieSyncStrategy &strategy, SimSyncState &s)
    {
        const std::vector<std::string> targets = targetNames(store, device, strategy, s.info);
        const std::string toGroup = targets.empty() ? std::string() : targets.front();
        if (s.info.get_syncState() == Waiting) {
            if (!isOnline(device)) {
                for (int personId : s.pending)
                    if (const SimAiPerson *p = aiPersons(store).find(personId))
                        fail(store, *p, device, toGroup, s, ReasonOffline);
                s.pending.clear();
                s.info.syncState = Offline;
                s.info.stateDetail.clear();
            } else if (isFaceRecorder(device) && s.info.get_groupMode() == 2
                       && !recorderLibrary(store, device.get_id(), toGroup)) {
                s.info.syncState = Abnormal;
                s.info.stateDetail = "(\"" + toGroup + "\")";
                s.pending.clear();
            } else {
                s.info.syncState = Syncing;
                s.info.stateDetail = "0";
            }
            states(store).update(s);
            return;
        }
        const int take = std::min<int>(batchSize(), int(s.pending.size()));
        std::vector<const SimAiPerson *> batch;
        for (int i = 0; i < take; ++i)
            if (const SimAiPerson *p = aiPersons(store).find(s.pending[size_t(i)]))
                batch.push_back(p);
        if (isFacePanel(device))
            copyToPanel(store, device, batch, s);
        else
            copyToRecorder(store, device, strategy, batch, s);
        s.pending.erase(s.pending.begin(), s.pending.begin() + take);
        const int done = s.get_total() - int(s.pending.size());
        if (s.pending.empty()) {
            s.info.syncState = finalState(s.failed);
            s.info.stateDetail.clear();
        } else {
            s.info.stateDetail = std::to_string(s.get_total() > 0 ? done * 100 / s.get_total() : 100);
        }
        states(store).update(s);
    }

    void copyToPanel(SimStore &store, const TelvarDevice &device, const std::vector<const SimAiPerson *> &batch,
                     SimSyncState &s)
    {
        // The copies this batch already has on the panel, by their platform person.
        SimRowQuery query;
        query.collection = simcollection::kPanelPerson;
        query.scopes = std::vector<qint64>{device.get_id()};
        std::vector<qint64> sources;
        for (const SimAiPerson *p : batch)
            sources.push_back(p->get_id());
        query.libraries = sources;
        std::map<int, int> existing;
        for (int id : idsOf(store, query))
            if (const SimPanelPerson *row = panelPersons(store).find(id))
                existing[row->get_source_id()] = id;
        int count = panelCount(store, device.get_id());
        const int capacity = simPanelCapacity(device.get_device_type_id());
        for (const SimAiPerson *p : batch) {
            if (const int reason = personFailReason(*p)) {
                fail(store, *p, device, std::string(), s, reason);
                continue;
            }
            SimPanelPerson row = panelCopyOf(*p, device.get_id());
            const auto it = existing.find(p->get_id());
            if (it != existing.end()) {
                row.id = it->second;
                panelPersons(store).update(row);
                continue;
            }
            if (count >= capacity) {
                fail(store, *p, device, std::string(), s, ReasonFull);
                continue;
            }
            if (panelPersons(store).insert(row) > 0)
                ++count;
        }
    }

    std::string recorderType(SimStore &store, int deviceId)
    {
        auto &types = store.table<SimNvrType>(simcollection::kNvrType);
        if (const SimNvrType *t = types.findFirst([&](const SimNvrType &t) { return t.get_device_id() == deviceId; }))
            return t->get_name();
        SimNvrType t;
        t.device_id = deviceId;
        t.name = "Platform";
        types.insert(t);
        return t.name;
    }

    void copyToRecorder(SimStore &store, const TelvarDevice &device, const ST_MSGDeviceArchvieSyncStrategy &strategy,
                        const std::vector<const SimAiPerson *> &batch, SimSyncState &s)
    {
        auto &people = store.table<SimNvrPerson>(simcollection::kNvrPerson);
        auto &libs = store.table<SimNvrLibrary>(simcollection::kNvrLibrary);
        const std::string type = recorderType(store, device.get_id());
        int count = recorderCount(store, device.get_id());
        for (const SimAiPerson *p : batch) {
            std::string libraryName = s.info.get_groupMode() == 2
                    ? targetNames(store, device, strategy, s.info).front()
                    : recorderLibraryNameOf(store, p->person.get_archive_group_id());
            if (const int reason = personFailReason(*p)) {
                fail(store, *p, device, libraryName, s, reason);
                continue;
            }
            const SimNvrLibrary *library = recorderLibrary(store, device.get_id(), libraryName);
            if (!library) {
                SimNvrLibrary made;
                made.device_id = device.get_id();
                made.name = libraryName;
                if (libs.insert(made) <= 0)
                    continue;
                library = libs.find(made.id);
            }
            const std::string no = personNoOf(*p);
            SimRowQuery query;
            query.collection = simcollection::kNvrPerson;
            query.libraries = std::vector<qint64>{library->get_id()};
            query.otherTextContains = QString::fromStdString(no);
            int existing = 0;
            for (int id : idsOf(store, query)) {
                const SimNvrPerson *row = people.find(id);
                if (row && row->person.get_person_no() == no)
                    existing = id;
            }
            if (!existing && count >= kRecorderCapacity) {
                fail(store, *p, device, libraryName, s, ReasonFull);
                continue;
            }
            SimNvrPerson row;
            row.id = existing ? existing : telvar::kUnsetInt;
            row.device_id = device.get_id();
            row.library_id = library->get_id();
            ST_MSGNvrPersonIndex &n = row.person;
            n.lib_name = library->get_name();
            n.person_name = p->person.get_name();
            n.person_no = no;
            n.gender = std::uint8_t(p->person.get_gender() == 2 ? 2 : 1);
            n.birthday = birthdayOf(p->person);
            n.type_name = type;
            n.pictures = p->faces;
            if (existing)
                people.update(row);
            else if (people.insert(row) > 0)
                ++count;
        }
    }

};

// Starts a device's run anew: its failed persons go, every person of the
// strategy's groups is to be copied, the state is waiting.
void restart(SimStore &store, const SimSyncStrategy &strategy, SimSyncState &s)
{
    SimRowQuery old;
    old.collection = simcollection::kSyncFail;
    old.channels = std::vector<QString>{failKey(strategy.get_id(), s.get_device_id())};
    for (int id : idsOf(store, old))
        fails(store).remove(id);
    s.pending = personsOfGroups(store, strategy.strategy.get_personGroupIdList());
    s.total = int(s.pending.size());
    s.failed.assign(4, 0);
    s.info.strategyId = strategy.get_id();
    s.info.syncState = Waiting;
    s.info.stateDetail.clear();
    if (const TelvarDevice *d = devices(store).find(s.get_device_id()))
        s.info.vecDevArchiveGroupNameList = targetNames(store, *d, strategy.get_strategy(), s.info);
}

std::vector<int> statesOf(SimStore &store, int strategyId)
{
    SimRowQuery query;
    query.collection = simcollection::kSyncState;
    query.libraries = std::vector<qint64>{strategyId};
    return idsOf(store, query);
}

// ---- strategies ---------------------------------------------------------------

// The session's own strategy of that id, or null (another user's reads as
// unknown).
const SimSyncStrategy *ownStrategy(SimContext &ctx, int id)
{
    const SimSyncStrategy *s = strategies(ctx.store).find(id);
    return s && s->get_user_id() == ctx.session.user.get_id() ? s : nullptr;
}

void tellStates(SimContext &ctx, int strategyId);

// A user's strategies, kMaxStrategiesPerUser each; another user's reads as
// unknown. Its devices' states and failed persons go with it.
const SimRecords<SimSyncStrategy, ST_MSGDeviceArchvieSyncStrategy> kStrategies = [] {
    SimRecords<SimSyncStrategy, ST_MSGDeviceArchvieSyncStrategy> r{simcollection::kSyncStrategy};
    r.keys = strategyKeys;
    r.keysVersion = 2;
    r.narrow = [](const SimScope &scope, SimRowQuery &query) { query.flags = std::vector<qint64>{scope.userId()}; };
    r.scope = [](const SimScope &scope, const SimSyncStrategy &s) {
        return s.get_user_id() == scope.userId() ? 0 : int(TelvarError::NotFound);
    };
    r.idOf = [](const ST_MSGDeviceArchvieSyncStrategy &s) { return s.get_strategyId(); };
    r.fromWire = [](SimContext &ctx, const ST_MSGDeviceArchvieSyncStrategy &in, const SimSyncStrategy *stored,
                    SimSyncStrategy &row) {
        row.user_id = stored ? stored->get_user_id() : ctx.session.user.get_id();
        row.strategy = in;
        return 0;
    };
    r.fits = [](SimContext &ctx, const SimSyncStrategy &s, const SimSyncStrategy *stored) {
        SimRowQuery mine;
        mine.flags = std::vector<qint64>{s.get_user_id()};
        return !stored && simCount(ctx, kStrategies, mine) >= kMaxStrategiesPerUser ? int(TelvarError::InvalidParam)
                                                                                   : 0;
    };
    r.toWire = [](SimContext &, const SimSyncStrategy &s) {
        ST_MSGDeviceArchvieSyncStrategy out = s.get_strategy();
        out.strategyId = s.get_id();
        return out;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<SimSyncStrategy> &changed) {
        if (type != TelvarOperatorDelete)
            return;
        for (const SimSyncStrategy &s : changed) {
            SimRowQuery ofStrategy;
            ofStrategy.collection = simcollection::kSyncState;
            ofStrategy.libraries = std::vector<qint64>{s.get_id()};
            for (int id : idsOf(ctx.store, ofStrategy))
                states(ctx.store).remove(id);
            ofStrategy.collection = simcollection::kSyncFail;
            for (int id : idsOf(ctx.store, ofStrategy))
                fails(ctx.store).remove(id);
        }
    };
    r.maxBatch = 1000;
    return r;
}();

bool validName(const std::string &name)
{
    const QString q = QString::fromStdString(name);
    return !q.trimmed().isEmpty() && q.size() <= kMaxNameLength
            && std::none_of(q.begin(), q.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

// The strategy's fields, its devices and its groups against the store; the
// devices as records in the strategy's order. exceptId: the strategy being
// changed, whose own devices are free.
int checkStrategy(SimContext &ctx, const ST_MSGDeviceArchvieSyncStrategy &s, int exceptId,
                  std::vector<const TelvarDevice *> &out)
{
    if (!validName(s.get_strategyName()) || (s.get_syncMode() != 1 && s.get_syncMode() != 2))
        return TelvarError::InvalidParam;
    const auto &uids = s.get_deviceUidList();
    const auto &groups = s.get_personGroupIdList();
    if (uids.empty() || uids.size() > size_t(kMaxDevices) || groups.empty() || groups.size() > size_t(kMaxGroups)
        || std::set<std::string>(uids.begin(), uids.end()).size() != uids.size()
        || std::set<int>(groups.begin(), groups.end()).size() != groups.size())
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    for (int g : groups) {
        if (!isFaceLibrary(ctx.store, g) || !scope.libraryRights(g))
            return TelvarError::NotFound;
        if ((scope.libraryRights(g) & kEditBit) == 0)
            return TelvarError::NoRight;
    }
    const SimSyncStrategy *changed = strategies(ctx.store).find(exceptId);
    const std::vector<std::string> none;
    const std::vector<std::string> &held = changed ? changed->strategy.get_deviceUidList() : none;
    const std::set<std::string> kept(held.begin(), held.end());
    // The strategies that name a device, by the tags' index.
    const auto takenByOther = [&](const std::string &uid) {
        for (const int id : ctx.store.idsTagged(simcollection::kSyncStrategy, deviceTag(uid), 2))
            if (id != exceptId)
                return true;
        return false;
    };
    out.clear();
    for (const std::string &uid : uids) {
        const TelvarDevice *d = simDeviceByUid(ctx.store, uid);
        if (!d)
            return TelvarError::NotFound;
        if (!scope.seesDevice(*d))
            return TelvarError::NoRight;
        if (!isFacePanel(*d) && !isFaceRecorder(*d))
            return TelvarError::InvalidParam;
        // A device the strategy holds already stays when it went offline;
        // only a new one must be usable.
        if ((d->get_device_state() == 3 || d->get_device_state() == 14) && !kept.count(uid))
            return TelvarError::DeviceUnreachable;
        if (takenByOther(uid))
            return TelvarError::AlreadyExists;
        out.push_back(d);
    }
    return 0;
}

// The states of a strategy follow its devices: a device that left loses its
// state and failed persons, every other device's run starts anew.
bool writeStates(SimContext &ctx, const SimSyncStrategy &strategy, const std::vector<const TelvarDevice *> &targets)
{
    bool ok = true;
    std::map<int, SimSyncState> kept;
    for (int id : statesOf(ctx.store, strategy.get_id()))
        if (const SimSyncState *s = states(ctx.store).find(id))
            kept.emplace(s->get_device_id(), *s);
    std::set<int> wanted;
    for (const TelvarDevice *d : targets)
        wanted.insert(d->get_id());
    for (const auto &[deviceId, s] : kept) {
        if (wanted.count(deviceId))
            continue;
        ok = ok && states(ctx.store).remove(s.get_id());
        SimRowQuery old;
        old.collection = simcollection::kSyncFail;
        old.channels = std::vector<QString>{failKey(strategy.get_id(), deviceId)};
        for (int id : idsOf(ctx.store, old))
            ok = ok && fails(ctx.store).remove(id);
    }
    for (const TelvarDevice *d : targets) {
        const auto it = kept.find(d->get_id());
        SimSyncState s;
        if (it != kept.end()) {
            s = it->second;
        } else {
            s.strategy_id = strategy.get_id();
            s.device_id = d->get_id();
            s.info.deviceUid = d->get_device_uid();
            s.info.groupMode = isFaceRecorder(*d) ? 1 : telvar::kUnsetInt;
        }
        restart(ctx.store, strategy, s);
        ok = ok && (it != kept.end() ? states(ctx.store).update(s) : states(ctx.store).insert(s) > 0);
    }
    return ok;
}

void tellStates(SimContext &ctx, int strategyId)
{
    for (int id : statesOf(ctx.store, strategyId)) {
        const SimSyncState *s = states(ctx.store).find(id);
        const TelvarDevice *d = s ? devices(ctx.store).find(s->get_device_id()) : nullptr;
        if (d)
            tell(ctx.server, ctx.store, *d, s->info);
    }
    Engine::of(ctx.server).wake();
}

int getStrategyIds(SimContext &ctx, const TelvarGetDeviceArchiveSyncStrategyIDRequestMessage &req,
                   TelvarGetDeviceArchiveSyncStrategyIDResponseMessage &resp)
{
    if (req.get_page_size() < 1 || req.get_page_size() > 100)
        return TelvarError::InvalidParam;
    // The session's user, whatever the request names.
    SimRowQuery query;
    query.oldestFirst = true;
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    bool ok = true;
    const SimPage<ST_MSGDeviceArchvieSyncStrategy> page = simListPage(ctx, kStrategies, query, &ok);
    if (!ok)
        return TelvarError::Failed;
    for (const ST_MSGDeviceArchvieSyncStrategy &s : page.items) {
        ST_MSGDeviceArchiveSyncStrategyName n;
        n.strategyId = s.get_strategyId();
        n.strategyName = s.get_strategyName();
        resp.strategies.push_back(n);
    }
    simAnswerPage(resp, page);
    return 0;
}

int getStrategies(SimContext &ctx, const TelvarGetDeviceArchiveSyncStrategyRequestMessage &req,
                  TelvarGetDeviceArchiveSyncStrategyResponseMessage &resp)
{
    if (req.get_strategy_ids().empty() || req.get_strategy_ids().size() > 1000)
        return TelvarError::InvalidParam;
    for (int id : req.get_strategy_ids()) {
        const SimSyncStrategy *s = ownStrategy(ctx, id);
        if (!s)
            return TelvarError::NotFound;
        resp.strategies.push_back(s->get_strategy());
        resp.strategies.back().strategyId = s->get_id();
    }
    return 0;
}

// What an add or a change brings beside the strategy: its devices checked,
// and their states written in the change's transaction, then told.
SimWith<SimSyncStrategy> withDevices(SimContext &ctx, std::vector<const TelvarDevice *> &targets,
                                     std::function<void(const SimSyncStrategy &)> done)
{
    return {[&ctx, &targets](const SimSyncStrategy &row, const SimSyncStrategy *stored) {
                return checkStrategy(ctx, row.get_strategy(), stored ? stored->get_id() : int(telvar::kUnsetInt),
                                     targets);
            },
            [&ctx, &targets](SimSyncStrategy &row, const SimSyncStrategy *) {
                row.strategy.strategyId = row.id;
                return strategies(ctx.store).update(row) && writeStates(ctx, row, targets);
            },
            [&ctx, done = std::move(done)](const SimSyncStrategy &row) {
                if (done)
                    done(row);
                tellStates(ctx, row.get_id());
            }};
}

int addStrategy(SimContext &ctx, const TelvarAddDeviceArchiveSyncStrategyRequestMessage &req,
                TelvarAddDeviceArchiveSyncStrategyResponseMessage &resp)
{
    std::vector<const TelvarDevice *> targets;
    return simAdd(ctx, kStrategies, req.get_strategy(), withDevices(ctx, targets, [&](const SimSyncStrategy &row) {
                      resp.strategy_id = row.get_id();
                      qInfo().noquote() << "sim: sync strategy" << row.get_id() << "with" << targets.size()
                                        << "devices added by" << simLogText(ctx.session.user.get_user_name());
                  }));
}

int setStrategy(SimContext &ctx, const TelvarSetDeviceArchiveSyncStrategyRequestMessage &req,
                TelvarSetDeviceArchiveSyncStrategyResponseMessage &)
{
    std::vector<const TelvarDevice *> targets;
    return simModify(ctx, kStrategies, req.get_strategy(), withDevices(ctx, targets, nullptr));
}

int delStrategies(SimContext &ctx, const TelvarDelDeviceArchiveSyncStrategyRequestMessage &req,
                  TelvarDelDeviceArchiveSyncStrategyResponseMessage &)
{
    const std::set<int> ids(req.get_strategy_ids().begin(), req.get_strategy_ids().end());
    return simRemove(ctx, kStrategies, std::vector<int>(ids.begin(), ids.end()));
}

// ---- states and failed persons --------------------------------------------------

int getSyncInfo(SimContext &ctx, const TelvarGetDeviceArchiveSyncInfoRequestMessage &req,
                TelvarGetDeviceArchiveSyncInfoResponseMessage &resp)
{
    if (!ownStrategy(ctx, req.get_strategyId()))
        return TelvarError::NotFound;
    if (req.get_page_size() < 1 || req.get_page_size() > 100)
        return TelvarError::InvalidParam;
    SimRowQuery query;
    query.collection = simcollection::kSyncState;
    query.libraries = std::vector<qint64>{req.get_strategyId()};
    query.oldestFirst = true;
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimSyncState> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (const SimSyncState &s : page.items)
        resp.infos.push_back(s.get_info());
    simAnswerPage(resp, page);
    return 0;
}

int setSyncInfo(SimContext &ctx, const TelvarSetDeviceArchiveSyncInfoRequestMessage &req,
                TelvarSetDeviceArchiveSyncInfoResponseMessage &)
{
    const SimSyncStrategy *strategy = ownStrategy(ctx, req.get_strategyId());
    if (!strategy)
        return TelvarError::NotFound;
    const int op = req.get_syncOperation();
    if (op != 1 && op != 2)
        return TelvarError::InvalidParam;
    const ST_MSGDeviceArchvieSyncInfo &asked = req.get_info();
    const TelvarDevice *device = deviceByUid(ctx.store, asked.get_deviceUid());
    if (!device)
        return TelvarError::NotFound;
    if (!SimScope(ctx).seesDevice(*device))
        return TelvarError::NoRight;
    const SimSyncState *found = nullptr;
    for (int id : statesOf(ctx.store, strategy->get_id())) {
        const SimSyncState *s = states(ctx.store).find(id);
        if (s && s->get_device_id() == device->get_id())
            found = s;
    }
    if (!found)
        return TelvarError::NotFound;
    // Sync again writes the libraries to the device once more: the edit
    // bit on each, as when the strategy was stored.
    const SimScope scope(ctx);
    for (int g : strategy->get_strategy().get_personGroupIdList())
        if ((scope.libraryRights(g) & kEditBit) == 0)
            return TelvarError::NoRight;
    SimSyncState s = *found;
    if (op == 1) {
        // A new target: recorders only, a library the recorder keeps.
        if (!isFaceRecorder(*device) || (asked.get_groupMode() != 1 && asked.get_groupMode() != 2))
            return TelvarError::InvalidParam;
        if (asked.get_groupMode() == 2) {
            if (asked.get_vecDevArchiveGroupNameList().size() != 1)
                return TelvarError::InvalidParam;
            const std::string &target = asked.get_vecDevArchiveGroupNameList().front();
            if (!recorderLibrary(ctx.store, device->get_id(), target))
                return TelvarError::NotFound;
            s.info.groupName = target;
        } else {
            s.info.groupName.clear();
        }
        s.info.groupMode = asked.get_groupMode();
        s.info.vecDevArchiveGroupNameList = asked.get_vecDevArchiveGroupNameList();
    }
    restart(ctx.store, *strategy, s);
    if (!ctx.store.transaction([&] { states(ctx.store).update(s); }))
        return TelvarError::Failed;
    tell(ctx.server, ctx.store, *device, s.info);
    Engine::of(ctx.server).wake();
    return 0;
}

int getFailArchives(SimContext &ctx, const TelvarGetDeviceArchiveSyncFailArchiveRequestMessage &req,
                    TelvarGetDeviceArchiveSyncFailArchiveResponseMessage &resp)
{
    if (!ownStrategy(ctx, req.get_strategyId()))
        return TelvarError::NotFound;
    if (req.get_page_size() < 1 || req.get_page_size() > 100)
        return TelvarError::InvalidParam;
    const TelvarDevice *device = deviceByUid(ctx.store, req.get_device_uid());
    if (!device)
        return TelvarError::NotFound;
    if (!SimScope(ctx).seesDevice(*device))
        return TelvarError::NoRight;
    SimRowQuery query;
    query.collection = simcollection::kSyncFail;
    query.channels = std::vector<QString>{failKey(req.get_strategyId(), device->get_id())};
    query.oldestFirst = true;
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimSyncFail> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (const SimSyncFail &f : page.items)
        resp.archives.push_back(f.get_record());
    simAnswerPage(resp, page);
    return 0;
}

// ---- panel persons --------------------------------------------------------------

int getPanelPersons(SimContext &ctx, const TelvarGetFacePanelArchivesRequestMessage &req,
                    TelvarGetFacePanelArchivesResponseMessage &resp)
{
    if (req.get_page_size() < 1 || req.get_page_size() > 100 || req.get_name().size() > 64
        || (req.get_gender() != telvar::kUnsetInt && req.get_gender() != 1 && req.get_gender() != 2))
        return TelvarError::InvalidParam;
    const TelvarDevice *device = nullptr;
    if (const int code = panelOf(ctx, req.get_device_info(), device))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kPanelPerson;
    query.scopes = std::vector<qint64>{device->get_id()};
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
    if (info.device_id == telvar::kUnsetInt || info.device_id <= 0)
        return TelvarError::InvalidParam;
    const TelvarDevice *device = nullptr;
    if (const int code = panelOf(ctx, info, device))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kPanelPerson;
    query.scopes = std::vector<qint64>{device->get_id()};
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
    resp.removed = int(ids.size());
    qInfo().noquote() << "sim: face panel" << device->get_id() << "reset," << ids.size() << "persons removed by"
                      << simLogText(ctx.session.user.get_user_name());
    return 0;
}

int setPace(SimContext &ctx, const TelvarSimArchiveSyncPaceRequestMessage &req, TelvarSimArchiveSyncPaceResponseMessage &)
{
    if (req.get_interval_ms() < 0 || req.get_interval_ms() > 600000 || req.get_batch_size() < 1
        || req.get_batch_size() > 10000)
        return TelvarError::InvalidParam;
    simSetArchiveSyncPace(ctx.server, req.get_interval_ms(), req.get_batch_size());
    return 0;
}

void registerHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetFacePanelArchivesRequestMessage, TelvarGetFacePanelArchivesResponseMessage>(kPage, getPanelPersons);
    r.add<TelvarSetFacePanelResetFaceArchivesRequestMessage, TelvarSetFacePanelResetFaceArchivesResponseMessage>(
            kPage, resetPanel);
    r.add<TelvarGetDeviceArchiveSyncStrategyIDRequestMessage, TelvarGetDeviceArchiveSyncStrategyIDResponseMessage>(
            kPage, getStrategyIds);
    r.add<TelvarGetDeviceArchiveSyncStrategyRequestMessage, TelvarGetDeviceArchiveSyncStrategyResponseMessage>(
            kPage, getStrategies);
    r.add<TelvarAddDeviceArchiveSyncStrategyRequestMessage, TelvarAddDeviceArchiveSyncStrategyResponseMessage>(
            kPage, addStrategy);
    r.add<TelvarSetDeviceArchiveSyncStrategyRequestMessage, TelvarSetDeviceArchiveSyncStrategyResponseMessage>(
            kPage, setStrategy);
    r.add<TelvarDelDeviceArchiveSyncStrategyRequestMessage, TelvarDelDeviceArchiveSyncStrategyResponseMessage>(
            kPage, delStrategies);
    r.add<TelvarGetDeviceArchiveSyncInfoRequestMessage, TelvarGetDeviceArchiveSyncInfoResponseMessage>(kPage,
                                                                                                         getSyncInfo);
    r.add<TelvarSetDeviceArchiveSyncInfoRequestMessage, TelvarSetDeviceArchiveSyncInfoResponseMessage>(kPage,
                                                                                                         setSyncInfo);
    r.add<TelvarGetDeviceArchiveSyncFailArchiveRequestMessage, TelvarGetDeviceArchiveSyncFailArchiveResponseMessage>(
            kPage, getFailArchives);
    r.add<TelvarSimArchiveSyncPaceRequestMessage, TelvarSimArchiveSyncPaceResponseMessage>(SimAccess::Control, setPace);
    // The panels' pictures sit with the platform's faces: a face is seen
    // with a panel person of a panel the user sees, too.
    r.addFileRule({QString::fromLatin1(kSimFaceFolder), kPage,
                   [](SimStore &store, const SimScope &scope, const QString &name) {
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

void registerCollections(SimCollectionRegistry &c)
{
    c.addKeyed<SimPanelPerson>(simcollection::kPanelPerson, 1, panelPersonKeys);
    kStrategies.registerIn(c);
    c.addKeyed<SimSyncState>(simcollection::kSyncState, 1, stateKeys);
    c.addKeyed<SimSyncFail>(simcollection::kSyncFail, 2, failKeys);
}

// ---- demo -------------------------------------------------------------------------

unsigned mixed(unsigned a, unsigned b)
{
    unsigned h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

// The demo's face panels keep 20 to 150 persons of their own, each with a
// drawn face, and one strategy of the administrator copies the visitors and
// the contractors to the office turnstiles, the lobby panel (which fills
// up), the offline dock turnstile and the gate recorder; it has run, with
// the failures such a run leaves.
void seedDemo(SimSeedPlan &plan)
{
    std::vector<TelvarDevice> &allDevices = plan.rows<TelvarDevice>(simcollection::kDevice);
    std::vector<SimPanelPerson> &panel = plan.rows<SimPanelPerson>(simcollection::kPanelPerson);
    const char *firstNames[] = {"Amir", "Bea", "Carlos", "Dina", "Emil", "Fay", "Goran", "Hui", "Ines", "Jonas",
                                "Kira", "Luca", "Mei", "Nils", "Olga", "Pavel"};
    const char *lastNames[] = {"Berg", "Costa", "Duval", "Ekström", "Fischer", "Grant", "Haas", "Ito"};
    // Drawn once: the panels' persons share 32 faces.
    std::vector<QByteArray> faces;
    for (const simface::Features &f : simface::identities(32, 20240611u))
        faces.push_back(simface::drawFace(f));
    int personId = 0;
    int fileNo = 0;
    const int counts[] = {120, 60, 20, 90, 150, 45};
    int panelNo = 0;
    std::map<int, int> ownCount;
    for (const TelvarDevice &d : allDevices) {
        if (!isFacePanel(d))
            continue;
        const int own = counts[panelNo++ % 6];
        ownCount[d.get_id()] = own;
        for (int n = 0; n < own; ++n) {
            SimPanelPerson row;
            row.id = ++personId;
            row.device_id = d.get_id();
            ST_MSGFacePanelArchive &a = row.person;
            const unsigned h = mixed(unsigned(d.get_id()), unsigned(n));
            a.name = std::string(firstNames[h % 16]) + " " + lastNames[(h >> 8) % 8];
            a.gender = 1 + int((h >> 4) % 2);
            a.birthday = QDate(1958 + int((h >> 12) % 45), 1 + int((h >> 3) % 12), 1 + int((h >> 5) % 28))
                                 .toString(QStringLiteral("yyyy-MM-dd"))
                                 .toStdString();
            a.id_card_no = QStringLiteral("PN%1").arg(700000 + d.get_id() * 1000 + n, 8, 10, QLatin1Char('0')).toStdString();
            if (h % 5 == 0)
                a.remark = "Night shift";
            a.person_uid = "panel-" + std::to_string(d.get_id()) + "-" + std::to_string(n + 1);
            const std::string file = std::string(kSimFaceFolder) + "/panel_" + std::to_string(++fileNo) + ".jpg";
            plan.addFile(QString::fromStdString(file), faces[h % faces.size()]);
            a.pictures.push_back(file);
            panel.push_back(row);
        }
    }

    // The strategy.
    auto named = [&](const char *name) -> const TelvarDevice * {
        for (const TelvarDevice &d : allDevices)
            if (d.get_device_name() == name)
                return &d;
        return nullptr;
    };
    std::vector<const TelvarDevice *> targets;
    for (const char *name : {"Office Turnstile A", "Office Turnstile B", "Lobby Temperature Panel", "Dock Turnstile",
                             "Gate Recorder"})
        if (const TelvarDevice *d = named(name))
            targets.push_back(d);
    const std::vector<int> groups{6, 9};
    std::vector<const SimAiPerson *> persons;
    std::map<int, std::string> groupNames;
    for (const TelvarArchiveGroup &g : plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup))
        groupNames[g.get_id()] = g.get_group_name();
    for (const SimAiPerson &p : plan.rows<SimAiPerson>(simcollection::kAiPerson))
        if (std::find(groups.begin(), groups.end(), p.person.get_archive_group_id()) != groups.end())
            persons.push_back(&p);
    if (targets.empty() || persons.empty())
        return;
    SimSyncStrategy strategy;
    strategy.id = 1;
    strategy.user_id = 1;
    strategy.strategy.strategyId = 1;
    strategy.strategy.syncMode = 2;
    strategy.strategy.strategyName = "Entrance panels";
    strategy.strategy.personGroupIdList = groups;
    for (const TelvarDevice *d : targets)
        strategy.strategy.deviceUidList.push_back(d->get_device_uid());
    plan.rows<SimSyncStrategy>(simcollection::kSyncStrategy).push_back(strategy);

    std::vector<SimSyncFail> &failRows = plan.rows<SimSyncFail>(simcollection::kSyncFail);
    std::vector<SimNvrPerson> &nvr = plan.rows<SimNvrPerson>(simcollection::kNvrPerson);
    std::vector<SimNvrLibrary> &nvrLibs = plan.rows<SimNvrLibrary>(simcollection::kNvrLibrary);
    int nvrPersonId = simSeedMaxId(nvr);
    int nvrLibId = simSeedMaxId(nvrLibs);
    std::string recorderType = "Staff";
    for (const SimNvrType &t : plan.rows<SimNvrType>(simcollection::kNvrType))
        if (t.get_device_id() == kSimDemoRecorderId) {
            recorderType = t.get_name();
            break;
        }
    int stateId = 0;
    for (const TelvarDevice *d : targets) {
        SimSyncState s;
        s.id = ++stateId;
        s.strategy_id = strategy.id;
        s.device_id = d->get_id();
        s.info.strategyId = strategy.id;
        s.info.deviceUid = d->get_device_uid();
        s.total = int(persons.size());
        s.failed.assign(4, 0);
        const bool recorder = isFaceRecorder(*d);
        s.info.groupMode = recorder ? 1 : telvar::kUnsetInt;
        std::map<int, int> libraryOfGroup;
        if (recorder) {
            for (int g : groups) {
                SimNvrLibrary l;
                l.id = ++nvrLibId;
                l.device_id = d->get_id();
                l.name = groupNames.count(g) ? groupNames[g] : "Group " + std::to_string(g);
                nvrLibs.push_back(l);
                libraryOfGroup[g] = l.id;
                s.info.vecDevArchiveGroupNameList.push_back(l.name);
            }
        }
        int held = ownCount[d->get_id()];
        for (const SimAiPerson *p : persons) {
            const std::string toGroup = recorder ? groupNames[p->person.get_archive_group_id()] : std::string();
            int reason = isOnline(*d) ? personFailReason(*p) : int(ReasonOffline);
            if (!reason && !recorder && held >= simPanelCapacity(d->get_device_type_id()))
                reason = ReasonFull;
            if (reason) {
                SimSyncFail f;
                f.id = int(failRows.size()) + 1;
                f.strategy_id = strategy.id;
                f.device_id = d->get_id();
                f.record.archiveId = p->get_id();
                f.record.personGroupId = p->person.get_archive_group_id();
                f.record.personName = p->person.get_name();
                f.record.deviceUid = d->get_device_uid();
                f.record.faceLibName = groupNames[p->person.get_archive_group_id()];
                f.record.syncToGroupName = toGroup;
                f.record.failReason = reason;
                failRows.push_back(f);
                ++s.failed[size_t(reason - 1)];
                continue;
            }
            ++held;
            if (recorder) {
                SimNvrPerson row;
                row.id = ++nvrPersonId;
                row.device_id = d->get_id();
                row.library_id = libraryOfGroup[p->person.get_archive_group_id()];
                row.person.lib_name = toGroup;
                row.person.person_name = p->person.get_name();
                row.person.person_no = personNoOf(*p);
                row.person.gender = std::uint8_t(p->person.get_gender() == 2 ? 2 : 1);
                row.person.birthday = birthdayOf(p->person);
                row.person.type_name = recorderType;
                row.person.pictures = p->faces;
                nvr.push_back(row);
            } else {
                SimPanelPerson row = panelCopyOf(*p, d->get_id());
                row.id = ++personId;
                panel.push_back(row);
            }
        }
        s.info.syncState = isOnline(*d) ? finalState(s.failed) : int(Offline);
        plan.rows<SimSyncState>(simcollection::kSyncState).push_back(s);
    }
}

// The persons of a library changed: every strategy that copies it runs
// again on each of its devices, as "sync again" would, so that the
// terminals follow the libraries without the operator; a removed person's
// copies leave the face panels first.
void followLibraries(SimContext &ctx, bool removed, const std::vector<SimAiPerson> &persons)
{
    std::set<int> groups;
    std::vector<qint64> removedIds;
    for (const SimAiPerson &p : persons) {
        groups.insert(p.person.get_archive_group_id());
        removedIds.push_back(p.get_id());
    }
    SimStore &store = ctx.store;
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
                if (removed && isFacePanel(*device)) {
                    SimRowQuery copies;
                    copies.collection = simcollection::kPanelPerson;
                    copies.scopes = std::vector<qint64>{device->get_id()};
                    copies.libraries = removedIds;
                    for (int copy : idsOf(store, copies))
                        panelPersons(store).remove(copy);
                }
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
    if (!told.empty())
        Engine::of(ctx.server).wake();
}

// Another area's upload to a face panel: copies of the persons put there
// (as a sync copies them, attached to the platform), its copies of the
// persons gone removed; the persons the full panel has no room for answered.
std::vector<int> writePanelPersons(SimStore &store, int deviceId, const std::vector<int> &put,
                                   const std::vector<int> &gone)
{
    std::vector<int> refused;
    const TelvarDevice *device = devices(store).find(deviceId);
    if (!device)
        return put;
    const auto &people = store.table<SimAiPerson>(simcollection::kAiPerson);
    store.transaction([&] {
        if (!gone.empty()) {
            SimRowQuery copies;
            copies.collection = simcollection::kPanelPerson;
            copies.scopes = std::vector<qint64>{deviceId};
            copies.libraries = std::vector<qint64>(gone.begin(), gone.end());
            panelPersons(store).removeAll(idsOf(store, copies));
        }
        std::map<int, int> existing;
        if (!put.empty()) {
            SimRowQuery copies;
            copies.collection = simcollection::kPanelPerson;
            copies.scopes = std::vector<qint64>{deviceId};
            copies.libraries = std::vector<qint64>(put.begin(), put.end());
            for (int id : idsOf(store, copies))
                if (const SimPanelPerson *row = panelPersons(store).find(id))
                    existing[row->get_source_id()] = id;
        }
        int count = panelCount(store, deviceId);
        const int capacity = simPanelCapacity(device->get_device_type_id());
        std::vector<SimPanelPerson> fresh;
        for (const int personId : put) {
            const SimAiPerson *p = people.find(personId);
            if (!p)
                continue;
            SimPanelPerson row = panelCopyOf(*p, deviceId);
            const auto it = existing.find(personId);
            if (it != existing.end()) {
                row.id = it->second;
                panelPersons(store).update(row);
            } else if (count < capacity) {
                fresh.push_back(row);
                ++count;
            } else {
                refused.push_back(personId);
            }
        }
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
    Engine::of(server).wake();
}

} // namespace

void simSetArchiveSyncPace(SimServer &server, int intervalMs, int batchSize)
{
    Engine::of(server).setPace(intervalMs, batchSize);
}

SimArea simArea_aisync()
{
    SimArea area{"aisync", registerHandlers, registerCollections, nullptr, seedDemo};
    area.registerCore = registerCore;
    area.start = start;
    return area;
}

// The sync engine of the face-panel and library sync area: every interval
// each device whose sync runs takes one step, its state pushed to every
// session that sees the device; and a device's run started anew.

#include "sim/handlers/aisync/aisyncparts.h"

#include "dm/devicerecords.h"
#include "message/aisyncmessages.h"
#include "sim/records/ainvrrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/handlers/orga.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"
#include "sim/store/simrowkeys.h"

#include <QtCore/QTimer>

#include <algorithm>

namespace simaisync {

// Pushes a state to every session that sees the device.
void tell(SimServer &server, SimStore &store, const TelvarDevice &device, const ST_MSGDeviceArchvieSyncInfo &info)
{
    TelvarSyncDeviceArchiveStateNotificationMessage notice;
    notice.info = info;
    const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(device.get_group_id());
    for (const std::string &name : SimScope::whoSees(store, group))
        server.broadcast(notice, QString::fromStdString(name));
}

namespace {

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
        f.record = failRecordOf(p, device, groupNameOf(store, p.person.get_archive_group_id()).toStdString(), toGroup,
                                reason);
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
        std::vector<int> sources;
        for (const SimAiPerson *p : batch)
            sources.push_back(p->get_id());
        const std::map<int, int> existing = panelCopiesOf(store, device.get_id(), sources);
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
            SimNvrPerson row = recorderCopyOf(*p, device.get_id(), library->get_id(), library->get_name(), type);
            row.id = existing ? existing : telvar::kUnsetInt;
            if (existing)
                people.update(row);
            else if (people.insert(row) > 0)
                ++count;
        }
    }
};

} // namespace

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

void wakeEngine(SimServer &server)
{
    Engine::of(server).wake();
}

void setEnginePace(SimServer &server, int intervalMs, int batchSize)
{
    Engine::of(server).setPace(intervalMs, batchSize);
}

} // namespace simaisync

// The sync strategies of the face-panel and library sync area: a user's
// own strategies (another user's id reads as unknown, NotFound), their
// devices' states and the persons that failed. A strategy names face
// libraries its owner may read and edit and devices the owner sees, each a
// face panel or a recorder with face analysis, usable (not in state 3 or
// 14) and in no other strategy.

#include "sim/handlers/aisync/aisyncparts.h"

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/aisyncmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <functional>
#include <set>

namespace simaisync {

namespace {

constexpr int kMaxNameLength = 32;
constexpr int kMaxDevices = 256;
constexpr int kMaxGroups = 1000;
constexpr int kMaxStrategiesPerUser = 200;

// A strategy is its owner's and is found by each device it names.
SimRowKeys strategyKeys(const SimSyncStrategy &row)
{
    SimRowKeys keys;
    keys.flag = row.get_user_id();
    for (const std::string &uid : row.strategy.get_deviceUidList())
        keys.tags.push_back(deviceTag(uid));
    return keys;
}

// The session's own strategy of that id, or null (another user's reads as
// unknown).
const SimSyncStrategy *ownStrategy(SimContext &ctx, int id)
{
    const SimSyncStrategy *s = strategies(ctx.store).find(id);
    return s && s->get_user_id() == ctx.session.user.get_id() ? s : nullptr;
}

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
    wakeEngine(ctx.server);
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
    wakeEngine(ctx.server);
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
} // namespace

void registerStrategyHandlers(SimHandlerRegistry &r)
{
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
}

void registerStrategyCollection(SimCollectionRegistry &c)
{
    kStrategies.registerIn(c);
}

} // namespace simaisync

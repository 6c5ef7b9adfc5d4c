// The temporary library of strangers. The platform fills it from the face
// snapshots its analysis servers took that matched no library person: the
// snapshots of one face (features alike) on one analysis server make one
// stranger, with how often it occurred, when last, the channels that saw it
// and its face pictures. Each stranger is a person of the temporary library
// (the one archive-id space of persons and strangers), with its figures in
// a row of the same id beside it. The library catches up with the snapshots
// taken since it last looked whenever it is asked, while collecting is on.

#include "sim/handlers/ai/aiparts.h"
#include "sim/handlers/ai/strangers.h"

#include "dm/airecords.h"
#include "dm/pageids.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "dm/telvarregister.h"
#include "sim/handlers/device/device.h"
#include "sim/records/snaprecords.h"
#include "sim/faceengine.h"
#include "sim/simfilerules.h"
#include "sim/simhandlers.h"
#include "sim/simpicture.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <limits>
#include <set>

TELVAR_REGISTER_RECORDS(SimStranger, SimTempLibState)

namespace {

using namespace simai;

constexpr int kView = 8;
constexpr int kStateId = 1;
// Two snapshots of one face score above this with each other.
constexpr double kSameFace = 90.0;
constexpr int kMaxPictures = 5;
constexpr char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

SimTable<SimStranger> &strangers(SimStore &store)
{
    return store.table<SimStranger>(simcollection::kStranger);
}

SimTempLibState stateOf(SimStore &store)
{
    const SimTempLibState *s = store.table<SimTempLibState>(simcollection::kTempLibState).find(kStateId);
    if (s)
        return *s;
    SimTempLibState fresh;
    fresh.id = kStateId;
    return fresh;
}

bool keepState(SimStore &store, SimTempLibState state)
{
    state.id = kStateId;
    return store.table<SimTempLibState>(simcollection::kTempLibState).put(state);
}

// Newest occurrence first; the channel that saw it last; the occurrences.
SimRowKeys strangerKeys(const SimStranger &s)
{
    SimRowKeys keys;
    const TempGroupInfo &info = s.get_info();
    keys.time = QString::fromStdString(info.get_last_occur_time()) + QLatin1Char('\x01')
                + QStringLiteral("%1").arg(quint32(std::numeric_limits<int>::max() - s.get_id()), 10, 10,
                                           QLatin1Char('0'));
    keys.channel = QString::fromStdString(s.get_last_channel());
    keys.status = std::min(info.get_occurs(), kSimMaxStrangerOccurs);
    keys.library = kSimTempLibraryId;
    return keys;
}

// The stranger's face, drawn from the features of the snapshot that gives
// its picture (so that a face search by it finds the stranger's snapshots).
std::string pictureName(int strangerId, int snapId)
{
    return QStringLiteral("%1/%2-%3.jpg").arg(QLatin1String(kSimStrangerFolder)).arg(strangerId).arg(snapId).toStdString();
}

double cosineScore(const std::vector<double> &a, const std::vector<double> &b)
{
    if (a.size() != b.size() || a.size() != size_t(simface::kFeatures))
        return 0.0;
    simface::Features x;
    simface::Features y;
    std::copy(a.begin(), a.end(), x.begin());
    std::copy(b.begin(), b.end(), y.begin());
    return simface::similarity(x, y);
}

QString strangerName(const SimTempLibState &state, const std::string &firstTime, int number)
{
    const QDateTime t = QDateTime::fromString(QString::fromStdString(firstTime), QLatin1String(kTimeFormat));
    switch (state.get_name_rule()) {
    case 1:
        return QStringLiteral("Stranger_%1_%2").arg(t.toString(QStringLiteral("MMdd"))).arg(number);
    case 3:
        return QString::number(number);
    default:
        return QStringLiteral("Stranger_%1").arg(number);
    }
}

int keepDays(int code)
{
    return code == 1 ? 1 : code == 3 ? 31 : 7;
}

// One unmatched snapshot into the library: the stranger of that face on
// that analysis server, or a new one.
bool noteSnapshot(SimStore &store, SimTempLibState &state, std::vector<SimStranger> &known, const SimFaceSnap &snap)
{
    const TelvarSearchSnapFaceInfo &info = snap.get_info();
    SimStranger *same = nullptr;
    for (SimStranger &s : known) {
        if (s.get_iau_uid() == info.get_iau_uid() && cosineScore(s.get_features(), snap.get_features()) >= kSameFace) {
            same = &s;
            break;
        }
    }
    if (!same) {
        SimAiPerson person;
        person.person.name = strangerName(state, info.get_snap_time(), state.get_counter() + 1).toStdString();
        person.person.archive_group_id = kSimTempLibraryId;
        person.person.gender = 1;
        if (persons(store).insert(person) <= 0)
            return false;
        state.counter = state.get_counter() + 1;
        SimStranger s;
        s.id = person.get_id();
        s.iau_uid = info.get_iau_uid();
        s.features = snap.get_features();
        s.info.id = person.get_id();
        s.info.group_id = kSimTempLibraryId;
        s.info.name = person.person.get_name();
        known.push_back(s);
        // Its person shows the stranger's face too.
        person.faces = {pictureName(s.id, snap.get_id())};
        persons(store).update(person);
        same = &known.back();
    }
    TempGroupInfo &t = same->info;
    t.occurs = t.get_occurs() + 1;
    if (std::find(t.channel_uids.begin(), t.channel_uids.end(), info.get_channel_uid()) == t.channel_uids.end())
        t.channel_uids.push_back(info.get_channel_uid());
    // The stranger's picture: its first snapshot's, or its newest's.
    if (t.pictures.empty() || (state.get_photo() == 2 && info.get_snap_time() >= t.get_last_occur_time())) {
        t.pictures.clear();
        t.pictures[info.get_iau_uid()] = {pictureName(same->get_id(), snap.get_id())};
        same->features = snap.get_features();
    }
    if (info.get_snap_time() >= t.get_last_occur_time()) {
        t.last_occur_time = info.get_snap_time();
        same->last_channel = info.get_channel_uid();
    }
    return true;
}

// The snapshots taken since the library last looked (ids above the one it
// reached), within the keep time; strangers not seen within it go.
bool catchUp(SimStore &store)
{
    SimTempLibState state = stateOf(store);
    const auto &snaps = store.table<SimFaceSnap>(simcollection::kFaceSnap);
    std::vector<int> ids;
    snaps.forEachAbove(state.get_synced_snap(), [&](const SimFaceSnap &snap) { ids.push_back(snap.get_id()); });
    const QString cutoff =
            QDateTime::currentDateTime().addDays(-keepDays(state.get_save_time())).toString(QLatin1String(kTimeFormat));
    if (!ids.empty()) {
        std::vector<SimStranger> known;
        if (state.get_enable() == 1) {
            known = strangers(store).all();
            for (int id : ids) {
                const SimFaceSnap *snap = snaps.find(id);
                if (!snap || snap->get_info().get_archive().get_id() > 0 || snap->get_info().get_face_url().empty()
                    || QString::fromStdString(snap->get_info().get_snap_time()) < cutoff)
                    continue;
                noteSnapshot(store, state, known, *snap);
            }
            for (const SimStranger &s : known) {
                const SimStranger *stored = strangers(store).find(s.get_id());
                if (!stored) {
                    SimStranger row = s;
                    strangers(store).insert(row);
                } else if (!(*stored == s)) {
                    strangers(store).update(s);
                }
            }
        }
        state.synced_snap = ids.back();
        if (!keepState(store, state))
            return false;
    }
    // Strangers last seen before the keep time.
    SimRowQuery old;
    old.collection = simcollection::kStranger;
    old.timeTo = cutoff;
    const SimIdPage gone = store.queryPage(old);
    return gone.ok && (gone.ids.empty() || simRemoveStrangers(store, gone.ids));
}

bool ownUser(const SimContext &ctx, int userId)
{
    return userId == telvar::kUnsetInt || userId == ctx.session.user.get_id() || ctx.session.isAdmin();
}

bool mayOnLibrary(SimContext &ctx, int bit)
{
    return (SimScope(ctx).libraryRights(kSimTempLibraryId) & bit) != 0;
}

// Collecting and its settings hold for the whole platform: changed only by
// a user who sees all of it.
bool mayOnPlatform(SimContext &ctx, int bit)
{
    return SimScope(ctx).seesEverything() && mayOnLibrary(ctx, bit);
}

// Whether the scope sees the stranger: the camera of its last occurrence.
bool seesStranger(const SimScope &scope, const SimStranger &s)
{
    return scope.seesEverything() || scope.channel(s.get_last_channel()) == 0;
}

int getStrangers(SimContext &ctx, const TelvarGetTemporaryGroupInfoRequestMessage &req,
                 TelvarGetTemporaryGroupInfoResponseMessage &resp)
{
    if (!ownUser(ctx, req.get_user_id()))
        return TelvarError::NoRight;
    if (!mayOnLibrary(ctx, kView))
        return TelvarError::NoRight;
    const ST_TempGroupRetrievalParam &p = req.get_retrieval_param();
    if (!simPageInBounds(req.get_page_no(), req.get_page_size(), kMaxPageSize) || p.get_min_occurs() < 0
        || p.get_channel_uids().size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    if (!catchUp(ctx.store))
        return TelvarError::Failed;
    const SimTempLibState state = stateOf(ctx.store);
    SimRowQuery query;
    query.collection = simcollection::kStranger;
    if (p.get_query_kind() == 2) {
        const QDateTime from = QDateTime::fromString(QString::fromStdString(p.get_start_time()), QLatin1String(kTimeFormat));
        const QDateTime to = QDateTime::fromString(QString::fromStdString(p.get_end_time()), QLatin1String(kTimeFormat));
        if (!from.isValid() || !to.isValid() || to < from)
            return TelvarError::InvalidParam;
        query.timeFrom = QString::fromStdString(p.get_start_time()) + QLatin1Char('\x01');
        query.timeTo = QString::fromStdString(p.get_end_time()) + QLatin1Char('\x01') + QLatin1Char('~');
    }
    // Strangers last seen on one of the channels, of those the session sees.
    const SimScope scope(ctx);
    if (!p.get_channel_uids().empty()) {
        std::vector<QString> uids;
        for (const std::string &uid : p.get_channel_uids()) {
            if (scope.seesEverything() || scope.channel(uid) == 0)
                uids.push_back(QString::fromStdString(uid));
        }
        query.channels = std::move(uids);
    } else {
        query.channels = simSeenChannelUids(scope);
    }
    if (p.get_min_occurs() > 1) {
        std::vector<qint64> counts;
        for (int n = std::min(p.get_min_occurs(), kSimMaxStrangerOccurs); n <= kSimMaxStrangerOccurs; ++n)
            counts.push_back(n);
        query.statuses = std::move(counts);
    }
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimStranger> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (const SimStranger &s : page.items) {
        TempGroupInfo info = s.get_info();
        info.id = s.get_id();
        // The cameras that saw it, of those the session sees.
        if (!scope.seesEverything()) {
            std::vector<std::string> seen;
            for (const std::string &uid : info.get_channel_uids()) {
                if (scope.channel(uid) == 0)
                    seen.push_back(uid);
            }
            info.set_channel_uids(seen);
        }
        resp.temp_groups.push_back(info);
    }
    resp.enable = state.get_enable();
    simAnswerPage(resp, page);
    return 0;
}

int setEnable(SimContext &ctx, const TelvarSetTemporaryGroupInfoRequestMessage &req,
              TelvarSetTemporaryGroupInfoResponseMessage &)
{
    if (!ownUser(ctx, req.get_user_id()) || !mayOnPlatform(ctx, kEdit))
        return TelvarError::NoRight;
    if (req.get_enable() != 0 && req.get_enable() != 1)
        return TelvarError::InvalidParam;
    // What was taken while collecting was off is not collected afterwards.
    if (!catchUp(ctx.store))
        return TelvarError::Failed;
    SimTempLibState state = stateOf(ctx.store);
    state.enable = req.get_enable();
    if (!keepState(ctx.store, state))
        return TelvarError::Failed;
    audit(ctx, req.get_enable() ? "strangers collected" : "strangers not collected", kSimTempLibraryId);
    return 0;
}

int deleteStrangers(SimContext &ctx, const TelvarDelTemporaryGroupRequestMessage &req,
                    TelvarDelTemporaryGroupResponseMessage &)
{
    if (!mayOnLibrary(ctx, kDelete))
        return TelvarError::NoRight;
    const std::vector<int> &ids = req.get_obj_archive_ids();
    if (ids.empty() || ids.size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    for (int id : ids) {
        const SimStranger *s = strangers(ctx.store).find(id);
        if (!s || !seesStranger(scope, *s))
            return TelvarError::NotFound;
    }
    if (!simRemoveStrangers(ctx.store, ids))
        return TelvarError::Failed;
    for (int id : ids)
        audit(ctx, "delete stranger", id);
    return 0;
}

int getConfig(SimContext &ctx, const TelvarGetTemporaryGroupConfigRequestMessage &req,
              TelvarGetTemporaryGroupConfigResponseMessage &resp)
{
    if (!ownUser(ctx, req.get_user_id()) || !mayOnLibrary(ctx, kView))
        return TelvarError::NoRight;
    const SimTempLibState state = stateOf(ctx.store);
    resp.save_time = state.get_save_time();
    resp.photo = state.get_photo();
    resp.name_rule = state.get_name_rule();
    return 0;
}

int setConfig(SimContext &ctx, const TelvarSetTemporaryGroupConfigRequestMessage &req,
              TelvarSetTemporaryGroupConfigResponseMessage &)
{
    if (!mayOnPlatform(ctx, kEdit))
        return TelvarError::NoRight;
    if (req.get_config_id() != telvar::kUnsetInt || req.get_group_kind() != 1 || req.get_apply_scope() != 1
        || req.get_reserved() != 0 || req.get_save_time() < 1 || req.get_save_time() > 3 || req.get_photo() < 1
        || req.get_photo() > 2 || req.get_name_rule() < 1 || req.get_name_rule() > 3)
        return TelvarError::InvalidParam;
    SimTempLibState state = stateOf(ctx.store);
    state.save_time = req.get_save_time();
    state.photo = req.get_photo();
    state.name_rule = req.get_name_rule();
    if (!keepState(ctx.store, state))
        return TelvarError::Failed;
    audit(ctx, "stranger settings", kSimTempLibraryId);
    return 0;
}

} // namespace

bool simRemoveStrangers(SimStore &store, const std::vector<int> &ids)
{
    bool ok = true;
    for (int id : ids) {
        if (strangers(store).find(id))
            ok = strangers(store).remove(id) && ok;
        const SimAiPerson *p = persons(store).find(id);
        if (p && p->person.get_archive_group_id() == kSimTempLibraryId)
            ok = persons(store).remove(id) && ok;
    }
    return ok;
}

const SimStranger *simStrangerOfPicture(SimStore &store, const SimScope *scope, const QString &name)
{
    // "strangers/<id>-<snapshot>.jpg": found by the id.
    const QString prefix = QLatin1String(kSimStrangerFolder) + QLatin1Char('/');
    if (!name.startsWith(prefix) || (scope && !(scope->libraryRights(kSimTempLibraryId) & kView)))
        return nullptr;
    bool ok = false;
    const int id = name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toInt(&ok);
    const SimStranger *s = ok ? strangers(store).find(id) : nullptr;
    if (!s || (scope && !seesStranger(*scope, *s)))
        return nullptr;
    for (const auto &server : s->get_info().get_pictures())
        for (const std::string &p : server.second)
            if (p == name.toStdString())
                return s;
    return nullptr;
}

namespace simai {

void registerStrangerHandlers(SimHandlerRegistry &r)
{
    const SimRight page{SimAccess::SignedIn, FunctionFaceLibManage};
    // The monitoring screen lists the day's strangers too; either page
    // still needs the library's view bit.
    const SimRight list{SimAccess::SignedIn, {FunctionFaceLibManage, FunctionIntegratedMonitoring}};
    r.add<TelvarGetTemporaryGroupInfoRequestMessage, TelvarGetTemporaryGroupInfoResponseMessage>(list, getStrangers);
    r.add<TelvarSetTemporaryGroupInfoRequestMessage, TelvarSetTemporaryGroupInfoResponseMessage>(page, setEnable);
    r.add<TelvarDelTemporaryGroupRequestMessage, TelvarDelTemporaryGroupResponseMessage>(page, deleteStrangers);
    r.add<TelvarGetTemporaryGroupConfigRequestMessage, TelvarGetTemporaryGroupConfigResponseMessage>(page, getConfig);
    r.add<TelvarSetTemporaryGroupConfigRequestMessage, TelvarSetTemporaryGroupConfigResponseMessage>(page, setConfig);
    // A stranger's face: read on its page, and by the face search it starts.
    const SimRight read{SimAccess::SignedIn, {FunctionFaceLibManage, FunctionFaceSearch, FunctionIntegratedMonitoring}};
    SimFileRule faces{QLatin1String(kSimStrangerFolder), read,
                   [](SimStore &store, const SimScope &scope, const QString &name) {
                       return simStrangerOfPicture(store, &scope, name) != nullptr;
                   },
                   QString(), [](SimStore &store, const QString &name) {
                       const SimStranger *s = simStrangerOfPicture(store, nullptr, name);
                       if (!s || s->get_features().size() != size_t(simface::kFeatures))
                           return QByteArray();
                       simface::Features f;
                       std::copy(s->get_features().begin(), s->get_features().end(), f.begin());
                       return simface::drawFace(f);
                   }};
    faces.maxPicture = kSimMaxFacePicture;
    r.addFileRule(std::move(faces));
}

void registerStrangerCollections(SimCollectionRegistry &collections)
{
    collections.addKeyed<SimStranger>(simcollection::kStranger, 1, strangerKeys);
    collections.add<SimTempLibState>(simcollection::kTempLibState);
}

} // namespace simai

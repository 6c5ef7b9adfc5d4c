// The snapshot area (../snap.h): faces taken by the analysis servers'
// cameras, keyed for the searches from the first row; the search by
// conditions (central server, one page), the search by picture (one analysis
// server, hits pushed in batches), its stop, and a scene's faces. The demo's
// faces are seed.cpp's.

#include "sim/simseeddraw.h"
#include "sim/handlers/snap.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aipersonrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/records/snaprecords.h"
#include "sim/records/structsnaprecords.h"
#include "sim/records/serverrecords.h"
#include "sim/faceengine.h"
#include "sim/handlers/snap/snapparts.h"
#include "sim/records/thermalrecords.h"
#include "sim/simarea.h"
#include "sim/simfaults.h"
#include "sim/simfilerules.h"
#include "sim/simpicture.h"
#include "sim/simfiles.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRect>
#include <QtCore/QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <unistd.h>

TELVAR_REGISTER_RECORDS(SimFaceSnap)

namespace {

// Joins a snapshot's time and its id: below every character of a time, so
// that the key orders by time first, newest first, ties in the order taken.
constexpr char kTimeEnd = '\x01';
constexpr int kMaxChannels = 4096;
constexpr int kMaxPersons = 10000;
constexpr int kMaxUidLength = 128;
constexpr int kMaxUrlLength = 256;
// A search by picture answers the best hits only, in batches.
constexpr int kMaxHits = 5000;
constexpr int kBatch = 20;
constexpr qint64 kMaxSampleBytes = 10 * 1024 * 1024;
// Temperatures are keyed in tenths of a degree, 0 to 100 degrees.
constexpr int kMaxTenths = 1000;
constexpr int kAnalysisServer = 5;

// The pages that show snapshots read them; only the search page searches.
const SimRight kSearch{SimAccess::SignedIn, FunctionFaceSearch};
// The search by conditions also fills the face-recognition live view with
// the day's earlier faces; the search by picture stays the search page's.
// Their pictures are read by the pages that show snapshots.
const SimRight kSearchOrLive{SimAccess::SignedIn, {FunctionFaceSearch, FunctionFaceRecognition}};
const SimRight kReadSnaps{SimAccess::SignedIn,
                          {FunctionFaceSearch, FunctionCompareSearch, FunctionFaceRecognition, FunctionPersonFielded,
                           FunctionPersonCarSearch}};
// The monitoring screen shows the live faces' snapshots as well.
const SimRight kReadSnapPictures{SimAccess::SignedIn,
                                 {FunctionFaceSearch, FunctionCompareSearch, FunctionFaceRecognition,
                                  FunctionPersonFielded, FunctionPersonCarSearch, FunctionIntegratedMonitoring}};

int tenths(double temperature)
{
    return std::clamp(int(std::lround(temperature * 10.0)), 0, kMaxTenths);
}

using simsnap::sampleFeatures;

bool matched(const TelvarSearchSnapFaceInfo &info)
{
    return info.get_archive().get_id() > 0;
}

// Time, camera, device (who sees it), matched or a stranger (status), the
// matched person (library), the analysis server (second library), the
// temperature in tenths (flag), and the face's and scene's pictures (texts).
SimRowKeys snapKeys(const SimFaceSnap &s)
{
    const TelvarSearchSnapFaceInfo &info = s.get_info();
    SimRowKeys keys;
    keys.time = simTimeIdKey(info.get_snap_time(), s.get_id());
    keys.channel = QString::fromStdString(info.get_channel_uid());
    keys.scope = s.get_device_id();
    keys.status = matched(info) ? 1 : 2;
    if (matched(info))
        keys.library = info.get_archive().get_id();
    keys.flag = tenths(info.get_temperature());
    // The analysis server that took it, which the searches by picture and by
    // attributes narrow to.
    if (s.get_iau_id() > 0)
        keys.otherLibrary = s.get_iau_id();
    // The matched library (type) and the texts: the face's and the scene's
    // pictures followed by what the comparison records filter on.
    simsnap::compareKeys(s, keys);
    // What the screening's daily totals count: a measured face's temperature
    // state, and whether it wore no mask.
    simScreeningTags(info.get_temperature() > 0.0, info.get_snap_time(), s.get_device_id(), info.get_temperature_level(),
                     info.get_mask(), keys);
    return keys;
}

bool temperatureSet(double t)
{
    return t > -1000.0;
}

// The conditions every search shares: a time range that parses and does not
// end before it begins, bounds in order, a similarity in 0..100, at least one
// camera, bounded lists. 0 or InvalidParam.
int checkConditions(const TelvarSearchSnapFaceRequestMessage &req, bool byPicture)
{
    const QDateTime from = QDateTime::fromString(QString::fromStdString(req.get_start_time()), simsnap::kTimeFormat);
    const QDateTime to = QDateTime::fromString(QString::fromStdString(req.get_end_time()), simsnap::kTimeFormat);
    if (!from.isValid() || !to.isValid() || to < from)
        return TelvarError::InvalidParam;
    const double low = req.get_low_temperature(), high = req.get_high_temperature();
    if (!std::isfinite(low) || !std::isfinite(high)
        || (temperatureSet(low) && temperatureSet(high) && low > high))
        return TelvarError::InvalidParam;
    if (req.get_channel_uids().empty() || req.get_channel_uids().size() > size_t(kMaxChannels)
        || req.get_archive_ids().size() > size_t(kMaxPersons))
        return TelvarError::InvalidParam;
    for (const std::string &uid : req.get_channel_uids())
        if (uid.empty() || uid.size() > size_t(kMaxUidLength))
            return TelvarError::InvalidParam;
    const int similarity = req.get_similarity();
    if (byPicture ? (similarity < 0 || similarity > 100)
                  : (similarity != telvar::kUnsetInt && (similarity < 0 || similarity > 100)))
        return TelvarError::InvalidParam;
    if (!byPicture && req.get_compare_result() != 1 && req.get_compare_result() != 2 && req.get_compare_result() != 3)
        return TelvarError::InvalidParam;
    return 0;
}

// The query of the request's conditions over the snapshots the session
// sees: the cameras named that it sees (others are left out, whatever the
// request names), the time range, the temperature bounds.
SimRowQuery conditionQuery(SimContext &ctx, const TelvarSearchSnapFaceRequestMessage &req)
{
    const SimScope scope(ctx);
    SimRowQuery query;
    query.collection = simcollection::kFaceSnap;
    std::set<QString> seen;
    for (const std::string &uid : req.get_channel_uids())
        if (scope.channel(uid) == 0)
            seen.insert(QString::fromStdString(uid));
    query.channels = std::vector<QString>(seen.begin(), seen.end());
    query.scopes = simSeenDeviceIds(scope);
    query.timeFrom = QString::fromStdString(req.get_start_time()) + QLatin1Char(kTimeEnd);
    query.timeTo = QString::fromStdString(req.get_end_time()) + QLatin1Char(kTimeEnd) + QLatin1Char('~');
    const double low = req.get_low_temperature(), high = req.get_high_temperature();
    if (temperatureSet(low) || temperatureSet(high)) {
        const int from = temperatureSet(low) ? std::clamp(int(std::ceil(low * 10.0 - 1e-6)), 0, kMaxTenths + 1) : 0;
        const int to = temperatureSet(high) ? std::clamp(int(std::floor(high * 10.0 + 1e-6)), -1, kMaxTenths)
                                            : kMaxTenths;
        std::vector<qint64> values;
        for (int t = from; t <= to; ++t)
            values.push_back(t);
        query.flags = std::move(values);
    }
    return query;
}

int searchByConditions(SimContext &ctx, const TelvarSearchSnapFaceRequestMessage &req,
                       TelvarSearchSnapFaceResponseMessage &resp)
{
    SimRowQuery query = conditionQuery(ctx, req);
    if (!req.get_archive_ids().empty()) {
        query.libraries = std::vector<qint64>(req.get_archive_ids().begin(), req.get_archive_ids().end());
    } else if (req.get_compare_result() != 3) {
        query.statuses = std::vector<qint64>{req.get_compare_result()};
    }
    query.pageNo = std::max(1, req.get_page_no());
    query.pageSize = std::clamp(req.get_page_size(), 1, 1000);
    SimPage<SimFaceSnap> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    TelvarSearchSnapFaceInfoList faces;
    faces.reserve(page.items.size());
    // Each hit carries its snapshot's id: snapshots of one scene share pictures.
    const auto &persons = ctx.store.table<SimAiPerson>(simcollection::kAiPerson);
    for (const SimFaceSnap &s : page.items) {
        faces.push_back(s.get_info());
        faces.back().id = s.get_id();
        // The matched person's own picture, for the views that show both.
        if (matched(s.get_info()))
            if (const SimAiPerson *p = persons.find(s.get_info().get_archive().get_id()))
                if (!p->get_faces().empty())
                    faces.back().archive_url = p->get_faces().front();
    }
    resp.set_faces(faces);
    resp.page_no = query.pageNo;
    resp.page_size = query.pageSize;
    resp.page_count = page.pageCount;
    resp.total_count = page.totalCount;
    return 0;
}

// The analysis server of uid; null for anything else.
const TelvarServer *analysisServer(SimStore &store, const std::string &uid)
{
    return store.table<TelvarServer>(simcollection::kServer).findFirst([&](const TelvarServer &s) {
        return s.get_server_type_code() == kAnalysisServer && s.get_server_uid() == uid;
    });
}

std::atomic<int> g_searchIds{0};

// One analysis server's part of a search by picture: its cameras' faces
// within the conditions scored against the sample; the hit count answered,
// the hits pushed best first in batches, the last marked end with the total.
int searchByPicture(SimContext &ctx, const TelvarSearchSnapFaceRequestMessage &req,
                    TelvarSearchSnapFaceResponseMessage &resp)
{
    const TelvarServer *server = analysisServer(ctx.store, req.get_iau_uid());
    if (!server)
        return TelvarError::NotFound;
    // Tests fail one analysis server alone: a fault under the class and the
    // server's uid ("TelvarSearchSnapFaceRequestMessage@iau-2") refuses with
    // its code, or (a dropped reply) answers the count and never sends the
    // server's batches, as a server that stalls after answering.
    const SimFault fault = ctx.server.faults().take(QByteArray(TelvarSearchSnapFaceRequestMessage::staticFieldTable().className())
                                                    + '@' + QByteArray::fromStdString(req.get_iau_uid()));
    if (fault.kind == SimFault::ErrorCode)
        return fault.value;
    const bool stalled = fault.kind == SimFault::DropReply;
    simface::Features sample;
    if (const int code = sampleFeatures(ctx, req.get_face_url(), &sample))
        return code;
    SimRowQuery query = conditionQuery(ctx, req);
    query.otherLibraries = std::vector<qint64>{server->get_id()};
    const SimIdPage ids = ctx.store.queryPage(query);
    if (!ids.ok)
        return TelvarError::Failed;
    struct Hit
    {
        double score;
        const SimFaceSnap *snap;
    };
    std::vector<Hit> hits;
    const auto &table = simsnap::snaps(ctx.store);
    const double threshold = req.get_similarity();
    for (const int id : ids.ids) {
        const SimFaceSnap *s = table.find(id);
        if (!s || s->get_features().size() != size_t(simface::kFeatures))
            continue;
        simface::Features f;
        std::copy(s->get_features().begin(), s->get_features().end(), f.begin());
        const double score = simface::similarity(sample, f);
        if (score >= threshold)
            hits.push_back({score, s});
    }
    // Best first; of equal scores the newest (the index's order) first.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.score > b.score; });
    if (hits.size() > size_t(kMaxHits))
        hits.resize(size_t(kMaxHits));
    const int searchId = ++g_searchIds;
    const int total = int(hits.size());
    resp.total_count = total;
    resp.search_id = searchId;
    if (stalled)
        return 0;
    size_t at = 0;
    do {
        auto notice = std::make_shared<TelvarSearchSnapFaceNotifyMessage>();
        notice->iau_uid = req.get_iau_uid();
        notice->search_id = searchId;
        const size_t end = std::min(hits.size(), at + size_t(kBatch));
        for (; at < end; ++at) {
            TelvarSearchSnapFaceInfo info = hits[at].snap->get_info();
            info.id = hits[at].snap->get_id();
            info.similarity = hits[at].score;
            notice->faces.push_back(info);
        }
        if (at >= hits.size()) {
            notice->end = 1;
            notice->total = total;
        }
        ctx.pushAfter(notice);
    } while (at < hits.size());
    return 0;
}

int search(SimContext &ctx, const TelvarSearchSnapFaceRequestMessage &req, TelvarSearchSnapFaceResponseMessage &resp)
{
    const bool byPicture = !req.get_iau_uid().empty();
    if (req.get_iau_uid().size() > size_t(kMaxUidLength))
        return TelvarError::InvalidParam;
    if (const int code = checkConditions(req, byPicture))
        return code;
    if (byPicture && !simSessionMayOpen(ctx.store, ctx.session, FunctionFaceSearch))
        return TelvarError::NoRight;
    return byPicture ? searchByPicture(ctx, req, resp) : searchByConditions(ctx, req, resp);
}

// The hits of a search are pushed with its answer, so nothing of it runs
// on; the stop names a server and answers what it ended.
int stopSearch(SimContext &ctx, const TelvarStopSearchSnapFaceRequestMessage &req,
               TelvarStopSearchSnapFaceResponseMessage &resp)
{
    if (req.get_iau_uid().size() > size_t(kMaxUidLength) || !analysisServer(ctx.store, req.get_iau_uid()))
        return TelvarError::NotFound;
    resp.stopped = 0;
    return 0;
}

// The first snapshot the scope sees whose face (or, with scene, scene)
// picture is name; null when none.
const SimFaceSnap *seenSnapOf(SimStore &store, const SimScope &scope, const QString &name, bool scene)
{
    if (name.isEmpty() || name.size() > kMaxUrlLength)
        return nullptr;
    SimRowQuery query;
    query.collection = simcollection::kFaceSnap;
    query.scopes = simSeenDeviceIds(scope);
    (scene ? query.otherTextContains : query.textContains) = name;
    query.pageSize = 1;
    const SimIdPage page = store.queryPage(query);
    if (!page.ok || page.ids.empty())
        return nullptr;
    const SimFaceSnap *s = simsnap::snaps(store).find(page.ids.front());
    if (!s)
        return nullptr;
    const std::string &stored = scene ? s->get_info().get_scene_url() : s->get_info().get_face_url();
    return QString::fromStdString(stored) == name ? s : nullptr;
}

// A structured snapshot's scene with its one target boxed.
int structuredDetail(SimStore &store, const SimScope &scope, const std::string &cardUrl,
                     TelvarGetDetailImageInfoResponseMessage &resp)
{
    const SimStructSnap *s = simStructSnapOfPicture(store, &scope, QString::fromStdString(cardUrl));
    if (!s)
        return TelvarError::NotFound;
    const TelvarSnapRetrieval &info = s->get_info();
    resp.scene_url = simStructSnapPicture(*s, false);
    TelvarSearchSnapFaceInfo target;
    target.id = s->get_id();
    target.iau_uid = info.get_iau_uid();
    target.face_url = simStructSnapPicture(*s, true);
    target.scene_url = resp.scene_url;
    target.channel_uid = info.get_channel_uid();
    target.snap_time = info.get_snap_time();
    target.face_x = info.get_target_x();
    target.face_y = info.get_target_y();
    target.face_width = info.get_target_width();
    target.face_height = info.get_target_height();
    resp.faces.push_back(target);
    return 0;
}

// A structured snapshot's scene by its own path (the plate viewer of the
// plate and the person and vehicle searches): its target's box.
int structuredSceneDetail(SimContext &ctx, const QString &sceneUrl, TelvarGetDetailImageInfoResponseMessage &resp)
{
    if (!simSessionMayOpen(ctx.store, ctx.session, FunctionPlateSearch)
        && !simSessionMayOpen(ctx.store, ctx.session, FunctionPersonCarSearch))
        return TelvarError::NoRight;
    const SimScope scope(ctx);
    bool card = true;
    const SimStructSnap *s = simStructSnapOfPicture(ctx.store, &scope, sceneUrl, &card);
    if (!s || card)
        return TelvarError::NotFound;
    const TelvarSnapRetrieval &info = s->get_info();
    resp.scene_url = simStructSnapPicture(*s, false);
    resp.iauUid = info.get_iau_uid();
    TelvarDetailImageFace target;
    target.first = simStructSnapPicture(*s, true);
    // A plate snapshot's box is the plate's, which its card shows.
    const QRect box = simStructSnapSceneBox(info);
    target.second = QStringLiteral("%1-%2-%3-%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).toStdString();
    resp.detectedFaces.push_back(target);
    return 0;
}

int detailImage(SimContext &ctx, const TelvarGetDetailImageInfoRequestMessage &req,
                TelvarGetDetailImageInfoResponseMessage &resp)
{
    // By the scene's own path: the attribute search's picture view, or a
    // structured snapshot's scene.
    const bool byScene = req.get_requestType() == 2;
    if (byScene && QString::fromStdString(req.get_rawImageURL()).startsWith(QLatin1String(kSimStructSnapFolder)))
        return structuredSceneDetail(ctx, QString::fromStdString(req.get_rawImageURL()), resp);
    if (byScene && !simSessionMayOpen(ctx.store, ctx.session, FunctionPersonFielded))
        return TelvarError::NoRight;
    const SimScope scope(ctx);
    const SimFaceSnap *snap = byScene ? seenSnapOf(ctx.store, scope, QString::fromStdString(req.get_rawImageURL()), true)
                                      : seenSnapOf(ctx.store, scope, QString::fromStdString(req.get_face_url()), false);
    if (!snap)
        return structuredDetail(ctx.store, scope, req.get_face_url(), resp);
    // The faces of that scene as that camera took it.
    const TelvarSearchSnapFaceInfo &info = snap->get_info();
    SimRowQuery query;
    query.collection = simcollection::kFaceSnap;
    query.scopes = simSeenDeviceIds(scope);
    query.channels = std::vector<QString>{QString::fromStdString(info.get_channel_uid())};
    query.timeFrom = QString::fromStdString(info.get_snap_time()) + QLatin1Char(kTimeEnd);
    query.timeTo = QString::fromStdString(info.get_snap_time()) + QLatin1Char(kTimeEnd) + QLatin1Char('~');
    query.otherTextContains = QString::fromStdString(info.get_scene_url());
    query.pageSize = 16;
    SimPage<SimFaceSnap> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    resp.scene_url = info.get_scene_url();
    for (const SimFaceSnap &s : page.items)
        if (s.get_info().get_scene_url() == info.get_scene_url()) {
            resp.faces.push_back(s.get_info());
            resp.faces.back().id = s.get_id();
            if (byScene) {
                TelvarDetailImageFace face;
                face.first = s.get_info().get_face_url();
                face.second = QStringLiteral("%1-%2-%3-%4")
                                      .arg(s.get_info().get_face_x())
                                      .arg(s.get_info().get_face_y())
                                      .arg(s.get_info().get_face_width())
                                      .arg(s.get_info().get_face_height())
                                      .toStdString();
                resp.detectedFaces.push_back(face);
            }
        }
    resp.iauUid = info.get_iau_uid();
    return 0;
}

void registerHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarSearchSnapFaceRequestMessage, TelvarSearchSnapFaceResponseMessage>(kSearchOrLive, search);
    r.add<TelvarStopSearchSnapFaceRequestMessage, TelvarStopSearchSnapFaceResponseMessage>(kSearch, stopSearch);
    r.add<TelvarGetDetailImageInfoRequestMessage, TelvarGetDetailImageInfoResponseMessage>(kReadSnaps, detailImage);
    // A snapshot's picture is read with a snapshot the session sees.
    r.addFileRule({QString::fromLatin1(kSimSnapFolder), kReadSnapPictures,
                   [](SimStore &store, const SimScope &scope, const QString &name) {
                       // A recorder's snapshot is seen with its recorder.
                       const int recorder = simsnap::nvrPictureDevice(name);
                       if (recorder > 0)
                           return scope.seesDevice(recorder) && simsnap::maySeeNvrPicture(store, recorder, name);
                       return seenSnapOf(store, scope, name, false) || seenSnapOf(store, scope, name, true);
                   }});
    simsnap::registerNvrHandlers(r);
    simsnap::registerCompareHandlers(r);
    simsnap::registerLiveHandlers(r);
    simsnap::registerFieldedHandlers(r);
    // Samples of a search by picture: uploaded by the search page under the
    // names it was handed, read by nobody but the search.
    SimFileRule samples{QString::fromLatin1(kSimSampleFolder), kSearch,
                        [](SimStore &, const SimScope &, const QString &) { return false; }};
    samples.maxPicture = kSimMaxFacePicture;
    r.addFileRule(std::move(samples));
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.addKeyed<SimFaceSnap>(simcollection::kFaceSnap, 5, snapKeys);
    simsnap::registerNvrCollections(collections);
}

} // namespace

namespace simsnap {

SimTable<SimFaceSnap> &snaps(SimStore &store)
{
    return store.table<SimFaceSnap>(simcollection::kFaceSnap);
}

int sampleFeatures(SimContext &ctx, const std::string &name, simface::Features *features)
{
    const QString text = QString::fromStdString(name);
    if (name.size() > size_t(kMaxUrlLength) || text.section(QLatin1Char('/'), 0, 0) != QLatin1String(kSimSampleFolder))
        return TelvarError::NoRight;
    const auto &handed = ctx.session.uploadNames;
    if (std::find(handed.begin(), handed.end(), name) == handed.end())
        return TelvarError::NoRight;
    qint64 size = 0;
    const int fd = simfiles::openForReading(ctx.server.filesDir(), text, &size);
    if (fd < 0)
        return TelvarError::FileMissingOnServer;
    if (size <= 0 || size > kMaxSampleBytes) {
        ::close(fd);
        return TelvarError::InvalidParam;
    }
    QByteArray bytes(int(size), Qt::Uninitialized);
    qint64 read = 0;
    while (read < size) {
        const ssize_t n = ::read(fd, bytes.data() + read, size_t(size - read));
        if (n <= 0)
            break;
        read += n;
    }
    ::close(fd);
    if (read != size)
        return TelvarError::Failed;
    const std::optional<simface::Features> found = simface::readFeatures(bytes);
    if (!found)
        return TelvarError::NoFaceInPicture;
    *features = *found;
    return 0;
}


} // namespace simsnap

SimFaceSnap simFaceSnapFrom(const SimFaceSnap &seen, const std::string &time)
{
    SimFaceSnap snap = seen;
    snap.id = telvar::kUnsetInt;
    snap.info.id = telvar::kUnsetInt;
    snap.info.alarm_id = telvar::kUnsetInt;
    snap.info.snap_time = time;
    return snap;
}

bool simAddFaceSnap(SimStore &store, SimFaceSnap &snap)
{
    bool stored = false;
    store.transaction([&] {
        stored = simsnap::snaps(store).insert(snap) > 0;
        // A matched person's health archive follows their newest temperature.
        if (stored)
            simHealthNoteSnap(store, snap);
    });
    // Told once the face is kept: what others push of it reads it back.
    if (stored)
        simFaceSnapStored(store, snap);
    return stored;
}
SimArea simArea_snap()
{
    SimArea area{"snap", registerHandlers, registerCollections, nullptr, simsnap::seedDemo};
    area.start = [](SimServer &server) {
        simsnap::startDemo(server);
        simsnap::startLiveCompares(server);
    };
    area.seedVersion = 6;
    return area;
}

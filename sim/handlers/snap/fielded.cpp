// The attribute search over the analysis servers' face snapshots: every
// snapshot has the attributes of a result (quality, confidence, face size,
// pupil distance, head angles, temperature, mask, filter reason), made from
// its id and its camera, so the seeded and the live snapshots have them
// alike. A query is answered at once and its results pushed afterwards: the
// search page's one page from the central server, an export's every match of
// one analysis server, paced and stopped or resumed by the notice control.

#include "sim/handlers/snap.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "message/snapfieldedmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/records/serverrecords.h"
#include "sim/handlers/snap/snapparts.h"
#include "sim/records/snaprecords.h"
#include "sim/simfaults.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simseeddraw.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr int kAnalysisServer = 5;
constexpr int kMaxChannels = 4096;
constexpr int kMaxUidLength = 128;
// Results per notice, for a page as for an export: 120 matches go out as 50, 50 and 20, followed
// by an empty end notice.
constexpr int kBatch = 50;
constexpr float kUnsetFloat = -99999.0f;
// From this temperature a face counts as feverish (the screening threshold).
constexpr float kFever = 37.3f;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// Below every character of a time (snap.cpp's time keys).
constexpr char kTimeEnd = '\x01';

// Atomic so that the pace can be set from a thread other than the server's. A pusher reads it when
// it starts and when it is stopped or resumed, so a change does not reach one already running.
std::atomic<int> g_paceMs{20};

const SimRight kFielded{SimAccess::SignedIn, FunctionPersonFielded};

bool isSet(int v)
{
    return v != telvar::kUnsetInt;
}

// The limit lies a little above kUnsetFloat, so the marker need not survive transport bit for bit.
// NaN compares false and counts as unset.
bool isSet(float v)
{
    return v > -99998.0f;
}

// A pair of bounds is unset in both, or set in both, ordered and in range.
template<class T>
bool boundsOk(T low, T high, T min, T max)
{
    if (!isSet(low) && !isSet(high))
        return true;
    // A single bound is refused: a low of 10 without a high is an error, not an open range. Equal
    // bounds pass and ask for one value.
    if (!isSet(low) || !isSet(high))
        return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(low) || !std::isfinite(high))
            return false;
    return low >= min && high <= max && low <= high;
}

// Looks at low alone to tell whether there is a condition, which holds because boundsOk has
// refused half-set pairs; checkQuery must therefore have run before.
template<class T>
bool within(T value, T low, T high)
{
    if (!isSet(low))
        return true;
    // Float bounds come from tenths: a value on a bound is inside.
    return isSet(value) && value >= low - T(1e-4) && value <= high + T(1e-4);
}

// Checks the whole query before anything is searched and returns 0 or InvalidParam. The code after
// it relies on paired bounds, a camera list that is not empty and, for type 1, a page in bounds.
int checkQuery(const TelvarQueryCategoricalPropertyFaceRequestMessage &req)
{
    const ST_MSGQueryCategoricalPropertyFaceReq &q = req.get_queryInfo();
    if (req.get_queryType() != 1 && req.get_queryType() != 2)
        return TelvarError::InvalidParam;
    const QDateTime from = QDateTime::fromString(QString::fromStdString(q.get_beginTime()), kTimeFormat);
    const QDateTime to = QDateTime::fromString(QString::fromStdString(q.get_endTime()), kTimeFormat);
    if (!from.isValid() || !to.isValid() || to < from)
        return TelvarError::InvalidParam;
    // Unset is accepted like 0: the search treats 1 alone as yes.
    const auto flag = [](int v) { return v == 0 || v == 1 || v == telvar::kUnsetInt; };
    if (!flag(q.get_stranger()) || !flag(q.get_registrar()) || !flag(q.get_filterPerson()))
        return TelvarError::InvalidParam;
    if (!boundsOk(q.get_similarityMin(), q.get_similarityMax(), 0, 100)
        || !boundsOk(q.get_massFractionMin(), q.get_massFractionMax(), 0.0f, 1.0f)
        || !boundsOk(q.get_confidenceMin(), q.get_confidenceMax(), 0.0f, 1.0f)
        || !boundsOk(q.get_faceWidthMin(), q.get_faceWidthMax(), 0, 1920)
        || !boundsOk(q.get_faceHeightMin(), q.get_faceHeightMax(), 0, 1920)
        || !boundsOk(q.get_ipdMin(), q.get_ipdMax(), 0.0f, 1920.0f)
        || !boundsOk(q.get_driftAngleMin(), q.get_driftAngleMax(), 0.0f, 90.0f)
        || !boundsOk(q.get_elevationAngleMin(), q.get_elevationAngleMax(), 0.0f, 90.0f)
        || !boundsOk(q.get_rollAngleMin(), q.get_rollAngleMax(), 0.0f, 90.0f)
        || !boundsOk(q.get_temperatureMin(), q.get_temperatureMax(), 20.0f, 50.0f))
        return TelvarError::InvalidParam;
    const int mask = q.get_maskState();
    if (mask != telvar::kUnsetInt && (mask < 0 || mask > 2))
        return TelvarError::InvalidParam;
    if (q.get_filterReasons().size() > 3)
        return TelvarError::InvalidParam;
    for (const int r : q.get_filterReasons())
        if (r < 2 || r > 4)
            return TelvarError::InvalidParam;
    if (q.get_channelUids().empty() || q.get_channelUids().size() > size_t(kMaxChannels))
        return TelvarError::InvalidParam;
    for (const std::string &uid : q.get_channelUids())
        if (uid.empty() || uid.size() > size_t(kMaxUidLength))
            return TelvarError::InvalidParam;
    // An export has no pages, so its page fields are not looked at.
    if (req.get_queryType() == 1 && !simPageInBounds(req.get_pageNo(), req.get_pageSize(), 1000))
        return TelvarError::InvalidParam;
    if (req.get_iauUid().size() > size_t(kMaxUidLength))
        return TelvarError::InvalidParam;
    return 0;
}

// The conditions are joined by "and"; an unset one lets the snapshot through. Both sides are plain
// values here, with no access to the store.
bool matches(const ST_MSGQueryCategoricalPropertyFaceReq &q, const ST_MSGQueryCategoricalPropertyFaceNotify &r)
{
    // A filtered snapshot appears when filterPerson is 1 and its reason is listed. An unfiltered
    // one passes here even if reasons are listed, so the reasons add to the result and do not
    // narrow it.
    if (r.get_filterReason() >= 2 && r.get_filterReason() <= 4) {
        const auto &reasons = q.get_filterReasons();
        if (q.get_filterPerson() != 1 || std::find(reasons.begin(), reasons.end(), r.get_filterReason()) == reasons.end())
            return false;
    }
    if (isSet(q.get_maskState())) {
        // Mask values other than 1 and 2 count as 0, so a search for 0 also finds snapshots with
        // some other value.
        const int mask = (r.get_mask() == 1 || r.get_mask() == 2) ? r.get_mask() : 0;
        if (mask != q.get_maskState())
            return false;
    }
    return within(r.get_similarity(), q.get_similarityMin(), q.get_similarityMax())
           && within(r.get_massFraction(), q.get_massFractionMin(), q.get_massFractionMax())
           && within(r.get_confidence(), q.get_confidenceMin(), q.get_confidenceMax())
           && within(r.get_faceWidth(), q.get_faceWidthMin(), q.get_faceWidthMax())
           && within(r.get_faceHeight(), q.get_faceHeightMin(), q.get_faceHeightMax())
           && within(r.get_ipd(), q.get_ipdMin(), q.get_ipdMax())
           && within(r.get_driftAngle(), q.get_driftAngleMin(), q.get_driftAngleMax())
           && within(r.get_elevationAngle(), q.get_elevationAngleMin(), q.get_elevationAngleMax())
           && within(r.get_rollAngle(), q.get_rollAngleMin(), q.get_rollAngleMax())
           && within(r.get_temperature(), q.get_temperatureMin(), q.get_temperatureMax());
}

// The type is compared as well as the uid, so the uid of another kind of server gives null, which
// query answers with NotFound.
const TelvarServer *analysisServer(SimStore &store, const std::string &uid)
{
    return store.table<TelvarServer>(simcollection::kServer).findFirst([&](const TelvarServer &s) {
        return s.get_server_type_code() == kAnalysisServer && s.get_server_uid() == uid;
    });
}

// Every match of the query over the snapshots the session sees, newest
// first; of one analysis server when server is not null.
std::vector<ST_MSGQueryCategoricalPropertyFaceNotify> findMatches(SimContext &ctx,
                                                                  const ST_MSGQueryCategoricalPropertyFaceReq &q,
                                                                  const TelvarServer *server)
{
    std::vector<ST_MSGQueryCategoricalPropertyFaceNotify> found;
    // Strangers and registered persons have to be asked for: with neither flag at 1 the search
    // ends empty and without an error.
    const bool strangers = q.get_stranger() == 1, registered = q.get_registrar() == 1;
    if (!strangers && !registered)
        return found;
    const SimScope scope(ctx);
    SimRowQuery query;
    query.collection = simcollection::kFaceSnap;
    std::set<QString> seen;
    // Cameras the session may not see are dropped silently, and the others are still searched. If
    // none is left, the answer is an empty result.
    for (const std::string &uid : q.get_channelUids())
        if (scope.channel(uid) == 0)
            seen.insert(QString::fromStdString(uid));
    if (seen.empty())
        return found;
    query.channels = std::vector<QString>(seen.begin(), seen.end());
    query.scopes = simSeenDeviceIds(scope);
    // The same bounds as in the comparison search: \x01 and '~' after the end time take in the
    // snapshots of the last second.
    query.timeFrom = QString::fromStdString(q.get_beginTime()) + QLatin1Char(kTimeEnd);
    query.timeTo = QString::fromStdString(q.get_endTime()) + QLatin1Char(kTimeEnd) + QLatin1Char('~');
    // Status 1 matched a library person, 2 a stranger (snap.cpp's keys).
    if (strangers != registered)
        query.statuses = std::vector<qint64>{registered ? 1 : 2};
    // The analysis server is filtered by its store id, not its uid, through the query's
    // otherLibraries.
    if (server)
        query.otherLibraries = std::vector<qint64>{server->get_id()};
    // The attributes are made from each snapshot and are not in the keys, so the store can filter
    // by camera, time, status and server alone. No page is set here: a page cut before matches had
    // run would come out too short.
    const SimIdPage ids = ctx.store.queryPage(query);
    if (!ids.ok)
        return found;
    const auto &table = ctx.store.table<SimFaceSnap>(simcollection::kFaceSnap);
    const auto &devices = ctx.store.table<TelvarDevice>(simcollection::kDevice);
    // Remembers for each device whether it measures temperature, so many snapshots of one device
    // cost one lookup. A device no longer in the table counts as not measuring.
    std::map<int, bool> thermometry;
    for (const int id : ids.ids) {
        const SimFaceSnap *s = table.find(id);
        // A row may be missing for an id the query gave; it is passed over.
        if (!s)
            continue;
        auto t = thermometry.find(s->get_device_id());
        if (t == thermometry.end()) {
            const TelvarDevice *d = devices.find(s->get_device_id());
            t = thermometry.emplace(s->get_device_id(), d && simMeasuresTemperature(d->get_device_type_id())).first;
        }
        ST_MSGQueryCategoricalPropertyFaceNotify r = simsnap::fieldedResult(*s, t->second);
        if (matches(q, r))
            found.push_back(std::move(r));
    }
    return found;
}

// One export query's pushes: a batch per pace, held while stopped, its end
// batch last. Dies when done, when its session is gone, or when the same
// session asks the same server again.
class FieldedPusher : public QObject
{
public:
    // The server is the parent: it deletes the pushers left when it goes, and pushersOf finds them
    // among its children. The results are the pusher's own, so later changes in the store do not
    // alter a running export.
    FieldedPusher(SimServer *server, std::string token, std::string serverUid,
                  std::vector<ST_MSGQueryCategoricalPropertyFaceNotify> results)
        : QObject(server), m_server(server), m_token(std::move(token)), m_serverUid(std::move(serverUid)),
          m_results(std::move(results)), m_timer(new QTimer(this))
    {
        // pushersOf recognises pushers by this name and casts on the strength of it; it must stay
        // the same in both places, and no other child of the server may bear it.
        setObjectName(QStringLiteral("FieldedPusher"));
        connect(m_timer, &QTimer::timeout, this, [this] { pushNext(); });
        // The first batch comes from the event loop, thus after query has returned. A pace of 0
        // pushes on every pass of the loop.
        m_timer->start(std::max(0, g_paceMs.load()));
    }

    const std::string &token() const { return m_token; }
    const std::string &serverUid() const { return m_serverUid; }
    void setPaused(bool paused)
    {
        m_paused = paused;
        // Starting a running timer again replaces its interval. A held pusher ticks every 500 ms
        // to notice that its session has gone; a resumed one waits one full pace before its next
        // batch.
        m_timer->start(paused ? 500 : std::max(0, g_paceMs.load()));
    }

private:
    // One tick, one notice. The session is looked up by token each time, since it may end between
    // two ticks.
    void pushNext()
    {
        if (m_paused) {
            // Held: only looks whether its session is still there.
            if (!m_server->sessionForToken(m_token))
                deleteLater();
            return;
        }
        TelvarQueryCategoricalPropertyFaceNotifyMessage notice;
        notice.total = int(m_results.size());
        notice.serverUid = m_serverUid;
        notice.queryType = 2;
        // With 120 results m_at goes from 0 to 50, 100 and 120; the tick after that finds nothing
        // left.
        const size_t end = std::min(m_results.size(), m_at + size_t(kBatch));
        for (; m_at < end; ++m_at)
            notice.results.push_back(m_results[m_at]);
        // The empty batch is the end notice, so an export without matches sends just that one.
        // Each notice carries the full total, not its own count.
        const bool last = notice.results.empty();
        notice.endFlag = last ? 1 : 0;
        // A failed send ends the export as the last batch does. The object is running inside its
        // own timer's signal, so it is deleted later and not at once; the timer is stopped so that
        // no further tick comes first.
        if (!m_server->sendToSession(notice, m_token) || last) {
            m_timer->stop();
            deleteLater();
        }
    }

    SimServer *m_server;
    std::string m_token;
    std::string m_serverUid;
    std::vector<ST_MSGQueryCategoricalPropertyFaceNotify> m_results;
    // The next result to push. A pause leaves it alone, so resuming goes on without a gap or a
    // repeat.
    size_t m_at = 0;
    bool m_paused = false;
    QTimer *m_timer;
};

// Returns a list of its own, so the caller may delete pushers while going through it; deleting
// while walking server.children() would change that list underfoot.
std::vector<FieldedPusher *> pushersOf(SimServer &server, const std::string &token)
{
    std::vector<FieldedPusher *> mine;
    for (QObject *child : server.children())
        if (child->objectName() == QLatin1String("FieldedPusher")) {
            auto *p = static_cast<FieldedPusher *>(child);
            if (p->token() == token)
                mine.push_back(p);
        }
    return mine;
}

// Type 1 is answered from here with all its notices queued; type 2 leaves a FieldedPusher behind
// that sends them over time.
int query(SimContext &ctx, const TelvarQueryCategoricalPropertyFaceRequestMessage &req,
          TelvarQueryCategoricalPropertyFaceResponseMessage &resp)
{
    if (const int code = checkQuery(req))
        return code;
    const ST_MSGQueryCategoricalPropertyFaceReq &q = req.get_queryInfo();
    if (req.get_queryType() == 1) {
        // The central server over every analysis server: the asked page.
        const auto found = findMatches(ctx, q, nullptr);
        // Page 3 of size 20 over 45 matches runs from 40 to 45. A page past the end gives from
        // equal to to, and so no results. Both factors are widened before the multiplication, so a
        // large page number does not overflow int.
        const size_t from = std::min(found.size(), size_t(req.get_pageNo() - 1) * size_t(req.get_pageSize()));
        const size_t to = std::min(found.size(), from + size_t(req.get_pageSize()));
        for (size_t at = from; at < to; at += kBatch) {
            auto notice = std::make_shared<TelvarQueryCategoricalPropertyFaceNotifyMessage>();
            notice->total = int(found.size());
            notice->queryType = 1;
            notice->results.assign(found.begin() + qint64(at), found.begin() + qint64(std::min(to, at + kBatch)));
            ctx.pushAfter(notice);
        }
        // The end notice has no results and is sent even if the page is empty, so the client can
        // tell that nothing more will come. Its total counts all matches, not the page.
        auto end = std::make_shared<TelvarQueryCategoricalPropertyFaceNotifyMessage>();
        end->total = int(found.size());
        end->endFlag = 1;
        end->queryType = 1;
        ctx.pushAfter(end);
        resp.serverUids.push_back(std::string());
        return 0;
    }
    const TelvarServer *server = analysisServer(ctx.store, req.get_iauUid());
    if (!server)
        return TelvarError::NotFound;
    // Tests fail one analysis server alone under "<class>@<server uid>".
    const SimFault fault = ctx.server.faults().take(
            QByteArray(TelvarQueryCategoricalPropertyFaceRequestMessage::staticFieldTable().className()) + '@'
            + QByteArray::fromStdString(req.get_iauUid()));
    if (fault.kind == SimFault::ErrorCode)
        return fault.value;
    // Asking the same server again replaces the export still running. It is deleted at once, so
    // none of its batches can mix with the new ones. This comes after the refusals above: a
    // refused query leaves the old export alone.
    for (FieldedPusher *p : pushersOf(ctx.server, ctx.session.token))
        if (p->serverUid() == req.get_iauUid())
            delete p;
    auto found = findMatches(ctx, q, server);
    resp.serverUids.push_back(req.get_iauUid());
    // A dropped reply fault: answered, then the server stalls without pushes.
    if (fault.kind != SimFault::DropReply)
        new FieldedPusher(&ctx.server, ctx.session.token, req.get_iauUid(), std::move(found));
    return 0;
}

// Control 1 stops and 2 resumes. It reaches the session's own exports alone, and having none that
// fits is answered with 0 as well.
int noticeRate(SimContext &ctx, const TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage &req,
               TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage &)
{
    if (req.get_noticeControl() != 1 && req.get_noticeControl() != 2)
        return TelvarError::InvalidParam;
    if (req.get_iauUid().size() > size_t(kMaxUidLength))
        return TelvarError::InvalidParam;
    const SimFault fault = ctx.server.faults().take(
            QByteArray(TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage::staticFieldTable().className()) + '@'
            + QByteArray::fromStdString(req.get_iauUid()));
    if (fault.kind == SimFault::ErrorCode)
        return fault.value;
    // Without a server uid, all the session's exports are stopped or resumed together.
    for (FieldedPusher *p : pushersOf(ctx.server, ctx.session.token))
        if (req.get_iauUid().empty() || p->serverUid() == req.get_iauUid())
            p->setPaused(req.get_noticeControl() == 1);
    return 0;
}

} // namespace

namespace simsnap {

// Reads neither the store nor a clock: the same snapshot gives the same attributes on every query,
// so pages and exports agree. Each drawn attribute has its own second number for simSeedMix;
// giving two the same one would tie their values together.
ST_MSGQueryCategoricalPropertyFaceNotify fieldedResult(const SimFaceSnap &s, bool thermometry)
{
    const TelvarSearchSnapFaceInfo &info = s.get_info();
    const unsigned n = unsigned(s.get_id());
    ST_MSGQueryCategoricalPropertyFaceNotify r;
    r.serverUid = info.get_iau_uid();
    r.facePicPath = info.get_face_url();
    r.scenePicPath = info.get_scene_url();
    r.channelId = info.get_channel_uid();
    r.snapTime = info.get_snap_time();
    r.recordKey = s.get_id();
    // A registered person's similarity is the match's; a stranger's the best
    // one below any strategy's threshold.
    r.similarity = info.get_archive().get_id() > 0 ? int(std::lround(info.get_similarity())) : int(simSeedMix(n, 101) % 70);
    // Both a measuring device and a reading are needed. The unset marker lies far below kFever, so
    // an unmeasured face cannot count as feverish further down.
    r.temperature = thermometry && info.get_temperature() > 0.0 ? float(info.get_temperature()) : kUnsetFloat;
    r.mask = info.get_mask();
    // A tenth are filtered: a poor quality (2), a small face (3) or, where
    // it was measured, a fever (4). The attributes say the same as the
    // reason, and as the face drawn: a frontal face, looking at the camera.
    const unsigned draw = simSeedMix(n, 108) % 30;
    const bool fever = r.get_temperature() >= kFever;
    // Draws 0, 1 and 2 of 30 make the tenth; draw 2 without a fever stays unfiltered. The reason
    // must be settled after the temperature and before the quality and face width, which follow
    // from it.
    r.filterReason = draw == 0 ? 2 : draw == 1 ? 3 : draw == 2 && fever ? 4 : 0;
    // Poor quality gives 0.05 to 0.34, otherwise 0.60 to 0.99, so the two ranges do not touch.
    r.massFraction = r.get_filterReason() == 2 ? float(5 + simSeedMix(n, 102) % 30) / 100.0f
                                               : float(60 + simSeedMix(n, 102) % 40) / 100.0f;
    r.confidence = float(50 + simSeedMix(n, 103) % 50) / 100.0f;
    // The face as the camera's sensor took it: under 80 pixels wide is too
    // small to compare, 80 to 399 otherwise.
    r.faceWidth = r.get_filterReason() == 3 ? 40 + int(simSeedMix(n, 104) % 40) : 80 + int(simSeedMix(n, 104) % 320);
    // A quarter is added in whole pixels: a width of 83 gives a height of 103.
    r.faceHeight = r.faceWidth + r.faceWidth / 4;
    // 0.42 of the width, rounded to tenths: 83 pixels give 34.86 and so 34.9.
    r.ipd = float(std::lround(r.faceWidth * 0.42 * 10.0)) / 10.0f;
    // The angles are drawn in tenths of a degree, up to 15.0, 12.0 and 10.0, within the 0 to 90
    // that checkQuery allows for their bounds.
    r.driftAngle = float(simSeedMix(n, 105) % 151) / 10.0f;
    r.elevationAngle = float(simSeedMix(n, 106) % 121) / 10.0f;
    r.rollAngle = float(simSeedMix(n, 107) % 101) / 10.0f;
    return r;
}

void setFieldedPushPace(int ms)
{
    g_paceMs = std::max(0, ms);
}

void registerFieldedHandlers(SimHandlerRegistry &r)
{
    // Both handlers stand under one right, so whoever may start an export may also stop and resume
    // it.
    r.add<TelvarQueryCategoricalPropertyFaceRequestMessage, TelvarQueryCategoricalPropertyFaceResponseMessage>(kFielded,
                                                                                                              query);
    r.add<TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage,
          TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage>(kFielded, noticeRate);
}

} // namespace simsnap

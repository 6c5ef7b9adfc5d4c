// The face snapshots recorders with face analysis keep of their channels,
// and their search (SearchNvrSnapFace, page 27): by a sample picture (the
// hits at or above a threshold, best first; the answer counts them, the
// page's records follow in pushed batches ending with the end record,
// status 2) or by features (a name contained, a number equal, a gender; the
// answer holds the page's feature infos, their pictures follow pushed, the
// last record with status 2). A new search is first answered
// NvrSearchPending with its id, as a recorder that is still preparing it
// (how many times: TelvarSimNvrSearchPendingRequestMessage, control; once
// by default); the request sent again with that id gets the result, and a
// later page names it too. Demo: three days of faces on each online face
// recorder, its library persons and strangers.

#include "sim/handlers/snap/snapparts.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/snapcomparemessages.h"
#include "message/snapmessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sim/records/ainvrrecords.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/records/snaprecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/snap.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simseeddraw.h"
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
#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>

TELVAR_REGISTER_RECORDS(SimNvrFaceSnap)

namespace {

constexpr int kPageSize = 20;
constexpr int kBatch = 10;
constexpr int kMaxChannels = 256;
constexpr int kMaxTextLength = 64;
// Sessions whose search ids are kept, and ids per session.
constexpr size_t kMaxSessions = 256;
constexpr size_t kMaxSearches = 64;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
const char kNvrFolder[] = "snaps/nvr/";

const SimRight kSearch{SimAccess::SignedIn, FunctionFaceSearch};

// A recorder's snapshot of a face drawn without a mask: 2 "no mask", or 3
// "undetected" for one in three.
int nvrBareFaceMask(unsigned n)
{
    return simSeedMix(n, 6) % 3 == 0 ? 3 : 2;
}

SimTable<SimNvrFaceSnap> &nvrSnaps(SimStore &store)
{
    return store.table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap);
}

// Time, camera, recorder (who sees it), matched or a stranger (status), the
// matched person (library), gender (flag), the person's name case-folded
// (text) and number (other text).
SimRowKeys nvrSnapKeys(const SimNvrFaceSnap &s)
{
    const ST_MSGSearchNvrFeatureInfo &info = s.get_info();
    SimRowKeys keys;
    keys.time = simTimeIdKey(info.get_snap_time(), s.get_id());
    keys.channel = QString::fromStdString(info.get_channel_id());
    keys.scope = s.get_device_id();
    keys.status = s.get_person_id() > 0 ? 1 : 2;
    if (s.get_person_id() > 0)
        keys.library = s.get_person_id();
    keys.flag = info.get_gender();
    keys.text = QString::fromStdString(info.get_person_name()).toCaseFolded();
    keys.otherText = QString::fromStdString(info.get_person_no());
    simScreeningTags(info.get_temperature() > 0.0f, info.get_snap_time(), s.get_device_id(),
                     info.get_temperature() >= 37.3f ? 1 : 0, info.get_mask(), keys);
    return keys;
}

// The search ids handed to sessions, with the NvrSearchPending answers each
// still has to give. A child of the server, in its thread.
class NvrSearches : public QObject
{
public:
    static NvrSearches &of(SimServer &server)
    {
        static const QString name = QStringLiteral("nvrFaceSearches");
        if (auto *existing = server.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
            return *static_cast<NvrSearches *>(existing);
        auto *created = new NvrSearches(&server);
        created->setObjectName(name);
        return *created;
    }

    void setPending(int count) { m_pending = count; }

    // A new search: its id (1 to 255) and the pending answers it gives first.
    int begin(const std::string &session)
    {
        Session &s = sessionOf(session);
        s.next = s.next % 255 + 1;
        const int id = s.next;
        s.remaining[id] = m_pending;
        s.order.erase(std::remove(s.order.begin(), s.order.end(), id), s.order.end());
        s.order.push_back(id);
        while (s.order.size() > kMaxSearches) {
            s.remaining.erase(s.order.front());
            s.order.pop_front();
        }
        return id;
    }

    // -1 for an id the session was not handed; else the pending answers
    // left, one taken.
    int take(const std::string &session, int id)
    {
        const auto found = m_sessions.find(session);
        if (found == m_sessions.end())
            return -1;
        const auto search = found->second.remaining.find(id);
        if (search == found->second.remaining.end())
            return -1;
        if (search->second <= 0)
            return 0;
        return search->second--;
    }

private:
    explicit NvrSearches(QObject *parent) : QObject(parent) {}

    struct Session
    {
        int next = 0;
        std::map<int, int> remaining;
        std::deque<int> order;
    };

    Session &sessionOf(const std::string &token)
    {
        auto it = m_sessions.find(token);
        if (it != m_sessions.end())
            return it->second;
        if (m_sessions.size() >= kMaxSessions)
            m_sessions.erase(m_sessions.begin());
        return m_sessions[token];
    }

    int m_pending = 1;
    std::map<std::string, Session> m_sessions;
};

// A recorder that keeps face libraries and pictures of its own.
bool isFaceRecorderType(int type)
{
    return DeviceTypeTable::has(type, DeviceCap::Recorder | DeviceCap::Analysed);
}

// A recorder the session may search: NotFound for no recorder, NoRight
// unseen, Unsupported without face analysis, DeviceUnreachable offline.
int recorderAccess(SimContext &ctx, int deviceId, const TelvarDevice **found)
{
    const TelvarDevice *d = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    if (!d || !isFaceRecorderType(d->get_device_type_id()))
        return TelvarError::NotFound;
    if (!SimScope(ctx).seesDevice(*d))
        return TelvarError::NoRight;
    if (!(d->get_ai_detect() & 1))
        return TelvarError::Unsupported;
    if (d->get_device_state() != 1 && d->get_device_state() != 5)
        return TelvarError::DeviceUnreachable;
    *found = d;
    return 0;
}

bool boundedText(const std::string &text)
{
    return text.size() <= size_t(kMaxTextLength) && std::none_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20;
           });
}

// The request's conditions, checked whole before anything is searched:
// 0, or the code of the first refusal. Fills the query's recorder, cameras
// and time range.
int checkRequest(SimContext &ctx, const TelvarSearchNvrSnapFaceRequestMessage &req, SimRowQuery &query,
                 simface::Features *sample)
{
    const ST_MSGSearchNvrSnapFaceReqInfo &q = req.get_query_info();
    if (q.get_devices().size() != 1)
        return TelvarError::InvalidParam;
    const ST_MSGSearchNvrDeviceInfo &entry = q.get_devices().front();
    const TelvarDevice *recorder = nullptr;
    if (const int code = recorderAccess(ctx, entry.get_device_id(), &recorder))
        return code;
    if (entry.get_channel_uids().empty() || entry.get_channel_uids().size() > size_t(kMaxChannels))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::set<QString> channels;
    for (const std::string &uid : entry.get_channel_uids()) {
        const TelvarChannel *channel = uid.size() <= 128 ? simCore().channelByUid(ctx.store, uid) : nullptr;
        // A channel of another recorder, or none, is bad input; one of this
        // recorder the user does not see is refused.
        if (!channel || channel->get_device_id() != recorder->get_id())
            return TelvarError::InvalidParam;
        if (!scope.seesChannel(channel->get_id()))
            return TelvarError::NoRight;
        channels.insert(QString::fromStdString(uid));
    }
    const QDateTime from = QDateTime::fromString(QString::fromStdString(q.get_start_time()), kTimeFormat);
    const QDateTime to = QDateTime::fromString(QString::fromStdString(q.get_end_time()), kTimeFormat);
    if (!from.isValid() || !to.isValid() || to < from)
        return TelvarError::InvalidParam;
    if (!simPageInBounds(req.get_page_no(), req.get_page_size(), kPageSize))
        return TelvarError::InvalidParam;
    query.collection = simcollection::kNvrFaceSnap;
    query.scopes = std::vector<qint64>{recorder->get_id()};
    query.channels = std::vector<QString>(channels.begin(), channels.end());
    query.timeFrom = QString::fromStdString(q.get_start_time()) + QLatin1Char('\x01');
    query.timeTo = QString::fromStdString(q.get_end_time()) + QLatin1Char('\x01') + QLatin1Char('~');
    if (q.get_search_type() == 1) {
        if (q.get_similarity() > 100 || q.get_pictures().size() != 1)
            return TelvarError::InvalidParam;
        return simsnap::sampleFeatures(ctx, q.get_pictures().front(), sample);
    }
    if (q.get_search_type() != 2)
        return TelvarError::InvalidParam;
    if (!boundedText(q.get_name()) || !boundedText(q.get_number()))
        return TelvarError::InvalidParam;
    const bool gender = q.get_gender() == 1 || q.get_gender() == 2;
    if (q.get_name().empty() && q.get_number().empty() && !gender)
        return TelvarError::InvalidParam;
    if (gender)
        query.flags = std::vector<qint64>{q.get_gender()};
    if (!q.get_name().empty())
        query.textContains = QString::fromStdString(q.get_name()).toCaseFolded();
    if (!q.get_number().empty()) {
        // The recorder's persons of exactly that number.
        SimRowQuery persons;
        persons.collection = simcollection::kNvrPerson;
        persons.scopes = std::vector<qint64>{recorder->get_id()};
        persons.otherTextContains = QString::fromStdString(q.get_number());
        std::vector<qint64> ids;
        const auto &table = ctx.store.table<SimNvrPerson>(simcollection::kNvrPerson);
        for (const int id : ctx.store.queryPage(persons).ids)
            if (const SimNvrPerson *p = table.find(id); p && p->person.get_person_no() == q.get_number())
                ids.push_back(id);
        if (ids.empty())
            ids.push_back(-1); // nobody: no hit
        query.libraries = std::move(ids);
    }
    return 0;
}

ST_MSGSearchNvrFeatureInfo shownInfo(const SimNvrFaceSnap &s, const std::string &deviceUid)
{
    ST_MSGSearchNvrFeatureInfo info = s.get_info();
    info.key_id = std::to_string(s.get_id());
    info.device_uid = deviceUid;
    return info;
}

std::shared_ptr<TelvarNvrRealTimeDataDownloadNotifyMessage> pictureBatch(int device, int searchId)
{
    auto b = std::make_shared<TelvarNvrRealTimeDataDownloadNotifyMessage>();
    b->device_id = device;
    b->search_id = searchId;
    return b;
}

std::shared_ptr<TelvarNvrMulitObectDataDownloadNotifyMessage> featureBatch(int device, int searchId)
{
    auto b = std::make_shared<TelvarNvrMulitObectDataDownloadNotifyMessage>();
    b->device_id = device;
    b->search_id = searchId;
    return b;
}

// Every snapshot of the query scored against the sample, those at or above
// the threshold best first; one page of them answered as records.
int pictureSearch(SimContext &ctx, const TelvarSearchNvrSnapFaceRequestMessage &req, const SimRowQuery &query,
                  const simface::Features &sample, int searchId, TelvarSearchNvrSnapFaceResponseMessage &resp)
{
    const ST_MSGSearchNvrSnapFaceReqInfo &q = req.get_query_info();
    const SimIdPage ids = ctx.store.queryPage(query);
    if (!ids.ok)
        return TelvarError::Failed;
    const auto &table = nvrSnaps(ctx.store);
    struct Hit
    {
        double score;
        const SimNvrFaceSnap *snap;
    };
    std::vector<Hit> hits;
    hits.reserve(ids.ids.size());
    for (const int id : ids.ids) {
        const SimNvrFaceSnap *s = table.find(id);
        if (!s || s->get_features().size() != size_t(simface::kFeatures))
            continue;
        simface::Features f;
        std::copy(s->get_features().begin(), s->get_features().end(), f.begin());
        const double score = simface::similarity(sample, f);
        if (score >= q.get_similarity())
            hits.push_back({score, s});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.score > b.score; });
    const int device = q.get_devices().front().get_device_id();
    const TelvarDevice *recorder = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(device);
    const std::string deviceUid = recorder ? recorder->get_device_uid() : std::string();
    resp.result_count = int(hits.size());
    resp.search_id = searchId;
    resp.page_no = req.get_page_no();
    resp.page_size = req.get_page_size();
    resp.page_count = (resp.result_count + resp.page_size - 1) / resp.page_size;
    const size_t first = size_t(req.get_page_no() - 1) * size_t(req.get_page_size());
    const size_t last = std::min(hits.size(), first + size_t(req.get_page_size()));
    auto batch = pictureBatch(device, searchId);
    for (size_t at = first; at < last; ++at) {
        const SimNvrFaceSnap &s = *hits[at].snap;
        ST_MSGNvrRealTimeDataIndex r;
        r.device_uid = deviceUid;
        r.key_id = std::to_string(s.get_id());
        r.lib_name = s.get_info().get_lib_name();
        r.person_name = s.get_info().get_person_name();
        r.channel_id = s.get_info().get_channel_id();
        r.similarity = float(hits[at].score / 100.0);
        r.snap_time = s.get_info().get_snap_time();
        r.gender = s.get_info().get_gender();
        r.status = 1;
        r.pic_urls = {s.get_info().get_face_url()};
        r.face_count = 1;
        batch->records.push_back(r);
        if (batch->records.size() == size_t(kBatch)) {
            ctx.pushAfter(batch);
            batch = pictureBatch(device, searchId);
        }
    }
    ST_MSGNvrRealTimeDataIndex end;
    end.status = 2;
    batch->records.push_back(end);
    ctx.pushAfter(batch);
    return 0;
}

// One page of the snapshots the features find, newest first: their infos
// answered, their pictures pushed.
int featureSearch(SimContext &ctx, const TelvarSearchNvrSnapFaceRequestMessage &req, SimRowQuery query,
                  int searchId, TelvarSearchNvrSnapFaceResponseMessage &resp)
{
    const int device = req.get_query_info().get_devices().front().get_device_id();
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimNvrFaceSnap> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    const TelvarDevice *recorder = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(device);
    const std::string deviceUid = recorder ? recorder->get_device_uid() : std::string();
    resp.result_count = page.totalCount;
    resp.search_id = searchId;
    resp.page_no = page.pageNo;
    resp.page_size = req.get_page_size();
    resp.page_count = page.pageCount;
    auto batch = featureBatch(device, searchId);
    for (size_t i = 0; i < page.items.size(); ++i) {
        const SimNvrFaceSnap &s = page.items[i];
        resp.feature_infos.push_back(shownInfo(s, deviceUid));
        ST_MSGNvrMulitObectDataIndex r;
        r.key_id = std::to_string(s.get_id());
        r.device_uid = deviceUid;
        r.type = 1u;
        r.status = i + 1 == page.items.size() ? 2 : 1;
        r.pic_urls = {s.get_info().get_face_url()};
        batch->records.push_back(r);
        if (batch->records.size() == size_t(kBatch) || i + 1 == page.items.size()) {
            ctx.pushAfter(batch);
            batch = featureBatch(device, searchId);
        }
    }
    return 0;
}

int search(SimContext &ctx, const TelvarSearchNvrSnapFaceRequestMessage &req,
           TelvarSearchNvrSnapFaceResponseMessage &resp)
{
    SimRowQuery query;
    simface::Features sample{};
    if (const int code = checkRequest(ctx, req, query, &sample))
        return code;
    NvrSearches &searches = NvrSearches::of(ctx.server);
    int searchId = req.get_query_info().get_search_id();
    int pending = 0;
    if (searchId == 0) {
        searchId = searches.begin(ctx.session.token);
        pending = searches.take(ctx.session.token, searchId);
    } else {
        pending = searches.take(ctx.session.token, searchId);
        if (pending < 0)
            return TelvarError::InvalidParam;
    }
    resp.search_id = searchId;
    if (pending > 0)
        return TelvarError::NvrSearchPending;
    return req.get_query_info().get_search_type() == 1 ? pictureSearch(ctx, req, query, sample, searchId, resp)
                                                        : featureSearch(ctx, req, query, searchId, resp);
}

int setPending(SimContext &ctx, const TelvarSimNvrSearchPendingRequestMessage &req,
               TelvarSimNvrSearchPendingResponseMessage &)
{
    if (req.get_count() < 0 || req.get_count() > 1000)
        return TelvarError::InvalidParam;
    NvrSearches::of(ctx.server).setPending(req.get_count());
    return 0;
}

} // namespace

namespace simsnap {

void registerNvrHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarSearchNvrSnapFaceRequestMessage, TelvarSearchNvrSnapFaceResponseMessage>(kSearch, search);
    r.add<TelvarSimNvrSearchPendingRequestMessage, TelvarSimNvrSearchPendingResponseMessage>(SimAccess::Control,
                                                                                            setPending);
}

void registerNvrCollections(SimCollectionRegistry &collections)
{
    collections.addKeyed<SimNvrFaceSnap>(simcollection::kNvrFaceSnap, 3, nvrSnapKeys);
}

int nvrPictureDevice(const QString &name)
{
    if (!name.startsWith(QLatin1String(kNvrFolder)))
        return 0;
    bool ok = false;
    const int device = name.section(QLatin1Char('/'), 2, 2).toInt(&ok);
    return ok && device > 0 ? device : 0;
}

bool maySeeNvrPicture(SimStore &store, int deviceId, const QString &name)
{
    // "snaps/nvr/<device>/<file>": the device's own pictures, nothing deeper.
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.size() != 4 || parts.at(3).isEmpty())
        return false;
    const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    return d && isFaceRecorderType(d->get_device_type_id()) && (d->get_ai_detect() & 1);
}

// Each online face recorder: an identity for each of its first library
// persons with a picture (their pictures drawn again from it, so a person's
// picture finds that person's faces first) and a few strangers; three days
// of faces on its channels, each a picture of its own of an identity as
// that camera saw it.
void seedNvrDemo(SimSeedPlan &plan)
{
    constexpr int kPersonIdentities = 40;
    constexpr int kStrangers = 8;
    // Each face is a picture of its own, as a recorder stores them.
    constexpr int kFacesPerDay = 80;
    std::map<int, std::vector<std::string>> channelsOf;
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel))
        if (!DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput))
            channelsOf[c.get_device_id()].push_back(c.get_channel_uid());
    std::map<int, std::string> libraryNames;
    for (const SimNvrLibrary &l : plan.rows<SimNvrLibrary>(simcollection::kNvrLibrary))
        libraryNames[l.get_id()] = l.get_name();
    std::vector<SimNvrFaceSnap> &rows = plan.rows<SimNvrFaceSnap>(simcollection::kNvrFaceSnap);
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 span = 3 * 24 * 3600;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (!isFaceRecorderType(d.get_device_type_id()) || !(d.get_ai_detect() & 1) || d.get_device_state() != 1)
            continue;
        const std::vector<std::string> &cameras = channelsOf[d.get_id()];
        if (cameras.empty())
            continue;
        std::vector<const SimNvrPerson *> persons;
        for (const SimNvrPerson &p : plan.rows<SimNvrPerson>(simcollection::kNvrPerson))
            if (p.get_device_id() == d.get_id() && !p.person.get_pictures().empty()
                && int(persons.size()) < kPersonIdentities)
                persons.push_back(&p);
        const int count = int(persons.size()) + kStrangers;
        const std::vector<simface::Features> ids = simface::identities(count, 7700u + unsigned(d.get_id()));
        // One drawing per identity: a person's own picture, a stranger's.
        std::vector<QByteArray> drawn;
        drawn.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            drawn.push_back(simface::drawFace(simface::jittered(ids[size_t(i)], simSeedMix(unsigned(d.get_id() * 1000 + i), 91))));
        for (size_t i = 0; i < persons.size(); ++i)
            plan.addFile(QString::fromStdString(persons[i]->person.get_pictures().front()), drawn[i]);
        // Each face's file is its identity's drawing with the face's own
        // features written in: drawing every face would slow every demo start.
        const int faces = 3 * kFacesPerDay;
        for (int e = 0; e < faces; ++e) {
            const unsigned n = simSeedMix(unsigned(d.get_id()), unsigned(e));
            const QDateTime when = now.addSecs(-span + qint64(e) * span / faces + qint64(n % 97));
            if (when > now)
                break;
            // Four in five faces are the recorder's own persons.
            const int identity = n % 5 != 0 || persons.empty() ? int(simSeedMix(n, 1) % unsigned(std::max<size_t>(persons.size(), 1)))
                                                                : int(persons.size()) + int(simSeedMix(n, 2) % kStrangers);
            const int id = std::min(identity, count - 1);
            const simface::Features features = simface::jittered(ids[size_t(id)], simSeedMix(n, 3));
            const std::string file = QStringLiteral("%1%2/f%3.jpg")
                                             .arg(QLatin1String(kNvrFolder))
                                             .arg(d.get_id())
                                             .arg(e, 5, 10, QLatin1Char('0'))
                                             .toStdString();
            plan.addFile(QString::fromStdString(file), simface::withFeatures(drawn[size_t(id)], features));
            SimNvrFaceSnap snap;
            snap.device_id = d.get_id();
            snap.features.assign(features.begin(), features.end());
            ST_MSGSearchNvrFeatureInfo &info = snap.info;
            info.snap_time = when.toString(QLatin1String(kTimeFormat)).toStdString();
            info.channel_id = cameras[simSeedMix(n, 4) % cameras.size()];
            info.face_url = file;
            // A body at rest, 36.0 to 37.17: a fever is the reading that
            // raised its over-temperature alarm, which a recorder's stored
            // face never did.
            const unsigned t = simSeedMix(n, 5) % 40;
            info.temperature = float(36.0 + 0.03 * t);
            // The drawings wear no mask: "no mask" or, now and then, "undetected".
            info.mask = nvrBareFaceMask(n);
            if (id < int(persons.size())) {
                const SimNvrPerson &p = *persons[size_t(id)];
                snap.person_id = p.get_id();
                info.person_name = p.person.get_person_name();
                info.person_no = p.person.get_person_no();
                info.type_name = p.person.get_type_name();
                info.gender = p.person.get_gender();
                info.person_uid = std::to_string(p.get_id());
                const auto lib = libraryNames.find(p.get_library_id());
                info.lib_name = lib != libraryNames.end() ? lib->second : p.person.get_lib_name();
                info.similarity = float(simface::similarity(features, ids[size_t(id)]) / 100.0);
            } else {
                info.gender = int(1 + simSeedMix(n, 7) % 2);
            }
            rows.push_back(snap);
        }
    }
}

void unmaskNvrFaces(SimStore &store)
{
    const QString marker = QStringLiteral("snap_nvr_masks");
    if (!store.meta(marker).isEmpty())
        return;
    // Folders seeded before said "mask" of one face in three, which the
    // drawings never show.
    auto &table = nvrSnaps(store);
    std::vector<SimNvrFaceSnap> changed;
    table.forEach([&](const SimNvrFaceSnap &s) {
        if (s.get_info().get_mask() == 1) {
            changed.push_back(s);
            changed.back().info.mask = nvrBareFaceMask(unsigned(s.get_id()));
        }
    });
    bool ok = true;
    if (!changed.empty())
        store.transaction([&] {
            for (const SimNvrFaceSnap &s : changed)
                ok = table.update(s) && ok;
        });
    if (!ok)
        qWarning() << "sim: the recorders' snapshots' masks were not all mended";
    store.setMeta(marker, QStringLiteral("1"));
}

void takeNvrFace(SimStore &store, unsigned seed)
{
    auto &table = nvrSnaps(store);
    const int count = table.count();
    if (count == 0)
        return;
    const SimNvrFaceSnap *seen = table.find(1 + int(simSeedMix(seed, 77) % unsigned(count)));
    if (!seen)
        return;
    SimNvrFaceSnap snap = *seen;
    snap.id = telvar::kUnsetInt;
    snap.info.snap_time = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)).toStdString();
    table.insert(snap);
}

int nvrCompareRecords(SimContext &ctx, const TelvarGetSnapCompareResultRequestMessage &req,
                      TelvarGetSnapCompareResultResponseMessage &resp)
{
    // The channels name the recorder: every one of them must be a seen
    // channel of one face recorder the session may search.
    if (req.get_dev_uid_list().empty() || req.get_dev_uid_list().size() > size_t(kMaxChannels)
        || req.get_page_size() > kPageSize)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    int recorderId = 0;
    std::set<QString> channels;
    for (const std::string &uid : req.get_dev_uid_list()) {
        const TelvarChannel *channel = nullptr;
        if (const int code = scope.channel(uid, &channel))
            return code;
        if (recorderId != 0 && channel->get_device_id() != recorderId)
            return TelvarError::InvalidParam;
        recorderId = channel->get_device_id();
        channels.insert(QString::fromStdString(uid));
    }
    const TelvarDevice *recorder = nullptr;
    if (const int code = recorderAccess(ctx, recorderId, &recorder))
        return code;
    NvrSearches &searches = NvrSearches::of(ctx.server);
    int searchId = req.get_nvr_search_id();
    int pending = 0;
    if (searchId == 0) {
        searchId = searches.begin(ctx.session.token);
        pending = searches.take(ctx.session.token, searchId);
    } else if ((pending = searches.take(ctx.session.token, searchId)) < 0) {
        return TelvarError::InvalidParam;
    }
    resp.nvr_search_id = searchId;
    if (pending > 0)
        return TelvarError::NvrSearchPending;
    SimRowQuery query;
    query.collection = simcollection::kNvrFaceSnap;
    query.scopes = std::vector<qint64>{recorder->get_id()};
    query.channels = std::vector<QString>(channels.begin(), channels.end());
    query.timeFrom = QString::fromStdString(req.get_start_time()) + QLatin1Char('\x01');
    query.timeTo = QString::fromStdString(req.get_end_time()) + QLatin1Char('\x01') + QLatin1Char('~');
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimNvrFaceSnap> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    resp.page_no = page.pageNo;
    resp.page_size = query.pageSize;
    resp.page_count = page.pageCount;
    resp.total_count = page.totalCount;
    const auto &persons = ctx.store.table<SimNvrPerson>(simcollection::kNvrPerson);
    auto batch = featureBatch(recorder->get_id(), searchId);
    for (size_t i = 0; i < page.items.size(); ++i) {
        const SimNvrFaceSnap &s = page.items[i];
        const ST_MSGSearchNvrFeatureInfo &info = s.get_info();
        SnapCompareResult r;
        r.channelUid = info.get_channel_id();
        r.snapTime = info.get_snap_time();
        r.archive.personId = s.get_person_id() > 0 ? s.get_person_id() : -1;
        r.archive.personName = info.get_person_name();
        r.archive.personNumber = info.get_person_no();
        r.archive.gender = info.get_gender();
        r.archive.libraryName = info.get_lib_name();
        r.snap.snapPicUrl = std::to_string(s.get_id());
        r.snap.maskState = info.get_mask();
        r.snap.similarity = s.get_person_id() > 0 ? info.get_similarity() : 0.0f;
        r.snap.temperature = info.get_temperature() > 0.0f ? double(info.get_temperature()) : -1.0;
        r.snap.temperatureState = info.get_temperature() >= 37.3f ? 1 : 0;
        r.snap.normalTempRange = "35.5-37.3";
        resp.results.push_back(r);
        // The pictures follow: the face, then the matched person's own.
        ST_MSGNvrMulitObectDataIndex n;
        n.key_id = r.snap.snapPicUrl;
        n.device_uid = recorder->get_device_uid();
        n.type = 1u;
        n.status = i + 1 == page.items.size() ? 2 : 1;
        n.person_text = s.get_person_id() > 0 ? info.get_person_name() : std::string();
        n.pic_urls = {info.get_face_url()};
        if (const SimNvrPerson *p = s.get_person_id() > 0 ? persons.find(s.get_person_id()) : nullptr)
            if (!p->person.get_pictures().empty())
                n.pic_urls.push_back(p->person.get_pictures().front());
        batch->records.push_back(n);
        if (batch->records.size() == size_t(kBatch) || i + 1 == page.items.size()) {
            ctx.pushAfter(batch);
            batch = featureBatch(recorder->get_id(), searchId);
        }
    }
    resp.result_count = int(resp.results.size());
    return 0;
}

} // namespace simsnap

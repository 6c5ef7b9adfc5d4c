// The alarm area: alarm types and ranks, the alarms raised with what the
// analysis servers found, and their processing.

#include "sim/handlers/alarm.h"

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/telvarregister.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/orgamessages.h"
#include "message/alarmerrors.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aipersonrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/records/serverrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/thermalrecords.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simdemorates.h"
#include "sim/simfilerules.h"
#include "sim/simhandlers.h"
#include "sim/simpicture.h"
#include "sim/simrecords.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>

#include <algorithm>
#include <map>
#include <set>

TELVAR_REGISTER_RECORDS(SimAlarmRank, SimAlarmDetail)

Q_LOGGING_CATEGORY(lcSimAlarm, "kelvane.sim.alarm")

namespace {

constexpr int kComparisonFlag = 4;
constexpr int kOverTemperatureFlag = 5;
constexpr int kPlateFlag = 6;
constexpr int kMaskFlag = 7;
constexpr int kBlacklistComparisonCode = 301;
constexpr int kStrangerCode = 302;
// The days of alarms the seed holds at the live rates, and the draw of its hours.
constexpr int kDemoHistoryDays = 7;
constexpr unsigned kDemoHistorySalt = 4101;
// The ids of the demo's older alarms start here, clear of the last week's.
constexpr int kOlderHistoryFirstId = 100001;
constexpr int kProcessed = 2;
// Longest remark the server keeps, in characters (the client allows 90 and
// appends an operator's line).
constexpr int kMaxNoteChars = 512;
constexpr int kMaxReasonChars = 64;
// What a measured body temperature can be, degrees Celsius.
constexpr double kMinTemperature = 25.0;
constexpr double kMaxTemperature = 45.0;

const QString kPictureFolder = QStringLiteral("alarmpics");
// The analysis server whose file store holds the pictures.
const char kPictureServer[] = "iau-1";
constexpr int kPicturePool = 6;

QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

std::string picturePath(const char *kind, int n)
{
    return QStringLiteral("%1/%2/%3_%4.bmp")
            .arg(kPictureFolder, QLatin1String(kPictureServer), QLatin1String(kind))
            .arg(n)
            .toStdString();
}

// One face as the pool draws it twice: snapshot k + 3 and library face k
// (k 1 to 3) are drawn alike, so a match shows the person's face in both
// pictures, always the same one for a person; snapshots 1 to 3 are faces no
// library holds, the strangers'.
constexpr int kLibraryFaces = 3;
int libraryFaceOf(int personId)
{
    return 1 + (personId < 0 ? -personId : personId) % kLibraryFaces;
}
std::string matchedSnapPath(int personId)
{
    return picturePath("snap", libraryFaceOf(personId) + kLibraryFaces);
}
std::string strangerSnapPath(int n)
{
    return picturePath("snap", 1 + (n - 1) % kLibraryFaces);
}

// A plain 24-bit picture (BMP, bottom-up rows) with a face-like oval over a
// gradient, so that the pool's pictures differ at a glance.
QByteArray demoPicture(int width, int height, int seed)
{
    const int rowBytes = (width * 3 + 3) & ~3;
    const int dataSize = rowBytes * height;
    QByteArray bmp(54 + dataSize, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bmp.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bmp.data() + at); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, quint32(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, quint32(dataSize));
    const int cx = width / 2, cy = height / 2;
    const int rx = width * 3 / 10, ry = height * 3 / 10;
    for (int y = 0; y < height; ++y) {
        char *row = bmp.data() + 54 + y * rowBytes;
        for (int x = 0; x < width; ++x) {
            const int dx = x - cx, dy = y - cy;
            const bool face = dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
            quint8 r, g, b;
            if (face) {
                r = 230;
                g = quint8(180 + seed * 8);
                b = 150;
            } else {
                r = quint8((40 + seed * 30) % 200);
                g = quint8(60 + y * 120 / height);
                b = quint8(120 + x * 100 / width);
            }
            row[x * 3] = char(b);
            row[x * 3 + 1] = char(g);
            row[x * 3 + 2] = char(r);
        }
    }
    return bmp;
}

// A licence plate as a plate camera crops it (BMP as above): a light plate
// with a dark rim and dark strokes for its characters.
QByteArray demoPlatePicture(int width, int height, int seed)
{
    QByteArray bmp = demoPicture(width, height, seed);
    const int rowBytes = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y) {
        char *row = bmp.data() + 54 + y * rowBytes;
        for (int x = 0; x < width; ++x) {
            const bool rim = x < 4 || x >= width - 4 || y < 4 || y >= height - 4;
            const int cell = (x - 12) % 26;
            const bool stroke = !rim && x >= 12 && x < width - 12 && y > height / 5 && y < height * 4 / 5
                    && (cell < 4 || (cell < 16 && (y + seed * 3) % 17 < 4));
            const quint8 v = rim || stroke ? 30 : 235;
            row[x * 3] = char(rim || stroke ? v : 200);
            row[x * 3 + 1] = char(v);
            row[x * 3 + 2] = char(v);
        }
    }
    return bmp;
}

bool seesAlarm(const SimScope &scope, const TelvarAlarmMessage &alarm)
{
    if (alarm.get_device_id() > 0)
        return scope.seesDevice(alarm.get_device_id());
    return scope.seesEverything();
}

int typeFlagOf(SimStore &store, int typeCode)
{
    const TelvarAlarmType *type = store.table<TelvarAlarmType>(simcollection::kAlarmType).findFirst(
            [&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == typeCode; });
    return type ? type->get_type_flag() : telvar::kUnsetInt;
}

// The indexed keys of a stored alarm: its lists filter on these, in SQLite.
SimRowKeys alarmKeys(const TelvarAlarmMessage &a)
{
    SimRowKeys keys;
    keys.time = QString::fromStdString(a.get_alarm_time());
    keys.type = a.get_alarm_type_code();
    keys.status = a.get_alarm_status();
    keys.channel = QString::fromStdString(a.get_uid());
    // As seesAlarm: an alarm of no device is seen only by those who see everything.
    keys.scope = a.get_device_id() > 0 ? a.get_device_id() : 0;
    keys.text = QString::fromStdString(a.get_device_name());
    return keys;
}

// Whether an analysis server matched a person of a library.
bool matchedPerson(const SimAlarmDetail &d)
{
    return d.get_person().get_person_id() > 0 && d.get_snap().get_similarity() >= 0;
}

// What the alarm searches ask of an alarm's detail: the matched person's
// library, the matched target's library, and whether a person was matched.
SimRowKeys detailKeys(const SimAlarmDetail &d)
{
    SimRowKeys keys;
    if (d.get_person().get_group_id() != telvar::kUnsetInt)
        keys.library = d.get_person().get_group_id();
    if (d.get_archive().get_group_id() != telvar::kUnsetInt)
        keys.otherLibrary = d.get_archive().get_group_id();
    keys.status = matchedPerson(d) ? 1 : 0;
    // A person's diagnoses: by the person, newest first.
    if (simIsConfirmedOverTemperature(d)) {
        keys.type = d.get_person().get_person_id();
        keys.time = QString::fromStdString(d.get_alarm_time());
    }
    return keys;
}

// Limits a query to the alarms the session sees (seesAlarm): the devices of
// its scope, unless it sees everything.
void limitToScope(SimContext &ctx, SimRowQuery &query)
{
    if (std::optional<std::vector<qint64>> devices = simSeenDeviceIds(SimScope(ctx)))
        query.scopes = std::move(devices);
}

// One page (from 1) of the stored alarms the query and the session's scope
// keep, newest first, with the paging fields of resp: the page and the count
// come from the keys' indexes, and only the page's alarms are read. False
// when the store could not answer.
template<class Resp>
bool alarmPage(SimContext &ctx, SimRowQuery query, int pageNo, int pageSize, std::vector<TelvarAlarmMessage> &out,
               Resp &resp)
{
    query.collection = simcollection::kAlarm;
    query.pageNo = std::max(1, pageNo);
    query.pageSize = std::clamp(pageSize, 1, 1000);
    limitToScope(ctx, query);
    const SimIdPage page = ctx.store.queryPage(query);
    out.clear();
    const auto &alarms = ctx.store.table<TelvarAlarmMessage>(simcollection::kAlarm);
    out.reserve(page.ids.size());
    for (const int id : page.ids) {
        if (const TelvarAlarmMessage *a = alarms.find(id))
            out.push_back(*a);
    }
    resp.page_no = query.pageNo;
    resp.page_count = page.pageCount;
    resp.page_size = query.pageSize;
    resp.total_count = page.totalCount;
    return page.ok;
}

int listReal(SimContext &ctx, const TelvarListRealAlarmsRequestMessage &req, TelvarListRealAlarmsResponseMessage &resp)
{
    SimRowQuery query;
    query.statusNot = kProcessed;
    return alarmPage(ctx, query, req.get_page_no(), req.get_page_size(), resp.alarms, resp) ? 0
                                                                                               : int(TelvarError::Failed);
}

// The alarms of a list of ids the session sees, kept by the request's
// status and channels, newest first: the live views ask which of their
// snapshots' alarms are processed.
int listHistoryByIds(SimContext &ctx, const TelvarListHistoryAlarmsRequestMessage &req,
                     TelvarListHistoryAlarmsResponseMessage &resp)
{
    if (req.get_alarm_ids().size() > 1000)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    const auto &alarms = ctx.store.table<TelvarAlarmMessage>(simcollection::kAlarm);
    const std::set<int> ids(req.get_alarm_ids().begin(), req.get_alarm_ids().end());
    const std::set<std::string> channels(req.get_channel_uids().begin(), req.get_channel_uids().end());
    std::vector<TelvarAlarmMessage> kept;
    for (const int id : ids) {
        const TelvarAlarmMessage *a = alarms.find(id);
        if (!a || !seesAlarm(scope, *a))
            continue;
        if (req.get_process_status() != telvar::kUnsetInt && a->get_alarm_status() != req.get_process_status())
            continue;
        if (!channels.empty() && !channels.count(a->get_uid()))
            continue;
        kept.push_back(*a);
    }
    std::sort(kept.begin(), kept.end(), [](const TelvarAlarmMessage &x, const TelvarAlarmMessage &y) {
        return x.get_alarm_time() != y.get_alarm_time() ? x.get_alarm_time() > y.get_alarm_time() : x.get_id() > y.get_id();
    });
    const int size = std::clamp(req.get_page_size(), 1, 1000);
    const int page = std::max(1, req.get_page_no());
    resp.total_count = int(kept.size());
    resp.page_size = size;
    resp.page_no = page;
    resp.page_count = (resp.total_count + size - 1) / size;
    for (int i = (page - 1) * size; i < std::min(resp.total_count, page * size); ++i)
        resp.alarms.push_back(kept[size_t(i)]);
    return 0;
}

int listHistory(SimContext &ctx, const TelvarListHistoryAlarmsRequestMessage &req,
                TelvarListHistoryAlarmsResponseMessage &resp)
{
    if (!req.get_alarm_ids().empty())
        return listHistoryByIds(ctx, req, resp);
    SimRowQuery query;
    query.textContains = QString::fromStdString(req.get_device_name());
    // The texts are "yyyy-MM-dd hh:mm:ss", so they compare as times.
    query.timeFrom = QString::fromStdString(req.get_start_time());
    query.timeTo = QString::fromStdString(req.get_end_time());
    if (!req.get_alarm_type_codes().empty())
        query.types = std::vector<qint64>(req.get_alarm_type_codes().begin(), req.get_alarm_type_codes().end());
    if (req.get_process_status() != telvar::kUnsetInt)
        query.statuses = std::vector<qint64>{req.get_process_status()};
    if (!req.get_channel_uids().empty()) {
        std::vector<QString> uids;
        for (const std::string &uid : req.get_channel_uids())
            uids.push_back(QString::fromStdString(uid));
        query.channels = std::move(uids);
    }
    return alarmPage(ctx, query, req.get_page_no(), req.get_page_size(), resp.alarms, resp) ? 0
                                                                                               : int(TelvarError::Failed);
}

// The stored alarm of id that the session sees: 0, NotFound or NoRight.
int seenAlarm(SimContext &ctx, int id, TelvarAlarmMessage *alarm)
{
    const TelvarAlarmMessage *stored = ctx.store.table<TelvarAlarmMessage>(simcollection::kAlarm).find(id);
    if (!stored)
        return TelvarError::NotFound;
    if (!seesAlarm(SimScope(ctx), *stored))
        return TelvarError::NoRight;
    *alarm = *stored;
    return 0;
}

// The operator a processing is recorded for: the session's user, never the
// name a request carries.
std::string operatorOf(const SimContext &ctx)
{
    return ctx.session.user.get_user_name();
}

void clearProcessing(TelvarAlarmMessage &alarm)
{
    alarm.alarm_status = 0;
    alarm.alarm_note.clear();
    alarm.accept_time.clear();
    alarm.accepter.clear();
    alarm.occupier.clear();
    alarm.rank_code = telvar::kUnsetInt;
    alarm.reset_alarm_status = 2;
}

int updateAlarms(SimContext &ctx, const TelvarUpdateAlarmsRequestMessage &req, TelvarUpdateAlarmsResponseMessage &)
{
    if (req.get_alarms().empty())
        return TelvarError::InvalidParam;
    std::vector<TelvarAlarmMessage> changed;
    for (const TelvarAlarmMessage &wanted : req.get_alarms()) {
        TelvarAlarmMessage alarm;
        if (const int code = seenAlarm(ctx, wanted.get_id(), &alarm))
            return code;
        if (wanted.get_reset_alarm_status() == 2) {
            // Undoing another operator's processing is the administrator's.
            if (!ctx.session.isAdmin())
                return TelvarError::NoRight;
            clearProcessing(alarm);
        } else {
            if (wanted.get_alarm_status() != 1 && wanted.get_alarm_status() != kProcessed)
                return TelvarError::InvalidParam;
            if (QString::fromStdString(wanted.get_alarm_note()).size() > kMaxNoteChars)
                return TelvarError::InvalidParam;
            const int rank = wanted.get_rank_code();
            if (rank != telvar::kUnsetInt && !ctx.store.table<SimAlarmRank>(simcollection::kAlarmRank).find(rank))
                return TelvarError::InvalidParam;
            alarm.alarm_status = wanted.get_alarm_status();
            alarm.alarm_note = wanted.get_alarm_note();
            alarm.rank_code = rank;
            alarm.accept_time = nowText().toStdString();
            alarm.accepter = operatorOf(ctx);
            alarm.occupier = alarm.accepter;
            alarm.reset_alarm_status = telvar::kUnsetInt;
        }
        changed.push_back(alarm);
    }
    bool written = true;
    ctx.store.transaction([&] {
        for (const TelvarAlarmMessage &a : changed)
            written = ctx.store.table<TelvarAlarmMessage>(simcollection::kAlarm).update(a) && written;
    });
    qCInfo(lcSimAlarm).noquote() << "alarms updated by" << simLogText(operatorOf(ctx)) << ":" << changed.size();
    return written ? 0 : int(TelvarError::Failed);
}

int getRanks(SimContext &ctx, const TelvarGetAlarmRankListRequestMessage &, TelvarGetAlarmRankListResponseMessage &resp)
{
    for (const SimAlarmRank &r : ctx.store.table<SimAlarmRank>(simcollection::kAlarmRank).all()) {
        TelvarAlarmRank rank;
        rank.rank_code = r.get_id();
        rank.rank_name = r.get_rank_name();
        resp.ranks.push_back(rank);
    }
    return 0;
}

// Whether a user may open one of pages (the user area's rule: the role's
// pages and the user's own grant), for a file rule, which is handed the
// user's scope alone.
bool userMayOpenAny(SimStore &store, int userId, std::initializer_list<int> pages)
{
    const SimCoreRegistry &core = simCore();
    const TelvarUser *user = core.user ? core.user(store, userId) : nullptr;
    if (!user || !core.mayOpen)
        return false;
    const TelvarRole *role = core.role ? core.role(store, user->get_role_id()) : nullptr;
    return std::any_of(pages.begin(), pages.end(),
                       [&](int page) { return core.mayOpen(store, *user, role, page); });
}

SimAlarmDetail detailOf(SimStore &store, int alarmId)
{
    const SimAlarmDetail *d = store.table<SimAlarmDetail>(simcollection::kAlarmDetail).find(alarmId);
    return d ? *d : SimAlarmDetail();
}

// What the alarm search asks of every class: a process status (unset for
// every status), a time range ("yyyy-MM-dd hh:mm:ss", empty for no bound),
// alarm types and channel uids (empty for all), as an indexed query of the
// alarms of one class (flag), or of the one of alarmId when set.
struct AlarmCondition
{
    int processStatus = telvar::kUnsetInt;
    std::string start;
    std::string end;
    std::vector<int> types;
    std::vector<std::string> channelUids;

    SimRowQuery query(SimStore &store, int flag, int alarmId) const
    {
        SimRowQuery q;
        if (alarmId != telvar::kUnsetInt)
            q.id = alarmId;
        if (processStatus != telvar::kUnsetInt)
            q.statuses = std::vector<qint64>{processStatus};
        q.timeFrom = QString::fromStdString(start);
        q.timeTo = QString::fromStdString(end);
        // The class's types (a handful), narrowed to those asked for.
        std::vector<qint64> classTypes;
        store.table<TelvarAlarmType>(simcollection::kAlarmType).forEach([&](const TelvarAlarmType &t) {
            if (t.get_type_flag() == flag
                && (types.empty() || std::find(types.begin(), types.end(), t.get_alarm_type_code()) != types.end()))
                classTypes.push_back(t.get_alarm_type_code());
        });
        q.types = std::move(classTypes);
        if (!channelUids.empty()) {
            std::vector<QString> uids;
            for (const std::string &uid : channelUids)
                uids.push_back(QString::fromStdString(uid));
            q.channels = std::move(uids);
        }
        q.joinCollection = simcollection::kAlarmDetail;
        return q;
    }
};

// The process status and time range of a query (a request or its query part).
template <typename Query>
AlarmCondition conditionOf(const Query &query)
{
    AlarmCondition condition;
    condition.processStatus = query.get_process_status();
    condition.start = query.get_start_time();
    condition.end = query.get_end_time();
    return condition;
}

// The ids of a library of the given type (1 face, 2 licence plate) and of
// every library below it; empty when the id names no such library. The search
// page sends a fixed id while it has no library tree, so an id that names no
// library leaves the search unfiltered.
std::set<int> libraryAndBelow(SimStore &store, int id, int type)
{
    std::map<int, int> parentOf;
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        if (g.get_archive_group_type() == type)
            parentOf[g.get_id()] = g.get_parent_id();
    });
    std::set<int> ids;
    if (parentOf.count(id) == 0)
        return ids;
    for (const auto &library : parentOf) {
        // Climb to the top (a top library is its own parent); the bound stops a loop in damaged data.
        int at = library.first;
        for (size_t step = 0; step <= parentOf.size(); ++step) {
            if (at == id) {
                ids.insert(library.first);
                break;
            }
            const auto up = parentOf.find(at);
            if (up == parentOf.end() || up->second == at)
                break;
            at = up->second;
        }
    }
    return ids;
}

// One page of the rows of one alarm class the query keeps: fill(detail, row)
// fills a row from what the alarm's analysis server found.
template <typename Record, typename Resp, typename Fill>
int alarmRows(SimContext &ctx, const SimRowQuery &query, int pageNo, int pageSize, std::vector<Record> &out,
              Resp &resp, Fill fill)
{
    std::vector<TelvarAlarmMessage> alarms;
    const bool ok = alarmPage(ctx, query, pageNo, pageSize, alarms, resp);
    out.clear();
    out.reserve(alarms.size());
    for (TelvarAlarmMessage &a : alarms) {
        Record r;
        const SimAlarmDetail d = detailOf(ctx.store, a.get_id());
        r.server_uid = d.get_server_uid();
        r.alarm = std::move(a);
        fill(d, r);
        out.push_back(std::move(r));
    }
    return ok ? 0 : int(TelvarError::Failed);
}

std::vector<qint64> idList(const std::set<int> &ids)
{
    return std::vector<qint64>(ids.begin(), ids.end());
}

// A comparison or over-temperature row: the matched person and the snapshot.
template <typename Record>
void fillFaceRow(const SimAlarmDetail &d, Record &r)
{
    r.person = d.get_person();
    r.snap = d.get_snap();
}

// A without-mask or licence-plate row: the matched archive and the target.
void fillTargetRow(const SimAlarmDetail &d, TargetCompareAlarmRecord &r)
{
    r.archive = d.get_archive();
    r.target = d.get_target();
}

int getOverTemperature(SimContext &ctx, const TelvarGetOverTemperatureAlarmRequestMessage &req,
                       TelvarGetOverTemperatureAlarmResponseMessage &resp)
{
    AlarmCondition condition = conditionOf(req);
    condition.channelUids = req.get_channel_uids();
    SimRowQuery query = condition.query(ctx.store, kOverTemperatureFlag, req.get_alarm_id());
    // Person type 1: a person of a library was matched; 0: a stranger.
    if (req.get_person_type() == 1) {
        query.joinStatus = 1;
        // Only persons of a library show the person group box.
        const std::set<int> groups = libraryAndBelow(ctx.store, req.get_person_group_id(), 1);
        if (!groups.empty())
            query.joinLibraries = idList(groups);
    } else if (req.get_person_type() == 0) {
        query.joinStatusNot = 1;
    }
    return alarmRows<OverTemperatureAlarmRecord>(ctx, query, req.get_page_no(), req.get_page_size(), resp.records,
                                                 resp, [](const SimAlarmDetail &d, OverTemperatureAlarmRecord &r) {
                                                     fillFaceRow(d, r);
                                                     r.actual_temperature = d.get_actual_temperature();
                                                     r.confirm_result = d.get_confirm_result();
                                                     r.reason_id = d.get_reason_id();
                                                 });
}

int getCompare(SimContext &ctx, const TelvarGetCompareAlarmRequestMessage &req, TelvarGetCompareAlarmResponseMessage &resp)
{
    AlarmCondition condition = conditionOf(req);
    condition.types = req.get_alarm_types();
    SimRowQuery query = condition.query(ctx.store, kComparisonFlag, req.get_alarm_id());
    // The person group chosen and the groups below it: the library each
    // snapshot was compared with.
    const std::set<int> groups = libraryAndBelow(ctx.store, req.get_person_group_id(), 1);
    if (!groups.empty())
        query.joinLibraries = idList(groups);
    return alarmRows<CompareAlarmRecord>(ctx, query, req.get_page_no(), req.get_page_size(), resp.records, resp,
                                         [](const SimAlarmDetail &d, CompareAlarmRecord &r) { fillFaceRow(d, r); });
}

int getMask(SimContext &ctx, const TelvarGetIntelligentRecognitionAlarmARequestMessage &req,
            TelvarGetIntelligentRecognitionAlarmAResponseMessage &resp)
{
    const ST_MSGIntelligentRecAlarmReqInfo &q = req.get_query_info();
    AlarmCondition condition = conditionOf(q);
    condition.types = q.get_alarm_types();
    condition.channelUids = q.get_channel_uids();
    return alarmRows<TargetCompareAlarmRecord>(ctx, condition.query(ctx.store, kMaskFlag, q.get_alarm_id()),
                                               q.get_page_no(), q.get_page_size(), resp.records, resp,
                                               [](const SimAlarmDetail &d, TargetCompareAlarmRecord &r) {
                                                   fillTargetRow(d, r);
                                               });
}

int getPlates(SimContext &ctx, const TelvarGetTargetCompareAlarmRequestMessage &req,
              TelvarGetTargetCompareAlarmResponseMessage &resp)
{
    AlarmCondition condition = conditionOf(req);
    condition.types = req.get_alarm_types();
    SimRowQuery query = condition.query(ctx.store, kPlateFlag, telvar::kUnsetInt);
    // The plate library chosen (and any below it): the library of the matched plate.
    const std::set<int> plateLibraries = libraryAndBelow(ctx.store, req.get_library_id(), 2);
    if (!plateLibraries.empty())
        query.joinOtherLibraries = idList(plateLibraries);
    const int code = alarmRows<TargetCompareAlarmRecord>(
            ctx, query, req.get_page_no(), req.get_page_size(), resp.records, resp,
            [](const SimAlarmDetail &d, TargetCompareAlarmRecord &r) { fillTargetRow(d, r); });
    resp.record_count = int(resp.records.size());
    return code;
}

int processOverTemperature(SimContext &ctx, const TelvarProcessOverTemperatureAlarmRequestMessage &req,
                           TelvarProcessOverTemperatureAlarmResponseMessage &)
{
    if (req.get_records().empty())
        return TelvarError::InvalidParam;
    std::vector<std::pair<TelvarAlarmMessage, SimAlarmDetail>> changed;
    for (const TelvarProcessOverTemperatureAlarm &p : req.get_records()) {
        TelvarAlarmMessage alarm;
        if (const int code = seenAlarm(ctx, p.get_alarm_id(), &alarm))
            return code;
        if (typeFlagOf(ctx.store, alarm.get_alarm_type_code()) != kOverTemperatureFlag)
            return TelvarError::InvalidParam;
        SimAlarmDetail detail = detailOf(ctx.store, alarm.get_id());
        detail.id = alarm.get_id();
        if (p.get_reset_status() == 2) {
            if (!ctx.session.isAdmin())
                return TelvarError::NoRight;
            clearProcessing(alarm);
            detail.actual_temperature = 0.0;
            detail.confirm_result = telvar::kUnsetInt;
            detail.reason_id = telvar::kUnsetInt;
        } else {
            if (p.get_alarm_status() != kProcessed || (p.get_confirm_result() != 1 && p.get_confirm_result() != 2))
                return TelvarError::InvalidParam;
            if (!(p.get_actual_temperature() >= kMinTemperature && p.get_actual_temperature() <= kMaxTemperature))
                return TelvarError::InvalidParam;
            if (QString::fromStdString(p.get_remark()).size() > kMaxNoteChars)
                return TelvarError::InvalidParam;
            // A reason explains an over-temperature; a misinformation has none.
            if (p.get_confirm_result() == 1 && p.get_reason_id() != telvar::kUnsetInt)
                return TelvarError::InvalidParam;
            int reason = telvar::kUnsetInt;
            if (p.get_confirm_result() == 2 && p.get_reason_id() != telvar::kUnsetInt) {
                if (!ctx.store.table<TelvarOverTemperatureReason>(simcollection::kOverTempReason).find(p.get_reason_id()))
                    return TelvarError::InvalidParam;
                reason = p.get_reason_id();
            }
            alarm.alarm_status = kProcessed;
            alarm.alarm_note = p.get_remark();
            alarm.accept_time = nowText().toStdString();
            alarm.accepter = operatorOf(ctx);
            alarm.occupier = alarm.accepter;
            alarm.reset_alarm_status = telvar::kUnsetInt;
            detail.actual_temperature = p.get_actual_temperature();
            detail.confirm_result = p.get_confirm_result();
            detail.reason_id = reason;
            detail.alarm_time = alarm.get_alarm_time();
        }
        changed.emplace_back(alarm, detail);
    }
    bool written = true;
    ctx.store.transaction([&] {
        auto &details = ctx.store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
        for (auto &[alarm, detail] : changed) {
            written = ctx.store.table<TelvarAlarmMessage>(simcollection::kAlarm).update(alarm) && written;
            written = (details.find(detail.id) ? details.update(detail) : details.insert(detail) > 0) && written;
        }
    });
    qCInfo(lcSimAlarm).noquote() << "over-temperature alarms processed by" << simLogText(operatorOf(ctx)) << ":"
                                 << changed.size();
    return written ? 0 : int(TelvarError::Failed);
}

// Over-temperature reasons, shared by every operator: a name of 1 to 64
// characters, trimmed, given once; a reason an alarm names stays.
const SimRecords<TelvarOverTemperatureReason> kReasons = [] {
    SimRecords<TelvarOverTemperatureReason> r{simcollection::kOverTempReason};
    r.complete = [](SimContext &ctx, TelvarOverTemperatureReason &reason, const TelvarOverTemperatureReason *) {
        const QString name = QString::fromStdString(reason.get_reason_type_name()).trimmed();
        if (name.isEmpty() || name.size() > kMaxReasonChars)
            return int(TelvarError::InvalidParam);
        reason.set_reason_type_name(name.toStdString());
        const bool taken = kReasons.table(ctx).findFirst([&](const TelvarOverTemperatureReason &other) {
            return other.get_reason_type_name() == reason.get_reason_type_name();
        });
        return taken ? int(TelvarError::AlreadyExists) : 0;
    };
    r.guard = [](SimContext &ctx, const TelvarOverTemperatureReason &reason, const std::set<int> &) {
        const bool used = ctx.store.table<SimAlarmDetail>(simcollection::kAlarmDetail).findFirst(
                [&](const SimAlarmDetail &d) { return d.get_reason_id() == reason.get_id(); });
        return used ? int(TelvarError::OverTempReasonInUse) : 0;
    };
    return r;
}();

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetAlarmTypeListRequestMessage, TelvarGetAlarmTypeListResponseMessage>(
            SimAccess::SignedIn, [](SimContext &ctx, const auto &, auto &resp) {
                resp.set_alarm_types(ctx.store.table<TelvarAlarmType>(simcollection::kAlarmType).all());
                return 0;
            });
    // The pages that show and process alarms; the title bar's processing
    // dialog goes with the real-time alarm page.
    const SimRight alarms{SimAccess::SignedIn,
                          {FunctionRealtimeAlarm, FunctionAlarmSearch, FunctionOverTemperatureAlarm,
                           FunctionThermalPreview}};
    registry.add<TelvarGetAlarmRankListRequestMessage, TelvarGetAlarmRankListResponseMessage>(SimAccess::SignedIn,
                                                                                              getRanks);
    registry.add<TelvarListRealAlarmsRequestMessage, TelvarListRealAlarmsResponseMessage>(alarms, listReal);
    // The face-recognition live view leaves out the fevers already processed.
    const SimRight history{SimAccess::SignedIn,
                           {FunctionRealtimeAlarm, FunctionAlarmSearch, FunctionOverTemperatureAlarm,
                            FunctionThermalPreview, FunctionFaceRecognition}};
    registry.add<TelvarListHistoryAlarmsRequestMessage, TelvarListHistoryAlarmsResponseMessage>(history, listHistory);
    // Resets inside are checked per alarm (administrator only).
    registry.add<TelvarUpdateAlarmsRequestMessage, TelvarUpdateAlarmsResponseMessage>(alarms, updateAlarms);
    registry.add<TelvarGetOverTemperatureAlarmRequestMessage, TelvarGetOverTemperatureAlarmResponseMessage>(
            alarms, getOverTemperature);
    registry.add<TelvarGetCompareAlarmRequestMessage, TelvarGetCompareAlarmResponseMessage>(alarms, getCompare);
    registry.add<TelvarGetIntelligentRecognitionAlarmARequestMessage,
                 TelvarGetIntelligentRecognitionAlarmAResponseMessage>(alarms, getMask);
    registry.add<TelvarGetTargetCompareAlarmRequestMessage, TelvarGetTargetCompareAlarmResponseMessage>(alarms,
                                                                                                      getPlates);
    registry.add<TelvarProcessOverTemperatureAlarmRequestMessage, TelvarProcessOverTemperatureAlarmResponseMessage>(
            alarms, processOverTemperature);
    registry.add<TelvarAddOverTemperatureReasonRequestMessage, TelvarAddOverTemperatureReasonResponseMessage>(
            alarms, [](SimContext &ctx, const auto &req, auto &resp) {
                TelvarOverTemperatureReason reason;
                reason.set_reason_type_name(req.get_reason_type_name());
                return simAdd(ctx, kReasons, reason,
                              [&](const TelvarOverTemperatureReason &added) { resp.id = added.get_id(); });
            });
    // A reason type is shared by every operator: only the administrator removes one.
    registry.add<TelvarDeleteOverTemperatureReasonRequestMessage, TelvarDeleteOverTemperatureReasonResponseMessage>(
            SimAccess::Admin, [](SimContext &ctx, const auto &req, auto &resp) {
                return simRemove(ctx, kReasons, {req.get_id()}, [&](const auto &removed) {
                    resp.reason_type_name = removed.front().get_reason_type_name();
                });
            });
    // A picture is seen on an alarm page with an alarm that names it, and on
    // the health archive page with a diagnosis of a person whose library the
    // user sees.
    SimRight pictures = alarms;
    pictures.pages.push_back(FunctionHealthArchive);
    SimFileRule alarmPictures{kPictureFolder, pictures, [](SimStore &store, const SimScope &scope, const QString &name) {
                              const std::string file = name.toStdString();
                              const auto &alarmTable = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
                              const bool alarmPages = userMayOpenAny(store, scope.userId(),
                                                                     {FunctionRealtimeAlarm, FunctionAlarmSearch,
                                                                      FunctionOverTemperatureAlarm,
                                                                      FunctionThermalPreview});
                              const bool healthPage = userMayOpenAny(store, scope.userId(), {FunctionHealthArchive});
                              const auto &persons = store.table<SimAiPerson>(simcollection::kAiPerson);
                              return store.table<SimAlarmDetail>(simcollection::kAlarmDetail)
                                             .findFirst([&](const SimAlarmDetail &d) {
                                                 if (d.get_snap().get_snap_url() != file
                                                     && d.get_person().get_face_url() != file
                                                     && d.get_target().get_picture_url() != file
                                                     && d.get_archive().get_picture_url() != file)
                                                     return false;
                                                 const TelvarAlarmMessage *a = alarmTable.find(d.get_id());
                                                 if (alarmPages && a && seesAlarm(scope, *a))
                                                     return true;
                                                 if (!healthPage || !simIsConfirmedOverTemperature(d)
                                                     || d.get_snap().get_snap_url() != file)
                                                     return false;
                                                 const SimAiPerson *p = persons.find(d.get_person().get_person_id());
                                                 return p && scope.libraryRights(p->get_person().get_archive_group_id());
                                             })
                                      != nullptr;
                          }};
    // What a client may upload here is a scene's picture at most.
    alarmPictures.maxPicture = kSimMaxMapPicture;
    registry.addFileRule(std::move(alarmPictures));
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarAlarmType>(simcollection::kAlarmType);
    collections.addKeyed<TelvarAlarmMessage>(simcollection::kAlarm, 1, alarmKeys);
    collections.add<SimAlarmRank>(simcollection::kAlarmRank);
    collections.addKeyed<SimAlarmDetail>(simcollection::kAlarmDetail, 2, detailKeys);
}

// The alarm types by class: 1 server, 2 device, 3 channel, 4 comparison,
// 5 over-temperature, 6 licence plate, 7 mask.
const struct
{
    int code;
    const char *name;
    int flag;
} kAlarmTypes[] = {
    {1, "TK_ServerOffline", 1},        {2, "TK_DiskFull", 1},
    {101, "TK_DeviceOffline", 2},      {102, "TK_DiskError", 2},
    {201, "TK_MotionDetection", 3},    {202, "TK_VideoLoss", 3},
    {203, "TK_VideoTampering", 3},     {204, "TK_LineCrossing", 3},
    {205, "TK_AreaIntrusion", 3},      {206, "TK_AlarmInput", 3},
    {301, "TK_BlacklistComparison", 4}, {302, "TK_StrangerDetected", 4},
    {401, "TK_OverTemperature", 5},    {501, "TK_BlacklistPlate", 6},
    {601, "TK_NoMask", 7},
};

// The alarms linkage strategies key on (devices' inputs, thermal events of
// thermal cameras and recorders, children of alarm hosts): none of the demo's
// devices raises them at random, so they are offered but not drawn.
const struct
{
    int code;
    const char *name;
    int flag;
} kLinkageAlarmTypes[] = {
    {2001, "TK_DeviceAlarmInput", 2},
    {2030, "TK_FireDetected", 3},
    {2031, "TK_TemperatureOverThreshold", 3},
    {2032, "TK_TemperatureDifference", 3},
    {2033, "TK_TemperatureRise", 3},
    {2034, "TK_PointTemperatureAlarm", 3},
    {2038, "TK_SmokeDetected", 3},
    {2501, "TK_DoorContactAlarm", 3},
    {2502, "TK_InfraredDetectorAlarm", 3},
    {2503, "TK_SmokeDetectorAlarm", 3},
    {2504, "TK_GasDetectorAlarm", 3},
    {2505, "TK_WaterLeakAlarm", 3},
    {2506, "TK_GlassBreakAlarm", 3},
    {2507, "TK_EmergencyButtonAlarm", 3},
    {2508, "TK_VibrationDetectorAlarm", 3},
    {2509, "TK_CurtainDetectorAlarm", 3},
    {2510, "TK_MicrowaveDetectorAlarm", 3},
    {2511, "TK_TemperatureSensorAlarm", 3},
    {2512, "TK_HumiditySensorAlarm", 3},
    {2513, "TK_SirenAlarm", 3},
    {2532, "TK_ChildDeviceOffline", 3},
    {2533, "TK_ChildDeviceLowBattery", 3},
    {2534, "TK_ChildDeviceTamper", 3},
    {2535, "TK_ChildDeviceOnline", 3},
    {2536, "TK_EmergencyButtonPressed", 3},
    {2537, "TK_EmergencyButtonReleased", 3},
};

// Processing results, and the pictures the analysis server keeps.
void seedBase(SimSeedPlan &plan)
{
    static const char *ranks[] = {"TK_AlarmRankReal", "TK_AlarmRankFalse", "TK_AlarmRankTest"};
    std::vector<SimAlarmRank> &rows = plan.rows<SimAlarmRank>(simcollection::kAlarmRank);
    int code = 0;
    for (const char *name : ranks) {
        SimAlarmRank rank;
        rank.id = ++code;
        rank.rank_name = name;
        rows.push_back(rank);
    }
    for (int i = 1; i <= kPicturePool; ++i) {
        plan.addFile(QString::fromStdString(picturePath("snap", i)), demoPicture(160, 200, i));
        plan.addFile(QString::fromStdString(picturePath("face", i)), demoPicture(120, 160, i + 3));
    }
    // Version 4: plate alarms show a plate.
    plan.since(4);
    for (int i = 1; i <= kPicturePool; ++i)
        plan.addFile(QString::fromStdString(picturePath("plate", i)), demoPlatePicture(200, 60, i));
}

// The libraries an alarm's detail may name (face libraries: the library a
// snapshot was compared with; plate libraries: of a matched plate) and the
// persons a comparison may match, all of the store (or the seed's plan).
struct DemoLibraries
{
    std::vector<int> faces;
    std::vector<int> plates;
    // Persons of face libraries (a match names one of them).
    std::vector<TelvarArchive> persons;
    // A face library's person or a plate library's plate, each to its list;
    // the libraries go in first.
    void addRecord(const TelvarArchive &record)
    {
        const int group = record.get_archive_group_id();
        if (std::find(plates.begin(), plates.end(), group) != plates.end())
            plateRecords.push_back(record);
        else if (std::find(faces.begin(), faces.end(), group) != faces.end())
            persons.push_back(record);
    }
    // The plates of plate libraries (a plate alarm names one of them).
    std::vector<TelvarArchive> plateRecords;
};
// code: the alarm's type code; a blacklist comparison always matched a
// person, a stranger never did.
SimAlarmDetail demoDetail(int alarmId, int flag, const DemoLibraries &libraries, int code = 0);

void addLibrary(DemoLibraries &libraries, const TelvarArchiveGroup &g)
{
    if (g.get_archive_group_type() == 1)
        libraries.faces.push_back(g.get_id());
    else if (g.get_archive_group_type() == 2)
        libraries.plates.push_back(g.get_id());
}

// Where an alarm of one code can come from: a server for server alarms, a
// device for device alarms, else a channel of a device that raises the code.
// Only what is online raises new alarms; a device's offline alarm names an
// offline device where there is one.
struct AlarmSources
{
    const std::vector<TelvarDevice> &devices;
    const std::vector<TelvarChannel> &channels;
    const std::vector<TelvarServer> &servers;

    const TelvarDevice *device(int id) const
    {
        for (const TelvarDevice &d : devices)
            if (d.get_id() == id)
                return &d;
        return nullptr;
    }

    // False when nothing can raise the code.
    bool pick(int code, int flag, QRandomGenerator *random, TelvarAlarmMessage &alarm) const
    {
        if (flag == 1) {
            if (servers.empty())
                return false;
            const TelvarServer &server = servers[size_t(random->bounded(int(servers.size())))];
            alarm.uid = server.get_server_uid();
            alarm.device_name = server.get_server_name();
            alarm.channel_name = server.get_server_name();
            return true;
        }
        if (flag == 2) {
            std::vector<const TelvarDevice *> from;
            for (const TelvarDevice &d : devices)
                if (simDeviceRaises(d.get_device_type_id(), code) && (code == 101) == (d.get_device_state() != 1))
                    from.push_back(&d);
            if (from.empty())
                return false;
            const TelvarDevice &d = *from[size_t(random->bounded(int(from.size())))];
            alarm.uid = d.get_device_uid();
            alarm.device_id = d.get_id();
            alarm.device_name = d.get_device_name();
            alarm.device_type_code = d.get_device_type_id();
            return true;
        }
        std::vector<const TelvarChannel *> from;
        for (const TelvarChannel &c : channels) {
            const TelvarDevice *d = device(c.get_device_id());
            // Decoder outputs (channel type 8) show video, they raise no alarms.
            if (d && c.get_id() > 0 && !DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput) && d->get_device_state() == 1
                && simDeviceRaises(d->get_device_type_id(), code))
                from.push_back(&c);
        }
        if (from.empty())
            return false;
        const TelvarChannel &channel = *from[size_t(random->bounded(int(from.size())))];
        const TelvarDevice &d = *device(channel.get_device_id());
        alarm.uid = channel.get_channel_uid();
        alarm.device_id = d.get_id();
        alarm.channel_id = channel.get_id();
        alarm.channel_name = channel.get_channel_name();
        alarm.device_name = d.get_device_name();
        alarm.device_type_code = d.get_device_type_id();
        return true;
    }
};

// Alarms of every class raised over the last week, about a third processed,
// so that the alarm search pages through stored alarms. Each comes from a
// source that can raise it (AlarmSources), and a match names a person of the
// face libraries (the AI area's seed, listed before this one).
void seedDemoHistory(SimSeedPlan &plan)
{
    const AlarmSources sources{plan.rows<TelvarDevice>(simcollection::kDevice),
                               plan.rows<TelvarChannel>(simcollection::kChannel),
                               plan.rows<TelvarServer>(simcollection::kServer)};
    std::vector<TelvarAlarmMessage> &alarms = plan.rows<TelvarAlarmMessage>(simcollection::kAlarm);
    std::vector<SimAlarmDetail> &details = plan.rows<SimAlarmDetail>(simcollection::kAlarmDetail);
    const std::vector<SimAlarmRank> &ranks = plan.rows<SimAlarmRank>(simcollection::kAlarmRank);
    auto *random = QRandomGenerator::global();
    DemoLibraries libraries;
    for (const TelvarArchiveGroup &g : plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup))
        addLibrary(libraries, g);
    for (const SimAiPerson &p : plan.rows<SimAiPerson>(simcollection::kAiPerson))
        libraries.addRecord(p.person);
    const QDateTime now = QDateTime::currentDateTime();
    int id = 0;
    for (const TelvarAlarmMessage &a : alarms)
        id = std::max(id, a.get_id());
    // Each hour of the last week that has passed holds what the live alarms
    // raise in such an hour (the demo's table), oldest first, as raised.
    const QDateTime thisHour(now.date(), QTime(now.time().hour(), 0));
    int i = 0;
    for (QDateTime hour = thisHour.addDays(-kDemoHistoryDays); hour < thisHour; hour = hour.addSecs(3600)) {
        const int count = simDemoHourCount(SimDemoKind::Alarms, hour, kDemoHistorySalt);
        for (int k = 0; k < count; ++k) {
            // The classes in turn; one no source of the demo raises gives its
            // turn to the next.
            TelvarAlarmMessage alarm;
            const auto *type = &kAlarmTypes[0];
            bool picked = false;
            for (size_t tries = 0; tries < std::size(kAlarmTypes) && !picked; ++tries, ++i) {
                type = &kAlarmTypes[size_t(i) % std::size(kAlarmTypes)];
                picked = sources.pick(type->code, type->flag, random, alarm);
            }
            if (!picked)
                continue;
            const auto &t = *type;
            alarm.id = ++id;
            alarm.alarm_type_code = t.code;
            const int slot = 3600 / count;
            alarm.alarm_time = hour.addSecs(k * slot + random->bounded(slot))
                                       .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
            const bool processed = random->bounded(3) == 0;
            SimAlarmDetail detail = demoDetail(alarm.get_id(), t.flag, libraries, t.code);
            if (processed) {
                alarm.alarm_status = kProcessed;
                alarm.accepter = "admin";
                alarm.accept_time = alarm.alarm_time;
                alarm.alarm_note = "Checked on site";
                if (!ranks.empty())
                    alarm.rank_code = ranks[size_t(random->bounded(int(ranks.size())))].get_id();
                if (t.flag == kOverTemperatureFlag) {
                    // The handler measured again: a confirmed fever as the
                    // camera read it, a false alarm a normal temperature.
                    detail.confirm_result = 1 + random->bounded(2);
                    detail.actual_temperature = detail.confirm_result == 2 ? detail.get_snap().get_temperature()
                                                                          : 36.3 + 0.1 * random->bounded(8);
                    // A true over-temperature names one of the statistics area's
                    // four reasons.
                    if (detail.confirm_result == 2)
                        detail.reason_id = 1 + i % 4;
                    detail.alarm_time = alarm.alarm_time;
                }
            }
            alarms.push_back(alarm);
            if (t.flag == kComparisonFlag || t.flag == kOverTemperatureFlag || t.flag == kMaskFlag || t.flag == kPlateFlag)
                details.push_back(detail);
        }
    }
}

// Version 2: the months before the last week. Every camera that detects
// motion raised one motion alarm a week, long since processed, so that the
// statistics of the last six months count stored alarms as the search lists
// them.
void seedDemoOlderHistory(SimSeedPlan &plan)
{
    const AlarmSources sources{plan.rows<TelvarDevice>(simcollection::kDevice),
                               plan.rows<TelvarChannel>(simcollection::kChannel),
                               plan.rows<TelvarServer>(simcollection::kServer)};
    std::vector<TelvarAlarmMessage> &alarms = plan.rows<TelvarAlarmMessage>(simcollection::kAlarm);
    const QDateTime now = QDateTime::currentDateTime();
    int id = 0;
    for (const TelvarAlarmMessage &a : alarms)
        id = std::max(id, a.get_id());
    // Above any id a folder of the first version holds.
    id = std::max(id, kOlderHistoryFirstId - 1);
    constexpr int kMotion = 201;
    constexpr int kOlderWeeks = 25;
    std::vector<TelvarAlarmMessage> raisers;
    for (const TelvarChannel &c : sources.channels) {
        TelvarAlarmMessage alarm;
        const TelvarDevice *d = sources.device(c.get_device_id());
        if (!d || c.get_id() <= 0 || DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput) || d->get_device_state() != 1
            || !simDeviceRaises(d->get_device_type_id(), kMotion))
            continue;
        alarm.uid = c.get_channel_uid();
        alarm.device_id = d->get_id();
        alarm.channel_id = c.get_id();
        alarm.channel_name = c.get_channel_name();
        alarm.device_name = d->get_device_name();
        alarm.device_type_code = d->get_device_type_id();
        raisers.push_back(alarm);
    }
    for (int week = kOlderWeeks; week >= 1; --week) {
        for (size_t i = 0; i < raisers.size(); ++i) {
            TelvarAlarmMessage alarm = raisers[i];
            alarm.id = ++id;
            alarm.alarm_type_code = kMotion;
            const QDateTime when(now.date().addDays(-7 * week - 1 - int(i % 7)), QTime(8 + int(i % 10), 20));
            alarm.alarm_time = when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
            alarm.alarm_status = kProcessed;
            alarm.accepter = "admin";
            alarm.accept_time = alarm.alarm_time;
            alarm.alarm_note = "Checked on site";
            alarms.push_back(alarm);
        }
    }
}

void seedDemo(SimSeedPlan &plan)
{
    std::vector<TelvarAlarmType> &rows = plan.rows<TelvarAlarmType>(simcollection::kAlarmType);
    int alarmTypeId = 0;
    for (const auto &t : kAlarmTypes) {
        TelvarAlarmType type;
        type.id = ++alarmTypeId;
        type.alarm_type_code = t.code;
        type.alarm_type_name = t.name;
        type.type_flag = t.flag;
        rows.push_back(type);
    }
    seedDemoHistory(plan);
    plan.since(2);
    seedDemoOlderHistory(plan);
    plan.since(3);
    for (const auto &t : kLinkageAlarmTypes) {
        TelvarAlarmType type;
        type.id = ++alarmTypeId;
        type.alarm_type_code = t.code;
        type.alarm_type_name = t.name;
        type.type_flag = t.flag;
        rows.push_back(type);
    }
    // Version 5 mends the over-temperature readings of older folders at
    // start (simFeverishDemoAlarms).
    plan.since(5);
}

// The detail an analysis server would report with an alarm of class flag.
SimAlarmDetail demoDetail(int alarmId, int flag, const DemoLibraries &libraries, int code)
{
    auto *random = QRandomGenerator::global();
    const int n = random->bounded(kPicturePool) + 1;
    SimAlarmDetail d;
    d.id = alarmId;
    d.server_uid = kPictureServer;
    const bool matched = code == kBlacklistComparisonCode ? !libraries.persons.empty()
            : code == kStrangerCode                       ? false
                                                          : random->bounded(2) == 1;
    if (flag == kPlateFlag) {
        // A plate alarm names a library's plate, with a plate's picture.
        d.target.picture_url = picturePath("plate", n);
        static const char *const kProvinces[] = {"A", "B", "C", "D"};
        d.target.plate_number = QStringLiteral("%1%2-%3")
                                        .arg(QLatin1String(kProvinces[random->bounded(4)]))
                                        .arg(random->bounded(10))
                                        .arg(random->bounded(10000, 99999))
                                        .toStdString();
        if (matched && !libraries.plates.empty())
            d.archive.group_id = libraries.plates[size_t(random->bounded(int(libraries.plates.size())))];
        // The plate itself where the library holds one.
        for (const TelvarArchive &p : libraries.plateRecords)
            if (p.get_archive_group_id() == d.archive.get_group_id()) {
                d.target.plate_number = p.get_name();
                break;
            }
        return d;
    }
    if (flag == kMaskFlag) {
        d.target.picture_url = strangerSnapPath(n);
        d.target.similarity = 0.0f;
        if (matched && !libraries.persons.empty()) {
            const TelvarArchive &p = libraries.persons[size_t(random->bounded(int(libraries.persons.size())))];
            d.archive.id = p.get_id();
            d.archive.name = p.get_name();
            d.archive.group_id = p.get_archive_group_id();
            d.archive.attr1 = p.get_gender();
            d.archive.picture_url = picturePath("face", libraryFaceOf(p.get_id()));
            d.target.picture_url = matchedSnapPath(p.get_id());
        }
        return d;
    }
    d.snap.snap_url = strangerSnapPath(n);
    d.snap.similarity = -1.0f;
    if (flag == kOverTemperatureFlag) {
        d.snap.temperature_flag = 1;
        // A fever a body has: 37.3 to 38.4 degrees.
        d.snap.temperature = 37.3 + 0.1 * random->bounded(12);
        d.snap.temperature_state = 1;
        d.snap.temperature_valid = true;
    }
    if (!libraries.faces.empty())
        d.person.group_id = libraries.faces[size_t(random->bounded(int(libraries.faces.size())))];
    if (matched && !libraries.persons.empty()) {
        const TelvarArchive &p = libraries.persons[size_t(random->bounded(int(libraries.persons.size())))];
        d.person.person_id = p.get_id();
        d.person.name = p.get_name();
        d.person.gender = p.get_gender();
        d.person.group_id = p.get_archive_group_id();
        d.person.face_url = picturePath("face", libraryFaceOf(p.get_id()));
        d.snap.snap_url = matchedSnapPath(p.get_id());
        d.snap.similarity = float(0.88 + 0.03 * libraryFaceOf(p.get_id()));
    }
    return d;
}

DemoLibraries storedLibraries(SimStore &store)
{
    DemoLibraries libraries;
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach(
            [&](const TelvarArchiveGroup &g) { addLibrary(libraries, g); });
    store.table<SimAiPerson>(simcollection::kAiPerson).forEach(
            [&](const SimAiPerson &p) { libraries.addRecord(p.person); });
    return libraries;
}

} // namespace

// Demo folders seeded when a match paired one face's snapshot with another
// face as the person's picture take the pairs of one face, once, at start;
// strangers' snapshots that looked like a library face take a stranger's.
// How many details changed.
int simFeverishDemoAlarms(SimStore &store)
{
    const QString marker = QStringLiteral("alarm_fever_readings");
    if (!store.meta(marker).isEmpty())
        return 0;
    constexpr double kFever = 37.3, kHighest = 38.5;
    std::set<int> codes;
    store.table<TelvarAlarmType>(simcollection::kAlarmType).forEach([&](const TelvarAlarmType &t) {
        if (t.get_type_flag() == kOverTemperatureFlag)
            codes.insert(t.get_alarm_type_code());
    });
    auto &alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
    std::vector<SimAlarmDetail> changed;
    store.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
        const TelvarAlarmMessage *a = alarms.find(d.get_id());
        // A measurement area's alarm reads a thing, not a person.
        if (!a || !codes.count(a->get_alarm_type_code()) || a->get_area_id() > 0)
            return;
        SimAlarmDetail mended = d;
        const double read = d.get_snap().get_temperature();
        if (read < kFever || read > kHighest)
            mended.snap.temperature = kFever + 0.1 * (d.get_id() % 12);
        if (d.get_confirm_result() == 2)
            mended.actual_temperature = mended.get_snap().get_temperature();
        if (mended.get_snap().get_temperature() != read || mended.get_actual_temperature() != d.get_actual_temperature())
            changed.push_back(mended);
    });
    store.transaction([&] {
        for (const SimAlarmDetail &d : changed)
            store.table<SimAlarmDetail>(simcollection::kAlarmDetail).update(d);
        store.setMeta(marker, QStringLiteral("1"));
    });
    return int(changed.size());
}

int simAlikeDemoMatches(SimStore &store)
{
    const QString marker = QStringLiteral("alarm_matches_alike");
    if (!store.meta(marker).isEmpty())
        return 0;
    std::vector<SimAlarmDetail> changed;
    if (store.meta(QStringLiteral("seeded")) == QLatin1String("demo")) {
        const QString pool = QStringLiteral("%1/%2/").arg(kPictureFolder, QLatin1String(kPictureServer));
        const auto poolIndex = [&](const std::string &path, const char *kind) {
            const QString p = QString::fromStdString(path);
            const QString head = pool + QLatin1String(kind) + QLatin1Char('_');
            return p.startsWith(head) && p.endsWith(QLatin1String(".bmp"))
                           ? p.mid(head.size(), p.size() - head.size() - 4).toInt()
                           : 0;
        };
        store.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
            SimAlarmDetail m = d;
            if (const int n = poolIndex(d.get_snap().get_snap_url(), "snap")) {
                if (d.get_person().get_person_id() > 0 && !d.get_person().get_face_url().empty()) {
                    m.person.face_url = picturePath("face", libraryFaceOf(d.get_person().get_person_id()));
                    m.snap.snap_url = matchedSnapPath(d.get_person().get_person_id());
                } else {
                    m.snap.snap_url = strangerSnapPath(n);
                }
            }
            if (const int n = poolIndex(d.get_target().get_picture_url(), "snap")) {
                if (d.get_archive().get_id() > 0 && !d.get_archive().get_picture_url().empty()) {
                    m.archive.picture_url = picturePath("face", libraryFaceOf(d.get_archive().get_id()));
                    m.target.picture_url = matchedSnapPath(d.get_archive().get_id());
                } else {
                    m.target.picture_url = strangerSnapPath(n);
                }
            }
            if (!(m == d))
                changed.push_back(m);
        });
        auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
        const bool committed = store.transaction([&] {
            for (const SimAlarmDetail &d : changed)
                details.update(d);
        });
        if (!committed)
            qWarning() << "sim: the demo's matches kept their pictures";
    }
    store.setMeta(marker, QStringLiteral("1"));
    return int(changed.size());
}

bool simDeviceRaises(int deviceType, int alarmCode)
{
    return DeviceTypeTable::raises(deviceType, alarmCode);
}

bool simRaiseAlarm(SimStore &store, int typeFlag, TelvarAlarmMessage *raised)
{
    // The types the demo's sources raise; those only strategies key on are not drawn.
    const auto drawn = [](int code) {
        return std::any_of(std::begin(kAlarmTypes), std::end(kAlarmTypes), [&](const auto &t) { return t.code == code; });
    };
    const std::vector<TelvarAlarmType> types = store.table<TelvarAlarmType>(simcollection::kAlarmType).select(
            [&](const TelvarAlarmType &t) { return t.get_type_flag() == typeFlag && drawn(t.get_alarm_type_code()); });
    if (types.empty())
        return false;
    const std::vector<TelvarDevice> devices = store.table<TelvarDevice>(simcollection::kDevice).all();
    const std::vector<TelvarChannel> channels = store.table<TelvarChannel>(simcollection::kChannel).all();
    const std::vector<TelvarServer> servers = store.table<TelvarServer>(simcollection::kServer).all();
    const AlarmSources sources{devices, channels, servers};
    auto *random = QRandomGenerator::global();
    const TelvarAlarmType &type = types[size_t(random->bounded(int(types.size())))];
    TelvarAlarmMessage alarm;
    // A device's offline alarm comes from the device going offline, not now.
    if (type.get_alarm_type_code() == 101 || !sources.pick(type.get_alarm_type_code(), typeFlag, random, alarm))
        return false;
    alarm.alarm_type_code = type.get_alarm_type_code();
    alarm.alarm_time = nowText().toStdString();
    bool stored = false;
    store.transaction([&] {
        if (store.table<TelvarAlarmMessage>(simcollection::kAlarm).insert(alarm) <= 0)
            return;
        if (typeFlag == kComparisonFlag || typeFlag == kOverTemperatureFlag || typeFlag == kMaskFlag
            || typeFlag == kPlateFlag) {
            SimAlarmDetail detail = demoDetail(alarm.get_id(), typeFlag, storedLibraries(store), alarm.get_alarm_type_code());
            if (store.table<SimAlarmDetail>(simcollection::kAlarmDetail).insert(detail) <= 0)
                return;
            // The check that raised a temperature alarm is a thermal snapshot
            // of the channel, counted with the persons checked.
            if (typeFlag == kOverTemperatureFlag && alarm.get_channel_id() > 0
                && !simAddThermalCheck(store, alarm.get_uid(), alarm.get_alarm_time(), detail.get_snap().get_temperature()))
                return;
            // So is the check of a face without a mask, counted with the masks.
            if (typeFlag == kMaskFlag && alarm.get_channel_id() > 0
                && !simAddThermalCheck(store, alarm.get_uid(), alarm.get_alarm_time(), 36.5, 2))
                return;
        }
        stored = true;
    });
    if (stored && raised)
        *raised = alarm;
    return stored;
}

namespace {

bool raiseOnChannel(SimStore &store, int alarmCode, const std::string &channelUid, double temperature,
                    const TelvarAlarmMessage *area, TelvarAlarmMessage *raised, const SimAlarmDetail *found = nullptr)
{
    const TelvarChannel *channel = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
            [&](const TelvarChannel &c) { return c.get_channel_uid() == channelUid; });
    if (!channel || DeviceTypeTable::has(channel->get_channel_type_id(), DeviceCap::DecoderOutput))
        return false;
    const TelvarDevice *device = store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
    if (!device || device->get_device_state() != 1 || !simDeviceRaises(device->get_device_type_id(), alarmCode))
        return false;
    const TelvarAlarmType *type = store.table<TelvarAlarmType>(simcollection::kAlarmType).findFirst(
            [&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == alarmCode; });
    if (!type)
        return false;
    TelvarAlarmMessage alarm;
    alarm.uid = channel->get_channel_uid();
    alarm.device_id = device->get_id();
    alarm.channel_id = channel->get_id();
    alarm.channel_name = found && !found->get_child_name().empty() ? found->get_child_name() : channel->get_channel_name();
    alarm.device_name = device->get_device_name();
    alarm.device_type_code = device->get_device_type_id();
    alarm.alarm_type_code = alarmCode;
    alarm.alarm_time = nowText().toStdString();
    if (area) {
        alarm.area_id = area->get_area_id();
        alarm.area_name = area->get_area_name();
        alarm.presetid = area->get_presetid();
        alarm.min_temperature = area->get_min_temperature();
        alarm.max_temperature = area->get_max_temperature();
        alarm.temperature_threshold = area->get_temperature_threshold();
    }
    const int flag = type->get_type_flag();
    bool stored = false;
    store.transaction([&] {
        if (store.table<TelvarAlarmMessage>(simcollection::kAlarm).insert(alarm) <= 0)
            return;
        if (found) {
            SimAlarmDetail detail = *found;
            detail.id = alarm.get_id();
            if (detail.get_server_uid().empty())
                detail.server_uid = kPictureServer;
            if (store.table<SimAlarmDetail>(simcollection::kAlarmDetail).insert(detail) <= 0)
                return;
            // A face that raised a temperature alarm is a check of the channel too.
            if (flag == kOverTemperatureFlag
                && !simAddThermalCheck(store, alarm.get_uid(), alarm.get_alarm_time(), temperature))
                return;
        } else if (flag == kComparisonFlag || flag == kOverTemperatureFlag || flag == kMaskFlag || flag == kPlateFlag) {
            SimAlarmDetail detail = demoDetail(alarm.get_id(), flag, storedLibraries(store), alarmCode);
            if (flag == kOverTemperatureFlag) {
                detail.snap.temperature = temperature;
                if (store.table<SimAlarmDetail>(simcollection::kAlarmDetail).insert(detail) <= 0
                    || !simAddThermalCheck(store, alarm.get_uid(), alarm.get_alarm_time(), temperature))
                    return;
            } else if (store.table<SimAlarmDetail>(simcollection::kAlarmDetail).insert(detail) <= 0) {
                return;
            }
        }
        stored = true;
    });
    if (stored && raised)
        *raised = alarm;
    return stored;
}

SimAlarmDetail demoOverTemperatureDetail(int alarmId, const TelvarArchive &person, double temperature, int reasonId,
                                         const std::string &alarmTime)
{
    SimAlarmDetail d;
    d.id = alarmId;
    d.server_uid = kPictureServer;
    d.snap.snap_url = matchedSnapPath(person.get_id());
    d.snap.similarity = 0.92f;
    d.snap.temperature_flag = 1;
    d.snap.temperature = temperature;
    d.snap.temperature_state = 1;
    d.snap.temperature_valid = true;
    d.person.person_id = person.get_id();
    d.person.name = person.get_name();
    d.person.gender = person.get_gender();
    d.person.group_id = person.get_archive_group_id();
    d.person.face_url = picturePath("face", libraryFaceOf(person.get_id()));
    d.actual_temperature = temperature;
    d.confirm_result = 2;
    d.reason_id = reasonId;
    d.alarm_time = alarmTime;
    return d;
}

// How the other areas raise alarms (sim/records/alarmrecords.h).
void registerCore(SimCoreRegistry &core)
{
    SimAlarmCalls calls;
    calls.raiseChannelAlarm = [](SimStore &store, int alarmCode, const std::string &channelUid, double temperature,
                                 TelvarAlarmMessage *raised) {
        return raiseOnChannel(store, alarmCode, channelUid, temperature, nullptr, raised);
    };
    calls.raiseAreaAlarm = [](SimStore &store, int alarmCode, const std::string &channelUid,
                              const TelvarAlarmMessage &area, TelvarAlarmMessage *raised) {
        return raiseOnChannel(store, alarmCode, channelUid, area.get_max_temperature(), &area, raised);
    };
    calls.raiseFoundAlarm = [](SimStore &store, int alarmCode, const std::string &channelUid,
                               const SimAlarmDetail &found, TelvarAlarmMessage *raised) {
        return raiseOnChannel(store, alarmCode, channelUid, found.get_snap().get_temperature(), nullptr, raised, &found);
    };
    calls.demoOverTemperatureDetail = demoOverTemperatureDetail;
    core.provide(calls);
}

} // namespace

bool simIsConfirmedOverTemperature(const SimAlarmDetail &detail)
{
    return detail.get_confirm_result() == 2 && matchedPerson(detail);
}

namespace {

void startArea(SimServer &server)
{
    simAlikeDemoMatches(server.store());
    simFeverishDemoAlarms(server.store());
    simStartAlarmEvents(server);
}

} // namespace

SimArea simArea_alarm()
{
    SimArea area{"alarm", registerHandlers, registerCollections, seedBase, seedDemo, registerCore, startArea};
    // Version 5 mends the over-temperature readings of what is there
    // (simFeverishDemoAlarms).
    area.seedVersion = 5;
    return area;
}

// The alarm area's lists: the real-time and history alarms, the analysis
// alarms' searches by class, and the processing of alarms and fevers.

#include "sim/handlers/alarm.h"

#include "dm/airecords.h"
#include "message/alarmmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/alarm/alarmparts.h"
#include "sim/handlers/device/device.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/thermalrecords.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <map>
#include <set>

namespace simalarm {

namespace {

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

} // namespace

int listReal(SimContext &ctx, const TelvarListRealAlarmsRequestMessage &req, TelvarListRealAlarmsResponseMessage &resp)
{
    SimRowQuery query;
    query.statusNot = kProcessed;
    return alarmPage(ctx, query, req.get_page_no(), req.get_page_size(), resp.alarms, resp) ? 0
                                                                                               : int(TelvarError::Failed);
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
            written = details.put(detail) && written;
        }
    });
    qCInfo(lcSimAlarm).noquote() << "over-temperature alarms processed by" << simLogText(operatorOf(ctx)) << ":"
                                 << changed.size();
    return written ? 0 : int(TelvarError::Failed);
}

} // namespace simalarm

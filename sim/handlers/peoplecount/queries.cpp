// The person-flow queries of the preview and statistics pages, answered from
// the engine's rows: hourly totals for an area's flow, per-minute rows for
// a channel's, per-minute stays for the staying persons; each range one
// indexed query. Hour ranges run from their start hour up to, not
// including, their end hour (a range of one hour when both are the same),
// so the per-channel figures of a range add up to the area's, and a day's
// hours to its total. What the server defines: still staying, person speed
// and the ratios (README).

#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"

#include "dm/pageids.h"
#include "message/telvarerrorcode.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <cmath>
#include <map>

namespace peoplecount {

namespace {

const QString kFull = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// The most entries of one page of per-channel figures.
constexpr int kMaxFlowPage = 100;

// Rows of an area (or of one channel) whose time key lies in [from, to].
template<class T>
std::vector<T> rowsIn(SimStore &store, const QString &collection, int regionId, const QString &from, const QString &to,
                      const std::string &channel = std::string())
{
    SimRowQuery query;
    query.collection = collection;
    if (regionId != telvar::kUnsetInt)
        query.scopes = std::vector<qint64>{regionId};
    if (!channel.empty())
        query.channels = std::vector<QString>{QString::fromStdString(channel)};
    query.timeFrom = from;
    query.timeTo = to;
    query.oldestFirst = true;
    SimPage<T> page;
    store.queryPage(query, &page);
    return page.items;
}

// The slot a time key falls in: its first `cut` characters, as a full time.
QString slotOf(const std::string &key, int cut)
{
    const QString head = QString::fromStdString(key).left(cut);
    static const QString rest = QStringLiteral("0000-01-01 00:00:00");
    return head + rest.mid(head.size());
}

// The hour keys ("yyyy-MM-dd hh") from start's hour up to end's, end not
// included; the start hour alone when end is not later. False for texts
// that name no hour.
bool hourKeys(const std::string &start, const std::string &end, QString &first, QString &last)
{
    const QString hourFormat = QStringLiteral("yyyy-MM-dd hh");
    const QDateTime from = QDateTime::fromString(QString::fromStdString(start).left(13), hourFormat);
    const QDateTime to = QDateTime::fromString(QString::fromStdString(end).left(13), hourFormat);
    if (!from.isValid() || !to.isValid())
        return false;
    first = from.toString(hourFormat);
    last = (to > from ? to.addSecs(-3600) : from).toString(hourFormat);
    return true;
}

int stayThreshold(const TelvarTargetFlowControlStrategy &s)
{
    if (s.get_max_stay() <= 0 || s.get_percentage_max_stay() <= 0)
        return telvar::kUnsetInt;
    return std::max(1, int(std::ceil(s.get_max_stay() * s.get_percentage_max_stay() - 1e-6)));
}

// The range of a flow query: [from, to] as time keys and the slot cut.
struct FlowRange
{
    QString from;
    QString to;
    int cut = 13;
};

bool flowRange(const ST_MSGRegionPeopleFlowStatisticsReq &q, FlowRange &r)
{
    const QString day = QString::fromStdString(q.get_queryTime()).left(10);
    switch (q.get_statisticalMethod()) {
    case 1: { // a month, by day
        const QDate first = QDate::fromString(day.left(7) + QStringLiteral("-01"), Qt::ISODate);
        if (!first.isValid())
            return false;
        r = {first.toString(Qt::ISODate), first.addMonths(1).addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 23:59"), 10};
        return true;
    }
    case 2: // a day, by hour
        if (!QDate::fromString(day, Qt::ISODate).isValid())
            return false;
        r = {day, day + QStringLiteral(" 23:59"), 13};
        return true;
    case 3: { // hours from start up to end
        QString first;
        QString last;
        if (!hourKeys(q.get_startTime(), q.get_endTime(), first, last))
            return false;
        r = {first, last + QStringLiteral(":59"), 13};
        return true;
    }
    case 4: { // the week of the day, by day
        const QDate d = QDate::fromString(day, Qt::ISODate);
        if (!d.isValid())
            return false;
        const QDate monday = d.addDays(1 - d.dayOfWeek());
        r = {monday.toString(Qt::ISODate), monday.addDays(6).toString(Qt::ISODate) + QStringLiteral(" 23:59"), 10};
        return true;
    }
    default:
        return false;
    }
}

int flowStatistics(SimContext &ctx, const TelvarGetRegionPeopleFlowStatisticsRequestMessage &req,
                   TelvarGetRegionPeopleFlowStatisticsResponseMessage &resp)
{
    const ST_MSGRegionPeopleFlowStatisticsReq &q = req.get_query_info();
    FlowRange range;
    if (!flowRange(q, range) || q.get_targets().empty() || q.get_targets().size() > 64)
        return TelvarError::InvalidParam;
    // Result forms: 1 an entry per time slot, 2 an entry per channel.
    if (q.get_queryFlag() != 1 && q.get_queryFlag() != 2)
        return TelvarError::InvalidParam;
    const ST_MSGRegionPageInfo &paging = req.get_page_info();
    const bool paged = paging.get_page_size() != telvar::kUnsetInt || paging.get_page_no() != telvar::kUnsetInt;
    if (paged && (paging.get_page_size() < 1 || paging.get_page_size() > kMaxFlowPage))
        return TelvarError::InvalidParam;
    // Per-channel figures only of the channels the session sees.
    const SimScope scope(ctx);
    const auto sees = [&](const std::string &uid) { return scope.seesEverything() || scope.channel(uid) == 0; };
    std::map<std::pair<std::string, QString>, RegionFlowRecord> bySlot;
    const auto add = [&](int region, const std::string &uid, const QString &slot, int entered, int left) {
        RegionFlowRecord &r = bySlot[{uid, slot}];
        r.region_id = region;
        r.chn_uid = uid;
        r.time = slot.toStdString();
        r.enterCount += entered;
        r.leaveCount += left;
    };
    for (const RegionFlowTarget &t : q.get_targets()) {
        if (t.get_channelUid().empty()) {
            const int region = t.get_regionId();
            if (!ctx.store.table<TelvarRegion>(simcollection::kRegion).find(region))
                return TelvarError::NotFound;
            if (q.get_queryFlag() == 2) {
                // One entry per channel of the area over the range.
                for (const SimFlowMinute &m : rowsIn<SimFlowMinute>(ctx.store, simcollection::kFlowMinute, region,
                                                                    range.from, range.to)) {
                    if (sees(m.get_chn_uid()))
                        add(region, m.get_chn_uid(), slotOf(range.from.toStdString(), range.cut), m.get_entered(),
                            m.get_left());
                }
            } else {
                for (const SimFlowHour &h : rowsIn<SimFlowHour>(ctx.store, simcollection::kFlowHour, region,
                                                                range.from.left(13), range.to.left(13)))
                    add(region, std::string(), slotOf(h.get_hour(), range.cut), h.get_entered(), h.get_left());
            }
            continue;
        }
        // A channel: its rows of the first area it counts for, so that a
        // channel between two areas is counted once.
        const std::string uid = t.get_channelUid();
        if (const int seen = scope.channel(uid); seen != 0 && !scope.seesEverything())
            return seen;
        const std::vector<SimFlowMinute> rows =
                rowsIn<SimFlowMinute>(ctx.store, simcollection::kFlowMinute, telvar::kUnsetInt, range.from, range.to, uid);
        const int region = rows.empty() ? telvar::kUnsetInt : rows.front().get_region_id();
        for (const SimFlowMinute &m : rows) {
            if (m.get_region_id() == region)
                add(region, uid, slotOf(m.get_minute(), range.cut), m.get_entered(), m.get_left());
        }
    }
    std::vector<RegionFlowRecord> flows;
    for (auto &entry : bySlot)
        flows.push_back(entry.second);
    if (!paged) {
        resp.flows = std::move(flows);
        return 0;
    }
    ST_MSGRegionPageInfo info;
    info.page_size = paging.get_page_size();
    info.total_count = int(flows.size());
    info.page_count = std::max(1, (info.get_total_count() + info.get_page_size() - 1) / info.get_page_size());
    info.page_no = std::clamp(paging.get_page_no(), 1, info.get_page_count());
    const size_t first = size_t(info.get_page_no() - 1) * size_t(info.get_page_size());
    for (size_t i = first; i < flows.size() && i < first + size_t(info.get_page_size()); ++i)
        resp.flows.push_back(flows[i]);
    resp.set_page_info(info);
    return 0;
}

int stayRows(SimContext &ctx, const ST_MSGRegionPeopleStayStatisticsReq &q, std::vector<RegionStayRecord> &out)
{
    if (q.get_regionIds().size() != 1)
        return TelvarError::InvalidParam;
    const int region = q.get_regionIds().front();
    if (!ctx.store.table<TelvarRegion>(simcollection::kRegion).find(region))
        return TelvarError::NotFound;
    QString from;
    QString to;
    int cut = 16;
    if (q.get_statisticalMethod() == 1) { // a month by day
        const QDate d = QDate::fromString(QString::fromStdString(q.get_queryTime()).left(10), Qt::ISODate);
        if (!d.isValid())
            return TelvarError::InvalidParam;
        const QDate first(d.year(), d.month(), 1);
        from = first.toString(Qt::ISODate);
        to = first.addMonths(1).addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 23:59");
        cut = 10;
    } else if (q.get_detailType() == 1 || q.get_detailType() == 2) { // minutes of a day, hours of a week
        from = QString::fromStdString(q.get_startTime()).left(16);
        to = QString::fromStdString(q.get_endTime()).left(16);
        cut = q.get_detailType() == 1 ? 16 : 13;
    } else {
        return TelvarError::InvalidParam;
    }
    struct Slot { qint64 sum = 0; int n = 0; int peak = 0; };
    std::map<QString, Slot> bySlot;
    for (const SimStayMinute &s : rowsIn<SimStayMinute>(ctx.store, simcollection::kStayMinute, region, from, to)) {
        Slot &slot = bySlot[slotOf(s.get_minute(), cut)];
        slot.sum += s.get_last_stay();
        ++slot.n;
        slot.peak = std::max(slot.peak, s.get_peak_stay());
    }
    if (cut == 16) {
        // Minute by minute: a minute without crossings keeps the count of
        // the last one before it that day, up to now.
        const QString minuteFormat = QStringLiteral("yyyy-MM-dd hh:mm");
        const QDateTime first = QDateTime::fromString(from, minuteFormat);
        const QDateTime last = std::min(QDateTime::fromString(to, minuteFormat), QDateTime::currentDateTime());
        if (!first.isValid() || !last.isValid() || first.secsTo(last) > 24 * 3600)
            return TelvarError::InvalidParam;
        SimRowQuery before;
        before.collection = simcollection::kStayMinute;
        before.scopes = std::vector<qint64>{region};
        before.timeFrom = from.left(10);
        before.timeTo = first.addSecs(-60).toString(minuteFormat);
        before.pageSize = 1;
        SimPage<SimStayMinute> latest;
        ctx.store.queryPage(before, &latest);
        int staying = latest.items.empty() ? 0 : latest.items.front().get_last_stay();
        for (QDateTime at = first; at <= last; at = at.addSecs(60)) {
            const QString time = slotOf(at.toString(minuteFormat).toStdString(), 16);
            RegionStayRecord r;
            r.region_id = region;
            r.time = time.toStdString();
            const auto found = bySlot.find(time);
            if (found != bySlot.end()) {
                staying = int(found->second.sum / std::max(1, found->second.n));
                r.peak = found->second.peak;
            } else {
                r.peak = staying;
            }
            r.averageStay = staying;
            out.push_back(r);
        }
        return 0;
    }
    for (const auto &[time, slot] : bySlot) {
        RegionStayRecord r;
        r.region_id = region;
        r.time = time.toStdString();
        r.averageStay = int(slot.sum / std::max(1, slot.n));
        r.peak = slot.peak;
        out.push_back(r);
    }
    return 0;
}

int enteredIn(SimStore &store, int region, const QString &from, const QString &to)
{
    int n = 0;
    for (const SimFlowHour &h : rowsIn<SimFlowHour>(store, simcollection::kFlowHour, region, from, to))
        n += h.get_entered();
    return n;
}

int stayAndFlow(SimContext &ctx, const TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage &req,
                TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage &resp)
{
    const int region = req.get_region_id();
    if (!ctx.store.table<TelvarRegion>(simcollection::kRegion).find(region))
        return TelvarError::NotFound;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    RegionFlowRecord flow;
    flow.region_id = region;
    flow.time = QString(today + QStringLiteral(" 00:00:00")).toStdString();
    for (const SimFlowHour &h : rowsIn<SimFlowHour>(ctx.store, simcollection::kFlowHour, region, today,
                                                    today + QStringLiteral(" 23"))) {
        flow.enterCount += h.get_entered();
        flow.leaveCount += h.get_left();
    }
    resp.set_flow(flow);
    const SimCountState *state = ctx.store.table<SimCountState>(simcollection::kCountState).find(region);
    resp.stay_num = state ? state->get_staying() : 0;
    const TelvarTargetFlowControlStrategy s = strategyOf(ctx.store, region).get_strategy();
    resp.max_num = s.get_max_stay() >= 0 ? s.get_max_stay() : telvar::kUnsetInt;
    // Still staying: the places left before the area is full (negative when
    // more stay than allowed), 0 without a maximum.
    resp.still_stay_num = s.get_max_stay() > 0 ? s.get_max_stay() - resp.get_stay_num() : 0;
    resp.alarm_threshold = stayThreshold(s);
    return 0;
}

int flowRealTime(SimContext &ctx, const TelvarGetRegionPeopleFlowRealTimeRequestMessage &req,
                 TelvarGetRegionPeopleFlowRealTimeResponseMessage &resp)
{
    const int region = req.get_region_id();
    if (!ctx.store.table<TelvarRegion>(simcollection::kRegion).find(region))
        return TelvarError::NotFound;
    if (req.get_query_times().size() > 16)
        return TelvarError::InvalidParam;
    resp.region_id = region;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    resp.enter_today = enteredIn(ctx.store, region, today, today + QStringLiteral(" 23"));
    for (const ST_MSGRegionQueryTime &t : req.get_query_times()) {
        RegionFlowTimeGroup group;
        group.start_time = t.get_start_time();
        group.end_time = t.get_end_time();
        QString first;
        QString last;
        if (!hourKeys(t.get_start_time(), t.get_end_time(), first, last))
            return TelvarError::InvalidParam;
        for (const SimFlowHour &h : rowsIn<SimFlowHour>(ctx.store, simcollection::kFlowHour, region, first, last)) {
            RegionFlowRecord r;
            r.region_id = region;
            r.time = slotOf(h.get_hour(), 13).toStdString();
            r.enterCount = h.get_entered();
            r.leaveCount = h.get_left();
            group.flows.push_back(r);
        }
        resp.groups.push_back(group);
    }
    return 0;
}

// Persons passing an area's counting lines (entered and left) in the hours
// of a range.
int passingIn(SimStore &store, int region, const QString &firstHour, const QString &lastHour)
{
    int n = 0;
    for (const SimFlowHour &h : rowsIn<SimFlowHour>(store, simcollection::kFlowHour, region, firstHour, lastHour))
        n += h.get_entered() + h.get_left();
    return n;
}

int stayRealTime(SimContext &ctx, const TelvarGetRegionPeopleStayRealTimeRequestMessage &req,
                 TelvarGetRegionPeopleStayRealTimeResponseMessage &resp)
{
    const int region = req.get_region_id();
    if (!ctx.store.table<TelvarRegion>(simcollection::kRegion).find(region))
        return TelvarError::NotFound;
    if (req.get_query_times().size() > 16)
        return TelvarError::InvalidParam;
    if (req.get_query_kind() != 1) {
        // The staying persons minute by minute.
        for (const SimStayMinute &s : rowsIn<SimStayMinute>(ctx.store, simcollection::kStayMinute, region,
                                                            QString::fromStdString(req.get_start_time()).left(16),
                                                            QString::fromStdString(req.get_end_time()).left(16))) {
            RegionStayRecord r;
            r.region_id = region;
            r.time = slotOf(s.get_minute(), 16).toStdString();
            r.averageStay = s.get_last_stay();
            r.peak = s.get_peak_stay();
            resp.stays.push_back(r);
        }
        return 0;
    }
    // Kind 1, the person speed: persons passing per hour, one point for each
    // hour of the range (at most a week of them).
    QString first;
    QString last;
    if (!hourKeys(req.get_start_time(), req.get_end_time(), first, last))
        return TelvarError::InvalidParam;
    const QString hourFormat = QStringLiteral("yyyy-MM-dd hh");
    const QDateTime from = QDateTime::fromString(first, hourFormat);
    const QDateTime to = QDateTime::fromString(last, hourFormat);
    if (from.secsTo(to) > 7 * 24 * 3600)
        return TelvarError::InvalidParam;
    std::map<QString, int> perHour;
    for (const SimFlowHour &h : rowsIn<SimFlowHour>(ctx.store, simcollection::kFlowHour, region, first, last))
        perHour[QString::fromStdString(h.get_hour())] += h.get_entered() + h.get_left();
    for (QDateTime at = from; at <= to; at = at.addSecs(3600)) {
        const QString key = at.toString(hourFormat);
        RegionStayRecord r;
        r.region_id = region;
        r.time = slotOf(key.toStdString(), 13).toStdString();
        r.averageStay = perHour.count(key) ? perHour[key] : 0;
        resp.stays.push_back(r);
    }
    // Each range's value. The base range (kind 1): its person speed. The
    // others: the base's percentage change against them, 0 when they had
    // no one to compare with.
    double base = 0;
    bool haveBase = false;
    std::vector<double> speeds;
    for (const ST_MSGRegionQueryTime &t : req.get_query_times()) {
        QString a;
        QString b;
        if (!hourKeys(t.get_start_time(), t.get_end_time(), a, b))
            return TelvarError::InvalidParam;
        const double hours = std::max<qint64>(1, QDateTime::fromString(a, hourFormat).secsTo(QDateTime::fromString(b, hourFormat)) / 3600 + 1);
        speeds.push_back(passingIn(ctx.store, region, a, b) / hours);
        if (t.get_range_kind() == 1 && !haveBase) {
            base = speeds.back();
            haveBase = true;
        }
    }
    for (size_t i = 0; i < speeds.size(); ++i) {
        ST_MSGRegionQueryTime t = req.get_query_times()[i];
        if (t.get_range_kind() == 1)
            t.value = float(speeds[i]);
        else
            t.value = speeds[i] > 0 ? float((base - speeds[i]) * 100.0 / speeds[i]) : 0.0f;
        resp.query_times.push_back(t);
    }
    return 0;
}

} // namespace

void registerRegionHandlers(SimHandlerRegistry &r)
{
    // Statistics and per-channel figures belong to the statistics page (the
    // preview's management mode needs its right too); the real-time figures
    // to it and the preview page.
    const SimRight statistics{SimAccess::SignedIn, {FunctionAreaPeopleStatistics}};
    const SimRight current{SimAccess::SignedIn, {FunctionAreaPeopleStatistics, FunctionAreaPeoplePreview}};
    r.add<TelvarGetRegionPeopleFlowStatisticsRequestMessage, TelvarGetRegionPeopleFlowStatisticsResponseMessage>(
            statistics, flowStatistics);
    r.add<TelvarGetRegionPeopleStayStatisticsRequestMessage, TelvarGetRegionPeopleStayStatisticsResponseMessage>(
            statistics, [](SimContext &ctx, const auto &req, auto &resp) { return stayRows(ctx, req.get_query_info(), resp.stays); });
    r.add<TelvarGetRegionPeopleStayDetailRequestMessage, TelvarGetRegionPeopleStayDetailResponseMessage>(
            current, [](SimContext &ctx, const auto &req, auto &resp) { return stayRows(ctx, req.get_query_info(), resp.stays); });
    r.add<TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage, TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage>(
            current, stayAndFlow);
    r.add<TelvarGetRegionPeopleFlowRealTimeRequestMessage, TelvarGetRegionPeopleFlowRealTimeResponseMessage>(
            current, flowRealTime);
    r.add<TelvarGetRegionPeopleStayRealTimeRequestMessage, TelvarGetRegionPeopleStayRealTimeResponseMessage>(
            current, stayRealTime);
}

} // namespace peoplecount

// The person-flow queries of the preview and statistics pages, answered from
// the engine's rows: hourly totals for an area's flow, per-minute rows for
// a channel's, per-minute stays for the staying persons; each range one
// indexed query.

#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"

#include "dm/pageids.h"
#include "message/telvarerrorcode.h"
#include "sim/simhandlers.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <cmath>
#include <map>

namespace peoplecount {

namespace {

const QString kFull = QStringLiteral("yyyy-MM-dd hh:mm:ss");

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
    case 3: // hours from start to end
        r = {QString::fromStdString(q.get_startTime()).left(13), QString::fromStdString(q.get_endTime()).left(13) + QStringLiteral(":59"), 13};
        return r.from.size() == 13 && r.to.size() == 16;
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
                                                                    range.from, range.to))
                    add(region, m.get_chn_uid(), slotOf(range.from.toStdString(), range.cut), m.get_entered(), m.get_left());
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
        const std::vector<SimFlowMinute> rows =
                rowsIn<SimFlowMinute>(ctx.store, simcollection::kFlowMinute, telvar::kUnsetInt, range.from, range.to, uid);
        const int region = rows.empty() ? telvar::kUnsetInt : rows.front().get_region_id();
        for (const SimFlowMinute &m : rows) {
            if (m.get_region_id() == region)
                add(region, uid, slotOf(m.get_minute(), range.cut), m.get_entered(), m.get_left());
        }
    }
    for (auto &entry : bySlot)
        resp.flows.push_back(entry.second);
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
    resp.still_stay_num = std::max(0, resp.get_stay_num() - flow.get_enterCount());
    const TelvarTargetFlowControlStrategy s = strategyOf(ctx.store, region).get_strategy();
    resp.max_num = s.get_max_stay() >= 0 ? s.get_max_stay() : telvar::kUnsetInt;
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
        for (const SimFlowHour &h : rowsIn<SimFlowHour>(ctx.store, simcollection::kFlowHour, region,
                                                        QString::fromStdString(t.get_start_time()).left(13),
                                                        QString::fromStdString(t.get_end_time()).left(13))) {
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

int stayRealTime(SimContext &ctx, const TelvarGetRegionPeopleStayRealTimeRequestMessage &req,
                 TelvarGetRegionPeopleStayRealTimeResponseMessage &resp)
{
    const int region = req.get_region_id();
    if (!ctx.store.table<TelvarRegion>(simcollection::kRegion).find(region))
        return TelvarError::NotFound;
    if (req.get_query_times().size() > 16)
        return TelvarError::InvalidParam;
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
    // Each range's value: the persons entered in it (the page compares the
    // ranges with each other).
    for (ST_MSGRegionQueryTime t : req.get_query_times()) {
        t.value = float(enteredIn(ctx.store, region, QString::fromStdString(t.get_start_time()).left(13),
                                  QString::fromStdString(t.get_end_time()).left(13)));
        resp.query_times.push_back(t);
    }
    return 0;
}

} // namespace

void registerRegionHandlers(SimHandlerRegistry &r)
{
    const SimRight reads{SimAccess::SignedIn,
                         {FunctionAreaPeopleStatistics, FunctionAreaPeopleConfig, FunctionAreaPeoplePreview}};
    r.add<TelvarGetRegionPeopleFlowStatisticsRequestMessage, TelvarGetRegionPeopleFlowStatisticsResponseMessage>(
            reads, flowStatistics);
    r.add<TelvarGetRegionPeopleStayStatisticsRequestMessage, TelvarGetRegionPeopleStayStatisticsResponseMessage>(
            reads, [](SimContext &ctx, const auto &req, auto &resp) { return stayRows(ctx, req.get_query_info(), resp.stays); });
    r.add<TelvarGetRegionPeopleStayDetailRequestMessage, TelvarGetRegionPeopleStayDetailResponseMessage>(
            reads, [](SimContext &ctx, const auto &req, auto &resp) { return stayRows(ctx, req.get_query_info(), resp.stays); });
    r.add<TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage, TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage>(
            reads, stayAndFlow);
    r.add<TelvarGetRegionPeopleFlowRealTimeRequestMessage, TelvarGetRegionPeopleFlowRealTimeResponseMessage>(
            reads, flowRealTime);
    r.add<TelvarGetRegionPeopleStayRealTimeRequestMessage, TelvarGetRegionPeopleStayRealTimeResponseMessage>(
            reads, stayRealTime);
}

} // namespace peoplecount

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
#include "sim/simsession.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDateTime>

#include <algorithm>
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
    return store.queryRows<T>(query);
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

// The range of a flow query: [from, to] as hour keys and the slot cut.
struct FlowRange
{
    QString from;
    QString to;
    int cut = 13;
};

// The longest range of hours (statistical method 3): a week.
constexpr qint64 kMaxHourRangeSecs = 7 * 24 * 3600;

bool flowRange(const ST_MSGRegionPeopleFlowStatisticsReq &q, FlowRange &r)
{
    const QString day = QString::fromStdString(q.get_queryTime()).left(10);
    switch (q.get_statisticalMethod()) {
    case 1: { // a month, by day
        const QDate first = QDate::fromString(day.left(7) + QStringLiteral("-01"), Qt::ISODate);
        if (!first.isValid())
            return false;
        r = {first.toString(Qt::ISODate) + QStringLiteral(" 00"),
             first.addMonths(1).addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 23"), 10};
        return true;
    }
    case 2: // a day, by hour
        if (!QDate::fromString(day, Qt::ISODate).isValid())
            return false;
        r = {day + QStringLiteral(" 00"), day + QStringLiteral(" 23"), 13};
        return true;
    case 3: { // hours from start up to end
        QString first;
        QString last;
        if (!hourKeys(q.get_startTime(), q.get_endTime(), first, last))
            return false;
        const QString hourFormat = QStringLiteral("yyyy-MM-dd hh");
        const QDateTime from = QDateTime::fromString(first, hourFormat);
        const QDateTime to = QDateTime::fromString(QString::fromStdString(q.get_endTime()).left(13), hourFormat);
        if (to < from || from.secsTo(to) > kMaxHourRangeSecs)
            return false;
        r = {first, last, 13};
        return true;
    }
    case 4: { // the week of the day, by day
        const QDate d = QDate::fromString(day, Qt::ISODate);
        if (!d.isValid())
            return false;
        const QDate monday = d.addDays(1 - d.dayOfWeek());
        r = {monday.toString(Qt::ISODate) + QStringLiteral(" 00"),
             monday.addDays(6).toString(Qt::ISODate) + QStringLiteral(" 23"), 10};
        return true;
    }
    default:
        return false;
    }
}

// A user id other than the session's own is refused; none means the session's.
bool ownUser(const SimContext &ctx, int userId)
{
    return userId == telvar::kUnsetInt || userId == ctx.session.user.get_id();
}

// Statistical types: 1 one channel, 2 several channels, 3 one area.
bool targetsFit(const ST_MSGRegionPeopleFlowStatisticsReq &q)
{
    const std::vector<RegionFlowTarget> &targets = q.get_targets();
    if (targets.empty() || targets.size() > 64)
        return false;
    const auto channels = std::count_if(targets.begin(), targets.end(),
                                        [](const RegionFlowTarget &t) { return !t.get_channelUid().empty(); });
    switch (q.get_statisticalType()) {
    case 1:
        return targets.size() == 1 && channels == 1;
    case 2:
        return size_t(channels) == targets.size();
    case 3:
        return targets.size() == 1 && channels == 0;
    default:
        return false;
    }
}

int flowStatistics(SimContext &ctx, const TelvarGetRegionPeopleFlowStatisticsRequestMessage &req,
                   TelvarGetRegionPeopleFlowStatisticsResponseMessage &resp)
{
    const ST_MSGRegionPeopleFlowStatisticsReq &q = req.get_query_info();
    if (!ownUser(ctx, q.get_userId()))
        return TelvarError::NoRight;
    // A channel asked by name that the session does not see is refused, not
    // answered as nobody.
    const SimScope scope(ctx);
    for (const RegionFlowTarget &t : q.get_targets()) {
        if (t.get_channelUid().empty() || scope.seesEverything())
            continue;
        if (const int seen = scope.channel(t.get_channelUid()); seen != 0)
            return seen;
    }
    FlowRange range;
    if (!flowRange(q, range) || !targetsFit(q))
        return TelvarError::InvalidParam;
    // Result forms: 1 an entry per time slot, 2 an entry per channel.
    if (q.get_queryFlag() != 1 && q.get_queryFlag() != 2)
        return TelvarError::InvalidParam;
    const ST_MSGRegionPageInfo &paging = req.get_page_info();
    const bool paged = paging.get_page_size() != telvar::kUnsetInt || paging.get_page_no() != telvar::kUnsetInt;
    if (paged && (paging.get_page_size() < 1 || paging.get_page_size() > kMaxFlowPage))
        return TelvarError::InvalidParam;
    // Per-channel figures only of the channels the session sees.
    const auto sees = [&](const std::string &uid) { return scope.seesEverything() || scope.channel(uid) == 0; };
    // Several channels add up to one entry per slot.
    const bool summed = q.get_statisticalType() == 2 && q.get_queryFlag() == 1;
    std::map<std::pair<std::string, QString>, RegionFlowRecord> bySlot;
    const auto add = [&](int region, const std::string &uid, const QString &slot, int entered, int left) {
        RegionFlowRecord &r = bySlot[{summed ? std::string() : uid, slot}];
        r.region_id = summed ? telvar::kUnsetInt : region;
        r.chn_uid = summed ? std::string() : uid;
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
                for (const SimFlowChannelHour &h : rowsIn<SimFlowChannelHour>(
                             ctx.store, simcollection::kFlowChannelHour, region, range.from, range.to)) {
                    if (sees(h.get_chn_uid()))
                        add(region, h.get_chn_uid(), slotOf(range.from.toStdString(), range.cut), h.get_entered(),
                            h.get_left());
                }
            } else {
                for (const SimFlowHour &h :
                     rowsIn<SimFlowHour>(ctx.store, simcollection::kFlowHour, region, range.from, range.to))
                    add(region, std::string(), slotOf(h.get_hour(), range.cut), h.get_entered(), h.get_left());
            }
            continue;
        }
        // A channel: its rows of the first area it counts for (the lowest
        // id), so that a channel between two areas is counted once.
        const std::string uid = t.get_channelUid();
        const std::vector<SimFlowChannelHour> rows = rowsIn<SimFlowChannelHour>(
                ctx.store, simcollection::kFlowChannelHour, telvar::kUnsetInt, range.from, range.to, uid);
        int region = telvar::kUnsetInt;
        for (const SimFlowChannelHour &h : rows)
            region = region == telvar::kUnsetInt ? h.get_region_id() : std::min(region, h.get_region_id());
        for (const SimFlowChannelHour &h : rows) {
            if (h.get_region_id() == region)
                add(region, uid, slotOf(h.get_hour(), range.cut), h.get_entered(), h.get_left());
        }
    }
    std::vector<RegionFlowRecord> flows;
    for (auto &entry : bySlot)
        flows.push_back(entry.second);
    if (summed)
        std::sort(flows.begin(), flows.end(), [](const RegionFlowRecord &a, const RegionFlowRecord &b) { return a.time < b.time; });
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

// The mean of the counted minutes' staying persons, to the nearest person.
int meanStay(qint64 sum, qint64 minutes)
{
    return minutes > 0 ? int((2 * sum + minutes) / (2 * minutes)) : 0;
}

// Minutes of the day of an "hh:mm" text (24:00 for "23:59", the day's end);
// -1 for garbled text.
int windowMinute(const std::string &text, int empty)
{
    if (text.empty())
        return empty;
    const QTime t = QTime::fromString(QString::fromStdString(text).left(5), QStringLiteral("hh:mm"));
    if (!t.isValid())
        return -1;
    const int m = t.hour() * 60 + t.minute();
    return m == 23 * 60 + 59 ? 24 * 60 : m;
}

// The month by day, inside the daily time window [startTime, endTime]
// ("hh:mm"): the hours lying wholly inside it count.
int stayMonth(SimContext &ctx, int region, const ST_MSGRegionPeopleStayStatisticsReq &q, std::vector<RegionStayRecord> &out)
{
    const QDate d = QDate::fromString(QString::fromStdString(q.get_queryTime()).left(10), Qt::ISODate);
    const int from = windowMinute(q.get_startTime(), 0);
    const int to = windowMinute(q.get_endTime(), 24 * 60);
    if (!d.isValid() || from < 0 || to < 0 || from >= to)
        return TelvarError::InvalidParam;
    const QDate first(d.year(), d.month(), 1);
    struct Day { qint64 sum = 0; qint64 minutes = 0; int peak = 0; };
    std::map<QString, Day> byDay;
    for (const SimFlowHour &h : rowsIn<SimFlowHour>(ctx.store, simcollection::kFlowHour, region,
                                                    first.toString(Qt::ISODate) + QStringLiteral(" 00"),
                                                    first.addMonths(1).addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 23"))) {
        const int hour = QString::fromStdString(h.get_hour()).mid(11, 2).toInt();
        if (h.get_stay_minutes() <= 0 || hour * 60 < from || (hour + 1) * 60 > to)
            continue;
        Day &day = byDay[slotOf(h.get_hour(), 10)];
        day.sum += h.get_stay_sum();
        day.minutes += h.get_stay_minutes();
        day.peak = std::max(day.peak, h.get_stay_peak());
    }
    for (const auto &[time, day] : byDay) {
        RegionStayRecord r;
        r.region_id = region;
        r.time = time.toStdString();
        r.averageStay = meanStay(day.sum, day.minutes);
        r.peak = day.peak;
        out.push_back(r);
    }
    return 0;
}

// The hours of at most a week, from the hourly rows.
int stayHours(SimContext &ctx, int region, const QDateTime &first, const QDateTime &last, std::vector<RegionStayRecord> &out)
{
    const QString hourFormat = QStringLiteral("yyyy-MM-dd hh");
    for (const SimFlowHour &h : rowsIn<SimFlowHour>(ctx.store, simcollection::kFlowHour, region,
                                                    first.toString(hourFormat), last.toString(hourFormat))) {
        if (h.get_stay_minutes() <= 0)
            continue;
        RegionStayRecord r;
        r.region_id = region;
        r.time = slotOf(h.get_hour(), 13).toStdString();
        r.averageStay = meanStay(h.get_stay_sum(), h.get_stay_minutes());
        r.peak = h.get_stay_peak();
        out.push_back(r);
    }
    return 0;
}

// Minute by minute, at most a day: a minute without crossings keeps the
// count of the last one before it that day, up to now.
int stayMinutes(SimContext &ctx, int region, const QDateTime &first, const QDateTime &requestedLast,
                std::vector<RegionStayRecord> &out)
{
    const QString minuteFormat = QStringLiteral("yyyy-MM-dd hh:mm");
    const QString from = first.toString(minuteFormat);
    std::map<QString, std::pair<int, int>> byMinute; // last, peak
    for (const SimStayMinute &s : rowsIn<SimStayMinute>(ctx.store, simcollection::kStayMinute, region, from,
                                                        requestedLast.toString(minuteFormat)))
        byMinute[QString::fromStdString(s.get_minute()).left(16)] = {s.get_last_stay(), s.get_peak_stay()};
    SimRowQuery before;
    before.collection = simcollection::kStayMinute;
    before.scopes = std::vector<qint64>{region};
    before.timeFrom = from.left(10);
    before.timeTo = first.addSecs(-60).toString(minuteFormat);
    before.pageSize = 1;
    SimPage<SimStayMinute> latest;
    if (first.time() != QTime(0, 0))
        ctx.store.queryPage(before, &latest);
    int staying = latest.items.empty() ? 0 : latest.items.front().get_last_stay();
    const QDateTime last = std::min(requestedLast, WallClock::currentDateTime());
    for (QDateTime at = first; at <= last; at = at.addSecs(60)) {
        const QString minute = at.toString(minuteFormat);
        RegionStayRecord r;
        r.region_id = region;
        r.time = slotOf(minute.toStdString(), 16).toStdString();
        const auto found = byMinute.find(minute);
        if (found != byMinute.end()) {
            staying = found->second.first;
            r.peak = found->second.second;
        } else {
            r.peak = staying;
        }
        r.averageStay = staying;
        out.push_back(r);
    }
    return 0;
}

// The stay statistics (month by day) and detail (1: a day by minute, 2: a
// week by hour) of one area.
int stayRows(SimContext &ctx, const ST_MSGRegionPeopleStayStatisticsReq &q, bool detail, std::vector<RegionStayRecord> &out)
{
    if (!ownUser(ctx, q.get_userId()))
        return TelvarError::NoRight;
    if (q.get_regionIds().size() != 1)
        return TelvarError::InvalidParam;
    const int region = q.get_regionIds().front();
    if (!ctx.store.table<TelvarRegion>(simcollection::kRegion).find(region))
        return TelvarError::NotFound;
    if (!detail)
        return q.get_statisticalMethod() == 1 ? stayMonth(ctx, region, q, out) : TelvarError::InvalidParam;
    const QString minuteFormat = QStringLiteral("yyyy-MM-dd hh:mm");
    const QDateTime first = QDateTime::fromString(QString::fromStdString(q.get_startTime()).left(16), minuteFormat);
    const QDateTime last = QDateTime::fromString(QString::fromStdString(q.get_endTime()).left(16), minuteFormat);
    if (!first.isValid() || !last.isValid() || last < first)
        return TelvarError::InvalidParam;
    // A day or a week, the last minute included (daylight saving may add an hour).
    const qint64 span = first.secsTo(last);
    if (q.get_detailType() == 1 && span < 25 * 3600)
        return stayMinutes(ctx, region, first, last, out);
    if (q.get_detailType() == 2 && span < 7 * 24 * 3600 + 3600)
        return stayHours(ctx, region, first, last, out);
    return TelvarError::InvalidParam;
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
    const QString today = WallClock::currentDate().toString(Qt::ISODate);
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
    const QString today = WallClock::currentDate().toString(Qt::ISODate);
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
            statistics, [](SimContext &ctx, const auto &req, auto &resp) {
                return stayRows(ctx, req.get_query_info(), false, resp.stays);
            });
    r.add<TelvarGetRegionPeopleStayDetailRequestMessage, TelvarGetRegionPeopleStayDetailResponseMessage>(
            current, [](SimContext &ctx, const auto &req, auto &resp) {
                return stayRows(ctx, req.get_query_info(), true, resp.stays);
            });
    r.add<TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage, TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage>(
            current, stayAndFlow);
    r.add<TelvarGetRegionPeopleFlowRealTimeRequestMessage, TelvarGetRegionPeopleFlowRealTimeResponseMessage>(
            current, flowRealTime);
    r.add<TelvarGetRegionPeopleStayRealTimeRequestMessage, TelvarGetRegionPeopleStayRealTimeResponseMessage>(
            current, stayRealTime);
}

} // namespace peoplecount

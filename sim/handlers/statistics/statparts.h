#pragma once

// The parts of the statistics area (../statistics.h), for its own files only:
// time ranges and their buckets, what one request sees (organisations,
// devices, person groups), bars and points of the stored series, and the
// registration every statistics request goes through. The rules are in
// sim/README.md.

#include "sim/handlers/statistics.h"

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/statisticsmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/records/thermalrecords.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QHash>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace simstat {

// Longest ranges answered: a client asks for at most six months or one day,
// the limits keep a hostile request from costing much.
constexpr int kMaxDays = 800;
constexpr int kMaxHours = 24 * 62;
// What the figures cover: days up to today, and of them the last days by hour.
constexpr int kFigureDays = 184;
constexpr int kFigureHourDays = 7;
// The alarm area's class of over-temperature alarms and its processed state.
constexpr int kOverTemperatureFlag = 5;
constexpr int kProcessedAlarm = 2;

// ---------------------------------------------------------------------------
// Time range: buckets of the time unit between two labels, both included.

struct Range
{
    int unit = 2;
    int firstDay = 0; // Julian day
    int lastDay = 0;
    int firstHour = 0; // absolute hour (Julian day * 24 + hour), unit 3
    int lastHour = 0;
    int buckets = 0;
    std::vector<int> dayBucket; // units 1 and 2: bucket of firstDay + i

    QString label(int bucket) const
    {
        if (unit == 3) {
            const int h = firstHour + bucket;
            return QDate::fromJulianDay(h / 24).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                    + QStringLiteral("%1").arg(h % 24, 2, 10, QLatin1Char('0'));
        }
        if (unit == 1) {
            const QDate first = QDate::fromJulianDay(firstDay);
            return first.addMonths(bucket).toString(QStringLiteral("yyyy-MM"));
        }
        return QDate::fromJulianDay(firstDay + bucket).toString(QStringLiteral("yyyy-MM-dd"));
    }
};

// Month "yyyy-MM" (a longer text counts by its first seven characters, so a
// first day of month "yyyy-MM-dd" reads the same), day "yyyy-MM-dd", hour
// "yyyy-MM-dd hh".
bool parseRange(int unit, const std::string &start, const std::string &end, Range &r);

// Adds a series into per-bucket sums (acc has r.buckets entries).
void addSeries(const SimStatSeries &s, const Range &r, long long *acc);

long long sumSeries(const SimStatSeries &s, const Range &r);

int clampCount(long long v);

// ---------------------------------------------------------------------------
// What one request works on: the user's scope, the organisations (or person
// groups) sorted by code so that a subtree is a run of neighbours.

struct Tree
{
    struct Node
    {
        int id;
        std::string code;
        std::string name;
        int parentId;
    };
    std::vector<Node> nodes; // sorted by code
    std::unordered_map<int, int> index; // id -> position

    void add(int id, int parentId, const std::string &code, const std::string &name)
    {
        nodes.push_back({id, code, name, parentId});
    }
    void finish()
    {
        std::sort(nodes.begin(), nodes.end(), [](const Node &a, const Node &b) { return a.code < b.code; });
        for (int i = 0; i < int(nodes.size()); ++i)
            index[nodes[size_t(i)].id] = i;
    }
    const Node *find(int id) const
    {
        auto it = index.find(id);
        return it == index.end() ? nullptr : &nodes[size_t(it->second)];
    }
    // Positions [first, last) of the node and everything below it.
    std::pair<int, int> subtree(int id) const
    {
        auto it = index.find(id);
        if (it == index.end())
            return {0, 0};
        const std::string &code = nodes[size_t(it->second)].code;
        int last = it->second + 1;
        while (last < int(nodes.size()) && nodes[size_t(last)].code.compare(0, code.size(), code) == 0)
            ++last;
        return {it->second, last};
    }
    // The bars of an organisation query: (bar node, whether it counts its subtree).
    std::vector<std::pair<int, bool>> bars(int id, int scope) const
    {
        std::vector<std::pair<int, bool>> out;
        const auto range = subtree(id);
        if (range.first == range.second)
            return out;
        if (scope == 3) {
            out.push_back({id, false});
        } else if (scope == 1) {
            for (int i = range.first + 1; i < range.second; ++i)
                if (nodes[size_t(i)].parentId == id && nodes[size_t(i)].id != id)
                    out.push_back({nodes[size_t(i)].id, true});
        } else {
            for (int i = range.first; i < range.second; ++i)
                out.push_back({nodes[size_t(i)].id, true});
        }
        return out;
    }
    // Node ids a query of the node counts: its subtree, or itself alone.
    std::vector<int> members(int id, bool withSubtree) const
    {
        std::vector<int> out;
        if (!withSubtree) {
            if (find(id))
                out.push_back(id);
            return out;
        }
        const auto range = subtree(id);
        for (int i = range.first; i < range.second; ++i)
            out.push_back(nodes[size_t(i)].id);
        return out;
    }
};

struct Request
{
    SimContext &ctx;
    SimScope scope;
    Tree orgas;

    explicit Request(SimContext &c) : ctx(c), scope(c)
    {
        ctx.store.table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) {
            if (scope.seesOrga(g))
                orgas.add(g.get_id(), g.get_parent_id(), g.get_group_code(), g.get_group_name());
        });
        orgas.finish();
    }

    // A client-filled user id must be the session's own.
    int checkUser(int userId) const
    {
        return userId == telvar::kUnsetInt || userId == ctx.session.user.get_id() ? 0 : int(TelvarError::NoRight);
    }
    int checkOrga(int id) const { return orgas.find(id) ? 0 : int(TelvarError::NoRight); }

    // The organisation an empty organisation list stands for: the user's
    // own, or the root for a user who sees everything.
    int homeOrga() const { return orgas.nodes.empty() ? 0 : orgas.nodes.front().id; }

    // Devices the user sees, by organisation.
    std::unordered_map<int, std::vector<const TelvarDevice *>> devicesByOrga() const
    {
        std::unordered_map<int, std::vector<const TelvarDevice *>> out;
        ctx.store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            if (orgas.find(d.get_group_id()))
                out[d.get_group_id()].push_back(&d);
        });
        return out;
    }

    // Every series of a kind, in one pass.
    template<class F>
    void forEachSeries(SimStatKind kind, F visit) const
    {
        if (isFromRecords(kind)) {
            for (const SimStatSeries &s : fromRecords(kind))
                visit(s);
            return;
        }
        ctx.store.table<SimStatSeries>(simcollection::kStatistics).forEach([&](const SimStatSeries &s) {
            if (s.get_kind() == int(kind))
                visit(s);
        });
    }

    // Series of a kind by object id.
    std::unordered_map<int, std::vector<const SimStatSeries *>> series(SimStatKind kind) const
    {
        std::unordered_map<int, std::vector<const SimStatSeries *>> out;
        forEachSeries(kind, [&](const SimStatSeries &s) { out[s.get_object_id()].push_back(&s); });
        return out;
    }

    // These kinds are counted from the records the pages list, never from
    // figures of their own, so a chart and a search agree: the alarms of
    // devices, their hours online (their status history), the
    // over-temperature alarms by handling state and by handling
    // result and each matched person's over-temperature alarms by reason
    // (the alarm pages), the persons checked by category and by mask
    // (the thermal snapshots), the vehicles and pedestrians of each camera
    // (the structured snapshots) and the temperature checks of each person
    // (the face snapshots that matched the person and measured a temperature).
    static bool isFromRecords(SimStatKind kind);
    const std::vector<SimStatSeries> &fromRecords(SimStatKind kind) const;
    // The alarms of each device by type, and the checks of each channel by
    // category, counted by the store from the records' indexed keys.
    void deviceAlarms(std::vector<SimStatSeries> &out) const;
    void channelChecks(std::vector<SimStatSeries> &out) const;
    void channelMasks(std::vector<SimStatSeries> &out) const;
    void channelSnaps(std::vector<SimStatSeries> &out) const;
    void personChecks(std::vector<SimStatSeries> &out) const;
    // The hours each device was online: an hour counts when the device was
    // online in any part of it, a day counts its hours.
    void deviceOnline(std::vector<SimStatSeries> &out) const;

private:
    // The figure days of a kind counted from records: (time prefix, type or
    // flag key, object) groups into series of the figures' shape.
    void countedSeries(const QString &collection, SimStatKind kind, bool byChannel,
                       std::vector<SimStatSeries> &out, bool typeIsFlag = false) const;
    // The same for any grouping (its time prefix set here): seriesOf names
    // the (object, type code) series one group counts into, none to skip it.
    using SeriesOf = std::function<void(const SimRowCount &, std::vector<std::pair<int, int>> &)>;
    void countedSeries(const QString &collection, SimStatKind kind, SimRowGrouping by, const SeriesOf &seriesOf,
                       std::vector<SimStatSeries> &out) const;
    // A channel's id by its uid, for the keys that name channels by uid.
    QHash<QString, int> channelIdsByUid() const;
    mutable std::map<int, std::vector<SimStatSeries>> m_fromRecords;
};

template<class T>
void sortByCount(std::vector<T> &rows, int sortOrder)
{
    std::stable_sort(rows.begin(), rows.end(), [sortOrder](const T &a, const T &b) {
        return sortOrder == 2 ? a.count < b.count : a.count > b.count;
    });
}

// One page of rows; page from 1, clamped to the pages there are.
template<class T>
std::vector<T> pageOf(const std::vector<T> &rows, int page, int pageSize, int &curPage, int &pages)
{
    pageSize = std::max(1, std::min(pageSize, 1000));
    pages = int((rows.size() + size_t(pageSize) - 1) / size_t(pageSize));
    curPage = std::max(1, std::min(page, std::max(pages, 1)));
    std::vector<T> out;
    const size_t first = size_t(curPage - 1) * size_t(pageSize);
    for (size_t i = first; i < rows.size() && i < first + size_t(pageSize); ++i)
        out.push_back(rows[i]);
    return out;
}

// ---------------------------------------------------------------------------
// Alarm and online statistics.

struct Bar
{
    int id;
    std::string uid;
    std::string name;
    int objects;
    int count;
};

long long deviceTotal(const std::vector<const SimStatSeries *> *series, const Range &r);

template<class M>
const typename M::mapped_type *findIn(const M &map, int key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

int orgaBars(Request &q, SimStatKind kind, const TelvarStatisticsOfOrgasRequest &req, std::vector<Bar> &bars);

int deviceBars(Request &q, SimStatKind kind, const TelvarStatisticsOfDevicesRequest &req, std::vector<Bar> &page,
               int &curPage, int &pages);

// Per bucket and type code: the sums of the series of some objects.
using TypeBuckets = std::map<int, std::vector<long long>>;

void addObjects(const std::unordered_map<int, std::vector<const SimStatSeries *>> &series,
                const std::vector<int> &objects, const Range &r, bool byType, TypeBuckets &out);

std::vector<int> devicesOf(Request &q, int orgaId, bool withSubtree);

// Alarm points: one record per bucket and type with alarms; a bucket without
// any gets one record of count 0, so the line has a point for every bucket.
void points(const TypeBuckets &sums, const Range &r, std::vector<AlarmStatisticsRecord> &out);

void points(const TypeBuckets &sums, const Range &r, std::vector<OnlineStatisticsRecord> &out);

int pointsOf(Request &q, SimStatKind kind, const TelvarStatisticsOfOrgaRequest &req, Range &r, TypeBuckets &sums);

// A device by its uid or by the uid of one of its channels.
int deviceByUid(Request &q, const std::string &uid, int &deviceId);

int pointsOf(Request &q, SimStatKind kind, const TelvarStatisticsOfDeviceRequest &req, Range &r, TypeBuckets &sums);

// ---------------------------------------------------------------------------
// Person groups and persons.

struct People
{
    Tree groups;                                   // the groups the user sees
    std::unordered_map<int, std::vector<int>> persons; // by group
    std::unordered_map<int, const SimAiPerson *> byId;
};

People peopleOf(Request &q);

std::vector<int> personsOf(const People &p, const std::vector<int> &groups);

long long totalOf(const std::unordered_map<int, std::vector<const SimStatSeries *>> &series,
                  const std::vector<int> &objects, const Range &r);

// ---------------------------------------------------------------------------
// Snapshots.

inline int snapTarget(int typeCode) { return typeCode / 10000; }
inline int snapMajor(int typeCode) { return typeCode / 100 % 100; }
inline int snapMinor(int typeCode) { return typeCode % 100; }
// Each snapshot has one minor type of every major type: a target is counted
// by one major (vehicles by type, pedestrians by gender), not by all.
bool countsTarget(int typeCode);

std::vector<int> channelsOfDevices(Request &q, const std::vector<int> &devices);

std::vector<SnapSampleCount> samplesOf(const TypeBuckets &byType, int bucket, int channels);

// ---------------------------------------------------------------------------
// Over-temperature of organisations.

int orgaQuery(Request &q, const StatisticsQueryOfOrga &query, Range &r, std::vector<int> &channels);
// The organisations a request names (the user's own when it names none),
// each checked; 0, or the refusal of the first the user may not see.
int askedOrgas(Request &q, const std::vector<int> &list, std::vector<int> &asked);

std::vector<StatisticsPair> categories(const TypeBuckets &sums);
// ---------------------------------------------------------------------------
// Registration: each request names the page (or pages) it is sent from.
// Each request is logged with its fields through simLogText,
// bounded and escaped, since the text comes from the client.

template<class Req, class Resp, class F>
void add(SimHandlerRegistry &registry, SimRight right, F fn)
{
    registry.add<Req, Resp>(right, [fn](SimContext &ctx, const Req &req, Resp &resp) {
        qInfo().noquote() << "kelvane-sim: statistics" << simLogText(req.toDebugString(), 600);
        Request q(ctx);
        return fn(q, req, resp);
    });
}

template<class Req, class Resp, class F>
void add(SimHandlerRegistry &registry, int page, F fn)
{
    add<Req, Resp>(registry, SimRight(SimAccess::SignedIn, page), fn);
}

template<class Rec>
void fillBars(const std::vector<Bar> &bars, std::vector<Rec> &records, bool devices)
{
    for (const Bar &b : bars) {
        Rec rec;
        if (devices)
            rec.uid = b.uid;
        else
            rec.orga_id = b.id;
        rec.count = b.count;
        records.push_back(rec);
    }
}

// A chart over the request's time range: the client-filled user id checked
// first where the chart names the user (ChartUser::Own), then the range
// parsed (else -8); fn answers from the range.
enum class ChartUser { Ignored, Own };

template<class Req, class Resp, ChartUser User, class F>
void addRangeChart(SimHandlerRegistry &r, int page, F fn)
{
    add<Req, Resp>(r, page, [fn](Request &q, const Req &req, Resp &resp) {
        if constexpr (User == ChartUser::Own) {
            if (int code = q.checkUser(req.get_user_id()))
                return code;
        }
        Range range;
        if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), range))
            return int(TelvarError::InvalidParam);
        return int(fn(q, req, resp, range));
    });
}

// A chart of organisations' over-temperature: the query's range and the
// channels of its organisations (orgaQuery's refusals), then fn.
template<class Req, class Resp, class F>
void addOrgaQueryChart(SimHandlerRegistry &r, F fn)
{
    add<Req, Resp>(r, FunctionOverTemperatureStatistics, [fn](Request &q, const Req &req, Resp &resp) {
        Range range;
        std::vector<int> channels;
        if (int code = orgaQuery(q, req.get_query(), range, channels))
            return code;
        return int(fn(q, req, resp, range, channels));
    });
}

// 0 when the user sees every person group named, else the refusal.
inline int checkGroups(const People &people, const std::vector<int> &ids)
{
    for (int id : ids)
        if (!people.groups.find(id))
            return int(TelvarError::NoRight);
    return 0;
}

// Bars of devices, one page.
template<class Req, class Resp>
void addDeviceBars(SimHandlerRegistry &r, SimStatKind kind)
{
    add<Req, Resp>(r, FunctionDataStatistics, [kind](Request &q, const auto &req, auto &resp) {
        std::vector<Bar> bars;
        const int code = deviceBars(q, kind, req, bars, resp.cur_page, resp.total);
        fillBars(bars, resp.records, true);
        return code;
    });
}

// Points of one organisation or device.
template<class Req, class Resp>
void addPoints(SimHandlerRegistry &r, SimStatKind kind)
{
    add<Req, Resp>(r, FunctionDataStatistics, [kind](Request &q, const auto &req, auto &resp) {
        Range range;
        TypeBuckets sums;
        const int code = pointsOf(q, kind, req, range, sums);
        if (code == 0)
            points(sums, range, resp.records);
        return code;
    });
}

// Each part's requests.
void registerAlarmAndOnline(SimHandlerRegistry &r);
void registerPersons(SimHandlerRegistry &r);
void registerTraffic(SimHandlerRegistry &r);
void registerOrgaTemperature(SimHandlerRegistry &r);
void registerOthers(SimHandlerRegistry &r);

} // namespace simstat

namespace simstat {

// ---------------------------------------------------------------------------
// A request the monitoring screen shares with a chart page: a user who may
// open that page asks any range; one who has only the monitoring screen
// asks only the screen's: the last seven days by day, or today by hour.
int dashboardRange(Request &q, int chartPage, int unit, const std::string &start, const std::string &end);

} // namespace simstat

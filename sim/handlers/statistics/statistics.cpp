// The statistics area (../statistics.h): figures per device, channel and
// person (daily for months, hourly for the last days), counted from the
// stores the lists read (alarms, snapshots, status history), person groups
// with their persons, over-temperature reasons, and the answers of the
// data-statistics charts. Every answer is cut to what the session's user
// may see (SimScope); a request naming another user, or an organisation,
// device, channel, person group or person the user may not see, is refused.
// The rules of time units, scopes, sorting and paging are in sim/README.md.
// This file holds the queries the requests share (statparts.h), registers
// the area and seeds it; statseries.cpp counts the series from the stores,
// statcharts.cpp answers the requests.

#include "sim/handlers/statistics/statparts.h"

#include "sim/records/snapcollections.h"

#include "dm/telvarregister.h"
#include "sim/simarea.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>

#include <limits>
#include <numeric>
#include <set>
#include <unordered_set>

namespace simstat {

bool parseRange(int unit, const std::string &start, const std::string &end, Range &r)
{
    const QString s = QString::fromStdString(start).left(13);
    const QString e = QString::fromStdString(end).left(13);
    r.unit = unit;
    if (unit == 1) {
        const QDate from = QDate::fromString(s.left(7) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        const QDate toMonth = QDate::fromString(e.left(7) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (!from.isValid() || !toMonth.isValid() || toMonth < from)
            return false;
        const QDate to = toMonth.addMonths(1).addDays(-1);
        r.firstDay = int(from.toJulianDay());
        r.lastDay = int(to.toJulianDay());
        if (r.lastDay - r.firstDay + 1 > kMaxDays)
            return false;
        r.buckets = (toMonth.year() - from.year()) * 12 + toMonth.month() - from.month() + 1;
        r.dayBucket.resize(size_t(r.lastDay - r.firstDay + 1));
        for (int d = r.firstDay; d <= r.lastDay; ++d) {
            const QDate day = QDate::fromJulianDay(d);
            r.dayBucket[size_t(d - r.firstDay)] = (day.year() - from.year()) * 12 + day.month() - from.month();
        }
        return true;
    }
    if (unit == 2) {
        const QDate from = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        const QDate to = QDate::fromString(e.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!from.isValid() || !to.isValid() || to < from || from.daysTo(to) + 1 > kMaxDays)
            return false;
        r.firstDay = int(from.toJulianDay());
        r.lastDay = int(to.toJulianDay());
        r.buckets = r.lastDay - r.firstDay + 1;
        r.dayBucket.resize(size_t(r.buckets));
        std::iota(r.dayBucket.begin(), r.dayBucket.end(), 0);
        return true;
    }
    if (unit == 3) {
        const QDateTime from = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh"));
        const QDateTime to = QDateTime::fromString(e, QStringLiteral("yyyy-MM-dd hh"));
        if (!from.isValid() || !to.isValid())
            return false;
        r.firstDay = int(from.date().toJulianDay());
        r.lastDay = int(to.date().toJulianDay());
        r.firstHour = r.firstDay * 24 + from.time().hour();
        r.lastHour = r.lastDay * 24 + to.time().hour();
        r.buckets = r.lastHour - r.firstHour + 1;
        return r.buckets > 0 && r.buckets <= kMaxHours;
    }
    return false;
}

void addSeries(const SimStatSeries &s, const Range &r, long long *acc)
{
    if (r.unit == 3) {
        const int base = s.first_hour_day * 24;
        const int n = int(s.hourly.size());
        const int from = std::max(0, r.firstHour - base);
        const int to = std::min(n - 1, r.lastHour - base);
        const int *v = s.hourly.data();
        for (int i = from; i <= to; ++i)
            acc[base + i - r.firstHour] += v[i];
        return;
    }
    const int n = int(s.daily.size());
    const int from = std::max(0, r.firstDay - s.first_day);
    const int to = std::min(n - 1, r.lastDay - s.first_day);
    const int *v = s.daily.data();
    const int shift = s.first_day - r.firstDay;
    for (int i = from; i <= to; ++i)
        acc[r.dayBucket[size_t(i + shift)]] += v[i];
}

long long sumSeries(const SimStatSeries &s, const Range &r)
{
    long long total = 0;
    if (r.unit == 3) {
        const int base = s.first_hour_day * 24;
        const int from = std::max(0, r.firstHour - base);
        const int to = std::min(int(s.hourly.size()) - 1, r.lastHour - base);
        for (int i = from; i <= to; ++i)
            total += s.hourly[size_t(i)];
        return total;
    }
    const int from = std::max(0, r.firstDay - s.first_day);
    const int to = std::min(int(s.daily.size()) - 1, r.lastDay - s.first_day);
    for (int i = from; i <= to; ++i)
        total += s.daily[size_t(i)];
    return total;
}

int clampCount(long long v)
{
    return int(std::min<long long>(v, std::numeric_limits<int>::max()));
}

long long deviceTotal(const std::vector<const SimStatSeries *> *series, const Range &r)
{
    long long total = 0;
    if (series)
        for (const SimStatSeries *s : *series)
            total += sumSeries(*s, r);
    return total;
}

int askedOrgas(Request &q, const std::vector<int> &list, std::vector<int> &asked)
{
    asked = list;
    if (asked.empty())
        asked.push_back(q.homeOrga());
    for (int id : asked)
        if (int code = q.checkOrga(id))
            return code;
    return 0;
}

int orgaBars(Request &q, SimStatKind kind, const TelvarStatisticsOfOrgasRequest &req, std::vector<Bar> &bars)
{
    if (int code = q.checkUser(req.get_user_id()))
        return code;
    Range r;
    if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), r))
        return int(TelvarError::InvalidParam);
    std::vector<int> asked;
    if (int code = askedOrgas(q, req.get_list_org(), asked))
        return code;
    // Each organisation's own total once, in one pass over the figures;
    // then bars sum runs of the tree.
    std::vector<long long> own(q.orgas.nodes.size(), 0);
    std::vector<int> ownDevices(q.orgas.nodes.size(), 0);
    std::unordered_map<int, int> positionOfDevice;
    q.ctx.store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        const auto at = q.orgas.index.find(d.get_group_id());
        if (at == q.orgas.index.end())
            return;
        positionOfDevice.emplace(d.get_id(), at->second);
        ++ownDevices[size_t(at->second)];
    });
    q.forEachSeries(kind, [&](const SimStatSeries &s) {
        const auto at = positionOfDevice.find(s.get_object_id());
        if (at != positionOfDevice.end())
            own[size_t(at->second)] += sumSeries(s, r);
    });
    std::set<int> seen;
    for (int id : asked) {
        for (const auto &bar : q.orgas.bars(id, req.get_scope())) {
            if (!seen.insert(bar.first).second)
                continue;
            long long total = 0;
            int objects = 0;
            for (int member : q.orgas.members(bar.first, bar.second)) {
                const int at = q.orgas.index.at(member);
                total += own[size_t(at)];
                objects += ownDevices[size_t(at)];
            }
            const Tree::Node *node = q.orgas.find(bar.first);
            bars.push_back({bar.first, std::string(), node->name, objects, clampCount(total)});
        }
    }
    sortByCount(bars, req.get_sort_order());
    return 0;
}

int deviceBars(Request &q, SimStatKind kind, const TelvarStatisticsOfDevicesRequest &req, std::vector<Bar> &page,
               int &curPage, int &pages)
{
    if (int code = q.checkUser(req.get_user_id()))
        return code;
    Range r;
    if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), r))
        return int(TelvarError::InvalidParam);
    std::vector<int> members;
    if (req.get_orga_id() == 0) {
        for (const auto &n : q.orgas.nodes)
            members.push_back(n.id);
    } else {
        if (int code = q.checkOrga(req.get_orga_id()))
            return code;
        members = q.orgas.members(req.get_orga_id(), true);
    }
    const auto devices = q.devicesByOrga();
    const auto series = q.series(kind);
    std::vector<Bar> bars;
    for (int orga : members) {
        const auto *list = findIn(devices, orga);
        if (!list)
            continue;
        for (const TelvarDevice *d : *list)
            bars.push_back({d->get_id(), d->get_device_uid(), d->get_device_name(), 1,
                            clampCount(deviceTotal(findIn(series, d->get_id()), r))});
    }
    std::sort(bars.begin(), bars.end(), [](const Bar &a, const Bar &b) { return a.id < b.id; });
    sortByCount(bars, req.get_sort_order());
    page = pageOf(bars, req.get_page_index(), req.get_page_size(), curPage, pages);
    return 0;
}

void addObjects(const std::unordered_map<int, std::vector<const SimStatSeries *>> &series,
                const std::vector<int> &objects, const Range &r, bool byType, TypeBuckets &out)
{
    for (int id : objects) {
        const auto *list = findIn(series, id);
        if (!list)
            continue;
        for (const SimStatSeries *s : *list) {
            auto &acc = out[byType ? s->get_type_code() : 0];
            if (acc.empty())
                acc.assign(size_t(r.buckets), 0);
            addSeries(*s, r, acc.data());
        }
    }
}

std::vector<int> devicesOf(Request &q, int orgaId, bool withSubtree)
{
    const auto devices = q.devicesByOrga();
    std::vector<int> out;
    for (int orga : q.orgas.members(orgaId, withSubtree))
        if (const auto *list = findIn(devices, orga))
            for (const TelvarDevice *d : *list)
                out.push_back(d->get_id());
    return out;
}

void points(const TypeBuckets &sums, const Range &r, std::vector<AlarmStatisticsRecord> &out)
{
    for (int b = 0; b < r.buckets; ++b) {
        const std::string label = r.label(b).toStdString();
        bool any = false;
        for (const auto &t : sums) {
            if (t.second[size_t(b)] == 0)
                continue;
            AlarmStatisticsRecord rec;
            rec.text = label;
            rec.alarm_type = t.first;
            rec.count = clampCount(t.second[size_t(b)]);
            out.push_back(rec);
            any = true;
        }
        if (!any) {
            AlarmStatisticsRecord rec;
            rec.text = label;
            out.push_back(rec);
        }
    }
}

void points(const TypeBuckets &sums, const Range &r, std::vector<OnlineStatisticsRecord> &out)
{
    for (int b = 0; b < r.buckets; ++b) {
        OnlineStatisticsRecord rec;
        rec.text = r.label(b).toStdString();
        long long total = 0;
        for (const auto &t : sums)
            total += t.second[size_t(b)];
        rec.count = clampCount(total);
        out.push_back(rec);
    }
}

int pointsOf(Request &q, SimStatKind kind, const TelvarStatisticsOfOrgaRequest &req, Range &r, TypeBuckets &sums)
{
    if (int code = q.checkUser(req.get_user_id()))
        return code;
    if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), r))
        return int(TelvarError::InvalidParam);
    if (int code = q.checkOrga(req.get_orga_id()))
        return code;
    const std::vector<int> devices = devicesOf(q, req.get_orga_id(), req.get_scope() != 3);
    const std::unordered_set<int> wanted(devices.begin(), devices.end());
    q.forEachSeries(kind, [&](const SimStatSeries &s) {
        if (!wanted.count(s.get_object_id()))
            return;
        auto &acc = sums[s.get_type_code()];
        if (acc.empty())
            acc.assign(size_t(r.buckets), 0);
        addSeries(s, r, acc.data());
    });
    return 0;
}

int deviceByUid(Request &q, const std::string &uid, int &deviceId)
{
    const TelvarDevice *device = q.ctx.store.table<TelvarDevice>(simcollection::kDevice).findFirst(
            [&](const TelvarDevice &d) { return d.get_device_uid() == uid; });
    if (!device) {
        const TelvarChannel *channel = nullptr;
        if (int code = q.scope.channel(uid, &channel))
            return code;
        deviceId = channel->get_device_id();
        return 0;
    }
    if (!q.scope.seesDevice(*device))
        return int(TelvarError::NoRight);
    deviceId = device->get_id();
    return 0;
}

int pointsOf(Request &q, SimStatKind kind, const TelvarStatisticsOfDeviceRequest &req, Range &r, TypeBuckets &sums)
{
    if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), r))
        return int(TelvarError::InvalidParam);
    int deviceId = 0;
    if (int code = deviceByUid(q, req.get_uid(), deviceId))
        return code;
    addObjects(q.series(kind), {deviceId}, r, true, sums);
    return 0;
}

People peopleOf(Request &q)
{
    People p;
    // Person groups are the face libraries, seen here by their organisation.
    q.ctx.store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        if (g.get_archive_group_type() == 1 && (q.scope.seesEverything() || q.orgas.find(g.get_orga_id())))
            p.groups.add(g.get_id(), g.get_parent_id(), g.get_code(), g.get_group_name());
    });
    p.groups.finish();
    q.ctx.store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &person) {
        const int group = person.person.get_archive_group_id();
        if (p.groups.find(group)) {
            p.persons[group].push_back(person.get_id());
            p.byId[person.get_id()] = &person;
        }
    });
    return p;
}

std::vector<int> personsOf(const People &p, const std::vector<int> &groups)
{
    std::vector<int> out;
    for (int g : groups)
        if (const auto *list = findIn(p.persons, g))
            out.insert(out.end(), list->begin(), list->end());
    return out;
}

long long totalOf(const std::unordered_map<int, std::vector<const SimStatSeries *>> &series,
                  const std::vector<int> &objects, const Range &r)
{
    long long total = 0;
    for (int id : objects)
        total += deviceTotal(findIn(series, id), r);
    return total;
}

bool countsTarget(int typeCode)
{
    return snapMajor(typeCode) == (snapTarget(typeCode) == 4 ? 1 : 3);
}

std::vector<int> channelsOfDevices(Request &q, const std::vector<int> &devices)
{
    const std::set<int> wanted(devices.begin(), devices.end());
    std::vector<int> out;
    q.ctx.store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
        if (wanted.count(c.get_device_id()))
            out.push_back(c.get_id());
    });
    return out;
}

std::vector<SnapSampleCount> samplesOf(const TypeBuckets &byType, int bucket, int channels)
{
    long long vehicles = 0;
    long long pedestrians = 0;
    for (const auto &t : byType) {
        if (!countsTarget(t.first))
            continue;
        const long long v = bucket < 0 ? std::accumulate(t.second.begin(), t.second.end(), 0LL) : t.second[size_t(bucket)];
        if (snapTarget(t.first) == 4)
            vehicles += v;
        else if (snapTarget(t.first) == 2)
            pedestrians += v;
    }
    SnapSampleCount v;
    v.target_type = 4;
    v.count = clampCount(vehicles);
    v.channel_count = channels;
    SnapSampleCount p;
    p.target_type = 2;
    p.count = clampCount(pedestrians);
    p.channel_count = channels;
    return {v, p};
}

int orgaQuery(Request &q, const StatisticsQueryOfOrga &query, Range &r, std::vector<int> &channels)
{
    if (int code = q.checkUser(query.get_user_id()))
        return code;
    const int unit = query.get_time_unit();
    if (!parseRange(unit, query.get_start_time(), query.get_stop_time(), r))
        return int(TelvarError::InvalidParam);
    if (query.get_orga_ids().empty())
        return int(TelvarError::InvalidParam);
    std::vector<int> devices;
    for (int id : query.get_orga_ids()) {
        if (int code = q.checkOrga(id))
            return code;
        const auto more = devicesOf(q, id, true);
        devices.insert(devices.end(), more.begin(), more.end());
    }
    std::sort(devices.begin(), devices.end());
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
    channels = channelsOfDevices(q, devices);
    return 0;
}

std::vector<StatisticsPair> categories(const TypeBuckets &sums)
{
    std::vector<StatisticsPair> out;
    for (const auto &t : sums) {
        StatisticsPair p;
        p.first = t.first;
        p.second = clampCount(std::accumulate(t.second.begin(), t.second.end(), 0LL));
        out.push_back(p);
    }
    return out;
}

} // namespace simstat

namespace {

using namespace simstat;

void registerHandlers(SimHandlerRegistry &registry)
{
    registerAlarmAndOnline(registry);
    registerPersons(registry);
    registerTraffic(registry);
    registerOrgaTemperature(registry);
    registerOthers(registry);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<SimStatSeries>(simcollection::kStatistics);
    collections.add<TelvarOverTemperatureReason>(simcollection::kOverTempReason);
}

// ---------------------------------------------------------------------------
// Demo data.

// Version 2: when each device came online and went offline, from a day
// before the figures' first one: short outages now and then, and the last
// change leaves it in its present state.
void seedStatusHistory(SimSeedPlan &plan)
{
    plan.since(2);
    std::vector<SimDeviceStatusChange> &rows = plan.rows<SimDeviceStatusChange>(simcollection::kDeviceStatus);
    const QDateTime now = QDateTime::currentDateTime();
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    int id = 0;
    const auto add = [&](int device, const QDateTime &when, bool online) {
        SimDeviceStatusChange c;
        c.id = ++id;
        c.device_id = device;
        c.time = when.toString(format).toStdString();
        c.online = online ? 1 : 0;
        rows.push_back(c);
    };
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        const bool online = d.device_state == 1;
        add(d.id, QDateTime(now.date().addDays(-kFigureDays), QTime(7, 30)), true);
        // An offline device went off one to three days ago.
        const QDateTime wentOff = now.addSecs(-qint64(26 + d.id % 50) * 3600);
        const QDateTime limit = online ? now.addSecs(-3600) : wentOff;
        const int period = 9 + d.id % 5;
        for (int back = kFigureDays - 1 - d.id % 7; back > 0; back -= period) {
            const QDateTime off(now.date().addDays(-back), QTime(6 + (d.id + back) % 14, 10));
            const QDateTime on = off.addSecs(qint64(1 + back % 3) * 3600 + 1200);
            if (on >= limit)
                break;
            add(d.id, off, false);
            add(d.id, on, true);
        }
        if (!online)
            add(d.id, wentOff, false);
    }
}

void seedDemo(SimSeedPlan &plan)
{
    // Over-temperature reasons.
    std::vector<TelvarOverTemperatureReason> &reasons =
            plan.rows<TelvarOverTemperatureReason>(simcollection::kOverTempReason);
    const char *reasonNames[] = {"Fever", "Physical exercise", "Hot surroundings", "Hot drink"};
    for (int i = 0; i < 4; ++i) {
        TelvarOverTemperatureReason reason;
        reason.id = i + 1;
        reason.reason_type_name = reasonNames[i];
        reasons.push_back(reason);
    }
    seedStatusHistory(plan);
}

} // namespace


TELVAR_REGISTER_RECORDS(SimStatSeries)

SimArea simArea_statistics()
{
    SimArea area{"statistics", registerHandlers, registerCollections, nullptr, seedDemo};
    area.seedVersion = 2;
    return area;
}

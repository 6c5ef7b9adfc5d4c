// The statistics area (../statistics.h): figures per device, channel and
// person (daily for months, hourly for the last days), counted from the
// stores the lists read (alarms, snapshots, status history), person groups
// with their persons, over-temperature reasons, and the answers of the
// data-statistics charts. Every answer is cut to what the session's user
// may see (SimScope); a request naming another user, or an organisation,
// device, channel, person group or person the user may not see, is refused.
// The rules of time units, scopes, sorting and paging are in sim/README.md.
// This file holds the queries the requests share (statparts.h), registers
// the area and seeds it; statcharts.cpp answers the requests.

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

const std::vector<SimStatSeries> &Request::fromRecords(SimStatKind kind) const
{
    const auto cached = m_fromRecords.find(int(kind));
    if (cached != m_fromRecords.end())
        return cached->second;
    std::vector<SimStatSeries> &out = m_fromRecords[int(kind)];
    if (kind == SimStatKind::Alarm) {
        deviceAlarms(out);
        return out;
    }
    if (kind == SimStatKind::TempCategory) {
        channelChecks(out);
        return out;
    }
    if (kind == SimStatKind::Mask) {
        channelMasks(out);
        return out;
    }
    if (kind == SimStatKind::Online) {
        deviceOnline(out);
        return out;
    }
    if (kind == SimStatKind::Snap) {
        channelSnaps(out);
        return out;
    }
    if (kind == SimStatKind::PersonCheck) {
        personChecks(out);
        return out;
    }
    std::set<int> overTemperature;
    ctx.store.table<TelvarAlarmType>(simcollection::kAlarmType).forEach([&](const TelvarAlarmType &t) {
        if (t.get_type_flag() == kOverTemperatureFlag)
            overTemperature.insert(t.get_alarm_type_code());
    });
    // Days of the charts' longest range up to today, hours of the last week,
    // as the stored figures have them.
    const QDate today = QDate::currentDate();
    const int lastDay = int(today.toJulianDay());
    const int firstDay = lastDay - kFigureDays + 1;
    const int firstHourDay = lastDay - kFigureHourDays + 1;
    std::map<std::pair<int, int>, size_t> at; // (channel or person, type) -> index in out
    const auto &details = ctx.store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
    ctx.store.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
        if (!overTemperature.count(a.get_alarm_type_code()) || a.get_channel_id() <= 0)
            return;
        int type = a.get_alarm_status() == kProcessedAlarm ? 2 : 0;
        int object = a.get_channel_id();
        if (kind == SimStatKind::PersonOverTemp) {
            // The person the alarm matched, by the reason its handling gave
            // (-1 none); an alarm handled as a false one counts for nobody.
            const SimAlarmDetail *d = details.find(a.get_id());
            if (!d || d->get_person().get_person_id() <= 0 || d->get_confirm_result() == 1)
                return;
            object = d->get_person().get_person_id();
            type = d->get_confirm_result() == 2 && d->get_reason_id() != telvar::kUnsetInt ? d->get_reason_id() : -1;
        } else if (kind == SimStatKind::TempHandled) {
            const SimAlarmDetail *d = details.find(a.get_id());
            if (a.get_alarm_status() != kProcessedAlarm || !d || (d->get_confirm_result() != 1 && d->get_confirm_result() != 2))
                return;
            type = d->get_confirm_result();
        }
        const QDateTime when = QDateTime::fromString(QString::fromStdString(a.get_alarm_time()), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const int day = when.isValid() ? int(when.date().toJulianDay()) : 0;
        if (day < firstDay || day > lastDay)
            return;
        const auto key = std::make_pair(object, type);
        auto found = at.find(key);
        if (found == at.end()) {
            SimStatSeries s;
            s.kind = int(kind);
            s.object_id = object;
            s.type_code = type;
            s.first_day = firstDay;
            s.daily.assign(size_t(kFigureDays), 0);
            s.first_hour_day = firstHourDay;
            s.hourly.assign(size_t(kFigureHourDays) * 24, 0);
            out.push_back(std::move(s));
            found = at.emplace(key, out.size() - 1).first;
        }
        SimStatSeries &s = out[found->second];
        ++s.daily[size_t(day - firstDay)];
        if (day >= firstHourDay)
            ++s.hourly[size_t(day - firstHourDay) * 24 + size_t(when.time().hour())];
    });
    return out;
}

QHash<QString, int> Request::channelIdsByUid() const
{
    QHash<QString, int> ids;
    ctx.store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
        ids.insert(QString::fromStdString(c.get_channel_uid()), c.get_id());
    });
    return ids;
}

void Request::countedSeries(const QString &collection, SimStatKind kind, bool byChannel,
                            std::vector<SimStatSeries> &out, bool typeIsFlag) const
{
    // A channel's key is its uid; its series are named by its id.
    const QHash<QString, int> channelIds = byChannel ? channelIdsByUid() : QHash<QString, int>();
    SimRowGrouping by;
    by.type = !typeIsFlag;
    by.flag = typeIsFlag;
    by.scope = !byChannel;
    by.channel = byChannel;
    countedSeries(collection, kind, by,
                  [&](const SimRowCount &c, std::vector<std::pair<int, int>> &into) {
                      const int object = byChannel ? channelIds.value(c.channel, 0) : int(c.scope);
                      into.emplace_back(object, int(typeIsFlag ? c.flag : c.type));
                  },
                  out);
}

void Request::countedSeries(const QString &collection, SimStatKind kind, SimRowGrouping by, const SeriesOf &seriesOf,
                            std::vector<SimStatSeries> &out) const
{
    const QDate today = QDate::currentDate();
    const int lastDay = int(today.toJulianDay());
    const int firstDay = lastDay - kFigureDays + 1;
    const int firstHourDay = lastDay - kFigureHourDays + 1;
    const QString dayFormat = QStringLiteral("yyyy-MM-dd");
    std::map<std::pair<int, int>, size_t> at; // (object, type) -> index in out
    const auto series = [&](int object, int type) -> SimStatSeries & {
        auto found = at.find({object, type});
        if (found == at.end()) {
            SimStatSeries s;
            s.kind = int(kind);
            s.object_id = object;
            s.type_code = type;
            s.first_day = firstDay;
            s.daily.assign(size_t(kFigureDays), 0);
            s.first_hour_day = firstHourDay;
            s.hourly.assign(size_t(kFigureHourDays) * 24, 0);
            out.push_back(std::move(s));
            found = at.emplace(std::make_pair(object, type), out.size() - 1).first;
        }
        return out[found->second];
    };
    std::vector<std::pair<int, int>> targets;
    // Days of the charts' longest range, then hours of the last week: two
    // grouped counts of the records' keys, never a walk over the records.
    SimRowQuery query;
    query.collection = collection;
    query.timeFrom = QDate::fromJulianDay(firstDay).toString(dayFormat);
    // Up to the next day's bare date: below its first time, above every key
    // of today's (a time key may carry more behind its seconds).
    query.timeTo = today.addDays(1).toString(dayFormat);
    by.timePrefix = 10;
    for (const SimRowCount &c : ctx.store.countRows(query, by)) {
        const QDate day = QDate::fromString(c.time, dayFormat);
        const int index = day.isValid() ? int(day.toJulianDay()) - firstDay : -1;
        if (index < 0 || index >= kFigureDays)
            continue;
        targets.clear();
        seriesOf(c, targets);
        for (const auto &t : targets)
            if (t.first > 0)
                series(t.first, t.second).daily[size_t(index)] += int(c.count);
    }
    query.timeFrom = QDate::fromJulianDay(firstHourDay).toString(dayFormat);
    by.timePrefix = 13;
    for (const SimRowCount &c : ctx.store.countRows(query, by)) {
        const QDateTime hour = QDateTime::fromString(c.time, QStringLiteral("yyyy-MM-dd hh"));
        if (!hour.isValid())
            continue;
        const int index = (int(hour.date().toJulianDay()) - firstHourDay) * 24 + hour.time().hour();
        if (index < 0 || index >= kFigureHourDays * 24)
            continue;
        targets.clear();
        seriesOf(c, targets);
        for (const auto &t : targets)
            if (t.first > 0)
                series(t.first, t.second).hourly[size_t(index)] += int(c.count);
    }
}

// A structured snapshot's codes as the snapshot charts' detail types:
// vehicles by type (major 1: car, bus, truck, motorcycle, 9 other) and by
// main colour (major 2: white, black, red, silver, 9 other), pedestrians by
// gender (major 3) and by age group (major 4: child, adult, elderly).
namespace {
int vehicleTypeMinor(qint64 code)
{
    switch (code) {
    case 0: // car
    case 1: // SUV
        return 1;
    case 2: // minibus
    case 3: // bus
        return 2;
    case 4: // truck
    case 5: // pickup
        return 3;
    default:
        return 9;
    }
}

int colourMinor(qint64 code)
{
    switch (code) {
    case 3: // white
        return 1;
    case 2: // black
        return 2;
    case 5: // red
        return 3;
    case 6: // grey
        return 4;
    default:
        return 9;
    }
}

int ageMinor(qint64 code)
{
    if (code == 1)
        return 1;
    if (code == 4)
        return 3;
    return code == 2 || code == 3 ? 2 : 0;
}

constexpr qint64 kStructPedestrian = 2;
constexpr qint64 kStructVehicle = 4;
} // namespace

// Each camera's vehicles and pedestrians, from the structured snapshots
// (a plate snapshot repeats a vehicle's and is not counted again).
void Request::channelSnaps(std::vector<SimStatSeries> &out) const
{
    const QHash<QString, int> channelIds = channelIdsByUid();
    SimRowGrouping by;
    by.channel = true;
    by.type = true;
    by.status = true;
    by.library = true;
    countedSeries(simcollection::kStructSnap, SimStatKind::Snap, by,
                  [&](const SimRowCount &c, std::vector<std::pair<int, int>> &into) {
                      const int channel = channelIds.value(c.channel, 0);
                      if (c.type == kStructVehicle) {
                          into.emplace_back(channel, 40100 + vehicleTypeMinor(c.library));
                          into.emplace_back(channel, 40200 + colourMinor(c.status));
                      } else if (c.type == kStructPedestrian) {
                          if (c.status == 1 || c.status == 2)
                              into.emplace_back(channel, 20300 + int(c.status));
                          if (const int age = ageMinor(c.library))
                              into.emplace_back(channel, 20400 + age);
                      }
                  },
                  out);
}

// Each person's temperature checks: the face snapshots that matched the
// person (library key) and measured a temperature (flag, in tenths).
void Request::personChecks(std::vector<SimStatSeries> &out) const
{
    SimRowGrouping by;
    by.library = true;
    by.flag = true;
    countedSeries(simcollection::kFaceSnap, SimStatKind::PersonCheck, by,
                  [](const SimRowCount &c, std::vector<std::pair<int, int>> &into) {
                      if (c.library > 0 && c.flag > 0)
                          into.emplace_back(int(c.library), 0);
                  },
                  out);
}

// Alarms of no device (scope 0) are the servers'.
void Request::deviceAlarms(std::vector<SimStatSeries> &out) const
{
    countedSeries(simcollection::kAlarm, SimStatKind::Alarm, false, out);
}

// Every thermal snapshot is one person checked, by its category.
void Request::channelChecks(std::vector<SimStatSeries> &out) const
{
    countedSeries(simcollection::kThermalSnap, SimStatKind::TempCategory, true, out);
}

// The same snapshots by the mask of the face checked.
void Request::channelMasks(std::vector<SimStatSeries> &out) const
{
    countedSeries(simcollection::kThermalSnap, SimStatKind::Mask, true, out, true);
}

void Request::deviceOnline(std::vector<SimStatSeries> &out) const
{
    const QDateTime now = QDateTime::currentDateTime();
    const int lastDay = int(now.date().toJulianDay());
    const int firstDay = lastDay - kFigureDays + 1;
    const int firstHourDay = lastDay - kFigureHourDays + 1;
    const QDateTime windowStart(QDate::fromJulianDay(firstDay), QTime(0, 0));
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // The changes inside the figures' days, oldest first, by device: one
    // indexed query and the records of its ids.
    SimRowQuery query;
    query.collection = simcollection::kDeviceStatus;
    query.timeFrom = windowStart.toString(format);
    query.timeTo = now.toString(format);
    query.oldestFirst = true;
    const SimIdPage ids = ctx.store.queryPage(query);
    const auto &changes = ctx.store.table<SimDeviceStatusChange>(simcollection::kDeviceStatus);
    // Positions in wall-clock seconds from the window's first midnight, so
    // that hours are the charts' labelled hours whatever the clock change.
    const auto position = [firstDay](const QDateTime &t) {
        return (qint64(t.date().toJulianDay()) - firstDay) * 86400 + t.time().msecsSinceStartOfDay() / 1000;
    };
    std::unordered_map<int, std::vector<std::pair<qint64, bool>>> byDevice; // position, online
    for (int id : ids.ids) {
        const SimDeviceStatusChange *c = changes.find(id);
        const QDateTime when = c ? QDateTime::fromString(QString::fromStdString(c->get_time()), format) : QDateTime();
        if (when.isValid())
            byDevice[c->get_device_id()].push_back({position(when), c->get_online() != 0});
    }
    const qint64 end = position(now);
    const int hours = kFigureDays * 24;
    std::vector<char> online(size_t(hours), 0);
    const auto mark = [&](qint64 from, qint64 to) {
        if (to <= from)
            return;
        const qint64 first = std::max<qint64>(0, from / 3600);
        const qint64 last = std::min<qint64>(hours - 1, (to - 1) / 3600);
        for (qint64 h = first; h <= last; ++h)
            online[size_t(h)] = 1;
    };
    ctx.store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        const auto found = byDevice.find(d.get_id());
        static const std::vector<std::pair<qint64, bool>> none;
        const auto &list = found == byDevice.end() ? none : found->second;
        // Before its first change the device was in the other state; with
        // none it has been in its present one all along.
        bool state = list.empty() ? d.get_device_state() == 1 : !list.front().second;
        std::fill(online.begin(), online.end(), 0);
        qint64 since = 0;
        for (const auto &change : list) {
            if (state)
                mark(since, change.first);
            state = change.second;
            since = change.first;
        }
        if (state)
            mark(since, end + 1);
        SimStatSeries s;
        s.kind = int(SimStatKind::Online);
        s.object_id = d.get_id();
        s.first_day = firstDay;
        s.daily.assign(size_t(kFigureDays), 0);
        s.first_hour_day = firstHourDay;
        s.hourly.assign(size_t(kFigureHourDays) * 24, 0);
        bool any = false;
        for (int h = 0; h < hours; ++h) {
            if (!online[size_t(h)])
                continue;
            any = true;
            ++s.daily[size_t(h / 24)];
            const int hourly = h - (firstHourDay - firstDay) * 24;
            if (hourly >= 0)
                s.hourly[size_t(hourly)] = 1;
        }
        if (any)
            out.push_back(std::move(s));
    });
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

int orgaBars(Request &q, SimStatKind kind, const TelvarStatisticsOfOrgasRequest &req, std::vector<Bar> &bars)
{
    if (int code = q.checkUser(req.get_user_id()))
        return code;
    Range r;
    if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), r))
        return int(TelvarError::InvalidParam);
    std::vector<int> asked = req.get_list_org();
    if (asked.empty())
        asked.push_back(q.homeOrga());
    for (int id : asked)
        if (int code = q.checkOrga(id))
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

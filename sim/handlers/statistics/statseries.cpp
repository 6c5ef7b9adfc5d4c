// The series each kind of figure counts from the stores the lists read: a
// device's alarms by type and its hours online (the status history), a
// channel's thermal checks, masks, vehicles and pedestrians, a person's
// temperature checks; each a count per day and per recent hour, read by
// grouped counts of the collections' indexed keys.

#include "sim/handlers/statistics/statparts.h"

#include "sim/records/structsnaprecords.h"
#include "sim/records/snapcollections.h"

#include "sim/store/simrowkeys.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>

#include <map>
#include <set>
#include <unordered_set>

namespace simstat {

// The kinds counted from records and the count of each; null for the
// over-temperature alarms, which the kind itself sorts (fromRecords).
struct CountedKind
{
    SimStatKind kind;
    void (Request::*count)(std::vector<SimStatSeries> &) const;
};
const CountedKind kCountedKinds[] = {
    {SimStatKind::Alarm, &Request::deviceAlarms},
    {SimStatKind::Online, &Request::deviceOnline},
    {SimStatKind::TempCategory, &Request::channelChecks},
    {SimStatKind::Mask, &Request::channelMasks},
    {SimStatKind::Snap, &Request::channelSnaps},
    {SimStatKind::PersonCheck, &Request::personChecks},
    {SimStatKind::TempAlarm, nullptr},
    {SimStatKind::TempHandled, nullptr},
    {SimStatKind::PersonOverTemp, nullptr},
};

const CountedKind *countedKind(SimStatKind kind)
{
    for (const CountedKind &c : kCountedKinds) {
        if (c.kind == kind)
            return &c;
    }
    return nullptr;
}

// An empty series of a kind for an object and a type: the charts' days from
// firstDay, the last week's hours from firstHourDay.
SimStatSeries emptyStatSeries(SimStatKind kind, int object, int type, int firstDay, int firstHourDay)
{
    SimStatSeries s;
    s.kind = int(kind);
    s.object_id = object;
    s.type_code = type;
    s.first_day = firstDay;
    s.daily.assign(size_t(kFigureDays), 0);
    s.first_hour_day = firstHourDay;
    s.hourly.assign(size_t(kFigureHourDays) * 24, 0);
    return s;
}

// The series of one kind in out by (object, type), each made empty on first use.
class StatSeriesIndex
{
public:
    StatSeriesIndex(std::vector<SimStatSeries> &out, SimStatKind kind, int firstDay, int firstHourDay)
        : m_out(out), m_kind(kind), m_firstDay(firstDay), m_firstHourDay(firstHourDay)
    {
    }

    SimStatSeries &at(int object, int type)
    {
        auto found = m_at.find({object, type});
        if (found == m_at.end()) {
            m_out.push_back(emptyStatSeries(m_kind, object, type, m_firstDay, m_firstHourDay));
            found = m_at.emplace(std::make_pair(object, type), m_out.size() - 1).first;
        }
        return m_out[found->second];
    }

private:
    std::vector<SimStatSeries> &m_out;
    const SimStatKind m_kind;
    const int m_firstDay;
    const int m_firstHourDay;
    std::map<std::pair<int, int>, size_t> m_at; // (object, type) -> index in out
};

bool Request::isFromRecords(SimStatKind kind)
{
    return countedKind(kind) != nullptr;
}

const std::vector<SimStatSeries> &Request::fromRecords(SimStatKind kind) const
{
    const auto cached = m_fromRecords.find(int(kind));
    if (cached != m_fromRecords.end())
        return cached->second;
    std::vector<SimStatSeries> &out = m_fromRecords[int(kind)];
    const CountedKind *counted = countedKind(kind);
    if (counted && counted->count) {
        (this->*counted->count)(out);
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
    StatSeriesIndex series(out, kind, firstDay, firstHourDay); // by channel or person, and type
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
        SimStatSeries &s = series.at(object, type);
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
    StatSeriesIndex series(out, kind, firstDay, firstHourDay);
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
                series.at(t.first, t.second).daily[size_t(index)] += int(c.count);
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
                series.at(t.first, t.second).hourly[size_t(index)] += int(c.count);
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
                      if (c.type == kSimStructVehicle) {
                          into.emplace_back(channel, 40100 + vehicleTypeMinor(c.library));
                          into.emplace_back(channel, 40200 + colourMinor(c.status));
                      } else if (c.type == kSimStructPerson) {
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
        SimStatSeries s = emptyStatSeries(SimStatKind::Online, d.get_id(), 0, firstDay, firstHourDay);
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

} // namespace simstat

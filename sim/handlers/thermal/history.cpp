// The temperature history of measurement areas.
//
// A sample a minute for every area, kept compact: an area's samples are not
// stored one by one but computed when asked from the area's row (its daily
// cycle, from the area's first sample up to the current minute) and a
// deterministic noise, so the history grows by a sample a minute with the
// clock; only the minutes at which the maximum rose over the area's alarm
// temperature are stored, in an indexed table. A search walks the minutes of
// its range for the areas asked, counts without computing where the
// temperature range keeps every sample, and computes only the page it
// answers. Recorder searches (query kind 2) run under a search id that the
// session which opened it goes on with and that is forgotten when idle.

#include "sim/handlers/thermal/history.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/telvardata.h"
#include "dm/telvarregister.h"
#include "message/telvarerrorcode.h"
#include "message/thermalerrors.h"
#include "message/thermalmessages.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

TELVAR_REGISTER_RECORDS(SimThermalHistorySource, SimThermalHistoryPeak)

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int kMaxPageSize = 1000;
constexpr int kMaxKeyword = 64;
constexpr int kSearchesPerSession = 8;
constexpr double kPi = 3.14159265358979323846;
// How far a sample's maximum lies above its average, at most (Celsius).
constexpr double kSpreadMax = 2.0;
constexpr double kNoise = 0.4;

// A recorder search is forgotten after two minutes without a page asked.
constexpr qint64 kSearchIdleMs = 120000;

// Times as minutes of the local clock counted from 1970-01-01 00:00: every
// day has 1440 of them, and the text of a minute is the clock's.
qint64 localMinute(const QDateTime &local)
{
    return QDateTime(local.date(), local.time(), Qt::UTC).toSecsSinceEpoch() / 60;
}

bool parseMinute(const std::string &text, qint64 *minute, bool roundUp)
{
    const QDateTime t = QDateTime::fromString(QString::fromStdString(text), kTimeFormat);
    if (!t.isValid())
        return false;
    const qint64 secs = QDateTime(t.date(), t.time(), Qt::UTC).toSecsSinceEpoch();
    *minute = roundUp ? (secs + 59) / 60 : secs / 60;
    return true;
}

QString minuteText(qint64 minute)
{
    return QDateTime::fromSecsSinceEpoch(minute * 60, Qt::UTC).toString(kTimeFormat);
}

quint32 mix(quint32 a, quint32 b)
{
    quint32 h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

using simthermal::tenths;
using simthermal::unitNoise;

struct Sample
{
    float max;
    float min;
    float average;
};

// The area's sample of a minute: highest at 14:00, lowest at 02:00.
Sample sampleAt(const SimThermalHistorySource &s, qint64 minute)
{
    const qint64 ofDay = ((minute % 1440) + 1440) % 1440;
    const double daily = std::sin(2.0 * kPi * double(ofDay - 480) / 1440.0);
    const quint32 h = mix(quint32(s.get_id()), quint32(minute));
    const double average = s.get_base() + s.get_swing() * daily + kNoise * unitNoise(h);
    Sample sample;
    sample.average = tenths(average);
    sample.max = tenths(average + 1.5 + 0.5 * std::fabs(unitNoise(h >> 16)));
    sample.min = tenths(average - 1.5 - 0.5 * std::fabs(unitNoise(mix(h, 7))));
    return sample;
}

// The peaks of the areas searched, by (source index, minute).
using PeakMap = QHash<QPair<int, qint64>, float>;

Sample valueAt(const SimThermalHistorySource &s, int index, qint64 minute, const PeakMap &peaks)
{
    Sample sample = sampleAt(s, minute);
    const auto peak = peaks.constFind(qMakePair(index, minute));
    if (peak != peaks.constEnd()) {
        sample.max = peak.value();
        sample.average = tenths(std::max(double(sample.average), double(peak.value()) - 3.0));
    }
    return sample;
}

// The recorder searches open: id -> the session's token and the last use.
class HistorySearches : public QObject
{
public:
    static HistorySearches &of(SimServer &server)
    {
        static const QString name = QStringLiteral("thermalHistorySearches");
        if (auto *existing = server.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
            return *static_cast<HistorySearches *>(existing);
        auto *created = new HistorySearches(&server);
        created->setObjectName(name);
        return *created;
    }

    // 0 with the id to answer under; ThermalSearchExpired with a fresh id for
    // an id unknown or idle too long; NoRight for another session's id.
    int use(const std::string &session, int asked, int *id)
    {
        const qint64 now = m_clock.elapsed();
        for (auto it = m_open.begin(); it != m_open.end();) {
            if (now - it->second.lastUse > kSearchIdleMs)
                it = m_open.erase(it);
            else
                ++it;
        }
        if (asked <= 0) {
            *id = open(session, now);
            return 0;
        }
        const auto found = m_open.find(asked);
        if (found == m_open.end()) {
            *id = open(session, now);
            return TelvarError::ThermalSearchExpired;
        }
        if (found->second.session != session) {
            *id = -1;
            return TelvarError::NoRight;
        }
        found->second.lastUse = now;
        *id = asked;
        return 0;
    }

private:
    explicit HistorySearches(QObject *parent) : QObject(parent) { m_clock.start(); }

    int open(const std::string &session, qint64 now)
    {
        // A session keeps a few searches; its oldest goes first.
        std::vector<std::pair<qint64, int>> own;
        for (const auto &[id, search] : m_open) {
            if (search.session == session)
                own.emplace_back(search.lastUse, id);
        }
        std::sort(own.begin(), own.end());
        for (size_t i = 0; i + kSearchesPerSession <= own.size(); ++i)
            m_open.erase(own[i].second);
        m_next = m_next >= 1000000000 ? 1 : m_next + 1;
        m_open[m_next] = Search{session, now};
        return m_next;
    }

    struct Search
    {
        std::string session;
        qint64 lastUse = 0;
    };
    QElapsedTimer m_clock;
    std::map<int, Search> m_open;
    int m_next = 0;
};

SimRowKeys peakKeys(const SimThermalHistoryPeak &p)
{
    SimRowKeys keys;
    keys.time = QString::fromStdString(p.get_time());
    keys.channel = QString::fromStdString(p.get_channel_uid());
    keys.type = p.get_area_id();
    keys.scope = p.get_device_id();
    return keys;
}

struct Selected
{
    SimThermalHistorySource source;
    qint64 first = 0; // the first and last minute searched, aligned
    qint64 last = -1;
    bool everySample = true; // the temperature range keeps every sample
};

qint64 alignUp(qint64 minute, qint64 step)
{
    const qint64 r = ((minute % step) + step) % step;
    return r ? minute + (step - r) : minute;
}

int queryHistory(SimContext &ctx, const TelvarGetThermalHistoryAreaTemperatureRequestMessage &req,
                 TelvarGetThermalHistoryAreaTemperatureResponseMessage &resp)
{
    const TelvarQueryHistAreaTemp &q = req.get_query_info();
    const SimScope scope(ctx);
    std::set<std::string> asked;
    for (const ST_MsgChannelUidInfo &c : q.get_channel_uid_list()) {
        if (const int code = scope.channel(c.get_channel_uid()))
            return code;
        asked.insert(c.get_channel_uid());
    }
    qint64 from = 0;
    qint64 to = 0;
    if (!parseMinute(q.get_start_time(), &from, true) || !parseMinute(q.get_end_time(), &to, false))
        return TelvarError::InvalidParam;
    const double low = q.get_min_temperature();
    const double high = q.get_max_temperature();
    const bool lowSet = low != double(kThermalUnsetFloat);
    const bool highSet = high != double(kThermalUnsetFloat);
    if ((lowSet && highSet && low > high) || (q.get_temperature_type() != 1 && q.get_temperature_type() != 2)
        || q.get_interval() < 0 || q.get_interval() > 86400 || q.get_key_word().size() > size_t(kMaxKeyword)
        || (q.get_query_kind() != 1 && q.get_query_kind() != 2))
        return TelvarError::InvalidParam;
    const int kind = q.get_query_kind();
    if (kind == 2) {
        int id = -1;
        const int code = HistorySearches::of(ctx.server).use(ctx.session.token, q.get_search_id(), &id);
        resp.set_search_id(id);
        if (code)
            return code;
    }
    const int pageSize = req.get_pageSize() > 0 ? std::min(req.get_pageSize(), kMaxPageSize) : 20;
    const int pageNo = std::max(req.get_pageNum(), 1);
    to = std::min(to, localMinute(QDateTime::currentDateTime()));
    // A sample a minute: an interval of a minute or less keeps them all.
    const qint64 step = std::max<qint64>(1, q.get_interval() / 60);
    const QString keyword = QString::fromStdString(q.get_key_word());
    const std::set<int> areas(q.get_area_id_list().begin(), q.get_area_id_list().end());

    std::vector<Selected> selected;
    ctx.store.table<SimThermalHistorySource>(simcollection::kThermalHistorySource)
            .forEach([&](const SimThermalHistorySource &s) {
                if (s.get_store_kind() != kind)
                    return;
                if (asked.empty() ? !scope.seesChannel(s.get_channel_id()) : !asked.count(s.get_channel_uid()))
                    return;
                if (!areas.empty() && !areas.count(s.get_area_id()))
                    return;
                if (!keyword.isEmpty()
                    && !QString::fromStdString(s.get_device_name()).contains(keyword, Qt::CaseInsensitive)
                    && !QString::fromStdString(s.get_area_name()).contains(keyword, Qt::CaseInsensitive))
                    return;
                qint64 start = 0;
                if (!parseMinute(s.get_start_time(), &start, true))
                    return;
                Selected sel;
                sel.source = s;
                sel.first = alignUp(std::max(from, start), step);
                sel.last = to;
                if (sel.first > sel.last)
                    return;
                sel.last = sel.first + (sel.last - sel.first) / step * step;
                // A peak goes at most 10 degrees over the alarm temperature.
                const double lowest = s.get_base() - s.get_swing() - kNoise + 1.5;
                const double highest = std::max(s.get_base() + s.get_swing() + kNoise + kSpreadMax,
                                                s.get_alarm_temperature() + 10.0);
                sel.everySample = (!lowSet || low <= lowest) && (!highSet || high >= highest);
                selected.push_back(std::move(sel));
            });
    std::sort(selected.begin(), selected.end(), [](const Selected &a, const Selected &b) {
        return std::tie(a.source.channel_uid, a.source.area_id) < std::tie(b.source.channel_uid, b.source.area_id);
    });

    // The peaks of the areas in the range, from the peaks' index.
    PeakMap peaks;
    std::vector<std::pair<qint64, int>> peakOrder; // (minute, source index) of each peak
    if (!selected.empty()) {
        std::map<std::pair<std::string, int>, int> indexOf;
        std::vector<QString> uids;
        for (int i = 0; i < int(selected.size()); ++i) {
            indexOf[{selected[i].source.get_channel_uid(), selected[i].source.get_area_id()}] = i;
            uids.push_back(QString::fromStdString(selected[i].source.get_channel_uid()));
        }
        std::sort(uids.begin(), uids.end());
        uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
        SimRowQuery pq;
        pq.collection = simcollection::kThermalHistoryPeak;
        pq.channels = uids;
        pq.timeFrom = minuteText(from);
        pq.timeTo = minuteText(to);
        pq.oldestFirst = true;
        SimPage<SimThermalHistoryPeak> found;
        if (!ctx.store.queryPage(pq, &found))
            return TelvarError::Failed;
        for (const SimThermalHistoryPeak &p : found.items) {
            const auto at = indexOf.find({p.get_channel_uid(), p.get_area_id()});
            qint64 minute = 0;
            if (at == indexOf.end() || !parseMinute(p.get_time(), &minute, false))
                continue;
            peaks.insert(qMakePair(at->second, minute), float(p.get_max_temperature()));
            peakOrder.emplace_back(minute, at->second);
        }
        std::sort(peakOrder.begin(), peakOrder.end());
    }

    const auto matches = [&](int index, const Sample &sample) {
        const Selected &sel = selected[size_t(index)];
        if (q.get_temperature_type() == 2 && double(sample.max) < sel.source.get_alarm_temperature())
            return false;
        return (!lowSet || double(sample.max) >= low) && (!highSet || double(sample.max) <= high);
    };
    const qint64 offset = qint64(pageNo - 1) * pageSize;
    std::vector<std::pair<qint64, int>> page; // (minute, source index)
    qint64 total = 0;
    const auto take = [&](qint64 minute, int index) {
        if (total >= offset && total < offset + pageSize)
            page.emplace_back(minute, index);
        ++total;
    };
    if (q.get_temperature_type() == 2) {
        // Only a peak reaches the alarm temperature.
        for (const auto &[minute, index] : peakOrder) {
            const Selected &sel = selected[size_t(index)];
            if (minute < sel.first || minute > sel.last || (minute - sel.first) % step)
                continue;
            if (matches(index, valueAt(sel.source, index, minute, peaks)))
                take(minute, index);
        }
    } else if (std::all_of(selected.begin(), selected.end(), [](const Selected &s) { return s.everySample; })) {
        for (const Selected &sel : selected)
            total += (sel.last - sel.first) / step + 1;
        // Only the minutes up to the page's end are walked, a count each.
        qint64 seen = 0;
        qint64 firstMinute = std::numeric_limits<qint64>::max();
        qint64 lastMinute = std::numeric_limits<qint64>::min();
        for (const Selected &sel : selected) {
            firstMinute = std::min(firstMinute, sel.first);
            lastMinute = std::max(lastMinute, sel.last);
        }
        for (qint64 m = firstMinute; m <= lastMinute && seen < offset + pageSize; m += step) {
            for (int i = 0; i < int(selected.size()) && seen < offset + pageSize; ++i) {
                const Selected &sel = selected[size_t(i)];
                if (m < sel.first || m > sel.last || (m - sel.first) % step)
                    continue;
                if (seen >= offset)
                    page.emplace_back(m, i);
                ++seen;
            }
        }
    } else {
        qint64 firstMinute = std::numeric_limits<qint64>::max();
        qint64 lastMinute = std::numeric_limits<qint64>::min();
        for (const Selected &sel : selected) {
            firstMinute = std::min(firstMinute, sel.first);
            lastMinute = std::max(lastMinute, sel.last);
        }
        for (qint64 m = firstMinute; m <= lastMinute; m += step) {
            for (int i = 0; i < int(selected.size()); ++i) {
                const Selected &sel = selected[size_t(i)];
                if (m < sel.first || m > sel.last || (m - sel.first) % step)
                    continue;
                if (sel.everySample || matches(i, valueAt(sel.source, i, m, peaks)))
                    take(m, i);
            }
        }
    }

    std::vector<ST_MsgGetThermalHistAreaTemp> records;
    records.reserve(page.size());
    for (const auto &[minute, index] : page) {
        const SimThermalHistorySource &s = selected[size_t(index)].source;
        const Sample sample = valueAt(s, index, minute, peaks);
        ST_MsgGetThermalHistAreaTemp r;
        r.device_name = s.get_device_name();
        r.channel_uid = s.get_channel_uid();
        r.area_id = s.get_area_id();
        r.area_name = s.get_area_name();
        r.time = minuteText(minute).toStdString();
        r.max_temperature = sample.max;
        r.min_temperature = sample.min;
        r.average_temperature = sample.average;
        r.alarm_temperature = float(s.get_alarm_temperature());
        r.preset = s.get_preset();
        records.push_back(std::move(r));
    }
    resp.set_records(std::move(records));
    resp.set_pageNum(pageNo);
    resp.set_pageSize(pageSize);
    resp.set_totalCount(int(std::min<qint64>(total, std::numeric_limits<int>::max())));
    resp.set_pageCount(int((resp.get_totalCount() + qint64(pageSize) - 1) / pageSize));
    return 0;
}

// ---- demo ----

constexpr int kDemoDays = 30;

const TelvarDevice *deviceById(SimSeedPlan &plan, int id)
{
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (d.get_id() == id)
            return &d;
    }
    return nullptr;
}

// A recorder with a thermal camera on its second channel.
const TelvarChannel *addDemoRecorder(SimSeedPlan &plan)
{
    std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    std::vector<TelvarChannel> &channels = plan.rows<TelvarChannel>(simcollection::kChannel);
    int deviceId = 0;
    for (const TelvarDevice &d : devices)
        deviceId = std::max(deviceId, d.get_id());
    int channelId = 0;
    for (const TelvarChannel &c : channels)
        channelId = std::max(channelId, c.get_id());
    ++deviceId;
    TelvarDevice device = simSeedDeviceOf({deviceId, simSeedUid("tnvr", deviceId), "Depot Thermal Recorder", 2,
                                           "127.0.1.40", "KV-NVR3608", "02:4b:56:03:00:40", 10, true, 4});
    devices.push_back(device);
    const TelvarChannel *thermal = nullptr;
    for (TelvarChannel &channel : simDeviceChannels(device)) {
        channel.id = ++channelId;
        if (channel.get_channel_number() == 2)
            channel.set_channel_type_id(13);
        channels.push_back(channel);
    }
    for (const TelvarChannel &c : channels) {
        if (c.get_device_id() == device.id && DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::Thermal))
            thermal = &c;
    }
    return thermal;
}

void addSource(SimSeedPlan &plan, const TelvarChannel &channel, const std::string &deviceName, int areaId,
               const std::string &areaName, double alarm, int preset, int kind, const QDateTime &start)
{
    std::vector<SimThermalHistorySource> &sources =
            plan.rows<SimThermalHistorySource>(simcollection::kThermalHistorySource);
    SimThermalHistorySource s;
    // The id seeds the noise: given here so that it stays with the area.
    s.id = int(sources.size()) + 1;
    s.device_id = channel.get_device_id();
    s.channel_id = channel.get_id();
    s.channel_uid = channel.get_channel_uid();
    s.device_name = deviceName;
    s.area_id = areaId;
    s.area_name = areaName;
    s.alarm_temperature = alarm;
    s.preset = preset;
    s.base = std::min(18.0 + 1.5 * areaId, alarm - 15.0);
    s.swing = 5.0 + areaId;
    s.start_time = start.toString(kTimeFormat).toStdString();
    s.store_kind = kind;
    sources.push_back(s);
    // A few afternoons over the alarm temperature, one of them yesterday's,
    // each a few minutes long.
    const qint64 startMinute = localMinute(start);
    const qint64 today = localMinute(QDateTime(QDate::currentDate(), QTime(0, 0)));
    std::vector<SimThermalHistoryPeak> &peaks = plan.rows<SimThermalHistoryPeak>(simcollection::kThermalHistoryPeak);
    for (int back : {1, 4, 9, 13, 18, 24, 29}) {
        const qint64 at = today - qint64(back) * 1440 + 13 * 60 + 5 + 11 * areaId + (back * 7) % 40;
        if (at < startMinute)
            continue;
        for (int k = 0; k < 4; ++k) {
            SimThermalHistoryPeak p;
            p.device_id = s.device_id;
            p.channel_uid = s.channel_uid;
            p.area_id = areaId;
            p.time = minuteText(at + k).toStdString();
            p.max_temperature = std::round((alarm + 1.5 + k + (back % 3)) * 10.0) / 10.0;
            peaks.push_back(p);
        }
    }
}

} // namespace

namespace simthermal {

void registerHistoryHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetThermalHistoryAreaTemperatureRequestMessage,
                 TelvarGetThermalHistoryAreaTemperatureResponseMessage>(
            SimRight(SimAccess::SignedIn, FunctionThermalHistory), queryHistory);
}

void registerHistoryCollections(SimCollectionRegistry &collections)
{
    collections.add<SimThermalHistorySource>(simcollection::kThermalHistorySource);
    collections.addKeyed<SimThermalHistoryPeak>(simcollection::kThermalHistoryPeak, 1, peakKeys);
}

// The areas of the thermal cameras as the device-parameter seed stored them
// (the set in use), each with 30 days of samples; the demo recorder's
// thermal channel, which measures no area of its own, with two.
void seedHistoryDemo(SimSeedPlan &plan)
{
    const QDateTime start(QDate::currentDate().addDays(-kDemoDays), QTime(0, 0));
    for (const SimDeviceParam &p : plan.rows<SimDeviceParam>(simcollection::kDeviceParam)) {
        if (p.get_group() != "thermal_area")
            continue;
        const TelvarDevice *device = deviceById(plan, p.get_device_id());
        const TelvarChannel *channel = nullptr;
        for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
            if (c.get_id() == p.get_channel_id())
                channel = &c;
        }
        if (!device || !channel)
            continue;
        const QCborArray sets = QCborValue::fromCbor(p.get_values()).toMap()
                                        .value(QStringLiteral("thermal_temperature_params"))
                                        .toArray();
        if (sets.isEmpty())
            continue;
        const QCborMap set = sets.first().toMap();
        const int preset = set.value(QStringLiteral("mode")).toInteger() == 1
                                   ? int(set.value(QStringLiteral("preset")).toInteger())
                                   : 0;
        for (const QCborValue v : set.value(QStringLiteral("areas")).toArray()) {
            const QCborMap a = v.toMap();
            // An area has one alarm temperature, whatever its alarm type: the
            // one its alarms name.
            const double alarm = a.value(QStringLiteral("alarm_temperature")).toDouble();
            addSource(plan, *channel, device->get_device_name(), int(a.value(QStringLiteral("id")).toInteger()),
                      a.value(QStringLiteral("name")).toString().toStdString(), alarm, preset, 1, start);
        }
    }
    // The thermal cameras whose areas were never written measure the one
    // area of their type's defaults, the whole picture (sim/defaults/thermal/thermal.json).
    std::set<int> measured;
    for (const SimThermalHistorySource &s :
         plan.rows<SimThermalHistorySource>(simcollection::kThermalHistorySource))
        measured.insert(s.get_channel_id());
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (!DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Thermal))
            continue;
        for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
            if (c.get_device_id() == d.get_id() && c.get_channel_number() == 1 && !measured.count(c.get_id()))
                addSource(plan, c, d.get_device_name(), 0, "Full picture", 60.0, 0, 1, start);
        }
    }
    // A recorder's channel of a thermal camera measures that camera's whole picture.
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        if (!DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::ChannelKinds))
            continue;
        for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
            if (c.get_device_id() == d.get_id() && DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::Thermal)
                && !measured.count(c.get_id()))
                addSource(plan, c, d.get_device_name(), 0, "Full picture", 60.0, 0, 2, start);
        }
    }
    if (const TelvarChannel *recorded = addDemoRecorder(plan)) {
        addSource(plan, *recorded, "Depot Thermal Recorder", 0, "Loading bay", 55.0, 0, 2, start);
        addSource(plan, *recorded, "Depot Thermal Recorder", 1, "Transformer", 70.0, 0, 2, start);
    }
}

} // namespace simthermal

// The count engine: what the counting channels report, turned into the
// area's figures and the strategy's effects.
//
// A crossing is a person passing a channel's counting line in its positive
// or negative sense. Each area the channel counts for maps it through the
// direction in force when it arrives (direction 1: positive enters; 2:
// positive leaves), so a camera between two areas counts into one and out
// of the other, and a later change of direction rewrites nothing. A batch
// of crossings lands once in the per-minute rows (area, channel), the
// hourly totals and the area's per-minute stay (last and peak), with the
// area's count, in one transaction. The staying count is the calibration
// value plus the persons entered minus those left since the last clearing,
// kept at 0 or more at every step.
//
// After the batch, each area whose stay rose to the strategy's maximum (or
// its early-alarm share) raises that alarm once per rise, inside the
// strategy's defence time only: stored in the alarm store from a channel of
// the area whose device raises it, pushed to the users who see that device.
// Mail is logged, never sent; IO outputs are held in the engine for their
// interval. A timer of the engine makes crossings on every counting channel
// at the pace set (demo mode: every few seconds; tests and benchmarks set
// it through the control channel); a second one, every second, lets held
// outputs go and runs the daily clearing.

#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/orgamessages.h"
#include "sim/records/alarmrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace peoplecount {

namespace {

const QString kMinuteForm = QStringLiteral("yyyy-MM-dd hh:mm");
const QString kHourForm = QStringLiteral("yyyy-MM-dd hh");

// Channel uid -> (area, direction) of every area it counts for.
struct ChannelAreas
{
    std::map<std::string, std::vector<std::pair<int, int>>> byChannel;
};

const ChannelAreas &channelAreas(SimStore &store)
{
    const auto &table = store.table<SimRegionChannel>(simcollection::kRegionChannel);
    return table.derived<ChannelAreas>([](const SimTable<SimRegionChannel> &t) {
        ChannelAreas out;
        t.forEach([&](const SimRegionChannel &c) {
            out.byChannel[c.get_chn_uid()].emplace_back(c.get_region_id(), c.get_direction_type());
        });
        return out;
    });
}

struct Crossing
{
    std::string uid;
    int positive = 0;
    int negative = 0;
    QDateTime at;
};

struct Delta
{
    int entered = 0;
    int left = 0;
};

// Whether the time falls in one of the strategy's defence segments (week
// days as ScheduleTime counts them: 0 Sunday).
bool armed(const ST_MSGPeopleFlowControlStrategyInfo &info, const QDateTime &at)
{
    const int day = at.date().dayOfWeek() % 7;
    const int minute = at.time().hour() * 60 + at.time().minute();
    for (const ST_MSGFlowControlTimeSegment &t : info.get_defence_time_list()) {
        if (t.get_week_day() != day)
            continue;
        const QStringList from = QString::fromStdString(t.get_start_time()).split(QLatin1Char('-'));
        const QStringList to = QString::fromStdString(t.get_end_time()).split(QLatin1Char('-'));
        if (from.size() != 2 || to.size() != 2)
            continue;
        const int start = from[0].toInt() * 60 + from[1].toInt();
        const int end = to[0].toInt() * 60 + to[1].toInt();
        if (minute >= start && minute < end)
            return true;
    }
    return false;
}

} // namespace

class CountEngine : public QObject
{
public:
    explicit CountEngine(SimServer &server) : QObject(&server), m_server(server)
    {
        setObjectName(QStringLiteral("peopleCountEngine"));
        connect(&m_tick, &QTimer::timeout, this, [this] { tick(); });
        connect(&m_house, &QTimer::timeout, this, [this] { housekeeping(); });
        m_tick.setTimerType(Qt::PreciseTimer);
        m_house.start(1000);
    }

    void setPace(int intervalMs, int crossings, int positiveShare)
    {
        m_demo = false;
        m_demoMinutes.clear();
        m_intervalMs = intervalMs;
        m_crossings = crossings;
        m_share = positiveShare;
        m_made = m_stored = 0;
        m_maxLagMs = 0;
        m_tick.stop();
        if (intervalMs > 0) {
            m_clock.start();
            m_nextDue = intervalMs;
            m_tick.start(intervalMs);
        }
    }

    void setDemoPace(int intervalMs)
    {
        setPace(intervalMs, 0, 50);
        m_demo = intervalMs > 0;
    }

    TelvarSimPeopleCountPaceResponseMessage figures() const
    {
        TelvarSimPeopleCountPaceResponseMessage f;
        f.crossings_made = m_made;
        f.crossings_stored = m_stored;
        f.max_lag_ms = int(m_maxLagMs);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (const auto &[output, until] : m_outputs) {
            if (until >= now)
                f.outputs_held.push_back(output);
        }
        return f;
    }

    void apply(const std::vector<Crossing> &crossings);
    void ioInput(const std::string &uid, int port, int alarmType);
    bool clear(int regionId, int kind);
    void rearm(int regionId);
    // Once a second: IO outputs whose time is over, old rows (at each new
    // hour), the daily clearing.
    void housekeeping();

private:
    void tick();
    // The demo's crossings of a channel due by now: what is left of the
    // minute it last counted, once a new one began, and the share of the
    // current minute's that has passed.
    void demoCrossingsDue(const std::string &uid, const QDateTime &now, std::vector<Crossing> &batch);
    SimCountState stateOf(int regionId);
    int rowId(const QString &collection, int regionId, const QString &time, const std::string &channel);
    // The row of that key changed by change(), or else make()'s row inserted
    // and its id kept for the next time; false when the store refused.
    template<class Row, class Change, class Make>
    bool upsert(const QString &collection, int regionId, const QString &time, const std::string &channel,
                Change change, Make make);
    // Adds the counts to the flow row of that key (a minute, an hour, a
    // channel's hour); keys() fills a new row's time and channel.
    template<class Row, class Keys>
    bool addFlow(const QString &collection, int regionId, const QString &time, const std::string &channel,
                 const Delta &d, Keys keys);
    // Checks the rises of an area after its count changed; inside the open
    // transaction. pushes gets the notices to send after the commit.
    void effects(int regionId, SimCountState &state, const std::string &source, const QDateTime &at,
                 std::vector<std::pair<TelvarAlarmMessage, int>> &raised);
    bool raise(int regionId, int code, const std::string &source, const QDateTime &at, TelvarAlarmMessage &alarm);
    void push(const std::vector<std::pair<TelvarAlarmMessage, int>> &raised);
    void pushClearState(int regionId, int kind, int state);
    const TelvarDevice *deviceOfUid(const std::string &uid);

    SimServer &m_server;
    QTimer m_tick;
    QTimer m_house;
    QElapsedTimer m_clock;
    qint64 m_nextDue = 0;
    int m_intervalMs = 0;
    int m_crossings = 1;
    int m_share = 50;
    bool m_demo = false;
    // Per channel: the minute (seconds since the epoch / 60) the demo
    // counted last, and what of it was made.
    struct DemoMinute
    {
        qint64 minute = -1;
        int positive = 0;
        int negative = 0;
        // The day's crossings of the channel, minute by minute.
        QDate day;
        std::vector<std::pair<int, int>> crossings;
    };
    std::map<std::string, DemoMinute> m_demoMinutes;
    qint64 m_made = 0;
    qint64 m_stored = 0;
    qint64 m_maxLagMs = 0;
    // "<uid>:<port>" -> held until (ms since the epoch).
    std::map<std::string, qint64> m_outputs;
    // "yyyy-MM-dd hh" of the last pruning of old rows.
    QString m_lastPrune;
    // (collection, area, time, channel) -> row id of the rows written lately.
    std::map<std::tuple<QString, int, QString, std::string>, int> m_rowIds;
};

SimCountState CountEngine::stateOf(int regionId)
{
    if (const SimCountState *s = m_server.store().table<SimCountState>(simcollection::kCountState).find(regionId))
        return *s;
    SimCountState s;
    s.id = regionId;
    return s;
}

template<class Row, class Change, class Make>
bool CountEngine::upsert(const QString &collection, int regionId, const QString &time, const std::string &channel,
                         Change change, Make make)
{
    auto &rows = m_server.store().table<Row>(collection);
    const int id = rowId(collection, regionId, time, channel);
    if (const Row *row = id > 0 ? rows.find(id) : nullptr) {
        Row changed = *row;
        change(changed);
        return rows.update(changed);
    }
    Row added = make();
    const bool inserted = rows.insert(added) > 0;
    m_rowIds[std::make_tuple(collection, regionId, time, channel)] = added.get_id();
    return inserted;
}

template<class Row, class Keys>
bool CountEngine::addFlow(const QString &collection, int regionId, const QString &time, const std::string &channel,
                          const Delta &d, Keys keys)
{
    return upsert<Row>(
            collection, regionId, time, channel,
            [&](Row &row) {
                row.entered += d.entered;
                row.left += d.left;
            },
            [&] {
                Row added;
                added.region_id = regionId;
                keys(added);
                added.entered = d.entered;
                added.left = d.left;
                return added;
            });
}

int CountEngine::rowId(const QString &collection, int regionId, const QString &time, const std::string &channel)
{
    const auto key = std::make_tuple(collection, regionId, time, channel);
    const auto it = m_rowIds.find(key);
    if (it != m_rowIds.end())
        return it->second;
    SimRowQuery query;
    query.collection = collection;
    query.timeFrom = time;
    query.timeTo = time;
    query.scopes = std::vector<qint64>{regionId};
    if (!channel.empty())
        query.channels = std::vector<QString>{QString::fromStdString(channel)};
    query.pageSize = 1;
    const SimIdPage page = m_server.store().queryPage(query);
    const int id = page.ids.empty() ? 0 : page.ids.front();
    if (id > 0)
        m_rowIds[key] = id;
    return id;
}

void CountEngine::apply(const std::vector<Crossing> &crossings)
{
    SimStore &store = m_server.store();
    const ChannelAreas &areas = channelAreas(store);
    std::map<std::tuple<int, std::string, QString>, Delta> minutes;
    std::map<std::pair<int, QString>, Delta> hours;
    std::map<std::tuple<int, std::string, QString>, Delta> channelHours;
    std::map<std::pair<int, QString>, std::pair<int, int>> stays; // last, peak
    std::map<int, SimCountState> states;
    std::map<int, std::pair<std::string, QDateTime>> sources; // the last crossing of each area
    qint64 persons = 0;
    for (const Crossing &c : crossings) {
        const auto found = areas.byChannel.find(c.uid);
        if (found == areas.byChannel.end())
            continue;
        const QString minute = c.at.toString(kMinuteForm);
        const QString hour = c.at.toString(kHourForm);
        for (const auto &[region, direction] : found->second) {
            const int entered = direction == kNegative ? c.negative : c.positive;
            const int left = direction == kNegative ? c.positive : c.negative;
            Delta &m = minutes[{region, c.uid, minute}];
            m.entered += entered;
            m.left += left;
            Delta &h = hours[{region, hour}];
            h.entered += entered;
            h.left += left;
            Delta &ch = channelHours[{region, c.uid, hour}];
            ch.entered += entered;
            ch.left += left;
            auto s = states.find(region);
            if (s == states.end())
                s = states.emplace(region, stateOf(region)).first;
            SimCountState &state = s->second;
            state.entered += entered;
            state.left += left;
            state.staying += entered;
            auto &stay = stays.try_emplace({region, minute}, state.get_staying(), state.get_staying()).first->second;
            stay.second = std::max(stay.second, state.get_staying());
            state.staying = std::max(0, state.get_staying() - left);
            stay.first = state.get_staying();
            sources[region] = {c.uid, c.at};
            persons += entered + left;
        }
    }
    if (states.empty())
        return;
    if (m_rowIds.size() > 20000)
        m_rowIds.clear();
    std::vector<std::pair<TelvarAlarmMessage, int>> raised;
    bool ok = true;
    store.transaction([&] {
        // Named references rather than structured bindings: the lambdas
        // below capture them.
        for (const auto &entry : minutes) {
            const auto &uid = std::get<1>(entry.first);
            const auto &minute = std::get<2>(entry.first);
            ok = ok && addFlow<SimFlowMinute>(simcollection::kFlowMinute, std::get<0>(entry.first), minute, uid,
                                              entry.second, [&](SimFlowMinute &row) {
                                                  row.chn_uid = uid;
                                                  row.minute = minute.toStdString();
                                              });
        }
        for (const auto &entry : hours) {
            const auto &hour = entry.first.second;
            ok = ok && addFlow<SimFlowHour>(simcollection::kFlowHour, entry.first.first, hour, {}, entry.second,
                                            [&](SimFlowHour &row) { row.hour = hour.toStdString(); });
        }
        for (const auto &entry : channelHours) {
            const auto &uid = std::get<1>(entry.first);
            const auto &hour = std::get<2>(entry.first);
            ok = ok && addFlow<SimFlowChannelHour>(simcollection::kFlowChannelHour, std::get<0>(entry.first), hour,
                                                   uid, entry.second, [&](SimFlowChannelHour &row) {
                                                       row.chn_uid = uid;
                                                       row.hour = hour.toStdString();
                                                   });
        }
        for (const auto &entry : stays) {
            const auto &key = entry.first;
            const auto &stay = entry.second;
            // The hour holds the sum of its minutes' counts: a minute written
            // again replaces its count there.
            const int oldId = rowId(simcollection::kStayMinute, key.first, key.second, {});
            const SimStayMinute *old =
                    oldId > 0 ? store.table<SimStayMinute>(simcollection::kStayMinute).find(oldId) : nullptr;
            const int sumDelta = stay.first - (old ? old->get_last_stay() : 0);
            const int minuteDelta = old ? 0 : 1;
            const QString hourKey = key.second.left(13);
            ok = ok && upsert<SimFlowHour>(
                         simcollection::kFlowHour, key.first, hourKey, {},
                         [&](SimFlowHour &row) {
                             row.stay_sum += sumDelta;
                             row.stay_minutes += minuteDelta;
                             row.stay_peak = std::max(row.get_stay_peak(), stay.second);
                         },
                         [&] {
                             SimFlowHour added;
                             added.region_id = key.first;
                             added.hour = hourKey.toStdString();
                             added.stay_sum = sumDelta;
                             added.stay_minutes = minuteDelta;
                             added.stay_peak = stay.second;
                             return added;
                         });
            ok = ok && upsert<SimStayMinute>(
                         simcollection::kStayMinute, key.first, key.second, {},
                         [&](SimStayMinute &row) {
                             row.peak_stay = std::max(row.get_peak_stay(), stay.second);
                             row.last_stay = stay.first;
                         },
                         [&] {
                             SimStayMinute added;
                             added.region_id = key.first;
                             added.minute = key.second.toStdString();
                             added.last_stay = stay.first;
                             added.peak_stay = stay.second;
                             return added;
                         });
        }
        auto &stateRows = store.table<SimCountState>(simcollection::kCountState);
        for (auto &[region, state] : states) {
            const auto &source = sources[region];
            effects(region, state, source.first, source.second, raised);
            ok = ok && (stateRows.find(region) ? stateRows.update(state) : stateRows.insert(state) > 0);
        }
    });
    if (!ok) {
        // A failed write leaves memory and disk as they were; the cache may
        // name rows that were not kept.
        m_rowIds.clear();
        qWarning() << "people counting: a batch of" << crossings.size() << "crossings could not be stored";
        return;
    }
    m_stored += persons;
    push(raised);
}

void CountEngine::effects(int regionId, SimCountState &state, const std::string &source, const QDateTime &at,
                          std::vector<std::pair<TelvarAlarmMessage, int>> &raised)
{
    SimStore &store = m_server.store();
    const ST_MSGPeopleFlowControlStrategyInfo info = strategyOf(store, regionId);
    const TelvarTargetFlowControlStrategy &s = info.get_strategy();
    const int max = s.get_max_stay();
    const int staying = state.get_staying();
    const bool counted = max > 0;
    const int threshold = counted ? std::max(1, int(std::ceil(double(max) * s.get_percentage_max_stay() - 1e-6))) : 0;
    bool fire = false;
    const auto rise = [&](bool on, bool reached, bool &flag, int code) {
        if (!on || !counted || !reached) {
            flag = reached && on && counted;
            return;
        }
        if (flag)
            return;
        flag = true;
        if (!armed(info, at))
            return;
        TelvarAlarmMessage alarm;
        if (raise(regionId, code, source, at, alarm)) {
            const TelvarDevice *device = store.table<TelvarDevice>(simcollection::kDevice).find(alarm.get_device_id());
            raised.emplace_back(alarm, device ? device->get_group_id() : 0);
            fire = true;
        }
    };
    bool over = state.get_over();
    bool early = state.get_early();
    rise(s.get_trigger_max_stay_alarm() == 1, staying >= max, over, kSimAlarmRegionOverLimit);
    rise(s.get_trigger_percentage_stay_alarm() == 1 && s.get_percentage_max_stay() > 0, staying >= threshold, early,
         kSimAlarmRegionEarlyWarning);
    state.over = over;
    state.early = early;
    if (!fire)
        return;
    const TelvarRegion *region = store.table<TelvarRegion>(simcollection::kRegion).find(regionId);
    const std::string name = region ? region->get_region_name() : std::string();
    if (s.get_trigger_mail_alarm() == 1)
        qInfo().noquote() << "people counting: mail of strategy" << s.get_mail_id() << "for area" << regionId
                          << simLogText(name) << "(not sent)";
    if (s.get_trigger_io_alarm() == 1) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (const TelvarTargetFlowControlStrategyLinkDevice &out : info.get_io_output_list()) {
            const std::string key = out.get_channel_uid() + ":" + std::to_string(out.get_io_port());
            m_outputs[key] = now + qint64(std::max(0, out.get_io_interval_time())) * 1000;
            qInfo().noquote() << "people counting: IO output" << simLogText(key) << "on for"
                              << out.get_io_interval_time() << "s";
        }
    }
}

const TelvarDevice *CountEngine::deviceOfUid(const std::string &uid)
{
    SimStore &store = m_server.store();
    const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
    if (uid.find('#') != std::string::npos) {
        const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                [&](const TelvarChannel &x) { return x.get_channel_uid() == uid; });
        return c ? devices.find(c->get_device_id()) : nullptr;
    }
    return devices.findFirst([&](const TelvarDevice &d) { return d.get_device_uid() == uid; });
}

bool CountEngine::raise(int regionId, int code, const std::string &source, const QDateTime &at,
                        TelvarAlarmMessage &alarm)
{
    SimStore &store = m_server.store();
    const auto &types = store.table<TelvarAlarmType>(simcollection::kAlarmType);
    if (!types.findFirst([&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == code; }))
        return false;
    // The channel that made the rise, else another of the area, whose device
    // raises the alarm and is online.
    std::vector<std::string> candidates{source};
    for (const int id : rowsOfRegion(store, simcollection::kRegionChannel, regionId)) {
        if (const SimRegionChannel *row = store.table<SimRegionChannel>(simcollection::kRegionChannel).find(id))
            candidates.push_back(row->get_chn_uid());
    }
    const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
    for (const std::string &uid : candidates) {
        const TelvarChannel *c = channels.findFirst([&](const TelvarChannel &x) { return x.get_channel_uid() == uid; });
        const TelvarDevice *d = c ? store.table<TelvarDevice>(simcollection::kDevice).find(c->get_device_id()) : nullptr;
        if (!d || d->get_device_state() != 1 || !simDeviceRaises(d->get_device_type_id(), code))
            continue;
        const TelvarRegion *region = store.table<TelvarRegion>(simcollection::kRegion).find(regionId);
        alarm = TelvarAlarmMessage();
        alarm.uid = c->get_channel_uid();
        alarm.alarm_type_code = code;
        alarm.alarm_time = at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        alarm.device_id = d->get_id();
        alarm.channel_id = c->get_id();
        alarm.channel_name = c->get_channel_name();
        alarm.device_name = d->get_device_name();
        alarm.device_type_code = d->get_device_type_id();
        alarm.area_id = regionId;
        alarm.area_name = region ? region->get_region_name() : std::string();
        return store.table<TelvarAlarmMessage>(simcollection::kAlarm).insert(alarm) > 0;
    }
    qInfo() << "people counting: area" << regionId << "has no channel that raises alarm" << code;
    return false;
}

void CountEngine::push(const std::vector<std::pair<TelvarAlarmMessage, int>> &raised)
{
    SimStore &store = m_server.store();
    for (const auto &[alarm, groupId] : raised) {
        TelvarAlarmNotifyMessage notice;
        notice.set_alarm(alarm);
        notice.alarms.push_back(alarm);
        const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(groupId);
        for (const std::string &user : SimScope::whoSees(store, group))
            m_server.broadcast(notice, QString::fromStdString(user));
    }
}

void CountEngine::pushClearState(int regionId, int kind, int state)
{
    auto notice = std::make_shared<TelvarClearRegionStatisticsStateNotificationMessage>();
    notice->region_id = regionId;
    notice->clear_type = kind;
    notice->clear_state = state;
    // After the answer of the request that asked, to every session.
    QTimer::singleShot(0, &m_server, [server = &m_server, notice] { server->broadcast(*notice); });
}

bool CountEngine::clear(int regionId, int kind)
{
    SimStore &store = m_server.store();
    bool ok = true;
    if (kind == 1) {
        SimCountState state = stateOf(regionId);
        const ST_MSGRegionAdvancedParam p = advancedOf(store, regionId);
        state.staying = p.get_calibration_switch() == kOn ? p.get_calibration_value() : 0;
        state.entered = 0;
        state.left = 0;
        state.over = false;
        state.early = false;
        auto &rows = store.table<SimCountState>(simcollection::kCountState);
        ok = rows.find(regionId) ? rows.update(state) : rows.insert(state) > 0;
    } else {
        ok = store.transaction([&] {
            for (const int id : rowsOfRegion(store, simcollection::kFlowMinute, regionId))
                ok = ok && store.table<SimFlowMinute>(simcollection::kFlowMinute).remove(id);
            for (const int id : rowsOfRegion(store, simcollection::kFlowHour, regionId))
                ok = ok && store.table<SimFlowHour>(simcollection::kFlowHour).remove(id);
            for (const int id : rowsOfRegion(store, simcollection::kFlowChannelHour, regionId))
                ok = ok && store.table<SimFlowChannelHour>(simcollection::kFlowChannelHour).remove(id);
            for (const int id : rowsOfRegion(store, simcollection::kStayMinute, regionId))
                ok = ok && store.table<SimStayMinute>(simcollection::kStayMinute).remove(id);
        }) && ok;
        m_rowIds.clear();
    }
    pushClearState(regionId, kind, ok ? 2 : 3);
    return ok;
}

void CountEngine::rearm(int regionId)
{
    // A new maximum or share counts from the stay as it is: a stay already
    // above it raises nothing until it falls below and rises again.
    SimStore &store = m_server.store();
    const SimCountState *stored = store.table<SimCountState>(simcollection::kCountState).find(regionId);
    if (!stored)
        return;
    SimCountState state = *stored;
    const TelvarTargetFlowControlStrategy s = strategyOf(store, regionId).get_strategy();
    const int max = s.get_max_stay();
    state.over = max > 0 && state.get_staying() >= max;
    state.early = max > 0 && s.get_percentage_max_stay() > 0
                  && state.get_staying() >= std::max(1, int(std::ceil(max * s.get_percentage_max_stay() - 1e-6)));
    store.table<SimCountState>(simcollection::kCountState).update(state);
}

void CountEngine::ioInput(const std::string &uid, int port, int alarmType)
{
    SimStore &store = m_server.store();
    const TelvarDevice *device = deviceOfUid(uid);
    if (!device)
        return;
    const int deviceId = device->get_id();
    for (const TelvarRegion &region : store.table<TelvarRegion>(simcollection::kRegion).all()) {
        const int regionId = region.get_id();
        const ST_MSGRegionAdvancedParam p = advancedOf(store, regionId);
        if (p.get_trigger_clear() == kOn) {
            for (const ST_MSGRegionClearTrigger &t : p.get_trigger_clear_list()) {
                const TelvarDevice *d = deviceOfUid(t.get_chn_uid());
                const auto &ports = t.get_io_ports();
                if (d && d->get_id() == deviceId && t.get_alarm_type_code() == alarmType
                    && std::find(ports.begin(), ports.end(), port) != ports.end()) {
                    qInfo() << "people counting: input" << port << "of device" << deviceId << "clears area" << regionId;
                    clear(regionId, 1);
                    break;
                }
            }
        }
        if (p.get_io_input_linkage() != kOn || alarmType != kSimAlarmIoInput)
            continue;
        for (const auto &[key, ports] : p.get_io_input_linkage_map()) {
            const TelvarDevice *d = deviceOfUid(key);
            const auto events = ports.find(port);
            if (!d || d->get_id() != deviceId || events == ports.end())
                continue;
            SimCountState state = stateOf(regionId);
            for (const ST_MSGIoInputLinkageEvent &e : events->second) {
                if (e.get_enable() == 0)
                    continue;
                switch (e.get_eventType()) {
                case 1: {
                    const long long n = QString::fromStdString(e.get_param()).toLongLong();
                    state.staying = int(std::clamp<long long>(state.get_staying() + n, 0, 999999999));
                    break;
                }
                case 2: state.door_linkage = kOn; break;
                case 3: state.door_linkage = kOff; break;
                case 4:
                    state.doors_released += int(e.get_channelUidList().size());
                    for (const std::string &door : e.get_channelUidList())
                        qInfo().noquote() << "people counting: door" << simLogText(door) << "released by input" << port;
                    break;
                default: break;
                }
            }
            std::vector<std::pair<TelvarAlarmMessage, int>> raised;
            store.transaction([&] {
                effects(regionId, state, std::string(), WallClock::currentDateTime(), raised);
                auto &rows = store.table<SimCountState>(simcollection::kCountState);
                if (rows.find(regionId))
                    rows.update(state);
                else
                    rows.insert(state);
            });
            push(raised);
        }
    }
}

void CountEngine::tick()
{
    SimStore &store = m_server.store();
    const ChannelAreas &areas = channelAreas(store);
    const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
    const QDateTime now = WallClock::currentDateTime();
    std::vector<Crossing> batch;
    auto *random = QRandomGenerator::global();
    for (const auto &entry : areas.byChannel) {
        const TelvarChannel *c = channels.findFirst([&](const TelvarChannel &x) { return x.get_channel_uid() == entry.first; });
        if (!c || c->get_channel_state() != 1)
            continue;
        if (m_demo) {
            const size_t before = batch.size();
            demoCrossingsDue(entry.first, now, batch);
            for (size_t i = before; i < batch.size(); ++i)
                m_made += qint64(batch[i].positive + batch[i].negative) * qint64(entry.second.size());
            continue;
        }
        Crossing crossing{entry.first, 0, 0, now};
        for (int i = 0; i < m_crossings; ++i)
            ++(int(random->bounded(100)) < m_share ? crossing.positive : crossing.negative);
        m_made += qint64(crossing.positive + crossing.negative) * qint64(entry.second.size());
        batch.push_back(std::move(crossing));
    }
    apply(batch);
    const qint64 lag = m_clock.elapsed() - m_nextDue;
    m_maxLagMs = std::max(m_maxLagMs, lag);
    m_nextDue += m_intervalMs;
    // A tick that came so late that the next is already due catches up in
    // the next one rather than piling up.
    if (m_clock.elapsed() > m_nextDue + m_intervalMs)
        m_nextDue = m_clock.elapsed();
}

void CountEngine::demoCrossingsDue(const std::string &uid, const QDateTime &now, std::vector<Crossing> &batch)
{
    DemoMinute &done = m_demoMinutes[uid];
    const QDate today = now.date();
    if (done.day != today) {
        DemoPace pace;
        if (!demoPaceOf(m_server.store(), uid, &pace))
            return;
        done.crossings = demoDayCrossings(pace, 0, today);
        done.day = today;
    }
    const auto minuteOf = [](const QDateTime &t) { return t.time().hour() * 60 + t.time().minute(); };
    const qint64 minute = now.toSecsSinceEpoch() / 60;
    if (done.minute >= 0 && done.minute != minute) {
        // The rest of the minute counted last, in that minute (of today's
        // table: a minute before midnight has no crossings).
        const QDateTime last = QDateTime::fromSecsSinceEpoch(done.minute * 60 + 59);
        const auto [positive, negative] = done.crossings[size_t(minuteOf(last))];
        if (positive > done.positive || negative > done.negative)
            batch.push_back(
                    Crossing{uid, std::max(0, positive - done.positive), std::max(0, negative - done.negative), last});
        done.positive = done.negative = 0;
    }
    done.minute = minute;
    const auto [positive, negative] = done.crossings[size_t(minuteOf(now))];
    const int passed = now.time().second() + 1;
    const int duePositive = positive * passed / 60;
    const int dueNegative = negative * passed / 60;
    if (duePositive > done.positive || dueNegative > done.negative) {
        batch.push_back(Crossing{uid, std::max(0, duePositive - done.positive), std::max(0, dueNegative - done.negative), now});
        done.positive = std::max(done.positive, duePositive);
        done.negative = std::max(done.negative, dueNegative);
    }
}

void CountEngine::housekeeping()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto it = m_outputs.begin(); it != m_outputs.end();) {
        if (it->second < now) {
            qInfo().noquote() << "people counting: IO output" << simLogText(it->first) << "off";
            it = m_outputs.erase(it);
        } else {
            ++it;
        }
    }
    SimStore &store = m_server.store();
    const QDateTime at = WallClock::currentDateTime();
    if (const QString hour = at.toString(kHourForm); hour != m_lastPrune) {
        m_lastPrune = hour;
        if (!pruneHistory(store, at))
            qWarning() << "people counting: old rows could not be removed";
        m_rowIds.clear();
    }
    const std::string today = at.date().toString(Qt::ISODate).toStdString();
    for (const SimRegionAdvanced &a : store.table<SimRegionAdvanced>(simcollection::kRegionAdvanced).all()) {
        const ST_MSGRegionAdvancedParam &p = a.get_param();
        if (p.get_auto_clear() != kOn)
            continue;
        const QTime when = QTime::fromString(QString::fromStdString(p.get_clear_time()), QStringLiteral("hh-mm-ss"));
        SimCountState state = stateOf(a.get_id());
        if (!when.isValid() || at.time() < when || state.get_last_daily_clear() == today)
            continue;
        qInfo() << "people counting: daily clearing of area" << a.get_id();
        clear(a.get_id(), 1);
        state = stateOf(a.get_id());
        state.last_daily_clear = today;
        auto &rows = store.table<SimCountState>(simcollection::kCountState);
        if (rows.find(a.get_id()))
            rows.update(state);
        else
            rows.insert(state);
    }
}

CountEngine &engineOf(SimServer &server)
{
    if (auto *existing = server.findChild<CountEngine *>(QStringLiteral("peopleCountEngine"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new CountEngine(server);
}

void startEngine(SimServer &server)
{
    CountEngine &engine = engineOf(server);
    // The first round at once: old rows are pruned before the first request
    // is served, not at a moment of the first second between two of them.
    engine.housekeeping();
    // Demo mode: every few seconds, the persons the demo's days count.
    if (server.options().demoEventIntervalMs > 0)
        engine.setDemoPace(4000);
}

void setEngineDemoPace(SimServer &server, int intervalMs)
{
    engineOf(server).setDemoPace(intervalMs);
}

void setEnginePace(SimServer &server, int intervalMs, int crossings, int positiveShare)
{
    engineOf(server).setPace(intervalMs, crossings, positiveShare);
}

TelvarSimPeopleCountPaceResponseMessage engineFigures(SimServer &server)
{
    return engineOf(server).figures();
}

void recordCrossings(SimServer &server, const std::string &uid, int positive, int negative, const QDateTime &at)
{
    engineOf(server).apply({Crossing{uid, positive, negative, at}});
}

void recordIoInput(SimServer &server, const std::string &uid, int port, int alarmType)
{
    engineOf(server).ioInput(uid, port, alarmType);
}

bool clearRegion(SimServer &server, int regionId, int kind)
{
    return engineOf(server).clear(regionId, kind);
}

void regionChanged(SimServer &server, int regionId)
{
    engineOf(server).rearm(regionId);
}

bool pruneHistory(SimStore &store, const QDateTime &now)
{
    // Rows of days before the first day kept; " 99" sorts after every hour.
    const auto before = [](const QDate &firstKept) -> QString {
        return firstKept.addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 99");
    };
    const QString minutesTo = before(now.date().addDays(-31));
    const QString hoursTo = before(now.date().addYears(-2));
    const auto idsTo = [&](const QString &collection, const QString &to) {
        SimRowQuery query;
        query.collection = collection;
        query.timeTo = to;
        query.oldestFirst = true;
        return store.queryPage(query).ids;
    };
    bool ok = true;
    store.transaction([&] {
        for (const int id : idsTo(simcollection::kFlowMinute, minutesTo))
            ok = ok && store.table<SimFlowMinute>(simcollection::kFlowMinute).remove(id);
        for (const int id : idsTo(simcollection::kStayMinute, minutesTo))
            ok = ok && store.table<SimStayMinute>(simcollection::kStayMinute).remove(id);
        for (const int id : idsTo(simcollection::kFlowHour, hoursTo))
            ok = ok && store.table<SimFlowHour>(simcollection::kFlowHour).remove(id);
        for (const int id : idsTo(simcollection::kFlowChannelHour, hoursTo))
            ok = ok && store.table<SimFlowChannelHour>(simcollection::kFlowChannelHour).remove(id);
    });
    return ok;
}

} // namespace peoplecount

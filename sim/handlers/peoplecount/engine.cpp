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
#include "sim/handlers/peoplecount/engine_p.h"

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

} // namespace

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

#pragma once

// The count engine's class, for the files it spans only: engine.cpp (the
// paces, the batches of crossings, the tick and the housekeeping) and
// engineeffects.cpp (what a rise, an input or a clearing does).

#include "dm/alarmrecords.h"
#include "message/peoplecountmessages.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class SimServer;
class TelvarDevice;

namespace peoplecount {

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

} // namespace peoplecount

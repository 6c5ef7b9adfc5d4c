#pragma once

// What the alarm benchmarks share beyond their start (benchsupport.h): a
// load of alarms pushed by the simulator at a fixed rate while a 1 ms timer
// measures the GUI thread's stalls (the largest gap between two of its ticks).

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "dm/alarmrecords.h"
#include "message/orgamessages.h"
#include "tests/support/simfixture.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtCore/QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// What the GUI thread ran: the event delivered longest (from its start to the
// next event's start, so a nested event is what ran inside its parent's) by
// its receiver's class, the receiver's parent's class and the event's type.
// Kept as static meta objects: nothing is allocated per event.
class EventClock : public QObject
{
public:
    struct Event
    {
        const QMetaObject *receiver = nullptr;
        const QMetaObject *parent = nullptr;
        int type = 0;
        double ms = 0;
        std::string text() const
        {
            if (!receiver)
                return "(no event)";
            char out[256];
            std::snprintf(out, sizeof out, "%s%s%s, event %d for %.1f ms", receiver->className(), parent ? " in " : "",
                          parent ? parent->className() : "", type, ms);
            return out;
        }
    };

    // The longest event since the last call, and a fresh start; events
    // gives how many were delivered meanwhile.
    Event takeLongest(int *events = nullptr)
    {
        close(m_clock.nsecsElapsed());
        Event longest = m_longest;
        m_longest = Event();
        if (events)
            *events = m_count;
        m_count = 0;
        return longest;
    }

    void begin()
    {
        m_clock.start();
        m_at = 0;
        m_running = m_longest = Event();
        // Waiting for events is no event's time.
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            close(m_clock.nsecsElapsed());
            m_running = Event();
        }, Qt::DirectConnection);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { m_at = m_clock.nsecsElapsed(); },
                Qt::DirectConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const qint64 now = m_clock.nsecsElapsed();
        close(now);
        m_running.receiver = watched->metaObject();
        m_running.parent = watched->parent() ? watched->parent()->metaObject() : nullptr;
        m_running.type = int(event->type());
        m_at = now;
        ++m_count;
        return false;
    }

private:
    void close(qint64 now)
    {
        m_running.ms = (now - m_at) / 1e6;
        if (m_running.receiver && m_running.ms > m_longest.ms)
            m_longest = m_running;
        m_at = now;
    }

    QElapsedTimer m_clock;
    qint64 m_at = 0;
    int m_count = 0;
    Event m_running;
    Event m_longest;
};

// rate alarms a second for seconds, each made by alarmOf(i), pushed by the
// simulator from a thread of their own (paced by deadlines, so the GUI thread
// does only what the client does with each alarm). The caller counts what
// arrives in received.
struct AlarmPushLoad
{
    int rate = 1000;
    int seconds = 10;
    std::function<TelvarAlarmMessage(int)> alarmOf;
    // Runs once, a second after the load began.
    std::function<void()> afterWarmUp;

    std::atomic<int> received{0};
    double longestGapMs = 0;
    double longestGapEndMs = 0;   // when the longest gap ended, ms after the load began
    double longestGapCpuMs = 0;   // the GUI thread's own processor time within the longest gap
    double longestWarmUpMs = 0;   // longest gap in the first second (fonts, style, first paints)
    double longestAfterWarmUpMs = 0;
    double loadMs = 0;            // from the first push to the last alarm received (or giving up)
    // The five longest gaps, longest first, each with when it ended (ms after
    // the load began) and the event the GUI thread ran longest within it.
    struct Gap
    {
        double ms = 0;
        double endMs = 0;
        EventClock::Event ran;
        int events = 0;
        double cpuMs = 0; // the GUI thread's own processor time within it
    };
    std::vector<Gap> longestGaps;

    int total() const { return rate * seconds; }

    // Camera alarms (code 1) going round the cameras of uids, time stamped at.
    void cameraAlarmsOver(std::vector<std::string> uids, std::string at = "2026-01-01 00:00:00")
    {
        alarmOf = [uids = std::move(uids), at = std::move(at)](int i) {
            TelvarAlarmMessage alarm;
            alarm.set_id(i + 1);
            alarm.set_alarm_type_code(1);
            alarm.set_uid(uids[size_t(i) % uids.size()]);
            alarm.set_alarm_time(at);
            return alarm;
        };
    }

    void run(QCoreApplication &app, SimFixture &fixture)
    {
        QElapsedTimer sinceTick;
        QElapsedTimer sinceStart;
        double tickCpuMs = threadCpuMs();
        EventClock events;
        QTimer pulse;
        pulse.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pulse, &QTimer::timeout, &app, [&] {
            const double gap = sinceTick.nsecsElapsed() / 1e6;
            const double at = sinceStart.nsecsElapsed() / 1e6;
            const double cpu = threadCpuMs();
            if (at < 1000)
                longestWarmUpMs = std::max(longestWarmUpMs, gap);
            else
                longestAfterWarmUpMs = std::max(longestAfterWarmUpMs, gap);
            if (gap > longestGapMs) {
                longestGapMs = gap;
                longestGapEndMs = at;
                longestGapCpuMs = cpu - tickCpuMs;
            }
            const double gapCpuMs = cpu - tickCpuMs;
            tickCpuMs = cpu;
            int delivered = 0;
            const EventClock::Event ran = events.takeLongest(&delivered);
            if (longestGaps.size() < 5 || gap > longestGaps.back().ms) {
                longestGaps.push_back({gap, at, ran, delivered, gapCpuMs});
                std::sort(longestGaps.begin(), longestGaps.end(), [](const Gap &a, const Gap &b) { return a.ms > b.ms; });
                if (longestGaps.size() > 5)
                    longestGaps.pop_back();
            }
            sinceTick.restart();
        });
        std::atomic<bool> pushing{true};
        std::thread pusher([&] {
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < total(); ++i) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000LL / rate));
                const TelvarAlarmMessage alarm = alarmOf(i);
                TelvarAlarmNotifyMessage notice;
                notice.set_alarm(alarm);
                notice.alarms.push_back(alarm);
                fixture.sim().notify(notice);
            }
            pushing = false;
        });

        // The first paints of the window are start-up, not alarm handling.
        app.processEvents();
        sinceTick.start();
        sinceStart.start();
        tickCpuMs = threadCpuMs();
        events.begin();
        app.installEventFilter(&events);
        pulse.start(1);
        if (afterWarmUp)
            QTimer::singleShot(1000, &app, afterWarmUp);
        const Clock::time_point loadStart = Clock::now();
        QTimer done;
        QObject::connect(&done, &QTimer::timeout, &app, [&] {
            if (!pushing && received.load() >= total())
                app.quit();
            // Give up 5 s after the pushing ended: a lost alarm shows as a count below the target.
            if (!pushing && msBetween(loadStart, Clock::now()) > (seconds + 5) * 1000.0)
                app.quit();
        });
        done.start(50);
        app.exec();
        pusher.join();
        pulse.stop();
        app.removeEventFilter(&events);
        loadMs = msBetween(loadStart, Clock::now());
    }

    // The five longest gaps as info lines of the report.
    void reportLongestGaps(Report &report) const
    {
        for (size_t i = 0; i < longestGaps.size(); ++i) {
            const Gap &gap = longestGaps[i];
            char cpu[32];
            std::snprintf(cpu, sizeof cpu, "%.1f", gap.cpuMs);
            const std::string what = "stall " + std::to_string(i + 1) + " at " + std::to_string(int(gap.endMs))
                    + " ms (" + cpu + " ms of CPU), " + std::to_string(gap.events) + " events, longest: " + gap.ran.text();
            report.info(what.c_str(), gap.ms, "ms");
        }
    }
};

} // namespace bench

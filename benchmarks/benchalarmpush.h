#pragma once

// What the alarm benchmarks share beyond their start (benchsupport.h): a
// load of alarms pushed by the simulator at a fixed rate while a 1 ms timer
// measures the GUI thread's stalls (the largest gap between two of its ticks).

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "dm/alarmrecords.h"
#include "message/orgamessages.h"
#include "tests/support/simfixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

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
            tickCpuMs = cpu;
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
        loadMs = msBetween(loadStart, Clock::now());
    }
};

} // namespace bench

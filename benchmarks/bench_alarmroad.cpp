// The alarm road under load: 1,000 alarms a second for 10 s pushed by the
// simulator into the main window, with every step of the road switched on
// (marquee text, processing queue, alarm sound). Measures the longest stall
// of the GUI thread's event loop (the largest gap between the ticks of a 1 ms
// timer) and the resident memory after a warm-up second and at the end.

#include "benchmarks/benchreport.h"
#include "clientlib/appconfighelper.h"
#include "clientlib/daxclient.h"
#include "clientlib/managers.h"
#include "dm/alarmrecords.h"
#include "message/orgamessages.h"
#include "shell/titlebar/alarmprocessqueue.h"
#include "shell/titlebar/formtitlewidget.h"
#include "shell/window/navigationwidget.h"
#include "shell/window/navigationwidgetinfo.h"
#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kRatePerSecond = 1000;
constexpr int kSeconds = 10;
constexpr double kStallTargetMs = 50;
// Growth allowed between the warm-up second and the end: the road's queues are
// bounded, so anything near this is a leak.
constexpr double kGrowthTargetMiB = 16;

double rssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    AllocatorTuning::keepFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const Clock::time_point runStart = Clock::now();
    std::printf("kelvane-alarmroad-bench: %d alarms/s for %d s into the main window\n", kRatePerSecond, kSeconds);

    SimFixture fixture(QStringLiteral("demo"), false);
    if (!fixture.start()) {
        std::fprintf(stderr, "kelvane-alarmroad-bench: the simulator did not start: %s\n",
                     qPrintable(fixture.error()));
        return 2;
    }
    if (!DaxClient::instance()->login(QStringLiteral("127.0.0.1"), fixture.port(), QStringLiteral("admin"),
                                      fixture.password(QStringLiteral("admin")), 0)) {
        std::fprintf(stderr, "kelvane-alarmroad-bench: login failed\n");
        return 2;
    }
    ConfigAlarm everything;
    everything.alarmTypeCode = ConfigAlarm::kDefaultAlarmType;
    everything.messageMode = 0;
    everything.openDialog = true;
    // "--sound N": the sound mode (default 2, the alarm sound file).
    const int soundArg = app.arguments().indexOf(QStringLiteral("--sound"));
    everything.soundMode = soundArg > 0 ? app.arguments().value(soundArg + 1).toInt() : 2;
    everything.configSoundMode = everything.soundMode;
    AppConfigHelper::instance()->setConfigAlarmList({everything});

    // Time the title bar spends on each alarm: a slot connected before the
    // window's marks the start, one connected after it the end.
    QElapsedTimer handling;
    double handlingMs = 0;
    double longestHandlingMs = 0;
    QObject::connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, &app,
                     [&handling] { handling.restart(); });

    NavigationWidget window;
    NavigationWidgetInfo info;
    info.bMainFlag = true;
    window.setMainFlag(info);
    window.setWndState(1);
    window.initForm();
    window.show();

    std::atomic<int> received{0};
    QObject::connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, &app,
                     [&] {
                         received.fetch_add(1, std::memory_order_relaxed);
                         const double ms = handling.nsecsElapsed() / 1e6;
                         handlingMs += ms;
                         longestHandlingMs = std::max(longestHandlingMs, ms);
                     });

    // The event loop's pulse: a stall shows as a long gap between two ticks.
    QElapsedTimer sinceTick;
    QElapsedTimer sinceStart;
    double longestGapMs = 0;
    double longestGapEndMs = 0;
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pulse, &QTimer::timeout, &app, [&] {
        const double gap = sinceTick.nsecsElapsed() / 1e6;
        if (gap > longestGapMs) {
            longestGapMs = gap;
            longestGapEndMs = sinceStart.nsecsElapsed() / 1e6;
        }
        sinceTick.restart();
    });

    double rssWarm = 0;
    double longestAfterWarmUp = 0;
    std::atomic<bool> pushing{true};
    // Pushing runs in a thread of its own, paced by deadlines, so the GUI
    // thread does only what the client does with each alarm.
    std::thread pusher([&] {
        const int total = kRatePerSecond * kSeconds;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < total; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000LL / kRatePerSecond));
            TelvarAlarmMessage alarm;
            alarm.set_id(i + 1);
            alarm.set_alarm_type_code(201 + i % 6);
            alarm.set_channel_name("Bench gate-" + std::to_string(i % 40));
            alarm.set_alarm_time("2026-01-01 00:00:00");
            TelvarAlarmNotifyMessage notice;
            notice.set_alarm(alarm);
            notice.alarms.push_back(alarm);
            fixture.sim().notify(notice);
        }
        pushing = false;
    });

    // The window's first paint is start-up, not alarm handling.
    app.processEvents();
    sinceTick.start();
    sinceStart.start();
    pulse.start(1);
    QTimer::singleShot(1000, &app, [&] {
        rssWarm = rssMiB();
        longestAfterWarmUp = longestGapMs;
    });
    const Clock::time_point loadStart = Clock::now();
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, &app, [&] {
        if (!pushing && received.load() >= kRatePerSecond * kSeconds)
            app.quit();
        // Give up 5 s after the pushing ended: a lost alarm shows as a count below the target.
        if (!pushing && msBetween(loadStart, Clock::now()) > (kSeconds + 5) * 1000.0)
            app.quit();
    });
    done.start(50);
    app.exec();
    pusher.join();
    pulse.stop();
    const double loadMs = msBetween(loadStart, Clock::now());
    const double rssEnd = rssMiB();

    Report report;
    report.section("1. alarms through the main window's title bar");
    report.info("alarms pushed", kRatePerSecond * kSeconds, "");
    report.exactly("alarms received", received.load(), "", kRatePerSecond * kSeconds);
    report.info("time to receive them all", loadMs, "ms");
    report.info("title bar's time per alarm, mean", handlingMs * 1000 / std::max(1, received.load()), "us");
    report.info("title bar's time per alarm, longest", longestHandlingMs, "ms");
    report.info("longest stall in the warm-up second", longestAfterWarmUp, "ms");
    report.below("longest GUI-thread stall", longestGapMs, "ms", kStallTargetMs);
    report.info("  ended this long after the pushing began", longestGapEndMs, "ms");
    FormTitleWidget *title = window.getTitleWidget();
    report.info("alarms waiting for processing", title->processQueue() ? title->processQueue()->count() : 0, "");
    report.info("RSS after the warm-up second", rssWarm, "MiB");
    report.info("RSS at the end", rssEnd, "MiB");
    report.below("RSS growth", rssEnd - rssWarm, "MiB", kGrowthTargetMiB);
    DaxClient::instance()->logout();
    return report.finish(msBetween(runStart, Clock::now()));
}

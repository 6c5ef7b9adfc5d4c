// The alarm road under load: 1,000 alarms a second for 10 s pushed by the
// simulator into the main window, with every step of the road switched on
// (marquee text, processing queue, alarm sound). Measures the longest stall
// of the GUI thread's event loop (the largest gap between the ticks of a 1 ms
// timer), the GUI thread's own processor time within that gap, and the
// resident memory after a warm-up second and at the end. Before the load,
// the signed-in main window left alone: the process's processor use in its
// first minute and in the minute after (`--idle-seconds N` for each), the
// wake-ups a second of the client's threads and of the simulator's, and the
// GUI thread's timers that wake it once a second or more.

#include "benchmarks/benchalarmpush.h"
#include "benchmarks/benchreport.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/config/appconfigrecords.h"
#include "dm/alarmrecords.h"
#include "message/orgamessages.h"
#include "shell/titlebar/alarmprocessqueue.h"
#include "shell/titlebar/formtitlewidget.h"
#include "shell/window/navigationwidget.h"
#include "shell/window/navigationwidgetinfo.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kRatePerSecond = 1000;
constexpr int kSeconds = 10;
// CI mode (--ci): the same rate for a shorter time.
constexpr int kCiSeconds = 3;
// One frame at 60 Hz: the road must never hold the window back longer.
constexpr double kStallTargetMs = 16;
// Growth allowed between the warm-up second and the end: the road's queues are
// bounded, so anything near this is a leak.
constexpr double kGrowthTargetMiB = 16;
// An idle client wakes for its timers and heartbeats only.
constexpr double kIdleCpuTargetPercent = 0.25;
constexpr double kIdleWakeupsTarget = 15; // a second, the client's threads
// The in-process simulator's threads, apart from the client's.
const QString kSimThreadName = QStringLiteral("kelvane-sim");
constexpr int kIdleSeconds = 60;

// The times the process's threads were woken, by thread name: their
// context switches (a thread that sleeps and wakes makes one each time).
std::map<QString, long long> wakeupsByThread()
{
    std::map<QString, long long> byName;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QString name;
        long long switches = 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                name = QString::fromUtf8(line.mid(5).trimmed());
            else if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        byName[name] += switches;
    }
    return byName;
}

struct Idle
{
    double cpuPercent = 0;
    double wakeupsPerSecond = 0;
    double clientWakeupsPerSecond = 0; // every thread but the simulator's
    // The threads that woke at least once a second, by name.
    std::map<QString, double> busiest;
};

// The process's processor use, in percent of one processor, and its
// threads' wake-ups a second, over the next seconds of an event loop left
// to itself.
Idle idleUse(QCoreApplication &app, int seconds)
{
    const double cpuStart = bench::processCpuMs();
    const std::map<QString, long long> before = wakeupsByThread();
    const Clock::time_point start = Clock::now();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double ms = std::max(1.0, msBetween(start, Clock::now()));
    Idle idle;
    idle.cpuPercent = 100.0 * (bench::processCpuMs() - cpuStart) / ms;
    for (const auto &[name, count] : wakeupsByThread()) {
        const auto was = before.find(name);
        const double perSecond = double(count - (was == before.end() ? 0 : was->second)) * 1000.0 / ms;
        idle.wakeupsPerSecond += perSecond;
        if (!name.startsWith(kSimThreadName))
            idle.clientWakeupsPerSecond += perSecond;
        if (perSecond >= 1.0)
            idle.busiest[name] = perSecond;
    }
    return idle;
}

// The GUI thread's timers that fire at least once a second, found from the
// application, its top-level widgets and what they own: who wakes an idle
// client, as "owner class (object name) / timer's class: interval".
std::map<std::string, int> frequentTimers()
{
    std::vector<QObject *> roots{QCoreApplication::instance()};
    for (QWidget *w : QApplication::topLevelWidgets())
        roots.push_back(w);
    std::map<std::string, int> found;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    std::set<QObject *> seen;
    std::function<void(QObject *)> visit = [&](QObject *o) {
        if (!seen.insert(o).second)
            return;
        for (const QAbstractEventDispatcher::TimerInfo &t : dispatcher->registeredTimers(o)) {
            if (t.interval > 1000)
                continue;
            QObject *owner = qobject_cast<QTimer *>(o) && o->parent() ? o->parent() : o;
            const std::string key = std::string(owner->metaObject()->className()) + " ("
                                    + owner->objectName().toStdString() + ") / " + o->metaObject()->className()
                                    + ": " + std::to_string(t.interval) + " ms";
            ++found[key];
        }
        for (QObject *child : o->children())
            visit(child);
    };
    for (QObject *root : roots)
        visit(root);
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-alarmroad-bench");
    QCoreApplication &app = program.app();
    const int seconds = QCoreApplication::arguments().contains(QStringLiteral("--ci")) ? kCiSeconds : kSeconds;
    const int idleSeconds = bench::countOption(argc, argv, "--idle-seconds", kIdleSeconds);
    program.header("%d alarms/s for %d s into the main window", kRatePerSecond, seconds);

    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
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

    Report &report = program.report();
    report.section("1. the signed-in main window left idle");
    const Idle idleFirst = idleUse(app, idleSeconds);
    const Idle idleAfter = idleUse(app, idleSeconds);
    report.info("seconds each", idleSeconds, "");
    report.below("process CPU in the first period (client and simulator)", idleFirst.cpuPercent, "%",
                 kIdleCpuTargetPercent);
    report.below("process CPU in the period after it", idleAfter.cpuPercent, "%", kIdleCpuTargetPercent);
    report.info("wake-ups a second of every thread (client and simulator), first period",
                idleFirst.wakeupsPerSecond, "");
    report.info("wake-ups a second of every thread (client and simulator), the period after",
                idleAfter.wakeupsPerSecond, "");
    report.below("wake-ups a second of the client's threads (all but the simulator's), the period after",
                 idleAfter.clientWakeupsPerSecond, "", kIdleWakeupsTarget);
    for (const auto &[name, perSecond] : idleAfter.busiest)
        report.info("  of which threads named " + name.toStdString(), perSecond, "/s");
    for (const auto &[timer, count] : frequentTimers())
        report.info("  GUI thread's timer of " + timer, count, "");

    bench::AlarmPushLoad load;
    load.rate = kRatePerSecond;
    load.seconds = seconds;
    load.alarmOf = [](int i) {
        TelvarAlarmMessage alarm;
        alarm.set_id(i + 1);
        alarm.set_alarm_type_code(201 + i % 6);
        alarm.set_channel_name("Bench gate-" + std::to_string(i % 40));
        alarm.set_alarm_time("2026-01-01 00:00:00");
        return alarm;
    };
    QObject::connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, &app,
                     [&] {
                         load.received.fetch_add(1, std::memory_order_relaxed);
                         const double ms = handling.nsecsElapsed() / 1e6;
                         handlingMs += ms;
                         longestHandlingMs = std::max(longestHandlingMs, ms);
                     });
    double rssWarm = 0;
    load.afterWarmUp = [&] { rssWarm = bench::residentMiB(); };
    load.run(app, fixture);
    const double rssEnd = bench::residentMiB();

    report.section("2. alarms through the main window's title bar");
    report.info("alarms pushed", kRatePerSecond * seconds, "");
    report.exactly("alarms received", load.received.load(), "", kRatePerSecond * seconds);
    report.info("time to receive them all", load.loadMs, "ms");
    report.info("title bar's time per alarm, mean", handlingMs * 1000 / std::max(1, load.received.load()), "us");
    report.info("title bar's time per alarm, longest", longestHandlingMs, "ms");
    report.info("longest stall in the warm-up second", load.longestWarmUpMs, "ms");
    report.below("longest GUI-thread stall", load.longestGapMs, "ms", kStallTargetMs);
    report.info("  the GUI thread's own CPU within it", load.longestGapCpuMs, "ms");
    report.info("  ended this long after the pushing began", load.longestGapEndMs, "ms");
    FormTitleWidget *title = window.getTitleWidget();
    report.info("alarms waiting for processing", title->processQueue() ? title->processQueue()->count() : 0, "");
    report.info("RSS after the warm-up second", rssWarm, "MiB");
    report.info("RSS at the end", rssEnd, "MiB");
    report.below("RSS growth", rssEnd - rssWarm, "MiB", kGrowthTargetMiB);
    return program.finish();
}

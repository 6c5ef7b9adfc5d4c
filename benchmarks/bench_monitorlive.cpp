// Page 45's live panels under load: the page at 1920 x 1080 with its
// panels, 500 cameras on the map, the alarm panel's three video windows
// playing; the simulator pushes 1,000 alarms and 50 face comparisons a
// second (one in five over temperature) for 10 minutes (--short: 60 s).
// In the same run a bare QVBoxLayout list of 21 label rows, refilled at the
// panel's pace, is the baseline of the alarm panel's refresh; each is timed
// with the painting it asked for, done at once.
// Figures: the five longest GUI-thread stalls with what ran (the panel's
// refresh, the widgets painted) and the GUI thread's own CPU time in each
// (the benchmark's own heap readings and bare list left out), the refresh
// beside the baseline, resident memory from minute 1 (with --short, from
// the end of the first full refresh cycle) to the end, both read 5 s into
// a refresh period (and, as info, the medians of a minute at each end of
// readings every second), the person panel's pending transfers and picture
// groups.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchseed.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "dm/alarmrecords.h"
#include "map/mappages.h"
#include "message/alarmmessages.h"
#include "message/orgamessages.h"
#include "monitor/integratedmonitoringmainwin.h"
#include "monitor/personsnapstatistic.h"
#include "monitor/realtimealarmstatistic.h"
#include "monitor/services/personsnapfeeds.h"
#include "monitor/widgetalarmitem.h"
#include "shell/pageapi/serviceregistry.h"
#include "sim/records/snaprecords.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "video/kit/formalarmvideowidget.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <map>
#include <atomic>
#include <malloc.h>
#include <cstdlib>
#include <thread>
#include <time.h>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

constexpr int kCameras = 500;
constexpr int kAlarmsPerSecond = 1000;
constexpr int kComparesPerSecond = 50;
constexpr int kSeconds = 600;
constexpr int kShortSeconds = 60;
constexpr double kStallTargetMs = 16;
constexpr double kRefreshRatio = 2;
constexpr double kMemoryGrowthMiB = 5;
// Memory is read this long after a refresh, at the start and at the end.
constexpr int kReadAfterRefreshMs = 5000;

struct Stall
{
    double ms;
    double atMs;
    std::string what;
    double cpuMs; // the GUI thread's own CPU time within it
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Paints what the widgets of a window asked for since its last paint, now.
void paintPending(QWidget *window)
{
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

// The baseline: 21 label rows in a bare layout, refilled as the panel's,
// then painted as far as they asked to be.
double bareRefillMs(QVBoxLayout *layout, QList<QLabel *> &rows, int round)
{
    QWidget *list = layout->parentWidget();
    paintPending(list);
    const auto from = Clock::now();
    for (int i = rows.size() - 1; i >= 0; --i)
        layout->removeWidget(rows.at(i));
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i)->setText(QStringLiteral("10:20:%1  Camera %2  Motion").arg(i).arg(round));
    for (int i = rows.size() - 1; i >= 0; --i)
        layout->addWidget(rows.at(i));
    layout->activate();
    paintPending(list);
    return msBetween(from, Clock::now());
}

// What the GUI thread painted between two ticks of the stall clock: each
// widget's paints and area, by class and object name, the largest first.
class PaintTrace : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QRect r = static_cast<QPaintEvent *>(event)->rect();
            Entry &e = m_entries[std::string(watched->metaObject()->className()) + "/"
                                 + watched->objectName().toStdString()];
            ++e.count;
            e.area += qint64(r.width()) * r.height();
        }
        return false;
    }
    std::string take()
    {
        std::vector<std::pair<std::string, Entry>> all(m_entries.begin(), m_entries.end());
        m_entries.clear();
        std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.second.area > b.second.area; });
        std::string out;
        for (size_t i = 0; i < all.size() && i < 4; ++i) {
            char line[200];
            std::snprintf(line, sizeof line, "%s%s x%d %.0f kpx", out.empty() ? "" : ", ", all[i].first.c_str(),
                          all[i].second.count, all[i].second.area / 1000.0);
            out += line;
        }
        return out.empty() ? std::string("no paint") : "painted " + out;
    }
    void clear() { m_entries.clear(); }

private:
    struct Entry
    {
        int count = 0;
        qint64 area = 0;
    };
    std::map<std::string, Entry> m_entries;
};

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-monitorlive-bench");
    QCoreApplication &app = program.app();
    const bool shortRun = QCoreApplication::arguments().contains(QStringLiteral("--short"))
                          || QCoreApplication::arguments().contains(QStringLiteral("--ci"));
    int seconds = shortRun ? kShortSeconds : kSeconds;
    // "--seconds N": another length, for comparing two runs' heaps.
    const QStringList args = QCoreApplication::arguments();
    const int lengthAt = int(args.indexOf(QStringLiteral("--seconds")));
    if (lengthAt >= 0 && lengthAt + 1 < args.size() && args.at(lengthAt + 1).toInt() > 20)
        seconds = args.at(lengthAt + 1).toInt();
    const int memoryFromS = shortRun ? 10 : 60;
    program.header("page 45 at 1920 x 1080, %d cameras; %d alarms/s and %d comparisons/s for %d s", kCameras,
                   kAlarmsPerSecond, kComparesPerSecond, seconds);
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    bench::seedDevices(fixture, kCameras, 1);
    // The seeded channels take their device's state, as channels the
    // server makes for an added device do: a camera of an online device can
    // play, so the alarm windows have something to show.
    fixture.sim().runTables([](SimTables &store) {
        store.transaction([&] {
            auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
            for (TelvarChannel c : channels.select([](const TelvarChannel &x) {
                     return x.get_channel_uid().rfind("bench-", 0) == 0;
                 })) {
                const int device = std::atoi(c.get_channel_uid().c_str() + 6);
                c.set_channel_state(device % 7 == 0 ? 3 : 1);
                channels.update(c);
            }
        });
    });
    if (!program.signIn())
        return bench::kNotStarted;
    const auto cameraCount = [] {
        size_t n = 0;
        for (const auto &device : SessionDevices::curUserChannels())
            n += device.second.size();
        return n;
    };
    if (!QTest::qWaitFor([&] { return cameraCount() >= size_t(kCameras); }, 60000))
        return program.fail("the client knows %zu cameras", cameraCount());
    provideMapTreePage();
    ServiceRegistry::instance().provide<AlarmClipPlayer>(
            [](QWidget *parent) -> AlarmClipPlayer * { return new FormAlarmVideoWidget(parent); });

    // A stored face snapshot for the pushed comparisons.
    std::string snapUrl;
    fixture.sim().runTables([&](SimTables &store) {
        const SimFaceSnap *s = store.table<SimFaceSnap>(simcollection::kFaceSnap).findFirst(
                [](const SimFaceSnap &x) { return !x.get_info().get_face_url().empty(); });
        if (s)
            snapUrl = s->get_info().get_face_url();
    });
    std::vector<std::string> uids;
    for (const auto &device : SessionDevices::curUserChannels())
        for (const TelvarChannel &c : device.second)
            uids.push_back(c.get_channel_uid());
    if (snapUrl.empty() || uids.empty())
        return program.fail("no snapshot or cameras to push");

    IntegratedMonitoringMainWin page;
    page.resize(1920, 1080);
    QSignalSpy shown(&page, &MapPageWidget::mapShown);
    page.show();
    page.doAfterWidgetShow();
    if (shown.isEmpty() && !shown.wait(60000))
        return program.fail("page 45 showed no map");
    auto *alarms = page.findChild<RealTimeAlarmStatistic *>();
    auto *persons = page.findChild<PersonSnapStatistic *>();
    if (!alarms || !persons)
        return program.fail("page 45 has no live panels");

    // The baseline list beside the page.
    QWidget bare;
    auto *bareLayout = new QVBoxLayout(&bare);
    QList<QLabel *> bareRows;
    for (int i = 0; i < 21; ++i) {
        bareRows << new QLabel(&bare);
        bareLayout->addWidget(bareRows.last());
    }
    bare.resize(260, 1300);
    bare.show();

    Report &report = program.report();
    std::vector<Stall> stalls;
    std::vector<double> refreshes;
    std::vector<double> refreshPaints; // of each refresh, its repaint
    std::vector<double> bareRefills;
    // What ran in a stall: the panel's refresh if one ran within it, and
    // what was painted.
    bool refreshRan = false;
    double benchOwnMs = 0; // the benchmark's own work since the last tick
    double benchOwnCpuMs = 0;
    PaintTrace paints;
    app.installEventFilter(&paints);
    QElapsedTimer sinceStart;
    QElapsedTimer sinceTick;
    double cpuAtTick = 0;
    double startMiB = -1;
    double startAtS = 0;
    double lastRefreshAtMs = 0;
    std::vector<double> heapByRefresh; // heap in use at each refresh, MiB
    std::vector<double> residentByRefresh; // resident memory at each refresh, MiB
    double startHeapMiB = 0;
    double startKeptMiB = 0;
    int maxPendingTransfers = 0;
    int maxSnapPictures = 0;
    int maxFacePictures = 0;
    std::atomic<int> alarmsReceived{0};

    // The panel refresh measured where the panel's own timer would run it.
    alarms->refreshTimer()->stop();
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &app, [&] {
        refreshRan = true;
        lastRefreshAtMs = sinceStart.nsecsElapsed() / 1e6;
        // What other widgets of the page asked to paint before is not the
        // refresh's.
        paintPending(alarms->window());
        const auto from = Clock::now();
        alarms->slotRefreshTimeOut();
        const auto painted = Clock::now();
        paintPending(alarms->window());
        refreshes.push_back(msBetween(from, Clock::now()));
        refreshPaints.push_back(msBetween(painted, Clock::now()));
        // The heap reading (a walk of the allocator's bins) and the bare
        // list are the benchmark's, not the page's: their time leaves the
        // stall they fall in.
        const auto ownFrom = Clock::now();
        const double ownCpuFrom = threadCpuMs();
        heapByRefresh.push_back(double(mallinfo2().uordblks) / (1 << 20));
        residentByRefresh.push_back(bench::residentMiB());
        bareRefills.push_back(bareRefillMs(bareLayout, bareRows, int(refreshes.size())));
        benchOwnMs += msBetween(ownFrom, Clock::now());
        benchOwnCpuMs += threadCpuMs() - ownCpuFrom;
    });
    QObject::connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, &app,
                     [&] { alarmsReceived.fetch_add(1, std::memory_order_relaxed); });
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pulse, &QTimer::timeout, &app, [&] {
        const double gap = sinceTick.nsecsElapsed() / 1e6 - benchOwnMs;
        const double at = sinceStart.nsecsElapsed() / 1e6;
        const double cpu = threadCpuMs();
        if (at > 1000 && gap > 2) {
            stalls.push_back({gap, at, std::string(refreshRan ? "alarm panel refresh; " : "") + paints.take(),
                              cpu - cpuAtTick - benchOwnCpuMs});
            std::sort(stalls.begin(), stalls.end(), [](const Stall &a, const Stall &b) { return a.ms > b.ms; });
            if (stalls.size() > 5)
                stalls.resize(5);
        }
        // The first reading once the page is in its steady state: after
        // its first full refresh cycle, 5 s after its second refresh. The
        // first starts the windows' streams and the canvas's first full
        // redraw under the windows (the camera layer's picture, the view's
        // cached ground), the second is the windows' first switch to other
        // channels (new streams started while the old ones stop): fixed
        // costs of a page that plays, not growth. The last reading is at the
        // same point of a refresh period (kReadAfterRefreshMs).
        const bool settled = refreshes.size() >= 2 && at >= lastRefreshAtMs + kReadAfterRefreshMs;
        if (startMiB < 0 && lastRefreshAtMs + kReadAfterRefreshMs >= memoryFromS * 1000.0 && settled) {
            startAtS = at / 1000.0;
            startMiB = bench::residentMiB();
            const struct mallinfo2 heap = mallinfo2();
            startHeapMiB = double(heap.uordblks) / (1 << 20);
            startKeptMiB = double(heap.fordblks) / (1 << 20);
        }
        PersonSnapFeeds *feeds = persons->feeds();
        maxPendingTransfers = std::max(maxPendingTransfers, FileRequest::pendingCount(feeds));
        maxSnapPictures = std::max(maxSnapPictures, feeds->snapCache().count());
        maxFacePictures = std::max(maxFacePictures, feeds->faceCache().count());
        refreshRan = false;
        benchOwnMs = 0;
        benchOwnCpuMs = 0;
        paints.clear();
        cpuAtTick = threadCpuMs();
        sinceTick.restart();
    });

    // Resident memory and heap in use every second, for the medians of a
    // minute at each end: a reading at one instant swings by 10 to 30 MiB
    // with the streams in flight at a switch.
    struct MemorySample
    {
        double atS;
        double residentMiB;
        double heapMiB;
    };
    std::vector<MemorySample> memorySamples;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, &app, [&] {
        const auto ownFrom = Clock::now();
        const double ownCpuFrom = threadCpuMs();
        memorySamples.push_back({sinceStart.nsecsElapsed() / 1e9, bench::residentMiB(),
                                 double(mallinfo2().uordblks) / (1 << 20)});
        benchOwnMs += msBetween(ownFrom, Clock::now());
        benchOwnCpuMs += threadCpuMs() - ownCpuFrom;
    });

    std::atomic<bool> pushing{true};
    std::thread alarmPusher([&] {
        const Clock::time_point start = Clock::now();
        const int total = kAlarmsPerSecond * seconds;
        for (int i = 0; i < total; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000LL / kAlarmsPerSecond));
            TelvarAlarmMessage alarm;
            alarm.set_id(i + 1);
            alarm.set_alarm_type_code(1);
            alarm.set_uid(uids[size_t(i) % uids.size()]);
            alarm.set_alarm_time(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
            TelvarAlarmNotifyMessage notice;
            notice.set_alarm(alarm);
            notice.alarms.push_back(alarm);
            fixture.sim().notify(notice);
        }
        pushing = false;
    });
    std::thread comparePusher([&] {
        const Clock::time_point start = Clock::now();
        const int total = kComparesPerSecond * seconds;
        for (int i = 0; i < total && pushing; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000LL / kComparesPerSecond));
            TelvarCompareNotifyMessage n;
            TelvarSnapTargetSource &s = n.snap_target;
            s.snap_url = snapUrl;
            s.device_type = 14;
            s.set_target_type(0);
            s.channel_uid = uids[size_t(i) % uids.size()];
            s.snap_time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
            s.temperature_flag = 1;
            const bool fever = i % 5 == 0;
            s.temperature = fever ? 38.2 : 36.5;
            s.temperature_state = fever ? 1 : 0;
            s.temperature_valid = fever;
            fixture.sim().notify(n);
        }
    });

    app.processEvents();
    sinceStart.start();
    sinceTick.start();
    cpuAtTick = threadCpuMs();
    pulse.start(1);
    sampler.start(1000);
    refresh.start(RealTimeAlarmStatistic::kRefreshMs);
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, &app, [&] {
        if (!pushing && sinceStart.elapsed() > seconds * 1000 + kReadAfterRefreshMs)
            app.quit();
    });
    done.start(100);
    app.exec();
    alarmPusher.join();
    comparePusher.join();
    pulse.stop();
    sampler.stop();
    const double endAtS = sinceStart.nsecsElapsed() / 1e9;
    const double endMiB = bench::residentMiB();
    const struct mallinfo2 endHeap = mallinfo2();

    int playing = 0;
    for (int k = 0; k < 3; ++k)
        playing += alarms->windowInUse(k) ? 1 : 0;
    report.section("the page under load");
    report.info("alarms received", alarmsReceived.load(), "");
    report.exactly("alarm rows", alarms->findChildren<WidgetAlarmItem *>().size(), "", 21);
    report.exactly("video windows playing", playing, "", 3);
    for (size_t i = 0; i < stalls.size(); ++i)
        std::printf("  stall %zu: %.1f ms at %.1f s, %.1f ms of it the GUI thread's own CPU (%s)\n", i + 1,
                    stalls[i].ms, stalls[i].atMs / 1000.0, stalls[i].cpuMs, stalls[i].what.c_str());
    report.below("longest GUI-thread stall", stalls.empty() ? 0 : stalls.front().ms, "ms", kStallTargetMs);
    std::sort(refreshes.begin(), refreshes.end());
    std::sort(bareRefills.begin(), bareRefills.end());
    if (!refreshes.empty())
        report.versus("alarm panel refresh (median)", refreshes[refreshes.size() / 2],
                      bareRefills[bareRefills.size() / 2], "ms", kRefreshRatio);
    std::sort(refreshPaints.begin(), refreshPaints.end());
    if (!refreshPaints.empty())
        report.info("of the refresh, its repaint (median)", refreshPaints[refreshPaints.size() / 2], "ms");
    std::printf("  memory read first at %.1f s, last at %.1f s (%.1f s after the last refresh); heap in use at each"
                " refresh (MiB):",
                startAtS, endAtS, endAtS - lastRefreshAtMs / 1000.0);
    for (double mib : heapByRefresh)
        std::printf(" %.1f", mib);
    std::printf("\n  resident memory at each refresh (MiB):");
    for (double mib : residentByRefresh)
        std::printf(" %.1f", mib);
    std::printf("\n");
    report.below("resident memory growth", endMiB - startMiB, "MiB", kMemoryGrowthMiB);
    // The same over a minute at each end, by medians: from the first
    // reading on, and the last minute (in a shorter run, the first and the
    // last half of what follows the first reading).
    const auto medianOf = [&](double fromS, double toS, double MemorySample::*field) {
        std::vector<double> v;
        for (const MemorySample &m : memorySamples)
            if (m.atS >= fromS && m.atS < toS)
                v.push_back(m.*field);
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double spanS = std::min(60.0, (endAtS - startAtS) / 2);
    report.info("resident memory growth, medians of the first and last minute",
                medianOf(endAtS - spanS, endAtS + 1, &MemorySample::residentMiB)
                        - medianOf(startAtS, startAtS + spanS, &MemorySample::residentMiB),
                "MiB");
    report.info("heap in use growth, medians of the first and last minute",
                medianOf(endAtS - spanS, endAtS + 1, &MemorySample::heapMiB)
                        - medianOf(startAtS, startAtS + spanS, &MemorySample::heapMiB),
                "MiB");
    // Of it: blocks in use, and freed blocks the allocator keeps.
    report.info("heap in use growth", double(endHeap.uordblks) / (1 << 20) - startHeapMiB, "MiB");
    report.info("freed heap kept growth", double(endHeap.fordblks) / (1 << 20) - startKeptMiB, "MiB");
    report.info("most pending picture transfers", maxPendingTransfers, "");
    report.below("most snapshot pictures held", maxSnapPictures, "", PersonSnapRules::kOverTempKept + 1);
    report.below("most face pictures held", maxFacePictures, "", PersonSnapRules::kStrangerPageSize + 1);
    page.releaseResource();
    return program.finish();
}

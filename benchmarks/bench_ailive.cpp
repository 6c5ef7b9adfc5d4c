// The face-recognition live view under a burst: the simulator pushes 50
// recognitions a second over the page's four face channels for 60 s (a
// known person's two pictures each, strangers between); printed: cards per
// second, the time from a notice's arrival in the client to its card in the
// panel (median, 99th percentile), memory at the start and the end, and the
// GUI thread's longest stall. Targets: every push shown, 99th percentile
// under 500 ms, memory flat, no stall over 16 ms.

#include "ai/live/aipreview.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/ailive/comparewidget.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "message/alarmmessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kRate = 50;
// Length of the burst when KELVANE_AILIVE_SECONDS is not set.
constexpr int kSeconds = 60;
constexpr double kLatencyTargetMs = 500;
constexpr double kStallTargetMs = 16;
// Resident memory may grow by this much over the run (caches filling).
constexpr double kMemoryGrowthMiB = 40;

// Takes its own copy, so sorting leaves the caller's samples in order of arrival. The rank is p
// times the last index, rounded to the nearest by adding 0.5: with 3,000 samples and p 0.99 that
// is 2969.01, so element 2969 is returned.
double percentile(std::vector<double> v, double p)
{
    // With no samples, v.size() - 1 would wrap round to the largest size_t and the index would run
    // off the vector.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-ailive-bench");
    QCoreApplication &app = program.app();
    const int seconds = qEnvironmentVariableIsSet("KELVANE_AILIVE_SECONDS")
                                ? qEnvironmentVariableIntValue("KELVANE_AILIVE_SECONDS")
                                : kSeconds;
    program.header("%d recognitions a second over four face channels for %d s", kRate, seconds);
    // The control channel sets the simulator's rate.
    SimFixture fixture(QStringLiteral("demo"), true);
    if (!fixture.start())
        return program.fail("the simulator did not start: %s", qPrintable(fixture.error()));
    if (!fixture.signIn())
        return program.fail("no sign-in: %s", qPrintable(fixture.error()));
    Report &report = program.report();
    // A login of its own carries the rate requests; a handle below 1 counts as a failed one.
    const int control = fixture.login();
    if (control < 1)
        return program.fail("no control connection");

    AIPreview page;
    page.resize(1600, 900);
    page.show();
    bool loaded = false;
    // Connected before the load is started, so a load that ends within doAfterWidgetShow is seen
    // too.
    QObject::connect(&page, &AIPreview::loadFinished, &app, [&] { loaded = true; });
    page.doAfterWidgetShow();
    QElapsedTimer wait;
    wait.start();
    // This is the GUI thread, so the wait has to turn the event loop itself or the page would
    // never get its answers.
    while (!loaded && wait.elapsed() < 30000)
        app.processEvents(QEventLoop::AllEvents, 10);
    if (!loaded)
        return program.fail("the page did not load");
    // The same list filters the notices counted below and tells the simulator where to push.
    const QStringList channels = page.previewChannelUids();
    // The day's faces are in; what follows is the burst's.
    wait.restart();
    while (page.pendingDownloads() > 0 && wait.elapsed() < 30000)
        app.processEvents(QEventLoop::AllEvents, 10);

    // Keyed by snap id, the one value that both the notice and the shown card carry.
    std::map<qint64, Clock::time_point> arrived;
    std::vector<double> latencies;
    int expected = 0;
    int shown = 0;
    QObject::connect(DAXClientAILiveManager::instance(), &DAXClientAILiveManager::signalCompareNotifyReceived, &app,
                     [&](TelvarCompareNotifyMessageList list, int) {
                         for (const TelvarCompareNotifyMessage &n : list) {
                             if (!channels.contains(QString::fromStdString(n.get_snap_target().get_channel_uid())))
                                 continue;
                             arrived[n.getSnapTarget().get_snap_id()] = Clock::now();
                             // A notice is expected to give one card per archive in its list and
                             // at least one: an empty list counts 1, two archives count 2.
                             expected += std::max<int>(1, int(n.getListArchive().size()));
                         }
                     });
    QObject::connect(&page, &AIPreview::compareShown, &app, [&](qint64 snapId) {
        const auto at = arrived.find(snapId);
        // A card whose notice was not recorded has no arrival time, so it is neither counted nor
        // timed.
        if (at == arrived.end())
            return;
        ++shown;
        // One sample per card: two cards from one notice are both measured from the same arrival.
        latencies.push_back(msBetween(at->second, Clock::now()));
    });

    double longest = 0;
    Clock::time_point last = Clock::now();
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    // The timer is due every millisecond, so a larger gap between two ticks is time in which the
    // event loop did not get round to it.
    QObject::connect(&pulse, &QTimer::timeout, &app, [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, msBetween(last, now));
        last = now;
    });

    const double memoryBefore = bench::residentMiB();
    TelvarSimControlRequestMessage rate;
    rate.action = "live_compare";
    rate.value = kRate;
    rate.count = 1;
    rate.target_op = channels.join(QLatin1Char(',')).toStdString();
    TelvarSimControlResponseMessage rateResp;
    if (DAX_SendReqAndRecvResp(control, rate, rateResp) != 0)
        return program.fail("the simulator took no rate");
    const Clock::time_point start = Clock::now();
    // Without this reset the blocking rate request above would count as the first stall.
    last = start;
    pulse.start(1);
    while (msBetween(start, Clock::now()) < seconds * 1000.0)
        app.processEvents(QEventLoop::AllEvents, 5);
    // The rate goes to 0 first, so that the wait below has a total to catch up with.
    rate.value = 0;
    DAX_SendReqAndRecvResp(control, rate, rateResp);
    wait.restart();
    // Cards still on their way get up to 10 s to appear. The pulse keeps running, so a stall
    // during this tail counts as well.
    while ((page.pendingDownloads() > 0 || shown < expected) && wait.elapsed() < 10000)
        app.processEvents(QEventLoop::AllEvents, 5);
    pulse.stop();
    const double memoryAfter = bench::residentMiB();

    report.section("the burst");
    report.info("notices for the page's channels", double(arrived.size()), "");
    // Divided by the length of the burst without the tail: 3,000 cards over 60 s are 50 a second.
    report.info("cards per second", double(shown) / seconds, "/s");
    report.exactly("pushes not shown", double(expected - shown), "", 0);
    report.info("push-to-card latency, median", percentile(latencies, 0.5), "ms");
    report.below("push-to-card latency, 99th percentile", percentile(latencies, 0.99), "ms", kLatencyTargetMs);
    report.info("memory at the start", memoryBefore, "MiB");
    report.below("memory growth", memoryAfter - memoryBefore, "MiB", kMemoryGrowthMiB);
    report.below("longest GUI-thread stall", longest, "ms", kStallTargetMs);
    page.releaseResource();
    return program.finish();
}

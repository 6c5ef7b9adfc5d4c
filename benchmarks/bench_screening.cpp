// The temperature screening page under a busy entrance: one page open at
// 1920 x 1080 takes the live comparisons of a thermal camera pushed at 20
// persons a second (the simulator's control action "live_compare"; its mix
// puts about one in eight over temperature) for 10 minutes (--short: 60 s),
// each with its two pictures. Then, in the same run, a bare receiver takes
// the same notices and only loads both pictures from the cache. Figures:
// the GUI thread's CPU time per notice of each and their ratio (at most 4),
// the longest GUI stall (under 16 ms), resident memory and the pictures on
// their way each minute, and the page's statistics against the count of
// notices the page took.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"

#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/alarm/speechhelper.h"
#include "message/alarmmessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"
#include "tests/thermal/thermaltestcameras.h"
#include "thermal/screening/epidemicpreview.h"
#include "thermal/screening/snapstatisticwidget.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include <cstring>
#include <ctime>

namespace {

constexpr int kPerSecond = 20;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

bool hasFlag(int argc, char **argv, const char *flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}

int setRate(int handle, const std::string &camera, int perSecond)
{
    TelvarSimControlRequestMessage rate;
    rate.action = "live_compare";
    rate.value = perSecond;
    rate.target_op = camera;
    TelvarSimControlResponseMessage answer;
    return DAX_SendReqAndRecvResp(handle, rate, answer);
}

// Runs the entrance for seconds, printing memory and pending pictures each
// minute (each 20 s of a short run); the GUI thread's CPU time spent.
double runFor(int seconds, bench::Report &report, const char *phase, const std::function<int()> &pending,
              bench::StallMeter *stall)
{
    const int every = seconds >= 120 ? 60 : 20;
    QElapsedTimer run;
    run.start();
    const double cpu0 = threadCpuMs();
    if (stall)
        stall->start();
    for (int mark = every; mark <= seconds; mark += every) {
        KelvaneTest::waitUntil([&] { return run.elapsed() >= qint64(mark) * 1000; }, every * 1000 + 5000);
        report.info(std::string(phase) + ", resident memory at " + std::to_string(mark) + " s", bench::residentMiB(),
                    "MiB");
        report.info(std::string(phase) + ", pictures on their way at " + std::to_string(mark) + " s",
                    double(pending()), "");
    }
    if (stall)
        stall->stop();
    return threadCpuMs() - cpu0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-screening-bench");
    const int seconds = hasFlag(argc, argv, "--short") ? 60 : 600;
    program.header("temperature screening page at 1920 x 1080: %d persons/s for %d s, then a bare receiver",
                   kPerSecond, seconds);
    if (!program.startSimulator(QStringLiteral("demo"), true) || !program.signIn())
        return bench::kNotStarted;
    bench::Report &report = program.report();
    const int control = program.fixture().login();
    if (control <= 0)
        return program.fail("no control login");
    const ThermalTestCamera east = thermalTestCamera(program.fixture(), "Yard Fence East");
    if (east.uid.empty())
        return program.fail("no thermal camera");

    // 1. The page.
    report.section("1. the page");
    DAXClientAILiveManager *live = DAXClientAILiveManager::instance();
    int taken = 0;
    const auto counter = QObject::connect(live, &DAXClientAILiveManager::signalCompareNotifyReceived,
                                          [&](const TelvarCompareNotifyMessageList &list, int) {
                                              for (const TelvarCompareNotifyMessage &n : list)
                                                  taken += n.get_snap_target().get_channel_uid() == east.uid;
                                          });
    auto *page = new EpidemicPreview;
    page->setProperty("priviewWinId", 1);
    page->resize(1920, 1080);
    page->show();
    if (!KelvaneTest::waitUntil([&] { return page->strategiesLoaded(); }, 10000))
        return program.fail("the window's strategies were not read");
    // Speech is not what is measured: nothing is spoken.
    page->on_pushButtonSound_clicked();
    const int statisticsBefore = page->statistics()->total();
    bench::StallMeter stall;
    if (setRate(control, east.uid, kPerSecond) != 0)
        return program.fail("the entrance did not start");
    const double pageCpu = runFor(seconds, report, "page", [&] { return page->pendingPictures(); }, &stall);
    setRate(control, east.uid, 0);
    KelvaneTest::settle(control);
    KelvaneTest::waitUntil([&] { return page->pendingPictures() == 0; }, 10000);
    const int pageTaken = taken;
    const int counted = page->statistics()->total() - statisticsBefore;
    QObject::disconnect(counter);
    delete page;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // 2. The bare receiver: the same notices, both pictures from the cache.
    report.section("2. the bare receiver");
    int bareTaken = 0;
    QObject receiver;
    QObject::connect(live, &DAXClientAILiveManager::signalCompareNotifyReceived, &receiver,
                     [&](const TelvarCompareNotifyMessageList &list, int) {
                         for (const TelvarCompareNotifyMessage &n : list) {
                             if (n.get_snap_target().get_channel_uid() != east.uid)
                                 continue;
                             ++bareTaken;
                             QPixmap snap, archive;
                             FileDataCacheHelper::tryLoadPixmapData(
                                     SnapCache::localPath(QString::fromStdString(n.get_snap_target().get_snap_url())),
                                     snap);
                             if (!n.get_list_archive().empty())
                                 FileDataCacheHelper::tryLoadPixmapData(
                                         SnapCache::localPath(QString::fromStdString(
                                                 n.get_list_archive().front().get_archive_image_url())),
                                         archive);
                         }
                     });
    setRate(control, east.uid, kPerSecond);
    const double bareCpu = runFor(seconds, report, "bare receiver", [] { return 0; }, nullptr);
    setRate(control, east.uid, 0);
    KelvaneTest::settle(control);

    report.info("notices taken by the page", double(pageTaken), "");
    report.info("notices taken by the bare receiver", double(bareTaken), "");
    report.versus("GUI time per notice", pageTaken ? pageCpu / pageTaken : 0, bareTaken ? bareCpu / bareTaken : 0,
                  "ms", 4.0);
    report.below("longest GUI-thread stall", stall.longestGapMs(), "ms", 16);
    // What of it the GUI thread spent on the CPU: the rest is the thread
    // waiting for a core on a loaded machine.
    report.info("the GUI thread's own CPU in the longest stall", stall.longestGapCpuMs(), "ms");
    report.info("statistics counted on the page", double(counted), "");
    // The panel reads the server's totals every 30 s and counts live
    // snapshots between: after the last answer the two agree.
    report.info("statistics less the notices taken", double(counted - pageTaken), "");
    return program.finish();
}

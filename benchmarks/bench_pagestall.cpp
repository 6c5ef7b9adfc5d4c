// The pages that talk to the server through ClientRequest, on a slow
// server: every simulator answer is delayed by 300 ms (fault injection on
// every request class), and each page is opened and used through its
// widgets and object names as an operator would: the statistics tab
// (BasicChart), the face library page (AIPersonManage), the server
// management page (ServerManageWidget) and the over-temperature processing
// dialog (OverTemperatureProcessDialog). A 1 ms timer ticks on the GUI
// thread meanwhile; the longest gap between two ticks is the page's
// longest stall. A page that waits on the network stalls at least 300 ms.
// `--delay MS` changes the delay.

#include "alarm/process/overtemperatureprocessdialog.h"
#include "ai/aipersonmanage.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/widgets/zntreeview.h"
#include "shell/pageapi/alarmprocessing.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/video/videosubwin.h"
#include "ai/library/libtreeview.h"
#include "server/servermanagewidget.h"
#include "sim/handlers/alarm.h"
#include "sim/simfaults.h"
#include "sim/store/simstore.h"
#include "statistics/basicchart.h"
#include "statistics/services/statisticsqueryservice.h"
#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QStandardItem>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <cstdio>
#include <ctime>
#include <cstring>
#include <functional>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

// Signs in to a simulator, slows its answers and drives four pages one after another, measuring
// the longest time the GUI thread went without turning its event loop. Each use function is one
// scenario: it builds its page, names its actions with step() and waits for the page's requests to
// end between them. measure() runs a scenario under a stall meter and returns a PageRun; main
// reports these once all four have run. Login and a warm-up chart come before the delay is
// switched on, so neither is charged to a page.
constexpr double kStallTargetMs = 50;
constexpr int kWaitLimitMs = 30000;

// Labels what follows, up to the next call. The meter gives back the label of its longest gap,
// which main prints, so a call belongs before the action it names.
void step(const char *name)
{
    bench::StallMeter::step(name);
}

// Runs the event loop until done() or the limit; false on the limit.
bool waitFor(const std::function<bool()> &done, int limitMs = kWaitLimitMs)
{
    QElapsedTimer wait;
    wait.start();
    // The loop turns at least once, as it would between two actions of an
    // operator, so a stall is one stretch without a turn, not a whole run.
    do {
        // Without WaitForMoreEvents this returns once nothing is pending, so the loop spins and
        // adds no sleep of its own to the gaps between ticks.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // The limit is tested before done(): a turn that ends past it gives false even if the
        // condition has just come true.
        if (wait.elapsed() > limitMs)
            return false;
    } while (!done());
    return true;
}

// No request of the page (or of anything it holds) still waits for its answer.
bool idle(QObject *page)
{
    int pending = ClientRequest::pendingCount(page);
    // Pending requests are asked for per object, so the page's own are added to those of every
    // object below it in the parent tree. Objects held without a parent are not seen.
    for (QObject *child : page->findChildren<QObject *>())
        pending += ClientRequest::pendingCount(child);
    return pending == 0;
}

// Since waitFor() turns the loop before it first asks, work that a click has only queued gets a
// turn to send its requests before idle() is consulted.
bool settle(QObject *page)
{
    return waitFor([page] { return idle(page); });
}

// The result of one scenario, kept until all have run. The name is a plain pointer and must
// outlive it, as a string literal does; the step is copied.
struct PageRun
{
    const char *name = "";
    double longestStallMs = 0;
    double stallCpuMs = 0;
    std::string stallStep;
    double tookMs = 0;
    bool completed = true;
};

// Each page is a local of use(), so its construction and its destruction both fall between start()
// and stop(). A scenario that gives up early still returns its figures, with completed false.
PageRun measure(const char *name, const std::function<bool()> &use)
{
    PageRun run;
    run.name = name;
    bench::StallMeter meter;
    const Clock::time_point start = Clock::now();
    meter.start();
    run.completed = use();
    meter.stop();
    run.longestStallMs = meter.longestGapMs();
    run.stallCpuMs = meter.longestGapCpuMs();
    run.stallStep = meter.longestGapStep();
    run.tookMs = msBetween(start, Clock::now());
    return run;
}

// --- the four pages

bool useStatistics()
{
    step("open: construct");
    BasicChart tab(nullptr, 1);
    tab.setServiceType(1);
    step("open: show, first search");
    tab.resize(1400, 900);
    tab.show();
    StatisticsQueryService *service = tab.queryService();
    auto quiet = [&] { return !service->searching() && !service->drilling() && idle(&tab); };
    // Quiet alone could hold before the first search has begun, so the bars must have arrived as
    // well.
    if (!waitFor([&] { return !tab.barDataList.isEmpty() && quiet(); }))
        return false;
    for (const char *button : {"pushButtonDay", "pushButtonMonth", "pushButtonDay"}) {
        step(button);
        tab.findChild<QPushButton *>(QLatin1String(button))->click();
        QApplication::processEvents();
        if (!waitFor(quiet))
            return false;
    }
    // The mouse resting on other bars: their drill-downs.
    for (int i = 1; i < tab.barDataList.size() && i < 4; ++i) {
        step("drill-down of a hovered bar");
        // A copy, so that the name stays intact if the list is refilled while the signal is
        // handled.
        QString bar = tab.barDataList.at(i).first;
        Q_EMIT tab.barSetChanged(bar);
        if (!waitFor(quiet))
            return false;
    }
    for (const char *button : {"pushButtonAsc", "pushButtonDesc"}) {
        step(button);
        tab.findChild<QPushButton *>(QLatin1String(button))->click();
        if (!waitFor(quiet))
            return false;
    }
    // An idle page may still have received nothing, so the run counts as completed only if there
    // are line data.
    return !tab.lineDataList.isEmpty();
}

bool useFaceLibrary()
{
    step("open: construct");
    AIPersonManage page;
    step("open: show, first page");
    page.resize(1336, 842);
    page.show();
    if (!waitFor([&] { return !page.pagePersons().empty(); }))
        return false;
    QVector<NODE> nodes;
    page.libTree()->getTreeView()->getAllItemData(nodes);
    for (const NODE &n : nodes) {
        // Picks the first node with a positive id whose name differs from the first node's. If
        // none qualifies, nothing is clicked and the run goes on.
        if (n.id > 0 && n.name != nodes.first().name) {
            step("library clicked");
            page.libTree()->treeItemClicked(n);
            break;
        }
    }
    if (!settle(&page))
        return false;
    step("page 1 of 20");
    page.slotGoToPage(1, 20);
    if (!settle(&page))
        return false;
    // A button that is not found skips its step and does not fail the run.
    if (auto *cards = page.findChild<QPushButton *>(QStringLiteral("marginPushButton"))) {
        step("card mode");
        cards->click();
        if (!settle(&page))
            return false;
    }
    if (auto *list = page.findChild<QPushButton *>(QStringLiteral("listPushButton"))) {
        step("list mode");
        list->click();
        if (!settle(&page))
            return false;
    }
    return true;
}

bool useServerPage()
{
    step("open: construct");
    ServerManageWidget page;
    step("open: show, tree, first server");
    page.setTimerPeriods(0, 3600000, 3600000);
    page.resize(1400, 800);
    page.show();
    if (!waitFor([&] { return !page.currentServerUid().isEmpty() && idle(&page); }))
        return false;
    // central-1 has to stay last: the tabs are then shown for it, and the final check expects it
    // to be the current server.
    for (const char *uid : {"mdu-1", "iau-1", "cu-1", "central-1"}) {
        QStandardItem *item = page.itemOfServer(QLatin1String(uid));
        if (!item)
            return false;
        step(uid);
        page.slotServTreeItemClicked(item->index());
        if (!settle(&page))
            return false;
    }
    // The central server's users and devices, then a refresh.
    for (int tab : {1, 2, 0}) {
        // Tab 0 comes last, so the refresh below runs on the performance tab.
        step(tab == 1 ? "users tab" : tab == 2 ? "devices tab" : "performance tab");
        page.showTabChanged(tab);
        if (!settle(&page))
            return false;
    }
    step("refresh");
    page.findChild<QPushButton *>(QStringLiteral("pushButtonRefresh"))->click();
    if (!settle(&page))
        return false;
    // The timer's rebuild of the tree.
    step("tree rebuilt");
    page.slotUpdateServerTree();
    // The rebuild must also keep the selected server, not only finish.
    return settle(&page) && page.currentServerUid() == QLatin1String("central-1");
}

bool useOverTemperatureDialog(SimFixture &fixture)
{
    step("open: construct");
    OverTemperatureProcessDialog dialog(nullptr);
    step("open: alarms queued");
    std::vector<TelvarAlarmMessage> alarms(3);
    // Each alarm is filled in through a pointer from within runStore(), and the next loop reads
    // it, so this needs runStore() to have run the function before it returns.
    for (TelvarAlarmMessage &a : alarms)
        fixture.sim().runStore([&](SimStore &store) { simRaiseAlarm(store, 3, &a); });
    for (const TelvarAlarmMessage &a : alarms)
        dialog.addAlarm(ProcessAlarmItem(3, QVariant::fromValue(a)), false);
    // The dialog is not shown from here; queueing the alarms has to bring it up. settle() is asked
    // only once it is visible.
    if (!waitFor([&] { return dialog.isVisible(); }) || !settle(&dialog))
        return false;
    auto *next = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonNextAlarm"));
    for (int i = 0; i < 2 && next; ++i) {
        step("next alarm");
        next->click();
        if (!settle(&dialog))
            return false;
    }
    if (auto *note = dialog.findChild<QTextEdit *>(QStringLiteral("textEditNote")))
        note->setPlainText(QStringLiteral("checked at the gate"));
    if (auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))) {
        step("confirm");
        confirm->click();
        if (!settle(&dialog))
            return false;
    }
    if (auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))) {
        step("cancel");
        cancel->click();
    }
    return settle(&dialog);
}

} // namespace

int main(int argc, char **argv)
{
    AllocatorTuning::keepFreedMemory();
    // Has to be set before QApplication is constructed, which is when the platform plugin is
    // chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the client at start-up.
    VideoSubWin::loadDecodersInBackground();
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    int delayMs = 300;
    // A value must follow the option: "--delay" as the last argument is ignored. The last of
    // several wins, and atoi() turns a text that is not a number into 0.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--delay") == 0)
            delayMs = std::atoi(argv[i + 1]);
    const Clock::time_point runStart = Clock::now();
    std::printf("kelvane-pagestall-bench: every answer of the simulator %d ms late\n", delayMs);

    SimFixture fixture(QStringLiteral("demo"), true);
    if (!fixture.start()) {
        std::fprintf(stderr, "kelvane-pagestall-bench: the simulator did not start: %s\n", qPrintable(fixture.error()));
        return 2;
    }
    Report report;
    report.section("setup: sign in, warm up, slow server");
    if (!DaxClient::instance()->login(QStringLiteral("127.0.0.1"), fixture.port(), QStringLiteral("admin"),
                                      fixture.password(QStringLiteral("admin")), 0)) {
        std::fprintf(stderr, "kelvane-pagestall-bench: login failed\n");
        return 2;
    }
    {
        // Qt's first window, fonts and chart: not a page's cost.
        BasicChart warm(nullptr, 1);
        warm.resize(1400, 900);
        warm.show();
        // The result is ignored: if the warm-up does not end within 10 s, the measurements go
        // ahead all the same.
        waitFor([&] { return !warm.barDataList.isEmpty() && idle(&warm); }, 10000);
    }
    fixture.sim().injectFault({"*", SimFault::Delay, delayMs, -1});
    report.info("answer delay", delayMs, "ms");

    const PageRun runs[] = {
            measure("statistics tab (BasicChart)", useStatistics),
            measure("face library page (AIPersonManage)", useFaceLibrary),
            measure("server management page (ServerManageWidget)", useServerPage),
            measure("over-temperature processing dialog (OverTemperatureProcessDialog)",
                    [&] { return useOverTemperatureDialog(fixture); }),
    };
    int section = 1;
    for (const PageRun &run : runs) {
        const std::string title = std::to_string(section++) + ". " + run.name;
        report.section(title.c_str());
        // An unfinished run is recorded as a failure, and its figures are still printed.
        if (!run.completed)
            report.fail("opened and used within the time limit");
        report.info("opened and used in", run.tookMs, "ms");
        report.below("longest GUI-thread stall", run.longestStallMs, "ms", kStallTargetMs);
        report.info("of which the GUI thread's own CPU time", run.stallCpuMs, "ms");
        std::printf("  %-56s %s\n", "longest stall during", run.stallStep.c_str());
    }
    // Cleared before logout(), so that the delay no longer applies to it; the simulator is stopped
    // only after the client has logged out.
    fixture.sim().clearFaults();
    DaxClient::instance()->logout();
    fixture.stop();
    return report.finish(msBetween(runStart, Clock::now()));
}

// The person library page and the alarm processing dialog with every answer
// of the simulator 300 ms late: the GUI thread's longest stall (the largest
// gap between two ticks of a 1 ms timer) over each step of opening and using
// them. The first page of the process also loads styles and fonts; it is
// shown for information, a second one is measured.

#include "ai/aipersonmanage.h"
#include "ai/library/libtreeview.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/zntreeview.h"
#include "sim/simfaults.h"
#include "tests/alarm/alarmtesthelpers.h"
#include "tests/support/simfixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <functional>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
// Well under the delay of an answer: a step that waits for even one answer on the GUI thread shows
// a gap of about 300 ms and misses the target.
constexpr double kStallTargetMs = 50;

constexpr int kDelayMs = 300;
} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the QApplication is made, as Qt picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the client at start-up.
    VideoSubWin::loadDecodersInBackground();
    // Points the standard paths at Qt's test locations, away from the user's own settings and
    // data.
    QStandardPaths::setTestModeEnabled(true);
    // Keeps the printing of debug and info messages out of the measured gaps.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    SimFixture fixture(QStringLiteral("demo"), false);
    if (!fixture.start())
        return 2;
    if (!DaxClient::instance()->login(QStringLiteral("127.0.0.1"), fixture.port(), QStringLiteral("admin"),
                                      fixture.password(QStringLiteral("admin")), 0))
        return 2;
    const Clock::time_point runStart = Clock::now();
    std::printf("kelvane-personsstall-bench: every answer %d ms late\n", kDelayMs);
    // Set after the login, which is therefore not delayed itself.
    fixture.sim().injectFault({"*", SimFault::Delay, kDelayMs, -1});
    Report report;

    // These four are shared by the pulse and step(). Both run on the GUI thread, so no lock is
    // needed.
    double longest = 0;
    double longestCpu = 0;
    double lastCpu = bench::threadCpuMs();
    Clock::time_point last = Clock::now();
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    // The timer fires when the event loop gets to run, so a blocked thread shows as one long gap:
    // ticks at 10 ms and 75 ms give 65. The CPU time used in the same gap is kept with it.
    QObject::connect(&pulse, &QTimer::timeout, &app, [&] {
        const Clock::time_point now = Clock::now();
        const double cpu = bench::threadCpuMs();
        if (msBetween(last, now) > longest) {
            longest = msBetween(last, now);
            longestCpu = cpu - lastCpu;
        }
        last = now;
        lastCpu = cpu;
    });
    pulse.start(1);
    // Runs act, then serves events until done holds or 30 s have passed, and reports the longest
    // gap seen on the way. A step that does not end is recorded as a failure and the next one
    // still runs.
    auto step = [&](const char *name, const std::function<void()> &act, const std::function<bool()> &done,
                    bool target = true) {
        // The gap is counted from here, just before act, so work between two steps is not charged
        // to the next one.
        last = Clock::now();
        lastCpu = bench::threadCpuMs();
        longest = 0;
        longestCpu = 0;
        const Clock::time_point t0 = Clock::now();
        act();
        QElapsedTimer wait;
        wait.start();
        while (!done() && wait.elapsed() < 30000)
            app.processEvents(QEventLoop::AllEvents, 1);
        // Gives the pulse a chance to tick once more and record the gap that ends with the step.
        // When done holds right after act, the loop above serves no events and this is the one
        // place the step's stall is seen.
        app.processEvents();
        const bool ended = done();
        if (!ended)
            report.fail(std::string(name) + ": did not end");
        if (target)
            report.below(name, longest, "ms", kStallTargetMs);
        else
            report.info(name, longest, "ms");
        // Close to the stall, this means the thread was computing; far below it, the thread was
        // waiting or had no processor.
        report.info("  of which the GUI thread's own CPU time", longestCpu, "ms");
        report.info("  the step took", msBetween(t0, Clock::now()), "ms");
    };

    AIPersonManage *page = nullptr;
    // Looks the node up in the tree and passes it on as a click would. An id the tree does not
    // hold does nothing. page is captured by reference, so the page has to exist when this is
    // called.
    auto select = [&](int id) {
        QVector<NODE> nodes;
        page->libTree()->getTreeView()->getAllItemData(nodes);
        for (const NODE &n : nodes)
            if (n.id == id)
                page->libTree()->treeItemClicked(n);
    };
    report.section("1. person library page (longest GUI-thread stall per step)");
    step("open the first page of the process", [&] {
        page = new AIPersonManage;
        page->resize(1336, 842);
        page->show();
    }, [&] { return !page->pagePersons().empty() && !page->isLoading(); }, false);
    step("select a library", [&] { select(6); }, [&] { return !page->isLoading(); });
    // Done when there is a card for each person of the page, not merely when loading ends.
    step("card mode, every picture", [&] { page->findChild<QPushButton *>(QStringLiteral("marginPushButton"))->click(); },
         [&] { return !page->isLoading() && page->cards().size() >= int(page->pagePersons().size()); });
    step("list mode", [&] { page->findChild<QPushButton *>(QStringLiteral("listPushButton"))->click(); },
         [&] { return !page->isLoading(); });
    step("page 2 of 10", [&] { page->slotGoToPage(2, 10); }, [&] { return !page->isLoading(); });
    step("filter by name", [&] {
        TelvarGetArchiveRequestMessage filter;
        filter.setArchiveName("a");
        page->slotStartFilterSearch(filter);
    }, [&] { return !page->isLoading(); });
    step("delete a library a strategy names (refused)", [&] {
        select(3);
        page->slotDeleteLib(3, 2, QString());
    }, [&] { return !page->isLoading(); });
    step("refresh the tree", [&] { page->slotRefreshList(); }, [&] { return !page->isLoading(); });
    // Deleted between two steps, so taking the page down is not part of either stall.
    delete page;
    step("open the page again", [&] {
        page = new AIPersonManage;
        page->resize(1336, 842);
        page->show();
    }, [&] { return !page->pagePersons().empty() && !page->isLoading(); });
    delete page;

    report.section("2. alarm processing dialog (longest GUI-thread stall per step)");
    // The alarms are raised without the delay, as they are preparation and not measured.
    fixture.sim().clearFaults();
    const TelvarAlarmMessage channel = alarmtest::raise(fixture, 3);
    const TelvarAlarmMessage compare = alarmtest::raise(fixture, 4);
    const TelvarAlarmMessage temperature = alarmtest::raise(fixture, 5);
    // The same delay as in the first part, back in place before the dialog exists, so its first
    // requests are late as well.
    fixture.sim().injectFault({"*", SimFault::Delay, 300, -1});
    OverTemperatureProcessDialog *made = nullptr;
    // The dialog is finished when the constructor returns, so done holds at once and the stall is
    // that of the construction.
    step("make the dialog", [&] { made = new OverTemperatureProcessDialog; }, [] { return true; });
    OverTemperatureProcessDialog &dialog = *made;
    // Waits for the picture as well as for the answers, so fetching and showing it belong to this
    // step.
    step("queue a temperature alarm, pictures", [&] {
        dialog.addAlarm(ProcessAlarmItem(5, QVariant::fromValue(temperature)), false);
    }, [&] { return !dialog.isWaiting() && dialog.findChild<Piclab *>(QStringLiteral("widgetSrc"))->hasPicture(); });
    step("queue a comparison and a channel alarm", [&] {
        dialog.addAlarm(ProcessAlarmItem(4, QVariant::fromValue(compare)), false);
        dialog.addAlarm(ProcessAlarmItem(3, QVariant::fromValue(channel)), false);
    }, [&] { return !dialog.isWaiting(); });
    // Three alarms are queued by now and a confirmed one leaves the queue, so the sizes waited for
    // in the confirming steps are 2, 1 and 0.
    step("confirm the temperature alarm", [&] {
        dialog.findChild<QLineEdit *>(QStringLiteral("lineEditTemerature"))->setText(QStringLiteral("37.5"));
        dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))->click();
    }, [&] { return !dialog.isWaiting() && dialog.queueSize() == 2; });
    step("next: the channel alarm", [&] {
        dialog.findChild<QPushButton *>(QStringLiteral("pushButtonNextAlarm"))->click();
    }, [&] { return !dialog.isWaiting(); });
    step("confirm the channel alarm", [&] {
        dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))->click();
    }, [&] { return !dialog.isWaiting() && dialog.queueSize() == 1; });
    step("confirm the comparison alarm", [&] {
        dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))->click();
    }, [&] { return !dialog.isWaiting() && dialog.queueSize() == 0; });
    // Lifted first, so the logout does not run under the delay.
    fixture.sim().clearFaults();
    DaxClient::instance()->logout();
    return report.finish(msBetween(runStart, Clock::now()));
}

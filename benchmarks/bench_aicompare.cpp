// The comparison record page against the demo: a page of 50 from Search to
// "TK_SearchFinished" with its pictures cold and then cached, the last page,
// an export without pictures of every record of a month, and one with the
// snapshots in the sheet of about 2,000 records; the GUI thread's longest
// stall (the largest gap between two ticks of a 1 ms timer) throughout.

#include "ai/compare/aicomparesearchwidget.h"
#include "ai/compare/compareexportjob.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "message/snapcomparemessages.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <functional>

using bench::Clock;
using bench::msBetween;

namespace {
// Applies to the last page as well as to the first page with an emptied picture folder.
constexpr double kColdTargetMs = 2000;
constexpr double kCachedTargetMs = 500;
constexpr double kNoPictureExportTargetMs = 10000;
constexpr double kPictureExportTargetMs = 60000;
constexpr double kStallTargetMs = 100;

// Runs the event loop until done or the limit; false at the limit.
bool runUntil(const std::function<bool()> &done, int limitMs)
{
    // The condition is tested before the first round and once more after the loop, so a result
    // that arrives in the last round still counts even if the limit has passed by then.
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}
} // namespace

// Two lambdas, searchPage and exportAll, carry the measurements. Both start an action, run the
// event loop until a signal sets a flag, and keep the ticker running only meanwhile. The phases
// share longestGap, so each phase's value has to be saved and zeroed before the next begins.
int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-aicompare-bench");
    program.header("comparison records of the demo: a page of 50, the last page, exports");
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return 2;
    bench::Report &report = program.report();

    double longestGap = 0;
    auto lastTick = Clock::now();
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    // The timer fires from the GUI thread's event loop, so work that blocks the loop delays the
    // next tick. If a handler holds the thread for 80 ms, the gap to that tick is at least about
    // 80 ms.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto t = Clock::now();
        longestGap = std::max(longestGap, msBetween(lastTick, t));
        lastTick = t;
    });

    AICompareSearchWidget page;
    page.resize(1600, 1000);
    page.show();
    QCoreApplication::processEvents();
    bool ended = false;
    bool endedOk = false;
    // One connection serves all searches; the flags keep the last outcome until searchPage clears
    // ended.
    QObject::connect(&page, &AICompareSearchWidget::searchEnded, [&](bool ok) {
        ended = true;
        endedOk = ok;
    });
    // The lists and the first search, as when the page shows.
    page.doAfterWidgetShow();
    if (!runUntil([&] { return ended; }, 60000))
        return program.fail("the first search did not end");
    const QDateTime now = QDateTime::currentDateTime();
    // This period holds for the page searches, the counting request and the first export. It is
    // narrowed only before the export with snapshots.
    page.slotCalendarChanged(now.addDays(-31), now);

    const auto searchPage = [&](int pageNo, double *ms) {
        // Cleared before the request, because the flag left by the previous search would end the
        // wait at once.
        ended = false;
        ticker.start(1);
        // Reset together with the ticker, so the idle time since the previous phase is not taken
        // for a stall.
        lastTick = Clock::now();
        const auto start = Clock::now();
        page.slotGoToPage(pageNo, 50);
        const bool done = runUntil([&] { return ended; }, 60000);
        *ms = msBetween(start, Clock::now());
        ticker.stop();
        // endedOk is read only after a search has ended within the limit, so a value left by an
        // earlier search is not used.
        return done && endedOk;
    };

    report.section("1. a page of 50, by library, a month");
    // Emptied for the first call only. The second asks for the same page with the folder as the
    // first call left it, and the difference between the two times is the effect of the cache.
    QDir(SnapCache::dir()).removeRecursively();
    double cold = 0, cached = 0, last = 0;
    if (!searchPage(1, &cold))
        return program.fail("the cold page failed");
    if (!searchPage(1, &cached))
        return program.fail("the cached page failed");
    int lastPage = 1;
    TelvarGetSnapCompareResultRequestMessage probe;
    // The request is built from the page's own conditions and its page size of 50, so that the
    // page count in the answer fits the pages shown. The call blocks the GUI thread, but the
    // ticker is stopped here and no stall is recorded.
    fillCompareRequest(page.conditions(), 1, 50, probe);
    TelvarGetSnapCompareResultResponseMessage counted;
    if (!DAXClientSnapManager::instance()->getSnapCompareResult(probe, counted))
        return program.fail("the records could not be counted");
    // With no records the answer may give 0 pages; the lower bound then asks for page 1.
    lastPage = std::max(1, counted.get_page_count());
    if (!searchPage(lastPage, &last))
        return program.fail("the last page failed");
    report.info("records in the month", double(counted.get_total_count()), "records");
    report.info("longest stall of the pages", longestGap, "ms");
    // Kept for the overall figure at the end, since the next line starts the count afresh for the
    // export.
    const double pagesGap = longestGap;
    longestGap = 0;
    report.below("page 1, pictures cold", cold, "ms", kColdTargetMs);
    report.below("page 1, pictures cached", cached, "ms", kCachedTargetMs);
    report.below("the last page", last, "ms", kColdTargetMs);

    QTemporaryDir dir;
    // The page's single job runs both exports, so this one connection to its finished signal is
    // enough.
    CompareExportJob *job = page.exportJob();
    bool finished = false;
    bool finishedOk = false;
    QObject::connect(job, &CompareExportJob::finished, [&](const QString &, bool ok, const QString &) {
        finished = true;
        finishedOk = ok;
    });
    // The counterpart of searchPage for exports: finished is cleared first, the limit is 300 s,
    // and success needs both an end in time and a good outcome. The files go into the temporary
    // folder.
    const auto exportAll = [&](ComparePictureMode mode, const QString &file, double *ms) {
        finished = false;
        ticker.start(1);
        lastTick = Clock::now();
        const auto start = Clock::now();
        job->start(page.conditions(), mode, dir.filePath(file));
        const bool done = runUntil([&] { return finished; }, 300000);
        *ms = msBetween(start, Clock::now());
        ticker.stop();
        return done && finishedOk;
    };

    report.section("2. exports");
    double plain = 0;
    if (!exportAll(ComparePictureMode::NoPixmap, QStringLiteral("all.xlsx"), &plain))
        return program.fail("the export without pictures failed");
    report.info("rows without pictures", double(job->total()), "rows");
    report.below("every record of the month, no pictures", plain, "ms", kNoPictureExportTargetMs);
    report.info("longest stall of that export", longestGap, "ms");
    const double plainGap = longestGap;
    longestGap = 0;
    // About 2,000 records, strangers too: the demo's cameras take about
    // 700 faces a day.
    page.findChild<QComboBox *>(QStringLiteral("comboBoxSearchType"))->setCurrentIndex(1);
    // 2000 / 700 days * 86,400 s is 246,857 s after truncation, so the period begins a little
    // under three days before now.
    page.slotCalendarChanged(now.addSecs(-qint64(2000.0 / 700.0 * 86400.0)), now);
    double pictures = 0;
    if (!exportAll(ComparePictureMode::SmallPixmap, QStringLiteral("pictures.xlsx"), &pictures))
        return program.fail("the export with snapshots failed");
    report.info("rows with snapshots", double(job->total()), "rows");
    report.info("snapshots failed", double(job->picturesFailed()), "pictures");
    report.below("the snapshots' export", pictures, "ms", kPictureExportTargetMs);
    report.info("longest stall of that export", longestGap, "ms");
    // By now longestGap covers just the second export, so the two saved values are needed to judge
    // the whole run.
    report.below("longest GUI-thread stall", std::max({pagesGap, plainGap, longestGap}), "ms", kStallTargetMs);
    return program.finish();
}

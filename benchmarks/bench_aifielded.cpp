// The attribute search against the demo's month of faces: the first 50
// cards from Search to "TK_SearchFinished", an export without pictures of
// every match, one with the face pictures (the throttle's stops and starts
// printed), the writer alone for 100,001 results (time, peak memory), and
// the GUI thread's longest stall (the largest gap between two ticks of a
// 1 ms timer) throughout.

#include "ai/fielded/categoricalpropertywriteexecl.h"
#include "ai/fielded/fieldedrecords.h"
#include "ai/fielded/formexportset.h"
#include "ai/fielded/formpersonfielded.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/snapfieldedmessages.h"
#include "sim/handlers/snap.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <atomic>
#include <functional>

using bench::Clock;
using bench::msBetween;

namespace {
// The targets of the first four are for one phase each; the stall target is for the longest stall
// of the search and both exports together.
constexpr double kCardsTargetMs = 2000;
constexpr double kPlainExportTargetMs = 10000;
constexpr double kPictureExportTargetMs = 90000;
constexpr double kWriterTargetMs = 15000;
constexpr double kStallTargetMs = 100;

// Runs the event loop in rounds until done() holds or the limit is reached. The condition is asked
// again at the end, so a result from the last round is not lost. A limit of 0 or less only asks
// once, without handling events.
bool runUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}
} // namespace

// The search and the two exports go through the page and are timed by measure(), which needs a
// running event loop. The writer is then called directly in this thread, with a second thread
// sampling memory. Its time is therefore not part of the stall figure.
int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-aifielded-bench");
    program.header("attribute search over the demo's month: 50 cards, exports, the writer for 100,001 results");
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return 2;
    bench::Report &report = program.report();

    // Each phase is one measure(), whose stall the meter keeps until the next.
    bench::StallMeter meter;
    // Times one phase from start() until done(). If start() returns false, the wait is skipped;
    // the time is still written and the meter still stopped, so the caller gets usable values in
    // either case.
    const auto measure = [&](const std::function<bool()> &start, const std::function<bool()> &done, int limit,
                             double *ms) {
        const auto begin = Clock::now();
        meter.start(begin);
        const bool ok = start() && runUntil(done, limit);
        *ms = msBetween(begin, Clock::now());
        meter.stop();
        return ok;
    };

    FormPersonFielded page;
    page.resize(1600, 1000);
    page.show();
    // Lets the events that showing the page has queued run before the device tree is read.
    QCoreApplication::processEvents();
    auto *tree = page.findChild<ZNTreeView *>(QStringLiteral("treeViewDevice"));
    QVector<NODE> all;
    tree->getAllItemData(all);
    // The nodes are read, marked and handed back, so the search covers every device in the tree.
    for (NODE &n : all)
        n.checked = true;
    tree->setChecked(all);
    page.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditBegin"))
            ->setDateTime(QDateTime::currentDateTime().addDays(-28));
    // -1 means that the search has not ended. A search without matches reports 0, which has to end
    // the wait as well, so the condition is total >= 0 and not total > 0.
    int total = -1;
    QObject::connect(&page, &FormPersonFielded::searchEnded, [&](int t) { total = t; });

    report.section("1. the first 50 cards of the month");
    double cards = 0;
    if (!measure([&] { page.findChild<QPushButton *>(QStringLiteral("pushButtonQuery"))->click(); return true; },
                 [&] { return total >= 0; }, 60000, &cards))
        return program.fail("the search did not end");
    report.info("matches", total, "faces");
    report.info("cards", page.cardCount(), "cards");
    report.below("Search to the cards shown", cards, "ms", kCardsTargetMs);
    report.info("longest stall of the search", meter.longestGapMs(), "ms");
    // Carries the maximum across the phases, because the meter starts afresh with each one.
    double stall = meter.longestGapMs();

    QTemporaryDir dir;
    report.section("2. exports of every match");
    // Runs one export through the dialog. mode is an index into the two radio buttons, so 0 (no
    // pictures) and 1 (small pictures) are the valid values. The dialog is passed back through
    // used, so the caller can read its counters afterwards.
    const auto exportAll = [&](int mode, const QString &file, double *ms, FormExportSet **used) {
        page.findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
        // The pointer is tested before isVisible() because the page may have no dialog yet.
        // Opening it happens before measure() and is not timed.
        if (!runUntil([&] { return page.exportDialog() && page.exportDialog()->isVisible(); }, 5000))
            return false;
        FormExportSet *dialog = page.exportDialog();
        *used = dialog;
        // The file name is captured by value, since the chooser stays with the dialog after this
        // call returns and the parameter does not. The folder is captured by reference and lives
        // until main ends.
        dialog->setPathChooser([&dir, file](const QString &) { return dir.filePath(file); });
        static const char *const radios[] = {"radioButtonNoPixmap", "radioButtonSmallPixmap"};
        dialog->findChild<QRadioButton *>(QLatin1String(radios[mode]))->click();
        bool finished = false, written = false;
        // The handler writes to locals of this call. It is disconnected before returning;
        // otherwise the next export from the same dialog would write to variables that no longer
        // exist.
        const auto c = QObject::connect(dialog, &FormExportSet::exportFinished, [&](bool ok) {
            finished = true;
            written = ok;
        });
        const bool ok = measure([&] { dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK"))->click(); return true; },
                                [&] { return finished; }, 300000, ms);
        QObject::disconnect(c);
        // ok says that the export ended in time, written that it succeeded; both are needed.
        return ok && written;
    };
    FormExportSet *dialog = nullptr;
    double plain = 0;
    if (!exportAll(0, QStringLiteral("plain.xlsx"), &plain, &dialog))
        return program.fail("the export without pictures failed");
    report.info("rows", dialog->expectedTotal(), "rows");
    report.below("without pictures", plain, "ms", kPlainExportTargetMs);
    report.info("longest stall of that export", meter.longestGapMs(), "ms");
    stall = std::max(stall, meter.longestGapMs());
    // Changed between the exports, so it affects the one with face pictures and leaves the earlier
    // figures alone.
    simsnap::setFieldedPushPace(0);
    double pictures = 0;
    if (!exportAll(1, QStringLiteral("faces.xlsx"), &pictures, &dialog))
        return program.fail("the export with face pictures failed");
    report.info("rows", dialog->expectedTotal(), "rows");
    report.info("servers asked to stop", dialog->noticeStops(), "times");
    report.info("servers asked to start", dialog->noticeStarts(), "times");
    report.below("with the face pictures", pictures, "ms", kPictureExportTargetMs);
    report.info("longest stall of that export", meter.longestGapMs(), "ms");
    stall = std::max(stall, meter.longestGapMs());

    report.section("3. the writer alone, 100,001 results");
    // The rows are prepared before the clock starts, so the time is that of the writer alone. The
    // count is one more than 100,000, and the results are reported as two files.
    QVector<QStringList> rows;
    rows.reserve(100001);
    ST_MSGQueryCategoricalPropertyFaceNotify r;
    r.snapTime = "2026-03-01 08:00:00";
    r.similarity = 91;
    r.massFraction = 0.7f;
    r.confidence = 0.8f;
    r.faceWidth = 120;
    r.faceHeight = 150;
    r.ipd = 50.4f;
    r.driftAngle = r.elevationAngle = r.rollAngle = 10.0f;
    // The texts are built once. Qt's lists are implicitly shared, so appending the same row
    // 100,001 times adds references to one set of strings and little memory.
    const QStringList row = fieldedExportRow(fieldedPanelTexts(r, QStringLiteral("Gate Entrance"), QStringLiteral("36.5")),
                                             1, dir.filePath(QStringLiteral("pic/snaps/scene_0001_f0.jpg")));
    for (int i = 0; i < 100001; ++i)
        rows << row;
    // Read after the rows exist, so the peak reported later is the growth during the writing and
    // does not include them.
    const double before = bench::residentMiB();
    // Both values cross threads: the sampler raises peak while this thread writes the files, and
    // this thread clears writing to stop it.
    std::atomic<double> peak{before};
    std::atomic<bool> writing{true};
    QThread sampler;
    // The signal is emitted in the new thread and the lambda has no receiver object, so the loop
    // runs there and not in the GUI thread. The thread reaches its own event loop only after
    // writing turns false.
    QObject::connect(&sampler, &QThread::started, [&] {
        while (writing) {
            // Nothing else stores to peak once the sampler runs, so reading and storing in two
            // steps loses no value. A peak shorter than the 20 ms pause can be missed.
            peak = std::max(peak.load(), bench::residentMiB());
            QThread::msleep(20);
        }
    });
    sampler.start();
    CategoricalPropertyWriteExecl writer;
    writer.setFilePath(dir.filePath(QStringLiteral("big.xlsx")));
    writer.setHeader(fieldedExportHeader(1));
    // Moved, so no second list is held during the writing; rows is not used again.
    writer.setDataList(std::move(rows));
    writer.setPicMode(1);
    bool saved = false;
    // saved stays false unless the writer signals success, so a writer that never reports is
    // treated as failed. The value is read after the direct call below has returned.
    QObject::connect(&writer, &CategoricalPropertyWriteExecl::signal_complete, [&](bool ok) { saved = ok; });
    const auto start = Clock::now();
    writer.slot_doLongTimeWork();
    const double written = msBetween(start, Clock::now());
    // Has to come before wait(): while writing is true the sampler's loop does not end, and quit()
    // alone could not stop it.
    writing = false;
    sampler.quit();
    sampler.wait();
    if (!saved)
        return program.fail("the writer did not save both files");
    report.below("100,001 results in two files", written, "ms", kWriterTargetMs);
    report.info("peak memory above the start", peak.load() - before, "MiB");
    report.below("longest GUI-thread stall", stall, "ms", kStallTargetMs);
    return program.finish();
}

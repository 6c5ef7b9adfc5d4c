// Real-time plate recognition and the plate search export under load: the
// simulator reads 50 plates a second for 60 s into page 25 (rows added per
// second, the time from a notice's arrival to its row, 99th percentile,
// resident memory at the start and the end, the GUI thread's longest
// stall), then page 28 exports 5,000 matches with their plate pictures (the
// time and the longest stall). --reduced: 10 s and 1,000 matches.

#include "benchmarks/benchsupport.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/widgets/zntableview.h"
#include "message/alarmmessages.h"
#include "message/platemessages.h"
#include "plate/aisearchwidget.h"
#include "plate/licenseplaterecognition.h"
#include "sim/handlers/plate.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simserver.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cstring>

using bench::Clock;
using bench::msBetween;

namespace {
constexpr int kRate = 50;
constexpr double kLatencyTargetMs = 500;
constexpr double kLiveStallTargetMs = 16;
constexpr double kExportTargetS = 60;
constexpr double kExportStallTargetMs = 100;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// Runs the event loop until done() holds or ms have passed. It does not tell which of the two
// happened, so a caller that cares tests its own flag afterwards. A condition that already holds
// returns without processing events.
void waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-platelive-bench");
    bool reduced = false;
    for (int i = 1; i < argc; ++i)
        reduced |= std::strcmp(argv[i], "--reduced") == 0;
    const int seconds = reduced ? 10 : 60;
    const int matches = reduced ? 1000 : 5000;
    program.header("%d plates/s for %d s into page 25; an export of %d plates from page 28", kRate, seconds, matches);
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return 2;
    bench::Report &report = program.report();
    // Sets the simulator's rate and returns whether it was accepted. ok is read right after run,
    // so the lambda must have finished by then.
    const auto rate = [&](int value) {
        bool ok = false;
        program.fixture().sim().run([&](SimServer &server) { ok = simplate::setLivePlateRate(server, value); });
        return ok;
    };
    // Live plates are stopped before the page exists, so the memory and latency figures start from
    // a quiet state.
    rate(0);

    // 1. Live plates into page 25.
    report.section("1. live plates into page 25");
    {
        // The page lives in a block of its own and is destroyed before the export is measured.
        LicensePlateRecognition page;
        page.resize(1600, 1000);
        page.show();
        page.doAfterWidgetShow();
        bool serversKnown = false;
        DAXClientAIAlarmManager::instance()->whenIAUServersKnown(&page, [&] { serversKnown = true; });
        waitFor([&] { return serversKnown; }, 10000);
        // Arrival time by snapshot id. An entry goes in with the notice and comes out with its
        // row, so what remains at the end are notices without a row.
        QHash<qint64, Clock::time_point> arrived;
        std::vector<double> latencies;
        const auto c1 = QObject::connect(DAXClientAILiveManager::instance(), &DAXClientAILiveManager::signalCompareNotifyReceived,
                                         [&](const TelvarCompareNotifyMessageList &list, int) {
                                             // One time is taken for the whole list, so all
                                             // notices that came together count from the same
                                             // moment.
                                             const auto now = Clock::now();
                                             for (const auto &n : list)
                                                 arrived.insert(n.get_snap_id(), now);
                                         });
        int rows = 0;
        const auto c2 = QObject::connect(&page, &LicensePlateRecognition::rowAdded, [&](int) {
            ++rows;
            // The id is read from the top left cell, so this holds only while new rows go in at
            // the top with the snapshot id in column 0. Text that is no number gives 0.
            const qint64 id = page.table()->getTableData(0, 0).text.toLongLong();
            const auto it = arrived.find(id);
            // A row without a recorded notice counts as a row but adds no latency. Erasing the
            // entry keeps a row from being measured twice and the map from growing into the memory
            // figure.
            if (it != arrived.end()) {
                latencies.push_back(msBetween(it.value(), Clock::now()));
                arrived.erase(it);
            }
        });
        const double memoryStart = bench::residentMiB();
        bench::StallMeter stalls;
        stalls.start();
        if (!rate(kRate))
            return program.fail("the rate was refused");
        const auto start = Clock::now();
        // The condition ends the wait; the extra second in the limit only keeps the limit from
        // cutting it short.
        waitFor([&] { return msBetween(start, Clock::now()) >= seconds * 1000.0; }, seconds * 1000 + 1000);
        // The plates have to stop first, or new ones could keep the count of pending downloads
        // above zero.
        rate(0);
        // The downloads under way end.
        waitFor([&] { return page.pendingDownloads() == 0; }, 10000);
        stalls.stop();
        // Both slots refer to locals declared after page, which are destroyed before it, so they
        // are disconnected here.
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        const double memoryEnd = bench::residentMiB();
        std::sort(latencies.begin(), latencies.end());
        // With 3,000 sorted latencies the index is 2970, leaving 29 larger ones. With none at all,
        // 1e9 makes the target fail where an index would read past the end.
        const double p99 = latencies.empty() ? 1e9 : latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
        // Rows that arrive while the downloads drain are counted too, but the divisor stays the
        // nominal time: 3,000 rows over 60 s give 50.
        report.info("rows added per second", double(rows) / seconds, "rows/s");
        report.info("rows kept", double(page.table()->getRowCount()), "rows");
        report.below("notice to row, 99th percentile", p99, "ms", kLatencyTargetMs);
        report.info("resident memory at the start", memoryStart, "MiB");
        report.info("resident memory at the end", memoryEnd, "MiB");
        report.below("memory growth", memoryEnd - memoryStart, "MiB", 50);
        report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kLiveStallTargetMs);
    }

    // 2. The export of the matches of one plate text.
    report.section("2. the plate search export");
    std::vector<std::string> cameras;
    program.fixture().sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimStructSnap>(simcollection::kStructSnap);
        const SimStructSnap *model = table.findFirst([](const SimStructSnap &s) { return s.get_info().get_image_type() == 3; });
        if (!model)
            return;
        // The list also serves as the sign of success: it stays empty when there was no snapshot
        // to copy.
        cameras.push_back(model->get_info().get_channel_uid());
        const QDateTime now = QDateTime::currentDateTime();
        store.transaction([&] {
            for (int n = 0; n < matches; ++n) {
                SimStructSnap s = *model;
                s.id = telvar::kUnsetInt;
                // Without this every copy would point at the model's own pictures.
                s.info.card_url.clear();
                s.info.scene_url.clear();
                // n = 42 gives BX-00042. The prefix is the text searched for below, so the two
                // must change together.
                s.info.vehicle.plate = QStringLiteral("BX-%1").arg(n, 5, 10, QLatin1Char('0')).toStdString();
                // At 30 s apart, 5,000 copies reach back 149,970 s, about 41.7 hours, well inside
                // the 28 days the search covers.
                s.info.snap_time = now.addSecs(-qint64(n) * 30).toString(QLatin1String(kTimeFormat)).toStdString();
                table.insert(s);
            }
        });
    });
    if (cameras.empty())
        return program.fail("no plate snapshot to copy");
    AiSearchWidget search;
    search.resize(1600, 1000);
    search.show();
    QCoreApplication::processEvents();
    search.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))
            ->setDateTime(QDateTime::currentDateTime().addDays(-28));
    search.findChild<QLineEdit *>(QStringLiteral("lineEditName"))->setText(QStringLiteral("BX-"));
    bool filled = false;
    const auto c3 = QObject::connect(&search, &AiSearchWidget::pageFilled, [&] { filled = true; });
    bool known = false;
    // The query is sent only after this wait for the analysis servers, which gives up after 10 s.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(&search, [&] { known = true; });
    waitFor([&] { return known; }, 10000);
    search.slotFuzzyQuery();
    waitFor([&] { return filled; }, 60000);
    QObject::disconnect(c3);
    // Only one page is filled, but the total spans all pages. More than matches is accepted, as
    // other plates may contain the text; fewer would make the export too small to compare.
    if (!filled || search.totalCount() < matches)
        return program.fail("the search did not find the matches");
    report.info("matches", double(search.totalCount()), "rows");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plates.xlsx"));
    // Supplies the path in place of a file dialog, which would wait for a user while the clock
    // runs.
    search.setExportFileChooser([&](const QString &) { return path; });
    // Two flags, because a failed export also ends: ended stops the wait at once, and ok stays
    // false after both a failure and a timeout.
    bool ended = false, ok = false;
    const auto c4 = QObject::connect(&search, &AiSearchWidget::exportEnded, [&](bool written, const QString &) {
        ended = true;
        ok = written;
    });
    bench::StallMeter stalls;
    stalls.start();
    const auto start = Clock::now();
    search.slot_ExportLicensePlateInfo(true);
    waitFor([&] { return ended; }, 600000);
    // The time is taken before the result is checked and runs until exportEnded, so it includes
    // getting the pictures and writing the file.
    const double s = msBetween(start, Clock::now()) / 1000.0;
    stalls.stop();
    QObject::disconnect(c4);
    if (!ok)
        return program.fail("the export failed");
    report.info("rows written", double(search.exportRecordCount()), "rows");
    report.below("export with plate pictures", s, "s", kExportTargetS);
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kExportStallTargetMs);
    return program.finish();
}

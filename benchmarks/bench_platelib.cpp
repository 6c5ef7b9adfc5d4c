// The platform plate list with a library of 20,000 plates: the time from
// asking a page until its rows show, for the first and the last page; the
// export of every plate of the library and the import of a 5,000-row
// workbook; and the GUI thread's longest stall in each (the largest gap
// between two ticks of a 1 ms timer).

#include "benchmarks/benchsupport.h"
#include "clientlib/ai/daxclientaiplatemanager.h"
#include "clientlib/widgets/zntableview.h"
#include "plate/lib/licenseplatelib.h"
#include "plate/lib/licenseplatelibtrreview.h"
#include "plate/lib/platesheets.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"

#include <QtCore/QTemporaryDir>
#include "sim/records/aipersonrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

using bench::Clock;
using bench::msBetween;

namespace {
// Keep this a multiple of 50: the last page is computed as kPlates / 50, and with 20,010 plates
// that would still give 400 although ten plates would lie on page 401.
constexpr int kPlates = 20000;
constexpr int kLibrary = 115; // "Unpaid fees", a leaf of the demo
constexpr double kPageTargetMs = 200;
constexpr double kStallTargetMs = 50;
constexpr int kImportRows = 5000;
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-platelib-bench");
    program.header("the platform plate list with %d plates in one library", kPlates);
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return 2;
    bench::Report &report = program.report();

    bool stored = true;
    const auto seedStart = Clock::now();
    program.fixture().sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        stored = store.transaction([&] {
            for (int n = 0; n < kPlates; ++n) {
                SimAiPerson row;
                TelvarArchive &a = row.person;
                // The number is padded to six digits, so n = 42 gives BN-000042. Each plate is
                // distinct, and text order equals number order.
                a.name = QStringLiteral("BN-%1").arg(n, 6, 10, QLatin1Char('0')).toStdString();
                a.certificate_no = a.name;
                a.certificate_type = 4;
                a.archive_group_id = kLibrary;
                a.valid_time_begin = a.valid_time_end = "1970-01-01 00:00:00";
                // Odd rows get a text and even rows none, so pages and the export meet both filled
                // and empty cells.
                a.address = n % 2 ? "Night shift" : "";
                table.insert(row);
            }
        });
    });
    if (!stored)
        return program.fail("the plates could not be stored");
    report.section("setup:");
    report.info("plates stored", double(kPlates), "rows");
    report.info("storing them", msBetween(seedStart, Clock::now()) / 1000.0, "s");

    LicensePlateLib page;
    page.resize(1400, 900);
    page.show();
    bench::StallMeter stalls;
    // Runs ask and returns the milliseconds until the next platesLoaded, or -1 after 60 s without
    // one. It connects before asking, so a load that ends inside ask is not missed. The signal's
    // bool is ignored, which is why the row count is checked separately later.
    const auto waitLoaded = [&](const std::function<void()> &ask) {
        bool done = false;
        const auto c = QObject::connect(&page, &LicensePlateLib::platesLoaded, [&](bool) { done = true; });
        const auto start = Clock::now();
        ask();
        QElapsedTimer limit;
        limit.start();
        while (!done && limit.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(c);
        return done ? msBetween(start, Clock::now()) : -1.0;
    };
    // The tree's first build selects the first library and loads it.
    if (waitLoaded([] {}) < 0)
        return program.fail("the page did not load");
    const QString key = page.tree()->getLibCode(kLibrary);
    if (key.isEmpty())
        return program.fail("the library is not in the tree");

    report.section("1. pages of 50");
    stalls.start();
    const double first = waitLoaded([&] { page.tree()->selectKey(key); });
    // 20,000 / 50 asks for page 400.
    const double last = waitLoaded([&] { page.slotGoToPage(kPlates / 50, 50); });
    stalls.stop();
    auto *table = page.findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    // A negative time means a timeout. The table now holds the page loaded last, so the row count
    // checks that page and not the first.
    if (first < 0 || last < 0 || !table || table->getRowCount() != 50)
        return program.fail("a page did not show its 50 plates");
    report.below("first page shown", first, "ms", kPageTargetMs);
    report.below("last page shown", last, "ms", kPageTargetMs);
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kStallTargetMs);

    // The directory and the workbooks in it are removed when this object goes out of scope, so it
    // has to outlive both the export and the import.
    QTemporaryDir dir;
    report.section("2. export of every plate of the library");
    const QString exported = dir.filePath(QStringLiteral("export.xlsx"));
    bool exportOk = false;
    // exportOk stays false until the signal says otherwise, so a timeout and a reported failure
    // both end at the same check below.
    const auto exportConnection = QObject::connect(&page, &LicensePlateLib::exportFinished, [&](bool ok) { exportOk = ok; });
    stalls.start();
    const auto exportStart = Clock::now();
    bool exportDone = false;
    // A separate flag ends the wait, because a failed export must stop the loop too and not run
    // into the five-minute limit.
    const auto exportEnd = QObject::connect(&page, &LicensePlateLib::exportFinished, [&](bool) { exportDone = true; });
    page.slot_StartExportLicensePlate(exported);
    QElapsedTimer limit;
    limit.start();
    while (!exportDone && limit.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    stalls.stop();
    QObject::disconnect(exportConnection);
    QObject::disconnect(exportEnd);
    if (!exportOk)
        return program.fail("the export failed");
    // The export's duration is only reported; the stall is what is held against a target.
    report.info("export of 20,000 plates", msBetween(exportStart, Clock::now()), "ms");
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kStallTargetMs);

    report.section("3. import of a 5,000-row workbook");
    // The heading is row 0, so the sheet has 5,001 rows. The cells below follow its columns:
    // plate, validity period, library, text.
    ExcelDataList rows{PlateSheets::headerRow()};
    // A row names its library by path, so the id is turned into one through the tree's current
    // libraries.
    const QString path = DAXClientAIPlateManager::plateLibraryPath(kLibrary, page.tree()->libraries());
    for (int n = 0; n < kImportRows; ++n) {
        ExcelRow row;
        // The IM- prefix keeps these plates apart from the stored BN- ones, so the import meets no
        // duplicates of them. The two times are joined with "~" in one cell.
        row << QStringLiteral("IM-%1").arg(n, 5, 10, QLatin1Char('0')) << QStringLiteral("1970-01-01 00:00:00~1970-01-01 00:00:00")
            << path << QStringLiteral("imported");
        rows << row;
    }
    const QString sheet = dir.filePath(QStringLiteral("import.xlsx"));
    if (!ExcelHelper::writeWorkbook(sheet, rows, ExcelWriteOptions()))
        return program.fail("the import workbook could not be written");
    const QString result = dir.filePath(QStringLiteral("result.xlsx"));
    // Answers every file choice with the result path, so that no dialog waits for a user in the
    // middle of the measurement. The handler holds a reference to result and is therefore taken
    // out again after the import.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return result; });
    // -1 means not finished. Zero is a real answer, so an import that adds nothing still ends the
    // wait and then fails the count check.
    int added = -1;
    const auto importConnection = QObject::connect(&page, &LicensePlateLib::importFinished,
                                                   [&](int, int ok, int) { added = ok; });
    stalls.start();
    const auto importStart = Clock::now();
    page.slotImportFileSelected(sheet);
    limit.restart();
    while (added < 0 && limit.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    stalls.stop();
    QObject::disconnect(importConnection);
    FileChooser::setHandler({});
    // This covers a timeout as well, since added is then still -1.
    if (added != kImportRows)
        return program.fail("the import did not add every plate");
    report.info("import of 5,000 rows", msBetween(importStart, Clock::now()), "ms");
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kStallTargetMs);
    return program.finish();
}

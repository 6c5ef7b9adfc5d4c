// A person sheet of 10,000 persons, each with its own generated 640x480 JPEG
// beside the sheet, imported through the person library page into the demo
// simulator: the time until the result sheet's path arrives beside the raw
// import of the same sheet into another library (the workbook read, each
// JPEG decoded, the pictures uploaded and the persons added in batches of 50
// through the SDK, nothing of the project between), the longest stall of
// the GUI thread meanwhile, and then page 1 and the last page of the
// library. `--persons N` for short runs.

#include "ai/aipersonmanage.h"
#include "ai/import/importpersoninfotask.h"
#include "ai/import/importwidget.h"
#include "ai/kit/personsheet.h"
#include "ai/models/personlistmodel.h"
#include "ai/library/libtreeview.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/zntreeview.h"
#include "sim/records/aicollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"
#include "clientlib/core/clientsession.h"
#include "message/aiimportmessages.h"
#include "message/filemessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

#include <atomic>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <ctime>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
// The library filled through the page. The raw import gets another one, so neither changes the
// count of the other.
constexpr int kLibrary = 60;

// The CPU time used by the calling thread, in milliseconds; time spent asleep or waiting for a
// core is not in it. 2 s and 500,000 ns give 2000.5. Two values can be subtracted only if both
// were read in the same thread.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

constexpr int kBaselineLibrary = 61;
constexpr int kPageSize = 50;
constexpr int kBatch = 50;
// Relative to the raw import of the same run, so a slow machine lengthens both sides. With a raw
// time of 50 s, a factor of 1.2 corresponds to 60 s.
constexpr double kImportRatio = 1.2;
constexpr double kStallTargetMs = 100;
constexpr double kPageTargetMs = 200;
// The raw import: the sheet read, then 50 rows at a time: each picture
// decoded, named by the server and uploaded (the 50 at once), and the 50
// persons added in one request. The persons added, or -1 when a step failed.
int rawImport(const QString &sheet, const QString &folder, int library)
{
    ExcelDataList rows;
    // A sheet without any row is a failure. A sheet with only its header passes and gives 0
    // persons added.
    if (!ExcelHelper::readWorkbook(sheet, rows) || rows.isEmpty())
        return -1;
    const int handle = ClientSession::getCurClientHandle();
    // Worked out once, because the same period is given to all persons of the raw import.
    const QPair<QString, QString> valid = PersonSheet::validity(QString());
    // Counts the ended uploads of one batch. The upload callback writes while this thread reads,
    // so the members are atomic.
    struct Ended
    {
        std::atomic<int> done{0};
        std::atomic<int> failed{0};
    };
    int added = 0;
    // Row 0 is the header, so the batches start at 1. With 120 persons there are 121 rows, and the
    // batches are rows 1 to 50, 51 to 100 and 101 to 120; the min() cuts the last one short.
    for (int first = 1; first < rows.size(); first += kBatch) {
        const int end = std::min<int>(rows.size(), first + kBatch);
        Ended ended;
        std::vector<long long> transfers;
        std::vector<TelvarArchiveInfo> batch;
        for (int r = first; r < end; ++r) {
            const ExcelRow &row = rows.at(r);
            const QString picture = folder + QLatin1Char('/') + PersonSheet::cellText(row, 6);
            // The decoded image is not used further. Loading it puts the cost of decoding into the
            // baseline and makes an unreadable picture end the import.
            QImage decoded;
            if (!decoded.load(picture, "JPG"))
                return -1;
            // The server chooses the remote name. The same name is used for the upload and in the
            // person's list of faces, which is what links the two.
            TelvarFileUploadNameRequestMessage name;
            name.set_folder("faces");
            name.set_suffix("jpg");
            TelvarFileUploadNameResponseMessage named;
            if (DAX_SendReqAndRecvResp(handle, name, named) != 0)
                return -1;
            long long transfer = 0;
            // The upload is only started here, so the pictures of a batch can travel at the same
            // time. The lambda captures nothing, so that it can serve as a plain callback, and
            // reaches its counters through the user pointer.
            if (DAX_uploadFileOpen(handle, picture.toStdString(), named.get_remote_name(),
                                   [](int, long long, DAXFileTransferState state, qint64, void *user) {
                                       auto *e = static_cast<Ended *>(user);
                                       // failed is raised before done. In the opposite order the
                                       // waiting thread could see the batch complete and read
                                       // failed while it was still 0.
                                       if (state == DAX_FILE_FAILED)
                                           ++e->failed;
                                       if (state == DAX_FILE_DONE || state == DAX_FILE_FAILED)
                                           ++e->done;
                                       return 0;
                                   },
                                   &ended, &transfer)
                != 0)
                return -1;
            transfers.push_back(transfer);
            TelvarArchiveInfo info;
            TelvarArchive &person = info.archive;
            person.name = PersonSheet::cellText(row, 0).toStdString();
            person.gender = PersonSheet::cellInt(row, 1);
            person.birthday = PersonSheet::cellBirthday(row, 2).toStdString();
            // The prefix keeps these numbers apart from those the page imports from the same
            // sheet: IMP000012 becomes RAWIMP000012.
            person.certificate_no = "RAW" + PersonSheet::cellText(row, 3).toStdString();
            person.certificate_type = 1;
            person.archive_type_code = PersonSheet::cellInt(row, 4);
            // The library comes from the parameter; the sheet's own library column is not read
            // here.
            person.archive_group_id = library;
            person.valid_time_begin = valid.first.toStdString();
            person.valid_time_end = valid.second.toStdString();
            info.faces = {named.get_remote_name()};
            batch.push_back(info);
        }
        // A failed upload counts as done too, so the wait ends whether or not the pictures
        // arrived. It looks again every 200 microseconds, which adds little to the measured time.
        while (ended.done.load() < int(transfers.size()))
            QThread::usleep(200);
        // Closed before the failures are checked, so the transfers of a batch with a failed upload
        // are closed as well.
        for (long long transfer : transfers)
            DAX_uploadFileClose(transfer);
        if (ended.failed.load() > 0)
            return -1;
        TelvarAddArchivesRequestMessage request;
        // Sent only when the batch's pictures are up, so each face name in the request stands for
        // an uploaded file.
        request.setArchiveInfoList(batch);
        TelvarAddArchivesResponseMessage response;
        // The answer must list as many persons as were sent; a batch accepted in part is a
        // failure.
        if (DAX_SendReqAndRecvResp(handle, request, response) != 0 || response.get_archives().size() != batch.size())
            return -1;
        added += int(batch.size());
    }
    return added;
}

} // namespace

// The same sheet is imported twice: through the page, with the pulse timer watching the GUI
// thread, and then by rawImport() once the pulse has stopped. The raw import blocks this thread,
// so it has to stay outside the stall measurement. The page timings come last, on the library the
// first import filled.
int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-aiimport-bench");
    QCoreApplication &app = program.app();
    bench::showOnlyCriticalMessages();
    const int persons = bench::countOption(argc, argv, "--persons", 10000);
    const Clock::time_point runStart = program.started();
    program.header("%d persons with one 640x480 JPEG each, one xlsx sheet", persons);

    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    report.section("setup: an empty library below the top library, the pictures and the sheet");
    fixture.sim().runTables([](SimTables &store) {
        TelvarArchiveGroup g;
        g.id = kLibrary;
        g.parent_id = 1;
        g.code = "001060";
        g.group_name = "Imported";
        g.archive_group_type = 1;
        g.orga_id = 1;
        store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).insert(g);
        // The raw import's library beside it.
        g.id = kBaselineLibrary;
        g.code = "001061";
        g.group_name = "Imported raw";
        store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).insert(g);
    });
    QTemporaryDir dir;
    // The column order is a contract with rawImport(), which reads by index: 0 is the name, 3 the
    // number and 6 the picture.
    ExcelDataList rows{ExcelRow{"Name", "Gender", "Birthday", "Number", "Type", "Library", "Pictures"}};
    QImage image(640, 480, QImage::Format_RGB32);
    for (int i = 0; i < persons; ++i) {
        // The hue repeats after 360 pictures, but the number drawn on top does not, so each person
        // gets a picture of their own.
        image.fill(QColor::fromHsv(i % 360, 90, 200));
        QPainter p(&image);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 640, 480), Qt::AlignCenter, QString::number(i));
        // The painter is ended before the image is saved, so that no painter is active on it while
        // it is read or filled again.
        p.end();
        const QString name = QStringLiteral("p%1.jpg").arg(i);
        image.save(dir.filePath(name), "JPG", 80);
        // For i = 12 the row is "Imported 12", gender 1, 13 January 1992, IMP000012, type 1 and
        // p12.jpg. The day never exceeds 28, so the date exists in every month.
        rows << ExcelRow{QStringLiteral("Imported %1").arg(i), 1 + i % 2, QDate(1980 + i % 30, 1 + i % 12, 1 + i % 28),
                         QStringLiteral("IMP%1").arg(i, 6, 10, QLatin1Char('0')), 1 + i % 4,
                         QStringLiteral("All staff/Imported"), name};
    }
    // The sheet lies in the same folder as the pictures, and its last column holds bare file names
    // that are resolved against that folder.
    const QString sheet = dir.filePath(QStringLiteral("persons.xlsx"));
    if (!ExcelHelper::instance()->setExcel(sheet, rows))
        return program.fail("the sheet was not written");
    report.info("setup", msBetween(runStart, Clock::now()), "ms");
    if (!program.signIn())
        return bench::kNotStarted;
    FileChooser::setHandler([&](FileChooser::Mode mode, const QString &, const QString &, const QString &) {
        return mode == FileChooser::Open ? sheet : QString(); // the result is not saved
    });

    AIPersonManage page;
    page.resize(1336, 842);
    page.show();
    QElapsedTimer wait;
    wait.start();
    while (page.pagePersons().empty() && wait.elapsed() < 20000)
        app.processEvents(QEventLoop::AllEvents, 10);
    // Needed twice: before the import to choose the library, and afterwards to select it again now
    // that it has persons. The nodes are read afresh on each call.
    auto selectLibrary = [&] {
        QVector<NODE> nodes;
        page.libTree()->getTreeView()->getAllItemData(nodes);
        for (const NODE &n : nodes)
            if (n.id == kLibrary)
                page.libTree()->treeItemClicked(n);
    };
    selectLibrary();

    report.section("1. the import through the page");
    // The event loop's pulse: a stall shows as a long gap between two ticks.
    // The GUI thread's own CPU time over the longest gap tells work in that
    // thread from a thread that waited for a core (a loaded machine).
    double longestGapMs = 0;
    double longestGapCpuMs = 0;
    double longestGapAtMs = 0;
    Clock::time_point lastTick = Clock::now();
    double lastCpuMs = threadCpuMs();
    Clock::time_point pulseStart = lastTick;
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    // A gap of 100 ms with 95 ms of CPU time means that the GUI thread was working; the same gap
    // with 5 ms means that it was mostly waiting.
    QObject::connect(&pulse, &QTimer::timeout, &app, [&] {
        const Clock::time_point now = Clock::now();
        const double cpu = threadCpuMs();
        const double gap = msBetween(lastTick, now);
        // The three values are stored together, so the CPU time and the moment belong to the same
        // gap. Among equal gaps the first is kept.
        if (gap > longestGapMs) {
            longestGapMs = gap;
            longestGapCpuMs = cpu - lastCpuMs;
            longestGapAtMs = msBetween(pulseStart, now);
        }
        lastTick = now;
        lastCpuMs = cpu;
    });
    // Total, failed and succeeded, in the order of the signal. If it never comes, the zeros make
    // the check of the persons added fail.
    QList<int> counts{0, 0, 0};
    QString resultPath;
    Clock::time_point resultAt;
    bool ended = false;
    QObject::connect(&page, &AIPersonManage::signalImportFinish, &app, [&] { ended = true; });
    const Clock::time_point start = Clock::now();
    // The starting points are all renewed just before the pulse starts. Otherwise the first gap
    // would include the time since they were declared, and its CPU time would include work done
    // before the import.
    lastTick = start;
    pulseStart = start;
    lastCpuMs = threadCpuMs();
    pulse.start(1);
    // Unlike the later page timings, this one includes opening the dialog and choosing the file,
    // because the clock is already running.
    page.findChild<QPushButton *>(QStringLiteral("importPushButton"))->click();
    page.importDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonImportPersons"))->click();
    // Asked for after the click that starts the import; null means that none began. Its signals
    // are connected before the waiting loop starts.
    ImportPersonInfoTask *task = page.importTask();
    if (!task)
        return program.fail("no import started");
    QObject::connect(task, &ImportPersonTaskBase::transResult, &app,
                     [&](int total, int failed, int succeeded) { counts = {total, failed, succeeded}; });
    QObject::connect(task, &ImportPersonTaskBase::exportPath, &app, [&](const QString &path) {
        resultPath = path;
        resultAt = Clock::now();
    });
    // The limit grows with the sheet: 10,000 persons give 1,200,000 + 120,000 ms, or 22 minutes,
    // and 100 persons give 132 s. The conversion comes first, so the product is computed in 64
    // bits.
    const qint64 limitMs = qint64(persons) * 30 * 4 + 120000;
    wait.restart();
    while (!ended && wait.elapsed() < limitMs)
        app.processEvents(QEventLoop::AllEvents, 5);
    pulse.stop();
    // Measured to the arrival of the path, not to the end of the import. Without a path the whole
    // wait is given.
    const double took = resultPath.isEmpty() ? msBetween(start, Clock::now()) : msBetween(start, resultAt);
    const Clock::time_point rawStart = Clock::now();
    // Reads the same sheet and the same pictures as the page did, so the two times cover the same
    // input.
    const int rawAdded = rawImport(sheet, dir.path(), kBaselineLibrary);
    const double rawMs = msBetween(rawStart, Clock::now());
    report.exactly("baseline: persons added by the raw import", rawAdded, "", persons);
    report.versus("time to the result path beside the raw import (sheet read, JPEGs decoded, uploads and adds "
                  "through the SDK)",
                  took, rawMs, "ms", kImportRatio);
    report.exactly("persons added", counts.value(2), "", persons);
    report.exactly("persons failed", counts.value(1), "", 0);
    // Turned into 1 or 0 so that a missing path appears in the report as a failed check.
    report.exactly("result path given", resultPath.isEmpty() ? 0 : 1, "", 1);
    report.below("longest GUI-thread stall", longestGapMs, "ms", kStallTargetMs);
    report.info("of which the GUI thread's own CPU time", longestGapCpuMs, "ms");
    report.info("the stall ended after", longestGapAtMs, "ms");

    report.section("2. the library's pages afterwards (request to shown page, answer included)");
    // The page asks without waiting: a page is there once its answer is.
    auto waitLoaded = [&] {
        wait.restart();
        while (page.isLoading() && wait.elapsed() < 20000)
            app.processEvents(QEventLoop::AllEvents, 1);
    };
    // A load still running after the import is finished first, so that it does not overlap with
    // the selection. The second wait keeps the selection's own load out of the time for page 1.
    waitLoaded();
    selectLibrary();
    waitLoaded();
    Clock::time_point t0 = Clock::now();
    page.slotGoToPage(1, kPageSize);
    waitLoaded();
    report.below("page 1", msBetween(t0, Clock::now()), "ms", kPageTargetMs);
    // The raw import used another library, so the expected total is exactly the number of persons
    // in the sheet.
    report.exactly("persons in the library", page.personModel()->totalCount(), "", persons);
    // Read after page 1 has been answered, so the count reflects the imported persons: 120 of them
    // make 3 pages.
    const int last = page.personModel()->pageCount();
    t0 = Clock::now();
    page.slotGoToPage(last, kPageSize);
    waitLoaded();
    report.below("last page (" + std::to_string(last) + ")", msBetween(t0, Clock::now()), "ms", kPageTargetMs);

    // The handler refers to the local path of the sheet, so it is removed before main returns.
    FileChooser::setHandler({});
    return program.finish();
}

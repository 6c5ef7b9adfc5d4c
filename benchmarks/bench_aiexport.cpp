// A face library of 10,000 persons, each with one face picture of its own in
// the simulator's file store, exported through the person library page: the
// time from the confirmation of the export to the written workbook, and the
// longest stall of the GUI thread meanwhile. `--persons N` for short runs.

#include "ai/aipersonmanage.h"
#include "ai/export/exportpersons.h"
#include "ai/library/libtreeview.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/zntreeview.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <cstring>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
// Used for the library row, for its persons and for finding its node in the tree; the three have
// to agree.
constexpr int kLibrary = 61;
constexpr double kExportTargetMs = 60000;
constexpr double kStallTargetMs = 100;
} // namespace

// The library is seeded first, then the page is driven as an operator would, by clicking its
// buttons, and finally the files on disk are counted. The count is independent of what the export
// reports about itself.
int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-aiexport-bench");
    QCoreApplication &app = program.app();
    bench::showOnlyCriticalMessages();
    const int persons = bench::countOption(argc, argv, "--persons", 10000);
    const Clock::time_point runStart = program.started();
    program.header("a library of %d persons with one face picture each, exported with them",
                   persons);

    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    report.section("setup: the library below the top library, its persons and their pictures");
    // The picture is encoded once in memory, and the same bytes are written for each person under
    // a name of their own. The setup thus pays for many file writes but for a single JPEG
    // encoding.
    QImage face(320, 400, QImage::Format_RGB32);
    face.fill(QColor(205, 170, 140));
    QByteArray jpeg;
    {
        // The buffer has its own block, so it is closed before jpeg is read.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "JPG", 85);
    }
    bool seeded = true;
    // The lambda works on locals by reference and seeded is read straight afterwards, so this
    // counts on run() returning only when the lambda has finished.
    fixture.sim().run([&](SimServer &s) {
        TelvarArchiveGroup g;
        g.id = kLibrary;
        g.parent_id = 1;
        g.code = "001061";
        g.group_name = "Exported";
        g.archive_group_type = 1;
        g.orga_id = 1;
        s.store().table<TelvarArchiveGroup>(simcollection::kArchiveGroup).insert(g);
        const QString faces = s.filesDir() + QLatin1Char('/') + QLatin1String(kSimFaceFolder);
        QDir().mkpath(faces);
        auto &table = s.store().table<SimAiPerson>(simcollection::kAiPerson);
        // The inserts share a single transaction instead of having one for each person.
        s.store().transaction([&] {
            for (int i = 0; i < persons; ++i) {
                const std::string file = "bench_export_" + std::to_string(i) + ".jpg";
                QFile out(faces + QLatin1Char('/') + QString::fromStdString(file));
                // Once a step fails, seeded stays false and the short circuit skips the remaining
                // files, while the rows are still inserted. A short write counts as a failure too.
                // The file closes at the end of each round, so open handles do not add up.
                seeded = seeded && out.open(QIODevice::WriteOnly) && out.write(jpeg) == jpeg.size();
                SimAiPerson row;
                row.person.name = "Exported " + std::to_string(i);
                // For i = 5 the row has gender 2, number EXP100005, type 2 and the picture
                // bench_export_5.jpg.
                row.person.gender = 1 + i % 2;
                row.person.birthday = "1985-07-21";
                row.person.certificate_no = "EXP" + std::to_string(100000 + i);
                row.person.archive_type_code = 1 + i % 4;
                row.person.archive_group_id = kLibrary;
                row.person.valid_time_begin = "1970-01-01 00:00:00";
                row.person.valid_time_end = "1970-01-01 00:00:00";
                row.faces = {std::string(kSimFaceFolder) + "/" + file};
                table.insert(row);
            }
        });
    });
    if (!seeded)
        return program.fail("the pictures were not stored");
    report.info("setup", msBetween(runStart, Clock::now()), "ms");
    if (!program.signIn())
        return bench::kNotStarted;
    QTemporaryDir out;
    const QString workbook = out.filePath(QStringLiteral("FaceExport.xlsx"));
    // Answers the file dialog in the operator's place, whatever the mode, so the run does not stop
    // for input. It refers to the local workbook and has to be removed before that goes out of
    // scope.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return workbook;
    });

    AIPersonManage page;
    page.resize(1336, 842);
    page.show();
    QElapsedTimer wait;
    wait.start();
    while (page.pagePersons().empty() && wait.elapsed() < 20000)
        app.processEvents(QEventLoop::AllEvents, 10);
    QVector<NODE> nodes;
    page.libTree()->getTreeView()->getAllItemData(nodes);
    for (const NODE &n : nodes)
        if (n.id == kLibrary)
            page.libTree()->treeItemClicked(n);

    report.section("1. the export through the page");
    bench::StallMeter stalls;
    // A list and not a flag, so that a second report would be noticed: the check below passes only
    // for exactly one report, and that one true.
    QList<bool> outcomes;
    Clock::time_point writtenAt;
    ExportPersons *dialog = page.exportDialog();
    // The application object is the receiver, so a signal emitted from another thread would be
    // queued to the GUI thread. The time is taken here, not after the loop, which may end a little
    // later.
    QObject::connect(dialog, &ExportPersons::exportSuccess, &app, [&](const bool &ok) {
        outcomes << ok;
        writtenAt = Clock::now();
    });
    page.findChild<QPushButton *>(QStringLiteral("exportPushButton"))->click();
    // Taken between the two clicks: opening the dialog is left out, and everything from the
    // confirmation on is counted.
    const Clock::time_point start = Clock::now();
    stalls.start(start);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->click();
    wait.restart();
    while (outcomes.isEmpty() && wait.elapsed() < 300000)
        app.processEvents(QEventLoop::AllEvents, 5);
    stalls.stop();
    // Without a report writtenAt was never set, so the time waited so far is given instead.
    const double took = outcomes.isEmpty() ? msBetween(start, Clock::now()) : msBetween(start, writtenAt);
    report.below("confirmation to the written workbook", took, "ms", kExportTargetMs);
    report.exactly("reported complete", outcomes == QList<bool>{true} ? 1 : 0, "", 1);
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kStallTargetMs);

    ExcelDataList rows;
    ExcelHelper::readWorkbook(workbook, rows);
    // The first row is the header: 10,000 persons make 10,001 rows. If nothing was read, the
    // result is -1, which matches no number of persons.
    report.exactly("persons in the workbook", rows.size() - 1, "", persons);
    int pictures = 0;
    // Counts the files at any depth below the folder beside the workbook; if the folder does not
    // exist the count is 0. next() is what moves the iterator on, so the loop would not end
    // without it.
    QDirIterator it(out.filePath(QStringLiteral("pic")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++pictures;
    }
    report.exactly("pictures under pic/", pictures, "", persons);

    FileChooser::setHandler({});
    // The workbook, the pictures and the simulator's data go with their temporary folders.
    return program.finish();
}

// A recorder library of 5,000 persons, each with one face picture of its
// own in the simulator's file store, exported through the recorder person
// page: the time from the confirmation of the export to the written
// workbook, and the longest stall of the GUI thread meanwhile (the persons
// come as the recorder's pushed batches, twenty a page). `--persons N` for
// short runs.

#include "ai/export/exportpersons.h"
#include "ai/recorder/ainvrexportpersons.h"
#include "ai/recorder/ainvrlibtreeview.h"
#include "ai/recorder/ainvrpersonmanage.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "sim/records/ainvrrecords.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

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
// Ties the library row to the library_id of its persons; both must carry the same number.
constexpr int kLibrary = 9061;
constexpr double kExportTargetMs = 60000;
constexpr double kStallTargetMs = 100;
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-ainvrexport-bench");
    QCoreApplication &app = program.app();
    bench::showOnlyCriticalMessages();
    const int persons = bench::countOption(argc, argv, "--persons", 5000);
    const Clock::time_point runStart = program.started();
    program.header("a recorder library of %d persons with one face picture each, exported with them", persons);

    // The order is simulator, seeding, sign-in: the session and the page then find the library
    // already stored when they first load.
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    report.section("setup: a library on the gate recorder, its persons and their pictures");
    // The picture is encoded once and written under a different file name for each person, which
    // keeps the setup short.
    QImage face(320, 400, QImage::Format_RGB32);
    face.fill(QColor(205, 170, 140));
    QByteArray jpeg;
    {
        // The inner scope closes the buffer before the bytes in jpeg are used.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "JPG", 85);
    }
    bool seeded = true;
    // The lambda works on locals by reference and seeded is read right after the call, so this
    // relies on run coming back only when the lambda has ended.
    fixture.sim().run([&](SimServer &s) {
        SimNvrLibrary library;
        library.id = kLibrary;
        library.device_id = kSimDemoRecorderId;
        library.name = "Exported";
        s.store().table<SimNvrLibrary>(simcollection::kNvrLibrary).insert(library);
        const QString faces = s.filesDir() + QLatin1Char('/') + QLatin1String(kSimFaceFolder);
        QDir().mkpath(faces);
        auto &table = s.store().table<SimNvrPerson>(simcollection::kNvrPerson);
        // One transaction around the whole loop, so the rows are not committed one at a time.
        s.store().transaction([&] {
            for (int i = 0; i < persons; ++i) {
                const std::string file = "bench_nvr_export_" + std::to_string(i) + ".jpg";
                QFile out(faces + QLatin1Char('/') + QString::fromStdString(file));
                // A short write counts as a failure, as the written size must equal the whole
                // picture. After the first failure the && chain opens no further file and seeded
                // stays false.
                seeded = seeded && out.open(QIODevice::WriteOnly) && out.write(jpeg) == jpeg.size();
                SimNvrPerson row;
                row.device_id = kSimDemoRecorderId;
                row.library_id = kLibrary;
                row.person.lib_name = "Exported";
                row.person.person_name = "Exported " + std::to_string(i);
                row.person.gender = std::uint8_t(1 + i % 2);
                row.person.birthday = "1985-07-21";
                // Starting from 100000 keeps the numbers at one width: NVR100000 for the first
                // person, NVR104999 for the 5,000th.
                row.person.person_no = "NVR" + std::to_string(100000 + i);
                row.person.type_name = "Visitor";
                row.person.valid_begin = "1970-01-01 00:00:00";
                row.person.valid_end = "1970-01-01 00:00:00";
                // Stored relative to the simulator's file folder; it must name the same folder and
                // file as the path opened above.
                row.person.pictures = {std::string(kSimFaceFolder) + "/" + file};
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
    const QString workbook = out.filePath(QStringLiteral("nvrFaceExport.xlsx"));
    // Answers the file dialog in place of a user. It holds workbook by reference, so it has to be
    // taken out before main returns.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return workbook;
    });

    AINVRPersonManage page;
    page.resize(1336, 842);
    page.reloadPage();
    page.show();
    QElapsedTimer wait;
    wait.start();
    // Both conditions are needed: the walk below reads the libraries under each recorder, and
    // these arrive separately from the page's own loading.
    while ((page.libTree()->pendingRecorders() > 0 || page.isLoading()) && wait.elapsed() < 20000)
        app.processEvents(QEventLoop::AllEvents, 10);
    NvrLibNode exported;
    // Nodes are addressed by position, three digits a level counted from 1: the second recorder is
    // 002 and its fifth library 002005. The outer loop ends once the library is found.
    for (int r = 1; r <= page.libTree()->recorderCount() && !exported.isValid(); ++r) {
        const QString uid = QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'));
        const NvrLibNode recorder = page.libTree()->nodeOf(uid);
        for (int l = 1; l <= recorder.libraryNames.size(); ++l) {
            const NvrLibNode n = page.libTree()->nodeOf(uid + QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')));
            if (n.node.name == QLatin1String("Exported"))
                exported = n;
        }
    }
    // A tree that did not load within the 20 s ends here too.
    if (!exported.isValid())
        return program.fail("the recorder library is not in the tree");
    page.slot_selectedLib(exported);
    wait.restart();
    while (page.isLoading() && wait.elapsed() < 20000)
        app.processEvents(QEventLoop::AllEvents, 10);

    report.section("1. the export through the recorder page");
    bench::StallMeter stalls;
    page.findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    AINVRExportPersons *dialog = page.exportDialog();
    if (!dialog)
        return program.fail("no export dialog");
    // A list and not a flag, so that a second report or a failed one makes the comparison with a
    // single true fail.
    QList<bool> outcomes;
    Clock::time_point writtenAt;
    QObject::connect(dialog, &ExportPersons::exportSuccess, &app, [&](const bool &ok) {
        outcomes << ok;
        // Taken in the slot, so events that are handled before the wait loop ends do not add to
        // the time.
        writtenAt = Clock::now();
    });
    // The clock and the stall meter share this start, just before the click, so work done inside
    // the click is measured by both.
    const Clock::time_point start = Clock::now();
    stalls.start(start);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->click();
    wait.restart();
    // The limit is five times the target, so a slow run still ends with a figure.
    while (outcomes.isEmpty() && wait.elapsed() < 300000)
        app.processEvents(QEventLoop::AllEvents, 5);
    stalls.stop();
    // Without a report writtenAt was never set; the time up to now is taken instead, which is over
    // the target after a timeout.
    const double took = outcomes.isEmpty() ? msBetween(start, Clock::now()) : msBetween(start, writtenAt);
    report.below("confirmation to the written workbook", took, "ms", kExportTargetMs);
    report.exactly("reported complete", outcomes == QList<bool>{true} ? 1 : 0, "", 1);
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kStallTargetMs);

    ExcelDataList rows;
    ExcelHelper::readWorkbook(workbook, rows);
    // The first row is the heading: 5,001 rows stand for 5,000 persons.
    report.exactly("persons in the workbook", rows.size() - 1, "", persons);
    int pictures = 0;
    QDirIterator it(out.filePath(QStringLiteral("pic")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++pictures;
    }
    report.exactly("pictures under pic/", pictures, "", persons);

    // The handler refers to workbook, which is destroyed when main returns.
    FileChooser::setHandler({});
    // The workbook, the pictures and the simulator's data go with their temporary folders.
    return program.finish();
}

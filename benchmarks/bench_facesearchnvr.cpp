// The recorder face search: a demo face recorder holding 2,000 more faces
// of one identity, searched by that identity's picture from the page in
// recorder mode. Prints the time until the first page of 20 shows with its
// pictures, and the GUI thread's longest stall (the largest gap between two
// ticks of a 1 ms timer) while the batches arrive.

#include "ai/facesearch/aifacesearchwidget.h"
#include "ai/facesearch/ainvrfacesearchleftwidget.h"
#include "ai/facesearch/ainvrfacesearchwidget.h"
#include "ai/facesearch/nvrfacehitmodel.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "benchmarks/benchsupport.h"
#include "message/snapmessages.h"
#include "sim/handlers/snap.h"
#include "sim/faceengine.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QPushButton>

#include <random>

using bench::Clock;
using bench::msBetween;

namespace {
constexpr int kHits = 2000;
constexpr double kFirstPageTargetMs = 2000;
constexpr double kStallTargetMs = 100;
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-facesearchnvr-bench");
    program.header("recorder face search by picture answering %d records", kHits);
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return 2;
    bench::Report &report = program.report();

    // kHits faces of a new identity on the first face recorder, each a
    // picture of its own; the probe is that identity drawn.
    const simface::Features identity = simface::identities(1, 20261219u).front();
    QString filesDir;
    int recorder = 0;
    bool stored = false;
    const auto seedStart = Clock::now();
    program.fixture().sim().run([&](SimServer &server) {
        filesDir = server.filesDir();
        auto &table = server.store().table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap);
        std::vector<SimNvrFaceSnap> templates;
        table.forEach([&](const SimNvrFaceSnap &s) {
            if (recorder == 0 || s.get_device_id() == recorder) {
                recorder = s.get_device_id();
                templates.push_back(s);
            }
        });
        if (templates.empty())
            return;
        const QDateTime now = QDateTime::currentDateTime();
        stored = server.store().transaction([&] {
            for (int n = 0; n < kHits; ++n) {
                SimNvrFaceSnap s = templates[size_t(n) % templates.size()];
                s.id = telvar::kUnsetInt;
                s.person_id = 0;
                const simface::Features f = simface::jittered(identity, unsigned(n));
                s.features.assign(f.begin(), f.end());
                s.info.face_url = QStringLiteral("snaps/nvr/%1/bench_%2.jpg").arg(recorder).arg(n).toStdString();
                s.info.snap_time = now.addSecs(-(n * 60)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
                QFile file(filesDir + QLatin1Char('/') + QString::fromStdString(s.info.face_url));
                if (file.open(QIODevice::WriteOnly))
                    file.write(simface::drawFace(f));
                table.insert(s);
            }
        });
    });
    if (!stored)
        return program.fail("the faces could not be stored");
    report.section("setup:");
    report.info("faces of the identity", double(kHits), "faces");
    report.info("storing them", msBetween(seedStart, Clock::now()) / 1000.0, "s");
    QTemporaryDir dir;
    const QString sample = dir.filePath(QStringLiteral("probe.jpg"));
    {
        QFile file(sample);
        if (!file.open(QIODevice::WriteOnly) || file.write(simface::drawFace(identity)) <= 0)
            return program.fail("no probe picture");
    }

    report.section("the page, recorder mode, by picture");
    AIFaceSearchWidget page;
    page.resize(1600, 1000);
    page.show();
    QCoreApplication::processEvents();
    page.findChild<QPushButton *>(QStringLiteral("pushButtonNVRMode"))->click();
    QCoreApplication::processEvents();
    AiNvrfacesearchleftwidget *conditions = page.nvrConditions();
    AINVRFaceSearchWidget *results = page.nvrResults();
    conditions->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))
            ->setDateTime(QDateTime::currentDateTime().addDays(-4));
    if (conditions->deviceId() != recorder)
        return program.fail("the page chose recorder %d, not %d", conditions->deviceId(), recorder);
    if (!conditions->loadSamplePicture(sample))
        return program.fail("the probe was refused");
    bench::StallMeter stalls;
    stalls.start();
    const auto start = Clock::now();
    page.findChild<QPushButton *>(QStringLiteral("pushButtonFaceSearch"))->click();
    QElapsedTimer limit;
    limit.start();
    while ((results->isLoading() || results->pendingDownloads() > 0 || results->model()->rowCount() < 20)
           && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double firstPage = msBetween(start, Clock::now());
    stalls.stop();
    if (results->model()->rowCount() < 20)
        return program.fail("the first page did not show: %d cards", results->model()->rowCount());
    report.info("records the recorder counted", double(results->pageTool() ? results->pageTool()->getTotalCount() : 0),
                "records");
    report.info("cards", double(results->cards().size()), "cards");
    report.below("first page of 20 shown with its pictures", firstPage, "ms", kFirstPageTargetMs);
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kStallTargetMs);
    return program.finish();
}

// The face search over 200,000 snapshots on the two analysis servers of the
// demo: each server's scoring of a search by picture (its answer's time, the
// hits pushed after it) beside the same snapshots' ids and features read from
// an indexed SQLite table of the same rows (baselines/sqlitelistpage, in the
// same run, interleaved, medians of 5), and the page's road for a picture with 2,000 hits:
// the time until the first page shows with every picture counted, and the
// GUI thread's longest stall (the largest gap between two ticks of a 1 ms
// timer) meanwhile.

#include "ai/facesearch/aifacesearchwidget.h"
#include "ai/facesearch/facehitmodel.h"
#include "ai/facesearch/platformfacesearchleftwidget.h"
#include "ai/facesearch/platformfacesearchwidget.h"
#include "benchmarks/baselines/sqlitelistpage.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "dm/devicerecords.h"
#include "message/filemessages.h"
#include "message/snapmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/snap.h"
#include "sim/faceengine.h"
#include "sim/records/serverrecords.h"
#include "sim/records/snaprecords.h"
#include "sim/simserver.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <random>
#include <vector>

using bench::Clock;
using bench::msBetween;

namespace {
// The total in the table, including the snapshots the demo starts with. The first kHits of the
// added ones form the searched identity.
constexpr int kSnapshots = 200000;
constexpr int kHits = 2000;
constexpr double kScoringTargetMs = 300;
constexpr double kFirstPageTargetMs = 20000;
constexpr double kStallTargetMs = 100;

// Draws each component from a normal distribution and scales the vector to length 1, which favours
// no direction. The generator is passed by reference, so successive calls go on with its sequence
// and give different faces.
simface::Features randomFeatures(std::mt19937 &random)
{
    std::normal_distribution<double> normal;
    simface::Features f;
    double norm = 0;
    for (double &v : f) {
        v = normal(random);
        norm += v * v;
    }
    // With two components, (3, 4) has length 5 and becomes (0.6, 0.8).
    norm = std::sqrt(norm);
    for (double &v : f)
        v /= norm;
    return f;
}
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-facesearch-bench");
    program.header("face search over %d snapshots on two analysis servers, %d hits by picture", kSnapshots, kHits);
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return 2;
    bench::Report &report = program.report();

    // The demo's snapshots, copied with new features until there are
    // kSnapshots: kHits of one identity (the probe), the others random.
    SimFaceSnap probe;
    QString filesDir;
    const auto seedStart = Clock::now();
    bool stored = true;
    // The lambda fills filesDir and stored by reference, and the code after the call reads both.
    program.fixture().sim().run([&](SimServer &server) {
        filesDir = server.filesDir();
        auto &table = server.store().table<SimFaceSnap>(simcollection::kFaceSnap);
        // The demo's rows are copied out first, because the loop below inserts into the same table
        // and should copy just the original rows.
        std::vector<SimFaceSnap> templates;
        table.forEach([&](const SimFaceSnap &s) { templates.push_back(s); });
        if (templates.empty()) {
            stored = false;
            return;
        }
        probe = templates.front();
        // A fixed seed, so that every run stores the same features and its figures can be compared
        // with those of other runs.
        std::mt19937 random(20261218u);
        const simface::Features identity = randomFeatures(random);
        const QDateTime now = QDateTime::currentDateTime();
        // With 500 rows in the demo, 199,500 are added. If the table already held kSnapshots or
        // more, the loop would add nothing.
        const int toAdd = kSnapshots - table.count();
        stored = server.store().transaction([&] {
            for (int n = 0; n < toAdd; ++n) {
                // Goes round the templates in turn: with three of them, n = 0 to 4 takes 0, 1, 2,
                // 0, 1. The copies so keep the demo's mix of cameras and analysis servers.
                SimFaceSnap s = templates[size_t(n) % templates.size()];
                // The template's id already belongs to a stored row, so the copy may not carry it.
                s.id = telvar::kUnsetInt;
                // The first 2,000 rows are variations of one identity, each with its own n; the
                // rest are unrelated faces.
                const bool hit = n < kHits;
                const simface::Features f = hit ? simface::jittered(identity, unsigned(n)) : randomFeatures(random);
                s.features.assign(f.begin(), f.end());
                // Each row is one second older than the one before, so n = 3600 lies an hour back.
                // The wrap at six days (518,400 s) is not reached with 200,000 rows: the oldest is
                // about 2.3 days old, well inside the range searched below.
                s.info.snap_time = now.addSecs(-(n % (6 * 24 * 3600))).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
                s.info.archive = TelvarArchive();
                simAddFaceSnap(server.store(), s);
            }
        });
        // The probe picture: the identity drawn with its features.
        QFile file(filesDir + QStringLiteral("/bench_probe.jpg"));
        if (file.open(QIODevice::WriteOnly))
            file.write(simface::drawFace(identity));
    });
    if (!stored)
        return program.fail("the snapshots could not be stored");
    report.section("setup:");
    report.info("snapshots stored", double(kSnapshots), "rows");
    report.info("storing them", msBetween(seedStart, Clock::now()) / 1000.0, "s");

    QTemporaryDir dir;
    const QString sample = dir.filePath(QStringLiteral("probe.jpg"));
    QFile::copy(filesDir + QStringLiteral("/bench_probe.jpg"), sample);

    // 1. Each server's scoring: the answer comes once every snapshot of its
    // cameras in the range has been scored against the sample.
    report.section("1. scoring by picture, per analysis server");
    auto *snaps = DAXClientSnapManager::instance();
    const int handle = ClientSession::getCurClientHandle();
    // The server picks the remote name first. The sample is then uploaded under that name, and the
    // same name goes into every search as face_url, so the three steps must keep this order.
    TelvarFileUploadNameRequestMessage name;
    name.set_folder(kSimSampleFolder);
    name.set_suffix("jpg");
    TelvarFileUploadNameResponseMessage named;
    if (DAX_SendReqAndRecvResp(handle, name, named) != 0)
        return program.fail("no sample name");
    // The upload callback captures nothing, so it can reach this variable only because it is
    // static. It is atomic so that the callback may run on another thread than the waiting loop.
    // The value -1 stands for an unfinished transfer.
    static std::atomic<int> state;
    state = -1;
    long long transfer = 0;
    DAX_uploadFileOpen(handle, sample.toStdString(), named.get_remote_name(),
                       [](int, long long, DAXFileTransferState s, qint64, void *) {
                           // Other states leave the value at -1, so the loop below goes on waiting
                           // through progress reports.
                           if (s == DAX_FILE_DONE || s == DAX_FILE_FAILED)
                               state = s;
                           return 0;
                       },
                       nullptr, &transfer);
    QElapsedTimer wait;
    wait.start();
    // Ends when the transfer is done or has failed, or after 20 seconds; the transfer is closed in
    // each case.
    while (state < 0 && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    DAX_uploadFileClose(transfer);
    std::vector<std::string> cameras;
    // Every snapshot's time key and analysis server, for the baseline's table.
    std::vector<std::pair<QString, qint64>> rows;
    // Read after the seeding, so the demo's own rows are included. The set reduces the cameras to
    // one entry each, while rows keeps one entry per snapshot.
    program.fixture().sim().runTables([&](SimTables &store) {
        std::set<std::string> seen;
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &s) {
            seen.insert(s.get_info().get_channel_uid());
            rows.emplace_back(simTimeIdKey(s.get_info().get_snap_time(), s.get_id()), s.get_iau_id());
        });
        cameras.assign(seen.begin(), seen.end());
    });
    // Records of the features' size: what the scoring reads of each row.
    bench::baseline::SqliteListPage raw(int(rows.size()), int(sizeof(simface::Features)),
                                              [&](int i, QString *time, qint64 *key) {
                                                  *time = rows[size_t(i)].first;
                                                  *key = rows[size_t(i)].second;
                                              });
    if (!raw.isOpen())
        return program.fail("the baseline's table");
    // Searches name a server by uid, but the snapshots carry its numeric id; this map joins the
    // two for the baseline query.
    std::map<std::string, int> serverIds;
    program.fixture().sim().runTables([&](SimTables &store) {
        store.table<TelvarServer>(simcollection::kServer).forEach([&](const TelvarServer &s) {
            serverIds[s.get_server_uid()] = s.get_id();
        });
    });
    // From eight days back to a day ahead, which covers all the copies, including the newest,
    // stamped with the seeding time.
    const QDateTime now = QDateTime::currentDateTime();
    const QString from = now.addDays(-8).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString to = now.addDays(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    int totalHits = 0;
    constexpr int kTurns = 5;
    for (const char *server : {"iau-1", "iau-2"}) {
        TelvarSearchSnapFaceRequestMessage req;
        req.setStartTime(from.toStdString());
        req.setEndTime(to.toStdString());
        // Both servers get the full camera list; iau_uid is what tells the two requests apart.
        req.channel_uids = cameras;
        req.iau_uid = server;
        req.face_url = named.get_remote_name();
        req.similarity = 80;
        std::vector<double> scored;
        std::vector<double> baseline;
        int baselineRows = 0;
        // Each turn times one search and then one baseline query, so a slow phase of the machine
        // affects both and not just one.
        for (int turn = 0; turn < kTurns; ++turn) {
            TelvarSearchSnapFaceResponseMessage resp;
            auto start = Clock::now();
            const bool ok = snaps->searchSnapFace(handle, req, resp);
            scored.push_back(msBetween(start, Clock::now()));
            if (!ok)
                return program.fail("the search on %s failed: %d", server, snaps->getLastErrorCode());
            // The same search runs five times per server; adding every turn would count each hit
            // five times.
            if (turn == 0)
                totalHits += resp.get_total_count();
            // Let this search's pushed batches pass before the next.
            QElapsedTimer drain;
            drain.start();
            while (drain.elapsed() < 200)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            int total = 0;
            start = Clock::now();
            // One page of kSnapshots rows returns the whole range at once. The '~' on the upper
            // bound sorts after every ASCII digit and letter, so keys that continue the last
            // second with an id still lie below it.
            baselineRows = raw.page(serverIds[server], from + QLatin1Char(simTimeIdKeyEnd),
                                    to + QLatin1Char(simTimeIdKeyEnd) + QLatin1Char('~'), true, 1, kSnapshots,
                                    &total);
            baseline.push_back(msBetween(start, Clock::now()));
        }
        // After sorting, index 5 / 2 = 2 is the middle of five values. The two lists are sorted
        // separately, so the medians may come from different turns.
        std::sort(scored.begin(), scored.end());
        std::sort(baseline.begin(), baseline.end());
        report.below(std::string("scoring on ") + server + " (median of 5)", scored[kTurns / 2], "ms",
                     kScoringTargetMs);
        report.info(std::string("baseline: its snapshots' ids and features from an indexed SQLite table (") + server
                            + ", " + std::to_string(baselineRows) + " rows)",
                    baseline[kTurns / 2], "ms");
        // Scoring at 150 ms against a baseline of 100 ms gives 1.5; above 1 means scoring took
        // longer than reading the rows.
        report.info(std::string("ratio scoring / baseline on ") + server, scored[kTurns / 2] / baseline[kTurns / 2],
                    "x");
    }
    report.info("hits of both servers", double(totalHits), "hits");
    // Let the pushed batches of these searches pass before the page's.
    QElapsedTimer drain;
    // The page runs in this same process and thread, so late batches would add to its load time
    // and stalls.
    drain.start();
    while (drain.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    // 2. The page: search by the probe picture, every picture downloaded and
    // counted, the first page of cards shown.
    report.section("2. the page, by picture");
    PlatformFaceSearchWidget::setSearchTimeouts(60000, 120000);
    AIFaceSearchWidget page;
    page.resize(1600, 1000);
    page.show();
    QCoreApplication::processEvents();
    // The reset comes first, since it would otherwise undo the start time and the picture set
    // next.
    page.platformConditions()->resetCondition();
    page.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))->setDateTime(now.addDays(-8));
    page.platformConditions()->loadPicture(sample);
    bench::StallMeter stalls;
    bool ended = false;
    // Connected before the search starts, so that an early end cannot be missed.
    QObject::connect(page.platformResults(), &PlatformFaceSearchWidget::searchEnded, [&] { ended = true; });
    // Started ahead of the search call, so work done inside that call counts as a stall too.
    stalls.start();
    const auto start = Clock::now();
    page.platformConditions()->searchFace(1, 50);
    QElapsedTimer limit;
    limit.start();
    // Gives up after two minutes. The elapsed time is taken before the check of ended, but it is
    // reported only if the search did end.
    while (!ended && limit.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double firstPage = msBetween(start, Clock::now());
    stalls.stop();
    if (!ended)
        return program.fail("the search did not end");
    PlatformFaceSearchWidget *results = page.platformResults();
    // The count covers the hits of the whole search, while the next figure is the number of rows
    // the card model holds now.
    report.info("hits counted", double(results->countedCount()), "hits");
    report.info("cards", double(results->model()->rowCount()), "cards");
    report.below("first page shown, every picture counted", firstPage, "ms", kFirstPageTargetMs);
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kStallTargetMs);
    return program.finish();
}

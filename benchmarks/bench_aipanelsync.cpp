// A library sync strategy over 20 face panels and a library of 5,000
// persons, run by the simulator's engine at full pace while the sync policy
// page shows the strategy's states: the pushes the page handled per second
// and the longest stall of the GUI thread meanwhile; then a failed-sync log
// of 5,000 persons exported from its dialog (fetched 50 a page). `--persons N`
// for short runs.

#include "ai/sync/aipanelpersonsyncpolicy.h"
#include "ai/sync/formviewfailedlog.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/ai/daxclientnvrlibmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "dm/devicerecords.h"
#include "message/aisyncmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/aisync.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simserver.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <cstring>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
// Both the number of devices added and the number of finishing pushes the run waits for.
constexpr int kPanels = 20;
constexpr int kLibrary = 9071;
constexpr double kStallTargetMs = 50;
constexpr double kExportTargetMs = 10000;
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-aipanelsync-bench");
    QCoreApplication &app = program.app();
    bench::showOnlyCriticalMessages();
    const int persons = bench::countOption(argc, argv, "--persons", 5000);
    const Clock::time_point runStart = program.started();
    program.header("a sync strategy over %d face panels and %d persons at full pace, and a failed log of %d persons",
                   kPanels, persons, persons);
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    report.section("setup: the panels, the library and its persons");
    std::vector<std::string> uids;
    std::string failDevice;
    fixture.sim().runTables([&](SimTables &store) {
        store.transaction([&] {
            auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
            // An existing device of type 122 serves as the pattern for the panels. If there is
            // none the loop does not run, uids stays empty and the check after the seeding ends
            // the program.
            const TelvarDevice *model = devices.findFirst([](const TelvarDevice &d) { return d.get_device_type_id() == 122; });
            for (int i = 0; i < kPanels && model; ++i) {
                TelvarDevice d = *model;
                // The copy must not carry the pattern's id into the table, or the panels would all
                // share one key.
                d.id = telvar::kUnsetInt;
                d.device_uid = "bench-panel-" + std::to_string(i);
                d.device_name = "Bench Panel " + std::to_string(i + 1);
                // The last part runs from 10 to 29 for the 20 panels, so no two of them share an
                // address.
                d.device_ip = "127.0.2." + std::to_string(10 + i);
                devices.insert(d);
                uids.push_back(d.device_uid);
            }
            TelvarArchiveGroup library;
            library.id = kLibrary;
            library.parent_id = 1;
            library.group_name = "Bench library";
            library.code = "001099";
            library.archive_group_type = 1;
            library.orga_id = 1;
            store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).insert(library);
            auto &people = store.table<SimAiPerson>(simcollection::kAiPerson);
            for (int i = 0; i < persons; ++i) {
                SimAiPerson p;
                p.person.name = "Bench " + std::to_string(i);
                p.person.gender = 1 + i % 2;
                p.person.birthday = "1980-05-17";
                p.person.certificate_no = "BN" + std::to_string(100000 + i);
                p.person.archive_group_id = kLibrary;
                // The persons all point to one picture by name, so no picture files are written
                // here.
                p.faces = {std::string(kSimFaceFolder) + "/seed_1_0.jpg"};
                people.insert(p);
                // The row's id is there only after the insert. It is copied into the nested person
                // record, and the update stores the row again with both ids equal.
                p.person.id = p.id;
                people.update(p);
            }
        });
    });
    if (int(uids.size()) != kPanels)
        return program.fail("the panels were not stored");
    report.info("setup", msBetween(runStart, Clock::now()), "ms");
    if (!program.signIn())
        return bench::kNotStarted;
    // The device cache must know the new panels: they came after the login's load.
    DaxClient::instance()->logout();
    if (!program.signIn())
        return bench::kNotStarted;

    report.section("1. the strategy's run with the state page open");
    // This pace is set before the strategy exists. It is raised only when the page is open and the
    // counters are connected, so the measured run starts from a known point.
    fixture.sim().run([](SimServer &s) { simSetArchiveSyncPace(s, 0, 1); });
    ST_MSGDeviceArchvieSyncStrategy strategy;
    strategy.syncMode = 2;
    strategy.strategyName = "Bench strategy";
    // The strategy names its panels by uid and its persons by library id, so these must be the
    // values seeded above.
    strategy.deviceUidList = uids;
    strategy.personGroupIdList = {kLibrary};
    TelvarAddDeviceArchiveSyncStrategyRequestMessage add;
    add.setDeviceArchvieSyncStrategy(strategy);
    TelvarAddDeviceArchiveSyncStrategyResponseMessage added;
    if (DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), add, added) != 0)
        return program.fail("the strategy was refused");
    // The id from the answer is needed three times below: for the tree node, for the failed rows
    // and for counting them.
    const int strategyId = added.get_strategy_id();

    AIPanelPersonSyncPolicy page;
    page.resize(1600, 900);
    page.show();
    QElapsedTimer wait;
    wait.start();
    // Waiting for a current policy as well lets the page make its own first choice, which could
    // otherwise come after the click below and replace it.
    while ((page.isBusy() || page.currentPolicyId().isEmpty()) && wait.elapsed() < 20000)
        app.processEvents(QEventLoop::AllEvents, 10);
    // Built by hand in place of a tree item; the id goes in as a number and again as text in uid.
    NODE node;
    node.id = strategyId;
    node.uid = QString::number(strategyId);
    node.name = QStringLiteral("Bench strategy");
    page.slot_treeItemClicked(node);
    wait.restart();
    while (page.isBusy() && wait.elapsed() < 20000)
        app.processEvents(QEventLoop::AllEvents, 10);

    int handled = 0;
    int finished = 0;
    QObject::connect(DAXClientNvrLibManager::instance(), &DAXClientNvrLibManager::signalSyncDeviceArchiveStateNotify, &app,
                     [&](const TelvarSyncDeviceArchiveStateNotificationMessage &n) {
                         ++handled;
                         // A state of 5 or more is taken as the end of a device. The counter
                         // counts pushes and not distinct devices, so the result of exactly 20
                         // needs one such push from each panel.
                         if (n.get_info().get_syncState() >= 5)
                             ++finished;
                     });
    bench::StallMeter stalls;
    const Clock::time_point start = Clock::now();
    // Started before the pace is raised, so the first pushes fall inside the measured time.
    stalls.start(start);
    // Full pace: a step every millisecond, 100 persons a step.
    fixture.sim().run([](SimServer &s) { simSetArchiveSyncPace(s, 1, 100); });
    wait.restart();
    // Ends after the 20th finishing push or after 600 s; in the second case the exact check on
    // finished devices shows how many came through.
    while (finished < kPanels && wait.elapsed() < 600000)
        app.processEvents(QEventLoop::AllEvents, 5);
    const double took = msBetween(start, Clock::now());
    stalls.stop();
    report.exactly("devices finished", finished, "", kPanels);
    report.info("run", took, "ms");
    report.info("pushes handled", handled, "");
    // Guards the division; 1,000 pushes in 4,000 ms come out as 250 a second.
    report.info("pushes handled per second", took > 0 ? handled * 1000.0 / took : 0, "/s");
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", kStallTargetMs);

    report.section("2. a failed log of the persons exported");
    fixture.sim().runTables([&](SimTables &store) {
        // The failed rows need the panel's numeric id while the dialog is given its uid, so the id
        // is looked up from the stored device.
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &dev) { return dev.get_device_uid() == uids.front(); });
        failDevice = uids.front();
        store.transaction([&] {
            auto &fails = store.table<SimSyncFail>(simcollection::kSyncFail);
            for (int i = 0; i < persons; ++i) {
                SimSyncFail f;
                f.strategy_id = strategyId;
                f.device_id = d->get_id();
                f.record.archiveId = i + 1;
                f.record.personGroupId = kLibrary;
                f.record.personName = "Bench " + std::to_string(i);
                f.record.deviceUid = failDevice;
                f.record.faceLibName = "Bench library";
                // The reasons cycle through 2, 3 and 4, so the export has more than one to write
                // out.
                f.record.failReason = 2 + i % 3;
                fails.insert(f);
            }
        });
    });
    QTemporaryDir out;
    const QString workbook = out.filePath(QStringLiteral("failReasonExport.xlsx"));
    // Gives the path without opening a dialog, which would wait for a user. It refers to workbook
    // and is removed at the end for that reason.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return workbook; });
    FormViewFailedLog log(&page);
    // Names count from 1 and uids from 0: uids.front() is bench-panel-0, whose name is Bench Panel
    // 1.
    log.setSyncDevice(strategyId, QString::fromStdString(failDevice), QStringLiteral("Bench Panel 1"));
    QList<bool> outcomes;
    // Connected before the export is started, so a result given during the call itself is not
    // lost.
    QObject::connect(&log, &FormViewFailedLog::exportFinished, &app, [&](bool ok) { outcomes << ok; });
    const Clock::time_point exportStart = Clock::now();
    stalls.start(exportStart);
    log.slot_exportFailedReason();
    wait.restart();
    while (outcomes.isEmpty() && wait.elapsed() < 120000)
        app.processEvents(QEventLoop::AllEvents, 5);
    stalls.stop();
    // On a timeout this reads about 120,000 ms, far over the target, and outcomes is empty, so the
    // next check fails as well.
    report.below("export of the failed log", msBetween(exportStart, Clock::now()), "ms", kExportTargetMs);
    report.exactly("reported complete", outcomes == QList<bool>{true} ? 1 : 0, "", 1);
    report.info("longest GUI-thread stall of the export", stalls.longestGapMs(), "ms");
    ExcelDataList rows;
    ExcelHelper::readWorkbook(workbook, rows);
    int logged = 0;
    // The expected number is counted in the store and not taken from persons, because the
    // strategy's run in part 1 may have logged failures for the same panel and strategy.
    fixture.sim().runTables([&](SimTables &store) {
        store.table<SimSyncFail>(simcollection::kSyncFail).forEach([&](const SimSyncFail &f) {
            // The comparison adds 1 for a matching row and 0 for another.
            logged += f.record.get_deviceUid() == failDevice && f.get_strategy_id() == strategyId;
        });
    });
    // One row less for the heading.
    report.exactly("persons in the workbook", rows.size() - 1, "", logged);
    FileChooser::setHandler({});
    return program.finish();
}

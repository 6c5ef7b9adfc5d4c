// Permission groups at scale: one group of 10,000 persons (each with a card)
// on 64 controller doors. The persons of a door and the doors of a person,
// pages 2, the middle one and the last, asked through the SDK beside the
// same pages of an indexed SQLite table of the same rows; the person tree's
// 10,000 nodes beside a raw QStandardItemModel of the same rows; the group's
// save and its upload to the task's end at the engine's fastest pace, with
// the longest stall of the GUI thread meanwhile. Medians of 7, same run.
// Built with: baselines/sqlitelistpage.cpp baselines/rawtreemodel.cpp Qt5::Sql

#include "access/permissions/accesscontrolgrouppermissionmanagementdialog.h"
#include "benchmarks/accessseed.h"
#include "benchmarks/baselines/rawtreemodel.h"
#include "benchmarks/baselines/sqlitelistpage.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientsession.h"
#include "common/zntreeviewsimplify.h"
#include "dm/accessgrouprecords.h"
#include "dm/accessrecords.h"
#include "dm/airecords.h"
#include "message/accessgroupmessages.h"
#include "message/accessmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simserver.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <algorithm>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kPersons = 10000;
constexpr int kControllers = 16;
constexpr int kDoors = 4;
constexpr int kLibrary = 1;
constexpr int kRuns = 7;
constexpr double kPageRatio = 2;
constexpr double kTreeRatio = 1.5;
constexpr double kStallMs = 50;

// Works on a copy and expects at least one sample; with kRuns at 7 it picks index 3 of the sorted
// values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void seedPersons(SimFixture &fixture)
{
    // One transaction takes all the inserts, so 10,000 persons don't cost a commit each.
    fixture.sim().runTables([](SimTables &store) {
        store.transaction([&] {
            TelvarArchiveGroup library;
            library.id = kLibrary;
            library.parent_id = kLibrary;
            library.group_name = "Everyone";
            library.code = "001";
            library.archive_group_type = 1;
            store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).insert(library);
            SimOpenDoorPeriod allWeek;
            allWeek.period.name = "All week";
            store.table<SimOpenDoorPeriod>(simcollection::kAccessOpenDoorTime).insert(allWeek);
            auto &persons = store.table<SimAiPerson>(simcollection::kAiPerson);
            for (int i = 1; i <= kPersons; ++i) {
                SimAiPerson p;
                // Number 1 becomes "Person 1" with gender 2, certificate ID100001 and card
                // 20000001; the offsets keep certificates at six digits and cards at eight up to
                // number 10,000.
                p.person.name = "Person " + std::to_string(i);
                p.person.gender = 1 + i % 2;
                p.person.certificate_no = "ID" + std::to_string(100000 + i);
                p.person.archive_group_id = kLibrary;
                p.faces = {"faces/bench.jpg"};
                p.access.card_no = std::to_string(20000000 + i);
                persons.insert(p);
            }
        });
    });
}

// The longest gap between the GUI thread's turns while something runs.
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-accesspermissions-bench");
    program.header("one group of %d persons on %d doors of %d controllers", kPersons, kControllers * kDoors,
                   kControllers);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    // The callback adds an upload row for a door as it is seeded, taking the ids, uid and device
    // name from the records handed to it, so the row agrees with them.
    bench::seedDoorControllers(program.fixture(), kControllers, kDoors,
                               [](SimTables &store, const TelvarDevice &d, const TelvarChannel &c) {
                                   SimDoorUpload row;
                                   row.device_id = d.get_id();
                                   row.channel_id = c.get_id();
                                   row.organisation_id = 1;
                                   row.uid = c.get_channel_uid();
                                   row.device_name = d.get_device_name();
                                   store.table<SimDoorUpload>(simcollection::kAccessDoorUpload).insert(row);
                               });
    seedPersons(program.fixture());
    Report &report = program.report();
    report.section("setup: sign in");
    if (!program.signIn())
        return bench::kNotStarted;
    const int handle = ClientSession::getCurClientHandle();
    // Uids run from "door-1#1" to "door-16#4", four to a controller: index 0 is door-1#1, index 4
    // is door-2#1 and index 63 is door-16#4. They have to equal the uids seeded above, as the save
    // and the page requests name doors by them.
    std::vector<std::string> doors;
    for (int i = 1; i <= kControllers; ++i)
        for (int n = 1; n <= kDoors; ++n)
            doors.push_back("door-" + std::to_string(i) + "#" + std::to_string(n));

    // 1. Save and upload, through the manager as the page does.
    ST_MSGACGroupInfo info;
    info.groupName = "Everyone";
    info.openDoorTimeId = 1;
    info.openDoorTimes = 0;
    info.validTime = accessgroup::kDefaultValidity;
    info.banOpenDoor = 0;
    info.doorUidList = doors;
    // The library is given with an empty person list, yet section 2 expects 50 rows on page 200 of
    // a door, so this entry has to stand for all 10,000 persons of the library.
    info.personGroupMap = {{kLibrary, {}}};
    // Set on the simulator before the save, because SaveAndUpload has the upload follow without
    // another request from here.
    program.fixture().sim().run([](SimServer &server) { simaccess::setUploadPace(server, 1, 64); });
    TelvarAddAccessControlGroupInfoRequestMessage add;
    add.setACGroupInfo(info);
    add.setSaveMode(accessgroup::SaveAndUpload);
    QObject context;
    bench::StallMeter stalls;
    stalls.start();
    const Clock::time_point saveStart = Clock::now();
    // Holds -1 while no answer has come, -2 when the answer carries an error code, and otherwise
    // the milliseconds from sending to the answer. The wait loop ends early on -2, and the check
    // after it treats both negatives as failure.
    double saveMs = -1;
    int taskId = 0;
    DAXClientAccessControlManager::instance()->addAccessControlGroupInfo(
            add, &context, [&](int code, const TelvarAddAccessControlGroupInfoResponseMessage &a) {
                saveMs = code == 0 ? msBetween(saveStart, Clock::now()) : -2;
                taskId = a.get_taskId();
            });
    bool ended = false;
    // Matches on the task id, which is 0 until the save's answer fills it in, so notices of other
    // tasks don't end the wait. The answer must be handled before the ending notice for that
    // notice to match.
    QObject::connect(DAXClientAccessControlManager::instance(),
                     &DAXClientAccessControlManager::signalAccessControlUploadStateNotify, &context,
                     [&](const TelvarAccessControlUploadStateNotifyMessage &n) {
                         if (n.get_taskId() == taskId && n.get_taskState() == accessupload::kTaskEnded)
                             ended = true;
                     });
    QElapsedTimer waited;
    waited.start();
    // Turning the event loop here lets the answer and the notices be delivered while the GUI
    // thread waits. The loop ends on the task's end, on a refusal or after 300 seconds.
    while (!ended && saveMs != -2 && waited.elapsed() < 300000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Counted from the same start as the save, so it includes saveMs rather than following on from
    // it.
    const double uploadMs = msBetween(saveStart, Clock::now());
    stalls.stop();
    const double longestStall = stalls.longestGapMs();
    if (saveMs < 0 || !ended)
        return program.fail("the group's save and upload did not end");
    report.section("1. the group saved with its upload (64 doors, 10,000 persons)");
    report.info("save answered", saveMs, "ms");
    report.info("upload task ended", uploadMs, "ms");
    report.below("longest GUI-thread stall meanwhile", longestStall, "ms", kStallMs);

    // 2. The pages of both queries.
    const int doorPages = (kPersons + 49) / 50;
    // Row i belongs to door i / 10,000 and is that door's person i % 10,000: row 10,005 has key 1
    // and time "00000005". Padding to eight digits gives the text the same order as the numbers,
    // where a plain "10" would sort before "9". There are 10,000 * 64 = 640,000 rows.
    bench::baseline::SqliteListPage byDoor(kPersons * int(doors.size()), 120, [&](int i, QString *time, qint64 *key) {
        *time = QString::number(i % kPersons).rightJustified(8, QLatin1Char('0'));
        *key = i / kPersons;
    });
    // The same pairs grouped the other way, with 64 doors to a person: row 133 has key 2 and time
    // "00000005".
    bench::baseline::SqliteListPage byPerson(kPersons * int(doors.size()), 120, [&](int i, QString *time, qint64 *key) {
        *time = QString::number(i % int(doors.size())).rightJustified(8, QLatin1Char('0'));
        *key = i / int(doors.size());
    });
    if (!byDoor.isOpen() || !byPerson.isOpen())
        return program.fail("the SQLite baseline did not open");
    report.section("2. the persons of a door (50 a page) and the doors of a person (10 a page), medians of 7");
    // With 10,000 persons at 50 a page there are 200 pages, so pages 2, 100 and 200 are asked.
    const struct { const char *name; int page; } personPages[] = {{"page 2", 2}, {"the middle page", doorPages / 2},
                                                                {"the last page", doorPages}};
    for (const auto &a : personPages) {
        std::vector<double> sdk, sqlite;
        int rows = -1;
        for (int run = 0; run < kRuns; ++run) {
            TelvarGetAccessControlArchiveRequestMessage req;
            req.setCmd("get_access_control_archive");
            // Each run takes another door, indexes 0 to 6, and the baseline's key below moves
            // along with it, so neither side gets the same door twice for one page number.
            req.setChannelUID(doors[size_t(run) % doors.size()]);
            req.setPageNum(a.page);
            req.setPageSize(50);
            TelvarGetAccessControlArchiveResponseMessage resp;
            Clock::time_point t = Clock::now();
            if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
                return program.fail("the persons of a door were refused");
            sdk.push_back(msBetween(t, Clock::now()));
            rows = int(resp.get_archiveList().size());
            int total = 0;
            t = Clock::now();
            byDoor.page(qint64(run), QString(), QString(), false, a.page, 50, &total);
            sqlite.push_back(msBetween(t, Clock::now()));
        }
        // All three pages are full because 10,000 divides by 50; the row count checked is the last
        // run's.
        report.exactly(std::string("persons of a door, ") + a.name + ": rows", rows, "", 50);
        report.versus(std::string("persons of a door, ") + a.name + " through the SDK vs SQLite", median(sdk),
                      median(sqlite), "ms", kPageRatio);
    }
    const int personDoorPages = (int(doors.size()) + 9) / 10;
    // 64 doors at 10 a page make 7 pages, so 2, 3 and 7 are asked; the last one has only 4 doors
    // left to hold.
    const struct { const char *name; int page; } doorPagesAsked[] = {
            {"page 2", 2}, {"the middle page", personDoorPages / 2}, {"the last page", personDoorPages}};
    // Ids are read back from the store instead of being assumed, and the first seven are kept, one
    // for each run. The loop below indexes this list by run, so the store must hold at least kRuns
    // persons.
    std::vector<int> personIds;
    program.fixture().sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (int(personIds.size()) < kRuns)
                personIds.push_back(p.get_id());
        });
    });
    for (const auto &a : doorPagesAsked) {
        std::vector<double> sdk, sqlite;
        for (int run = 0; run < kRuns; ++run) {
            TelvarGetAccessControlDoorRequestMessage req;
            req.setCmd("get_access_control_door");
            req.setArchiveId(personIds[size_t(run)]);
            req.setPageNum(a.page);
            req.setPageSize(10);
            TelvarGetAccessControlDoorResponseMessage resp;
            Clock::time_point t = Clock::now();
            if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
                return program.fail("the doors of a person were refused");
            sdk.push_back(msBetween(t, Clock::now()));
            int total = 0;
            t = Clock::now();
            byPerson.page(qint64(run), QString(), QString(), false, a.page, 10, &total);
            sqlite.push_back(msBetween(t, Clock::now()));
        }
        report.versus(std::string("doors of a person, ") + a.name + " through the SDK vs SQLite", median(sdk),
                      median(sqlite), "ms", kPageRatio);
    }

    // 3. The editor's person tree: 10,000 persons under their library.
    QVector<NODE> nodes;
    QVector<bench::baseline::TreeRow> rawRows;
    NODE top;
    top.id = kLibrary;
    top.uid = QStringLiteral("001");
    top.name = QStringLiteral("Everyone");
    top.type = NodeTypePersonGroup;
    nodes << top;
    rawRows << bench::baseline::TreeRow{top.uid, QString(), top.name, QString(), false};
    for (int i = 1; i <= kPersons; ++i) {
        NODE n;
        n.id = i;
        // No parent is set on the node; its uid, such as "001#7", starts with the library's uid,
        // while the raw row names its parent's uid outright.
        n.uid = QStringLiteral("001#%1").arg(i);
        n.name = QStringLiteral("Person %1").arg(i);
        n.type = NodeTypePerson;
        nodes << n;
        rawRows << bench::baseline::TreeRow{n.uid, top.uid, n.name, QString(), false};
    }
    std::vector<double> tree, raw;
    for (int run = 0; run < kRuns; ++run) {
        // As the editor's person tree is set up.
        ZNTreeViewSimplify view;
        view.setCheckable(true);
        view.setLinkageCheck(true);
        // Limits how many rows Qt measures when it fits a column to its contents. Set before the
        // nodes arrive, so it already holds for any such sizing while they are added.
        view.header()->setResizeContentsPrecision(AccessControlGroupPermissionManagementDialog::kNameFitRows);
        Clock::time_point t = Clock::now();
        // The view is new in each run and isn't shown, so the time covers adding and expanding but
        // no painting.
        view.addNode(nodes);
        view.expandTopLevel();
        tree.push_back(msBetween(t, Clock::now()));
        // Also new in each run, and created before the clock restarts, so the fill alone is timed.
        QStandardItemModel model;
        t = Clock::now();
        bench::baseline::fillRawTree(model, rawRows);
        raw.push_back(msBetween(t, Clock::now()));
    }
    report.section("3. the editor's person tree of 10,000 persons, medians of 7");
    report.versus("the tree's nodes added vs a raw model", median(tree), median(raw), "ms", kTreeRatio);
    return program.finish();
}

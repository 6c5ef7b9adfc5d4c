// The comparison strategy pages on a large platform: 2,000 face cameras and
// 2,000 plate cameras, each with three strategies (a stranger or
// not-in-library one and two in-library ones). Times page 33 from its
// showing to its first page of rows, and the face editor from its making
// to an open editor with the camera list built and its tabs filled; page
// 32 from its showing to its first page, a page change, and a delete of
// 100 ticked cameras with the GUI thread's longest stall meanwhile.

#include "ai/strategy/addfacecomparewidget.h"
#include "ai/strategy/aistrategyconfig.h"
#include "ai/strategy/facestrategylist.h"
#include "ai/strategy/licenseplatecomparison.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "sim/handlers/simcollections.h"
#include "sim/records/aicollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtWidgets/QApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>

#include <algorithm>
#include <functional>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
// There are twice as many cameras in all, 4,000, with 12,000 strategies.
constexpr int kCamerasPerKind = 2000;
constexpr double kListTargetMs = 200;
constexpr double kEditorTargetMs = 300;
constexpr double kFacePageTargetMs = 300;
constexpr double kPageChangeTargetMs = 100;
constexpr double kStallTargetMs = 100;
constexpr int kDeletedCameras = 100;

// Has to run before the sign-in: the devices cached with the session are checked against these
// rows straight after it.
void seed(SimFixture &fixture)
{
    fixture.sim().runTables([](SimTables &store) {
        store.transaction([&] {
            auto &types = store.table<TelvarDeviceType>(simcollection::kDeviceType);
            // The types the cameras below refer to: 14 for the face cameras and 16 for the plate
            // cameras.
            for (int code : {14, 16}) {
                TelvarDeviceType t;
                t.set_id(code);
                t.set_device_type_code(code);
                t.set_device_type_name(code == 14 ? "TK_FaceCamera" : "TK_PlateCamera");
                types.insert(t);
            }
            auto &groups = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
            for (int i = 1; i <= 6; ++i) {
                for (int type : {1, 2}) {
                    TelvarArchiveGroup g;
                    // Face groups get the ids 11 to 16 and plate groups 101 to 106. The strategies
                    // below compute the same ids, so the two places must change together.
                    g.id = type == 1 ? 10 + i : 100 + i;
                    g.parent_id = g.id;
                    g.code = QStringLiteral("%1").arg(type == 1 ? 100 + i : 200 + i).toStdString();
                    g.group_name = (type == 1 ? "Faces " : "Plates ") + std::to_string(i);
                    g.archive_group_type = type;
                    g.orga_id = 1;
                    groups.insert(g);
                }
            }
            auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
            auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
            auto &strategies = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
            for (int i = 1; i <= 2 * kCamerasPerKind; ++i) {
                // The counter runs on through both kinds: cameras 1 to 2000 are face cameras and
                // 2001 to 4000 plate cameras, so ids and uid numbers do not repeat.
                const bool face = i <= kCamerasPerKind;
                TelvarDevice d;
                d.set_id(i);
                d.set_device_uid((face ? "fcam-b" : "lpr-b") + std::to_string(i));
                d.set_device_name((face ? "Face camera " : "Plate camera ") + std::to_string(i));
                d.set_device_type_id(face ? 14 : 16);
                // Splitting the number over the last two parts keeps each at 255 or less: camera
                // 300 ends in 1 and 44, camera 4000 in 15 and 160.
                d.set_device_ip("10.1." + std::to_string(i / 256) + "." + std::to_string(i % 256));
                d.set_group_id(1);
                d.set_device_state(1);
                d.set_input_number(1);
                d.set_ai_detect(face ? 1 : 0);
                devices.insert(d);
                TelvarChannel c;
                c.set_device_id(i);
                // One channel per device, named after it: camera 7 gives fcam-b7#1, the key that
                // part 3 looks up.
                c.set_channel_uid(d.get_device_uid() + "#1");
                c.set_channel_name(d.get_device_name());
                c.set_channel_number(1);
                c.set_channel_type_id(d.get_device_type_id());
                channels.insert(c);
                for (int s = 0; s < 3; ++s) {
                    TelvarArchiveCompareParam p;
                    p.strategy_type = face ? 1 : 3;
                    // The first of the three strategies gets type 2 and the other two type 1.
                    p.recognition_type = s == 0 ? 2 : 1;
                    const int base = face ? 10 : 100;
                    // Each strategy takes the next pair of groups: for a face camera 11 and 12,
                    // then 13 and 14, then 15 and 16; for a plate camera the same from 101.
                    p.group_map[c.get_channel_uid()] =
                            s == 0 ? std::vector<int>{base + 1, base + 2} : std::vector<int>{base + 2 * s + 1, base + 2 * s + 2};
                    strategies.insert(p);
                }
            }
        });
    });
}

// Runs the event loop until done holds; the GUI thread's time meanwhile is
// the page's (the simulator answers from a thread of its own).
double until(const std::function<bool()> &done)
{
    const Clock::time_point start = Clock::now();
    // The condition is tested before the first turn, so one that already holds costs next to
    // nothing. After 60 s the wait gives up and returns the time spent, so a page that never gets
    // ready shows as a missed target and does not hang the run.
    while (!done() && msBetween(start, Clock::now()) < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return msBetween(start, Clock::now());
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-aistrategies-bench");
    program.header("%d face and %d plate cameras with three strategies each", kCamerasPerKind, kCamerasPerKind);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    seed(fixture);
    Report &report = program.report();
    if (!program.signIn())
        return bench::kNotStarted;
    report.exactly("cameras cached", double(SessionDevices::getCurUserDevices().size()), "", 2 * kCamerasPerKind);

    report.section("1. page 33: the plate strategies' first page");
    {
        ZNTableView warmUp; // Qt's first window is the program's cost, not the page's
        warmUp.show();
        QApplication::processEvents();
    }
    auto *page = new LicensePlateComparison;
    page->resize(1200, 700);
    bool loaded = false;
    // Connected before show, since showing the page is what starts the load.
    QObject::connect(page, &LicensePlateComparison::listLoaded, [&loaded] { loaded = true; });
    const Clock::time_point pageStart = Clock::now();
    page->show();
    // until starts a clock of its own once show has returned; the wall time on the next line
    // includes the show call.
    const double listMs = until([&] { return loaded; });
    report.info("shown to first page, wall time", msBetween(pageStart, Clock::now()), "ms");
    report.below("page 33 to its first page", listMs, "ms", kListTargetMs);
    report.exactly("rows of the first page", page->table()->getRowCount(), "", 50);

    report.section("2. the face editor opened in add mode");
    // Read straight from the store, so fetching the strategies is not part of the editor's time.
    std::vector<TelvarArchiveCompareParam> all;
    fixture.sim().runTables([&](SimTables &store) {
        all = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).all();
    });
    const Clock::time_point editorStart = Clock::now();
    // Mode 0 opens the editor for adding; part 3 passes 1 for stored strategies.
    auto *editor = new AddFaceCompareWidget(nullptr, 0);
    editor->setExistingStrategies(all);
    editor->show();
    const double builtMs = msBetween(editorStart, Clock::now());
    // Requests are counted per owner, so zero means that the editor's own ones are answered,
    // whatever else is still under way.
    const double openMs = until([&] { return ClientRequest::pendingCount(editor) == 0; });
    auto *box = editor->findChild<QComboBox *>(QStringLiteral("comboBoxDev"));
    report.info("built and shown with its camera list", builtMs, "ms");
    // The two spans follow each other, building and then waiting, so their sum is the whole
    // opening.
    report.below("open editor: cameras, libraries and the camera's facts", builtMs + openMs, "ms", kEditorTargetMs);
    // Only the face cameras are listed, with one item for no camera: 2,001.
    report.exactly("cameras listed (every one marked, and the no-camera item)", box->count(), "",
                   kCamerasPerKind + 1);

    report.section("3. the face editor on one camera's strategies");
    std::vector<TelvarArchiveCompareParam> mine;
    const std::string uid = "fcam-b7#1";
    // The group map is keyed by channel uid, so this picks the three strategies seeded for the one
    // camera.
    for (const TelvarArchiveCompareParam &p : all)
        if (p.get_group_map().count(uid))
            mine.push_back(p);
    // The old editor goes before the clock starts, so taking it down is not measured.
    delete editor;
    const Clock::time_point modifyStart = Clock::now();
    editor = new AddFaceCompareWidget(nullptr, 1);
    editor->setStrategies(mine);
    editor->setChannelUid(QString::fromStdString(uid));
    editor->show();
    const double modifyMs = until([&] { return ClientRequest::pendingCount(editor) == 0; });
    report.below("open editor with three stored strategies", msBetween(modifyStart, Clock::now()), "ms",
                 kEditorTargetMs);
    report.info("of which waiting for answers", modifyMs, "ms");

    // Both widgets go before page 32 is measured, so their work cannot appear in its stalls.
    delete editor;
    delete page;

    report.section("4. page 32: the face strategies per camera");
    // The GUI thread's longest gap between two turns of its event loop.
    double longestGapMs = 0;
    Clock::time_point lastTick = Clock::now();
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longestGapMs = std::max(longestGapMs, msBetween(lastTick, now));
        lastTick = now;
    });
    auto *config = new AiStrategyConfig;
    config->setShowMode(0);
    config->resize(1200, 700);
    FaceStrategyList *faces = config->faceStrategies();
    // Counts the loads in order: 1 is the first page, 2 the page change, 3 the longer page, 4 the
    // reload after the delete. A step added in between shifts the numbers after it.
    int loads = 0;
    QObject::connect(faces, &CompareStrategyList::listLoaded, [&loads] { ++loads; });
    const Clock::time_point faceStart = Clock::now();
    config->show();
    until([&] { return loads == 1; });
    report.below("page 32 to its first page", msBetween(faceStart, Clock::now()), "ms", kFacePageTargetMs);
    report.exactly("rows of the first page", faces->table()->getRowCount(), "", 50);
    const Clock::time_point changeStart = Clock::now();
    // The last tick dates from before the page was built; left as it was, that whole time would
    // count as one gap.
    lastTick = Clock::now();
    longestGapMs = 0;
    // With a tick every 5 ms an idle loop reads about 5 ms, the smallest gap to expect here.
    pulse.start(5);
    faces->slotGoToPage(7, 50);
    until([&] { return loads == 2; });
    report.info("page change, wall time (the list read again)", msBetween(changeStart, Clock::now()), "ms");
    report.below("page change, longest GUI-thread stall", longestGapMs, "ms", kPageChangeTargetMs);
    // Six pages of 50 come before page 7, so its first row is number 301.
    report.exactly("first row of page 7", faces->table()->tableModel()->index(0, 0).data().toInt(), "", 301);

    // The page is made as long as the delete, so the cameras to be ticked are all on it.
    faces->slotGoToPage(1, kDeletedCameras);
    until([&] { return loads == 3; });
    // The ticks are set through the model's check state in column 0, with no mouse events needed.
    for (int row = 0; row < kDeletedCameras; ++row)
        faces->table()->tableModel()->setData(faces->table()->tableModel()->index(row, 0), Qt::Checked,
                                              Qt::CheckStateRole);
    // -1 means not ended yet, which keeps a delete that ended with 0 cameras apart from one still
    // running.
    int deleted = -1;
    QObject::connect(faces, &CompareStrategyList::deleteEnded, [&deleted](int ok, int) { deleted = ok; });
    const Clock::time_point deleteStart = Clock::now();
    // The pulse ran on through the longer page and the ticking; both values start afresh so that
    // only the delete counts.
    lastTick = Clock::now();
    longestGapMs = 0;
    faces->slot_DeleteFaceComp(false);
    // Confirms the question that the delete has put up, in place of a user; it has to come after
    // the slot that opens it.
    faces->confirmDialog()->shortcutEnter();
    // The list is read again after the delete, so the measurement runs until both are through.
    until([&] { return deleted >= 0 && loads == 4; });
    pulse.stop();
    report.info("delete of 100 cameras and the reload, wall time", msBetween(deleteStart, Clock::now()), "ms");
    report.below("delete of 100 cameras, longest GUI-thread stall", longestGapMs, "ms", kStallTargetMs);
    report.exactly("cameras deleted", deleted, "", kDeletedCameras);
    // The page goes while the session is still there; logout and the simulator's stop follow in
    // that order.
    delete config;

    DaxClient::instance()->logout();
    fixture.stop();
    return program.finish();
}

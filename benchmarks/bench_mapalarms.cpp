// Page 7's alarm list and the track replay under load, on the demo world.
// 1. 1,000 alarms a second for 10 s pushed by the simulator for the cameras
//    of the shown map, the alarm list shown: the longest stall of the GUI
//    thread's event loop and the growth of resident memory (the list stays
//    at 100 rows).
// 2. The list's time per alarm beside a bare QListWidget taking the same
//    rows (four labels and a button as item widgets, at most 100) in the
//    same run.
// 3. A paused track replay left alone for 10 s: the CPU of the GUI thread.

#include "benchmarks/benchalarmpush.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "map/gismapwidget.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/model/maputil.h"
#include "map/kit/track/gismaptrackreplaydialog.h"
#include "map/kit/widgets/alarmpopdialog.h"
#include "map/mappages.h"

#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <ctime>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kRatePerSecond = 1000;
constexpr int kSeconds = 10;
constexpr int kCiSeconds = 3;
constexpr double kStallTargetMs = 50;
// Both lists cap at 100 rows, so 2,900 of the 3,000 insertions also drop a row: the average is
// close to the cost of one alarm into a full list.
constexpr int kListRows = 3000;
constexpr double kListRatio = 1.5;
constexpr double kIdleCpuPercent = 2.0;

// Counts the CPU of the calling thread alone, from an arbitrary start. Take two readings on the
// same thread and use the difference.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The baseline: a bare list taking rows of the same widgets, newest on top,
// the oldest dropped beyond 100.
double bareListMs(int rows)
{
    QListWidget list;
    list.resize(449, 233);
    list.show();
    const auto from = Clock::now();
    for (int i = 0; i < rows; ++i) {
        // removeItemWidget only schedules the row widget's deletion, while takeItem hands the item
        // itself over to the caller, hence the delete. Trimming comes before the insertion, so the
        // list never holds more than kMaxRows.
        if (list.count() >= AlarmPopDialog::kMaxRows) {
            QListWidgetItem *last = list.item(list.count() - 1);
            list.removeItemWidget(last);
            delete list.takeItem(list.count() - 1);
        }
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->addWidget(new QLabel(QString::number(i + 1)));
        layout->addWidget(new QLabel(QStringLiteral("Gate Entrance")));
        layout->addWidget(new QLabel(QStringLiteral(" 10:20:30")));
        layout->addWidget(new QLabel(QStringLiteral("Motion")));
        layout->addWidget(new QPushButton);
        auto *item = new QListWidgetItem;
        // An item widget does not size its row; the item's hint does, here 441 x 25 in a list 449
        // wide.
        item->setSizeHint(QSize(list.width() - 8, 25));
        // The item has to be in the list before setItemWidget, which finds the row through the
        // item's index.
        list.insertItem(0, item);
        list.setItemWidget(item, row);
        // No event loop runs during the measurement, so deferred deletions have to be delivered by
        // hand. Without this the dropped row widgets would pile up and their destruction would be
        // missing from the time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    list.viewport()->repaint();
    return msBetween(from, Clock::now());
}

// Builds a new list for each call, so every sample starts empty and fills up the same way as
// bareListMs. Creating and showing the widgets stays outside the timed part.
double popListMs(int rows, const TelvarAlarmMessage &alarm)
{
    QWidget host;
    host.resize(600, 400);
    // Declared after its parent so that it is destroyed first and leaves the parent's children. In
    // the other order the host would delete an object on the stack.
    AlarmPopDialog list(&host);
    host.show();
    list.setShow(true);
    const auto from = Clock::now();
    for (int i = 0; i < rows; ++i) {
        list.addAlarmMessage(alarm, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What came since the last showing is on the rows before the paint.
    list.flush();
    list.list()->viewport()->repaint();
    return msBetween(from, Clock::now());
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-mapalarms-bench");
    QCoreApplication &app = program.app();
    // The shorter run also shortens the idle wait of section 3 and lowers the expected alarm count
    // from 10,000 to 3,000.
    const int seconds = QCoreApplication::arguments().contains(QStringLiteral("--ci")) ? kCiSeconds : kSeconds;
    program.header("page 7's alarm list under %d alarms/s for %d s; the list beside a bare list; a paused replay",
                   kRatePerSecond, seconds);
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    if (!program.signIn())
        return bench::kNotStarted;
    // The channels arrive after the sign-in, and the lookup by id further down needs them in the
    // session.
    QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 60000);
    provideMapTreePage();
    Report &report = program.report();

    report.section("1. alarms into the shown list");
    GisMapWidget page;
    page.resize(1600, 900);
    QSignalSpy shown(&page, &GisMapWidget::mapShown);
    page.show();
    page.doAfterWidgetShow();
    if (!shown.wait(60000))
        return program.fail("page 7 showed no map");
    std::vector<std::string> uids;
    // The canvas knows cameras by id, the alarms are addressed by channel uid. An item without a
    // channel in the session is left out.
    for (int id : page.canvas()->ipcItems().keys())
        if (const TelvarChannel *c = SessionDevices::getChannelById(id))
            uids.push_back(c->get_channel_uid());
    if (uids.empty())
        return program.fail("no camera on the shown map");
    page.alarmButton()->click();
    if (!page.alarmList()->isVisible())
        return program.fail("the alarm list did not show");
    bench::AlarmPushLoad load;
    load.rate = kRatePerSecond;
    load.seconds = seconds;
    load.cameraAlarmsOver(uids, "2026-01-01 10:20:30");
    double residentAfterWarmUp = 0;
    // Taken once the warm-up is over, so that first-time allocations do not count as growth. The
    // variable is captured by reference and has to outlive load.run.
    load.afterWarmUp = [&] { residentAfterWarmUp = bench::residentMiB(); };
    // Connected before the load runs, since an alarm missed here would break the exact count
    // below. With app as the context object the counting runs in the application's thread.
    QObject::connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, &app,
                     [&] { load.received.fetch_add(1, std::memory_order_relaxed); });
    load.run(app, fixture);
    // Rows already dropped but still awaiting deletion would otherwise be counted as memory
    // growth.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double residentEnd = bench::residentMiB();
    report.exactly("alarms received", load.received.load(), "", kRatePerSecond * seconds);
    // Even the short run pushes 3,000 alarms, far beyond the cap, so the list has to be exactly
    // full.
    report.exactly("rows in the list", page.alarmList()->rowCount(), "", AlarmPopDialog::kMaxRows);
    report.info("top row's number", page.alarmList()->row(0) ? page.alarmList()->row(0)->getAlarmInfo().m_nNumber : 0,
                "");
    report.info("longest stall in the warm-up second", load.longestWarmUpMs, "ms");
    report.below("longest GUI-thread stall", load.longestGapMs, "ms", kStallTargetMs);
    report.info("resident memory growth after the warm-up second", residentEnd - residentAfterWarmUp, "MiB");

    report.section("2. the list's time per alarm");
    TelvarAlarmMessage alarm = load.alarmOf(0);
    std::vector<double> pop, bare;
    // The two lists take turns, so a change in the machine's load touches both. After sorting,
    // index 1 of the three samples is the median.
    for (int i = 0; i < 3; ++i) {
        pop.push_back(popListMs(kListRows, alarm) / kListRows);
        bare.push_back(bareListMs(kListRows) / kListRows);
    }
    std::sort(pop.begin(), pop.end());
    std::sort(bare.begin(), bare.end());
    report.versus("one alarm into a full list (median of 3)", pop[1], bare[1], "ms", kListRatio);

    report.section("3. a paused replay");
    // Section 3 measures everything the GUI thread does, so the page must not add its own
    // painting.
    page.hide();
    const QString file = QStringLiteral("maps/bench-track.png");
    QImage picture(1200, 800, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    picture.save(MapUtil::getLocalMapPath(file));
    GisMapTrackReplayDialog replay;
    QList<MapTrackPoint> points;
    QList<QString> pictures;
    QMap<int, QString> files;
    // Eight points in a zigzag: x runs from -500 to 340 in steps of 120, y alternates between -100
    // and 100. Each point gets an empty picture entry, which keeps the two lists the same length,
    // and all channels share one map file.
    for (int i = 0; i < 8; ++i) {
        MapTrackPoint p;
        p.channelId = i + 1;
        p.channelName = QStringLiteral("cam %1").arg(i + 1);
        p.x = -500 + i * 120;
        p.y = (i % 2) * 200 - 100;
        points << p;
        pictures << QString();
        files.insert(p.channelId, file);
    }
    replay.showTrack(files, {points}, {pictures}, 10, 0);
    // Lets the replay step for a while first, so that the pause stops a running replay and not one
    // that has yet to start.
    QTest::qWaitFor([&] { return replay.pathIndex() >= 5; }, 10000);
    // Found by object name, so renaming the button in the dialog has to be followed here.
    replay.findChild<QPushButton *>(QStringLiteral("pushButtonPause"))->click();
    const double cpuBefore = threadCpuMs();
    const auto from = Clock::now();
    // qWait keeps the event loop running, so a timer still alive after the pause fires and shows
    // up in the CPU time. A plain sleep would hide it.
    QTest::qWait(seconds * 1000);
    const double cpu = threadCpuMs() - cpuBefore;
    const double wall = msBetween(from, Clock::now());
    report.info("replay stepping after pause (0: stopped)", replay.isStepping() ? 1 : 0, "");
    // Share of wall time: 200 ms of CPU over a 10,000 ms wait is 2 %, which is the limit.
    report.below("GUI thread's CPU, paused replay", 100.0 * cpu / wall, "% of a core", kIdleCpuPercent);
    replay.close();
    return program.finish();
}

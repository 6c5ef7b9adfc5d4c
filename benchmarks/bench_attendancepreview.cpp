// The attendance live view under punches: four windows playing while the
// simulator takes in 20 punches a second for 60 s at a demo point and pushes
// each to the page (page 39 of its library, loaded as the program loads
// it); then, in the same run with the same windows playing, a bare
// QListWidget takes the same notices for as long, one text row a punch, at
// most 100 kept. Printed: the GUI thread's time per punch row (its CPU time
// over the phase, less what the playing windows alone take, per row) beside
// the bare list's, the longest GUI-thread stall and resident memory growth
// with 100 rows kept. --reduced: 15 s.

#include "benchmarks/benchsupport.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/pluginmanage.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "message/attendancemessages.h"
#include "plugins/pageplugininterface.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "util/wallclock.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

#include <algorithm>
#include <cstring>
#include <ctime>

using bench::Clock;
using bench::msBetween;

namespace {

constexpr int kRate = 20;
constexpr int kWindows = 4;
constexpr int kKept = 100;
constexpr double kRatioTarget = 3;
constexpr double kStallTargetMs = 16;
constexpr double kMemoryTargetMiB = 8;
const char kPunchTimer[] = "benchAttendancePunches";

// Runs the event loop until done or ms have passed. The loop sleeps while
// nothing happens, so the GUI thread's CPU time is what its work costs.
void waitFor(const std::function<bool()> &done, int ms)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QElapsedTimer limit;
    limit.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || limit.elapsed() >= ms)
            loop.quit();
    });
    poll.start();
    loop.exec();
}

// CPU time of the calling thread, in ms.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-attendancepreview-bench");
    bool reduced = false;
    for (int i = 1; i < argc; ++i)
        reduced |= std::strcmp(argv[i], "--reduced") == 0;
    const int seconds = reduced ? 15 : 60;
    program.header("%d windows playing, %d punches/s for %d s into page 39, then into a bare QListWidget", kWindows,
                   kRate, seconds);
    PluginManage::instance()->setPagePluginDir(QStringLiteral(KELVANE_PAGE_PLUGIN_DIR));
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return bench::kNotStarted;
    bench::Report &report = program.report();

    // The demo's enabled points and the members of the groups each serves.
    std::vector<std::pair<std::string, int>> punchers;
    program.fixture().sim().runStore([&](SimStore &store) {
        std::map<int, std::vector<std::string>> pointsOf;
        simattendance::forEachEnabledPoint(store, [&](const std::string &uid, const std::vector<int> &groups) {
            for (const int g : groups)
                pointsOf[g].push_back(uid);
        });
        store.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach([&](const SimAttendanceMember &m) {
            const auto it = pointsOf.find(m.get_attendance_group_id());
            if (it != pointsOf.end())
                punchers.emplace_back(it->second.front(), m.get_id());
        });
    });
    if (punchers.empty())
        return program.fail("the demo has no enabled point serving a group with members");
    const auto punching = [&](bool on) {
        program.fixture().sim().run([&](SimServer &server) {
            delete server.findChild<QTimer *>(QLatin1String(kPunchTimer));
            if (!on)
                return;
            auto *timer = new QTimer(&server);
            timer->setObjectName(QLatin1String(kPunchTimer));
            auto next = std::make_shared<size_t>(0);
            QObject::connect(timer, &QTimer::timeout, &server, [&server, punchers, next] {
                const auto &who = punchers[(*next)++ % punchers.size()];
                simattendance::takePunch(server.store(), who.first, who.second, WallClock::currentDateTime(), 365);
            });
            timer->start(1000 / kRate);
        });
    };

    // Four of the user's video channels, replayed into the page as its saved entry.
    PREVIEWCONFIGPARAM entry;
    entry.uuid = QStringLiteral("-6");
    entry.functionId = FunctionAttendancePreview;
    entry.layoutMode = QString::number(FormPlayer::modeForWindowCount(kWindows));
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_state() != 1 || !DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Video))
            continue;
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(d.get_id(), channels);
        for (const TelvarChannel &c : channels)
            if (entry.layoutInfo.size() < kWindows)
                entry.layoutInfo.append(qMakePair(c.get_id(), entry.layoutInfo.size() + 1));
    }
    if (entry.layoutInfo.size() < kWindows)
        return program.fail("fewer than %d video channels", kWindows);
    SavedPreviews::set(FunctionAttendancePreview, 0, entry);
    PagePluginFactory *factory =
            PluginManage::instance()->pagePlugin(QLatin1String(PagePluginLibrary::kAttendanceVideo));
    QWidget owner;
    PagePlugin *plugin = factory ? factory->create(&owner) : nullptr;
    const int number = plugin ? plugin->init(nullptr) : 0;
    BaseWidget *page = number > 0 ? plugin->getWidget(number) : nullptr;
    if (!page)
        return program.fail("the page library gave no page");
    page->resize(1600, 1000);
    page->show();
    page->doAfterWidgetShow();
    auto *punchModel = page->findChild<QAbstractItemView *>(QStringLiteral("tableViewPunches"))->model();
    waitFor([&] { return page->getCurrLayoutList().size() == kWindows; }, 15000);
    // The windows settle into playing, the day's punches arrive.
    waitFor([] { return false; }, 3000);
    report.section("setup:");
    report.exactly("windows playing", double(page->getCurrLayoutList().size()), "windows", kWindows);
    report.info("punches of the day shown", punchModel->rowCount(), "rows");

    bench::StallMeter stalls;
    stalls.start();
    // 0. The windows alone: what the GUI thread spends on them a second.
    const double idleSeconds = reduced ? 5 : 10;
    double cpu = threadCpuMs();
    const auto idleStart = Clock::now();
    waitFor([&] { return msBetween(idleStart, Clock::now()) >= idleSeconds * 1000; }, int(idleSeconds * 1000) + 500);
    const double idlePerSecond = (threadCpuMs() - cpu) / (msBetween(idleStart, Clock::now()) / 1000.0);
    report.info("GUI thread with the windows alone", idlePerSecond, "ms/s");

    // 1. The page.
    report.section("1. punches into page 39");
    int added = 0;
    const auto c1 = QObject::connect(punchModel, &QAbstractItemModel::rowsInserted,
                                     [&](const QModelIndex &, int first, int last) { added += last - first + 1; });
    const double memoryStart = bench::residentMiB();
    stalls.start();
    cpu = threadCpuMs();
    auto start = Clock::now();
    punching(true);
    waitFor([&] { return msBetween(start, Clock::now()) >= seconds * 1000.0; }, seconds * 1000 + 1000);
    punching(false);
    // The last notices and the figures read after them.
    waitFor([&] {
        int pending = 1;
        QMetaObject::invokeMethod(page, "pendingRequests", Qt::DirectConnection, Q_RETURN_ARG(int, pending));
        return pending == 0 && msBetween(start, Clock::now()) >= seconds * 1000.0 + 2500;
    }, 10000);
    double phaseMs = msBetween(start, Clock::now());
    const double pageCpu = threadCpuMs() - cpu - idlePerSecond * phaseMs / 1000.0;
    const double longestStall = stalls.longestGapMs();
    QObject::disconnect(c1);
    const double memoryEnd = bench::residentMiB();
    const double pagePerRow = added > 0 ? std::max(pageCpu, 0.0) / added : 1e9;
    report.info("GUI thread in the phase, less the windows'", pageCpu, "ms");
    report.info("rows added per second", added / (phaseMs / 1000.0), "rows/s");
    report.exactly("rows kept", punchModel->rowCount(), "rows", kKept);
    report.below("longest GUI-thread stall", longestStall, "ms", kStallTargetMs);
    report.info("its GUI thread's own CPU", stalls.longestGapCpuMs(), "ms");
    report.info("resident memory at the start", memoryStart, "MiB");
    report.info("resident memory at the end", memoryEnd, "MiB");
    report.below("memory growth", memoryEnd - memoryStart, "MiB", kMemoryTargetMiB);

    // 2. The same notices into a bare list, the page no longer taking them.
    report.section("2. the bare QListWidget");
    auto *manager = DAXClientAttendanceManager::instance();
    QObject::disconnect(manager, nullptr, page, nullptr);
    QListWidget bare;
    bare.resize(500, 800);
    bare.show();
    int bareRows = 0;
    const auto c2 = QObject::connect(manager, &DAXClientAttendanceManager::signalAttendancePunchNotify, &bare,
                                     [&](const ST_MSGAttendanceLivePunch &p) {
                                         const QStringList cells{QString::fromStdString(p.get_time()).mid(11),
                                                                 QString::fromStdString(p.get_person_name()),
                                                                 QString::fromStdString(p.get_attendance_group_name()),
                                                                 QString::fromStdString(p.get_point_name())};
                                         bare.insertItem(0, cells.join(QLatin1Char(' ')));
                                         if (bare.count() > kKept)
                                             delete bare.takeItem(bare.count() - 1);
                                         ++bareRows;
                                     });
    cpu = threadCpuMs();
    start = Clock::now();
    punching(true);
    waitFor([&] { return msBetween(start, Clock::now()) >= seconds * 1000.0; }, seconds * 1000 + 1000);
    punching(false);
    waitFor([&] { return msBetween(start, Clock::now()) >= seconds * 1000.0 + 2500; }, 5000);
    phaseMs = msBetween(start, Clock::now());
    const double bareCpu = threadCpuMs() - cpu - idlePerSecond * phaseMs / 1000.0;
    QObject::disconnect(c2);
    stalls.stop();
    // A floor of 10 us a row keeps the ratio meaningful when the bare list's
    // share vanishes in the windows' noise.
    const double barePerRow = bareRows > 0 ? std::max(bareCpu / bareRows, 0.01) : 0;
    report.info("rows added", bareRows, "rows");
    report.info("GUI thread in the phase, less the windows'", bareCpu, "ms");
    report.versus("GUI time per punch row", pagePerRow, barePerRow, "ms", kRatioTarget);
    page->releaseResource();
    delete page;
    return program.finish();
}

// The playback page's thumbnail grid: the time from entering the grid on a
// recorded channel to its twelve pictures shown, beside twelve bare decodes
// of the first picture of the same stream at the cells' times
// (baselines/rawdecode), measured in the same run, interleaved, medians.

#include "benchmarks/baselines/rawdecode.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/video/playctrlparam.h"
#include "dm/recordrecords.h"
#include "sim/handlers/playback.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "video/grid/formgridunit.h"
#include "video/grid/formgridwidget.h"
#include "video/grid/gridpixmaplabel.h"
#include "video/timeline/recordtime.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <time.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr int kTimeoutMs = 60000;
// The first run of each side loads the decoders and warms the simulator.
constexpr int kWarmUpRuns = 1;
constexpr double kTargetRatio = 1.3;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool allShown(FormGridWidget *grid)
{
    for (int id = 1; id <= FormGridWidget::kCellCount; ++id) {
        FormGridUnit *cell = grid->cell(id);
        if (cell->isPending() || cell->pictureWindow()->noVideoText() != QLatin1String("playing")
            || cell->pictureWindow()->lastFrame().isNull())
            return false;
    }
    return true;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Turns the event loop until the grid shows every picture; ms, or -1. guiMs:
// the GUI thread's own CPU time in it.
double fillGrid(FormGridWidget *grid, quint32 time, const QString &uid, double *guiMs)
{
    grid->slot_stop();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    const double cpu0 = threadCpuMs();
    grid->enterGrid(time, uid);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (allShown(grid) || timer.elapsed() > kTimeoutMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    *guiMs = threadCpuMs() - cpu0;
    return allShown(grid) ? timer.nsecsElapsed() / 1e6 : -1;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-grid-bench");
    program.header("the thumbnail grid's 12 pictures beside 12 bare decodes, medians of %d", kRuns);
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return bench::kNotStarted;

    const QString uid = QStringLiteral("ipc-001#1");
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    if (!channel)
        return program.fail("the demo has no channel %s", qPrintable(uid));
    const int channelId = channel->get_id();
    // One recording over two whole days before the demo's recordings.
    const QDate day = QDate::currentDate().addDays(-45);
    program.fixture().sim().runTables([&](SimTables &store) {
        TelvarRecord r;
        r.set_device_id(channel->get_device_id());
        r.setChannelUID(uid.toStdString());
        r.set_stream_id(1);
        r.set_record_type(simrecordindex::Continuous);
        r.setBeginTime(day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
        r.setEndTime(day.addDays(1).toString(QStringLiteral("yyyy-MM-dd 23:59:59")).toStdString());
        store.table<TelvarRecord>(simcollection::kRecord).insert(r);
    });
    const QString begin = day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QString end = day.addDays(1).toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
    const quint32 enter = recordtime::fromDateTime(QDateTime(day, QTime(14, 35)));
    const quint32 firstCell = recordtime::fromDateTime(QDateTime(day, QTime(14, 0)));

    FormGridWidget grid;
    grid.resize(1280, 800);
    grid.show();
    QCoreApplication::processEvents();

    // The baseline asks each cell's address as a new play and decodes its
    // first picture: what one picture costs at the least.
    const auto urlOf = [&](int cell) {
        const quint32 at = firstCell + quint32(cell) * 7200 + 3;
        return DAXClientPlaybackManager::instance()->organizePlayUrlByChannelId(channelId, 1, PlayType_Record, begin, end,
                                                                 recordtime::toText(at));
    };

    std::vector<double> project, base, gui;
    for (int run = 0; run < kRuns + kWarmUpRuns; ++run) {
        double guiMs = 0;
        const double p = fillGrid(&grid, enter, uid, &guiMs);
        const double b = baseline::decodeFirstPictures(urlOf, FormGridWidget::kCellCount, kTimeoutMs);
        if (p < 0 || b < 0) {
            program.report().fail(p < 0 ? "the grid did not show its twelve pictures"
                                        : "a bare decode got no picture");
            return program.finish();
        }
        std::printf("  run %d: grid %.0f ms (GUI thread's CPU %.0f ms), bare decodes %.0f ms%s\n", run + 1, p, guiMs, b,
                    run < kWarmUpRuns ? " (warm-up, not counted)" : "");
        if (run >= kWarmUpRuns) {
            project.push_back(p);
            base.push_back(b);
            gui.push_back(guiMs);
        }
    }
    grid.slot_stop();

    bench::Report &report = program.report();
    report.section("1. the thumbnail grid's 12 pictures");
    report.versus("time to fill the grid", median(project), median(base), "ms", kTargetRatio);
    report.info("the GUI thread's own CPU time in it", median(gui), "ms");
    return program.finish();
}

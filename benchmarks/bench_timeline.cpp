// The record timeline with a recorded day of 5,000 segments on 16 channels:
// how long one frame takes while the operator drags the time (the mouse move
// handled and the timeline repainted), and a full redraw of every row as an
// answer or a resize causes it.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "benchmarks/benchseed.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "dm/devicerecords.h"
#include "dm/recordrecords.h"
#include "sim/handlers/playback.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/formrecordresultlist.h"
#include "video/timeline/recordbar.h"
#include "video/timeline/recordbarlistview.h"
#include "video/timeline/recordtime.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

// Stores one day of segments in the simulator, loads them into a real timeline widget and times
// its painting in two ways: all rows rebuilt, and a simulated mouse drag. Seeding comes before
// signing in, and both measurements wait until the rows together hold every segment, since times
// taken on half-filled rows would mean little. Mouse events and repaints are issued synchronously,
// so the clock readings around them enclose the actual work. The waits between moves pump the
// event loop and stay outside the timed spans.
constexpr int kChannels = 16;
constexpr int kSegments = 5000;
constexpr int kFrames = 60;
constexpr double kFrameTargetMs = 16;
const QDate kDay(2031, 3, 14);

// Takes a copy, so the caller's order is kept. The index is p times the size, capped at the last
// element: of 60 frames, 0.95 picks index 57 and 1.0 would give 60, capped to 59. The vector must
// not be empty, or at() throws.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

void seedDay(SimFixture &fixture)
{
    fixture.sim().runTables([&](SimTables &store) {
        store.transaction([&] {
            auto &table = store.table<TelvarRecord>(simcollection::kRecord);
            // Rounded up: 5,000 over 16 channels gives 313, so a slot is 86400 / 313 = 276 s. The
            // last slot starts at 312 * 276 = 86,112 s and its segment ends at 86,382 s, still
            // within the day.
            const int perChannel = (kSegments + kChannels - 1) / kChannels;
            const int slot = 86400 / perChannel;
            // Ordered so that neighbours differ, also from the last entry back to the first;
            // consecutive segments of a row therefore never share a type.
            const int types[] = {1, 3, 1, 2, 1, 3};
            for (int i = 0; i < kSegments; ++i) {
                // Segments are dealt out in turn: i = 17 becomes channel 2, slot 1. Channels 1 to
                // 8 end up with 313 segments and the others with 312.
                const int channel = i % kChannels + 1;
                const int k = i / kChannels;
                TelvarRecord r;
                r.set_device_id(channel);
                r.setChannelUID("bench-" + std::to_string(channel) + "#1");
                r.set_stream_id(1);
                r.set_record_type(types[(k + channel) % 6]);
                const QDateTime from(kDay, QTime(0, 0).addSecs(k * slot));
                r.setBeginTime(from.toString(recordtime::kFormat).toStdString());
                // Ending 6 s before the next slot leaves a gap, so each 276 s slot holds a 270 s
                // segment and neighbours do not touch.
                r.setEndTime(from.addSecs(slot - 6).toString(recordtime::kFormat).toStdString());
                table.insert(r);
            }
        });
    });
}

// sendEvent() returns after the widget has handled the event, which lets the caller time the
// handling. On release the set of held buttons is empty, as Qt expects, while the button that
// caused the event is still the left one.
void mouse(QWidget *w, QEvent::Type type, int x)
{
    const QPoint pos(x, 40);
    QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Keeps handling events while time passes, so timers and pending work still run; a plain sleep
// would hold them back into the next timed frame.
void idle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-timeline-bench");
    program.header("%d segments of a day on %d channels, record timeline", kSegments,
                   kChannels);

    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    bench::seedDevices(fixture, kChannels, 1);
    seedDay(fixture);
    if (!program.signIn())
        return bench::kNotStarted;
    DAXClientPlaybackManager::instance()->syncChannelIndex();
    Report &report = program.report();

    report.section("setup: the timeline at 1600 px, 16 rows");
    FormRecordResultList timeline;
    timeline.resize(1600, 93);
    timeline.show();
    timeline.slot_blankLayoutSelected(6);
    // Noon is the starting time, and the check after the drag compares against it.
    timeline.slot_handleTime(recordtime::fromDateTime(QDateTime(kDay, QTime(12, 0))));
    QVector<int> ids;
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : channels)
            ids << c.get_id();
    }
    const Clock::time_point asked = Clock::now();
    timeline.slot_addChannel(ids);
    QElapsedTimer wait;
    wait.start();
    // An empty queue alone is not enough, as the rows may not have their answers yet; the segments
    // of all rows must also add up to 5,000.
    const auto answered = [&] {
        if (!timeline.queryThread()->isQueryQueueEmpty())
            return false;
        int segments = 0;
        for (RecordBar *bar : timeline.usedBars())
            segments += bar->recordInfo().getRecordList().size();
        return segments == kSegments;
    };
    while (!answered() && wait.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked again because the loop also ends after 120 s. Without the full day the drawing times
    // would not be comparable, so the run stops here.
    if (!answered()) {
        report.fail("the rows did not receive the day's segments");
        return program.finish();
    }
    report.info("rows", timeline.usedBars().size(), "");
    report.info("answers of 16 channels (one query a second)", msBetween(asked, Clock::now()), "ms");

    report.section("1. a full redraw of every row");
    std::vector<double> full;
    for (int i = 0; i < 10; ++i) {
        const Clock::time_point from = Clock::now();
        // Refreshing every bar first makes the repaints below include the redrawing of the rows.
        for (RecordBar *bar : timeline.usedBars())
            bar->refreshRecord();
        // repaint() paints before it returns, whereas update() would only queue the painting and
        // leave it out of the measured time.
        timeline.repaint();
        timeline.view()->viewport()->repaint();
        full.push_back(msBetween(from, Clock::now()));
    }
    report.info("full redraw, median", percentile(full, 0.5), "ms");

    report.section("2. dragging the time across the day");
    timeline.view()->viewport()->repaint(); // cached pictures made once
    std::vector<double> frames;
    mouse(&timeline, QEvent::MouseButtonPress, 1400);
    for (int i = 0; i < kFrames; ++i) {
        idle(105); // moves are taken at most every 100 ms
        // Each move goes 20 px further left, from 1380 down to 200, so the whole drag stays inside
        // the 1600 px widget.
        const int x = 1400 - (i + 1) * 20;
        const Clock::time_point from = Clock::now();
        mouse(&timeline, QEvent::MouseMove, x);
        timeline.repaint();
        timeline.view()->viewport()->repaint();
        frames.push_back(msBetween(from, Clock::now()));
    }
    mouse(&timeline, QEvent::MouseButtonRelease, 1400 - kFrames * 20);
    // Reported when the drag has ended and the time is still noon: the frames would then have
    // measured moves without effect.
    if (!timeline.isDragging() && timeline.getCurTime() == recordtime::fromDateTime(QDateTime(kDay, QTime(12, 0))))
        report.fail("the drag did not move the time");
    report.info("frames", double(frames.size()), "");
    report.info("frame, median", percentile(frames, 0.5), "ms");
    report.info("frame, slowest", percentile(frames, 1.0), "ms");
    // With 60 frames the value checked is the third slowest, so two outliers may exceed 16 ms
    // without missing the target; the slowest is printed above for information.
    report.below("frame, 95th percentile", percentile(frames, 0.95), "ms", kFrameTargetMs);
    return program.finish();
}

// The wall canvas under an operator's hand: a wall of 4 x 4 screens on four
// decoders with 64 windows of 1 to 36 sub-windows on the page. A scripted
// run drags a window of the top row (one decoder) across the canvas at 60
// moves a second, releases it (its position committed), splits it
// 4 -> 9 -> 36 -> 4 and raises and lowers it, each answered before the next:
// the longest stall of the GUI thread meanwhile. Then the canvas's paint
// with its windows beside a bare QPainter drawing the same grid, frames,
// fills and labels into an image of the same size, in the same run.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "benchmarks/videowallbenchwall.h"
#include "clientlib/i18n/applanguagetr.h"
#include "sim/store/simtable.h"
#include "videowall/openwindowwidget.h"
#include "videowall/videowallscreenwidget.h"
#include "videowall/videowallwidget.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <functional>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;
using videowallbench::kSide;

namespace {

constexpr int kPaints = 31;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Sub-windows by screen and quarter: 1 to 36, each decoder within its 64.
// The first window of screen 1 is the one dragged and split (4 at the start).
int layoutOf(int screenNo, int quarter)
{
    // Screens are numbered from 1 by rows, and a row is one decoder: screen 5 gives (5 - 1) / 4 =
    // 1, screen 13 gives 3.
    switch ((screenNo - 1) / kSide) {
    case 0:
        // Four screens of 7 make 28 sub-windows, which leaves room for the script's split of the
        // first window into 36: 28 - 4 + 36 = 60 still fits the decoder's 64.
        return quarter == 0 ? 4 : 1;
    case 1:
        // The fullest row at the start: screen 5 has 36 + 3 = 39, screen 6 has 9 + 3 = 12 and the
        // other two 4 each, 59 together.
        return screenNo == 5 && quarter == 0 ? 36 : (quarter == 1 && screenNo == 6 ? 9 : 1);
    case 2:
        return quarter == 0 && screenNo <= 10 ? 9 : (quarter == 1 ? 4 : 1);
    default:
        return screenNo == 13 && quarter == 0 ? 16 : (screenNo == 14 && quarter == 1 ? 6 : (screenNo == 15 && quarter == 2 ? 2 : 1));
    }
}

// Runs the event loop, so that answers can be handled on this thread while it waits. done() is
// asked once more after the limit: a condition met in the last round still counts, and the
// function must bear repeated calls.
bool waitFor(const std::function<bool()> &done, int seconds = 10)
{
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(seconds);
    while (!done() && Clock::now() < limit)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

// sendEvent() calls the widget's handler before it returns, so the event can live on the stack and
// the script's steps keep their order. A release carries no held buttons; a press and a move carry
// the left one.
void mouse(QWidget *w, QEvent::Type type, const QPoint &pos)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// What the canvas draws, drawn bare: the dashed grid, every window's
// sub-windows filled and framed with their labels, the selection frame.
void paintBare(QImage &image, const VideoWallScreenWidget &canvas)
{
    image.fill(Qt::black);
    QPainter p(&image);
    QPen dashed(QBrush(QColor(90, 90, 90)), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // Turns the pen's style into a custom dash line, so the SolidLine given above does not stand.
    // Lengths are in pen widths: at width 1, 10 pixels drawn and 5 left out.
    dashed.setDashPattern({10, 5, 10, 5});
    p.setPen(dashed);
    for (const QLine &l : canvas.grid().rowLines())
        p.drawLine(l);
    for (const QLine &l : canvas.grid().colLines())
        p.drawLine(l);
    QFont font;
    font.setPixelSize(14);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const QPen frame(QBrush(QColor(60, 60, 60)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QBrush fill(QColor(30, 30, 30));
    for (const OpenWindowWidget *w : canvas.windows()) {
        const QPoint at = w->pos();
        for (auto it = w->subWindowRects().cbegin(); it != w->subWindowRects().cend(); ++it) {
            const QRect r = it.value().translated(at);
            p.setPen(frame);
            p.setBrush(fill);
            // A one-pixel pen draws an outline one pixel wider and higher than the rectangle
            // given, so the - 1 keeps the frame inside: a width of 100 is passed as 99 and covers
            // 100 pixels.
            p.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
            const VideoWallSubWindowData d = w->getSubWindowData(it.key());
            if (d.streams.empty())
                continue;
            const QString label = d.streams.size() == 1
                                          ? QStringLiteral("Camera %1").arg(it.key())
                                          : AppLanguageTr::translate("TK_BindSignalNums") + QString::number(d.streams.size());
            QString shown;
            // The window class places the label and hands back in shown the text to draw.
            // drawText() takes a point on the baseline, so the ascent is added to the rectangle's
            // top.
            const QRect where = OpenWindowWidget::labelRect(r, label, &shown);
            p.setPen(Qt::white);
            p.drawText(QPoint(where.x(), where.y() + metrics.ascent()), shown);
        }
        // With the fill brush still set, the selection frame would paint over the first sub-window
        // and its label.
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(0, 120, 255));
        const QRect first = w->subWindowRects().value(1).translated(at);
        p.drawRect(first.x(), first.y(), first.width() - 1, first.height() - 1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-videowallcanvas-bench");
    program.header("a wall of %d x %d screens on four decoders with 64 windows of 1 to 36 sub-windows", kSide, kSide);
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    const int handle = fixture.login();
    int windows = 0;
    if (handle <= 0 || !videowallbench::buildWall(fixture, handle, &windows, layoutOf))
        return program.fail("the wall could not be built (%d windows opened)", windows);
    // Two sources on every first sub-window, so that the windows show labels.
    {
        TelvarGetTvwallWindowInfoRequestMessage req;
        req.set_wall_no(1);
        TelvarGetTvwallWindowInfoResponseMessage resp;
        DAX_SendReqAndRecvResp(handle, req, resp);
        std::vector<TelvarChannel> cameras;
        fixture.sim().runTables([&](SimTables &store) {
            cameras = store.table<TelvarChannel>(simcollection::kChannel).select(
                    [](const TelvarChannel &c) { return c.get_channel_type_id() == 1; });
        });
        for (const ST_MSGTvwallWindowAndStrategy &w : resp.get_windows()) {
            // n is both the sub-window's number and its count of sources: sub-window 1 gets one
            // camera, sub-window 2 gets two, so both forms of label are drawn. A win_layout of 1
            // gets just the first.
            const int sub = std::min(2, w.get_window().get_win_layout());
            // With fewer than two cameras nothing is bound, as cameras[k] could run past the end.
            for (int n = 1; n <= sub && cameras.size() >= 2; ++n) {
                ST_MSGTvwallWindowStrategy s;
                TelvarTvwallStreamStrategy st;
                st.set_p_wall_no(1);
                st.set_p_win_no(w.get_window().get_p_win_no());
                st.set_p_win_sub_no(n);
                s.set_strategy(st);
                std::vector<ST_MSGWallWindowStrategyStreamInfo> sources;
                for (int k = 0; k < n; ++k) {
                    ST_MSGWallWindowStrategyStreamInfo src;
                    src.set_channel_uid(cameras[std::size_t(k)].get_channel_uid());
                    src.set_stream_type(2);
                    sources.push_back(src);
                }
                s.set_sources(sources);
                TelvarBindDeviceToWallWindowStrategyRequestMessage bind;
                bind.setPtvwallWindowStrategyInfo(s);
                videowallbench::send<TelvarBindDeviceToWallWindowStrategyResponseMessage>(handle, bind);
            }
        }
    }
    if (!program.signIn())
        return bench::kNotStarted;
    report.info("windows on the wall", windows, "");

    VideoWallWidget page;
    page.resize(1600, 900);
    page.show();
    VideoWallScreenWidget *canvas = page.screenWidget();
    if (!waitFor([&] { return page.isWallLoaded() && !canvas->isLoading() && canvas->windows().size() == 64; }))
        return program.fail("the page shows %d windows", int(canvas->windows().size()));
    OpenWindowWidget *dragged = nullptr;
    // Looks for the 4 split that layoutOf() gives screen 1, at the wall's origin. The pointer is
    // used until after the script, so the canvas must keep this widget through moves, splits and
    // changes of order.
    for (OpenWindowWidget *w : canvas->windows()) {
        if (w->getWindowWidgetData().layout == 4 && w->getWindowWidgetData().scaleX == 0.0
            && w->getWindowWidgetData().scaleY == 0.0)
            dragged = w;
    }
    if (!dragged)
        return program.fail("no window at the wall's top left");

    report.section("1. a window dragged across the canvas, released, split 4 -> 9 -> 36 -> 4, raised, lowered");
    bench::StallMeter stalls;
    stalls.start();
    const Clock::time_point scripted = Clock::now();
    bool answered = true;
    {
        bench::StallMeter::step("drag");
        const QPoint grip(dragged->width() / 2, dragged->height() / 2);
        mouse(dragged, QEvent::MouseButtonPress, grip);
        // Across the top row, one decoder's screens: 60 moves a second.
        const int steps = 60;
        // Rounded down, so that the moves end on the canvas: a width of 1200 and a window of 150
        // give 1050 / 60 = 17, and 60 moves cover 1020. A narrow canvas still gets a stride of 1.
        const int stride = std::max(1, (canvas->width() - dragged->width()) / steps);
        QTimer pulse;
        int done = 0;
        QObject::connect(&pulse, &QTimer::timeout, [&] {
            if (done >= steps) {
                pulse.stop();
                return;
            }
            ++done;
            // The position is in the window's own coordinates. As the window follows the pointer,
            // the same offset moves it on by one stride each time.
            mouse(dragged, QEvent::MouseMove, grip + QPoint(stride, 0));
        });
        pulse.start(1000 / 60);
        // waitFor() stands on the left of && so that it runs even after a step has failed; the
        // other way round, later steps would not wait for their answers.
        answered = waitFor([&] { return !pulse.isActive(); }) && answered;
        bench::StallMeter::step("release");
        mouse(dragged, QEvent::MouseButtonRelease, grip);
        answered = waitFor([&] { return !canvas->isLoading(); }) && answered;
        for (const int code : {5, 11, 1}) {
            bench::StallMeter::step(code == 5 ? "split 9" : code == 11 ? "split 36" : "split 4");
            // The slot is given a layout code but no window, so the wait below checks that dragged
            // itself got the count: codes 5, 11 and 1 stand for 9, 36 and 4 sub-windows.
            canvas->slot_selectedLayoutMode(code);
            const int count = videowall::subWindowCountOfLayout(code);
            answered = waitFor([&] { return !canvas->isLoading() && dragged->getWindowWidgetData().layout == count; })
                       && answered;
        }
        bench::StallMeter::step("raise");
        // This step holds both changes of order: the action makes the window the first of
        // windows(), and the click after it makes it the last.
        dragged->menuAction(OpenWindowWidget::BottomOfRear)->trigger();
        answered = waitFor([&] { return !canvas->isLoading() && canvas->windows().first() == dragged; }) && answered;
        const QPoint inside = dragged->subWindowRects().value(1).center();
        mouse(dragged, QEvent::MouseButtonPress, inside);
        mouse(dragged, QEvent::MouseButtonRelease, inside);
        answered = waitFor([&] { return !canvas->isLoading() && canvas->windows().last() == dragged; }) && answered;
    }
    stalls.stop();
    if (!answered)
        report.fail("a step of the script was not answered within 10 s");
    report.info("the script from press to the last answer", msBetween(scripted, Clock::now()), "ms");
    // The window started at 0, so a figure above 0 shows that the drag moved it; a scaleX of 0.75
    // reads as 75.
    report.info("the dragged window's left edge on the wall", dragged->getWindowWidgetData().scaleX * 100, "% of its width");
    report.info("longest stall's step: " + stalls.longestGapStep(), stalls.longestGapCpuMs(), "ms CPU");
    report.below("longest GUI-thread stall", stalls.longestGapMs(), "ms", 16);

    report.section("2. the canvas's paint with its 64 windows, beside a bare QPainter drawing the same");
    // Both images have the same size and pixel format, so the two paintings differ in the drawing
    // alone.
    QImage project(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    QImage bare(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> projectMs;
    std::vector<double> bareMs;
    for (int r = 0; r < kPaints; ++r) {
        Clock::time_point t = Clock::now();
        // render() draws the child windows along with the canvas. The two paintings take turns, so
        // that a change in the machine's load touches both.
        canvas->render(&project);
        projectMs.push_back(msBetween(t, Clock::now()));
        t = Clock::now();
        paintBare(bare, *canvas);
        bareMs.push_back(msBetween(t, Clock::now()));
    }
    report.versus("canvas paint", median(projectMs), median(bareMs), "ms", 1.5);
    return program.finish();
}

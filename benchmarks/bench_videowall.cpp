// A wall of 4 x 4 screens fed by the 16 outlets of four decoders, with 64
// windows of 1, 4 or 9 sub-windows. 1: the wall page from its show to its
// grid with every screen's outlet painted, beside the same two requests
// (the wall, its screens) sent raw through the SDK in the same run, for
// information: the page's first paint and its device column come before
// the answers. 2: every outlet's picture worked out from the stored wall and
// one frame of each drawn. 3: the process's CPU while four outlet streams
// play beside four camera streams of the same size. 4: a shown page reading
// and painting its outlets again after a size change beside the same
// request raw; medians.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "benchmarks/videowallbenchwall.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/videowallmessages.h"
#include "sdk/daxsdk.h"
#include "clientlib/video/videosubwin.h"
#include "dm/devicetypetable.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/videowall/videowallrows.h"
#include "sim/media/simmedia.h"
#include "sim/media/simoutletview.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "videowall/videowalllayoutwidget.h"
#include "videowall/videowallscreenwidget.h"
#include "videowall/videowallwidget.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QApplication>


#include <algorithm>
#include <string>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

// An odd count has a true middle sample: of nine, median() takes index 9 / 2 = 4. Section 4 runs
// three times as many, 27, with the middle at index 13.
constexpr int kRepeats = 9;
using videowallbench::kSide;

// Sorts a copy, so the caller's samples keep their order. An even count gives the upper of the two
// middle values, so {1, 2, 3, 4} gives 3; no samples give 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int fedScreens(const VideoWallScreenWidget *canvas)
{
    int n = 0;
    for (const WallScreenCell &c : canvas->screenCells())
        n += c.outletUid.isEmpty() ? 0 : 1;
    return n;
}

// The process's CPU seconds per second while the channels play live in
// windows of their own, after their first frames.
double playingCpu(const std::vector<int> &channels, int seconds)
{
    // Owns the players until the return, so the early returns of -1 also close the windows already
    // started.
    std::vector<std::unique_ptr<VideoSubWin>> wins;
    for (int id : channels) {
        auto win = std::make_unique<VideoSubWin>();
        win->resize(480, 270);
        win->show();
        PlayCtrlParam p;
        p.nChannelId = id;
        p.nStreamId = 1;
        p.nPlayType = PlayType_Live;
        if (!win->startStream(p))
            return -1;
        wins.push_back(std::move(win));
    }
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(30);
    auto allPlaying = [&] {
        // Five decoded frames in each window keep connecting and the decoder's start out of the
        // figure. With no windows all_of is true at once and an idle process is measured, so main
        // checks the number of channels itself.
        return std::all_of(wins.begin(), wins.end(), [](const auto &w) { return w->decodedFrameCount() >= 5; });
    };
    while (!allPlaying() && Clock::now() < limit)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (!allPlaying())
        return -1;
    // The simulator runs in this process too, so its share of making the streams counts beside the
    // decoding and painting.
    const double cpu = bench::processCpuMs();
    const Clock::time_point t = Clock::now();
    while (msBetween(t, Clock::now()) < seconds * 1000.0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Divides by the time really passed, since the last round of events may overrun the limit.
    // Both are milliseconds, so the result is a share of one core: 1500 ms of CPU in 5000 ms give
    // 0.3, and several busy threads can pass 1.
    return (bench::processCpuMs() - cpu) / msBetween(t, Clock::now());
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-videowall-bench");
    program.header("a wall of %d x %d screens on four decoders with 64 windows", kSide, kSide);
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    const int handle = fixture.login();
    int windows = 0;
    // Split 1, 4, 9, 1 by quarter.
    const auto layoutOf = [](int, int quarter) { return (const int[]){1, 4, 9, 1}[quarter]; };
    if (handle <= 0 || !videowallbench::buildWall(fixture, handle, &windows, layoutOf))
        return program.fail("the wall could not be built (%d windows opened)", windows);
    if (!program.signIn())
        return bench::kNotStarted;
    report.info("windows on the wall", windows, "");

    report.section("1. the wall page to its grid and outlets, beside the same requests raw");
    {
        VideoWallWidget warmUp; // the first page pays for Qt's first window and the tree's icons
        warmUp.resize(1600, 900);
        warmUp.show();
        QApplication::processEvents();
    }
    std::vector<double> page;
    std::vector<double> raw;
    std::vector<double> showMs;
    std::vector<double> wallMs;
    int shown = 0;
    for (int r = 0; r < kRepeats; ++r) {
        Clock::time_point t;
        {
            // A new page for each repeat, so that it has to fetch the wall again. It is destroyed
            // at the end of this block, before the raw requests' clock starts.
            VideoWallWidget wall;
            wall.resize(1600, 900);
            // From the show: the page's requests are on their way since
            // its construction, their answers not read yet.
            t = Clock::now();
            wall.show();
            showMs.push_back(msBetween(t, Clock::now()));
            const Clock::time_point limit = t + std::chrono::seconds(10);
            bool loaded = false;
            // An idle canvas alone does not prove that its cells have their outlets, so the fed
            // screens are counted too. After 10 s the loop gives up and the sample is taken all
            // the same.
            while (!(wall.isWallLoaded() && !wall.screenWidget()->isLoading()
                     && fedScreens(wall.screenWidget()) == kSide * kSide)
                   && Clock::now() < limit) {
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                if (!loaded && wall.isWallLoaded()) {
                    loaded = true;
                    wallMs.push_back(msBetween(t, Clock::now()));
                }
            }
            // repaint() paints before it returns; update() would queue the paint and leave it
            // outside the sample.
            wall.screenWidget()->repaint();
            page.push_back(msBetween(t, Clock::now()));
            shown = fedScreens(wall.screenWidget());
        }
        t = Clock::now();
        TelvarGetTvwallInfoRequestMessage wallReq;
        TelvarGetTvwallInfoResponseMessage wallResp;
        TelvarGetTvwallScreenInfoRequestMessage screenReq;
        screenReq.set_wall_no(1);
        TelvarGetTvwallScreenInfoResponseMessage screenResp;
        if (DAX_SendReqAndRecvResp(handle, wallReq, wallResp) != 0
            || DAX_SendReqAndRecvResp(handle, screenReq, screenResp) != 0)
            report.fail("the raw requests");
        raw.push_back(msBetween(t, Clock::now()));
        if (int(screenResp.get_screens().size()) != kSide * kSide)
            report.fail("raw screens short");
    }
    if (shown != kSide * kSide)
        report.fail("the page showed " + std::to_string(shown) + " fed screens");
    report.info("of which the show itself", median(showMs), "ms");
    report.info("of which before the wall's answer is read (first paint, device column)", median(wallMs), "ms");
    report.info("page from show to grid and 16 outlets", median(page), "ms");
    report.info("the same two requests raw", median(raw), "ms");
    report.info("ratio", median(raw) > 0 ? median(page) / median(raw) : 0, "x");

    report.section("2. every outlet's picture worked out from the wall and drawn once");
    std::vector<double> rendered;
    std::vector<int> outlets;
    for (int r = 0; r < kRepeats; ++r) {
        // The lambda fills outlets and rendered by reference and main reads them after the loop,
        // so run() must not return before it has finished. The clock starts inside, so the way to
        // the server is not timed.
        fixture.sim().run([&](SimServer &server) {
            const Clock::time_point t = Clock::now();
            simvideowall::showOutlets(server.store(), server.media(), true);
            // Without this the nine repeats would leave 144 ids for 16 outlets and the count below
            // would fail.
            outlets.clear();
            // Room for one byte of brightness per pixel and half a byte of colour, as 4:2:0
            // pictures take: 640 x 360 would need 345,600 bytes. The outlets share it, each
            // picture overwriting the last.
            std::vector<uchar> frame(SimMediaService::frameWidth(1) * SimMediaService::frameHeight(1) * 3 / 2);
            for (const TelvarChannel &c : server.store().table<TelvarChannel>(simcollection::kChannel).all()) {
                SimOutletView view;
                // find() fills view, so panes may be read only after it. An outlet without panes
                // is left out of the list and so is missing in the count below.
                if (!DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput)
                    || !server.media().outletViews().find(c.get_id(), &view) || view.panes.empty())
                    continue;
                simoutlet::render(frame.data(), SimMediaService::frameWidth(1), SimMediaService::frameHeight(1),
                                  view, QDateTime::currentMSecsSinceEpoch());
                outlets.push_back(c.get_id());
            }
            rendered.push_back(msBetween(t, Clock::now()));
        });
    }
    if (int(outlets.size()) != kSide * kSide)
        report.fail("outlets showing windows: " + std::to_string(outlets.size()));
    report.below("16 outlets worked out and drawn", median(rendered), "ms", 100);

    report.section("3. CPU of four watched outlet streams beside four camera streams");
    std::vector<int> cameras;
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : channels) {
            const TelvarDevice *device = SessionDevices::getDevicesById(c.get_device_id());
            // The pointer is tested before the state is read. A decoder's outputs are excluded
            // even when they have the Video capability, or the baseline could hold the very
            // streams it is compared with.
            if (cameras.size() < 4 && device && device->get_device_state() == 1
                && DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::Video)
                && !DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput))
                cameras.push_back(c.get_id());
        }
    }
    // Section 2 leaves up to 16 ids. The min keeps resize() from growing a shorter list with
    // channel ids of 0.
    outlets.resize(std::min<std::size_t>(outlets.size(), 4));
    const int seconds = 5;
    // The groups play one after the other: playingCpu() destroys its windows before it returns.
    const double outletCpu = playingCpu(outlets, seconds);
    const double cameraCpu = playingCpu(cameras, seconds);
    if (outletCpu < 0 || cameraCpu < 0 || outlets.size() != 4 || cameras.size() != 4)
        report.fail("the streams did not play");
    report.versus("CPU, four outlet streams", outletCpu * 100, cameraCpu * 100, "% of a core", 1.5);

    report.section("4. a shown page reading its 16 outlets again after a size change, beside the request raw");
    VideoWallWidget wall;
    wall.resize(1600, 900);
    wall.show();
    std::vector<double> paintMs;
    // Returns the count even when the limit was reached; the check after the repeats judges it. It
    // relies on the size change having set the canvas loading before the emit returns, or the wait
    // would end on the old cells.
    const auto waitFed = [&](VideoWallWidget &w) {
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
        while (!(w.isWallLoaded() && !w.screenWidget()->isLoading() && fedScreens(w.screenWidget()) == kSide * kSide)
               && Clock::now() < limit)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const Clock::time_point p = Clock::now();
        w.screenWidget()->repaint();
        paintMs.push_back(msBetween(p, Clock::now()));
        return fedScreens(w.screenWidget());
    };
    waitFed(wall);
    wall.on_pushButtonVideoWallLayout_clicked();
    VideoWallLayoutWidget *dialog = wall.layoutWidget();
    // Hidden rather than closed for good, since its signal is emitted in each repeat below.
    dialog->hide();
    QApplication::processEvents();
    std::vector<double> again;
    std::vector<double> againRaw;
    for (int r = 0; r < kRepeats * 3; ++r) {
        Clock::time_point t = Clock::now();
        // The size sent is the present one, so 16 fed screens remain the sign of a finished
        // reload.
        emit dialog->sig_VideoWallSizeChanged(kSide, kSide);
        shown = waitFed(wall);
        again.push_back(msBetween(t, Clock::now()));
        t = Clock::now();
        TelvarGetTvwallScreenInfoRequestMessage screenReq;
        screenReq.set_wall_no(1);
        TelvarGetTvwallScreenInfoResponseMessage screenResp;
        if (DAX_SendReqAndRecvResp(handle, screenReq, screenResp) != 0)
            report.fail("the raw request");
        againRaw.push_back(msBetween(t, Clock::now()));
    }
    if (shown != kSide * kSide)
        report.fail("the page showed " + std::to_string(shown) + " fed screens");
    report.info("of which the canvas's paint", median(paintMs), "ms");
    report.versus("16 outlets read and painted", median(again), median(againRaw), "ms", 1.5);

    return program.finish();
}

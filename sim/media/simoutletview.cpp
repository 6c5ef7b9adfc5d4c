/*
 * Paints a synthetic video picture of a channel's panes straight into I420 buffers. A pad probe on
 * the "outlet" element runs for each buffer, looks up the channel's current view and has it
 * rendered at the present wall-clock time. The renderer keeps nothing between frames: the source
 * shown, its colour and the bar's position all follow from the view and the time. The pipeline
 * text and the probe must agree on the element name and on the picture size.
 */
#include "sim/media/simoutletview.h"

#include "util/wallclock.h"

#include <gst/gst.h>

#include "sim/media/private/simviewprobe_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>

std::vector<int> SimOutletViews::channels() const
{
    // A channel whose view has no panes is left out.
    return SimChannelViews<SimOutletView>::channels([](const SimOutletView &view) { return !view.panes.empty(); });
}

namespace {

// The bar crosses its pane in this time.
constexpr qint64 kBarTravelMs = 4000;

struct Yuv
{
    uchar y, u, v;
};

// Studio-range BT.601, as the encoders downstream expect.
Yuv toYuv(quint32 rgb)
{
    const double r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    auto clamp = [](double v) { return uchar(std::clamp(int(std::lround(v)), 0, 255)); };
    return {clamp(16 + 0.257 * r + 0.504 * g + 0.098 * b), clamp(128 - 0.148 * r - 0.291 * g + 0.439 * b),
            clamp(128 + 0.439 * r - 0.368 * g - 0.071 * b)};
}

// Rounds to the nearest even number, so pane edges fall on chroma sample boundaries: 211.2 gives
// 212.
int even(double v)
{
    return int(std::lround(v / 2.0)) * 2;
}

struct Frame
{
    uchar *data;
    int width;
    int height;

    // Fills [x0, x1) x [y0, y1), edges even (chroma covers 2 x 2 pixels).
    void fill(int x0, int y0, int x1, int y1, Yuv c) const
    {
        // Clearing the low bit rounds down to even, and clamping then keeps panes that reach past
        // the picture from writing outside the planes. Width and height must be even themselves.
        x0 = std::clamp(x0 & ~1, 0, width);
        x1 = std::clamp(x1 & ~1, 0, width);
        y0 = std::clamp(y0 & ~1, 0, height);
        y1 = std::clamp(y1 & ~1, 0, height);
        if (x1 <= x0 || y1 <= y0)
            return;
        for (int y = y0; y < y1; ++y)
            std::memset(data + std::size_t(y) * width + x0, c.y, std::size_t(x1 - x0));
        // The planes follow each other without gaps: at 640 x 360, u starts at byte 230400 and v
        // at 288000.
        const int cw = width / 2;
        uchar *u = data + std::size_t(width) * height;
        uchar *v = u + std::size_t(cw) * (height / 2);
        for (int y = y0 / 2; y < y1 / 2; ++y) {
            std::memset(u + std::size_t(y) * cw + x0 / 2, c.u, std::size_t((x1 - x0) / 2));
            std::memset(v + std::size_t(y) * cw + x0 / 2, c.v, std::size_t((x1 - x0) / 2));
        }
    }
};

const Yuv kNoWindow = toYuv(0x000000);
const Yuv kStopped = toYuv(0x262626);
const Yuv kBar = toYuv(0xf0f0f0);

using Follower = SimViewFollower<SimOutletViews>;

GstPadProbeReturn drawOutlet(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    const auto *f = static_cast<const Follower *>(data);
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (!buffer)
        return GST_PAD_PROBE_OK;
    SimOutletView view;
    f->views->find(f->channelId, &view);
    buffer = gst_buffer_make_writable(buffer);
    // Making the buffer writable may replace it with a copy, so the probe info must carry the new
    // pointer downstream.
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_WRITE))
        return GST_PAD_PROBE_OK;
    // Every size here is a multiple of 4: the planes lie without padding.
    if (map.size >= gsize(f->width * f->height * 3 / 2))
        simoutlet::render(map.data, f->width, f->height, view, WallClock::currentMSecsSinceEpoch());
    gst_buffer_unmap(buffer, &map);
    return GST_PAD_PROBE_OK;
}

} // namespace

namespace simoutlet {

// Returns the index of the source on show, or -1 when there are none. Whole steps elapsed are
// added and wrapped: index 1 of 3, with 5000 ms steps and 12000 ms gone, gives (1 + 2) % 3 = 0.
int tourStep(int index, int count, qint64 sinceMs, int stepMs, qint64 nowMs)
{
    if (count <= 0)
        return -1;
    index = std::clamp(index, 0, count - 1);
    if (count > 1 && stepMs > 0 && nowMs > sinceMs)
        index = int((index + (nowMs - sinceMs) / stepMs) % count);
    return index;
}

// The same channel always gets the same colour. Channel 1 has hue 137.508 degrees, sector 2, so
// red is 40, green 240 and blue 98.
quint32 sourceColour(int channelId)
{
    // Hues spread by the golden angle, bright and saturated enough to tell
    // neighbouring channels apart on a small picture.
    const double hue = std::fmod(std::abs(channelId) * 137.508, 360.0) / 60.0;
    const double x = 1.0 - std::abs(std::fmod(hue, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (int(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
    }
    auto channel = [](double v) { return quint32(std::lround(40 + v * 200)); };
    return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

void render(uchar *i420, int width, int height, const SimOutletView &view, qint64 nowMs)
{
    const Frame frame{i420, width, height};
    frame.fill(0, 0, width, height, kNoWindow);
    // Panes are painted in list order, so a later one covers an earlier one where they overlap.
    for (const SimOutletPane &pane : view.panes) {
        const int x0 = even(pane.x * width), y0 = even(pane.y * height);
        const int x1 = even((pane.x + pane.w) * width), y1 = even((pane.y + pane.h) * height);
        const int shown = tourStep(pane.tourIndex, int(pane.sources.size()), pane.tourSinceMs, pane.tourStepMs, nowMs);
        const int source = shown >= 0 ? pane.sources[std::size_t(shown)] : 0;
        const bool decoding = pane.decoding && source > 0;
        frame.fill(x0, y0, x1, y1, decoding ? toYuv(sourceColour(source)) : kStopped);
        if (!decoding || x1 - x0 < 8 || y1 - y0 < 8)
            continue;
        const int barW = std::max(2, (x1 - x0) / 6), barH = std::max(2, (y1 - y0) / 12);
        // A start time in the future counts as zero, which keeps the remainder from going
        // negative. In a pane 320 wide the bar is 53 wide and has 267 to travel, so after 1000 ms
        // it is 66 from the left edge, before rounding to even.
        const qint64 run = std::max<qint64>(0, nowMs - pane.decodeSinceMs) % kBarTravelMs;
        const int left = x0 + int((x1 - x0 - barW) * run / kBarTravelMs);
        frame.fill(left, y1 - 2 * barH, left + barW, y1 - barH, kBar);
    }
}

// The text ends in a link, so the caller must append the next element.
QString sourceLaunch(int width, int height, int fps)
{
    // Every pixel is drawn over: the cheapest source will do.
    return QStringLiteral("videotestsrc name=src is-live=true pattern=black ! "
                          "video/x-raw,format=I420,width=%1,height=%2,framerate=%3/1 ! "
                          "identity name=outlet ! ")
            .arg(width)
            .arg(height)
            .arg(fps);
}

void follow(void *bin, std::shared_ptr<SimOutletViews> views, int channelId, int width, int height)
{
    simProbeElement(bin, "outlet", "src", drawOutlet, new Follower{std::move(views), channelId, width, height});
}

} // namespace simoutlet

#include "sim/media/simptzview.h"

#include <QtCore/QDateTime>

// GLib names a member "signals", which Qt's keyword macro would rewrite.
#undef signals
#include <gst/gst.h>

#include "sim/media/private/simviewprobe_p.h"

#include <algorithm>
#include <cmath>

SimPtzView SimPtzView::at(qint64 nowMs) const
{
    SimPtzView v = *this;
    const double seconds = std::max<qint64>(0, nowMs - sinceMs) / 1000.0;
    v.pan = std::clamp(pan + panRate * seconds, -1.0, 1.0);
    v.tilt = std::clamp(tilt + tiltRate * seconds, -1.0, 1.0);
    v.zoom = std::clamp(zoom + zoomRate * seconds, 1.0, kMaxZoom);
    v.sinceMs = nowMs;
    return v;
}

namespace {

// width and height are the stream's; the scene is twice each.
struct Follower : SimViewFollower<SimPtzViews>
{
    int crop[4] = {-1, -1, -1, -1}; // left, right, top, bottom last set
};

// Even numbers: the scene is I420, whose chroma is subsampled by two.
int even(double v)
{
    return int(std::lround(v / 2.0)) * 2;
}

GstPadProbeReturn moveWindow(GstPad *pad, GstPadProbeInfo *, gpointer data)
{
    auto *f = static_cast<Follower *>(data);
    SimPtzView view;
    if (!f->views->find(f->channelId, &view))
        return GST_PAD_PROBE_OK;
    view = view.at(QDateTime::currentMSecsSinceEpoch());
    const int sceneW = f->width * 2;
    const int sceneH = f->height * 2;
    const double w = f->width / view.zoom;
    const double h = f->height / view.zoom;
    const double cx = sceneW / 2.0 + view.pan * (sceneW - w) / 2.0;
    const double cy = sceneH / 2.0 - view.tilt * (sceneH - h) / 2.0;
    const int left = std::clamp(even(cx - w / 2.0), 0, sceneW - 2);
    const int top = std::clamp(even(cy - h / 2.0), 0, sceneH - 2);
    const int right = std::clamp(sceneW - left - even(w), 0, sceneW - left - 2);
    const int bottom = std::clamp(sceneH - top - even(h), 0, sceneH - top - 2);
    const int crop[4] = {left, right, top, bottom};
    if (std::equal(crop, crop + 4, f->crop))
        return GST_PAD_PROBE_OK;
    std::copy(crop, crop + 4, f->crop);
    if (GstElement *element = gst_pad_get_parent_element(pad)) {
        g_object_set(element, "left", left, "right", right, "top", top, "bottom", bottom, nullptr);
        gst_object_unref(element);
    }
    return GST_PAD_PROBE_OK;
}

} // namespace

namespace simptz {

QString sourceLaunch(int width, int height, int fps)
{
    // A pattern with features across both axes, so tilting shows as well as panning.
    return QStringLiteral("videotestsrc name=src is-live=true pattern=smpte-rp-219 ! "
                          "video/x-raw,format=I420,width=%1,height=%2,framerate=%3/1 ! "
                          "videocrop name=ptz ! videoscale ! video/x-raw,width=%4,height=%5,pixel-aspect-ratio=1/1 ! ")
            .arg(width * 2)
            .arg(height * 2)
            .arg(fps)
            .arg(width)
            .arg(height);
}

void follow(void *bin, std::shared_ptr<SimPtzViews> views, int channelId, int width, int height)
{
    simProbeElement(bin, "ptz", "sink", moveWindow, new Follower{{std::move(views), channelId, width, height}});
}

} // namespace simptz

#pragma once

// What a PTZ camera's live picture shows: a window over a test scene twice
// the stream's width and height, moved by the camera's pan and tilt and
// narrowed by its zoom. The PTZ handlers set each turning channel's view
// (position, and the rates of a movement under way); the media service
// reads it for every live frame, so the picture follows while the camera
// moves and a preset shows the same part of the scene again.

#include "sim/media/simchannelviews.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <memory>

struct SimPtzView
{
    static constexpr double kMaxZoom = 4.0;
    // -1 (left, down) to 1 (right, up): where the window's centre lies
    // within the scene.
    double pan = 0.0;
    double tilt = 0.0;
    // 1 (half the scene's width) to kMaxZoom.
    double zoom = 1.0;
    // Per second, from sinceMs (milliseconds since the epoch).
    double panRate = 0.0;
    double tiltRate = 0.0;
    double zoomRate = 0.0;
    qint64 sinceMs = 0;

    // The position at nowMs, each value held at its bounds; the rates stay.
    SimPtzView at(qint64 nowMs) const;
    bool moving() const { return panRate != 0.0 || tiltRate != 0.0 || zoomRate != 0.0; }
};

// The views by channel id.
class SimPtzViews : public SimChannelViews<SimPtzView>
{
};

namespace simptz {
// The front of a live pipeline of a turning channel: the scene, the window
// (an element "ptz") and the scale to the stream's size, up to the overlay.
QString sourceLaunch(int width, int height, int fps);
// Moves the window of the pipeline's "ptz" element with every frame, for as
// long as the pipeline lives.
void follow(void *bin, std::shared_ptr<SimPtzViews> views, int channelId, int width, int height);
} // namespace simptz

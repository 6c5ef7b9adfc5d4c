#pragma once

// What a decoder outlet's live picture shows: the screen it feeds on a video
// wall, with the parts of the wall's windows that cover that screen, lowest
// level first. Each pane is one sub-window: the colour of the source it
// shows now (its tour moving on with time), a bar sliding along its foot
// while it decodes, dark while decoding is stopped or its source cannot be
// pulled. The video wall area sets each outlet's view whenever its windows
// change; the media service draws it into every frame of the outlet's live
// stream, so an outlet is rendered only while somebody watches it.

#include "sim/media/simchannelviews.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <memory>
#include <vector>

struct SimOutletPane
{
    // Fractions of the outlet's picture, 0 to 1.
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    // The tour's channels in order; 0 for one that cannot be pulled (its
    // device offline).
    std::vector<int> sources;
    // The source shown at tourSinceMs, and the tour's step (0: it holds).
    int tourIndex = 0;
    qint64 tourSinceMs = 0;
    int tourStepMs = 0;
    bool decoding = false;
    // Where the bar's travel starts.
    qint64 decodeSinceMs = 0;
};

struct SimOutletView
{
    std::vector<SimOutletPane> panes;
};

// The views by outlet channel id.
class SimOutletViews : public SimChannelViews<SimOutletView>
{
public:
    // The outlets whose view shows a window.
    std::vector<int> channels() const;
};

namespace simoutlet {
// The step of a tour at nowMs: index moves on one source every stepMs from
// sinceMs, over count sources (-1 without any).
int tourStep(int index, int count, qint64 sinceMs, int stepMs, qint64 nowMs);
// A source's colour on the wall, the same for a channel each time (0xRRGGBB).
quint32 sourceColour(int channelId);
// Draws view into an I420 frame of width x height (both even).
void render(uchar *i420, int width, int height, const SimOutletView &view, qint64 nowMs);
// The front of an outlet's live pipeline, up to the overlay.
QString sourceLaunch(int width, int height, int fps);
// Draws the outlet's current view into every frame of the pipeline, for as
// long as the pipeline lives.
void follow(void *bin, std::shared_ptr<SimOutletViews> views, int channelId, int width, int height);
} // namespace simoutlet

#pragma once

// What the live and recorded players do to a stream between the network
// source and the picture, as a GStreamer launch fragment: the platform's
// streams are H.264 video only, so a chain of just what they need (one
// decoder thread, no audio branch) costs far less than a generic playbin per
// window. The players' benchmark decodes with the same chain alone.

#include <string>

namespace streampipeline {

// Between "rtspsrc" and the sink: depayloads, parses, decodes and converts
// to the frames the players paint.
inline const char *decodeChain()
{
    return "rtph264depay ! h264parse ! avdec_h264 max-threads=1 ! videoconvert";
}

// After the chain: the frames scaled (bilinear, on the streaming thread) to
// the size the picture is shown at, ending in caps that name that size; a
// window then copies its picture as it is instead of scaling it in its paint.
// Without a size the scaler passes the frames through.
inline const char *scaleStep()
{
    return "videoscale add-borders=false";
}

// The caps after the scaler for a picture of width x height (0: the
// stream's own size), as launch text.
inline std::string shownCaps(int width, int height)
{
    std::string caps = "video/x-raw,format=BGRx";
    if (width > 0 && height > 0)
        caps += ",width=" + std::to_string(width) + ",height=" + std::to_string(height) + ",pixel-aspect-ratio=1/1";
    return caps;
}

// The jitter buffer of the players' network source, in milliseconds.
constexpr int kLatencyMs = 500;

} // namespace streampipeline

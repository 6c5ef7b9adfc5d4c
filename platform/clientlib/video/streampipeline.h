#pragma once

// What the live and recorded players do to a stream between the network
// source and the picture, as a GStreamer launch fragment: the platform's
// streams are H.264 video only, so a chain of just what they need (one
// decoder thread, no audio branch) costs far less than a generic playbin per
// window. The players' benchmark decodes with the same chain alone.

#include <string>

namespace streampipeline {

// Between "rtspsrc" and the scaler: depayloads, parses and decodes.
inline const char *decodeChain()
{
    return "rtph264depay ! h264parse ! avdec_h264 max-threads=1";
}

// The caps after the scaler for a picture of width x height (0: the
// stream's own size), as launch text.
inline std::string shownCaps(int width, int height)
{
    std::string caps = "video/x-raw";
    if (width > 0 && height > 0)
        caps += ",width=" + std::to_string(width) + ",height=" + std::to_string(height) + ",pixel-aspect-ratio=1/1";
    return caps;
}

// After the decoder: its pictures scaled down (on the streaming thread,
// before the conversion, in the decoder's own format, picking the nearest
// pixel as a scaled paint does) to the size the window shows them at, then
// converted to the frames the players paint (RGB32); a window then copies
// its picture as it is instead of scaling it in its paint, and the
// conversion works on the shown pixels only. Without a size the scaler
// passes the pictures through. The scaler is named "scale" and the caps
// filter after it "shown".
inline std::string shownChain(int width, int height)
{
    return "videoscale name=scale method=nearest-neighbour add-borders=false ! capsfilter name=shown caps=\""
            + shownCaps(width, height) + "\" ! videoconvert ! video/x-raw,format=BGRx";
}

// The jitter buffer of the players' network source, in milliseconds.
constexpr int kLatencyMs = 500;

} // namespace streampipeline

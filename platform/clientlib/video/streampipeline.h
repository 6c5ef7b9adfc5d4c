#pragma once

// What the live and recorded players do to a stream between the network
// source and the picture, as a GStreamer launch fragment: the platform's
// streams are H.264 video only, so a chain of just what they need (one
// decoder thread, no audio branch) costs far less than a generic playbin per
// window. The players' benchmark decodes with the same chain alone.

namespace streampipeline {

// Between "rtspsrc" and the sink: depayloads, parses, decodes and converts
// to the frames the players paint.
inline const char *decodeChain()
{
    return "rtph264depay ! h264parse ! avdec_h264 max-threads=1 ! videoconvert";
}

// The jitter buffer of the players' network source, in milliseconds.
constexpr int kLatencyMs = 500;

} // namespace streampipeline

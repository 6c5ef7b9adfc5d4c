#pragma once

// The yardstick of the players: bare GStreamer pipelines, with nothing of the
// project in their way, decoding the simulator's RTSP streams.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace baseline {

// For each of count addresses (urlOf(i), asked when its turn comes): a
// pipeline of rtspsrc, depayloader, parser, decoder and conversion to RGB is
// opened, its first picture waited for and the pipeline closed. Returns the
// milliseconds for all of them, or -1 when a picture did not come within
// timeoutMs.
double decodeFirstPictures(const std::function<QString(int)> &urlOf, int count, int timeoutMs);

} // namespace baseline

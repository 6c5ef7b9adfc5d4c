#pragma once

// What the video wall asks of a channel (sim/simchanneluse.h).

#include "sim/simchanneluse.h"

namespace simuse {
// The wall page and the live privilege: a source a decoder pulls onto the wall.
SIM_CHANNEL_USE(VideoWall, FunctionVideoWall, 1)
} // namespace simuse

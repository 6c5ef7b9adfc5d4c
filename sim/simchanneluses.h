#pragma once

// The purposes several areas ask a channel for (sim/simchanneluse.h). An
// area's own go in its part, sim/handlers/<area>/<area>channeluses.h.

#include "sim/simchanneluse.h"

namespace simuse {
// Any page that plays live windows, the live privilege.
SIM_CHANNEL_USE(Live, kSimLivePages, 1)
// As Live: a still of the live picture.
SIM_CHANNEL_USE(Snapshot, kSimLivePages, 1)
// The playback page: recorded play, and downloads with their own privilege.
SIM_CHANNEL_USE(Playback, FunctionPlayback, 3)
SIM_CHANNEL_USE(Download, FunctionPlayback, 4)
// The live view's PTZ control.
SIM_CHANNEL_USE(Ptz, FunctionLiveView, 2)
// Talking is a purpose of its own, but the platform's grants keep no talk
// privilege, so the live one stands for it; only from the live view.
SIM_CHANNEL_USE(Talk, FunctionLiveView, 1)
// The device configuration page; the platform keeps no channel privilege for it.
SIM_CHANNEL_USE(Configure, FunctionDeviceConfig, 0)
} // namespace simuse

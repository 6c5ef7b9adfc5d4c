#pragma once

// What the thermal area asks of a channel (sim/simchanneluse.h).

#include "sim/simchanneluse.h"

namespace simuse {
// An IO output switched by hand from the screening page; the PTZ privilege.
SIM_CHANNEL_USE(Io, FunctionTempScreening, 2)
} // namespace simuse

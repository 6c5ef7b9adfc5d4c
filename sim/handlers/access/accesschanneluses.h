#pragma once

// What access control asks of a channel (sim/simchanneluse.h).

#include "sim/simchanneluse.h"

namespace simuse {
// A door's settings, from the access-control settings page; the platform
// keeps no channel privilege for them.
SIM_CHANNEL_USE(DoorConfigure, FunctionAccessControlConfig, 0)
} // namespace simuse

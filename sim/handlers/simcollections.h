#pragma once

// The collection names of the simulator's first areas, for the tests and
// benchmarks outside sim/ that include this name (the store itself knows no
// collection). Each area declares its own collections in its header
// (sim/handlers/<area>.h); new code includes that, and a new area is not
// added here.

#include "sim/records/alarmrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/map.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/playback.h"
#include "sim/records/serverrecords.h"
#include "sim/records/thermalrecords.h"
#include "sim/handlers/user.h"

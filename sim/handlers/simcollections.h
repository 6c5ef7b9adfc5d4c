#pragma once

// The collection names of the simulator's first areas, for the tests and
// benchmarks outside sim/ that include this name (the store itself knows no
// collection). Names alone: what reads an area's records includes that
// area's header. Each area declares its own collections in its header
// (sim/handlers/<area>.h); new code includes that, and a new area is not
// added here.

#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/map.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/records/alarmcollections.h"
#include "sim/records/playbackcollections.h"
#include "sim/records/servercollections.h"
#include "sim/records/thermalcollections.h"

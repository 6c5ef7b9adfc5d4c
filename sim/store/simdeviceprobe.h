#pragma once

// The simulated network's records moved to the device area; this name stays
// for the tests outside sim/ that include it. New code includes
// "sim/handlers/device/device.h".

#include "sim/handlers/device/device.h"

/*
 * Registers the simulated network's three record types through TELVAR_REGISTER_RECORDS.
 */
#include "sim/store/simdeviceprobe.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(SimDeviceProbe, SimDeviceFollowUp, SimDiscoverableDevice)

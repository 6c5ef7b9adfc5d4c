#pragma once

// The thermal area: snapshot policies of thermal channels, snapshots, and
// the health archives (thermal/health.h). Its records, and the calls by
// which other areas add checks, are in sim/records/thermalrecords.h.

#include "sim/records/thermalrecords.h"

#include <string>

class SimStore;

// The snapshots a thermal channel takes at its alarm at time: as many as its
// snapshot policy asks, that many seconds apart, when the policy is on and
// the time within its week; else one. The number stored.
int simTakeAlarmSnapshots(SimStore &store, const std::string &channelUid, const std::string &time, double temperature);

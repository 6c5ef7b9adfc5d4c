#pragma once

// The alarm-linkage area: linkage strategies, the mail strategies they name
// and the PTZ presets of channels their preset actions go to; the PTZ
// control of turning cameras. Its records, and what other areas ask of its
// mail strategies, are in sim/records/linkagerecords.h.

#include "sim/records/linkagerecords.h"

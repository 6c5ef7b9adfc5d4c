#pragma once

// The AI area: the one store of libraries, the persons of face libraries,
// person types, face comparison strategies, library refresh settings and the
// audit of changes, the recorders' person libraries, voice-broadcast
// strategies, strangers and the temperature screening thresholds. Its
// records and collections, which other areas read, are in
// sim/records/airecords.h.

#include "sim/records/ainvrrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/airecords.h"

#pragma once

// The faces the recorders with face analysis took, as the snapshot area
// stores them (simcollection::kNvrFaceSnap, snapcollections.h).

#include "message/snapmessages.h"
#include "sim/records/snapcollections.h"

#include <vector>

// A face a recorder with face analysis took on one of its channels: what
// its searches answer (the info without its key), the library person it
// matched (0: a stranger) and its features.
class SimNvrFaceSnap : public TelvarData
{
    TELVAR_RECORD(SimNvrFaceSnap, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, 0)
    TELVAR_FIELD(int, person_id, 0)
    TELVAR_FIELD(ST_MSGSearchNvrFeatureInfo, info)
    TELVAR_FIELD(std::vector<double>, features)
};

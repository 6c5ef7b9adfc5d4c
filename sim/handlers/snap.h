#pragma once

// The snapshot area: faces the analysis servers' cameras took, with their
// features, searched by conditions on the central server and by a picture
// on each analysis server.

#include "message/snapmessages.h"

#include <QtCore/QString>

namespace simcollection {

inline const QString kFaceSnap = QStringLiteral("face_snap");        // SimFaceSnap
inline const QString kNvrFaceSnap = QStringLiteral("nvr_face_snap"); // SimNvrFaceSnap

} // namespace simcollection

// Where the snapshots' pictures are stored, and where samples are uploaded.
inline constexpr char kSimSnapFolder[] = "snaps";
inline constexpr char kSimSampleFolder[] = "tmp";

// A stored face: what the searches answer, the device and analysis server it
// came from, and its features (faceengine.h).
class SimFaceSnap : public TelvarData
{
    TELVAR_RECORD(SimFaceSnap, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, 0)
    TELVAR_FIELD(int, iau_id, 0)
    TELVAR_FIELD(TelvarSearchSnapFaceInfo, info)
    TELVAR_FIELD(std::vector<double>, features)
};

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

class SimStore;
// Stores a face as an analysis server reports it (id given by the store);
// false when it could not be stored.
bool simAddFaceSnap(SimStore &store, SimFaceSnap &snap);

namespace simsnap {
// Milliseconds between two batches of an export query's pushes (20 unless
// set; tests slow it down to see the notice control act).
void setFieldedPushPace(int ms);
} // namespace simsnap

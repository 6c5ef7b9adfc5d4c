#pragma once

// The snapshot and plate areas' collection names and where their pictures
// are kept, which the readers of every snapshot record name (the records:
// snaprecords.h, nvrfacesnaprecords.h, structsnaprecords.h).

#include <QtCore/QString>

namespace simcollection {

inline const QString kFaceSnap = QStringLiteral("face_snap");        // SimFaceSnap
inline const QString kNvrFaceSnap = QStringLiteral("nvr_face_snap"); // SimNvrFaceSnap
inline const QString kStructSnap = QStringLiteral("struct_snap");    // SimStructSnap

} // namespace simcollection

// Where the snapshots' pictures are stored, and where samples are uploaded.
inline constexpr char kSimSnapFolder[] = "snaps";
inline constexpr char kSimSampleFolder[] = "tmp";

// The folder of the structured snapshots' pictures, inside the snapshots' folder.
inline constexpr char kSimStructSnapFolder[] = "snaps/struct/";

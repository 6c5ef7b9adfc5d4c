#pragma once

// The records of the snapshot and plate areas that other areas read: the
// faces the analysis servers' and the recorders' cameras took, with their
// features, and the structured snapshots (vehicles, pedestrians, plates) of
// the analysis servers, and where their pictures are kept.

#include "message/platemessages.h"
#include "message/snapmessages.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>
#include <string>
#include <vector>

class SimScope;
class SimStore;
struct SimRowKeys; // sim/store/simrowkeys.h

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

// What another area does with each face stored at a camera, after it is
// stored (the attendance points take a recognised person's face as a
// punch, pushed to the live view). Given from the area's registerCore;
// every one given hears every face.
struct SimFaceSnapWatch
{
    std::function<void(SimStore &, const SimFaceSnap &)> stored;
};
void simFaceSnapStored(SimStore &store, const SimFaceSnap &snap);

// The tags of a face's keys that the screening's daily totals count by,
// one set per day and device so that a day's totals of some devices are
// counted in the tags' index alone: "scr/<yyyy-MM-dd>/<device>/st<state>"
// for a measured face (0 normal, 1 over temperature, 2 and 3 abnormal, any
// other state normal) and ".../nomask" for a measured face without a mask.
// Faces without a temperature carry neither.
inline QString simScreeningTagPrefix(const QString &day, qint64 device)
{
    return QStringLiteral("scr/%1/%2/").arg(day).arg(device);
}
inline QString simScreeningStateTag(const QString &day, qint64 device, int state)
{
    return simScreeningTagPrefix(day, device) + QStringLiteral("st%1").arg(state >= 0 && state <= 3 ? state : 0);
}
inline QString simScreeningNoMaskTag(const QString &day, qint64 device)
{
    return simScreeningTagPrefix(day, device) + QStringLiteral("nomask");
}
void simScreeningTags(bool measured, const std::string &snapTime, qint64 device, int state, int mask,
                      SimRowKeys &keys);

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

namespace simcollection {
inline const QString kStructSnap = QStringLiteral("struct_snap"); // SimStructSnap
} // namespace simcollection

// A stored structured snapshot: what the search answers (picture names left
// empty name the row's own pictures), and the device and analysis server it
// came from.
class SimStructSnap : public TelvarData
{
    TELVAR_RECORD(SimStructSnap, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, 0)
    TELVAR_FIELD(int, iau_id, 0)
    TELVAR_FIELD(TelvarSnapRetrieval, info)
};

// The folder of the structured snapshots' pictures, inside the snapshots' folder.
inline constexpr char kSimStructSnapFolder[] = "snaps/struct/";

// A structured snapshot's card or scene picture: "snaps/struct/<id>_card.jpg"
// or "<id>_scene.jpg" of its own id, unless the record names another's.
std::string simStructSnapPicture(const SimStructSnap &snap, bool card);

// The box of what a structured snapshot's scene shows, in the scene's
// pixels: a plate snapshot's plate, at the front of the vehicle its target
// box holds; any other snapshot's target.
QRect simStructSnapPlateBox(const QRect &vehicle);
QRect simStructSnapSceneBox(const TelvarSnapRetrieval &info);

// The stored structured snapshot a picture name is drawn from (card set
// when it is the card); null for another name, or one the scope does not
// see (no scope: whoever may).
const SimStructSnap *simStructSnapOfPicture(SimStore &store, const SimScope *scope, const QString &name,
                                            bool *card = nullptr);

// Whether a camera of the type measures body temperature, as the
// device-type table says: its snapshots carry a temperature.
bool simMeasuresTemperature(int deviceTypeId);

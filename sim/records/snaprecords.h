#pragma once

// The faces the analysis servers' cameras took, with their features, as the
// snapshot area stores them and other areas read them. The recorders' faces
// are in nvrfacesnaprecords.h, the structured snapshots (vehicles,
// pedestrians, plates) in structsnaprecords.h, the collections' names and
// the pictures' folders in snapcollections.h: a field added to one record
// rebuilds the readers of that record alone.

#include "message/snapmessages.h"
#include "sim/records/snapcollections.h"

#include <QtCore/QString>

#include <functional>
#include <string>
#include <vector>

class SimStore;
struct SimRowKeys; // sim/store/simrowkeys.h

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

// Whether a camera of the type measures body temperature, as the
// device-type table says: its snapshots carry a temperature.
bool simMeasuresTemperature(int deviceTypeId);

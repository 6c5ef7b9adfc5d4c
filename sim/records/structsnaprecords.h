#pragma once

// The structured snapshots (vehicles, pedestrians, plates) of the analysis
// servers, as the snapshot and plate areas store them
// (simcollection::kStructSnap, snapcollections.h), and their pictures.

#include "message/platemessages.h"
#include "sim/records/snapcollections.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <string>

class SimScope;
class SimStore;

// A structured snapshot's image type (TelvarSnapRetrieval::image_type).
constexpr int kSimStructPerson = 2;
constexpr int kSimStructPlate = 3;
constexpr int kSimStructVehicle = 4;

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

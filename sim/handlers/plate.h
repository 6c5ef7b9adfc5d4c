#pragma once

// The structured snapshots of the analysis servers: vehicles, pedestrians
// and licence plates their cameras took, with the attributes the servers
// recognised, searched a page at a time (TelvarGetSnapInfoRequestMessage).
// Their pictures are drawn from the record the first time they are fetched
// ("snaps/struct/..."). The licence plates of the plate libraries are the
// AI area's (sim/handlers/ai/plates.cpp).

#include "sim/records/snaprecords.h"

#include <QtCore/QString>

class SimStore;
class SimScope;
class SimServer;
class SimHandlerRegistry;
class QRect;

namespace simplate {

// The picture of that name, drawn from its snapshot; empty for another name.
QByteArray drawPicture(SimStore &store, const QString &name);

// The n-th plate of the demo's set (the first twelve recur most).
QString demoPlate(int n);
// A vehicle carrying plate: its attributes and its box in the scene, made
// from h, as the demo's vehicles are.
void drawVehicle(TelvarSnapRetrieval &info, unsigned h, const QString &plate);
// The records of the plate libraries that hold the plate, oldest first.
std::vector<int> plateRecords(SimStore &store, const std::string &plate);

// Live plates (liveplates.cpp): the plate cameras' plates of now.
void registerLivePlateHandlers(SimHandlerRegistry &registry);
void startLivePlates(SimServer &server);
// What the control action "live_plates" sets, for programs without the
// control channel: plates per second (0 stops), every unknownEvery-th one
// never seen (0 keeps it); false before startLivePlates.
bool setLivePlateRate(SimServer &server, int perSecond, int unknownEvery = 0);

} // namespace simplate

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;

namespace simcollection {
inline const QString kCameraPlate = QStringLiteral("camera_plate"); // SimCameraPlate
} // namespace simcollection

// One plate of the black or white list a licence-plate camera holds.
class SimCameraPlate : public TelvarData
{
    TELVAR_RECORD(SimCameraPlate, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, 0)
    TELVAR_FIELD(TelvarVehiclePlateInfo, plate)
};

namespace simplate {

// platelists.cpp: the lists the plate cameras hold, counted, read by
// position and changed by the plate library page.
void registerPlateListHandlers(SimHandlerRegistry &registry);
void registerPlateListCollections(SimCollectionRegistry &collections);
// The demo's plate libraries below the two top ones, their plates, and the
// lists of two plate cameras (version 3 of the area's seed).
void seedPlateLibraries(SimSeedPlan &plan);

} // namespace simplate

#pragma once

// The structured snapshots of the analysis servers: vehicles, pedestrians
// and licence plates their cameras took, with the attributes the servers
// recognised, searched a page at a time (TelvarGetSnapInfoRequestMessage).
// Their pictures are drawn from the record the first time they are fetched
// ("snaps/struct/..."). The licence plates of the plate libraries are the
// AI area's (sim/handlers/ai/plates.cpp). The snapshots' records are in
// sim/records/snaprecords.h, which the files that read them include.

#include "message/platemessages.h"

#include <QtCore/QString>

#include <map>
#include <set>
#include <string>
#include <vector>

class SimStore;
class SimScope;
class SimServer;
class SimHandlerRegistry;
class QRect;
class SimStructSnap;

namespace simplate {

// The picture of that name, drawn from its snapshot; empty for another name.
QByteArray drawPicture(SimStore &store, const QString &name);

// The n-th plate of the demo's set (the first twelve recur most).
QString demoPlate(int n);
// A vehicle carrying plate: its attributes and its box in the scene, made
// from h, as the demo's vehicles are.
void drawVehicle(TelvarSnapRetrieval &info, unsigned h, const QString &plate);
// A pedestrian: its attributes and its box in the scene, made from h, as
// the demo's pedestrians are.
void drawPerson(TelvarSnapRetrieval &info, unsigned h);
// The records of the plate libraries that hold each plate, oldest first.
using SimPlateRecords = std::map<std::string, std::vector<int>>;
// A stored snapshot as the search answers it: id, picture paths, camera
// and device names, and a vehicle's plate library (from plates when given:
// a page's plates are looked up together).
TelvarSnapRetrieval answerOf(SimStore &store, const SimStructSnap &snap, const SimPlateRecords *plates = nullptr);
// The records of the plate libraries that hold the plate, oldest first.
std::vector<int> plateRecords(SimStore &store, const std::string &plate);
// The same of several plates, in one query.
SimPlateRecords plateRecordsOf(SimStore &store, const std::set<std::string> &plates);

// Live plates (liveplates.cpp): the plate cameras' plates of now.
void registerLivePlateHandlers(SimHandlerRegistry &registry);
void startLivePlates(SimServer &server);
// What the control action "live_plates" sets, for programs without the
// control channel: plates per second (0 stops), every unknownEvery-th one
// never seen (0 keeps it); false before startLivePlates.
bool setLivePlateRate(SimServer &server, int perSecond, int unknownEvery = 0);

// Live targets (livetargets.cpp): the pedestrians of the analysed face
// cameras and the vehicles of the plate cameras, stored as structured
// snapshots and pushed to the sessions that see the camera and may open
// the AI recognition page.
void registerLiveTargetHandlers(SimHandlerRegistry &registry);
void startLiveTargets(SimServer &server);
// What the control action "live_targets" sets: targets per second (0
// stops, at most SimLiveRecognitions::kMaxRate), only the cameras named
// (empty: every analysed camera); false out of bounds or before
// startLiveTargets.
bool setLiveTargetRate(SimServer &server, int perSecond, const std::set<std::string> &cameras = {});
// Targets produced since the start.
int liveTargetsProduced(SimServer &server);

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

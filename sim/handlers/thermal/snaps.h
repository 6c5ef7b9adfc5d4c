#pragma once

// The pictures of thermal snapshots (sim/handlers/thermal/snaps.cpp): each
// snapshot has a visible-light and a thermal picture of its own in the file
// store's "thermal/" folder, named by the snapshot's id and drawn from the
// snapshot when first fetched.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <string>

class ST_MSGThermalSnapInfo;
class SimHandlerRegistry;
class SimScope;
class SimServer;
class SimStore;

namespace simthermal {

// The folder of the snapshots' pictures in the file store.
inline constexpr char kSnapPictureFolder[] = "thermal";

// "thermal/<id>-visible.jpg", or "thermal/<id>-Area<n>-<index>.jpg" for the
// thermal picture (the measurement area and the snapshot's place in its
// burst, 1 to 3), unless the record names other pictures.
std::string snapPictureName(const ST_MSGThermalSnapInfo &snap, bool thermal);

// Demo folders seeded when the bi-spectrum camera's snapshots named the map
// area's overview as both their pictures: once, at start, those snapshots
// take pictures of their own. The count of snapshots changed.
int ownDemoSnapPictures(SimStore &store);
void ownDemoSnapPictures(SimServer &server);

// The record as answered: its pictures named.
ST_MSGThermalSnapInfo snapAnswer(const ST_MSGThermalSnapInfo &snap);

// The stored snapshot a picture name is drawn from (thermal set for its
// thermal picture); null for another name, or one whose channel the scope
// does not see (no scope: whoever may).
const ST_MSGThermalSnapInfo *snapOfPicture(SimStore &store, const SimScope *scope, const QString &name,
                                           bool *thermal = nullptr);

// The JPEG of that name drawn from its snapshot; empty for another name.
QByteArray drawSnapPicture(SimStore &store, const QString &name);

// Joins the pictures' folder: read by a session whose role opens page 37 or
// an alarm page, for a snapshot of a channel it sees.
void registerSnapFiles(SimHandlerRegistry &registry);

} // namespace simthermal

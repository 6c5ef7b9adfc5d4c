#pragma once

// The parts of the map area, for its own files only: the GIS map's centre,
// the demo maps' size and what the handlers, the seed, the migration and the
// sites' plans call of each other.

#include "dm/maprecords.h"

#include <QtCore/QPointF>

#include <string>

class QByteArray;
class QString;
class SimSeedPlan;

namespace simmap {

// The GIS map's default centre (longitude, latitude).
inline const QPointF kGisCentre(114.2935, 30.5623);
// The demo's picture maps are drawn at this size first.
constexpr int kDemoMapWidth = 800;
constexpr int kDemoMapHeight = 600;

bool isRootCode(const TelvarLocalMap &m);
// The one geographic map's root: it has no picture and no organisation of
// its own, and everyone who may read maps sees it.
bool isGisRoot(const TelvarLocalMap &m);
// Two finite numbers joined by a comma, as a placement's texts are.
bool parsePoint(const std::string &text, double &x, double &y, bool integers);
// A picture of the file store written whole under name, or not at all.
bool writePicture(const QString &filesDir, const QString &name, const QByteArray &bytes);

// The area's part of the demo seed.
void seedDemo(SimSeedPlan &plan);

} // namespace simmap

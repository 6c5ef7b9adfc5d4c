#pragma once

// The map area: electronic maps of organisations.

#include "sim/records/maprecords.h"

class QString;
class SimStore;

// Brings maps and placements stored by an older version to the tree of maps
// (codes below one root, the root its own parent) and placements on picture
// maps to scene coordinates centred on the picture; once per store (meta
// "map.schema"). Runs when the server starts.
void simMigrateMaps(SimStore &store);
// Once per folder: each demo map still showing the plain grid older demo
// seeds gave them all (under filesDir) shows its own drawn plan; how many
// were drawn.
int simDrawDemoMapPlans(SimStore &store, const QString &filesDir);
// Once per folder: each demo site's map still showing the plan the seed drew
// first shows its plan at its own size under a new name, and the cameras the
// seed placed there stand along the plan's features, clear of the
// monitoring screen's panels; cameras a user moved or turned stay. How many
// cameras moved.
int simPlaceDemoCamerasOnPlans(SimStore &store, const QString &filesDir);

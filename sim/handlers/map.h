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

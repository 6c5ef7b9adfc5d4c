#pragma once

// The snapshot area: faces the analysis servers' cameras took, with their
// features, searched by conditions on the central server and by a picture
// on each analysis server. Its records, which other areas read, are in
// sim/records/snaprecords.h, which the files that read them include.

#include <QtCore/QString>

#include <string>

class SimFaceSnap;
class SimStore;
// Stores a face as an analysis server reports it (id given by the store);
// false when it could not be stored.
bool simAddFaceSnap(SimStore &store, SimFaceSnap &snap);
// A new face drawn from a stored one, taken at time: without the stored
// row's ids and without its alarm (an earlier live face's fever raised that
// one; the new face raises its own or none).
SimFaceSnap simFaceSnapFrom(const SimFaceSnap &seen, const std::string &time);

namespace simsnap {
// Milliseconds between two batches of an export query's pushes (20 unless
// set; tests slow it down to see the notice control act).
void setFieldedPushPace(int ms);
} // namespace simsnap

#pragma once

// What the snapshot area's files share (../snap.h is the area's public
// header): the sample check of the searches by picture, the seeds' mixing,
// and the recorders' part (nvrsnaps.cpp).

#include "sim/faceengine.h"

#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

class SimCollectionRegistry;
class ST_MSGQueryCategoricalPropertyFaceNotify;
class SimFaceSnap;
class TelvarGetSnapCompareResultRequestMessage;
class TelvarGetSnapCompareResultResponseMessage;
struct SimRowKeys;
class SimHandlerRegistry;
class SimSeedPlan;
class SimServer;
class SimScope;
class SimStore;
struct SimContext;
template<class T>
class SimTable;

namespace simsnap {

// How the snapshots' times are written.
inline constexpr char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

SimTable<SimFaceSnap> &snaps(SimStore &store);

// The demo (seed.cpp): the seed's parts in their versions, and what demo
// folders and demo mode do at start (older folders mended, faces seen again).
void seedDemo(SimSeedPlan &plan);
void startDemo(SimServer &server);

// The features of a sample this session uploaded to the samples' folder:
// NoRight for any other name, InvalidParam for a file too large,
// NoFaceInPicture for a picture without a face.
int sampleFeatures(SimContext &ctx, const std::string &name, simface::Features *features);

// The recorders' face snapshots.
void registerNvrHandlers(SimHandlerRegistry &registry);
void registerNvrCollections(SimCollectionRegistry &collections);
void seedNvrDemo(SimSeedPlan &plan);
// Whether a session that sees what scope sees may read that picture of a
// recorder's snapshots ("snaps/nvr/<device>/..."); false for other names.
bool maySeeNvrPicture(SimStore &store, int deviceIdSeen, const QString &name);
int nvrPictureDevice(const QString &name);
// livecompare.cpp: the live comparisons of the face cameras and recorder
// face channels, their subscription and rate.
void registerLiveHandlers(SimHandlerRegistry &registry);
void startLiveCompares(SimServer &server);
// Demo mode: a recorder's camera sees one of its faces again, now.
void takeNvrFace(SimStore &store, unsigned seed);
// Once, at start: a folder seeded before gives its recorders' snapshots the
// mask state their pictures show (none).
void unmaskNvrFaces(SimStore &store);

// An abnormal reading of a face come in from the cold, drawn from draw:
// 34.6 to 35.0 degrees, below the normal range but a body's.
double demoColdFaceTemperature(unsigned draw);
// A face's normal reading, 36.0 to 37.17 degrees, and a fever's, 37.3 to
// 38.4, drawn from draw: one person's readings differ from face to face.
double demoFaceTemperature(unsigned draw);
double demoFeverTemperature(unsigned draw);
// Once per folder: the faces an older demo seed read above 45 degrees read
// such a cold face instead; how many did.
int coolDemoOutOfRangeFaces(SimStore &store);
// Once per demo folder: a face an older demo seed read at a fever without
// raising its over-temperature alarm (a stranger of the day's screening
// crowd, a recorder's face; a library person's reading of a day with no
// diagnosis of theirs) reads a body at rest instead; how many did.
int calmUnraisedDemoFevers(SimStore &store);

// The comparison records (compare.cpp): the keys a snapshot adds for their
// search (the matched library as type, the ID number, person type and
// temperature level in the texts), and the handler.
void compareKeys(const SimFaceSnap &snap, SimRowKeys &keys);
void registerCompareHandlers(SimHandlerRegistry &registry);
// A recorder's comparison records (nvrsnaps.cpp): pending answers first as
// its face search, then one page, its pictures pushed in batches.
int nvrCompareRecords(SimContext &ctx, const TelvarGetSnapCompareResultRequestMessage &req,
                      TelvarGetSnapCompareResultResponseMessage &resp);

// The attribute search (fielded.cpp): a snapshot's attributes as a result
// (the temperature only from a camera that measures it,
// simMeasuresTemperature), and the handlers.
ST_MSGQueryCategoricalPropertyFaceNotify fieldedResult(const SimFaceSnap &snap, bool thermometry);
void registerFieldedHandlers(SimHandlerRegistry &registry);

} // namespace simsnap

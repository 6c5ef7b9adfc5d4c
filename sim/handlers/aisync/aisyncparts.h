#pragma once

// The parts of the face-panel and library sync area, for its own files
// only: the states and reasons, the tables, what a device is to a sync, how
// a platform person is copied, and what the strategies, the engine and the
// demo call of each other.

#include "sim/handlers/aisync.h"
#include "sim/simrights.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

#include <map>
#include <string>
#include <vector>

class SimAiPerson;
class SimCollectionRegistry;
class SimHandlerRegistry;
class SimNvrLibrary;
class SimNvrPerson;
class SimSeedPlan;
class SimServer;
class TelvarArchive;
class TelvarDevice;
struct SimContext;
struct SimRowQuery;

namespace simaisync {

inline const SimRight kPage{SimAccess::SignedIn, FunctionFaceLibManage};
// Library right bits (sim/handlers/usermanage.h): copying a library to a
// terminal writes persons there (edit); a panel's persons are removed with
// the delete bit of their library.
constexpr int kDeleteBit = 2;
constexpr int kEditBit = 4;
constexpr int kRecorderCapacity = 10000;

enum SyncState { Waiting = 1, Syncing = 3, Abnormal = 4, Offline = 5, Finished = 6, FinishedFailed = 7, Unclear = 8 };
enum FailReason { ReasonOffline = 1, ReasonUnclear = 2, ReasonNoPicture = 3, ReasonFull = 4 };

SimTable<SimPanelPerson> &panelPersons(SimStore &store);
SimTable<SimSyncStrategy> &strategies(SimStore &store);
SimTable<SimSyncState> &states(SimStore &store);
SimTable<SimSyncFail> &fails(SimStore &store);
SimTable<SimAiPerson> &aiPersons(SimStore &store);
SimTable<TelvarDevice> &devices(SimStore &store);
bool isFaceLibrary(SimStore &store, int id);
// The ids a query finds, oldest first, every page.
std::vector<int> idsOf(SimStore &store, SimRowQuery query);
// The tag a strategy carries for each device it names.
QString deviceTag(const std::string &uid);
// One device's failed persons under one strategy: the key of their index.
QString failKey(int strategyId, int deviceId);
// The states of a strategy, one per device.
std::vector<int> statesOf(SimStore &store, int strategyId);

bool isFacePanel(const TelvarDevice &d);
bool isFaceRecorder(const TelvarDevice &d);
bool isOnline(const TelvarDevice &d);
const TelvarDevice *deviceByUid(SimStore &store, const std::string &uid);

// Why a platform person cannot be copied anywhere; 0 when it can.
int personFailReason(const SimAiPerson &p);
// A recorder's person number of a platform person: its certificate number
// where a recorder takes it, else "P<id>".
std::string personNoOf(const SimAiPerson &p);
SimPanelPerson panelCopyOf(const SimAiPerson &p, int deviceId);
// A recorder's copy of a platform person in one of its libraries, of its
// person type.
SimNvrPerson recorderCopyOf(const SimAiPerson &p, int deviceId, int libraryId, const std::string &libraryName,
                            const std::string &type);
// A panel's copies of the platform persons named: platform person -> row id.
std::map<int, int> panelCopiesOf(SimStore &store, int deviceId, const std::vector<int> &sources);
int panelCount(SimStore &store, int deviceId);
int recorderCount(SimStore &store, int deviceId);
QString groupNameOf(SimStore &store, int groupId);
// The recorder library group mode 1 makes of a platform group.
std::string recorderLibraryNameOf(SimStore &store, int groupId);
const SimNvrLibrary *recorderLibrary(SimStore &store, int deviceId, const std::string &name);
// What the lists show of a device's targets.
std::vector<std::string> targetNames(SimStore &store, const TelvarDevice &device,
                                     const ST_MSGDeviceArchvieSyncStrategy &strategy,
                                     const ST_MSGDeviceArchvieSyncInfo &info);
// The platform persons of the groups, in id order.
std::vector<int> personsOfGroups(SimStore &store, const std::vector<int> &groups);
ST_MSGDeviceArchiveSyncFailArchive failRecordOf(const SimAiPerson &p, const TelvarDevice &device,
                                                const std::string &libraryName, const std::string &toGroup,
                                                int reason);
// The state a finished run ends in, by its failed persons per reason.
int finalState(const std::vector<int> &failed);

// engine.cpp
// Pushes a state to every session that sees the device.
void tell(SimServer &server, SimStore &store, const TelvarDevice &device, const ST_MSGDeviceArchvieSyncInfo &info);
// Starts a device's run anew: its failed persons go, every person of the
// strategy's groups is to be copied, the state is waiting.
void restart(SimStore &store, const SimSyncStrategy &strategy, SimSyncState &s);
// The engine of the server (made on first use) looks for running devices.
void wakeEngine(SimServer &server);
void setEnginePace(SimServer &server, int intervalMs, int batchSize);

// strategies.cpp: the strategies, their devices' states and failed persons.
void registerStrategyHandlers(SimHandlerRegistry &r);
void registerStrategyCollection(SimCollectionRegistry &c);

// demo.cpp
void seedDemo(SimSeedPlan &plan);

} // namespace simaisync

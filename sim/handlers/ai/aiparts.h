#pragma once

// The parts of the AI area (../ai.h), for its own files only: the rules its
// libraries, persons and imports share.

#include "sim/handlers/ai.h"
#include "sim/simcontext.h"

#include <string>
#include <vector>

class QByteArray;
class CompareScheduleItem;
class TelvarArchiveCompareParam;
class TelvarDevice;
class SimHandlerRegistry;
class SimCollectionRegistry;
struct SimCoreRegistry;
class SimSeedPlan;
class SimStore;
class SimScope;
class TelvarAddArchiveGroupRequestMessage;
class TelvarAddArchiveGroupResponseMessage;
class TelvarModifyArchiveGroupRequestMessage;
class TelvarModifyArchiveGroupResponseMessage;
class TelvarDelArchiveGroupRequestMessage;
class TelvarDelArchiveGroupResponseMessage;
class TelvarAddArchiveRequestMessage;
class TelvarAddArchiveResponseMessage;
class TelvarDelArchiveRequestMessage;
class TelvarDelArchiveResponseMessage;
class TelvarGetArchiveRequestMessage;
class TelvarModifyArchiveRequestMessage;
class TelvarModifyArchiveResponseMessage;
class TelvarGetArchiveResponseMessage;
struct SimRowKeys;
template<class T>
class SimTable;

// Refresh settings of one library (id = the library's id).
class SimLibRefresh : public TelvarData
{
    TELVAR_RECORD(SimLibRefresh, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGArchiveGroupConfig, config)
};

// Who changed which library or person, and when.
class SimAiAudit : public TelvarData
{
    TELVAR_RECORD(SimAiAudit, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(qint64, time, 0)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, action)
    TELVAR_FIELD(int, target_id, telvar::kUnsetInt)
};

namespace simai {

// Library right bits (sim/handlers/usermanage.h).
constexpr int kAdd = 1;
constexpr int kDelete = 2;
constexpr int kEdit = 4;
constexpr int kMaxNameLength = 20;
constexpr int kMaxNoteLength = 50;
constexpr int kMaxFaces = 5;
constexpr int kMaxPageSize = 1000;
constexpr int kMaxIdsPerRequest = 1000;

// Pages whose views read face libraries and their pictures.
extern const SimRight kReadFaces;
extern const SimRight kChangeFaces;

SimTable<TelvarArchiveGroup> &libraries(SimStore &store);
SimTable<SimAiPerson> &persons(SimStore &store);
// The indexed keys of a person (the person searches' filters).
SimRowKeys personKeys(const SimAiPerson &row);
// Null unless id is a stored face library (not the temporary library, not
// a licence-plate library).
const TelvarArchiveGroup *faceLibrary(SimStore &store, int id);
// Null unless id is a stored library of that type (1 face, 2 licence plate).
const TelvarArchiveGroup *libraryOfType(SimStore &store, int id, int type);
// The demo's persons in the order of their ids: their library, the name the
// oldest seed gave them, the one the next gave (never twice in a library)
// and the name they have now (never twice in the demo).
struct DemoPersonName
{
    int library;
    std::string seeded;
    std::string unique;
    std::string name;
};
std::vector<DemoPersonName> demoPersonNames();
// Whether the session's user may do op (kAdd, kDelete, kEdit) in the library.
bool may(const SimScope &scope, int library, int op);

// Whether a comparison strategy compares a camera with the library.
bool strategyNamesLibrary(SimStore &store, int library);
// Strategies stored in the shape before settings: their fields lifted out
// of the old nested record (runs once the server has started).
void migrateStrategies(SimStore &store);

// Who changed which library or person, and when.
void audit(SimContext &ctx, const char *action, int target);

// Names are plain text of 1 to max characters, without control characters.
bool validText(const std::string &text, int max, bool required);
// A validity time with its time of day, or a bare date (an imported sheet's).
bool validTime(const std::string &text);
// 0, or InvalidParam for a person's or their access data's fields.
int checkPerson(const TelvarArchive &person);
int checkAccess(const TelvarArchiveAccessInfo &access);
// A face picture of a new or changed person: one the person already had, or
// one this session uploaded under a name it was handed, which must be there.
int checkFaces(SimContext &ctx, const std::vector<std::string> &faces, const std::vector<std::string> &kept);

// recorders.cpp: the person libraries, types and persons of recorders with
// face analysis. 0 when the session may open page 30 and sees the recorder,
// which analyses faces and is online; else NoRight, NotFound (no recorder),
// Unsupported or DeviceUnreachable.
int recorderAccess(SimContext &ctx, int deviceId);
// Names of recorder libraries: 1 to 20 characters, no control or special
// characters, no blanks around.
bool validLibraryName(const std::string &name);
// Both empty (valid for ever), or both "yyyy-MM-dd hh:mm:ss" (or a bare
// date) and in order.
bool validValidity(const std::string &begin, const std::string &end);
// The indexed keys of a recorder person (library, recorder, name, number).
SimRowKeys nvrPersonKeys(const SimNvrPerson &row);
// The recorder form of the person query (nvr_kind 2).
int getNvrPersons(SimContext &ctx, const TelvarGetArchiveRequestMessage &req, TelvarGetArchiveResponseMessage &resp);
void registerRecorderHandlers(SimHandlerRegistry &registry);
void registerRecorderCollections(SimCollectionRegistry &collections);
// plates.cpp: licence plates of the plate libraries, written by the plate
// pages through the recorder persons' requests without a recorder.
int addPlate(SimContext &ctx, const TelvarAddArchiveRequestMessage &req, TelvarAddArchiveResponseMessage &resp);
int modifyPlate(SimContext &ctx, const TelvarModifyArchiveRequestMessage &req, TelvarModifyArchiveResponseMessage &resp);
int deletePlates(SimContext &ctx, const TelvarDelArchiveRequestMessage &req, TelvarDelArchiveResponseMessage &resp);
// Whether the session may open the plate library page, which every write of
// plate libraries needs.
bool mayManagePlateLibraries(SimContext &ctx);
// Whether the session may open a page that reads or writes plates.
bool mayReadPlates(SimContext &ctx);
// libraries.cpp: platform plate libraries, through the recorder libraries'
// requests without a recorder; the face libraries' rules with type 2.
int addPlateLibrary(SimContext &ctx, const TelvarAddArchiveGroupRequestMessage &req,
                    TelvarAddArchiveGroupResponseMessage &resp);
int modifyPlateLibrary(SimContext &ctx, const TelvarModifyArchiveGroupRequestMessage &req,
                       TelvarModifyArchiveGroupResponseMessage &resp);
int deletePlateLibraries(SimContext &ctx, const TelvarDelArchiveGroupRequestMessage &req,
                         TelvarDelArchiveGroupResponseMessage &resp);
// voicestrategies.cpp: the live view's voice-broadcast strategies.
void registerVoiceStrategyHandlers(SimHandlerRegistry &registry);
void registerVoiceStrategyCollection(SimCollectionRegistry &collections);

// libraries.cpp: face libraries, their refresh settings, comparison strategies.
void registerLibraryHandlers(SimHandlerRegistry &registry);
// persons.cpp: persons of face libraries, their pages, their face pictures;
// imports of persons in batches, person types.
void registerPersonHandlers(SimHandlerRegistry &registry);
// strategies.cpp: the comparison strategies of cameras.
void registerStrategyHandlers(SimHandlerRegistry &registry);
void registerStrategyCollection(SimCollectionRegistry &collections);
void registerStrategyCore(SimCoreRegistry &core);
// temperature.cpp: the temperature screening thresholds.
void registerTemperatureHandlers(SimHandlerRegistry &registry);
void registerTemperatureCollection(SimCollectionRegistry &collections);
// ai.cpp
void seedBase(SimSeedPlan &plan);
void seedDemo(SimSeedPlan &plan);

// Seeds (ai.cpp): a library and a person type of the plan; a drawn face
// (drawn once per process and shared by the seeds that follow); a whole week
// of comparison schedules; a comparison strategy of the whole week with no
// channel yet, showing its comparisons (recognition 1) or its strangers
// (2, which also alarm); a device of the plan by its name, the uid of its
// channel of that number and of its first channel (empty without one).
TelvarArchiveGroup &addLibrary(SimSeedPlan &plan, int id, int parentId, const char *code, const char *name, int type,
                               int orga = 1);
void addType(SimSeedPlan &plan, int code, const char *name);
const QByteArray &seedFace(unsigned n);
std::vector<CompareScheduleItem> wholeWeek();
TelvarArchiveCompareParam seedCompareStrategy(int id, const char *name, int type, int recognition);
const TelvarDevice *deviceNamed(SimSeedPlan &plan, const char *name);
std::string channelOf(SimSeedPlan &plan, const char *device, int number = 1);
std::string firstChannelOf(SimSeedPlan &plan, const char *device);
// aidemo.cpp: the recorders' libraries, types and persons (version 3) and
// the cameras' comparison strategies (version 4) of the demo.
void seedRecorders(SimSeedPlan &plan);
void seedStrategies(SimSeedPlan &plan);

} // namespace simai

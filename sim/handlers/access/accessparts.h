#pragma once

// The parts of the access-control area (access.cpp), for its own files: the
// audit of its writes and the door configuration handlers.

#include "dm/accessrecordrecords.h"
#include "dm/accessrecords.h"
#include "dm/telvardata.h"

#include <map>
#include <string>
#include <vector>

class QCborMap;
class QDateTime;
class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;
struct SimCoreRegistry;
class SimServer;
class SimScope;
class SimStore;
class TelvarDevice;
class TelvarGetAccessControlTimeRequestMessage;
class TelvarGetAccessControlTimeResponseMessage;
struct SimContext;

namespace simcollection {
inline const QString kAccessAudit = QStringLiteral("access_audit"); // SimAccessAudit
inline const QString kAccessDoorUpload = QStringLiteral("access_door_upload"); // SimDoorUpload
inline const QString kAccessClockIndex = QStringLiteral("access_clock_index"); // SimClockIndex
inline const QString kAccessUploadTask = QStringLiteral("access_upload_task"); // SimUploadTask
inline const QString kAccessOpenDoorTime = QStringLiteral("access_open_door_time"); // SimOpenDoorPeriod
inline const QString kAccessPolicy = QStringLiteral("access_policy"); // SimInOutPolicy
inline const QString kAccessPassword = QStringLiteral("access_password"); // SimOpenDoorPassword
inline const QString kAccessControllerPasswords = QStringLiteral("access_controller_passwords"); // SimControllerPasswords
inline const QString kAccessControllerRules = QStringLiteral("access_controller_rules"); // SimControllerRules
} // namespace simcollection

// One write or reset of access-control settings: who, on which device and
// doors, which groups. Never a value, so never a password.
class SimAccessAudit : public TelvarData
{
    TELVAR_RECORD(SimAccessAudit, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(qint64, time, 0)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, action)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    // The door channel ids, "," separated; empty for the device itself.
    TELVAR_FIELD(std::string, doors)
    // The group codes, "," separated.
    TELVAR_FIELD(std::string, groups)
    // What a door operation came to: "ok", or the doors it failed on.
    TELVAR_FIELD(std::string, result)
};

// A door of an access device and what its controller has not received
// (bits 1 << data type, 0 for nothing), kept with its device's organisation
// and name, the keys of the upload list.
class SimDoorUpload : public TelvarData
{
    TELVAR_RECORD(SimDoorUpload, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, channel_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, organisation_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(std::string, device_name)
    TELVAR_FIELD(int, pending, 0)
};

// A controller of the clock list, by its organisation and name; the clock
// itself is the controller's "controller_clock" group.
class SimClockIndex : public TelvarData
{
    TELVAR_RECORD(SimClockIndex, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, organisation_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, device_name)
};

// One item of an upload task: a door (or a controller) and a data type.
class SimUploadItem : public TelvarData
{
    TELVAR_RECORD(SimUploadItem, TelvarData)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, data_type, telvar::kUnsetInt)
    TELVAR_FIELD(int, state, 1)
    TELVAR_FIELD(int, done, 0)
    TELVAR_FIELD(bool, open, true)
};

// A task the server runs: whose, pushed to which session, its type, state
// (1 running, 2 ended) and items.
class SimUploadTask : public TelvarData
{
    TELVAR_RECORD(SimUploadTask, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, token)
    TELVAR_FIELD(int, type, telvar::kUnsetInt)
    TELVAR_FIELD(int, state, 1)
    TELVAR_FIELD(std::vector<SimUploadItem>, items)
};

// An open-door period as stored: the organisation it belongs to (its
// creator's; the platform's own, the root, for the demo's) and the record
// (whose id answers with the store's).
class SimOpenDoorPeriod : public TelvarData
{
    TELVAR_RECORD(SimOpenDoorPeriod, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, organisation_id, 1)
    TELVAR_FIELD(ST_MSGACOpenDoorTime, period)
};

// An in/out policy as stored: the store's id, the organisation it belongs
// to (its creator's) and the record (whose own id field answers with the
// store's).
class SimInOutPolicy : public TelvarData
{
    TELVAR_RECORD(SimInOutPolicy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, organisation_id, 1)
    TELVAR_FIELD(ST_MSGDoorAuthStrategy, policy)
};

// An open-door password as stored: the organisation it belongs to (its
// creator's), its digits (kept for the controllers, never answered, logged
// or audited) and the channel uids of its doors.
class SimOpenDoorPassword : public TelvarData
{
    TELVAR_RECORD(SimOpenDoorPassword, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, organisation_id, 1)
    TELVAR_FIELD(std::string, password)
    TELVAR_FIELD(std::vector<std::string>, doors)
};

// What a door's controller holds of the passwords, as the last upload
// wrote them: ids and masked forms.
class SimControllerPasswords : public TelvarData
{
    TELVAR_RECORD(SimControllerPasswords, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(std::vector<ST_MSGACOpenDoorPassword>, passwords)
};

// What a door's controller holds of the rules, as the last uploads wrote
// them: the in/out policy that held the door then (none: its strategy id
// unset) and the open-door periods.
class SimControllerRules : public TelvarData
{
    TELVAR_RECORD(SimControllerRules, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(ST_MSGDoorAuthStrategy, policy)
    TELVAR_FIELD(std::vector<ST_MSGACOpenDoorTime>, periods)
};

namespace simaccess {

void audit(SimContext &ctx, const std::string &action, int deviceId, const std::string &doors, const std::string &groups,
           const std::string &result = std::string());

// The devices with doors, by what their kind offers: a door controller,
// whose doors are its channels, and a face panel, which is the one door it
// stands at.
bool hasDoors(const TelvarDevice &d);
bool isDoorController(const TelvarDevice &d);

// The id of the oldest row of a collection keyed by a door's uid (as its
// channel key); unset when it holds none.
int firstIdAtDoor(SimStore &store, const QString &collection, const std::string &doorUid);

// A kind of the demo's access devices: its uid's prefix, type, the last
// byte of the first address (the n-th device's is ipBase + n), model,
// hardware address block and channel count.
struct DemoDeviceKind
{
    const char *uidPrefix;
    int type;
    int ipBase;
    const char *model;
    const char *macBlock;
    int inputs;
};
// Adds the n-th demo device of a kind to the plan, numbered on from its
// highest device id, capable as its type is.
const TelvarDevice &seedDemoDevice(SimSeedPlan &plan, const DemoDeviceKind &kind, const char *name, int site,
                                   bool online, int n);

// doorconfig.cpp: the configuration groups of doors and face-panel terminals.
void registerDoorConfigHandlers(SimHandlerRegistry &registry);
void seedDoorConfigDemo(SimSeedPlan &plan);

// uploadtasks.cpp: the upload list, the clock list, the upload tasks.
void registerUploadHandlers(SimHandlerRegistry &registry);
void registerUploadCollections(SimCollectionRegistry &collections);
void seedUploadDemo(SimSeedPlan &plan);
void startUploads(SimServer &server);
// Clock mode 2: a page of the controllers the session sees.
int getTimePage(SimContext &ctx, const TelvarGetAccessControlTimeRequestMessage &req,
                TelvarGetAccessControlTimeResponseMessage &resp);
// A controller's clock now, from its clock group (its offset, and its drift
// since it was last set).
QDateTime controllerTime(const QCborMap &clock, const QDateTime &now);
// The engine's pace: a step every intervalMs (0 holds), batch items a step.
void setUploadPace(SimServer &server, int intervalMs, int batch);
// A change of a rule marks the door's data of that type as not uploaded.
void markNotUploaded(SimStore &store, const std::string &doorUid, int dataType);
// What the door's controller has not received (bits 1 << data type).
int pendingUploadOf(SimStore &store, const std::string &doorUid);
// The same of several doors in one query, by channel uid (a door without a
// row is absent).
std::map<std::string, int> pendingUploadsOf(SimStore &store, const std::vector<std::string> &doorUids);

// groups.cpp: the permission groups and the two permission queries.
void registerGroupHandlers(SimHandlerRegistry &registry);
void registerGroupCollections(SimCollectionRegistry &collections);
void registerGroupCore(SimCoreRegistry &core);
void seedGroupDemo(SimSeedPlan &plan);
// Whether a group names the period, and the doors of the groups that do
// marked as lacking their periods (after a change of it).
bool periodNamedByGroup(SimStore &store, int periodId);
// 0 when the session sees every door of the groups that name the period,
// else NoRight: a change of a period reaches those doors.
int periodGroupsSeen(const SimScope &scope, SimStore &store, int periodId);
void markPeriodDoors(SimStore &store, int periodId);
// A written permissions item: the door's cards (a face panel's persons) as
// its group now gives them.
void writeGroupPermissions(SimStore &store, const std::string &doorUid);
// The cards a controller holds since its uploads: each card once, whatever
// the doors it opens.
int cardsHeld(SimStore &store, int deviceId);
// Once per folder: the doors of uploaded groups that hold nothing (a folder
// of an older demo seed) take what the upload wrote; how many did.
int holdUploadedDemoCards(SimStore &store);

// The rules' shared checks, each 0 or its refusal: a name blank once
// trimmed or longer than kMaxRuleName; a week's segments (weekday 0 to 6,
// "hh-mm" from "00-00" to "24-00", ending after they start, at most 8 a
// day); the user a request names (none, or the session's).
constexpr int kMaxRuleName = 128;
int checkRuleName(const std::string &name);
int checkWeek(const std::vector<ST_MSGACDaySegment> &segments);
int checkUser(SimContext &ctx, int userId);

// Stores a task of the session's of that type over the items (their state
// reset to waiting) and answers its id (or a refusal); the first push
// leaves right after the request's answer.
int startTask(SimContext &ctx, int type, std::vector<SimUploadItem> items);

// Who may pass a door, as its controller holds them: the cards its last
// upload wrote, or (for a door no upload wrote cards to, a face panel) the
// persons of its group; each with the group's validity and holiday ban.
struct SimDoorPass
{
    int personId = 0;
    std::string cardNo;
    std::string validTime;
    bool banHolidays = false;
};
std::vector<SimDoorPass> doorPasses(SimStore &store, const std::string &doorUid);

// doorevents.cpp: the access records with their daily figures, the doors'
// states, the door operations and the event engine.
void registerDoorEventHandlers(SimHandlerRegistry &registry);
void registerDoorEventCollections(SimCollectionRegistry &collections);
void seedDoorEventDemo(SimSeedPlan &plan);
void startDoorEvents(SimServer &server);
// Stores one access record of the door with its door's day, as a live one
// is stored (nothing pushed); its id, or 0 when nothing was stored.
int storeAccessRecord(SimStore &store, const std::string &doorUid, int deviceId, int direction,
                      const ST_MSGACAccessControlRecordDetail &record);

// opendoortimes.cpp: the open-door periods.
void registerOpenDoorTimeHandlers(SimHandlerRegistry &registry);
void registerOpenDoorTimeCollections(SimCollectionRegistry &collections);
void seedOpenDoorTimeDemo(SimSeedPlan &plan);
// Data folders of an earlier version keep each open-door period as the bare
// record (its name and segments at the top of the row): rewritten once as
// the period of the platform's own organisation, the root, at the start.
void upgradeStoredPeriods(SimStore &store);

// policies.cpp: the in/out authentication policies.
void registerPolicyHandlers(SimHandlerRegistry &registry);
void registerPolicyCollections(SimCollectionRegistry &collections);
void seedPolicyDemo(SimSeedPlan &plan);
// What the door's controller holds of the rules: as stored, or (before an
// upload wrote any) an empty record of the door.
SimControllerRules controllerRulesOf(SimStore &store, const std::string &uid);
void keepControllerRules(SimStore &store, SimControllerRules rules);
// A written policy item: the door's controller takes the policy that holds
// the door now, or none.
void writePolicyToDoor(SimStore &store, const std::string &uid);

// opendoortimes.cpp: a written open-door times item: the door's controller
// takes the periods as they are stored now.
void writePeriodsToDoor(SimStore &store, const std::string &uid);

// passwords.cpp: the open-door passwords and what the controllers hold.
void registerPasswordHandlers(SimHandlerRegistry &registry);
void registerPasswordCollections(SimCollectionRegistry &collections);
void seedPasswordDemo(SimSeedPlan &plan);
// A "*" for every digit.
std::string maskedPassword(const std::string &digits);
// The door's controller takes the passwords that name the door now.
void writePasswordsToDoor(SimStore &store, const std::string &uid);

} // namespace simaccess

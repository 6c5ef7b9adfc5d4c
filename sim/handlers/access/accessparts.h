#pragma once

// The parts of the access-control area (access.cpp), for its own files: the
// audit of its writes and the door configuration handlers.

#include "dm/telvardata.h"

#include <string>
#include <vector>

class QCborMap;
class QDateTime;
class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;
class SimCoreRegistry;
class SimServer;
class SimStore;
class TelvarGetAccessControlTimeRequestMessage;
class TelvarGetAccessControlTimeResponseMessage;
struct SimContext;

namespace simcollection {
inline const QString kAccessAudit = QStringLiteral("access_audit"); // SimAccessAudit
inline const QString kAccessDoorUpload = QStringLiteral("access_door_upload"); // SimDoorUpload
inline const QString kAccessClockIndex = QStringLiteral("access_clock_index"); // SimClockIndex
inline const QString kAccessUploadTask = QStringLiteral("access_upload_task"); // SimUploadTask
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

namespace simaccess {

void audit(SimContext &ctx, const char *action, int deviceId, const std::string &doors, const std::string &groups);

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
// Stores a task of the session's with its items and answers its id (or a
// refusal); its first push leaves after the answer.
int startUploadTask(SimContext &ctx, int type, std::vector<SimUploadItem> items);

// groups.cpp: the permission groups and the two permission queries.
void registerGroupHandlers(SimHandlerRegistry &registry);
void registerGroupCollections(SimCollectionRegistry &collections);
void registerGroupCore(SimCoreRegistry &core);
void seedGroupDemo(SimSeedPlan &plan);
// A written permissions item: the door's list as its group now gives it
// (a controller door's cards, a face panel's persons).
void writeGroupPermissions(SimStore &store, const std::string &doorUid);

} // namespace simaccess

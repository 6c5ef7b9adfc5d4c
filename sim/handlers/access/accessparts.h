#pragma once

// The parts of the access-control area (access.cpp), for its own files: the
// audit of its writes and the door configuration handlers.

#include "dm/telvardata.h"

#include <string>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;
struct SimContext;

namespace simcollection {
inline const QString kAccessAudit = QStringLiteral("access_audit"); // SimAccessAudit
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

namespace simaccess {

void audit(SimContext &ctx, const char *action, int deviceId, const std::string &doors, const std::string &groups);

// doorconfig.cpp: the configuration groups of doors and face-panel terminals.
void registerDoorConfigHandlers(SimHandlerRegistry &registry);
void seedDoorConfigDemo(SimSeedPlan &plan);

} // namespace simaccess

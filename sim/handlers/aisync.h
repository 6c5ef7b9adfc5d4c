#pragma once

// The face-panel and library sync area: the persons face-panel terminals
// keep (their own, and those a sync strategy put there), the sync strategies
// of each user that copy platform person groups (face libraries) to face
// panels and to recorders with face analysis, and the sync engine that runs
// them device by device, pushing each state to every session that sees the
// device: waiting (1), syncing with its percentage (3), then finished (6),
// finished with failed persons (7, or 8 when only pictures were unclear),
// failed because the device is offline (5), or abnormal (4: a recorder's
// target library is missing). The persons that failed are kept per
// strategy and device with their reason (1 offline, 2 unclear picture, 3 no
// picture, 4 the device is full).
//
// A copy to a face panel is a panel person marked attached to the platform;
// a copy to a recorder is a person of its person libraries (the AI area's
// recorder store): in group mode 1 a library per platform group, named as
// the group, in group mode 2 the one library the state names.
//
// Tests set the engine's pace with TelvarSimArchiveSyncPaceRequestMessage.

#include "dm/aisyncrecords.h"
#include "dm/telvardata.h"

#include <QtCore/QString>

#include <string>
#include <vector>

// One person on a face-panel terminal. source_id is the platform person a
// strategy copied there (unset for the terminal's own persons).
class SimPanelPerson : public TelvarData
{
    TELVAR_RECORD(SimPanelPerson, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, source_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGFacePanelArchive, person)
};

// A user's strategy.
class SimSyncStrategy : public TelvarData
{
    TELVAR_RECORD(SimSyncStrategy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGDeviceArchvieSyncStrategy, strategy)
};

// The sync of one device under one strategy: the state the lists show and
// the platform persons still to copy.
class SimSyncState : public TelvarData
{
    TELVAR_RECORD(SimSyncState, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, strategy_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGDeviceArchvieSyncInfo, info)
    TELVAR_FIELD(std::vector<int>, pending)
    TELVAR_FIELD(int, total, 0)
    // Failed persons of this run by reason: 1, 2, 3, 4.
    TELVAR_FIELD(std::vector<int>, failed)
};

// A person that failed to reach a device under a strategy.
class SimSyncFail : public TelvarData
{
    TELVAR_RECORD(SimSyncFail, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, strategy_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGDeviceArchiveSyncFailArchive, record)
};

namespace simcollection {
inline const QString kPanelPerson = QStringLiteral("panel_person");           // SimPanelPerson
inline const QString kSyncStrategy = QStringLiteral("archive_sync_strategy"); // SimSyncStrategy
inline const QString kSyncState = QStringLiteral("archive_sync_state");       // SimSyncState
inline const QString kSyncFail = QStringLiteral("archive_sync_fail");         // SimSyncFail
} // namespace simcollection

class SimServer;

// How many persons a face panel holds (the device-type table's person
// capacity; the temperature terminals are the small model).
int simPanelCapacity(int deviceType);

// The sync engine's pace, as TelvarSimArchiveSyncPaceRequestMessage sets it,
// for code in the server's thread (benchmarks run without the control channel).
void simSetArchiveSyncPace(SimServer &server, int intervalMs, int batchSize);

#pragma once

// The access terminals of the access-control area (terminal.cpp): the rows it
// stores and the archive requests of kind 3, which the AI area's archive
// handlers hand it through SimTerminalArchiveCalls (sim/records/accessrecords.h).

#include "dm/accessterminalrecords.h"
#include "dm/aiimportrecords.h"
#include "dm/telvardata.h"

#include <QtCore/QString>

class SimHandlerRegistry;
class SimCollectionRegistry;
class SimSeedPlan;
class SimServer;
class SimStore;
struct SimContext;
class TelvarAddArchiveRequestMessage;
class TelvarAddArchiveResponseMessage;
class TelvarAddArchivesRequestMessage;
class TelvarAddArchivesResponseMessage;
class TelvarDelArchiveRequestMessage;
class TelvarDelArchiveResponseMessage;
class TelvarGetArchiveRequestMessage;
class TelvarGetArchiveResponseMessage;

namespace simcollection {
inline const QString kTerminalPerson = QStringLiteral("terminal_person"); // SimTerminalPerson
inline const QString kTerminalPunch = QStringLiteral("terminal_punch");   // SimTerminalPunch
inline const QString kTerminalAudit = QStringLiteral("terminal_audit");   // SimTerminalAudit
} // namespace simcollection

// A person stored on an access terminal, keyed by its card on that terminal.
class SimTerminalPerson : public TelvarData
{
    TELVAR_RECORD(SimTerminalPerson, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGNvrPersonIndex, person)
};

// One punch of an access terminal: the punch and the snapshot the terminal
// took of it (a server path; drawn when first fetched).
class SimTerminalPunch : public TelvarData
{
    TELVAR_RECORD(SimTerminalPunch, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGHistoryAlarmInfo, punch)
    TELVAR_FIELD(std::string, snapshot)
};

// One add, import batch or delete of terminal persons: who, on which
// terminal, how many stored and refused. Never a card or a name.
class SimTerminalAudit : public TelvarData
{
    TELVAR_RECORD(SimTerminalAudit, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(qint64, time, 0)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, action)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, stored, 0)
    TELVAR_FIELD(int, refused, 0)
};

namespace simaccess {

void registerTerminalHandlers(SimHandlerRegistry &registry);
void registerTerminalCollections(SimCollectionRegistry &collections);
void seedTerminalDemo(SimSeedPlan &plan);
// The persons of the libraries sent to the demo's terminals and their
// punches (version 9): last of the area's parts, for its highest version.
void seedTerminalPersonsDemo(SimSeedPlan &plan);
// Once, in a demo folder seeded when the terminals held invented persons:
// takes those persons and their punches away (the library persons sent to
// the terminals come with the seed's version 9); the persons a user added
// stay. The number of persons taken.
int dropInventedTerminalPersons(SimStore &store);
// The punch engine: on in demo mode.
void startTerminals(SimServer &server);

} // namespace simaccess

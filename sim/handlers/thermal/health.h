#pragma once

// The health archives of the thermal area: the body-examination entries of
// library persons and one searchable row per person with an archive
// (sim/handlers/thermal/health.cpp). A person's temperature readings are the
// face snapshots that matched the person with a temperature (the snapshot
// area's store), their diagnoses the over-temperature alarms processed as
// such that matched the person (the alarm area's details). Everything is
// seen with the person's library.

#include "dm/alarmrecords.h"
#include "dm/thermalrecords.h"

#include <QtCore/QString>

#include <vector>

class SimCollectionRegistry;
class SimFaceSnap;
class SimServer;
class SimStore;
class SimHandlerRegistry;
class SimSeedPlan;

namespace simcollection {

inline const QString kHealthEntry = QStringLiteral("health_entry");         // HealthArchiveEntry
inline const QString kHealthPerson = QStringLiteral("health_person");       // SimHealthPerson

} // namespace simcollection

// What the archive search filters by, one row per person with an archive
// (id = the person's id): their library, name and certificate number as the
// person holds them, the archive's creation and the latest reading (the
// newest face snapshot of the person with a temperature, kept in step by
// simHealthNoteSnap and at every start).
class SimHealthPerson : public TelvarData
{
    TELVAR_RECORD(SimHealthPerson, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::string, certificate_no)
    TELVAR_FIELD(std::string, create_time)
    TELVAR_FIELD(double, temperature, 0.0)
    TELVAR_FIELD(std::string, temperature_time)
};

namespace simthermal {

void registerHealthHandlers(SimHandlerRegistry &registry);
void registerHealthCollections(SimCollectionRegistry &collections);
// Archives of the first persons of the demo's face libraries.
void seedHealthDemo(SimSeedPlan &plan);
// Version 7: a week of face snapshots with temperatures of the persons with
// an archive, on the cameras that measure it, and for each fever a
// processed over-temperature alarm of a thermal channel that matched the
// person (their diagnoses). Answers the alarms added, for their checks.
std::vector<TelvarAlarmMessage> seedHealthMeasurementsDemo(SimSeedPlan &plan);
// Brings every archive row's latest reading up to the face snapshots stored
// (a data folder seeded before the snapshots it now holds).
void refreshHealthRows(SimServer &server);

// Demo data folders seeded before every library person's fever had its
// diagnosis: once, a face of a library person over temperature with no
// confirmed over-temperature of that person that day reads a normal
// temperature. Folders of other seeds are left as they are. Answers the
// faces changed.
int calmUndiagnosedDemoFevers(SimStore &store);
void calmUndiagnosedDemoFevers(SimServer &server);

// A face snapshot was stored: a matched person with an archive and a
// temperature has a new latest reading (simHealthNoteSnap, for the other
// areas).
void noteFaceSnap(SimStore &store, const SimFaceSnap &snap);

} // namespace simthermal

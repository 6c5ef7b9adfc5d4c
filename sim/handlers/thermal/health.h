#pragma once

// The health archives of the thermal area: the body-examination entries of
// library persons, their temperature readings and over-temperature
// diagnoses, and one searchable row per person with an archive
// (sim/handlers/thermal/health.cpp). Everything is seen with the person's
// library.

#include "dm/thermalrecords.h"

#include <QtCore/QString>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;

namespace simcollection {

inline const QString kHealthEntry = QStringLiteral("health_entry");         // HealthArchiveEntry
inline const QString kHealthReading = QStringLiteral("health_reading");     // SimHealthReading
inline const QString kHealthDiagnosis = QStringLiteral("health_diagnosis"); // SimHealthDiagnosis
inline const QString kHealthPerson = QStringLiteral("health_person");       // SimHealthPerson

} // namespace simcollection

// One temperature reading of a person (degrees Celsius).
class SimHealthReading : public TelvarData
{
    TELVAR_RECORD(SimHealthReading, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, person_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(double, temperature, 0.0)
};

// An over-temperature measurement of a person, handled.
class SimHealthDiagnosis : public TelvarData
{
    TELVAR_RECORD(SimHealthDiagnosis, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, person_id, telvar::kUnsetInt)
    TELVAR_FIELD(OvertempDiagnosisInfo, info)
};

// What the archive search filters by, one row per person with an archive or
// readings (id = the person's id): their library, name and certificate
// number as the person holds them, the archive's creation and the latest
// reading.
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
// Archives, a week of readings and diagnoses of the first persons of the
// demo's face libraries.
void seedHealthDemo(SimSeedPlan &plan);

} // namespace simthermal

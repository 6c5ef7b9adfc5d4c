/*
 * Gives the thermal camera, health archive and temperature records their field tables, in the one
 * source file that registers them.
 */
#include "dm/thermalrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    ST_MSGThermalSnapInfo, TelvarThermalColor, TelvarThermalBaseParam, TelvarThermalMeasureRange, TelvarThermalAbility,
    TelvarThermalPoint, TelvarThermalArea, TelvarThermalTemperatureParam, TelvarHealthArchive,
    HealthArchiveEntry, PersonHealthArchive, OvertempDiagnosisInfo, PersonTempRecord)

#include "dm/thermalrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarThermalSnap, TelvarThermalColor, TelvarThermalBaseParam, TelvarThermalMeasureRange, TelvarThermalAbility,
    TelvarThermalPoint, TelvarThermalArea, TelvarThermalTemperatureParam, TelvarHealthArchive,
    HealthArchiveEntry, PersonHealthArchive, OvertempDiagnosisInfo, PersonTempRecord)

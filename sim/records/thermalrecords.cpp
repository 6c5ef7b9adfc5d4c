/*
 * Sorts a temperature reading into its category by ordered checks.
 */
#include "sim/records/thermalrecords.h"

int simThermalCategory(double temperature, bool overTemperature)
{
    // Checked first: 50 degrees is 3 even when flagged.
    if (temperature < 30.0 || temperature > 45.0)
        return 3;
    if (overTemperature)
        return 1;
    return temperature < 35.5 ? 2 : 0;
}

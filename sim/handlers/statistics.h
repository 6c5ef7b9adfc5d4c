#pragma once

// The statistics area: stored figures of devices, channels and persons (a
// count per day over the last months and per hour over the last days), the
// person groups and persons they are counted for, over-temperature reasons,
// and the answers of the data-statistics charts.

#include "dm/telvardata.h"
#include "sim/records/alarmrecords.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <vector>

class TelvarChannel;
class TelvarDevice;

namespace simcollection {

inline const QString kStatistics = QStringLiteral("statistics");        // SimStatSeries

} // namespace simcollection

// What a series counts and what its object is.
enum class SimStatKind : int {
    Alarm = 1,          // device; type: alarm type code (counted from the stored alarms)
    Online = 2,         // device; hours online (0-24 a day, 0 or 1 an hour)
    Snap = 3,           // channel; type: target * 10000 + major * 100 + minor
    PersonOverTemp = 4, // person; type: over-temperature reason id (-1 none given)
    PersonCheck = 5,    // person; temperature checks
    TempAlarm = 6,      // channel; type: handling state (0 open, 2 accepted)
    TempCategory = 7,   // channel; type: 0 normal, 1 high, 2 low, 3 abnormal
    Mask = 8,           // channel; type: 0 undetected, 1 worn, 2 not covering
    TempHandled = 9,    // channel; type: 1 handled as normal, 2 as over-temperature
};

// Figures of one object, kind and type. daily[i] counts the day first_day + i
// (Julian day numbers); hourly[i] the hour i % 24 of the day
// first_hour_day + i / 24. The hourly figures cover only the last days and
// are the same counts as the daily ones split by hour: a query uses one or
// the other, never both.
class SimStatSeries : public TelvarData
{
    TELVAR_RECORD(SimStatSeries, TelvarData)
    TELVAR_FIELD(int, id, 0)
    TELVAR_FIELD(int, kind, 0)
    TELVAR_FIELD(int, object_id, 0)
    TELVAR_FIELD(int, type_code, 0)
    TELVAR_FIELD(int, first_day, 0)
    TELVAR_FIELD(std::vector<int>, daily)
    TELVAR_FIELD(int, first_hour_day, 0)
    TELVAR_FIELD(std::vector<int>, hourly)
};


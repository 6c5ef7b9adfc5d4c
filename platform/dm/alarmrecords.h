#pragma once

// Alarm types of the platform.

#include "telvardata.h"

class TelvarAlarmType : public TelvarData
{
    TELVAR_RECORD(TelvarAlarmType, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, alarm_type_code, telvar::kUnsetInt)
    // A "TK_..." key or a name the server was given.
    TELVAR_FIELD(std::string, alarm_type_name)
    // 1 server, 2 device, 3 channel, 4 comparison, 5 over-temperature,
    // 6 licence plate, 7 mask.
    TELVAR_FIELD(int, type_flag, telvar::kUnsetInt)
};

#pragma once

// Alarm types of the platform.

#include "dm/telvardata.h"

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

// One alarm as the server pushes and stores it.
class TelvarAlarmMessage : public TelvarData
{
    TELVAR_RECORD(TelvarAlarmMessage, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(int, alarm_type_code, telvar::kUnsetInt)
    // 0 not processed, 1 processed.
    TELVAR_FIELD(int, alarm_status, 0)
    // "yyyy-MM-dd hh:mm:ss"
    TELVAR_FIELD(std::string, alarm_time)
    TELVAR_FIELD(std::string, alarm_note)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, channel_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_name)
};

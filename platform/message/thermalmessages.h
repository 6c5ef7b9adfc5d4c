#pragma once

// Thermal snapshot strategies of channels, and thermal snapshots.

#include "dm/thermalrecords.h"
#include "message/telvarmessage.h"

// Whether and how a thermal channel takes snapshots. One channel may hold
// several (e.g. one per time range).
class ST_MSGThermalStrategyParamsInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGThermalStrategyParamsInfo, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, enable, 1)
    // 0 over-temperature only, 1 at every interval.
    TELVAR_FIELD(int, snap_mode, 0)
    // Seconds between snapshots in mode 1.
    TELVAR_FIELD(int, snap_interval, 60)
    // Degrees Celsius from which a snapshot counts as over-temperature.
    TELVAR_FIELD(double, alarm_temperature, 37.3)
    // "HH:mm-HH:mm" ranges joined with ";", empty for all day.
    TELVAR_FIELD(std::string, time_ranges)
};

class TelvarGetThermalStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, channel_uid)
public:
    void setChannelUID(const std::string &uid) { channel_uid = uid; }
};

class TelvarGetThermalStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGThermalStrategyParamsInfo>, strategies)
};

class TelvarAddThermalStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddThermalStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGThermalStrategyParamsInfo, thermal_strategy_params_info)
public:
    void setThermalStrategyParamsInfo(const ST_MSGThermalStrategyParamsInfo &info) { thermal_strategy_params_info = info; }
};

class TelvarAddThermalStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddThermalStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// Replaces the strategy with the same id.
class TelvarSetThermalStrategyRequestMessage : public TelvarAddThermalStrategyRequestMessage
{
    TELVAR_MESSAGE(TelvarSetThermalStrategyRequestMessage, TelvarAddThermalStrategyRequestMessage)
};

class TelvarSetThermalStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetThermalStrategyResponseMessage, TelvarResponseMessage)
};

class TelvarGetThermalSnapRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetThermalSnapRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
    // Local "yyyy-MM-dd HH:mm:ss", both included.
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    // 1 over-temperature snapshots only.
    TELVAR_FIELD(int, over_temperature_only, 0)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 0)
};

// Newest first.
class TelvarGetThermalSnapResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetThermalSnapResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarThermalSnap>, snaps)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, total_count, 0)
};

#pragma once

// People counting: the counting areas (regions) of the platform, the
// flow-prevention strategy of an area and the IO outputs it switches.

#include "dm/telvardata.h"

#include <string>

// One counting area.
class TelvarRegion : public TelvarData
{
    TELVAR_RECORD(TelvarRegion, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, region_name)
};

// The flow-prevention strategy of one area. Flags are 1 on, 0 off.
class TelvarTargetFlowControlStrategy : public TelvarData
{
    TELVAR_RECORD(TelvarTargetFlowControlStrategy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, region_id, telvar::kUnsetInt)
    // Persons allowed to stay; negative: not set.
    TELVAR_FIELD(int, max_stay, -1)
    TELVAR_FIELD(int, trigger_max_stay_alarm, 0)
    TELVAR_FIELD(int, trigger_percentage_stay_alarm, 0)
    // The early alarm's share of max_stay, 0.01 to 1.00.
    TELVAR_FIELD(float, percentage_max_stay, 0.0f)
    TELVAR_FIELD(int, trigger_mail_alarm, 0)
    // A mail strategy (TelvarMailStrategy::id); unset for none.
    TELVAR_FIELD(int, mail_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, trigger_io_alarm, 0)
};

// One IO output the strategy switches on alarm, for io_interval_time seconds.
class TelvarTargetFlowControlStrategyLinkDevice : public TelvarData
{
    TELVAR_RECORD(TelvarTargetFlowControlStrategyLinkDevice, TelvarData)
    // The device (or one of its channels) that owns the output.
    TELVAR_FIELD(std::string, channel_uid)
    // From 1.
    TELVAR_FIELD(int, io_port, telvar::kUnsetInt)
    TELVAR_FIELD(int, io_interval_time, telvar::kUnsetInt)
};

#pragma once

// Device lists.

#include "devicerecords.h"
#include "telvarmessage.h"

using TelvarChannelsByDevice = std::map<int, std::vector<TelvarChannel>>;

// One page of the devices the user may see, with their channels.
class TelvarGetUserChannelRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetUserChannelRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    // 1: include the channels of each device.
    TELVAR_FIELD(int, flag, 0)
    // Counted from 1.
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 100)
};

class TelvarGetUserChannelResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetUserChannelResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDevice>, devices)
    TELVAR_FIELD(TelvarChannelsByDevice, channels)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 100)
    TELVAR_FIELD(int, total_count, 0)
};

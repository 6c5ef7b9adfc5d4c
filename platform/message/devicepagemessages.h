#pragma once

// The paged answer the device lists of several areas share (devices by user,
// by name, by organisation), apart from the device area's other messages so
// that those areas do not depend on them. Registered with the device
// messages (devicemessages.cpp).

#include "dm/devicerecords.h"
#include "message/telvarmessage.h"

// Paging figures of the device list answers. Pages count from 1 on the wire.
// The two further figures count the devices of the whole list (not of the
// page) that are online and that are not.
class TelvarDevicePageResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDevicePageResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDevice>, devices)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 10)
    TELVAR_FIELD(int, total_count, 0)
    TELVAR_FIELD(int, online_count, 0)
    TELVAR_FIELD(int, offline_count, 0)
};

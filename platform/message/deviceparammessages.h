#pragma once

// Parameters the server fetches from devices on the client's behalf; the
// request's command (setCmd) names the device operation.

#include "message/telvarmessage.h"

// "get_device_base_param": what kind of device it is.
class TelvarGetDeviceBaseParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceBaseParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(std::string, cmu_id)
    // -1: the whole device.
    TELVAR_FIELD(qint64, channel_id, -1)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
public:
    void setDeviceUID(const std::string &uid) { device_uid = uid; }
    void setCMUID(const std::string &id) { cmu_id = id; }
};

class TelvarGetDeviceBaseParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceBaseParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(int, device_type, telvar::kUnsetInt)
    // 9999: a device without DDNS, which plays recordings back only from
    // the platform's copy.
    TELVAR_FIELD(int, device_sub_type, 0)
    TELVAR_FIELD(std::string, device_ip)
    TELVAR_FIELD(int, face_detect, 0)
};

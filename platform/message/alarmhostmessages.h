#pragma once

// Requests of the alarm-host pages: the host's child devices, their search,
// the alarm parameters, the areas and one-key arming. Each names the host
// by its target (CMU id, channel UID, device id).

#include "dm/alarmhostrecords.h"
#include "message/deviceparammessages.h"

class TelvarGetFSIotDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFSIotDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetFSIotDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFSIotDeviceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGFSIoTDeviceInfo>, iotDevices)
};

class TelvarAddFSIotDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddFSIotDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_MSGFSIoTDevice, iotDevice)
public:
    void setIoTDevice(const ST_MSGFSIoTDevice &device) { iotDevice = device; }
};

class TelvarAddFSIotDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddFSIotDeviceResponseMessage, TelvarResponseMessage)
};

// Renames a child device: its id names it, only the name is taken.
class TelvarModifyFSIotDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyFSIotDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_MSGFSIoTDevice, iotDevice)
public:
    void setIoTDevice(const ST_MSGFSIoTDevice &device) { iotDevice = device; }
};

class TelvarModifyFSIotDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyFSIotDeviceResponseMessage, TelvarResponseMessage)
};

class TelvarDelFSIotDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelFSIotDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(std::string, iotDeviceID)
public:
    void setIotDeviceID(const std::string &id) { iotDeviceID = id; }
};

class TelvarDelFSIotDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelFSIotDeviceResponseMessage, TelvarResponseMessage)
};

// A search makes the host listen for new child devices; what it hears is
// pushed as TelvarFSIotDeviceNotifyMessage until the search is stopped or
// the host ends it. The user id is the client's habit; the server takes
// the session's user.
class TelvarStartSearchFSIoTDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarStartSearchFSIoTDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarStartSearchFSIoTDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarStartSearchFSIoTDeviceResponseMessage, TelvarResponseMessage)
};

class TelvarStopSearchFSIoTDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarStopSearchFSIoTDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarStopSearchFSIoTDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarStopSearchFSIoTDeviceResponseMessage, TelvarResponseMessage)
};

// One device a search heard, for the host's channel UID.
class TelvarFSIotDeviceNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarFSIotDeviceNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(ST_MSGFSNotifyIoTDevice, device)
};

class TelvarGetFSAlarmParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFSAlarmParamsRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetFSAlarmParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFSAlarmParamsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(FSAlarmParams, alarmParams)
};

class TelvarSetFSAlarmParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFSAlarmParamsRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(FSAlarmParams, alarmParams)
};

class TelvarSetFSAlarmParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFSAlarmParamsResponseMessage, TelvarResponseMessage)
};

class TelvarGetFSAlarmAreaRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFSAlarmAreaRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetFSAlarmAreaResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFSAlarmAreaResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<FSAlarmArea>, areas)
};

// One-key arming: every area in use armed, or disarmed.
class TelvarFSOnekeyArmRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarFSOnekeyArmRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarFSOnekeyArmResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarFSOnekeyArmResponseMessage, TelvarResponseMessage)
};

class TelvarFSOnekeyDisarmRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarFSOnekeyDisarmRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarFSOnekeyDisarmResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarFSOnekeyDisarmResponseMessage, TelvarResponseMessage)
};

#pragma once

// Alarm hosts (device type 121): the child devices registered on a host
// (wireless detectors and wired lines), the devices a search reports, the
// host's alarm parameters and its areas with their arming states.

#include "dm/telvardata.h"

#include <QtCore/QMetaType>

#include <string>
#include <vector>

// One child device as the server lists it. devType 1 to 15; commType 3
// wireless, 7 wired (devID then carries the line address).
class ST_MSGFSIoTDeviceInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGFSIoTDeviceInfo, TelvarData)
    TELVAR_FIELD(int, index, telvar::kUnsetInt)
    TELVAR_FIELD(bool, online, false)
    TELVAR_FIELD(std::string, devID)
    TELVAR_FIELD(std::string, devName)
    TELVAR_FIELD(int, devType, telvar::kUnsetInt)
    TELVAR_FIELD(int, zone, 0)
    TELVAR_FIELD(int, battery, 0)
    TELVAR_FIELD(int, signal, 0)
    TELVAR_FIELD(int, tamper, 0)
    TELVAR_FIELD(int, inputNum, 0)
    // The child's output ports, which linkage actions may drive.
    TELVAR_FIELD(int, outputNum, 0)
    TELVAR_FIELD(int, reserved, 0)
    TELVAR_FIELD(std::string, version)
    TELVAR_FIELD(int, commType, telvar::kUnsetInt)
};

// One child device as the client adds or renames it; a rename sends
// commType and devType 0 (only the name changes).
class ST_MSGFSIoTDevice : public TelvarData
{
    TELVAR_RECORD(ST_MSGFSIoTDevice, TelvarData)
    TELVAR_FIELD(int, operate, telvar::kUnsetInt)
    TELVAR_FIELD(bool, enable, false)
    TELVAR_FIELD(std::string, devID)
    TELVAR_FIELD(std::string, devName)
    TELVAR_FIELD(int, commType, telvar::kUnsetInt)
    TELVAR_FIELD(int, devType, telvar::kUnsetInt)
};

// One device a running search reported.
class ST_MSGFSNotifyIoTDevice : public TelvarData
{
    TELVAR_RECORD(ST_MSGFSNotifyIoTDevice, TelvarData)
    TELVAR_FIELD(std::string, devID)
    TELVAR_FIELD(int, devType, telvar::kUnsetInt)
    TELVAR_FIELD(int, signal, 0)
    TELVAR_FIELD(int, commType, telvar::kUnsetInt)
};

// The host's alarm parameters: five times (in delay and out delay 0-255,
// bell 0-30, door detection 0-99, AC loss 0-999) and seven switches.
class FSAlarmParams : public TelvarData
{
    TELVAR_RECORD(FSAlarmParams, TelvarData)
    TELVAR_FIELD(int, inDelayTime, 0)
    TELVAR_FIELD(int, outDelayTime, 0)
    TELVAR_FIELD(int, bellDelayTime, 0)
    TELVAR_FIELD(int, doorDetectTime, 0)
    TELVAR_FIELD(int, acLossTime, 0)
    TELVAR_FIELD(bool, armReport, false)
    TELVAR_FIELD(bool, armTone, false)
    TELVAR_FIELD(bool, forceArm, false)
    TELVAR_FIELD(bool, alarmLimit, false)
    TELVAR_FIELD(bool, emergencyTip, false)
    TELVAR_FIELD(bool, doorDetect, false)
    TELVAR_FIELD(bool, tamperCheck, false)
};

// One area of the host: enable 1 when in use; armState 3 armed, 2 disarmed.
class FSAlarmArea : public TelvarData
{
    TELVAR_RECORD(FSAlarmArea, TelvarData)
    TELVAR_FIELD(std::string, areaName)
    TELVAR_FIELD(int, enable, 0)
    TELVAR_FIELD(int, armState, 2)
    // The zones (child devices' zone numbers) the area holds.
    TELVAR_FIELD(std::vector<int>, zones)
};

Q_DECLARE_METATYPE(ST_MSGFSNotifyIoTDevice)

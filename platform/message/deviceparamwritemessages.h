#pragma once

// What the channel tab host and its pages write to devices: encoding, DDNS
// (and its test), face and object detection, the face-box algorithm's
// thresholds, restarting and restoring devices. Each request names its
// device as the reads do (message/deviceparammessages.h).

#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"

// "set_video_encode_param": every stream of the channel at once.
class TelvarSetVideoEncodeParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetVideoEncodeParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(std::vector<TelvarVideoEncodeChannel>, encode_channels)
public:
    void setAVStreamParamList(const std::vector<TelvarVideoEncodeChannel> &streams) { encode_channels = streams; }
};

class TelvarSetVideoEncodeParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetVideoEncodeParamResponseMessage, TelvarResponseMessage)
};

// "set_ddns_param". An empty password keeps the stored one; answers never
// carry it.
class TelvarSetDDNSRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetDDNSRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(TelvarDDNSParam, ddns)
public:
    void setDDNSParam(const TelvarDDNSParam &param) { ddns = param; }
};

class TelvarSetDDNSResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetDDNSResponseMessage, TelvarResponseMessage)
};

// "test_ddns_param": whether the provider takes the form's account.
class TelvarTestDDNSRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarTestDDNSRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(TelvarDDNSParam, ddns)
public:
    void setDDNSParam(const TelvarDDNSParam &param) { ddns = param; }
};

class TelvarTestDDNSResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarTestDDNSResponseMessage, TelvarResponseMessage)
};

// Face detection of face channels (type 15).
class TelvarSetFaceDetectParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFaceDetectParamsRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_FaceDetectParam, param)
public:
    void setFaceDetectParam(const ST_FaceDetectParam &p) { param = p; }
};

class TelvarSetFaceDetectParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFaceDetectParamsResponseMessage, TelvarResponseMessage)
};

// Object detection of other channels.
class TelvarSetAIMultilObjectDetectParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAIMultilObjectDetectParamsRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_AIMultilObjectParam, param)
public:
    void setMultilObjectDetectParam(const ST_AIMultilObjectParam &p) { param = p; }
};

class TelvarSetAIMultilObjectDetectParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAIMultilObjectDetectParamsResponseMessage, TelvarResponseMessage)
};

// The face-box algorithm's thresholds (0.0 to 1.0) of a device (type 21).
class TelvarGetFaceBoxAnithmeticParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFaceBoxAnithmeticParamsRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetFaceBoxAnithmeticParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFaceBoxAnithmeticParamsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(float, confidence, 0.0f)
    TELVAR_FIELD(float, quality, 0.0f)
};

class TelvarSetFaceBoxAnithmeticParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFaceBoxAnithmeticParamsRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(float, confidence, 0.0f)
    TELVAR_FIELD(float, quality, 0.0f)
};

class TelvarSetFaceBoxAnithmeticParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFaceBoxAnithmeticParamsResponseMessage, TelvarResponseMessage)
};

// "restart_device": each listed device restarts; one result per device.
class TelvarRestartDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarRestartDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<ST_MsgChannelUidInfo>, devices)
public:
    void setDeviceInfoList(const std::vector<ST_MsgChannelUidInfo> &list) { devices = list; }
};

class TelvarRestartDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarRestartDeviceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDeviceOpResult>, results)
};

// "restore_device": each listed device returns to its factory settings,
// keeping its network settings when asked.
class TelvarRestoreDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarRestoreDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<TelvarRestoreDevicePU>, devices)
public:
    void setDeviceInfoList(const std::vector<TelvarRestoreDevicePU> &list) { devices = list; }
};

class TelvarRestoreDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarRestoreDeviceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDeviceOpResult>, results)
};

// "set_video_osd_param": every item of the channel.
// A network card's settings ("no command": routed by class). One card per
// write; the server checks the addresses against the protocol.
class TelvarSetDeviceNetworkParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetDeviceNetworkParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    // 1: the device takes the settings at once.
    TELVAR_FIELD(int, applyNow, 1)
    TELVAR_FIELD(std::vector<TelvarHostNetwork>, networks)
public:
    void addNetwork(const TelvarHostNetwork &network) { networks.push_back(network); }
};

class TelvarSetDeviceNetworkParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetDeviceNetworkParamResponseMessage, TelvarResponseMessage)
};

// Firmware upgrades. "get_device": the devices listed, with their upgrading
// flag; "start_devices_upgrade": the package stored under "DeviceUpgrade"
// goes to the devices, whose progress follows as
// TelvarDeviceUpgradeProgressNotifyMessage; "stop_devices_update": before
// the device installs.
class TelvarGetDeviceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<ST_MSGDeviceUID>, deviceUIDList)
public:
    void setDeviceUIDList(const std::vector<ST_MSGDeviceUID> &list) { deviceUIDList = list; }
};

class TelvarGetDeviceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDevice>, devices)
public:
    const std::vector<TelvarDevice> &getDevice() const { return devices; }
};

class TelvarStartDeviceUpdateRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarStartDeviceUpdateRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, updateFilePath)
    TELVAR_FIELD(std::vector<ST_MSGDeviceUID>, deviceUidList)
public:
    void setUpdateFilePath(const std::string &path) { updateFilePath = path; }
    void setDeviceUidList(const std::vector<ST_MSGDeviceUID> &list) { deviceUidList = list; }
};

// Per device: deviceId carries the device's result code (0 started).
class TelvarStartDeviceUpdateResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarStartDeviceUpdateResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGDeviceUID>, results)
};

class TelvarStopDeviceUpdateRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarStopDeviceUpdateRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<ST_MSGDeviceUID>, deviceUidList)
public:
    void setDeviceUidList(const std::vector<ST_MSGDeviceUID> &list) { deviceUidList = list; }
};

class TelvarStopDeviceUpdateResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarStopDeviceUpdateResponseMessage, TelvarResponseMessage)
};

// Pushed to the sessions that see the device.
class TelvarDeviceUpgradeProgressNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarDeviceUpgradeProgressNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(std::vector<ST_MSGDevUpdateProgress>, progress)
};

class TelvarSetOSDRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetOSDRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(std::vector<TelvarOSD>, osds)
public:
    void add(const TelvarOSD &osd) { osds.push_back(osd); }
};

class TelvarSetOSDResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetOSDResponseMessage, TelvarResponseMessage)
};

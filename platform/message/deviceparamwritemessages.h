#pragma once

// What the channel tab host and its pages write to devices: encoding, DDNS
// (and its test), face and object detection, the face-box algorithm's
// thresholds, restarting and restoring devices. Each request names its
// device as the reads do (message/deviceparammessages.h).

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

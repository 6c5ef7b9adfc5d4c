#pragma once

// Parameters of devices and channels that the server reads from (and writes
// to) the devices for the client: the values travel inside the requests and
// answers of message/deviceparammessages.h.

#include "dm/telvardata.h"

#include <QtCore/QMetaType>

#include <string>
#include <vector>

// The target of a device command: the central server (CMU) the device is
// registered with, in decimal, the channel's UID (empty for the whole
// device) and the device id.
class ST_MsgChannelUidInfo : public TelvarData
{
    TELVAR_RECORD(ST_MsgChannelUidInfo, TelvarData)
    TELVAR_FIELD(std::string, cmu_id)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

// One device asked whether it can take a firmware upgrade.
class ST_MSGDevDetectPort : public TelvarData
{
    TELVAR_RECORD(ST_MSGDevDetectPort, TelvarData)
    TELVAR_FIELD(std::string, cmu_id)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, port_text)
    TELVAR_FIELD(int, port, telvar::kUnsetInt)
    TELVAR_FIELD(int, state, telvar::kUnsetInt)
};

// The answer for one device: whether its upgrade port answered.
class ST_MSGDevDetectPortResult : public TelvarData
{
    TELVAR_RECORD(ST_MSGDevDetectPortResult, TelvarData)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(bool, upgradable, false)
};

// One device of a firmware upgrade request: its platform id and UID. The
// start answers a list of the same shape, the id then the device's result.
class ST_MSGDeviceUID : public TelvarData
{
    TELVAR_RECORD(ST_MSGDeviceUID, TelvarData)
    TELVAR_FIELD(int, deviceId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, deviceUid)
};

// One device's upgrade progress as the server pushes it: 2 installing, 4
// nearly done, 0 done, 100 to 108 failures, with the device's UID.
class ST_MSGDevUpdateProgress : public TelvarData
{
    TELVAR_RECORD(ST_MSGDevUpdateProgress, TelvarData)
    TELVAR_FIELD(int, state, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, deviceUid)
};
using ST_MSGDevUpdateProgressList = std::vector<ST_MSGDevUpdateProgress>;
Q_DECLARE_METATYPE(ST_MSGDevUpdateProgressList)

// One resolution an encode type of a stream offers, with its ranges.
class TelvarVideoEncoderParamItems : public TelvarData
{
    TELVAR_RECORD(TelvarVideoEncoderParamItems, TelvarData)
    TELVAR_FIELD(int, itemId, 0)
    // "1920x1080", ...
    TELVAR_FIELD(std::string, resolutionName)
    TELVAR_FIELD(int, width, 0)
    TELVAR_FIELD(int, height, 0)
    TELVAR_FIELD(int, maxFrameRate, 0)
    TELVAR_FIELD(int, minFrameRate, 0)
    // 1 constant, 2 variable
    TELVAR_FIELD(std::vector<int>, bitRateTypeList)
    // kbit/s
    TELVAR_FIELD(int, maxBitRate, 0)
    TELVAR_FIELD(int, minBitRate, 0)
    TELVAR_FIELD(int, maxQuality, 0)
    TELVAR_FIELD(int, minQuality, 0)
    TELVAR_FIELD(int, maxFrameInterval, 0)
    TELVAR_FIELD(int, minFrameInterval, 0)
};

// One encode type a stream offers.
class TelvarVideoEncoderParam : public TelvarData
{
    TELVAR_RECORD(TelvarVideoEncoderParam, TelvarData)
    // 1 H.264, 2 H.265, 3 MJPEG
    TELVAR_FIELD(int, encodeType, 0)
    TELVAR_FIELD(std::string, encodeTypeName)
    // 1 low, 2 middle, 3 high
    TELVAR_FIELD(std::vector<int>, encodeLevelList)
    TELVAR_FIELD(std::vector<TelvarVideoEncoderParamItems>, resolutionItems)
};

// What one stream of an encoder can do.
class TelvarBaseStream : public TelvarData
{
    TELVAR_RECORD(TelvarBaseStream, TelvarData)
    TELVAR_FIELD(int, streamId, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarVideoEncoderParam>, encoderParams)
};

class TelvarVideoAbilityParam : public TelvarData
{
    TELVAR_RECORD(TelvarVideoAbilityParam, TelvarData)
    TELVAR_FIELD(int, channelNo, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarBaseStream>, streams)
};

// The encoding of one stream.
class TelvarVideoEncodeChannel : public TelvarData
{
    TELVAR_RECORD(TelvarVideoEncodeChannel, TelvarData)
    TELVAR_FIELD(int, streamId, telvar::kUnsetInt)
    // 1 H.264, 2 H.265, 3 MJPEG
    TELVAR_FIELD(int, videoEncodeType, telvar::kUnsetInt)
    // 1 low, 2 middle, 3 high
    TELVAR_FIELD(int, videoEncodeLevel, telvar::kUnsetInt)
    TELVAR_FIELD(int, audioEncodeType, telvar::kUnsetInt)
    TELVAR_FIELD(int, resolutionHeight, telvar::kUnsetInt)
    TELVAR_FIELD(int, resolutionWidth, telvar::kUnsetInt)
    TELVAR_FIELD(int, frameRate, telvar::kUnsetInt)
    // I-frame interval, frames
    TELVAR_FIELD(int, frameInterval, telvar::kUnsetInt)
    // 1 constant, 2 variable
    TELVAR_FIELD(int, bitRateType, telvar::kUnsetInt)
    // kbit/s
    TELVAR_FIELD(int, bitRate, telvar::kUnsetInt)
    TELVAR_FIELD(int, quality, telvar::kUnsetInt)
};

class TelvarAudioEncodeType : public TelvarData
{
    TELVAR_RECORD(TelvarAudioEncodeType, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
};

// One detection period: week day 1 (Monday) to 7, times "HH-MM".
class TelvarVideoMotionSchedule : public TelvarData
{
    TELVAR_RECORD(TelvarVideoMotionSchedule, TelvarData)
    TELVAR_FIELD(int, weekDay, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
};

// One OSD item of a channel.
class TelvarOSD : public TelvarData
{
    TELVAR_RECORD(TelvarOSD, TelvarData)
    TELVAR_FIELD(bool, enable, false)
    // 1-based number of the item on the channel
    TELVAR_FIELD(int, index, 0)
    // Left and top edge of a camera item's text, percent of the picture.
    TELVAR_FIELD(int, x, 0)
    TELVAR_FIELD(int, y, 0)
    // Face panels: corner of a text (0 left-top, 1 right-top, 2 left-bottom,
    // 3 right-bottom; 4 for name, time and week).
    TELVAR_FIELD(int, position, 0)
    // 1 name, 4 time and date, 5 free text, 8 day of the week
    TELVAR_FIELD(int, type, 5)
    TELVAR_FIELD(int, dateFormat, 0)
    TELVAR_FIELD(int, timeFormat, 0)
    // 16, 32 or 64
    TELVAR_FIELD(int, fontSize, 16)
    TELVAR_FIELD(int, fontSize2, 16)
    // 0, 16, 32 or 48 (transparent to opaque)
    TELVAR_FIELD(int, alpha, 48)
    TELVAR_FIELD(bool, brightBackCharacters, false)
    TELVAR_FIELD(int, red, 255)
    TELVAR_FIELD(int, green, 255)
    TELVAR_FIELD(int, blue, 255)
    TELVAR_FIELD(std::string, plainText)
public:
    void setPlainText(const std::string &text) { plainText = text; }
};

class TelvarFontColor : public TelvarData
{
    TELVAR_RECORD(TelvarFontColor, TelvarData)
    TELVAR_FIELD(int, red, 0)
    TELVAR_FIELD(int, green, 0)
    TELVAR_FIELD(int, blue, 0)
};

// What a channel offers for its OSD texts; a first entry -2 (a first red
// of -2) means the setting is not supported.
class TelvarOSDFontAbility : public TelvarData
{
    TELVAR_RECORD(TelvarOSDFontAbility, TelvarData)
    TELVAR_FIELD(std::vector<TelvarFontColor>, colors)
    TELVAR_FIELD(std::vector<int>, alphas)
    TELVAR_FIELD(std::vector<int>, sizes)
};

class TelvarTimeFormatType : public TelvarData
{
    TELVAR_RECORD(TelvarTimeFormatType, TelvarData)
    TELVAR_FIELD(int, value, 0)
    TELVAR_FIELD(std::string, name)
};

class TelvarOSDTimeFormatAbility : public TelvarData
{
    TELVAR_RECORD(TelvarOSDTimeFormatAbility, TelvarData)
    TELVAR_FIELD(std::vector<TelvarTimeFormatType>, types)
};

class TelvarDDNSProvider : public TelvarData
{
    TELVAR_RECORD(TelvarDDNSProvider, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
};

class TelvarDDNSParam : public TelvarData
{
    TELVAR_RECORD(TelvarDDNSParam, TelvarData)
    TELVAR_FIELD(bool, enable, false)
    TELVAR_FIELD(std::string, hostName)
    TELVAR_FIELD(std::string, userName)
    TELVAR_FIELD(std::string, password)
    TELVAR_FIELD(int, providerId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, netCardName)
};

class TelvarPointF : public TelvarData
{
    TELVAR_RECORD(TelvarPointF, TelvarData)
    TELVAR_FIELD(double, x, 0)
    TELVAR_FIELD(double, y, 0)
};

// A detection area: its corners in the video's own pixels.
class TelvarDetectArea : public TelvarData
{
    TELVAR_RECORD(TelvarDetectArea, TelvarData)
    TELVAR_FIELD(std::vector<TelvarPointF>, points)
};

class ST_FaceDetectParam : public TelvarData
{
    TELVAR_RECORD(ST_FaceDetectParam, TelvarData)
    TELVAR_FIELD(int, enable, telvar::kUnsetInt)
    TELVAR_FIELD(int, snapMode, telvar::kUnsetInt)
    TELVAR_FIELD(int, snapInterval, telvar::kUnsetInt)
    TELVAR_FIELD(int, minPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, maxPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, sensitivity, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarDetectArea>, areas)
};

class ST_AIMultilObjectParam : public TelvarData
{
    TELVAR_RECORD(ST_AIMultilObjectParam, TelvarData)
    TELVAR_FIELD(int, faceEnable, telvar::kUnsetInt)
    TELVAR_FIELD(int, bodyEnable, telvar::kUnsetInt)
    TELVAR_FIELD(int, vehicleEnable, telvar::kUnsetInt)
    TELVAR_FIELD(int, nonVehicleEnable, telvar::kUnsetInt)
    TELVAR_FIELD(int, snapMode, telvar::kUnsetInt)
    TELVAR_FIELD(int, snapInterval, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceMinPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceMaxPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, sensitivity, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarDetectArea>, areas)
};

// What a channel's object detection offers: one-byte flags first, in this
// order, then the snapshot modes.
class ST_AIMultilObjectAbility : public TelvarData
{
    TELVAR_RECORD(ST_AIMultilObjectAbility, TelvarData)
    TELVAR_FIELD(bool, supportFace, false)
    TELVAR_FIELD(bool, supportFaceArea, false)
    TELVAR_FIELD(bool, supportFacePixel, false)
    TELVAR_FIELD(bool, supportBody, false)
    TELVAR_FIELD(bool, supportVehicle, false)
    TELVAR_FIELD(bool, supportNonVehicle, false)
    TELVAR_FIELD(bool, supportSnapMode, false)
    TELVAR_FIELD(bool, supportSnapInterval, false)
    TELVAR_FIELD(bool, supportBodyPixel, false)
    TELVAR_FIELD(bool, supportVehiclePixel, false)
    TELVAR_FIELD(bool, supportNonVehiclePixel, false)
    TELVAR_FIELD(bool, supportSensitivity, false)
    TELVAR_FIELD(std::vector<int>, snapModes)
    TELVAR_FIELD(std::vector<int>, objectTypes)
};

// One network card of a device.
class TelvarDeviceNetworkAbility : public TelvarData
{
    TELVAR_RECORD(TelvarDeviceNetworkAbility, TelvarData)
    TELVAR_FIELD(std::string, cardName)
    TELVAR_FIELD(bool, supportDhcp, false)
    TELVAR_FIELD(bool, supportPppoe, false)
};

class TelvarHostNetwork : public TelvarData
{
    TELVAR_RECORD(TelvarHostNetwork, TelvarData)
    TELVAR_FIELD(std::string, cardName)
    TELVAR_FIELD(bool, dhcp, false)
    TELVAR_FIELD(std::string, ip)
    TELVAR_FIELD(std::string, mask)
    TELVAR_FIELD(std::string, gateway)
    TELVAR_FIELD(std::string, mac)
    TELVAR_FIELD(std::string, dns1)
    TELVAR_FIELD(std::string, dns2)
    // 1 IPv4, 2 IPv6
    TELVAR_FIELD(int, ipProtocol, 1)
    // The card's number on the device and its place in the card list.
    TELVAR_FIELD(int, networkCardId, 0)
    TELVAR_FIELD(int, networkCardIndex, 0)
public:
    // The names the network tab writes with: the address fields above.
    void setLocalIp(const std::string &v) { ip = v; }
    void setLocalSubnetMask(const std::string &v) { mask = v; }
    void setGateway(const std::string &v) { gateway = v; }
    void setPrimaryDNSIp(const std::string &v) { dns1 = v; }
    void setSpareDNSIp(const std::string &v) { dns2 = v; }
};

// An analysis library installed on a device.
class TelvarIntelligenceLib : public TelvarData
{
    TELVAR_RECORD(TelvarIntelligenceLib, TelvarData)
    TELVAR_FIELD(int, libId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, libName)
    TELVAR_FIELD(bool, enabled, false)
};

// A device to restore: its channel UID, its id and whether it keeps its
// network settings.
class TelvarRestoreDevicePU : public TelvarData
{
    TELVAR_RECORD(TelvarRestoreDevicePU, TelvarData)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(bool, keepIp, true)
public:
    void setChannelUID(const std::string &uid) { channel_uid = uid; }
};

// The result of a restart or restore for one device (0: done).
class TelvarDeviceOpResult : public TelvarData
{
    TELVAR_RECORD(TelvarDeviceOpResult, TelvarData)
    TELVAR_FIELD(int, code, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

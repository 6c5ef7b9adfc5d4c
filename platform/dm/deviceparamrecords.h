#pragma once

// Parameters of devices and channels that the server reads from (and writes
// to) the devices for the client: the values travel inside the requests and
// answers of message/deviceparammessages.h.

#include "dm/telvardata.h"

#include <QtCore/QMetaType>
#include <QtCore/QPointF>
#include <QtCore/QVector>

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

// ---- detection (face detection of face channels, multi-object detection
// of other channels): one tab edits both through the conversions below ----

// One corner of a detection region, in the coordinate space of the video
// drawing overlay (never scaled on the way).
class ST_DetectPoint : public TelvarData
{
    TELVAR_RECORD(ST_DetectPoint, TelvarData)
    TELVAR_FIELD(float, x, 0.0f)
    TELVAR_FIELD(float, y, 0.0f)
};

class ST_DetectRegion : public TelvarData
{
    TELVAR_RECORD(ST_DetectRegion, TelvarData)
    // -99999 for a region built from a drawing.
    TELVAR_FIELD(int, regionId, telvar::kUnsetInt)
    // Corners in drawing order.
    TELVAR_FIELD(std::vector<ST_DetectPoint>, points)
};

// The face size limits and the polygon of one numbered area (1 to 8).
class ST_DetectAreaLimit : public TelvarData
{
    TELVAR_RECORD(ST_DetectAreaLimit, TelvarData)
    TELVAR_FIELD(int, areaId, telvar::kUnsetInt)
    TELVAR_FIELD(int, minPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, maxPixel, telvar::kUnsetInt)
    TELVAR_FIELD(ST_DetectRegion, region)
};

// One armed period: the day as ScheduleTime numbers it, times "HH-MM"
// (the end of the day is "24-00").
class ST_DetectSchedule : public TelvarData
{
    TELVAR_RECORD(ST_DetectSchedule, TelvarData)
    TELVAR_FIELD(int, weekDay, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
};

// The device's own records inside a detection record: nothing here reads
// them, they only travel back as they came.
class ST_DetectAuxItemA : public TelvarData
{
    TELVAR_RECORD(ST_DetectAuxItemA, TelvarData)
    TELVAR_FIELD(int, value1, telvar::kUnsetInt)
    TELVAR_FIELD(int, value2, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, text1)
    TELVAR_FIELD(std::string, text2)
    TELVAR_FIELD(int, value3, telvar::kUnsetInt)
    TELVAR_FIELD(int, value4, telvar::kUnsetInt)
    TELVAR_FIELD(int, value5, telvar::kUnsetInt)
    TELVAR_FIELD(int, value6, telvar::kUnsetInt)
};

class ST_DetectAuxItemB : public TelvarData
{
    TELVAR_RECORD(ST_DetectAuxItemB, TelvarData)
    TELVAR_FIELD(int, value1, telvar::kUnsetInt)
    TELVAR_FIELD(int, value2, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, text1)
    TELVAR_FIELD(int, value3, telvar::kUnsetInt)
    TELVAR_FIELD(int, value4, telvar::kUnsetInt)
};

class ST_DetectAuxItemC : public TelvarData
{
    TELVAR_RECORD(ST_DetectAuxItemC, TelvarData)
    TELVAR_FIELD(int, value1, telvar::kUnsetInt)
    TELVAR_FIELD(int, value2, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, text1)
    TELVAR_FIELD(int, value3, telvar::kUnsetInt)
    TELVAR_FIELD(int, value4, telvar::kUnsetInt)
    TELVAR_FIELD(int, value5, telvar::kUnsetInt)
};

class ST_DetectAuxPair : public TelvarData
{
    TELVAR_RECORD(ST_DetectAuxPair, TelvarData)
    TELVAR_FIELD(int, first, 0)
    TELVAR_FIELD(int, second, 0)
};

class ST_DetectAuxRecord : public TelvarData
{
    TELVAR_RECORD(ST_DetectAuxRecord, TelvarData)
    TELVAR_FIELD(bool, flag, false)
    TELVAR_FIELD(int, value1, telvar::kUnsetInt)
    TELVAR_FIELD(int, value2, telvar::kUnsetInt)
    TELVAR_FIELD(int, value3, telvar::kUnsetInt)
    TELVAR_FIELD(int, value4, telvar::kUnsetInt)
    TELVAR_FIELD(int, value5, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_DetectAuxItemA>, itemsA)
    TELVAR_FIELD(std::vector<ST_DetectAuxItemB>, itemsB)
    TELVAR_FIELD(std::vector<ST_DetectAuxItemC>, itemsC)
    TELVAR_FIELD(std::vector<ST_DetectAuxPair>, pairs)
    TELVAR_FIELD(std::vector<ST_DetectSchedule>, schedules)
};

// Face detection of face channels (type 15).
class ST_FaceDetectParam : public TelvarData
{
    TELVAR_RECORD(ST_FaceDetectParam, TelvarData)
    TELVAR_FIELD(bool, faceEnable, false)
    TELVAR_FIELD(bool, upbodyEnable, false)
    TELVAR_FIELD(bool, fullbodyEnable, false)
    TELVAR_FIELD(int, yawDegree, telvar::kUnsetInt)
    TELVAR_FIELD(int, tiltDegree, telvar::kUnsetInt)
    TELVAR_FIELD(int, pitchDegree, telvar::kUnsetInt)
    TELVAR_FIELD(int, snapshotMode, telvar::kUnsetInt)
    TELVAR_FIELD(int, auxValue1, telvar::kUnsetInt)
    TELVAR_FIELD(int, auxValue2, telvar::kUnsetInt)
    TELVAR_FIELD(bool, traceEnable, false)
    TELVAR_FIELD(bool, showArea, false)
    TELVAR_FIELD(bool, ftpUploadImage, false)
    TELVAR_FIELD(bool, ftpUploadWholeImage, false)
    TELVAR_FIELD(int, confidence, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceMinPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceMaxPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, mattingQuality, telvar::kUnsetInt)
    TELVAR_FIELD(int, mattingInterval, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_DetectSchedule>, schedules)
    TELVAR_FIELD(std::vector<ST_DetectRegion>, regions)
};

// Multi-object detection of camera channels. Angles in degrees (0 to 90),
// sizes in pixels of the picture; ints without a value hold -99999.
class ST_AIMultilObjectParam : public TelvarData
{
    TELVAR_RECORD(ST_AIMultilObjectParam, TelvarData)
    TELVAR_FIELD(bool, faceEnable, false)
    TELVAR_FIELD(bool, upbodyEnable, false)
    TELVAR_FIELD(bool, fullbodyEnable, false)
    TELVAR_FIELD(bool, plateEnable, false)
    TELVAR_FIELD(bool, vehicleEnable, false)
    TELVAR_FIELD(int, yawDegree, telvar::kUnsetInt)
    TELVAR_FIELD(int, tiltDegree, telvar::kUnsetInt)
    TELVAR_FIELD(int, pitchDegree, telvar::kUnsetInt)
    // 0 timing, otherwise optimal
    TELVAR_FIELD(int, snapshotMode, telvar::kUnsetInt)
    TELVAR_FIELD(int, auxValue1, telvar::kUnsetInt)
    // 1 to 10
    TELVAR_FIELD(int, mattingInterval, telvar::kUnsetInt)
    TELVAR_FIELD(int, auxValue2, telvar::kUnsetInt)
    // 0 off, n mode n
    TELVAR_FIELD(int, traceMode, telvar::kUnsetInt)
    TELVAR_FIELD(bool, showArea, false)
    TELVAR_FIELD(bool, ftpUploadImage, false)
    TELVAR_FIELD(bool, ftpUploadWholeImage, false)
    // 30, 60 or 90
    TELVAR_FIELD(int, confidence, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceMinPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceMaxPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, auxValue3, telvar::kUnsetInt)
    TELVAR_FIELD(int, auxValue4, telvar::kUnsetInt)
    TELVAR_FIELD(int, fullbodyMinPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, fullbodyMaxPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, plateMinPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, plateMaxPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, vehicleMinPixel, telvar::kUnsetInt)
    TELVAR_FIELD(int, vehicleMaxPixel, telvar::kUnsetInt)
    // 30, 60, 80 or 97
    TELVAR_FIELD(int, mattingQuality, telvar::kUnsetInt)
    TELVAR_FIELD(quint8, targetAttribute, 0)
    TELVAR_FIELD(quint8, osdOverlaySnapshot, 0)
    TELVAR_FIELD(quint8, auxFlag1, 0)
    TELVAR_FIELD(quint8, auxFlag2, 0)
    TELVAR_FIELD(int, auxValue5, telvar::kUnsetInt)
    TELVAR_FIELD(int, auxValue6, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, auxText)
    TELVAR_FIELD(std::vector<ST_DetectSchedule>, schedules)
    // Areas of devices without area numbers.
    TELVAR_FIELD(std::vector<ST_DetectRegion>, regions)
    // Areas of devices with area numbers 1 to 8.
    TELVAR_FIELD(std::vector<ST_DetectAreaLimit>, areaLimits)
    TELVAR_FIELD(std::vector<ST_DetectAuxRecord>, auxRecords)
};

// What a channel's detection offers: 23 one-byte flags (not zero: the
// device supports the item), then the snapshot modes and trace modes.
class ST_AIMultilObjectAbility : public TelvarData
{
    TELVAR_RECORD(ST_AIMultilObjectAbility, TelvarData)
    TELVAR_FIELD(quint8, supportFace, 0)
    TELVAR_FIELD(quint8, supportUpbody, 0)
    TELVAR_FIELD(quint8, supportFullbody, 0)
    TELVAR_FIELD(quint8, supportPlate, 0)
    TELVAR_FIELD(quint8, supportVehicle, 0)
    TELVAR_FIELD(quint8, supportPitch, 0)
    TELVAR_FIELD(quint8, supportYaw, 0)
    TELVAR_FIELD(quint8, supportTilt, 0)
    TELVAR_FIELD(quint8, supportTraceModes, 0)
    TELVAR_FIELD(quint8, supportShowArea, 0)
    TELVAR_FIELD(quint8, supportFaceMaxPixel, 0)
    TELVAR_FIELD(quint8, supportFaceMinPixel, 0)
    TELVAR_FIELD(quint8, auxAbility1, 0)
    TELVAR_FIELD(quint8, auxAbility2, 0)
    TELVAR_FIELD(quint8, supportFullbodyMaxPixel, 0)
    TELVAR_FIELD(quint8, supportFullbodyMinPixel, 0)
    TELVAR_FIELD(quint8, supportPlateMaxPixel, 0)
    TELVAR_FIELD(quint8, supportPlateMinPixel, 0)
    TELVAR_FIELD(quint8, supportVehicleMaxPixel, 0)
    TELVAR_FIELD(quint8, supportVehicleMinPixel, 0)
    TELVAR_FIELD(quint8, supportTargetAttribute, 0)
    TELVAR_FIELD(quint8, supportOsdOverlay, 0)
    TELVAR_FIELD(quint8, auxAbility3, 0)
    TELVAR_FIELD(std::vector<int>, snapshotModes)
    TELVAR_FIELD(std::vector<int>, traceModes)
};

// Copies the members the two records share (traceEnable as traceMode 0 or
// 1, schedules and regions by value) and leaves the target's others as
// they are. Always true.
bool convertFaceDetectToMultiObjectParam(const ST_FaceDetectParam &from, ST_AIMultilObjectParam &to);
// The inverse over the same members: traceEnable when traceMode is not 0.
// What the face record has no place for is dropped. Always true.
bool convertMultiObjectToFaceDetectParam(const ST_AIMultilObjectParam &from, ST_FaceDetectParam &to);
// Appends one (x, y) pair per point, narrowed to float, unscaled; the list
// is not cleared first. Always true.
bool convertPointsToFloatPairs(const QVector<QPointF> &polygon, std::vector<ST_DetectPoint> &pairs);
// What face-detection channels (type 15) offer: no device asks them, the
// host uses this fixed set (face, upper and full body, yaw, tilt, smallest
// face; snapshot modes timing and optimal, no trace modes).
ST_AIMultilObjectAbility faceDetectFixedAbility();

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

// ---- face-panel terminals (types 122, 123): push, door, system, capture ----

// Where and what the terminal pushes over HTTP. Times "yyyy-MM-dd hh:mm:ss"
// (a device may join date and time with "T").
class TelvarFacePanelSubscribeParam : public TelvarData
{
    TELVAR_RECORD(TelvarFacePanelSubscribeParam, TelvarData)
    TELVAR_FIELD(std::string, server_address)
    TELVAR_FIELD(int, server_port, 0)
    // 0 none, 1 with snapshots, 2 with registered picture, 3 both, 4 no picture
    TELVAR_FIELD(int, verify_subscription, 0)
    TELVAR_FIELD(std::string, verify_url)
    TELVAR_FIELD(bool, stranger_subscription, false)
    TELVAR_FIELD(std::string, snapshot_url)
    TELVAR_FIELD(bool, qrcode_subscription, false)
    TELVAR_FIELD(std::string, qrcode_url)
    TELVAR_FIELD(bool, idcard_subscription, false)
    TELVAR_FIELD(std::string, idcard_url)
    TELVAR_FIELD(std::string, heartbeat_url)
    // 1 to 1000
    TELVAR_FIELD(int, heartbeat_interval, 0)
    TELVAR_FIELD(bool, timed_push, false)
    TELVAR_FIELD(int, push_interval, 0)
    TELVAR_FIELD(bool, resumable_upload, false)
    TELVAR_FIELD(std::string, retransmission_start_time)
};

// The terminal's MQTT server. The password is never answered: an empty one
// keeps the stored one. certificate names the file on the terminal
// ("/factory/mqtt/<name>"); the local path is never sent filled.
class TelvarMQTTServerConfig : public TelvarData
{
    TELVAR_RECORD(TelvarMQTTServerConfig, TelvarData)
    TELVAR_FIELD(bool, flag, false)
    TELVAR_FIELD(std::string, address)
    TELVAR_FIELD(std::string, topic)
    TELVAR_FIELD(std::string, user_name)
    TELVAR_FIELD(std::string, password)
    TELVAR_FIELD(std::string, client_id)
    TELVAR_FIELD(std::string, certificate)
    TELVAR_FIELD(std::string, certificate_local_path)
};

// How the terminal drives its door.
class TelvarFacePanelGateControlParam : public TelvarData
{
    TELVAR_RECORD(TelvarFacePanelGateControlParam, TelvarData)
    // 0 Wiegand, 1 switching value, 2 both
    TELVAR_FIELD(int, interface_type, 0)
    // 0 big-endian, 1 little-endian
    TELVAR_FIELD(int, endian_mode, 0)
    // 0 decimal, 1 hexadecimal
    TELVAR_FIELD(int, card_number_format, 0)
    // 0 normally closed, 1 normally open
    TELVAR_FIELD(int, opening_action, 0)
    // milliseconds
    TELVAR_FIELD(int, hold_time, 0)
    // 0 to 8; -1 none set
    TELVAR_FIELD(int, wiegand_protocol, 0)
    TELVAR_FIELD(quint32, public_access_card, 0)
    TELVAR_FIELD(quint32, card_range_start, 0)
    TELVAR_FIELD(quint32, card_range_end, 0)
};

class TelvarFacePanelOpenDoorParam : public TelvarData
{
    TELVAR_RECORD(TelvarFacePanelOpenDoorParam, TelvarData)
    // 0 face, 1 remote, 2 face or remote, 3 face and remote; -1 none set
    TELVAR_FIELD(int, open_method, 0)
    // 50 to 100
    TELVAR_FIELD(int, list_verify_threshold, 0)
    TELVAR_FIELD(int, id_verify_threshold, 0)
    // 1 to 10
    TELVAR_FIELD(int, verify_reset_time, 0)
    TELVAR_FIELD(bool, mask_detection, false)
    TELVAR_FIELD(bool, temperature_detection, false)
    TELVAR_FIELD(bool, pass_without_mask, false)
    // 1, 2, 3, 4, 5, 24, 25 or 26
    TELVAR_FIELD(int, verify_mode, 0)
    TELVAR_FIELD(TelvarFacePanelGateControlParam, gate_control)
};

// Temperatures in the unit of temperature_mode (0 Fahrenheit, 1 Celsius);
// times "hh:mm:ss".
class TelvarFacePanelSystemParam : public TelvarData
{
    TELVAR_RECORD(TelvarFacePanelSystemParam, TelvarData)
    // index of the language list; -1 on a write: keep the terminal's
    TELVAR_FIELD(int, language, 0)
    TELVAR_FIELD(int, id_card_reader_type, -1)
    TELVAR_FIELD(bool, snapshot_id_auth, false)
    TELVAR_FIELD(int, temperature_mode, 0)
    TELVAR_FIELD(bool, display_abnormal, false)
    TELVAR_FIELD(float, temperature_calibration, 0.0f)
    TELVAR_FIELD(float, low_temperature_threshold, 0.0f)
    TELVAR_FIELD(float, high_temperature_threshold, 0.0f)
    // 100 to 500, 350 to 1000
    TELVAR_FIELD(int, min_face_width, 0)
    TELVAR_FIELD(int, min_face_height, 0)
    // 0 always on, 1 off, 2 by time period; -1 none set
    TELVAR_FIELD(int, liveness_mode, 1)
    TELVAR_FIELD(std::string, liveness_start_time)
    TELVAR_FIELD(std::string, liveness_end_time)
    TELVAR_FIELD(float, vitality_threshold, 0.0f)
    TELVAR_FIELD(int, live_frame_count, 0)
    // 0 to 5
    TELVAR_FIELD(int, white_light_mode, 0)
    TELVAR_FIELD(int, white_light_off_time, 0)
    TELVAR_FIELD(std::string, white_light_night_time)
    TELVAR_FIELD(std::string, white_light_day_time)
    TELVAR_FIELD(int, white_light_brightness, 0)
    // 0 always on, 1 off when nobody is there
    TELVAR_FIELD(int, screen_mode, 0)
    // 10 to 600
    TELVAR_FIELD(int, screen_off_seconds, 0)
    // minutes, 2 to 10
    TELVAR_FIELD(int, web_time_delay, 0)
};

// What the terminal captures and uploads. Intervals in milliseconds.
class FacePanelSnapConfig : public TelvarData
{
    TELVAR_RECORD(FacePanelSnapConfig, TelvarData)
    // "head", "headShoulder", "human" or "custom"
    TELVAR_FIELD(std::string, captureRange)
    TELVAR_FIELD(float, targetImageSizeWidth, 0.0f)
    TELVAR_FIELD(float, shoulderHeight, 0.0f)
    TELVAR_FIELD(float, faceHeight, 0.0f)
    TELVAR_FIELD(bool, fixedPixels, false)
    TELVAR_FIELD(int, fixedPixelsHeight, 0)
    TELVAR_FIELD(int, fixedPixelsWidth, 0)
    // "best"
    TELVAR_FIELD(std::string, imageQuality)
    TELVAR_FIELD(int, imageResolutionWidth, 0)
    TELVAR_FIELD(int, imageResolutionHeight, 0)
    TELVAR_FIELD(bool, backgroundImageUpload, false)
    TELVAR_FIELD(bool, rgbImageUpload, false)
    TELVAR_FIELD(bool, infraredImageUpload, false)
    TELVAR_FIELD(bool, registeredFaceUpload, false)
    // The device's own; carried as a new record sets it.
    TELVAR_FIELD(int, reserved, 0)
    TELVAR_FIELD(bool, saveAttendanceRecord, false)
    TELVAR_FIELD(bool, strangerAttendanceRecord, false)
    TELVAR_FIELD(int, attendanceRecordInterval, 0)
    TELVAR_FIELD(bool, attributeAnalysis, false)
    TELVAR_FIELD(int, attributeAnalysisInterval, 0)
    TELVAR_FIELD(bool, bodyTemperatureDetectionAttribute, false)
    TELVAR_FIELD(bool, maskDetection, false)
    TELVAR_FIELD(bool, displayInfraredImage, false)
    TELVAR_FIELD(int, identificationInterval, 0)
    // 0 to 4
    TELVAR_FIELD(int, logType, 0)
    // "none", "usb" or "scom"
    TELVAR_FIELD(std::string, idCardReadingMode)
    TELVAR_FIELD(bool, faceAE, false)
    TELVAR_FIELD(bool, drawTraceBox, false)
};

// ---- face-panel terminals of sub-type 13: terminal settings, unlocking and Wiegand ----

// One of the five scene prompts. Paths name files of the platform's store:
// a write names uploads under "face-panel/Tmp/", a read the terminal's own
// copies; "face-panel/Tmp/" alone when the scene has no such file.
class TelvarFacePanelSceneParam : public TelvarData
{
    TELVAR_RECORD(TelvarFacePanelSceneParam, TelvarData)
    // 0 temperature measurement, 1 mask, 2 passage, 3 liveness, 4 stranger warning
    TELVAR_FIELD(int, scene_type, 0)
    TELVAR_FIELD(bool, enable, false)
    // 1 a tone is set, 2 none
    TELVAR_FIELD(int, audio_state, 2)
    TELVAR_FIELD(std::string, audio_path)
    // The terminal's own; the settings tab writes 1.
    TELVAR_FIELD(int, reserved, 1)
    // 1 a picture is set, 2 none
    TELVAR_FIELD(int, picture_state, 2)
    TELVAR_FIELD(std::string, picture_path)
    // 1 jpg, 2 png
    TELVAR_FIELD(int, picture_format, -1)
};

// What the terminal shows and says. Temperatures: the thresholds in the unit
// of temperature_unit (0 Fahrenheit, 1 Celsius), the calibration an offset
// in degrees Celsius whatever the unit. The members without a name of their
// own are the terminal's: carried, never shown.
class TelvarFacePanelSetUpParam : public TelvarData
{
    TELVAR_RECORD(TelvarFacePanelSetUpParam, TelvarData)
    // 0 to 13 (English, Simplified Chinese, ..., Romanian)
    TELVAR_FIELD(int, language, 0)
    // 0 male, 1 female
    TELVAR_FIELD(int, voice_gender, 0)
    TELVAR_FIELD(int, temperature_unit, 1)
    TELVAR_FIELD(float, temperature_lower_limit, 0.0f)
    TELVAR_FIELD(float, temperature_upper_limit, 0.0f)
    // -0.5 to 0.5
    TELVAR_FIELD(float, temperature_calibration, 0.0f)
    // 0 to 100
    TELVAR_FIELD(int, volume, 0)
    // 0 induction, 1 always on, 2 automatic
    TELVAR_FIELD(int, fill_light_mode, 0)
    // 0 always on, 2 induction
    TELVAR_FIELD(int, display_screen_mode, 0)
    // 1 simple, 2 full-screen thermal image, 3 large temperature font
    TELVAR_FIELD(int, ui_style, 1)
    TELVAR_FIELD(bool, display_ip_address, false)
    TELVAR_FIELD(bool, reserved_flag1, false)
    TELVAR_FIELD(bool, show_face_box, false)
    TELVAR_FIELD(bool, display_reg_people_sum, false)
    TELVAR_FIELD(bool, identify_best_areas, false)
    TELVAR_FIELD(bool, display_recognition_results, false)
    TELVAR_FIELD(bool, show_body_temperature, false)
    TELVAR_FIELD(bool, reserved_flag2, false)
    // The settings tab writes 0.
    TELVAR_FIELD(int, reserved_int1, 0)
    TELVAR_FIELD(bool, display_infrared_image, false)
    TELVAR_FIELD(bool, early_warning_single_person_time, false)
    TELVAR_FIELD(bool, living_certification, false)
    TELVAR_FIELD(bool, stranger_alarm, false)
    TELVAR_FIELD(int, reserved_int2, 0)
    TELVAR_FIELD(std::string, reserved_text)
    TELVAR_FIELD(std::vector<TelvarFacePanelSceneParam>, scenes)
};

// The terminal's Wiegand port. Pulses in microseconds.
class TelvarFacePanelWeigandConfig : public TelvarData
{
    TELVAR_RECORD(TelvarFacePanelWeigandConfig, TelvarData)
    // 0 off, 1 output, 3 input
    TELVAR_FIELD(int, model, -1)
    // 0 work number, 1 card number
    TELVAR_FIELD(int, inputType, -1)
    TELVAR_FIELD(int, inputDigits, -1)
    TELVAR_FIELD(std::string, inputFormat)
    TELVAR_FIELD(int, outputType, -1)
    TELVAR_FIELD(int, outputDigits, -1)
    TELVAR_FIELD(std::string, outputFormat)
    // 0 to 10000
    TELVAR_FIELD(int, pulseWidth, -1)
    // 0 to 100000
    TELVAR_FIELD(int, pulseInterval, -1)
};

// A bit count and format the terminal offers for a model (1 output, 3 input).
class FacePanelWeigandAbility : public TelvarData
{
    TELVAR_RECORD(FacePanelWeigandAbility, TelvarData)
    TELVAR_FIELD(int, model, 0)
    TELVAR_FIELD(int, digits, 0)
    TELVAR_FIELD(std::string, format)
};

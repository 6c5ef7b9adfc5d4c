#pragma once

// Parameters the server fetches from devices on the client's behalf; the
// request's command (setCmd) names the device operation.

#include "dm/deviceparamrecords.h"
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
    // What the device panel shows.
    TELVAR_FIELD(std::string, id)
    TELVAR_FIELD(std::string, product_model)
    TELVAR_FIELD(std::string, hardware_version)
    TELVAR_FIELD(std::string, software_version)
    TELVAR_FIELD(std::string, serial_number)
    // Decoders (type 7) and face-box algorithm devices (type 21).
    TELVAR_FIELD(std::string, decoder_version)
    TELVAR_FIELD(std::string, face_algorithm_version)
    // Alarm outputs the device can switch (0: none).
    TELVAR_FIELD(int, alarm_out_num, 0)
    // Alarm (IO) inputs the device reads (0: none).
    TELVAR_FIELD(int, alarm_in_num, 0)
};

// The target every device command names: the central server (CMU) of the
// device in decimal, the channel's UID (empty for the whole device) and the
// device id. The server refuses a command whose three disagree.
#define TELVAR_DEVICE_TARGET                                                                    \
    TELVAR_FIELD(std::string, cmu_id)                                                           \
    TELVAR_FIELD(std::string, channel_uid)                                                      \
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)                                             \
public:                                                                                         \
    void setCMUID(const std::string &id) { cmu_id = id; }                                       \
    void setChannelUID(const std::string &uid) { channel_uid = uid; }                           \
    void setDeviceInfo(const ST_MsgChannelUidInfo &target)                                      \
    {                                                                                           \
        cmu_id = target.get_cmu_id();                                                           \
        channel_uid = target.get_channel_uid();                                                 \
        device_id = target.get_device_id();                                                     \
    }                                                                                           \
                                                                                                \
private:

// "get_device_info": the device's web server; the web login account only
// for a user who may configure the device.
class TelvarGetDeviceInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, device_uid)
public:
    void setUID(const std::string &uid) { device_uid = uid; }
};

class TelvarGetDeviceInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(int, web_port, 80)
    TELVAR_FIELD(std::string, web_user)
    TELVAR_FIELD(std::string, web_password)
};

// "modify_device_name"
class TelvarModifyDeviceNameRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyDeviceNameRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, device_name)
public:
    void setDeviceName(const std::string &name) { device_name = name; }
};

class TelvarModifyDeviceNameResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyDeviceNameResponseMessage, TelvarResponseMessage)
};

// "modify_channel_name"
class TelvarModifyChannelNameRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyChannelNameRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, channel_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_name)
public:
    void setChannelName(const std::string &name) { channel_name = name; }
};

class TelvarModifyChannelNameResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyChannelNameResponseMessage, TelvarResponseMessage)
};

// "detect_device_update_port": whether devices can take a firmware upgrade.
class TelvarDetectDeviceUpdatePortRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDetectDeviceUpdatePortRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<ST_MSGDevDetectPort>, devices)
public:
    void setDeviceUidDetectPortList(const std::vector<ST_MSGDevDetectPort> &list) { devices = list; }
};

class TelvarDetectDeviceUpdatePortResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDetectDeviceUpdatePortResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGDevDetectPortResult>, results)
};

// Encoding: abilities, the streams' parameters, audio encodings.
class TelvarGetDeviceEncodeAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceEncodeAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetDeviceEncodeAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceEncodeAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarVideoAbilityParam>, video_abilities)
};

class TelvarGetVideoEncodeParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetVideoEncodeParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    // -1: every stream.
    TELVAR_FIELD(int, stream, -1)
};

class TelvarGetVideoEncodeParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetVideoEncodeParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarVideoEncodeChannel>, encode_channels)
public:
    const std::vector<TelvarVideoEncodeChannel> &get() const { return encode_channels; }
};

class TelvarGetAudioEncodeAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAudioEncodeAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetAudioEncodeAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAudioEncodeAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarAudioEncodeType>, audio_types)
};

// "get_video_osd_ability": lists whose first entry -2 means "not supported".
class TelvarGetOSDAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetOSDAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetOSDAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetOSDAbilityResponseMessage, TelvarResponseMessage)
    // Items of every kind together.
    TELVAR_FIELD(int, maxOsdCount, 0)
    TELVAR_FIELD(TelvarOSDFontAbility, fontAbility)
    TELVAR_FIELD(TelvarOSDTimeFormatAbility, timeFormatAbility)
};

// "get_video_osd_param"
class TelvarGetOSDRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetOSDRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, cmu_id)
    TELVAR_FIELD(std::string, channel_uid)
    // 1 for a camera; a face-panel terminal's device type.
    TELVAR_FIELD(int, osdType, 1)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
public:
    void setCMUID(const std::string &id) { cmu_id = id; }
    void setChannelUID(const std::string &uid) { channel_uid = uid; }
};

class TelvarGetOSDResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetOSDResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarOSD>, osds)
public:
    int get(std::vector<TelvarOSD> &out) const
    {
        out = osds;
        return int(osds.size());
    }
    void add(const TelvarOSD &osd) { osds.push_back(osd); }
};

// "get_video_motion_param"
class TelvarGetVideoMotionRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetVideoMotionRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetVideoMotionResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetVideoMotionResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(bool, enable, false)
    TELVAR_FIELD(int, sensitivity, telvar::kUnsetInt)
    // seconds
    TELVAR_FIELD(int, alarmInterval, telvar::kUnsetInt)
    // Cells of the 22 x 18 grid, row by row from 0.
    TELVAR_FIELD(std::vector<int>, cellNo)
    TELVAR_FIELD(std::vector<TelvarVideoMotionSchedule>, schedules)
public:
    const std::vector<TelvarVideoMotionSchedule> &get() const { return schedules; }
};

// "set_video_motion_param": what the motion tab writes.
class TelvarSetVideoMotionRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetVideoMotionRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(bool, enable, false)
    TELVAR_FIELD(int, sensitivity, telvar::kUnsetInt)
    TELVAR_FIELD(int, alarmInterval, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, cellNo)
    TELVAR_FIELD(std::vector<TelvarVideoMotionSchedule>, schedules)
};

class TelvarSetVideoMotionResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetVideoMotionResponseMessage, TelvarResponseMessage)
};

// DDNS: "get_ddns_provider", then "get_ddns_param".
class TelvarGetDDNSProviderRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDDNSProviderRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetDDNSProviderResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDDNSProviderResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDDNSProvider>, providers)
};

class TelvarGetDDNSRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDDNSRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetDDNSResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDDNSResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarDDNSParam, ddns)
};

// Face detection of face channels (type 15).
class TelvarGetFaceDetectParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFaceDetectParamsRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetFaceDetectParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFaceDetectParamsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_FaceDetectParam, param)
};

// Object detection of other channels.
class TelvarGetAIMultilObjectDetectAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAIMultilObjectDetectAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetAIMultilObjectDetectAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAIMultilObjectDetectAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_AIMultilObjectAbility, ability)
};

class TelvarGetAIMultilObjectDetectParamsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAIMultilObjectDetectParamsRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetAIMultilObjectDetectParamsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAIMultilObjectDetectParamsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(ST_AIMultilObjectParam, param)
};

// Network cards: "get_device_network_ability", "get_device_network_param",
// "get_device_mtu" (whole device; the channel UID stays empty).
class TelvarGetDeviceNetworkAbilityRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceNetworkAbilityRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetDeviceNetworkAbilityResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceNetworkAbilityResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarDeviceNetworkAbility>, cards)
public:
    const std::vector<TelvarDeviceNetworkAbility> &getAbility() const { return cards; }
};

class TelvarGetDeviceNetworkParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceNetworkParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    // -1: every card.
    TELVAR_FIELD(int, cardIndex, -1)
    TELVAR_FIELD(int, withDns, 1)
    TELVAR_FIELD(int, withMac, 1)
};

class TelvarGetDeviceNetworkParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceNetworkParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarHostNetwork>, networks)
public:
    const std::vector<TelvarHostNetwork> &getNetworkList() const { return networks; }
};

class TelvarGetDeviceMTURequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceMTURequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetDeviceMTUResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceMTUResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, mtu, 1500)
};

// Analysis libraries installed on a channel's device (no command).
class TelvarGetIntelligenceLibInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetIntelligenceLibInfoRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarGetIntelligenceLibInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetIntelligenceLibInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarIntelligenceLib>, libs)
};

// ---- face-panel terminals: each request names the terminal by its device
// id alone ----

class TelvarGetFacePanelHttpSubscribeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelHttpSubscribeRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

// The MQTT password comes back empty.
class TelvarGetFacePanelHttpSubscribeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelHttpSubscribeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarFacePanelSubscribeParam, subscribe_param)
    TELVAR_FIELD(bool, background_image_upload, false)
    TELVAR_FIELD(bool, rgb_image_upload, false)
    TELVAR_FIELD(bool, infrared_image_upload, false)
    TELVAR_FIELD(bool, registered_face_upload, false)
    TELVAR_FIELD(TelvarMQTTServerConfig, mqtt_config)
};

class TelvarSetFacePanelHttpSubscribeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelHttpSubscribeRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarFacePanelSubscribeParam, subscribe_param)
    TELVAR_FIELD(TelvarMQTTServerConfig, mqtt_config)
    TELVAR_FIELD(bool, background_image_upload, false)
    TELVAR_FIELD(bool, rgb_image_upload, false)
    TELVAR_FIELD(bool, infrared_image_upload, false)
    TELVAR_FIELD(bool, registered_face_upload, false)
public:
    void setSubscribeParam(const TelvarFacePanelSubscribeParam &p) { subscribe_param = p; }
    void setMQTTServerConfig(const TelvarMQTTServerConfig &c) { mqtt_config = c; }
};

class TelvarSetFacePanelHttpSubscribeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelHttpSubscribeResponseMessage, TelvarResponseMessage)
};

class TelvarGetFacePanelOpenDoorParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelOpenDoorParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

class TelvarGetFacePanelOpenDoorParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelOpenDoorParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarFacePanelOpenDoorParam, open_door_param)
};

class TelvarSetFacePanelOpenDoorParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelOpenDoorParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarFacePanelOpenDoorParam, open_door_param)
};

class TelvarSetFacePanelOpenDoorParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelOpenDoorParamResponseMessage, TelvarResponseMessage)
};

class TelvarGetFacePanelSystemParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelSystemParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

class TelvarGetFacePanelSystemParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelSystemParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarFacePanelSystemParam, system_param)
};

class TelvarSetFacePanelSystemParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelSystemParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarFacePanelSystemParam, system_param)
public:
    void setSystemParam(const TelvarFacePanelSystemParam &p) { system_param = p; }
};

class TelvarSetFacePanelSystemParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelSystemParamResponseMessage, TelvarResponseMessage)
};

class TelvarGetFacePanelSnapConfigRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelSnapConfigRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

class TelvarGetFacePanelSnapConfigResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelSnapConfigResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(FacePanelSnapConfig, snap_config)
};

class TelvarSetFacePanelSnapConfigRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelSnapConfigRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(FacePanelSnapConfig, snap_config)
};

class TelvarSetFacePanelSnapConfigResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelSnapConfigResponseMessage, TelvarResponseMessage)
};

// The terminal settings with their five scenes (sub-type 13).
class TelvarGetFacePanelSetUpRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelSetUpRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

class TelvarGetFacePanelSetUpResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelSetUpResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarFacePanelSetUpParam, setup_param)
};

// Scene files must be on the platform under the names the scenes give
// before this is sent.
class TelvarSetFacePanelSetUpRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelSetUpRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(TelvarFacePanelSetUpParam, setup_param)
};

class TelvarSetFacePanelSetUpResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelSetUpResponseMessage, TelvarResponseMessage)
};

// The unlocking conditions and the Wiegand port (sub-type 13). The CMU id is
// the device's, in decimal; the server refuses one that is not.
class TelvarGetFacePanelAccessControlConfigRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelAccessControlConfigRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, cmu_id)
    TELVAR_FIELD(int, deviceId, telvar::kUnsetInt)
public:
    void setCMUID(const std::string &id) { cmu_id = id; }
};

class TelvarGetFacePanelAccessControlConfigResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelAccessControlConfigResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(bool, openBodyTemperatureMode, false)
    TELVAR_FIELD(bool, openMaskMode, false)
    TELVAR_FIELD(bool, openVisitorMode, false)
    // What the terminal offers per model, in its order.
    TELVAR_FIELD(std::vector<FacePanelWeigandAbility>, weigandAbilities)
    TELVAR_FIELD(TelvarFacePanelWeigandConfig, weigandConfig)
};

class TelvarSetFacePanelAccessControlConfigRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelAccessControlConfigRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, cmu_id)
    TELVAR_FIELD(int, deviceId, telvar::kUnsetInt)
    TELVAR_FIELD(bool, openBodyTemperatureMode, false)
    TELVAR_FIELD(bool, openMaskMode, false)
    TELVAR_FIELD(bool, openVisitorMode, false)
    TELVAR_FIELD(TelvarFacePanelWeigandConfig, weigandConfig)
public:
    void setCMUID(const std::string &id) { cmu_id = id; }
    void setWeigandConfig(const TelvarFacePanelWeigandConfig &config) { weigandConfig = config; }
};

class TelvarSetFacePanelAccessControlConfigResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelAccessControlConfigResponseMessage, TelvarResponseMessage)
};

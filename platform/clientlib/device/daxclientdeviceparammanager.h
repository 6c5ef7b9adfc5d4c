#pragma once

// Requests for parameters of devices, which the server fetches from the
// device; pages send them through sendAsyncMessage and read the answers
// (event 2012) by class name, or call the synchronous operations below
// (true on success; getLastErrorString() tells the failure). Each request
// names its device by CMU id (decimal), channel UID and device id, and its
// device command with setCmd.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarGetDeviceInfoRequestMessage;
class TelvarGetDeviceInfoResponseMessage;
class TelvarModifyDeviceNameRequestMessage;
class TelvarModifyDeviceNameResponseMessage;
class TelvarModifyChannelNameRequestMessage;
class TelvarModifyChannelNameResponseMessage;
class TelvarGetDeviceNetworkAbilityRequestMessage;
class TelvarGetDeviceNetworkAbilityResponseMessage;
class TelvarGetDeviceNetworkParamRequestMessage;
class TelvarGetDeviceNetworkParamResponseMessage;
class TelvarGetDeviceMTURequestMessage;
class TelvarGetDeviceMTUResponseMessage;
class TelvarGetSensorParamRequestMessage;
class TelvarGetSensorParamResponseMessage;
class TelvarSetSensorParamRequestMessage;
class TelvarRestoreSensorParamRequestMessage;
class TelvarSetVideoMotionRequestMessage;
class TelvarSetVideoMotionResponseMessage;
class TelvarGetIntelligenceLibInfoRequestMessage;
class TelvarGetIntelligenceLibInfoResponseMessage;
class TelvarGetFaceCompareParamRequestMessage;
class TelvarGetFaceCompareParamResponseMessage;
class TelvarSetFaceCompareParamRequestMessage;
class TelvarSetFaceCompareParamResponseMessage;
class TelvarSetOSDRequestMessage;
class TelvarSetOSDResponseMessage;
class TelvarSetVideoEncodeParamRequestMessage;
class TelvarSetVideoEncodeParamResponseMessage;
class TelvarSetDDNSRequestMessage;
class TelvarSetDDNSResponseMessage;
class TelvarTestDDNSRequestMessage;
class TelvarTestDDNSResponseMessage;
class TelvarSetFaceDetectParamsRequestMessage;
class TelvarSetFaceDetectParamsResponseMessage;
class TelvarSetAIMultilObjectDetectParamsRequestMessage;
class TelvarSetAIMultilObjectDetectParamsResponseMessage;
class TelvarGetFaceBoxAnithmeticParamsRequestMessage;
class TelvarGetFaceBoxAnithmeticParamsResponseMessage;
class TelvarSetFaceBoxAnithmeticParamsRequestMessage;
class TelvarSetFaceBoxAnithmeticParamsResponseMessage;
class TelvarRestartDeviceRequestMessage;
class TelvarRestartDeviceResponseMessage;
class TelvarRestoreDeviceRequestMessage;
class TelvarRestoreDeviceResponseMessage;
class TelvarSetDeviceNetworkParamRequestMessage;
class TelvarGetDeviceRequestMessage;
class TelvarGetDeviceResponseMessage;
class TelvarStartDeviceUpdateRequestMessage;
class TelvarStartDeviceUpdateResponseMessage;
class TelvarStopDeviceUpdateRequestMessage;
class TelvarStopDeviceUpdateResponseMessage;
class TelvarSetDeviceNetworkParamResponseMessage;

class DAXClientDeviceParamManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientDeviceParamManager *instance();

    // "get_device_info": the web port, and the device's web login account
    // when the user may configure the device. Use the account for one login
    // and keep it nowhere.
    bool getDeviceInfo(TelvarGetDeviceInfoRequestMessage &request, TelvarGetDeviceInfoResponseMessage &response);
    // "modify_device_name", "modify_channel_name": the server pushes the
    // change to every client that sees the device.
    bool setDeviceName(TelvarModifyDeviceNameRequestMessage &request, TelvarModifyDeviceNameResponseMessage &response);
    bool setChannelName(TelvarModifyChannelNameRequestMessage &request,
                        TelvarModifyChannelNameResponseMessage &response);
    // "get_device_network_ability", "get_device_network_param", "get_device_mtu".
    bool getNetworkAbility(TelvarGetDeviceNetworkAbilityRequestMessage &request,
                           TelvarGetDeviceNetworkAbilityResponseMessage &response);
    bool getNetworkParam(TelvarGetDeviceNetworkParamRequestMessage &request,
                         TelvarGetDeviceNetworkParamResponseMessage &response);
    bool getMtuParam(TelvarGetDeviceMTURequestMessage &request, TelvarGetDeviceMTUResponseMessage &response);
    // "get_sensor_param"
    bool getSensorParam(TelvarGetSensorParamRequestMessage &request, TelvarGetSensorParamResponseMessage &response);
    // "set_sensor_param": one group of the sensor record.
    bool setSensorParam(TelvarSetSensorParamRequestMessage &request);
    // "restore_sensor_param": every sensor scheme back to the device's defaults.
    bool restoreDevice(TelvarRestoreSensorParamRequestMessage &request);
    // "set_video_motion_param"
    bool setMotionDetectParam(TelvarSetVideoMotionRequestMessage &request,
                              TelvarSetVideoMotionResponseMessage &response);
    // The face comparison strategies (command "get_face_compare_param") and
    // a change of one strategy's channels (command "set_face_compare_param").
    bool getFaceCompareParam(TelvarGetFaceCompareParamRequestMessage &request,
                             TelvarGetFaceCompareParamResponseMessage &response);
    bool setFaceCompareParam(TelvarSetFaceCompareParamRequestMessage &request,
                             TelvarSetFaceCompareParamResponseMessage &response);

    // The channel tab host's writes (message/deviceparamwritemessages.h).
    // "set_video_encode_param"
    bool setVideoEncodeParam(TelvarSetVideoEncodeParamRequestMessage &request,
                             TelvarSetVideoEncodeParamResponseMessage &response);
    bool setVideoEncodeParam(TelvarSetVideoEncodeParamRequestMessage &request);
    // "set_video_osd_param"
    bool setOsdParam(TelvarSetOSDRequestMessage request);
    // "set_ddns_param", "test_ddns_param"
    bool setDDNSParam(TelvarSetDDNSRequestMessage &request, TelvarSetDDNSResponseMessage &response);
    bool testDDNSParam(TelvarTestDDNSRequestMessage &request, TelvarTestDDNSResponseMessage &response);
    bool setFaceDetectParam(TelvarSetFaceDetectParamsRequestMessage &request,
                            TelvarSetFaceDetectParamsResponseMessage &response);
    bool setAIMulitObjectDetectParam(TelvarSetAIMultilObjectDetectParamsRequestMessage &request,
                                     TelvarSetAIMultilObjectDetectParamsResponseMessage &response);
    bool getFaceBoxAnithmeticParam(TelvarGetFaceBoxAnithmeticParamsRequestMessage request,
                                   TelvarGetFaceBoxAnithmeticParamsResponseMessage &response);
    bool setFaceBoxAnithmeticParam(TelvarSetFaceBoxAnithmeticParamsRequestMessage request,
                                   TelvarSetFaceBoxAnithmeticParamsResponseMessage &response);
    // "restart_device", "restore_device" (one result per device listed).
    bool restartDecoder(TelvarRestartDeviceRequestMessage &request, TelvarRestartDeviceResponseMessage &response);
    bool restoreDecoder(TelvarRestoreDeviceRequestMessage &request, TelvarRestoreDeviceResponseMessage &response);
    // One network card's settings (no command).
    bool setNetworkParam(TelvarSetDeviceNetworkParamRequestMessage &request,
                         TelvarSetDeviceNetworkParamResponseMessage &response);
    // Firmware upgrades: "get_device" (the updating flag),
    // "start_devices_upgrade", "stop_devices_update".
    bool getDeviceUpgradeState(TelvarGetDeviceRequestMessage &request, TelvarGetDeviceResponseMessage &response);
    bool startDeviceUpgrade(TelvarStartDeviceUpdateRequestMessage &request,
                            TelvarStartDeviceUpdateResponseMessage &response);
    bool stopDeviceUpgrade(TelvarStopDeviceUpdateRequestMessage &request, TelvarStopDeviceUpdateResponseMessage &response);

private:
    DAXClientDeviceParamManager() = default;
};

// Analysis on devices: which analysis libraries a device carries.
class DAXClientDevIntManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientDevIntManager *instance();

    // 0 or the error code (-13: the device has no analysis), also kept as
    // the last result.
    int getIntelligenceLibInfo(TelvarGetIntelligenceLibInfoRequestMessage &request,
                               TelvarGetIntelligenceLibInfoResponseMessage &response);

private:
    DAXClientDevIntManager() = default;
};

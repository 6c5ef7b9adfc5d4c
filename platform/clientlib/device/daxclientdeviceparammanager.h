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
class TelvarGetFaceCompareParamRequestMessage;
class TelvarGetFaceCompareParamResponseMessage;
class TelvarSetFaceCompareParamRequestMessage;
class TelvarSetFaceCompareParamResponseMessage;
class TelvarAddFaceCompareParamRequestMessage;
class TelvarDelFaceCompareParamRequestMessage;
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
class TelvarGetRecordPolicyRequestMessage;
class TelvarGetRecordPolicyResponseMessage;
class TelvarSetRecordPolicyRequestMessage;
class TelvarSetRecordPolicyResponseMessage;
class TelvarGetDiskReportRequestMessage;
class TelvarGetDiskReportResponseMessage;
class TelvarGetDiskParamRequestMessage;
class TelvarGetDiskParamResponseMessage;
class TelvarSetDiskParamRequestMessage;
class TelvarSetDiskParamResponseMessage;
class TelvarFormatDiskRequestMessage;
class TelvarFormatDiskResponseMessage;
class TelvarPTZAbilityRequestMessage;
class TelvarPTZAbilityResponseMessage;
class TelvarGetPTZPresetRequestMessage;
class TelvarGetPTZPresetResponseMessage;
class TelvarPTZCtrlRequestMessage;
class TelvarGetDeviceBaseParamRequestMessage;
class TelvarGetDeviceBaseParamResponseMessage;
class TelvarSetThermalBaseParamRequestMessage;
class TelvarSetThermalBaseParamResponseMessage;
class TelvarSetThermalAreaInfoRequestMessage;
class TelvarSetThermalAreaInfoResponseMessage;
class ST_MSGFSNotifyIoTDevice;
class ZNPTZCtrlManager;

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
    // The comparison strategies of cameras, face and plate alike: read
    // ("get_face_compare_param", optionally of one strategy type), add
    // ("add_face_compare_param"; the response's id is the new strategy's),
    // change ("set_face_compare_param") and take from cameras
    // ("del_face_compare_param"). Blocking: pages send the requests through
    // ClientRequest.
    bool getFaceCompareParam(TelvarGetFaceCompareParamRequestMessage &request,
                             TelvarGetFaceCompareParamResponseMessage &response);
    bool newFaceCompareParam(TelvarAddFaceCompareParamRequestMessage &request);
    bool setFaceCompareParam(TelvarSetFaceCompareParamRequestMessage &request,
                             TelvarSetFaceCompareParamResponseMessage &response);
    bool setFaceCompareParam(TelvarSetFaceCompareParamRequestMessage &request);
    bool deleteFaceCompareParam(TelvarDelFaceCompareParamRequestMessage &request);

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

    // Recorders (message/recorderparammessages.h): the record policy of
    // every channel, the disk report, one disk's parameters, a format.
    bool getRecordStrategy(TelvarGetRecordPolicyRequestMessage &request,
                           TelvarGetRecordPolicyResponseMessage &response);
    bool setRecordStrategy(TelvarSetRecordPolicyRequestMessage &request,
                           TelvarSetRecordPolicyResponseMessage &response);
    bool getDiskReportList(TelvarGetDiskReportRequestMessage &request, TelvarGetDiskReportResponseMessage &response);
    bool getDiskList(TelvarGetDiskParamRequestMessage &request, TelvarGetDiskParamResponseMessage &response);
    bool setDiskParam(TelvarSetDiskParamRequestMessage &request, TelvarSetDiskParamResponseMessage &response);
    bool formatDisk(TelvarFormatDiskRequestMessage &request, TelvarFormatDiskResponseMessage &response);

    // ---- alarm linkage (clientlib/alarm/daxclientalarmlinkage.cpp) ----
    // A PTZ channel's preset range (unset without PTZ) and the names given
    // to its presets, and the device's base parameters with its alarm-output
    // count ("get_device_base_param", set when the request names no command).
    // Each blocks its thread until the server answers, so they are for
    // callers off the GUI thread (workers, tools): a page sends the same
    // requests through ClientRequest and never waits on the network.
    bool getPTZAbility(TelvarPTZAbilityRequestMessage &request, TelvarPTZAbilityResponseMessage &response);
    bool getPTZPreset(TelvarGetPTZPresetRequestMessage &request, TelvarGetPTZPresetResponseMessage &response);
    bool getBaseParam(TelvarGetDeviceBaseParamRequestMessage &request, TelvarGetDeviceBaseParamResponseMessage &response);

    // ---- thermal cameras and PTZ control (daxclientthermalparam.cpp) ----
    // "set_thermal_base_param" and "set_thermal_area_info"; they wait for
    // the device's answer.
    bool setTemperatureParam(TelvarSetThermalBaseParamRequestMessage &request,
                             TelvarSetThermalBaseParamResponseMessage &response);
    bool setThermalAreaInfo(TelvarSetThermalAreaInfoRequestMessage &request,
                            TelvarSetThermalAreaInfoResponseMessage &response);
    // The PTZ requests of a control, sent without waiting: the answer
    // (TelvarGetPTZPresetResponseMessage, TelvarPTZCtrlResponseMessage)
    // comes to the control's sender object as event 2012. The async handle,
    // or a negative code when nothing was sent (no connection, no sender).
    int getPTZAsync(const ZNPTZCtrlManager *control);
    // "ctrl_ptz": the control's action with its speed (and preset for 33).
    int ctrlPTZAsync(const ZNPTZCtrlManager *control);
    // The PTZ requests filled for pages that send them through ClientRequest.
    static void fillPTZAbilityRequest(const ZNPTZCtrlManager &control, TelvarPTZAbilityRequestMessage &request);
    static void fillPTZPresetRequest(const ZNPTZCtrlManager &control, TelvarGetPTZPresetRequestMessage &request);
    static void fillPTZCtrlRequest(const ZNPTZCtrlManager &control, TelvarPTZCtrlRequestMessage &request);

Q_SIGNALS:
    // A device an alarm host's child-device search heard, for the host's
    // channel UID (TelvarFSIotDeviceNotifyMessage; from the manager's first
    // use on).
    void signalFSIotDeviceNotifyMessage(QString channelUid, ST_MSGFSNotifyIoTDevice device);

private:
    DAXClientDeviceParamManager();
};

#pragma once

// Requests for parameters of devices, which the server fetches from the
// device; pages send them through sendAsyncMessage and read the answers
// (event 2012) by class name, or call the synchronous operations below
// (true on success; getLastErrorString() tells the failure). Each request
// names its device by CMU id (decimal), channel UID and device id, and its
// device command with setCmd.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarGetDeviceInfoRequestMessage;
class TelvarGetFacePanelHttpSubscribeRequestMessage;
class TelvarGetFacePanelHttpSubscribeResponseMessage;
class TelvarSetFacePanelHttpSubscribeRequestMessage;
class TelvarSetFacePanelHttpSubscribeResponseMessage;
class TelvarGetFacePanelOpenDoorParamRequestMessage;
class TelvarGetFacePanelOpenDoorParamResponseMessage;
class TelvarSetFacePanelOpenDoorParamRequestMessage;
class TelvarSetFacePanelOpenDoorParamResponseMessage;
class TelvarGetFacePanelSystemParamRequestMessage;
class TelvarGetFacePanelSystemParamResponseMessage;
class TelvarSetFacePanelSystemParamRequestMessage;
class TelvarSetFacePanelSystemParamResponseMessage;
class TelvarGetFacePanelSnapConfigRequestMessage;
class TelvarGetFacePanelSnapConfigResponseMessage;
class TelvarSetFacePanelSnapConfigRequestMessage;
class TelvarSetFacePanelSnapConfigResponseMessage;
class TelvarGetFacePanelSetUpRequestMessage;
class TelvarGetFacePanelSetUpResponseMessage;
class TelvarSetFacePanelSetUpRequestMessage;
class TelvarSetFacePanelSetUpResponseMessage;
class TelvarGetFacePanelAccessControlConfigRequestMessage;
class TelvarGetFacePanelAccessControlConfigResponseMessage;
class TelvarSetFacePanelAccessControlConfigRequestMessage;
class TelvarSetFacePanelAccessControlConfigResponseMessage;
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
class TelvarGetInvadeAbilityRequestMessage;
class TelvarGetInvadeAbilityResponseMessage;
class TelvarGetPerimeterParamRequestMessage;
class TelvarGetPerimeterParamResponseMessage;
class TelvarSetPerimeterParamRequestMessage;
class TelvarSetPerimeterParamResponseMessage;
class TelvarGetTripwireAbilityRequestMessage;
class TelvarGetTripwireAbilityResponseMessage;
class TelvarGetTripWireParamRequestMessage;
class TelvarGetTripWireParamResponseMessage;
class TelvarSetTripWireParamRequestMessage;
class TelvarSetTripWireParamResponseMessage;
class TelvarGetMultiTripwireAbilityRequestMessage;
class TelvarGetMultiTripwireAbilityResponseMessage;
class TelvarGetMultiTripWireParamRequestMessage;
class TelvarGetMultiTripWireParamResponseMessage;
class TelvarSetMultiTripWireParamRequestMessage;
class TelvarSetMultiTripWireParamResponseMessage;
class TelvarGetLoiterAbilityRequestMessage;
class TelvarGetLoiterAbilityResponseMessage;
class TelvarGetLoiterParamRequestMessage;
class TelvarGetLoiterParamResponseMessage;
class TelvarSetLoiterParamRequestMessage;
class TelvarSetLoiterParamResponseMessage;
class TelvarGetMultiLoiterAbilityRequestMessage;
class TelvarGetMultiLoiterAbilityResponseMessage;
class TelvarGetMultiLoiterParamRequestMessage;
class TelvarGetMultiLoiterParamResponseMessage;
class TelvarSetMultiLoiterParamRequestMessage;
class TelvarSetMultiLoiterParamResponseMessage;
class TelvarGetObjLeftAbilityRequestMessage;
class TelvarGetObjLeftAbilityResponseMessage;
class TelvarGetObjLeftParamRequestMessage;
class TelvarGetObjLeftParamResponseMessage;
class TelvarSetObjLeftParamRequestMessage;
class TelvarSetObjLeftParamResponseMessage;
class TelvarGetObjMovedAbilityRequestMessage;
class TelvarGetObjMovedAbilityResponseMessage;
class TelvarGetObjMovedParamRequestMessage;
class TelvarGetObjMovedParamResponseMessage;
class TelvarSetObjMovedParamRequestMessage;
class TelvarSetObjMovedParamResponseMessage;
class TelvarGetSignalBadAbilityRequestMessage;
class TelvarGetSignalBadAbilityResponseMessage;
class TelvarGetSignalBadParamRequestMessage;
class TelvarGetSignalBadParamResponseMessage;
class TelvarSetSignalBadParamRequestMessage;
class TelvarSetSignalBadParamResponseMessage;
class TelvarGetHumanCountAbilityRequestMessage;
class TelvarGetHumanCountAbilityResponseMessage;
class TelvarGetHumanCountConfigParamRequestMessage;
class TelvarGetHumanCountConfigParamResponseMessage;
class TelvarSetHumanCountConfigParamRequestMessage;
class TelvarSetHumanCountConfigParamResponseMessage;
class TelvarGetIntelligenceLibInfoRequestMessage;
class TelvarGetIntelligenceLibInfoResponseMessage;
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
class TelvarGetFSIotDeviceRequestMessage;
class TelvarGetFSIotDeviceResponseMessage;
class TelvarAddFSIotDeviceRequestMessage;
class TelvarAddFSIotDeviceResponseMessage;
class TelvarModifyFSIotDeviceRequestMessage;
class TelvarModifyFSIotDeviceResponseMessage;
class TelvarDelFSIotDeviceRequestMessage;
class TelvarDelFSIotDeviceResponseMessage;
class TelvarStartSearchFSIoTDeviceRequestMessage;
class TelvarStopSearchFSIoTDeviceRequestMessage;
class TelvarGetFSAlarmParamsRequestMessage;
class TelvarGetFSAlarmParamsResponseMessage;
class TelvarSetFSAlarmParamsRequestMessage;
class TelvarSetFSAlarmParamsResponseMessage;
class TelvarGetFSAlarmAreaRequestMessage;
class TelvarGetFSAlarmAreaResponseMessage;
class TelvarFSOnekeyArmRequestMessage;
class TelvarFSOnekeyDisarmRequestMessage;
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

    // Face-panel terminals (message/deviceparammessages.h): push
    // subscription, door opening, system parameters, capture. Each names
    // the terminal by its device id; a write's answer carries its code.
    // Pages send the same requests through ClientRequest.
    bool getHttpSubscribeInfo(TelvarGetFacePanelHttpSubscribeRequestMessage &request,
                              TelvarGetFacePanelHttpSubscribeResponseMessage &response);
    bool setHttpSubscribeInfo(TelvarSetFacePanelHttpSubscribeRequestMessage &request,
                              TelvarSetFacePanelHttpSubscribeResponseMessage &response);
    bool getOpeningConditionInfo(TelvarGetFacePanelOpenDoorParamRequestMessage &request,
                                 TelvarGetFacePanelOpenDoorParamResponseMessage &response);
    bool setOpeningConditionInfo(TelvarSetFacePanelOpenDoorParamRequestMessage &request,
                                 TelvarSetFacePanelOpenDoorParamResponseMessage &response);
    bool getSystemParamSettingInfo(TelvarGetFacePanelSystemParamRequestMessage &request,
                                   TelvarGetFacePanelSystemParamResponseMessage &response);
    bool setSystemParamSettingInfo(TelvarSetFacePanelSystemParamRequestMessage &request,
                                   TelvarSetFacePanelSystemParamResponseMessage &response);
    bool getFacePanelSnapConfigInfo(TelvarGetFacePanelSnapConfigRequestMessage &request,
                                    TelvarGetFacePanelSnapConfigResponseMessage &response);
    bool setFacePanelSnapConfigInfo(TelvarSetFacePanelSnapConfigRequestMessage &request,
                                    TelvarSetFacePanelSnapConfigResponseMessage &response);
    // Terminal settings with the scenes, unlocking conditions and Wiegand
    // (sub-type 13).
    bool getFacePanelSetUpInfo(TelvarGetFacePanelSetUpRequestMessage &request,
                               TelvarGetFacePanelSetUpResponseMessage &response);
    bool setFacePanelSetUpInfo(TelvarSetFacePanelSetUpRequestMessage &request,
                               TelvarSetFacePanelSetUpResponseMessage &response);
    bool getFacePanelAccessControlConfig(TelvarGetFacePanelAccessControlConfigRequestMessage &request,
                                         TelvarGetFacePanelAccessControlConfigResponseMessage &response);
    bool setFacePanelAccessControlConfig(TelvarSetFacePanelAccessControlConfigRequestMessage &request,
                                         TelvarSetFacePanelAccessControlConfigResponseMessage &response);
    // Alarm hosts (message/alarmhostmessages.h; clientlib/alarmhost): the
    // child devices, their search (what the host hears comes as
    // signalFSIotDeviceNotifyMessage), the alarm parameters, the
    // areas and one-key arming. Pages send the same requests through
    // ClientRequest; these block and are for workers.
    bool getFSIotDevice(TelvarGetFSIotDeviceRequestMessage &request, TelvarGetFSIotDeviceResponseMessage &response);
    bool addFSIotDevice(TelvarAddFSIotDeviceRequestMessage &request, TelvarAddFSIotDeviceResponseMessage &response);
    bool modifyFSIotDevice(TelvarModifyFSIotDeviceRequestMessage &request,
                           TelvarModifyFSIotDeviceResponseMessage &response);
    bool delFSIotDevice(TelvarDelFSIotDeviceRequestMessage &request, TelvarDelFSIotDeviceResponseMessage &response);
    bool startSearchIotDevice(TelvarStartSearchFSIoTDeviceRequestMessage &request);
    bool stopSearchIotDevice(TelvarStopSearchFSIoTDeviceRequestMessage &request);
    bool getFSAlarmParam(TelvarGetFSAlarmParamsRequestMessage &request, TelvarGetFSAlarmParamsResponseMessage &response);
    bool setFSAlarmParam(TelvarSetFSAlarmParamsRequestMessage &request, TelvarSetFSAlarmParamsResponseMessage &response);
    bool getFSAlarmArea(TelvarGetFSAlarmAreaRequestMessage &request, TelvarGetFSAlarmAreaResponseMessage &response);
    bool ctrlFSOneKeyArm(TelvarFSOnekeyArmRequestMessage &request);
    bool ctrlFSOneKeyDisArm(TelvarFSOnekeyDisarmRequestMessage &request);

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

    // The rule operations of the nine analysis types: each sends the filled
    // request, writes the code to error (0 success) and answers whether it
    // succeeded; a failure is logged, never shown. They leave the last
    // result as it was: only the library query keeps its code.
    bool getInvadeAbility(TelvarGetInvadeAbilityRequestMessage &request, TelvarGetInvadeAbilityResponseMessage &response, int &error);
    bool getPerimeterParam(TelvarGetPerimeterParamRequestMessage &request, TelvarGetPerimeterParamResponseMessage &response, int &error);
    bool setPerimeterParam(TelvarSetPerimeterParamRequestMessage &request, TelvarSetPerimeterParamResponseMessage &response, int &error);
    bool getTripwireAbility(TelvarGetTripwireAbilityRequestMessage &request, TelvarGetTripwireAbilityResponseMessage &response, int &error);
    bool getTripwireParam(TelvarGetTripWireParamRequestMessage &request, TelvarGetTripWireParamResponseMessage &response, int &error);
    bool setTripwireParam(TelvarSetTripWireParamRequestMessage &request, TelvarSetTripWireParamResponseMessage &response, int &error);
    bool getMultiTripwireAbility(TelvarGetMultiTripwireAbilityRequestMessage &request, TelvarGetMultiTripwireAbilityResponseMessage &response, int &error);
    bool getMultiTripwireParam(TelvarGetMultiTripWireParamRequestMessage &request, TelvarGetMultiTripWireParamResponseMessage &response, int &error);
    bool setMultiTripwireParam(TelvarSetMultiTripWireParamRequestMessage &request, TelvarSetMultiTripWireParamResponseMessage &response, int &error);
    bool getLoiterAbility(TelvarGetLoiterAbilityRequestMessage &request, TelvarGetLoiterAbilityResponseMessage &response, int &error);
    bool getLoiterParam(TelvarGetLoiterParamRequestMessage &request, TelvarGetLoiterParamResponseMessage &response, int &error);
    bool setLoiterParam(TelvarSetLoiterParamRequestMessage &request, TelvarSetLoiterParamResponseMessage &response, int &error);
    bool getMultiLoiterAbility(TelvarGetMultiLoiterAbilityRequestMessage &request, TelvarGetMultiLoiterAbilityResponseMessage &response, int &error);
    bool getMultiLoiterParam(TelvarGetMultiLoiterParamRequestMessage &request, TelvarGetMultiLoiterParamResponseMessage &response, int &error);
    bool setMultiLoiterParam(TelvarSetMultiLoiterParamRequestMessage &request, TelvarSetMultiLoiterParamResponseMessage &response, int &error);
    bool getLegacyAbility(TelvarGetObjLeftAbilityRequestMessage &request, TelvarGetObjLeftAbilityResponseMessage &response, int &error);
    bool getLegacyParam(TelvarGetObjLeftParamRequestMessage &request, TelvarGetObjLeftParamResponseMessage &response, int &error);
    bool setLegacyParam(TelvarSetObjLeftParamRequestMessage &request, TelvarSetObjLeftParamResponseMessage &response, int &error);
    bool getRemovalAbility(TelvarGetObjMovedAbilityRequestMessage &request, TelvarGetObjMovedAbilityResponseMessage &response, int &error);
    bool getRemovalParam(TelvarGetObjMovedParamRequestMessage &request, TelvarGetObjMovedParamResponseMessage &response, int &error);
    bool setRemovalParam(TelvarSetObjMovedParamRequestMessage &request, TelvarSetObjMovedParamResponseMessage &response, int &error);
    bool getSignalAbnormalAbility(TelvarGetSignalBadAbilityRequestMessage &request, TelvarGetSignalBadAbilityResponseMessage &response, int &error);
    bool getSignalAbnormalParam(TelvarGetSignalBadParamRequestMessage &request, TelvarGetSignalBadParamResponseMessage &response, int &error);
    bool setSignalAbnormalParam(TelvarSetSignalBadParamRequestMessage &request, TelvarSetSignalBadParamResponseMessage &response, int &error);
    bool getHumanCNTConfigAbility(TelvarGetHumanCountAbilityRequestMessage &request, TelvarGetHumanCountAbilityResponseMessage &response, int &error);
    bool getHumanCountConfigParam(TelvarGetHumanCountConfigParamRequestMessage &request, TelvarGetHumanCountConfigParamResponseMessage &response, int &error);
    bool setHumanCountConfigParam(TelvarSetHumanCountConfigParamRequestMessage &request, TelvarSetHumanCountConfigParamResponseMessage &response, int &error);

private:
    DAXClientDevIntManager() = default;
    bool sendRule(const char *operation, const TelvarRequestMessage &request, TelvarResponseMessage &response,
                  int &error);
};

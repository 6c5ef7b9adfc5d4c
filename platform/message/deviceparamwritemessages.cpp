#include "message/deviceparamwritemessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(DeviceParamWrite,
    TelvarSetVideoEncodeParamRequestMessage, TelvarSetVideoEncodeParamResponseMessage,
    TelvarSetDDNSRequestMessage, TelvarSetDDNSResponseMessage,
    TelvarTestDDNSRequestMessage, TelvarTestDDNSResponseMessage,
    TelvarSetFaceDetectParamsRequestMessage, TelvarSetFaceDetectParamsResponseMessage,
    TelvarSetAIMultilObjectDetectParamsRequestMessage, TelvarSetAIMultilObjectDetectParamsResponseMessage,
    TelvarGetFaceBoxAnithmeticParamsRequestMessage, TelvarGetFaceBoxAnithmeticParamsResponseMessage,
    TelvarSetFaceBoxAnithmeticParamsRequestMessage, TelvarSetFaceBoxAnithmeticParamsResponseMessage,
    TelvarRestartDeviceRequestMessage, TelvarRestartDeviceResponseMessage,
    TelvarRestoreDeviceRequestMessage, TelvarRestoreDeviceResponseMessage,
    TelvarSetOSDRequestMessage, TelvarSetOSDResponseMessage,
    TelvarSetDeviceNetworkParamRequestMessage, TelvarSetDeviceNetworkParamResponseMessage,
    TelvarGetDeviceRequestMessage, TelvarGetDeviceResponseMessage,
    TelvarStartDeviceUpdateRequestMessage, TelvarStartDeviceUpdateResponseMessage,
    TelvarStopDeviceUpdateRequestMessage, TelvarStopDeviceUpdateResponseMessage,
    TelvarDeviceUpgradeProgressNotifyMessage)

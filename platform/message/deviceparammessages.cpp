#include "message/deviceparammessages.h"

#include "message/telvarmessageregister.h"

// The face-panel messages are listed apart: one list holds at most 64 classes.
#define KELVANE_FACE_PANEL_MESSAGES                                                                              \
    TelvarGetFacePanelHttpSubscribeRequestMessage, TelvarGetFacePanelHttpSubscribeResponseMessage,               \
    TelvarSetFacePanelHttpSubscribeRequestMessage, TelvarSetFacePanelHttpSubscribeResponseMessage,               \
    TelvarGetFacePanelOpenDoorParamRequestMessage, TelvarGetFacePanelOpenDoorParamResponseMessage,               \
    TelvarSetFacePanelOpenDoorParamRequestMessage, TelvarSetFacePanelOpenDoorParamResponseMessage,               \
    TelvarGetFacePanelSystemParamRequestMessage, TelvarGetFacePanelSystemParamResponseMessage,                   \
    TelvarSetFacePanelSystemParamRequestMessage, TelvarSetFacePanelSystemParamResponseMessage,                   \
    TelvarGetFacePanelSnapConfigRequestMessage, TelvarGetFacePanelSnapConfigResponseMessage,                     \
    TelvarSetFacePanelSnapConfigRequestMessage, TelvarSetFacePanelSnapConfigResponseMessage,                     \
    TelvarGetFacePanelSetUpRequestMessage, TelvarGetFacePanelSetUpResponseMessage,                               \
    TelvarSetFacePanelSetUpRequestMessage, TelvarSetFacePanelSetUpResponseMessage,                               \
    TelvarGetFacePanelAccessControlConfigRequestMessage, TelvarGetFacePanelAccessControlConfigResponseMessage,   \
    TelvarSetFacePanelAccessControlConfigRequestMessage, TelvarSetFacePanelAccessControlConfigResponseMessage

#define KELVANE_DEVICE_PARAM_MESSAGES \
    TelvarGetDeviceBaseParamRequestMessage, TelvarGetDeviceBaseParamResponseMessage, \
    TelvarGetDeviceInfoRequestMessage, TelvarGetDeviceInfoResponseMessage, \
    TelvarModifyDeviceNameRequestMessage, TelvarModifyDeviceNameResponseMessage, \
    TelvarModifyChannelNameRequestMessage, TelvarModifyChannelNameResponseMessage, \
    TelvarDetectDeviceUpdatePortRequestMessage, TelvarDetectDeviceUpdatePortResponseMessage, \
    TelvarGetDeviceEncodeAbilityRequestMessage, TelvarGetDeviceEncodeAbilityResponseMessage, \
    TelvarGetVideoEncodeParamRequestMessage, TelvarGetVideoEncodeParamResponseMessage, \
    TelvarGetAudioEncodeAbilityRequestMessage, TelvarGetAudioEncodeAbilityResponseMessage, \
    TelvarGetOSDAbilityRequestMessage, TelvarGetOSDAbilityResponseMessage, \
    TelvarGetOSDRequestMessage, TelvarGetOSDResponseMessage, \
    TelvarGetVideoMotionRequestMessage, TelvarGetVideoMotionResponseMessage, \
    TelvarSetVideoMotionRequestMessage, TelvarSetVideoMotionResponseMessage, \
    TelvarGetDDNSProviderRequestMessage, TelvarGetDDNSProviderResponseMessage, \
    TelvarGetDDNSRequestMessage, TelvarGetDDNSResponseMessage, \
    TelvarGetFaceDetectParamsRequestMessage, TelvarGetFaceDetectParamsResponseMessage, \
    TelvarGetAIMultilObjectDetectAbilityRequestMessage, TelvarGetAIMultilObjectDetectAbilityResponseMessage, \
    TelvarGetAIMultilObjectDetectParamsRequestMessage, TelvarGetAIMultilObjectDetectParamsResponseMessage, \
    TelvarGetDeviceNetworkAbilityRequestMessage, TelvarGetDeviceNetworkAbilityResponseMessage, \
    TelvarGetDeviceNetworkParamRequestMessage, TelvarGetDeviceNetworkParamResponseMessage, \
    TelvarGetDeviceMTURequestMessage, TelvarGetDeviceMTUResponseMessage, \
    TelvarGetIntelligenceLibInfoRequestMessage, TelvarGetIntelligenceLibInfoResponseMessage

TELVAR_REGISTER_RECORDS(KELVANE_DEVICE_PARAM_MESSAGES)
TELVAR_REGISTER_RECORDS(KELVANE_FACE_PANEL_MESSAGES)

void telvarRegisterDeviceParamMessages(TelvarMessageRegistry &registry)
{
    ::telvar::addMessages<KELVANE_DEVICE_PARAM_MESSAGES>(registry);
    ::telvar::addMessages<KELVANE_FACE_PANEL_MESSAGES>(registry);
}

#include "message/devicemessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Device,
    TelvarGetUserChannelRequestMessage, TelvarGetUserChannelResponseMessage,
    TelvarDevicePageResponseMessage, TelvarGetDevicesByUserRequestMessage,
    TelvarGetDevicesByUserResponseMessage, TelvarGetDevicesByNameRequestMessage,
    TelvarGetDevicesByNameResponseMessage, TelvarAddDeviceRequestMessage,
    TelvarAddDeviceResponseMessage, TelvarUpdateDeviceRequestMessage,
    TelvarUpdateDeviceResponseMessage, TelvarDelDeviceRequestMessage,
    TelvarDelDeviceResponseMessage, TelvarTestDeviceConnectRequestMessage,
    TelvarTestDeviceConnectResponseMessage, TelvarGetDeviceTypeListRequestMessage,
    TelvarGetDeviceTypeListResponseMessage, TelvarGetProtocolListRequestMessage,
    TelvarGetProtocolListResponseMessage, TelvarGetDomainServerRequestMessage,
    TelvarGetDomainServerResponseMessage, TelvarNewAddFaceCompArchivesRequestMessage,
    TelvarNewAddFaceCompArchivesResponseMessage, TelvarNewLicensePlateStrategyRequestMessage,
    TelvarNewLicensePlateStrategyResponseMessage, TelvarSearchDeviceRequestMessage,
    TelvarSearchDeviceResponseMessage)

#include "message/deviceparammessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(DeviceParam,
    TelvarGetDeviceBaseParamRequestMessage, TelvarGetDeviceBaseParamResponseMessage)

#include "message/sensormessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Sensor,
    TelvarGetSensorParamRequestMessage, TelvarGetSensorParamResponseMessage,
    TelvarSetSensorParamRequestMessage, TelvarSetSensorParamResponseMessage,
    TelvarRestoreSensorParamRequestMessage, TelvarRestoreSensorParamResponseMessage)

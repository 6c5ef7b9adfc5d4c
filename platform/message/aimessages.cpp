#include "message/aimessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(AI,
    TelvarGetPersonGroupListRequestMessage, TelvarGetPersonGroupListResponseMessage,
    TelvarGetOverTemperatureReasonRequestMessage, TelvarGetOverTemperatureReasonResponseMessage)

#include "message/simcontrolmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(SimControl,
    TelvarSimControlRequestMessage, TelvarSimControlResponseMessage)

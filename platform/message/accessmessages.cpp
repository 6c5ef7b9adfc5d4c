/*
 * Registers, under Access, the request and response messages that read and write controller
 * configurations and read controller clocks.
 */
#include "message/accessmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Access,
    TelvarGetAccessControlConfigsRequestMessage, TelvarGetAccessControlConfigsResponseMessage,
    TelvarSetAccessControlConfigsRequestMessage, TelvarSetAccessControlConfigsResponseMessage,
    TelvarGetAccessControlTimeRequestMessage, TelvarGetAccessControlTimeResponseMessage)

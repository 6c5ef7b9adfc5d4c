/*
 * Registers the map messages under Map, including the request that places a channel on a map, each
 * request beside its response.
 */
#include "message/mapmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Map,
    TelvarGetMapRequestMessage, TelvarGetMapResponseMessage, TelvarAddMapRequestMessage,
    TelvarAddMapResponseMessage, TelvarModifyMapRequestMessage, TelvarModifyMapResponseMessage,
    TelvarDelMapRequestMessage, TelvarDelMapResponseMessage, TelvarModifyChannelRequestMessage,
    TelvarModifyChannelResponseMessage)

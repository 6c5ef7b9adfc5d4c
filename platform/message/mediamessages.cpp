/*
 * Registers under Media the request and response pairs for play addresses and for starting and
 * stopping talk.
 */
#include "message/mediamessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Media, TelvarGetPlayUrlRequestMessage, TelvarGetPlayUrlResponseMessage,
                         TelvarStartTalkRequestMessage, TelvarStartTalkResponseMessage,
                         TelvarStopTalkRequestMessage, TelvarStopTalkResponseMessage)

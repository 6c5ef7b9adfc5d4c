#include "message/playbackmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Playback,
    TelvarQueryRecordDateRequestMessage, TelvarQueryRecordDateResponseMessage,
    TelvarQueryRecordChannelByDateRequestMessage, TelvarQueryRecordChannelByDateResponseMessage,
    TelvarRecordQueryRequestMessage, TelvarRecordQueryResponseMessage)

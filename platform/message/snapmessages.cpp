#include "message/snapmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarSearchSnapFaceInfo)

TELVAR_REGISTER_MESSAGES(Snap,
    TelvarSearchSnapFaceRequestMessage, TelvarSearchSnapFaceResponseMessage,
    TelvarSearchSnapFaceNotifyMessage,
    TelvarStopSearchSnapFaceRequestMessage, TelvarStopSearchSnapFaceResponseMessage,
    TelvarGetDetailImageInfoRequestMessage, TelvarGetDetailImageInfoResponseMessage)

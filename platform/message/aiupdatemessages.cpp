#include "message/aiupdatemessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(AIUpdate,
    TelvarGetArchiveGroupUpdateTaskRequestMessage, TelvarGetArchiveGroupUpdateTaskResponseMessage,
    TelvarAddArchiveGroupUpdateTaskRequestMessage, TelvarAddArchiveGroupUpdateTaskResponseMessage,
    TelvarSetArchiveGroupUpdateTaskRequestMessage, TelvarSetArchiveGroupUpdateTaskResponseMessage,
    TelvarArchiveGroupUpdateStateNotifyMessage,
    TelvarSimFaceUpdatePaceRequestMessage, TelvarSimFaceUpdatePaceResponseMessage)

#include "message/filemessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(File,
    TelvarFileOpenRequestMessage, TelvarFileOpenResponseMessage, TelvarFileFinishRequestMessage,
    TelvarFileFinishResponseMessage, TelvarFileUploadNameRequestMessage, TelvarFileUploadNameResponseMessage)

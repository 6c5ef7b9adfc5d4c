#include "message/accessterminalmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(AccessTerminal,
    TelvarGetHKFaceCardImageUrlRequestMessage, TelvarGetHKFaceCardImageUrlResponseMessage,
    TelvarGetDeviceHistoryAlarmsRequestMessage, TelvarGetDeviceHistoryAlarmsResponseMessage,
    TelvarNvrArchivesUploadingNotifyMessage, TelvarEntranceGuardCompareNotifyMessage,
    TelvarSimTerminalPunchRequestMessage, TelvarSimTerminalPunchResponseMessage)

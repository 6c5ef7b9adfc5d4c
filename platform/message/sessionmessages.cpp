#include "message/sessionmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Session,
    TelvarLoginRequestMessage, TelvarLoginResponseMessage, TelvarLogoutRequestMessage,
    TelvarLogoutResponseMessage, TelvarLogoutNotifyMessage, TelvarVerifyUserPasswordRequestMessage,
    TelvarVerifyUserPasswordResponseMessage, TelvarHeartbeatRequestMessage, TelvarHeartbeatResponseMessage,
    TelvarPasswordAgainAuthRequestMessage, TelvarPasswordAgainAuthResponseMessage)

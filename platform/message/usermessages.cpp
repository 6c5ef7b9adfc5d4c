#include "message/usermessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarOperationLog)

TELVAR_REGISTER_MESSAGES(User,
    TelvarGetUserMenuPrivilegeRequestMessage, TelvarGetUserMenuPrivilegeResponseMessage,
    TelvarSetUserMenuOrderRequestMessage, TelvarSetUserMenuOrderResponseMessage,
    TelvarModifyUserPasswordRequestMessage, TelvarModifyUserPasswordResponseMessage,
    TelvarGetRoleRequestMessage, TelvarGetRoleResponseMessage, TelvarGetServerParamRequestMessage,
    TelvarGetServerParamResponseMessage, TelvarAddLogRequestMessage, TelvarAddLogResponseMessage,
    TelvarQueryLogRequestMessage, TelvarQueryLogResponseMessage)

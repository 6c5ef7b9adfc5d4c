#include "message/servermessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_RECORDS(
    ST_TelvarServerParam, ST_TelvarServerDel, TelvarServerFigures)

TELVAR_REGISTER_MESSAGES(Server,
    TelvarModifyServerParamRequestMessage, TelvarModifyServerParamResponseMessage,
    TelvarDeleteServerRequestMessage, TelvarDeleteServerResponseMessage,
    TelvarGetServerPayloadRequestMessage, TelvarGetServerPayloadResponseMessage,
    TelvarGetCMUOnlineUsersRequestMessage, TelvarGetCMUOnlineUsersResponseMessage,
    TelvarGetCMUOnlineDevicesRequestMessage, TelvarGetCMUOnlineDevicesResponseMessage,
    TelvarGetMDURelayInfoRequestMessage, TelvarGetMDURelayInfoResponseMessage,
    TelvarGetIAUSnapInfoRequestMessage, TelvarGetIAUSnapInfoResponseMessage,
    TelvarBackupDatabaseRequestMessage, TelvarBackupDatabaseResponseMessage,
    TelvarRestoreBackupDatabaseRequestMessage, TelvarRestoreBackupDatabaseResponseMessage,
    TelvarBackupProcessNotifyMessage, TelvarRestoreProcessNotifyMessage,
    TelvarSimServerFiguresRequestMessage, TelvarSimServerFiguresResponseMessage)

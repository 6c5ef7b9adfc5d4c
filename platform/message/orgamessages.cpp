/*
 * Registers under Orga the organisation and alarm-type requests with their responses, plus four
 * notify messages, which have no request partner because they derive from TelvarNotifyMessage.
 */
#include "message/orgamessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Orga,
    TelvarGetOrgaListRequestMessage, TelvarGetOrgaListResponseMessage,
    TelvarGetAlarmTypeListRequestMessage, TelvarGetAlarmTypeListResponseMessage,
    TelvarDeviceChangeNotifyMessage, TelvarOrgaChangeNotifyMessage, TelvarAlarmNotifyMessage,
    TelvarUserOperateNotifyMessage, TelvarAddOrgaRequestMessage, TelvarAddOrgaResponseMessage,
    TelvarModifyOrgaRequestMessage, TelvarModifyOrgaResponseMessage, TelvarDelOrgaRequestMessage,
    TelvarDelOrgaResponseMessage)

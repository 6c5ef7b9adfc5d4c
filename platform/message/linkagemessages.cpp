/*
 * Registers under the Linkage name the requests and responses for alarm-linkage strategies, mail
 * strategies and PTZ control that the header declares.
 */
#include "message/linkagemessages.h"

#include "message/telvarmessageregister.h"

// A derived request has its own entry beside its base: the modify request adds no fields to the
// add request, yet is listed separately, as are the mail set request and the preset request built
// on the PTZ ability request.
TELVAR_REGISTER_MESSAGES(Linkage,
    TelvarGetAlarmLinkageStrategyRequestMessage, TelvarGetAlarmLinkageStrategyResponseMessage,
    TelvarAddAlarmLinkageStrategyRequestMessage, TelvarAddAlarmLinkageStrategyResponseMessage,
    TelvarModifyAlarmLinkageStrategyRequestMessage, TelvarModifyAlarmLinkageStrategyResponseMessage,
    TelvarDelAlarmLinkageStrategyRequestMessage, TelvarDelAlarmLinkageStrategyResponseMessage,
    TelvarGetMailStrategyRequestMessage, TelvarGetMailStrategyResponseMessage,
    TelvarAddMailStrategyRequestMessage, TelvarAddMailStrategyResponseMessage,
    TelvarSetMailStrategyRequestMessage, TelvarSetMailStrategyResponseMessage,
    TelvarDelMailStrategyRequestMessage, TelvarDelMailStrategyResponseMessage,
    TelvarGetTelvarTypeRequestMessage, TelvarGetTelvarTypeResponseMessage,
    TelvarTestMailConnectivityRequestMessage, TelvarTestMailConnectivityResponseMessage,
    TelvarPTZAbilityRequestMessage, TelvarPTZAbilityResponseMessage,
    TelvarGetPTZPresetRequestMessage, TelvarGetPTZPresetResponseMessage,
    TelvarPTZCtrlRequestMessage, TelvarPTZCtrlResponseMessage)

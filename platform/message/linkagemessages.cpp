#include "message/linkagemessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Linkage,
    TelvarGetAlarmLinkageStrategyRequestMessage, TelvarGetAlarmLinkageStrategyResponseMessage,
    TelvarAddAlarmLinkageStrategyRequestMessage, TelvarAddAlarmLinkageStrategyResponseMessage,
    TelvarModifyAlarmLinkageStrategyRequestMessage, TelvarModifyAlarmLinkageStrategyResponseMessage,
    TelvarDelAlarmLinkageStrategyRequestMessage, TelvarDelAlarmLinkageStrategyResponseMessage,
    TelvarGetMailStrategyRequestMessage, TelvarGetMailStrategyResponseMessage,
    TelvarPTZAbilityRequestMessage, TelvarPTZAbilityResponseMessage,
    TelvarGetPTZPresetRequestMessage, TelvarGetPTZPresetResponseMessage,
    TelvarPTZCtrlRequestMessage, TelvarPTZCtrlResponseMessage)

#include "message/alarmmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Alarm,
    TelvarListRealAlarmsRequestMessage, TelvarListRealAlarmsResponseMessage,
    TelvarListHistoryAlarmsRequestMessage, TelvarListHistoryAlarmsResponseMessage,
    TelvarUpdateAlarmsRequestMessage, TelvarUpdateAlarmsResponseMessage,
    TelvarGetAlarmRankListRequestMessage, TelvarGetAlarmRankListResponseMessage,
    TelvarGetOverTemperatureAlarmRequestMessage, TelvarGetOverTemperatureAlarmResponseMessage,
    TelvarGetCompareAlarmRequestMessage, TelvarGetCompareAlarmResponseMessage,
    TelvarGetIntelligentRecognitionAlarmARequestMessage, TelvarGetIntelligentRecognitionAlarmAResponseMessage,
    TelvarProcessOverTemperatureAlarmRequestMessage, TelvarProcessOverTemperatureAlarmResponseMessage,
    TelvarAddOverTemperatureReasonRequestMessage, TelvarAddOverTemperatureReasonResponseMessage,
    TelvarDeleteOverTemperatureReasonRequestMessage, TelvarDeleteOverTemperatureReasonResponseMessage,
    TelvarCompareNotifyMessage)

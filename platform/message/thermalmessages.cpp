/*
 * Registers the thermal strategy, snapshot, camera configuration and temperature history types
 * through two macro lists, one for records and one for request and response messages under
 * Thermal.
 */
#include "message/thermalmessages.h"

#include "message/telvarmessageregister.h"

// These three derive from TelvarData, not from a message class, and travel only as fields of
// messages: TelvarQueryHistAreaTemp, for example, is the query_info of the history request, and
// ST_MsgGetThermalHistAreaTemp fills the records of its response.
TELVAR_REGISTER_RECORDS(
    ST_MSGThermalStrategyParamsInfo, TelvarQueryHistAreaTemp, ST_MsgGetThermalHistAreaTemp)

TELVAR_REGISTER_MESSAGES(Thermal,
    TelvarGetThermalStrategyRequestMessage, TelvarGetThermalStrategyResponseMessage,
    TelvarAddThermalStrategyRequestMessage, TelvarAddThermalStrategyResponseMessage,
    TelvarSetThermalStrategyRequestMessage, TelvarSetThermalStrategyResponseMessage,
    TelvarGetThermalSnapRequestMessage, TelvarGetThermalSnapResponseMessage,
    TelvarGetThermalAbilityRequestMessage, TelvarGetThermalAbilityResponseMessage,
    TelvarGetThermalBaseParamRequestMessage, TelvarGetThermalBaseParamResponseMessage,
    TelvarSetThermalBaseParamRequestMessage, TelvarSetThermalBaseParamResponseMessage,
    TelvarGetThermalAreaInfoRequestMessage, TelvarGetThermalAreaInfoResponseMessage,
    TelvarSetThermalAreaInfoRequestMessage, TelvarSetThermalAreaInfoResponseMessage,
    TelvarGetThermalHistoryAreaTemperatureRequestMessage, TelvarGetThermalHistoryAreaTemperatureResponseMessage)

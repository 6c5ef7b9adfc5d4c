// The AI manager's mail-strategy and temperature-threshold requests.

#include "clientlib/ai/daxclientaimanager.h"

#include "message/aimessages.h"
#include "message/linkagemessages.h"

bool DAXClientAIManager::addEmailStrategy(TelvarAddMailStrategyRequestMessage &request,
                                          TelvarAddMailStrategyResponseMessage &response)
{
    return send("addEmailStrategy", request, response);
}

bool DAXClientAIManager::setEmailStrategy(TelvarSetMailStrategyRequestMessage &request)
{
    TelvarSetMailStrategyResponseMessage response;
    return send("setEmailStrategy", request, response);
}

bool DAXClientAIManager::deleteEmailStrategy(TelvarDelMailStrategyRequestMessage &request)
{
    TelvarDelMailStrategyResponseMessage response;
    return send("deleteEmailStrategy", request, response);
}

bool DAXClientAIManager::emailTest(TelvarTestMailConnectivityRequestMessage &request,
                                   TelvarTestMailConnectivityResponseMessage &response)
{
    return send("emailTest", request, response);
}

bool DAXClientAIManager::getMailElementNameTypeList(TelvarGetTelvarTypeRequestMessage &request,
                                                    TelvarGetTelvarTypeResponseMessage &response)
{
    return send("getMailElementNameTypeList", request, response);
}

bool DAXClientAIManager::getTemperatureParam(TelvarGetTemperatureParamResponseMessage &response)
{
    TelvarGetTemperatureParamRequestMessage request;
    return send("getTemperatureParam", request, response);
}

bool DAXClientAIManager::setTemperatureParam(TelvarSetTemperatureParamRequestMessage &request)
{
    TelvarSetTemperatureParamResponseMessage response;
    return send("setTemperatureParam", request, response);
}

// The mail-strategy and temperature-threshold requests.

#include "clientlib/ai/daxclientmailstrategymanager.h"

#include "message/aimessages.h"
#include "message/linkagemessages.h"

DAXClientMailStrategyManager::DAXClientMailStrategyManager()
{
    m_nLastResult.setPerThread(true);
}

DAXClientMailStrategyManager *DAXClientMailStrategyManager::instance()
{
    static DAXClientMailStrategyManager *manager = new DAXClientMailStrategyManager;
    return manager;
}

bool DAXClientMailStrategyManager::addEmailStrategy(TelvarAddMailStrategyRequestMessage &request,
                                          TelvarAddMailStrategyResponseMessage &response)
{
    return send("addEmailStrategy", request, response);
}

bool DAXClientMailStrategyManager::setEmailStrategy(TelvarSetMailStrategyRequestMessage &request)
{
    TelvarSetMailStrategyResponseMessage response;
    return send("setEmailStrategy", request, response);
}

bool DAXClientMailStrategyManager::deleteEmailStrategy(TelvarDelMailStrategyRequestMessage &request)
{
    TelvarDelMailStrategyResponseMessage response;
    return send("deleteEmailStrategy", request, response);
}

bool DAXClientMailStrategyManager::emailTest(TelvarTestMailConnectivityRequestMessage &request,
                                   TelvarTestMailConnectivityResponseMessage &response)
{
    return send("emailTest", request, response);
}

bool DAXClientMailStrategyManager::getMailElementNameTypeList(TelvarGetTelvarTypeRequestMessage &request,
                                                    TelvarGetTelvarTypeResponseMessage &response)
{
    return send("getMailElementNameTypeList", request, response);
}

bool DAXClientMailStrategyManager::getTemperatureParam(TelvarGetTemperatureParamResponseMessage &response)
{
    TelvarGetTemperatureParamRequestMessage request;
    return send("getTemperatureParam", request, response);
}

bool DAXClientMailStrategyManager::setTemperatureParam(TelvarSetTemperatureParamRequestMessage &request)
{
    TelvarSetTemperatureParamResponseMessage response;
    return send("setTemperatureParam", request, response);
}

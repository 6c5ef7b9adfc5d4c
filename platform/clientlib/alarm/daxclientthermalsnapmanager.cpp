#include "clientlib/alarm/daxclientthermalsnapmanager.h"

#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

DAXClientThermalSnapManager *DAXClientThermalSnapManager::instance()
{
    static DAXClientThermalSnapManager *manager = new DAXClientThermalSnapManager;
    return manager;
}

int DAXClientThermalSnapManager::request(const char *operation, const TelvarRequestMessage &request,
                                         TelvarResponseMessage &response)
{
    m_nLastResult = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response);
    if (m_nLastResult != 0)
        qWarning().noquote() << QStringLiteral("DAXClientThermalSnapManager::%1 failed, nRet = ").arg(QLatin1String(operation))
                             << m_nLastResult;
    return m_nLastResult;
}

int DAXClientThermalSnapManager::queryThermalSnapInfo(const QString &channelUid,
                                                      std::vector<ST_MSGThermalStrategyParamsInfo> &out)
{
    TelvarGetThermalStrategyRequestMessage req;
    req.setChannelUID(channelUid.toStdString());
    TelvarGetThermalStrategyResponseMessage resp;
    const int result = request("queryThermalSnapInfo", req, resp);
    if (result == 0)
        out = resp.get_strategies();
    return result;
}

int DAXClientThermalSnapManager::addThermalSnapInfo(const ST_MSGThermalStrategyParamsInfo &strategy)
{
    TelvarAddThermalStrategyRequestMessage req;
    req.setThermalStrategyParamsInfo(strategy);
    TelvarAddThermalStrategyResponseMessage resp;
    return request("addThermalSnapInfo", req, resp);
}

int DAXClientThermalSnapManager::modifyThermalSnapInfo(const ST_MSGThermalStrategyParamsInfo &strategy)
{
    TelvarSetThermalStrategyRequestMessage req;
    req.setThermalStrategyParamsInfo(strategy);
    TelvarSetThermalStrategyResponseMessage resp;
    return request("modifyThermalSnapInfo", req, resp);
}

bool DAXClientThermalSnapManager::getThermalSnap(TelvarGetThermalSnapRequestMessage &req,
                                                 TelvarGetThermalSnapResponseMessage &resp)
{
    return request("getThermalSnap", req, resp) == 0;
}

bool DAXClientThermalSnapManager::getThermalImagingRetrieval(TelvarGetThermalSnapRequestMessage &req,
                                                             TelvarGetThermalSnapResponseMessage &resp)
{
    if (!getThermalSnap(req, resp))
        return false;
    m_thermalRetrievalPage.pageNo = resp.get_page_no();
    m_thermalRetrievalPage.pageCount = resp.get_page_count();
    m_thermalRetrievalPage.pageSize = req.get_page_size();
    m_thermalRetrievalPage.total = resp.get_total_count();
    return true;
}

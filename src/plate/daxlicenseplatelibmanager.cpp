#include "plate/daxlicenseplatelibmanager.h"

#include "message/platemessages.h"

DAXLicensePlateLibManager *DAXLicensePlateLibManager::instance()
{
    static DAXLicensePlateLibManager *manager = new DAXLicensePlateLibManager;
    return manager;
}

DAXLicensePlateLibManager::~DAXLicensePlateLibManager() = default;

bool DAXLicensePlateLibManager::getIPCLicensePlateCount(TelvarVehiclePlateCountRequestMessage &request,
                                                        TelvarVehiclePlateCountResponseMessage &response)
{
    return send("getIPCLicensePlateCount", request, response);
}

bool DAXLicensePlateLibManager::getIPCLicensePlateSearch(TelvarVehiclePlateSearchRequestMessage &request,
                                                         TelvarVehiclePlateSearchResponseMessage &response)
{
    return send("getIPCLicensePlateSearch", request, response);
}

bool DAXLicensePlateLibManager::setIPCLicensePlateOperate(TelvarVehiclePlateOperateRequestMessage &request,
                                                          TelvarVehiclePlateOperateResponseMessage &response)
{
    return send("setIPCLicensePlateOperate", request, response);
}

#pragma once

// The plate lists of licence-plate cameras: count, read by position and
// change, each request naming the camera by its platform device id. Blocking
// calls for workers and tools; the pages send the same requests through
// ClientRequest.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarVehiclePlateCountRequestMessage;
class TelvarVehiclePlateCountResponseMessage;
class TelvarVehiclePlateSearchRequestMessage;
class TelvarVehiclePlateSearchResponseMessage;
class TelvarVehiclePlateOperateRequestMessage;
class TelvarVehiclePlateOperateResponseMessage;

class DAXLicensePlateLibManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXLicensePlateLibManager *instance();
    ~DAXLicensePlateLibManager() override;

    bool getIPCLicensePlateCount(TelvarVehiclePlateCountRequestMessage &request,
                                 TelvarVehiclePlateCountResponseMessage &response);
    bool getIPCLicensePlateSearch(TelvarVehiclePlateSearchRequestMessage &request,
                                  TelvarVehiclePlateSearchResponseMessage &response);
    bool setIPCLicensePlateOperate(TelvarVehiclePlateOperateRequestMessage &request,
                                   TelvarVehiclePlateOperateResponseMessage &response);

private:
    DAXLicensePlateLibManager() = default;
};

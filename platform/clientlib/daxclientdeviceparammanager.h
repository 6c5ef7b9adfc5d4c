#pragma once

// Requests for parameters of devices, which the server fetches from the
// device; pages send them through sendAsyncMessage and read the answers
// (event 2012) by class name.

#include "clientlib/cudaxclientmanager.h"

class DAXClientDeviceParamManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientDeviceParamManager *instance();

private:
    DAXClientDeviceParamManager() = default;
};

#include "clientlib/daxclientdeviceparammanager.h"

DAXClientDeviceParamManager *DAXClientDeviceParamManager::instance()
{
    static DAXClientDeviceParamManager *manager = new DAXClientDeviceParamManager;
    return manager;
}

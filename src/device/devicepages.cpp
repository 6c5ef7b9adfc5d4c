#include "device/devicepages.h"

#include "device/devmanagewidget.h"

void registerDevicePages(const DevicePageRegistrar &registerPage)
{
    if (!registerPage)
        return;
    // Pages are built without a parent; their tab takes them.
    registerPage(kDeviceManagePageId, [] { return new DevManageWidget; });
}

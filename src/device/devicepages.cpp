#include "device/devicepages.h"

#include "device/devmanagewidget.h"

void registerDevicePages(const PageRegistrar &registrar)
{
    PageDescriptor devices;
    devices.id = FunctionDeviceManage;
    devices.create = [] { return new DevManageWidget; };
    registrar(std::move(devices));
}

#include "clientlib/device/aidevicewidget.h"

AIDeviceWidget::AIDeviceWidget(QWidget *parent) : DeviceWidget(parent)
{
    setObjectName(QStringLiteral("AIDeviceWidget"));
    setShowDevicesType(10);
    setChannelFilterType(1);
}

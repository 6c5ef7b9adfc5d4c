#pragma once

// The face-recognition live view's device tree: DeviceWidget's tree of the
// devices that give video and whose faces an analysis server analyses
// (show type 10), the same menus and drags.

#include "clientlib/device/devicewidget.h"

class AIDeviceWidget : public DeviceWidget
{
    Q_OBJECT
public:
    explicit AIDeviceWidget(QWidget *parent = nullptr);
};

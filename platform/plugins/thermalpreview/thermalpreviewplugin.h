#pragma once

#include "plugins/pluginpagelist.h"
#include "plugins/thermalpreview/thermalpreviewwidget.h"

#include <QtCore/QObject>

// The plug-in object of the thermal preview library: each init() makes a
// new thermal preview page.
class ThermalPreviewPlugin : public QObject, public PagePluginOf<ThermalPreviewWidget>
{
    Q_OBJECT
public:
    explicit ThermalPreviewPlugin(QObject *parent = nullptr) : QObject(parent) {}
};

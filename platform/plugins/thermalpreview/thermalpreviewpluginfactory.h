#pragma once

#include "plugins/pluginpagelist.h"
#include "plugins/thermalpreview/thermalpreviewplugin.h"

#include <QtCore/QObject>

// Root object of the thermal preview library (libCuThermalPreviewUI64.so): create() makes a
// ThermalPreviewPlugin owned by its parent.
class ThermalPreviewPluginFactory : public QObject, public PagePluginFactoryOf<ThermalPreviewPlugin>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PagePluginFactory_iid)
    Q_INTERFACES(PagePluginFactory)
};

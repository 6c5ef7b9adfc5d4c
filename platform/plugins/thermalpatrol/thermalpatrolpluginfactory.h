#pragma once

#include "plugins/pluginpagelist.h"
#include "plugins/thermalpatrol/thermalpatrolplugin.h"

#include <QtCore/QObject>

// Root object of the thermal patrol library (libCuThermalPatrolUI64.so): create() makes a
// ThermalPatrolPlugin owned by its parent.
class ThermalPatrolPluginFactory : public QObject, public PagePluginFactoryOf<ThermalPatrolPlugin>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PagePluginFactory_iid)
    Q_INTERFACES(PagePluginFactory)
};

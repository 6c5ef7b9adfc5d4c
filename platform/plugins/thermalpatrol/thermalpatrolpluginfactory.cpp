#include "plugins/thermalpatrol/thermalpatrolpluginfactory.h"

#include "plugins/thermalpatrol/thermalpatrolplugin.h"

PagePlugin *ThermalPatrolPluginFactory::create(QObject *parent)
{
    return new ThermalPatrolPlugin(parent);
}

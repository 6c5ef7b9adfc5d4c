#pragma once

#include "plugins/pageplugininterface.h"

#include <QtCore/QObject>

// Root object of the thermal patrol library (libCuThermalPatrolUI64.so).
class ThermalPatrolPluginFactory : public QObject, public PagePluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PagePluginFactory_iid)
    Q_INTERFACES(PagePluginFactory)
public:
    // A ThermalPatrolPlugin owned by parent.
    PagePlugin *create(QObject *parent) override;
};

#pragma once

#include "plugins/pageplugininterface.h"

#include <QtCore/QObject>

// Root object of the thermal preview library (libCuThermalPreviewUI64.so).
class ThermalPreviewPluginFactory : public QObject, public PagePluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PagePluginFactory_iid)
    Q_INTERFACES(PagePluginFactory)
public:
    // A ThermalPreviewPlugin owned by parent.
    PagePlugin *create(QObject *parent) override;
};

#pragma once

#include "plugins/pluginpagelist.h"
#include "plugins/thermalpatrol/thermalpatrolwidget.h"

#include <QtCore/QObject>

// The plug-in object of the thermal patrol library: each init() makes a
// new thermal patrol page.
class ThermalPatrolPlugin : public QObject, public PagePluginOf<ThermalPatrolWidget>
{
    Q_OBJECT
public:
    explicit ThermalPatrolPlugin(QObject *parent = nullptr) : QObject(parent) {}
};

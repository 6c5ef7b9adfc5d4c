#include "plugins/thermalpatrol/thermalpatrolplugin.h"

#include "plugins/thermalpatrol/thermalpatrolwidget.h"

ThermalPatrolPlugin::ThermalPatrolPlugin(QObject *parent) : QObject(parent) {}

ThermalPatrolPlugin::~ThermalPatrolPlugin() = default;

int ThermalPatrolPlugin::init(QWidget *parent)
{
    return m_pages.add(new ThermalPatrolWidget(parent));
}

BaseWidget *ThermalPatrolPlugin::getWidget(const int &pageNumber)
{
    return m_pages.page(pageNumber);
}

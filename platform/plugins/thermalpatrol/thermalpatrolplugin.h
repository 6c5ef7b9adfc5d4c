#pragma once

#include "plugins/pageplugininterface.h"
#include "plugins/pluginpagelist.h"

#include <QtCore/QObject>

class ThermalPatrolWidget;

// The plug-in object of the thermal patrol library: each init() makes a
// new thermal patrol page, named by a number getWidget() turns into it.
class ThermalPatrolPlugin : public QObject, public PagePlugin
{
    Q_OBJECT
public:
    explicit ThermalPatrolPlugin(QObject *parent = nullptr);
    ~ThermalPatrolPlugin() override;

    int init(QWidget *parent) override;
    BaseWidget *getWidget(const int &pageNumber) override;

private:
    PluginPageList<ThermalPatrolWidget> m_pages;
};

#pragma once

#include "plugins/pageplugininterface.h"
#include "plugins/pluginpagelist.h"

#include <QtCore/QObject>

class ThermalPreviewWidget;

// The plug-in object of the thermal preview library: each init() makes a
// new thermal preview page, named by a number getWidget() turns into it.
class ThermalPreviewPlugin : public QObject, public PagePlugin
{
    Q_OBJECT
public:
    explicit ThermalPreviewPlugin(QObject *parent = nullptr);
    ~ThermalPreviewPlugin() override;

    int init(QWidget *parent) override;
    BaseWidget *getWidget(const int &pageNumber) override;

private:
    PluginPageList<ThermalPreviewWidget> m_pages;
};

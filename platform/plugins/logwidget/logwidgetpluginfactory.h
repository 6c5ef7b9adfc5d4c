#pragma once

#include "plugins/pluginpagelist.h"
#include "plugins/logwidget/logwidgetplugin.h"

#include <QtCore/QObject>

// Root object of the log library (libCuLogWidgetUI64.so): create() makes a
// LogWidgetPlugin owned by its parent.
class LogWidgetPluginFactory : public QObject, public PagePluginFactoryOf<LogWidgetPlugin>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PagePluginFactory_iid)
    Q_INTERFACES(PagePluginFactory)
};

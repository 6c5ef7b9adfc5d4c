#include "logwidgetpluginfactory.h"

#include "logwidgetplugin.h"

PagePlugin *LogWidgetPluginFactory::create(QObject *parent)
{
    return new LogWidgetPlugin(parent);
}

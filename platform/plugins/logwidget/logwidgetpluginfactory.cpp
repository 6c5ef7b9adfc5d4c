/*
 * Makes the plug-in object; with a null parent the caller must delete it.
 */
#include "plugins/logwidget/logwidgetpluginfactory.h"

#include "plugins/logwidget/logwidgetplugin.h"

PagePlugin *LogWidgetPluginFactory::create(QObject *parent)
{
    return new LogWidgetPlugin(parent);
}

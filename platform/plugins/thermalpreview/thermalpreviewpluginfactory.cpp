/*
 * Makes the library's plug-in object as a child of the given parent.
 */
#include "plugins/thermalpreview/thermalpreviewpluginfactory.h"

#include "plugins/thermalpreview/thermalpreviewplugin.h"

PagePlugin *ThermalPreviewPluginFactory::create(QObject *parent)
{
    return new ThermalPreviewPlugin(parent);
}

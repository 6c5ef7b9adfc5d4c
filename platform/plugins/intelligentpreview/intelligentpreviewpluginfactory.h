#pragma once

#include "plugins/intelligentpreview/intelligentpreviewplugin.h"
#include "plugins/pluginpagelist.h"

#include <QtCore/QObject>

// Root object of the AI recognition library (libCuIntelligentPreviewWidgetUI64.so):
// create() makes an IntelligentpreviewPlugin owned by its parent, which must
// be a widget; any other parent gets null.
class IntelligentPreviewPluginFactory : public QObject, public WidgetPagePluginFactoryOf<IntelligentpreviewPlugin>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PagePluginFactory_iid)
    Q_INTERFACES(PagePluginFactory)
};

#pragma once

#include "plugins/pageplugininterface.h"

#include <QtCore/QObject>

// Root object of the log library (libCuLogWidgetUI64.so).
class LogWidgetPluginFactory : public QObject, public PagePluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PagePluginFactory_iid)
    Q_INTERFACES(PagePluginFactory)
public:
    // A LogWidgetPlugin owned by parent.
    PagePlugin *create(QObject *parent) override;
};

#pragma once

#include "plugins/logwidget/logwidget.h"
#include "plugins/pluginpagelist.h"

#include <QtCore/QObject>

// The plug-in object of the log library: each init() makes a new log page.
class LogWidgetPlugin : public QObject, public PagePluginOf<LogWidget>
{
    Q_OBJECT
public:
    explicit LogWidgetPlugin(QObject *parent = nullptr) : QObject(parent) {}
};

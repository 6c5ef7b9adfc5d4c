#pragma once

#include "plugins/intelligentpreview/intelligentpreviewwidget.h"
#include "plugins/pluginpagelist.h"

#include <QtWidgets/QWidget>

// The plug-in object of the AI recognition library: each init() makes a new
// AI recognition page. A widget-based plug-in: its parent is the tab
// widget that made it.
class IntelligentpreviewPlugin : public QWidget, public PagePluginOf<IntelligentPreviewWidget>
{
    Q_OBJECT
public:
    explicit IntelligentpreviewPlugin(QWidget *parent) : QWidget(parent) { setVisible(false); }
};

#pragma once

#include "plugins/attendancevideo/attendancepreviewwidget.h"
#include "plugins/pluginpagelist.h"

#include <QtWidgets/QWidget>

// The plug-in object of the attendance live view library: each init() makes
// a new live view page. A widget-based plug-in: its parent is the tab widget
// that made it, and it lives as long as that tab widget.
class AttendanceVideoPlugin : public QWidget, public PagePluginOf<AttendancePreviewWidget>
{
    Q_OBJECT
public:
    explicit AttendanceVideoPlugin(QWidget *parent) : QWidget(parent) { setVisible(false); }
};

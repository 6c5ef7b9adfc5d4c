#pragma once

#include "plugins/attendancevideo/attendancevideoplugin.h"
#include "plugins/pluginpagelist.h"

#include <QtCore/QObject>

// Root object of the attendance live view library
// (libCuAttendanceVideoPluginUI64.so): create() makes an
// AttendanceVideoPlugin owned by its parent, which must be a widget; any
// other parent gets null.
class AttendanceVideoPluginFactory : public QObject, public WidgetPagePluginFactoryOf<AttendanceVideoPlugin>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PagePluginFactory_iid)
    Q_INTERFACES(PagePluginFactory)
};

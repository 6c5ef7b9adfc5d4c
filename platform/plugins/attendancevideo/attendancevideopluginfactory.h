#pragma once

#include "plugins/attendancevideo/attendancevideoplugin.h"
#include "plugins/pageplugininterface.h"

#include <QtCore/QObject>

// Root object of the attendance live view library
// (libCuAttendanceVideoPluginUI64.so): create() makes an
// AttendanceVideoPlugin owned by its parent, which must be a widget; any
// other parent gets null.
class AttendanceVideoPluginFactory : public QObject, public PagePluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PagePluginFactory_iid)
    Q_INTERFACES(PagePluginFactory)
public:
    PagePlugin *create(QObject *parent) override
    {
        auto *widget = qobject_cast<QWidget *>(parent);
        return widget ? new AttendanceVideoPlugin(widget) : nullptr;
    }
};

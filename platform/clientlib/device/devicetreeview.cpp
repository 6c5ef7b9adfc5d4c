/*
 * Looks up a channel's name in the session's caches and passes refresh requests on as a signal
 * from one shared object, which keeps no data of its own.
 */
#include "clientlib/device/devicetreeview.h"

#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"

DeviceTreeView::DeviceTreeView(QObject *parent) : QObject(parent) {}

DeviceTreeView *DeviceTreeView::instance()
{
    // Made on the first call and kept until the process ends.
    static DeviceTreeView *view = new DeviceTreeView;
    return view;
}

QByteArray DeviceTreeView::getNameByChannelUID(const QString &uid)
{
    const TelvarChannel *channel = uid.isEmpty() ? nullptr : SessionDevices::getChannelByUid(uid);
    return channel ? QByteArray::fromStdString(channel->get_channel_name()) : QByteArray();
}

void DeviceTreeView::updateDeviceTreeView(int kind)
{
    Q_EMIT deviceTreeViewUpdated(kind);
}

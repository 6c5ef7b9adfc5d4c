#pragma once

// What pages ask of the signed-in user's device lists beyond DaxClient's own
// header (which nearly every page includes): a channel's display name by its
// uid, and the request that the device trees refresh after something they
// show changed on the server (kAttendancePoints).

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

class DeviceTreeView : public QObject
{
    Q_OBJECT
public:
    static DeviceTreeView *instance();

    // The kinds of change a refresh names.
    static constexpr int kAttendancePoints = 5;

    // The channel's name as UTF-8 bytes; empty for a channel the user's
    // lists do not hold.
    static QByteArray getNameByChannelUID(const QString &uid);

    // Tells the device trees that follow deviceTreeViewUpdated to refresh.
    void updateDeviceTreeView(int kind);

Q_SIGNALS:
    void deviceTreeViewUpdated(int kind);

private:
    explicit DeviceTreeView(QObject *parent = nullptr);
};

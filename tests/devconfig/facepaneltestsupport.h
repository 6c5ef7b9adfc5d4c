#pragma once

// What the face-panel tab tests share: the demo's terminals by name, a tab
// loaded with one, and the messages a tab showed.

#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/facepanel/facepaneltab.h"
#include "dm/devicerecords.h"

#include <QtCore/QStringList>
#include <QtTest/QSignalSpy>

namespace FacePanelTest {

// The client's cached device of that name, or null.
inline const TelvarDevice *device(const char *name)
{
    for (const TelvarDevice &d : DaxClient::instance()->getCurUserDevices()) {
        if (d.get_device_name() == name)
            return DaxClient::instance()->getDevicesById(d.get_id());
    }
    return nullptr;
}

// The device's first channel in the client's cache, or null.
inline TelvarChannel *channelOf(const char *name)
{
    const TelvarDevice *d = device(name);
    if (!d)
        return nullptr;
    std::vector<TelvarChannel> channels;
    if (!DaxClient::instance()->getChannelsByDeviceId(d->get_id(), channels) || channels.empty())
        return nullptr;
    return DaxClient::instance()->getChannelByUid(QString::fromStdString(channels.front().get_channel_uid()));
}

// Reads the terminal into the tab; true when it shows its record.
inline bool load(FacePanelTab *tab, const char *name)
{
    TelvarChannel *channel = channelOf(name);
    if (!channel)
        return false;
    QSignalSpy loaded(tab, &FacePanelTab::loaded);
    tab->updateConfigParm(channel);
    return (!loaded.isEmpty() || loaded.wait(10000)) && loaded.first().first().toBool();
}

// The texts of the message boxes over the tab's window, which go.
inline QStringList takeMessages(QWidget *tab)
{
    QStringList shown;
    for (auto *box : tab->window()->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        shown << box->text();
        delete box;
    }
    return shown;
}

} // namespace FacePanelTest

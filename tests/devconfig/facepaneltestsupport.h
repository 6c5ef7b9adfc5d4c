#pragma once

// What the face-panel tab tests share: the demo's terminals by name, a tab
// loaded with one, the messages a tab showed, and the fixture of a test class
// (TabTests).

#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/facepanel/facepaneltab.h"
#include "dm/devicerecords.h"
#include "sim/simulator.h"
#include "tests/support/simfixture.h"
#include "tests/devconfig/listpick.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <QtTest/QSignalSpy>

#include <memory>

namespace FacePanelTest {

// The client's cached device of that name, or null.
inline const TelvarDevice *device(const char *name)
{
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name() == name)
            return SessionDevices::getDevicesById(d.get_id());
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
    if (!SessionDevices::getChannelsByDeviceId(d->get_id(), channels) || channels.empty())
        return nullptr;
    return SessionDevices::getChannelByUid(QString::fromStdString(channels.front().get_channel_uid()));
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

// The base of a face-panel tab test class: the demo simulator with the
// client signed in and a raw handle of its own, and the tabs a test made.
class TabTests : public QObject
{
protected:
    // From initTestCase(); false with the reason in error.
    bool startDemo(QString *error)
    {
        KelvaneTest::initTestEnvironment();
        m_fixture.reset(new SimFixture(QStringLiteral("demo")));
        m_handle = m_fixture->startSignedIn();
        *error = m_fixture->error();
        return m_handle > 0;
    }
    // From cleanup(): the tabs go, the file chooser asks again, no fault stays.
    void dropTabs()
    {
        qDeleteAll(m_tabs);
        m_tabs.clear();
        FileChooser::setHandler({});
        m_fixture->sim().clearFaults();
    }

    // A tab that goes at the end of the test.
    template<class Tab>
    Tab *make()
    {
        auto *tab = new Tab;
        m_tabs << tab;
        return tab;
    }
    const TelvarDevice *device(const char *name) const { return FacePanelTest::device(name); }
    TelvarChannel *channelOf(const char *name) const { return FacePanelTest::channelOf(name); }
    QStringList takeMessages(QWidget *tab) { return FacePanelTest::takeMessages(tab); }

    std::unique_ptr<SimFixture> m_fixture;
    int m_handle = 0;
    QList<QWidget *> m_tabs;
};

} // namespace FacePanelTest

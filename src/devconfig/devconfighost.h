#pragma once

// How the configuration area makes the host pages of the configuration kinds
// (provided through the service registry) and the pages of the channel tab
// host's tabs (DevConfigTabs): the interfaces are the page API's
// (shell/pageapi/devconfigtabs.h). A kind nobody provided, and a tab
// registered without its page, show an empty page of the same object name.

#include "shell/pageapi/devconfigtabs.h"

namespace devconfigregistry {

// The provided host of kind 1 to 4, or an empty one; objectName set either way.
DevConfigKindHost *createKindHost(int kind, const QString &objectName, QWidget *parent);
// The tab's page, or an empty one; the tab's page name set either way.
DevConfigTabPage *createTabPage(const DevConfigTab &tab, QWidget *parent);

// The provided firmware upgrade dialog of a device; null when none is.
QWidget *createUpgradeDialog(QWidget *parent, const TelvarDevice &device);
bool hasUpgradeDialog();

} // namespace devconfigregistry

namespace devconfig {

// Rules the tabs of the channel tab host share (DevConfigTab::shows): the
// channel's device is a recorder; the device is reached at an address of its
// own (its protocol is the devices' own, P2P or cloud, and it is no recorder).
bool onRecorder(const DevConfigTabContext &context);
bool hasOwnAddress(const DevConfigTabContext &context);

} // namespace devconfig

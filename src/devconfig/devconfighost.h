#pragma once

// How the configuration area makes the host pages of the configuration kinds
// and the tab pages of the channel tab host that other areas provide: the
// interfaces are the page API's (shell/pageapi/devconfigtabs.h), the
// factories are in the service registry. A kind or a tab page nobody
// provided shows an empty page of the same object name.

#include "shell/pageapi/devconfigtabs.h"

namespace devconfigregistry {

// The provided host of kind 1 to 4, or an empty one; objectName set either way.
DevConfigKindHost *createKindHost(int kind, const QString &objectName, QWidget *parent);
// The provided page, or an empty one; objectName set either way.
DevConfigTabPage *createTabPage(const QString &objectName, QWidget *parent);

// The provided firmware upgrade dialog of a device; null when none is.
QWidget *createUpgradeDialog(QWidget *parent, const TelvarDevice &device);
bool hasUpgradeDialog();

} // namespace devconfigregistry

#pragma once

// What the configuration area needs of a host page (one per configuration
// kind: 0 channel tabs, 1 recorders, 2 alarm hosts, 3 decoders, 4 access
// controllers) and of a tab page of the channel tab host, and the registry
// through which other areas hand theirs in. A kind or a tab page nobody
// registered shows an empty page of the same object name.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/clientrecords.h"

#include <functional>

class TelvarChannel;
class TelvarDevice;
class TelvarGetDeviceBaseParamResponseMessage;

class DevConfigKindHost : public BaseWidget
{
    Q_OBJECT
public:
    explicit DevConfigKindHost(QWidget *parent = nullptr);

    // A copy of the device's base parameters, after every answer, whatever
    // the kind shown.
    virtual void setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &param);
    // Whether the area offers its restore-defaults button for this host.
    virtual bool canRestoreFactory() const { return false; }

public Q_SLOTS:
    // The node the operator opened and the channel it stands for (for a
    // device node, its first channel; null for a device without channels).
    // The channel points into the client's cache: keep its id, not the pointer.
    virtual void treeItemDoubleClickedSlot(TelvarChannel *channel, Node node);
    virtual void applyChangeSlot(bool checked);
    // The area's copy-to and restore-default buttons.
    virtual void copyToClickedSlot(bool checked);
    virtual void slot_RestoreFactorySetting();

Q_SIGNALS:
    void hideOrShowDefaultConfigSignal(bool show);
    void hideOrShowApplyButton(bool enable);
};

// A page of the channel tab host that reads and writes itself.
class DevConfigTabPage : public BaseWidget
{
    Q_OBJECT
public:
    explicit DevConfigTabPage(QWidget *parent = nullptr);
    // The channel to show (points into the client's cache; keep its id).
    virtual void updateConfigParm(TelvarChannel *channel);
    // deviceId -99999: the page's own device.
    virtual void applyChange(int copyType, int deviceId);
};

namespace devconfigregistry {

using KindHostFactory = std::function<DevConfigKindHost *(QWidget *parent)>;
using TabPageFactory = std::function<DevConfigTabPage *(QWidget *parent)>;

// kind 1 to 4; a later registration replaces an earlier one.
void registerKindHost(int kind, KindHostFactory factory);
// objectName: the page widget's object name in the tab host
// ("ddnswidget", "DeviceIPParameterSettingsTabWidget", ...).
void registerTabPage(const QString &objectName, TabPageFactory factory);

// The firmware upgrade dialog of a device (modal, deleted on close). The
// area offers its upgrade button only while one is registered.
using UpgradeDialogFactory = std::function<QWidget *(QWidget *parent, const TelvarDevice &device)>;
void registerUpgradeDialog(UpgradeDialogFactory factory);
QWidget *createUpgradeDialog(QWidget *parent, const TelvarDevice &device);
bool hasUpgradeDialog();

// The registered host, or an empty one; objectName set either way.
DevConfigKindHost *createKindHost(int kind, const QString &objectName, QWidget *parent);
// The registered page, or an empty one; objectName set either way.
DevConfigTabPage *createTabPage(const QString &objectName, QWidget *parent);

} // namespace devconfigregistry

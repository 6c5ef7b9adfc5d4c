#pragma once

// What the device-configuration page (src/devconfig) hosts from other areas,
// through the service registry (serviceregistry.h), so that those pages live
// in their own areas and the configuration area depends on none of them:
//
// - DevConfigKindHost: the host page of one configuration kind (1 recorders,
//   2 alarm hosts, 3 decoders, 4 access controllers), provided under
//   DevConfigKindHost::serviceName(kind);
// - DevConfigTabPage: a page of the channel tab host (kind 0), provided
//   under its object name; DevConfigDdnsPage ("ddnswidget") and
//   DevConfigMultiObjectPage ("faceDetectionParamWidget") are the two the
//   host reads and writes itself, driving them through their operations;
// - DeviceUpgradeDialog: the firmware upgrade dialog of a device (modal,
//   deleted on close); the upgrade button shows only while one is provided.
//
//   ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
//           QStringLiteral("infraredThermalConfigWidget"), [](QWidget *parent) { return new ThermalTab(parent); });
//
// A kind or a tab page nobody provides shows an empty page of the same
// object name.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/clientrecords.h"
#include "dm/deviceparamrecords.h"

#include <functional>

class ConfigVideoWin;
class TelvarChannel;
class TelvarDevice;
class TelvarGetDDNSProviderResponseMessage;
class TelvarGetDDNSResponseMessage;
class TelvarGetDeviceBaseParamResponseMessage;

class DevConfigKindHost : public BaseWidget
{
    Q_OBJECT
public:
    using Factory = std::function<DevConfigKindHost *(QWidget *parent)>;
    // The name a host is provided under: its configuration kind, 1 to 4.
    static QString serviceName(int kind) { return QString::number(kind); }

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

// A page of the channel tab host that reads and writes itself. It is
// provided under the object name of its place in the host's tab bar
// ("ddnswidget", "DeviceIPParameterSettingsTabWidget",
// "infraredThermalConfigWidget", ...); the host offers that tab for the
// device kinds it belongs to.
class DevConfigTabPage : public BaseWidget
{
    Q_OBJECT
public:
    using Factory = std::function<DevConfigTabPage *(QWidget *parent)>;

    explicit DevConfigTabPage(QWidget *parent = nullptr);
    // The channel to show (points into the client's cache; keep its id).
    virtual void updateConfigParm(TelvarChannel *channel);
    // deviceId -99999: the page's own device.
    virtual void applyChange(int copyType, int deviceId);

    // What one applyChange came to, for the host's copy summary: Written
    // when the device took it, Sent when the write left and applied() will
    // tell its answer (once, for that device), Skipped when the page cannot
    // write that target, Refused when it sent nothing for it (its form
    // refused, no device read, an upload not done).
    enum class ApplyOutcome { Written, Skipped, Refused, Sent };
    // applyChange with its outcome; a page that reports none wrote.
    ApplyOutcome applyTo(int copyType, int deviceId);
    // The host's stop step, when the channel or the tab changes: a page with
    // video of its own stops it.
    virtual void stopVideo() {}
    // The host moved or resized: a page puts its drawing overlay back.
    virtual void moveTransparentRect() {}

Q_SIGNALS:
    // A message for the host to show: error 0 a success, else a failure.
    void showMessageInfo(const QString &text, const int &error);
    // The answer to a write whose applyChange was Sent: ok when the device
    // took it.
    void applied(bool ok, int deviceId);

protected:
    // Called from applyChange when it did not write.
    void reportApplyOutcome(ApplyOutcome outcome) { m_applyOutcome = outcome; }

private:
    ApplyOutcome m_applyOutcome = ApplyOutcome::Written;
};

class DevConfigDdnsPage : public DevConfigTabPage
{
    Q_OBJECT
public:
    using DevConfigTabPage::DevConfigTabPage;

    virtual void clearParam() = 0;
    virtual bool isDDNSEnabled() const = 0;
    // The form's host, user and password pass the checks and a provider
    // and network card are chosen.
    virtual bool verifyParam() const = 0;
    virtual void getDDNSParam(TelvarDDNSParam &out) const = 0;
    // The reference record that isParamChanged and restoreParam use.
    virtual void setOriginalParam(const TelvarDDNSParam &param) = 0;
    virtual bool isParamChanged() const = 0;
    virtual void restoreParam() = 0;
    // Fills the form from the device's answer and makes it the reference.
    virtual void setDDNSParam(const TelvarGetDDNSResponseMessage *answer) = 0;
    virtual void setDDNSProviderList(const TelvarGetDDNSProviderResponseMessage *answer) = 0;

Q_SIGNALS:
    void testDDNS();
};

class DevConfigMultiObjectPage : public DevConfigTabPage
{
    Q_OBJECT
public:
    using DevConfigTabPage::DevConfigTabPage;

    virtual void clearForm() = 0;
    // 14 for a device of type 14, else the channel's type id.
    virtual void setAbility(int kind) = 0;
    // The host's video window the areas are drawn on (not owned).
    virtual void setVideoWin(ConfigVideoWin *video) = 0;
    virtual void setSnapshotModes(const ST_AIMultilObjectAbility &ability) = 0;
    virtual void setParam(const ST_AIMultilObjectParam &param) = 0;
    // Starts from the kept record; -1 when no detection area is drawn.
    virtual int getParam(ST_AIMultilObjectParam &out) const = 0;
    // Makes the record the kept one (the host: after the device took it).
    virtual void getOriginalParam(const ST_AIMultilObjectParam &param) = 0;
    virtual bool verifyParam() const = 0;
};

// The firmware upgrade dialog of a device: a service without an interface
// of its own, made as a plain dialog.
struct DeviceUpgradeDialog
{
    using Factory = std::function<QWidget *(QWidget *parent, const TelvarDevice &device)>;
};

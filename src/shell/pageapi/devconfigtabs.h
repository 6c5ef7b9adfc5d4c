#pragma once

// What the device-configuration page (src/devconfig) hosts from other areas,
// so that those pages live in their own areas and the configuration area
// depends on none of them:
//
// - DevConfigKindHost: the host page of one configuration kind (1 recorders,
//   2 alarm hosts, 3 decoders, 4 access controllers), provided through the
//   service registry (serviceregistry.h) under DevConfigKindHost::serviceName(kind);
// - DevConfigTab: a tab of the channel tab host (kind 0), registered with
//   DevConfigTabs by the folder that provides it, from its register<Area>Pages:
//
//   DevConfigTabs::instance().add({8, QStringLiteral("InfraredThermalConfigTab"),
//                                  QStringLiteral("infraredThermalConfigWidget"), "TK_InfraredThermal", false,
//                                  [](QWidget *parent) { return new ThermalTab(parent); }, notOnRecorders});
//
//   which kinds of device show it is the device-type table's (dm/devicetypetable.h:
//   the kind's tab sets name the tab); DevConfigDdnsPage ("ddnswidget") and
//   DevConfigMultiObjectPage ("faceDetectionParamWidget") are the two pages
//   the host reads and writes itself, driving them through their operations;
// - DeviceUpgradeDialog: the firmware upgrade dialog of a device (modal,
//   deleted on close); the upgrade button shows only while one is provided.
//
// A kind nobody provides, and a tab registered without its page, show an
// empty page of the same object name.

#include "clientlib/widgets/basewidget.h"
#include "dm/deviceparamrecords.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <vector>

class ConfigVideoWin;
struct NODE; // clientlib/widgets/treenode.h
using Node = NODE;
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

// A page of the channel tab host that reads and writes itself, made by its
// tab's factory (DevConfigTab) with the page's object name
// ("DeviceIPParameterSettingsTabWidget", "infraredThermalConfigWidget", ...).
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

// What a tab's rule sees of the node the channel tab host opened.
struct DevConfigTabContext
{
    int deviceType = 0; // as the device reports it (its base parameters)
    int subType = 0;
    bool faceDetect = false;
    const TelvarDevice *device = nullptr;   // the cached device; may be null
    const TelvarChannel *channel = nullptr; // the node's channel; may be null
};

// A tab of the channel tab host, as the folder that provides it registers it.
struct DevConfigTab
{
    // Its place among the host's tabs: the order they are built in, the
    // order of the save prompts, the copy type; unique.
    int key = -1;
    // The tab's object name, by which the device-type table's tab sets name it.
    QString name;
    // The object name of the page inside the tab.
    QString pageName;
    const char *titleKey = "";
    // The page writes other devices too (DevConfigTabPage::applyTo): the
    // host's copy-to button copies the tab.
    bool copyable = false;
    // The page; null: the host lays the tab out itself, or the page is not
    // part of this version (then the tab says so).
    DevConfigTabPage::Factory factory;
    // Whether a channel shows the tab where its kind's tab set names it;
    // null: always. A device node shows its set as listed.
    std::function<bool(const DevConfigTabContext &)> shows;
    // A rule the device answers: sends its question through ClientRequest
    // with context as the request's context and returns the ticket (0: none
    // sent, the tab stays out); done(shown) runs with the answer, a failed
    // question counting as no, and never once the host cancelled the ticket.
    std::function<quint64(QObject *context, const DevConfigTabContext &, std::function<void(bool)> done)> askShows;
};

// The tabs of the channel tab host; the host builds one per tab, by key.
// Filled at start-up; GUI thread only.
class DevConfigTabs
{
public:
    static DevConfigTabs &instance();

    // Adds the tab, or replaces the one of its name; a key that another tab
    // holds is refused (false, logged).
    bool add(DevConfigTab tab);
    // The page of the tab whose page has this object name (null: not part
    // of this version); false when no tab has it.
    bool providePage(const QString &pageName, DevConfigTabPage::Factory factory);
    // Null for a name no tab has.
    const DevConfigTab *find(const QString &name) const;
    // Every tab, by key.
    std::vector<DevConfigTab> tabs() const;
    void clear() { m_tabs.clear(); } // tests

private:
    DevConfigTabs() = default;

    std::map<int, DevConfigTab> m_tabs; // by key
};

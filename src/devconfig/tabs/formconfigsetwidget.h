#pragma once

// The channel tab host (configuration kind 0): one tab per tab registered
// with DevConfigTabs (shell/pageapi/devconfigtabs.h), for one camera channel
// or device; the tabs shown are the set the device-type table gives for the
// device's type, sub-type and node (dm/devicetypetable.h), less those whose
// own rule leaves them out; the query of the current tab with its chains of
// asynchronous requests. The host's own tabs are laid out, read, kept and
// written by the hosts of their kinds (encoding, picture, OSD, motion,
// DDNS, face detection, the network cards: channeltabsite.h), which reach
// the host through ChannelTabSite; the face algorithm and maintenance tabs
// are pages the host lays out, and the pages of other tabs read themselves.
// The host hands out its kinds' hosts, which keep what they read.
//
// It keeps the ids of the chosen channel and device, never pointers into
// the client's cache: a refresh or a pushed change reloads those lists.

#include "devconfig/devconfighost.h"
#include "devconfig/tabs/channeltabsite.h"

#include "clientlib/widgets/treenode.h"
#include "dm/deviceparamrecords.h"
#include "message/deviceparammessages.h"
#include "message/sensormessages.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class ChannelTabBar;
class ChannelTabCopy;
class ConfigVideoWin;
class DdnsTabHost;
class EncodingTabHost;
class FaceDetectionTabHost;
class MotionTabHost;
class NetworkTabHost;
class OsdTabHost;
class PictureTabHost;
class QTabWidget;
class TelvarChannel;
class TelvarDevice;
class ZNCopyToDialog;
class ZNMessageDialog;

class FormConfigSetWidget : public DevConfigKindHost, private ChannelTabSite
{
    Q_OBJECT
public:
    explicit FormConfigSetWidget(QWidget *parent = nullptr);
    ~FormConfigSetWidget() override;

    // The host's own tabs (encoding, picture, OSD, motion, the network cards,
    // the face algorithm, maintenance), laid out and read by the host.
    static void registerOwnTabs(DevConfigTabs &tabs);

    void setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &param) override;
    void setCurrentTabByName(const QString &objectName);
    // Lays the drawing overlays of the visible video windows over the video
    // again (the window moved or resized).
    void moveTransparentRect();
    void setSystemMaintenanceDevice(TelvarChannel *channel);
    void clearVideoCodeForms();
    // Whether answered tabs play their channel beside the parameters (on by
    // default; a page that only reads parameters may turn it off).
    void setPreviewsShown(bool shown) { m_previewsShown = shown; }
    // Whether any tab copies itself to other devices.
    bool canCopyTo() const;
    bool canRestoreFactory() const override;

    // What a copy to one target came to, and a tab's part in the host's
    // buttons and prompts (channeltabsite.h).
    using CopyOutcome = ChannelCopyOutcome;
    using TabHooks = ChannelTabHooks;
    // key: the tab's DevConfigTab::key. Replaces the tab's earlier hooks.
    void setTabHooks(int key, TabHooks hooks);
    const TabHooks *tabHooks(int key) const;
    // The tab key of the current page; -1 without one.
    int currentTabKey() const override;
    ZNCopyToDialog *copyDialog() const;
    // The object names of the tabs, by key.
    const QStringList &tabNames() const;
    // The key of a tab; -1 for a name no tab has.
    int keyOf(const QString &name) const override;
    QTabWidget *tabWidget() const { return m_tabs; }
    // Object names of the tabs in the bar, left to right.
    QStringList barNames() const;
    // The ticket of the latest read (0 before the first).
    quint64 asyncHandle() const { return m_asyncHandle; }
    // Why the current tab cannot be filled (shown on it, Apply off); empty
    // while it can.
    QString currentTabUnavailable() const;

    // The hosts of the tab kinds (channeltabsite.h): the answers of the
    // host's own chains, the pages that show them and their video panes.
    EncodingTabHost *encodingHost() const { return m_encoding; }
    PictureTabHost *pictureHost() const { return m_picture; }
    OsdTabHost *osdHost() const { return m_osd; }
    MotionTabHost *motionHost() const { return m_motion; }
    DdnsTabHost *ddnsHost() const { return m_ddns; }
    FaceDetectionTabHost *faceHost() const { return m_face; }
    NetworkTabHost *networkHost() const { return m_network; }

public Q_SLOTS:
    void treeItemDoubleClickedSlot(TelvarChannel *channel, Node node) override;
    // Writes the current tab by its hooks or its registered page; a tab
    // with neither leaves the apply button disabled.
    void applyChangeSlot(bool checked) override;
    void copyToClickedSlot(bool checked) override;
    void slot_RestoreFactorySetting() override;
    // Writes the current tab to each device in order, then sums the copy up
    // in one message once every write sent has been answered: the targets
    // skipped, each refused one with its reason, or the success.
    void slot_saveCopyTo(int copyType, QList<int> deviceIds);
    // A tab page's answer to a write (its own Apply's or a copy's).
    void slot_copyAnswered(bool ok, int deviceId);
    // Why a copy target refused, told before its answer (slot_copyAnswered).
    void copyRefusedBecause(int deviceId, const QString &reason) override;
    void tabChangeSlot(int index);
    void slot_TabChanged(int index);
    // The motion tab's cells drawn, cleared.
    void slot_ClearMoveDetectionArea(bool);
    void slot_showMessageInfo(const QString &text, const int &error);
    // The picture tab's factory restore, confirmed.
    void slot_ConfirmedRestoreFactory();

protected:
    void initForm() override;
    void retranslateUi() override;

private:
    // What the kinds' hosts ask of this one (channeltabsite.h).
    QWidget *siteWidget() override { return this; }
    int channelId() const override { return m_channelId; }
    const std::string &channelUid() const override { return m_channelUid; }
    const TelvarGetDeviceBaseParamResponseMessage &baseParam() const override { return m_baseParam; }
    void showDefaultButton(bool shown) override;
    void copyAnswered(bool ok, int deviceId) override { slot_copyAnswered(ok, deviceId); }
    void askWithDialog(ZNMessageDialog *dialog, const char *titleKey, const char *textKey,
                       std::function<void()> confirmed, std::function<void()> cancelled) override;
    // The save prompts after a tab change, in tab-key order: at most one opens.
    void askSaveLeftEdits();
    bool currentTabCanApply() const;
    // A tab that the device cannot fill says why on the tab until it is read
    // again; Apply stays off meanwhile. An empty reason clears it.
    void setTabUnavailable(QWidget *tab, const QString &reason);
    // The tab holds only the stand-in of a page no area provides.
    static bool tabPageMissing(const QWidget *tab);
    // The hooks of the host's own tabs (formconfigsettabs.cpp).
    void installOwnTabHooks();
    void installCopyHooks();
    void logWrite(int type, const std::string &channelUid) override;
    void writeSent() override;
    void writeAnswered() override;
    // What the host does for one of its own tabs, by tab name
    // (channeltabsite.h); the bar keeps them.
    using TabParts = ChannelTabParts;
    // The host's own tabs' parts (formconfigsettabs.cpp).
    void installOwnTabParts();
    // Connects a tab page's messages and write answers to the host.
    DevConfigTabPage *adoptPage(DevConfigTabPage *page);
    void buildForm();
    void selectTabsForNode(const NODE &node);
    void queryCurrentTab(TelvarChannel *channel);
    void sendAsync(TelvarRequestMessage &request) override;
    void handleAsyncResponse(int code, TelvarResponseMessage *response);
    void dispatch(TelvarResponseMessage *response);
    void startPreview(ConfigVideoWin *video, std::function<void()> stretch) override;
    TelvarChannel *channel() const override;
    TelvarDevice *device() const override;
    DevConfigTabPage *tabPage(const QString &objectName) const;
    // The registered page of the current tab; null while it has none.
    DevConfigTabPage *currentPage() const;
    void showMessage(const QString &text, int type) override;

    QTabWidget *m_tabs = nullptr;
    // Which tabs are in the bar, their pages and titles.
    ChannelTabBar *m_bar = nullptr;
    bool m_initialised = false;
    bool m_previewsShown = true;
    // The chosen channel and its device, by id (-99999: none).
    int m_channelId = -99999;
    int m_deviceId = -99999;
    std::string m_channelUid;
    NODE m_node;
    // The latest read, and the one still waiting for its answer.
    quint64 m_asyncHandle = 0;
    quint64 m_asyncWaiting = 0;
    // Writes of the host's own tabs not answered yet.
    int m_writesPending = 0;
    // Per tab key: why the tab could not be filled at its last reading.
    QMap<int, QString> m_unavailable;
    TelvarGetDeviceBaseParamResponseMessage m_baseParam;
    QMap<int, TabHooks> m_hooks;
    // The copy to other devices and its summary.
    ChannelTabCopy *m_copy = nullptr;
    // The hosts of the tab kinds, which take the answers of their reads.
    EncodingTabHost *m_encoding = nullptr;
    PictureTabHost *m_picture = nullptr;
    OsdTabHost *m_osd = nullptr;
    MotionTabHost *m_motion = nullptr;
    DdnsTabHost *m_ddns = nullptr;
    FaceDetectionTabHost *m_face = nullptr;
    NetworkTabHost *m_network = nullptr;
    std::vector<ChannelTabKind *> m_kinds;
};

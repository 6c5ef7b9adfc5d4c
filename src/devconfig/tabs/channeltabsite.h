#pragma once

// What the channel tab host (FormConfigSetWidget) and the hosts of its tab
// kinds share. A kind's host (encoding, picture, OSD, motion, DDNS, face
// detection, network cards) lays out its tabs, reads them, keeps their
// answers and writes them; it reaches the channel tab host only through
// ChannelTabSite: the channel shown, the read chain (only the latest
// read's answer counts), the writes' count that keeps Apply off, messages,
// the reused confirmation dialogs and the preview panes.

#include "devconfig/devconfighost.h"
#include "dm/devicerecords.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <string>
#include <vector>

class ConfigVideoWin;
class QWidget;
class TelvarGetDeviceBaseParamResponseMessage;
class TelvarRequestMessage;
class TelvarResponseMessage;
class ZNMessageDialog;

// What a copy to one target came to, for the summary after the copies;
// Sent: the page tells the device's answer later (DevConfigTabPage::applied).
enum class ChannelCopyOutcome { Written, Skipped, Refused, Sent };

// One tab's part in the host's buttons and prompts, by tab key. A tab
// without an apply hook applies through its registered page
// (applyChange(0, -99999)); the other hooks default to nothing.
struct ChannelTabHooks
{
    // The apply button while the tab is current.
    std::function<void()> apply;
    // After every tab change: asks whether to keep edits left on the tab;
    // true when it found some (then no later tab asks).
    std::function<bool()> askSave;
    // Writes the tab to another device (copy type, device id).
    std::function<ChannelCopyOutcome(int, int)> copyTo;
    // The area's restore-default button while the tab is current.
    std::function<void()> restoreFactory;
};

// What the host does for one of its own tabs, by tab name: lays it out
// (with the tab's registered page where it holds one), reads it when it
// becomes current, titles it, sets it up when a node's set shows it,
// cleans up when another tab becomes current; and whether the tab stays
// out of the bar until a node's set shows it.
struct ChannelTabParts
{
    std::function<void(QWidget *tab, const DevConfigTab &def)> build;
    std::function<void(TelvarChannel *)> read;
    std::function<QString()> titleKey;
    std::function<void(const DevConfigTabContext &)> chosen;
    std::function<void()> left;
    bool startsHidden = false;
};

class ChannelTabSite
{
public:
    // The host widget: the parent of dialogs, the context of requests.
    virtual QWidget *siteWidget() = 0;
    // The channel and device shown, looked up by id at each call (a
    // refresh replaces the cache's records); null before a node opened.
    virtual TelvarChannel *channel() const = 0;
    virtual TelvarDevice *device() const = 0;
    virtual int channelId() const = 0;
    virtual const std::string &channelUid() const = 0;
    virtual const TelvarGetDeviceBaseParamResponseMessage &baseParam() const = 0;
    virtual int currentTabKey() const = 0;
    virtual int keyOf(const QString &tabName) const = 0;
    // Sends a read of the current tab; its answer comes back to the kind
    // hosts' answer(), unless a later read replaced it.
    virtual void sendAsync(TelvarRequestMessage &request) = 0;
    // A write of a kind's tab left / was answered (Apply off while any is
    // on its way).
    virtual void writeSent() = 0;
    virtual void writeAnswered() = 0;
    virtual void showMessage(const QString &text, int type) = 0;
    // Opens a reused confirmation dialog with only this answer's two
    // actions connected (a dialog never calls two slots for one answer).
    virtual void askWithDialog(ZNMessageDialog *dialog, const char *titleKey, const char *textKey,
                               std::function<void()> confirmed, std::function<void()> cancelled) = 0;
    // Plays the channel in a tab's pane and stretches the picture once the
    // stream had time to open (nothing when previews are off).
    virtual void startPreview(ConfigVideoWin *video, std::function<void()> stretch) = 0;
    // Logs a successful write of the channel (operation log).
    virtual void logWrite(int type, const std::string &channelUid) = 0;
    // The restore-default button of the area.
    virtual void showDefaultButton(bool shown) = 0;
    // A copy target refused (the reason goes into the copy summary) or
    // answered.
    virtual void copyRefusedBecause(int deviceId, const QString &reason) = 0;
    virtual void copyAnswered(bool ok, int deviceId) = 0;

protected:
    ~ChannelTabSite() = default;
};

// The host of one kind of the channel tab host's own tabs. It installs its
// parts and hooks by tab name, and takes the answers of its reads.
class ChannelTabKind : public QObject
{
public:
    ChannelTabKind(ChannelTabSite &site, QObject *parent) : QObject(parent), m_site(site) {}

    // The kind's tabs, by name, with their parts and hooks.
    struct Tab
    {
        QString name;
        ChannelTabParts parts;
        ChannelTabHooks hooks;
    };
    virtual std::vector<Tab> tabs() = 0;
    // After every tab was built: connections between the kind's widgets.
    virtual void built() {}
    virtual void retranslate() {}
    // A read of the current tab begins: the panes stop playing.
    virtual void stopPreviews() {}
    // The window moved or resized: drawing overlays follow their video.
    virtual void moveOverlays() {}
    // The answer of a read; false when it is not the kind's.
    virtual bool answer(TelvarResponseMessage *response) = 0;

protected:
    ChannelTabSite &site() const { return m_site; }

private:
    ChannelTabSite &m_site;
};

namespace channeltab {

// The common target of a channel's request: the device's server, the
// channel, the device; false without channel or device.
template<class Req>
bool fillTarget(Req &request, const TelvarChannel *channel, const TelvarDevice *device, const char *cmd)
{
    if (!channel || !device)
        return false;
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.setChannelUID(channel->get_channel_uid());
    request.device_id = device->get_id();
    if (cmd)
        request.setCmd(cmd);
    return true;
}

} // namespace channeltab

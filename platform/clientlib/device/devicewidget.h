#pragma once

// The live views' device tree: the user's organisations, devices and
// channels (the live view's; the face-recognition live view's through
// AIDeviceWidget, which shows other devices). A double click on a channel opens it in the selected window;
// the menu opens or closes every channel below a node and switches a
// channel between main and sub stream. Nodes can be dragged onto the
// player's windows. Follows device notices.

#include "clientlib/widgets/pagerequest.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QVector>

#include <functional>
#include <QtWidgets/QWidget>

class QLineEdit;
class QMenu;
class QPoint;
class ZNTreeView;
struct NODE; // clientlib/widgets/treenode.h

class DeviceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceWidget(QWidget *parent = nullptr);

    // Show type 11: thermal cameras and recorders with thermal channels;
    // channel filter 5: the channels that measure temperature.
    static constexpr int kThermalDevices = 11;
    static constexpr int kThermalChannels = 5;

    // Tests: runs a menu in place of QMenu::exec (the menu, where it opens).
    static inline std::function<void(QMenu *, const QPoint &)> menuRunner;

    ZNTreeView *treeView() const { return m_tree; }
    // Which devices (DeviceTreeNodes::filtDeviceByShowType; 14 by default, 15 the
    // decoders) and channels (filtChannelByShowType; 8 by default, 1 the
    // same, 6 the decoders' outlets) the tree shows; the tree is built again.
    void setShowDevicesType(int showType);
    void setChannelFilterType(int filterType);
    int showDevicesType() const { return m_showType; }
    // false: a tree to choose from only (the access pages'): no menu, no
    // drag, no play on a double click, one node selected at a time.
    void setPlayActions(bool enabled);
    // Shows or hides the search line above the tree.
    void showSearchEdit(bool show);
    // The playable channels at or below the node of that uid, in tree order.
    QVector<int> channelsBelow(const QString &uid) const;
    // Every node of the tree, in tree order.
    QVector<NODE> getDevicesNodes() const;
    // What the device configuration page is opened with for a node: "devId"
    // (the device id), "type" ("device", "devices" for a device of several
    // channels, "channel" for a recorder's channel), and for a channel or a
    // camera its "channelId" (the channel id), for a channel the node's uid
    // as "codeId".
    static ParamMap devConfigParams(const NODE &node);

Q_SIGNALS:
    void startPlay(const QVector<int> &channelIds);
    void stopPlay(const QVector<int> &channelIds);
    void doubleClickedPlay(const int &channelId);
    // stream: 1 main, 2 sub.
    void changeStream(const int &streamId, const int &channelId);
    // The menu's "device configuration" entry, offered while this signal has
    // a receiver: open page id (the device configuration page) with the
    // node's parameters (devConfigParams).
    void clickDevConfig(const int &id, ParamMap params);
    // The operator asks for a decoder outlet's output settings (the outlet's channel id).
    void sig_decoderConfigTriggered(int channelId);
    // The operator starts dragging nodes out of the tree.
    void dragStarted();

public Q_SLOTS:
    // The player selected the window of that channel: its node is selected.
    void slot_winSelected(const QString &channelUid);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // A subclass's entries of a channel's or device's menu, before it runs:
    // the node's device type (-1 unknown), its text and its channel (the
    // device's only channel for a device node; 0 none).
    virtual void extendMenu(QMenu &menu, int deviceType, const QString &nodeText, int channelId);
    void changeEvent(QEvent *event) override;

private:
    void loadTree();
    void onDoubleClicked(const NODE &node);
    void onDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    QVector<NODE> nodesOf(const std::vector<TelvarDevice> &devices) const;

    int m_showType = 14;
    int m_channelFilter = 8;
    bool m_playActions = true;

    QLineEdit *m_search = nullptr;
    ZNTreeView *m_tree = nullptr;
};

/*
 * Shows organisations, devices and channels in a searchable tree and turns clicks and menu choices
 * into signals; playing and configuring are left to the receivers. loadTree builds the tree from
 * the session's caches under the current show type and channel filter, and device notices then
 * change single nodes through the same nodesOf. Double clicks and the menu both use channelsBelow
 * to turn a node into channel ids. m_playActions switches these actions, dragging and multiple
 * selection together.
 */
#include "clientlib/device/devicewidget.h"

#include "clientlib/widgets/cachedicon.h"
#include "clientlib/widgets/treenode.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/thermal/thermalchannels.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/pageids.h"

#include <algorithm>
#include "clientlib/device/devicetreeupkeep.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaMethod>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QIcon>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kMainStream = 1;
constexpr int kSubStream = 2;

// Walks depth first, a node before its children, which gives the ids in tree order. A camera node
// adds its own id, since it stands for its channel; a recorder adds nothing itself but its
// channels do.
void collectChannels(const QStandardItem *item, QVector<int> &out)
{
    const NODE node = item->data(ZNTreeView::NodeRole).value<NODE>();
    if (DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount))
        out.append(node.id);
    for (int r = 0; r < item->rowCount(); ++r)
        collectChannels(item->child(r), out);
}

} // namespace

DeviceWidget::DeviceWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("lineEditSearch"));
    m_search->setClearButtonEnabled(true);
    m_search->hide();
    m_tree = new ZNTreeView(this);
    // Rows as wide as the tree: a name too long for it ends in an ellipsis
    // (its tool tip tells it whole) rather than every row, with its icon,
    // scrolling sideways past the side column.
    m_tree->setNamesFitWidth(true);
    m_tree->setObjectName(QStringLiteral("treeView"));
    layout->addWidget(m_search);
    layout->addWidget(m_tree);

    // Each device node shows its kind and whether it is online, read from
    // the caches when drawn; a device notice updates the node, which draws
    // it again.
    m_tree->setDecorationSource([](const NODE &node) {
        const QString path = DeviceTreeNodes::nodeIconPath(node);
        return path.isEmpty() ? QIcon() : cachedIcon(path);
    });
    // Filters on every change of the text, including the clear button and the clear() in
    // showSearchEdit.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) { filterTreeByName(m_tree, text); });
    connect(m_tree, &ZNTreeView::treeItemDoubleClicked, this, &DeviceWidget::onDoubleClicked);
    // Told by the tree itself: a drag's QDrag, seen as the tree's new child,
    // is not yet a QDrag when the tree hears of it.
    connect(m_tree, &ZNTreeView::dragStarting, this, &DeviceWidget::dragStarted);
    // Connected before the first build. The receiver is this widget, so Qt drops the connection
    // when the widget is destroyed.
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &DeviceWidget::onDeviceInfoChanged);
    // The first build uses the member defaults, show type 14 and channel filter 8; the setters
    // build the tree again when a value differs.
    loadTree();
}

// Shared by the full build and by single device notices, so both apply the same channel filter and
// the same privilege.
QVector<NODE> DeviceWidget::nodesOf(const std::vector<TelvarDevice> &devices) const
{
    // Filter 1 (the face-recognition live view's) keeps what 8 keeps: the
    // channels that give video; 5 the channels that measure temperature.
    const auto channels = m_channelFilter == kThermalChannels
            ? ThermalChannels::getCurUserThermalChannels()
            : DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(),
                                                     m_channelFilter == 1 ? 8 : m_channelFilter);
    QVector<NODE> nodes;
    // Privilege 1 is live view: channels the user may not view are dropped, and a device left with
    // no channel gets no node.
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, channels, 1, false, 0);
    return nodes;
}

void DeviceWidget::loadTree()
{
    // Emptied first because the nodes are appended below. Organisations go in before the devices,
    // whose uids begin with an organisation's code.
    m_tree->clearItemData();
    DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
    // A copy of the list, so erasing from it leaves the session's own devices alone.
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    if (m_showType == kThermalDevices) {
        // Thermal cameras and the recorders that carry thermal channels.
        const auto thermal = ThermalChannels::getCurUserThermalChannels();
        // The thermal channels are keyed by device id: with keys 3 and 9, devices 3, 5 and 9
        // shrink to 3 and 9. filtDeviceByShowType has no case for this show type and would keep
        // every device.
        devices.erase(std::remove_if(devices.begin(), devices.end(),
                                     [&](const TelvarDevice &d) { return !thermal.count(d.get_id()); }),
                      devices.end());
    } else {
        DeviceTreeNodes::filtDeviceByShowType(devices, m_showType);
    }
    const QVector<NODE> nodes = nodesOf(devices);
    if (!nodes.isEmpty())
        m_tree->appendItemData(nodes, true);
    m_tree->expandAll();
    // The flags are set again from the stored value, so a rebuild keeps what setPlayActions chose.
    m_tree->setDropFlag(m_playActions);
    m_tree->setSelectedRowsFlag(m_playActions);
}

void DeviceWidget::setPlayActions(bool enabled)
{
    m_playActions = enabled;
    m_tree->setDropFlag(enabled);
    m_tree->setSelectedRowsFlag(enabled);
}

void DeviceWidget::setShowDevicesType(int showType)
{
    // An unchanged type returns early, which spares a rebuild that would expand every branch and
    // replace all nodes.
    if (showType == m_showType)
        return;
    m_showType = showType;
    loadTree();
}

void DeviceWidget::setChannelFilterType(int filterType)
{
    if (filterType == m_channelFilter)
        return;
    m_channelFilter = filterType;
    loadTree();
}

void DeviceWidget::showSearchEdit(bool show)
{
    m_search->setVisible(show);
    // Clearing the text ends the filter through textChanged; otherwise a hidden search line would
    // go on hiding nodes.
    if (!show)
        m_search->clear();
}

QVector<int> DeviceWidget::channelsBelow(const QString &uid) const
{
    QVector<int> out;
    const QModelIndex index = m_tree->indexOfUid(uid);
    // itemFromIndex gives null for an invalid index, so a uid without a node yields an empty list.
    if (const QStandardItem *item = m_tree->itemModel()->itemFromIndex(index))
        collectChannels(item, out);
    return out;
}

void DeviceWidget::onDoubleClicked(const NODE &node)
{
    if (!m_playActions)
        return;
    // A playable node sends its single id as doubleClickedPlay, while an organisation or recorder
    // sends all channels below it as startPlay. A node without any sends nothing.
    if (DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount)) {
        Q_EMIT doubleClickedPlay(node.id);
        return;
    }
    const QVector<int> channels = channelsBelow(node.uid);
    if (!channels.isEmpty())
        Q_EMIT startPlay(channels);
}

void DeviceWidget::slot_winSelected(const QString &channelUid)
{
    selectChannelNode(m_tree, channelUid);
}

void DeviceWidget::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_playActions)
        return;
    NODE node;
    // Goes through global coordinates because the event's own position is relative to this widget,
    // and the tree starts lower when the search line is shown. A click beside the nodes opens no
    // menu.
    if (!m_tree->getNodeAt(m_tree->mapFromGlobal(event->globalPos()), node))
        return;
    // A decoder's outlet offers its output settings.
    if (node.type == NodeTypeChannel && node.object
        && DeviceTypes::isDecoderChannel(static_cast<const TelvarChannel *>(node.object)->get_channel_type_id())) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("deviceTreeMenu"));
        // The id is copied for the action: node.object points into the caches and may stop being
        // valid while the menu is open.
        const int channel = node.id;
        menu.addAction(AppLanguageTr::translate("TK_OutputSettings"), this,
                       [this, channel] { Q_EMIT sig_decoderConfigTriggered(channel); });
        menu.exec(event->globalPos());
        return;
    }
    // Taken once, when the menu opens; Play and Close both act on this copy. For a channel or
    // camera it holds just the node's own id.
    const QVector<int> channels = channelsBelow(node.uid);
    // A device or channel opens its configuration page for a user who may
    // see that page, where the tree's owner takes the request.
    const bool configurable = node.type != NodeTypeUnknown && node.type != NodeTypeOrganisation
            && isSignalConnected(QMetaMethod::fromSignal(&DeviceWidget::clickDevConfig))
            && ClientSession::hasMenuPrivilege(FunctionDeviceConfig);
    // With nothing to play and no configuration entry there is no menu at all, and extendMenu is
    // not called either.
    if (channels.isEmpty() && !configurable)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("deviceTreeMenu"));
    if (!channels.isEmpty()) {
        menu.addAction(AppLanguageTr::translate("TK_Play"), this, [this, channels] { Q_EMIT startPlay(channels); });
        menu.addAction(AppLanguageTr::translate("TK_Close"), this, [this, channels] { Q_EMIT stopPlay(channels); });
    }
    // Switching streams concerns one channel, so these entries are left out for organisations and
    // recorders.
    if (DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount)) {
        const int channel = node.id;
        menu.addSeparator();
        menu.addAction(AppLanguageTr::translate("TK_MainStream"), this,
                       [this, channel] { Q_EMIT changeStream(kMainStream, channel); });
        menu.addAction(AppLanguageTr::translate("TK_SubStream"), this,
                       [this, channel] { Q_EMIT changeStream(kSubStream, channel); });
    }
    // Values for extendMenu: -1 and 0 stand for "unknown" and "none", and remain when neither
    // branch below finds more.
    int deviceType = -1;
    int channelId = 0;
    if (DeviceTreeNodes::isSignalChannelDvice(node.type)) {
        channelId = node.id;
        // The node's id is a channel id here, so the device type is reached through the channel's
        // record; if either record is not cached, the type stays -1.
        if (const TelvarChannel *channel = SessionDevices::getChannelById(node.id))
            if (const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id()))
                deviceType = device->get_device_type_id();
    } else if (node.type == NodeTypeDevice && node.object) {
        deviceType = static_cast<const TelvarDevice *>(node.object)->get_device_type_id();
        // Only an unambiguous channel is passed on: channels {42} give 42, while {42, 43} or an
        // empty list give 0.
        channelId = channels.size() == 1 ? channels.front() : 0;
    }
    if (configurable) {
        menu.addSeparator();
        // Worked out now and copied into the action, so the request does not depend on the node
        // once the menu is open.
        const ParamMap params = devConfigParams(node);
        QAction *config = menu.addAction(AppLanguageTr::translate("TK_DeviceConfig"), this, [this, params] {
            // The right is asked again: it may have gone while the menu was open.
            if (ClientSession::hasMenuPrivilege(FunctionDeviceConfig))
                Q_EMIT clickDevConfig(FunctionDeviceConfig, params);
        });
        config->setObjectName(QStringLiteral("actionDeviceConfig"));
    }
    // Called last, so a subclass sees the finished menu and its added entries follow the standard
    // ones.
    extendMenu(menu, deviceType, node.name, channelId);
    if (menuRunner)
        menuRunner(&menu, event->globalPos());
    else
        menu.exec(event->globalPos());
}

void DeviceWidget::extendMenu(QMenu &, int, const QString &, int) {}

ParamMap DeviceWidget::devConfigParams(const NODE &node)
{
    ParamMap params;
    const auto *channel = DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount)
            ? SessionDevices::getChannelById(node.id)
            : nullptr;
    // Channel 31 of recorder 7 gives devId 7, channelId 31, type "channel" and the node's uid as
    // codeId.
    if (node.type == NodeTypeChannel && channel) {
        // A recorder's channel: the configuration page opens that channel.
        params.insert(QStringLiteral("devId"), QString::number(channel->get_device_id()));
        params.insert(QStringLiteral("channelId"), QString::number(channel->get_id()));
        params.insert(QStringLiteral("type"), QStringLiteral("channel"));
        params.insert(QStringLiteral("codeId"), node.uid);
    } else if (channel) {
        // A camera stands for its device.
        params.insert(QStringLiteral("devId"), QString::number(channel->get_device_id()));
        params.insert(QStringLiteral("channelId"), QString::number(channel->get_id()));
        params.insert(QStringLiteral("type"), QStringLiteral("device"));
    } else {
        // Here the node's id is taken as the device id. More than one channel gives "devices"; one
        // or none gives "device".
        params.insert(QStringLiteral("devId"), QString::number(node.id));
        params.insert(QStringLiteral("type"), node.channelCount > 1 ? QStringLiteral("devices") : QStringLiteral("device"));
    }
    return params;
}

void DeviceWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Only the names are renewed, without a rebuild. Menu texts need no such step, as each
        // menu is translated when it opens.
        DeviceTreeNodes::updateOrgaNodesToTreeView(m_tree);
        DeviceTreeNodes::updateDeviceNodesToTreeView(m_tree);
    }
    QWidget::changeEvent(event);
}

void DeviceWidget::onDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    // Wraps the one device in a list for nodesOf. A device that yields no nodes under the current
    // channel filter leaves the tree as it is, without the warning below.
    const auto nodes = [this](const TelvarDevice &d) { return nodesOf({d}); };
    if (!applyDeviceChangeToTree(m_tree, device, operatorType, nodes))
        qWarning().noquote() << "DeviceWidget: device change for an unknown device"
                             << QString::fromStdString(device.get_device_name());
}

QVector<NODE> DeviceWidget::getDevicesNodes() const
{
    QVector<NODE> nodes;
    m_tree->getAllItemData(nodes);
    return nodes;
}


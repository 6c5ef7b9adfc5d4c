/*
 * Fills the device tree and turns clicks and menu choices on its nodes into signals. In tree mode
 * 0 a show loads the user's devices once, and device notices then add, remove or update nodes in
 * place. In mode 1 the owner supplies the content through showAreaDevices(), and notices are
 * passed on to it. menuAt() records the node, the channel id and the recorder's channel ids, and
 * the menu's actions read them when triggered, so these members describe the latest menu.
 */
#include "peoplecount/preview/newdevicewidget.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"

#include <QtCore/QDebug>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

NewDeviceWidget::NewDeviceWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("NewDeviceWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("lineEditSearch"));
    m_search->setFocusPolicy(Qt::ClickFocus);
    m_tree = new ZNTreeView(this);
    m_tree->setObjectName(QStringLiteral("treeView"));
    layout->addWidget(m_search);
    layout->addWidget(m_tree);
    m_tree->showToolTip(true);
    m_tree->setDropFlag(true);
    m_tree->setSelectedRowsFlag(true);
    m_search->hide();
    connect(m_search, &QLineEdit::textChanged, this, &NewDeviceWidget::slotSearchTextChanged);
    connect(m_tree, &ZNTreeView::treeItemDoubleClicked, this, &NewDeviceWidget::slotTreeItemDoubleClicked);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &NewDeviceWidget::slotDeviceInfoChanged);
    makeActions();
}

NewDeviceWidget::~NewDeviceWidget() = default;

// Serves the constructor and retranslateUi() alike: each action is deleted and made anew in the
// current language. Deleting a QAction also takes it out of any menu holding it and drops its
// connections, which is why they are made again below; menuAt() puts the new actions into the next
// menu.
void NewDeviceWidget::makeActions()
{
    // Takes the pointer by reference so that the member itself is replaced. On the first run it is
    // null, and delete does nothing.
    const auto action = [this](QAction *&a, const QString &text) {
        delete a;
        a = new QAction(text, this);
    };
    const QString sub = AppLanguageTr::translate("TK_Secondarystream");
    action(m_mainStream, AppLanguageTr::translate("TK_Mainstream"));
    action(m_subStream1, sub + QLatin1Char('1'));
    action(m_subStream2, sub + QLatin1Char('2'));
    action(m_playAll, AppLanguageTr::translate("TK_PlayAll"));
    action(m_closeAll, AppLanguageTr::translate("TK_CloseAllDevice"));
    action(m_devConfig, AppLanguageTr::translate("TK_DeviceConfig"));
    // The number sent is one above the digit in the label: the entry ending in 1 sends stream 2,
    // the one ending in 2 sends stream 3.
    connect(m_mainStream, &QAction::triggered, this, [this] { streamChosen(1); });
    connect(m_subStream1, &QAction::triggered, this, [this] { streamChosen(2); });
    connect(m_subStream2, &QAction::triggered, this, [this] { streamChosen(3); });
    // The ids are read when the action fires, not captured here, so the action serves whichever
    // recorder menuAt() saw last.
    connect(m_playAll, &QAction::triggered, this, [this] {
        if (!m_recorderChannelIds.isEmpty())
            emit startPlay(m_recorderChannelIds);
    });
    connect(m_closeAll, &QAction::triggered, this, [this] {
        if (!m_recorderChannelIds.isEmpty())
            emit stopPlay(m_recorderChannelIds);
    });
    connect(m_devConfig, &QAction::triggered, this, [this] {
        // The right is asked again: it may have gone since the menu opened.
        if (ClientSession::hasMenuPrivilege(FunctionDeviceConfig))
            emit devConfigRequested(FunctionDeviceConfig, devConfigParams());
    });
}

void NewDeviceWidget::doAfterWidgetShow()
{
    // The flag keeps a second show from appending the same devices again. It is set in mode 0
    // alone, so shows in mode 1 don't use up the one load.
    if (m_treeMode == 0 && !m_connected) {
        m_connected = true;
        DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
        QStringList codes;
        SessionDevices::getOrgaCodeList(codes);
        m_tree->expandTreeNodes(codes);
        std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
        // Filters the vector in place, before nodes are made from it. slotDeviceInfoChanged()
        // filters with the same value, so later notices keep to the same choice of devices.
        DeviceTreeNodes::filtDeviceByShowType(devices, 14);
        QVector<NODE> nodes;
        DeviceTreeNodes::organizeDevicesNodes(nodes, devices, SessionDevices::getCurUserChannels(), 1, false, 0);
        if (!nodes.isEmpty())
            m_tree->appendItemData(nodes, true);
    }
}

void NewDeviceWidget::retranslateUi()
{
    DeviceTreeNodes::updateOrgaNodesToTreeView(m_tree);
    DeviceTreeNodes::updateDeviceNodesToTreeView(m_tree);
    makeActions();
}

void NewDeviceWidget::clearTree()
{
    m_tree->clearItemData();
}

// Replaces the whole content: an empty device list leaves the organisation nodes alone in the
// tree. Unlike the load in mode 0, nothing is filtered here, so the caller's choice of devices
// stands.
void NewDeviceWidget::showAreaDevices(const std::vector<TelvarDevice> &devices,
                                      const std::map<int, std::vector<TelvarChannel>> &channels)
{
    m_tree->clearItemData();
    DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    m_tree->expandTreeNodes(codes);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, channels, 1, false, 0);
    if (!nodes.isEmpty())
        m_tree->appendItemData(nodes, true);
}

// Returns the menu without showing it. The widget keeps ownership and deletes the menu on the next
// call that hits a node, so a caller must neither delete the pointer nor hold on to it.
QMenu *NewDeviceWidget::menuAt(const QPoint &treePoint)
{
    // Reset before the lookup, so that after a miss the stream and recorder actions find nothing
    // to send.
    m_menuChannelId = 0;
    m_recorderChannelIds.clear();
    NODE node;
    if (!m_tree->getNodeAt(treePoint, node))
        return nullptr;
    // The actions are children of the widget, not of the menu, so they survive this and can be
    // added to the next one.
    delete m_menu;
    m_menu = new QMenu(this);
    if (node.type != NodeTypeUnknown && node.type != NodeTypeOrganisation
        && ClientSession::hasMenuPrivilege(FunctionDeviceConfig)) {
        m_menu->addAction(m_devConfig);
        m_menuNode = node;
    }
    // The static_cast below checks nothing: this condition alone decides that object is read as a
    // channel, so loosening it could reinterpret some other record.
    if (DeviceTreeNodes::isSignalChannelDvice(node.type) && node.channelCount <= 1) {
        auto *channel = static_cast<TelvarChannel *>(node.object);
        if (!channel) {
            qDebug() << "channel is NULL";
            // Gives up on the whole menu, even if the configuration entry was already added.
            return nullptr;
        }
        m_menu->addAction(m_mainStream);
        m_menu->addAction(m_subStream1);
        m_menu->addAction(m_subStream2);
        m_menuChannelId = channel->get_id();
        m_menuNode = node;
        const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
        // Set on each call, because the action is reused and would otherwise keep the state of the
        // previous device. A device not found in the session leaves the entry enabled.
        m_subStream2->setEnabled(!device || !DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::FacePanel));
    } else if (DeviceTreeNodes::isNVROrDVRDevice(node.type)) {
        m_menu->addAction(m_playAll);
        m_menu->addAction(m_closeAll);
        QVector<NODE> all;
        m_tree->getAllItemData(all);
        for (const NODE &child : qAsConst(all)) {
            // A recorder's channels are recognised by their uid prefix. The added '#' matters: for
            // a recorder a#7, the channel a#7#3 matches, while a#70#1 does not.
            if (child.type != NodeTypeChannel || !child.uid.startsWith(node.uid + QLatin1Char('#')))
                continue;
            if (const auto *c = static_cast<TelvarChannel *>(child.object))
                m_recorderChannelIds.append(c->get_id());
            else
                qDebug() << "channel is NULL";
        }
        m_menuNode = node;
    }
    // A null result spares the caller from popping up an empty menu.
    if (m_menu->actions().isEmpty())
        return nullptr;
    return m_menu;
}

void NewDeviceWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // The event may come from a child widget, so the global position is mapped to the viewport,
    // whose coordinates menuAt() expects. popup() returns at once, which works because m_menu
    // outlives this call.
    if (QMenu *menu = menuAt(m_tree->viewport()->mapFromGlobal(event->globalPos())))
        menu->popup(event->globalPos());
}

// Reads the node stored by menuAt(). More than one channel is tested first, so such a node is sent
// as "devices" with its own id, whatever its uid. Otherwise the uid decides: a#7#3 gives devId 7,
// channelId 3 and type "channel", while a#7 gives devId 7, the node's id as channelId and type
// "device". A uid without '#' gives an empty map.
ParamMap NewDeviceWidget::devConfigParams() const
{
    ParamMap map;
    const QStringList parts = m_menuNode.uid.split(QLatin1Char('#'));
    if (m_menuNode.channelCount > 1) {
        map.insert(QStringLiteral("devId"), QString::number(m_menuNode.id));
        map.insert(QStringLiteral("type"), QStringLiteral("devices"));
    } else if (parts.size() == 3) {
        map.insert(QStringLiteral("devId"), parts[1]);
        map.insert(QStringLiteral("channelId"), parts[2]);
        map.insert(QStringLiteral("type"), QStringLiteral("channel"));
        map.insert(QStringLiteral("codeId"), m_menuNode.uid);
    } else if (parts.size() >= 2) {
        map.insert(QStringLiteral("devId"), parts[1]);
        map.insert(QStringLiteral("channelId"), QString::number(m_menuNode.id));
        map.insert(QStringLiteral("type"), QStringLiteral("device"));
    }
    return map;
}

void NewDeviceWidget::streamChosen(int stream)
{
    // menuAt() leaves 0 here when the node offers no streams, and then nothing is emitted.
    if (m_menuChannelId > 0)
        emit changeStream(stream, m_menuChannelId);
}

void NewDeviceWidget::slotTreeItemDoubleClicked(const NODE &node)
{
    if (!DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount))
        return;
    const auto *channel = static_cast<const TelvarChannel *>(node.object);
    // Nodes without a channel object and channels in state 2 or 7 are logged instead of played.
    if (channel && channel->get_channel_state() != 2 && channel->get_channel_state() != 7)
        emit doubleClickedPlay(channel->get_id());
    else
        qDebug() << "NewDeviceWidget::slotTreeItemDoubleClicked() doubleClicked with DeviceWidget is out of range!";
}

void NewDeviceWidget::slot_winSelected(const QString &channelUid)
{
    // Cleared before the uid is looked at, so an empty or unknown uid leaves no node selected.
    m_tree->clearSelection();
    if (channelUid.isEmpty())
        return;
    QVector<NODE> nodes;
    m_tree->getAllItemData(nodes);
    m_tree->setCurrentIndex(QModelIndex());
    for (const NODE &node : qAsConst(nodes)) {
        if (node.type != NodeTypeCamera && node.type != NodeTypeChannel)
            continue;
        const auto *channel = static_cast<const TelvarChannel *>(node.object);
        if (!channel) {
            qDebug() << "channel is NULL";
            continue;
        }
        // The window knows the channel's uid, which is not the node's: the match is made on the
        // first, the selection by the second.
        if (QString::fromStdString(channel->get_channel_uid()) == channelUid) {
            m_tree->setSelectedNode(node.uid);
            return;
        }
    }
}

void NewDeviceWidget::slotSearchTextChanged(const QString &text)
{
    // Handled apart because every name contains the empty string: the loop would collect all nodes
    // and leave the filter on.
    if (text.isEmpty()) {
        m_tree->filterNodes(false, {});
        return;
    }
    QVector<NODE> nodes;
    m_tree->getAllItemData(nodes);
    QStringList uids;
    for (const NODE &node : qAsConst(nodes)) {
        // Lowering both sides makes the search ignore case: "cam" finds "Front CAM 2". A match
        // adds just that node's uid, not its parent's.
        if (node.name.toLower().contains(text.toLower()))
            uids.append(node.uid);
    }
    m_tree->filterNodes(true, uids);
    qDebug() << "NewDeviceWidget::slotSearchTextChanged()" << uids;
}

void NewDeviceWidget::slotDeviceInfoChanged(TelvarDevice device, TelvarOperatorType type)
{
    const TelvarDevice *cached = SessionDevices::getDevicesById(device.get_id());
    // After a deletion the device may already be gone from the session, so a miss is accepted for
    // that type alone. For the others it means there is no current record to show.
    if (!cached && type != TelvarOperatorDelete) {
        qCritical().noquote() << "NewDeviceWidget::slotDeviceInfoChanged() failed! device not find!"
                              << QString::fromStdString(device.get_device_name());
        return;
    }
    // In mode 1 this widget doesn't know which devices belong to the area, so it leaves the tree
    // alone and lets the receiver decide. The check above has already dropped changes to unknown
    // devices.
    if (m_treeMode == 1) {
        emit signalDeviceInfoChanged(device, type);
        return;
    }
    // Prefers the session's record to the copy in the notice, which serves for a deleted device no
    // longer held there.
    std::vector<TelvarDevice> list{cached ? *cached : device};
    DeviceTreeNodes::filtDeviceByShowType(list, 14);
    if (list.empty())
        return;
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, list, SessionDevices::getCurUserChannels(), 1, false, 0);
    if (nodes.isEmpty())
        return;
    // The nodes are built the same way for all three operations; a type other than these changes
    // nothing.
    if (type == TelvarOperatorAdd)
        m_tree->appendItemData(nodes, true);
    else if (type == TelvarOperatorDelete)
        m_tree->removeNode(nodes);
    else if (type == TelvarOperatorModify)
        m_tree->updateNode(nodes);
}

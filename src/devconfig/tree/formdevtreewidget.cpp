/*
 * Fills a tree with the session's organisations and devices and turns a chosen node into one
 * signal, treeItemDoubleClickedSignal. Requests from selectDeviceByUid and selectChannelByCode
 * wait in the m_pending fields until doAfterWidgetShow has built the tree, opened what waits and
 * set m_shown; after that they are served at once. initTree does the whole build and renews the
 * connections to the tree and to the SessionDevices notices. A later notice either marks the tree
 * for a rebuild through m_rebuild or changes its nodes in place.
 */
#include "devconfig/tree/formdevtreewidget.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "devconfig/devconfigkind.h"

#include <QtCore/QDebug>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

FormDevTreeWidget::FormDevTreeWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormDevTreeWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new ZNTreeView(this);
    m_tree->setObjectName(QStringLiteral("treeView"));
    // Every row is one line: the view lays out tens of thousands of rows
    // without asking each for its size.
    m_tree->setUniformRowHeights(true);
    layout->addWidget(m_tree);
}

FormDevTreeWidget::~FormDevTreeWidget() = default;

void FormDevTreeWidget::selectDeviceByUid(const QString &uid, const QString &tabName)
{
    // While a request for this uid waits or is being opened, a repeat is dropped, and the tab name
    // stored first stays. An empty uid also ends here when nothing waits.
    if (uid == m_pendingUid)
        return;
    m_pendingUid = uid;
    if (m_shown) {
        openDeviceNode(uid, tabName);
        m_pendingUid.clear();
    } else {
        m_pendingTab = tabName;
    }
}

void FormDevTreeWidget::selectChannelByCode(const QString &key, int channelId)
{
    if (key == m_pendingChannelKey)
        return;
    // The name is taken now and kept, because openChannelNode may run much later, at the first
    // show. An unknown id gives an empty name, and the request still goes ahead.
    const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
    m_pendingChannelName = channel ? QString::fromStdString(channel->get_channel_name()) : QString();
    m_pendingChannelKey = key;
    m_pendingChannelId = channelId;
    if (m_shown)
        openChannelNode();
}

void FormDevTreeWidget::treeItemClickedSlot(Node node)
{
    // A single click has the same effect as a double click, although the signal is named after the
    // latter.
    emitNodeOpened(node, QString());
}

void FormDevTreeWidget::treeItemDoubleClickedSlot(Node node)
{
    emitNodeOpened(node, QString());
}

void FormDevTreeWidget::emitNodeOpened(const NODE &node, const QString &tabName)
{
    // Organisations and unknown nodes have nothing to configure, so clicking one leaves the page
    // as it is. openChannelNode emits the signal itself and does not pass this test.
    if (node.type == NodeTypeUnknown || node.type == NodeTypeOrganisation)
        return;
    Q_EMIT treeItemDoubleClickedSignal(node, tabName);
}

void FormDevTreeWidget::retranslateUi()
{
    // Uses the update helpers and not initTree, which would clear the tree and could open the
    // first device again.
    DeviceTreeNodes::updateOrgaNodesToTreeView(m_tree);
    DeviceTreeNodes::updateDeviceNodesToTreeView(m_tree);
}

void FormDevTreeWidget::doAfterWidgetShow()
{
    // The pending fields must still be filled while this runs: appendDeviceNodes reads them and
    // opens the first device only when both are empty.
    initTree();
    if (!m_pendingUid.isEmpty()) {
        openDeviceNode(m_pendingUid, m_pendingTab);
        m_pendingTab.clear();
        m_pendingUid.clear();
    }
    // With a device and a channel both waiting, the channel comes second and so ends up as the
    // current item.
    if (!m_pendingChannelKey.isEmpty())
        openChannelNode();
    m_shown = true;
}

void FormDevTreeWidget::showEvent(QShowEvent *event)
{
    // The flag was left by a device added or removed while the pane was hidden. It is cleared
    // before the build, so the next show does not build again.
    if (m_rebuild) {
        m_rebuild = false;
        initTree();
        if (!m_pendingUid.isEmpty()) {
            openDeviceNode(m_pendingUid, QString());
            m_pendingUid.clear();
        }
        if (!m_pendingChannelKey.isEmpty())
            openChannelNode();
    }
    BaseWidget::showEvent(event);
}

void FormDevTreeWidget::initTree()
{
    // A rebuild would otherwise connect everything a second time, and one click would open its
    // node twice. The connections return at the end, so signals the tree sends while being filled
    // do not reach the slots.
    disconnect(m_tree, nullptr, this, nullptr);
    disconnect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this, nullptr);
    disconnect(SessionDevices::notices(), &SessionDeviceNotices::signalOrgaInfoChanged, this, nullptr);
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
    appendDeviceNodes(SessionDevices::getCurUserDevices());
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    // Comes after the devices are in: appendDeviceNodes detaches the model and sets it again, and
    // a Qt tree view forgets its expanded rows when its model is set.
    m_tree->expandTreeNodes(codes);
    m_tree->setDropFlag(true);
    m_tree->setSelectedRowsFlag(false);
    connect(m_tree, &ZNTreeView::signalNodeClicked, this, &FormDevTreeWidget::treeItemClickedSlot);
    connect(m_tree, &ZNTreeView::treeItemDoubleClicked, this, &FormDevTreeWidget::treeItemDoubleClickedSlot);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &FormDevTreeWidget::deviceInfoChangedSlot);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalOrgaInfoChanged, this,
            &FormDevTreeWidget::orgaInfoChangedSlot);
}

// Nodes of the devices, without the doors of access controllers.
QVector<NODE> FormDevTreeWidget::deviceNodes(const std::vector<TelvarDevice> &devices)
{
    QVector<NODE> nodes;
    // The cache itself: a copy of tens of thousands of channels costs more
    // than the nodes made from them.
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, SessionDevices::curUserChannels(), 1, false, 0);
    // In place: a second list of every node costs as much as building them.
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [](const NODE &node) {
                                   // Stays null for nodes that are not channels. The type test
                                   // must come before the cast, since static_cast does not check
                                   // what object really points to.
                                   const TelvarDevice *device = nullptr;
                                   if (node.type == NodeTypeChannel && node.object)
                                       device = SessionDevices::getDevicesById(
                                               static_cast<const TelvarChannel *>(node.object)->get_device_id());
                                   return devconfig::hiddenInTree(node, device);
                               }),
                nodes.end());
    return nodes;
}

void FormDevTreeWidget::appendDeviceNodes(const std::vector<TelvarDevice> &devices)
{
    // With no device to show, the host is told to hide the configuration area, and the text passed
    // along is a translation key.
    const QVector<NODE> nodes = deviceNodes(devices);
    if (nodes.isEmpty()) {
        Q_EMIT showOrHideDevConfigAreaSignal(false, QStringLiteral("TK_NoDevice"));
        return;
    }
    // Tens of thousands of rows go in with the view detached: it would
    // otherwise follow every single insertion.
    QAbstractItemModel *model = m_tree->model();
    // The pointer was saved on the line before because model() returns null once the view is
    // detached. Detaching does not delete the model.
    m_tree->setModel(nullptr);
    m_tree->appendItemData(nodes, true);
    m_tree->setModel(model);
    // Without a waiting request the page starts with the first device. With one, opening the first
    // device here would load a page that is replaced at once.
    if (m_pendingUid.isEmpty() && m_pendingChannelKey.isEmpty()) {
        treeItemDoubleClickedSlot(nodes.first());
        m_tree->setCurrentItemTo(nodes.first().uid);
    }
}

bool FormDevTreeWidget::openDeviceNode(const QString &uid, const QString &tabName)
{
    // False means that the session does not know the uid. True does not promise that a matching
    // node was found and opened.
    const TelvarDevice *device = SessionDevices::getDevicesByUid(uid.toStdString());
    if (!device)
        return false;
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(
            nodes, SessionDevices::getCurUserDevices(),
            DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 8), 1, false, 0);
    const QString id = QString::number(device->get_id());
    for (const NODE &node : qAsConst(nodes)) {
        // The part after the '#' is compared as a whole: for device 17, "x#17" matches, while
        // "x#117" and "x#y#17" do not.
        const QStringList parts = node.uid.split(QLatin1Char('#'));
        if (parts.size() == 2 && node.type != NodeTypeUnknown && parts.at(1) == id) {
            // The opened node becomes the tree's own choice, not only a
            // selection beside the node chosen before.
            m_tree->setCurrentItemTo(node.uid);
            m_tree->setSelectedNode(node.uid);
            emitNodeOpened(node, tabName);
        }
    }
    return true;
}

void FormDevTreeWidget::openChannelNode()
{
    if (m_pendingChannelKey.isEmpty())
        return;
    m_tree->setCurrentItemTo(m_pendingChannelKey);
    m_tree->setSelectedNode(m_pendingChannelKey);
    // The channel as a node of its own, whatever the tree shows for it.
    NODE node;
    node.uid = m_pendingChannelKey;
    // Looked up again because the channel may have gone since the request was made. In that case
    // the node still goes out, with its key and stored name but a null object and no id set here.
    TelvarChannel *channel = SessionDevices::getChannelById(m_pendingChannelId);
    node.object = channel;
    node.name = m_pendingChannelName;
    node.type = NodeTypeChannel;
    if (channel)
        node.id = channel->get_id();
    Q_EMIT treeItemDoubleClickedSignal(node, QString());
    // Cleared after the signal, so a repeat of the same key during it is ignored, and the same
    // channel can be asked for again later.
    m_pendingChannelKey.clear();
    m_pendingChannelName.clear();
    m_pendingChannelId = -99999;
}

void FormDevTreeWidget::deviceInfoChangedSlot(TelvarDevice device, TelvarOperatorType operatorType)
{
    if (operatorType < 0)
        return;
    if (operatorType == TelvarOperatorAdd || operatorType == TelvarOperatorDelete) {
        m_rebuild = true;
        // A shown pane rebuilds at once; a hidden one at its next show.
        if (isVisible()) {
            m_rebuild = false;
            // With no request waiting, this ends by opening the first device, whatever was open
            // before.
            initTree();
        }
        return;
    }
    if (operatorType == TelvarOperatorModify)
        m_tree->updateNode(deviceNodes({device}));
}

void FormDevTreeWidget::orgaInfoChangedSlot(TelvarGroup orga, TelvarOperatorType operatorType)
{
    std::vector<NODE> nodes;
    if (operatorType == TelvarOperatorAdd || operatorType == TelvarOperatorModify) {
        // An added or changed organisation is read from the session's cache, not from the notice.
        // A removed one is taken from the notice itself in the other branch, as the cache need not
        // hold it any more.
        const TelvarGroup *cached = SessionDevices::getOrgaInfoById(orga.get_id());
        if (!cached) {
            qDebug().noquote() << "g_DaxClient->getOrgaInfoById " << orga.get_id() << " failed!";
            return;
        }
        DeviceTreeNodes::organizeOrgaNodes(nodes, {*cached});
    } else {
        DeviceTreeNodes::organizeOrgaNodes(nodes, {orga});
    }
    if (nodes.empty())
        return;
    const QVector<NODE> list(nodes.begin(), nodes.end());
    if (operatorType == TelvarOperatorAdd)
        m_tree->appendItemData(list, true);
    else if (operatorType == TelvarOperatorDelete)
        m_tree->removeNode(list);
    else if (operatorType == TelvarOperatorModify)
        m_tree->updateNode(list);
}

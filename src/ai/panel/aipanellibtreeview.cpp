/*
 * Fills a tree with face panel terminals, each with one white-list node below it, and reports the
 * node chosen. initLibTree() picks the devices and buildDeviceNodes() makes their nodes, kept in
 * m_nodes by uid so that a click can be turned back into its PanelLibNode. The uid also tells the
 * level: three digits for a terminal, six for its library. The last reported node is remembered
 * across refills, which restores the selection without reporting it again.
 */
#include "ai/panel/aipanellibtreeview.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtWidgets/QHBoxLayout>

namespace {
const QString kIcon = QStringLiteral(":images/home/common/tree/tree_organization.png");
} // namespace

AIPanelLibTreeView::AIPanelLibTreeView(QWidget *parent) : BaseWidget(parent), m_tree(new ZNTreeView(this))
{
    // Registered so that a PanelLibNode can travel through queued signal connections.
    qRegisterMetaType<PanelLibNode>();
    setObjectName(QStringLiteral("AIPanelLibTreeView"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    m_tree->setObjectName(QStringLiteral("treeView"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(m_tree);
    connect(m_tree, &ZNTreeView::signalNodeClicked, this, &AIPanelLibTreeView::slot_treeItemClicked);
}

AIPanelLibTreeView::~AIPanelLibTreeView() = default;

void AIPanelLibTreeView::retranslateUi()
{
    // The library nodes carry the translated white-list name: rename them.
    QVector<NODE> renamed;
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        // Short uids are terminals, whose names come from the device and are not translated.
        if (it.key().size() <= 3)
            continue;
        it->node.name = AppLanguageTr::translate("TK_WhiteName");
        renamed.append(it->node);
    }
    if (!renamed.isEmpty())
        m_tree->updateNode(renamed);
}

QString AIPanelLibTreeView::formatUidSegment(int n)
{
    // Pads to three digits: 7 becomes "007". Terminal 7 thus has uid "007" and its library
    // "007001".
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

bool AIPanelLibTreeView::isListed(const TelvarDevice &device)
{
    const int state = device.get_device_state();
    return DeviceTypeTable::has(device.get_device_type_id(), DeviceCap::FacePanel) && state != 0 && state != 3;
}

void AIPanelLibTreeView::clearNotes()
{
    m_tree->clearItemData();
    // The remembered node is left as it is, so that the next fill can find it again by its device.
    m_nodes.clear();
}

int AIPanelLibTreeView::initLibTree()
{
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 16);
    devices.erase(std::remove_if(devices.begin(), devices.end(), [](const TelvarDevice &d) { return !isListed(d); }),
                  devices.end());
    // Numbering starts again at 001 with every fill. m_nodes is not emptied here: entries of an
    // earlier fill stay unless clearNotes() ran first.
    m_deviceCounter = 0;
    if (!devices.empty())
        buildDeviceNodes(devices);
    return int(devices.size());
}

void AIPanelLibTreeView::buildDeviceNodes(const std::vector<TelvarDevice> &devices)
{
    QVector<NODE> plain;
    for (const TelvarDevice &device : devices) {
        PanelLibNode terminal;
        terminal.deviceId = device.get_id();
        // Of several channels the last is dropped; only one left is attached.
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(device.get_id(), channels);
        // With two channels the first is left and gets attached; with three, two are left and the
        // terminal carries no channel, just as with none.
        if (channels.size() > 1)
            channels.pop_back();
        if (channels.size() == 1 && SessionDevices::getChannelById(channels.front().get_id())) {
            terminal.channelId = channels.front().get_id();
            terminal.channelUid = QString::fromStdString(channels.front().get_channel_uid());
        }
        // A device without a name is shown by its IP address.
        const std::string &name = device.get_device_name().empty() ? device.get_device_ip() : device.get_device_name();
        terminal.node.id = device.get_id();
        terminal.node.icon = kIcon;
        terminal.node.uid = formatUidSegment(++m_deviceCounter);
        terminal.node.name = QString::fromStdString(name);
        terminal.node.type = NodeTypeDevice;
        terminal.node.topLevel = true;
        // Copied after the terminal is complete, so the library node shares its device id, channel
        // and icon; only uid, name, type, level and parent name differ.
        PanelLibNode library = terminal;
        library.node.uid = terminal.node.uid + formatUidSegment(1);
        library.node.name = AppLanguageTr::translate("TK_WhiteName");
        // A person group's type: the tree hangs it under the terminal by its uid.
        library.node.type = NodeTypePersonGroup;
        library.node.topLevel = false;
        library.parentName = terminal.node.name;
        for (const PanelLibNode &n : {terminal, library}) {
            m_nodes.insert(n.node.uid, n);
            plain.append(n.node);
        }
    }
    m_tree->appendItemData(plain, true);
    m_tree->expandThree();
    // The node reported last is found again by its terminal, not by its
    // uid: a terminal added, gone or offline since shifts the uids, and the
    // old uid would now name another terminal, shown current while the page
    // still shows the first one's persons and deaf to a click on it.
    if (!m_remembered.isEmpty()) {
        for (auto it = m_nodes.cbegin(); it != m_nodes.cend(); ++it) {
            // Matches the level as well as the device, since a terminal and its library carry the
            // same deviceId.
            if (it->deviceId == m_rememberedDevice && (it.key().size() > 3) == m_rememberedList) {
                // The uid is renewed before the tree is touched, so a click on the restored node
                // is taken as a repeat and emits nothing.
                m_remembered = it.key();
                m_tree->setCurrentItemTo(m_remembered);
                return;
            }
        }
        // Must be emptied before the root is chosen. If the terminal at "001" is gone, another one
        // now has that uid, and slot_treeItemClicked() would take it for the node already
        // reported.
        m_remembered.clear();
    }
    NODE root;
    // The slot is called directly, so the first fill also emits signalLibSelected and listeners
    // get a node without a click.
    if (m_tree->getRootItemData(root) && m_tree->setRootAsCurrentItem())
        slot_treeItemClicked(root);
}

void AIPanelLibTreeView::slot_treeItemClicked(const NODE &node)
{
    // A repeated click on the current node is not reported again.
    if (node.uid == m_remembered && m_nodes.contains(node.uid))
        return;
    const auto it = m_nodes.constFind(node.uid);
    if (it == m_nodes.constEnd())
        return;
    // The memory is brought up to date before the signal, so a listener that refills the tree
    // finds the new choice restored and not the old one.
    m_remembered = node.uid;
    m_rememberedDevice = it->deviceId;
    m_rememberedList = node.uid.size() > 3;
    m_tree->setCurrentItemTo(node.uid);
    Q_EMIT signalLibSelected(it.value());
}

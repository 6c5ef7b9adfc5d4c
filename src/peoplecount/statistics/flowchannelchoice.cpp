/*
 * Decides which channels or which area a guest-flow query asks about, and keeps the controls for
 * that choice filled. The data of the statistical type combo box steers it: showType shows the
 * matching control and targets reads that same one, so the two must branch alike. Two trees offer
 * the devices, one dropping from the channel combo box and one with ticks, and both pass through
 * countingNodes. loadDevices builds the first, while retranslate fills the type combo box and the
 * ticked tree. A placeholder row marked kUnset stands for "no channel chosen" and makes targets
 * return nothing.
 */
#include "peoplecount/statistics/flowchannelchoice.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "peoplecount/io/iodevicechoice.h"
#include "peoplecount/statistics/areapeoplestatisticsform.h"
#include "peoplecount/statistics/areastatisticsrules.h"
#include "util/system.h"

#include <QtCore/QDebug>
#include <QtWidgets/QComboBox>

namespace rules = AreaStatisticsRules;

namespace flowchoice {

QString tr_(const char *key)
{
    // Translated at the moment of the call, so texts already placed in widgets change only when
    // retranslate sets them again.
    return AppLanguageTr::translate(key);
}

// The node filter of the device trees: organisation nodes stay, devices and
// channels only when they count people.
QVector<NODE> countingNodes(const QVector<NODE> &nodes)
{
    QVector<NODE> kept;
    for (const NODE &n : nodes) {
        const bool channel = n.type == NodeTypeCamera || n.type == NodeTypeChannel;
        const bool device = n.type == NodeTypeDevice || n.type == NodeTypeRecorder;
        if (channel) {
            // A node whose record is not found is dropped as well, since there is no capability
            // code to test.
            const TelvarChannel *c = SessionDevices::getChannelById(n.id);
            if (!c || !System::isHaveTheSpecificScencedetectType(c->get_capability_code(), 0))
                continue;
        } else if (device) {
            const TelvarDevice *dev = SessionDevices::getDevicesById(n.id);
            if (!dev || !System::isHaveTheSpecificScencedetectType(dev->get_capability_code(), 0))
                continue;
        }
        kept.append(n);
    }
    return kept;
}

// The channel a node of a device tree stands for (a camera or a channel).
const TelvarChannel *channelOfNode(const NODE &n)
{
    if (n.type != NodeTypeCamera && n.type != NodeTypeChannel)
        return nullptr;
    return SessionDevices::getChannelById(n.id);
}

} // namespace flowchoice

FlowChannelChoice::FlowChannelChoice(QWidget *host, AreaPeopleStatisticsForm &form) : m_host(host), m_form(form)
{
    // The connection lives as long as the host and the combo box, and the lambda uses this object,
    // so it must live as long as they do.
    QObject::connect(m_form.comboBoxTrafficStatisticalType, qOverload<int>(&QComboBox::currentIndexChanged), m_host,
                     [this] { showType(); });
}

void FlowChannelChoice::retranslate()
{
    // Before setPlaceholder has added the row there is nothing to rename, and findData gives -1.
    const int placeholder = m_form.comboBoxTrafficDev->findData(rules::kUnset);
    if (placeholder >= 0)
        m_form.comboBoxTrafficDev->setItemText(placeholder, flowchoice::tr_("TK_PleaseSelectChannel"));
    const char *const typeKeys[] = {"TK_StatisticalByDev", "TK_StatisticalByDevs", "TK_StatisticalByArea"};
    // Must stay in the order of typeKeys. These values become the items' data, which showType and
    // targets read instead of the index.
    const int types[] = {int(rules::OneChannel), int(rules::SeveralChannels), int(rules::OneArea)};
    QComboBox *type = m_form.comboBoxTrafficStatisticalType;
    // Items already there are only renamed, so the user's selection survives a change of language.
    // Otherwise the list is built anew and index 2, OneArea, is selected, which also runs showType
    // through the signal.
    if (type->count() == 3) {
        for (int i = 0; i < 3; ++i)
            type->setItemText(i, flowchoice::tr_(typeKeys[i]));
    } else {
        type->clear();
        for (int i = 0; i < 3; ++i)
            type->addItem(flowchoice::tr_(typeKeys[i]), types[i]);
        type->setCurrentIndex(2);
    }
    // The tree's names follow the language; its ticks stay.
    const QVector<NODE> ticked = m_form.treeViewTrafficDevs->getItemDataChecked();
    m_form.treeViewTrafficDevs->clearItemData();
    fillTickedTree();
    if (!ticked.isEmpty())
        m_form.treeViewTrafficDevs->setChecked(ticked);
}

// Ticks each node of the tree and puts the channel combo box back on its placeholder; the
// statistical type stays as it is.
void FlowChannelChoice::reset()
{
    QVector<NODE> all;
    m_form.treeViewTrafficDevs->getAllItemData(all);
    for (NODE &n : all)
        n.checked = true;
    m_form.treeViewTrafficDevs->setChecked(all);
    setPlaceholder();
}

void FlowChannelChoice::showType()
{
    const int type = m_form.comboBoxTrafficStatisticalType->currentData().toInt();
    m_form.treeViewTrafficDevs->setVisible(type == rules::SeveralChannels);
    m_form.comboBoxTrafficArea->setVisible(type == rules::OneArea);
    // Takes whatever the other two don't, like the default branch of targets: with no current item
    // the data reads as 0 and the single-channel combo box is shown.
    m_form.comboBoxTrafficDev->setVisible(type != rules::SeveralChannels && type != rules::OneArea);
}

// Can run again to reload the devices: the combo box is emptied and the former tree deleted before
// a new one is built. The placeholder goes with the old contents, so it is set again once the new
// tree is attached.
void FlowChannelChoice::loadDevices()
{
    m_form.comboBoxTrafficDev->clear();
    delete m_dropTree;
    m_dropTree = new ZNTreeView(m_form.comboBoxTrafficDev);
    m_dropTree->setObjectName(QStringLiteral("treeViewTrafficDevDrop"));
    std::vector<NODE> orgas;
    DeviceTreeNodes::organizeOrgaNodes(orgas, SessionDevices::getOrgaList());
    QVector<NODE> nodes(orgas.begin(), orgas.end());
    m_dropTree->clearItemData();
    m_dropTree->addNode(nodes);
    QVector<NODE> devices;
    DeviceTreeNodes::organizeDevicesNodes(devices, SessionDevices::getCurUserDevices(),
                                          SessionDevices::getCurUserChannels(), 0, false, 0);
    m_dropTree->addNode(flowchoice::countingNodes(devices));
    m_dropTree->expandAll();
    m_dropTree->setDropFlag(true);
    m_dropTree->setSelectedRowsFlag(false);
    m_form.comboBoxTrafficDev->setTreeView(m_dropTree);
    m_form.comboBoxTrafficDev->setEditable(false);
    m_form.comboBoxTrafficDev->setMaxVisibleItems(25);
    m_dropTree->expandAll();
    setPlaceholder();
    QObject::connect(m_form.comboBoxTrafficDev, qOverload<int>(&QComboBox::activated), m_host, [this] { deviceChosen(); });
}

// Keeps a single placeholder row: it is looked up by its kUnset data and appended only when
// missing.
void FlowChannelChoice::setPlaceholder()
{
    const QString text = flowchoice::tr_("TK_PleaseSelectChannel");
    int row = m_form.comboBoxTrafficDev->findData(rules::kUnset, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        m_form.comboBoxTrafficDev->addItem(text, rules::kUnset);
        row = m_form.comboBoxTrafficDev->count() - 1;
    }
    if (m_dropTree)
        m_dropTree->setRowHidden(row, m_dropTree->rootIndex(), true);
    // Setting the index in code doesn't emit activated, so deviceChosen is not called again from
    // here.
    m_form.comboBoxTrafficDev->setCurrentIndex(row);
}

// Puts the placeholder back when IODeviceChoice refuses the chosen node, so that targets finds no
// channel instead of an unusable node.
void FlowChannelChoice::deviceChosen()
{
    NODE node;
    if (!m_dropTree || !m_dropTree->getCurrentItemData(node))
        return;
    const bool countable = IODeviceChoice::accepts(node, m_dropTree);
    if (!countable)
        setPlaceholder();
}

// Adds to the tree without clearing it, so a refill needs clearItemData first, as retranslate
// does. Organisations go in before the devices, and only their codes are passed on for expansion,
// whereas the drop-down tree expands whole.
void FlowChannelChoice::fillTickedTree()
{
    m_form.treeViewTrafficDevs->showToolTip(true);
    m_form.treeViewTrafficDevs->setCheckable(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(m_form.treeViewTrafficDevs);
    QVector<NODE> devices;
    DeviceTreeNodes::organizeDevicesNodes(devices, SessionDevices::getCurUserDevices(),
                                          SessionDevices::getCurUserChannels(), 1, false, 0);
    const QVector<NODE> kept = flowchoice::countingNodes(devices);
    if (!kept.isEmpty())
        m_form.treeViewTrafficDevs->appendItemData(kept, true);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    m_form.treeViewTrafficDevs->expandTreeNodes(codes);
    m_form.treeViewTrafficDevs->setDropFlag(false);
    m_form.treeViewTrafficDevs->setSelectedRowsFlag(false);
}

// An empty result means that nothing usable is chosen; the caller has to handle it before sending
// a query.
std::vector<RegionFlowTarget> FlowChannelChoice::targets() const
{
    std::vector<RegionFlowTarget> targets;
    switch (m_form.comboBoxTrafficStatisticalType->currentData().toInt()) {
    case rules::SeveralChannels:
        for (const NODE &n : m_form.treeViewTrafficDevs->getItemDataChecked()) {
            // Ticked organisations and devices give null here and are skipped. Only the channel
            // nodes count, so a ticked device doesn't add its channels a second time.
            if (const TelvarChannel *c = flowchoice::channelOfNode(n))
                targets.push_back(rules::channelTarget(QString::fromStdString(c->get_channel_uid())));
        }
        break;
    case rules::OneArea:
        // Without a current item the data would read as 0 and be sent as an area's id.
        if (m_form.comboBoxTrafficArea->currentIndex() >= 0)
            targets.push_back(rules::areaTarget(m_form.comboBoxTrafficArea->currentData().toInt()));
        break;
    default: {
        NODE node;
        // The break leaves the switch, not just the test, so the list stays empty while the
        // placeholder is current.
        if (m_form.comboBoxTrafficDev->currentData().toInt() == rules::kUnset || !m_dropTree || !m_dropTree->getCurrentItemData(node))
            break;
        if (const TelvarChannel *c = flowchoice::channelOfNode(node)) {
            targets.push_back(rules::channelTarget(QString::fromStdString(c->get_channel_uid())));
        } else if (node.type == NodeTypeDevice || node.type == NodeTypeRecorder) {
            // A recorder or a device of several channels: each of its
            // counting channels, summed by the server as one slot each.
            std::vector<TelvarChannel> channels;
            SessionDevices::getChannelsByDeviceId(node.id, channels);
            for (const TelvarChannel &c : channels) {
                // The tree's filter tested the device's own capability code, so its channels are
                // tested one by one here. A recorder with eight channels, three of them counting,
                // gives three targets.
                if (System::isHaveTheSpecificScencedetectType(c.get_capability_code(), 0))
                    targets.push_back(rules::channelTarget(QString::fromStdString(c.get_channel_uid())));
            }
        }
        break;
    }
    }
    return targets;
}

// Brings the ticked tree in line with a changed device. The nodes are built from the session's
// record, not from the one passed in, so the session must already know the device.
void FlowChannelChoice::deviceChanged(const TelvarDevice &device, TelvarOperatorType operatorType)
{
    qDebug() << "AreaPeopleStatistics::slotDeviceInfoChanged ";
    TelvarDevice *known = SessionDevices::getDevicesById(device.get_id());
    if (!known) {
        qCritical().noquote() << "AreaPeopleStatistics::slotDeviceInfoChanged slotDeviceInfoChanged failed! device not find!"
                              << QString::fromStdString(device.get_device_name()).left(64);
        return;
    }
    QVector<NODE> nodes;
    // The same trailing arguments as in fillTickedTree, so the nodes are built like those already
    // in the tree.
    DeviceTreeNodes::organizeDevicesNodes(nodes, {*known}, SessionDevices::getCurUserChannels(), 1, false, 0);
    const QVector<NODE> kept = flowchoice::countingNodes(nodes);
    if (kept.isEmpty())
        return;
    // Values other than 0, 1 and 3 leave the tree untouched.
    switch (int(operatorType)) {
    case 0:
        m_form.treeViewTrafficDevs->appendItemData(kept, true);
        break;
    case 1:
        m_form.treeViewTrafficDevs->removeNode(kept);
        break;
    case 3:
        m_form.treeViewTrafficDevs->updateNode(kept);
        break;
    default:
        break;
    }
}

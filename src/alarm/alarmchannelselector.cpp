/*
 * Lets the user tick channels in a tree that drops down from a button and turns the ticks into a
 * list of channel uids. load ticks everything and loadChecked ticks given ids; both go through
 * rebuild, which creates the tree on first use and refills it afterwards. From then on each change
 * of a tick runs showSummary, which writes the choice on the button. collectCheckedUids reads the
 * result, where success with an empty list means every channel, so callers must look at the return
 * value before the list.
 */
#include "alarm/alarmchannelselector.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/zncomboboxwithchecktree.h"
#include "dm/devicerecords.h"

#include <QtGui/QFontMetrics>

#include <algorithm>
#include <set>

namespace alarmchannelselector {
// Show type of the channels the selector lists.
constexpr int kChannelShowType = 8;
// In pixels, and below the button's fixed width of 200, so a list of names is cut before it fills
// the whole button.
constexpr int kSummaryWidth = 175;

// The nodes that carry a check box (channels and single-channel cameras):
// "every node ticked" means every one of these.
QVector<NODE> tickableNodes(ZNTreeView *tree)
{
    QVector<NODE> all, tickable;
    tree->getAllItemData(all);
    for (const NODE &n : all) {
        if (DeviceTreeNodes::isNodeChecked(n.uid, n.type, n.channelCount))
            tickable << n;
    }
    return tickable;
}
} // namespace alarmchannelselector

using namespace alarmchannelselector;

AlarmChannelSelector::AlarmChannelSelector(QWidget *page)
    : QObject(page), m_page(page), m_button(new ZNComBoboxWithCheckTree(page))
{
    m_button->setObjectName(QStringLiteral("toolButton"));
    m_button->setFixedWidth(200);
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setAutoRaise(false);
}

void AlarmChannelSelector::rebuild(QVector<NODE> &nodes)
{
    if (!m_tree) {
        m_tree = new ZNTreeView;
        m_tree->setObjectName(QStringLiteral("channelTree"));
        m_button->initFrom(m_tree, m_page);
    }
    // Keeps showSummary from running while the tree is emptied and refilled. It also prevents a
    // second connection: load and loadChecked connect again at their end, and without this each
    // reload would add one more call per change.
    disconnect(m_tree, &ZNTreeView::stateChangedItems, this, &AlarmChannelSelector::showSummary);
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
    // The channel nodes are only collected here. The caller appends them, because loadChecked
    // first has to mark the chosen ones.
    nodes.clear();
    DeviceTreeNodes::organizeDevicesNodes(
            nodes, SessionDevices::getCurUserDevices(),
            DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), kChannelShowType), 1, false,
            0);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    m_tree->expandTreeNodes(codes);
    m_tree->setDropFlag(false);
    m_tree->setSelectedRowsFlag(false);
}

void AlarmChannelSelector::load()
{
    QVector<NODE> nodes;
    rebuild(nodes);
    if (!nodes.isEmpty())
        m_tree->appendItemData(nodes, false);
    // Read back from the tree rather than taken from nodes, so that the organisation nodes added
    // in rebuild are ticked as well.
    QVector<NODE> all;
    m_tree->getAllItemData(all);
    m_tree->setChecked(all);
    showSummary();
    connect(m_tree, &ZNTreeView::stateChangedItems, this, &AlarmChannelSelector::showSummary);
}

void AlarmChannelSelector::loadChecked(const QList<int> &ids)
{
    QVector<NODE> nodes;
    rebuild(nodes);
    if (!nodes.isEmpty()) {
        QVector<NODE> chosen;
        for (NODE &node : nodes) {
            node.checked = ids.contains(node.id);
            if (node.checked)
                chosen << node;
        }
        m_tree->appendItemData(nodes, false);
        m_tree->setChecked(chosen);
        showSummary();
    }
    connect(m_tree, &ZNTreeView::stateChangedItems, this, &AlarmChannelSelector::showSummary);
}

bool AlarmChannelSelector::anyChecked() const
{
    QVector<NODE> all;
    if (m_tree)
        m_tree->getAllItemData(all);
    // Before the first load there is no tree, the list is empty and the answer is false.
    return std::any_of(all.cbegin(), all.cend(), [](const NODE &n) { return n.checked; });
}

void AlarmChannelSelector::showSummary()
{
    const QVector<NODE> all = tickableNodes(m_tree);
    QVector<NODE> checked;
    for (const NODE &n : all) {
        if (n.checked)
            checked << n;
    }
    QString text;
    // Tested before the comparison of sizes: in a tree without tickable nodes both counts are 0,
    // which would otherwise read as everything selected.
    if (checked.isEmpty()) {
        text = AppLanguageTr::translate("TK_UNSelectAll");
    } else if (checked.size() == all.size()) {
        text = AppLanguageTr::translate("TK_SelectAll");
    } else {
        QStringList names;
        for (const NODE &n : checked) {
            if (n.type != NodeTypeUnknown)
                names << n.name;
        }
        text = names.join(QLatin1Char(','));
        QFont font = m_button->font();
        font.setPixelSize(14);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) >= kSummaryWidth)
            text = metrics.elidedText(text, Qt::ElideRight, kSummaryWidth);
    }
    m_button->setShowText(text);
    m_button->update();
}

// Returns false after showing the user a message, and the caller should then stop. Returns true
// with an empty list when there is no tree yet or the choice counts as every channel.
bool AlarmChannelSelector::collectCheckedUids(QStringList &uids)
{
    uids.clear();
    if (!m_tree)
        return true;
    QVector<NODE> all;
    m_tree->getAllItemData(all);
    const int tickable = tickableNodes(m_tree).size();
    int checkedCount = 0;
    for (const NODE &n : all)
        checkedCount += n.checked ? 1 : 0;
    if (checkedCount == tickable)
        return true; // every channel
    if (checkedCount > kMaxCheckedChannels) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SelectTooMore"), m_page, 2);
        return false;
    }
    // A channel can be reached twice, by its own tick and through a ticked node above it; the set
    // lets its uid into the list once.
    std::set<int> taken;
    auto addChannel = [&](int channelId) {
        const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
        if (channel && taken.insert(channelId).second)
            uids << QString::fromStdString(channel->get_channel_uid());
    };
    for (const NODE &n : all) {
        if (!n.checked)
            continue;
        if (n.type == NodeTypeChannel || n.type == NodeTypeCamera) {
            addChannel(n.id);
            continue;
        }
        // A ticked organisation, recorder or device (where a tree lets them be
        // ticked) stands for the channels below it, never for every channel.
        const QString prefix = n.uid + (n.type == NodeTypeOrganisation ? QString() : QStringLiteral("#"));
        // The "#" keeps similar uids apart: a device "12" searches for "12#", which takes "12#3"
        // but not "120#3". An organisation's uid is used bare, so channels whose uid continues it
        // directly match too.
        for (const NODE &below : all) {
            if ((below.type == NodeTypeChannel || below.type == NodeTypeCamera) && below.uid != n.uid
                && below.uid.startsWith(prefix))
                addChannel(below.id);
        }
    }
    // Reached when nothing is ticked, or when no ticked node leads to a known channel. Returning
    // true here would make the empty list mean every channel.
    if (uids.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoDevice"), m_page, 2);
        return false;
    }
    return true;
}

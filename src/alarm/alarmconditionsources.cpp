// The alarm search page's condition sources: the class box and its menu
// privileges, the sub-type catalogue by class, the process states, the person
// group and plate library drop-downs, and the channel selector with its
// summary and its conversion to channel uids.

#include "alarm/allalramwidget.h"

#include "clientlib/alarm/alarmstates.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/alarmtypecache.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/zncomboboxwithchecktree.h"

#include <QtWidgets/QWidgetAction>
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>

#include <set>

namespace {
// Show type of the channels the selector lists.
constexpr int kChannelShowType = 8;
constexpr int kSummaryWidth = 175;

// The box shows its model's first entry as soon as it gets the tree, while
// the tree has no current node yet; the searches read the tree's node, so
// the two are made to agree from the start.
void pickShownNode(ZNComboBoxWithTree *box, ZNTreeView *tree)
{
    const QModelIndex first = tree->itemModel()->index(0, 0);
    if (!first.isValid())
        return;
    tree->setCurrentIndex(first);
    box->showTreeCurrent();
}
} // namespace

void AllAlramWidget::fillPersonGroupBox()
{
    m_personBox->clear();
    const std::vector<NODE> nodes = DAXClientPersonLibManager::instance()->getPersonGroupTreeNodes();
    if (nodes.empty())
        return;
    // The box owns its view: the old tree goes when the new one is set.
    m_personGroupTree = new ZNTreeView;
    m_personBox->setTreeView(m_personGroupTree);
    m_personBox->setMaxVisibleItems(25);
    m_personGroupTree->clearItemData();
    m_personGroupTree->appendItemData(nodes, true);
    m_personGroupTree->expandThree();
    pickShownNode(m_personBox, m_personGroupTree);
}

void AllAlramWidget::fillPlateLibBox()
{
    m_plateBox->clear();
    const QVector<NODE> nodes = DAXClientPersonLibManager::instance()->getLicensePlateTreeNodes();
    if (nodes.isEmpty())
        return;
    m_plateLibTree = new ZNTreeView;
    m_plateBox->setTreeView(m_plateLibTree);
    m_plateBox->setMaxVisibleItems(25);
    m_plateLibTree->clearItemData();
    m_plateLibTree->appendItemData(nodes, true);
    m_plateLibTree->expandThree();
    pickShownNode(m_plateBox, m_plateLibTree);
}

void AllAlramWidget::fillAlarmClassBox()
{
    CuDAXClientUserManager *users = CuDAXClientUserManager::instance();
    const bool faceLibs = users->isHaveMenuPrivilege(FunctionFaceLibManage);
    const bool recognition = users->isHaveMenuPrivilege(FunctionFaceRecognition);
    m_classBox->clear();
    auto add = [&](const char *key, int code) { m_classBox->addItem(AppLanguageTr::translate(key), code); };
    add("TK_DeviceAlarm", 2);
    add("TK_ChannelAlarm", 3);
    add("TK_ServerAlarm", 1);
    if (recognition || users->isHaveMenuPrivilege(FunctionTempScreening))
        add("TK_OverTemperatureAlarm", 5);
    if (faceLibs || recognition || users->isHaveMenuPrivilege(FunctionFaceStrategy)) {
        add("TK_ComparisonAlarm", 4);
        add("TK_MaskAlarm", 7);
    }
    if (users->isHaveMenuPrivilege(FunctionPlateLibManage) || users->isHaveMenuPrivilege(FunctionPlateStrategy))
        add("TK_LicensePlateAlarm", 6);
}

QVector<NODE> AllAlramWidget::alarmTypesToNodes(const std::vector<TelvarAlarmType> &types)
{
    QVector<NODE> nodes;
    for (const TelvarAlarmType &type : types) {
        NODE node;
        node.id = type.get_alarm_type_code();
        node.name = AppTranslationHelper::getStringAfterTranslation(type.get_alarm_type_name());
        nodes.append(node);
    }
    return nodes;
}

void AllAlramWidget::loadSubTypeNodes()
{
    // The session reads the alarm types at sign-in and keeps them.
    std::map<int, std::vector<TelvarAlarmType>> byClass;
    for (const auto &[code, type] : AlarmTypes::alarmTypesByCode()) {
        if (type.get_type_flag() >= 1 && type.get_type_flag() <= 7)
            byClass[type.get_type_flag()].push_back(type);
    }
    m_subTypeNodes.clear();
    for (int alarmClass = 1; alarmClass <= 7; ++alarmClass)
        m_subTypeNodes.insert(alarmClass, alarmTypesToNodes(byClass[alarmClass]));
}

void AllAlramWidget::fillSubTypeBox(const QVector<NODE> &nodes, int alarmClass)
{
    disconnect(m_subTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, nullptr);
    m_subTypeBox->clearItems();
    if (alarmClass == 5) {
        // Person types instead of alarm types; one is chosen, none ticked.
        if (!nodes.isEmpty()) {
            m_subTypeBox->addItem(AppLanguageTr::translate("TK_ALL"), 2);
            if (CuDAXClientUserManager::instance()->isHaveMenuPrivilege(FunctionFaceLibManage))
                m_subTypeBox->addItem(AppLanguageTr::translate("TK_PersonInGroup"), 1);
            m_subTypeBox->addItem(AppLanguageTr::translate("TK_Stranger"), 0);
        }
        connect(m_subTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &AllAlramWidget::slotDevTypeChanged);
        m_subTypeBox->setCurrentIndex(0);
        slotDevTypeChanged(0);
        return;
    }
    for (const NODE &node : nodes)
        m_subTypeBox->addCheckItem(node.name, node.id, true);
    m_subTypeBox->setCurrentIndex(0);
}

void AllAlramWidget::fillProStatusBox(int alarmClass)
{
    m_statusBox->clear();
    if (alarmClass < 1 || alarmClass > 7)
        return;
    QVector<NODE> states;
    alarmstates::getAlarmStateNodeList(states);
    if (alarmClass >= 4)
        m_statusBox->addItem(AppLanguageTr::translate("TK_ALL"), -99999);
    for (const NODE &state : states) {
        if (state.id != 1)
            m_statusBox->addItem(state.name, state.id);
    }
    // Wide enough for its longest state ("Untreated" was cut to "Untre").
    const int need = m_statusBox->sizeHint().width();
    m_statusBox->setMaximumWidth(qMax(110, need));
    m_statusBox->setMinimumWidth(qMax(70, need));
}

void AllAlramWidget::buildChannelTree(QVector<NODE> &nodes)
{
    if (!m_channelTree) {
        m_channelTree = new ZNTreeView;
        m_channelTree->setObjectName(QStringLiteral("channelTree"));
        m_channelButton->initFrom(m_channelTree, this);
    }
    disconnect(m_channelTree, &ZNTreeView::stateChangedItems, this, &AllAlramWidget::slot_channelTreeViewCheckChanged);
    m_channelTree->clearItemData();
    m_channelTree->showToolTip(true);
    m_channelTree->setCheckable(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(m_channelTree);
    nodes.clear();
    DeviceTreeNodes::organizeDevicesNodes(
            nodes, SessionDevices::getCurUserDevices(),
            DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), kChannelShowType), 1, false,
            0);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    m_channelTree->expandTreeNodes(codes);
    m_channelTree->setDropFlag(false);
    m_channelTree->setSelectedRowsFlag(false);
}

void AllAlramWidget::initChannelTree()
{
    QVector<NODE> nodes;
    buildChannelTree(nodes);
    if (!nodes.isEmpty())
        m_channelTree->appendItemData(nodes, false);
    QVector<NODE> all;
    m_channelTree->getAllItemData(all);
    m_channelTree->setChecked(all);
    slot_channelTreeViewCheckChanged({});
    connect(m_channelTree, &ZNTreeView::stateChangedItems, this, &AllAlramWidget::slot_channelTreeViewCheckChanged);
}

void AllAlramWidget::initChannelTreeChecked(const QList<int> &ids)
{
    QVector<NODE> nodes;
    buildChannelTree(nodes);
    if (!nodes.isEmpty()) {
        QVector<NODE> chosen;
        for (NODE &node : nodes) {
            node.checked = ids.contains(node.id);
            if (node.checked)
                chosen << node;
        }
        m_channelTree->appendItemData(nodes, false);
        m_channelTree->setChecked(chosen);
        slot_channelTreeViewCheckChanged({});
    }
    connect(m_channelTree, &ZNTreeView::stateChangedItems, this, &AllAlramWidget::slot_channelTreeViewCheckChanged);
}

// The nodes that carry a check box (channels and single-channel cameras):
// "every node ticked" means every one of these.
static QVector<NODE> tickableNodes(ZNTreeView *tree)
{
    QVector<NODE> all, tickable;
    tree->getAllItemData(all);
    for (const NODE &n : all) {
        if (DeviceTreeNodes::isNodeChecked(n.uid, n.type, n.channelCount))
            tickable << n;
    }
    return tickable;
}

void AllAlramWidget::slot_channelTreeViewCheckChanged(QVector<Node>)
{
    const QVector<NODE> all = tickableNodes(m_channelTree);
    QVector<NODE> checked;
    for (const NODE &n : all) {
        if (n.checked)
            checked << n;
    }
    QString text;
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
        QFont font = m_channelButton->font();
        font.setPixelSize(14);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) >= kSummaryWidth)
            text = metrics.elidedText(text, Qt::ElideRight, kSummaryWidth);
    }
    m_channelButton->setShowText(text);
    m_channelButton->update();
}

bool AllAlramWidget::collectCheckedChannelUids(QStringList &uids)
{
    uids.clear();
    if (!m_channelTree)
        return true;
    QVector<NODE> all;
    m_channelTree->getAllItemData(all);
    const int tickable = tickableNodes(m_channelTree).size();
    int checkedCount = 0;
    for (const NODE &n : all)
        checkedCount += n.checked ? 1 : 0;
    if (checkedCount == tickable)
        return true; // every channel
    if (checkedCount > kMaxCheckedChannels) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SelectTooMore"), this, 2);
        return false;
    }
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
        for (const NODE &below : all) {
            if ((below.type == NodeTypeChannel || below.type == NodeTypeCamera) && below.uid != n.uid
                && below.uid.startsWith(prefix))
                addChannel(below.id);
        }
    }
    if (uids.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoDevice"), this, 2);
        return false;
    }
    return true;
}

/*
 * Keeps a check-box tree of devices and channels in step with a list of ticked channel ids, and
 * turns the differences into add, delete and clear signals. slot_selectedItems reads the ticks
 * back from the tree and compares them with m_currentChannels; a narrower layout, a reset or a
 * single untick goes the other way and corrects tree and list itself. The list then refills
 * m_queue, from which getDevBaseInfo sends one request at a time, and baseInfoAnswered takes each
 * answer and starts the next. setTreeCheckable has to run first, since it fills the tree and
 * connects its signals.
 */
#include "video/kit/formdevicewidget.h"

#include "ui_formdevicewidget.h"

#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/deviceparammessages.h"
#include "clientlib/device/devicetreeupkeep.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>
#include <QtGui/QStandardItemModel>

#include <algorithm>

namespace {

// A device sub-type that cannot play back on its own.
constexpr int kNoBackPlaySubType = 9999;

} // namespace

// Set back to true once a pass has emitted its result, so the argument of sigUpdateBackPlayState
// is what carries the outcome of a finished pass.
bool FormDeviceWidget::s_backPlay = true;

FormDeviceWidget::FormDeviceWidget(QWidget *parent) : QWidget(parent), ui(new Ui::FormDeviceWidget)
{
    ui->setupUi(this);
    ui->lineEditSearch->hide();
    connect(ui->lineEditSearch, &QLineEdit::textChanged, this, &FormDeviceWidget::slotSearchTextChanged);
}

FormDeviceWidget::~FormDeviceWidget()
{
    // The answer in flight will not reach a destroyed tree: its request
    // would hold the tracker's burst open until it expires.
    AsyncHandleManager::cancelTracked(m_waiting);
}

ZNTreeView *FormDeviceWidget::treeView() const
{
    return ui->treeView;
}

void FormDeviceWidget::setSearchVisible(bool visible)
{
    ui->lineEditSearch->setVisible(visible);
}

// Tells the rows whose object the callers cast to TelvarChannel. A uid of three parts such as
// "a#b#c" passes at once; otherwise the node's type must be a single-channel device and its count
// 0 or 1.
bool FormDeviceWidget::isPlayable(const NODE &node)
{
    if (node.uid.split(QLatin1Char('#')).size() == 3)
        return true;
    return DeviceTreeNodes::isSignalChannelDvice(node.type) && node.channelCount <= 1;
}

int FormDeviceWidget::tickLimit(int layoutMode)
{
    switch (layoutMode) {
    case 0: return 1;
    case 1: return 4;
    case 5: return 9;
    case 6: return 16;
    case 12: return 2;
    default: return 1;
    }
}

QVector<NODE> FormDeviceWidget::nodeSet(const std::vector<TelvarDevice> &devices)
{
    const auto channels = DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 8);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, channels, 2, false, 0);
    // Every node leaves here unticked. slot_resetNodesChecked relies on it: handing this set to
    // the tree is what clears the ticks.
    for (NODE &node : nodes)
        node.checked = false;
    return nodes;
}

// Rebuilds the tree from nothing, so it may run again: the old rows go first, then organisations,
// then the devices with their channels.
void FormDeviceWidget::setTreeCheckable(bool Checkable)
{
    ZNTreeView *tree = ui->treeView;
    tree->clearItemData();
    tree->setCheckable(Checkable);
    tree->showToolTip(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(tree);
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 14);
    const QVector<NODE> nodes = nodeSet(devices);
    if (!nodes.isEmpty())
        tree->appendItemData(nodes, true);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    tree->expandTreeNodes(codes);
    tree->setDropFlag(true);
    tree->setSelectedRowsFlag(false);
    // Unique, because this method can run more than once. A doubled connection would run
    // slot_selectedItems twice for one tick, and the second run would start the parameter requests
    // over again.
    connect(tree, &ZNTreeView::stateChangedItems, this, &FormDeviceWidget::slot_selectedItems, Qt::UniqueConnection);
    connect(tree, &ZNTreeView::checkedCountIsFull, this, &FormDeviceWidget::checkedCountIsFull, Qt::UniqueConnection);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &FormDeviceWidget::slot_DeviceInfoChanged, Qt::UniqueConnection);
    markRecordChannels();
}

void FormDeviceWidget::showEvent(QShowEvent *event)
{
    // Only the first show sets the limit to one tick; later shows leave alone what
    // keepChannelsForLayout has set since.
    if (m_firstShow) {
        m_firstShow = false;
        ui->treeView->setMaxCheckedNumber(1);
    }
    QWidget::showEvent(event);
}

void FormDeviceWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        DeviceTreeNodes::updateOrgaNodesToTreeView(ui->treeView);
        DeviceTreeNodes::updateDeviceNodesToTreeView(ui->treeView);
        return;
    }
    QWidget::changeEvent(event);
}

void FormDeviceWidget::setCheckedNodes(const QVector<NODE> &nodes)
{
    ui->treeView->setChecked(nodes);
    // The slot ignores its argument and reads the ticks from the tree, so an empty list will do.
    // Should the tree have reported the change already, this run finds no difference and emits no
    // channel signal.
    slot_selectedItems({});
}

// Compares the tree's ticks with m_currentChannels. With 3, 5 held and 5, 9, 7 ticked, 5 cancels
// out, deleteChannel carries 3, addChannel carries 7, 9 in sorted order, and the list becomes 5,
// 9, 7 as the tree gave them.
void FormDeviceWidget::slot_selectedItems(QVector<Node> nodes)
{
    Q_UNUSED(nodes)
    ZNTreeView *tree = ui->treeView;
    QVector<NODE> all;
    tree->getAllItemData(all);
    QVector<int> ticked;
    for (const NODE &node : qAsConst(all)) {
        if (!node.checked || !isPlayable(node))
            continue;
        if (!node.object) {
            qDebug() << "selected item with DeviceWidget is NULL!";
            continue;
        }
        ticked.append(static_cast<const TelvarChannel *>(node.object)->get_id());
    }
    // Rows are disabled while something is ticked. This slot enables them again only when ticks
    // were removed and none added; after an add that is left to slot_treeEnabled or a later
    // removal.
    if (!ticked.isEmpty())
        tree->slot_setAllItemEnabled(false);
    // Losing the last tick is reported as one clear, not as a deletion. With the list emptied, a
    // second run without ticks skips this branch and emits nothing.
    if (ticked.isEmpty() && !m_currentChannels.isEmpty()) {
        Q_EMIT clearAllChannel();
        m_currentChannels.clear();
        tree->slot_setAllItemEnabled(true);
        return;
    }
    const QVector<int> full = ticked;
    QVector<int> unticked = m_currentChannels;
    QVector<int> added = ticked;
    for (int id : full) {
        if (unticked.contains(id)) {
            unticked.removeOne(id);
            added.removeOne(id);
        }
    }
    // Deletions go out before additions, so a receiver with a limited number of windows can free
    // some before it has to fill them.
    if (!unticked.isEmpty()) {
        Q_EMIT deleteChannel(unticked);
        if (added.isEmpty())
            tree->slot_setAllItemEnabled(true);
    }
    if (!added.isEmpty()) {
        std::sort(added.begin(), added.end());
        Q_EMIT addChannel(added);
    }
    // Replaced only after the signals: a receiver that calls currentChannels() while handling them
    // still gets the previous set.
    m_currentChannels = full;
    m_queue = m_currentChannels;
    getDevBaseInfo();
}

void FormDeviceWidget::slot_selectedLayoutMode(int p_nLayoutMode)
{
    // Without word of the windows: the first ticked channels that fit stay.
    keepChannelsForLayout(p_nLayoutMode, m_currentChannels.mid(0, tickLimit(p_nLayoutMode)));
}

void FormDeviceWidget::keepChannelsForLayout(int layoutMode, const QVector<int> &keep)
{
    const int limit = tickLimit(layoutMode);
    ZNTreeView *tree = ui->treeView;
    tree->setMaxCheckedNumber(limit);
    QVector<int> kept;
    QVector<int> dropped;
    // The order of m_currentChannels decides who stays. In mode 0 (limit 1) with 3, 5, 7 ticked
    // and 5, 7 in keep, 3 is dropped as not kept, 5 stays, and 7 is dropped because the limit is
    // reached.
    for (int id : qAsConst(m_currentChannels)) {
        if (keep.contains(id) && kept.size() < limit)
            kept.append(id);
        else
            dropped.append(id);
    }
    // A layout that drops nothing changes only the limit: no signal, and no new round of requests.
    if (dropped.isEmpty())
        return;
    if (kept.isEmpty()) {
        slot_resetNodesChecked();
        return;
    }
    QVector<NODE> all;
    tree->getAllItemData(all);
    QVector<NODE> unticked;
    for (NODE node : qAsConst(all)) {
        if (!node.checked || !isPlayable(node) || !node.object)
            continue;
        if (!dropped.contains(static_cast<const TelvarChannel *>(node.object)->get_id()))
            continue;
        node.checked = false;
        unticked.append(node);
    }
    tree->updateItemCheckData(unticked);
    // The list is shortened before deleteChannel goes out, so a receiver reading currentChannels()
    // gets the remaining set.
    m_currentChannels = kept;
    Q_EMIT deleteChannel(dropped);
    m_queue = m_currentChannels;
    getDevBaseInfo();
}

void FormDeviceWidget::slot_treeEnabled(bool p_bEnabled)
{
    ui->treeView->slot_setAllItemEnabled(p_bEnabled);
}

// Unticks everything by handing the tree a fresh unticked node set. A null tree ends it without a
// signal; otherwise clearAllChannel goes out even if nothing was ticked.
void FormDeviceWidget::slot_resetNodesChecked()
{
    ZNTreeView *tree = ui->treeView;
    if (tree->isNull())
        return;
    QVector<NODE> nodes = nodeSet(SessionDevices::getCurUserDevices());
    tree->updateItemCheckData(nodes);
    m_currentChannels.resize(0);
    Q_EMIT clearAllChannel();
}

void FormDeviceWidget::slot_cancelCheckedByChannelId(int p_nChannelId)
{
    ZNTreeView *tree = ui->treeView;
    QVector<NODE> all;
    tree->getAllItemData(all);
    for (NODE node : qAsConst(all)) {
        if (!isPlayable(node))
            continue;
        if (!node.object) {
            qDebug() << "selected item with DeviceWidget is NULL!";
            continue;
        }
        if (static_cast<const TelvarChannel *>(node.object)->get_id() != p_nChannelId)
            continue;
        node.checked = false;
        tree->updateItemCheckData({node});
        break;
    }
    // The list is handled apart from the row: deleteChannel goes out only if the id was held,
    // whether or not a row was found above.
    const int index = m_currentChannels.indexOf(p_nChannelId);
    if (index >= 0) {
        m_currentChannels.remove(index);
        Q_EMIT deleteChannel({p_nChannelId});
    }
    m_queue = m_currentChannels;
    getDevBaseInfo();
}

void FormDeviceWidget::slot_winSelected(QString p_strChannelUID)
{
    selectChannelNode(ui->treeView, p_strChannelUID);
}

void FormDeviceWidget::slot_DeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    const auto nodesOf = [this](const TelvarDevice &d) { return nodeSet({d}); };
    if (!applyDeviceChangeToTree(ui->treeView, device, operatorType, nodesOf))
        qCritical().noquote() << "slot_DeviceInfoChanged failed! device not find!"
                              << QString::fromStdString(device.get_device_name());
    // A device's rows made again start unmarked.
    markRecordChannels();
}

void FormDeviceWidget::slotSearchTextChanged(QString text)
{
    filterTreeByName(ui->treeView, text);
}

void FormDeviceWidget::slot_recordChannelList(QVector<QString> p_vecChannelUIDList)
{
    // The new set replaces the old one, so an empty list takes the mark off every row.
    m_recordChannels = QSet<QString>(p_vecChannelUIDList.cbegin(), p_vecChannelUIDList.cend());
    markRecordChannels();
}

void FormDeviceWidget::markRecordChannels()
{
    ZNTreeView *tree = ui->treeView;
    QStandardItemModel *model = tree->itemModel();
    QVector<NODE> all;
    tree->getAllItemData(all);
    const QColor accent = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_color_9"));
    for (const NODE &node : qAsConst(all)) {
        if (!node.object || !isPlayable(node))
            continue;
        QStandardItem *item = model->itemFromIndex(tree->indexOfUid(node.uid));
        if (!item)
            continue;
        const auto *channel = static_cast<const TelvarChannel *>(node.object);
        const bool recorded = m_recordChannels.contains(QString::fromStdString(channel->get_channel_uid()));
        // Rows already in the right state are skipped. A new row has no data under this role,
        // which reads as false, so it is touched only if it has recordings.
        if (item->data(RecordedRole).toBool() == recorded)
            continue;
        item->setData(recorded, RecordedRole);
        QFont font = tree->font();
        font.setBold(recorded);
        // An empty QVariant removes the role's value, and the row falls back to the view's own
        // font and colour. Without a valid accent colour a recorded row is only bold.
        item->setData(recorded ? QVariant(font) : QVariant(), Qt::FontRole);
        item->setData(recorded && accent.isValid() ? QVariant(QBrush(accent)) : QVariant(), Qt::ForegroundRole);
    }
}

// Asks about the device of the channel at the head of the queue. The head stays there until
// baseInfoAnswered removes it, so a refilled queue starts again from its first channel.
void FormDeviceWidget::getDevBaseInfo()
{
    if (m_queue.isEmpty())
        return;
    const TelvarChannel *channel = SessionDevices::getChannelById(m_queue.first());
    if (!channel) {
        qDebug() << "FormDeviceWidget::getDevBaseInfo, getChannelById fail!";
        return;
    }
    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
    if (!device) {
        qDebug() << "FormDeviceWidget::getDevBaseInfo, getDevicesById fail!";
        return;
    }
    TelvarGetDeviceBaseParamRequestMessage request;
    request.setCmd("get_device_base_param");
    request.setDeviceUID(device->get_device_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.set_channel_id(-1);
    request.set_device_id(device->get_id());
    // The earlier request's answer is stale now: it leaves the tracker once
    // the new one is in (so the burst does not end between), and reaches
    // nothing.
    quint64 stale = m_waiting;
    m_waiting = AsyncHandleManager::sendTracked(request, this, [this](int code, TelvarResponseMessage *response) {
        // Reset before the answer is handled: baseInfoAnswered sends the next request, whose
        // ticket lands in m_waiting and would be overwritten with 0 in the other order.
        m_waiting = 0;
        baseInfoAnswered(code, response);
    });
    m_requestHandle = m_waiting;
    AsyncHandleManager::cancelTracked(stale);
}

// A failed, null or foreign answer leaves s_backPlay as it is and the queue moves on. With 4, 9,
// 12 queued and only 9 answering 9999, the flag turns false at 9, stays so through 12, and false
// is emitted at the end.
void FormDeviceWidget::baseInfoAnswered(int code, const TelvarResponseMessage *response)
{
    if (code != 0) {
        qWarning().noquote() << "FormDeviceWidget::event respMsg is error: " << DAXErrorCodeTranslator::getErrorString(code);
    } else if (!response) {
        qWarning() << "FormDeviceWidget::event respMsg is NULL";
    } else if (response->getClassName() != QLatin1String("TelvarGetDeviceBaseParamResponseMessage")) {
        qWarning() << "FormDeviceWidget::event respMsg is unknow";
    } else if (static_cast<const TelvarGetDeviceBaseParamResponseMessage *>(response)->get_device_sub_type()
               == kNoBackPlaySubType) {
        s_backPlay = false;
    }
    // The queue may have been emptied while the request was under way, as when
    // slot_cancelCheckedByChannelId took the last channel. Nothing is removed then, but the result
    // is still emitted.
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    if (m_queue.isEmpty()) {
        Q_EMIT sigUpdateBackPlayState(s_backPlay);
        s_backPlay = true;
    }
    getDevBaseInfo();
}

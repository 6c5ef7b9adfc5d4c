#include "access/live/accesscontrollivewidget.h"

#include "access/live/accesscontrollivecard.h"
#include "access/live/dooroperations.h"
#include "access/accessrecordrows.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/search/searchfilterchips.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "util/wallclock.h"
#include "video/kit/live/livework.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace liveaccess {
namespace {

QString trKey(const char *key)
{
    return AppLanguageTr::translate(key);
}

QLabel *label(QWidget *parent, const char *name, QHBoxLayout *row)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    row->addWidget(l);
    return l;
}

QFrame *line(QWidget *parent, const char *name, bool vertical, int thickness)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    if (vertical)
        f->setFixedWidth(thickness);
    else
        f->setFixedHeight(thickness);
    return f;
}

const char *const kAllButtonNames[] = {"pushButtonOpenAllDoor", "pushButtonCloseAllDoor", "pushButtonAlwaysOpen",
                                       "pushButtonAlwaysClose", "pushButtonTriggerAlarm", "pushButtonClearAlarm"};
const char *const kAllButtonKeys[] = {"TK_OpenAllDoor",       "TK_CloseAllDoor",     "TK_AlwaysOpenAllDoor",
                                      "TK_AlwaysCloseAllDoor", "TK_TriggerFireAlarm", "TK_ClearAllAlarm"};
const char *const kTypeKeys[] = {"TK_MSG_AC_OpenDoorMode_ReadCard", "TK_MSG_AC_OpenDoorMode_DoorOutSwitch",
                                 "TK_MSG_AC_OpenDoorMode_GateMagnetism", "TK_MSG_AC_OpenDoorMode_SoftwareOperate"};

} // namespace
} // namespace liveaccess


AccessControlLiveWidget::AccessControlLiveWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AccessControlLiveWidget"));
    buildForm();
    initForm();
}

AccessControlLiveWidget::~AccessControlLiveWidget() = default;

void AccessControlLiveWidget::buildForm()
{
    resize(1009, 641);
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    m_deviceLabel = new QLabel(this);
    m_deviceLabel->setObjectName(QStringLiteral("deviceLabel"));
    m_deviceLabel->setMinimumHeight(35);
    m_deviceLabel->setIndent(8);
    m_tree = new ZNTreeView(this);
    m_tree->setObjectName(QStringLiteral("treeView"));
    left->addWidget(m_deviceLabel);
    left->addWidget(m_tree, 1);
    outer->addLayout(left, 1);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(9, 9, 9, 9);
    rightLayout->setSpacing(0);
    outer->addWidget(right, 5);

    m_monitoring = new QWidget(right);
    m_monitoring->setObjectName(QStringLiteral("widgetMonitoring"));
    auto *mon = new QVBoxLayout(m_monitoring);
    mon->setSpacing(10);
    auto *summary = new QHBoxLayout;
    summary->setSpacing(30);
    m_title = liveaccess::label(m_monitoring, "labelMonitoringTitle", summary);
    const auto group = [&](const char *dot, const char *name, const char *value, QLabel *&text, QLabel *&number,
                           const char *colour) {
        auto *g = new QHBoxLayout;
        g->setSpacing(8);
        QLabel *d = liveaccess::label(m_monitoring, dot, g);
        d->setFixedSize(8, 8);
        d->setStyleSheet(QStringLiteral("border-radius:4px;background-color:%1;").arg(QLatin1String(colour)));
        text = liveaccess::label(m_monitoring, name, g);
        number = liveaccess::label(m_monitoring, value, g);
        number->setText(QStringLiteral("0"));
        summary->addLayout(g);
    };
    group("labelOpenDoorDot", "labelOpenDoor", "labelOpenDoorValue", m_openLabel, m_openValue, "#2ecc71");
    group("labelCloseDoorDot", "labelCloseDoor", "labelCloseDoorValue", m_closeLabel, m_closeValue, "#3296fa");
    group("labelOffLineDot", "labelOffLine", "labelOffLineValue", m_offlineLabel, m_offlineValue, "#8a8a8a");
    summary->addWidget(liveaccess::line(m_monitoring, "line", true, 2));
    group("labelAlarmDot", "labelAlarmNum", "labelAlarmValue", m_alarmLabel, m_alarmValue, "#e74c3c");
    summary->addStretch(1);
    mon->addLayout(summary);
    mon->addWidget(liveaccess::line(m_monitoring, "line_2", false, 1));
    auto *buttons = new QHBoxLayout;
    m_filterButton = new QPushButton(m_monitoring);
    m_filterButton->setObjectName(QStringLiteral("pushButtonFilter"));
    m_filterButton->setMinimumWidth(80);
    m_filterButton->setIcon(QIcon(QStringLiteral(":/images/home/common/sheet/sheet_filter.png")));
    buttons->addWidget(m_filterButton);
    m_chips = new SearchFilterChips(m_filterButton, m_monitoring);
    connect(m_chips, &SearchFilterChips::closedType, this, &AccessControlLiveWidget::filterTipsclose);
    buttons->addStretch(1);
    for (int i = 0; i < 6; ++i) {
        m_allButtons[i] = new QPushButton(m_monitoring);
        m_allButtons[i]->setObjectName(QLatin1String(liveaccess::kAllButtonNames[i]));
        buttons->addWidget(m_allButtons[i]);
    }
    mon->addLayout(buttons);
    auto *flowHost = new QWidget(m_monitoring);
    flowHost->setObjectName(QStringLiteral("widget_2"));
    auto *flowLayout = new QVBoxLayout(flowHost);
    flowLayout->setContentsMargins(2, 2, 2, 2);
    m_flow = new ZNFlowView(flowHost, QMargins(60, 30, 60, 10), -1, 20, 20);
    m_flow->setObjectName(QStringLiteral("widgetFlowView"));
    // The cards' tool tips, styled once for all of them.
    m_flow->setStyleSheet(QStringLiteral("QToolTip{border:1px solid rgb(118, 118, 118);background-color: #ffffff;"
                                         "color:#484848;font-size:12px;opacity: 0;}"));
    flowLayout->addWidget(m_flow);
    mon->addWidget(flowHost, 1);
    rightLayout->addWidget(m_monitoring, 5);

    auto *record = new QWidget(right);
    record->setObjectName(QStringLiteral("widgetRecord"));
    auto *rec = new QVBoxLayout(record);
    rec->setSpacing(10);
    auto *titleRow = new QHBoxLayout;
    m_recordTitle = liveaccess::label(record, "labelRecordTitle", titleRow);
    titleRow->addStretch(1);
    m_expand = new QPushButton(record);
    m_expand->setObjectName(QStringLiteral("pushButtonExpanding"));
    m_expand->setMinimumWidth(100);
    m_expand->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/showup_16.png")));
    titleRow->addWidget(m_expand);
    rec->addLayout(titleRow);
    rec->addWidget(liveaccess::line(record, "line_3", false, 2));
    auto *typeRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_typeBoxes[i] = new QCheckBox(record);
        m_typeBoxes[i]->setObjectName(QStringLiteral("checkBoxStyle%1").arg(i + 1));
        m_typeBoxes[i]->setChecked(true);
        typeRow->addWidget(m_typeBoxes[i]);
        connect(m_typeBoxes[i], &QCheckBox::clicked, this, [this] { refreshRecordTable(); });
    }
    typeRow->addStretch(1);
    m_clearRecords = new QPushButton(record);
    m_clearRecords->setObjectName(QStringLiteral("pushButtonClearRecord"));
    m_clearRecords->setMinimumWidth(100);
    typeRow->addWidget(m_clearRecords);
    rec->addLayout(typeRow);
    m_recordTable = new ZNTableView(record);
    m_recordTable->setObjectName(QStringLiteral("widgetTableRecord"));
    rec->addWidget(m_recordTable, 1);
    rightLayout->addWidget(record, 3);

    m_loading = new ZNLoaddingWidget(this, true);
    m_operations = new DoorOperations(this, m_loading);
    connect(m_operations, &DoorOperations::answered, this, &AccessControlLiveWidget::operationAnswered);

    connect(m_filterButton, &QPushButton::clicked, this, &AccessControlLiveWidget::on_pushButtonFilter_clicked);
    connect(m_expand, &QPushButton::clicked, this, &AccessControlLiveWidget::on_pushButtonExpanding_clicked);
    connect(m_clearRecords, &QPushButton::clicked, this, &AccessControlLiveWidget::on_pushButtonClearRecord_clicked);
    for (int i = 0; i < 6; ++i)
        connect(m_allButtons[i], &QPushButton::clicked, this, [this, i] { doAllDoorOperate(i); });
}

void AccessControlLiveWidget::initForm()
{
    m_recordTable->initTableView(accessrows::liveColumns(), false, 0, true);
    m_treeTimer = new QTimer(this);
    m_treeTimer->setSingleShot(true);
    connect(m_treeTimer, &QTimer::timeout, this, &AccessControlLiveWidget::slotRefreshDevTree);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &AccessControlLiveWidget::slotDeviceInfoChanged);
    connect(DAXClientAccessControlManager::instance(),
            &DAXClientAccessControlManager::signalAccessControlRealTimeMsgNotify, this,
            &AccessControlLiveWidget::slotAccessControlRealTimeMsgReceived);
    connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, this,
            &AccessControlLiveWidget::slotAlarmNotifyReceived);
    m_dayTimer = new QTimer(this);
    m_dayTimer->setSingleShot(true);
    connect(m_dayTimer, &QTimer::timeout, this, &AccessControlLiveWidget::slotClearTimerOutTime);
    startDayTimer();
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    AppStyleHelper::updateWidgetStyle(m_recordTitle, 7);
    AppStyleHelper::updateWidgetStyle(m_filterButton, 2);
    AppStyleHelper::updateWidgetStyle(m_expand, 2);
    for (QPushButton *b : m_allButtons)
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(m_clearRecords, 1);
}

int AccessControlLiveWidget::dayTimerInterval() const
{
    const QDateTime now = WallClock::currentDateTime();
    const QDateTime end(now.date(), QTime(23, 59, 59));
    const qint64 ms = now.msecsTo(end);
    // Past 23:59:59 the next day's.
    return int(ms > 0 ? ms : ms + 24LL * 3600 * 1000);
}

void AccessControlLiveWidget::startDayTimer()
{
    m_dayTimer->start(dayTimerInterval());
}

void AccessControlLiveWidget::retranslateUi()
{
    if (!m_firstShowPending) {
        initDevTree();
        m_recordTable->updateTableHeader(accessrows::liveColumns(), false);
        // The kept records' texts in the new language too.
        refreshRecordTable();
    }
    m_deviceLabel->setText(liveaccess::trKey("TK_Device"));
    m_title->setText(liveaccess::trKey("TK_Real-timeMonitoring"));
    m_openLabel->setText(liveaccess::trKey("TK_OpenDoor"));
    m_closeLabel->setText(liveaccess::trKey("TK_CloseDoor"));
    m_offlineLabel->setText(liveaccess::trKey("TK_Offline"));
    m_alarmLabel->setText(liveaccess::trKey("TK_Alarm"));
    m_filterButton->setText(liveaccess::trKey("TK_Filter"));
    for (int i = 0; i < 6; ++i)
        m_allButtons[i]->setText(liveaccess::trKey(liveaccess::kAllButtonKeys[i]));
    m_recordTitle->setText(liveaccess::trKey("TK_OutInRecord"));
    m_expand->setText(m_monitoring->isHidden() ? liveaccess::trKey("TK_Collapse") : liveaccess::trKey("TK_Expand"));
    for (int i = 0; i < 4; ++i)
        m_typeBoxes[i]->setText(liveaccess::trKey(liveaccess::kTypeKeys[i]));
    m_clearRecords->setText(liveaccess::trKey("TK_ClearList"));
}

void AccessControlLiveWidget::doAfterWidgetShow()
{
    m_firstShowPending = false;
    initDevTree();
    reloadDoors();
}

QString AccessControlLiveWidget::getRecordStatusText(int recordType, int statusCode)
{
    return accessrows::recordStatusText(recordType, statusCode);
}

QList<AccessControlLiveCard *> AccessControlLiveWidget::cards() const
{
    return m_cards.values();
}

AccessControlLiveCard *AccessControlLiveWidget::card(const QString &uid) const
{
    return m_cards.value(uid, nullptr);
}

// ---- the tree and the doors --------------------------------------------------

void AccessControlLiveWidget::initDevTree()
{
    disconnect(m_tree, &ZNTreeView::stateChangedItems, this, nullptr);
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    m_tree->setDevicesCheckable(true);
    // A controller's box stands for its doors: ticked when all of them are.
    m_tree->setLinkedChecks(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 18);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, SessionDevices::getCurUserChannels(), 1, false, 0);
    if (!nodes.isEmpty())
        m_tree->appendItemData(nodes, true);
    m_tree->expandAll();
    bool stored = false;
    const QVector<NODE> selection = DAXClientAccessControlManager::instance()->getAccessControlLiveWidgetSelectNodes(stored);
    if (!selection.isEmpty()) {
        m_tree->setChecked(selection);
    } else if (!stored) {
        // The very first opening watches every access door.
        QVector<NODE> all;
        for (const NODE &n : nodes)
            if (!accessrows::doorUidOf(n).isEmpty())
                all.push_back(n);
        m_tree->setChecked(all);
        DAXClientAccessControlManager::instance()->setAccessControlLiveWidgetSelectNodes(all);
    }
    m_tree->setDropFlag(false);
    m_tree->setSelectedRowsFlag(false);
    connect(m_tree, &ZNTreeView::stateChangedItems, this, [this] { slot_treeItemClicked(NODE()); });
}

void AccessControlLiveWidget::slot_treeItemClicked(const NODE &)
{
    reloadDoors();
}

void AccessControlLiveWidget::reloadDoors()
{
    const QVector<NODE> checked = m_tree->getItemDataChecked();
    std::vector<std::string> uids;
    QVector<NODE> selection;
    for (const NODE &n : checked) {
        const QStringList doors = accessrows::doorUidsOf(n);
        if (doors.isEmpty())
            continue;
        selection.push_back(n);
        for (const QString &uid : doors)
            if (std::find(uids.begin(), uids.end(), uid.toStdString()) == uids.end())
                uids.push_back(uid.toStdString());
    }
    DAXClientAccessControlManager::instance()->setAccessControlLiveWidgetSelectNodes(selection);
    TelvarAccessControlDoorRecordInfoRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setFilterType(m_filterType);
    request.setDoorUIDList(uids);
    const int asked = ++m_reloadAsked;
    // A reload answered quickly shows no cover (nor paints the page twice).
    m_loading->start(300);
    DAXClientAccessControlManager::instance()->getAccessControlDoorRecordInfo(
            request, this, [this, asked](int code, const TelvarAccessControlDoorRecordInfoResponseMessage &answer) {
                // A newer reload's answer replaces this one.
                if (asked != m_reloadAsked)
                    return;
                m_reloadAnswered = asked;
                m_loading->stop();
                if (code != 0) {
                    ZNMessageBoxFlowDownWidget::showMessage(
                            liveaccess::trKey("TK_GetFailed") + QStringLiteral("(%1)").arg(code), this, 2, 0);
                } else {
                    showDoors(answer);
                }
                Q_EMIT doorsReloaded(code);
            });
}

void AccessControlLiveWidget::showDoors(const TelvarAccessControlDoorRecordInfoResponseMessage &answer)
{
    // The doors in the answer's order, each once.
    std::vector<const ST_MSGACDoorRecordInfo *> entries;
    QStringList uids;
    for (const ST_MSGACDoorRecordInfo &entry : answer.get_doorList()) {
        const QString uid = QString::fromStdString(entry.get_doorUid());
        if (uids.contains(uid))
            continue;
        uids.push_back(uid);
        entries.push_back(&entry);
    }
    // The same doors as shown (a tree refresh, the day's reset, a controller's
    // change): the cards are filled again in place; other doors make new cards.
    bool same = uids.size() == m_flow->getcount();
    for (int i = 0; same && i < uids.size(); ++i) {
        auto *shown = qobject_cast<AccessControlLiveCard *>(m_flow->widgetAt(i));
        same = shown && shown == m_cards.value(uids.at(i), nullptr);
    }
    if (!same) {
        // The flow view owns its tiles and deletes them.
        for (AccessControlLiveCard *c : qAsConst(m_cards))
            disconnect(c, &AccessControlLiveCard::sig_cardDoAccessControlDoorOperate, this, nullptr);
        m_cards.clear();
        m_flow->removeAll();
    }
    m_openCount = m_closeCount = m_offlineCount = m_alarmCount = 0;
    for (int i = 0; i < uids.size(); ++i) {
        const ST_MSGACDoorRecordInfo &entry = *entries[size_t(i)];
        const QString &uid = uids.at(i);
        AccessControlLiveCard *c = same ? m_cards.value(uid) : new AccessControlLiveCard(this);
        if (!same)
            connect(c, &AccessControlLiveCard::sig_cardDoAccessControlDoorOperate, this,
                    &AccessControlLiveWidget::slotCardDoAccessControlDoorOperate);
        // A reloaded door starts as a new card does: operations on until an
        // alarm says otherwise.
        c->setOperateEnabled(true);
        QString name = liveaccess::trKey("TK_Unknown");
        QString icon;
        if (const TelvarChannel *channel = SessionDevices::getChannelByUid(uid)) {
            if (const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id()))
                name = QString::fromStdString(DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Access) ? channel->get_channel_name()
                                                                                : device->get_device_name());
            if (!accessrows::isOfflineChannelState(channel->get_channel_state())) {
                const int state = channel->get_channel_state() == 1 && entry.get_doorState() == -1
                                          ? 1
                                          : entry.get_doorState();
                icon = getDoorStateIcon(state, false);
            } else {
                icon = accessrows::offlineIcon();
                ++m_offlineCount;
            }
        }
        c->setDoorName(name);
        if (!icon.isEmpty() || same)
            c->setStateIcon(icon);
        c->setTimes(QString::number(entry.get_passCount()));
        c->setDoorUid(uid);
        c->setDoorState(entry.get_doorState());
        if (!same) {
            m_flow->addWidget(c);
            m_cards.insert(uid, c);
        }
        if (entry.get_passCount() > 0)
            m_openCount += entry.get_passCount();
        if (entry.get_closeCount() > 0)
            m_closeCount += entry.get_closeCount();
    }
    m_alarmCount = answer.get_alarmCount() >= 1 ? answer.get_alarmCount() : 0;
    updateDoorCount();
}

QString AccessControlLiveWidget::getDoorStateIcon(int doorState, bool count)
{
    if (count) {
        switch (accessrows::countedAs(doorState)) {
        case accessrows::Counted::Open: ++m_openCount; break;
        case accessrows::Counted::Close: ++m_closeCount; break;
        case accessrows::Counted::None: break;
        }
    }
    return accessrows::doorStateIcon(doorState);
}

void AccessControlLiveWidget::updateDoorCount()
{
    m_openValue->setText(QString::number(m_openCount));
    m_closeValue->setText(QString::number(m_closeCount));
    m_offlineValue->setText(QString::number(m_offlineCount));
    m_alarmValue->setText(QString::number(m_alarmCount));
}

void AccessControlLiveWidget::slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType)
{
    qDebug().nospace() << "AccessControlLiveWidget::slotDeviceInfoChanged name:"
                       << QString::fromStdString(device.get_device_name()).left(64);
    if (DeviceTypeTable::has(device.get_device_type_id(), DeviceCap::Access))
        m_treeTimer->start(1000);
}

void AccessControlLiveWidget::slotRefreshDevTree()
{
    m_treeTimer->stop();
    initDevTree();
    reloadDoors();
}

void AccessControlLiveWidget::slotClearTimerOutTime()
{
    m_dayTimer->start(24 * 3600 * 1000);
    reloadDoors();
}

// ---- live records and alarms -------------------------------------------------

void AccessControlLiveWidget::slotAccessControlRealTimeMsgReceived(
        const TelvarAccessControlRealTimeMsgNotifyMessage &notice)
{
    LiveWork::Scope work("access-live", LiveWork::Notice);
    const ST_MSGACRealTimeRecord &record = notice.get_record();
    if (AccessControlLiveCard *c = m_cards.value(QString::fromStdString(record.get_doorUid()), nullptr)) {
        c->setStateIcon(getDoorStateIcon(record.get_doorState(), true));
        c->setTimes(QString::number(record.get_passCount()));
        c->setDoorState(record.get_doorState());
    }
    updateDoorCount();
    addRecord(record);
}

bool AccessControlLiveWidget::typeShown(int recordType) const
{
    return recordType >= 1 && recordType <= 4 && m_typeBoxes[recordType - 1]->isChecked();
}

void AccessControlLiveWidget::addRecord(const ST_MSGACRealTimeRecord &record)
{
    if (typeShown(record.get_recordType()))
        m_recordTable->pushDatas({accessrows::liveRow(record, m_records.nextNumber())}, kShownRecords);
    m_records.add(record);
}

void AccessControlLiveWidget::refreshRecordTable()
{
    QVector<ZNTableRow> rows;
    for (auto it = m_records.rows().rbegin(); it != m_records.rows().rend(); ++it)
        if (typeShown(it->second.get_recordType()))
            rows.push_back(accessrows::liveRow(it->second, it->first));
    m_recordTable->updateDatas(rows);
}

void AccessControlLiveWidget::on_pushButtonClearRecord_clicked()
{
    m_recordTable->cleanDatas();
    m_records.clear(0);
}

void AccessControlLiveWidget::on_pushButtonExpanding_clicked()
{
    if (m_monitoring->isVisible()) {
        m_monitoring->hide();
        m_expand->setText(liveaccess::trKey("TK_Collapse"));
        m_expand->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/showdown_16.png")));
    } else {
        m_monitoring->show();
        m_expand->setText(liveaccess::trKey("TK_Expand"));
        m_expand->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/showup_16.png")));
    }
}

void AccessControlLiveWidget::setAllDoorButtonsEnabled(bool enabled)
{
    for (int i = 0; i < 5; ++i)
        m_allButtons[i]->setEnabled(enabled);
}

void AccessControlLiveWidget::slotAlarmNotifyReceived(const TelvarAlarmMessage &alarm, const QList<TelvarAlarmMessage> &)
{
    LiveWork::Scope work("access-live", LiveWork::Notice);
    const int code = alarm.get_alarm_type_code();
    if (!accessrecord::isAccessAlarm(code))
        return;
    const bool fire = accessrecord::isFireAlarm(code);
    const QString uid = QString::fromStdString(alarm.get_uid());
    if (AccessControlLiveCard *c = m_cards.value(uid, nullptr)) {
        const QString icon = accessrows::alarmIconFor(c->getDoorState());
        if (!icon.isEmpty())
            c->setStateIcon(icon);
    } else if (const TelvarDevice *device = SessionDevices::getDevicesByUid(alarm.get_uid())) {
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(device->get_id(), channels);
        for (const TelvarChannel &ch : channels)
            if (AccessControlLiveCard *c = m_cards.value(QString::fromStdString(ch.get_channel_uid()), nullptr))
                c->setOperateEnabled(!fire);
    }
    setAllDoorButtonsEnabled(!fire);
    ++m_alarmCount;
    updateDoorCount();
}

// ---- operations ---------------------------------------------------------------

void AccessControlLiveWidget::doAllDoorOperate(int operation)
{
    m_operations->onTickedDoors(operation);
}

void AccessControlLiveWidget::slotCardDoAccessControlDoorOperate(const TelvarAccessControlDoorOperateRequestMessage &request)
{
    m_operations->onCardDoor(qobject_cast<AccessControlLiveCard *>(QObject::sender()), request);
}

// ---- the filter ---------------------------------------------------------------

void AccessControlLiveWidget::on_pushButtonFilter_clicked()
{
    if (!m_filterDialog) {
        m_filterDialog = new AccessControlLiveFilterDlg(this);
        m_filterDialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_filterDialog->setWindowModality(Qt::WindowModal);
        connect(m_filterDialog, &AccessControlLiveFilterDlg::startFilterSearch, this,
                &AccessControlLiveWidget::startFilterSearch);
    }
    m_filterDialog->move(m_filterButton->mapToGlobal(QPoint(0, m_filterButton->height() + 1)));
    m_filterDialog->setVisible(m_filterDialog->isHidden());
}

void AccessControlLiveWidget::startFilterSearch(EN_MSGACDoorFilterType filterType)
{
    m_filterType = filterType;
    if (m_filterType != 0)
        m_chips->show({QLatin1Char(' ') + liveaccess::trKey("TK_DevState") + QLatin1Char(':')
                               + AppLanguageTr::translate(accessrows::filterKey(m_filterType))},
                      {QStringLiteral("DevState")});
    else
        m_chips->clear();
    reloadDoors();
    ZNMessageBoxFlowDownWidget::showMessage(liveaccess::trKey("TK_FilterFinished"), this, 1, 0);
}

void AccessControlLiveWidget::filterTipsclose(const QString &key)
{
    if (key == QLatin1String("DevState"))
        m_filterType = 0;
    if (m_filterDialog)
        m_filterDialog->setFilterType(m_filterType);
    else
        startFilterSearch(EN_MSGACDoorFilterType(m_filterType));
}

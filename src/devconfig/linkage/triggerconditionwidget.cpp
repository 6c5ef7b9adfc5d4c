#include "devconfig/linkage/triggerconditionwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "common/zntreeviewsimplify.h"
#include "devconfig/linkage/linkagereload.h"
#include "devconfig/linkage/linkagerules.h"
#include "dm/alarmhostrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "message/orgamessages.h"

#include <QtCore/QSet>

#include <algorithm>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kDeviceAlarm = 2;
constexpr int kChannelAlarm = 3;

const char *const kDayKeys[7] = {"TK_WeekOne", "TK_WeekTwo", "TK_WeekThree", "TK_WeekFour",
                                 "TK_WeekFive", "TK_WeekSix", "TK_WeekSeven"};
const char *const kDayNames[7] = {"checkBoxMonday", "checkBoxTuesday", "checkBoxWednesday", "checkBoxThusday",
                                  "checkBoxFiveDay", "checkBoxSaturday", "checkBoxSunday"};

QString sourceKey(const QString &uid, const QString &sub)
{
    return uid + QLatin1Char('\n') + sub;
}

} // namespace

// The source an alarm of class flag names for a node: a device alarm its
// device, a channel alarm its channel, a child's alarm the host and the
// child; empty where the node raises none.
QPair<QString, QString> TriggerConditionWidget::sourceOf(const NODE &node, int flag) const
{
    if (m_childTree) {
        const auto it = m_childNodes.constFind(node.uid);
        return it == m_childNodes.constEnd() ? QPair<QString, QString>() : qMakePair(it->hostUid, it->id);
    }
    if (!node.object)
        return {};
    if (node.type == NodeTypeCamera || node.type == NodeTypeChannel) {
        const auto *channel = static_cast<const TelvarChannel *>(node.object);
        if (flag == kChannelAlarm)
            return {QString::fromStdString(channel->get_channel_uid()), QString()};
        if (node.type == NodeTypeChannel)
            return {};
        const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
        return device ? qMakePair(QString::fromStdString(device->get_device_uid()), QString()) : QPair<QString, QString>();
    }
    if (node.type == NodeTypeDevice || node.type == NodeTypeRecorder) {
        if (flag != kDeviceAlarm)
            return {};
        return {QString::fromStdString(static_cast<const TelvarDevice *>(node.object)->get_device_uid()), QString()};
    }
    return {};
}

TriggerConditionWidget::TriggerConditionWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("TriggerConditionWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 9, 0, 9);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    auto *grid = new QGridLayout(content);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(15);

    auto *typeLabel = new QLabel(content);
    typeLabel->setObjectName(QStringLiteral("labelTriggerType"));
    typeLabel->setMinimumWidth(150);
    m_type = new QComboBox(content);
    m_type->setObjectName(QStringLiteral("comboBoxTriggerType"));
    m_type->setFixedSize(160, 25);
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(m_type, 0, 1, Qt::AlignLeft);

    m_timer = new QWidget(content);
    m_timer->setObjectName(QStringLiteral("widgetTimer"));
    auto *timerGrid = new QGridLayout(m_timer);
    timerGrid->setContentsMargins(0, 0, 0, 0);
    timerGrid->setHorizontalSpacing(20);
    timerGrid->setVerticalSpacing(15);
    auto *timeLabel = new QLabel(m_timer);
    timeLabel->setObjectName(QStringLiteral("labelTimerTime"));
    timeLabel->setMinimumWidth(150);
    m_time = new QTimeEdit(m_timer);
    m_time->setObjectName(QStringLiteral("CustomTimeEdit"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_time->setMinimumSize(160, 25);
    auto *repeatLabel = new QLabel(m_timer);
    repeatLabel->setObjectName(QStringLiteral("labelRepeat"));
    repeatLabel->setMinimumWidth(150);
    repeatLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *days = new QGridLayout;
    m_all = new QCheckBox(m_timer);
    m_all->setObjectName(QStringLiteral("checkBoxAll"));
    days->addWidget(m_all, 0, 0);
    for (int i = 0; i < 7; ++i) {
        m_days[i] = new QCheckBox(m_timer);
        m_days[i]->setObjectName(QLatin1String(kDayNames[i]));
        days->addWidget(m_days[i], 1, i);
    }
    timerGrid->addWidget(timeLabel, 0, 0);
    timerGrid->addWidget(m_time, 0, 1, Qt::AlignLeft);
    timerGrid->addWidget(repeatLabel, 1, 0);
    timerGrid->addLayout(days, 1, 1);
    // Labels and fields at the left; the space that is left goes last.
    timerGrid->setColumnStretch(2, 1);
    grid->addWidget(m_timer, 1, 0, 1, 3);

    m_alarm = new QWidget(content);
    m_alarm->setObjectName(QStringLiteral("widgetAlarm"));
    auto *alarmGrid = new QGridLayout(m_alarm);
    alarmGrid->setContentsMargins(0, 0, 0, 0);
    alarmGrid->setHorizontalSpacing(20);
    alarmGrid->setVerticalSpacing(15);
    auto *eventLabel = new QLabel(m_alarm);
    eventLabel->setObjectName(QStringLiteral("labelTriggerEvent"));
    eventLabel->setMinimumWidth(150);
    m_event = new QComboBox(m_alarm);
    m_event->setObjectName(QStringLiteral("comboBoxTriggerEvent"));
    // Wide enough for the longest alarm names ("Temperature over threshold").
    m_event->setFixedSize(260, 25);
    auto *deviceLabel = new QLabel(m_alarm);
    deviceLabel->setObjectName(QStringLiteral("labelAlarmDevice"));
    deviceLabel->setMinimumWidth(150);
    deviceLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *treeBox = new QWidget(m_alarm);
    treeBox->setObjectName(QStringLiteral("widget"));
    // Wide enough for a channel under its recorder and organisations.
    treeBox->setMinimumSize(420, 350);
    treeBox->setMaximumWidth(480);
    auto *treeLayout = new QVBoxLayout(treeBox);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new ZNTreeViewSimplify(treeBox);
    m_tree->setObjectName(QStringLiteral("treeView"));
    m_used = new QLabel(treeBox);
    m_used->setObjectName(QStringLiteral("labelUsedDevice"));
    m_selected = new QLabel(treeBox);
    m_selected->setObjectName(QStringLiteral("labelSelectedDeivce"));
    m_hidden = new QLabel(treeBox);
    m_hidden->setObjectName(QStringLiteral("labelHiddenDevice"));
    m_hidden->setWordWrap(true);
    treeLayout->addWidget(m_tree);
    treeLayout->addWidget(m_used);
    treeLayout->addWidget(m_selected);
    treeLayout->addWidget(m_hidden);
    alarmGrid->addWidget(eventLabel, 0, 0);
    alarmGrid->addWidget(m_event, 0, 1, Qt::AlignLeft);
    alarmGrid->addWidget(deviceLabel, 1, 0);
    alarmGrid->addWidget(treeBox, 1, 1, Qt::AlignLeft);
    alarmGrid->setColumnStretch(2, 1);
    // The source tree takes the tab's height, not a small box in an empty page.
    alarmGrid->setRowStretch(1, 1);
    grid->addWidget(m_alarm, 2, 0, 1, 3);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);

    m_reload = new LinkageReload(this, &TriggerConditionWidget::slot_reloadWidget);
    initForm();
}

void TriggerConditionWidget::initForm()
{
    {
        const QSignalBlocker block(m_type);
        m_type->addItem(QString(), linkage::kTimerTrigger);
        m_type->addItem(QString(), linkage::kAlarmTrigger);
    }
    m_tree->setCheckable(true);
    m_tree->setLinkageCheck(true);
    m_tree->setDropFlag(false);
    m_tree->setSelectedRowsFlag(false);
    retranslateUi();
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TriggerConditionWidget::onTriggerTypeChanged);
    connect(m_event, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TriggerConditionWidget::onTriggerEventChanged);
    connect(m_tree, &ZNTreeViewSimplify::treeItemClicked, this, [this](Node) { updateCounts(); });
    connect(m_all, &QCheckBox::toggled, this, &TriggerConditionWidget::onDayToggled);
    for (QCheckBox *day : m_days)
        connect(day, &QCheckBox::toggled, this, &TriggerConditionWidget::onDayToggled);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &TriggerConditionWidget::slot_deviceInfoChanged);
    m_type->setCurrentIndex(1);
    onTriggerTypeChanged(1);

    // The alarm types in the server's order, once; the tree follows.
    ClientRequest::send<TelvarGetAlarmTypeListResponseMessage>(
            TelvarGetAlarmTypeListRequestMessage(), this,
            [this](TelvarGetAlarmTypeListResponseMessage &answer) {
                m_types = answer.get_alarm_types();
                m_typesKnown = true;
                fillEvents();
                setTriggerCondition(m_shown);
                m_reload->done();
                emit ready();
            },
            [this](const ClientRequestError &) {
                // Without the list the tree stays empty; the record's
                // sources are kept as they were.
                m_typesKnown = true;
                emit ready();
            });
}

void TriggerConditionWidget::retranslateUi()
{
    findChild<QLabel *>(QStringLiteral("labelTriggerType"))->setText(AppLanguageTr::translate("TK_TriggerType"));
    findChild<QLabel *>(QStringLiteral("labelTimerTime"))->setText(AppLanguageTr::translate("TK_TimerTime"));
    findChild<QLabel *>(QStringLiteral("labelRepeat"))->setText(AppLanguageTr::translate("TK_Repeat"));
    findChild<QLabel *>(QStringLiteral("labelTriggerEvent"))->setText(AppLanguageTr::translate("TK_TriggerEvent"));
    findChild<QLabel *>(QStringLiteral("labelAlarmDevice"))->setText(AppLanguageTr::translate("TK_AlarmDevice"));
    m_all->setText(AppLanguageTr::translate("TK_SelectAll"));
    for (int i = 0; i < 7; ++i)
        m_days[i]->setText(AppLanguageTr::translate(kDayKeys[i]));
    m_type->setItemText(0, AppLanguageTr::translate("TK_Timer"));
    m_type->setItemText(1, AppLanguageTr::translate("TK_AlarmEvent"));
    for (int i = 0; i < m_event->count(); ++i) {
        const auto type = m_event->itemData(i).value<TelvarAlarmType>();
        m_event->setItemText(i, AppTranslationHelper::getStringAfterTranslation(type.get_alarm_type_name()));
    }
    updateCounts();
}

void TriggerConditionWidget::fillEvents()
{
    const QSignalBlocker block(m_event);
    m_event->clear();
    for (const TelvarAlarmType &type : m_types) {
        if (type.get_type_flag() != kDeviceAlarm && type.get_type_flag() != kChannelAlarm)
            continue;
        m_event->addItem(AppTranslationHelper::getStringAfterTranslation(type.get_alarm_type_name()),
                         QVariant::fromValue(type));
    }
}

TelvarAlarmType TriggerConditionWidget::currentEvent() const
{
    return m_event->currentIndex() < 0 ? TelvarAlarmType() : m_event->currentData().value<TelvarAlarmType>();
}

void TriggerConditionWidget::onTriggerTypeChanged(int index)
{
    const int type = index < 0 ? 0 : m_type->itemData(index).toInt();
    m_timer->setVisible(type == linkage::kTimerTrigger);
    m_alarm->setVisible(type != linkage::kTimerTrigger);
    emit sendAlarmLinkageTriggerType(type);
}

void TriggerConditionWidget::onTriggerEventChanged(int index)
{
    Q_UNUSED(index)
    const TelvarAlarmType type = currentEvent();
    rebuildTree(type);
    emit sendAlarmLinkageTriggerEvent(type);
}

void TriggerConditionWidget::onDayToggled(bool checked)
{
    if (sender() == m_all) {
        for (QCheckBox *day : m_days) {
            const QSignalBlocker block(day);
            day->setChecked(checked);
        }
        return;
    }
    bool all = true;
    for (QCheckBox *day : m_days)
        all = all && day->isChecked();
    if (all) {
        const QSignalBlocker block(m_all);
        m_all->setChecked(true);
    }
}

void TriggerConditionWidget::rebuildTree(const TelvarAlarmType &type)
{
    m_tree->clearItemData();
    m_tree->setCheckable(true);
    m_childNodes.clear();
    m_childTree = false;
    const int flag = type.get_type_flag();
    if (flag != kDeviceAlarm && flag != kChannelAlarm) {
        updateCounts();
        return;
    }
    std::vector<NODE> orgas;
    DeviceTreeNodes::organizeOrgaNodes(orgas, SessionDevices::getOrgaList());
    m_tree->appendItemData(QVector<NODE>(orgas.begin(), orgas.end()), true);
    const int childType = flag == kChannelAlarm ? linkage::childDeviceTypeOf(type.get_alarm_type_code()) : -1;
    if (childType != -1) {
        m_childTree = true;
        appendChildNodes(childType);
        updateCounts();
        return;
    }
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 13);
    std::map<int, std::vector<TelvarChannel>> channels =
            DeviceTreeNodes::filtChannelByShowType(SessionDevices::curUserChannels(), 8);
    // Only what can raise the alarm is offered: a device of a kind that
    // raises it, and of a recorder the channels whose cameras' kind does.
    const int code = type.get_alarm_type_code();
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [&](const TelvarDevice &d) {
                                     const int kind = d.get_device_type_id();
                                     if (DeviceTypeTable::raises(kind, code))
                                         return false;
                                     if (flag != kChannelAlarm || !DeviceTypeTable::has(kind, DeviceCap::ChannelKinds))
                                         return true;
                                     auto &own = channels[d.get_id()];
                                     own.erase(std::remove_if(own.begin(), own.end(),
                                                              [code](const TelvarChannel &c) {
                                                                  return !DeviceTypeTable::raises(c.get_channel_type_id(), code);
                                                              }),
                                               own.end());
                                     return own.empty();
                                 }),
                  devices.end());
    if (flag == kDeviceAlarm) {
        // A device alarm names the device: recorders and panels without their channels.
        for (auto it = channels.begin(); it != channels.end();)
            it = it->second.size() > 1 ? channels.erase(it) : std::next(it);
    }
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, channels, 0, flag == kDeviceAlarm, 0);
    for (NODE &node : nodes) {
        node.checked = false;
        // Only what raises this alarm can be ticked on its own.
        node.enabled = true;
    }
    if (!nodes.isEmpty()) {
        m_tree->addNode(nodes);
        m_tree->expandAll();
    }
    updateCounts();
}

void TriggerConditionWidget::appendChildNodes(int childType)
{
    if (!m_hosts.isKnown()) {
        if (!m_hosts.isReading()) {
            m_hosts.read(this, [this] {
                // The tree of the event shown now, with the sources of the
                // record shown last when it is that record's alarm.
                if (m_childTree) {
                    const TelvarAlarmType event = currentEvent();
                    rebuildTree(event);
                    if (event.get_alarm_type_code() == m_applied.get_alarm_type())
                        applySources(m_applied);
                }
                emit ready();
            });
        }
        return;
    }
    std::vector<TelvarDevice> hosts;
    std::map<int, std::vector<TelvarChannel>> channels;
    const auto &cached = SessionDevices::curUserChannels();
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (!LinkageHostChildren::isHost(d) || !m_hosts.childrenOf(d.get_id()))
            continue;
        hosts.push_back(d);
        const auto found = cached.find(d.get_id());
        if (found != cached.end())
            channels.emplace(found->first, found->second);
    }
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, hosts, channels, 0, false, 0);
    QVector<NODE> shown;
    QVector<NODE> children;
    const QString idText = AppLanguageTr::translate("TK_DevId");
    for (NODE &node : nodes) {
        // A host's channels raise no child's alarm: the host heads its children.
        if (node.type == NodeTypeChannel)
            continue;
        const TelvarDevice *host = nullptr;
        if (node.type == NodeTypeCamera && node.object)
            host = SessionDevices::getDevicesById(static_cast<const TelvarChannel *>(node.object)->get_device_id());
        else
            host = static_cast<const TelvarDevice *>(node.object);
        const auto *list = host ? m_hosts.childrenOf(host->get_id()) : nullptr;
        if (!list)
            continue;
        const QString hostUid = QString::fromStdString(host->get_device_uid());
        int n = 0;
        for (const ST_MSGFSIoTDeviceInfo &child : *list) {
            if (!linkage::childOffered(child.get_devType(), childType) || child.get_devID().empty())
                continue;
            NODE c;
            c.uid = linkage::childNodeUid(node.uid, ++n);
            c.name = QString::fromStdString(child.get_devName());
            c.toolTip = idText + QLatin1Char(':') + QString::fromStdString(child.get_devID());
            c.icon = node.icon;
            c.type = NodeTypeDevice;
            c.id = host->get_id();
            c.object = const_cast<TelvarDevice *>(host);
            m_childNodes.insert(c.uid, {hostUid, QString::fromStdString(child.get_devID())});
            children.append(c);
        }
        // A host none of whose children raises this alarm is not offered.
        if (n == 0)
            continue;
        node.checked = false;
        shown.append(node);
    }
    shown += children;
    if (!shown.isEmpty()) {
        m_tree->addNode(shown);
        m_tree->expandAll();
    }
}

void TriggerConditionWidget::updateCounts()
{
    QVector<NODE> all;
    m_tree->getAllItemData(all);
    const int flag = currentEvent().get_type_flag();
    int used = 0;
    int selected = 0;
    for (const NODE &node : all) {
        if (sourceOf(node, flag).first.isEmpty())
            continue;
        ++used;
        selected += node.checked && node.enabled ? 1 : 0;
    }
    // A text that brings its own colon keeps it.
    const auto counted = [](const char *key, int n) -> QString {
        QString text = AppLanguageTr::translate(key);
        if (!text.endsWith(QLatin1Char(':')) && !text.endsWith(QChar(0xff1a)))
            text += QLatin1Char(':');
        return text + QString::number(n);
    };
    m_used->setText(counted("TK_Available", used));
    m_selected->setText(counted("TK_SelectDev", selected));
    // While the hosts' children are read, their sources are not missing.
    m_hidden->setVisible(m_hiddenSources > 0 && !m_hosts.isReading());
    m_hidden->setText(AppLanguageTr::translate("TK_LinkageSourcesNotShown").arg(m_hiddenSources));
}

ST_MSGAlarmLinkageStrategy TriggerConditionWidget::getTriggerCondition()
{
    ST_MSGAlarmLinkageStrategy s;
    s.id = m_strategyId;
    s.trigger_type = m_type->currentIndex() < 0 ? 0 : m_type->currentData().toInt();
    if (s.trigger_type == linkage::kTimerTrigger) {
        s.timer_trigger_time = linkage::timerText(m_time->time()).toStdString();
        std::array<bool, 7> days{};
        for (int i = 0; i < 7; ++i)
            days[size_t(i)] = m_days[i]->isChecked();
        s.timer_weekday = linkage::weekdayBits(days);
    } else {
        const TelvarAlarmType type = currentEvent();
        s.alarm_type = m_event->currentIndex() < 0 ? m_shown.get_alarm_type() : type.get_alarm_type_code();
        QVector<NODE> all;
        m_tree->getAllItemData(all);
        QSet<QString> seen;
        for (const NODE &node : all) {
            if (!node.checked || !node.enabled)
                continue;
            const auto source = sourceOf(node, type.get_type_flag());
            const QString key = sourceKey(source.first, source.second);
            if (source.first.isEmpty() || seen.contains(key))
                continue;
            seen.insert(key);
            TelvarAlarmLinkageTriggerDevice d;
            d.channel_uid = source.first.toStdString();
            d.sub_channel_uid = source.second.toStdString();
            s.trigger_devices.push_back(d);
        }
        // What the tree does not show is not the operator's to drop.
        if (s.alarm_type == m_shown.get_alarm_type())
            s.trigger_devices.insert(s.trigger_devices.end(), m_keptSources.begin(), m_keptSources.end());
        // In the stored record's order, so that an untouched strategy reads as unchanged.
        const auto &stored = m_shown.get_trigger_devices();
        const auto rank = [&](const TelvarAlarmLinkageTriggerDevice &d) {
            for (size_t i = 0; i < stored.size(); ++i) {
                if (stored[i].get_channel_uid() == d.get_channel_uid()
                    && stored[i].get_sub_channel_uid() == d.get_sub_channel_uid())
                    return i;
            }
            return stored.size();
        };
        std::stable_sort(s.trigger_devices.begin(), s.trigger_devices.end(),
                         [&](const auto &a, const auto &b) { return rank(a) < rank(b); });
    }
    return s;
}

void TriggerConditionWidget::setTriggerCondition(const ST_MSGAlarmLinkageStrategy &strategy)
{
    m_shown = strategy;
    m_applied = strategy;
    m_strategyId = strategy.get_id();
    m_keptSources.clear();
    m_hiddenSources = 0;
    const int typeIndex = m_type->findData(strategy.get_trigger_type());
    m_type->setCurrentIndex(typeIndex >= 0 ? typeIndex : 1);
    onTriggerTypeChanged(m_type->currentIndex());
    if (strategy.get_trigger_type() == linkage::kTimerTrigger) {
        const QTime time = linkage::timerTime(QString::fromStdString(strategy.get_timer_trigger_time()));
        if (time.isValid())
            m_time->setTime(time);
        const auto days = linkage::weekdaysOf(strategy.get_timer_weekday());
        bool all = true;
        for (int i = 0; i < 7; ++i) {
            const QSignalBlocker block(m_days[i]);
            m_days[i]->setChecked(days[size_t(i)]);
            all = all && days[size_t(i)];
        }
        const QSignalBlocker block(m_all);
        m_all->setChecked(all);
        updateCounts();
        return;
    }
    int eventIndex = -1;
    for (int i = 0; i < m_event->count(); ++i) {
        if (m_event->itemData(i).value<TelvarAlarmType>().get_alarm_type_code() == strategy.get_alarm_type()) {
            eventIndex = i;
            break;
        }
    }
    {
        const QSignalBlocker block(m_event);
        m_event->setCurrentIndex(eventIndex >= 0 ? eventIndex : (m_event->count() ? 0 : -1));
    }
    onTriggerEventChanged(m_event->currentIndex());
    applySources(strategy);
}

void TriggerConditionWidget::applySources(const ST_MSGAlarmLinkageStrategy &strategy)
{
    m_keptSources.clear();
    const TelvarAlarmType event = currentEvent();
    const bool shownEvent = m_event->currentIndex() >= 0 && event.get_alarm_type_code() == strategy.get_alarm_type();
    const int flag = event.get_type_flag();
    // Sources without a child by uid, a child's by uid and child id: most
    // nodes are looked up without a key of their own.
    QSet<QString> wantedUids;
    QSet<QString> wantedChildren;
    if (shownEvent) {
        for (const auto &d : strategy.get_trigger_devices()) {
            const QString uid = QString::fromStdString(d.get_channel_uid());
            if (d.get_sub_channel_uid().empty())
                wantedUids.insert(uid);
            else
                wantedChildren.insert(sourceKey(uid, QString::fromStdString(d.get_sub_channel_uid())));
        }
    }
    QVector<NODE> all;
    m_tree->getAllItemData(all);
    QSet<QString> matched;
    QVector<NODE> changed;
    for (const NODE &node : all) {
        const auto source = sourceOf(node, flag);
        bool on = false;
        if (!source.first.isEmpty()) {
            const QString key = source.second.isEmpty() ? QString() : sourceKey(source.first, source.second);
            on = key.isEmpty() ? wantedUids.contains(source.first) : wantedChildren.contains(key);
            if (on)
                matched.insert(key.isEmpty() ? sourceKey(source.first, QString()) : key);
        }
        if (node.checked != on) {
            changed.append(node);
            changed.last().checked = on;
        }
    }
    if (!changed.isEmpty())
        m_tree->updateNode(changed);
    // A record of an alarm type the list does not hold keeps nothing: what
    // is produced is of the alarm chosen instead.
    if (shownEvent || !m_typesKnown) {
        for (const auto &d : strategy.get_trigger_devices()) {
            const QString key = sourceKey(QString::fromStdString(d.get_channel_uid()),
                                          QString::fromStdString(d.get_sub_channel_uid()));
            if (!matched.contains(key))
                m_keptSources.push_back(d);
        }
    }
    m_hiddenSources = int(m_keptSources.size());
    updateCounts();
}

void TriggerConditionWidget::showEvent(QShowEvent *event)
{
    m_reload->shown();
    BaseWidget::showEvent(event);
}

void TriggerConditionWidget::slot_deviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    Q_UNUSED(device)
    m_reload->deviceChanged(operatorType);
}

void TriggerConditionWidget::slot_reloadWidget()
{
    if (!m_reload->due() || !m_typesKnown)
        return;
    ZNLoaddingWidget loading(this);
    loading.start(0);
    // The operator's ticks go into the record shown again.
    const ST_MSGAlarmLinkageStrategy current = [&] {
        ST_MSGAlarmLinkageStrategy s = m_shown;
        const ST_MSGAlarmLinkageStrategy trigger = getTriggerCondition();
        s.trigger_type = trigger.get_trigger_type();
        s.alarm_type = trigger.get_alarm_type();
        s.timer_trigger_time = trigger.get_timer_trigger_time();
        s.timer_weekday = trigger.get_timer_weekday();
        s.trigger_devices = trigger.get_trigger_devices();
        return s;
    }();
    const ST_MSGAlarmLinkageStrategy stored = m_shown;
    // Children may have come and gone with the devices: asked again.
    m_hosts.clear();
    setTriggerCondition(current);
    // Kept as the record shown: the page compares with the stored one.
    m_shown = stored;
    m_reload->done();
    loading.stop();
}

#include "moc_triggerconditionwidget.cpp"

#include "map/kit/widgets/alarmpopdialog.h"

#include "clientlib/alarm/alarmtypecache.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "shell/pageapi/alarmclipplayer.h"
#include "shell/pageapi/serviceregistry.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *plainLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Names come from devices and the server: never read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AlarmUnitWidget::AlarmUnitWidget(QWidget *parent) : BaseWidget(parent), m_playerHost(parent)
{
    setObjectName(QStringLiteral("AlarmUnitWidget"));
    resize(347, 44);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(6, 0, 3, 0);
    m_number = plainLabel("labelNumber", this);
    m_number->setFixedWidth(30);
    m_name = plainLabel("labelDevName", this);
    m_name->setMinimumWidth(150);
    m_time = plainLabel("labelTime", this);
    m_time->setFixedWidth(66);
    m_type = plainLabel("labelAlarmType", this);
    m_type->setMaximumWidth(110);
    m_play = new QPushButton(this);
    m_play->setObjectName(QStringLiteral("pushButtonPlay"));
    m_play->setFixedWidth(30);
    m_play->setIcon(QIcon(QStringLiteral(":/images/home/video/video_play.png")));
    for (QWidget *w : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_name),
                       static_cast<QWidget *>(m_time), static_cast<QWidget *>(m_type), static_cast<QWidget *>(m_play)})
        row->addWidget(w);
    outer->addLayout(row);
    QMetaObject::connectSlotsByName(this);
    initForm();
}

AlarmUnitWidget::~AlarmUnitWidget()
{
    delete m_player.data();
}

void AlarmUnitWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_play, 4);
    retranslateUi();
}

void AlarmUnitWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_play->setToolTip(AppLanguageTr::translate("TK_Play"));
    // The type's name follows the language.
    if (!m_info.m_strName.isEmpty())
        setAlarmInfo(m_info);
}

void AlarmUnitWidget::setAlarmInfo(const AlarmUnitInfo &info)
{
    m_info = info;
    QString typeName;
    if (const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(info.m_nAlarmTypeCode))
        typeName = AppTranslationHelper::getStringAfterTranslation(type->get_alarm_type_name());
    m_name->setText(info.m_strName);
    m_time->setText(info.m_strTime);
    m_number->setText(QString::number(info.m_nNumber));
    m_type->setText(typeName);
    m_type->setToolTip(typeName);
    m_name->setToolTip(info.m_strName);
    m_play->setVisible(info.m_bShowPlay);
}

void AlarmUnitWidget::on_pushButtonPlay_clicked()
{
    if (!m_player) {
        // One clip player a row, made when first asked: a list of 100 rows
        // holds no 100 idle players.
        m_player = ServiceRegistry::instance().make<AlarmClipPlayer>(m_playerHost ? m_playerHost.data() : parentWidget());
        if (!m_player)
            return;
        m_player->hide();
    }
    if (m_player->playAlarmVideo(32, m_info.m_strUid, m_info.m_strAlarmTime, m_info.m_strName, true))
        m_player->setVisible(true);
    else
        setTips(AppLanguageTr::translate("TK_DeviceNotExist"), 2);
}

AlarmPopDialog::AlarmPopDialog(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AlarmPopDialog"));
    resize(449, 233);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    auto *head = new QHBoxLayout;
    head->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_title = plainLabel("labelTitle", this);
    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("pushButtonClear"));
    head->addWidget(m_title);
    head->addStretch(1);
    head->addWidget(m_clear);
    outer->addLayout(head);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_list);
    setStyleSheet(QStringLiteral("#AlarmPopDialog{background-color:#1b1f26;border:1px solid #2f3640;}"));
    QMetaObject::connectSlotsByName(this);
    m_flushTimer.setSingleShot(true);
    connect(&m_flushTimer, &QTimer::timeout, this, &AlarmPopDialog::flush);
    hide();
    retranslateUi();
}

AlarmPopDialog::~AlarmPopDialog()
{
    while (m_list->count() > 0)
        removeRow(m_list->count() - 1);
}

void AlarmPopDialog::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_title->setText(AppLanguageTr::translate("TK_RealtimeAlarm"));
    m_clear->setText(AppLanguageTr::translate("TK_Clear"));
}

void AlarmPopDialog::addAlarmMessage(const TelvarAlarmMessage &message, bool isChannelAlarm)
{
    AlarmUnitInfo info;
    const std::string uid = message.get_uid();
    const QString time = QString::fromStdString(message.get_alarm_time());
    if (isChannelAlarm) {
        const TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromStdString(uid));
        if (!channel)
            return;
        info.m_strName = QString::fromStdString(channel->get_channel_name());
        info.m_strUid = QString::fromStdString(uid);
        info.m_bShowPlay = true;
    } else {
        const TelvarDevice *device = SessionDevices::getDevicesByUid(uid);
        if (!device)
            return;
        info.m_strName = QString::fromStdString(device->get_device_name());
        info.m_bShowPlay = false;
    }
    info.m_strTime = time.mid(10);
    info.m_nAlarmTypeCode = message.get_alarm_type_code();
    info.m_strAlarmTime = time;
    if (!info.m_strName.isEmpty())
        insertAlarmRow(info);
}

void AlarmPopDialog::insertAlarmRow(AlarmUnitInfo info)
{
    info.m_nNumber = m_infos.isEmpty() ? 1 : m_infos.first().m_nNumber + 1;
    m_infos.prepend(info);
    while (m_infos.size() > kMaxRows)
        m_infos.removeLast();
    if (!isVisible())
        return;
    // The first alarm after a quiet spell shows at once, a burst together.
    if (!m_sinceFlush.isValid() || m_sinceFlush.elapsed() >= kFlushMs)
        flush();
    else if (!m_flushTimer.isActive())
        m_flushTimer.start(kFlushMs);
}

void AlarmPopDialog::flush()
{
    m_flushTimer.stop();
    m_sinceFlush.start();
    while (m_list->count() > m_infos.size())
        removeRow(m_list->count() - 1);
    while (m_list->count() < m_infos.size()) {
        auto *item = new QListWidgetItem;
        item->setSizeHint(QSize(m_list->width() - 8, 25));
        auto *unit = new AlarmUnitWidget(this);
        // The clip player opens over the map page, not inside the small list.
        unit->setPlayerHost(parentWidget() && parentWidget()->parentWidget() ? parentWidget()->parentWidget()
                                                                               : parentWidget());
        m_list->addItem(item);
        m_list->setItemWidget(item, unit);
    }
    for (int i = 0; i < m_infos.size(); ++i) {
        AlarmUnitWidget *unit = widgetAt(i);
        const AlarmUnitInfo &info = m_infos.at(i);
        const AlarmUnitInfo shown = unit->getAlarmInfo();
        if (shown.m_nNumber != info.m_nNumber || shown.m_strName != info.m_strName)
            unit->setAlarmInfo(info);
    }
}

void AlarmPopDialog::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    flush();
}

void AlarmPopDialog::removeRow(int index)
{
    QListWidgetItem *item = m_list->item(index);
    if (!item)
        return;
    if (QWidget *unit = m_list->itemWidget(item)) {
        unit->hide();
        m_list->removeItemWidget(item); // deletes the row later
    }
    delete m_list->takeItem(index);
}


AlarmUnitWidget *AlarmPopDialog::widgetAt(int index) const
{
    QListWidgetItem *item = m_list->item(index);
    return item ? static_cast<AlarmUnitWidget *>(m_list->itemWidget(item)) : nullptr;
}

AlarmUnitWidget *AlarmPopDialog::row(int index)
{
    flush();
    return widgetAt(index);
}

void AlarmPopDialog::on_pushButtonClear_clicked()
{
    m_infos.clear();
    flush();
}

void AlarmPopDialog::setShow(bool show)
{
    if (show)
        this->show();
    else
        close();
}

/*
 * Shows a channel alarm by hiding the rows of the alarm before, writing the title, adding the
 * thermal rows where they apply and asking for the clip through playWndVideo. show() drives this,
 * and showThermalLines also keeps the channel and time range that toggleSnapshots later puts into
 * its request. The button therefore appears only once that range is set. turnToPreset takes
 * nothing from show(); it reads the alarm it is given and looks the channel up again.
 */
#include "alarm/process/channelalarmpane.h"

#include "alarm/process/overtemperatureprocess_p.h"
#include "alarm/thermal/thermalovertemppicviewwidget.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/timeconvert.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/look/appstylehelper.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/thermalmessages.h"

#include <QtCore/QDebug>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace channelalarmpane {

// A uid that names a device is decided by that device's type alone. Otherwise the uid is tried as
// a channel, and either the channel's own type or the alarm's device type code may make it
// thermal. A uid the session doesn't know gives false, whatever the code says.
bool isThermalChannel(const QString &uid, int deviceTypeCode)
{
    if (const TelvarDevice *device = SessionDevices::getDevicesByUid(uid.toStdString()))
        return DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Thermal);
    if (const TelvarChannel *channel = SessionDevices::getChannelByUid(uid))
        return DeviceTypeTable::has(channel->get_channel_type_id(), DeviceCap::Thermal)
               || DeviceTypeTable::has(deviceTypeCode, DeviceCap::Thermal);
    return false;
}

} // namespace channelalarmpane

ChannelAlarmPane::ChannelAlarmPane(const Widgets &widgets, QWidget *dialog)
    : QObject(dialog), m_widgets(widgets), m_dialog(dialog)
{
    m_ptz.setSenderObject(this);
    m_snapViewer = new ThermalOverTempPicViewWidget(nullptr);
    m_snapViewer->setWindowFlags(Qt::WindowFlags(0x81B));
    // The player is the button's parent, so the button moves and is deleted with it; the snapshot
    // viewer has no parent and needs the delete in the destructor.
    m_snapButton = new QPushButton(m_widgets.player);
    m_snapButton->setObjectName(QStringLiteral("pushButtonViewSnap"));
    m_snapButton->setFixedSize(30, 30);
    m_snapButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/image_16.png")));
    AppStyleHelper::updateWidgetStyle(m_snapButton, 4);
    connect(m_snapButton, &QPushButton::clicked, this, &ChannelAlarmPane::toggleSnapshots);
    m_snapButton->hide();
    // These labels take names from the server or the device, which as rich text could be read as
    // markup. The jump label is left out because its text relies on the <u> tag.
    for (QLabel *label : {m_widgets.title, m_widgets.preset, m_widgets.temperatures})
        label->setTextFormat(Qt::PlainText);
    for (QLabel *label : {m_widgets.preset, m_widgets.jump, m_widgets.temperatures})
        label->hide();
}

ChannelAlarmPane::~ChannelAlarmPane()
{
    delete m_snapViewer;
}

void ChannelAlarmPane::show(const TelvarAlarmMessage &alarm, bool live)
{
    const QString time = overtempprocess::displayTime(alarm.get_alarm_time());
    const QString device = AppTranslationHelper::getStringAfterTranslation(alarm.get_device_name());
    const QString alarmName = AppTranslationHelper::getStringAfterTranslation(
            AlarmTypes::getAlarmNameByCode(alarm.get_alarm_type_code()));
    const QString uid = QString::fromStdString(alarm.get_uid());
    // Hiding comes before anything that can return early, so an alarm without thermal data or
    // without a known channel leaves no row of the previous one behind.
    for (QLabel *label : {m_widgets.preset, m_widgets.jump, m_widgets.temperatures})
        label->hide();
    m_snapButton->hide();
    // Both must hold: a thermal camera also raises ordinary alarms, and those get neither
    // temperatures nor snapshots.
    if (channelalarmpane::isThermalChannel(uid, alarm.get_device_type_code())
        && overtempprocess::isThermalAlarmCode(alarm.get_alarm_type_code()))
        showThermalLines(alarm);
    m_widgets.title->setText(time + QStringLiteral("  ") + device + QStringLiteral("  (") + alarmName
                             + QLatin1Char(')'));

    // The title is already set here, so an alarm without a usable channel still shows its text;
    // only the clip is not asked for.
    if (uid.trimmed().isEmpty()) {
        qDebug() << "ChannelAlarmPane: the alarm names no channel";
        return;
    }
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    if (!channel) {
        qDebug() << "ChannelAlarmPane: the alarm's channel is not the session's";
        return;
    }
    const QLatin1String format(overtempprocess::kTimeFormat);
    unsigned long t = 0;
    TimeConvert::getInstance()->getLongTime(t, QDateTime::fromString(QString::fromStdString(alarm.get_alarm_time()), format));
    QDateTime start, end;
    // The clip spans 15 s to each side: an alarm at 10:00:00 asks for 09:59:45 to 10:00:15.
    TimeConvert::getInstance()->getStructTime(t - 15, start);
    TimeConvert::getInstance()->getStructTime(t + 15, end);
    const QString startText = start.toString(format);
    // The stream of the players' setting, as the alarm pages' clip player:
    // adaptive plays the main stream here.
    const int stream = AppConfigHelper::instance()->getLoginConfig().DefaultStream == 2 ? 2 : 1;
    // The start text is passed twice, the second time as the position, so playing begins at the
    // start of the clip and not at the alarm itself.
    Q_EMIT playWndVideo(1, channel->get_id(), live ? 32 : 16, startText, startText, end.toString(format), stream);
}

void ChannelAlarmPane::showThermalLines(const TelvarAlarmMessage &alarm)
{
    // Without a preset the three text rows stay hidden, but the snapshots below are offered all
    // the same, as they need only the channel and the time.
    if (alarm.get_presetid() != telvar::kUnsetInt) {
        // The area's name is the device's: plain text.
        m_widgets.preset->setText(AppLanguageTr::translate("TK_Preset") + QStringLiteral(": ")
                                  + QString::number(alarm.get_presetid()) + QStringLiteral("  ")
                                  + AppLanguageTr::translate("TK_AlarmArea") + QStringLiteral(": ")
                                  + QString::fromStdString(alarm.get_area_name()) + QStringLiteral("  "));
        m_widgets.temperatures->setText(
                AppLanguageTr::translate("TK_AlarmTemp") + QStringLiteral(": ")
                + QString::number(alarm.get_temperature_threshold(), 'f', 1) + QStringLiteral("  ")
                + AppLanguageTr::translate("TK_MaxTemp") + QStringLiteral(": ")
                + QString::number(alarm.get_max_temperature(), 'f', 1) + QStringLiteral("  ")
                + AppLanguageTr::translate("TK_MinTemp") + QStringLiteral(": ")
                + QString::number(alarm.get_min_temperature(), 'f', 1));
        m_widgets.jump->setText(QStringLiteral("<u>(") + AppLanguageTr::translate("TK_JumpToPreset")
                                + QStringLiteral(")</u>"));
        m_widgets.jump->setStyleSheet(QStringLiteral("color: #41A0FF;"));
        for (QLabel *label : {m_widgets.preset, m_widgets.jump, m_widgets.temperatures})
            label->show();
    }
    const QLatin1String format(overtempprocess::kTimeFormat);
    m_snapChannel = QString::fromStdString(alarm.get_uid());
    m_snapStart = QString::fromStdString(alarm.get_alarm_time());
    // Adding seconds to the full date and time carries over midnight: 23:59:50 ends at 00:00:10 of
    // the next day. The result goes back to text because the request takes strings.
    m_snapEnd = QDateTime::fromString(m_snapStart, format).addSecs(20).toString(format);
    m_snapButton->show();
    // Puts the button above the player's other child widgets, which could otherwise cover it.
    m_snapButton->raise();
}

// Does nothing when the session doesn't know the channel. The preset id is sent unchecked, so call
// this only for an alarm that carries one; the jump label is shown under that same condition.
void ChannelAlarmPane::turnToPreset(const TelvarAlarmMessage &alarm)
{
    const TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromStdString(alarm.get_uid()));
    if (!channel)
        return;
    m_ptz.setChannelUId(alarm.get_uid());
    m_ptz.setDmid(channel->get_device_id());
    m_ptz.setChannelId(channel->get_id());
    m_ptz.setAction(PtzGoToPreset);
    m_ptz.setPresetID(alarm.get_presetid());
    // The call is asynchronous and gets the address of the member; a local object would end with
    // this method. Set every field before it, since m_ptz still holds the values of the previous
    // jump.
    DAXClientDeviceParamManager::instance()->ctrlPTZAsync(&m_ptz);
}

void ChannelAlarmPane::hideSnapshotButton()
{
    m_snapButton->hide();
}

void ChannelAlarmPane::closeSnapshots()
{
    m_snapViewer->close();
}

// Uses the spot 385,140 where it fits and otherwise moves inwards, keeping 4 pixels beside the 30
// pixel button: a player 400 wide gives x = 366. The outer qMax keeps a tiny player from producing
// a negative position. Nothing here follows the player's size, so call it again after a resize.
void ChannelAlarmPane::placeSnapshotButton()
{
    const QWidget *player = m_widgets.player;
    m_snapButton->move(qMax(0, qMin(385, player->width() - 34)), qMax(0, qMin(140, player->height() - 34)));
}

void ChannelAlarmPane::toggleSnapshots()
{
    if (!m_snapViewer->isHidden()) {
        m_snapViewer->close();
        return;
    }
    TelvarGetThermalSnapRequestMessage request;
    request.channel_uids = {m_snapChannel.toStdString()};
    request.start_time = m_snapStart.toStdString();
    request.end_time = m_snapEnd.toStdString();
    m_snapViewer->loadSnapPictures(request);
    // The viewer is a window of its own and takes screen coordinates, so the dialog's top right
    // corner is mapped to the screen first.
    m_snapViewer->move(m_dialog->mapToGlobal(QPoint(m_dialog->width(), 0)));
}

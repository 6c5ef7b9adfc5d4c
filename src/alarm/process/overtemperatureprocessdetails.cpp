#include "alarm/process/overtemperatureprocessdialog.h"

#include "alarm/process/alarmmatchpane.h"
#include "alarm/process/overtemperatureprocess_p.h"
#include "alarm/thermal/thermalovertemppicviewwidget.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/timeconvert.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/thermalmessages.h"
#include "ui_overtemperatureprocessdialog.h"

#include <QtCore/QDebug>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

// The processing dialog's view of each kind of alarm: a server's, a device's or a
// channel's, and the temperature, comparison and without-mask alarms, whose
// details and pictures are the AlarmMatchPane's.

// ---- server, device and channel alarms ----

void OverTemperatureProcessDialog::loadRealTimeInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadRealTimeInfo  failed";
        return;
    }
    // Names come from the server: escaped before they go into rich text.
    ui->labelAlarmInfo->setWordWrap(true);
    ui->labelAlarmInfo->setText(
            QStringLiteral("<p> %1 &nbsp;&nbsp; %2 <br></br><br></br> %3</p>")
                    .arg(overtempprocess::displayTime(alarm.get_alarm_time()).toHtmlEscaped(),
                         AppTranslationHelper::getStringAfterTranslation(alarm.get_device_name()).toHtmlEscaped(),
                         AppTranslationHelper::getStringAfterTranslation(
                                 AlarmTypes::getAlarmNameByCode(alarm.get_alarm_type_code()))
                                 .toHtmlEscaped()));
    ui->labelAlarmLogo->setPixmap(QPixmap(QStringLiteral(":/images/home/hdd/hddAlarm.png")));
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    selectByData(ui->comboBoxAlarm, alarm.get_rank_code(), true);
}

bool OverTemperatureProcessDialog::isThermalChannel(const QString &uid, int deviceTypeCode)
{
    if (const TelvarDevice *device = SessionDevices::getDevicesByUid(uid.toStdString()))
        return DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Thermal);
    if (const TelvarChannel *channel = SessionDevices::getChannelByUid(uid))
        return DeviceTypeTable::has(channel->get_channel_type_id(), DeviceCap::Thermal)
               || DeviceTypeTable::has(deviceTypeCode, DeviceCap::Thermal);
    return false;
}

void OverTemperatureProcessDialog::loadChannelInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadChannelInfo  failed";
        return;
    }
    const QString time = overtempprocess::displayTime(alarm.get_alarm_time());
    const QString device = AppTranslationHelper::getStringAfterTranslation(alarm.get_device_name());
    const QString alarmName = AppTranslationHelper::getStringAfterTranslation(
            AlarmTypes::getAlarmNameByCode(alarm.get_alarm_type_code()));
    const QString titleLine = time + QStringLiteral("  ") + device + QStringLiteral("  (") + alarmName + QLatin1Char(')');
    const QString uid = QString::fromStdString(alarm.get_uid());
    const bool thermal = isThermalChannel(uid, alarm.get_device_type_code()) && overtempprocess::isThermalAlarmCode(alarm.get_alarm_type_code());
    // Lines of an earlier alarm never stay: each alarm shows its own or none.
    ui->labelVideoTitle->hide();
    ui->labelJump->hide();
    ui->labelVideoTitle_2->hide();
    m_viewPicButton->hide();
    if (thermal) {
        if (alarm.get_presetid() != telvar::kUnsetInt) {
            // The area's name is the device's: plain text.
            ui->labelVideoTitle->setTextFormat(Qt::PlainText);
            ui->labelVideoTitle->setText(AppLanguageTr::translate("TK_Preset") + QStringLiteral(": ")
                                         + QString::number(alarm.get_presetid()) + QStringLiteral("  ")
                                         + AppLanguageTr::translate("TK_AlarmArea") + QStringLiteral(": ")
                                         + QString::fromStdString(alarm.get_area_name()) + QStringLiteral("  "));
            ui->labelVideoTitle_2->setText(
                    AppLanguageTr::translate("TK_AlarmTemp") + QStringLiteral(": ")
                    + QString::number(alarm.get_temperature_threshold(), 'f', 1) + QStringLiteral("  ")
                    + AppLanguageTr::translate("TK_MaxTemp") + QStringLiteral(": ")
                    + QString::number(alarm.get_max_temperature(), 'f', 1) + QStringLiteral("  ")
                    + AppLanguageTr::translate("TK_MinTemp") + QStringLiteral(": ")
                    + QString::number(alarm.get_min_temperature(), 'f', 1));
            ui->labelJump->setText(QStringLiteral("<u>(") + AppLanguageTr::translate("TK_JumpToPreset")
                                   + QStringLiteral(")</u>"));
            ui->labelJump->setStyleSheet(QStringLiteral("color: #41A0FF;"));
            ui->labelVideoTitle->show();
            ui->labelJump->show();
            ui->labelVideoTitle_2->show();
        }
        const QDateTime at = QDateTime::fromString(QString::fromStdString(alarm.get_alarm_time()), QLatin1String(overtempprocess::kTimeFormat));
        m_snapChannel = uid;
        m_snapStart = QString::fromStdString(alarm.get_alarm_time());
        m_snapEnd = at.addSecs(20).toString(QLatin1String(overtempprocess::kTimeFormat));
        m_viewPicButton->show();
        m_viewPicButton->raise();
    }
    ui->labelTimeTitle->setText(titleLine);
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    selectByData(ui->comboBoxAlarm, alarm.get_rank_code(), false);

    if (uid.trimmed().isEmpty()) {
        qDebug() << "Uid is empty!";
        return;
    }
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    if (!channel) {
        qDebug() << "pChannel is NULL!";
        return;
    }
    unsigned long t = 0;
    TimeConvert::getInstance()->getLongTime(
            t, QDateTime::fromString(QString::fromStdString(alarm.get_alarm_time()), QLatin1String(overtempprocess::kTimeFormat)));
    QDateTime start, end;
    TimeConvert::getInstance()->getStructTime(t - 15, start);
    TimeConvert::getInstance()->getStructTime(t + 15, end);
    const QString startText = start.toString(QLatin1String(overtempprocess::kTimeFormat));
    // The stream of the players' setting, as the alarm pages' clip player:
    // adaptive plays the main stream here.
    const int stream = AppConfigHelper::instance()->getLoginConfig().DefaultStream == 2 ? 2 : 1;
    Q_EMIT playWndVideo(1, channel->get_id(), isRealAlarm() ? 32 : 16, startText, startText,
                        end.toString(QLatin1String(overtempprocess::kTimeFormat)), stream);
}

void OverTemperatureProcessDialog::slotClickedViewPic()
{
    if (!m_snapViewer)
        return;
    if (m_snapViewer->isHidden()) {
        TelvarGetThermalSnapRequestMessage request;
        request.channel_uids = {m_snapChannel.toStdString()};
        request.start_time = m_snapStart.toStdString();
        request.end_time = m_snapEnd.toStdString();
        m_snapViewer->loadSnapPictures(request);
        m_snapViewer->move(mapToGlobal(QPoint(width(), 0)));
    } else {
        m_snapViewer->close();
    }
}

bool OverTemperatureProcessDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->labelJump && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        TelvarAlarmMessage alarm;
        if (!getAlarmMeassage(alarm)) {
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NotSupport"), this, 2, 0);
        } else if (const TelvarChannel *channel =
                           SessionDevices::getChannelByUid(QString::fromStdString(alarm.get_uid()))) {
            // The camera turns; nothing waits for its answer.
            m_ptz.setChannelUId(alarm.get_uid());
            m_ptz.setDmid(channel->get_device_id());
            m_ptz.setChannelId(channel->get_id());
            m_ptz.setAction(PtzGoToPreset);
            m_ptz.setPresetID(alarm.get_presetid());
            DAXClientDeviceParamManager::instance()->ctrlPTZAsync(&m_ptz);
        }
    }
    return ZNDialog::eventFilter(watched, event);
}

void OverTemperatureProcessDialog::selectByData(QComboBox *box, int data, bool last)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toInt() == data) {
            box->setCurrentIndex(i);
            if (!last)
                return;
        }
    }
}

// ---- temperature, comparison and without-mask alarms ----

void OverTemperatureProcessDialog::loadTemperatureInfo()
{
    if (!m_snapTargets.isEmpty()) {
        m_curSnapTarget = m_snapTargets.first();
    } else {
        if (!m_curPayload.isValid()) {
            qDebug() << "OverTemperatureProcessDialog::loadTemperatureInfo no alarm";
            return;
        }
        const TelvarCompareNotifyMessage notice = m_curPayload.userType() == qMetaTypeId<TelvarCompareNotifyMessage>()
                ? m_curPayload.value<TelvarCompareNotifyMessage>()
                : TelvarCompareNotifyMessage();
        if (notice.get_snap_target().get_alarm_id() == telvar::kUnsetInt) {
            TelvarAlarmMessage alarm;
            if (!getAlarmMeassage(alarm)) {
                qDebug() << "OverTemperatureProcessDialog::loadTemperatureInfo no alarm record";
                return;
            }
            m_curSnapTarget.alarm_id = alarm.get_id();
            m_curSnapTarget.channel_uid = alarm.get_uid();
            ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
            updateNotePlusEnabled();
        } else {
            m_curSnapTarget = notice.get_snap_target();
        }
    }
    m_match->askTemperature(m_curSnapTarget);
}

void OverTemperatureProcessDialog::loadComparisonInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadComparisonInfo  failed";
        return;
    }
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    m_match->askComparison(alarm.get_id());
}

void OverTemperatureProcessDialog::loadMaskInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadMaskInfo  failed";
        return;
    }
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    m_match->askMask(alarm.get_id());
}

// What the form shows of an over-temperature alarm once its pictures are
// drawn: the processing it had, or the measured temperature proposed.
void OverTemperatureProcessDialog::showTemperatureForm(const OverTemperatureAlarmRecord &d)
{
    const TelvarAlarmMessage &alarm = d.get_alarm();
    if (alarm.get_alarm_status() == 2) {
        ui->lineEditTemerature->setText(TemperatureText::format(d.get_actual_temperature(), false, true));
        ui->comboBoxConfirm->setCurrentIndex(ui->comboBoxConfirm->findData(d.get_confirm_result()));
        const int reason = ui->comboBoxReason->findData(d.get_reason_id());
        ui->comboBoxReason->setCurrentIndex(reason);
        const bool showReason = m_reasonsVisible && ui->comboBoxConfirm->currentIndex() == 1;
        ui->comboBoxReason->setVisible(showReason);
        ui->labelTempertureReson->setVisible(showReason);
        ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
        updateNotePlusEnabled();
        ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Close"));
    } else {
        ui->lineEditTemerature->setText(TemperatureText::format(d.get_snap().get_temperature(), false, true));
        ui->comboBoxConfirm->setCurrentIndex(1);
        ui->comboBoxReason->setCurrentIndex(0);
        ui->comboBoxReason->setVisible(m_reasonsVisible);
        ui->labelTempertureReson->setVisible(m_reasonsVisible);
        ui->textEditNote->clear();
        ui->textEditNote->setEnabled(true);
        ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    }
    setProcessedReadOnly(alarm.get_alarm_status() == 2);
}

/*
 * Fills the dialog for the alarm in m_curPayload, or for a snapshot target given to openDialog.
 * The loaders read the alarm record through getAlarmMeassage, show its note and hand the alarm to
 * a text card, to m_channel or to m_match. What m_match is asked for arrives later through its
 * signals, and for temperature alarms showTemperatureForm then completes the form.
 */
#include "alarm/process/overtemperatureprocessdialog.h"

#include "alarm/process/alarmmatchpane.h"
#include "alarm/process/alarmnotefield.h"
#include "alarm/process/alarmrankform.h"
#include "alarm/process/alarmtextcard.h"
#include "alarm/process/channelalarmpane.h"
#include "alarm/process/overtemperatureconfirmform.h"
#include "alarm/process/overtemperatureprocess_p.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "ui_overtemperatureprocessdialog.h"

#include <QtCore/QDebug>
#include <QtGui/QMouseEvent>

// The processing dialog's view of each kind of alarm: a server's or a
// device's card, a channel's (the ChannelAlarmPane's clip), and the
// temperature, comparison and without-mask alarms, whose details and
// pictures are the AlarmMatchPane's.

// ---- server, device and channel alarms ----

void OverTemperatureProcessDialog::loadRealTimeInfo()
{
    TelvarAlarmMessage alarm;
    // On false the next alarm may already be on screen, drawn by a nested loadAlarmInfo. Going on
    // would put this alarm's card, note and rank over it, so the loaders return at once.
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadRealTimeInfo  failed";
        return;
    }
    alarmtextcard::show(ui->labelAlarmInfo, ui->labelAlarmLogo, alarm);
    m_noteField->showAlarmNote(alarm);
    m_ranks->showRank(alarm, true);
}

void OverTemperatureProcessDialog::loadChannelInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadChannelInfo  failed";
        return;
    }
    m_channel->show(alarm, isRealAlarm());
    m_noteField->showAlarmNote(alarm);
    m_ranks->showRank(alarm, false);
}

bool OverTemperatureProcessDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, as only a mouse event may be read as a QMouseEvent. The
    // click is not consumed: the base filter gets it as well.
    if (watched == ui->labelJump && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        TelvarAlarmMessage alarm;
        if (getAlarmMeassage(alarm))
            m_channel->turnToPreset(alarm);
        else
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NotSupport"), this, 2, 0);
    }
    return ZNDialog::eventFilter(watched, event);
}

// ---- temperature, comparison and without-mask alarms ----

void OverTemperatureProcessDialog::loadTemperatureInfo()
{
    // A target left by openDialog wins over the payload. Otherwise the target comes from a compare
    // notice or, failing that, from the alarm record.
    if (!m_snapTargets.isEmpty()) {
        m_curSnapTarget = m_snapTargets.first();
    } else {
        if (!m_curPayload.isValid()) {
            qDebug() << "OverTemperatureProcessDialog::loadTemperatureInfo no alarm";
            return;
        }
        // A payload of another type gives a default notice, which is expected to have no alarm id
        // and so to take the branch for plain alarm records.
        const TelvarCompareNotifyMessage notice = m_curPayload.userType() == qMetaTypeId<TelvarCompareNotifyMessage>()
                ? m_curPayload.value<TelvarCompareNotifyMessage>()
                : TelvarCompareNotifyMessage();
        if (notice.get_snap_target().get_alarm_id() == telvar::kUnsetInt) {
            TelvarAlarmMessage alarm;
            if (!getAlarmMeassage(alarm)) {
                qDebug() << "OverTemperatureProcessDialog::loadTemperatureInfo no alarm record";
                return;
            }
            // A plain record has no snapshot target, so its values are carried over: a record with
            // id 42 sets alarm_id to 42, the id processTemperatureAlarm later sends.
            m_curSnapTarget.alarm_id = alarm.get_id();
            m_curSnapTarget.channel_uid = alarm.get_uid();
            m_noteField->showAlarmNote(alarm);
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
    m_noteField->showAlarmNote(alarm);
    // This only asks. The rank is proposed when comparisonShown reaches m_ranks, so it is not yet
    // there when the method returns.
    m_match->askComparison(alarm.get_id());
}

void OverTemperatureProcessDialog::loadMaskInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadMaskInfo  failed";
        return;
    }
    m_noteField->showAlarmNote(alarm);
    // The rank and a renewed read-only state follow with maskShown, which initForm connects.
    m_match->askMask(alarm.get_id());
}

// What the form shows of an over-temperature alarm once its pictures are
// drawn: the processing it had, or the measured temperature proposed.
void OverTemperatureProcessDialog::showTemperatureForm(const OverTemperatureAlarmRecord &d)
{
    const TelvarAlarmMessage &alarm = d.get_alarm();
    m_temperatureForm->showDetails(d);
    // Status 2 counts as processed. The status comes from the details just fetched, so it
    // overrules what getAlarmMeassage set from the queued payload.
    if (alarm.get_alarm_status() == 2) {
        m_noteField->showAlarmNote(alarm);
        ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Close"));
    } else {
        ui->textEditNote->clear();
        ui->textEditNote->setEnabled(true);
        ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    }
    setProcessedReadOnly(alarm.get_alarm_status() == 2);
}

/*
 * Switches the dialog between its views, sends the operator's confirmation to the server and then
 * moves on or closes. A confirmation runs from the button through processTemperatureAlarm or
 * processRealTimeAlarm, chosen by m_dialogType, into sendProcessing, which keeps m_processing set
 * until the answer. Success leads to processCompleted, which takes the entry off m_queue and loads
 * the next one or closes the dialog; failure keeps the entry and shows a tip. Printing and closing
 * are handled here too.
 */
#include "alarm/process/overtemperatureprocessdialog.h"

#include "alarm/process/overtemperatureprocess_p.h"
#include "alarm/process/alarmnotefield.h"
#include "alarm/process/alarmrankform.h"
#include "alarm/process/channelalarmpane.h"
#include "alarm/process/alarmschemerow.h"
#include "alarm/process/overtemperatureconfirmform.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "ui_overtemperatureprocessdialog.h"

#include <QtCore/QDebug>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <type_traits>

// The processing dialog's edit state and its confirmation: the note, the
// reason, the buttons of each kind of alarm, and what a confirmation sends.

void OverTemperatureProcessDialog::setDialogType(int type, const QString &title)
{
    struct TypeInfo
    {
        const char *title;
        int page;
        int height;
    };
    TypeInfo info;
    switch (type) {
    case 0: info = {"TK_OverTemperatureAlarm", 0, 550}; break;
    case 1: info = {"TK_ComparisonAlarm", 1, 530}; break;
    case 2: info = {"TK_RealtimeAlarm", 2, 560}; break;
    case 3: info = {"TK_RealtimeAlarm", 3, 500}; break;
    case 5: info = {"TK_ComparisonAlarm", 1, 530}; break;
    // An unknown type, such as 4, returns before anything changes, so the view on screen and
    // m_dialogType stay in step.
    default: return;
    }
    m_dialogType = type;
    ui->labelTitle->setText(title.isEmpty() ? AppLanguageTr::translate(info.title) : title);
    ui->stackedWidget->setCurrentIndex(info.page);
    resize(450, info.height);
    m_temperatureForm->setShown(type == 0);
    m_ranks->showFor(type);
}

// Combo boxes have no read-only mode, so they are disabled, while the text fields stay readable
// and selectable.
void OverTemperatureProcessDialog::setProcessedReadOnly(bool readOnly)
{
    ui->textEditNote->setReadOnly(readOnly);
    ui->lineEditTemerature->setReadOnly(readOnly);
    for (QComboBox *box : {ui->comboBoxConfirm, ui->comboBoxReason})
        box->setEnabled(!readOnly);
    m_ranks->setReadOnly(readOnly);
}

void OverTemperatureProcessDialog::setAllButtonsEnabled(bool enabled)
{
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setEnabled(enabled);
    // Enabling has also turned on the previous and next buttons, so the navigation is worked out
    // again for the queue's position.
    if (enabled)
        updateAlarmNavigation();
}

// ---- confirming ----

void OverTemperatureProcessDialog::on_pushButtonConfirm_clicked()
{
    m_scheme->saveNotice();
    m_noteField->takePlusLine();
    // A refused temperature returns before the buttons are turned off, so the operator can correct
    // it and confirm again. The notice has already been saved by then.
    if (m_dialogType == 0 && !m_temperatureForm->checkTemperature())
        return;
    setAllButtonsEnabled(false);
    if (m_dialogType == 0)
        processTemperatureAlarm();
    else
        processRealTimeAlarm();
}

void OverTemperatureProcessDialog::processRealTimeAlarm()
{
    // No request goes out here, so no answer would turn the buttons back on after the confirm
    // handler turned them off.
    if (!m_curPayload.isValid()) {
        qDebug() << "OverTemperatureProcessDialog::processRealTimeAlarm no alarm";
        setAllButtonsEnabled(true);
        return;
    }
    const TelvarAlarmMessage message =
            m_ranks->processed(overtempprocess::alarmOf(m_curPayload), m_noteField->text(), m_dialogType);
    TelvarUpdateAlarmsRequestMessage request;
    request.alarms = {message};
    sendProcessing<TelvarUpdateAlarmsResponseMessage>(request, message.get_id());
}

void OverTemperatureProcessDialog::processTemperatureAlarm()
{
    TelvarProcessOverTemperatureAlarmRequestMessage request;
    // The alarm the details were asked for: known before they come.
    request.records = {m_temperatureForm->processing(m_curSnapTarget.get_alarm_id(), m_noteField->text())};
    sendProcessing<TelvarProcessOverTemperatureAlarmResponseMessage>(request, m_curSnapTarget.get_alarm_id());
}

// Both callers are in this source file, where the template's body is visible; a call from another
// one would not link without an explicit instantiation. alarmId serves the log and the signal to
// the live views, and the content of the answer is not read.
template <typename Response, typename Request>
void OverTemperatureProcessDialog::sendProcessing(const Request &request, int alarmId)
{
    // The buttons stay off until the answer: the entry shown is the one sent.
    m_processing = true;
    m_processingLoading->start(0);
    ClientRequest::send<Response>(
            request, this,
            [this, alarmId](Response &) {
                qDebug() << "OverTemperatureProcessDialog: processed alarm" << alarmId;
                // The live views drop the cards of processed fevers.
                if (std::is_same<Response, TelvarProcessOverTemperatureAlarmResponseMessage>::value)
                    Q_EMIT DAXClientAIAlarmManager::instance()->signalProcessOverTemperatureAlarm(std::vector<int>{alarmId});
                m_processing = false;
                m_processingLoading->stop();
                processCompleted();
                // Needed when processCompleted closes the dialog, as that path returns without
                // enabling: the buttons would still be off at the next opening.
                setAllButtonsEnabled(true);
            },
            [this, alarmId](const ClientRequestError &error) {
                qDebug() << "OverTemperatureProcessDialog: processing alarm" << alarmId << "failed" << error.code();
                m_processing = false;
                m_processingLoading->stop();
                // The operator must know the alarm is still untreated.
                setTips(AppLanguageTr::translate("TK_ProcessFailed") + error.text(), 3);
                setAllButtonsEnabled(true);
            });
}

void OverTemperatureProcessDialog::processCompleted()
{
    // The processed entry is still the current one, because the previous, next and countdown
    // handlers do nothing while m_processing is set.
    m_queue.removeAt(m_queue.currentIndex());
    updateAlarmNavigation();
    ui->textEditNote->clear();
    if (m_queue.isEmpty()) {
        dropShownDetails();
        // m_curSnapTarget is filled by the temperature view alone, so the signal is kept to type
        // 0.
        if (m_dialogType == 0)
            Q_EMIT signalProcessFinished(QVector<TelvarSnapTargetSource>{m_curSnapTarget});
        m_snapTargets.clear();
        m_curPayload = QVariant();
        close();
        Q_EMIT signalAlarmFinished();
        return;
    }
    setTips(AppLanguageTr::translate("TK_ProceeSuccess"), 1);
    Q_EMIT signalAlarmFinished();
    setAllButtonsEnabled(true);
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::on_pushButtonPrint_clicked()
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFormat(QPrinter::NativeFormat);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPixmap pixmap = grab(rect());
    // Declared after the printer, so it is destroyed first and ends the print job while the
    // printer still exists.
    QPainter painter(&printer);
    const QRect viewport = painter.viewport();
    // Centred without scaling: a viewport 790 wide and a dialog 450 wide give a left edge of (790
    // - 450) / 2 = 170. A dialog larger than the page gets a negative offset and loses both edges
    // equally.
    painter.drawPixmap((viewport.width() - pixmap.width()) / 2, (viewport.height() - pixmap.height()) / 2, pixmap);
}

void OverTemperatureProcessDialog::on_pushButtonCancel_clicked()
{
    on_pushButtonClose_clicked();
}

// Also called by alarmIsValid when the last entry has gone. The snapshot targets are emptied along
// with the queue, since loadTemperatureInfo would take a leftover target before the payload of a
// queued alarm.
void OverTemperatureProcessDialog::on_pushButtonClose_clicked()
{
    dropShownDetails();
    m_channel->hideSnapshotButton();
    m_queue.clear();
    m_curPayload = QVariant();
    m_snapTargets.clear();
    // Stop the clip, live and recorded.
    PlayCtrlParam param;
    param.nWndId = 1;
    Q_EMIT stop(param);
    param.nPlayType = PlayType_Record;
    Q_EMIT stop(param);
    close();
    m_channel->closeSnapshots();
}

void OverTemperatureProcessDialog::shortcutEnter()
{
    on_pushButtonConfirm_clicked();
}

void OverTemperatureProcessDialog::shortcutClose()
{
    on_pushButtonClose_clicked();
}

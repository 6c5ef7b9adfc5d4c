/*
 * Builds the dialog, connects its helper panes and steps the operator through the queued alarms.
 * An alarm goes from addAlarm into m_queue and then to loadAlarmInfo, which copies the current
 * entry to m_curKind and m_curPayload, picks the view and calls the loader for that kind. Loaders
 * read the record through getAlarmMeassage, which can drop a vanished alarm and load the next one
 * in its place. openDialog instead brings a snapshot target of its own, used when the queue has no
 * current entry.
 */
#include "alarm/process/overtemperatureprocessdialog.h"

#include "alarm/process/alarmmatchpane.h"
#include "alarm/process/alarmnotefield.h"
#include "alarm/process/alarmrankform.h"
#include "alarm/process/channelalarmpane.h"
#include "alarm/process/alarmschemerow.h"
#include "alarm/process/overtemperatureconfirmform.h"
#include "alarm/process/processqueuebar.h"
#include "alarm/process/overtemperatureprocess_p.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "ui_overtemperatureprocessdialog.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

OverTemperatureProcessDialog::OverTemperatureProcessDialog(QWidget *parent)
    : ZNDialog(parent), ui(new Ui::OverTemperatureProcessDialog)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    ui->setupUi(this);
    ui->labelJump->installEventFilter(this);
    initForm();
}

OverTemperatureProcessDialog::~OverTemperatureProcessDialog()
{
    // The generated ui object is no QObject, so it is deleted by hand; the widgets it points to
    // are children of the dialog and go with it.
    delete ui;
}

// The helpers are made first and the first view is set last, because setDialogType,
// updateAlarmNavigation and retranslateUi use m_temperatureForm, m_ranks, m_scheme, m_noteField
// and m_bar without a null check.
void OverTemperatureProcessDialog::initForm()
{
    alarmmetatypes::registerOnce();
    AppStyleHelper::updateWidgetStyle(ui->labelTitle, 7);
    for (QWidget *w : {ui->pushButtonConfirm, ui->pushButtonCancel, ui->pushButtonPreAlarm, ui->pushButtonNextAlarm})
        AppStyleHelper::updateWidgetStyle(w, 1);
    AppStyleHelper::updateWidgetStyle(ui->line, 14);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonAddType, 4);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonPrint, 4);
    setWindowTitle(AppLanguageTr::translate("TK_AlarmProcess"));
    ui->labelAlarmInfo->setTextFormat(Qt::RichText);

    m_noteField = new AlarmNoteField(ui->textEditNote, ui->labelNotePlus, ui->lineEditNotePlus, this);
    // The notice is shown by loadAlarmInfo for the channel alarms of the owners that keep it.
    m_scheme = new AlarmSchemeRow(ui->checkBoxOpenDialog, ui->checkBoxNotice, ui->comboBoxNotice, this);
    m_temperatureForm = new OverTemperatureConfirmForm(
            {ui->labelRealTemperature, ui->lineEditTemerature, ui->labelTemperatureConfim, ui->comboBoxConfirm,
             ui->labelTempertureReson, ui->comboBoxReason, ui->pushButtonAddType},
            this);
    m_ranks = new AlarmRankForm({ui->labelCompareConfim, ui->comboBoxComPare, ui->labelAlarmComfim, ui->comboBoxAlarm},
                                this);
    m_match = new AlarmMatchPane({ui->widgetSrc, ui->widgetCircle, ui->widgetDst, ui->label},
                                 {ui->widgetSrc_2, ui->widgetCircle_2, ui->widgetDst_2, nullptr}, this);
    connect(m_match, &AlarmMatchPane::tip, this, [this](const QString &text, int kind) { setTips(text, kind); });
    // The details reach the form as soon as they come, while showTemperatureForm waits for
    // temperatureShown, when the pictures are drawn.
    connect(m_match, &AlarmMatchPane::temperatureDetailsCame, m_temperatureForm,
            &OverTemperatureConfirmForm::detailsCame);
    connect(m_match, &AlarmMatchPane::temperatureShown, this, &OverTemperatureProcessDialog::showTemperatureForm);
    connect(m_match, &AlarmMatchPane::comparisonShown, m_ranks, &AlarmRankForm::proposeComparisonRank);
    // The record that comes with the answer decides again whether the form is read-only, as its
    // status may differ from that of the queued payload.
    connect(m_match, &AlarmMatchPane::maskShown, this, [this](const TelvarAlarmMessage &alarm) {
        setProcessedReadOnly(alarm.get_alarm_status() == 2);
        m_ranks->showRank(alarm, true);
    });
    m_processingLoading = new ZNLoaddingWidget(this);
    m_bar = new ProcessQueueBar({ui->pushButtonPreAlarm, ui->pushButtonNextAlarm, ui->labelMessageCount,
                                 ui->labelCloseCounter, ui->labelCounter, ui->labelSecond},
                                m_queue, this);
    connect(m_bar, &ProcessQueueBar::newestDue, this, &OverTemperatureProcessDialog::slotCloseDialog);

    // The clip of a channel alarm: one window of the clip players' kind.
    ui->widget->setMaxWndCount(1);
    ui->widget->m_nSubWinKind = 8;
    connect(this, &OverTemperatureProcessDialog::playWndVideo, ui->widget, &FormPlayer::playWndVideo);
    m_channel = new ChannelAlarmPane({ui->labelTimeTitle, ui->labelVideoTitle, ui->labelJump, ui->labelVideoTitle_2,
                                      ui->widget},
                                     this);
    // The pane's request passes through the dialog's own signal, which is connected to the player
    // above, so other listeners of the dialog can follow it too.
    connect(m_channel, &ChannelAlarmPane::playWndVideo, this, &OverTemperatureProcessDialog::playWndVideo);
    connect(this, &OverTemperatureProcessDialog::stop, ui->widget, &FormPlayer::stop);

    setDialogType(2, QString());
    updateAlarmNavigation();

    ui->pushButtonViewPic->hide();
    retranslateUi();
}

void OverTemperatureProcessDialog::retranslateUi()
{
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    ui->pushButtonConfirm->setText(AppLanguageTr::translate("TK_Confirm"));
    loadComboxInfo();
    setWindowTitle(AppLanguageTr::translate("TK_AlarmProcess"));
    ui->labelNote->setText(AppLanguageTr::translate("TK_Remark"));
    m_noteField->retranslate();
    m_bar->retranslate();
    // With entries queued, the title belongs to the alarm shown and was set by setDialogType. An
    // empty queue gets the general title.
    if (m_queue.isEmpty())
        ui->labelTitle->setText(AppLanguageTr::translate("TK_OverTemperatureProcess"));
    ui->pushButtonPrint->setToolTip(AppLanguageTr::translate("TK_Print"));
}

void OverTemperatureProcessDialog::loadComboxInfo()
{
    m_scheme->retranslate();
    m_temperatureForm->retranslate();

    m_ranks->retranslate();
}

// ---- the queue ----

void OverTemperatureProcessDialog::addAlarm(const ProcessAlarmItem &item, bool realTime)
{
    // Open already, the dialog comes to the front with what it holds: under
    // another window, where no window manager raises it, its queue would
    // wait unseen. It takes no focus from what the operator is typing.
    if (!isHidden())
        raise();
    // An item the queue does not take leaves the view, the counter and the visibility as they are.
    if (!m_queue.add(item, realTime))
        return;
    ui->textEditNote->setPlaceholderText(QString());
    // A hidden dialog loads its alarm on being shown. An open one keeps the alarm in view, and
    // only the navigation is brought up to date for the new entry.
    if (isHidden()) {
        activateWindow();
        showZNDialog();
    }
    updateAlarmNavigation();
}

void OverTemperatureProcessDialog::bringForward()
{
    if (isHidden())
        return;
    raise();
    activateWindow();
}

// m_curPayload and the view are left alone, so the alarm on screen stays there until the next
// loadAlarmInfo.
void OverTemperatureProcessDialog::clearAlarms()
{
    m_queue.clear();
}

void OverTemperatureProcessDialog::openDialog(const TelvarSnapTargetSource &target, bool showCounter)
{
    m_bar->setSecondsShown(showCounter);
    clearDialog();
    m_queue.setCurrentIndex(0);
    m_snapTargets.clear();
    // loadTemperatureInfo looks in this list first, so the target is shown even if m_curPayload
    // still holds an earlier alarm.
    m_snapTargets.append(target);
    ui->textEditNote->setPlaceholderText(QString());
    setDialogType(0, QString());
    setNoticeRowVisible(false);
    showZNDialog();
}

// Another payload type returns false before the dialog is touched, which tells the caller that
// nothing was opened.
bool OverTemperatureProcessDialog::processTargetOnly(const QVariant &target)
{
    if (target.userType() != qMetaTypeId<TelvarSnapTargetSource>())
        return false;
    openDialog(target.value<TelvarSnapTargetSource>(), false);
    // A snapshot target is confirmed without a reason.
    m_temperatureForm->setReasonsOffered(false, m_dialogType == 0);
    return true;
}

void OverTemperatureProcessDialog::clearDialog()
{
    ui->widgetSrc->clearPicurl();
    ui->widgetDst->clearPicurl();
    ui->textEditNote->setPlaceholderText(QString());
    m_temperatureForm->clear();
    ui->textEditNote->clear();
    TelvarAlarmMessage alarm;
    if (getAlarmMeassage(alarm))
        m_scheme->showOpenDialogOf(&alarm);
    m_bar->restart(60);
}

void OverTemperatureProcessDialog::setNoticeRowVisible(bool visible)
{
    m_scheme->setShown(visible);
}

void OverTemperatureProcessDialog::setChannelNoticeRowVisible(bool visible)
{
    m_scheme->setNoticeOffered(visible);
}

void OverTemperatureProcessDialog::hideNotePlusRow()
{
    m_noteField->setPlusShown(false);
}

void OverTemperatureProcessDialog::showNotePlusRow()
{
    m_noteField->setPlusShown(true);
}

bool OverTemperatureProcessDialog::isWaiting() const
{
    // Two sources are asked, because processing requests are sent with the dialog as their owner,
    // while m_match keeps track of its own questions.
    return ClientRequest::pendingCount(this) > 0 || m_match->isAsking();
}

bool OverTemperatureProcessDialog::getAlarmQVariant(QVariant &payload) const
{
    // The payload is written in either case: on false the caller's variable holds an invalid
    // QVariant, not its former value.
    payload = m_curPayload;
    return m_curPayload.isValid();
}

bool OverTemperatureProcessDialog::isRealAlarm()
{
    // Without a current entry, as for a target opened past the queue, the answer is false.
    const PendingAlarm *current = m_queue.current();
    return current && current->realTime;
}

void OverTemperatureProcessDialog::doAfterWidgetShow()
{
    // A local object, so the loading sign lasts only until this method returns; it does not wait
    // for the answers to what the loaders ask.
    ZNLoaddingWidget loading(this);
    loading.start(0);
    // Comes before the load, because it resets the Cancel button's text, which the load changes to
    // Close for a processed alarm.
    retranslateUi();
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::doAfterWidgetHide()
{
    m_bar->stop();
}

void OverTemperatureProcessDialog::loadAlarmInfo()
{
    dropShownDetails();
    const PendingAlarm *entry = m_queue.current();
    // No current entry is the case of openDialog, whose target waits in m_snapTargets.
    if (!entry) {
        loadTemperatureInfo();
        return;
    }
    // Copied out of the entry because a loader may remove it from the queue. The lines after the
    // switch therefore read these members and no longer use entry.
    m_curKind = entry->kind;
    m_curPayload = entry->payload;
    overtempprocess::KindView view;
    if (overtempprocess::kindView(m_curKind, &view)) {
        // An empty title in the view becomes an empty QString, for which setDialogType uses the
        // type's own title: type 1 then shows TK_ComparisonAlarm.
        setDialogType(view.dialogType, *view.title ? AppLanguageTr::translate(view.title) : QString());
        switch (m_curKind) {
        case 1:
        case 2: loadRealTimeInfo(); break;
        case 3:
        case 6: loadChannelInfo(); break;
        case 4: loadComparisonInfo(); break;
        case 5: loadTemperatureInfo(); break;
        case 7: loadMaskInfo(); break;
        default: break;
        }
    }
    // A loader may have moved on by now. If alarm A has gone and B follows, the nested call has
    // set the members to B, so the notice is chosen for B. If nothing is left, the payload is
    // invalid and the notice gets nullptr.
    const TelvarAlarmMessage alarm = overtempprocess::alarmOf(m_curPayload);
    m_scheme->showNoticeFor(m_curKind == 3 && m_curPayload.isValid() ? &alarm : nullptr);
    m_noteField->updatePlusEnabled();
    updateAlarmNavigation();
}

void OverTemperatureProcessDialog::dropShownDetails()
{
    // The pictures too: a late one would land on the alarm shown next.
    m_match->drop();
}

// False means either no payload or an alarm that has gone. In the second case message still holds
// the gone alarm, so callers must look at the result before using it.
bool OverTemperatureProcessDialog::getAlarmMeassage(TelvarAlarmMessage &message)
{
    if (!m_curPayload.isValid())
        return false;
    message = overtempprocess::alarmOf(m_curPayload);
    // The form is set before the validity check, since that check may already load the next alarm,
    // whose read-only state and button text would then be overwritten with this one's.
    setProcessedReadOnly(message.get_alarm_status() == 2);
    ui->pushButtonCancel->setText(AppLanguageTr::translate(message.get_alarm_status() == 2 ? "TK_Close" : "TK_Cancel"));
    return alarmIsValid(message);
}

bool OverTemperatureProcessDialog::alarmIsValid(const TelvarAlarmMessage &message)
{
    // Anything but the live record now shown counts as valid without a check, including entries
    // queued as not real-time.
    const PendingAlarm *current = m_queue.current();
    // Only a live alarm record can have gone; a temperature result carries none.
    if (!current || !current->realTime || current->payload != m_curPayload
        || m_curPayload.userType() != qMetaTypeId<TelvarAlarmMessage>())
        return true;
    if (AlarmTypes::alamMessageIsValid(message))
        return true;
    m_queue.removeAt(m_queue.currentIndex());
    // Cleared before the navigation is updated, which reads m_curPayload and would otherwise show
    // the open-dialog flag of the alarm that has gone.
    m_curPayload = QVariant();
    updateAlarmNavigation();
    // loadAlarmInfo can lead back here, but each round has removed an entry first, so three gone
    // alarms in a row cost three rounds and the chain ends at a valid alarm or an empty queue.
    if (m_queue.isEmpty()) {
        // Nothing left to show.
        on_pushButtonClose_clicked();
    } else {
        loadAlarmInfo();
    }
    return false;
}

void OverTemperatureProcessDialog::updateAlarmNavigation()
{
    m_bar->update();
    for (QComboBox *box : findChildren<QComboBox *>())
        box->setFixedWidth(box == ui->comboBoxReason ? 214 : 250);
    // Only a plain alarm record has an open-dialog flag to show; a compare notice or no payload
    // passes nullptr instead.
    const bool alarmShown = m_curPayload.isValid() && m_curPayload.userType() == qMetaTypeId<TelvarAlarmMessage>();
    const TelvarAlarmMessage alarm = overtempprocess::alarmOf(m_curPayload);
    m_scheme->showOpenDialogOf(alarmShown ? &alarm : nullptr);
}

void OverTemperatureProcessDialog::on_pushButtonPreAlarm_clicked()
{
    // The entry being processed stays shown until its answer.
    if (m_processing)
        return;
    m_channel->closeSnapshots();
    // Stops at the first entry, and also when there is no current one.
    if (m_queue.currentIndex() <= 0)
        return;
    m_queue.setCurrentIndex(m_queue.currentIndex() - 1);
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::on_pushButtonNextAlarm_clicked()
{
    if (m_processing)
        return;
    m_channel->closeSnapshots();
    // With three entries the last index is 2, and 2 + 1 >= 3 stops there. The snapshots have been
    // closed even when no move follows.
    if (m_queue.currentIndex() + 1 >= m_queue.size())
        return;
    m_queue.setCurrentIndex(m_queue.currentIndex() + 1);
    loadAlarmInfo();
}

// Jumps to the last entry, index 3 of a queue of four, and does not itself close the dialog.
// During a processing it returns without telling the bar that the newest was shown.
void OverTemperatureProcessDialog::slotCloseDialog()
{
    if (m_processing)
        return;
    m_queue.setCurrentIndex(m_queue.size() - 1);
    m_bar->shownNewest();
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::enterEvent(QEvent *event)
{
    m_bar->pointerInside(true);
    ZNDialog::enterEvent(event);
}

void OverTemperatureProcessDialog::leaveEvent(QEvent *event)
{
    m_bar->pointerInside(false);
    ZNDialog::leaveEvent(event);
}

void OverTemperatureProcessDialog::resizeEvent(QResizeEvent *event)
{
    ZNDialog::resizeEvent(event);
    // Also while the form is set up, before the pane is made.
    if (m_channel)
        m_channel->placeSnapshotButton();
}

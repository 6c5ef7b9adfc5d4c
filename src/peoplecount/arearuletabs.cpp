/*
 * Moves an area's flow prevention strategy and advanced parameters between the server and the
 * page's form, and asks for and announces the clearings of its counts. The form's widgets hold the
 * values being edited: load() fills them from two independent answers, and the apply methods read
 * them back into a request. Beside them the object keeps the accepted defence time, the strategy's
 * id and the clears still awaited. setUp() must come before reset() and load(), as both need the
 * schedule dialog it creates. m_selection ties an answer to the load that asked for it, so a late
 * answer for an area left behind changes nothing.
 */
#include "peoplecount/arearuletabs.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "common/scheduleperiods.h"
#include "common/scheduletimedialog.h"
#include "dm/linkagerecords.h"
#include "message/linkagemessages.h"
#include "peoplecount/arearules.h"
#include "peoplecount/io/ioinputlinkagelistwidget.h"
#include "peoplecount/io/iolinkagerows.h"
#include "peoplecount/io/linkageiooutputlistwidget.h"
#include "peoplecount/peoplecountlogkinds.h"

#include "ui_peoplestatisticsareaconfig.h"

#include <QtCore/QEvent>
#include <QtCore/QRegExp>
#include <QtCore/QTimer>
#include <QtGui/QIntValidator>
#include <QtGui/QRegExpValidator>
#include <QtWidgets/QListView>

#include <cmath>

namespace arearuletabs {

const QString kModule = QStringLiteral("TK_RegionPersonFlowConfig");

// The key is converted as Latin-1, so it must hold no other characters.
QString tr_(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

// Seven whole days, as the defence time of a strategy that sets none.
ScheduleTimeParam wholeWeek()
{
    QVector<ScheduleTime> days;
    // Days count from 0 to 6. Each ends at 24-00 and not at 23-59, so no minute of the week is
    // left out.
    for (int day = 0; day < 7; ++day)
        days.append(ScheduleTime(day, quint32(ScheduleTime::timeFormatConvert(QStringLiteral("00-00"))),
                                 quint32(ScheduleTime::timeFormatConvert(QStringLiteral("24-00")))));
    ScheduleTimeParam param;
    param.setScheduleTimeList(days);
    return param;
}

} // namespace arearuletabs

using arearuletabs::tr_;

// Becomes a child of page, which deletes it, and only refers to the page's form. The schedule
// dialog does not exist yet. Until an area's strategy is read, the id is kUnsetInt and the defence
// time the whole week.
AreaRuleTabs::AreaRuleTabs(BaseWidget *page, Ui::PeopleStatisticsAreaConfig &ui)
    : QObject(page), m_page(page), m_ui(ui), m_strategyId(telvar::kUnsetInt),
      m_acceptedSchedule(arearuletabs::wholeWeek())
{
}

void AreaRuleTabs::setUp()
{
    // "Alarm [80] % of the most persons": the parts stand apart.
    m_ui.horizontalLayout_early->setSpacing(6);
    // The guard keeps this to one dialog with one event filter and one OK connection.
    if (!m_scheduleDialog) {
        m_scheduleDialog = new ScheduleTimeDialog(m_page);
        m_scheduleDialog->setObjectName(QStringLiteral("scheduleTimeDialog"));
        m_scheduleDialog->installEventFilter(this);
        // OK is what changes the accepted week. A dialog closed in another way leaves
        // m_acceptedSchedule as it was, and applyStrategy() sends that member, not what the dialog
        // shows.
        connect(m_scheduleDialog, &ScheduleTimeDialog::sig_OkClicked, this,
                [this](ScheduleTimeParam param) { m_acceptedSchedule = param; });
    }
    // With at most eight digits the largest entry, 99999999, still fits the int that toInt() gives
    // when the fields are applied. An empty field is accepted and reads as 0.
    const QRegExp digits(QStringLiteral("[0-9]{0,8}"));
    m_ui.lineEditMaxPeopleNum->setValidator(new QRegExpValidator(digits, this));
    m_ui.lineEditStatisticalCalibrationValue->setValidator(new QRegExpValidator(digits, this));
    // The percentage is typed as a whole number and sent as a fraction: 80 goes out as 0.8.
    m_ui.lineEditAlarmCondition->setValidator(new QIntValidator(1, 100, this));
    // widget_2 holds the IO outputs of an alarm, widget_5 the triggers of a clearing. Each stays
    // in its one mode, which is set again when its tab is shown and when its values load.
    m_ui.widget_2->setMode(1);
    m_ui.widget_5->setMode(0);
}

// Watches the schedule dialog and consumes nothing: the event goes on to the base class in either
// case.
bool AreaRuleTabs::eventFilter(QObject *watched, QEvent *event)
{
    // The schedule dialog closed: what it shows is the week last accepted
    // with OK (OK's own notice comes after the close).
    if (watched == m_scheduleDialog && event->type() == QEvent::Hide) {
        // A zero timer fires once control is back in the event loop, by which time an OK has
        // stored its week. Setting the dialog right here would show the earlier week, as the
        // member is not yet updated.
        QTimer::singleShot(0, this, [this] {
            if (m_scheduleDialog)
                m_scheduleDialog->setScheduleTimeParam(m_acceptedSchedule);
        });
    }
    return QObject::eventFilter(watched, event);
}

// The captions change at once. The mail strategies follow with the server's answer, and are read
// again because the box also holds a translated entry.
void AreaRuleTabs::retranslate()
{
    // Flow prevention.
    m_ui.labelBasicSetting->setText(tr_("TK_BaseSetting"));
    m_ui.labelMaxPeopleNum->setText(tr_("TK_AreaMaxPeopleNum"));
    m_ui.labelUnit->setText(tr_("TK_Person"));
    m_ui.labelTrafficAlarm->setText(tr_("TK_TrafficAlarm"));
    // Both alarms share the lead text. The first caption completes it, while the second stops
    // there and its sentence goes on through the percentage field and labelAlarmCondition2.
    m_ui.checkBoxAlarmOption->setText(tr_("TK_TrafficAlarmText1") + QStringLiteral(", ") + tr_("TK_TrafficAlarmText2"));
    m_ui.checkBoxAlarmOption_2->setText(tr_("TK_TrafficAlarmText1"));
    m_ui.labelAlarmCondition2->setText(tr_("TK_TrafficAlarmText3"));
    m_ui.labelAlarmLinkage->setText(tr_("TK_AlarmLinkage"));
    m_ui.checkBoxSenMail->setText(tr_("TK_SendMail"));
    m_ui.labelDefenceTime->setText(tr_("TK_DefenceTime"));
    m_ui.pushButtonDefenceTime->setText(tr_("TK_DefenceTime"));
    m_ui.pushButtonTrafficControlApply->setText(tr_("TK_Apply"));
    // Advanced parameters.
    m_ui.labelCalibrationValue->setText(tr_("TK_InitSettingValue"));
    m_ui.labelSetCalibrationValue->setText(tr_("TK_InitSetting"));
    m_ui.labelStatisticalCalibrationValue->setText(tr_("TK_StatisticalCalibrationValue"));
    m_ui.labelClearZero->setText(tr_("TK_AreaClearZero"));
    m_ui.checkBoxAtuoClear->setText(tr_("TK_AreaAutoClearZero"));
    m_ui.labelManualClear->setText(tr_("TK_AreaManualClearZero"));
    m_ui.pushButtonManualClear->setText(tr_("TK_AreaManualClearZero"));
    m_ui.labelAreaNumLinkage->setText(tr_("TK_AreaPersonNumLinkage"));
    m_ui.checkBoxAutoCloseOpenDoor->setText(tr_("TK_AreaFullAutoCloseOpenDoor"));
    m_ui.checkBoxIOInputLinkage->setText(tr_("TK_IOInputLinkage"));
    m_ui.labelIOInputTips->setText(QStringLiteral("*") + tr_("TK_IOInputTips"));
    m_ui.labelDataManage->setText(tr_("TK_DataManage"));
    m_ui.labelClearServerData->setText(tr_("TK_ClearServerData"));
    m_ui.pushButtonClearServerData->setText(tr_("TK_Clear"));
    m_ui.pushButtonClearTimeApply->setText(tr_("TK_Apply"));

    // The mail strategies again, keeping the choice.
    const QVariant chosen = m_ui.comboBoxMailStrategy->currentData();
    // Of two calls in quick succession only the later one's answer may fill the box, so the
    // request still under way is dropped.
    ClientRequest::cancel(m_mailTicket);
    m_mailTicket = ClientRequest::send<TelvarGetMailStrategyResponseMessage>(
            TelvarGetMailStrategyRequestMessage(), this,
            [this, chosen](TelvarGetMailStrategyResponseMessage &answer) {
                QComboBox *box = m_ui.comboBoxMailStrategy;
                // The choice is read again when the answer arrives, since a loaded strategy or the
                // operator may have changed it meanwhile. The value taken before the request
                // serves when the box is empty.
                const QVariant keep = box->count() > 0 ? box->currentData() : chosen;
                box->clear();
                for (const ST_MSGMailStrategy &m : answer.get_strategies())
                    box->addItem(QString::fromStdString(m.get_strategy().get_strategy_name()), m.get_strategy().get_id());
                // Added last, so that count() - 1 finds it both for hiding its row and as the
                // fallback below.
                box->addItem(tr_("TK_NoSelectItem"), telvar::kUnsetInt);
                // The no-selection entry can be current but not chosen.
                if (auto *view = qobject_cast<QListView *>(box->view()))
                    view->setRowHidden(box->count() - 1, true);
                // With strategies 3 and 7 listed, a kept 7 gives index 1. A kept 9 gives -1, and
                // the no-selection entry at index 2 becomes current.
                const int index = box->findData(keep.isValid() ? keep : QVariant(telvar::kUnsetInt));
                box->setCurrentIndex(index >= 0 ? index : box->count() - 1);
            },
            [this](const ClientRequestError &) {
                QComboBox *box = m_ui.comboBoxMailStrategy;
                // A refused read leaves a filled box as it is. An empty one gets the no-selection
                // entry, so that the searches for kUnsetInt in reset() and loadStrategy() find
                // something.
                if (box->count() == 0) {
                    box->addItem(tr_("TK_NoSelectItem"), telvar::kUnsetInt);
                    box->setCurrentIndex(0);
                }
            });
}

// Changes the form and the kept values but not m_selection: it is load() that makes the answers to
// earlier requests stale.
void AreaRuleTabs::reset()
{
    m_ui.lineEditMaxPeopleNum->clear();
    m_ui.lineEditAlarmCondition->clear();
    m_ui.checkBoxAlarmOption->setChecked(false);
    m_ui.checkBoxAlarmOption_2->setChecked(false);
    m_ui.checkBoxSenMail->setChecked(false);
    QComboBox *box = m_ui.comboBoxMailStrategy;
    // Before the mail strategies are in, findData() gives -1, which leaves the box without a
    // current entry. applyStrategy() sends kUnsetInt for that.
    box->setCurrentIndex(box->findData(telvar::kUnsetInt));
    m_ui.widget_2->clearItems();
    m_ui.widget_5->clearItems();
    m_ui.widgetIOInput->setLinkageMap({});
    m_acceptedSchedule = arearuletabs::wholeWeek();
    // The dialog is set together with the member, since eventFilter() brings the two together only
    // when the dialog closes.
    m_scheduleDialog->setScheduleTimeParam(m_acceptedSchedule);
    m_ui.timeEdit->setTime(QTime(0, 0, 0));
    m_ui.widgetSwitch->setToggle(false);
    m_ui.lineEditStatisticalCalibrationValue->clear();
    m_ui.checkBoxAtuoClear->setChecked(false);
    m_ui.checkBoxAutoCloseOpenDoor->setChecked(false);
    m_ui.checkBoxIOInputLinkage->setChecked(false);
    // The id goes with the values. One left from the previous area could make an apply address
    // that area's strategy.
    m_strategyId = telvar::kUnsetInt;
    m_strategy = ST_MSGPeopleFlowControlStrategyInfo();
    // Nothing is applied until the area's own values are loaded.
    m_ui.pushButtonTrafficControlApply->setEnabled(false);
    m_ui.pushButtonClearTimeApply->setEnabled(false);
}

// selection is the caller's number for this load and has to be stored before the requests go out,
// because their answers are compared with it. The two requests do not wait for each other: each
// enables its own tab's Apply button, and a load that is not overtaken emits loaded(selection)
// twice.
void AreaRuleTabs::load(int areaId, int selection)
{
    m_selection = selection;
    loadStrategy(areaId, selection);
    loadAdvanced(areaId, selection);
}

void AreaRuleTabs::tabShown(int index)
{
    // Index 1 is flow prevention and 2 the advanced parameters. The check box follows the width of
    // a widget in the same tab, which is settled only when the tab has been laid out, so it is
    // measured here as well as at load. A mail check box 120 pixels wide gives a minimum of 134.
    if (index == 1) {
        m_ui.widget_2->setMode(1);
        m_ui.widget_2->setCheckBoxMinimumWidth(m_ui.checkBoxSenMail->width() + 14);
    } else if (index == 2) {
        m_ui.widget_5->setMode(0);
        m_ui.widget_5->setCheckBoxMinimumWidth(m_ui.labelClearServerData->width() + 14);
    }
}

// ---- flow prevention ----

void AreaRuleTabs::showDefenceTime()
{
    // Does not wait for the dialog; an accepted week arrives through sig_OkClicked.
    m_scheduleDialog->show();
}

void AreaRuleTabs::loadStrategy(int areaId, int selection)
{
    // Dropped before asking, so that no earlier id remains if this read is refused or brings no
    // strategy.
    m_strategyId = telvar::kUnsetInt;
    TelvarGetPeopleFlowControlStrategyRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setRegionId(areaId);
    ClientRequest::send<TelvarGetPeopleFlowControlStrategyResponseMessage>(
            request, this,
            [this, selection](TelvarGetPeopleFlowControlStrategyResponseMessage &answer) {
                // Another area has been loaded since. Filling the form now would mix two areas'
                // values, and loaded() is not emitted for the old selection either.
                if (selection != m_selection)
                    return;
                if (answer.get_strategies().empty()) {
                    // Nothing to edit: the defaults show, and nothing is applied.
                    Q_EMIT loaded(selection);
                    return;
                }
                // Only the first strategy of the answer is edited; its id is what applyStrategy()
                // sends back.
                m_strategy = answer.get_strategies().front();
                const TelvarTargetFlowControlStrategy &s = m_strategy.get_strategy();
                m_strategyId = s.get_id();
                // A negative maximum is taken as none set and leaves the field alone, while 0 is
                // shown.
                if (s.get_max_stay() >= 0)
                    m_ui.lineEditMaxPeopleNum->setText(QString::number(s.get_max_stay()));
                m_ui.checkBoxAlarmOption->setChecked(s.get_trigger_max_stay_alarm() == 1);
                m_ui.checkBoxAlarmOption_2->setChecked(s.get_trigger_percentage_stay_alarm() == 1);
                // Rounded, not cut: a fraction such as 0.29 has no exact binary form, and times
                // 100 it can land just under 29, which int() alone would turn into 28.
                const int percent = int(std::lround(s.get_percentage_max_stay() * 100));
                // 0 shows as an empty field, which applyStrategy() reads back as 0.
                m_ui.lineEditAlarmCondition->setText(percent > 0 ? QString::number(percent) : QString());
                m_ui.checkBoxSenMail->setChecked(s.get_trigger_mail_alarm() == 1);
                QComboBox *box = m_ui.comboBoxMailStrategy;
                // A mail id the box does not hold shows as the no-selection entry.
                const int mail = box->findData(s.get_mail_id());
                box->setCurrentIndex(mail >= 0 ? mail : box->findData(telvar::kUnsetInt));
                m_ui.widget_2->setMode(1);
                m_ui.widget_2->setCheckBoxMinimumWidth(m_ui.checkBoxSenMail->width() + 14);
                m_ui.widget_2->setLinkDevices(m_strategy.get_io_output_list());
                m_ui.widget_2->setChecked(s.get_trigger_io_alarm() == 1);
                // The member pointers tell scheduleOf() which fields of a segment hold the day,
                // the start and the end. applyStrategy() names the same three to segmentsOf() for
                // the way back, so the two calls must stay alike.
                m_acceptedSchedule = scheduleperiods::scheduleOf(
                        m_strategy.get_defence_time_list(), &ST_MSGFlowControlTimeSegment::week_day,
                        &ST_MSGFlowControlTimeSegment::start_time, &ST_MSGFlowControlTimeSegment::end_time);
                m_scheduleDialog->setScheduleTimeParam(m_acceptedSchedule);
                // Comes after the fields and the id, so an apply cannot send a half-filled form.
                m_ui.pushButtonTrafficControlApply->setEnabled(true);
                Q_EMIT loaded(selection);
            },
            [this, selection](const ClientRequestError &error) {
                if (selection != m_selection)
                    return;
                // A refusal counts as an answer too and emits loaded(), but Apply is not enabled,
                // as the form does not hold this area's values.
                m_page->setTips(AreaRules::failureText(QStringLiteral("TK_GetPeopleFlowControlStrategyFail"), error.code()), 2);
                Q_EMIT loaded(selection);
            });
}

// Builds the whole strategy from the form, not just what changed, and sends it if the IO outputs
// pass two checks. A failed check returns before any request and leaves the form for the operator
// to correct. areaName serves the log entry.
void AreaRuleTabs::applyStrategy(int areaId, const QString &areaName)
{
    ST_MSGPeopleFlowControlStrategyInfo info;
    TelvarTargetFlowControlStrategy &s = info.strategy;
    s.region_id = areaId;
    s.id = m_strategyId;
    // An empty field gives 0, and so does an empty percentage below.
    s.max_stay = m_ui.lineEditMaxPeopleNum->text().toInt();
    s.trigger_max_stay_alarm = m_ui.checkBoxAlarmOption->isChecked() ? 1 : 0;
    s.trigger_percentage_stay_alarm = m_ui.checkBoxAlarmOption_2->isChecked() ? 1 : 0;
    s.percentage_max_stay = float(m_ui.lineEditAlarmCondition->text().toInt()) / 100.0f;
    s.trigger_mail_alarm = m_ui.checkBoxSenMail->isChecked() ? 1 : 0;
    const QVariant mail = m_ui.comboBoxMailStrategy->currentData();
    // A box without a current entry has no data; it is sent as kUnsetInt, just as the no-selection
    // entry is.
    s.mail_id = mail.isValid() ? mail.toInt() : telvar::kUnsetInt;
    s.trigger_io_alarm = m_ui.widget_2->isChecked() ? 1 : 0;
    // Fills the list from the rows. The repeat check below works on that list, so it has to come
    // second.
    if (!m_ui.widget_2->getLinkDevices(info.io_output_list)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_IOOutputDeviceNotChosen"), m_page, 2, 0);
        return;
    }
    if (IOLinkageRows::hasRepeatedOutput(info.io_output_list)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_IOOutputDeviceRepeatSet"), m_page, 2, 0);
        return;
    }
    // Taken from the accepted week, so changes in the dialog that were not confirmed with OK are
    // not sent.
    info.defence_time_list = scheduleperiods::segmentsOf(
            m_acceptedSchedule.getScheduleTimeList(), &ST_MSGFlowControlTimeSegment::week_day,
            &ST_MSGFlowControlTimeSegment::start_time, &ST_MSGFlowControlTimeSegment::end_time);
    TelvarOperatePeopleFlowControlStrategyRequestMessage request;
    request.setOperateType(2);
    request.setStrategyInfo(info);
    ClientRequest::send<TelvarOperatePeopleFlowControlStrategyResponseMessage>(
            request, this,
            [this, name = areaName](TelvarOperatePeopleFlowControlStrategyResponseMessage &) {
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ApplySuccessAndParamTakeEffect"), m_page, 1, 0);
                // Logged only once the server has accepted. The lambda holds its own copy of the
                // name, as the caller's reference may be gone when the answer comes.
                CuDAXClientLogManager::instance()->addLog(LogKind::SetRegionFlowStrategy, name, arearuletabs::kModule);
            },
            [this](const ClientRequestError &error) {
                // The refusal's reason shows; what the operator typed stays.
                ZNMessageBoxFlowDownWidget::showMessage(
                        AreaRules::failureText(QStringLiteral("TK_OperatePeopleFlowControlStrategyFail"), error.code())
                                + QStringLiteral(" ") + error.text(),
                        m_page, 2, 0);
            });
}

// ---- advanced parameters ----

void AreaRuleTabs::loadAdvanced(int areaId, int selection)
{
    TelvarGetRegionAdvancedParamRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setRegionId(areaId);
    ClientRequest::send<TelvarGetRegionAdvancedParamResponseMessage>(
            request, this,
            [this, selection](TelvarGetRegionAdvancedParamResponseMessage &answer) {
                // As in loadStrategy(), the answer to an overtaken load is dropped whole.
                if (selection != m_selection)
                    return;
                const ST_MSGRegionAdvancedParam &p = answer.get_advanced_param();
                // A switch here is 1 for on and is sent as 2 for off, unlike the strategy's flags,
                // where off is 0. The comparison with 1 reads any other value as off.
                m_ui.checkBoxAtuoClear->setChecked(p.get_auto_clear() == 1);
                // The time comes as hours, minutes and seconds: "06-30-00" gives 06:30:00. With
                // another number of parts the field keeps the time it shows.
                const QStringList parts = QString::fromStdString(p.get_clear_time()).split(QLatin1Char('-'));
                if (parts.size() == 3)
                    m_ui.timeEdit->setTime(QTime(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()));
                m_ui.widgetSwitch->setToggle(p.get_calibration_switch() == 1);
                m_ui.lineEditStatisticalCalibrationValue->setText(QString::number(p.get_calibration_value()));
                m_ui.widget_5->setMode(0);
                m_ui.widget_5->setCheckBoxMinimumWidth(m_ui.labelClearServerData->width() + 14);
                m_ui.widget_5->setClearTriggers(p.get_trigger_clear_list());
                m_ui.widget_5->setChecked(p.get_trigger_clear() == 1);
                m_ui.checkBoxAutoCloseOpenDoor->setChecked(p.get_auto_close_door() == 1);
                m_ui.checkBoxIOInputLinkage->setChecked(p.get_io_input_linkage() == 1);
                m_ui.widgetIOInput->setLinkageMap(p.get_io_input_linkage_map());
                m_ui.pushButtonClearTimeApply->setEnabled(true);
                Q_EMIT loaded(selection);
            },
            [this, selection](const ClientRequestError &error) {
                if (selection != m_selection)
                    return;
                m_page->setTips(AreaRules::failureText(QStringLiteral("TK_QueryAdvancedParamFail"), error.code()), 2);
                Q_EMIT loaded(selection);
            });
}

// Collects the form into p and checks it on the way. The first check that fails shows its message
// and returns, so later ones are not reported and nothing is sent.
void AreaRuleTabs::applyAdvanced(int areaId, const QString &areaName)
{
    ST_MSGRegionAdvancedParam p;
    p.region_id = areaId;
    p.auto_clear = m_ui.checkBoxAtuoClear->isChecked() ? 1 : 2;
    // The same form that loadAdvanced() splits, two digits to a part: five past six is sent as
    // "06-05-00".
    p.clear_time = m_ui.timeEdit->time().toString(QStringLiteral("hh-mm-ss")).toStdString();
    p.calibration_switch = m_ui.widgetSwitch->isToggled() ? 1 : 2;
    p.calibration_value = m_ui.lineEditStatisticalCalibrationValue->text().toInt();
    p.trigger_clear = m_ui.widget_5->isChecked() ? 1 : 2;
    p.trigger_clear_list = m_ui.widget_5->getClearTriggers();
    if (IOLinkageRows::hasRepeatedDevice(p.trigger_clear_list)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_EventTriggerClearDeviceRepeatSet"), m_page, 2, 0);
        return;
    }
    p.auto_close_door = m_ui.checkBoxAutoCloseOpenDoor->isChecked() ? 1 : 2;
    p.io_input_linkage = m_ui.checkBoxIOInputLinkage->isChecked() ? 1 : 2;
    // The map is written straight into p, which is simply discarded when the rows are refused.
    if (!m_ui.widgetIOInput->getLinkageMap(p.io_input_linkage_map)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_IOInputLinkageDevReaptChoose"), m_page, 2, 0);
        return;
    }
    TelvarOperateRegionAdvancedParamRequestMessage request;
    request.setOperateType(2);
    request.setAdvancedParam(p);
    ClientRequest::send<TelvarOperateRegionAdvancedParamResponseMessage>(
            request, this,
            [this, name = areaName](TelvarOperateRegionAdvancedParamResponseMessage &) {
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ApplySuccessAndParamTakeEffect"), m_page, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::SetRegionAdvancedParam, name, arearuletabs::kModule);
            },
            [this](const ClientRequestError &error) {
                // The form stays as typed, so the operator can change it and apply again.
                ZNMessageBoxFlowDownWidget::showMessage(
                        AreaRules::failureText(QStringLiteral("TK_OperateAdvancedParamFail"), error.code())
                                + QStringLiteral(" ") + error.text(),
                        m_page, 2, 0);
            });
}

// ---- clearing ----

void AreaRuleTabs::clearCount(int areaId)
{
    TelvarClearRegionStatisticsRequestMessage request;
    request.setClearType(1);
    request.setRegionId(areaId);
    request.setClearTime(m_ui.timeEdit->time().toString(QStringLiteral("hh-mm-ss")).toStdString());
    // Recorded before the request goes, so a pushed outcome finds its entry even if it overtakes
    // the answer. The hash keeps equal entries: two clears of one area await two outcomes.
    m_clearsAsked.insert(areaId, 1);
    // Accepted, the clearing's outcome follows as a notice and says what came of it.
    ClientRequest::send<TelvarClearRegionStatisticsResponseMessage>(
            request, this, [](TelvarClearRegionStatisticsResponseMessage &) {},
            [this, areaId](const ClientRequestError &error) {
                // A refused clear awaits no outcome. Its entry, if left, would let another
                // operator's clear of this area pass for this page's.
                takeClear(areaId, 1);
                ZNMessageBoxFlowDownWidget::showMessage(
                        AreaRules::failureText(QStringLiteral("TK_ClearRegionStatisticsFail"), error.code()), m_page, 2, 0);
            });
}

void AreaRuleTabs::clearStored(int areaId, ZNMessageDialog *confirm)
{
    // The clear is recorded and sent inside the callback, so asking the question alone changes
    // nothing. areaId is captured by value: the clear goes to the area that was asked about,
    // whichever the page shows by then.
    confirm->ask(m_page, tr_("TK_RegionPersonFlowConfig"), tr_("TK_IsClearServerData"), [this, areaId] {
        TelvarClearRegionStatisticsRequestMessage request;
        request.setClearType(2);
        request.setRegionId(areaId);
        m_clearsAsked.insert(areaId, 2);
        ClientRequest::send<TelvarClearRegionStatisticsResponseMessage>(
                request, this, [](TelvarClearRegionStatisticsResponseMessage &) {},
                [this, areaId](const ClientRequestError &error) {
                    // The kind has to be the one inserted above, or the entry would stay.
                    takeClear(areaId, 2);
                    ZNMessageBoxFlowDownWidget::showMessage(
                            AreaRules::failureText(QStringLiteral("TK_ClearFail"), error.code()), m_page, 2, 0);
                });
    });
}

void AreaRuleTabs::clearNotified(const TelvarClearRegionStatisticsStateNotificationMessage &notify)
{
    const int state = notify.get_clear_state();
    // Only 2, success, and 3, failure, end a clear. Any other state returns before takeClear(), so
    // the entry goes on waiting.
    if (state != 2 && state != 3)
        return;
    // Success and failure both use up the entry. The kind must match too: a count clear awaited
    // for area 5 does not answer to a notice about that area's stored figures.
    if (!takeClear(notify.get_region_id(), notify.get_clear_type()))
        return;
    // A success reads as one, naming what was cleared.
    if (state == 2)
        ZNMessageBoxFlowDownWidget::showMessage(
                tr_(notify.get_clear_type() == 2 ? "TK_StoredFiguresDeleted" : "TK_CountCleared"), m_page, 1, 0);
    else
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ClearFail"), m_page, 2, 0);
}

// Removes one entry, not all equal ones. If area 5 was asked twice for kind 1, the first two
// outcomes return true and a third returns false.
bool AreaRuleTabs::takeClear(int area, int kind)
{
    const auto it = m_clearsAsked.find(area, kind);
    if (it == m_clearsAsked.end())
        return false;
    m_clearsAsked.erase(it);
    return true;
}

/*
 * Confirms a batch of alarms picked in a search with one set of inputs. An openDialog() overload
 * stores the batch and takes the type flag from its first alarm; that flag decides which inputs
 * are visible and which way OK goes. Over-temperature alarms are sent one by one, each after the
 * answer to the one before, while other alarms go together in a single request. Both ways lock OK
 * while they wait. Success closes the dialog and emits signalAlarmFinished(); a failure keeps it
 * open with a tip.
 */
#include "alarm/process/alarmsearchprocessdlg.h"

#include "ui_alarmsearchprocessdlg.h"

#include "alarm/process/overtemperatureconfirmform.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

namespace {
constexpr int kOverTemperatureFlag = 5;
// Without an AP marker hh runs from 00 to 23. Both uses format the client's local time.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
} // namespace

AlarmSearchProcessDlg::AlarmSearchProcessDlg(QWidget *parent) : ZNDialog(parent), ui(new Ui::AlarmSearchProcessDlg)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    // setupUi() also connects slots by name: on_pushButtonOk_clicked() depends on the button's
    // object name, so renaming either one alone cuts off the click.
    ui->setupUi(this);
    m_temperatureForm = new OverTemperatureConfirmForm(
            {ui->labelActualTemp, ui->lineEditActualTemp, ui->labelTempConfirm, ui->comboBoxTempConfirm,
             ui->labelOverTempReason, ui->comboBoxReason, ui->pushbuttonAddType},
            this);
    m_loading = new ZNLoaddingWidget(this);
    initForm();
}

AlarmSearchProcessDlg::~AlarmSearchProcessDlg()
{
    delete ui;
}

void AlarmSearchProcessDlg::initForm()
{
    ui->comboBoxRank->clear();
    // The session's ranks are read once; the box fills when they are known.
    DaxClientAlarmManager::instance()->whenAlarmRanksKnown(this, [this] {
        ui->comboBoxRank->clear();
        for (const TelvarAlarmRank &r : DaxClientAlarmManager::instance()->getAlarmRank())
            ui->comboBoxRank->addItem(AppTranslationHelper::getStringAfterTranslation(r.get_rank_name()),
                                      r.get_rank_code());
        // Set after the fill, in the same callback, so OK never passes its check on a box that is
        // still waiting for its entries.
        m_ranksKnown = true;
    });
    AppStyleHelper::updateWidgetStyle(ui->pushButtonOk, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, 1);
    AppStyleHelper::updateWidgetStyle(ui->line, 14);
    AppStyleHelper::updateWidgetStyle(ui->pushbuttonAddType, 4);
    retranslateUi();
    // Ticked alarms are proposed as over-temperatures.
    ui->comboBoxTempConfirm->setCurrentIndex(1);
}

void AlarmSearchProcessDlg::retranslateUi()
{
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    ui->pushButtonOk->setText(AppLanguageTr::translate("TK_Confirm"));
    ui->labelProcess->setText(AppLanguageTr::translate("TK_AlarmProcess"));
    m_temperatureForm->retranslate();
    ui->labelRank->setText(AppLanguageTr::translate("TK_AlarmConfim"));
    ui->labelNote->setText(AppLanguageTr::translate("TK_Remark"));
}

// Switches between the temperature inputs and the rank row, so exactly one of the two groups is in
// use. Called on each opening, because the same dialog serves both kinds of alarm.
void AlarmSearchProcessDlg::arrangeFor(int typeFlag)
{
    const bool temperature = typeFlag == kOverTemperatureFlag;
    m_temperatureForm->setShown(temperature);
    ui->labelRank->setVisible(!temperature);
    ui->comboBoxRank->setVisible(!temperature);
    if (temperature)
        m_temperatureForm->followResult();
}

void AlarmSearchProcessDlg::openDialog(const QMap<int, OverTemperatureAlarmRecord> &alarms)
{
    if (alarms.isEmpty()) {
        qDebug() << "AlarmSearchProcessDlg::openDialog map null";
        return;
    }
    m_overTempAlarms.clear();
    // One type stands for the whole batch: the alarm with the lowest key decides, and the others
    // are not checked against it. An unknown type leaves the dialog closed and the stored batch
    // empty.
    const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(alarms.first().get_alarm().get_alarm_type_code());
    if (!type) {
        qDebug() << "AlarmSearchProcessDlg::openDialog alarm type empty";
        return;
    }
    arrangeFor(type->get_type_flag());
    m_typeFlag = type->get_type_flag();
    m_overTempAlarms = alarms;
    // Put back on each opening, so a value typed for an earlier batch is not carried over.
    ui->lineEditActualTemp->setText(QStringLiteral("36.5"));
    ui->textEditNote->setPlaceholderText(QString());
    showZNDialog();
}

void AlarmSearchProcessDlg::openDialog(const std::vector<TelvarAlarmMessage> &alarms)
{
    if (alarms.empty()) {
        qDebug() << "AlarmSearchProcessDlg::openDialog list null";
        return;
    }
    m_alarmList.clear();
    // As in the other overload, the first alarm's type stands for the whole list.
    const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(alarms.front().get_alarm_type_code());
    if (!type) {
        qDebug() << "AlarmSearchProcessDlg::openDialog alarm type empty";
        return;
    }
    arrangeFor(type->get_type_flag());
    m_typeFlag = type->get_type_flag();
    m_alarmList = alarms;
    ui->textEditNote->setPlaceholderText(QString());
    showZNDialog();
}

void AlarmSearchProcessDlg::on_pushButtonOk_clicked()
{
    // Nothing is sent twice while an answer is awaited.
    if (m_typeFlag == telvar::kUnsetInt || m_processing)
        return;
    if (m_typeFlag != kOverTemperatureFlag) {
        // The rank chosen is sent: nothing before the ranks are known.
        if (!m_ranksKnown)
            return;
        processAlarm(m_alarmList);
        return;
    }
    // A temperature the form does not accept stops here, before OK is locked or anything is sent.
    if (!m_temperatureForm->checkTemperature())
        return;
    processOverTempAlarm(m_overTempAlarms);
}

// Works on its own copy of the list: m_alarmList keeps the alarms as they were opened, so a retry
// after a failure starts from them with the inputs as they are then.
void AlarmSearchProcessDlg::processAlarm(std::vector<TelvarAlarmMessage> alarms)
{
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    const std::string accepter = DAX_TransDecrypt(user.get_user_name());
    const std::string note = ui->textEditNote->toPlainText().trimmed().toStdString();
    // Taken once before the loop, so all alarms of the batch carry the same time.
    const std::string now = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)).toStdString();
    for (TelvarAlarmMessage &alarm : alarms) {
        // Such an alarm is only logged: it is still overwritten and sent with the rest.
        if (alarm.get_alarm_status() == 1 || alarm.get_alarm_status() == 2)
            qWarning() << "message state is treating or treated";
        alarm.alarm_note = note;
        alarm.accept_time = now;
        alarm.accepter = accepter;
        alarm.occupier = accepter;
        alarm.alarm_status = 2;
        alarm.rank_code = ui->comboBoxRank->currentData().toInt();
    }
    // An empty list needs no request and ends like a success, before OK is locked.
    if (alarms.empty()) {
        close();
        Q_EMIT signalAlarmFinished();
        return;
    }
    TelvarUpdateAlarmsRequestMessage request;
    request.alarms = std::move(alarms);
    beginProcessing();
    ClientRequest::send<TelvarUpdateAlarmsResponseMessage>(
            request, this,
            [this](TelvarUpdateAlarmsResponseMessage &) {
                // Unlocked before closing, since the dialog can be opened again and would
                // otherwise ignore OK.
                endProcessing();
                close();
                Q_EMIT signalAlarmFinished();
            },
            [this](const ClientRequestError &error) {
                endProcessing();
                qDebug() << "AlarmSearchProcessDlg::processAlarm updateAlarms fail" << error.text();
                // Nothing was stored: the dialog stays, with what the operator typed.
                setTips(AppLanguageTr::translate("TK_ProcessFailed") + error.text(), 3);
            });
}

// Builds one record for each alarm, in the order of the map's keys, all from the same form inputs
// and remark. The records are complete before the first is sent, except for their time.
void AlarmSearchProcessDlg::processOverTempAlarm(QMap<int, OverTemperatureAlarmRecord> alarms)
{
    const QString remark = ui->textEditNote->toPlainText();
    std::vector<TelvarProcessOverTemperatureAlarm> records;
    for (auto it = alarms.cbegin(); it != alarms.cend(); ++it)
        records.push_back(m_temperatureForm->processing(it.value().get_alarm().get_id(), remark));
    beginProcessing();
    // Shown only for an answer that takes a while: a quick one paints nothing.
    m_loading->start(300);
    sendOverTempRecord(std::move(records), 0);
}

// Sends the record at next and calls itself from the answer with next + 1. With 3 records, the
// calls with 0, 1 and 2 send, and the call with 3 finds none left and finishes. Call
// beginProcessing() and start the loading widget first: both endings undo them.
void AlarmSearchProcessDlg::sendOverTempRecord(std::vector<TelvarProcessOverTemperatureAlarm> records, size_t next)
{
    if (next >= records.size()) {
        m_loading->stop();
        endProcessing();
        close();
        Q_EMIT signalAlarmFinished();
        return;
    }
    // Copied out before the vector is moved into the answer's callback, so the request does not
    // depend on the vector.
    TelvarProcessOverTemperatureAlarm record = records[next];
    // Stamped at sending, so later records of a slow run carry later times.
    record.process_time = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)).toStdString();
    TelvarProcessOverTemperatureAlarmRequestMessage request;
    request.records = {record};
    // One request per alarm, each sent once the one before is answered; the
    // first refused ends the run.
    ClientRequest::send<TelvarProcessOverTemperatureAlarmResponseMessage>(
            request, this,
            [this, records = std::move(records), next](TelvarProcessOverTemperatureAlarmResponseMessage &) mutable {
                // The captured vector is handed on by a move, which is why the lambda is mutable.
                sendOverTempRecord(std::move(records), next + 1);
            },
            [this](const ClientRequestError &error) {
                qDebug() << "processOverTempAlarm failed! " << error.text();
                // No further call follows, so the remaining records stay unsent and
                // signalAlarmFinished() is not emitted.
                m_loading->stop();
                endProcessing();
                setTips(AppLanguageTr::translate("TK_ProcessFailed") + error.text(), 3);
            });
}

// The flag makes on_pushButtonOk_clicked() return early and the disabled button shows it. Each
// path that calls this must reach endProcessing() on success and on failure, or OK stays locked.
void AlarmSearchProcessDlg::beginProcessing()
{
    m_processing = true;
    ui->pushButtonOk->setEnabled(false);
}

void AlarmSearchProcessDlg::endProcessing()
{
    m_processing = false;
    ui->pushButtonOk->setEnabled(true);
}

#include "peoplecount/peoplestatisticsareaconfig.h"
#include "peoplecount/peoplestatisticsareaconfig_p.h"
#include "common/scheduleperiods.h"

#include "ui_peoplestatisticsareaconfig.h"

// The area people-counting configuration page's rules of an area: the flow
// prevention strategy and the advanced parameters, the clearing of counts.

// ---- flow prevention ----

void PeopleStatisticsAreaConfig::on_pushButtonDefenceTime_clicked()
{
    d->scheduleDialog->show();
}

void PeopleStatisticsAreaConfig::on_pushButtonTrafficControlApply_clicked()
{
    if (pendingRequests() > 0)
        return; // a load or an Apply still under way
    ST_MSGPeopleFlowControlStrategyInfo info;
    TelvarTargetFlowControlStrategy &s = info.strategy;
    s.region_id = d->areaId;
    s.id = d->strategyId;
    s.max_stay = ui->lineEditMaxPeopleNum->text().toInt();
    s.trigger_max_stay_alarm = ui->checkBoxAlarmOption->isChecked() ? 1 : 0;
    s.trigger_percentage_stay_alarm = ui->checkBoxAlarmOption_2->isChecked() ? 1 : 0;
    s.percentage_max_stay = float(ui->lineEditAlarmCondition->text().toInt()) / 100.0f;
    s.trigger_mail_alarm = ui->checkBoxSenMail->isChecked() ? 1 : 0;
    const QVariant mail = ui->comboBoxMailStrategy->currentData();
    s.mail_id = mail.isValid() ? mail.toInt() : areaconfig::kUnset;
    s.trigger_io_alarm = ui->widget_2->isChecked() ? 1 : 0;
    if (!ui->widget_2->getLinkDevices(info.io_output_list)) {
        ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_IOOutputDeviceNotChosen"), this, 2, 0);
        return;
    }
    if (IOLinkageRows::hasRepeatedOutput(info.io_output_list)) {
        ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_IOOutputDeviceRepeatSet"), this, 2, 0);
        return;
    }
    info.defence_time_list = scheduleperiods::segmentsOf(
            d->acceptedSchedule.getScheduleTimeList(), &ST_MSGFlowControlTimeSegment::week_day,
            &ST_MSGFlowControlTimeSegment::start_time, &ST_MSGFlowControlTimeSegment::end_time);
    TelvarOperatePeopleFlowControlStrategyRequestMessage request;
    request.setOperateType(2);
    request.setStrategyInfo(info);
    const QString name = d->areaName;
    ClientRequest::send<TelvarOperatePeopleFlowControlStrategyResponseMessage>(
            request, this,
            [this, name](TelvarOperatePeopleFlowControlStrategyResponseMessage &) {
                ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_ApplySuccessAndParamTakeEffect"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::SetRegionFlowStrategy, name, areaconfig::kModule);
            },
            [this](const ClientRequestError &error) {
                // The refusal's reason shows; what the operator typed stays.
                ZNMessageBoxFlowDownWidget::showMessage(
                        AreaRules::failureText(QStringLiteral("TK_OperatePeopleFlowControlStrategyFail"), error.code())
                                + QStringLiteral(" ") + error.text(),
                        this, 2, 0);
            });
}

// ---- advanced parameters ----

void PeopleStatisticsAreaConfig::on_pushButtonClearTimeApply_clicked()
{
    if (pendingRequests() > 0)
        return; // a load or an Apply still under way
    ST_MSGRegionAdvancedParam p;
    p.region_id = d->areaId;
    p.auto_clear = ui->checkBoxAtuoClear->isChecked() ? 1 : 2;
    p.clear_time = ui->timeEdit->time().toString(QStringLiteral("hh-mm-ss")).toStdString();
    p.calibration_switch = ui->widgetSwitch->isToggled() ? 1 : 2;
    p.calibration_value = ui->lineEditStatisticalCalibrationValue->text().toInt();
    p.trigger_clear = ui->widget_5->isChecked() ? 1 : 2;
    p.trigger_clear_list = ui->widget_5->getClearTriggers();
    if (IOLinkageRows::hasRepeatedDevice(p.trigger_clear_list)) {
        ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_EventTriggerClearDeviceRepeatSet"), this, 2, 0);
        return;
    }
    p.auto_close_door = ui->checkBoxAutoCloseOpenDoor->isChecked() ? 1 : 2;
    p.io_input_linkage = ui->checkBoxIOInputLinkage->isChecked() ? 1 : 2;
    if (!ui->widgetIOInput->getLinkageMap(p.io_input_linkage_map)) {
        ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_IOInputLinkageDevReaptChoose"), this, 2, 0);
        return;
    }
    TelvarOperateRegionAdvancedParamRequestMessage request;
    request.setOperateType(2);
    request.setAdvancedParam(p);
    const QString name = d->areaName;
    ClientRequest::send<TelvarOperateRegionAdvancedParamResponseMessage>(
            request, this,
            [this, name](TelvarOperateRegionAdvancedParamResponseMessage &) {
                ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_ApplySuccessAndParamTakeEffect"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::SetRegionAdvancedParam, name, areaconfig::kModule);
            },
            [this](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(
                        AreaRules::failureText(QStringLiteral("TK_OperateAdvancedParamFail"), error.code())
                                + QStringLiteral(" ") + error.text(),
                        this, 2, 0);
            });
}

void PeopleStatisticsAreaConfig::on_pushButtonManualClear_clicked()
{
    TelvarClearRegionStatisticsRequestMessage request;
    request.setClearType(1);
    request.setRegionId(d->areaId);
    request.setClearTime(ui->timeEdit->time().toString(QStringLiteral("hh-mm-ss")).toStdString());
    const int areaId = d->areaId;
    d->clearsAsked.insert(areaId, 1);
    // Accepted, the clearing's outcome follows as a notice and says what came of it.
    ClientRequest::send<TelvarClearRegionStatisticsResponseMessage>(
            request, this, [](TelvarClearRegionStatisticsResponseMessage &) {},
            [this, areaId](const ClientRequestError &error) {
                d->takeClear(areaId, 1);
                ZNMessageBoxFlowDownWidget::showMessage(
                        AreaRules::failureText(QStringLiteral("TK_ClearRegionStatisticsFail"), error.code()), this, 2, 0);
            });
}

void PeopleStatisticsAreaConfig::on_pushButtonClearServerData_clicked()
{
    const int areaId = d->areaId;
    d->confirm->ask(this, areaconfig::tr_("TK_RegionPersonFlowConfig"), areaconfig::tr_("TK_IsClearServerData"), [this, areaId] {
        TelvarClearRegionStatisticsRequestMessage request;
        request.setClearType(2);
        request.setRegionId(areaId);
        d->clearsAsked.insert(areaId, 2);
        ClientRequest::send<TelvarClearRegionStatisticsResponseMessage>(
                request, this, [](TelvarClearRegionStatisticsResponseMessage &) {},
                [this, areaId](const ClientRequestError &error) {
                    d->takeClear(areaId, 2);
                    ZNMessageBoxFlowDownWidget::showMessage(
                            AreaRules::failureText(QStringLiteral("TK_ClearFail"), error.code()), this, 2, 0);
                });
    });
}

void PeopleStatisticsAreaConfig::slotClearRegionStatisticsStateNotify(
        const TelvarClearRegionStatisticsStateNotificationMessage &notify)
{
    const int state = notify.get_clear_state();
    if (state != 2 && state != 3)
        return;
    if (!d->takeClear(notify.get_region_id(), notify.get_clear_type()))
        return;
    // A success reads as one, naming what was cleared.
    if (state == 2)
        ZNMessageBoxFlowDownWidget::showMessage(
                areaconfig::tr_(notify.get_clear_type() == 2 ? "TK_StoredFiguresDeleted" : "TK_CountCleared"), this, 1, 0);
    else
        ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_ClearFail"), this, 2, 0);
}

#include "peoplecount/peoplestatisticsareaconfig.h"
#include "peoplecount/peoplestatisticsareaconfig_p.h"
#include "common/scheduleperiods.h"

#include "ui_peoplestatisticsareaconfig.h"

PeopleStatisticsAreaConfig::PeopleStatisticsAreaConfig(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::PeopleStatisticsAreaConfig), d(new Private(this))
{
    ui->setupUi(this);
    initForm();
    for (QWidget *w : {static_cast<QWidget *>(ui->pushButtonAddArea), static_cast<QWidget *>(ui->pushButtonDelConfig),
                       static_cast<QWidget *>(ui->pushButtonAdd), static_cast<QWidget *>(ui->pushButtonDelete),
                       static_cast<QWidget *>(ui->pushButtonModifyDirection)})
        AppStyleHelper::updateWidgetStyle(w, 2);
    for (QWidget *w : {ui->pushButtonNameApply, ui->pushButtonDefenceTime, ui->pushButtonTrafficControlApply,
                       ui->pushButtonClearTimeApply, ui->pushButtonManualClear, ui->pushButtonClearServerData})
        AppStyleHelper::updateWidgetStyle(w, 1);
    AppStyleHelper::updateWidgetStyle(ui->labelAreaInfo, 7);
    for (QWidget *w : {ui->labelBasicSetting, ui->labelAlarmLinkage, ui->labelClearZero, ui->labelDataManage,
                       ui->labelCalibrationValue, ui->labelAreaNumLinkage})
        AppStyleHelper::updateWidgetStyle(w, 8);
    AppStyleHelper::updateWidgetStyle(ui->labelArea, 9);
    AppStyleHelper::updateWidgetStyle(ui->labelName, 9);
    for (QWidget *w : {ui->line, ui->line_2, ui->line_3, ui->line_4, ui->line_5, ui->line_6, ui->line_7, ui->line_8})
        AppStyleHelper::updateWidgetStyle(w, 14);
    AppStyleHelper::updateWidgetStyle(ui->widgetSwitch, 19);
    setStyleSheet(QStringLiteral("QCheckBox{font-size: 12px};"));
}

PeopleStatisticsAreaConfig::~PeopleStatisticsAreaConfig() = default;

int PeopleStatisticsAreaConfig::currentAreaId() const
{
    return d->areaId;
}

QString PeopleStatisticsAreaConfig::currentAreaName() const
{
    return d->areaName;
}

int PeopleStatisticsAreaConfig::pendingRequests() const
{
    int n = ClientRequest::pendingCount(this) + ClientRequest::pendingCount(d.get());
    if (d->addDialog)
        n += ClientRequest::pendingCount(d->addDialog);
    if (d->directionDialog)
        n += ClientRequest::pendingCount(d->directionDialog);
    // The IO rows ask their devices for the port counts.
    n += int(ui->widget_2->isAsking()) + int(ui->widget_5->isAsking()) + int(ui->widgetIOInput->isAsking());
    return n;
}

void PeopleStatisticsAreaConfig::initForm()
{
    // "Alarm [80] % of the most persons": the parts stand apart.
    ui->horizontalLayout_early->setSpacing(6);
    if (!d->scheduleDialog) {
        d->scheduleDialog = new ScheduleTimeDialog(this);
        d->scheduleDialog->setObjectName(QStringLiteral("scheduleTimeDialog"));
        d->scheduleDialog->installEventFilter(d.get());
        connect(d->scheduleDialog, &ScheduleTimeDialog::sig_OkClicked, this,
                [this](ScheduleTimeParam param) { d->acceptedSchedule = param; });
    }
    if (!d->addDialog) {
        d->addDialog = new AreaAddDevDialog(this);
        d->addDialog->setObjectName(QStringLiteral("areaAddDevDialog"));
        d->addDialog->hide();
        connect(d->addDialog, &AreaAddDevDialog::sig_OperateRegionDeviceFinish, this,
                [this] { queryAreaDevices(d->areaId, 1, areaconfig::kPageSize); });
    }
    if (!d->directionDialog) {
        d->directionDialog = new ModifyDirectionDialog(this);
        d->directionDialog->setObjectName(QStringLiteral("modifyDirectionDialog"));
        d->directionDialog->hide();
        connect(d->directionDialog, &ModifyDirectionDialog::sig_directionChanged, this,
                [this] { queryAreaDevices(d->areaId, 1, areaconfig::kPageSize); });
    }
    connect(DAXClientMultipleTarget::instance(), &DAXClientMultipleTarget::signalClearRegionStatisticsStateNotify, this,
            &PeopleStatisticsAreaConfig::slotClearRegionStatisticsStateNotify, Qt::UniqueConnection);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &PeopleStatisticsAreaConfig::slotDeviceInfoChanged, Qt::UniqueConnection);
    connect(ui->widgetDevTable, &ZNTableView::signalOperatorButtonClicked, this,
            &PeopleStatisticsAreaConfig::slotOperatorButtonClicked, Qt::UniqueConnection);
    const QRegExp digits(QStringLiteral("[0-9]{0,8}"));
    ui->lineEditMaxPeopleNum->setValidator(new QRegExpValidator(digits, this));
    ui->lineEditStatisticalCalibrationValue->setValidator(new QRegExpValidator(digits, this));
    ui->lineEditAlarmCondition->setValidator(new QIntValidator(1, 100, this));
    ui->lineEditName->setMaxLength(20);
    if (!d->confirm) {
        d->confirm = new ZNMessageDialog(this);
        d->confirm->setObjectName(QStringLiteral("confirmDialog"));
        d->confirm->hide();
    }
    ui->widget_2->setMode(1);
    ui->widget_5->setMode(0);
    retranslateUi();
    resetForm();
    initAreaList();
}

void PeopleStatisticsAreaConfig::retranslateUi()
{
    ui->labelArea->setText(areaconfig::tr_("TK_Area"));
    ui->labelAreaInfo->setText(areaconfig::tr_("TK_AreaInfo"));
    ui->pushButtonDelConfig->setText(areaconfig::tr_("TK_Delete"));
    ui->labelName->setText(areaconfig::tr_("TK_OrgaName"));
    ui->pushButtonNameApply->setText(areaconfig::tr_("TK_Apply"));
    ui->tabWidget->setTabText(0, areaconfig::tr_("TK_AreaDev"));
    ui->tabWidget->setTabText(1, areaconfig::tr_("TK_FlowPreventionAndControl"));
    ui->tabWidget->setTabText(2, areaconfig::tr_("TK_AdvancedParam"));
    ui->pushButtonAdd->setText(areaconfig::tr_("TK_Add"));
    ui->pushButtonDelete->setText(areaconfig::tr_("TK_Delete"));
    ui->pushButtonModifyDirection->setText(areaconfig::tr_("TK_ModifyDirection"));
    // Flow prevention.
    ui->labelBasicSetting->setText(areaconfig::tr_("TK_BaseSetting"));
    ui->labelMaxPeopleNum->setText(areaconfig::tr_("TK_AreaMaxPeopleNum"));
    ui->labelUnit->setText(areaconfig::tr_("TK_Person"));
    ui->labelTrafficAlarm->setText(areaconfig::tr_("TK_TrafficAlarm"));
    ui->checkBoxAlarmOption->setText(areaconfig::tr_("TK_TrafficAlarmText1") + QStringLiteral(", ") + areaconfig::tr_("TK_TrafficAlarmText2"));
    ui->checkBoxAlarmOption_2->setText(areaconfig::tr_("TK_TrafficAlarmText1"));
    ui->labelAlarmCondition2->setText(areaconfig::tr_("TK_TrafficAlarmText3"));
    ui->labelAlarmLinkage->setText(areaconfig::tr_("TK_AlarmLinkage"));
    ui->checkBoxSenMail->setText(areaconfig::tr_("TK_SendMail"));
    ui->labelDefenceTime->setText(areaconfig::tr_("TK_DefenceTime"));
    ui->pushButtonDefenceTime->setText(areaconfig::tr_("TK_DefenceTime"));
    ui->pushButtonTrafficControlApply->setText(areaconfig::tr_("TK_Apply"));
    // Advanced parameters.
    ui->labelCalibrationValue->setText(areaconfig::tr_("TK_InitSettingValue"));
    ui->labelSetCalibrationValue->setText(areaconfig::tr_("TK_InitSetting"));
    ui->labelStatisticalCalibrationValue->setText(areaconfig::tr_("TK_StatisticalCalibrationValue"));
    ui->labelClearZero->setText(areaconfig::tr_("TK_AreaClearZero"));
    ui->checkBoxAtuoClear->setText(areaconfig::tr_("TK_AreaAutoClearZero"));
    ui->labelManualClear->setText(areaconfig::tr_("TK_AreaManualClearZero"));
    ui->pushButtonManualClear->setText(areaconfig::tr_("TK_AreaManualClearZero"));
    ui->labelAreaNumLinkage->setText(areaconfig::tr_("TK_AreaPersonNumLinkage"));
    ui->checkBoxAutoCloseOpenDoor->setText(areaconfig::tr_("TK_AreaFullAutoCloseOpenDoor"));
    ui->checkBoxIOInputLinkage->setText(areaconfig::tr_("TK_IOInputLinkage"));
    ui->labelIOInputTips->setText(QStringLiteral("*") + areaconfig::tr_("TK_IOInputTips"));
    ui->labelDataManage->setText(areaconfig::tr_("TK_DataManage"));
    ui->labelClearServerData->setText(areaconfig::tr_("TK_ClearServerData"));
    ui->pushButtonClearServerData->setText(areaconfig::tr_("TK_Clear"));
    ui->pushButtonClearTimeApply->setText(areaconfig::tr_("TK_Apply"));
    // The channel table.
    ui->widgetDevTable->initTableView({{areaconfig::tr_("TK_Id"), 0.1, ZNCompareNumber},
                                       {areaconfig::tr_("TK_VideoCamera"), 0.2, ZNCompareText},
                                       {QStringLiteral("IP"), 0.2, ZNCompareIp},
                                       {areaconfig::tr_("TK_Organization"), 0.2, ZNCompareText},
                                       {areaconfig::tr_("TK_InAndOutDirectionSetting"), 0.2, ZNCompareText},
                                       {areaconfig::tr_("TK_Operation"), 0.1, ZNCompareText}},
                                      true, ZNOperatorEdit, true);
    ui->widgetDevTable->setOperatorText(ZNOperatorEdit, QStringLiteral("TK_ModifyDirection"));
    if (!d->channels.empty())
        queryAreaDevices(d->areaId, ui->widgetPageTool->getCurPageNum() + 1, ui->widgetPageTool->getCurPageSize());
    // The mail strategies again, keeping the choice.
    const QVariant chosen = ui->comboBoxMailStrategy->currentData();
    ClientRequest::cancel(d->mailTicket);
    d->mailTicket = ClientRequest::send<TelvarGetMailStrategyResponseMessage>(
            TelvarGetMailStrategyRequestMessage(), d.get(),
            [this, chosen](TelvarGetMailStrategyResponseMessage &answer) {
                QComboBox *box = ui->comboBoxMailStrategy;
                const QVariant keep = box->count() > 0 ? box->currentData() : chosen;
                box->clear();
                for (const ST_MSGMailStrategy &m : answer.get_strategies())
                    box->addItem(QString::fromStdString(m.get_strategy().get_strategy_name()), m.get_strategy().get_id());
                box->addItem(areaconfig::tr_("TK_NoSelectItem"), areaconfig::kUnset);
                // The no-selection entry can be current but not chosen.
                if (auto *view = qobject_cast<QListView *>(box->view()))
                    view->setRowHidden(box->count() - 1, true);
                const int index = box->findData(keep.isValid() ? keep : QVariant(areaconfig::kUnset));
                box->setCurrentIndex(index >= 0 ? index : box->count() - 1);
            },
            [this](const ClientRequestError &) {
                QComboBox *box = ui->comboBoxMailStrategy;
                if (box->count() == 0) {
                    box->addItem(areaconfig::tr_("TK_NoSelectItem"), areaconfig::kUnset);
                    box->setCurrentIndex(0);
                }
            });
}

void PeopleStatisticsAreaConfig::doAfterWidgetHide()
{
    BaseWidget::doAfterWidgetHide();
}

void PeopleStatisticsAreaConfig::resetForm()
{
    ui->widgetDevTable->cleanDatas();
    d->channels.clear();
    ui->lineEditMaxPeopleNum->clear();
    ui->lineEditAlarmCondition->clear();
    ui->checkBoxAlarmOption->setChecked(false);
    ui->checkBoxAlarmOption_2->setChecked(false);
    ui->checkBoxSenMail->setChecked(false);
    QComboBox *box = ui->comboBoxMailStrategy;
    const int none = box->findData(areaconfig::kUnset);
    box->setCurrentIndex(none);
    ui->widget_2->clearItems();
    ui->widget_5->clearItems();
    ui->widgetIOInput->setLinkageMap({});
    d->acceptedSchedule = areaconfig::wholeWeek();
    d->scheduleDialog->setScheduleTimeParam(d->acceptedSchedule);
    ui->timeEdit->setTime(QTime(0, 0, 0));
    ui->widgetSwitch->setToggle(false);
    ui->lineEditStatisticalCalibrationValue->clear();
    ui->checkBoxAtuoClear->setChecked(false);
    ui->checkBoxAutoCloseOpenDoor->setChecked(false);
    ui->checkBoxIOInputLinkage->setChecked(false);
    d->strategyId = areaconfig::kUnset;
    d->strategy = ST_MSGPeopleFlowControlStrategyInfo();
    // Nothing is applied until the area's own values are loaded.
    ui->pushButtonTrafficControlApply->setEnabled(false);
    ui->pushButtonClearTimeApply->setEnabled(false);
}

void PeopleStatisticsAreaConfig::initAreaList()
{
    TelvarGetRegionRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    ClientRequest::send<TelvarGetRegionResponseMessage>(
            request, this,
            [this](TelvarGetRegionResponseMessage &answer) {
                {
                    const QSignalBlocker block(ui->listWidgetArea);
                    ui->listWidgetArea->clear();
                    for (const TelvarRegion &r : answer.get_regions())
                        ui->listWidgetArea->addItem(areaconfig::areaItem(r));
                }
                if (ui->listWidgetArea->count() > 0) {
                    ui->widget->show();
                    ui->listWidgetArea->setCurrentRow(0);
                    on_listWidgetArea_currentItemChanged(ui->listWidgetArea->currentItem(), nullptr);
                } else {
                    d->areaId = areaconfig::kUnset;
                    d->areaName.clear();
                    resetForm();
                    ui->lineEditName->clear();
                    Q_EMIT areaLoaded();
                }
                ui->pushButtonAddArea->setEnabled(true);
            },
            [this](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(AreaRules::failureText(QStringLiteral("TK_GetRegionFail"), error.code()),
                                                        this, 2, 0);
                ui->widget->hide();
                ui->pushButtonAddArea->setEnabled(false);
            });
}

void PeopleStatisticsAreaConfig::on_listWidgetArea_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    if (!current)
        return;
    if (!d->loading)
        d->loading = new ZNLoaddingWidget(this, true);
    d->loading->start(300);
    d->areaId = current->data(Qt::UserRole).toInt();
    d->areaName = current->text();
    ui->lineEditName->setText(d->areaName);
    // What the previous area showed goes before this one's values come.
    resetForm();
    ++d->selection;
    d->loadsLeft = 3;
    queryAreaDevices(d->areaId, 1, areaconfig::kPageSize);
    queryFlowControlStrategy();
    queryAdvancedParam();
    ui->tabWidget->setCurrentIndex(0);
}

void PeopleStatisticsAreaConfig::queryAreaDevices(int areaId, int pageNum, int pageSize)
{
    ui->widgetDevTable->cleanDatas();
    d->channels.clear();
    TelvarGetRegionDeviceRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setRegionId(areaId);
    ST_MSGRegionPageInfo paging;
    paging.page_no = pageNum;
    paging.page_size = pageSize;
    request.setPageInfo(paging);
    const int selection = d->selection;
    ClientRequest::send<TelvarGetRegionDeviceResponseMessage>(
            request, this,
            [this, selection](TelvarGetRegionDeviceResponseMessage &answer) {
                if (selection != d->selection)
                    return;
                const ST_MSGRegionPageInfo &p = answer.get_page_info();
                disconnect(ui->widgetPageTool, &ZNPageToolView::signalGoToPage, this, nullptr);
                ui->widgetPageTool->setPageInfo(p.get_page_count(), std::max(0, p.get_page_no() - 1), p.get_page_size(),
                                                p.get_total_count());
                connect(ui->widgetPageTool, &ZNPageToolView::signalGoToPage, this,
                        [this](int pageNum, int pageSize) { queryAreaDevices(d->areaId, pageNum, pageSize); });
                d->channels = answer.get_region_devs();
                const int first = ui->widgetPageTool->getCurPageNum() * ui->widgetPageTool->getCurPageSize();
                QVector<ZNTableRow> rows;
                QList<std::string> uids;
                for (size_t i = 0; i < d->channels.size(); ++i) {
                    const ST_MSGRegionChnUidDirectionType &c = d->channels[i];
                    uids.append(c.get_chn_uid());
                    const TelvarChannel *channel =
                            SessionDevices::getChannelByUid(QString::fromStdString(c.get_chn_uid()));
                    if (!channel)
                        continue;
                    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
                    const TelvarGroup *group =
                            device ? SessionDevices::getOrgaInfoById(device->get_group_id()) : nullptr;
                    ZNTableData key;
                    key.isKey = true;
                    key.text = QString::number(first + int(i) + 1);
                    key.key = QString::fromStdString(c.get_chn_uid());
                    const auto cell = [](const QString &text) {
                        ZNTableData data;
                        data.text = text;
                        return data;
                    };
                    const int direction = c.get_direction_type();
                    rows.append({key, cell(QString::fromStdString(channel->get_channel_name())),
                                 cell(device ? QString::fromStdString(device->get_device_ip()) : QString()),
                                 cell(group ? AppTranslationHelper::getStringAfterTranslation(group->get_group_name())
                                            : QStringLiteral("unknow")),
                                 cell(direction == 1 ? areaconfig::tr_("TK_Positive") : direction == 2 ? areaconfig::tr_("TK_Negative") : QString()),
                                 cell(QString())});
                }
                ui->widgetDevTable->updateDatas(rows);
                // The IO-input rows offer the area's doors: all of its
                // channels, not only the page on show, or an Apply would
                // drop the doors of the other pages.
                if (p.get_page_count() <= 1)
                    ui->widgetIOInput->setChannelList(uids);
                else
                    queryAreaChannelList(selection);
                d->loadEnded(selection);
            },
            [this, selection](const ClientRequestError &error) {
                if (selection != d->selection)
                    return;
                setTips(AreaRules::failureText(QStringLiteral("TK_QueryAreaDevFail"), error.code()), 2);
                d->loadEnded(selection);
            });
}

void PeopleStatisticsAreaConfig::queryFlowControlStrategy()
{
    d->strategyId = areaconfig::kUnset;
    TelvarGetPeopleFlowControlStrategyRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setRegionId(d->areaId);
    const int selection = d->selection;
    ClientRequest::send<TelvarGetPeopleFlowControlStrategyResponseMessage>(
            request, this,
            [this, selection](TelvarGetPeopleFlowControlStrategyResponseMessage &answer) {
                if (selection != d->selection)
                    return;
                if (answer.get_strategies().empty()) {
                    // Nothing to edit: the defaults show, and nothing is applied.
                    d->loadEnded(selection);
                    return;
                }
                d->strategy = answer.get_strategies().front();
                const TelvarTargetFlowControlStrategy &s = d->strategy.get_strategy();
                d->strategyId = s.get_id();
                if (s.get_max_stay() >= 0)
                    ui->lineEditMaxPeopleNum->setText(QString::number(s.get_max_stay()));
                ui->checkBoxAlarmOption->setChecked(s.get_trigger_max_stay_alarm() == 1);
                ui->checkBoxAlarmOption_2->setChecked(s.get_trigger_percentage_stay_alarm() == 1);
                const int percent = int(std::lround(s.get_percentage_max_stay() * 100));
                ui->lineEditAlarmCondition->setText(percent > 0 ? QString::number(percent) : QString());
                ui->checkBoxSenMail->setChecked(s.get_trigger_mail_alarm() == 1);
                QComboBox *box = ui->comboBoxMailStrategy;
                const int mail = box->findData(s.get_mail_id());
                box->setCurrentIndex(mail >= 0 ? mail : box->findData(areaconfig::kUnset));
                ui->widget_2->setMode(1);
                ui->widget_2->setCheckBoxMinimumWidth(ui->checkBoxSenMail->width() + 14);
                ui->widget_2->setLinkDevices(d->strategy.get_io_output_list());
                ui->widget_2->setChecked(s.get_trigger_io_alarm() == 1);
                d->acceptedSchedule = scheduleperiods::scheduleOf(
                        d->strategy.get_defence_time_list(), &ST_MSGFlowControlTimeSegment::week_day,
                        &ST_MSGFlowControlTimeSegment::start_time, &ST_MSGFlowControlTimeSegment::end_time);
                d->scheduleDialog->setScheduleTimeParam(d->acceptedSchedule);
                ui->pushButtonTrafficControlApply->setEnabled(true);
                d->loadEnded(selection);
            },
            [this, selection](const ClientRequestError &error) {
                if (selection != d->selection)
                    return;
                setTips(AreaRules::failureText(QStringLiteral("TK_GetPeopleFlowControlStrategyFail"), error.code()), 2);
                d->loadEnded(selection);
            });
}

void PeopleStatisticsAreaConfig::queryAdvancedParam()
{
    TelvarGetRegionAdvancedParamRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setRegionId(d->areaId);
    const int selection = d->selection;
    ClientRequest::send<TelvarGetRegionAdvancedParamResponseMessage>(
            request, this,
            [this, selection](TelvarGetRegionAdvancedParamResponseMessage &answer) {
                if (selection != d->selection)
                    return;
                const ST_MSGRegionAdvancedParam &p = answer.get_advanced_param();
                ui->checkBoxAtuoClear->setChecked(p.get_auto_clear() == 1);
                const QStringList parts = QString::fromStdString(p.get_clear_time()).split(QLatin1Char('-'));
                if (parts.size() == 3)
                    ui->timeEdit->setTime(QTime(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()));
                ui->widgetSwitch->setToggle(p.get_calibration_switch() == 1);
                ui->lineEditStatisticalCalibrationValue->setText(QString::number(p.get_calibration_value()));
                ui->widget_5->setMode(0);
                ui->widget_5->setCheckBoxMinimumWidth(ui->labelClearServerData->width() + 14);
                ui->widget_5->setClearTriggers(p.get_trigger_clear_list());
                ui->widget_5->setChecked(p.get_trigger_clear() == 1);
                ui->checkBoxAutoCloseOpenDoor->setChecked(p.get_auto_close_door() == 1);
                ui->checkBoxIOInputLinkage->setChecked(p.get_io_input_linkage() == 1);
                ui->widgetIOInput->setLinkageMap(p.get_io_input_linkage_map());
                ui->pushButtonClearTimeApply->setEnabled(true);
                d->loadEnded(selection);
            },
            [this, selection](const ClientRequestError &error) {
                if (selection != d->selection)
                    return;
                setTips(AreaRules::failureText(QStringLiteral("TK_QueryAdvancedParamFail"), error.code()), 2);
                d->loadEnded(selection);
            });
}

void PeopleStatisticsAreaConfig::queryAreaChannelList(int selection)
{
    TelvarGetRegionDeviceRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setRegionId(d->areaId);
    ST_MSGRegionPageInfo paging;
    paging.page_no = 1;
    paging.page_size = areaconfig::kWholeArea;
    request.setPageInfo(paging);
    ClientRequest::send<TelvarGetRegionDeviceResponseMessage>(
            request, this,
            [this, selection](TelvarGetRegionDeviceResponseMessage &answer) {
                if (selection != d->selection)
                    return;
                QList<std::string> uids;
                for (const ST_MSGRegionChnUidDirectionType &c : answer.get_region_devs())
                    uids.append(c.get_chn_uid());
                ui->widgetIOInput->setChannelList(uids);
            },
            [this, selection](const ClientRequestError &error) {
                if (selection != d->selection)
                    return;
                setTips(AreaRules::failureText(QStringLiteral("TK_QueryAreaDevFail"), error.code()), 2);
            });
}

// ---- areas ----
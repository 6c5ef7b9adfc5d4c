#include "peoplecount/peoplestatisticsareaconfig.h"
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

#include "ui_peoplestatisticsareaconfig.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "peoplecount/peoplecountlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/peoplecount/daxclientmultipletarget.h"
#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "common/scheduletimedialog.h"
#include "dm/devicerecords.h"
#include "dm/linkagerecords.h"
#include "dm/userrecords.h"
#include "message/linkagemessages.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/areaadddevdialog.h"
#include "peoplecount/arearules.h"
#include "peoplecount/io/iolinkagerows.h"
#include "peoplecount/io/ioinputlinkagelistwidget.h"
#include "peoplecount/io/linkageiooutputlistwidget.h"
#include "peoplecount/modifydirectiondialog.h"
#include "peoplecount/regiondevicerequest.h"

#include <QtCore/QEvent>
#include <QtCore/QMultiHash>
#include <QtCore/QRegExp>
#include <QtCore/QTimer>
#include <QtGui/QIntValidator>
#include <QtGui/QRegExpValidator>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QListView>

#include <cmath>

namespace {

constexpr int kUnset = -99999;
constexpr int kPageSize = 50;
// One page that holds every channel an area may have.
constexpr int kWholeArea = 1000;
const QString kModule = QStringLiteral("TK_RegionPersonFlowConfig");

QString tr_(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

// Seven whole days, as the defence time of a strategy that sets none.
ScheduleTimeParam wholeWeek()
{
    QVector<ScheduleTime> days;
    for (int day = 0; day < 7; ++day)
        days.append(ScheduleTime(day, quint32(ScheduleTime::timeFormatConvert(QStringLiteral("00-00"))),
                                 quint32(ScheduleTime::timeFormatConvert(QStringLiteral("24-00")))));
    ScheduleTimeParam param;
    param.setScheduleTimeList(days);
    return param;
}

} // namespace

class PeopleStatisticsAreaConfig::Private : public QObject
{
public:
    explicit Private(PeopleStatisticsAreaConfig *page) : page(page) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The schedule dialog closed: what it shows is the week last
        // accepted with OK (OK's own notice comes after the close).
        if (watched == scheduleDialog && event->type() == QEvent::Hide) {
            QTimer::singleShot(0, this, [this] {
                if (scheduleDialog)
                    scheduleDialog->setScheduleTimeParam(acceptedSchedule);
            });
        }
        return QObject::eventFilter(watched, event);
    }

    PeopleStatisticsAreaConfig *page;
    ScheduleTimeDialog *scheduleDialog = nullptr;
    AreaAddDevDialog *addDialog = nullptr;
    ModifyDirectionDialog *directionDialog = nullptr;
    ZNMessageDialog *confirm = nullptr;
    ZNLoaddingWidget *loading = nullptr;
    int areaId = kUnset;
    QString areaName;
    std::vector<ST_MSGRegionChnUidDirectionType> channels;
    ST_MSGPeopleFlowControlStrategyInfo strategy;
    int strategyId = kUnset;
    ScheduleTimeParam acceptedSchedule = wholeWeek();
    // Clears this page asked for, by area and kind, until their outcome is
    // pushed: another operator's clear is not this page's to announce.
    QMultiHash<int, int> clearsAsked;
    // One clear asked of that area and kind is over; false when none was.
    bool takeClear(int area, int kind)
    {
        const auto it = clearsAsked.find(area, kind);
        if (it == clearsAsked.end())
            return false;
        clearsAsked.erase(it);
        return true;
    }
    // Loads of the area chosen; the answers of an earlier choice are dropped.
    int selection = 0;
    int loadsLeft = 0;
    ClientRequest::Ticket mailTicket = 0;

    // One of the three loads of a selection ended.
    void loadEnded(int ofSelection)
    {
        if (ofSelection != selection || loadsLeft <= 0)
            return;
        if (--loadsLeft == 0) {
            if (loading)
                loading->stop();
            Q_EMIT page->areaLoaded();
        }
    }
};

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
                [this] { queryAreaDevices(d->areaId, 1, kPageSize); });
    }
    if (!d->directionDialog) {
        d->directionDialog = new ModifyDirectionDialog(this);
        d->directionDialog->setObjectName(QStringLiteral("modifyDirectionDialog"));
        d->directionDialog->hide();
        connect(d->directionDialog, &ModifyDirectionDialog::sig_directionChanged, this,
                [this] { queryAreaDevices(d->areaId, 1, kPageSize); });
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
    ui->labelArea->setText(tr_("TK_Area"));
    ui->labelAreaInfo->setText(tr_("TK_AreaInfo"));
    ui->pushButtonDelConfig->setText(tr_("TK_Delete"));
    ui->labelName->setText(tr_("TK_OrgaName"));
    ui->pushButtonNameApply->setText(tr_("TK_Apply"));
    ui->tabWidget->setTabText(0, tr_("TK_AreaDev"));
    ui->tabWidget->setTabText(1, tr_("TK_FlowPreventionAndControl"));
    ui->tabWidget->setTabText(2, tr_("TK_AdvancedParam"));
    ui->pushButtonAdd->setText(tr_("TK_Add"));
    ui->pushButtonDelete->setText(tr_("TK_Delete"));
    ui->pushButtonModifyDirection->setText(tr_("TK_ModifyDirection"));
    // Flow prevention.
    ui->labelBasicSetting->setText(tr_("TK_BaseSetting"));
    ui->labelMaxPeopleNum->setText(tr_("TK_AreaMaxPeopleNum"));
    ui->labelUnit->setText(tr_("TK_Person"));
    ui->labelTrafficAlarm->setText(tr_("TK_TrafficAlarm"));
    ui->checkBoxAlarmOption->setText(tr_("TK_TrafficAlarmText1") + QStringLiteral(", ") + tr_("TK_TrafficAlarmText2"));
    ui->checkBoxAlarmOption_2->setText(tr_("TK_TrafficAlarmText1"));
    ui->labelAlarmCondition2->setText(tr_("TK_TrafficAlarmText3"));
    ui->labelAlarmLinkage->setText(tr_("TK_AlarmLinkage"));
    ui->checkBoxSenMail->setText(tr_("TK_SendMail"));
    ui->labelDefenceTime->setText(tr_("TK_DefenceTime"));
    ui->pushButtonDefenceTime->setText(tr_("TK_DefenceTime"));
    ui->pushButtonTrafficControlApply->setText(tr_("TK_Apply"));
    // Advanced parameters.
    ui->labelCalibrationValue->setText(tr_("TK_InitSettingValue"));
    ui->labelSetCalibrationValue->setText(tr_("TK_InitSetting"));
    ui->labelStatisticalCalibrationValue->setText(tr_("TK_StatisticalCalibrationValue"));
    ui->labelClearZero->setText(tr_("TK_AreaClearZero"));
    ui->checkBoxAtuoClear->setText(tr_("TK_AreaAutoClearZero"));
    ui->labelManualClear->setText(tr_("TK_AreaManualClearZero"));
    ui->pushButtonManualClear->setText(tr_("TK_AreaManualClearZero"));
    ui->labelAreaNumLinkage->setText(tr_("TK_AreaPersonNumLinkage"));
    ui->checkBoxAutoCloseOpenDoor->setText(tr_("TK_AreaFullAutoCloseOpenDoor"));
    ui->checkBoxIOInputLinkage->setText(tr_("TK_IOInputLinkage"));
    ui->labelIOInputTips->setText(QStringLiteral("*") + tr_("TK_IOInputTips"));
    ui->labelDataManage->setText(tr_("TK_DataManage"));
    ui->labelClearServerData->setText(tr_("TK_ClearServerData"));
    ui->pushButtonClearServerData->setText(tr_("TK_Clear"));
    ui->pushButtonClearTimeApply->setText(tr_("TK_Apply"));
    // The channel table.
    ui->widgetDevTable->initTableView({{tr_("TK_Id"), 0.1, ZNCompareNumber},
                                       {tr_("TK_VideoCamera"), 0.2, ZNCompareText},
                                       {QStringLiteral("IP"), 0.2, ZNCompareIp},
                                       {tr_("TK_Organization"), 0.2, ZNCompareText},
                                       {tr_("TK_InAndOutDirectionSetting"), 0.2, ZNCompareText},
                                       {tr_("TK_Operation"), 0.1, ZNCompareText}},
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
                box->addItem(tr_("TK_NoSelectItem"), kUnset);
                // The no-selection entry can be current but not chosen.
                if (auto *view = qobject_cast<QListView *>(box->view()))
                    view->setRowHidden(box->count() - 1, true);
                const int index = box->findData(keep.isValid() ? keep : QVariant(kUnset));
                box->setCurrentIndex(index >= 0 ? index : box->count() - 1);
            },
            [this](const ClientRequestError &) {
                QComboBox *box = ui->comboBoxMailStrategy;
                if (box->count() == 0) {
                    box->addItem(tr_("TK_NoSelectItem"), kUnset);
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
    const int none = box->findData(kUnset);
    box->setCurrentIndex(none);
    ui->widget_2->clearItems();
    ui->widget_5->clearItems();
    ui->widgetIOInput->setLinkageMap({});
    d->acceptedSchedule = wholeWeek();
    d->scheduleDialog->setScheduleTimeParam(d->acceptedSchedule);
    ui->timeEdit->setTime(QTime(0, 0, 0));
    ui->widgetSwitch->setToggle(false);
    ui->lineEditStatisticalCalibrationValue->clear();
    ui->checkBoxAtuoClear->setChecked(false);
    ui->checkBoxAutoCloseOpenDoor->setChecked(false);
    ui->checkBoxIOInputLinkage->setChecked(false);
    d->strategyId = kUnset;
    d->strategy = ST_MSGPeopleFlowControlStrategyInfo();
    // Nothing is applied until the area's own values are loaded.
    ui->pushButtonTrafficControlApply->setEnabled(false);
    ui->pushButtonClearTimeApply->setEnabled(false);
}

namespace {

QListWidgetItem *areaItem(const TelvarRegion &region)
{
    auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")),
                                     AppLanguageTr::translate(QString::fromStdString(region.get_region_name())));
    item->setData(Qt::UserRole, region.get_id());
    item->setSizeHint(QSize(40, 40));
    return item;
}

} // namespace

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
                        ui->listWidgetArea->addItem(areaItem(r));
                }
                if (ui->listWidgetArea->count() > 0) {
                    ui->widget->show();
                    ui->listWidgetArea->setCurrentRow(0);
                    on_listWidgetArea_currentItemChanged(ui->listWidgetArea->currentItem(), nullptr);
                } else {
                    d->areaId = kUnset;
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
    queryAreaDevices(d->areaId, 1, kPageSize);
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
                                 cell(direction == 1 ? tr_("TK_Positive") : direction == 2 ? tr_("TK_Negative") : QString()),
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
    d->strategyId = kUnset;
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
                box->setCurrentIndex(mail >= 0 ? mail : box->findData(kUnset));
                ui->widget_2->setMode(1);
                ui->widget_2->setCheckBoxMinimumWidth(ui->checkBoxSenMail->width() + 14);
                ui->widget_2->setLinkDevices(d->strategy.get_io_output_list());
                ui->widget_2->setChecked(s.get_trigger_io_alarm() == 1);
                QVector<ScheduleTime> segments;
                for (const ST_MSGFlowControlTimeSegment &t : d->strategy.get_defence_time_list()) {
                    ScheduleTime time;
                    time.setWeekDay(t.get_week_day());
                    time.setStartTime(quint32(ScheduleTime::timeFormatConvert(QString::fromStdString(t.get_start_time()))));
                    time.setEndTime(quint32(ScheduleTime::timeFormatConvert(QString::fromStdString(t.get_end_time()))));
                    segments.append(time);
                }
                d->acceptedSchedule.setScheduleTimeList(segments);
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
    paging.page_size = kWholeArea;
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

void PeopleStatisticsAreaConfig::on_pushButtonAddArea_clicked()
{
    QStringList taken;
    for (int i = 0; i < ui->listWidgetArea->count(); ++i)
        taken.append(ui->listWidgetArea->item(i)->text());
    const QString name = AreaRules::defaultAreaName(taken, tr_("TK_DefaultRegion"));
    TelvarRegion region;
    region.region_name = name.toStdString();
    TelvarOperateRegionRequestMessage request;
    request.setOperateType(1);
    request.setRegionInfo(region);
    ui->pushButtonAddArea->setEnabled(false);
    ClientRequest::send<TelvarOperateRegionResponseMessage>(
            request, this,
            [this, region](TelvarOperateRegionResponseMessage &answer) {
                ui->pushButtonAddArea->setEnabled(true);
                TelvarRegion added = region;
                added.id = answer.get_region_id();
                DAXClientMultipleTarget::instance()->announceRegionChanged(added.get_id(), 1,
                                                                           QString::fromStdString(added.get_region_name()));
                ui->widget->show();
                ui->listWidgetArea->addItem(areaItem(added));
                ui->listWidgetArea->setCurrentRow(ui->listWidgetArea->count() - 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::AddRegion,
                                                          QString::fromStdString(added.get_region_name()), kModule);
            },
            [this](const ClientRequestError &error) {
                ui->pushButtonAddArea->setEnabled(true);
                setTips(AreaRules::failureText(AreaRules::addAreaFailureKey(error.code()), error.code()), 2);
            });
}

void PeopleStatisticsAreaConfig::on_pushButtonNameApply_clicked()
{
    const QString name = ui->lineEditName->text();
    if (name == d->areaName)
        return;
    for (int i = 0; i < ui->listWidgetArea->count(); ++i) {
        if (ui->listWidgetArea->item(i)->text() == name) {
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_RepeatAreaName"), this, 2, 0);
            return;
        }
    }
    if (name.trimmed().isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_AreaNameCannotBeEmpty"), this, 2, 0);
        return;
    }
    TelvarRegion region;
    region.id = d->areaId;
    region.region_name = name.toStdString();
    TelvarOperateRegionRequestMessage request;
    request.setOperateType(2);
    request.setRegionInfo(region);
    const int areaId = d->areaId;
    ClientRequest::send<TelvarOperateRegionResponseMessage>(
            request, this,
            [this, name, areaId](TelvarOperateRegionResponseMessage &) {
                DAXClientMultipleTarget::instance()->announceRegionChanged(areaId, 2, name);
                for (int i = 0; i < ui->listWidgetArea->count(); ++i) {
                    QListWidgetItem *item = ui->listWidgetArea->item(i);
                    if (item->data(Qt::UserRole).toInt() == areaId)
                        item->setText(name);
                }
                if (areaId == d->areaId)
                    d->areaName = name;
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ApplySuccessAndParamTakeEffect"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::RenameRegion, name, kModule);
            },
            [this](const ClientRequestError &error) {
                // What was typed stays, so that the operator can mend it.
                ZNMessageBoxFlowDownWidget::showMessage(
                        AreaRules::failureText(AreaRules::renameAreaFailureKey(error.code()), error.code()), this, 2, 0);
            });
}

void PeopleStatisticsAreaConfig::on_pushButtonDelConfig_clicked()
{
    if (ui->listWidgetArea->count() <= 1) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ReserveAtLeastOneZoneConfiguration"), this, 2, 0);
        return;
    }
    const int areaId = d->areaId;
    const QString areaName = d->areaName;
    d->confirm->ask(this, tr_("TK_RegionPersonFlowConfig"), tr_("TK_AreaDeleteConfirm"), [this, areaId, areaName] {
        TelvarOperateRegionRequestMessage request;
        request.setOperateType(3);
        request.setRegionIDList({areaId});
        ClientRequest::send<TelvarOperateRegionResponseMessage>(
                request, this,
                [this, areaName](TelvarOperateRegionResponseMessage &) {
                    DAXClientMultipleTarget::instance()->announceRegionChanged(kUnset, 3, QString());
                    initAreaList();
                    CuDAXClientLogManager::instance()->addLog(LogKind::DeleteRegion, areaName, kModule);
                },
                [this](const ClientRequestError &error) {
                    ZNMessageBoxFlowDownWidget::showMessage(
                            AreaRules::failureText(AreaRules::deleteAreaFailureKey(error.code()), error.code()), this, 2, 0);
                });
    });
}

void PeopleStatisticsAreaConfig::slotDeviceInfoChanged(const TelvarDevice &, TelvarOperatorType type)
{
    if (type == TelvarOperatorDelete && ui->listWidgetArea->currentItem())
        on_listWidgetArea_currentItemChanged(ui->listWidgetArea->currentItem(), nullptr);
}

void PeopleStatisticsAreaConfig::on_tabWidget_currentChanged(int index)
{
    if (index == 1) {
        ui->widget_2->setMode(1);
        ui->widget_2->setCheckBoxMinimumWidth(ui->checkBoxSenMail->width() + 14);
    } else if (index == 2) {
        ui->widget_5->setMode(0);
        ui->widget_5->setCheckBoxMinimumWidth(ui->labelClearServerData->width() + 14);
    }
}

// ---- channels ----

void PeopleStatisticsAreaConfig::on_pushButtonAdd_clicked()
{
    // The dialog leaves out every channel of the area, not only those of the
    // page on show: the area's whole list is asked first.
    const int areaId = d->areaId;
    const QString areaName = d->areaName;
    TelvarGetRegionDeviceRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setRegionId(areaId);
    ST_MSGRegionPageInfo paging;
    paging.page_no = 1;
    paging.page_size = kWholeArea;
    request.setPageInfo(paging);
    ui->pushButtonAdd->setEnabled(false);
    ClientRequest::send<TelvarGetRegionDeviceResponseMessage>(
            request, this,
            [this, areaId, areaName](TelvarGetRegionDeviceResponseMessage &answer) {
                ui->pushButtonAdd->setEnabled(true);
                if (areaId != d->areaId)
                    return; // another area was chosen meanwhile
                d->addDialog->setRegionId(areaId);
                d->addDialog->setRegionName(areaName);
                d->addDialog->setExistingChannels(answer.get_region_devs());
                d->addDialog->loadDeviceTree();
                d->addDialog->showZNDialog();
            },
            [this](const ClientRequestError &error) {
                ui->pushButtonAdd->setEnabled(true);
                setTips(AreaRules::failureText(QStringLiteral("TK_QueryAreaDevFail"), error.code()), 2);
            });
}

void PeopleStatisticsAreaConfig::on_pushButtonDelete_clicked()
{
    if (ui->widgetDevTable->getIdsSelected().isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_SeleteDeviceToDelete"), this, 2, 0);
        return;
    }
    d->confirm->ask(this, tr_("TK_RegionPersonFlowConfig"), tr_("TK_DevDeleteConfirm"),
                    [this] { slotConfirmToDeleteDevs(); });
}

void PeopleStatisticsAreaConfig::slotConfirmToDeleteDevs()
{
    std::vector<ST_MSGRegionChnUidDirectionType> list;
    for (const QString &uid : ui->widgetDevTable->getIdsSelected()) {
        ST_MSGRegionChnUidDirectionType dev;
        dev.chn_uid = uid.toStdString();
        list.push_back(dev);
    }
    RegionDeviceRequest::send(d.get(), this, 3, d->areaId, d->areaName, list, [this](bool ok) {
                                  if (ok)
                                      queryAreaDevices(d->areaId, 1, kPageSize);
                              });
}

namespace {

int directionOfRow(ZNTableView *table, const QString &uid)
{
    const int row = table->getRowIndexByUUID(uid);
    return row >= 0 && table->getTableData(row, 4).text == AppLanguageTr::translate("TK_Negative") ? 2 : 1;
}

} // namespace

void PeopleStatisticsAreaConfig::on_pushButtonModifyDirection_clicked()
{
    const QStringList selected = ui->widgetDevTable->getIdsSelected();
    if (selected.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_NoSelectItem"), this, 2, 0);
        return;
    }
    d->directionDialog->setDirection(directionOfRow(ui->widgetDevTable, selected.front()));
    d->directionDialog->setChannelUids(selected);
    d->directionDialog->setRegionId(d->areaId);
    d->directionDialog->setRegionName(d->areaName);
    d->directionDialog->showZNDialog();
}

void PeopleStatisticsAreaConfig::slotOperatorButtonClicked(ZNOperatorType, const QString &dataId)
{
    d->directionDialog->setDirection(directionOfRow(ui->widgetDevTable, dataId));
    d->directionDialog->setChannelUids({dataId});
    d->directionDialog->setRegionId(d->areaId);
    // The log names the area this opening is about.
    d->directionDialog->setRegionName(d->areaName);
    d->directionDialog->showZNDialog();
}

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
    s.mail_id = mail.isValid() ? mail.toInt() : kUnset;
    s.trigger_io_alarm = ui->widget_2->isChecked() ? 1 : 0;
    if (!ui->widget_2->getLinkDevices(info.io_output_list)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_IOOutputDeviceNotChosen"), this, 2, 0);
        return;
    }
    if (IOLinkageRows::hasRepeatedOutput(info.io_output_list)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_IOOutputDeviceRepeatSet"), this, 2, 0);
        return;
    }
    for (const ScheduleTime &t : d->acceptedSchedule.getScheduleTimeList()) {
        ST_MSGFlowControlTimeSegment segment;
        segment.week_day = t.getWeekDay();
        segment.start_time = ScheduleTime::timeFormatConvert(int(t.getStartTime())).toStdString();
        segment.end_time = ScheduleTime::timeFormatConvert(int(t.getEndTime())).toStdString();
        info.defence_time_list.push_back(segment);
    }
    TelvarOperatePeopleFlowControlStrategyRequestMessage request;
    request.setOperateType(2);
    request.setStrategyInfo(info);
    const QString name = d->areaName;
    ClientRequest::send<TelvarOperatePeopleFlowControlStrategyResponseMessage>(
            request, this,
            [this, name](TelvarOperatePeopleFlowControlStrategyResponseMessage &) {
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ApplySuccessAndParamTakeEffect"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::SetRegionFlowStrategy, name, kModule);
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
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_EventTriggerClearDeviceRepeatSet"), this, 2, 0);
        return;
    }
    p.auto_close_door = ui->checkBoxAutoCloseOpenDoor->isChecked() ? 1 : 2;
    p.io_input_linkage = ui->checkBoxIOInputLinkage->isChecked() ? 1 : 2;
    if (!ui->widgetIOInput->getLinkageMap(p.io_input_linkage_map)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_IOInputLinkageDevReaptChoose"), this, 2, 0);
        return;
    }
    TelvarOperateRegionAdvancedParamRequestMessage request;
    request.setOperateType(2);
    request.setAdvancedParam(p);
    const QString name = d->areaName;
    ClientRequest::send<TelvarOperateRegionAdvancedParamResponseMessage>(
            request, this,
            [this, name](TelvarOperateRegionAdvancedParamResponseMessage &) {
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ApplySuccessAndParamTakeEffect"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::SetRegionAdvancedParam, name, kModule);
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
    d->confirm->ask(this, tr_("TK_RegionPersonFlowConfig"), tr_("TK_IsClearServerData"), [this, areaId] {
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
                tr_(notify.get_clear_type() == 2 ? "TK_StoredFiguresDeleted" : "TK_CountCleared"), this, 1, 0);
    else
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ClearFail"), this, 2, 0);
}

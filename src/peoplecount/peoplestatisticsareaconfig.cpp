/*
 * Runs the area configuration page: it loads the list of areas and, for the one selected, its
 * channels and its rules. Selecting an area raises d->selection, and the answers to channel
 * queries carry the number they were asked under, so an answer for an area already left is
 * dropped. AreaRuleTabs handles the rule tabs and reports its loads back, while this file fills
 * the paged channel table and gives the IO-input rows their channels. Changes made in the two
 * dialogs lead back to queryAreaDevices, which reloads the first page.
 */
#include "peoplecount/peoplestatisticsareaconfig.h"
#include "peoplecount/peoplestatisticsareaconfig_p.h"

#include "ui_peoplestatisticsareaconfig.h"

PeopleStatisticsAreaConfig::PeopleStatisticsAreaConfig(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::PeopleStatisticsAreaConfig), d(new Private(this))
{
    ui->setupUi(this);
    // Needs the widgets made by setupUi and must exist before initForm, which calls setUp,
    // retranslate and reset on it.
    d->rules = new AreaRuleTabs(this, *ui);
    connect(d->rules, &AreaRuleTabs::loaded, this, [this](int selection) { d->loadEnded(selection); });
    initForm();
    // A braced range needs a single element type, hence the casts to QWidget.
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

// Adds up the requests of every object that sends on the page's behalf, since they are counted per
// owner. An IO list adds one however many of its rows are asking: two requests of the page and two
// asking rows in one list give 3.
int PeopleStatisticsAreaConfig::pendingRequests() const
{
    int n = ClientRequest::pendingCount(this) + ClientRequest::pendingCount(d.get())
            + ClientRequest::pendingCount(d->rules);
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
    d->rules->setUp();
    // The dialogs are made only once, so initForm can run again. Their lambda connections sit
    // inside the check because Qt::UniqueConnection does not work with lambdas; the member slots
    // below use it instead.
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
    ui->lineEditName->setMaxLength(20);
    if (!d->confirm) {
        d->confirm = new ZNMessageDialog(this);
        d->confirm->setObjectName(QStringLiteral("confirmDialog"));
        d->confirm->hide();
    }
    // The order matters: retranslateUi sets up the table's columns, resetForm then empties the
    // form, and only after that are the areas requested.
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
    // The second value of each column is its share of the width; the six add up to 1.
    d->rules->retranslate();
    // The channel table.
    ui->widgetDevTable->initTableView({{areaconfig::tr_("TK_Id"), 0.1, ZNCompareNumber},
                                       {areaconfig::tr_("TK_VideoCamera"), 0.2, ZNCompareText},
                                       {QStringLiteral("IP"), 0.2, ZNCompareIp},
                                       {areaconfig::tr_("TK_Organization"), 0.2, ZNCompareText},
                                       {areaconfig::tr_("TK_InAndOutDirectionSetting"), 0.2, ZNCompareText},
                                       {areaconfig::tr_("TK_Operation"), 0.1, ZNCompareText}},
                                      true, ZNOperatorEdit, true);
    ui->widgetDevTable->setOperatorText(ZNOperatorEdit, QStringLiteral("TK_ModifyDirection"));
    // The direction and organization cells hold translated text, so the page on show is fetched
    // again in the new language. The page tool counts from 0 and the request from 1, hence the +
    // 1.
    if (!d->channels.empty())
        queryAreaDevices(d->areaId, ui->widgetPageTool->getCurPageNum() + 1, ui->widgetPageTool->getCurPageSize());
}

void PeopleStatisticsAreaConfig::doAfterWidgetHide()
{
    BaseWidget::doAfterWidgetHide();
}

// Clears the channels and rules but not the area's id or name, which the callers set themselves.
void PeopleStatisticsAreaConfig::resetForm()
{
    ui->widgetDevTable->cleanDatas();
    d->channels.clear();
    d->rules->reset();
}

// Fetches the areas for the current user and opens the first one. If the request fails, the
// settings are hidden and adding an area is disabled.
void PeopleStatisticsAreaConfig::initAreaList()
{
    TelvarGetRegionRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    ClientRequest::send<TelvarGetRegionResponseMessage>(
            request, this,
            [this](TelvarGetRegionResponseMessage &answer) {
                {
                    // Clearing and refilling can change the current item; with signals blocked, no
                    // area is loaded from a half-filled list.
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
                    // No area is left to work on, so the id and name of the last one must not stay
                    // behind for later requests.
                    d->areaId = areaconfig::kUnset;
                    d->areaName.clear();
                    resetForm();
                    ui->lineEditName->clear();
                    // Nothing will be loaded without an area, so the end of loading is announced
                    // here.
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

// Switches the page to another area. current is null when the list has no current item, and the
// page then stays as it is.
void PeopleStatisticsAreaConfig::on_listWidgetArea_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    if (!current)
        return;
    if (!d->loading)
        d->loading = new ZNLoaddingWidget(this, true);
    d->loading->start(300);
    // The item carries the area's id as user data and its name as text.
    d->areaId = current->data(Qt::UserRole).toInt();
    d->areaName = current->text();
    ui->lineEditName->setText(d->areaName);
    // What the previous area showed goes before this one's values come.
    resetForm();
    // Raised before the new queries go out, so they carry the new number and channel answers for
    // the previous area no longer match.
    ++d->selection;
    // The channel query reports its end through loadEnded itself; the rule tabs report theirs
    // through AreaRuleTabs::loaded, which the constructor connects to the same function.
    d->loadsLeft = 3;
    queryAreaDevices(d->areaId, 1, areaconfig::kPageSize);
    d->rules->load(d->areaId, d->selection);
    ui->tabWidget->setCurrentIndex(0);
}

// Loads one page of an area's channels, with pageNum counted from 1. The table is emptied at once,
// so old rows are not on show while the request runs.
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
                // Returns without loadEnded, because the count of open loads now belongs to the
                // newly selected area.
                if (selection != d->selection)
                    return;
                const ST_MSGRegionPageInfo &p = answer.get_page_info();
                // The connection is a lambda and is made anew with each answer, so the old one has
                // to go or one page change would send several queries. It also keeps setPageInfo
                // from triggering a query.
                disconnect(ui->widgetPageTool, &ZNPageToolView::signalGoToPage, this, nullptr);
                // The answer counts pages from 1 and the page tool from 0; max keeps a page number
                // of 0 from becoming -1.
                ui->widgetPageTool->setPageInfo(p.get_page_count(), std::max(0, p.get_page_no() - 1), p.get_page_size(),
                                                p.get_total_count());
                connect(ui->widgetPageTool, &ZNPageToolView::signalGoToPage, this,
                        [this](int pageNum, int pageSize) { queryAreaDevices(d->areaId, pageNum, pageSize); });
                d->channels = answer.get_region_devs();
                // The number of rows on the pages before this one: on the third page at 20 per
                // page it is 2 * 20 = 40, so the first row is numbered 41.
                const int first = ui->widgetPageTool->getCurPageNum() * ui->widgetPageTool->getCurPageSize();
                QVector<ZNTableRow> rows;
                QList<std::string> uids;
                for (size_t i = 0; i < d->channels.size(); ++i) {
                    const ST_MSGRegionChnUidDirectionType &c = d->channels[i];
                    // Collected before the lookup below, so a channel the session does not know
                    // gets no table row but is still passed to the IO-input rows.
                    uids.append(c.get_chn_uid());
                    const TelvarChannel *channel =
                            SessionDevices::getChannelByUid(QString::fromStdString(c.get_chn_uid()));
                    // The row number comes from i, so a skipped channel leaves a gap in the
                    // numbering.
                    if (!channel)
                        continue;
                    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
                    // A channel without a known device has no group either; its address stays
                    // empty and its organization shows the fallback text.
                    const TelvarGroup *group =
                            device ? SessionDevices::getOrgaInfoById(device->get_group_id()) : nullptr;
                    ZNTableData key;
                    // The first cell carries the channel's uid as the row's key, next to the
                    // number on show.
                    key.isKey = true;
                    key.text = QString::number(first + int(i) + 1);
                    key.key = QString::fromStdString(c.get_chn_uid());
                    const auto cell = [](const QString &text) {
                        ZNTableData data;
                        data.text = text;
                        return data;
                    };
                    // 1 is shown as positive and 2 as negative; any other value leaves the cell
                    // empty.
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
                // Called on success and on failure alike; a load that never reported its end would
                // leave the count of open loads too high.
                d->loadEnded(selection);
            },
            [this, selection](const ClientRequestError &error) {
                if (selection != d->selection)
                    return;
                setTips(AreaRules::failureText(QStringLiteral("TK_QueryAreaDevFail"), error.code()), 2);
                d->loadEnded(selection);
            });
}

// Fetches the area's channels again as one large page, just for the IO-input rows; the table and
// the page tool are not touched. It is sent right after the selection was checked, so d->areaId
// still matches the selection passed in.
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
                // The area may have changed during this second request; its channels must not be
                // offered for another area.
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
                // The IO-input rows keep the channel list they had. loadEnded is not called here,
                // since the page query that started this request reports its own end.
                setTips(AreaRules::failureText(QStringLiteral("TK_QueryAreaDevFail"), error.code()), 2);
            });
}

// ---- areas ----

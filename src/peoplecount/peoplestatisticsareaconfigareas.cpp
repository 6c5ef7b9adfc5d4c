/*
 * Adds, renames and deletes areas, and edits the channels of the chosen one. An area change goes
 * out as a request, and the list, the announcement to the rest of the client and the log entry
 * follow only in the success callback, so a refusal leaves them as they were. The answers come
 * later, when another area may be chosen; the callbacks therefore work with values captured at
 * sending or compare them with d->areaId. Changes of direction are left to a dialog that is filled
 * here with channels, area and starting direction.
 */
#include "peoplecount/peoplestatisticsareaconfig.h"
#include "peoplecount/peoplestatisticsareaconfig_p.h"

#include "ui_peoplestatisticsareaconfig.h"

// The area people-counting configuration page's areas and their channels.

void PeopleStatisticsAreaConfig::on_pushButtonAddArea_clicked()
{
    QStringList taken;
    for (int i = 0; i < ui->listWidgetArea->count(); ++i)
        taken.append(ui->listWidgetArea->item(i)->text());
    const QString name = AreaRules::defaultAreaName(taken, areaconfig::tr_("TK_DefaultRegion"));
    TelvarRegion region;
    region.region_name = name.toStdString();
    TelvarOperateRegionRequestMessage request;
    // The operation types are 1 for add, 2 for rename and 3 for delete; the announcement in the
    // success callback repeats the same number.
    request.setOperateType(1);
    request.setRegionInfo(region);
    // Off until the answer comes, so that a second click cannot send another add with the same
    // default name. Both callbacks have to turn it on again.
    ui->pushButtonAddArea->setEnabled(false);
    ClientRequest::send<TelvarOperateRegionResponseMessage>(
            request, this,
            [this, region](TelvarOperateRegionResponseMessage &answer) {
                ui->pushButtonAddArea->setEnabled(true);
                // The captured region is const inside the lambda, and its id is known only from
                // the answer, so a copy is completed and used from here on.
                TelvarRegion added = region;
                added.id = answer.get_region_id();
                DAXClientMultipleTarget::instance()->announceRegionChanged(added.get_id(), 1,
                                                                           QString::fromStdString(added.get_region_name()));
                ui->widget->show();
                ui->listWidgetArea->addItem(areaconfig::areaItem(added));
                // The new row is the last one: after three existing areas its index is 3. Making
                // it current emits currentItemChanged, so the row must already carry its id.
                ui->listWidgetArea->setCurrentRow(ui->listWidgetArea->count() - 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::AddRegion,
                                                          QString::fromStdString(added.get_region_name()), areaconfig::kModule);
            },
            [this](const ClientRequestError &error) {
                ui->pushButtonAddArea->setEnabled(true);
                setTips(AreaRules::failureText(AreaRules::addAreaFailureKey(error.code()), error.code()), 2);
            });
}

void PeopleStatisticsAreaConfig::on_pushButtonNameApply_clicked()
{
    const QString name = ui->lineEditName->text();
    // This has to come before the search for duplicates: the area's own row is in the list too,
    // and an unchanged name would be reported as repeated.
    if (name == d->areaName)
        return;
    for (int i = 0; i < ui->listWidgetArea->count(); ++i) {
        // Compared exactly, letter case included, with the texts on show in the list.
        if (ui->listWidgetArea->item(i)->text() == name) {
            ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_RepeatAreaName"), this, 2, 0);
            return;
        }
    }
    // Trimming serves this test only. A name of nothing but spaces is refused, while any other is
    // sent as typed, outer spaces included.
    if (name.trimmed().isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_AreaNameCannotBeEmpty"), this, 2, 0);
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
                    // The row is found by its id, since the current row may be a different one by
                    // the time the answer arrives.
                    if (item->data(Qt::UserRole).toInt() == areaId)
                        item->setText(name);
                }
                // If area 7 is renamed and area 9 is chosen before the answer, d->areaName already
                // belongs to area 9 and must keep its value.
                if (areaId == d->areaId)
                    d->areaName = name;
                ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_ApplySuccessAndParamTakeEffect"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::RenameRegion, name, areaconfig::kModule);
            },
            [this](const ClientRequestError &error) {
                // What was typed stays, so that the operator can mend it.
                ZNMessageBoxFlowDownWidget::showMessage(
                        AreaRules::failureText(AreaRules::renameAreaFailureKey(error.code()), error.code()), this, 2, 0);
            });
}

void PeopleStatisticsAreaConfig::on_pushButtonDelConfig_clicked()
{
    // The last area cannot be deleted, so the list does not become empty this way. The test runs
    // before the question is put.
    if (ui->listWidgetArea->count() <= 1) {
        ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_ReserveAtLeastOneZoneConfiguration"), this, 2, 0);
        return;
    }
    // Id and name are copied before asking, so that the confirmed deletion applies to the area the
    // question was about, whatever is chosen when the callback runs.
    const int areaId = d->areaId;
    const QString areaName = d->areaName;
    d->confirm->ask(this, areaconfig::tr_("TK_RegionPersonFlowConfig"), areaconfig::tr_("TK_AreaDeleteConfirm"), [this, areaId, areaName] {
        TelvarOperateRegionRequestMessage request;
        request.setOperateType(3);
        request.setRegionIDList({areaId});
        ClientRequest::send<TelvarOperateRegionResponseMessage>(
                request, this,
                [this, areaName](TelvarOperateRegionResponseMessage &) {
                    DAXClientMultipleTarget::instance()->announceRegionChanged(areaconfig::kUnset, 3, QString());
                    // The whole list is set up again instead of taking out one row.
                    initAreaList();
                    // Logs the captured name, because d->areaName may belong to another area after
                    // the list has been rebuilt.
                    CuDAXClientLogManager::instance()->addLog(LogKind::DeleteRegion, areaName, areaconfig::kModule);
                },
                [this](const ClientRequestError &error) {
                    ZNMessageBoxFlowDownWidget::showMessage(
                            AreaRules::failureText(AreaRules::deleteAreaFailureKey(error.code()), error.code()), this, 2, 0);
                });
    });
}

// A deleted device may have had channels in the chosen area, so the current row is handled as if
// it had just been chosen. Other kinds of device change are ignored, and without a current row
// there is nothing to load again.
void PeopleStatisticsAreaConfig::slotDeviceInfoChanged(const TelvarDevice &, TelvarOperatorType type)
{
    if (type == TelvarOperatorDelete && ui->listWidgetArea->currentItem())
        on_listWidgetArea_currentItemChanged(ui->listWidgetArea->currentItem(), nullptr);
}

void PeopleStatisticsAreaConfig::on_tabWidget_currentChanged(int index)
{
    d->rules->tabShown(index);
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
    // With kPageSize, an area of 120 channels would return 50 here, and the dialog would not know
    // of the other 70.
    paging.page_size = areaconfig::kWholeArea;
    request.setPageInfo(paging);
    ui->pushButtonAdd->setEnabled(false);
    ClientRequest::send<TelvarGetRegionDeviceResponseMessage>(
            request, this,
            [this, areaId, areaName](TelvarGetRegionDeviceResponseMessage &answer) {
                // Done before the area check, since the early return would otherwise leave the
                // button off.
                ui->pushButtonAdd->setEnabled(true);
                if (areaId != d->areaId)
                    return; // another area was chosen meanwhile
                // The area and its channels are handed over before the tree is loaded, because the
                // tree leaves those channels out. The dialog opens last, when it is filled.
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
        ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_SeleteDeviceToDelete"), this, 2, 0);
        return;
    }
    d->confirm->ask(this, areaconfig::tr_("TK_RegionPersonFlowConfig"), areaconfig::tr_("TK_DevDeleteConfirm"),
                    [this] { slotConfirmToDeleteDevs(); });
}

void PeopleStatisticsAreaConfig::slotConfirmToDeleteDevs()
{
    std::vector<ST_MSGRegionChnUidDirectionType> list;
    for (const QString &uid : ui->widgetDevTable->getIdsSelected()) {
        ST_MSGRegionChnUidDirectionType dev;
        // Only the uid is filled in to name the channel to remove; the direction is not set.
        dev.chn_uid = uid.toStdString();
        list.push_back(dev);
    }
    RegionDeviceRequest::send(d.get(), this, 3, d->areaId, d->areaName, list, [this](bool ok) {
                                  // Goes back to page 1 because the page on show may have lost its
                                  // rows: with 51 channels, deleting the single one on page 2
                                  // leaves that page empty. After a failure the table stays as it
                                  // is.
                                  if (ok)
                                      queryAreaDevices(d->areaId, 1, areaconfig::kPageSize);
                              });
}

namespace {

// Reads the direction back from the text in column 4, so the cell must have been written in the
// language now in use. The translated TK_Negative gives 2 and any other text gives 1. A uid that
// is not in the table also gives 1, and the row check then keeps the cell from being read.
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
        ZNMessageBoxFlowDownWidget::showMessage(areaconfig::tr_("TK_NoSelectItem"), this, 2, 0);
        return;
    }
    // The dialog starts with one direction for the whole selection, that of the first channel
    // selected. If the first is negative and the second is not, it opens with 2. Calling front()
    // relies on the empty check above.
    d->directionDialog->setDirection(directionOfRow(ui->widgetDevTable, selected.front()));
    d->directionDialog->setChannelUids(selected);
    d->directionDialog->setRegionId(d->areaId);
    d->directionDialog->setRegionName(d->areaName);
    d->directionDialog->showZNDialog();
}

void PeopleStatisticsAreaConfig::slotOperatorButtonClicked(ZNOperatorType, const QString &dataId)
{
    // Works on the row whose button was pressed, whatever else is selected in the table.
    d->directionDialog->setDirection(directionOfRow(ui->widgetDevTable, dataId));
    d->directionDialog->setChannelUids({dataId});
    d->directionDialog->setRegionId(d->areaId);
    // The log names the area this opening is about.
    d->directionDialog->setRegionName(d->areaName);
    d->directionDialog->showZNDialog();
}

#include "peoplecount/io/ioinputlinkagelistwidget.h"
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

#include "ui_ioinputlinkagelistwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "peoplecount/io/ioinputlinkagelistitem.h"
#include "peoplecount/io/iolinkagerows.h"

IOInputLinkageListWidget::IOInputLinkageListWidget(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::IOInputLinkageListWidget)
{
    ui->setupUi(this);
    initForm();
}

IOInputLinkageListWidget::~IOInputLinkageListWidget() = default;

void IOInputLinkageListWidget::initForm()
{
    ui->widgetItem->setAddButton(true);
    ui->widgetItem->setRegionChnUidList(regionChnUidList);
    connect(ui->widgetItem, &IOInputLinkageListItem::sig_pushButtonAddOrDel_clicked, this,
            &IOInputLinkageListWidget::slot_pushButtonAddOrDel_clicked);
    itemList = {ui->widgetItem};
    retranslateUi();
}

void IOInputLinkageListWidget::retranslateUi()
{
    ui->labelDev->setText(AppLanguageTr::translate("TK_Device"));
    ui->labelIOInputPort->setText(AppLanguageTr::translate("TK_IOInputPort"));
    ui->labelLinkageEvent->setText(AppLanguageTr::translate("TK_LinkageEvent"));
    ui->labelParam->setText(AppLanguageTr::translate("TK_Param"));
    ui->labelEnable->setText(AppLanguageTr::translate("TK_Enable"));
    ui->labelOperation->setText(AppLanguageTr::translate("TK_Operation"));
}

IOInputLinkageListItem *IOInputLinkageListWidget::addRow()
{
    auto *row = new IOInputLinkageListItem(ui->widgetItemList);
    row->setMinimumSize(820, 40);
    row->setMaximumWidth(820);
    row->setRegionChnUidList(regionChnUidList);
    connect(row, &IOInputLinkageListItem::sig_pushButtonAddOrDel_clicked, this,
            &IOInputLinkageListWidget::slot_pushButtonAddOrDel_clicked);
    ui->verticalLayout_2->addWidget(row);
    itemList.append(row);
    return row;
}

void IOInputLinkageListWidget::removeRow(IOInputLinkageListItem *row)
{
    disconnect(row, nullptr, this, nullptr);
    ui->verticalLayout_2->removeWidget(row);
    itemList.removeOne(row);
    row->hide();
    row->setParent(nullptr);
    row->deleteLater();
}

void IOInputLinkageListWidget::slot_pushButtonAddOrDel_clicked()
{
    auto *sender = qobject_cast<IOInputLinkageListItem *>(QObject::sender());
    if (!sender)
        return;
    if (sender == ui->widgetItem)
        addRow();
    else
        removeRow(sender);
}

void IOInputLinkageListWidget::setChannelList(const QList<std::string> &uids)
{
    regionChnUidList = uids;
    for (IOInputLinkageListItem *row : qAsConst(itemList))
        row->setRegionChnUidList(uids);
}

void IOInputLinkageListWidget::setLinkageMap(TelvarIoInputLinkageMap map)
{
    const QList<IOInputLinkageListItem *> rows = itemList;
    for (IOInputLinkageListItem *row : rows) {
        if (row != ui->widgetItem)
            removeRow(row);
    }
    ui->widgetItem->resetItem();
    bool first = true;
    for (const IOInputRow &r : IOLinkageRows::inputRows(map)) {
        IOInputLinkageListItem *row = first ? ui->widgetItem : addRow();
        first = false;
        row->setDevice(r.deviceUid.toStdString());
        row->setLinkageEvent(r.event);
        row->setIOInputPortList(r.ports);
        row->setEnable(r.enable);
        if (r.event == 1)
            row->setPersonParam(r.param);
        if (r.event == 4)
            row->setOpenDoorParam(r.doors);
    }
}

bool IOInputLinkageListWidget::getLinkageMap(TelvarIoInputLinkageMap &out) const
{
    QVector<IOInputRow> rows;
    for (const IOInputLinkageListItem *row : itemList) {
        IOInputRow r;
        r.deviceUid = row->getDeviceUid();
        r.ports = row->getIOInputPortList();
        r.event = row->getLinkageEvent();
        r.enable = row->isEnable();
        if (r.event == 1)
            r.param = row->getPersonParam();
        if (r.event == 4)
            r.doors = row->getOpenDoorParam();
        rows.append(r);
    }
    return IOLinkageRows::inputMap(rows, out);
}

bool IOInputLinkageListWidget::isAsking() const
{
    for (const IOInputLinkageListItem *row : itemList) {
        if (row->isAsking())
            return true;
    }
    return false;
}

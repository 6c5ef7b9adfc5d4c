/*
 * Keeps a column of IO linkage rows and converts them to and from stored records through
 * IOLinkageRows. The first row belongs to the form and is never deleted; the others are made by
 * addRow, both for the add button and while records are loaded. m_rows lists them in the order of
 * the layout, and the getters walk it to collect the values. Set the mode before rows are added,
 * because it decides how a new row is built.
 */
#include "peoplecount/io/linkageiooutputlistwidget.h"
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

#include "ui_linkageiooutputlistwidget.h"

#include "peoplecount/io/iolinkagerows.h"
#include "peoplecount/io/linkageiooutputitemwidget.h"

#include <QtGui/QIcon>

LinkageIOOutputListWidget::LinkageIOOutputListWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::LinkageIOOutputListWidget)
{
    ui->setupUi(this);
    connect(ui->widgetItem, &LinkageIOOutputItemWidget::sig_pushButtonAddOrDel_clicked, this,
            &LinkageIOOutputListWidget::slot_itemPushButtonAddOrDel_clicked);
    m_rows.append(ui->widgetItem);
}

LinkageIOOutputListWidget::~LinkageIOOutputListWidget() = default;

// Builds a row but neither places it in the layout nor adds it to m_rows; the caller must do both,
// or the row will be missing from the display or from the saved records. The widths are copied
// from the first row so that the columns line up.
LinkageIOOutputItemWidget *LinkageIOOutputListWidget::addRow()
{
    LinkageIOOutputItemWidget *first = ui->widgetItem;
    auto *row = new LinkageIOOutputItemWidget(this);
    connect(row, &LinkageIOOutputItemWidget::sig_pushButtonAddOrDel_clicked, this,
            &LinkageIOOutputListWidget::slot_itemPushButtonAddOrDel_clicked);
    row->setButtonIcon(QIcon(QStringLiteral(":/images/home/video/ptz/ptz_minus.png")));
    row->setMode(m_mode);
    row->setCheckBoxMinimumWidth(first->checkBoxWidth());
    if (m_mode == 1) {
        row->setToolButtonMinimumWidth(first->toolButtonWidth());
        row->setComboPortsMinimumWidth(first->comboPortsWidth());
        row->setLineEditTimeMinimumWidth(first->lineEditTimeWidth());
    } else {
        row->setComboTypeMinimumWidth(first->comboTypeWidth());
        row->setToolButtonMinimumWidth(first->toolButtonWidth());
        row->setComboPortsMinimumWidth(first->comboPortsWidth());
    }
    row->setToolButtonMinimumHeight();
    // Must follow setCheckBoxMinimumWidth, since the indent is computed from the check box's
    // width.
    row->hideCheckBox();
    return row;
}

// For added rows only. It is also reached from the row's own click signal, so the row must not be
// deleted on the spot: deleteLater waits until the signal has returned. Without a parent the row
// is no longer owned by this list, and deleteLater is what frees it.
void LinkageIOOutputListWidget::removeRow(LinkageIOOutputItemWidget *row)
{
    disconnect(row, nullptr, this, nullptr);
    ui->verticalLayout->removeWidget(row);
    m_rows.removeOne(row);
    row->hide();
    row->setParent(nullptr);
    row->deleteLater();
}

void LinkageIOOutputListWidget::slot_itemPushButtonAddOrDel_clicked()
{
    auto *sender = qobject_cast<LinkageIOOutputItemWidget *>(QObject::sender());
    if (!sender)
        return;
    // One slot serves all rows: the button of the first row adds an empty row at the end, that of
    // an added row removes the row itself.
    if (sender == ui->widgetItem) {
        LinkageIOOutputItemWidget *row = addRow();
        row->resetItem();
        ui->verticalLayout->addWidget(row);
        m_rows.append(row);
        return;
    }
    removeRow(sender);
}

void LinkageIOOutputListWidget::clearItems()
{
    // Loops over a copy, because removeRow takes entries out of m_rows.
    const QList<LinkageIOOutputItemWidget *> rows = m_rows;
    for (LinkageIOOutputItemWidget *row : rows) {
        if (row != ui->widgetItem)
            removeRow(row);
    }
    ui->widgetItem->setChecked(false);
    ui->widgetItem->resetItem();
}

// Switches the first row only; m_mode is applied to rows added later, while rows added earlier
// keep their mode.
void LinkageIOOutputListWidget::setMode(int mode)
{
    ui->widgetItem->setMode(mode);
    m_mode = mode;
}

void LinkageIOOutputListWidget::setChecked(bool checked)
{
    ui->widgetItem->setChecked(checked);
}

bool LinkageIOOutputListWidget::isChecked() const
{
    return ui->widgetItem->isChecked();
}

void LinkageIOOutputListWidget::setCheckBoxMinimumWidth(int width)
{
    ui->widgetItem->setCheckBoxMinimumWidth(width);
}

bool LinkageIOOutputListWidget::isAsking() const
{
    for (const LinkageIOOutputItemWidget *row : m_rows) {
        if (row->isAsking())
            return true;
    }
    return false;
}

// The first record goes into the form's own row, each further one into a new row. Without records
// the first row stays, empty.
void LinkageIOOutputListWidget::setLinkDevices(std::vector<TelvarTargetFlowControlStrategyLinkDevice> records)
{
    // clearItems unticks the switch, which the records do not carry, so its state is saved and put
    // back.
    const bool checked = isChecked();
    clearItems();
    setChecked(checked);
    bool first = true;
    for (const IOOutputRow &r : IOLinkageRows::outputRows(records)) {
        LinkageIOOutputItemWidget *row = first ? ui->widgetItem : addRow();
        row->setChannelUid(r.uid);
        // The port count may still be on its way; the row keeps these numbers and ticks them when
        // the device answers.
        row->setIOPorts(r.ports);
        row->setIntervalTime(r.interval);
        if (!first) {
            ui->verticalLayout->addWidget(row);
            m_rows.append(row);
        }
        first = false;
    }
}

// Can be called while devices are still being asked, since such a row returns the ports it was
// given.
bool LinkageIOOutputListWidget::getLinkDevices(std::vector<TelvarTargetFlowControlStrategyLinkDevice> &records) const
{
    QVector<IOOutputRow> rows;
    for (const LinkageIOOutputItemWidget *row : m_rows)
        rows.append(IOOutputRow{row->channelUid(), row->selectedIOPorts(), row->intervalTime()});
    return IOLinkageRows::outputRecords(rows, records);
}

// Works like setLinkDevices, with an alarm type in place of the seconds. A type the row does not
// offer leaves its first one chosen.
void LinkageIOOutputListWidget::setClearTriggers(std::vector<ST_MSGRegionClearTrigger> records)
{
    const bool checked = isChecked();
    clearItems();
    setChecked(checked);
    bool first = true;
    for (const IOClearRow &r : IOLinkageRows::clearRows(records)) {
        LinkageIOOutputItemWidget *row = first ? ui->widgetItem : addRow();
        row->setAlarmTypeCode(r.alarmType);
        row->setChannelUid(r.uid);
        row->setIOPorts(r.ports);
        if (!first) {
            ui->verticalLayout->addWidget(row);
            m_rows.append(row);
        }
        first = false;
    }
}

std::vector<ST_MSGRegionClearTrigger> LinkageIOOutputListWidget::getClearTriggers() const
{
    QVector<IOClearRow> rows;
    for (const LinkageIOOutputItemWidget *row : m_rows)
        rows.append(IOClearRow{row->alarmTypeCode(), row->channelUid(), row->selectedIOPorts()});
    return IOLinkageRows::clearRecords(rows);
}

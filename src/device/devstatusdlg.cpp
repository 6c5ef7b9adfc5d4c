/*
 * Shows the user's devices in a table one server page at a time, and writes the whole list to a
 * workbook by fetching it again in pages of its own. Both paths send the same kind of request and
 * get the answer back through a signal the dialog emits to itself. For the table, the answer is
 * turned into rows that are inserted once all of them are built; for the export, rows gather in a
 * member until the last page is in. Paging and the export button are locked together while either
 * path waits, and a generation number tells the answers of different exports apart.
 */
#include "device/devstatusdlg.h"

#include "dm/devicetypetable.h"
#include "ui_devstatusdlg.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "message/devicemessages.h"


#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QThread>
#include <QtGui/QHoverEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace {

// Set on column 0 items only, since only those cells carry data. The next role, Qt::UserRole + 2,
// holds the column's compare kind, so the two must stay distinct.
constexpr int kCellRecordRole = Qt::UserRole + 1; // 257
// Independent of the page size chosen for the table. The page count and the countdown in
// exportUserChannelDatas both rely on each export request using this size.
constexpr int kExportPageSize = 20;
constexpr int kFirstColumnWidth = 68;
// Fills columns that have no value at that level: record status and last record time for a device,
// channel number and MAC for a channel.
const char kNoValue[] = "------";

QString tr_(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

} // namespace

DevStatusDlg::DevStatusDlg(QWidget *parent) : ZNDialog(parent), ui(new Ui::DevStatusDlg)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Must come before initForm, which uses the widgets made here. It also connects the
    // on_..._clicked slots by object name, so renaming a button or its slot breaks the link
    // without a build error.
    ui->setupUi(this);
    ui->tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without this attribute Qt sends the table no hover events, and the row selection in
    // eventFilter would never run.
    ui->tableWidget->setAttribute(Qt::WA_Hover);
    ui->tableWidget->installEventFilter(this);
    hide();
    initForm();
}

// Defined here and not in the header because the scoped pointer needs the complete Ui type to
// delete it.
DevStatusDlg::~DevStatusDlg() = default;

void DevStatusDlg::initForm()
{
    m_showIcon = QIcon(QStringLiteral(":/images/home/common/sheet/sheet_show_13.png"));
    // The mask flag doubles as the button's state: true means the channel rows are closed, false
    // means they are open. slot_CellClicked reads it back from the icon.
    m_showIcon.setIsMask(true);
    m_hideIcon = QIcon(QStringLiteral(":/images/home/common/sheet/sheet_hidden_13.png"));
    m_hideIcon.setIsMask(false);
    // Has to run before retranslateUi, which only takes over new columns when their number equals
    // that of m_columns; with m_columns still empty the table would be left without columns.
    setTableHeader(buildHeaderInfo());
    qRegisterMetaType<ThinyTableData>("ThinyTableData");
    qRegisterMetaType<TelvarGetUserChannelResponseMessage *>("TelvarGetUserChannelResponseMessage*");
    // Emitted on the dialog's own thread, these signals run their slots at once, so the response
    // pointer is used only while the request's callback is still running.
    connect(this, &DevStatusDlg::getUserChannelFinished, this, &DevStatusDlg::proUserChannelDatas);
    connect(this, &DevStatusDlg::exportUserChannelFinished, this, &DevStatusDlg::exportUserChannelDatas);
    connect(ui->widgetPageTool, &ZNPageToolView::signalGoToPage, this, &DevStatusDlg::slotGoToPage);
    m_pProgress = new DevProgressDialog(this);
    m_pLoading = new ZNLoaddingWidget(this, false);
    AppStyleHelper::updateWidgetStyle(ui->labelTitle, 7);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonExport, 4);
    retranslateUi();
}

// Row texts are translated when the rows are built, so the rows are dropped here and not
// translated in place; the table stays empty until a page is loaded again.
void DevStatusDlg::retranslateUi()
{
    ui->pushButtonExport->setText(tr_("TK_Export"));
    ui->labelTitle->setText(tr_("TK_DevState"));
    ui->widgetPageTool->translatePageTool();
    const QList<ZNTableColumn> columns = buildHeaderInfo();
    if (columns.size() == m_columns.size()) {
        m_columns = columns;
        QStringList titles;
        for (const ZNTableColumn &c : columns)
            titles << c.title;
        ui->tableWidget->setHorizontalHeaderLabels(titles);
    }
    clearTable();
}

// The order of the columns is a contract: proUserChannelDatas builds its cells by position, nine
// to a row, and names no column.
QList<ZNTableColumn> DevStatusDlg::buildHeaderInfo() const
{
    // Column 0 has a fixed width; the shares of the others add up to 1.
    return {
            {tr_("TK_Id"), 0, ZNCompareNumber},
            {tr_("TK_DevName"), 0.15, ZNCompareText},
            {tr_("TK_Ip"), 0.1, ZNCompareIp},
            {tr_("TK_DevType"), 0.15, ZNCompareText},
            {tr_("TK_OnlineState"), 0.1, ZNCompareText},
            {tr_("TK_ChannelNumber"), 0.1, ZNCompareNumber},
            {tr_("TK_MAC"), 0.13, ZNCompareText},
            {tr_("TK_RecordStatus"), 0.13, ZNCompareText},
            {tr_("TK_LastRecordTime"), 0.14, ZNCompareText},
    };
}

void DevStatusDlg::setTableHeader(const QList<ZNTableColumn> &columns)
{
    m_columnKinds.clear();
    m_columns = columns;
    QTableWidget *table = ui->tableWidget;
    table->setColumnCount(columns.size());
    QStringList titles;
    for (int i = 0; i < columns.size(); ++i) {
        titles << columns.at(i).title;
        m_columnKinds.insert(i, columns.at(i).compareKind);
    }
    table->setHorizontalHeaderLabels(titles);
    // Row order carries meaning: channel rows belong to the device row above them. Sorting would
    // tear them apart and make the expand button open the wrong rows.
    table->setSortingEnabled(false);
    for (int i = 0; i < columns.size(); ++i) {
        if (QTableWidgetItem *h = table->horizontalHeaderItem(i))
            h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    adjustColumnWidths();
}

// Example: a table 967 wide leaves 899 for the shares. Cut to whole pixels, the columns add up to
// 960 with the last one at 125, so the last is set to 967 - 3 + 125 - 960 = 129.
void DevStatusDlg::adjustColumnWidths()
{
    QTableWidget *table = ui->tableWidget;
    if (m_columns.isEmpty())
        return;
    const int full = table->width();
    int rest = full - kFirstColumnWidth;
    table->setColumnWidth(0, kFirstColumnWidth);
    int sum = kFirstColumnWidth;
    int lastWidth = 0;
    for (int i = 1; i < m_columns.size(); ++i) {
        lastWidth = int(rest * m_columns.at(i).widthShare);
        table->setColumnWidth(i, lastWidth);
        sum += lastWidth;
    }
    // Rounding leaves a few pixels; the last column takes them (less the frame).
    if (sum < full && m_columns.size() > 1)
        table->setColumnWidth(m_columns.size() - 1, full - 3 + lastWidth - sum);
}

// Column widths are set in pixels and don't stretch by themselves, so they are worked out again
// from the table's width at each size change.
void DevStatusDlg::resizeEvent(QResizeEvent *event)
{
    adjustColumnWidths();
    ZNDialog::resizeEvent(event);
}

bool DevStatusDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tableWidget && event->type() == QEvent::HoverMove) {
        // Event positions are the table's; the rows are the viewport's, below the header.
        QPoint pos = static_cast<QHoverEvent *>(event)->pos();
        // The offset has to match the header's height: a hover at y = 50 looks up y = 15. A cell
        // that holds only an expand button has no item, so the lookup gives null there and the
        // selection stays as it was.
        pos.ry() -= 35;
        if (QTableWidgetItem *item = ui->tableWidget->itemAt(pos))
            ui->tableWidget->selectRow(item->row());
    }
    return ZNDialog::eventFilter(watched, event);
}

void DevStatusDlg::clearTable()
{
    QTableWidget *table = ui->tableWidget;
    while (table->rowCount() > 0) {
        // Cuts the expand button's connection before its row goes, so a button on its way out can
        // no longer reach slot_CellClicked. Rows are taken from the top, hence index 0 each time.
        if (QWidget *w = table->cellWidget(0, 0))
            w->disconnect();
        table->removeRow(0);
    }
    // Also removes the header items, which is why the columns are rebuilt at the end. The call
    // there passes m_columns to a function that assigns to m_columns; assigning a list to itself
    // leaves it intact.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    setTableHeader(m_columns);
}

void DevStatusDlg::showStatusDialog()
{
    // Rows of an earlier opening are removed before the dialog appears, so old states are not
    // shown while the first page is loading.
    clearTable();
    showZNDialog();
    slotGoToPage(1, 50);
}

// Serves devices and channels, in the table and in the workbook. A state not listed gives an empty
// text; states 0 and 3 read the same.
QString DevStatusDlg::stateText(int state)
{
    switch (state) {
    case 0:
    case 3: return tr_("TK_Offline");
    case 1: return tr_("TK_Online");
    case 2: return tr_("TK_NoChannel");
    case 4: return tr_("TK_UserAuthFailed");
    case 5: return tr_("TK_Playing");
    case 6: return tr_("TK_Connecting");
    case 7: return tr_("TK_ChannelNoDevice");
    case 8: return tr_("TK_UnLogin");
    default: return QString();
    }
}

// Values other than 0 and 1 read as unknown but share the picture of a stopped recording.
QString DevStatusDlg::recordStateText(int recordState, bool rich)
{
    QString text = tr_("TK_Unknown");
    QString picture = QStringLiteral(":/images/home/charts/deviceState/dot_unrecord.png");
    if (recordState == 0) {
        text = tr_("TK_RecordStop");
    } else if (recordState == 1) {
        text = tr_("TK_Recording");
        picture = QStringLiteral(":/images/home/charts/deviceState/dot_normal.png");
    }
    if (!rich)
        return text;
    // The translated text is escaped because the label reads it as HTML. All three values go in
    // with one arg call, so a percent sign in the text is not taken for a placeholder.
    return QStringLiteral("<html><img src=%1/><font color=\"%2\" size= \"3\">&nbsp;%3</font></html>")
            .arg(picture, QStringLiteral("#cccccc"), text.toHtmlEscaped());
}

QString DevStatusDlg::typeName(int typeId) const
{
    // The lookup may find no type for the id; the fixed fallback text is then shown untranslated.
    const TelvarDeviceType *type = SessionDevices::getDeviceTypeById(typeId);
    return type ? AppTranslationHelper::getStringAfterTranslation(type->get_device_type_name())
                : QStringLiteral("unknow");
}

void DevStatusDlg::setBusy(bool busy)
{
    ui->pushButtonExport->setEnabled(!busy);
    ui->widgetPageTool->setEnabled(!busy);
}

// ---- the list ---------------------------------------------------------------

void DevStatusDlg::slotGoToPage(int pageNum, int pageSize)
{
    // Both values are raised to a minimum: page 0 with size 5 is asked as page 1 with size 10.
    // They are kept because the row numbers are worked out from them when the answer comes.
    m_pageNum = qMax(pageNum, 1);
    m_pageSize = qMax(pageSize, 10);
    // Provisional figures: the old page count and a total of 0 stand until the answer brings the
    // real ones.
    ui->widgetPageTool->setPageInfo(ui->widgetPageTool->getPageCount(), m_pageNum, m_pageSize, 0);
    setBusy(true);
    m_pLoading->start(0);
    TelvarGetUserChannelRequestMessage request;
    request.set_user_id(ClientSession::getCurUserId());
    request.set_flag(1);
    request.set_page_no(m_pageNum);
    request.set_page_size(m_pageSize);
    // The dialog closed before the answer gets none.
    ClientRequest::sendRaw(request, this, [this](int code, TelvarResponseMessage *response) {
        // The cast gives null for an answer of another type as well as for none, so the slot
        // treats both as a failure even when the code is 0.
        Q_EMIT getUserChannelFinished(code, dynamic_cast<TelvarGetUserChannelResponseMessage *>(response));
    });
}

// All rows are built before the table is touched, so a failed or incomplete answer leaves the rows
// already shown in place.
void DevStatusDlg::proUserChannelDatas(int code, TelvarGetUserChannelResponseMessage *response)
{
    Q_ASSERT(thread() == QThread::currentThread());
    m_pLoading->stop();
    // Stays locked when an export is running; otherwise the page's answer would free the controls
    // in the middle of it.
    setBusy(m_bExporting);
    if (code != 0 || !response) {
        qDebug() << "DevStatusDlg::proUserChannelDatas() error: " << code;
        ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), this, 2, 0);
        return;
    }
    QList<Row> rows;
    const auto &channels = response->get_channels();
    const auto &devices = response->get_devices();
    for (size_t i = 0; i < devices.size(); ++i) {
        const TelvarDevice &d = devices[i];
        auto it = channels.find(d.get_id());
        // One device without channels rejects the whole page. The export is more lenient and lists
        // such a device with 0 channels.
        if (it == channels.end() || it->second.empty()) {
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ParamError"), this, 2, 0);
            return;
        }
        const std::vector<TelvarChannel> &list = it->second;
        // Three conditions must hold: two or more channels, the online state, and a type with
        // channel kinds. An online recorder with 16 channels then gives 17 rows, an offline one
        // gives 1. appendExportRows repeats this rule, so change both together.
        const bool expandable = list.size() >= 2 && d.get_device_state() == 1
                && DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::ChannelKinds);
        Row row;
        ThinyTableData first;
        // Numbering runs on across pages: the first device of page 3 with 50 a page is 101.
        // Channel rows get no number and don't count.
        first.text = QString::number((m_pageNum - 1) * m_pageSize + int(i) + 1);
        first.data = QString::number(d.get_id());
        first.expandable = expandable;
        row << first;
        // Eight texts for columns 1 to 8, in the order of buildHeaderInfo.
        for (const QString &text : {QString::fromStdString(d.get_device_name()), QString::fromStdString(d.get_device_ip()),
                                    typeName(d.get_device_type_id()), stateText(d.get_device_state()),
                                    QString::number(list.size()), QString::fromStdString(d.get_device_mac()),
                                    QString::fromLatin1(kNoValue), QString::fromLatin1(kNoValue)}) {
            ThinyTableData cell;
            cell.text = text;
            row << cell;
        }
        rows << row;
        if (!expandable)
            continue;
        for (const TelvarChannel &c : list) {
            Row channelRow;
            ThinyTableData head;
            // The id must not be empty: only a cell with data is stored in its item, and the
            // hidden flag that marks a channel row travels with it.
            head.data = QString::number(c.get_id());
            head.hidden = true;
            channelRow << head;
            for (const QString &text : {QString::fromStdString(c.get_channel_name()),
                                        QString::fromStdString(c.get_channel_ip()), typeName(c.get_channel_type_id()),
                                        stateText(c.get_channel_state()), QString::fromLatin1(kNoValue),
                                        QString::fromLatin1(kNoValue)}) {
                ThinyTableData cell;
                cell.text = text;
                channelRow << cell;
            }
            ThinyTableData record;
            // The plain text stays empty, so the item beneath the label shows nothing through its
            // transparent background.
            record.richText = recordStateText(c.get_channel_recordState(), true);
            channelRow << record;
            ThinyTableData last;
            last.text = QString::fromStdString(c.get_channel_latestRecordTime());
            channelRow << last;
            rows << channelRow;
        }
    }
    clearTable();
    // Appending in order keeps each device's channel rows directly below it, as slot_CellClicked
    // expects.
    for (const Row &row : rows)
        insertNewRow(ui->tableWidget->rowCount(), row);
    const int total = qMax(response->get_total_count(), 0);
    qDebug() << "DevStatusDlg::slotGoToPage() resp: pageNum " << response->get_page_no() << " pageSize "
             << response->get_page_size() << " pageCount " << response->get_page_count();
    // Replaces the provisional figures with those of the server. The total set here is also what
    // the next export starts its progress bar with.
    ui->widgetPageTool->setPageInfo(response->get_page_count(), response->get_page_no(), response->get_page_size(),
                                    total);
    // The status list carries no online figures.
    ui->widgetPageTool->setOtherPageInfo(0, 0);
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_SearchFinished"), this, 1, 0);
}

void DevStatusDlg::insertNewRow(int row, const Row &cells)
{
    QTableWidget *table = ui->tableWidget;
    table->insertRow(row);
    if (cells.isEmpty()) {
        qWarning() << "DevStatusDlg::insertNewRow() data error";
        return;
    }
    for (int column = 0; column < cells.size() && column < table->columnCount(); ++column) {
        const ThinyTableData &cell = cells.at(column);
        // A device row with a button gets no item in column 0. slot_CellClicked relies on that gap
        // to notice where the next device begins.
        if (column == 0 && cell.expandable) {
            auto *button = new QToolButton(this);
            // The show icon has its mask flag set, which matches the channel rows starting hidden.
            button->setIcon(m_showIcon);
            button->setIconSize(QSize(button->height(), button->height()));
            button->setAutoRaise(false);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setStyleSheet(QStringLiteral(
                    "QToolButton{border-style:flat;color:#cccccc;} QToolButton:pressed{background-color:transparent;}"));
            button->setFocusPolicy(Qt::NoFocus);
            button->setText(cell.text);
            connect(button, &QToolButton::clicked, this, &DevStatusDlg::slot_CellClicked);
            table->setCellWidget(row, 0, button);
        } else {
            auto *item = new QTableWidgetItem(cell.text);
            item->setData(Qt::UserRole + 2, m_columnKinds.value(column));
            // The whole cell is stored, not just the id, because the hidden flag is needed later
            // to tell channel rows from device rows.
            if (!cell.data.isEmpty())
                item->setData(kCellRecordRole, QVariant::fromValue(cell));
            item->setTextAlignment(column == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
            table->setItem(row, column, item);
        }
        if (!cell.richText.isEmpty()) {
            auto *label = new QLabel(cell.richText, this);
            label->setStyleSheet(QStringLiteral("background-color: transparent"));
            table->setCellWidget(row, column, label);
        }
        if (cell.hidden)
            table->setRowHidden(row, true);
    }
}

void DevStatusDlg::slot_CellClicked()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button)
        return;
    const bool show = button->icon().isMask();
    button->setIcon(show ? m_hideIcon : m_showIcon);
    QTableWidget *table = ui->tableWidget;
    int row = -1;
    // The row is searched by widget at each click, as the button does not know its position.
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->cellWidget(r, 0) == button) {
            row = r;
            break;
        }
    }
    if (row < 0)
        return;
    // Walks down until the next device: either a missing item (a device with a button) or a stored
    // cell not marked hidden. With a device in row 0, its channels in 1 and 2 and another device
    // in 3, rows 1 and 2 change and the walk stops at 3.
    for (int r = row + 1; r < table->rowCount(); ++r) {
        QTableWidgetItem *item = table->item(r, 0);
        if (!item)
            break;
        const QVariant v = item->data(kCellRecordRole);
        if (!v.canConvert<ThinyTableData>())
            continue;
        // This is the flag stored when the row was made, not the row's present visibility, so it
        // still marks a channel row after it has been opened.
        if (!v.value<ThinyTableData>().hidden)
            break;
        table->setRowHidden(r, !show);
    }
}

// ---- the export -------------------------------------------------------------

void DevStatusDlg::shortcutEnter()
{
    // One export at a time: the button is disabled while one runs, and Enter
    // keeps to the same rule.
    if (m_bExporting || !ui->pushButtonExport->isEnabled())
        return;
    on_pushButtonExport_clicked();
}

void DevStatusDlg::on_pushButtonClose_clicked()
{
    close();
}

void DevStatusDlg::on_pushButtonExport_clicked()
{
    if (m_bExporting)
        return;
    // The state of the last export is cleared before the file question, so a cancelled export
    // leaves an empty path and no rows behind.
    m_exportPath.clear();
    m_pageTotalSize = 0;
    m_exportTotal = 0;
    m_exportResponses = 0;
    m_exportRows.clear();
    m_bAborted = false;

    // The leading :: is needed: within this class FileChooser is the name of the callback type.
    const QString proposed = ::FileChooser::proposedPath(
            QStringLiteral("DeviceStateExport_%1.xlsx")
                    .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))));
    const QString path = m_fileChooser
            ? m_fileChooser(proposed)
            : ::FileChooser::getSaveFileName(this, tr_("TK_SaveImportResult"), proposed,
                                           AppLanguageTr::translate(QStringLiteral("excel (*.xlsx)")));
    // Cancelling returns before anything is locked or counted, so nothing has to be undone.
    if (path.isEmpty())
        return;
    // The workbook is only written once complete, beside the target and
    // renamed over it: a failed export leaves no empty or half file. Here
    // only whether the folder takes a file is checked.
    {
        // The probe gets a unique name from the X's and is deleted when the block ends, before the
        // first request is sent.
        QTemporaryFile probe(QFileInfo(path).absolutePath() + QStringLiteral("/.kelvane_export_XXXXXX"));
        if (!probe.open()) {
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ExportTempletFaile"), this, 2, 0);
            return;
        }
    }
    // Raised only once the export really starts; from here on answers still under way for an
    // earlier one no longer match.
    ++m_exportGeneration;
    m_bExporting = true;
    setBusy(true);
    m_exportPath = path;
    const int total = ui->widgetPageTool->getTotalCount();
    m_pProgress->showAddProcessBar(0, total);
    m_pProgress->changeProcess(total, 0, 0);
    // The heading row: the table's columns without the running number. appendExportRows must keep
    // these eight in the same order.
    m_exportRows << QList<QVariant>{tr_("TK_DevName"),
                                    tr_("TK_Ip"),
                                    tr_("TK_DevType(1:IPC 2:DVR 3:DVS 4:TK_Qiuji 5:NVR 6:Onvif 7:JieMaQi 8:TK_Yuyan "
                                        "10:NVR2 13:Thermal 14:TK_Temp 15:TK_FaceSnap)"),
                                    tr_("TK_DevState"),
                                    tr_("TK_ChannelNumber"),
                                    tr_("TK_MAC"),
                                    tr_("TK_RecordStatus"),
                                    QString(tr_("TK_LastRecordTime") + QStringLiteral("(%1)").arg(tr_("TK_MaxQueryDays")))};
    qDebug() << "DevStatusDlg::on_pushButtonExport_clicked() start exportUserChannelReq";
    // Only page 1 is asked for at first, because its answer tells how many pages there are.
    requestExportPage(1, kExportPageSize);
}

void DevStatusDlg::requestExportPage(int pageNum, int pageSize)
{
    TelvarGetUserChannelRequestMessage request;
    request.set_user_id(ClientSession::getCurUserId());
    request.set_flag(1);
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    // Copied into the callback when the request is sent, so the answer carries the number of its
    // own export even if the member has moved on.
    const int generation = m_exportGeneration;
    ClientRequest::sendRaw(request, this, [this, generation](int code, TelvarResponseMessage *response) {
        Q_EMIT exportUserChannelFinished(code, dynamic_cast<TelvarGetUserChannelResponseMessage *>(response),
                                         generation);
    });
}

void DevStatusDlg::exportUserChannelDatas(int code, TelvarGetUserChannelResponseMessage *response, int generation)
{
    // Answers of an earlier export, or of one that already failed, are stale.
    if (generation != m_exportGeneration || m_bAborted || !m_bExporting)
        return;
    if (code != 0 || !response) {
        qDebug() << "DevStatusDlg::exportUserChannelDatas() error: " << code;
        // A missing answer with code 0 is passed on as -1, so the message is not built from a
        // success code.
        ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code ? code : -1).text(), this, 2, 0);
        m_bAborted = true;
        finishExport(false);
        return;
    }
    qDebug() << "DevStatusDlg::exportUserChannelDatas() m_pageTotalSize:" << m_pageTotalSize;
    // Answers are counted, not page numbers, so pages after the first may come in any order; their
    // rows are added as they arrive.
    ++m_exportResponses;
    if (m_exportResponses == 1) {
        m_pageTotalSize = qMax(response->get_total_count(), 0);
        m_exportTotal = m_pageTotalSize;
        appendExportRows(*response);
        // A total of 45 gives ceil(2.25) = 3 pages, so pages 2 and 3 are asked for at once.
        const int pages = int(std::ceil(m_pageTotalSize / double(kExportPageSize)));
        for (int page = 2; page <= pages; ++page)
            requestExportPage(page, kExportPageSize);
    } else {
        appendExportRows(*response);
    }
    const int total = qMax(response->get_total_count(), 0);
    // The minimum keeps the last, partly filled page from overshooting: with 45 devices the bar
    // goes 20, 40, 45.
    m_pProgress->changeProcess(total, 0, qMin(total, m_exportResponses * kExportPageSize));
    // Counts down by full pages: 45 goes to 25, 5 and -15, and the workbook is written after the
    // third answer. A total of 0 falls below zero at once and gives a workbook with the headings
    // only.
    m_pageTotalSize -= kExportPageSize;
    if (m_pageTotalSize > 0)
        return;
    // The helper writes beside the target and renames when complete.
    const bool written = ExcelHelper::instance()->setExcel(m_exportPath, m_exportRows);
    if (!written)
        qWarning() << "DevStatusDlg::exportUserChannelDatas() write failed:" << ExcelHelper::instance()->lastError();
    ZNMessageBoxFlowDownWidget::showMessage(tr_(written ? "TK_ExportSuccess" : "TK_ExportTempletFaile"), this,
                                            written ? 1 : 2, 0);
    finishExport(written);
}

// The common end of an export, whether written or failed. The flag is cleared before the signal
// goes out, so a receiver already sees isExporting() as false.
void DevStatusDlg::finishExport(bool written)
{
    m_bExporting = false;
    m_pProgress->close();
    setBusy(false);
    Q_EMIT exportFinished(written, m_exportPath);
}

bool DevStatusDlg::appendExportRows(const TelvarGetUserChannelResponseMessage &response)
{
    bool complete = true;
    const auto &channels = response.get_channels();
    for (const TelvarDevice &d : response.get_devices()) {
        auto it = channels.find(d.get_id());
        // A device without channels still belongs in the workbook, with 0 channels.
        const std::vector<TelvarChannel> none;
        // Both choices are existing const vectors, so the reference binds without copying the
        // channels; the empty one must live as long as the reference does.
        const std::vector<TelvarChannel> &list = it == channels.end() ? none : it->second;
        if (list.empty())
            complete = false;
        m_exportRows << QList<QVariant>{QString::fromStdString(d.get_device_name()),
                                        QString::fromStdString(d.get_device_ip()),
                                        typeName(d.get_device_type_id()),
                                        stateText(d.get_device_state()),
                                        QString::number(list.size()),
                                        QString::fromStdString(d.get_device_mac()),
                                        QString::fromLatin1(kNoValue),
                                        QString::fromLatin1(kNoValue)};
        // Must stay the same as the rule in proUserChannelDatas, or the workbook and the table
        // would list different channel rows.
        const bool expandable = list.size() >= 2 && d.get_device_state() == 1
                && DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::ChannelKinds);
        if (!expandable)
            continue;
        for (const TelvarChannel &c : list) {
            const QString last = QString::fromStdString(c.get_channel_latestRecordTime());
            m_exportRows << QList<QVariant>{QString::fromStdString(c.get_channel_name()),
                                            QString::fromStdString(c.get_channel_ip()),
                                            typeName(c.get_channel_type_id()),
                                            stateText(c.get_channel_state()),
                                            QString::fromLatin1(kNoValue),
                                            QString::fromLatin1(kNoValue),
                                            recordStateText(c.get_channel_recordState(), false),
                                            last.isEmpty() ? tr_("TK_NoRecord") : last};
        }
    }
    return complete;
}

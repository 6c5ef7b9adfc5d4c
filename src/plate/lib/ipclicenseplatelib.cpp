/*
 * Shows one camera's plate lists page by page and lets the user add, delete and export plates. A
 * selection in the tree sets m_deviceId, and slotGoToPage then sends a count request for page 1
 * followed by a search request, or the search alone for later pages. m_busy spans the whole chain
 * and is released in loadEnded, so each path through a load has to end there. Deletion works on
 * copies of the records in m_records, kept in m_pending until the user confirms. Export runs its
 * own chain of requests under m_exporting and leaves the page's records alone.
 */
#include "plate/lib/ipclicenseplatelib.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "plate/platelogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "plate/lib/addipclicenseplateinfo.h"
#include "plate/lib/ipclicenseplatelibtrreview.h"
#include "plate/lib/exportlicenseplateinfo.h"
#include "plate/lib/platelibform.h"
#include "plate/lib/platelibrules.h"
#include "plate/lib/platesheets.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFutureWatcher>

#include <QtCore/QDebug>
#include <QtGui/QIcon>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const char kCameraModule[] = "TK_LicensePlateLibManage";

// Maps the camera's list type to the text of the fourth table column: 0 gives the black list, 1
// the white list. Another value, such as the -1 that m_listType holds, gives an empty string, so
// such a record has a blank cell.
QString listName(int listType)
{
    if (listType == 0)
        return AppLanguageTr::translate("TK_BlackList");
    if (listType == 1)
        return AppLanguageTr::translate("TK_WhiteName");
    return QString();
}

} // namespace

// Plain holder of widget pointers. The widgets belong to the page through Qt's parent links, so
// destroying the Form deletes none of them. The pointers have no initial value, which makes
// setupUi the first call needed before any of them is read.
struct IPCLicensePlateLib::Form
{
    QLabel *faceLabel;
    IPCLicensePlateLibTrreView *libTreeWidget;
    QLabel *libName;
    QFrame *line_2;
    QPushButton *enterPushButton;
    QPushButton *deletePushButton;
    QPushButton *exportPushButton;
    ZNTableView *listWidgetMode;
    ZNPageToolView *widgetPageTool;

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("IPCLicensePlateLib"));
        page->resize(958, 506);
        auto *outer = new QHBoxLayout(page);
        auto *left = new QWidget(page);
        left->setObjectName(QStringLiteral("widget"));
        left->setMinimumWidth(220);
        left->setMaximumWidth(300);
        auto *leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        faceLabel = new QLabel(left);
        faceLabel->setObjectName(QStringLiteral("faceLabel"));
        faceLabel->setFixedHeight(36);
        leftLayout->addWidget(faceLabel, 0);
        libTreeWidget = new IPCLicensePlateLibTrreView(left);
        libTreeWidget->setObjectName(QStringLiteral("libTreeWidget"));
        // Stretch 12 against the label's 0 gives the spare height of the left side to the tree,
        // while the label keeps its fixed 36 pixels.
        leftLayout->addWidget(libTreeWidget, 12);
        outer->addWidget(left);
        auto *right = new QVBoxLayout;
        libName = platelib::libraryNameLabel(page);
        right->addWidget(libName);
        line_2 = new QFrame(page);
        line_2->setObjectName(QStringLiteral("line_2"));
        line_2->setFrameShape(QFrame::HLine);
        right->addWidget(line_2);
        auto *buttons = new QHBoxLayout;
        enterPushButton = platelib::platePageButton(page, "enterPushButton", ":/images/home/common/common_16/add_16.png");
        deletePushButton = platelib::platePageButton(page, "deletePushButton", ":/images/home/common/common_16/delete_16.png");
        exportPushButton = platelib::platePageButton(page, "exportPushButton", ":/images/home/common/common_16/export_16.png");
        buttons->addWidget(enterPushButton);
        buttons->addWidget(deletePushButton);
        buttons->addWidget(exportPushButton);
        buttons->addStretch();
        right->addLayout(buttons);
        // listWidgetMode and widgetPageTool get their values from this call. initForm connects to
        // both right after setupUi, so the call cannot be left out or moved behind it.
        platelib::addListAndPageBar(page, right, listWidgetMode, widgetPageTool);
        // The right side takes the spare width through stretch 1, while the left panel stays
        // between 220 and 300 pixels wide.
        outer->addLayout(right, 1);
    }
};

// The order matters: setupUi creates the widgets that initForm styles and connects. initForm is
// virtual, but a call from a constructor runs this class's version, so an override in a derived
// class would not be reached from here.
IPCLicensePlateLib::IPCLicensePlateLib(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    ui->setupUi(this);
    m_confirm = new ZNMessageDialog(this);
    m_confirm->setObjectName(QStringLiteral("confirmDialog"));
    initForm();
    setWindowTitle(AppLanguageTr::translate("TK_LicensePlateLibManage"));
}

// Defined here and not in the header because unique_ptr needs the complete Form type to delete it,
// and the header only declares Form.
IPCLicensePlateLib::~IPCLicensePlateLib() = default;

IPCLicensePlateLibTrreView *IPCLicensePlateLib::tree() const
{
    return ui->libTreeWidget;
}

// The column order is a contract with slotGetVPlate, which appends five cells per row in this
// order, and with retranslateUi, which rewrites the list name at index 3. Moving a column means
// changing all three places.
QVector<ZNTableColumn> IPCLicensePlateLib::columns()
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_LicensePlate"), 0.25, ZNCompareText},
            {AppLanguageTr::translate("TK_ValidTime"), 0.4, ZNCompareText},
            {AppLanguageTr::translate("TK_LicensePlateLib"), 0.3, 6},
            {AppLanguageTr::translate("TK_Operation"), 0.2, ZNCompareText}};
}

// Wires the page once. The editor is not created here but on the first click on the add button, so
// code that uses m_editor has to allow for null. retranslateUi comes last because it sets texts on
// widgets that must already be in place.
void IPCLicensePlateLib::initForm()
{
    qDebug() << "IPCLicensePlateLib::initForm ";
    AppStyleHelper::updateWidgetStyle(ui->line_2, 14);
    AppStyleHelper::updateWidgetStyle(ui->libName, 7);
    AppStyleHelper::updateWidgetStyle(ui->faceLabel, 9);
    connect(ui->listWidgetMode, &ZNTableView::signalOperatorButtonClicked, this,
            &IPCLicensePlateLib::slotOperatorButtonClicked);
    ui->listWidgetMode->initTableView(columns(), true, 4, true);
    connect(ui->libTreeWidget, &IPCLicensePlateLibTrreView::signalLibSelected, this, &IPCLicensePlateLib::slotTreeSelect);
    connect(ui->libTreeWidget, &IPCLicensePlateLibTrreView::signalLibSelecteds, this,
            &IPCLicensePlateLib::slotTreeSelects);
    connect(ui->enterPushButton, &QPushButton::clicked, this, &IPCLicensePlateLib::on_enterPushButton_clicked);
    connect(ui->deletePushButton, &QPushButton::clicked, this, &IPCLicensePlateLib::on_deletePushButton_clicked);
    connect(ui->widgetPageTool, &ZNPageToolView::signalGoToPage, this, &IPCLicensePlateLib::slotGoToPage);
    // The export dialog is created hidden and kept for the life of the page.
    // ExportIPCLicensePlateInfo derives from ExportLicensePlateInfo, so the signals are named
    // through the base class.
    m_export = new ExportIPCLicensePlateInfo(this);
    m_export->hide();
    connect(m_export, &ExportLicensePlateInfo::signalStartExportLicensePlate, this,
            &IPCLicensePlateLib::slot_StartExportLicensePlate);
    connect(m_export, &ExportLicensePlateInfo::exportSuccess, this, &IPCLicensePlateLib::slotExportSuccess);
    connect(ui->exportPushButton, &QPushButton::clicked, this, &IPCLicensePlateLib::on_exportPushButton_clicked);
    retranslateUi();
}

// Called by initForm and again on a change of language. It sends no request: texts are replaced in
// place and the loaded page stays.
void IPCLicensePlateLib::retranslateUi()
{
    ui->listWidgetMode->updateTableHeader(columns(), false);
    ui->widgetPageTool->translatePageTool();
    ui->enterPushButton->setText(AppLanguageTr::translate("TK_Add"));
    ui->deletePushButton->setText(AppLanguageTr::translate("TK_Delete"));
    ui->exportPushButton->setText(AppLanguageTr::translate("TK_Export"));
    ui->faceLabel->setText(AppLanguageTr::translate("TK_IPCLicensePlateLib"));
    setWindowTitle(AppLanguageTr::translate("TK_LicensePlateLibManage"));
    // The rows' list names, in place so that the ticks stay.
    ZNTableView *table = ui->listWidgetMode;
    // Records and rows are paired by position, since slotGetVPlate adds one row per record in the
    // order of m_records. The row count check ends the loop if the table holds fewer rows than
    // there are records.
    int row = 0;
    for (const TelvarVehiclePlateInfo &p : m_records.get_plates()) {
        if (row >= table->getRowCount())
            break;
        const QString name = listName(p.get_listType());
        if (table->getTableData(row, 3).text != name)
            table->updateCellData(row, 3, name);
        ++row;
    }
    if (m_editor)
        m_editor->retranslateUi();
}

// Rebuilds the tree on each show, so changed devices appear. ClearNotes keeps the key of the
// chosen camera: if that camera is still listed, initLibTree only highlights it and emits nothing,
// so the loaded page stays as it was.
void IPCLicensePlateLib::doAfterWidgetShow()
{
    ui->libTreeWidget->ClearNotes();
    ui->libTreeWidget->initLibTree();
}

void IPCLicensePlateLib::doAfterWidgetHide()
{
}

// findChildren searches at every depth, so this reaches push buttons inside child widgets and
// dialogs parented to this page as well as the three buttons above the table. A new button that
// must stay usable without a camera needs an exception here.
void IPCLicensePlateLib::setButtonsEnabled(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(enabled);
}

// Runs after the tree has stored its new node, so getCurrentNode already returns the node just
// chosen. For a camera node LibId and the device id are the same number; for an organisation
// deviceIdOf gives 0 and the page is emptied.
void IPCLicensePlateLib::slotTreeSelect(int LibId)
{
    ui->libTreeWidget->setEnabled(true);
    const NODE node = ui->libTreeWidget->getCurrentNode();
    // Only a camera node names a camera: any other node sends nothing and
    // forgets the camera before it, so no later request reaches that one.
    const int device = IPCLicensePlateLibTrreView::deviceIdOf(node);
    if (device <= 0) {
        m_deviceId = 0;
        ui->libName->clear();
        m_records.plates.clear();
        ui->listWidgetMode->cleanDatas();
        ui->widgetPageTool->setPageInfo(1, 1, ui->widgetPageTool->getCurPageSize(), 0);
        setButtonsEnabled(false);
        return;
    }
    // Remembered because the editor may not exist yet; on_enterPushButton_clicked passes it on
    // when the editor is opened.
    m_selectedNodeId = LibId;
    setButtonsEnabled(true);
    ui->libName->setText(node.name);
    m_listType = -1;
    m_deviceId = device;
    // An editor that already exists must follow the selection, or it would go on adding plates to
    // the camera chosen before.
    if (m_editor) {
        m_editor->setCurrentLibId(LibId);
        m_editor->setDeviceId(m_deviceId);
    }
    // The device id has to be set before this call, as slotGoToPage returns at once for an id of 0
    // or less. Page 1 also forces a new count, which the new camera needs.
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
}

// The tree emits this signal ahead of the one for slotTreeSelect, so the editor knows the node
// before the page starts loading. Id 1, the value m_selectedNodeId starts with, is not passed on.
void IPCLicensePlateLib::slotTreeSelects(int LibId)
{
    if (LibId == 1 || !m_editor)
        return;
    m_editor->setCurrentLibId(LibId);
}

// Entry point of every page load. A call during a running load is dropped, not queued, and the
// tree is disabled for that time so that the user cannot switch cameras under a pending answer.
// Old rows and records are cleared before the request, so a failed load leaves an empty table.
void IPCLicensePlateLib::slotGoToPage(int pageNum, int pageSize)
{
    if (m_busy || m_deviceId <= 0)
        return;
    m_busy = true;
    ui->libTreeWidget->setEnabled(false);
    // A page size below 1 means the caller gave none that can be used, so the size set in the page
    // bar applies.
    const int size = pageSize < 1 ? ui->widgetPageTool->getCurPageSize() : pageSize;
    m_records.plates.clear();
    ui->listWidgetMode->cleanDatas();
    // Pages from 2 on reuse m_total and m_pageCount from the last count. Only page 1 counts again,
    // which is why adding and deleting go back to page 1.
    if (pageNum >= 2) {
        searchPage(pageNum, size);
        return;
    }
    TelvarVehiclePlateCountRequestMessage request;
    TelvarVehiclePlateSearchInfo info;
    info.listType = m_listType;
    request.setVPlateSearchInfo(info);
    request.deviceId = m_deviceId;
    ClientRequest::send<TelvarVehiclePlateCountResponseMessage>(
            request, this,
            [this, size](TelvarVehiclePlateCountResponseMessage &answer) {
                // A negative count is raised to 0 before the cast; a plain cast of -1 to unsigned
                // would give 4294967295 on a 32-bit type.
                m_total = unsigned(qMax(0, answer.get_count()));
                m_curPage = 1;
                m_pageCount = PlateLibRules::pageCount(int(m_total), size);
                // With no plates there is no range to ask for, so the load ends here as a success
                // with one empty page in the bar.
                if (m_total == 0) {
                    ui->widgetPageTool->setPageInfo(1, 1, size, 0);
                    loadEnded(true);
                    return;
                }
                searchPage(1, size);
            },
            [this](const ClientRequestError &error) {
                m_total = 0;
                setTips(AppLanguageTr::translate("TK_GetVPalteFailed") + error.text(), 3);
                loadEnded(false);
            });
}

// Second half of a load, entered with m_busy set. The page number is turned into a begin and an
// end index, since the camera is asked for positions and not for pages. Both handlers finish
// through loadEnded.
void IPCLicensePlateLib::searchPage(int pageNum, int pageSize)
{
    const PlateLibRules::Range range = PlateLibRules::cameraRange(pageNum, pageSize);
    TelvarVehiclePlateSearchRequestMessage request;
    TelvarVehiclePlateSearchInfo info;
    info.listType = m_listType;
    info.beginIndex = range.begin;
    info.endIndex = range.end;
    request.setVPlateSearchInfo(info);
    request.deviceId = m_deviceId;
    ClientRequest::send<TelvarVehiclePlateSearchResponseMessage>(
            request, this,
            [this, pageNum, pageSize](TelvarVehiclePlateSearchResponseMessage &answer) {
                // The records are kept beside the table because deletion needs the complete
                // record, while a table row gives back only its plate number.
                m_records = answer.get_plateList();
                slotGetVPlate(m_records, pageNum, pageSize);
                m_curPage = pageNum;
                ui->widgetPageTool->setPageInfo(m_pageCount, m_curPage, pageSize, int(m_total));
                loadEnded(true);
            },
            [this, pageNum, pageSize](const ClientRequestError &error) {
                // The page asked for stays the current one, empty: the bar
                // goes on from there.
                m_curPage = pageNum;
                ui->widgetPageTool->setPageInfo(m_pageCount, m_curPage, pageSize, int(m_total));
                setTips(AppLanguageTr::translate("TK_GetVPalteFailed") + error.text(), 3);
                loadEnded(false);
            });
}

// The busy flag is cleared before the signal goes out, so a slot connected to platesLoaded may
// start the next load directly. Emitting first would make slotGoToPage drop that call.
void IPCLicensePlateLib::loadEnded(bool ok)
{
    m_busy = false;
    ui->libTreeWidget->setEnabled(true);
    Q_EMIT platesLoaded(ok);
}

// Turns records into table rows. The numbering goes through rowNumber with the page and its size,
// so it depends on the page shown and not just on the place within it.
void IPCLicensePlateLib::slotGetVPlate(TelvarVehiclePlateInfoList &objVPlateInfo, int pageNum, int pageSize)
{
    QVector<ZNTableRow> rows;
    int n = 0;
    for (const TelvarVehiclePlateInfo &p : objVPlateInfo.get_plates()) {
        ZNTableRow row;
        // The key cell shows the running number but carries the plate number as its key. Both
        // delete paths compare that key with the records, so changing it here breaks them.
        ZNTableData key;
        key.isKey = true;
        key.key = QString::fromStdString(p.get_plateNumber());
        key.text = QString::number(PlateLibRules::rowNumber(pageNum, pageSize, n++));
        row << key;
        ZNTableData cell;
        cell.text = QString::fromStdString(p.get_plateNumber());
        row << cell;
        cell.text = PlateLibRules::displayTime(p.get_beginTime()) + QLatin1Char('~')
                    + PlateLibRules::displayTime(p.get_endTime());
        row << cell;
        cell.text = listName(p.get_listType());
        row << cell;
        // One cell object is filled again for each column. Without this clear the list name would
        // appear a second time, in the operation column.
        cell.text.clear();
        row << cell;
        rows << row;
    }
    ui->listWidgetMode->updateDatas(rows);
}

// The editor is built on first use and then kept. Node and device are set on each opening because
// a selection made before the editor existed never reached it.
void IPCLicensePlateLib::on_enterPushButton_clicked()
{
    if (!m_editor) {
        m_editor = new AddIPCLicensePlateInfo(this);
        connect(m_editor, &AddIPCLicensePlateInfo::signalAddIPCLicensePlateInfo, this,
                &IPCLicensePlateLib::slotAddVPlate);
    }
    m_editor->setCurrentLibId(m_selectedNodeId);
    m_editor->setDeviceId(m_deviceId);
    m_editor->showDialog(QString::number(m_listType));
}

// The reload starts with a new count, so the added plate is included in the total. The tip is
// shown at once and does not wait for the answer.
void IPCLicensePlateLib::slotAddVPlate()
{
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
    setTips(AppLanguageTr::translate("TK_AddSuccess"), 1);
}

void IPCLicensePlateLib::on_deletePushButton_clicked()
{
    const QStringList keys = ui->listWidgetMode->getIdsSelected();
    // Copies, not references: a later load clears m_records, and the chosen plates must outlast
    // that until the user confirms.
    std::list<TelvarVehiclePlateInfo> chosen;
    for (const TelvarVehiclePlateInfo &p : m_records.get_plates())
        if (keys.contains(QString::fromStdString(p.get_plateNumber())))
            chosen.push_back(p);
    if (chosen.empty()) {
        setTips(AppLanguageTr::translate("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    slotConfirmToDeleteVPlate(chosen);
}

// Handles only the delete button of a row. If the plate number is no longer among the loaded
// records, nothing is found and nothing happens.
void IPCLicensePlateLib::slotOperatorButtonClicked(ZNOperatorType type, QString personid)
{
    if (type != ZNOperatorDelete)
        return;
    for (const TelvarVehiclePlateInfo &p : m_records.get_plates())
        if (QString::fromStdString(p.get_plateNumber()) == personid) {
            slotConfirmToDeleteVPlate({p});
            return;
        }
}

// Stores the plates in m_pending because the answer to the question comes later, through the
// lambda, when the parameter is gone. A new call replaces whatever was still pending.
void IPCLicensePlateLib::slotConfirmToDeleteVPlate(std::list<TelvarVehiclePlateInfo> VPInfoList)
{
    m_pending.plates.assign(VPInfoList.begin(), VPInfoList.end());
    m_pending.operation = 1;
    m_confirm->ask(this, windowTitle(), AppLanguageTr::translate("TK_LicensePlateDeleteConfim"),
                   [this] { slotConfirmToDeleteVPlates(); });
}

void IPCLicensePlateLib::slotConfirmToDeleteVPlates()
{
    // The slot is public and can be called without a question before it, so an empty list gets a
    // tip in place of a request.
    if (m_pending.plates.empty()) {
        setTips(AppLanguageTr::translate("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    slotDeleteVPlate(m_pending);
}

// Sends the deletion for the selected camera. The operation is set here again, so a list passed in
// directly goes out as a deletion too. The parameter is usually m_pending itself, which the
// success handler empties.
void IPCLicensePlateLib::slotDeleteVPlate(TelvarVehiclePlateInfoList &objNewVehiclePlateInfo)
{
    if (m_deviceId <= 0)
        return;
    TelvarVehiclePlateOperateRequestMessage request;
    objNewVehiclePlateInfo.operation = 1;
    request.setVPlateInfoList(objNewVehiclePlateInfo);
    request.deviceId = m_deviceId;
    // The names for the log are collected before sending and captured by value, because the
    // success handler clears m_pending before it writes the log entry.
    QStringList names;
    for (const TelvarVehiclePlateInfo &p : objNewVehiclePlateInfo.get_plates())
        names << QString::fromStdString(p.get_plateNumber()) + QString::fromStdString(p.get_extraText());
    ClientRequest::send<TelvarVehiclePlateOperateResponseMessage>(
            request, this,
            [this, names](TelvarVehiclePlateOperateResponseMessage &) {
                m_pending.plates.clear();
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteCameraPlates, names.join(QLatin1Char(',')),
                                                          QLatin1String(kCameraModule));
                setTips(AppLanguageTr::translate("TK_DeleteSuccess"), 1);
                // platesDeleted goes out before the reload starts; platesLoaded follows once the
                // new page is in. After a failure m_pending keeps its plates and the table is not
                // reloaded.
                Q_EMIT platesDeleted(true);
                slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_DeleteFailed") + error.text(), 3);
                Q_EMIT platesDeleted(false);
            });
}

// ---- export -----------------------------------------------------------------

void IPCLicensePlateLib::on_exportPushButton_clicked()
{
    m_export->showZNDialog();
}

// The progress dialog appears with the first block of records and takes its range from that call.
// Later calls only move it, which works because the total stays the same throughout one export.
void IPCLicensePlateLib::slotUpdatetransResult(int totalTocal, int failtCount, int successCount)
{
    if (!m_progress) {
        m_progress = new DevProgressDialog(this);
        m_progress->setObjectName(QStringLiteral("platesProgress"));
        m_progress->showAddProcessBar(0, totalTocal);
    }
    m_progress->changeProcess(totalTocal, failtCount, successCount);
}

void IPCLicensePlateLib::slotExportSuccess()
{
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
}

// Single exit of an export. The dialog pointer is reset so that the next export builds a new
// dialog with its own range; it is null here if the export ended before the first block arrived.
// failure is used only when ok is false, so callers may pass a text either way.
void IPCLicensePlateLib::exportEnded(bool ok, const QString &failure)
{
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
        m_progress = nullptr;
    }
    m_exporting = false;
    if (ok)
        slotExportSuccess();
    else
        setTips(failure, 2);
    Q_EMIT exportFinished(ok);
}

// The camera's lists are counted afresh (the page's count may be old), then
// read by positions, at most 1,000 a request; fewer records than counted is
// a failure, never a sheet reported whole.
void IPCLicensePlateLib::slot_StartExportLicensePlate(QString filepath)
{
    // Hidden before the checks, so the dialog closes even if an export is already running or no
    // camera is selected.
    m_export->hide();
    if (m_exporting || m_deviceId <= 0)
        return;
    m_exporting = true;
    // The device id is copied once and handed through all requests. If another camera is selected
    // during the export, the file still holds the plates of the one it started with.
    const int device = m_deviceId;
    TelvarVehiclePlateCountRequestMessage request;
    request.setVPlateSearchInfo(TelvarVehiclePlateSearchInfo());
    request.deviceId = device;
    ClientRequest::send<TelvarVehiclePlateCountResponseMessage>(
            request, this,
            [this, filepath, device](TelvarVehiclePlateCountResponseMessage &answer) {
                fetchExport(filepath, device, qMax(0, answer.get_count()),
                            std::make_shared<TelvarVehiclePlateInfoList>());
            },
            [this](const ClientRequestError &error) {
                exportEnded(false, AppLanguageTr::translate("TK_GetPersonFailed") + error.text());
            });
}

// Reads one block per call and calls itself from the answer until got holds total records, then
// writes the workbook. The shared pointer keeps the collected records alive between requests. With
// a total of 0 no search is sent and a workbook with just the header row is written.
void IPCLicensePlateLib::fetchExport(const QString &path, int device, int total,
                                     std::shared_ptr<TelvarVehiclePlateInfoList> got)
{
    const int have = int(got->plates.size());
    if (have >= total) {
        ExcelDataList rows{PlateSheets::cameraHeaderRow()};
        for (const TelvarVehiclePlateInfo &p : got->get_plates())
            rows << PlateSheets::cameraPlateRow(p);
        // The file is written on a pool thread so that a large workbook does not freeze the
        // window. The finished handler runs with this page as context, so it may use its widgets.
        auto *watcher = new QFutureWatcher<bool>(this);
        // Connected before setFuture, since a future that finishes quickly could otherwise end
        // before anyone listens.
        connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
            const bool ok = watcher->result();
            watcher->deleteLater();
            exportEnded(ok, AppLanguageTr::translate("TK_SeleteFileOpenFaile"));
        });
        // Path and rows are captured by value, so the worker shares no data with the page.
        watcher->setFuture(QtConcurrent::run([path, rows] { return ExcelHelper::writeWorkbook(path, rows, ExcelWriteOptions()); }));
        return;
    }
    TelvarVehiclePlateSearchRequestMessage request;
    TelvarVehiclePlateSearchInfo info;
    info.beginIndex = have;
    // Begin and end are both included and start at 0. For 2,500 plates the requests are 0 to 999,
    // 1000 to 1999 and 2000 to 2499.
    info.endIndex = qMin(total, have + 1000) - 1;
    request.setVPlateSearchInfo(info);
    request.deviceId = device;
    ClientRequest::send<TelvarVehiclePlateSearchResponseMessage>(
            request, this,
            [this, path, device, total, got, info](TelvarVehiclePlateSearchResponseMessage &answer) {
                const auto &plates = answer.get_plateList().get_plates();
                got->plates.insert(got->plates.end(), plates.begin(), plates.end());
                slotUpdatetransResult(total, 0, int(got->plates.size()));
                // The expected number is end - begin + 1, for example 2499 - 2000 + 1 = 500. It is
                // at least 1 because have is below total, so an empty answer ends the export here
                // and each further call has made progress.
                if (int(plates.size()) < info.get_endIndex() - info.get_beginIndex() + 1) {
                    exportEnded(false, AppLanguageTr::translate("TK_ExportFailed"));
                    return;
                }
                fetchExport(path, device, total, got);
            },
            [this](const ClientRequestError &error) {
                exportEnded(false, AppLanguageTr::translate("TK_GetPersonFailed") + error.text());
            });
}

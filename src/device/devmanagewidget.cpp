#include "device/devmanagewidget.h"

#include "ui_devmanagewidget.h"

#include "clientlib/core/clientrequest.h"
#include "device/devicelogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "common/asyncrequestbatch.h"
#include "common/filtertipslab.h"
#include "common/search/searchfilterchips.h"
#include "device/devadddialog.h"
#include "device/devaddreportdialog.h"
#include "device/devdiscoverydialog.h"
#include "device/devexportdialog.h"
#include "device/devicefilterdlg.h"
#include "device/devimportdialog.h"
#include "device/devstatusdlg.h"
#include "device/devworkbook.h"
#include "device/models/devicelistmodel.h"
#include "message/devicemessages.h"
#include "message/usermessages.h"
#include "util/safepath.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>

#include <memory>

namespace {
// The device configuration page, whose privilege shows the configure button.
constexpr int kDeviceConfigPage = 16;
// Operation-log type of a deleted device.
constexpr int kDeleteDeviceLogType = LogKind::DeleteDevice;

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}
} // namespace

DevManageWidget::DevManageWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::DevManageWidget)
{
    qRegisterMetaType<DeviceFilterParam>("DeviceFilterParam");
    qRegisterMetaType<ZNOperatorType>("ZNOperatorType");
    ui->setupUi(this);
    setWindowTitle(tr_("TK_DevManager"));
    initForm();
}

DevManageWidget::~DevManageWidget() = default;

void DevManageWidget::setDelays(int showMs, int noteMs, int firstRefreshMs, int secondRefreshMs)
{
    m_showDelayMs = showMs;
    m_noteDelayMs = noteMs;
    m_firstRefreshMs = firstRefreshMs;
    m_secondRefreshMs = secondRefreshMs;
}

void DevManageWidget::initForm()
{
    for (QPushButton *b : {ui->pushButtonSearch, ui->pushButtonDisCovery, ui->pushButtonManu, ui->pushButtonDelete,
                           ui->pushButtonImport, ui->pushButtonExport, ui->pushButtonDevStatus})
        AppStyleHelper::updateWidgetStyle(b, 4);

    m_pFilterDlg = new DeviceFilterDlg(this);
    m_pMessageDialog = new ZNMessageDialog(this);
    m_pDevAddDialog = new DevAddDialog(this);
    m_pDiscoveryDialog = new DevDiscoveryDialog(this);
    m_pAddReportDialog = new DevAddReportDialog(this);
    m_pStatusDialog = new DevStatusDlg(this);
    connect(this, &DevManageWidget::signalOpenDiscovery, m_pDiscoveryDialog, [this](std::vector<TelvarDevice> *failures) {
        failures->clear();
        m_pDiscoveryDialog->openDialog(failures);
    });
    connect(m_pDiscoveryDialog, &DevDiscoveryDialog::signalAddDeviceFinised, this,
            QOverload<bool>::of(&DevManageWidget::slotAddDeviceFinised));
    connect(this, &DevManageWidget::signalOpenAddReport, m_pAddReportDialog, &DevAddReportDialog::openDialog);
    connect(m_pAddReportDialog, &DevAddReportDialog::signalAddDeviceFinised, this,
            &DevManageWidget::slotDevAddReportFinised);
    connect(this, &DevManageWidget::signalOpenDevStatus, m_pStatusDialog, &DevStatusDlg::showStatusDialog);
    connect(m_pDevAddDialog, &DevAddDialog::signalAddDeviceFinised, this,
            QOverload<bool, TelvarOperatorType>::of(&DevManageWidget::slotAddDeviceFinised));
    connect(m_pFilterDlg, &DeviceFilterDlg::startFilterSearch, this, &DevManageWidget::slotStartFilterSearch);
    m_chips = new SearchFilterChips(ui->pushButtonSearch, this);
    connect(m_chips, &SearchFilterChips::closedType, this, &DevManageWidget::slotFilterChipClosed);
    m_pExportDialog = new DevExportDialog(this);
    m_pImportDialog = new DevImportDialog(this);
    connect(this, &DevManageWidget::signalOpenExport, m_pExportDialog, &DevExportDialog::showZNDialog);
    connect(this, &DevManageWidget::signalOpenImport, m_pImportDialog, &DevImportDialog::openDialog);
    connect(m_pExportDialog, &DevExportDialog::signalStartExportDevices, this, &DevManageWidget::slotStartExportDevices);
    connect(m_pExportDialog, &DevExportDialog::signalExportTmpSuccess, this, &DevManageWidget::slotExportSuccess);
    connect(m_pImportDialog, &DevImportDialog::signalFileSelected, this, &DevManageWidget::slotImportFileSelected);
    connect(ui->widgetDeviceTable, &ZNTableView::signalOperatorButtonClicked, this,
            &DevManageWidget::slotOperatorButtonClicked);
    // A double click on a row edits the device, as its edit button does.
    connect(ui->widgetDeviceTable, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        const QString key = index.data(ZNTableModel::KeyRole).toString();
        if (!key.isEmpty() && index.column() != index.model()->columnCount() - 1)
            slotOperatorButtonClicked(ZNOperatorEdit, key);
    });

    m_filter = DeviceFilterParam();
    const int mask = ClientSession::hasMenuPrivilege(kDeviceConfigPage)
            ? ZNOperatorEdit | ZNOperatorDelete | ZNOperatorConfig
            : ZNOperatorEdit | ZNOperatorDelete;
    m_model = new DeviceListModel(ui->widgetDeviceTable);
    ui->widgetDeviceTable->setTableModel(m_model);
    ui->widgetDeviceTable->initTableView(DeviceListModel::tableColumns(), true, mask, true);
    ui->widgetPageTool->setDevOnlineShow(true);
    retranslateUi();
}

void DevManageWidget::retranslateUi()
{
    ui->pushButtonSearch->setText(tr_("TK_Filter"));
    ui->pushButtonDisCovery->setText(tr_("TK_AutoSearch"));
    ui->pushButtonManu->setText(tr_("TK_ManualAdd"));
    ui->pushButtonDelete->setText(tr_("TK_Delete"));
    ui->pushButtonImport->setText(tr_("TK_Import"));
    ui->pushButtonExport->setText(tr_("TK_Export"));
    ui->pushButtonDevStatus->setText(tr_("TK_DevState"));
    ui->widgetDeviceTable->updateTableHeader(DeviceListModel::tableColumns(), false);
    setWindowTitle(tr_("TK_DevManager"));
    slotGoToPage(ui->widgetPageTool->getCurPageNum() + 1, ui->widgetPageTool->getCurPageSize());
    ui->widgetPageTool->translatePageTool();
}

void DevManageWidget::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    QTimer::singleShot(m_showDelayMs, this, &DevManageWidget::afterWidgetShow);
}

void DevManageWidget::afterWidgetShow()
{
    slotGoToPage(ui->widgetPageTool->getCurPageNum() + 1, ui->widgetPageTool->getCurPageSize());
    setFocus();
}

TelvarDevice *DevManageWidget::getDeviceById(int id)
{
    return m_model->deviceById(id);
}

const QList<FilterTipsLab *> &DevManageWidget::filterTips() const
{
    return m_chips->chips();
}

void DevManageWidget::slotGoToPage(int pageNum, int pageSize)
{
    goToPage(pageNum, pageSize, {});
}

void DevManageWidget::goToPage(int pageNum, int pageSize, std::function<void()> then)
{
    if (pageNum < 1)
        pageNum = 1;
    if (pageSize < 10)
        pageSize = 10;
    qDebug().noquote() << "DevManageWidget::slotGoToPage slotGoToPage req: pageNum " << pageNum << " pageSize "
                       << pageSize;
    if (then)
        m_afterPage.push_back(std::move(then));
    // Only the page asked last is shown.
    ClientRequest::cancel(m_listTicket);
    if (!m_loading)
        m_loading = new ZNLoaddingWidget(this);
    m_loading->start(0);

    auto listed = [this, pageNum, pageSize](TelvarDevicePageResponseMessage &answer) {
        onPageListed(true, &answer, pageNum, pageSize);
    };
    auto failed = [this, pageNum, pageSize](const ClientRequestError &error) {
        m_listError = error.text();
        QTimer::singleShot(m_noteDelayMs, this, &DevManageWidget::slotSearchFailed);
        onPageListed(false, nullptr, pageNum, pageSize);
    };
    if (m_filter.isSet()) {
        TelvarGetDevicesByNameRequestMessage request;
        request.set_page_no(pageNum);
        request.set_page_size(pageSize);
        request.set_device_type_id(m_filter.deviceType);
        request.set_online_state(m_filter.onlineState);
        request.set_device_name(m_filter.deviceName.toStdString());
        m_listTicket = ClientRequest::send<TelvarGetDevicesByNameResponseMessage>(request, this, listed, failed);
    } else {
        TelvarGetDevicesByUserRequestMessage request;
        request.set_page_no(pageNum);
        request.set_page_size(pageSize);
        request.set_user_id(CuDAXClientDeviceManager::instance()->getCurUserId());
        m_listTicket = ClientRequest::send<TelvarGetDevicesByUserResponseMessage>(request, this, listed, failed);
    }
}

void DevManageWidget::onPageListed(bool ok, TelvarDevicePageResponseMessage *answer, int pageNum, int pageSize)
{
    // A failed list shows an empty page; the page bar keeps the last figures.
    auto devices = std::make_shared<std::vector<TelvarDevice>>();
    DevicePageInfo info = m_pageInfo;
    if (ok && answer) {
        *devices = std::move(answer->devices);
        info = DevicePageInfo::of(*answer);
    }
    // The related servers' names come with every page; the figures are the
    // list's own, whatever a row refresh read in between.
    auto show = [this, devices, info, pageNum, pageSize](const QMap<int, QString> &serverNames) {
        m_listTicket = 0;
        m_pageInfo = info;
        m_model->setDevices(std::move(*devices), pageSize * (pageNum - 1) + 1, serverNames);
        updatePageTool();
        m_loading->stop();
        const std::vector<std::function<void()>> followers = std::move(m_afterPage);
        m_afterPage.clear();
        for (const auto &follower : followers)
            follower();
    };
    TelvarGetDomainServerRequestMessage request;
    m_listTicket = ClientRequest::send<TelvarGetDomainServerResponseMessage>(
            request, this,
            [show](TelvarGetDomainServerResponseMessage &answer) {
                QMap<int, QString> serverNames;
                for (const auto &[domainId, servers] : answer.get_servers()) {
                    for (const TelvarServer &server : servers)
                        serverNames.insert(server.get_id(), QString::fromStdString(server.get_server_name()));
                }
                show(serverNames);
            },
            [show](const ClientRequestError &) { show({}); });
}

void DevManageWidget::reloadCurrentPage()
{
    reloadCurrentPage({});
}

void DevManageWidget::reloadCurrentPage(std::function<void()> then)
{
    const int pageSize = ui->widgetPageTool->getCurPageSize();
    goToPage(ui->widgetPageTool->getCurPageNum() + 1, pageSize, [this, pageSize, then = std::move(then)]() mutable {
        // The last rows of the last page went: show the page that is now last.
        if (m_model->rowCount() == 0 && m_pageInfo.pageCount > 0 && m_pageInfo.pageNum > m_pageInfo.pageCount)
            goToPage(m_pageInfo.pageCount, pageSize, std::move(then));
        else if (then)
            then();
    });
}

void DevManageWidget::updatePageTool()
{
    const DevicePageInfo &info = m_pageInfo;
    qDebug().noquote() << "slotGoToPage resp: pageNum " << info.pageNum << " pageSize " << info.pageSize
                       << " pageCount " << info.pageCount;
    ui->widgetPageTool->disconnect(this);
    ui->widgetPageTool->setPageInfo(info.pageCount, info.pageNum, info.pageSize, info.totalCount);
    ui->widgetPageTool->setOtherPageInfo(info.onlineCount, info.offlineCount);
    reconnectPageTool();
}

void DevManageWidget::reconnectPageTool()
{
    connect(ui->widgetPageTool, &ZNPageToolView::signalGoToPage, this, &DevManageWidget::slotGoToPage,
            Qt::UniqueConnection);
}

void DevManageWidget::slotUpdateDeviceTable()
{
    TelvarGetDevicesByUserRequestMessage request;
    request.set_page_no(ui->widgetPageTool->getCurPageNum() + 1);
    request.set_page_size(ui->widgetPageTool->getCurPageSize());
    request.set_user_id(CuDAXClientDeviceManager::instance()->getCurUserId());
    ClientRequest::cancel(m_refreshTicket);
    m_refreshTicket = ClientRequest::send<TelvarGetDevicesByUserResponseMessage>(
            request, this,
            [this](TelvarGetDevicesByUserResponseMessage &answer) {
                m_refreshTicket = 0;
                m_pageInfo = DevicePageInfo::of(answer);
                updatePageTool();
                m_model->refreshDevices(answer.devices);
            },
            [this](const ClientRequestError &) { m_refreshTicket = 0; });
}

void DevManageWidget::slotOperatorButtonClicked(ZNOperatorType type, QString dataId)
{
    qDebug().noquote() << "slotOperatorButtonClicked: " << int(type) << " dataId " << dataId;
    m_strDataId = dataId;
    switch (type) {
    case ZNOperatorEdit: {
        TelvarDevice *device = getDeviceById(dataId.toInt());
        if (!device) {
            m_pMessageDialog->disconnect(this);
            m_pMessageDialog->showDialog(windowTitle(), tr_("TK_DevEditFailed"), 2, QVariant());
            return;
        }
        openEditDialog(device);
        return;
    }
    case ZNOperatorDelete:
        m_pMessageDialog->ask(this, windowTitle(), tr_("TK_DevDeleteConfim"), [this] { slotConfirmToDeleteDev(); });
        return;
    case ZNOperatorConfig: {
        qDebug().noquote() << "OperatorTypeConfig   m_pParamSettingDialog->openDialog ";
        const TelvarDevice *device = getDeviceById(dataId.toInt());
        if (!device) {
            m_pMessageDialog->disconnect(this);
            m_pMessageDialog->showDialog(windowTitle(), tr_("TK_DevEditFailed"), 2, QVariant());
            return;
        }
        ParamMap params;
        params.insert(QStringLiteral("deviceUid"), QString::fromStdString(device->get_device_uid()));
        Q_EMIT gotoFunctionCard(FunctionWidget(kDeviceConfigPage), params);
        return;
    }
    default:
        qCritical().noquote() << "slotOperatorButtonClicked unknow operator type!";
    }
}

QString DevManageWidget::deleteLogText(int id)
{
    const TelvarDevice *device = getDeviceById(id);
    if (!device)
        return QString();
    return AppLanguageTr::translate("Name:") + QString::fromStdString(device->get_device_name())
            + AppLanguageTr::translate(" ") + AppLanguageTr::translate("Uid:")
            + QString::fromStdString(device->get_device_uid());
}

TelvarAddLogRequestMessage DevManageWidget::deleteLogRequest(const QString &text)
{
    TelvarAddLogRequestMessage request;
    request.set_log_type(kDeleteDeviceLogType);
    request.set_content(text.toStdString());
    request.set_module("TK_DevManager");
    return request;
}

void DevManageWidget::writeDeleteLog(const QString &text)
{
    CuDAXClientLogManager::instance()->addLog(kDeleteDeviceLogType, text, "TK_DevManager");
}

void DevManageWidget::showNote(const QString &text, int kind)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, kind, 0);
}

void DevManageWidget::slotConfirmToDeleteDev()
{
    // One delete at a time: a second confirmation while one is on its way
    // is ignored.
    if (m_deleteTicket)
        return;
    const int id = m_strDataId.toInt();
    const QString logText = deleteLogText(id); // taken now: the page may change before the answer
    TelvarDelDeviceRequestMessage request;
    request.set_list_id({id});
    m_deleteTicket = ClientRequest::send<TelvarDelDeviceResponseMessage>(
            request, this,
            [this, logText](TelvarDelDeviceResponseMessage &) {
                m_deleteTicket = 0;
                writeDeleteLog(logText);
                reloadCurrentPage([this] { showNote(tr_("TK_DeleteSuccess"), 1); });
            },
            [this](const ClientRequestError &) {
                m_deleteTicket = 0;
                m_pMessageDialog->disconnect(this);
                m_pMessageDialog->showDialog(windowTitle(), tr_("TK_DevDeleteFailed"), 2, QVariant());
            });
}

void DevManageWidget::on_pushButtonDelete_clicked()
{
    if (ui->widgetDeviceTable->getIdsSelected().isEmpty()) {
        showNote(tr_("TK_SeleteDeviceToDelete"), 2);
        return;
    }
    m_pMessageDialog->ask(this, windowTitle(), tr_("TK_DevDeleteConfirm"), [this] { slotConfirmToDeleteDevs(); });
}

void DevManageWidget::slotConfirmToDeleteDevs()
{
    // The progress dialog is window-modal, so a second batch cannot start
    // from this page while one runs; this guards the slot itself.
    if (m_deleteBatch)
        return;
    const QStringList keys = ui->widgetDeviceTable->getIdsSelected();
    QVector<int> ids;
    QStringList logTexts; // taken now: the page may be reloaded before an answer comes
    for (const QString &key : keys) {
        ids << key.toInt();
        logTexts << deleteLogText(key.toInt());
    }
    auto *progress = new DevProgressDialog(this);
    progress->setObjectName(QStringLiteral("DevDeleteProgressDialog"));
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->showAddProcessBar(0, ids.size());
    // One device per request, as the server refuses a whole list when one id fails.
    m_deleteBatch = new AsyncRequestBatch(
            CuDAXClientDeviceManager::instance(), ids.size(),
            [ids](int index) {
                auto request = std::make_unique<TelvarDelDeviceRequestMessage>();
                request->set_list_id({ids.at(index)});
                return std::unique_ptr<TelvarRequestMessage>(std::move(request));
            },
            this);
    AsyncRequestBatch *batch = m_deleteBatch;
    batch->setAnswerHandler([batch, logTexts](int index, int code, TelvarResponseMessage *) {
        if (code == 0)
            batch->sendFollowUp(CuDAXClientLogManager::instance(), deleteLogRequest(logTexts.at(index)));
    });
    connect(batch, &AsyncRequestBatch::progress, progress, &DevProgressDialog::changeProcess);
    connect(batch, &AsyncRequestBatch::finished, this, [this, batch](int failures, int successes) {
        m_deleteFailures = failures;
        m_deleteSuccesses = successes;
        m_deleteBatch = nullptr;
        batch->deleteLater();
        reloadCurrentPage([this] { QTimer::singleShot(m_noteDelayMs, this, &DevManageWidget::slotDeleteSuccess); });
    });
    batch->start();
}

void DevManageWidget::slotDeleteSuccess()
{
    // A batch with failures is no success: the operator learns the counts.
    if (m_deleteFailures > 0) {
        showNote(tr_("TK_DeletePartlyFailed").arg(m_deleteSuccesses).arg(m_deleteFailures), 2);
        return;
    }
    showNote(tr_("TK_DeleteSuccess"), 1);
}

void DevManageWidget::scheduleRowRefreshes()
{
    QTimer::singleShot(m_firstRefreshMs, this, &DevManageWidget::slotUpdateDeviceTable);
    QTimer::singleShot(m_secondRefreshMs, this, &DevManageWidget::slotUpdateDeviceTable);
}

void DevManageWidget::slotAddDeviceFinised(bool allAdded)
{
    if (allAdded) {
        goToPage(1, ui->widgetPageTool->getCurPageSize(),
                 [this] { QTimer::singleShot(m_noteDelayMs, this, &DevManageWidget::slotAddSuccess); });
    } else {
        Q_EMIT signalOpenAddReport(&m_discoveryFailures);
        slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
    }
    scheduleRowRefreshes();
}

void DevManageWidget::slotAddDeviceFinised(bool added, TelvarOperatorType mode)
{
    Q_UNUSED(added)
    if (mode != TelvarOperatorAdd) {
        goToPage(ui->widgetPageTool->getCurPageNum() + 1, ui->widgetPageTool->getCurPageSize(),
                 [this] { showNote(tr_("TK_ModifySuccess"), 1); });
    } else {
        goToPage(1, ui->widgetPageTool->getCurPageSize(), [this] { showNote(tr_("TK_AddSuccess"), 1); });
    }
    scheduleRowRefreshes();
}

void DevManageWidget::slotAddSuccess()
{
    showNote(tr_("TK_AddSuccess"), 1);
}

void DevManageWidget::slotDevAddReportFinised()
{
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
}

void DevManageWidget::slotSearchFailed()
{
    // A failed list is an error, shown as one.
    showNote(tr_("TK_GetDevicesFailed") + m_listError, 3);
}

void DevManageWidget::on_pushButtonSearch_clicked()
{
    const QPoint at = ui->pushButtonSearch->mapToGlobal(QPoint(0, ui->pushButtonSearch->height() + 1));
    m_pFilterDlg->move(at);
    m_pFilterDlg->setVisible(m_pFilterDlg->isHidden());
}

void DevManageWidget::slotStartFilterSearch(DeviceFilterParam param)
{
    m_filter = param;
    const QStringList texts = m_pFilterDlg->chipTexts(param);
    m_chips->show(texts, DeviceFilterDlg::chipKeys(param));
    for (int i = 0; i < texts.size(); ++i)
        m_chips->chips().at(i)->setProperty("tipText", texts.at(i));
    // Removing the last chip lists every device again: no filter is applied.
    const char *note = param.isSet() ? "TK_FilterFinished" : "TK_FilterCleared";
    goToPage(1, ui->widgetPageTool->getCurPageSize(), [this, note] { showNote(tr_(note), 1); });
}

void DevManageWidget::slotFilterChipClosed(const QString &key)
{
    slotStartFilterSearch(m_pFilterDlg->dropCondition(m_filter, key));
}

void DevManageWidget::on_pushButtonDisCovery_clicked()
{
    m_discoveryFailures.clear();
    Q_EMIT signalOpenDiscovery(&m_discoveryFailures);
}

void DevManageWidget::on_pushButtonManu_clicked()
{
    openAddDialog();
}

void DevManageWidget::openAddDialog()
{
    m_pDevAddDialog->openDialog(TelvarOperatorAdd, nullptr);
}

void DevManageWidget::openEditDialog(TelvarDevice *device)
{
    m_pDevAddDialog->openDialog(TelvarOperatorModify, device);
}

void DevManageWidget::on_pushButtonImport_clicked()
{
    Q_EMIT signalOpenImport();
}

void DevManageWidget::on_pushButtonExport_clicked()
{
    Q_EMIT signalOpenExport();
}

void DevManageWidget::on_pushButtonDevStatus_clicked()
{
    Q_EMIT signalOpenDevStatus();
}

// ---- workbook export and import ---------------------------------------------

void DevManageWidget::slotStartExportDevices(QString filePath)
{
    auto *loading = new ZNLoaddingWidget(this);
    loading->start(0);
    QString error;
    const bool written = DevWorkbook::writeDevices(filePath, SessionDevices::getCurUserDevices(), &error);
    loading->stop();
    loading->deleteLater();
    if (!written) {
        // A failed write is reported, never shown as a success.
        showNote(error, 2);
        return;
    }
    goToPage(1, ui->widgetPageTool->getCurPageSize(),
             [this] { QTimer::singleShot(m_noteDelayMs, this, &DevManageWidget::slotExportSuccess); });
}

void DevManageWidget::slotExportSuccess()
{
    showNote(tr_("TK_ExportSuccess"), 1);
}

void DevManageWidget::slotImportSuccess()
{
    showNote(tr_("TK_ImportCompleted"), 1);
}

void DevManageWidget::askToSaveImportResult(DevWorkbook *workbook, const QString &filePath, const QString &summary)
{
    const QString proposed = SafePath::resolve(FileChooser::startFolder(), DevWorkbook::importResultName(filePath));
    const QString savePath = FileChooser::getSaveFileName(
            this, summary + QStringLiteral(" ") + tr_("TK_SaveImportResult"), proposed, QStringLiteral("*.xlsx"));
    const ExcelDataList result = workbook->importResult();
    m_import = nullptr;
    workbook->deleteLater();
    QString error;
    if (!savePath.isEmpty() && !DevWorkbook::writeImportResult(savePath, result, &error)) {
        showNote(error, 2);
        return;
    }
    slotImportSuccess();
}

void DevManageWidget::slotImportFileSelected(QString filePath)
{
    // The progress dialog is window-modal, so a second import cannot start
    // from this page while one runs; this guards the slot itself.
    if (m_import)
        return;
    auto *workbook = new DevWorkbook(this);
    QString error;
    if (!workbook->readImport(filePath, &error)) {
        delete workbook;
        showNote(error, 2);
        return;
    }
    m_import = workbook;
    auto *progress = new DevProgressDialog(this);
    progress->showAddProcessBar(0, workbook->refusedRows().size() + int(workbook->devices().size()));
    connect(workbook, &DevWorkbook::addingProgress, progress, &DevProgressDialog::changeProcess);
    connect(workbook, &DevWorkbook::addingFinished, this, [this, workbook, progress, filePath](int failures,
                                                                                                int successes) {
        progress->close();
        progress->deleteLater();
        // What happened comes first: the list with the new devices and the
        // counts. The question where to save the details comes after them,
        // once the counts have been drawn, never over them.
        const QString summary = tr_("TK_ImportSummary").arg(successes).arg(failures);
        goToPage(1, ui->widgetPageTool->getCurPageSize(), [this, workbook, filePath, summary, failures] {
            showNote(summary, failures > 0 ? 2 : 1);
            QTimer::singleShot(m_noteDelayMs, this, [this, workbook, filePath, summary] {
                askToSaveImportResult(workbook, filePath, summary);
            });
        });
        scheduleRowRefreshes();
    });
    workbook->startAdding();
}

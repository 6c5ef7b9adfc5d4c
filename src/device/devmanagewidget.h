#pragma once

// The device management page: one page of the user's devices at a time, the
// filter with its chips, deletes, edits, configuration and the hooks to the
// dialogs of discovery, import, export and status.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "device/devicefilterparam.h"
#include "device/devicepageinfo.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QScopedPointer>

#include <functional>
#include <vector>

namespace Ui {
class DevManageWidget;
}
class AsyncRequestBatch;
class DevAddDialog;
class DevExportDialog;
class DevImportDialog;
class DevAddReportDialog;
class DeviceListModel;
class DevWorkbook;
class DevDiscoveryDialog;
class DevStatusDlg;
class DeviceFilterDlg;
class FilterTipsLab;
class SearchFilterChips;
class TelvarAddLogRequestMessage;
class TelvarDevicePageResponseMessage;
class ZNLoaddingWidget;
class ZNMessageDialog;

class DevManageWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit DevManageWidget(QWidget *parent = nullptr);
    ~DevManageWidget() override;

    void initForm() override;
    void retranslateUi() override;

    // Null when the device is not on the page on display.
    TelvarDevice *getDeviceById(int id);

    const DeviceFilterParam &filter() const { return m_filter; }
    const QList<FilterTipsLab *> &filterTips() const;
    DeviceFilterDlg *filterDialog() const { return m_pFilterDlg; }
    DevAddDialog *addDialog() const { return m_pDevAddDialog; }
    ZNMessageDialog *messageDialog() const { return m_pMessageDialog; }
    DevExportDialog *exportDialog() const { return m_pExportDialog; }
    DevImportDialog *importDialog() const { return m_pImportDialog; }

    DevDiscoveryDialog *discoveryDialog() const { return m_pDiscoveryDialog; }
    DevAddReportDialog *addReportDialog() const { return m_pAddReportDialog; }
    DevStatusDlg *statusDialog() const { return m_pStatusDialog; }
    // The failure list of a batch add, which the discovery dialog fills.
    std::vector<TelvarDevice> &discoveryFailures() { return m_discoveryFailures; }

    // Tests shorten the page's delays (milliseconds): the reload after a
    // show, the failure note after a failed list, the success notes, and the
    // two row refreshes after an add.
    void setDelays(int showMs, int noteMs, int firstRefreshMs, int secondRefreshMs);

Q_SIGNALS:
    // Dialogs of neighbouring features: the page keeps the hooks, whoever
    // builds those dialogs connects them.
    void signalOpenDiscovery(std::vector<TelvarDevice> *failures);
    void signalOpenAddReport(std::vector<TelvarDevice> *failures);
    void signalOpenImport();
    void signalOpenExport();
    void signalOpenDevStatus();

public Q_SLOTS:
    // Asks for the page and returns; the rows and the page bar change when
    // the answer comes (ClientRequest::pendingCount(page) is 0 again).
    void slotGoToPage(int pageNum, int pageSize);
    // The page shown again after rows went (the last page when it is gone).
    void reloadCurrentPage();
    void slotUpdateDeviceTable();
    void afterWidgetShow();
    void slotOperatorButtonClicked(ZNOperatorType type, QString dataId);
    void slotConfirmToDeleteDev();
    void slotConfirmToDeleteDevs();
    void slotDeleteSuccess();
    void slotAddDeviceFinised(bool allAdded);
    void slotAddDeviceFinised(bool added, TelvarOperatorType mode);
    void slotAddSuccess();
    void slotDevAddReportFinised();
    void slotSearchFailed();
    void slotStartFilterSearch(DeviceFilterParam param);
    // A chip closed: its key (DeviceFilterDlg::chipKeys).
    void slotFilterChipClosed(const QString &key);
    void slotStartExportDevices(QString filePath);
    void slotExportSuccess();
    void slotImportFileSelected(QString filePath);
    void slotImportSuccess();

private Q_SLOTS:
    void on_pushButtonSearch_clicked();
    void on_pushButtonDisCovery_clicked();
    void on_pushButtonManu_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonImport_clicked();
    void on_pushButtonExport_clicked();
    void on_pushButtonDevStatus_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // slotGoToPage with what follows once the page is shown (or its list
    // failed). A page asked while another is on its way replaces it, and
    // the earlier one's followers run after the newer page.
    void goToPage(int pageNum, int pageSize, std::function<void()> then);
    void reloadCurrentPage(std::function<void()> then);
    void onPageListed(bool ok, TelvarDevicePageResponseMessage *answer, int pageNum, int pageSize);
    void reconnectPageTool();
    void updatePageTool();
    // The operation-log entry of a deleted device on the page (empty text
    // for one no longer on it).
    QString deleteLogText(int id);
    static TelvarAddLogRequestMessage deleteLogRequest(const QString &text);
    void writeDeleteLog(const QString &text);
    void showNote(const QString &text, int kind);
    void scheduleRowRefreshes();
    // After an import's counts are shown: where to save the result workbook.
    void askToSaveImportResult(DevWorkbook *workbook, const QString &filePath, const QString &summary);
    void openAddDialog();
    void openEditDialog(TelvarDevice *device);

    QScopedPointer<Ui::DevManageWidget> ui;
    DeviceListModel *m_model = nullptr; // the page on display; the table view shows it
    std::vector<TelvarDevice> m_discoveryFailures;
    DeviceFilterParam m_filter;
    SearchFilterChips *m_chips = nullptr;
    QString m_strDataId;
    DeviceFilterDlg *m_pFilterDlg = nullptr;
    DevAddDialog *m_pDevAddDialog = nullptr;
    DevExportDialog *m_pExportDialog = nullptr;
    DevImportDialog *m_pImportDialog = nullptr;
    ZNMessageDialog *m_pMessageDialog = nullptr;
    DevDiscoveryDialog *m_pDiscoveryDialog = nullptr;
    DevAddReportDialog *m_pAddReportDialog = nullptr;
    DevStatusDlg *m_pStatusDialog = nullptr;
    // The workbook import under way, null when none runs.
    QPointer<DevWorkbook> m_import;
    // The page list on its way and the server names asked after it; the
    // refresh of the rows after an add; a single delete.
    quint64 m_listTicket = 0;
    quint64 m_refreshTicket = 0;
    quint64 m_deleteTicket = 0;
    // What runs once the page asked for is shown.
    std::vector<std::function<void()>> m_afterPage;
    ZNLoaddingWidget *m_loading = nullptr;
    DevicePageInfo m_pageInfo; // of the last list answered
    // The text of the last failed list, for its note.
    QString m_listError;
    // The batch delete under way, null when none runs.
    QPointer<AsyncRequestBatch> m_deleteBatch;
    // Counts of the last batch delete, for its closing note.
    int m_deleteFailures = 0;
    int m_deleteSuccesses = 0;
    int m_showDelayMs = 300;
    int m_noteDelayMs = 100;
    int m_firstRefreshMs = 6000;
    int m_secondRefreshMs = 12000;
};

#pragma once

// The camera side of the plate library page: the plate cameras in a tree,
// the selected camera's black and white lists a page at a time (a count,
// then the page's positions), adding through AddIPCLicensePlateInfo and
// deleting checked rows or one row. Every request names the camera of the
// node selected; a node that is no camera sends nothing.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "message/platemessages.h"

#include <list>
#include <memory>

class AddIPCLicensePlateInfo;
class DevProgressDialog;
class ExportIPCLicensePlateInfo;
class IPCLicensePlateLibTrreView;
class ZNMessageDialog;

class IPCLicensePlateLib : public BaseWidget
{
    Q_OBJECT
public:
    explicit IPCLicensePlateLib(QWidget *parent = nullptr);
    ~IPCLicensePlateLib() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;

    IPCLicensePlateLibTrreView *tree() const;
    int deviceId() const { return m_deviceId; }
    int currentPage() const { return m_curPage; }
    int pageCount() const { return m_pageCount; }
    unsigned total() const { return m_total; }
    bool isBusy() const { return m_busy; }
    const TelvarVehiclePlateInfoList &pageRecords() const { return m_records; }
    AddIPCLicensePlateInfo *editor() const { return m_editor; }
    ExportIPCLicensePlateInfo *exportDialog() const { return m_export; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }
    static QVector<ZNTableColumn> columns();

public Q_SLOTS:
    void on_enterPushButton_clicked();
    void on_deletePushButton_clicked();
    void slotOperatorButtonClicked(ZNOperatorType type, QString personid);
    void slotGoToPage(int pageNum, int pageSize);
    void slotConfirmToDeleteVPlate(std::list<TelvarVehiclePlateInfo> VPInfoList);
    void slotConfirmToDeleteVPlates();
    void slotTreeSelect(int LibId);
    void slotTreeSelects(int LibId);
    void slotGetVPlate(TelvarVehiclePlateInfoList &objVPlateInfo, int pageNum = 1, int pageSize = 10);
    void slotDeleteVPlate(TelvarVehiclePlateInfoList &objNewVehiclePlateInfo);
    void slotAddVPlate();
    void on_exportPushButton_clicked();
    void slot_StartExportLicensePlate(QString filepath);
    void slotUpdatetransResult(int totalTocal, int failtCount, int successCount);
    void slotExportSuccess();

Q_SIGNALS:
    // A page load ended (ok or not).
    void platesLoaded(bool ok);
    void platesDeleted(bool ok);
    // An export ended: written, or refused with the tip shown.
    void exportFinished(bool ok);

private:
    void setButtonsEnabled(bool enabled);
    void searchPage(int pageNum, int pageSize);
    void loadEnded(bool ok);
    void fetchExport(const QString &path, int device, int total, std::shared_ptr<TelvarVehiclePlateInfoList> got);
    void exportEnded(bool ok, const QString &failure);

    struct Form;
    std::unique_ptr<Form> ui;
    int m_curPage = 1;
    int m_pageCount = 1;
    unsigned m_total = 0;
    int m_listType = -1;
    int m_deviceId = 0;
    bool m_busy = false;
    int m_selectedNodeId = 1;
    TelvarVehiclePlateInfoList m_records;
    TelvarVehiclePlateInfoList m_pending;
    AddIPCLicensePlateInfo *m_editor = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    ExportIPCLicensePlateInfo *m_export = nullptr;
    DevProgressDialog *m_progress = nullptr;
    bool m_exporting = false;
};

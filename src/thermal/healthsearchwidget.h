#pragma once

// The health archive search: by name, certificate number, person group
// (with its sub-groups or not) and the time of the latest temperature; a
// paged table, a row's details in the report dialog, every match into one
// workbook.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"

#include <memory>

class HealthSearchMoreInfoDlg;
class TelvarGetHealthArchiveRequestMessage;

class HealthSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HealthSearchWidget(QWidget *parent = nullptr);
    ~HealthSearchWidget() override;

    void refreshSearch();
    HealthSearchMoreInfoDlg *moreInfoDialog() const;
    // The query of page pageNum as the conditions on screen ask it.
    TelvarGetHealthArchiveRequestMessage buildQuery(int pageNum, int pageSize) const;
    bool isExporting() const;

    void retranslateUi() override;
    void initForm() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void searchFinished(bool ok);
    // The workbook's path once written, empty when the export failed.
    void exportFinished(const QString &path);

public Q_SLOTS:
    void on_pushButtonSearch_clicked();
    void on_pushButtonExport_clicked();
    void slotOperatorButtonClicked(ZNOperatorType operatorType, QString dataId);
    void slotGoToPage(int pageNum, int pageSize);
    void slotCheckBoxShowSubOrgChanged(int state);
    void slotDataTimeChanged(QDateTime startTime, QDateTime stopTime);
    void showZNCalendarWidget(bool flag);

private:
    void updatePersonGroupCombo();
    void updatePageTool();
    void exportPage(int pageNum);
    void writeWorkbook();

    struct Private;
    std::unique_ptr<Private> d;
};

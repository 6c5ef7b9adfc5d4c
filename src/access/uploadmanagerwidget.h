#pragma once

// The upload tab of the access-control settings page: the doors of the
// access devices with what their controllers have not received, a page at
// a time under a device filter, and the upload of the checked data types
// to the checked doors, followed in the progress dialog.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QVector>

class FilterChips;
class QCheckBox;
class QLabel;
class QPushButton;
class UploadProgressDialog;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTableView;
struct ZNTableColumn;

class UploadManagerWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit UploadManagerWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    void slotGoToPage(int pageNum, int pageSize);
    UploadProgressDialog *progressDialog() const { return m_progress; }
    FilterChips *filterChips() const { return m_filter; }

Q_SIGNALS:
    // A page's answer was shown (code 0) or refused.
    void pageLoaded(int code);

private:
    QVector<ZNTableColumn> columns() const;
    void startUpload();
    void updatePageTool(int pageCount, int pageNum, int pageSize, int total);

    bool m_firstShowPending = true;
    // Answers of pages asked before the last are dropped.
    int m_pageRequest = 0;
    QPushButton *m_filterButton = nullptr;
    QLabel *m_content = nullptr;
    QCheckBox *m_permissions = nullptr;
    QCheckBox *m_passwords = nullptr;
    QCheckBox *m_times = nullptr;
    QCheckBox *m_deviceParams = nullptr;
    QPushButton *m_start = nullptr;
    ZNTableView *m_table = nullptr;
    ZNPageToolView *m_pages = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    FilterChips *m_filter = nullptr;
    UploadProgressDialog *m_progress = nullptr;
};

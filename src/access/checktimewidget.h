#pragma once

// The clock tab of the access-control settings page: the access
// controllers with their clock as last read, the server's time, the last
// correction and the daily error, a page at a time under a device filter;
// Read time reads the page again, the two set buttons start a clock task
// for the checked controllers, followed in the progress dialog.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QVector>

class FilterChips;
class QPushButton;
class UploadProgressDialog;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTableView;
struct ZNTableColumn;

class CheckTimeWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit CheckTimeWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    void slotGoToPage(int pageNum, int pageSize);
    UploadProgressDialog *progressDialog() const { return m_progress; }
    FilterChips *filterChips() const { return m_filter; }

Q_SIGNALS:
    void pageLoaded(int code);

private:
    QVector<ZNTableColumn> columns() const;
    void sendTimeTask(int mode);
    void updatePageTool(int pageCount, int pageNum, int pageSize, int total);

    bool m_firstShowPending = true;
    int m_pageRequest = 0;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_read = nullptr;
    QPushButton *m_verify = nullptr;
    QPushButton *m_adjust = nullptr;
    ZNTableView *m_table = nullptr;
    ZNPageToolView *m_pages = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    FilterChips *m_filter = nullptr;
    UploadProgressDialog *m_progress = nullptr;
};

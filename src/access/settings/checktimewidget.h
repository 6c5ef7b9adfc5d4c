#pragma once

// The clock tab of the access-control settings page: the access
// controllers with their clock as last read, the server's time, the last
// correction and the daily error, a page at a time under a device filter;
// Read time reads the page again, the two set buttons start a clock task
// for the checked controllers, followed in the progress dialog.

#include "access/settings/accesslisttab.h"

class CheckTimeWidget : public AccessListTab
{
    Q_OBJECT
public:
    explicit CheckTimeWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void slotGoToPage(int pageNum, int pageSize) override;

private:
    QVector<ZNTableColumn> columns() const;
    void sendTimeTask(int mode);

    QPushButton *m_read = nullptr;
    QPushButton *m_verify = nullptr;
    QPushButton *m_adjust = nullptr;
};

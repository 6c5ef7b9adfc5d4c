#pragma once

// The upload tab of the access-control settings page: the doors of the
// access devices with what their controllers have not received, a page at
// a time under a device filter, and the upload of the checked data types
// to the checked doors, followed in the progress dialog.

#include "access/settings/accesslisttab.h"

class QCheckBox;
class QLabel;

class UploadManagerWidget : public AccessListTab
{
    Q_OBJECT
public:
    explicit UploadManagerWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void slotGoToPage(int pageNum, int pageSize) override;

private:
    QVector<ZNTableColumn> columns() const;
    void startUpload();

    QLabel *m_content = nullptr;
    QCheckBox *m_permissions = nullptr;
    QCheckBox *m_passwords = nullptr;
    QCheckBox *m_times = nullptr;
    QCheckBox *m_deviceParams = nullptr;
    QPushButton *m_start = nullptr;
};

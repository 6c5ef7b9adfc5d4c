#pragma once

// Export choice of the device list page: the empty import template (written
// here through DevWorkbook), or the workbook of every device of the user
// (asked of the page through signalStartExportDevices).

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QScopedPointer>

namespace Ui {
class DevExportDialog;
}

class DevExportDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit DevExportDialog(QWidget *parent = nullptr);
    ~DevExportDialog() override;

    void initForm() override;
    void retranslateUi() override;

Q_SIGNALS:
    void signalStartExportDevices(QString filePath);
    void signalExportTmpSuccess();

private Q_SLOTS:
    void on_pushButtonExportDev_clicked();
    void on_pushButtonExportTemplet_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();

private:
    QScopedPointer<Ui::DevExportDialog> ui;
};

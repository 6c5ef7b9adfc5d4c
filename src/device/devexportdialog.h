#pragma once

// Export choice of the device list page: the empty import template, or the
// workbook of every device of the user.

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

    // The title row of the device workbook (eight titles), which the template
    // and the export share.
    static QStringList getTypeAndProtocolHeaders();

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

#pragma once

// Choice of the device workbook to import.

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QScopedPointer>

namespace Ui {
class DevImportDialog;
}

class DevImportDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit DevImportDialog(QWidget *parent = nullptr);
    ~DevImportDialog() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    // Empties the path field and shows the dialog.
    void openDialog();

Q_SIGNALS:
    void signalFileSelected(QString filePath);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private Q_SLOTS:
    void on_pushButtonSelectImportFile_clicked();
    void on_pushButtonConfirm_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();

private:
    QScopedPointer<Ui::DevImportDialog> ui;
};

#pragma once

// Asks whether the over-temperature statistics go out as a PDF picture or
// as a workbook.

#include "clientlib/widgets/zndialog.h"

namespace Ui {
class TempResultExportWidget;
}

class TempResultExportWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit TempResultExportWidget(QWidget *parent);
    ~TempResultExportWidget() override;

    // 0 PDF, 1 workbook.
    int getExportMode() const;
    void initForm() override;
    void retranslateUi() override;
    void shortcutClose() override { on_pushButtonCancel_clicked(); }

Q_SIGNALS:
    // Once per showing: 1 confirmed, 0 closed or cancelled (also by Escape
    // or the window manager).
    void signalConfirm(int p_nDialogCode = 1);

private Q_SLOTS:
    void on_pushButtonOK_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void answer(int code);

    Ui::TempResultExportWidget *ui;
    bool m_answered = false;
};

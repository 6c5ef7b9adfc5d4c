#pragma once

#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/zndialog.h"

namespace Ui {
class ScheduleTimeDialog;
}
class NVRScheduleTime;

// The arming-schedule dialog: one week editor between a title row and OK /
// Cancel. The owning page keeps one, loads a schedule and shows it without a
// modal loop; OK hands the edited schedule over through sig_OkClicked, every
// other way out only hides the dialog and keeps the operator's marks.
class ScheduleTimeDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit ScheduleTimeDialog(QWidget *parent = nullptr);
    ~ScheduleTimeDialog() override;

    void setScheduleTimeParam(ScheduleTimeParam param);
    // The editor's schedule; a day of more than 8 ranges is handed over too.
    ScheduleTimeParam getScheduleTimeParam();
    NVRScheduleTime *editor() const;

    void retranslateUi() override;
    void initForm() override { retranslateUi(); }
    void shortcutEnter() override { close(); }
    void shortcutClose() override { close(); }

Q_SIGNALS:
    void sig_OkClicked(ScheduleTimeParam param);

private Q_SLOTS:
    void on_pushButtonClose_clicked();
    // Closes first, so a receiver that shows a message finds the dialog gone.
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    Ui::ScheduleTimeDialog *ui;
};

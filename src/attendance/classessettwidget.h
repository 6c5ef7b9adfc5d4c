#pragma once

// The shift settings dialog behind the schedule tab's "shifts" button: the
// shift editor and the time-rule editor as two tabs, and OK, Cancel and
// Apply for the editor of the current tab. It saves nothing itself. A save
// keeps the dialog busy until the server answered; OK closes it after a
// successful save, and both OK and Apply then have the schedule tab reload.

#include "clientlib/widgets/zndialog.h"

#include <memory>

class ClassesMaintenanceWidget;
class ClassesSettTabWidget;
class ZNLoaddingWidget;

namespace Ui {
class ClassesSettWidget;
}

class ClassesSettWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit ClassesSettWidget(QWidget *parent = nullptr);
    ~ClassesSettWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    void showShiftDialog();
    ClassesMaintenanceWidget *timeRuleEditor() const;
    ClassesSettTabWidget *shiftEditor() const;
    // A save is waiting for its answer.
    bool isBusy() const { return m_saving; }

Q_SIGNALS:
    // Schedules may have changed: the schedule tab reloads its persons.
    void signalUpdateSchedule();

public Q_SLOTS:
    void on_surePushButton_clicked();
    void on_applyPushButton_clicked();
    void on_cancelPushButton_clicked();
    void on_pushButtonClose_clicked();

private:
    // Saves the current tab's item; then runs with whether it was saved.
    void saveCurrent(const std::function<void(bool saved)> &then);
    void setBusy(bool busy);

    std::unique_ptr<Ui::ClassesSettWidget> ui;
    ZNLoaddingWidget *m_busy = nullptr;
    bool m_saving = false;
};

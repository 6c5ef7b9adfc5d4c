#pragma once

// The shift editor (first tab of the shift settings dialog): the shifts the
// server keeps on the left; on the right the current shift's name, its
// cycle (a week, or 1 to 10 days) and its time rules day by day in the week
// table, placed through the time-segment picker. A new shift lives in the
// list only (its name marked "*") until saveShift; a delete is sent at once
// once confirmed. Nothing waits on the server: saveShift calls back when
// the answer is in.

#include "attendance/dayscheduletimerule.h"
#include "attendance/shiftform.h"
#include "clientlib/widgets/basewidget.h"

#include <functional>
#include <memory>

class AddScheduleTimeWidget;
class AttendanceColorLegend;
class FieldBinding;
class QListWidgetItem;
class ST_MSGAttendanceShift;
class ZNMessageDialog;

namespace Ui {
class ClassesSettTabWidget;
}

class ClassesSettTabWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ClassesSettTabWidget(QWidget *parent = nullptr);
    ~ClassesSettTabWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // Checks the name and adds or sets the current shift. False when
    // nothing was sent (the tip says why); else done runs once the server
    // answered, with true when it took the shift.
    bool saveShift(std::function<void(bool saved)> done = {});
    // A refill, a save or a delete is waiting for its answer.
    bool isBusy() const { return m_pending > 0; }

    ZNMessageDialog *messageDialog() const { return m_message; }
    AddScheduleTimeWidget *picker() const { return m_picker; }

Q_SIGNALS:
    // A shift was deleted on the server.
    void updateShift();

public Q_SLOTS:
    void slot_updateUIParam();
    void slot_clickShiftItem(QListWidgetItem *item);
    void slot_activeCircle(int index);
    void slot_activeCircleTime(int index);
    void slot_addScheduleTime(const ScheduleTimeRuleVec &rules);
    void on_addPushButton_clicked();
    void on_deletePushButton_clicked();
    void on_addTimePushButton_clicked();
    void on_deleteTimePushButton_clicked();
    void on_clearTimePushButton_clicked();
    void on_colorListDropPushButton_clicked();

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void loadShifts();
    void confirmedDelete(int shiftId);
    // The cycle and name the controls show, and a form made the shown one.
    ShiftForm formShown() const;
    void showForm(const ShiftForm &form);
    // The row holding the shift of id; -1 when none does.
    int rowOfShift(int id) const;
    void fillLengths(int unit);

    std::unique_ptr<Ui::ClassesSettTabWidget> ui;
    FieldBinding *m_binding = nullptr;
    ZNMessageDialog *m_message = nullptr;
    AddScheduleTimeWidget *m_picker = nullptr;
    std::unique_ptr<AttendanceColorLegend> m_legend;
    int m_pending = 0;
};

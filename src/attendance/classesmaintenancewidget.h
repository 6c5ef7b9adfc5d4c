#pragma once

// The time-rule editor (second tab of the shift settings dialog): the rules
// known to the client on the left, the selected one on the right in a form
// and on the work-hours timeline, whose markers edit it too. Edits stay in
// the form until saveTimeRule; a delete is sent at once. The rule's fields
// go between record and form through a binding table; what spans several
// widgets (the break, the name of the default rule, the cells edited in
// place) and the timeline's part are page code.

#include "attendance/timerulerules.h"
#include "clientlib/widgets/basewidget.h"

#include <functional>
#include <memory>

class FieldBinding;
class QListWidgetItem;
class QTime;
class TelvarAttendanceTime;

namespace Ui {
class ClassesMaintenanceWidget;
}

class ClassesMaintenanceWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ClassesMaintenanceWidget(QWidget *parent = nullptr);
    ~ClassesMaintenanceWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // Checks the form and adds or sets the current rule. False when nothing
    // was sent (the tip says why); else done runs once the server answered,
    // with true when it took the rule.
    bool saveTimeRule(std::function<void(bool saved)> done = {});
    // The form's consistency; on false error holds the message.
    bool checkTimeRule(QString &error) const;
    // Refills the list from the attendance manager's cache.
    void loadTimeRuleList();
    // The rule the form and the timeline hold now.
    ScheduleTimeRule workingRule() const { return m_working; }
    // The rules' refill, a save or a delete is waiting for its answer.
    bool isBusy() const;

Q_SIGNALS:
    // A rule was added to or removed from the list, or saved.
    void updateScheduleTime();

public Q_SLOTS:
    void slot_clickListItem(QListWidgetItem *item);
    void slot_ScheduleTimeRule(const ScheduleTimeRule &rule);
    void on_addPushButton_clicked();
    void on_deletePushButton_clicked();
    void slot_showColor(int index);
    void slot_benginRestTime(const QTime &time);
    void slot_endRestTime(const QTime &time);
    void slot_AddOrSubRestTime(bool on);
    void slot_Statistics(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    struct Cell;
    void fillChoiceLists();
    void updateDisplayLabels();
    void updateDisplayLabel(const Cell &cell);
    void updateLegendColor();
    // The working rule from the form (a window left empty keeps its value),
    // handed to the timeline.
    void formChanged();
    timerules::RuleForm form() const;
    TelvarAttendanceTime ruleOfItem(const QListWidgetItem *item) const;
    void removeCurrentItem();

    std::unique_ptr<Ui::ClassesMaintenanceWidget> ui;
    FieldBinding *m_binding = nullptr;
    std::vector<Cell> m_cells;
    ScheduleTimeRule m_working;
    bool m_breakEnabled = false;
    // Set while the page itself fills the form (a load, the timeline's
    // rule): the widgets' changes are not the operator's.
    bool m_filling = false;
    int m_pending = 0;
};

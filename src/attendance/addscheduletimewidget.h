#pragma once

// The pop-up in which the operator picks time rules for days of a shift's
// cycle. Ticking a rule unticks the ticked rules whose times meet it; OK
// hands out, for every offered day, the rules ticked for it (an empty list
// for a day not ticked). A click outside closes it without a choice.

#include "attendance/dayscheduletimerule.h"
#include "clientlib/widgets/zndialog.h"

#include <memory>

class QCheckBox;
class QListWidgetItem;

namespace Ui {
class AddScheduleTimeWidget;
}

class AddScheduleTimeWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit AddScheduleTimeWidget(QWidget *parent = nullptr);
    ~AddScheduleTimeWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // Shows the first count day boxes (7 for a week cycle, else the cycle's length).
    void setDayCount(int count);

Q_SIGNALS:
    void sendAddScheduleTime(ScheduleTimeRuleVec days);

public Q_SLOTS:
    void on_surePushButton_clicked();
    void slot_clickedListItem(QListWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshTimeRuleList();

    std::unique_ptr<Ui::AddScheduleTimeWidget> ui;
    std::vector<QCheckBox *> m_days;
};

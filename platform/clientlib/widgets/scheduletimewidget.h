#pragma once

// A week's schedule of time periods, and the popup that edits one: a row
// per period (week day, start, end), rows added and removed by the
// operator; saving emits the edited schedule.

#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/zndialog.h"


class QTableWidget;
class QPushButton;
class QLabel;


class ScheduleTimeWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit ScheduleTimeWidget(QWidget *parent = nullptr);

    void setScheduleTime(const ScheduleTimeParam &param);
    // The schedule as the rows show it now (saved or not).
    void getScheduleTime(ScheduleTimeParam &param) const;
    QTableWidget *table() const { return m_table; }
    // Appends a period row.
    void addPeriod(const ScheduleTime &period);

    void retranslateUi() override;
    void shortcutEnter() override;

Q_SIGNALS:
    void signal_SaveTime(ScheduleTimeParam param);

private:
    void save();

    QLabel *m_title = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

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

    // The window counts its days 1 Monday to 7 Sunday and ends a whole day
    // at its last second (86399). Schedules that count 0 Sunday to 6
    // Saturday and end a whole day at 86400, as the devices' "HH-MM" texts
    // do ("24-00"), go through these on their way in and out, so that
    // opening the window and saving it changes nothing.
    static ScheduleTimeParam fromSundayWeek(const ScheduleTimeParam &schedule);
    static ScheduleTimeParam toSundayWeek(const ScheduleTimeParam &shown);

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

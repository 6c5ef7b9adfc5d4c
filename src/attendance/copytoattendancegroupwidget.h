#pragma once

// Copies one group day schedule to the attendance groups the operator
// ticks: each ticked group's schedule is read, then the schedule is added to
// the groups that have none and set over the others, one request after
// another without waiting. A failed read writes nothing; failed writes keep
// the dialog open and name their groups; the update signal follows when
// any group was written.

#include "attendance/groupchoicedialog.h"
#include "dm/attendancerecords.h"

#include <QtCore/QPointer>

#include <map>

class AsyncRequestBatch;

class CopyToAttendanceGroupWidget : public GroupChoiceDialog
{
    Q_OBJECT
public:
    explicit CopyToAttendanceGroupWidget(QWidget *parent = nullptr);
    ~CopyToAttendanceGroupWidget() override;

    // Every group, unticked, at each showing.
    void doAfterWidgetShow() override;

    void setAttendanceGroupSchedule(const TelvarAttendanceGroupSchedule &schedule);
    bool isBusy() const;

Q_SIGNALS:
    // Some group's schedule was written.
    void signalUpdateSchedule();

public Q_SLOTS:
    void on_surePushButton_clicked() override;

private:
    void copyFinished();

    TelvarAttendanceGroupSchedule m_schedule;
    QPointer<AsyncRequestBatch> m_batch;
    // Of the copy on its way: the ticked groups, their schedule ids as read,
    // the groups whose write failed, how many were written, whether a read
    // failed.
    std::vector<int> m_targets;
    std::map<int, int> m_readIds;
    std::vector<int> m_failedGroups;
    int m_written = 0;
    bool m_readFailed = false;
    QString m_error;
};

#pragma once

// Copies one group day schedule to the attendance groups the operator
// ticks: each ticked group's schedule is read, then the schedule is added to
// the groups that have none and set over the others, one request after
// another without waiting. A failed read writes nothing; failed writes keep
// the dialog open and name their groups; the update signal follows when
// any group was written.

#include "clientlib/widgets/zndialog.h"
#include "dm/attendancerecords.h"

#include <QtCore/QPointer>

#include <map>

class AsyncRequestBatch;
class QCheckBox;
class QPushButton;
class QVBoxLayout;

class CopyToAttendanceGroupWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit CopyToAttendanceGroupWidget(QWidget *parent = nullptr);
    ~CopyToAttendanceGroupWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    void setAttendanceGroupSchedule(const TelvarAttendanceGroupSchedule &schedule);
    QCheckBox *allBox() const { return m_all; }
    QCheckBox *groupBox(int groupId) const;
    QPushButton *sureButton() const { return m_sure; }
    bool isBusy() const;

Q_SIGNALS:
    // Some group's schedule was written.
    void signalUpdateSchedule();

public Q_SLOTS:
    void on_allCheckBox_toggled(bool checked);
    void slot_checkBoxChecked(bool checked);
    void on_surePushButton_clicked();

private:
    void copyFinished();

    QCheckBox *m_all = nullptr;
    QVBoxLayout *m_boxes = nullptr;
    QPushButton *m_sure = nullptr;
    std::map<int, QCheckBox *> m_groupBoxes;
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

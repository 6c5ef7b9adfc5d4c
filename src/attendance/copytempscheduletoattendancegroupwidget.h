#pragma once

// Applies a person's temporary schedule to every member of the person's
// attendance group: the group offered ticked, OK asked first, then one
// request for the ticked groups, which the server takes whole or refuses
// whole. Success and failure are told on the dialog's owner; it closes only
// after a success.

#include "attendance/groupchoicedialog.h"
#include "dm/attendancerecords.h"

class QPushButton;
class ZNMessageDialog;

class CopyTempScheduleToAttendanceGroupWidget : public GroupChoiceDialog
{
    Q_OBJECT
public:
    explicit CopyTempScheduleToAttendanceGroupWidget(QWidget *parent = nullptr);
    ~CopyTempScheduleToAttendanceGroupWidget() override;

    void shortcutEnter() override;
    void shortcutClose() override;

    void setAttendanceGroupId(int groupId) { m_groupId = groupId; }
    // Keeps the schedule and offers the group, ticked.
    void setAttendanceArchiveTempSchedule(const TelvarAttendanceArchiveTempSchedule &schedule);
    ZNMessageDialog *messageDialog() const { return m_message; }

Q_SIGNALS:
    void applied();

public Q_SLOTS:
    void on_surePushButton_clicked() override;
    void on_pushButtonClose_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send(const std::vector<int> &groups);
    void tellOwner(const QString &text, int kind);

    QPushButton *m_tips = nullptr;
    QPushButton *m_close = nullptr;
    ZNMessageDialog *m_message = nullptr;
    TelvarAttendanceArchiveTempSchedule m_schedule;
    int m_groupId = telvar::kUnsetInt;
    bool m_sending = false;
};

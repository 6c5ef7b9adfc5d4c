#pragma once

// The group day schedule: one shift for an attendance group over a date
// range, with its holiday and missing-punch switches. The group's schedule
// is read when the dialog is set to a group; OK asks first, then adds it
// (the group had none) or sets it, the dialog busy until the server
// answered. OK is refused until the group's schedule has been read, so a
// set never carries another group's schedule id. Copy hands the form's
// schedule to the copy dialog for other groups.

#include "clientlib/widgets/zndialog.h"

class CopyToAttendanceGroupWidget;
class FieldBinding;
class GroupScheduleForm;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class TelvarAttendanceGroupSchedule;
class ZNLoaddingWidget;
class ZNMessageDialog;

class DailySchedulingWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit DailySchedulingWidget(QWidget *parent = nullptr);
    ~DailySchedulingWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;

    // Loads the groups and shifts, fixes the group and reads its schedule.
    void setAttendanceGroup(int groupId);
    // The schedule id last read (-99999: the group has none); whether it
    // was read for the group shown.
    int scheduleId() const { return m_scheduleId; }
    bool isScheduleLoaded() const { return m_loadedGroup != kNone; }
    ZNMessageDialog *messageDialog() const { return m_message; }
    CopyToAttendanceGroupWidget *copyDialog() const { return m_copy; }

Q_SIGNALS:
    // A schedule was added or changed on the server.
    void signalUpdateSchedule();
    // The group's schedule was read (or the read failed).
    void scheduleLoaded();

public Q_SLOTS:
    void on_surePushButton_clicked();
    void on_cancelPushButton_clicked();
    void on_pushButtonClose_clicked();
    void on_copyPushButton_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kNone = -1;
    // What the controls show, and the schedule it writes for the group shown.
    GroupScheduleForm formShown() const;
    TelvarAttendanceGroupSchedule scheduleOfForm() const;
    void save();
    void setBusy(bool busy);
    void readSchedule(int groupId);

    FieldBinding *m_binding = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_tips = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_groupLabel = nullptr;
    QComboBox *m_groups = nullptr;
    QLabel *m_shiftLabel = nullptr;
    QComboBox *m_shifts = nullptr;
    QLabel *m_startLabel = nullptr;
    QDateEdit *m_start = nullptr;
    QLabel *m_endLabel = nullptr;
    QDateEdit *m_end = nullptr;
    QCheckBox *m_freeIn = nullptr;
    QCheckBox *m_freeOut = nullptr;
    QCheckBox *m_holiday = nullptr;
    QPushButton *m_copyButton = nullptr;
    QPushButton *m_sure = nullptr;
    QPushButton *m_cancel = nullptr;
    ZNMessageDialog *m_message = nullptr;
    ZNLoaddingWidget *m_busy = nullptr;
    CopyToAttendanceGroupWidget *m_copy = nullptr;
    int m_scheduleId;
    // The group whose schedule the form holds; kNone until one was read.
    int m_loadedGroup = kNone;
    int m_groupId = kNone;
    bool m_saving = false;
};

#pragma once

// A person's schedule: the group day schedule the person works (read only)
// and the person's temporary schedules beside a month calendar showing both,
// day by day, in their rules' colours. A temporary schedule is added in the
// list only (its name marked "*") until applied; before it is applied or
// copied to the group it is tested against the person's shift and their
// other temporary schedules (attendanceTempScheduleConflict, which the
// server runs again). Nothing waits on the server.

#include "attendance/personscheduleform.h"
#include "clientlib/widgets/zndialog.h"
#include "dm/attendancerecords.h"
#include "message/attendancemessages.h"

#include <memory>

class AttendanceColorLegend;
class CalendarTableWidget;
class CopyTempScheduleToAttendanceGroupWidget;
class QListWidget;
class QListWidgetItem;
class SchedulingInfoItem;
class ZNLoaddingWidget;
class ZNMessageDialog;

class PersonScheduleWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit PersonScheduleWidget(QWidget *parent = nullptr);
    ~PersonScheduleWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void shortcutClose() override;

    // Loads one person: their group's schedule, their temporary schedules.
    void setPersonInfo(const AttendanceArchiveDetail &person);
    // The candidate may be applied: no conflict (a tip says which one), its
    // rule known.
    bool checkScheduleConflict(const TelvarAttendanceArchiveTempSchedule &candidate);

    QListWidget *normalList() const { return m_form.normal; }
    QListWidget *tempList() const { return m_form.temp; }
    CalendarTableWidget *calendar() const { return m_form.calendar; }
    ZNMessageDialog *messageDialog() const { return m_message; }
    CopyTempScheduleToAttendanceGroupWidget *copyDialog() const { return m_copy; }
    SchedulingInfoItem *rowOf(QListWidgetItem *item) const;
    // The group and temporary schedules of the person shown are on their way.
    bool isLoading() const { return m_loading > 0; }
    bool isApplying() const { return m_applying; }

Q_SIGNALS:
    // A temporary schedule was applied or deleted.
    void updatePersonSchedule();

public Q_SLOTS:
    void on_addTempSchedulePushButton_clicked();
    void on_copyPushButton_clicked();
    void on_applyPushButton_clicked();
    void on_pushButtonClose_clicked();
    void slot_deleteItem(QListWidgetItem *item);
    void slot_currentTempScheduleItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void slot_clickedNormalScheduleItem(QListWidgetItem *item);
    void slot_clickedTempScheduleItem(QListWidgetItem *item);
    void slot_changeCalendarDate(int index);
    void on_scheduleComboBox_activated(int index);
    void on_colorListDropPushButton_clicked();
    void slot_updateUIParam();

private:
    // handle run with an answer of the load of generation only, which it
    // counts off the loads pending.
    template<typename Handle>
    auto ofLoad(int generation, Handle handle);
    void loadGroupSchedule(int generation);
    void loadTempSchedules(int generation);
    void addGroupScheduleToCalendar(const TelvarAttendanceGroupSchedule &schedule);
    void addTempScheduleToCalendar(const TelvarAttendanceArchiveTempSchedule &schedule);
    void removeTempScheduleFromCalendar(const TelvarAttendanceArchiveTempSchedule &schedule);
    bool getTempScheduleFromForm(TelvarAttendanceArchiveTempSchedule &out);
    QListWidgetItem *addTempRow(const TelvarAttendanceArchiveTempSchedule &schedule, const QString &name);
    bool holdsItem(const QListWidget *list, const QListWidgetItem *item) const;
    void setEditorsEnabled(bool enabled);

    PersonScheduleForm m_form;
    ZNMessageDialog *m_message = nullptr;
    ZNLoaddingWidget *m_busy = nullptr;
    CopyTempScheduleToAttendanceGroupWidget *m_copy = nullptr;
    std::unique_ptr<AttendanceColorLegend> m_legend;
    QString m_shiftLabelKey = QStringLiteral("TK_Shifts");

    int m_groupId = telvar::kUnsetInt;
    int m_archiveId = telvar::kUnsetInt;
    int m_shiftId = telvar::kUnsetInt;
    // Answers for a person shown before are dropped.
    int m_generation = 0;
    int m_loading = 0;
    bool m_applying = false;
};

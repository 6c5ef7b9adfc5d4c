/*
 * Converts between a stored group schedule and the plain fields of the form, and binds the stored
 * day texts to date edits. The form holds neither the schedule's id nor the group's, so scheduleOf
 * must be given both again.
 */
#include "attendance/groupscheduleform.h"

#include "attendance/scheduleforms.h"
#include "clientlib/widgets/fieldbinding.h"
#include "dm/telvarregister.h"
#include "message/attendancemessages.h"

#include <QtCore/QDateTime>

TELVAR_REGISTER_RECORDS(GroupScheduleForm)

namespace groupschedule {

namespace {

constexpr int kOn = 2;
constexpr int kOff = 1;

} // namespace

GroupScheduleForm shown(const TelvarAttendanceGroupSchedule &schedule)
{
    GroupScheduleForm form;
    form.shiftId = schedule.get_attendance_class_id();
    form.start = schedule.get_start_time();
    form.end = schedule.get_end_time();
    // Only 2 reads as on. A switch with any other value shows as off, and scheduleOf then writes
    // it back as 1.
    form.freeClockIn = schedule.get_enable_no_clock_in() == kOn;
    form.freeClockOut = schedule.get_enable_no_clock_out() == kOn;
    form.holidayValid = schedule.get_enable_holiday_valid() == kOn;
    return form;
}

Problem check(const GroupScheduleForm &form)
{
    // The comparison is by day and strict, so a schedule that starts and ends on the same day
    // passes.
    return attendanceDateOf(form.end) < attendanceDateOf(form.start) ? Problem::EndBeforeStart : Problem::None;
}

const char *problemKey(Problem problem)
{
    // Null stands for no problem, so test the result before using it as a text key.
    return problem == Problem::EndBeforeStart ? "TK_StartDateGreaterThanEndDate" : nullptr;
}

TelvarAttendanceGroupSchedule scheduleOf(const GroupScheduleForm &form, int scheduleId, int groupId)
{
    TelvarAttendanceGroupSchedule schedule;
    schedule.set_id(scheduleId);
    schedule.set_attendance_group_id(groupId);
    schedule.set_attendance_class_id(form.shiftId);
    schedule.set_start_time(form.start);
    schedule.set_end_time(form.end);
    schedule.set_enable_no_clock_in(form.freeClockIn ? kOn : kOff);
    schedule.set_enable_no_clock_out(form.freeClockOut ? kOn : kOff);
    schedule.set_enable_holiday_valid(form.holidayValid ? kOn : kOff);
    return schedule;
}

FieldMap storedDayMap()
{
    return FieldMap(
            [](const QVariant &stored) {
                const QDate day = attendanceDateOf(stored.toString().toStdString());
                return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
            },
            [](const QVariant &shown) {
                // Only the date of the edit's value is used; its time of day is dropped.
                return QVariant(QString::fromStdString(scheduleforms::storedDay(shown.toDateTime().date())));
            });
}

} // namespace groupschedule

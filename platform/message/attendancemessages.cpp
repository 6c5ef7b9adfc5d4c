#include "message/attendancemessages.h"

#include "message/telvarmessageregister.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <utility>

TELVAR_REGISTER_RECORDS(ShiftDayRules, ST_MSGAttendanceShift, ST_MSGAttendanceArchive, AttendanceArchiveDetail,
                        ST_MSGArchiveTempScheduleID, ST_MSGAttendanceAppPushRules, TelvarAttendanceMail,
                        ST_MSGAttendanceMailRules, ST_MSGAttendanceMapDeviceStrategy, ST_MSGGuardianSyncState)

// More messages than one registration line takes: the schedules and push
// rules, then the configuration of groups, points, holidays and guardians.
#define KELVANE_ATTENDANCE_MESSAGES_1 \
    TelvarDelRequestMessage, \
    TelvarGetAttendanceTimeRuleRequestMessage, TelvarGetAttendanceTimeRuleResponseMessage, \
    TelvarAddAttendanceTimeRuleRequestMessage, TelvarAddAttendanceTimeRuleResponseMessage, \
    TelvarSetAttendanceTimeRuleRequestMessage, TelvarSetAttendanceTimeRuleResponseMessage, \
    TelvarDelAttendanceTimeRuleRequestMessage, TelvarDelAttendanceTimeRuleResponseMessage, \
    TelvarGetAttendanceShiftRequestMessage, TelvarGetAttendanceShiftResponseMessage, \
    TelvarGetAttendanceGroupRequestMessage, TelvarGetAttendanceGroupResponseMessage, \
    TelvarGetAttendanceHolidaysRequestMessage, TelvarGetAttendanceHolidaysResponseMessage, \
    TelvarGetAttendanceArchiveDetailRequestMessage, TelvarGetAttendanceArchiveDetailResponseMessage, \
    TelvarAddAttendanceShiftRequestMessage, TelvarAddAttendanceShiftResponseMessage, \
    TelvarSetAttendanceShiftRequestMessage, TelvarSetAttendanceShiftResponseMessage, \
    TelvarDelAttendanceShiftRequestMessage, TelvarDelAttendanceShiftResponseMessage, \
    TelvarGetAttendanceGroupScheduleRequestMessage, TelvarGetAttendanceGroupScheduleResponseMessage, \
    TelvarAddAttendanceGroupScheduleRequestMessage, TelvarAddAttendanceGroupScheduleResponseMessage, \
    TelvarSetAttendanceGroupScheduleRequestMessage, TelvarSetAttendanceGroupScheduleResponseMessage, \
    TelvarGetArchiveTempScheduleRequestMessage, TelvarGetArchiveTempScheduleResponseMessage, \
    TelvarAddArchiveTempScheduleRequestMessage, TelvarAddArchiveTempScheduleResponseMessage, \
    TelvarSetArchiveTempScheduleRequestMessage, TelvarSetArchiveTempScheduleResponseMessage, \
    TelvarDelArchiveTempScheduleRequestMessage, TelvarDelArchiveTempScheduleResponseMessage, \
    TelvarApplyTempScheduleToAttendanceGroupRequestMessage, TelvarApplyTempScheduleToAttendanceGroupResponseMessage, \
    TelvarAddAttendancePushRulesRequestMessage, TelvarAddAttendancePushRulesResponseMessage, \
    TelvarSetAttendancePushRulesRequestMessage, TelvarSetAttendancePushRulesResponseMessage, \
    TelvarGetAttendancePushRulesRequestMessage, TelvarGetAttendancePushRulesResponseMessage, \
    TelvarDelAttendancePushRulesRequestMessage, TelvarDelAttendancePushRulesResponseMessage, \
    TelvarGetAttendanceMailRulesRequestMessage, TelvarGetAttendanceMailRulesResponseMessage, \
    TelvarGetAttendanceGroupArchiveRequestMessage, TelvarGetAttendanceGroupArchiveResponseMessage, \
    TelvarAddAttendanceMailRulesRequestMessage, TelvarAddAttendanceMailRulesResponseMessage, \
    TelvarSetAttendanceMailRulesRequestMessage, TelvarSetAttendanceMailRulesResponseMessage, \
    TelvarDelAttendanceMailRulesRequestMessage, TelvarDelAttendanceMailRulesResponseMessage, \
    TelvarAttendanceChangeNotifyMessage
#define KELVANE_ATTENDANCE_MESSAGES_2 \
    TelvarAddAttendanceGroupRequestMessage, TelvarAddAttendanceGroupResponseMessage, \
    TelvarSetAttendanceGroupRequestMessage, TelvarSetAttendanceGroupResponseMessage, \
    TelvarDelAttendanceGroupRequestMessage, TelvarDelAttendanceGroupResponseMessage, \
    TelvarGetAttendanceArchiveRequestMessage, TelvarGetAttendanceArchiveResponseMessage, \
    TelvarSetAttendanceArchiveRequestMessage, TelvarSetAttendanceArchiveResponseMessage, \
    TelvarGetAttendanceMapDeviceStrategyRequestMessage, TelvarGetAttendanceMapDeviceStrategyResponseMessage, \
    TelvarAddAttendanceMapDeviceStrategyRequestMessage, TelvarAddAttendanceMapDeviceStrategyResponseMessage, \
    TelvarSetAttendanceMapDeviceStrategyRequestMessage, TelvarSetAttendanceMapDeviceStrategyResponseMessage, \
    TelvarDelAttendanceMapDeviceStrategyRequestMessage, TelvarDelAttendanceMapDeviceStrategyResponseMessage, \
    TelvarAddAttendanceHolidaysRequestMessage, TelvarAddAttendanceHolidaysResponseMessage, \
    TelvarSetAttendanceHolidaysRequestMessage, TelvarSetAttendanceHolidaysResponseMessage, \
    TelvarDelAttendanceHolidaysRequestMessage, TelvarDelAttendanceHolidaysResponseMessage, \
    TelvarSyncGuardianRequestMessage, TelvarSyncGuardianResponseMessage, \
    TelvarSyncGuardianStateNotifyMessage
// The reports.
#define KELVANE_ATTENDANCE_MESSAGES_3 \
    TelvarGetAttendanceStatisticRequestMessage, TelvarGetAttendanceStatisticResponseMessage, \
    TelvarGetAttendanceDetailRequestMessage, TelvarGetAttendanceDetailResponseMessage
// The live view.
#define KELVANE_ATTENDANCE_MESSAGES_4 \
    TelvarGetAttendanceLiveViewRequestMessage, TelvarGetAttendanceLiveViewResponseMessage, \
    TelvarGetAttendanceLivePunchesRequestMessage, TelvarGetAttendanceLivePunchesResponseMessage, \
    TelvarAttendancePunchNotifyMessage

TELVAR_REGISTER_RECORDS(AttendanceStatisticRecord, AttendanceDetailRecord)
TELVAR_REGISTER_RECORDS(KELVANE_ATTENDANCE_MESSAGES_1)
TELVAR_REGISTER_RECORDS(KELVANE_ATTENDANCE_MESSAGES_2)
TELVAR_REGISTER_RECORDS(KELVANE_ATTENDANCE_MESSAGES_3)
TELVAR_REGISTER_RECORDS(ST_MSGAttendanceLivePoint, ST_MSGAttendanceLiveGroup, ST_MSGAttendanceLivePunch)
TELVAR_REGISTER_RECORDS(KELVANE_ATTENDANCE_MESSAGES_4)

void telvarRegisterAttendanceMessages(TelvarMessageRegistry &registry)
{
    ::telvar::addMessages<KELVANE_ATTENDANCE_MESSAGES_1>(registry);
    ::telvar::addMessages<KELVANE_ATTENDANCE_MESSAGES_2>(registry);
    ::telvar::addMessages<KELVANE_ATTENDANCE_MESSAGES_3>(registry);
    ::telvar::addMessages<KELVANE_ATTENDANCE_MESSAGES_4>(registry);
}

QDate attendanceDateOf(const std::string &text)
{
    // Read digit by digit: a local date-time parse asks the time-zone rules
    // each time, and an apply to thousands of persons parses two dates each.
    // A date is a date, whatever the clock does that night.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':'
        || text[16] != ':')
        return QDate();
    const auto number = [&text](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return QDate();
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    if (year < 1 || month < 0 || day < 0)
        return QDate();
    return QDate(year, month, day); // invalid for 30 February and the like
}

int attendanceCycleDay(int unit, int length, const QDate &first, const QDate &date)
{
    if (!first.isValid() || !date.isValid() || date < first)
        return 0;
    if (unit == 1)
        return date.dayOfWeek();
    if (unit != 2 || length < 1)
        return 0;
    return int(first.daysTo(date) % length) + 1;
}

int attendanceCycleDay(const TelvarAttendanceClass &head, const QDate &first, const QDate &date)
{
    return attendanceCycleDay(head.get_cycle_time_unit(), head.get_cycle_time_value(), first, date);
}

namespace {

using Span = std::pair<int, int>;

std::vector<Span> spansOf(int start, int end)
{
    if (end < start)
        return {{start, 1440}, {0, end}};
    return {{start, end}};
}

bool spansOverlap(const std::vector<Span> &a, const std::vector<Span> &b)
{
    for (const Span &x : a) {
        for (const Span &y : b) {
            if (std::min(x.second, y.second) - std::max(x.first, y.first) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

bool attendanceWindowOverlaps(int start, int end, const TelvarAttendanceTime &rule)
{
    const int in = rule.get_clock_in_time();
    const int out = rule.get_clock_out_time();
    // A rule within one day keeps its window whole, even past 24:00.
    const std::vector<Span> window = out < in ? std::vector<Span>{{in, 1440}, {0, out + rule.get_clock_out_time_max()}}
                                              : std::vector<Span>{{in, out + rule.get_clock_out_time_max()}};
    return spansOverlap(spansOf(start, end), window);
}

namespace {

bool anyOverlaps(int start, int end, const std::vector<int> &ids, const AttendancePersonSchedules &schedules)
{
    for (const int id : ids) {
        TelvarAttendanceTime rule;
        if (schedules.rule && schedules.rule(id, rule) && attendanceWindowOverlaps(start, end, rule))
            return true;
    }
    return false;
}

bool shiftConflicts(const TelvarAttendanceTime &candidate, const QDate &from, const QDate &to,
                    const AttendancePersonSchedules &schedules)
{
    if (!schedules.group || !schedules.shift)
        return false;
    const QDate first = attendanceDateOf(schedules.group->get_start_time());
    const QDate last = attendanceDateOf(schedules.group->get_end_time());
    const QDate begin = std::max(from, first);
    const QDate end = std::min(to, last);
    if (!first.isValid() || !last.isValid() || begin > end)
        return false;
    const TelvarAttendanceClass &head = schedules.shift->get_attendance_class();
    const int length = head.get_cycle_time_unit() == 1 ? 7 : head.get_cycle_time_value();
    if (length < 1)
        return false;
    const int start = candidate.get_clock_in_time();
    const int stop = candidate.get_clock_out_time() + candidate.get_clock_out_time_max();
    // The cycle repeats: its first length days hold every cycle day the
    // common days hold.
    const qint64 days = std::min<qint64>(begin.daysTo(end) + 1, length);
    for (qint64 k = 0; k < days; ++k) {
        const int day = attendanceCycleDay(head, first, begin.addDays(k));
        for (const ShiftDayRules &plan : schedules.shift->get_day_time_rules()) {
            if (plan.get_day() == day && anyOverlaps(start, stop, plan.get_time_rule_ids(), schedules))
                return true;
        }
    }
    return false;
}

} // namespace

AttendanceConflict attendanceTempScheduleConflict(const TelvarAttendanceArchiveTempSchedule &candidate,
                                                  const AttendancePersonSchedules &schedules)
{
    TelvarAttendanceTime rule;
    if (!schedules.rule || !schedules.rule(candidate.get_attendance_time_id(), rule))
        return AttendanceConflict::UnknownRule;
    const QDate from = attendanceDateOf(candidate.get_start_time());
    const QDate to = attendanceDateOf(candidate.get_end_time());
    if (!from.isValid() || !to.isValid() || to < from)
        return AttendanceConflict::None;
    if (shiftConflicts(rule, from, to, schedules))
        return AttendanceConflict::Shift;
    for (const TelvarAttendanceArchiveTempSchedule &other : schedules.others) {
        const QDate otherFrom = attendanceDateOf(other.get_start_time());
        const QDate otherTo = attendanceDateOf(other.get_end_time());
        if (!otherFrom.isValid() || !otherTo.isValid() || std::min(to, otherTo) < std::max(from, otherFrom))
            continue;
        if (anyOverlaps(rule.get_clock_in_time(), rule.get_clock_out_time(), {other.get_attendance_time_id()},
                        schedules))
            return AttendanceConflict::Temporary;
    }
    return AttendanceConflict::None;
}

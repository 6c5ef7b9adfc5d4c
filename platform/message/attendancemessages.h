#pragma once

// Attendance: time rules, shifts, groups, holidays and the persons of a
// group with the schedule in force today. The server takes the user from the
// session; a request's user id is not consulted. An add answers the new id;
// a refused set of a rule that would collide with another rule of a shift day
// answers -6216, a refused delete of a rule still in use -3981.

#include "dm/attendancerecords.h"
#include "dm/telvarenums.h"
#include "message/telvarmessage.h"

#include <QtCore/QDate>
#include <QtCore/QMetaType>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The time rules of one day of a shift's cycle (day 1 to 7 of a week cycle,
// Monday first; 1 to the cycle length of a day cycle), in the order placed.
class ShiftDayRules : public TelvarData
{
    TELVAR_RECORD(ShiftDayRules, TelvarData)
    TELVAR_FIELD(int, day, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, time_rule_ids)
};

// A shift with its day plan.
class ST_MSGAttendanceShift : public TelvarData
{
    TELVAR_RECORD(ST_MSGAttendanceShift, TelvarData)
    TELVAR_FIELD(TelvarAttendanceClass, attendance_class)
    TELVAR_FIELD(std::vector<ShiftDayRules>, day_time_rules)
};
Q_DECLARE_METATYPE(ST_MSGAttendanceShift)

// A person of an attendance group: gender 1 male, any other female.
class ST_MSGAttendanceArchive : public TelvarData
{
    TELVAR_RECORD(ST_MSGAttendanceArchive, TelvarData)
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, archive_name)
    TELVAR_FIELD(int, archive_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, gender, 1)
    TELVAR_FIELD(std::string, id_card)
};

// A person of an attendance group with the schedule in force today:
// schedule_type 2 a temporary schedule, 1 the group's shift; the working
// period's minutes after midnight, -99999 when nothing is in force.
class AttendanceArchiveDetail : public TelvarData
{
    TELVAR_RECORD(AttendanceArchiveDetail, TelvarData)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attendance_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, archive_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attendance_class_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, schedule_type, 1)
    TELVAR_FIELD(int, start_minute, telvar::kUnsetInt)
    TELVAR_FIELD(int, end_minute, telvar::kUnsetInt)
};
Q_DECLARE_METATYPE(AttendanceArchiveDetail)

// One temporary schedule of one person, named for a delete.
class ST_MSGArchiveTempScheduleID : public TelvarData
{
    TELVAR_RECORD(ST_MSGArchiveTempScheduleID, TelvarData)
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, schedule_id, telvar::kUnsetInt)
};

// An app push rule: the events (2 pushed, 1 not) of the linked groups
// (association_type 1) or persons (2) pushed to one user's app; enable 2 in
// use, 1 not.
class ST_MSGAttendanceAppPushRules : public TelvarData
{
    TELVAR_RECORD(ST_MSGAttendanceAppPushRules, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, push_method, 1)
    TELVAR_FIELD(int, association_type, 1)
    TELVAR_FIELD(int, enable, 2)
    TELVAR_FIELD(int, late, 1)
    TELVAR_FIELD(int, leave_early, 1)
    TELVAR_FIELD(int, no_clock_in, 1)
    TELVAR_FIELD(int, no_clock_out, 1)
    TELVAR_FIELD(int, normal_clock_in, 1)
    TELVAR_FIELD(int, normal_clock_out, 1)
    TELVAR_FIELD(std::vector<int>, user_id_list)
    TELVAR_FIELD(std::vector<int>, source_id_list)
};
Q_DECLARE_METATYPE(ST_MSGAttendanceAppPushRules)

// A mail push rule: as an app push rule, sent through one mail strategy.
class TelvarAttendanceMail : public TelvarData
{
    TELVAR_RECORD(TelvarAttendanceMail, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, enable, 2)
    TELVAR_FIELD(int, association_type, 1)
    TELVAR_FIELD(int, mail_strategy_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, send_mail_method, 1)
    TELVAR_FIELD(int, late, 1)
    TELVAR_FIELD(int, leave_early, 1)
    TELVAR_FIELD(int, no_clock_in, 1)
    TELVAR_FIELD(int, no_clock_out, 1)
    TELVAR_FIELD(int, normal_clock_in, 1)
    TELVAR_FIELD(int, normal_clock_out, 1)
};

// A mail push rule with its sources: group ids (association_type 1) or
// person ids (2).
class ST_MSGAttendanceMailRules : public TelvarData
{
    TELVAR_RECORD(ST_MSGAttendanceMailRules, TelvarData)
    TELVAR_FIELD(TelvarAttendanceMail, objTelvarAttendanceMail)
    TELVAR_FIELD(std::vector<int>, sourceIDList)
};
Q_DECLARE_METATYPE(ST_MSGAttendanceMailRules)

// A delete of records named by id.
class TelvarDelRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)

public:
    void addID(int id) { list_id.push_back(id); }
    void setListID(const std::vector<int> &ids) { list_id = ids; }
};

// ---- time rules ----

class TelvarGetAttendanceTimeRuleRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceTimeRuleRequestMessage, TelvarRequestMessage)
};

class TelvarGetAttendanceTimeRuleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceTimeRuleResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarAttendanceTime>, time_rules)
};

class TelvarAddAttendanceTimeRuleRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceTimeRuleRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarAttendanceTime, time_rule)

public:
    void setAttendanceTimeInfo(const TelvarAttendanceTime &rule) { time_rule = rule; }
};

class TelvarAddAttendanceTimeRuleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceTimeRuleResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// A set is filled as its add.
class TelvarSetAttendanceTimeRuleRequestMessage : public TelvarAddAttendanceTimeRuleRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceTimeRuleRequestMessage, TelvarAddAttendanceTimeRuleRequestMessage)
};

class TelvarSetAttendanceTimeRuleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceTimeRuleResponseMessage, TelvarResponseMessage)
};

class TelvarDelAttendanceTimeRuleRequestMessage : public TelvarDelRequestMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceTimeRuleRequestMessage, TelvarDelRequestMessage)
};

class TelvarDelAttendanceTimeRuleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceTimeRuleResponseMessage, TelvarResponseMessage)
};

// ---- shifts, groups, holidays ----

// Every shift, or the one of shift_id.
class TelvarGetAttendanceShiftRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceShiftRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, shift_id, telvar::kUnsetInt)
};

class TelvarGetAttendanceShiftResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceShiftResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGAttendanceShift>, shifts)
};

class TelvarGetAttendanceGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceGroupRequestMessage, TelvarRequestMessage)
};

class TelvarGetAttendanceGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceGroupResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarAttendanceGroup>, groups)
};

class TelvarGetAttendanceHolidaysRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceHolidaysRequestMessage, TelvarRequestMessage)
};

class TelvarGetAttendanceHolidaysResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceHolidaysResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarAttendanceHoliday>, holidays)
};

// ---- persons of a group ----

// One page (from 1, at most 500 persons) of a group's persons that the
// session sees, in person id order.
class TelvarGetAttendanceArchiveDetailRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceArchiveDetailRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, attendance_group_id, telvar::kUnsetInt)
};

class TelvarGetAttendanceArchiveDetailResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceArchiveDetailResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<AttendanceArchiveDetail>, archives)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, total_count, 0)
};

// ---- shifts ----

class TelvarAddAttendanceShiftRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceShiftRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGAttendanceShift, shift)

public:
    void setAttendanceShift(const ST_MSGAttendanceShift &value) { shift = value; }
};

class TelvarAddAttendanceShiftResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceShiftResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarSetAttendanceShiftRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceShiftRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGAttendanceShift, shift)

public:
    void addAttendanceShift(const ST_MSGAttendanceShift &value) { shift = value; }
};

class TelvarSetAttendanceShiftResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceShiftResponseMessage, TelvarResponseMessage)
};

class TelvarDelAttendanceShiftRequestMessage : public TelvarDelRequestMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceShiftRequestMessage, TelvarDelRequestMessage)
};

class TelvarDelAttendanceShiftResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceShiftResponseMessage, TelvarResponseMessage)
};

// ---- group schedules ----

class TelvarGetAttendanceGroupScheduleRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceGroupScheduleRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, attendance_group_id, telvar::kUnsetInt)
};

class TelvarGetAttendanceGroupScheduleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceGroupScheduleResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarAttendanceGroupSchedule>, group_schedules)
};

class TelvarAddAttendanceGroupScheduleRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceGroupScheduleRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarAttendanceGroupSchedule, group_schedule)

public:
    void setAttendanceGroupSchedule(const TelvarAttendanceGroupSchedule &value) { group_schedule = value; }
};

class TelvarAddAttendanceGroupScheduleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceGroupScheduleResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarSetAttendanceGroupScheduleRequestMessage : public TelvarAddAttendanceGroupScheduleRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceGroupScheduleRequestMessage, TelvarAddAttendanceGroupScheduleRequestMessage)
};

class TelvarSetAttendanceGroupScheduleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceGroupScheduleResponseMessage, TelvarResponseMessage)
};

// ---- temporary schedules ----

class TelvarGetArchiveTempScheduleRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveTempScheduleRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)
};

class TelvarGetArchiveTempScheduleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveTempScheduleResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarAttendanceArchiveTempSchedule>, temp_schedules)
};

class TelvarAddArchiveTempScheduleRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveTempScheduleRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarAttendanceArchiveTempSchedule, temp_schedule)

public:
    void setAttendanceArchiveTempSchedule(const TelvarAttendanceArchiveTempSchedule &value) { temp_schedule = value; }
};

class TelvarAddArchiveTempScheduleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddArchiveTempScheduleResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarSetArchiveTempScheduleRequestMessage : public TelvarAddArchiveTempScheduleRequestMessage
{
    TELVAR_MESSAGE(TelvarSetArchiveTempScheduleRequestMessage, TelvarAddArchiveTempScheduleRequestMessage)
};

class TelvarSetArchiveTempScheduleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetArchiveTempScheduleResponseMessage, TelvarResponseMessage)
};

class TelvarDelArchiveTempScheduleRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelArchiveTempScheduleRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<ST_MSGArchiveTempScheduleID>, temp_schedules)

public:
    // Pairs of a person's id and the id of one of their temporary schedules.
    void setArchiveTempScheduleList(const std::vector<std::pair<int, int>> &pairs)
    {
        temp_schedules.clear();
        for (const auto &p : pairs) {
            ST_MSGArchiveTempScheduleID id;
            id.archive_id = p.first;
            id.schedule_id = p.second;
            temp_schedules.push_back(id);
        }
    }
};

class TelvarDelArchiveTempScheduleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelArchiveTempScheduleResponseMessage, TelvarResponseMessage)
};

// The temporary schedule given to every person of the groups.
class TelvarApplyTempScheduleToAttendanceGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarApplyTempScheduleToAttendanceGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, attendance_group_ids)
    TELVAR_FIELD(TelvarAttendanceArchiveTempSchedule, temp_schedule)

public:
    void setAttendanceGroupIDList(const std::vector<int> &ids) { attendance_group_ids = ids; }
    void setAttendanceArchiveTempSchedule(const TelvarAttendanceArchiveTempSchedule &value) { temp_schedule = value; }
};

class TelvarApplyTempScheduleToAttendanceGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarApplyTempScheduleToAttendanceGroupResponseMessage, TelvarResponseMessage)
};

// ---- push rules ----

class TelvarAddAttendancePushRulesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddAttendancePushRulesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGAttendanceAppPushRules, push_rules)

public:
    void setAttendanceAppPushRules(const ST_MSGAttendanceAppPushRules &value) { push_rules = value; }
};

class TelvarAddAttendancePushRulesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAttendancePushRulesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarSetAttendancePushRulesRequestMessage : public TelvarAddAttendancePushRulesRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAttendancePushRulesRequestMessage, TelvarAddAttendancePushRulesRequestMessage)
};

class TelvarSetAttendancePushRulesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAttendancePushRulesResponseMessage, TelvarResponseMessage)
};

// One page (from 1, at most 500) of the session's app push rules, in id
// order.
class TelvarGetAttendancePushRulesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendancePushRulesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
};

class TelvarGetAttendancePushRulesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendancePushRulesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGAttendanceAppPushRules>, push_rules)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, total_count, 0)
};

class TelvarDelAttendancePushRulesRequestMessage : public TelvarDelRequestMessage
{
    TELVAR_MESSAGE(TelvarDelAttendancePushRulesRequestMessage, TelvarDelRequestMessage)
};

class TelvarDelAttendancePushRulesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAttendancePushRulesResponseMessage, TelvarResponseMessage)
};

// One page (from 1, at most 500) of the session's mail push rules of one
// send method (1 the person push setting, 2 the rule list), in id order.
// user_id is the caller's own; the server takes the session's.
class TelvarGetAttendanceMailRulesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceMailRulesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, send_mail_method, 2)
};

class TelvarGetAttendanceMailRulesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceMailRulesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGAttendanceMailRules>, mail_rules)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, total_count, 0)
};

class TelvarAddAttendanceMailRulesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceMailRulesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarAttendanceMail, mail)
    TELVAR_FIELD(std::vector<int>, source_id_list)

public:
    void setobjTelvarAttendanceMail(const TelvarAttendanceMail &value) { mail = value; }
    void setSourceIDList(const std::vector<int> &ids) { source_id_list = ids; }
};

// The stored rule's id.
class TelvarAddAttendanceMailRulesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceMailRulesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// A set of a rule of id -99999 stores a new one; either way the answer
// carries the stored rule's id.
class TelvarSetAttendanceMailRulesRequestMessage : public TelvarAddAttendanceMailRulesRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceMailRulesRequestMessage, TelvarAddAttendanceMailRulesRequestMessage)
};

class TelvarSetAttendanceMailRulesResponseMessage : public TelvarAddAttendanceMailRulesResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceMailRulesResponseMessage, TelvarAddAttendanceMailRulesResponseMessage)
};

class TelvarDelAttendanceMailRulesRequestMessage : public TelvarDelRequestMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceMailRulesRequestMessage, TelvarDelRequestMessage)
};

class TelvarDelAttendanceMailRulesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceMailRulesResponseMessage, TelvarResponseMessage)
};

// ---- the persons of a group ----

// One page (from 1, at most 1000) of a group's persons that the session
// sees, in person id order, with their names.
class TelvarGetAttendanceGroupArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceGroupArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, attendance_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 1000)
};

class TelvarGetAttendanceGroupArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceGroupArchiveResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGAttendanceArchive>, archives)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 1000)
    TELVAR_FIELD(int, total_count, 0)
};

// ---- notices ----

// Attendance data changed: kind 1 groups, 2 the persons of groups, 3 time
// rules, 4 shifts; operator_type what was done.
class TelvarAttendanceChangeNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarAttendanceChangeNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, kind, 0)
    TELVAR_FIELD(TelvarOperatorType, operator_type, TelvarOperatorModify)
};

// ---- schedules ----

// The date of a record's "yyyy-MM-dd hh:mm:ss" text; invalid for any other
// text.
QDate attendanceDateOf(const std::string &text);

// The day of a shift's cycle that date is, for a schedule whose first day is
// first: the weekday of a week cycle (unit 1), Monday 1 to Sunday 7; of a
// day cycle (unit 2) ((days from first to date) mod length) + 1, so that the
// first day is day 1. 0 for none: another unit, a length below 1, a date
// before first or an invalid date. The calendar, the conflict test and the
// server count alike through it.
int attendanceCycleDay(int unit, int length, const QDate &first, const QDate &date);
int attendanceCycleDay(const TelvarAttendanceClass &head, const QDate &first, const QDate &date);

// Whether the minutes from start to end (end below start: over midnight)
// overlap the window of rule: clock-in to clock-out plus its clock-out
// allowance, split at midnight for a rule over it. Windows that only touch
// do not overlap.
bool attendanceWindowOverlaps(int start, int end, const TelvarAttendanceTime &rule);

// What a person's temporary schedule is tested against before it is stored.
struct AttendancePersonSchedules
{
    // The person's group schedule and its shift; null: none.
    const TelvarAttendanceGroupSchedule *group = nullptr;
    const ST_MSGAttendanceShift *shift = nullptr;
    // The person's other temporary schedules (not the candidate itself).
    std::vector<TelvarAttendanceArchiveTempSchedule> others;
    // The time rule of an id; false when there is none.
    std::function<bool(int id, TelvarAttendanceTime &rule)> rule;
};

enum class AttendanceConflict {
    None,
    // The candidate's time rule is unknown.
    UnknownRule,
    // On a day of the group schedule a rule of the shift's cycle day
    // overlaps the candidate's rule (its window with its allowance).
    Shift,
    // On a common day another temporary schedule's rule overlaps the
    // candidate's working period (without its allowance).
    Temporary,
};

AttendanceConflict attendanceTempScheduleConflict(const TelvarAttendanceArchiveTempSchedule &candidate,
                                                  const AttendancePersonSchedules &schedules);

// ---- reports ----

// One person's figures over a range: days that should be worked, days with
// a punch, days absent, late, left early, and both.
class AttendanceStatisticRecord : public TelvarData
{
    TELVAR_RECORD(AttendanceStatisticRecord, TelvarData)
    TELVAR_FIELD(std::string, person_no)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::string, department)
    TELVAR_FIELD(int, should, 0)
    TELVAR_FIELD(int, real, 0)
    TELVAR_FIELD(int, absenteeism, 0)
    TELVAR_FIELD(int, late, 0)
    TELVAR_FIELD(int, leave_early, 0)
    TELVAR_FIELD(int, late_and_leave_early, 0)
};
Q_DECLARE_METATYPE(AttendanceStatisticRecord)

// One person's day. Clock times are minutes after midnight, 0 for none;
// status 1 normal, 2 absent, 3 late, 4 left early, 5 late and left early,
// 6 absent and late, 7 absent and left early, 8 without clock-in, 9
// without clock-out, -99999 none (a rest day, a day not over yet); the
// temperature in degrees, -99999 unmeasured; working time in minutes, -1
// for none.
class AttendanceDetailRecord : public TelvarData
{
    TELVAR_RECORD(AttendanceDetailRecord, TelvarData)
    TELVAR_FIELD(int, person_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, person_no)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::string, attendance_group)
    TELVAR_FIELD(std::string, attendance_date)
    TELVAR_FIELD(int, first_clock_time, 0)
    TELVAR_FIELD(int, last_clock_time, 0)
    TELVAR_FIELD(int, status, telvar::kUnsetInt)
    TELVAR_FIELD(int, archive_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, work_on_time)
    TELVAR_FIELD(std::string, work_off_time)
    TELVAR_FIELD(double, body_temperature, -99999.0)
    TELVAR_FIELD(int, working_time, -1)
};
Q_DECLARE_METATYPE(AttendanceDetailRecord)

// The statistics of the persons of whole groups and of single persons the
// session sees, one page (from 1, at most 1000 rows) in the order group,
// person number, id. Days "yyyy-MM-dd", at most 366 of them; unknown ids are
// dropped. user_id and reserved are not consulted.
class TelvarGetAttendanceStatisticRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceStatisticRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, group_id_list)
    TELVAR_FIELD(std::vector<int>, person_id_list)
    TELVAR_FIELD(std::string, begin_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)
    TELVAR_FIELD(int, reserved, telvar::kUnsetInt)
};

class TelvarGetAttendanceStatisticResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceStatisticResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<AttendanceStatisticRecord>, records)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 20)
    TELVAR_FIELD(int, total_count, 0)
};

// The days of the same persons, a row per person and day, person after
// person in the statistics' order and each person's days in date order.
class TelvarGetAttendanceDetailRequestMessage : public TelvarGetAttendanceStatisticRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceDetailRequestMessage, TelvarGetAttendanceStatisticRequestMessage)
};

class TelvarGetAttendanceDetailResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceDetailResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<AttendanceDetailRecord>, records)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 20)
    TELVAR_FIELD(int, total_count, 0)
};

// ---- groups and their members ----

// A group's name: 1 to 20 characters, none special; the answer carries the
// new group's id.
class TelvarAddAttendanceGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, name)

public:
    void setName(const std::string &value) { name = value; }
};

class TelvarAddAttendanceGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceGroupResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarSetAttendanceGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarAttendanceGroup, group)

public:
    void setAttendanceGroup(const TelvarAttendanceGroup &value) { group = value; }
};

class TelvarSetAttendanceGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceGroupResponseMessage, TelvarResponseMessage)
};

// A deleted group takes its memberships, its schedule and its place in the
// attendance points and push rules with it.
class TelvarDelAttendanceGroupRequestMessage : public TelvarDelRequestMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceGroupRequestMessage, TelvarDelRequestMessage)
};

class TelvarDelAttendanceGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceGroupResponseMessage, TelvarResponseMessage)
};

// One page (from 1, at most 500) of a group's persons that the session
// sees, with library, gender and ID card, in person id order.
class TelvarGetAttendanceArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attendance_group_id, telvar::kUnsetInt)
};

class TelvarGetAttendanceArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceArchiveResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGAttendanceArchive>, archives)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, total_count, 0)
};

// The complete member list of a group: who is not listed leaves it. A
// person of another group, or one the session does not see, refuses the
// whole list. Members of libraries the session does not see stay.
class TelvarSetAttendanceArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attendance_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, archive_list)

public:
    void setArchiveList(const std::vector<int> &ids) { archive_list = ids; }
};

class TelvarSetAttendanceArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceArchiveResponseMessage, TelvarResponseMessage)
};

// ---- attendance points ----

// A camera channel that records attendance for groups: enable_state 2 on,
// 1 off. One point a channel; the channel's uid is its key.
class ST_MSGAttendanceMapDeviceStrategy : public TelvarData
{
    TELVAR_RECORD(ST_MSGAttendanceMapDeviceStrategy, TelvarData)
    TELVAR_FIELD(std::string, dev_chn_uid)
    TELVAR_FIELD(int, enable_state, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<int>, attendance_group_ids)
};
Q_DECLARE_METATYPE(ST_MSGAttendanceMapDeviceStrategy)

// The points on channels the session sees, in channel uid order.
class TelvarGetAttendanceMapDeviceStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceMapDeviceStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarGetAttendanceMapDeviceStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceMapDeviceStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGAttendanceMapDeviceStrategy>, strategies)
};

class TelvarAddAttendanceMapDeviceStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceMapDeviceStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGAttendanceMapDeviceStrategy, strategy)

public:
    void setAttendanceMapDeviceStrategy(const ST_MSGAttendanceMapDeviceStrategy &value) { strategy = value; }
};

class TelvarAddAttendanceMapDeviceStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceMapDeviceStrategyResponseMessage, TelvarResponseMessage)
};

// A set is filled as its add; the channel names the point changed.
class TelvarSetAttendanceMapDeviceStrategyRequestMessage : public TelvarAddAttendanceMapDeviceStrategyRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceMapDeviceStrategyRequestMessage, TelvarAddAttendanceMapDeviceStrategyRequestMessage)
};

class TelvarSetAttendanceMapDeviceStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceMapDeviceStrategyResponseMessage, TelvarResponseMessage)
};

class TelvarDelAttendanceMapDeviceStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceMapDeviceStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<std::string>, dev_chn_uids)

public:
    void addDevChnUID(const std::string &uid) { dev_chn_uids.push_back(uid); }
};

class TelvarDelAttendanceMapDeviceStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceMapDeviceStrategyResponseMessage, TelvarResponseMessage)
};

// ---- holidays ----

// A holiday's name as a group's; start and end "yyyy-MM-dd hh:mm:ss", the
// end not before the start. The answer carries the new holiday's id.
class TelvarAddAttendanceHolidaysRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceHolidaysRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarAttendanceHoliday, holiday)

public:
    void setAttendanceHoliday(const TelvarAttendanceHoliday &value) { holiday = value; }
};

class TelvarAddAttendanceHolidaysResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAttendanceHolidaysResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarSetAttendanceHolidaysRequestMessage : public TelvarAddAttendanceHolidaysRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceHolidaysRequestMessage, TelvarAddAttendanceHolidaysRequestMessage)
};

class TelvarSetAttendanceHolidaysResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAttendanceHolidaysResponseMessage, TelvarResponseMessage)
};

class TelvarDelAttendanceHolidaysRequestMessage : public TelvarDelRequestMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceHolidaysRequestMessage, TelvarDelRequestMessage)
};

class TelvarDelAttendanceHolidaysResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAttendanceHolidaysResponseMessage, TelvarResponseMessage)
};

// ---- guardian synchronisation ----

// Gives each person of a face library who has a guardian account an app
// push rule of the account's user. The answer counts those persons; their
// states follow as notices, the last one marked.
class TelvarSyncGuardianRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSyncGuardianRequestMessage, TelvarRequestMessage)
};

class TelvarSyncGuardianResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSyncGuardianResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, guardian_count, 0)
};

// One person's outcome: state 0 synchronised, 1 the user already has a
// rule of other switches on the person or the group, 2 the account names
// no user, 3 the person is in no attendance group.
class ST_MSGGuardianSyncState : public TelvarData
{
    TELVAR_RECORD(ST_MSGGuardianSyncState, TelvarData)
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, archive_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, guardian)
    TELVAR_FIELD(int, state, telvar::kUnsetInt)
};
using ST_MSGGuardianSyncStateList = std::vector<ST_MSGGuardianSyncState>;
Q_DECLARE_METATYPE(ST_MSGGuardianSyncStateList)

class TelvarSyncGuardianStateNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarSyncGuardianStateNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(std::vector<ST_MSGGuardianSyncState>, states)
    TELVAR_FIELD(bool, end_flag, false)
};

// ---- the live view (page 39) ----

// An attendance point as the live view lists it: its channel and the
// channel's name, on (2) or off (1), the groups it serves and their names
// (in the same order).
class ST_MSGAttendanceLivePoint : public TelvarData
{
    TELVAR_RECORD(ST_MSGAttendanceLivePoint, TelvarData)
    TELVAR_FIELD(std::string, dev_chn_uid)
    TELVAR_FIELD(std::string, channel_name)
    TELVAR_FIELD(int, enable_state, 1)
    TELVAR_FIELD(std::vector<int>, attendance_group_ids)
    TELVAR_FIELD(std::vector<std::string>, attendance_group_names)
};

// A group's day: its persons the session sees who are scheduled that day,
// and how many of them punched at a point serving the group.
class ST_MSGAttendanceLiveGroup : public TelvarData
{
    TELVAR_RECORD(ST_MSGAttendanceLiveGroup, TelvarData)
    TELVAR_FIELD(int, attendance_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, attendance_group_name)
    TELVAR_FIELD(int, scheduled, 0)
    TELVAR_FIELD(int, punched, 0)
};

// A punch at a point: when, who, at which point, and what it makes of the
// person's day so far: standing 1 on time (or a clock-out after the early
// tolerance), 3 late beyond the delay, 4 leaving early, -99999 outside
// every window of the day's rules; temperature in degrees, -99999 when not
// measured. id is unique within its source: source 1 the area's punches,
// 2 a face recognised at the point.
class ST_MSGAttendanceLivePunch : public TelvarData
{
    TELVAR_RECORD(ST_MSGAttendanceLivePunch, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, source, 1)
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(int, person_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, person_name)
    TELVAR_FIELD(int, attendance_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, attendance_group_name)
    TELVAR_FIELD(std::string, dev_chn_uid)
    TELVAR_FIELD(std::string, point_name)
    TELVAR_FIELD(int, standing, -99999)
    TELVAR_FIELD(double, temperature, -99999.0)
};
Q_DECLARE_METATYPE(ST_MSGAttendanceLivePunch)

// The points on the channels the session sees and the day's figures of the
// groups they serve; day "yyyy-MM-dd".
class TelvarGetAttendanceLiveViewRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceLiveViewRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, day)
};

class TelvarGetAttendanceLiveViewResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceLiveViewResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGAttendanceLivePoint>, points)
    TELVAR_FIELD(std::vector<ST_MSGAttendanceLiveGroup>, groups)
};

// One page (from 1, at most 100 rows, the first 1000 rows of the day) of
// the day's punches at the points the session sees, of persons it sees,
// newest first.
class TelvarGetAttendanceLivePunchesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceLivePunchesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, day)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 100)
};

class TelvarGetAttendanceLivePunchesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceLivePunchesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGAttendanceLivePunch>, punches)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 100)
    TELVAR_FIELD(int, total_count, 0)
};

// A punch just taken in, to the sessions whose user sees the point's
// channel and the person and may open the live view.
class TelvarAttendancePunchNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarAttendancePunchNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(ST_MSGAttendanceLivePunch, punch)
};


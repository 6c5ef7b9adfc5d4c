#pragma once

// Attendance: time rules, shifts, groups, holidays and the persons of a
// group with the schedule in force today. The server takes the user from the
// session; a request's user id is not consulted. An add answers the new id;
// a refused set of a rule that would collide with another rule of a shift day
// answers -6216, a refused delete of a rule still in use -3981.

#include "dm/attendancerecords.h"
#include "dm/telvarenums.h"
#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

#include <string>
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

class ST_MSGAttendanceArchive : public TelvarData
{
    TELVAR_RECORD(ST_MSGAttendanceArchive, TelvarData)
    TELVAR_FIELD(int, archive_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, archive_name)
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

// ---- notices ----

// Attendance data changed: kind 1 groups, 2 the persons of groups, 3 time
// rules, 4 shifts; operator_type what was done.
class TelvarAttendanceChangeNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarAttendanceChangeNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, kind, 0)
    TELVAR_FIELD(TelvarOperatorType, operator_type, TelvarOperatorModify)
};

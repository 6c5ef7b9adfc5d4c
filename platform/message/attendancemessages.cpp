#include "message/attendancemessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_RECORDS(ShiftDayRules, ST_MSGAttendanceShift, ST_MSGAttendanceArchive, AttendanceArchiveDetail)

TELVAR_REGISTER_MESSAGES(Attendance,
    TelvarDelRequestMessage,
    TelvarGetAttendanceTimeRuleRequestMessage, TelvarGetAttendanceTimeRuleResponseMessage,
    TelvarAddAttendanceTimeRuleRequestMessage, TelvarAddAttendanceTimeRuleResponseMessage,
    TelvarSetAttendanceTimeRuleRequestMessage, TelvarSetAttendanceTimeRuleResponseMessage,
    TelvarDelAttendanceTimeRuleRequestMessage, TelvarDelAttendanceTimeRuleResponseMessage,
    TelvarGetAttendanceShiftRequestMessage, TelvarGetAttendanceShiftResponseMessage,
    TelvarGetAttendanceGroupRequestMessage, TelvarGetAttendanceGroupResponseMessage,
    TelvarGetAttendanceHolidaysRequestMessage, TelvarGetAttendanceHolidaysResponseMessage,
    TelvarGetAttendanceArchiveDetailRequestMessage, TelvarGetAttendanceArchiveDetailResponseMessage,
    TelvarAttendanceChangeNotifyMessage)

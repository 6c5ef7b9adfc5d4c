#include "message/attendancemessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_RECORDS(ShiftDayRules, ST_MSGAttendanceShift, ST_MSGAttendanceArchive, AttendanceArchiveDetail,
                        ST_MSGArchiveTempScheduleID, ST_MSGAttendanceAppPushRules, TelvarAttendanceMail,
                        ST_MSGAttendanceMailRules)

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
    TelvarAddAttendanceShiftRequestMessage, TelvarAddAttendanceShiftResponseMessage,
    TelvarSetAttendanceShiftRequestMessage, TelvarSetAttendanceShiftResponseMessage,
    TelvarDelAttendanceShiftRequestMessage, TelvarDelAttendanceShiftResponseMessage,
    TelvarGetAttendanceGroupScheduleRequestMessage, TelvarGetAttendanceGroupScheduleResponseMessage,
    TelvarAddAttendanceGroupScheduleRequestMessage, TelvarAddAttendanceGroupScheduleResponseMessage,
    TelvarSetAttendanceGroupScheduleRequestMessage, TelvarSetAttendanceGroupScheduleResponseMessage,
    TelvarGetArchiveTempScheduleRequestMessage, TelvarGetArchiveTempScheduleResponseMessage,
    TelvarAddArchiveTempScheduleRequestMessage, TelvarAddArchiveTempScheduleResponseMessage,
    TelvarSetArchiveTempScheduleRequestMessage, TelvarSetArchiveTempScheduleResponseMessage,
    TelvarDelArchiveTempScheduleRequestMessage, TelvarDelArchiveTempScheduleResponseMessage,
    TelvarApplyTempScheduleToAttendanceGroupRequestMessage, TelvarApplyTempScheduleToAttendanceGroupResponseMessage,
    TelvarAddAttendancePushRulesRequestMessage, TelvarAddAttendancePushRulesResponseMessage,
    TelvarSetAttendancePushRulesRequestMessage, TelvarSetAttendancePushRulesResponseMessage,
    TelvarGetAttendanceMailRulesRequestMessage, TelvarGetAttendanceMailRulesResponseMessage,
    TelvarAddAttendanceMailRulesRequestMessage, TelvarAddAttendanceMailRulesResponseMessage,
    TelvarSetAttendanceMailRulesRequestMessage, TelvarSetAttendanceMailRulesResponseMessage,
    TelvarDelAttendanceMailRulesRequestMessage, TelvarDelAttendanceMailRulesResponseMessage,
    TelvarAttendanceChangeNotifyMessage)

#pragma once

// Error codes of attendance (message/telvarerrorcode.h says how a code is
// declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(AttendanceRuleInUse, -3981, "TK_AttendanceRuleIsUse")  // a delete of a time rule a shift or a temporary schedule uses
TELVAR_ERROR(AttendanceTimeConflict, -6216, "TK_TimeConflictIsNotCompatible")  // a rule would collide with another rule of a shift day
TELVAR_ERROR(AttendanceNameInvalid, -6201, "TK_AttendanceNameInvalid")  // a name empty, over 20 characters or with special characters
TELVAR_ERROR(AttendanceTimeOutOfRange, -6202, "TK_AttendanceTimeOutOfRange")  // a time or window outside the 36 hours of a rule's day
TELVAR_ERROR(AttendanceEqualTimes, -6203, "TK_AttendanceEqualTimes")  // clock-in equal to clock-out
TELVAR_ERROR(AttendanceBreakInvalid, -6204, "TK_AttendanceBreakInvalid")  // a break outside the working span or inverted
TELVAR_ERROR(AttendanceColorInvalid, -6205, "TK_AttendanceColorInvalid")  // a show colour outside 1 to 7
TELVAR_ERROR(AttendanceCycleInvalid, -6206, "TK_AttendanceCycleInvalid")  // a cycle unit other than week or day, a day cycle outside 1 to 10 days
TELVAR_ERROR(AttendanceDateInvalid, -6207, "TK_AttendanceDateInvalid")  // a date not "yyyy-MM-dd hh:mm:ss"
TELVAR_ERROR(AttendanceEndBeforeStart, -6208, "TK_StartDateGreaterThanEndDate")  // a schedule ending before it starts
TELVAR_ERROR(AttendancePushUserInvalid, -6209, "TK_InvalidUser")  // a push rule for no user, or for one the session may not list
TELVAR_ERROR(AttendanceAssociationInvalid, -6210, "TK_AttendanceAssociationInvalid")  // an association type other than groups (1) or persons (2)
TELVAR_ERROR(AttendanceSourcesEmpty, -6211, "TK_AttendanceSourcesEmpty")  // a rule linking no group or person
TELVAR_ERROR(AttendanceSourceUnknown, -6212, "TK_AttendanceSourceUnknown")  // a linked group that does not exist or a person out of the session's libraries
TELVAR_ERROR(AttendanceMailStrategyMissing, -6213, "TK_ConfigMailStrategyFirst")  // a mail rule naming no stored mail strategy
TELVAR_ERROR(AttendanceSwitchInvalid, -6214, "TK_AttendanceSwitchInvalid")  // an event switch or enable other than 1 or 2, a send method other than 1 or 2
TELVAR_ERROR(AttendancePersonSettingExists, -6215, "TK_AttendancePersonSettingExists")  // a second person push setting of the user
TELVAR_ERROR(AttendanceReportDateInvalid, -6230, "TK_AttendanceReportDateInvalid")  // a report day not "yyyy-MM-dd"
TELVAR_ERROR(AttendanceReportEndBeforeStart, -6231, "TK_TimeInvalid")  // a report ending before it begins
TELVAR_ERROR(AttendanceReportRangeTooLong, -6232, "TK_AttendanceReportRangeTooLong")  // a report over more than 366 days
TELVAR_ERROR(AttendanceReportPageInvalid, -6233, "TK_AttendanceReportPageInvalid")  // a page below 1, a page size outside 1 to 1000, over 10,000 ids
TELVAR_ERROR(AttendancePunchInvalid, -6234, "TK_AttendancePunchInvalid")  // an injected punch naming no person, channel or time
TELVAR_ERROR(AttendanceMemberUnknown, -6217, "TK_AttendanceMemberUnknown")  // a member list naming a person that is not stored or not seen
TELVAR_ERROR(AttendanceMemberInOtherGroup, -6218, "TK_AttendanceMemberInOtherGroup")  // a member list naming a person of another group
TELVAR_ERROR(AttendancePointChannelUnknown, -6219, "TK_AttendancePointChannelUnknown")  // a point on a channel that is not stored or not seen
TELVAR_ERROR(AttendancePointChannelNotOffered, -6220, "TK_AttendancePointChannelNotOffered")  // a point on a channel that recognises no faces
TELVAR_ERROR(AttendancePointExists, -6221, "TK_AttendancePointExists")  // a second point on one channel
TELVAR_ERROR(AttendancePointGroupUnknown, -6222, "TK_SelectAtLeastOneAttendanceGroup")  // a point serving no group or one that is not stored
TELVAR_ERROR(AttendancePointUnknown, -6223, "TK_AttendancePointUnknown")  // a change or delete of a channel that is no point
TELVAR_ERROR(AttendanceGroupUnknown, -6224, "TK_AttendanceGroupUnknown")  // a group that is not stored
TELVAR_ERROR(AttendanceHolidayUnknown, -6225, "TK_AttendanceHolidayUnknown")  // a holiday that is not stored
TELVAR_ERROR(AttendanceSyncRunning, -6226, "TK_AttendanceSyncRunning")  // a guardian synchronisation while one of the session runs
TELVAR_ERROR(AttendanceLiveDayInvalid, -6235, "TK_AttendanceLiveDayInvalid")  // a live view day not "yyyy-MM-dd"
TELVAR_ERROR(AttendanceLivePageInvalid, -6236, "TK_AttendanceLivePageInvalid")  // a live page below 1, a page size outside 1 to 100, beyond the first 1000 rows
} // namespace TelvarError

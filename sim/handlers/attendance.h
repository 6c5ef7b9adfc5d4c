#pragma once

// The attendance area: attendance groups (a default "TK_DefaultGroup"), the
// persons of each (one group a person, kept beside the person of the face
// library), time rules, shifts, group and temporary schedules, holidays and
// the audit of changes; each user's app and mail push rules; the attendance
// points (camera channels that record attendance for groups). Reads need page
// 40 or 41, changes and the push rules page 41; a person of a library the
// session does not see is neither listed nor counted.

#include <QtCore/QString>

namespace simcollection {
inline const QString kAttendanceGroup = QStringLiteral("attendance_group");         // TelvarAttendanceGroup
inline const QString kAttendanceMember = QStringLiteral("attendance_member");       // SimAttendanceMember (id = person id)
inline const QString kAttendanceTime = QStringLiteral("attendance_time");           // TelvarAttendanceTime
inline const QString kAttendanceShift = QStringLiteral("attendance_shift");         // SimAttendanceShift
inline const QString kAttendanceGroupSchedule = QStringLiteral("attendance_group_schedule"); // TelvarAttendanceGroupSchedule
inline const QString kAttendanceTempSchedule = QStringLiteral("attendance_temp_schedule");   // TelvarAttendanceArchiveTempSchedule
inline const QString kAttendanceHoliday = QStringLiteral("attendance_holiday");     // TelvarAttendanceHoliday
inline const QString kAttendancePushRule = QStringLiteral("attendance_push_rule"); // SimAttendancePushRule
inline const QString kAttendanceMailRule = QStringLiteral("attendance_mail_rule"); // SimAttendanceMailRule
inline const QString kAttendanceAudit = QStringLiteral("attendance_audit");         // SimAttendanceAudit
inline const QString kAttendancePunch = QStringLiteral("attendance_punch");         // SimAttendancePunch
inline const QString kAttendancePoint = QStringLiteral("attendance_point");         // SimAttendancePoint (keyed: channel uid)
} // namespace simcollection

// The default group every seed has.
constexpr int kSimDefaultAttendanceGroupId = 1;

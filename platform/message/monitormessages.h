#pragma once

// What the integrated-monitoring screen asks of other areas' data, as its
// own messages: the device and snapshot figures of an organisation (the
// devices', alarms' and snapshots' records) and today's attendance of
// person groups (the attendance area's). The screen owns these operations,
// so the areas whose records they read keep their own messages as they are.

#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Device and snapshot figures.

// The monitoring screen's device and snapshot figures of one organisation:
// the request is answered at once with its acceptance, and the figures come
// after it as a TelvarDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage
// to the session that asked.
class TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage, TelvarResponseMessage)
};

// The eight figures of an organisation (with everything below it) and the
// organisation they are for; -99999 until known.
class ST_MSGCenterDetectionDevAndSnapStatistics : public TelvarData
{
    TELVAR_RECORD(ST_MSGCenterDetectionDevAndSnapStatistics, TelvarData)
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, online_devices, telvar::kUnsetInt)
    TELVAR_FIELD(int, offline_devices, telvar::kUnsetInt)
    // Today's alarms.
    TELVAR_FIELD(int, today_warnings, telvar::kUnsetInt)
    // Today's snapshots of every kind below.
    TELVAR_FIELD(int, today_snaps, telvar::kUnsetInt)
    TELVAR_FIELD(int, person_snaps, telvar::kUnsetInt)
    TELVAR_FIELD(int, plate_snaps, telvar::kUnsetInt)
    TELVAR_FIELD(int, car_snaps, telvar::kUnsetInt)
    // Persons on bicycles and motorcycles.
    TELVAR_FIELD(int, person_car_snaps, telvar::kUnsetInt)
};
Q_DECLARE_METATYPE(ST_MSGCenterDetectionDevAndSnapStatistics)

class TelvarDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(ST_MSGCenterDetectionDevAndSnapStatistics, statistics)
};

// ---------------------------------------------------------------------------
// Today's attendance of person groups, for the monitoring screen.

// One group's figures at the time asked: persons who should attend (their
// day holds a time rule), who attended (clocked in), who came late and who
// left early. Then the further figures of the same persons: late and left
// early both; absent (not seen once a clock-in window closed) and, of those
// seen, without a clock-in or a clock-out whose window closed; resting (no
// rule today, not among those who should attend); and, summed over the
// persons, the minutes late after the clock-in times, the minutes early
// before the clock-out times and the minutes worked (breaks left out).
class AttendanceGroupStatistics : public TelvarData
{
    TELVAR_RECORD(AttendanceGroupStatistics, TelvarData)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, group_name)
    TELVAR_FIELD(int, should_attend, 0)
    TELVAR_FIELD(int, attended, 0)
    TELVAR_FIELD(int, late, 0)
    TELVAR_FIELD(int, left_early, 0)
    TELVAR_FIELD(int, late_and_left_early, 0)
    TELVAR_FIELD(int, absent, 0)
    TELVAR_FIELD(int, without_clock_in, 0)
    TELVAR_FIELD(int, without_clock_out, 0)
    TELVAR_FIELD(int, resting, 0)
    TELVAR_FIELD(int, late_minutes, 0)
    TELVAR_FIELD(int, left_early_minutes, 0)
    TELVAR_FIELD(int, working_minutes, 0)
};

// The person groups' figures of one moment: begin and end both that
// moment, "yyyy-MM-dd hh:mm:ss". A record per group the session sees, in
// the order asked.
class TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, group_ids)
    TELVAR_FIELD(std::string, begin_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
public:
    void setDetailGroupIDList(const std::vector<int> &ids) { group_ids = ids; }
    void setBeginTime(const std::string &time) { begin_time = time; }
    void setEndTime(const std::string &time) { end_time = time; }
};

class TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<AttendanceGroupStatistics>, records)
};

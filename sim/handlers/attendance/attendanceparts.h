#pragma once

// What the attendance area's files share.

#include "dm/attendancerecords.h"
#include "message/attendancemessages.h"
#include "sim/simhandlers.h"

#include <QtCore/QDate>

#include <optional>

#include <string>
#include <vector>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;
class SimStore;
class TelvarChannel;
struct SimRowKeys;

// A person of an attendance group; id = the person's id. library is the
// person's face library when they joined, which decides who sees them.
class SimAttendanceMember : public TelvarData
{
    TELVAR_RECORD(SimAttendanceMember, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, attendance_group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, archive_group_id, telvar::kUnsetInt)
};

// A shift with its day plan; id = the shift's.
class SimAttendanceShift : public TelvarData
{
    TELVAR_RECORD(SimAttendanceShift, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGAttendanceShift, shift)
};

// A user's app push rule (owner_id: the user whose session stored it).
class SimAttendancePushRule : public TelvarData
{
    TELVAR_RECORD(SimAttendancePushRule, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, owner_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGAttendanceAppPushRules, rule)
};

// A user's mail push rule; of send method 1 each user keeps one, the
// person push setting.
class SimAttendanceMailRule : public TelvarData
{
    TELVAR_RECORD(SimAttendanceMailRule, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, owner_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGAttendanceMailRules, rule)
};

// Who changed what, and when.
class SimAttendanceAudit : public TelvarData
{
    TELVAR_RECORD(SimAttendanceAudit, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(qint64, time, 0)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, action)
    TELVAR_FIELD(int, target_id, telvar::kUnsetInt)
};

// An attendance point: a camera channel recording attendance for groups,
// one a channel (its uid is the key the lists and punches look it up by).
class SimAttendancePoint : public TelvarData
{
    TELVAR_RECORD(SimAttendancePoint, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGAttendanceMapDeviceStrategy, point)
};

namespace simattendance {

constexpr int kMaxNameChars = 20;
constexpr int kMaxPageSize = 500;
constexpr int kMaxMemberPageSize = 1000;
constexpr int kDayMinutes = 1440;
// A rule's day reaches twelve hours into the next.
constexpr int kRuleSpanMinutes = 2160;

extern const SimRight kRead;
extern const SimRight kChange;

SimRowKeys memberKeys(const SimAttendanceMember &row);
SimRowKeys groupScheduleKeys(const TelvarAttendanceGroupSchedule &row);
SimRowKeys tempScheduleKeys(const TelvarAttendanceArchiveTempSchedule &row);

void audit(SimContext &ctx, const char *action, int target);
// Tells every other session that kind (1 groups, 2 persons, 3 time rules,
// 4 shifts) changed.
void notifyChange(SimContext &ctx, int kind, TelvarOperatorType op);

// A name of a rule or a shift: not empty, at most 20 characters, none of
// the special characters; 0 or AttendanceNameInvalid.
int checkName(const std::string &name);

// timerules.cpp
void registerTimeRules(SimHandlerRegistry &r);
// schedules.cpp
void registerSchedules(SimHandlerRegistry &r);
// pushrules.cpp
void registerPushRules(SimHandlerRegistry &r);
void registerPushRuleCollections(SimCollectionRegistry &c);
// The face libraries whose persons the session sees; unset: every one.
std::optional<std::vector<qint64>> seenLibraries(SimContext &ctx);
// shifts.cpp
void registerShifts(SimHandlerRegistry &r);
// The shift a stored row answers, its head carrying the row's id.
ST_MSGAttendanceShift shiftWire(const SimAttendanceShift &row);
// groups.cpp: groups, members, holidays
void registerGroups(SimHandlerRegistry &r);
// What a deleted group leaves: its members, schedule and point links.
void dropGroup(SimContext &ctx, int groupId);
// guardians.cpp
void registerGuardians(SimHandlerRegistry &r);
// points.cpp
void registerPoints(SimHandlerRegistry &r);
void registerPointCollections(SimCollectionRegistry &c);
// The point on a channel; null when the channel is none.
const SimAttendancePoint *pointOfChannel(SimStore &store, const std::string &channelUid);
// Whether a channel may become a point: a channel of an analysed device
// that recognises faces (the first of a face camera, terminal or panel, or
// one of those types itself).
bool offersPoint(SimStore &store, const TelvarChannel &channel);
// Drops a deleted group from every point (a point left with none goes).
void dropGroupFromPoints(SimContext &ctx, int groupId);
// seed.cpp
void seedBase(SimSeedPlan &plan);
void seedDemo(SimSeedPlan &plan);

} // namespace simattendance

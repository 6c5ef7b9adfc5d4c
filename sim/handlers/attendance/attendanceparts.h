#pragma once

// What the attendance area's files share.

#include "dm/attendancerecords.h"
#include "message/attendancemessages.h"
#include "sim/simcontext.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>

#include <functional>
#include <map>
#include <optional>

#include <string>
#include <vector>

class SimCollectionRegistry;
class SimHandlerRegistry;
class SimSeedPlan;
class SimServer;
class SimFaceSnap;
class SimScope;
class SimStore;
class TelvarDevice;
class TelvarChannel;
struct SimRowKeys;
class AttendanceGroupStatistics;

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

// A punch of a person at an attendance point (a face panel's recognition,
// or one a control action put in); temperature in tenths of a degree,
// unset when not measured; device_id the point's device, which decides who
// sees it.
class SimAttendancePunch : public TelvarData
{
    TELVAR_RECORD(SimAttendancePunch, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, time)
    TELVAR_FIELD(int, person_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(int, device_id, 0)
    TELVAR_FIELD(int, temperature, telvar::kUnsetInt)
};

// The organisation an attendance setting belongs to (its creator's): kind
// (OwnedKind) and id name the record. doors: a holiday stored by a session
// that could open the access-control settings page, which bars door
// passes. A record without one is the platform's own (the root's).
class SimAttendanceOwner : public TelvarData
{
    TELVAR_RECORD(SimAttendanceOwner, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, kind, 0)
    TELVAR_FIELD(int, record_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, organisation_id, 1)
    TELVAR_FIELD(bool, doors, true)
};

namespace attendanceeval {
struct Punch;
struct PlanInputs;
}

// An attendance point: a camera channel recording attendance for groups,
// one a channel (its uid is the key the lists and punches look it up by).
class SimAttendancePoint : public TelvarData
{
    TELVAR_RECORD(SimAttendancePoint, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGAttendanceMapDeviceStrategy, point)
};

template<class T>
struct SimPage;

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

// The settings that belong to an organisation (the scope rule of
// sim/simscope.h): groups, time rules, shifts and holidays; a group's
// schedule goes with its group.
enum OwnedKind { OwnedGroup = 1, OwnedRule = 2, OwnedShift = 3, OwnedHoliday = 4 };
// The owner of a record: a stored one, else the platform's (the root, its
// holidays barring doors).
SimAttendanceOwner ownerOf(SimStore &store, int kind, int recordId);
// 0 when the session sees the organisation of the record (a new record,
// id unset, is the session's own), else NoRight.
int ownedScope(const SimScope &scope, int kind, int recordId);
// After a change of owned records: an add stores each one's owner (the
// session's organisation; doors when the session may open the
// access-control settings page), a delete drops them.
void keepOwners(SimContext &ctx, int kind, TelvarOperatorType op, const std::vector<int> &ids);
// The action an audit entry names for a change of that operation.
inline const char *actionOf(TelvarOperatorType op, const char *add, const char *remove, const char *modify)
{
    return op == TelvarOperatorAdd ? add : op == TelvarOperatorDelete ? remove : modify;
}
// What follows a change of an owned type's records: their owners kept
// (keepOwners) and an audit entry a record under the operation's action.
template<class Row>
void keepOwnersAndAudit(SimContext &ctx, int kind, TelvarOperatorType op, const std::vector<Row> &changed,
                        const char *add, const char *remove, const char *modify)
{
    std::vector<int> ids;
    for (const Row &row : changed)
        ids.push_back(row.get_id());
    keepOwners(ctx, kind, op, ids);
    for (const Row &row : changed)
        audit(ctx, actionOf(op, add, remove, modify), row.get_id());
}
// Tells every other session that may open an attendance page that kind (1
// groups, 2 persons, 3 time rules, 4 shifts) changed.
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
// Each id once, in the order first given.
std::vector<int> distinctIds(const std::vector<int> &ids);
void registerPushRuleCollections(SimCollectionRegistry &c);
// The face libraries whose persons the session sees; unset: every one.
std::optional<std::vector<qint64>> seenLibraries(SimContext &ctx);
// One page (from 1, of at most maxPageSize) of a group's members whose
// persons the session sees, in the order they joined: 0, else unknownGroup
// for a group not stored, NoRight for one out of sight, InvalidParam for a
// page outside the bounds, Failed when the store could not answer.
int seenMemberPage(SimContext &ctx, int groupId, int unknownGroup, int pageNo, int pageSize, int maxPageSize,
                   SimPage<SimAttendanceMember> *page);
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

// reports.cpp: the statistics and the days, on page 40.
constexpr int kMaxReportDays = 366;
constexpr int kMaxReportPageSize = 1000;
constexpr int kMaxReportIds = 10000;
extern const SimRight kReport;
void registerReports(SimHandlerRegistry &r);
// SimAttendanceDays::tally (sim/records/attendancedays.h).
std::function<void(AttendanceGroupStatistics &)> tallyDay(SimStore &store, const std::vector<qint64> &libraries,
                                             const QDateTime &at);
// punches.cpp: the punches and the faces recognised at the points.
void registerPunches(SimHandlerRegistry &r);
void registerPunchCollections(SimCollectionRegistry &c);
void seedPunches(SimSeedPlan &plan);
struct ReportPerson
{
    int id = 0;
    int group = 0;
};
// The punches of persons between two days (inclusive) in time order, by
// person: the faces recognised and the punches taken at enabled points
// serving the person's group.
std::map<int, std::vector<attendanceeval::Punch>> pointPunches(SimStore &store,
                                                              const std::vector<ReportPerson> &persons,
                                                              const QDate &first, const QDate &last);
// What judging persons' days up to until ("yyyy-MM-dd hh:mm:ss") reads, by
// person: every shift, time rule and holiday, the schedules of the person's
// group and its temporary schedules (a query for each kind of schedule).
std::map<int, attendanceeval::PlanInputs> planInputsOf(SimStore &store, const std::vector<ReportPerson> &persons,
                                                       const QString &until);
// Stores a punch of the person at the channel when the channel is an
// enabled point serving the person's group: 1 stored, 0 not (not a point,
// not serving the group), an error code for an unknown person.
int takePunch(SimStore &store, const std::string &channelUid, int personId, const QDateTime &time, int tenths);
// A face panel's recognition of a platform person: a punch at its channel
// when it holds the person and keeps attendance records, at most one a
// person per record interval; 1 stored, else 0.
int panelRecognition(SimStore &store, const TelvarDevice &panel, int personId, const QDateTime &time, int tenths);
// Those of the persons with one of their punch windows open at the moment
// (the day's rules and the day before's that reach into it): who of demo
// mode's staff comes to a point then.
std::vector<int> inPunchWindow(SimStore &store, const std::vector<int> &personIds, const QDateTime &at);
// One of demo mode's recognitions at the face panels: a panel recognises a
// person it holds who is in a punch window at the moment; 1 stored, else 0.
int demoPanelRecognition(SimStore &store, const QDateTime &at);
// Demo mode's recognitions at the face panels, every few seconds.
void startPunches(SimServer &server);
// Visits every enabled attendance point: its channel uid and the groups it
// serves.
void forEachEnabledPoint(SimStore &store,
                         const std::function<void(const std::string &uid, const std::vector<int> &groups)> &visit);
// The "now" the reports judge by: the clock's, unless a control action set
// another.
QDateTime evaluationNow();

// livepunches.cpp: the live view (page 39) and its punch notice.
void registerLivePunches(SimHandlerRegistry &r);
// Tells the sessions that see it of a punch just stored.
void punchTakenIn(SimStore &store, const SimAttendancePunch &punch);
// The same of a face a camera recognised, when its camera is an enabled
// point serving the person's group (the snapshot area tells of each face
// it stores).
void faceRecognised(SimStore &store, const SimFaceSnap &snap);
void startLivePunches(SimServer &server);

} // namespace simattendance

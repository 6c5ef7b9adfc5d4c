// Shifts, group schedules and temporary schedules as the session changes
// them: a shift's day plan within its cycle and without colliding rules, no
// shift deleted while a group works it, one schedule per group, and no
// temporary schedule meeting the person's shift or their other temporary
// schedules (the test the client makes first: attendanceTempScheduleConflict).

#include "sim/records/aicollections.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"

#include "message/attendanceerrors.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace simattendance {
namespace {

// Longest cycle in days a shift counted in days (unit 2) may have. A week shift is not measured
// against it.
constexpr int kMaxDayCycle = 10;
constexpr int kMaxRulesPerDay = 20;
// Both limits bound one apply request. Groups are counted after repeated ids are dropped. The
// member limit is tested twice, on each group's member list and on the rows gathered over all
// groups.
constexpr int kMaxApplyGroups = 100;
constexpr int kMaxApplyMembers = 10000;

// Switches on the wire are 1 or 2, so a 0 is refused like any other value and does not pass as
// "off".
bool isSwitch(int v)
{
    return v == 1 || v == 2;
}

SimTable<TelvarAttendanceTime> &rules(SimStore &store)
{
    return store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime);
}

SimTable<SimAttendanceShift> &shifts(SimStore &store)
{
    return store.table<SimAttendanceShift>(simcollection::kAttendanceShift);
}

bool groupExists(SimStore &store, int groupId)
{
    return store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).find(groupId) != nullptr;
}

// A schedule's dates: both "yyyy-MM-dd hh:mm:ss", the end not before the
// start; its switches 1 or 2.
int checkPeriod(const std::string &start, const std::string &end, std::initializer_list<int> switches)
{
    // The comparison is by date, so the times of day play no part: a period starting at 18:00 and
    // ending at 08:00 of the same date passes.
    const QDate first = attendanceDateOf(start);
    const QDate last = attendanceDateOf(end);
    if (!first.isValid() || !last.isValid())
        return TelvarError::AttendanceDateInvalid;
    // Equal dates pass and make a schedule of one day. Both dates are known to be valid by now, so
    // the comparison means something.
    if (last < first)
        return TelvarError::AttendanceEndBeforeStart;
    for (const int s : switches) {
        if (!isSwitch(s))
            return TelvarError::InvalidParam;
    }
    return 0;
}

// ---- shifts ----------------------------------------------------------------

int checkShift(SimContext &, const ST_MSGAttendanceShift &shift)
{
    // Looks at the form of the request alone, without the store. Whether the rules exist, may be
    // seen and fit together is left to shiftRow.
    const TelvarAttendanceClass &head = shift.get_attendance_class();
    if (const int code = checkName(head.get_attendance_class_name()))
        return code;
    const int unit = head.get_cycle_time_unit();
    // Unit 1 passes with whatever cycle length was sent, because shiftRow overwrites it with 1.
    // Unit 2 needs a length from 1 to 10: a value of 0 or 11 gives AttendanceCycleInvalid.
    if (unit != 1 && (unit != 2 || head.get_cycle_time_value() < 1 || head.get_cycle_time_value() > kMaxDayCycle))
        return TelvarError::AttendanceCycleInvalid;
    // Counts the ids as sent, before shiftRow drops repeats and days outside the cycle. A day
    // naming 21 ids is refused even when two of them are the same.
    for (const ShiftDayRules &day : shift.get_day_time_rules()) {
        if (day.get_time_rule_ids().size() > size_t(kMaxRulesPerDay))
            return TelvarError::InvalidParam;
    }
    return 0;
}

// The shift as stored: a week cycle is one week; the days of its cycle
// only, each once, each rule once a day; every rule known and none meeting
// another of its day.
int shiftRow(SimContext &ctx, const ST_MSGAttendanceShift &wire, const SimAttendanceShift *stored,
             SimAttendanceShift &row)
{
    // Works on copies and fills the row at the very end, so a refused shift leaves the caller's
    // row as it was.
    ST_MSGAttendanceShift shift = wire;
    TelvarAttendanceClass head = shift.get_attendance_class();
    if (head.get_cycle_time_unit() == 1)
        head.set_cycle_time_value(1);
    // Days are numbered from 1. A week shift takes days 1 to 7 although its stored cycle value is
    // 1; a shift of unit 2 and length 3 takes days 1 to 3.
    const int length = head.get_cycle_time_unit() == 1 ? 7 : head.get_cycle_time_value();
    std::vector<ShiftDayRules> days;
    std::set<int> seenDays;
    for (const ShiftDayRules &day : shift.get_day_time_rules()) {
        // Days outside the cycle and repeated days are dropped without an error. The first entry
        // of a day wins and later ones are not merged into it. With length 3, days 1, 4, 1 leave
        // the first entry of day 1. The rules of a dropped entry are not looked up, so an unknown
        // id there does not refuse the shift.
        if (day.get_day() < 1 || day.get_day() > length || !seenDays.insert(day.get_day()).second)
            continue;
        // These two lists grow in step: ids is what gets stored, placed holds the rules already
        // accepted for this day, for the comparison below. Both start empty for each day, so rules
        // of different days are not compared here.
        std::vector<int> ids;
        std::vector<const TelvarAttendanceTime *> placed;
        for (const int id : day.get_time_rule_ids()) {
            if (std::find(ids.begin(), ids.end(), id) != ids.end())
                continue;
            // A rule outside the session's scope gets the same answer as one that does not exist.
            // Either refuses the whole shift, unlike a surplus day, which is merely dropped.
            const TelvarAttendanceTime *rule = rules(ctx.store).find(id);
            if (!rule || ownedScope(SimScope(ctx), OwnedRule, id))
                return TelvarError::NotFound;
            // Comparing each new rule with those placed before it covers every pair of the day
            // once. For rules A, B, C that is B with A, then C with A and with B.
            for (const TelvarAttendanceTime *other : placed) {
                if (attendanceTimesMeet(*rule, *other))
                    return TelvarError::AttendanceTimeConflict;
            }
            placed.push_back(rule);
            ids.push_back(id);
        }
        // Copies the day so that its other fields survive, then replaces the id list. A day whose
        // list is empty is kept as an entry without rules.
        ShiftDayRules kept = day;
        kept.set_time_rule_ids(ids);
        days.push_back(kept);
    }
    // The id comes from the stored row, not from the request. A new shift has none yet and gets
    // kUnsetInt, in the row and in the nested head alike.
    head.set_id(stored ? stored->get_id() : telvar::kUnsetInt);
    shift.set_attendance_class(head);
    shift.set_day_time_rules(days);
    row.set_id(head.get_id());
    row.set_shift(shift);
    return 0;
}

// Finds group schedules by shift id, which this collection's query takes under flags, while the
// group id goes under types. The total count is enough, so a page of one row will do. Dates are
// not looked at: a schedule whose period has passed still holds its shift.
bool groupScheduleWorks(SimStore &store, int shiftId)
{
    SimRowQuery query;
    query.collection = simcollection::kAttendanceGroupSchedule;
    query.flags = std::vector<qint64>{shiftId};
    query.pageSize = 1;
    return store.queryPage(query).totalCount > 0;
}

// The set of hooks through which simAdd, simModify and simRemove handle shifts. Shifts need it in
// two types, the stored row and the wire message, with shiftRow and shiftWire converting between
// them.
const SimRecords<SimAttendanceShift, ST_MSGAttendanceShift> kShifts = [] {
    SimRecords<SimAttendanceShift, ST_MSGAttendanceShift> r{simcollection::kAttendanceShift};
    r.scope = [](const SimScope &scope, const SimAttendanceShift &row) {
        return ownedScope(scope, OwnedShift, row.get_id());
    };
    r.check = checkShift;
    r.fromWire = shiftRow;
    // The wire message has its id inside the nested head, so it has to be fetched from there.
    r.idOf = [](const ST_MSGAttendanceShift &shift) { return shift.get_attendance_class().get_id(); };
    r.toWire = [](SimContext &, const SimAttendanceShift &row) { return shiftWire(row); };
    // A code other than 0 refuses the deletion. Without this, a group schedule could name a shift
    // that is gone, and planOf would find no shift to test temporary schedules against.
    r.guard = [](SimContext &ctx, const SimAttendanceShift &row, const std::set<int> &) {
        return groupScheduleWorks(ctx.store, row.get_id()) ? int(TelvarError::AttendanceRuleInUse) : 0;
    };
    // Keeps the owner records in step with the shifts as well as writing the audit. Shift changes
    // are announced under 4, changes of either kind of schedule under 2.
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<SimAttendanceShift> &changed) {
        keepOwnersAndAudit(ctx, OwnedShift, op, changed, "add shift", "delete shift", "modify shift");
        notifyChange(ctx, 4, op);
    };
    r.maxBatch = 100;
    return r;
}();

// ---- group schedules -------------------------------------------------------

std::optional<TelvarAttendanceGroupSchedule> scheduleOfGroup(SimStore &store, int groupId)
{
    // For this collection types filters by group id. One row is enough because
    // validateGroupSchedule admits one schedule per group. The result is a copy, so it outlives
    // the local page; an empty page and a failed query both give nullopt.
    SimRowQuery query;
    query.collection = simcollection::kAttendanceGroupSchedule;
    query.types = std::vector<qint64>{groupId};
    query.pageSize = 1;
    SimPage<TelvarAttendanceGroupSchedule> page;
    if (!store.queryPage(query, &page) || page.items.empty())
        return std::nullopt;
    return page.items.front();
}

int checkGroupSchedule(SimContext &, const TelvarAttendanceGroupSchedule &s)
{
    // All three switches must be set to 1 or 2 in the request; one left at another value refuses
    // the schedule with InvalidParam.
    return checkPeriod(s.get_start_time(), s.get_end_time(),
                       {s.get_enable_holiday_valid(), s.get_enable_no_clock_in(), s.get_enable_no_clock_out()});
}

int validateGroupSchedule(SimContext &ctx, const TelvarAttendanceGroupSchedule &s,
                          const TelvarAttendanceGroupSchedule *stored)
{
    // Both references must exist before the scope of the shift is asked about. The group's own
    // scope is the business of the scope hook of kGroupSchedules.
    if (!groupExists(ctx.store, s.get_attendance_group_id()) || !shifts(ctx.store).find(s.get_attendance_class_id()))
        return TelvarError::NotFound;
    // Names only a shift the session sees (its group is the schedule's scope).
    if (ownedScope(SimScope(ctx), OwnedShift, s.get_attendance_class_id()))
        return TelvarError::NotFound;
    // One schedule a group.
    const std::optional<TelvarAttendanceGroupSchedule> held = scheduleOfGroup(ctx.store, s.get_attendance_group_id());
    // On an add stored is null, so any schedule the group holds refuses it. On a modify the
    // schedule found may be the one being changed. If groups 2 and 3 hold schedules 2 and 3,
    // changing 3 in place passes, while moving 2 to group 3 gives AlreadyExists.
    if (held && (!stored || held->get_id() != stored->get_id()))
        return TelvarError::AlreadyExists;
    return 0;
}

const SimRecords<TelvarAttendanceGroupSchedule> kGroupSchedules = [] {
    SimRecords<TelvarAttendanceGroupSchedule> r{simcollection::kAttendanceGroupSchedule};
    // A group's schedule goes with its group.
    r.scope = [](const SimScope &scope, const TelvarAttendanceGroupSchedule &s) {
        return ownedScope(scope, OwnedGroup, s.get_attendance_group_id());
    };
    r.check = checkGroupSchedule;
    r.validate = validateGroupSchedule;
    // Writes one audit entry per schedule but sends a single notice for the whole change.
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<TelvarAttendanceGroupSchedule> &changed) {
        for (const TelvarAttendanceGroupSchedule &s : changed)
            audit(ctx, actionOf(op, "add group schedule", "delete group schedule", "modify group schedule"),
                  s.get_id());
        notifyChange(ctx, 2, op);
    };
    return r;
}();

// ---- temporary schedules ---------------------------------------------------

const SimAttendanceMember *memberOf(SimStore &store, int personId)
{
    // A member row has the person's id as its own id, so a lookup by id is enough and a person
    // belongs to one attendance group at most.
    return store.table<SimAttendanceMember>(simcollection::kAttendanceMember).find(personId);
}

// A person the session sees: a member of an attendance group of a face
// library the session sees; 0, else NotFound.
int seesPerson(const SimScope &scope, int personId)
{
    // A person in no attendance group and a person of a library out of sight give the same code,
    // so the answer does not tell the two apart.
    const SimAttendanceMember *member = memberOf(scope.store(), personId);
    if (!member)
        return TelvarError::NotFound;
    if (scope.seesPersonsOf(member->get_archive_group_id()))
        return 0;
    return TelvarError::NotFound;
}

std::vector<TelvarAttendanceArchiveTempSchedule> tempSchedulesOf(SimStore &store, int personId)
{
    // Here types filters by person id, not by group as it does for group schedules.
    SimRowQuery query;
    query.collection = simcollection::kAttendanceTempSchedule;
    query.types = std::vector<qint64>{personId};
    query.oldestFirst = true;
    return store.queryRows<TelvarAttendanceArchiveTempSchedule>(query);
}

// What a group's members are tested against: the group's schedule and its
// shift, read once for them all.
struct GroupPlan
{
    // The shift is filled only when there is a schedule, and may be empty even then if the
    // schedule's shift is not found. conflictOf points into both members, so the plan must outlive
    // that call.
    std::optional<TelvarAttendanceGroupSchedule> schedule;
    std::optional<ST_MSGAttendanceShift> shift;
};

GroupPlan planOf(SimStore &store, int groupId)
{
    // Takes copies of the schedule and the shift, so the plan does not depend on table rows
    // staying in place while a group's members are worked through.
    GroupPlan plan;
    plan.schedule = scheduleOfGroup(store, groupId);
    if (plan.schedule) {
        if (const SimAttendanceShift *s = shifts(store).find(plan.schedule->get_attendance_class_id()))
            plan.shift = s->get_shift();
    }
    return plan;
}

// 0 when the candidate meets neither the person's shift nor their other
// temporary schedules held (itself left out by id), else -6216.
int conflictOf(SimStore &store, const TelvarAttendanceArchiveTempSchedule &candidate, const GroupPlan &plan,
               const std::vector<TelvarAttendanceArchiveTempSchedule> &held)
{
    // Gathers what the shared conflict test needs. The pointers and the store reference captured
    // below are good for the length of this call, and a null group or shift stands for "none".
    AttendancePersonSchedules schedules;
    schedules.group = plan.schedule ? &*plan.schedule : nullptr;
    schedules.shift = plan.shift ? &*plan.shift : nullptr;
    // A schedule being changed must not collide with its own old period. Moving schedule 1 from
    // the 3rd to 9th to the 5th to 11th would otherwise meet itself on the 5th to 9th.
    for (const TelvarAttendanceArchiveTempSchedule &other : held) {
        if (other.get_id() != candidate.get_id())
            schedules.others.push_back(other);
    }
    // The test asks for rules by id through this callback. The return value tells whether the rule
    // exists; when it does not, the output is left untouched.
    schedules.rule = [&store](int id, TelvarAttendanceTime &rule) {
        const TelvarAttendanceTime *found = rules(store).find(id);
        if (found)
            rule = *found;
        return found != nullptr;
    };
    // A missing rule is kept apart as NotFound. Meeting the shift and meeting another temporary
    // schedule leave the switch and share one code. With no default case, a compiler that warns
    // about unhandled enum values can point here when one is added.
    switch (attendanceTempScheduleConflict(candidate, schedules)) {
    case AttendanceConflict::None:
        return 0;
    case AttendanceConflict::UnknownRule:
        return TelvarError::NotFound;
    case AttendanceConflict::Shift:
    case AttendanceConflict::Temporary:
        break;
    }
    return TelvarError::AttendanceTimeConflict;
}

int checkTempSchedule(SimContext &, const TelvarAttendanceArchiveTempSchedule &s)
{
    return checkPeriod(s.get_start_time(), s.get_end_time(),
                       {s.get_enable_holiday_valid(), s.get_enable_no_clock_in(), s.get_enable_no_clock_out()});
}

int validateTempSchedule(SimContext &ctx, const TelvarAttendanceArchiveTempSchedule &s,
                         const TelvarAttendanceArchiveTempSchedule *stored)
{
    // A schedule stays with its person.
    if (stored && stored->get_archive_id() != s.get_archive_id())
        return TelvarError::InvalidParam;
    // Sight of the person comes before the rule lookup and the conflict test, so a session learns
    // nothing about the plan of a person it cannot see.
    if (const int code = seesPerson(SimScope(ctx), s.get_archive_id()))
        return code;
    const SimAttendanceMember *member = memberOf(ctx.store, s.get_archive_id());
    if (!member || !rules(ctx.store).find(s.get_attendance_time_id()))
        return TelvarError::NotFound;
    // The group comes from the person's member row, so the test runs against the shift that group
    // works now. The person's stored schedules include the one being changed, which conflictOf
    // leaves out by id.
    return conflictOf(ctx.store, s, planOf(ctx.store, member->get_attendance_group_id()),
                      tempSchedulesOf(ctx.store, s.get_archive_id()));
}

const SimRecords<TelvarAttendanceArchiveTempSchedule> kTempSchedules = [] {
    SimRecords<TelvarAttendanceArchiveTempSchedule> r{simcollection::kAttendanceTempSchedule};
    // Scope follows the person's face library, not an owner record as it does for shifts.
    r.scope = [](const SimScope &scope, const TelvarAttendanceArchiveTempSchedule &s) {
        return seesPerson(scope, s.get_archive_id());
    };
    r.check = checkTempSchedule;
    r.validate = validateTempSchedule;
    r.after = [](SimContext &ctx, TelvarOperatorType op,
                 const std::vector<TelvarAttendanceArchiveTempSchedule> &changed) {
        // For an add of several rows the number logged is the row count instead of an id: an apply
        // to 40 persons writes one entry with 40. An apply that yields a single row is logged like
        // a plain add, with that row's id.
        const char *action =
                actionOf(op, "add temporary schedule", "delete temporary schedule", "modify temporary schedule");
        // An apply to groups writes one entry, not one a member.
        if (changed.size() > 1 && op == TelvarOperatorAdd)
            audit(ctx, "apply temporary schedule to groups", int(changed.size()));
        else
            for (const TelvarAttendanceArchiveTempSchedule &s : changed)
                audit(ctx, action, s.get_id());
        notifyChange(ctx, 2, op);
    };
    r.maxBatch = 100;
    return r;
}();

int deleteTempSchedules(SimContext &ctx, const TelvarDelArchiveTempScheduleRequestMessage &req)
{
    // All pairs are checked before anything is removed. A schedule id paired with the wrong person
    // counts as not found and refuses the whole request.
    std::vector<int> ids;
    for (const ST_MSGArchiveTempScheduleID &pair : req.get_temp_schedules()) {
        const TelvarAttendanceArchiveTempSchedule *s = kTempSchedules.table(ctx).find(pair.get_schedule_id());
        if (!s || s->get_archive_id() != pair.get_archive_id())
            return TelvarError::NotFound;
        ids.push_back(pair.get_schedule_id());
    }
    return simRemove(ctx, kTempSchedules, ids);
}

// The schedule for every member of every group the session sees, all or
// none: one member's conflict refuses the whole request.
int applyToGroups(SimContext &ctx, const TelvarApplyTempScheduleToAttendanceGroupRequestMessage &req)
{
    // The set drops repeated group ids, so no member is planned twice and the limit counts
    // distinct groups. It also fixes the order: groups are worked through by ascending id.
    const std::set<int> groups(req.get_attendance_group_ids().begin(), req.get_attendance_group_ids().end());
    if (groups.empty() || groups.size() > size_t(kMaxApplyGroups))
        return TelvarError::InvalidParam;
    // Serves as a template: id and person are overwritten for every member below, while the
    // period, the rule and the switches stay as sent.
    TelvarAttendanceArchiveTempSchedule schedule = req.get_temp_schedule();
    if (const int code = checkTempSchedule(ctx, schedule))
        return code;
    if (!rules(ctx.store).find(schedule.get_attendance_time_id()))
        return TelvarError::NotFound;
    // Every group is confirmed before the first is read, so one unknown id refuses the request
    // whatever the other groups hold.
    for (const int groupId : groups) {
        if (!groupExists(ctx.store, groupId))
            return TelvarError::NotFound;
    }
    const SimScope scope(ctx);
    std::vector<TelvarAttendanceArchiveTempSchedule> rows;
    for (const int groupId : groups) {
        // Read once per group, since all its members work the same shift.
        const GroupPlan plan = planOf(ctx.store, groupId);
        SimRowQuery query;
        query.collection = simcollection::kAttendanceMember;
        query.types = std::vector<qint64>{groupId};
        SimPage<SimAttendanceMember> members;
        if (!ctx.store.queryPage(query, &members))
            return TelvarError::Failed;
        // Counts the whole group, including members the session does not see, and stops before
        // their temporary schedules are read.
        if (members.items.size() > size_t(kMaxApplyMembers))
            return TelvarError::InvalidParam;
        // The members' temporary schedules in one query.
        std::vector<qint64> ids;
        for (const SimAttendanceMember &m : members.items)
            ids.push_back(m.get_id());
        // Sorts the schedules found by person. A member without any gets an empty list from the
        // lookup further down, which leaves the shift as the one thing to test against.
        std::map<int, std::vector<TelvarAttendanceArchiveTempSchedule>> held;
        if (!ids.empty()) {
            SimRowQuery temps;
            temps.collection = simcollection::kAttendanceTempSchedule;
            temps.types = ids;
            SimPage<TelvarAttendanceArchiveTempSchedule> page;
            if (!ctx.store.queryPage(temps, &page))
                return TelvarError::Failed;
            for (const TelvarAttendanceArchiveTempSchedule &t : page.items)
                held[t.get_archive_id()].push_back(t);
        }
        for (const SimAttendanceMember &m : members.items) {
            // Persons of libraries out of the session's sight are not theirs
            // to plan.
            if (!scope.seesPersonsOf(m.get_archive_group_id()))
                continue;
            // conflictOf leaves out the held schedule with the candidate's id. An id sent in the
            // request, say 2, would hide a person's existing schedule 2 from the test, so it is
            // cleared first.
            schedule.set_id(telvar::kUnsetInt);
            schedule.set_archive_id(m.get_id());
            if (const int code = conflictOf(ctx.store, schedule, plan, held[m.get_id()]))
                return code;
            rows.push_back(schedule);
            // Bounds the sum over all groups. Two groups of 6000 visible members each pass the
            // limit per group, and the request is refused at row 10001.
            if (rows.size() > size_t(kMaxApplyMembers))
                return TelvarError::InvalidParam;
        }
    }
    // Groups without members, or with none the session sees, count as success with nothing
    // written.
    if (rows.empty())
        return 0;
    // Each was tested above; the batch's own records cannot meet each other
    // (one a person).
    SimRecords<TelvarAttendanceArchiveTempSchedule> tested = kTempSchedules;
    // Changes a local copy, so single adds and modifies keep both hooks. Running them here would
    // repeat the person, plan and schedule lookups for each row. The period check and the after
    // hook stay in place.
    tested.validate = nullptr;
    tested.scope = nullptr;
    return simAddAll(ctx, tested, rows);
}

} // namespace

// The row's id is the one that counts. The nested head may still hold the kUnsetInt that shiftRow
// put there when the shift was added, so the id is written over it on the way out.
ST_MSGAttendanceShift shiftWire(const SimAttendanceShift &row)
{
    ST_MSGAttendanceShift shift = row.get_shift();
    TelvarAttendanceClass head = shift.get_attendance_class();
    head.set_id(row.get_id());
    shift.set_attendance_class(head);
    return shift;
}

void registerShifts(SimHandlerRegistry &r)
{
    // The callback hands over the stored row, which is where the response gets the new id from.
    r.add<TelvarAddAttendanceShiftRequestMessage, TelvarAddAttendanceShiftResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                return simAdd(ctx, kShifts, req.get_shift(),
                              [&](const SimAttendanceShift &row) { resp.set_id(row.get_id()); });
            });
    r.add<TelvarSetAttendanceShiftRequestMessage, TelvarSetAttendanceShiftResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) {
                // A request without a usable id is answered before simModify is reached. The cast
                // gives both returns the type int, which the lambda's deduced return type
                // requires.
                if (req.get_shift().get_attendance_class().get_id() <= 0)
                    return int(TelvarError::NotFound);
                return simModify(ctx, kShifts, req.get_shift());
            });
    r.add<TelvarDelAttendanceShiftRequestMessage, TelvarDelAttendanceShiftResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kShifts, req.get_list_id()); });

    r.add<TelvarGetAttendanceGroupScheduleRequestMessage, TelvarGetAttendanceGroupScheduleResponseMessage>(
            kRead, [](SimContext &ctx, const auto &req, auto &resp) {
                const int groupId = req.get_attendance_group_id();
                if (!groupExists(ctx.store, groupId))
                    return int(TelvarError::NotFound);
                if (const int code = ownedScope(SimScope(ctx), OwnedGroup, groupId))
                    return code;
                // A group without a schedule is not an error: the reply then holds one blank
                // schedule naming the group, so a successful reply has exactly one entry.
                TelvarAttendanceGroupSchedule none;
                none.set_attendance_group_id(groupId);
                resp.set_group_schedules({scheduleOfGroup(ctx.store, groupId).value_or(none)});
                return 0;
            });
    r.add<TelvarAddAttendanceGroupScheduleRequestMessage, TelvarAddAttendanceGroupScheduleResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                return simAdd(ctx, kGroupSchedules, req.get_group_schedule(),
                              [&](const TelvarAttendanceGroupSchedule &row) { resp.set_id(row.get_id()); });
            });
    r.add<TelvarSetAttendanceGroupScheduleRequestMessage, TelvarSetAttendanceGroupScheduleResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) {
                if (req.get_group_schedule().get_id() <= 0)
                    return int(TelvarError::NotFound);
                return simModify(ctx, kGroupSchedules, req.get_group_schedule());
            });

    r.add<TelvarGetArchiveTempScheduleRequestMessage, TelvarGetArchiveTempScheduleResponseMessage>(
            kRead, [](SimContext &ctx, const auto &req, auto &resp) {
                // A person in no attendance group gives NotFound here, not an empty list. An empty
                // list means a visible member without temporary schedules.
                if (const int code = seesPerson(SimScope(ctx), req.get_archive_id()))
                    return code;
                resp.set_temp_schedules(tempSchedulesOf(ctx.store, req.get_archive_id()));
                return 0;
            });
    r.add<TelvarAddArchiveTempScheduleRequestMessage, TelvarAddArchiveTempScheduleResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                return simAdd(ctx, kTempSchedules, req.get_temp_schedule(),
                              [&](const TelvarAttendanceArchiveTempSchedule &row) { resp.set_id(row.get_id()); });
            });
    r.add<TelvarSetArchiveTempScheduleRequestMessage, TelvarSetArchiveTempScheduleResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) {
                if (req.get_temp_schedule().get_id() <= 0)
                    return int(TelvarError::NotFound);
                return simModify(ctx, kTempSchedules, req.get_temp_schedule());
            });
    r.add<TelvarDelArchiveTempScheduleRequestMessage, TelvarDelArchiveTempScheduleResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) { return deleteTempSchedules(ctx, req); });
    // Success is reported without ids or a count, so a client that wants the new schedules has to
    // read them per person.
    r.add<TelvarApplyTempScheduleToAttendanceGroupRequestMessage,
          TelvarApplyTempScheduleToAttendanceGroupResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) { return applyToGroups(ctx, req); });
}

} // namespace simattendance

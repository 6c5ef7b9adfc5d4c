// Attendance groups, their members and the holidays, each of an
// organisation (its creator's; the demo's and the default group the
// platform's): listed, changed and deleted only where the session sees it.
// A group is one like the others, the default one included: renamed and
// deleted alike; a deleted group takes its memberships, its schedule and
// its place in the attendance points with it, and so is deleted only by a
// session that sees every member. A holiday bars door passes only when
// stored by a session that may open the door settings, and only at the
// doors its organisation sees. A member list is the group's complete list
// of the persons the session sees: one person a group, a person of
// another group refuses the list, members the session does not see stay.

#include "sim/records/aipersonrecords.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"

#include "message/attendanceerrors.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <map>
#include <set>

namespace simattendance {
namespace {

constexpr int kMaxGroupMembers = 20000;
constexpr int kMaxGroupDeletes = 100;

std::vector<SimAttendanceMember> membersOf(SimStore &store, int groupId)
{
    SimRowQuery query;
    query.collection = simcollection::kAttendanceMember;
    query.types = std::vector<qint64>{groupId};
    query.oldestFirst = true;
    return store.queryRows<SimAttendanceMember>(query);
}

const SimRecords<TelvarAttendanceGroup> kGroups = [] {
    SimRecords<TelvarAttendanceGroup> r{simcollection::kAttendanceGroup};
    r.scope = [](const SimScope &scope, const TelvarAttendanceGroup &g) { return ownedScope(scope, OwnedGroup, g.get_id()); };
    r.check = [](SimContext &, const TelvarAttendanceGroup &g) { return checkName(g.get_attendance_group_name()); };
    // A delete takes the group's members: only when the session sees them all.
    r.guard = [](SimContext &ctx, const TelvarAttendanceGroup &g, const std::set<int> &) {
        const SimScope scope(ctx);
        for (const SimAttendanceMember &m : membersOf(ctx.store, g.get_id())) {
            if (!scope.seesPersonsOf(m.get_archive_group_id()))
                return int(TelvarError::NoRight);
        }
        return 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<TelvarAttendanceGroup> &changed) {
        keepOwnersAndAudit(ctx, OwnedGroup, op, changed, "add attendance group", "delete attendance group",
                           "rename attendance group");
        if (op == TelvarOperatorDelete) {
            for (const TelvarAttendanceGroup &g : changed)
                dropGroup(ctx, g.get_id());
        }
        notifyChange(ctx, 1, op);
        if (op == TelvarOperatorDelete)
            notifyChange(ctx, 2, op);
    };
    r.maxBatch = kMaxGroupDeletes;
    return r;
}();

int checkHoliday(SimContext &, const TelvarAttendanceHoliday &h)
{
    if (const int code = checkName(h.get_holiday_name()))
        return code;
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime start = QDateTime::fromString(QString::fromStdString(h.get_start_time()), format);
    const QDateTime end = QDateTime::fromString(QString::fromStdString(h.get_end_time()), format);
    if (!start.isValid() || !end.isValid())
        return TelvarError::AttendanceDateInvalid;
    if (end < start)
        return TelvarError::AttendanceEndBeforeStart;
    return 0;
}

const SimRecords<TelvarAttendanceHoliday> kHolidays = [] {
    SimRecords<TelvarAttendanceHoliday> r{simcollection::kAttendanceHoliday};
    r.scope = [](const SimScope &scope, const TelvarAttendanceHoliday &h) {
        return ownedScope(scope, OwnedHoliday, h.get_id());
    };
    r.check = checkHoliday;
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<TelvarAttendanceHoliday> &changed) {
        keepOwnersAndAudit(ctx, OwnedHoliday, op, changed, "add holiday", "delete holiday", "modify holiday");
    };
    r.maxBatch = kMaxGroupDeletes;
    return r;
}();

// Unknown ids answer the type's own code before anything else is checked.
template<class T>
int knownIds(SimContext &ctx, const SimRecords<T> &records, const std::vector<int> &ids, int refusal)
{
    for (const int id : ids) {
        if (!records.table(ctx).find(id))
            return refusal;
    }
    return 0;
}

// A change of a stored record, or of several removed; an id none has
// answers the type's own code.
// The change and the delete requests of a type whose unknown ids answer
// its own code before anything else is checked; rowOf reads the changed
// record of a change request.
template<class SetReq, class SetResp, class DelReq, class DelResp, class T, class RowOf>
void addKnownChanges(SimHandlerRegistry &r, const SimRecords<T> &records, RowOf rowOf, int unknown)
{
    r.add<SetReq, SetResp>(kChange, [&records, rowOf, unknown](SimContext &ctx, const SetReq &req, SetResp &) {
        const T &row = rowOf(req);
        if (const int code = knownIds(ctx, records, {row.get_id()}, unknown))
            return code;
        return simModify(ctx, records, row);
    });
    r.add<DelReq, DelResp>(kChange, [&records, unknown](SimContext &ctx, const DelReq &req, DelResp &) {
        if (const int code = knownIds(ctx, records, req.get_list_id(), unknown))
            return code;
        return simRemove(ctx, records, req.get_list_id());
    });
}

int setMembers(SimContext &ctx, const TelvarSetAttendanceArchiveRequestMessage &req,
               TelvarSetAttendanceArchiveResponseMessage &)
{
    const int groupId = req.get_attendance_group_id();
    const TelvarAttendanceGroup *group = kGroups.table(ctx).find(groupId);
    if (!group)
        return TelvarError::AttendanceGroupUnknown;
    if (const int code = kGroups.scope(SimScope(ctx), *group))
        return code;
    const std::vector<int> &listed = req.get_archive_list();
    if (listed.size() > size_t(kMaxGroupMembers))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    const auto seen = [&scope](int library) { return scope.seesPersonsOf(library); };
    const auto &persons = ctx.store.table<SimAiPerson>(simcollection::kAiPerson);
    SimTable<SimAttendanceMember> &members = ctx.store.table<SimAttendanceMember>(simcollection::kAttendanceMember);
    std::map<int, int> wanted; // person -> library
    for (const int id : listed) {
        const SimAiPerson *p = persons.find(id);
        if (!p || !seen(p->get_person().get_archive_group_id()))
            return TelvarError::AttendanceMemberUnknown;
        const SimAttendanceMember *m = members.find(id);
        if (m && m->get_attendance_group_id() != groupId)
            return TelvarError::AttendanceMemberInOtherGroup;
        wanted[id] = p->get_person().get_archive_group_id();
    }
    std::vector<int> leaving;
    std::set<int> staying;
    for (const SimAttendanceMember &m : membersOf(ctx.store, groupId)) {
        if (wanted.count(m.get_id()))
            staying.insert(m.get_id());
        else if (seen(m.get_archive_group_id()))
            leaving.push_back(m.get_id());
    }
    bool ok = true;
    const bool committed = ctx.store.transaction([&] {
        for (const int id : leaving)
            ok = ok && members.remove(id);
        for (const auto &w : wanted) {
            if (!ok)
                break;
            if (staying.count(w.first))
                continue;
            SimAttendanceMember m;
            m.set_id(w.first);
            m.set_attendance_group_id(groupId);
            m.set_archive_group_id(w.second);
            ok = members.insert(m) > 0;
        }
    });
    if (!committed || !ok)
        return TelvarError::Failed;
    audit(ctx, "set attendance members", groupId);
    notifyChange(ctx, 2, TelvarOperatorModify);
    return 0;
}

// One page of a group's persons with what the members table shows of them.
int archivePage(SimContext &ctx, const TelvarGetAttendanceArchiveRequestMessage &req,
                TelvarGetAttendanceArchiveResponseMessage &resp)
{
    SimPage<SimAttendanceMember> page;
    if (const int code = seenMemberPage(ctx, req.get_attendance_group_id(), TelvarError::AttendanceGroupUnknown,
                                        req.get_page_no(), req.get_page_size(), kMaxPageSize, &page))
        return code;
    const auto &persons = ctx.store.table<SimAiPerson>(simcollection::kAiPerson);
    std::vector<ST_MSGAttendanceArchive> rows;
    rows.reserve(page.items.size());
    for (const SimAttendanceMember &m : page.items) {
        ST_MSGAttendanceArchive row;
        row.set_archive_id(m.get_id());
        row.set_archive_group_id(m.get_archive_group_id());
        if (const SimAiPerson *p = persons.find(m.get_id())) {
            row.set_archive_name(p->get_person().get_name());
            row.set_archive_group_id(p->get_person().get_archive_group_id());
            row.set_gender(p->get_person().get_gender());
            row.set_id_card(p->get_person().get_certificate_no());
        }
        rows.push_back(std::move(row));
    }
    resp.set_archives(std::move(rows));
    simAnswerPage(resp, page);
    return 0;
}

} // namespace

void dropGroup(SimContext &ctx, int groupId)
{
    SimTable<SimAttendanceMember> &members = ctx.store.table<SimAttendanceMember>(simcollection::kAttendanceMember);
    for (const SimAttendanceMember &m : membersOf(ctx.store, groupId))
        members.remove(m.get_id());
    auto &schedules = ctx.store.table<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule);
    for (const TelvarAttendanceGroupSchedule &s : schedules.select(
                 [groupId](const TelvarAttendanceGroupSchedule &s) { return s.get_attendance_group_id() == groupId; }))
        schedules.remove(s.get_id());
    dropGroupFromPoints(ctx, groupId);
}

void registerGroups(SimHandlerRegistry &r)
{
    r.add<TelvarAddAttendanceGroupRequestMessage, TelvarAddAttendanceGroupResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                TelvarAttendanceGroup group;
                group.set_attendance_group_name(req.get_name());
                return simAdd(ctx, kGroups, group,
                              [&](const TelvarAttendanceGroup &stored) { resp.set_id(stored.get_id()); });
            });
    addKnownChanges<TelvarSetAttendanceGroupRequestMessage, TelvarSetAttendanceGroupResponseMessage,
                    TelvarDelAttendanceGroupRequestMessage, TelvarDelAttendanceGroupResponseMessage>(
            r, kGroups, [](const auto &req) -> const auto & { return req.get_group(); },
            TelvarError::AttendanceGroupUnknown);
    r.add<TelvarGetAttendanceArchiveRequestMessage, TelvarGetAttendanceArchiveResponseMessage>(kRead, archivePage);
    r.add<TelvarSetAttendanceArchiveRequestMessage, TelvarSetAttendanceArchiveResponseMessage>(kChange, setMembers);

    r.add<TelvarAddAttendanceHolidaysRequestMessage, TelvarAddAttendanceHolidaysResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                TelvarAttendanceHoliday holiday = req.get_holiday();
                holiday.set_id(telvar::kUnsetInt);
                return simAdd(ctx, kHolidays, holiday,
                              [&](const TelvarAttendanceHoliday &stored) { resp.set_id(stored.get_id()); });
            });
    addKnownChanges<TelvarSetAttendanceHolidaysRequestMessage, TelvarSetAttendanceHolidaysResponseMessage,
                    TelvarDelAttendanceHolidaysRequestMessage, TelvarDelAttendanceHolidaysResponseMessage>(
            r, kHolidays, [](const auto &req) -> const auto & { return req.get_holiday(); },
            TelvarError::AttendanceHolidayUnknown);
}

} // namespace simattendance

// Groups, shifts and holidays as the session reads them, and the persons of
// a group with the schedule in force today.

#include "sim/records/aipersonrecords.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"

#include "dm/airecords.h"
#include "message/telvarerrorcode.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <optional>

namespace simattendance {
namespace {

// The schedule in force for one person today.
struct Today
{
    int shiftId = telvar::kUnsetInt;
    int kind = 1;
    int start = telvar::kUnsetInt;
    int end = telvar::kUnsetInt;
};

// Compares whole days with both ends included: a schedule from the 3rd to the 5th covers the 3rd,
// the 4th and the 5th. If either text gives no valid date, the schedule covers nothing.
bool covers(const std::string &from, const std::string &to, const QDate &day)
{
    const QDate first = attendanceDateOf(from);
    const QDate last = attendanceDateOf(to);
    return first.isValid() && last.isValid() && first <= day && day <= last;
}

// The group's schedule that covers today (the one begun last, when several do)
// with its shift's first rule of today's cycle day.
Today groupToday(SimStore &store, int groupId, const QDate &today)
{
    Today out;
    SimRowQuery query;
    query.collection = simcollection::kAttendanceGroupSchedule;
    query.types = std::vector<qint64>{groupId};
    // The bound keeps out schedules that begin after today. Those that have already ended still
    // come back and are dropped by covers().
    query.timeTo = today.toString(Qt::ISODate) + QStringLiteral(" 23:59:59");
    SimPage<TelvarAttendanceGroupSchedule> schedules;
    if (!store.queryPage(query, &schedules))
        return out;
    const TelvarAttendanceGroupSchedule *covering = nullptr;
    // The first match wins, so the choice among overlapping schedules rests on the order the query
    // returns, with oldestFirst left at its default.
    for (const TelvarAttendanceGroupSchedule &s : schedules.items) {
        if (covers(s.get_start_time(), s.get_end_time(), today)) {
            covering = &s;
            break;
        }
    }
    if (!covering) {
        // A schedule yet to begin: its shift is the group's, with nothing
        // to work today.
        query.timeTo.clear();
        // The former upper bound has to be cleared first: with the end of today still in place, no
        // schedule beginning tomorrow or later could match.
        query.timeFrom = today.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        // Oldest first with a page of one picks the schedule that begins soonest.
        query.oldestFirst = true;
        query.pageSize = 1;
        SimPage<TelvarAttendanceGroupSchedule> later;
        if (store.queryPage(query, &later) && !later.items.empty())
            out.shiftId = later.items.front().get_attendance_class_id();
        return out;
    }
    out.shiftId = covering->get_attendance_class_id();
    const SimAttendanceShift *shift =
            store.table<SimAttendanceShift>(simcollection::kAttendanceShift).find(out.shiftId);
    // A shift that is no longer in the table leaves its id in the answer, with the times unset.
    if (!shift)
        return out;
    // The position in the shift's cycle is counted from the start of the covering schedule, so the
    // same shift can be on different cycle days in two groups.
    const int day = attendanceCycleDay(shift->get_shift().get_attendance_class(),
                                       attendanceDateOf(covering->get_start_time()), today);
    // A cycle day without rules is a day off and leaves the times unset. Where there are several
    // rules, the first alone gives start and end, so a day split into morning and afternoon shows
    // the morning if that is listed first.
    for (const ShiftDayRules &d : shift->get_shift().get_day_time_rules()) {
        if (d.get_day() != day || d.get_time_rule_ids().empty())
            continue;
        const TelvarAttendanceTime *rule = store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime)
                                                   .find(d.get_time_rule_ids().front());
        if (rule) {
            out.start = rule->get_clock_in_time();
            out.end = rule->get_clock_out_time();
        }
        // The search ends with the first entry for the day that has rules, even when the rule
        // itself was not found; the times then stay unset.
        break;
    }
    return out;
}

// A temporary schedule of the person covering today, as kind 2.
std::optional<Today> tempToday(SimStore &store, int personId, const QDate &today)
{
    SimRowQuery query;
    query.collection = simcollection::kAttendanceTempSchedule;
    query.types = std::vector<qint64>{personId};
    query.timeTo = today.toString(Qt::ISODate) + QStringLiteral(" 23:59:59");
    SimPage<TelvarAttendanceArchiveTempSchedule> schedules;
    if (!store.queryPage(query, &schedules))
        return std::nullopt;
    for (const TelvarAttendanceArchiveTempSchedule &s : schedules.items) {
        if (!covers(s.get_start_time(), s.get_end_time(), today))
            continue;
        const TelvarAttendanceTime *rule =
                store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).find(s.get_attendance_time_id());
        // Unlike in groupToday, a covering schedule whose rule is gone does not end the search:
        // the next one may still apply.
        if (!rule)
            continue;
        Today out;
        out.kind = 2;
        out.start = rule->get_clock_in_time();
        out.end = rule->get_clock_out_time();
        return out;
    }
    return std::nullopt;
}

} // namespace

// Returns the ids of the libraries whose persons the session may see. No value means no limit,
// whereas an empty list means that it sees none; callers have to keep the two apart. The result is
// made to go straight into a query's libraries.
std::optional<std::vector<qint64>> seenLibraries(SimContext &ctx)
{
    const SimScope scope(ctx);
    if (scope.seesEverything())
        return std::nullopt;
    std::vector<qint64> ids;
    ctx.store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        if (scope.seesPersonsOf(g.get_id()))
            ids.push_back(g.get_id());
    });
    return ids;
}

// The common entry to a group's members for the handlers below. It returns 0 with the page filled
// in, or the code to answer with: the caller's own code for an unknown group, then the scope's,
// then InvalidParam for a page out of bounds, and Failed if the query fails.
int seenMemberPage(SimContext &ctx, int groupId, int unknownGroup, int pageNo, int pageSize, int maxPageSize,
                   SimPage<SimAttendanceMember> *page)
{
    if (!ctx.store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).find(groupId))
        return unknownGroup;
    if (const int code = ownedScope(SimScope(ctx), OwnedGroup, groupId))
        return code;
    if (!simPageInBounds(pageNo, pageSize, maxPageSize))
        return TelvarError::InvalidParam;
    SimRowQuery query;
    query.collection = simcollection::kAttendanceMember;
    query.types = std::vector<qint64>{groupId};
    // Owning the group is not enough to see all its members: those from libraries the session does
    // not see are filtered out in the query, so they are missing from the page and not blanked
    // afterwards.
    query.libraries = seenLibraries(ctx);
    query.oldestFirst = true;
    query.pageNo = pageNo;
    query.pageSize = pageSize;
    return ctx.store.queryPage(query, page) ? 0 : int(TelvarError::Failed);
}

namespace {

// Lists a group's members with today's hours. The group's schedule is worked out once for the
// whole page, and a temporary schedule is then looked up for each member and takes precedence.
int archiveDetail(SimContext &ctx, const TelvarGetAttendanceArchiveDetailRequestMessage &req,
                  TelvarGetAttendanceArchiveDetailResponseMessage &resp)
{
    const int groupId = req.get_attendance_group_id();
    SimPage<SimAttendanceMember> page;
    if (const int code = seenMemberPage(ctx, groupId, TelvarError::NotFound, req.get_page_no(), req.get_page_size(),
                                        kMaxPageSize, &page))
        return code;
    const QDate today = WallClock::currentDate();
    const Today regular = groupToday(ctx.store, groupId, today);
    std::vector<AttendanceArchiveDetail> rows;
    rows.reserve(page.items.size());
    for (const SimAttendanceMember &m : page.items) {
        AttendanceArchiveDetail row;
        row.set_archive_id(m.get_id());
        row.set_attendance_group_id(groupId);
        row.set_archive_group_id(m.get_archive_group_id());
        // The member row supplies the library first, and the person's record replaces it where
        // there is one. Without a record the name is left unset.
        if (const SimAiPerson *p = ctx.store.table<SimAiPerson>(simcollection::kAiPerson).find(m.get_id())) {
            row.set_name(p->get_person().get_name());
            row.set_archive_group_id(p->get_person().get_archive_group_id());
        }
        // Kind and times come from the same schedule, temporary or regular, and are not mixed.
        const Today t = tempToday(ctx.store, m.get_id(), today).value_or(regular);
        // Taken from the group even when a temporary schedule applies, because tempToday gives no
        // shift. Such a row has the group's shift id next to kind 2 and the temporary hours.
        row.set_attendance_class_id(regular.shiftId);
        row.set_schedule_type(t.kind);
        row.set_start_minute(t.start);
        row.set_end_minute(t.end);
        rows.push_back(std::move(row));
    }
    resp.set_archives(std::move(rows));
    simAnswerPage(resp, page);
    return 0;
}

// The persons of a group, a page at a time, with their names.
int groupArchive(SimContext &ctx, const TelvarGetAttendanceGroupArchiveRequestMessage &req,
                 TelvarGetAttendanceGroupArchiveResponseMessage &resp)
{
    SimPage<SimAttendanceMember> page;
    if (const int code = seenMemberPage(ctx, req.get_attendance_group_id(), TelvarError::NotFound, req.get_page_no(),
                                        req.get_page_size(), kMaxMemberPageSize, &page))
        return code;
    std::vector<ST_MSGAttendanceArchive> rows;
    rows.reserve(page.items.size());
    const auto &persons = ctx.store.table<SimAiPerson>(simcollection::kAiPerson);
    for (const SimAttendanceMember &m : page.items) {
        ST_MSGAttendanceArchive row;
        row.set_archive_id(m.get_id());
        // A member without a person record is still listed, by id and without a name, so the rows
        // agree with the page's figures.
        if (const SimAiPerson *p = persons.find(m.get_id()))
            row.set_archive_name(p->get_person().get_name());
        rows.push_back(std::move(row));
    }
    resp.set_archives(std::move(rows));
    simAnswerPage(resp, page);
    return 0;
}

} // namespace

// Ties the read requests to their handlers, all under the right kRead. The lists of groups, shifts
// and holidays leave out what ownedScope refuses, without an error; it returns 0 for what the
// session may see.
void registerSchedules(SimHandlerRegistry &r)
{
    r.add<TelvarGetAttendanceGroupRequestMessage, TelvarGetAttendanceGroupResponseMessage>(
            kRead, [](SimContext &ctx, const auto &, auto &resp) {
                const SimScope scope(ctx);
                resp.set_groups(ctx.store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup)
                                        .select([&](const TelvarAttendanceGroup &g) {
                                            return ownedScope(scope, OwnedGroup, g.get_id()) == 0;
                                        }));
                return 0;
            });
    r.add<TelvarGetAttendanceShiftRequestMessage, TelvarGetAttendanceShiftResponseMessage>(
            kRead, [](SimContext &ctx, const auto &req, auto &resp) {
                std::vector<ST_MSGAttendanceShift> shifts;
                const auto &table = ctx.store.table<SimAttendanceShift>(simcollection::kAttendanceShift);
                const SimScope scope(ctx);
                // An unset shift id asks for all shifts in scope. A given id asks for that one
                // shift and, unlike the list, answers with an error when it cannot be served.
                if (req.get_shift_id() != telvar::kUnsetInt) {
                    const SimAttendanceShift *s = table.find(req.get_shift_id());
                    // The cast keeps the lambda's deduced return type int, the same as at its
                    // other returns.
                    if (!s)
                        return int(TelvarError::NotFound);
                    if (const int code = ownedScope(scope, OwnedShift, s->get_id()))
                        return code;
                    shifts.push_back(shiftWire(*s));
                } else {
                    table.forEach([&](const SimAttendanceShift &s) {
                        if (ownedScope(scope, OwnedShift, s.get_id()) == 0)
                            shifts.push_back(shiftWire(s));
                    });
                }
                // A single shift is sent as a list of one, so both kinds of request get the same
                // form of answer.
                resp.set_shifts(std::move(shifts));
                return 0;
            });
    r.add<TelvarGetAttendanceHolidaysRequestMessage, TelvarGetAttendanceHolidaysResponseMessage>(
            kRead, [](SimContext &ctx, const auto &, auto &resp) {
                const SimScope scope(ctx);
                resp.set_holidays(ctx.store.table<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday)
                                          .select([&](const TelvarAttendanceHoliday &h) {
                                              return ownedScope(scope, OwnedHoliday, h.get_id()) == 0;
                                          }));
                return 0;
            });
    r.add<TelvarGetAttendanceArchiveDetailRequestMessage, TelvarGetAttendanceArchiveDetailResponseMessage>(
            kRead, archiveDetail);
    r.add<TelvarGetAttendanceGroupArchiveRequestMessage, TelvarGetAttendanceGroupArchiveResponseMessage>(
            kRead, groupArchive);
}

} // namespace simattendance

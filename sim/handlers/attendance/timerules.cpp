// Time rules: their own checks, collisions with the other rules of the
// shift days that use them, and deletes refused while a shift or a
// temporary schedule uses them.

#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"

#include "message/attendanceerrors.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

#include <algorithm>
#include <utility>

namespace simattendance {
namespace {

// Only 1 and 2 count as switch values. A 0 is refused, so a field nobody filled in with one of the
// two cannot pass as "off".
bool isSwitch(int v)
{
    return v == 1 || v == 2;
}

// Both ends belong to the range, which is why callers pass "- 1" where the upper limit itself is
// not a legal minute.
bool inRange(int v, int low, int high)
{
    return v >= low && v <= high;
}

// The rule's own fields: name, times within the rule's 36 hours, windows
// and tolerances within a day, a break inside the working span.
int checkRule(SimContext &, const TelvarAttendanceTime &r)
{
    // A failed name check ends the method with that check's own code. Every later step does the
    // same, so the client hears of the first problem only.
    if (const int code = checkName(r.get_time_name()))
        return code;
    const int in = r.get_clock_in_time();
    const int out = r.get_clock_out_time();
    // The clock-in has to lie on the first day, while the clock-out may run on into the second
    // one. The steps below rely on both being non-negative and on the clock-in being below
    // kDayMinutes.
    if (!inRange(in, 0, kDayMinutes - 1) || !inRange(out, 0, kRuleSpanMinutes - 1))
        return TelvarError::AttendanceTimeOutOfRange;
    // Each window or tolerance may be anything from nothing to a full day, 1440 minutes included.
    for (const int window : {r.get_clock_in_time_min(), r.get_clock_in_time_max(), r.get_clock_in_time_delay(),
                             r.get_clock_out_time_min(), r.get_clock_out_time_max(), r.get_clock_out_time_early(),
                             r.get_no_clock_in_as_time(), r.get_no_clock_out_as_time()}) {
        if (!inRange(window, 0, kDayMinutes))
            return TelvarError::AttendanceTimeOutOfRange;
    }
    // The remainder catches a clock-out at the same time of day on the next day too: in 480 and
    // out 1920 gives 1920 % 1440 = 480 and is refused, just as out 480 is.
    if (in == out % kDayMinutes)
        return TelvarError::AttendanceEqualTimes;
    // Puts the end on the same time line as the clock-in. A rule from 1320 to 360 ends at 360 +
    // 1440 = 1800. A clock-out already given as 1800 is later than any legal clock-in and stays as
    // it is, so the day is never added twice.
    const int end = out > in ? out : out + kDayMinutes;
    // The clock-in window may not reach back before the first day, nor the clock-out window past
    // the second. With end 1800, a window of 1080 minutes just fits (2880) and 1081 does not.
    if (in - r.get_clock_in_time_min() < 0 || end + r.get_clock_out_time_max() > 2 * kDayMinutes)
        return TelvarError::AttendanceTimeOutOfRange;
    if (!isSwitch(r.get_clock_in_enable()) || !isSwitch(r.get_clock_out_enable()) || !isSwitch(r.get_break_time_enable())
        || !inRange(r.get_no_clock_in_state(), 2, 3) || !inRange(r.get_no_clock_out_state(), 2, 3))
        return TelvarError::InvalidParam;
    if (!inRange(r.get_show_color(), 1, 7))
        return TelvarError::AttendanceColorInvalid;
    const int s = r.get_break_time_start();
    const int e = r.get_break_time_end();
    // A rule has no break only when both times are unset. The break switch plays no part here:
    // times that are given get checked whether it is on or off.
    if (s == telvar::kUnsetInt && e == telvar::kUnsetInt)
        return 0;
    if (!inRange(s, 0, kRuleSpanMinutes - 1) || !inRange(e, 0, kRuleSpanMinutes - 1))
        return TelvarError::AttendanceBreakInvalid;
    // A break before the clock-in time of a rule over midnight lies on the
    // next day.
    const int start = s < in ? s + kDayMinutes : s;
    // Start and stop are moved separately, so a break may itself cross midnight. For a rule from
    // 1320 to 360, a break from 1410 to 30 becomes 1410 to 1470 and lies inside 1320 to 1800.
    const int stop = e < in ? e + kDayMinutes : e;
    // The comparisons are strict: a break may not be empty, begin with the clock-in or stop at the
    // clock-out. In a day rule from 480 to 1080, a break at 420 was moved to 1860 above and fails
    // here.
    if (start >= stop || start <= in || stop >= end)
        return TelvarError::AttendanceBreakInvalid;
    return 0;
}

SimTable<TelvarAttendanceTime> &rules(SimStore &store)
{
    return store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime);
}

// A changed rule may not meet another rule of a shift day that uses it.
int validateRule(SimContext &ctx, const TelvarAttendanceTime &rule, const TelvarAttendanceTime *stored)
{
    // Without a stored version there is no rule in use to collide with, so the shifts are not
    // walked.
    if (!stored)
        return 0;
    int code = 0;
    ctx.store.table<SimAttendanceShift>(simcollection::kAttendanceShift).forEach([&](const SimAttendanceShift &s) {
        for (const ShiftDayRules &day : s.get_shift().get_day_time_rules()) {
            const std::vector<int> &ids = day.get_time_rule_ids();
            // The walk has no early exit, so once a conflict is found this test passes over the
            // remaining days. It also skips days that do not use the rule.
            if (code || std::find(ids.begin(), ids.end(), rule.get_id()) == ids.end())
                continue;
            for (const int other : ids) {
                // The rule's own id is skipped, since the table would be compared with the changed
                // version of itself. On a day with rules 4 and 7, a change of 4 compares the new 4
                // with the stored 7. An id with no stored rule is ignored.
                const TelvarAttendanceTime *o = other == rule.get_id() ? nullptr : rules(ctx.store).find(other);
                if (o && attendanceTimesMeet(rule, *o))
                    code = TelvarError::AttendanceTimeConflict;
            }
        }
    });
    return code;
}

bool shiftUses(SimStore &store, int ruleId)
{
    // The search ends at the first shift with a day that names the rule; null means no shift uses
    // it.
    return store.table<SimAttendanceShift>(simcollection::kAttendanceShift).findFirst([&](const SimAttendanceShift &s) {
        for (const ShiftDayRules &day : s.get_shift().get_day_time_rules()) {
            const std::vector<int> &ids = day.get_time_rule_ids();
            if (std::find(ids.begin(), ids.end(), ruleId) != ids.end())
                return true;
        }
        return false;
    }) != nullptr;
}

// Asks the row keys instead of reading the schedules, so it depends on temporary schedules being
// keyed with their rule ids as flags. One row per page is enough because only the total is looked
// at.
bool tempScheduleUses(SimStore &store, int ruleId)
{
    SimRowQuery query;
    query.collection = simcollection::kAttendanceTempSchedule;
    query.flags = std::vector<qint64>{ruleId};
    query.pageSize = 1;
    return store.queryPage(query).totalCount > 0;
}

// The hooks that simList, simAdd, simModify and simRemove are given for time rules. They are set
// up once and stay constant, so a change to one hook reaches each request below that goes through
// it.
const SimRecords<TelvarAttendanceTime> kRules = [] {
    SimRecords<TelvarAttendanceTime> r{simcollection::kAttendanceTime};
    r.scope = [](const SimScope &scope, const TelvarAttendanceTime &rule) {
        return ownedScope(scope, OwnedRule, rule.get_id());
    };
    r.check = checkRule;
    r.validate = validateRule;
    // A result other than 0 refuses the delete. Temporary schedules are queried only when no shift
    // uses the rule.
    r.guard = [](SimContext &ctx, const TelvarAttendanceTime &rule, const std::set<int> &) {
        return shiftUses(ctx.store, rule.get_id()) || tempScheduleUses(ctx.store, rule.get_id())
                       ? int(TelvarError::AttendanceRuleInUse)
                       : 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<TelvarAttendanceTime> &changed) {
        keepOwnersAndAudit(ctx, OwnedRule, op, changed, "add time rule", "delete time rule", "modify time rule");
        notifyChange(ctx, 3, op);
    };
    r.maxBatch = 100;
    return r;
}();

} // namespace

// Ties the four requests to the shared record calls: listing needs kRead, while adding, changing
// and deleting need kChange.
void registerTimeRules(SimHandlerRegistry &r)
{
    r.add<TelvarGetAttendanceTimeRuleRequestMessage, TelvarGetAttendanceTimeRuleResponseMessage>(
            kRead, [](SimContext &ctx, const auto &, auto &resp) {
                resp.set_time_rules(simList(ctx, kRules));
                return 0;
            });
    r.add<TelvarAddAttendanceTimeRuleRequestMessage, TelvarAddAttendanceTimeRuleResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &resp) {
                // The id is taken from the rule handed to the callback, not from the request, so
                // the answer carries the id the rule was added under.
                return simAdd(ctx, kRules, req.get_time_rule(),
                              [&](const TelvarAttendanceTime &rule) { resp.set_id(rule.get_id()); });
            });
    r.add<TelvarSetAttendanceTimeRuleRequestMessage, TelvarSetAttendanceTimeRuleResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) {
                const TelvarAttendanceTime &rule = req.get_time_rule();
                // An id of 0 or below is answered as not found before the record calls see it. The
                // cast to int gives both returns of the lambda one type, without which its return
                // type could not be deduced.
                if (rule.get_id() <= 0)
                    return int(TelvarError::NotFound);
                return simModify(ctx, kRules, rule);
            });
    r.add<TelvarDelAttendanceTimeRuleRequestMessage, TelvarDelAttendanceTimeRuleResponseMessage>(
            kChange, [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kRules, req.get_list_id()); });
}

} // namespace simattendance

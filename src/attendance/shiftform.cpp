/*
 * Converts between the stored shift, the editor's form and the week table's day lists. Loading
 * goes through shown for the name and cycle and dayRulesOf for the rules; saving goes through
 * shiftOf, which ends in planOf. In between, mergeRules brings newly picked rules into the day
 * lists. The functions keep no state: they return new values, and only mergeRules writes to its
 * arguments.
 */
#include "attendance/shiftform.h"

#include "dm/telvarregister.h"
#include "message/attendancemessages.h"

#include <algorithm>

TELVAR_REGISTER_RECORDS(ShiftForm)

namespace shiftrules {

bool mergeRules(ScheduleTimeRuleVec &current, const ScheduleTimeRuleVec &added, bool replace, bool *conflicts)
{
    if (conflicts)
        *conflicts = false;
    if (added.empty())
        return true;
    // The merge works on a copy, so a refusal halfway leaves current as it was. Empty lists are
    // left out because the code below reads front() of every list.
    ScheduleTimeRuleVec merged;
    for (const DayScheduleTimeRuleList &list : current) {
        if (!list.empty())
            merged.push_back(list);
    }
    for (DayScheduleTimeRuleList &list : merged) {
        for (DayScheduleTimeRule &held : list) {
            for (const DayScheduleTimeRuleList &newList : added) {
                for (const DayScheduleTimeRule &a : newList) {
                    if (a.day != held.day || !timerules::collide(held, a))
                        continue;
                    if (conflicts)
                        *conflicts = true;
                    if (!replace)
                        return false;
                    // The new rule takes the old one's place in the list. One that meets two rules
                    // of its day replaces both and stands there twice until the last pass.
                    held = a;
                }
            }
        }
    }
    for (const DayScheduleTimeRuleList &newList : added) {
        for (const DayScheduleTimeRule &a : newList) {
            const auto day = std::find_if(merged.begin(), merged.end(), [&](const DayScheduleTimeRuleList &l) {
                return l.front().day == a.day;
            });
            // A day without rules takes the whole new list at once, so a list in added must hold
            // one day only. With ids 5 and 6, the turn of 6 then finds the day and appends 6
            // again; the last pass removes it.
            if (day == merged.end())
                merged.push_back(newList);
            else if (day->front().id != a.id)
                day->push_back(a);
        }
    }
    // Keeps the first rule of each id in a day, which clears the doubles left by the two steps
    // above.
    for (DayScheduleTimeRuleList &list : merged) {
        DayScheduleTimeRuleList once;
        for (const DayScheduleTimeRule &r : list) {
            if (std::none_of(once.begin(), once.end(), [&](const DayScheduleTimeRule &o) { return o.id == r.id; }))
                once.push_back(r);
        }
        list = once;
    }
    current = merged;
    return true;
}

ST_MSGAttendanceShift planOf(ST_MSGAttendanceShift shift, const ScheduleTimeRuleVec &rules, int length)
{
    std::vector<ShiftDayRules> days;
    for (size_t i = 0; i < rules.size(); ++i) {
        ShiftDayRules day;
        // An emptied third list still sends an entry for day 3, with no rule ids.
        day.set_day(rules[i].empty() ? int(i) + 1 : rules[i].back().day);
        if (day.get_day() > length)
            continue;
        std::vector<int> ids;
        for (const DayScheduleTimeRule &r : rules[i])
            ids.push_back(r.id);
        day.set_time_rule_ids(ids);
        days.push_back(day);
    }
    shift.set_day_time_rules(days);
    return shift;
}

} // namespace shiftrules

namespace shiftform {

const char *const kDefaultShiftKey = "TK_DefaultFrequency";

std::vector<int> lengthsOf(int unit)
{
    std::vector<int> lengths;
    const int most = unit == 1 ? 1 : kMaxCycleDays;
    for (int n = 1; n <= most; ++n)
        lengths.push_back(n);
    return lengths;
}

int cycleDays(const ShiftForm &form)
{
    return form.unit == 1 ? 7 : std::max(1, form.length);
}

ShiftForm shown(const ST_MSGAttendanceShift &shift, const QString &defaultName)
{
    const TelvarAttendanceClass &head = shift.get_attendance_class();
    ShiftForm form;
    form.name = head.get_attendance_class_name() == kDefaultShiftKey ? defaultName.toStdString()
                                                                     : head.get_attendance_class_name();
    // Any unit other than 2 is shown as a week. A day cycle of 12 is not offered and shows length
    // 1.
    form.unit = head.get_cycle_time_unit() == 2 ? 2 : 1;
    const std::vector<int> lengths = lengthsOf(form.unit);
    const int length = head.get_cycle_time_value();
    form.length = std::find(lengths.begin(), lengths.end(), length) != lengths.end() ? length : lengths.front();
    return form;
}

ShiftForm withUnit(ShiftForm form, int unit)
{
    form.unit = unit;
    // The old length may not exist in the new unit: 5 days turned into a week must become 1.
    form.length = lengthsOf(unit).front();
    return form;
}

ScheduleTimeRuleVec dayRulesOf(const ST_MSGAttendanceShift &shift, const std::vector<TelvarAttendanceTime> &rules)
{
    ScheduleTimeRuleVec days;
    for (const ShiftDayRules &plan : shift.get_day_time_rules()) {
        DayScheduleTimeRuleList day;
        for (const int id : plan.get_time_rule_ids()) {
            for (const TelvarAttendanceTime &rule : rules) {
                if (rule.get_id() != id)
                    continue;
                // The plan's day is written into each rule, so one time rule used on several days
                // gives entries that differ by day.
                day.push_back({plan.get_day(), id, rule.get_clock_in_time(), rule.get_clock_out_time(),
                               rule.get_clock_out_time_max(), rule.get_show_color()});
            }
        }
        // A day whose ids match no rule still adds its empty list, which keeps the later lists in
        // position for planOf.
        days.push_back(day);
    }
    return days;
}

ST_MSGAttendanceShift added(const QString &name)
{
    ST_MSGAttendanceShift shift;
    TelvarAttendanceClass head;
    head.set_attendance_class_name(name.toStdString());
    head.set_cycle_time_unit(1);
    head.set_cycle_time_value(1);
    shift.set_attendance_class(head);
    return shift;
}

ST_MSGAttendanceShift shiftOf(const ShiftForm &form, const ST_MSGAttendanceShift &stored,
                              const ScheduleTimeRuleVec &rules, const QString &defaultName)
{
    // Starting from the stored shift carries over whatever the form does not hold.
    ST_MSGAttendanceShift shift = stored;
    TelvarAttendanceClass head = shift.get_attendance_class();
    // Saving the translated name would replace the key, and the shift would no longer follow the
    // client's language.
    const bool keepsKey =
            head.get_attendance_class_name() == kDefaultShiftKey && form.name == defaultName.toStdString();
    if (!keepsKey)
        head.set_attendance_class_name(form.name);
    head.set_cycle_time_unit(form.unit);
    head.set_cycle_time_value(form.unit == 1 ? 1 : std::max(1, form.length));
    shift.set_attendance_class(head);
    // The plan is cut by cycleDays, not by form.length: a week has length 1, which would drop days
    // 2 to 7.
    return shiftrules::planOf(shift, rules, cycleDays(form));
}

} // namespace shiftform

/*
 * Turns a person's schedules into the time rules of one day, matches the punches to those rules'
 * windows, and adds the verdict to running figures. Times are compared as whole minutes from 00:00
 * of the judged day, so the evening before is negative and the next morning lies past 1440. The
 * rules must reach the judging sorted by clock-in, as the planning returns them, and the punches
 * sorted by time. Nothing is kept between calls: the current time comes in as an argument, and
 * totals gather in the caller's figures.
 */
#include "sim/handlers/attendance/evaluation.h"

#include "util/clocktext.h"

#include <algorithm>
#include <optional>

namespace attendanceeval {
namespace {

constexpr int kDay = 1440;

// The parts of a stored "yyyy-MM-dd hh:mm:ss", read by hand: the judging
// reads the same texts many times.
bool partsOf(const std::string &t, QDate &date, int &second)
{
    // The length is tested first, so the fixed positions read here and below stay inside the text.
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return false;
    auto number = [&t](size_t at, size_t n, int &out) {
        out = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    // Hour 24 and second 60 are refused here; month and day ranges are left to QDate, which knows
    // month lengths and leap years.
    if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi)
        || !number(17, 2, s) || h > 23 || mi > 59 || s > 59)
        return false;
    date = QDate(y, mo, d);
    second = h * 3600 + mi * 60 + s;
    return date.isValid();
}

QDate dateOf(const std::string &t)
{
    QDate date;
    int second = 0;
    return partsOf(t, date, second) ? date : QDate();
}

// Both ends are inclusive and their clock times are ignored: from 18:00 on the 1st to 09:00 on the
// 3rd covers all of the 1st, 2nd and 3rd. An end that can't be read covers no day.
bool covers(const std::string &from, const std::string &to, const QDate &day)
{
    const QDate first = dateOf(from);
    const QDate last = dateOf(to);
    return first.isValid() && last.isValid() && first <= day && day <= last;
}

bool isHoliday(const std::vector<TelvarAttendanceHoliday> &holidays, const QDate &day)
{
    return std::any_of(holidays.begin(), holidays.end(), [&day](const TelvarAttendanceHoliday &h) {
        return covers(h.get_start_time(), h.get_end_time(), day);
    });
}

// Minutes from day 00:00 to t, counted on the calendar (no time-zone jumps).
int minutesFrom(const QDate &day, const QDateTime &t)
{
    // Seconds are dropped, so 09:00:59 is still minute 540. 23:30 of the day before gives -1440 +
    // 1410 = -30.
    return int(day.daysTo(t.date())) * kDay + t.time().msecsSinceStartOfDay() / 60000;
}

int minutesFrom(qint64 day, const Punch &p)
{
    return int(p.day - day) * kDay + p.second / 60;
}

QString clockText(int minutes)
{
    // The remainder of a negative number is negative in C++, hence the second step: -30 becomes
    // 1410 (23:30), and 1500 becomes 60 (01:00).
    return clockTextOfMinute(((minutes % kDay) + kDay) % kDay);
}

} // namespace

// On failure out is left as it was.
bool Punch::parse(const std::string &text, double temperature, Punch &out)
{
    QDate date;
    int second = 0;
    if (!partsOf(text, date, second))
        return false;
    out = Punch{date.toJulianDay(), second, temperature};
    return true;
}

// The result holds copies of the rules, so it doesn't depend on inputs staying alive. A rule id
// missing from inputs.rules is skipped without an error.
std::vector<DayRule> planDay(const PlanInputs &inputs, const QDate &day)
{
    std::vector<DayRule> out;
    const bool holiday = isHoliday(inputs.holidays, day);
    auto ruleOf = [&inputs](int id) -> const TelvarAttendanceTime * {
        const auto it = inputs.rules.find(id);
        return it == inputs.rules.end() ? nullptr : &it->second;
    };

    // A temporary schedule takes the day in place of the group's shift: the
    // one begun last of those covering it, on a holiday only when it is
    // valid then (a person on a temporary schedule rests on such a holiday).
    const TelvarAttendanceArchiveTempSchedule *temporary = nullptr;
    for (const TelvarAttendanceArchiveTempSchedule &t : inputs.tempSchedules) {
        if (!covers(t.get_start_time(), t.get_end_time(), day))
            continue;
        // The comparison is strict and by date, so of two schedules begun on the same day the one
        // listed first stays.
        if (!temporary || dateOf(temporary->get_start_time()) < dateOf(t.get_start_time()))
            temporary = &t;
    }
    if (temporary) {
        // The switches read in this function are on at the value 2. Whatever happens in here, the
        // return below follows: a temporary schedule whose rule id is unknown also gives a rest
        // day, not the group's shift.
        if (!(holiday && temporary->get_enable_holiday_valid() != 2)) {
            if (const TelvarAttendanceTime *rule = ruleOf(temporary->get_attendance_time_id()))
                out.push_back({*rule, temporary->get_enable_no_clock_in() == 2,
                               temporary->get_enable_no_clock_out() == 2});
        }
        return out;
    }

    // The covering group schedule begun last.
    const TelvarAttendanceGroupSchedule *covering = nullptr;
    for (const TelvarAttendanceGroupSchedule &s : inputs.groupSchedules) {
        if (!covers(s.get_start_time(), s.get_end_time(), day))
            continue;
        if (!covering || dateOf(covering->get_start_time()) < dateOf(s.get_start_time()))
            covering = &s;
    }
    if (covering && !(holiday && covering->get_enable_holiday_valid() != 2)) {
        const auto shift = inputs.shifts.find(covering->get_attendance_class_id());
        if (shift != inputs.shifts.end()) {
            const int cycleDay = attendanceCycleDay(shift->second.get_attendance_class(),
                                                    dateOf(covering->get_start_time()), day);
            // The search goes on after a match, so several entries for the same cycle day add up.
            for (const ShiftDayRules &d : shift->second.get_day_time_rules()) {
                if (d.get_day() != cycleDay)
                    continue;
                for (const int id : d.get_time_rule_ids()) {
                    if (const TelvarAttendanceTime *rule = ruleOf(id))
                        out.push_back({*rule, covering->get_enable_no_clock_in() == 2,
                                       covering->get_enable_no_clock_out() == 2});
                }
            }
        }
    }
    // The judging takes the day's first clock-in from the first rule and its last clock-out from
    // the last, so it relies on this order. Rules with equal clock-in times keep the shift's
    // order.
    std::stable_sort(out.begin(), out.end(), [](const DayRule &a, const DayRule &b) {
        return a.rule.get_clock_in_time() < b.rule.get_clock_in_time();
    });
    return out;
}

int punchWindowAt(const TelvarAttendanceTime &t, int minute)
{
    const int in = t.get_clock_in_time();
    // A clock-out not later than the clock-in belongs to the next day: 22:00 to 06:00 becomes 1320
    // to 1800. Equal times make a rule of 24 hours.
    const int out = t.get_clock_out_time() <= in ? t.get_clock_out_time() + kDay : t.get_clock_out_time();
    // Both limits are inclusive, and where the two windows overlap the clock-in window wins.
    if (minute >= in - t.get_clock_in_time_min() && minute <= in + t.get_clock_in_time_max())
        return 1;
    if (minute >= out - t.get_clock_out_time_min() && minute <= out + t.get_clock_out_time_max())
        return 2;
    return 0;
}

DayResult evaluateDay(const QDate &day, const std::vector<DayRule> &rules, const std::vector<Punch> &punches,
                      const QDateTime &now)
{
    DayResult result;
    result.date = day;

    // Punches are in time order: only those from the day before to the
    // day after can meet the day's windows.
    const qint64 jd = day.toJulianDay();
    // The binary search needs sorted punches. Temperature takes no part in the ordering, so kNone
    // will do in the search keys; the range runs from 00:00 of the day before up to, but without,
    // 00:00 two days after.
    const auto from = std::lower_bound(punches.begin(), punches.end(), Punch{jd - 1, 0, kNone});
    const auto to = std::lower_bound(from, punches.end(), Punch{jd + 2, 0, kNone});

    // The calendar day's own punches.
    const Punch *first = nullptr;
    const Punch *last = nullptr;
    for (auto p = from; p != to; ++p) {
        if (p->day != jd)
            continue;
        // Of punches in the same second, first keeps the earliest in the list and last takes the
        // latest, which decides whose temperature is reported.
        if (!first || *p < *first)
            first = &*p;
        if (!last || !(*p < *last))
            last = &*p;
    }
    if (first) {
        result.punched = true;
        result.firstClock = minutesFrom(jd, *first);
        result.lastClock = minutesFrom(jd, *last);
        result.temperature = first->temperature;
    }

    int checked = 0;
    int missing = 0;
    bool missingIn = false, missingOut = false, late = false, early = false;
    int closes = 0;
    // Keeps growing after midnight, which lets an overnight rule stay open into the next day.
    const int nowMinute = minutesFrom(day, now);
    int worked = 0;
    bool anyWork = false;
    for (size_t i = 0; i < rules.size(); ++i) {
        const DayRule &r = rules[i];
        const TelvarAttendanceTime &t = r.rule;
        const int in = t.get_clock_in_time();
        int out = t.get_clock_out_time();
        if (out <= in)
            out += kDay;
        // The latest window end among the rules holds back the day's status. With clock-in 540 and
        // 60 minutes after it, clock-out 1080 and 120 after it, that is max(600, 1200), or 20:00.
        // Windows count here even when their punch isn't asked for.
        closes = std::max({closes, in + t.get_clock_in_time_max(), out + t.get_clock_out_time_max()});

        std::optional<int> clockIn, clockOut;
        for (auto p = from; p != to; ++p) {
            const int m = minutesFrom(jd, *p);
            // The earliest punch in the clock-in window and the latest in the clock-out window
            // count. A punch inside both windows serves as both.
            if (m >= in - t.get_clock_in_time_min() && m <= in + t.get_clock_in_time_max()
                && (!clockIn || m < *clockIn))
                clockIn = m;
            if (m >= out - t.get_clock_out_time_min() && m <= out + t.get_clock_out_time_max()
                && (!clockOut || m > *clockOut))
                clockOut = m;
        }
        // An overnight rule may be met by a punch of a neighbouring day alone, which the
        // calendar-day check above doesn't see.
        if (clockIn || clockOut)
            result.punched = true;

        if (t.get_clock_in_enable() == 2 && !r.freeIn) {
            ++checked;
            if (!clockIn) {
                // The missed flag waits for the window to close, since it feeds the figures of the
                // moment. The missing count below doesn't wait, because the status built from it
                // is withheld until closes.
                if (nowMinute > in + t.get_clock_in_time_max())
                    result.missedIn = true;
                // State 3 turns a missing clock-in into lateness: it adds no late minutes and
                // stays out of the missing count, so it doesn't help make the day absent.
                if (t.get_no_clock_in_state() == 3) {
                    late = true;
                } else {
                    missingIn = true;
                    ++missing;
                }
            } else if (*clockIn > in + t.get_clock_in_time_delay()) {
                // The delay decides whether a clock-in is late, but the minutes run from the
                // clock-in time itself: with 540 and a delay of 10, minute 550 is on time and 551
                // is 11 minutes late.
                late = true;
                result.cameLate = true;
                result.lateMinutes += *clockIn - in;
            }
        }
        if (t.get_clock_out_enable() == 2 && !r.freeOut) {
            ++checked;
            if (!clockOut) {
                if (nowMinute > out + t.get_clock_out_time_max())
                    result.missedOut = true;
                if (t.get_no_clock_out_state() == 3) {
                    early = true;
                } else {
                    missingOut = true;
                    ++missing;
                }
            } else if (*clockOut < out - t.get_clock_out_time_early()) {
                // The mirror of lateness: with clock-out 1080 and an allowance of 10, minute 1070
                // passes and 1069 is 11 minutes early.
                early = true;
                result.leftEarly = true;
                result.earlyMinutes += out - *clockOut;
            }
        }

        // A single punch that served as both gives no working time.
        if (clockIn && clockOut && *clockOut > *clockIn) {
            int span = *clockOut - *clockIn;
            if (t.get_break_time_enable() == 2 && t.get_break_time_start() != kNone
                && t.get_break_time_end() != kNone) {
                int bs = t.get_break_time_start();
                int be = t.get_break_time_end();
                // Moves a break after midnight onto the rule's own scale. For 22:00 to 06:00 with
                // a break from 01:00 to 02:00, 60 becomes 1500 and 120 becomes 1560.
                if (bs < in)
                    bs += kDay;
                if (be < bs)
                    be += kDay;
                // Just the part of the break between the two punches is taken off: punches at 1320
                // and 1800 around that break give 480 - 60 = 420 minutes. The max keeps a break
                // outside them from adding time.
                span -= std::max(0, std::min(*clockOut, be) - std::max(*clockIn, bs));
            }
            worked += span;
            anyWork = true;
        }
        // With several rules, the clock-ins of later ones and the clock-outs of earlier ones don't
        // appear in these texts.
        if (i == 0 && clockIn)
            result.workOn = clockText(*clockIn);
        if (i + 1 == rules.size() && clockOut)
            result.workOff = clockText(*clockOut);
    }
    // -1 tells a day without a usable pair of punches from one that was worked for 0 minutes.
    result.workingMinutes = anyWork ? worked : -1;

    // A rest day, a day to come and a day whose windows are still open get
    // no status.
    if (rules.empty() || day > now.date() || nowMinute < closes)
        return result;
    // The order of the tests matters. Nothing asked for comes first, or 0 missing of 0 checked
    // would read as absent. Absence comes before the single misses, so a day that asks for one
    // clock-in and lacks it is 2, not 8. A miss combined with lateness is 6 even if the person
    // also left early.
    result.counted = true;
    const bool anyMissing = missingIn || missingOut;
    if (checked == 0)
        result.status = 1;
    else if (missing == checked)
        result.status = 2;
    else if (anyMissing && late)
        result.status = 6;
    else if (anyMissing && early)
        result.status = 7;
    else if (missingIn)
        result.status = 8;
    else if (missingOut)
        result.status = 9;
    else if (late && early)
        result.status = 5;
    else if (late)
        result.status = 3;
    else if (early)
        result.status = 4;
    else
        result.status = 1;
    return result;
}

void addToStatistic(const DayResult &day, AttendanceStatisticRecord &figures)
{
    if (!day.counted)
        return;
    figures.set_should(figures.get_should() + 1);
    // Attended: any of the day's punch windows met. A punch of the calendar
    // day outside them (the night before's clock-out on an absent day) is
    // no attendance, so the expected days are the attended and the absent.
    if (day.status != 2)
        figures.set_real(figures.get_real() + 1);
    // A day with a missing punch as well as lateness (6) or early leaving (7) goes to the late or
    // early figure. Statuses 1, 8 and 9 change nothing beyond the expected and attended days.
    switch (day.status) {
    case 2:
        figures.set_absenteeism(figures.get_absenteeism() + 1);
        break;
    case 3:
    case 6:
        figures.set_late(figures.get_late() + 1);
        break;
    case 4:
    case 7:
        figures.set_leave_early(figures.get_leave_early() + 1);
        break;
    case 5:
        figures.set_late_and_leave_early(figures.get_late_and_leave_early() + 1);
        break;
    default:
        break;
    }
}

void addToGroupFigures(bool worksToday, const DayResult &day, AttendanceGroupStatistics &figures)
{
    if (!worksToday) {
        ++figures.resting;
        return;
    }
    ++figures.should_attend;
    // cameLate shows a late punch while the day is still running; the status adds lateness that
    // came from a missing punch, known once the day is closed. A person both late and early raises
    // all three figures below.
    const bool late = day.cameLate || day.status == 3 || day.status == 5 || day.status == 6;
    const bool early = day.leftEarly || day.status == 4 || day.status == 5 || day.status == 7;
    figures.attended += day.punched ? 1 : 0;
    figures.late += late ? 1 : 0;
    figures.left_early += early ? 1 : 0;
    figures.late_and_left_early += late && early ? 1 : 0;
    // Nobody seen once a clock-in window closed is absent; a person seen
    // otherwise lacks that punch.
    if (day.missedIn)
        ++(day.punched ? figures.without_clock_in : figures.absent);
    if (day.missedOut && day.punched)
        ++figures.without_clock_out;
    figures.late_minutes += day.lateMinutes;
    figures.left_early_minutes += day.earlyMinutes;
    // The max keeps the -1 of a day without working time from lowering the group's sum.
    figures.working_minutes += std::max(0, day.workingMinutes);
}

} // namespace attendanceeval

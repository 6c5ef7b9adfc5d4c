/*
 * Computes with time rules as plain minutes and keeps no state between calls. Windows and
 * tolerances are distances from clock-in or clock-out, so moving either time carries its window
 * along. A rule over midnight has to pass through nextDay first, because moveMarker, correctBreak
 * and the break checks of checkTimeRule compare minutes directly and need the later time to be the
 * larger number.
 */
#include "attendance/timerulerules.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/apptextvalidator.h"

#include <algorithm>
#include <tuple>

namespace {

// Ties references, not copies, so the result must not outlive r. The colour is left out on purpose
// of sameTimes; a new time field has to be added here or both comparisons will overlook it.
auto fields(const ScheduleTimeRule &r)
{
    return std::tie(r.clock_in_time, r.clock_out_time, r.clock_in_time_min, r.clock_in_time_max, r.clock_out_time_min,
                    r.clock_out_time_max, r.clock_in_time_delay, r.clock_out_time_early, r.break_time_start,
                    r.break_time_end);
}

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

bool ScheduleTimeRule::operator==(const ScheduleTimeRule &o) const
{
    return sameTimes(o) && show_color == o.show_color;
}

bool ScheduleTimeRule::sameTimes(const ScheduleTimeRule &o) const
{
    return fields(*this) == fields(o);
}

namespace timerules {

// Turns the stored distances into minutes on the axis: with clock-in 540 and a window opening 60
// before it, marker 4 stands on 480. An unknown index gives 0.
int markerMinute(const ScheduleTimeRule &r, int index)
{
    switch (index) {
    case 0: return r.clock_in_time;
    case 1: return r.clock_out_time;
    case 2: return r.clock_in_time + r.clock_in_time_delay;
    case 3: return r.clock_out_time - r.clock_out_time_early;
    case 4: return r.clock_in_time - r.clock_in_time_min;
    case 5: return r.clock_in_time + r.clock_in_time_max;
    case 6: return r.clock_out_time - r.clock_out_time_min;
    case 7: return r.clock_out_time + r.clock_out_time_max;
    case 8: return r.break_time_start;
    case 9: return r.break_time_end;
    default: return 0;
    }
}

int draggedMinutes(int newX, int oldX, int barWidth)
{
    if (barWidth <= 0)
        return 0;
    // On a bar 1080 pixels wide a minute takes 0.5 pixels, so a drag of 10 pixels gives 20 minutes
    // and one of -10 gives -20.
    return int(float(newX - oldX) / (float(barWidth) / float(kAxisMinutes)));
}

// Works on a copy and changes one field per call. inEnd and outStart are taken before the change,
// so each case tests its step against the other window as it stood.
ScheduleTimeRule moveMarker(const ScheduleTimeRule &rule, bool breakEnabled, int index, int d)
{
    ScheduleTimeRule r = rule;
    const int inEnd = r.clock_in_time + r.clock_in_time_max;
    const int outStart = r.clock_out_time - r.clock_out_time_min;
    switch (index) {
    case 0:
        // With a break, a step too far snaps so that the window closes a minute before it: break
        // at 720 and 60 minutes after clock-in give 720 - 60 - 1 = 659, closing at 719.
        if (breakEnabled && r.clock_in_time + d + r.clock_in_time_max >= r.break_time_start)
            r.clock_in_time = r.break_time_start - r.clock_in_time_max - 1;
        else if (r.clock_in_time + d + r.clock_in_time_max < outStart)
            r.clock_in_time += d;
        // else the step would close the clock-in window after the clock-out
        // window opens: refused.
        r.clock_in_time = std::max(r.clock_in_time, r.clock_in_time_min); // the window opens at 00:00 at the earliest
        break;
    case 1:
        if (breakEnabled && r.clock_out_time + d - r.clock_out_time_min <= r.break_time_end)
            r.clock_out_time = r.break_time_end + r.clock_out_time_min + 1;
        else if (r.clock_out_time + d - r.clock_out_time_min > inEnd)
            r.clock_out_time += d;
        // Keeps the end of the clock-out window on the axis: with 120 minutes after clock-out, the
        // latest clock-out is 2160 - 120 = 2040.
        r.clock_out_time = std::min(r.clock_out_time, kAxisMinutes - r.clock_out_time_max);
        break;
    case 2: {
        const int v = r.clock_in_time_delay + d;
        r.clock_in_time_delay = v < 0 ? 0 : std::min(v, r.clock_in_time_max);
        break;
    }
    case 3: {
        // The tolerance is counted backwards from clock-out, so a drag to the right shrinks it: 30
        // with d = 10 becomes 20. It cannot exceed the window it lies in.
        const int v = r.clock_out_time_early - d;
        r.clock_out_time_early = v < 0 ? 0 : std::min(v, r.clock_out_time_min);
        break;
    }
    case 4: {
        const int v = r.clock_in_time_min - d;
        // Capped at clock-in itself, which puts the earliest opening at 00:00.
        r.clock_in_time_min = v < 0 ? 0 : std::min(v, r.clock_in_time);
        break;
    }
    case 5: {
        // A window dragged inside its tolerance stops at the tolerance. With a break at 720 and
        // clock-in 540, a value of 200 is cut to 720 - 540 - 1 = 179; without a break, a step that
        // reaches outStart changes nothing.
        const int v = r.clock_in_time_max + d;
        if (v < 0 && v > r.clock_in_time_delay)
            r.clock_in_time_max = 0;
        else if (v <= r.clock_in_time_delay)
            r.clock_in_time_max = r.clock_in_time_delay;
        else if (breakEnabled && r.clock_in_time + v >= r.break_time_start)
            r.clock_in_time_max = r.break_time_start - r.clock_in_time - 1;
        else if (r.clock_in_time + v < outStart)
            r.clock_in_time_max = v;
        break;
    }
    case 6: {
        // Mirrors case 5 on the clock-out side, with the sign of d turned because this distance
        // runs backwards from clock-out.
        const int v = r.clock_out_time_min - d;
        if (v < 0 && v > r.clock_out_time_early)
            r.clock_out_time_min = 0;
        else if (v <= r.clock_out_time_early)
            r.clock_out_time_min = r.clock_out_time_early;
        else if (breakEnabled && r.clock_out_time - v <= r.break_time_end)
            r.clock_out_time_min = r.clock_out_time - r.break_time_end - 1;
        else if (r.clock_out_time - v > inEnd)
            r.clock_out_time_min = v;
        break;
    }
    case 7: {
        const int v = r.clock_out_time_max + d;
        r.clock_out_time_max = v < 0 ? 0 : std::min(v, kDayMinutes);
        break;
    }
    case 8:
        if (breakEnabled) {
            // With inEnd 600 and the break ending at 780, a start dragged to 590 becomes 601 and
            // one dragged to 780 becomes 778.
            const int v = r.break_time_start + d;
            if (v <= inEnd)
                r.break_time_start = inEnd + 1;
            else if (v >= r.break_time_end)
                r.break_time_start = r.break_time_end - 2;
            else
                r.break_time_start = v;
        }
        break;
    case 9:
        if (breakEnabled) {
            const int v = r.break_time_end + d;
            if (v >= outStart)
                r.break_time_end = outStart - 1;
            else if (v <= r.break_time_start)
                r.break_time_end = r.break_time_start + 2;
            else
                r.break_time_end = v;
        }
        break;
    default:
        break;
    }
    return r;
}

// Clock-out is shifted first because the break tests read it, and the break's start before its end
// for the same reason. For 22:00 to 06:00 (1320, 360) clock-out becomes 1800, and a break of 120
// to 180 becomes 1560 to 1620. Equal times read as a full day.
ScheduleTimeRule nextDay(const ScheduleTimeRule &rule, bool breakEnabled)
{
    ScheduleTimeRule r = rule;
    if (r.clock_out_time <= r.clock_in_time)
        r.clock_out_time += kDayMinutes;
    if (breakEnabled) {
        if (r.break_time_start < kDayMinutes && r.clock_out_time > kDayMinutes
            && r.break_time_start < r.clock_in_time + r.clock_in_time_max)
            r.break_time_start += kDayMinutes;
        if (r.break_time_end < r.break_time_start && r.clock_out_time > kDayMinutes)
            r.break_time_end += kDayMinutes;
    }
    return r;
}

// Tests run on r, and each correction is written to both r and received, so later tests see
// earlier results while the fields left alone in received keep their own reading. With the
// clock-in window closing at 600, a break of 590 to 595 becomes 601 to 602.
bool correctBreak(const ScheduleTimeRule &axis, ScheduleTimeRule &received)
{
    const ScheduleTimeRule before = received;
    // Each test reads the axis rule as the corrections so far leave it.
    ScheduleTimeRule r = axis;
    const int inEnd = r.clock_in_time + r.clock_in_time_max;
    if (r.break_time_start >= r.break_time_end - 1)
        received.break_time_start = r.break_time_start = r.break_time_end - 2;
    if (r.break_time_start <= inEnd && r.break_time_start < kDayMinutes)
        received.break_time_start = r.break_time_start = inEnd + 1;
    if (r.break_time_end <= inEnd && r.break_time_start < kDayMinutes)
        received.break_time_end = r.break_time_end = inEnd + 2;
    if (r.break_time_end >= r.clock_out_time - r.clock_out_time_min)
        received.break_time_end = r.break_time_end = r.clock_out_time - r.clock_out_time_min - 1;
    return received != before;
}

// The order of the checks decides which message the user sees, and later limits build on values
// that earlier checks have accepted. Each range message reads the text that the inRange call just
// before it left in range.
QString checkTimeRule(const RuleForm &f, const ScheduleTimeRule &t)
{
    if (f.in == f.out)
        return tk("TK_WorkOnTimeAndWorkOffTimeUnequal");
    const bool sameDay = f.in < f.out;
    // Negative over midnight: 1320 to 360 gives -960, and adding a day yields the true length of
    // 480.
    const int d = f.out - f.in;
    QString range;
    const auto inRange = [&range](int limit, int value) {
        return APPTextValidator::isNumberInRand(0, limit, value, range);
    };
    const int hiMinutes = int(f.noInHours * 60.0f);
    const int hoMinutes = int(f.noOutHours * 60.0f);
    if (f.beforeInEmpty)
        return tk("TK_Empty");
    if (!inRange(f.in, f.beforeIn))
        return tk("TK_WorkOnTimeBefore") + QLatin1Char(' ') + tk("TK_BeforeClockIn") + QLatin1Char(':') + range
               + tk("TK_Minute");
    if (f.afterInEmpty)
        return tk("TK_Empty");
    // Over midnight the window after clock-in may only last until 24:00: clock-in 1320 leaves 120
    // minutes.
    const int l4 = sameDay ? d : kDayMinutes - f.in;
    if (!inRange(l4, f.afterIn))
        return tk("TK_WorkOnTimeAfter") + QLatin1Char(' ') + tk("TK_AfterClockIn") + QLatin1Char(':') + range
               + tk("TK_Minute");
    if (!inRange(f.afterIn, f.late))
        return tk(sameDay ? "TK_AllowLateCheckIn" : "TK_LateCheckIn") + QLatin1Char(':') + range + tk("TK_Minute");
    if (!inRange(l4, hiMinutes))
        return tk("TK_InvalidTimeCheckInNotGreaterThan") + QString::number(l4 / 60.0, 'f', 1) + tk("TK_Hour");
    if (f.beforeOutEmpty)
        return tk("TK_Empty");
    // The clock-in window already fills the whole span here, so any time before clock-out would
    // overlap it. Tested before the range check to give the clearer message.
    if (sameDay && d - f.afterIn == 0 && f.beforeOut > 0)
        return tk("TK_AttendanceTimeConflict");
    // On one day, what the clock-in window leaves of the span; over midnight, the minutes from
    // 00:00 to clock-out.
    const int l9 = sameDay ? d - f.afterIn : f.out;
    if (!inRange(l9, f.beforeOut))
        return tk("TK_WorkOffTimeBefore") + QLatin1Char(' ') + tk("TK_BeforeClockOut") + QLatin1Char(':') + range
               + tk("TK_Minute");
    if (f.afterOutEmpty)
        return tk("TK_Empty");
    if (!inRange(kDayMinutes - f.out, f.afterOut))
        return tk("TK_WorkOffTimeAfter") + QLatin1Char(' ') + tk("TK_AfterClockOut") + QLatin1Char(':') + range
               + tk("TK_Minute");
    if (!inRange(f.beforeOut, f.early))
        return tk(sameDay ? "TK_AllowEarlyCheckOut" : "TK_EarlyCheckOut") + QLatin1Char(':') + range + tk("TK_Minute");
    // What the span leaves after the missing clock-in amount: 540 to 1080 with 4 hours gives 540 -
    // 240 = 300, shown as 5.0 hours.
    const int l13 = int(float(sameDay ? d : d + kDayMinutes) - f.noInHours * 60.0f);
    if (!inRange(l13, hoMinutes))
        return tk("TK_InvalidTimeCheckOutNotGreaterThan") + QString::number(l13 / 60.0, 'f', 1) + tk("TK_Hour");
    if (!f.breakEnabled)
        return QString();
    // Clock times and break come from the timeline, already shifted past midnight, but the window
    // widths come from the form, so both must describe the same rule.
    const int inEnd = t.clock_in_time + f.afterIn;
    const int outStart = t.clock_out_time - f.beforeOut;
    const int s = t.break_time_start;
    const int e = t.break_time_end;
    // A break wholly on one side gets this message; one that only crosses or touches a window gets
    // the next. With limits 600 and 1020, 500 to 550 fails here and 590 to 650 below.
    if ((s < inEnd && e < inEnd) || (s > outStart && e > outStart))
        return tk("TK_RestTimeThanTotalDuration");
    if (!(inEnd < s && s < outStart && inEnd < e && e < outStart))
        return tk("TK_ClockTimeNOOverlapRestTime");
    if (s > e)
        return tk("TK_BenginRestGreaterThanEndRest");
    // Both amounts together must fit the working time without the break: 540 to 1080 less a break
    // of 60 leaves 480, so 4 and 4.5 hours (510) fail.
    if (int(f.noInHours * 60.0f + f.noOutHours * 60.0f) > (t.clock_out_time - t.clock_in_time) - (e - s))
        return tk("TK_AbsenteeismGreaterThanTotalDuration");
    return QString();
}

} // namespace timerules

#pragma once

// What a time rule may be, without widgets: the rule the work-hours
// timeline draws and drags (ScheduleTimeRule), one drag step of a marker,
// the next-day reading of a rule over midnight, the corrections that keep a
// break inside the working span, and the editor's checks of its form.
// All values are minutes; a clock-out smaller than its clock-in, and a
// break of such a rule in the small hours, lie on the next day (+1440).

#include <QtCore/QMetaType>
#include <QtCore/QString>

struct ScheduleTimeRule
{
    int clock_in_time = -1;
    int clock_out_time = -1;
    int clock_in_time_min = -1;   // the clock-in window opens this much before clock-in
    int clock_in_time_max = -1;   // and closes this much after it
    int clock_out_time_min = -1;  // the clock-out window opens this much before clock-out
    int clock_out_time_max = -1;  // and closes this much after it
    int clock_in_time_delay = -1; // a clock-in this much late is not late
    int clock_out_time_early = -1;
    int show_color = -1;
    int break_time_start = -1;
    int break_time_end = -1;

    bool operator==(const ScheduleTimeRule &o) const;
    bool operator!=(const ScheduleTimeRule &o) const { return !(*this == o); }
    // Equal but perhaps for the colour.
    bool sameTimes(const ScheduleTimeRule &o) const;
};
Q_DECLARE_METATYPE(ScheduleTimeRule)

namespace timerules {

constexpr int kDayMinutes = 1440;
// The timeline's axis: the day and twelve hours of the next.
constexpr int kAxisMinutes = 2160;
constexpr int kMarkerCount = 10;

// The markers, by index, and the field a drag of each changes: 0 clock-in,
// 1 clock-out, 2 the clock-in tolerance, 3 the clock-out tolerance, 4 and 5
// the clock-in window's start and end, 6 and 7 the clock-out window's, 8
// and 9 the break's start and end.
// The minute a marker stands on.
int markerMinute(const ScheduleTimeRule &rule, int index);

// The minutes a drag from oldX to newX pixels covers on a bar barWidth
// pixels wide (truncated toward zero).
int draggedMinutes(int newX, int oldX, int barWidth);

// One drag step of marker index by minutes d: the windows and tolerances
// never below 0 nor past what bounds them, the clock-in window closing
// before the clock-out window opens (a step that would break that, or put
// the break outside them, is clamped to the break's bound or refused).
ScheduleTimeRule moveMarker(const ScheduleTimeRule &rule, bool breakEnabled, int index, int d);

// The rule read on the timeline's axis: a clock-out at or before clock-in
// on the next day, and with a break, a break in the small hours of a rule
// over midnight on the next day too.
ScheduleTimeRule nextDay(const ScheduleTimeRule &rule, bool breakEnabled);

// With a break: the break kept at least 2 minutes long, after the clock-in
// window and before the clock-out window, as corrections of received
// computed from the axis reading axis. False when received needs none.
bool correctBreak(const ScheduleTimeRule &axis, ScheduleTimeRule &received);

// The editor's form, as typed: minutes, and hours for the two amounts a
// missing punch counts as; the empty flags of the four window fields.
struct RuleForm
{
    int in = 0;
    int out = 0;
    int beforeIn = 0;
    int afterIn = 0;
    int late = 0;
    int beforeOut = 0;
    int afterOut = 0;
    int early = 0;
    float noInHours = 0;
    float noOutHours = 0;
    bool beforeInEmpty = false;
    bool afterInEmpty = false;
    bool beforeOutEmpty = false;
    bool afterOutEmpty = false;
    bool breakEnabled = false;
};

// The first failed check of the form as its message, empty when the form
// holds a valid rule; with a break, the break is taken from timeline (the
// rule as the timeline reads it).
QString checkTimeRule(const RuleForm &form, const ScheduleTimeRule &timeline);

} // namespace timerules

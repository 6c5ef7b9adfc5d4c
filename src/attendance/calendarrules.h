#pragma once

// The month calendar's rules, without widgets: the pieces of a person's
// schedules (a group schedule's rule of one cycle day, a temporary
// schedule's rule), the days the grid shows, on which days a piece shows
// and how a day's number is coloured.

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <utility>
#include <vector>

// One piece of a person's schedule on the calendar.
struct CalendarScheduleInfo
{
    int schedule_type = 0;    // 2 a group schedule's rule, 3 a temporary schedule
    int schedule_id = 0;      // the shift's id (2), the temporary schedule's (3)
    int time_rule_id = 0;
    int cycle_time_unit = 0;  // 2: the shift's, 1 week or 2 day; 3: 0
    int cycle_time_value = 0; // 2: the shift's cycle length; 3: 0
    int cycle_day = 0;        // 2: the cycle day the rule belongs to; 3: 0
    QDate start_date;
    QDate end_date;           // inclusive
    QDateTime clock_in_time;  // only the time of day counts
    QDateTime clock_out_time;
    int show_color = 0;
    int holiday_valid = 0;    // 1: the piece shows on holidays too
};
Q_DECLARE_METATYPE(CalendarScheduleInfo)

namespace calendarrules {

using Holidays = std::vector<std::pair<QDate, QDate>>; // first and last day

constexpr int kCells = 42;

// The same piece: type, id and cycle day alike, and for a group schedule's
// piece the rule too; pieces of other types never are.
bool samePiece(const CalendarScheduleInfo &a, const CalendarScheduleInfo &b);
// The grid's first day: the Monday on or before the 1st of date's month.
QDate firstCellDate(const QDate &date);
// Whether the piece shows on date: within its dates, not on a holiday
// unless valid on holidays, and for a group schedule's piece on its cycle
// day (counted from the piece's start date, which is day 1).
bool showsOn(const CalendarScheduleInfo &piece, const QDate &date, const Holidays &holidays);
// The colour of a day's number: days of other months grey, today blue.
QString dayColor(const QDate &day, const QDate &month, const QDate &today);
// "hh:mm~hh:mm".
QString timeText(const CalendarScheduleInfo &piece);

} // namespace calendarrules

/*
 * Pure functions that decide what a month grid shows for a date and a schedule piece; they keep no
 * state, and the caller passes in today's date and the holidays.
 */
#include "attendance/calendarrules.h"

#include "message/attendancemessages.h"

namespace calendarrules {

bool samePiece(const CalendarScheduleInfo &a, const CalendarScheduleInfo &b)
{
    if (a.schedule_type != b.schedule_type || a.schedule_id != b.schedule_id || a.cycle_day != b.cycle_day)
        return false;
    if (a.schedule_type == 2)
        return a.time_rule_id == b.time_rule_id;
    return a.schedule_type == 3;
}

QDate firstCellDate(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    // A 1st on a Wednesday (day 3) moves back 1 - 3 = -2 days to Monday; a 1st on a Monday stays.
    return first.addDays(1 - first.dayOfWeek());
}

bool showsOn(const CalendarScheduleInfo &piece, const QDate &date, const Holidays &holidays)
{
    if (!date.isValid() || date < piece.start_date || piece.end_date < date)
        return false;
    if (!piece.holiday_valid) {
        for (const auto &holiday : holidays) {
            // An unreadable first day leaves the last as the bound; an
            // unreadable last day hides nothing.
            if (holiday.second.isValid() && (!holiday.first.isValid() || holiday.first <= date) && date <= holiday.second)
                return false;
        }
    }
    if (piece.schedule_type != 2)
        return true;
    // Only weeks and days can be counted as a cycle; a piece with another unit shows on no day.
    if (piece.cycle_time_unit != 1 && piece.cycle_time_unit != 2)
        return false;
    return attendanceCycleDay(piece.cycle_time_unit, piece.cycle_time_value, piece.start_date, date) == piece.cycle_day;
}

QString dayColor(const QDate &day, const QDate &month, const QDate &today)
{
    // The month is tested first, so today is grey when it falls in a neighbouring month's cells.
    if (day.month() != month.month())
        return QStringLiteral("#686868");
    if (day == today)
        return QStringLiteral("#1976d2");
    return QStringLiteral("#eeeeee");
}

QString timeText(const CalendarScheduleInfo &piece)
{
    // An invalid time formats as empty text, leaving just the "~" beside it.
    return piece.clock_in_time.time().toString(QStringLiteral("hh:mm")) + QLatin1Char('~')
           + piece.clock_out_time.time().toString(QStringLiteral("hh:mm"));
}

} // namespace calendarrules

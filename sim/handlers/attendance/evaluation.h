#pragma once

// How a person's days are judged, without any I/O: which time rules a day
// holds (planDay), and what the punches make of them (evaluateDay), given
// "now". The report handlers gather the inputs; tests give them directly.

#include "dm/attendancerecords.h"
#include "message/attendancemessages.h"
#include "message/monitormessages.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <map>
#include <string>
#include <vector>

namespace attendanceeval {

constexpr int kNone = -99999;

// A time rule in force on a day with its schedule's switches: free* when
// the schedule asks no clock-in (no clock-out).
struct DayRule
{
    TelvarAttendanceTime rule;
    bool freeIn = false;
    bool freeOut = false;
};

// What decides a person's rules: the group's schedules, the shifts and
// time rules by id, the person's temporary schedules and the holidays.
struct PlanInputs
{
    std::vector<TelvarAttendanceGroupSchedule> groupSchedules;
    std::map<int, ST_MSGAttendanceShift> shifts;
    std::map<int, TelvarAttendanceTime> rules;
    std::vector<TelvarAttendanceArchiveTempSchedule> tempSchedules;
    std::vector<TelvarAttendanceHoliday> holidays;
};

// The rules of day: the rule of the temporary schedule covering it (begun
// last), in place of the shift; otherwise the covering group schedule's
// shift rules of its cycle day; on a holiday only what is valid then;
// ordered by clock-in. Empty: a rest day.
std::vector<DayRule> planDay(const PlanInputs &inputs, const QDate &day);

// The punch window of rule holding minute (counted from 00:00 of the rule's
// day, past 1440 into the next): 1 the clock-in window, 2 the clock-out
// window, 0 none.
int punchWindowAt(const TelvarAttendanceTime &rule, int minute);

// A punch's local time as the calendar day and the second in it, read once
// (the judging compares them many times).
struct Punch
{
    qint64 day = 0; // Julian day
    int second = 0;
    // Degrees; kNone unmeasured.
    double temperature = kNone;

    static Punch at(const QDateTime &time, double temperature = kNone)
    {
        return {time.date().toJulianDay(), time.time().msecsSinceStartOfDay() / 1000, temperature};
    }
    // A stored "yyyy-MM-dd hh:mm:ss", read by hand (the reports read many);
    // false for any other text.
    static bool parse(const std::string &text, double temperature, Punch &out);
    bool operator<(const Punch &o) const { return day < o.day || (day == o.day && second < o.second); }
};

struct DayResult
{
    QDate date;
    // Whether the day counts (it has rules and is over); status is kNone
    // otherwise.
    bool counted = false;
    bool punched = false;
    // What the punches so far show, also before the day is over: a
    // clock-in after its window's delay, a last clock-out before its
    // early limit.
    bool cameLate = false;
    bool leftEarly = false;
    // Minutes after its rule's clock-in time of each late clock-in, and
    // before its clock-out time of each early clock-out, summed.
    int lateMinutes = 0;
    int earlyMinutes = 0;
    // A clock-in (clock-out) asked for whose window closed before now
    // without a punch.
    bool missedIn = false;
    bool missedOut = false;
    int status = kNone;
    int firstClock = 0;
    int lastClock = 0;
    QString workOn;
    QString workOff;
    double temperature = kNone;
    int workingMinutes = -1;
};

// punches in time order (those of the day before and after too, for rules
// over midnight).
DayResult evaluateDay(const QDate &day, const std::vector<DayRule> &rules, const std::vector<Punch> &punches,
                      const QDateTime &now);

// Adds a counted day to a person's figures.
void addToStatistic(const DayResult &day, AttendanceStatisticRecord &figures);

// Adds one person's day so far to their group's figures of the moment:
// worksToday false for a day without rules (a rest day).
void addToGroupFigures(bool worksToday, const DayResult &day, AttendanceGroupStatistics &figures);

} // namespace attendanceeval

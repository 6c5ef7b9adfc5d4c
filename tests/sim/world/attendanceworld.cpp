// Attendance: its rules of the demo world.

#include "tests/sim/world/seedworld.h"

#include "dm/attendancerecords.h"
#include "message/attendancemessages.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/attendance/evaluation.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <map>

namespace {

// What a person's days are planned from, as the reports read it.
attendanceeval::PlanInputs planOf(SimStore &s, const SimAttendanceMember &m, bool withTemporary)
{
    // Shifts, rules and holidays are taken whole, while the schedules are narrowed to the member,
    // so the result serves this one person only.
    attendanceeval::PlanInputs in;
    s.table<SimAttendanceShift>(simcollection::kAttendanceShift).forEach([&](const SimAttendanceShift &x) {
        // Keyed by id, as are the rules below, so that a shift or rule can be fetched by its
        // number.
        in.shifts[x.get_id()] = x.get_shift();
    });
    s.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).forEach([&](const TelvarAttendanceTime &r) {
        in.rules[r.get_id()] = r;
    });
    in.holidays = s.table<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday).all();
    s.table<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule)
            .forEach([&](const TelvarAttendanceGroupSchedule &g) {
                // Shifts reach a person through the group: only the schedules of the member's own
                // group are kept.
                if (g.get_attendance_group_id() == m.get_attendance_group_id())
                    in.groupSchedules.push_back(g);
            });
    // Left out when a temporary schedule is itself being tested; otherwise it would be part of the
    // plan it is compared with.
    if (withTemporary) {
        s.table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule)
                .forEach([&](const TelvarAttendanceArchiveTempSchedule &t) {
                    if (t.get_archive_id() == m.get_id())
                        in.tempSchedules.push_back(t);
                });
    }
    return in;
}

// Each member is a person of a face library, in a group that exists.
QString membersArePersonsOfAGroup(SimStore &s)
{
    QString broken;
    auto &persons = s.table<SimAiPerson>(simcollection::kAiPerson);
    auto &groups = s.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup);
    s.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach([&](const SimAttendanceMember &m) {
        // A member has no person number of its own: its id is the id of the library person.
        const SimAiPerson *p = persons.find(m.get_id());
        // The library number is stored with the member as well as with the person, so both must
        // agree. The null test stands first because the person is read right after it.
        if (broken.isEmpty()
            && (!p || p->person.get_archive_group_id() != m.get_archive_group_id()
                || !groups.find(m.get_attendance_group_id())))
            broken = QStringLiteral("member %1 of group %2").arg(m.get_id()).arg(m.get_attendance_group_id());
    });
    return broken;
}

// One rule a day: a temporary schedule meets none of the rules the
// person's shift has on its days, as the person schedule's test asks.
QString temporarySchedulesMeetNoShiftRule(SimStore &s)
{
    QString broken;
    auto &members = s.table<SimAttendanceMember>(simcollection::kAttendanceMember);
    auto &rules = s.table<TelvarAttendanceTime>(simcollection::kAttendanceTime);
    s.table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule)
            .forEach([&](const TelvarAttendanceArchiveTempSchedule &t) {
                const SimAttendanceMember *m = members.find(t.get_archive_id());
                const TelvarAttendanceTime *own = rules.find(t.get_attendance_time_id());
                // A schedule whose member or rule cannot be found is passed over, as there is
                // nothing to compare.
                if (!broken.isEmpty() || !m || !own)
                    return;
                // Planned without temporary schedules, so only the rules of the shift can turn up
                // in the days below.
                const attendanceeval::PlanInputs shift = planOf(s, *m, false);
                const QDate last = attendanceDateOf(t.get_end_time());
                // The last day is included: a schedule from the 3rd to the 5th is tested on three
                // days. An invalid start date ends the loop before its first turn.
                for (QDate d = attendanceDateOf(t.get_start_time()); d.isValid() && d <= last; d = d.addDays(1)) {
                    for (const attendanceeval::DayRule &r : attendanceeval::planDay(shift, d)) {
                        // The loops run on after a find, so the text is tested again here to keep
                        // the first clash.
                        if (broken.isEmpty() && attendanceTimesMeet(*own, r.rule))
                            broken = QStringLiteral("person %1 on %2: rules %3 and %4")
                                             .arg(m->get_id())
                                             .arg(d.toString(Qt::ISODate))
                                             .arg(own->get_id())
                                             .arg(r.rule.get_id());
                    }
                }
            });
    return broken;
}

// One rule a day: each member's days of the last month and the next plan
// at most one rule, a temporary schedule's in place of the shift's.
QString oneRuleADay(SimStore &s)
{
    QString broken;
    // The days are counted from the date of seededAt, the moment the demo data is laid out around.
    const QDate today = seedworld::seededAt().date();
    s.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach([&](const SimAttendanceMember &m) {
        if (!broken.isEmpty())
            return;
        const attendanceeval::PlanInputs plan = planOf(s, m, true);
        // Both ends are included, which makes 63 days: 31 before, the day itself and 31 after.
        for (QDate d = today.addDays(-31); d <= today.addDays(31) && broken.isEmpty(); d = d.addDays(1)) {
            const std::vector<attendanceeval::DayRule> rules = attendanceeval::planDay(plan, d);
            // No rule at all is fine, as on a day off; only a second rule on the same day breaks
            // the rule.
            if (rules.size() > 1)
                broken = QStringLiteral("person %1 on %2: %3 rules").arg(m.get_id()).arg(d.toString(Qt::ISODate))
                                 .arg(rules.size());
        }
    });
    return broken;
}

// A punch at a point is taken in one of the person's punch windows (that
// day's rules or the day before's reaching into it), and reads a body's
// temperature.
QString punchesInWorkingHours(SimStore &s)
{
    QString broken;
    int punches = 0;
    auto &members = s.table<SimAttendanceMember>(simcollection::kAttendanceMember);
    // planOf walks five tables, so each person's plan is built once, at their first punch, and
    // used again for the later ones.
    std::map<int, attendanceeval::PlanInputs> plans;
    s.table<SimAttendancePunch>(simcollection::kAttendancePunch).forEach([&](const SimAttendancePunch &p) {
        if (!broken.isEmpty())
            return;
        ++punches;
        // The text must fit this pattern exactly; anything else gives an invalid time, which is
        // reported below.
        const QDateTime at = QDateTime::fromString(QString::fromStdString(p.get_time()), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const SimAttendanceMember *m = members.find(p.get_person_id());
        if (!at.isValid() || !m) {
            broken = QStringLiteral("punch %1: no time or no member").arg(p.get_id());
            return;
        }
        // Tenths of a degree with both limits allowed: 355 is 35.5 and 420 is 42.0, so a reading
        // of 368 passes as 36.8.
        if (p.get_temperature() < 355 || p.get_temperature() > 420) {
            broken = QStringLiteral("punch %1 reads %2 tenths of a degree").arg(p.get_id()).arg(p.get_temperature());
            return;
        }
        if (!plans.count(m->get_id()))
            plans[m->get_id()] = planOf(s, *m, true);
        const attendanceeval::PlanInputs &plan = plans[m->get_id()];
        // The day before is tried as well, since a late shift's window can run past midnight.
        for (const QDate &day : {at.date(), at.date().addDays(-1)}) {
            // Minutes from the start of the day being planned, with seconds dropped. A punch at
            // 01:30 is minute 90 of its own date, and kDayMinutes + 90 when the day before is
            // planned.
            const int minute = int(day.daysTo(at.date())) * simattendance::kDayMinutes + at.time().msecsSinceStartOfDay() / 60000;
            for (const attendanceeval::DayRule &r : attendanceeval::planDay(plan, day)) {
                // One window is enough. The return leaves the callback, not just the loops, so the
                // text below is reached only when neither day has a window for the punch.
                if (attendanceeval::punchWindowAt(r.rule, minute) != 0)
                    return;
            }
        }
        broken = QStringLiteral("punch %1 of person %2 at %3 is in none of their windows")
                         .arg(p.get_id())
                         .arg(m->get_id())
                         .arg(at.toString(Qt::ISODate));
    });
    // Without a single punch the rule would hold for nothing, so that counts as a failure.
    return broken.isEmpty() && punches == 0 ? QStringLiteral("no punches") : broken;
}

} // namespace

namespace seedworld {

// The membership rule comes first because the others lean on it: temporary schedules without a
// member are passed over, and a punch without one fails before its windows are looked at.
std::vector<Row> attendanceRules()
{
    return {{"attendance members are library persons of a group", membersArePersonsOfAGroup},
            {"a temporary schedule meets none of the shift's rules", temporarySchedulesMeetNoShiftRule},
            {"one rule a day per person", oneRuleADay},
            {"punches are taken in working hours at a body's temperature", punchesInWorkingHours}};
}

} // namespace seedworld

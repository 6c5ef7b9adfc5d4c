// What the seeds add: the default group in every seed; in the demo three
// groups of the face libraries' persons (those the face cameras recognise
// among them), a day rule with lunch, morning, afternoon and overnight
// rules, a week shift and a three-day rotation scheduled over last month
// and this one (the month of punches below reaches into last month),
// a temporary schedule and a holiday; then a holiday this month with a
// temporary schedule around it; then two app push rules of the administrator
// for the operator and the guard, and a mail rule on the office and workshop
// groups through the duty desk's mail strategy; then attendance points on
// the library entrance and an office turnstile, holidays of the year, and
// guardian accounts (the operator's and the guard's) on ten persons that a
// synchronisation gives every outcome (rules made, a rule of other switches
// left alone, an account of no user, a person of no group); then a month of
// punches at those points.

#include "sim/records/aipersonrecords.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/attendance/evaluation.h"
#include "sim/handlers/device/device.h"

#include "sim/store/simseedplan.h"
#include "util/wallclock.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <map>

namespace simattendance {
namespace {

constexpr int kDemoPersons = 60;

std::string dayText(const QDate &day, const char *time = " 00:00:00")
{
    return QString(day.toString(Qt::ISODate) + QLatin1String(time)).toStdString();
}

TelvarAttendanceTime rule(int id, const char *name, int in, int out, int color)
{
    TelvarAttendanceTime r;
    r.set_id(id);
    r.set_time_name(name);
    r.set_clock_in_time(in);
    r.set_clock_out_time(out);
    r.set_clock_in_time_min(60);
    r.set_clock_in_time_max(30);
    r.set_clock_in_time_delay(5);
    r.set_clock_out_time_min(30);
    r.set_clock_out_time_max(120);
    r.set_clock_out_time_early(5);
    r.set_no_clock_in_as_time(240);
    r.set_no_clock_out_as_time(240);
    r.set_show_color(color);
    return r;
}

SimAttendanceShift shift(int id, const char *name, int unit, int length, std::vector<std::pair<int, int>> days)
{
    SimAttendanceShift s;
    s.set_id(id);
    ST_MSGAttendanceShift plan;
    TelvarAttendanceClass head;
    head.set_id(id);
    head.set_attendance_class_name(name);
    head.set_cycle_time_unit(unit);
    head.set_cycle_time_value(length);
    plan.set_attendance_class(head);
    std::vector<ShiftDayRules> rules;
    for (const auto &d : days) {
        ShiftDayRules day;
        day.set_day(d.first);
        day.set_time_rule_ids({d.second});
        rules.push_back(day);
    }
    plan.set_day_time_rules(rules);
    s.set_shift(plan);
    return s;
}

} // namespace

void seedBase(SimSeedPlan &plan)
{
    TelvarAttendanceGroup group;
    group.set_id(kSimDefaultAttendanceGroupId);
    group.set_attendance_group_name("TK_DefaultGroup");
    plan.rows<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).push_back(group);
}

void seedDemo(SimSeedPlan &plan)
{
    auto &groups = plan.rows<TelvarAttendanceGroup>(simcollection::kAttendanceGroup);
    const std::pair<int, const char *> named[] = {{2, "Office"}, {3, "Workshop shifts"}};
    for (const auto &g : named) {
        TelvarAttendanceGroup group;
        group.set_id(g.first);
        group.set_attendance_group_name(g.second);
        groups.push_back(group);
    }

    // The persons of face libraries with the lowest ids first: the face
    // cameras recognise those.
    std::map<int, int> faceLibraries;
    for (const TelvarArchiveGroup &g : plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup))
        faceLibraries[g.get_id()] = g.get_archive_group_type();
    std::map<int, int> persons;
    for (const SimAiPerson &p : plan.rows<SimAiPerson>(simcollection::kAiPerson)) {
        const int library = p.get_person().get_archive_group_id();
        if (faceLibraries.count(library) && faceLibraries[library] == 1 && library != kSimTempLibraryId)
            persons[p.get_id()] = library;
    }
    auto &members = plan.rows<SimAttendanceMember>(simcollection::kAttendanceMember);
    int n = 0;
    std::vector<int> officeIds;
    std::vector<int> defaultIds;
    for (const auto &p : persons) {
        if (n == kDemoPersons)
            break;
        SimAttendanceMember m;
        m.set_id(p.first);
        m.set_attendance_group_id(n % 3 + 1);
        m.set_archive_group_id(p.second);
        if (m.get_attendance_group_id() == 2)
            officeIds.push_back(p.first);
        if (m.get_attendance_group_id() == kSimDefaultAttendanceGroupId)
            defaultIds.push_back(p.first);
        members.push_back(m);
        ++n;
    }

    auto &rules = plan.rows<TelvarAttendanceTime>(simcollection::kAttendanceTime);
    TelvarAttendanceTime day = rule(1, "TK_TimeName.Default", 540, 1080, 6);
    day.set_break_time_enable(2);
    day.set_break_time_start(720);
    day.set_break_time_end(780);
    rules.push_back(day);
    rules.push_back(rule(2, "Morning", 360, 840, 4));
    rules.push_back(rule(3, "Afternoon", 840, 1320, 2));
    rules.push_back(rule(4, "Overnight", 1320, 360, 7));

    auto &shifts = plan.rows<SimAttendanceShift>(simcollection::kAttendanceShift);
    shifts.push_back(shift(1, "TK_DefaultFrequency", 1, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    shifts.push_back(shift(2, "Three-day rotation", 2, 3, {{1, 2}, {2, 3}, {3, 4}}));

    const QDate today = WallClock::currentDate();
    // From the first of last month: the punches of the last thirty days need
    // their days scheduled, also early in a month (on its first, today's
    // punches are all still to come).
    const QDate thisMonth(today.year(), today.month(), 1);
    const QDate first = thisMonth.addMonths(-1);
    const QDate last = thisMonth.addMonths(1).addDays(-1);
    auto &schedules = plan.rows<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule);
    const std::pair<int, int> scheduled[] = {{1, 1}, {2, 1}, {3, 2}};
    for (const auto &s : scheduled) {
        TelvarAttendanceGroupSchedule schedule;
        schedule.set_id(s.first);
        schedule.set_attendance_group_id(s.first);
        schedule.set_attendance_class_id(s.second);
        schedule.set_start_time(dayText(first));
        schedule.set_end_time(dayText(last));
        schedule.set_enable_holiday_valid(2);
        schedules.push_back(schedule);
    }

    // A week of nights for an office person in place of the office's day
    // shift: nights meet none of its days, as the person schedule's
    // conflict test asks.
    if (!officeIds.empty()) {
        TelvarAttendanceArchiveTempSchedule temp;
        temp.set_id(1);
        temp.set_archive_id(officeIds.front());
        temp.set_attendance_time_id(4);
        temp.set_start_time(dayText(today));
        temp.set_end_time(dayText(today.addDays(6)));
        plan.rows<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule).push_back(temp);
    }

    TelvarAttendanceHoliday holiday;
    holiday.set_id(1);
    holiday.set_holiday_name("New Year");
    const QDate newYear(today.year() + 1, 1, 1);
    holiday.set_start_time(dayText(newYear));
    holiday.set_end_time(dayText(newYear));
    plan.rows<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday).push_back(holiday);

    // A holiday in this month, which a temporary schedule of a person of the
    // default group spans without working on it: the person works nights
    // around it, which meet none of the week shift's days.
    plan.since(2);
    const QDate holidayDay(today.year(), today.month(), std::min(20, last.day()));
    TelvarAttendanceHoliday company;
    company.set_id(2);
    company.set_holiday_name("Company day");
    company.set_start_time(dayText(holidayDay));
    company.set_end_time(dayText(holidayDay));
    plan.rows<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday).push_back(company);
    if (!defaultIds.empty()) {
        TelvarAttendanceArchiveTempSchedule nights;
        nights.set_id(2);
        nights.set_archive_id(defaultIds.front());
        nights.set_attendance_time_id(4);
        nights.set_start_time(dayText(holidayDay.addDays(-2)));
        nights.set_end_time(dayText(holidayDay.addDays(2)));
        nights.set_enable_holiday_valid(1);
        plan.rows<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule).push_back(nights);
    }

    plan.since(3);
    auto &appRules = plan.rows<SimAttendancePushRule>(simcollection::kAttendancePushRule);
    const struct { int user; int association; std::vector<int> sources; } pushes[] = {
        {2, 1, {2, 3}},
        {3, 2, std::vector<int>(officeIds.begin(), officeIds.begin() + std::min<size_t>(3, officeIds.size()))},
    };
    for (const auto &p : pushes) {
        if (p.sources.empty())
            continue;
        SimAttendancePushRule row;
        row.set_id(int(appRules.size()) + 1);
        row.set_owner_id(1);
        ST_MSGAttendanceAppPushRules rule;
        rule.set_user_id(p.user);
        rule.set_association_type(p.association);
        rule.set_late(2);
        rule.set_leave_early(2);
        rule.set_no_clock_in(2);
        rule.set_no_clock_out(2);
        rule.set_source_id_list(p.sources);
        row.set_rule(rule);
        appRules.push_back(row);
    }
    SimAttendanceMailRule mail;
    mail.set_id(1);
    mail.set_owner_id(1);
    ST_MSGAttendanceMailRules rule;
    TelvarAttendanceMail head;
    head.set_association_type(1);
    head.set_mail_strategy_id(1);
    head.set_send_mail_method(2);
    head.set_late(2);
    head.set_no_clock_in(2);
    rule.set_objTelvarAttendanceMail(head);
    rule.set_sourceIDList({2, 3});
    mail.set_rule(rule);
    plan.rows<SimAttendanceMailRule>(simcollection::kAttendanceMailRule).push_back(mail);

    plan.since(4);
    auto &points = plan.rows<SimAttendancePoint>(simcollection::kAttendancePoint);
    const struct { const char *device; std::vector<int> groups; int enable; } pointed[] = {
        {"Library Entrance", {kSimDefaultAttendanceGroupId, 3}, 2},
        {"Office Turnstile A", {2}, 2},
    };
    for (const auto &p : pointed) {
        const TelvarChannel *channel = simSeedFirstChannel(plan, simSeedDevice(plan, p.device));
        if (!channel)
            continue;
        SimAttendancePoint row;
        row.set_id(int(points.size()) + 1);
        ST_MSGAttendanceMapDeviceStrategy point;
        point.set_dev_chn_uid(channel->get_channel_uid());
        point.set_enable_state(p.enable);
        point.set_attendance_group_ids(p.groups);
        row.set_point(point);
        points.push_back(row);
    }
    auto &holidays = plan.rows<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday);
    const struct { int id; const char *name; int month; int day; int days; } yearly[] = {
        {3, "Labour Day", 5, 1, 3},
        {4, "National Day", 10, 1, 7},
    };
    for (const auto &h : yearly) {
        const QDate start(today.year(), h.month, h.day);
        TelvarAttendanceHoliday holiday;
        holiday.set_id(h.id);
        holiday.set_holiday_name(h.name);
        holiday.set_start_time(dayText(start));
        holiday.set_end_time(dayText(start.addDays(h.days - 1)));
        holidays.push_back(holiday);
    }

    // The guard already has a rule of late punches only on the workshop.
    SimAttendancePushRule lateOnly;
    lateOnly.set_id(int(appRules.size()) + 1);
    lateOnly.set_owner_id(1);
    ST_MSGAttendanceAppPushRules late;
    late.set_user_id(3);
    late.set_association_type(1);
    late.set_late(2);
    late.set_source_id_list({3});
    lateOnly.set_rule(late);
    appRules.push_back(lateOnly);
    std::map<int, int> groupOf;
    for (const SimAttendanceMember &m : members)
        groupOf[m.get_id()] = m.get_attendance_group_id();
    std::vector<int> office, workshop, none;
    for (const auto &p : persons) {
        const auto g = groupOf.find(p.first);
        if (g == groupOf.end())
            none.push_back(p.first);
        else if (g->second == 2)
            office.push_back(p.first);
        else if (g->second == 3)
            workshop.push_back(p.first);
    }
    std::map<int, const char *> accounts;
    for (size_t k = 0; k < 4 && k < office.size(); ++k)
        accounts[office[k]] = k < 2 ? "operator" : "nobody.here";
    for (size_t k = 0; k < 4 && k < workshop.size(); ++k)
        accounts[workshop[k]] = k < 2 ? "guard" : "operator";
    for (size_t k = 0; k < 2 && k < none.size(); ++k)
        accounts[none[k]] = "operator";
    for (SimAiPerson &p : plan.rows<SimAiPerson>(simcollection::kAiPerson)) {
        const auto a = accounts.find(p.get_id());
        if (a == accounts.end())
            continue;
        TelvarArchive person = p.get_person();
        person.set_OutGuardian(a->second);
        p.set_person(person);
    }
    plan.since(5);
    seedPunches(plan);
}

} // namespace simattendance

namespace simattendance {

// The demo's enabled points: a channel for each group served.
std::map<int, std::string> demoPointOfGroup(SimSeedPlan &plan)
{
    std::map<int, std::string> out;
    for (const SimAttendancePoint &p : plan.rows<SimAttendancePoint>(simcollection::kAttendancePoint)) {
        if (p.get_point().get_enable_state() != 2)
            continue;
        for (const int g : p.get_point().get_attendance_group_ids())
            out.emplace(g, p.get_point().get_dev_chn_uid());
    }
    return out;
}

// A month of punches at the demo's points, from a fixed seed: most on
// time, some late, some leaving early, some missing the clock-out, some
// days absent; today's only up to now.
void seedPunches(SimSeedPlan &plan)
{
    const std::map<int, std::string> pointOfGroup = demoPointOfGroup(plan);
    if (pointOfGroup.empty())
        return;
    attendanceeval::PlanInputs base;
    for (const SimAttendanceShift &s : plan.rows<SimAttendanceShift>(simcollection::kAttendanceShift))
        base.shifts[s.get_id()] = s.get_shift();
    for (const TelvarAttendanceTime &r : plan.rows<TelvarAttendanceTime>(simcollection::kAttendanceTime))
        base.rules[r.get_id()] = r;
    base.holidays = plan.rows<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday);
    const auto &groupSchedules = plan.rows<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule);
    const auto &temps = plan.rows<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule);

    const QDateTime now = WallClock::currentDateTime();
    const QDate today = now.date();
    QRandomGenerator random(20240515);
    auto &punches = plan.rows<SimAttendancePunch>(simcollection::kAttendancePunch);
    auto add = [&](const std::string &uid, int person, const QDate &day, int minutes) {
        const QDateTime at = QDateTime(day, QTime(0, 0)).addSecs(qint64(minutes) * 60 + random.bounded(60));
        if (at > now)
            return;
        SimAttendancePunch p;
        p.set_id(int(punches.size()) + 1);
        p.set_time(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
        p.set_person_id(person);
        p.set_channel_uid(uid);
        p.set_temperature(360 + random.bounded(13));
        punches.push_back(p);
    };
    for (const SimAttendanceMember &m : plan.rows<SimAttendanceMember>(simcollection::kAttendanceMember)) {
        const auto point = pointOfGroup.find(m.get_attendance_group_id());
        if (point == pointOfGroup.end())
            continue;
        attendanceeval::PlanInputs inputs = base;
        for (const TelvarAttendanceGroupSchedule &g : groupSchedules) {
            if (g.get_attendance_group_id() == m.get_attendance_group_id())
                inputs.groupSchedules.push_back(g);
        }
        for (const TelvarAttendanceArchiveTempSchedule &t : temps) {
            if (t.get_archive_id() == m.get_id())
                inputs.tempSchedules.push_back(t);
        }
        for (QDate day = today.addDays(-29); day <= today; day = day.addDays(1)) {
            const int fate = random.bounded(100);
            if (fate >= 96)
                continue; // absent
            for (const attendanceeval::DayRule &r : attendanceeval::planDay(inputs, day)) {
                const TelvarAttendanceTime &t = r.rule;
                const int in = t.get_clock_in_time();
                int out = t.get_clock_out_time();
                if (out <= in)
                    out += kDayMinutes;
                const int lateBy = t.get_clock_in_time_max() - t.get_clock_in_time_delay();
                const int earlyBy = t.get_clock_out_time_min() - t.get_clock_out_time_early();
                if (fate >= 80 && fate < 87 && lateBy > 1)
                    add(point->second, m.get_id(), day, in + t.get_clock_in_time_delay() + 1 + random.bounded(lateBy - 1));
                else
                    add(point->second, m.get_id(), day, in - 2 - random.bounded(20));
                if (fate >= 92)
                    continue; // no clock-out
                if (fate >= 87 && earlyBy > 1)
                    add(point->second, m.get_id(), day, out - t.get_clock_out_time_early() - 1 - random.bounded(earlyBy - 1));
                else
                    add(point->second, m.get_id(), day, out + 1 + random.bounded(25));
            }
        }
    }
}

} // namespace simattendance

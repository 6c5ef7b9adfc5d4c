// A person's schedules. 1: a person with a five-year day-cycle group
// schedule and 200 temporary schedules: the person dialog opened (until its
// lists and calendar are filled, the loopback included) and each of twelve
// month changes (the calendar re-dated and refilled, painted; its 10 ms
// timer not counted) beside a bare grid of 42 labels given the same texts,
// in the same run. 2: a temporary schedule applied to a
// group of 2,000 members (each member's schedules looked up, all tested,
// all written) beside the same 2,000 rows and lookups in one SQLite
// transaction (baselines/sqlitememberapply), in the same run, medians.
// Built with: baselines/sqlitememberapply.cpp Qt5::Sql

#include "attendance/calendartablewidget.h"
#include "attendance/personschedulewidget.h"
#include "benchmarks/baselines/sqlitememberapply.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "message/attendancemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include "clientlib/core/daxclient.h"
#include "tests/support/testenvironment.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

// The label of the last comparison spells this number out as text, so the two have to be changed
// together.
constexpr int kMembers = 2000;
constexpr int kGroup = 1;
// Each round takes a month of 2025 of its own, so this cannot go above 12: a thirteenth month is
// no valid date and its text would be empty. Being odd, it makes the median a measured value.
constexpr int kRepeats = 5;
// Below the members' ids, which run from 100,000 to 101,999, so the person of part 1 cannot clash
// with one of them.
constexpr int kPerson = 99000;
constexpr int kTempSchedules = 200;

// Sorts its own copy, so the caller's list keeps its order. Of the twelve month times it returns
// the seventh smallest, the upper of the two middle ones; an empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Midnight at the start of the day: the zeros are no format letters and pass through as they are,
// so 2024, 1, 2 becomes "2024-01-02 00:00:00".
std::string dayText(int year, int month, int day)
{
    return QDate(year, month, day).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-attendancecalendar-bench");
    program.header("a person of %d temporary schedules; a temporary schedule applied to %d persons", kTempSchedules, kMembers);
    // The empty data set matters for the check near the end, which expects the temporary schedules
    // table to hold nothing but the rows this program adds.
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    int recordBytes = 0;
    fixture.sim().runTables([&](SimTables &store) {
        store.transaction([&] {
            TelvarAttendanceTime rule;
            // The earlier schedules, the person's temporary ones and those applied in part 2 all
            // refer to this rule by its id 1.
            rule.set_id(1);
            rule.set_time_name("Day");
            rule.set_clock_in_time(540);
            rule.set_clock_out_time(1080);
            rule.set_clock_out_time_max(60);
            store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).insert(rule);
            auto &members = store.table<SimAttendanceMember>(simcollection::kAttendanceMember);
            auto &temps = store.table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule);
            for (int i = 0; i < kMembers; ++i) {
                SimAttendanceMember m;
                m.set_id(100000 + i);
                m.set_attendance_group_id(kGroup);
                m.set_archive_group_id(1);
                members.insert(m);
                // One earlier schedule each, which the test reads.
                TelvarAttendanceArchiveTempSchedule t;
                // Ties the schedule to the member just made. It lies in January 2024, clear of the
                // 2025 months applied in part 2.
                t.set_archive_id(m.get_id());
                t.set_attendance_time_id(1);
                t.set_start_time(dayText(2024, 1, 1));
                t.set_end_time(dayText(2024, 1, 2));
                temps.insert(t);
                // The encoded size of one schedule, later handed to the SQLite baseline. The rows
                // differ only in their member, so the last one's size serves for all.
                recordBytes = int(t.toCbor().size());
            }
        });
    });
    // The person of part 1: group 2 works a three-day rotation for five
    // years; 200 temporary schedules of a few days each.
    fixture.sim().runTables([&](SimTables &store) {
        store.transaction([&] {
            TelvarAttendanceGroup g;
            g.set_id(2);
            g.set_attendance_group_name("Rotation");
            store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).insert(g);
            // Three rules whose times do not overlap: 600 to 840, 900 to 1140 and 1200 to 1440 for
            // ids 2, 3 and 4.
            for (int id = 2; id <= 4; ++id) {
                TelvarAttendanceTime rule;
                rule.set_id(id);
                rule.set_time_name("Rule " + std::to_string(id));
                rule.set_clock_in_time(id * 300);
                rule.set_clock_out_time(id * 300 + 240);
                rule.set_show_color(id);
                store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).insert(rule);
            }
            SimAttendanceShift shift;
            shift.set_id(7);
            ST_MSGAttendanceShift plan;
            TelvarAttendanceClass head;
            // The same id as the shift record around it; the group's schedule and the person below
            // refer to 7 as well.
            head.set_id(7);
            head.set_attendance_class_name("Rotation");
            head.set_cycle_time_unit(2);
            // Has to match the number of days filled in below.
            head.set_cycle_time_value(3);
            plan.set_attendance_class(head);
            std::vector<ShiftDayRules> days;
            for (int d = 1; d <= 3; ++d) {
                ShiftDayRules day;
                day.set_day(d);
                // Day 1 uses rule 2, day 2 rule 3 and day 3 rule 4; rule 1 is left to the
                // temporary schedules.
                day.set_time_rule_ids({d + 1});
                days.push_back(day);
            }
            plan.set_day_time_rules(days);
            shift.set_shift(plan);
            store.table<SimAttendanceShift>(simcollection::kAttendanceShift).insert(shift);
            TelvarAttendanceGroupSchedule schedule;
            schedule.set_attendance_group_id(2);
            schedule.set_attendance_class_id(7);
            // The span covers the twelve months of 2024 that the calendar steps through as well as
            // all 200 temporary schedules.
            schedule.set_start_time(dayText(2022, 1, 1));
            schedule.set_end_time(dayText(2026, 12, 31));
            store.table<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule).insert(schedule);
            SimAttendanceMember m;
            m.set_id(kPerson);
            m.set_attendance_group_id(2);
            m.set_archive_group_id(1);
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).insert(m);
            auto &temps = store.table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule);
            const QDate first(2022, 1, 3);
            for (int i = 0; i < kTempSchedules; ++i) {
                TelvarAttendanceArchiveTempSchedule t;
                t.set_archive_id(kPerson);
                t.set_attendance_time_id(1);
                // A start every 9 days and an end 3 days later, so no two overlap. The last, i =
                // 199, starts 1,791 days on, at 2026-11-29, and ends on 2026-12-02, still inside
                // the group's schedule.
                const QDate from = first.addDays(i * 9);
                t.set_start_time(from.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
                t.set_end_time(from.addDays(3).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
                temps.insert(t);
            }
        });
    });
    if (!program.signIn())
        return bench::kNotStarted;

    report.section("1. a person's schedule: the dialog's calendar beside a bare grid of labels");
    {
        bool fresh = false;
        // The groups are fetched and waited for before the clock starts, so this request is not
        // charged to the dialog.
        DAXClientAttendanceManager::instance()->initAttendanceGroup(nullptr, [&] { fresh = true; });
        KelvaneTest::waitUntil([&] { return fresh; }, 10000);
        PersonScheduleWidget dialog;
        dialog.resize(1119, 790);
        AttendanceArchiveDetail person;
        person.set_archive_id(kPerson);
        person.set_name("Pat");
        person.set_attendance_group_id(2);
        person.set_attendance_class_id(7);
        dialog.showZNDialog();
        Clock::time_point t = Clock::now();
        dialog.setPersonInfo(person);
        // Waits for the dialog to finish loading, for at most 20 s. The repaint after it paints at
        // once instead of queueing, which brings the painting into the measured time.
        if (!KelvaneTest::waitUntil([&] { return !dialog.isLoading(); }, 20000))
            report.fail("the person's schedules");
        dialog.repaint();
        report.info("the dialog opened and filled (loopback included)", msBetween(t, Clock::now()), "ms");
        QWidget bare;
        auto *grid = new QGridLayout(&bare);
        std::vector<QLabel *> labels;
        for (int k = 0; k < 42; ++k) {
            // The labels and the layout belong to the bare widget, which deletes them; the vector
            // only points at them.
            labels.push_back(new QLabel(&bare));
            // Six rows of seven: k = 17 goes to row 2, column 3, both counted from 0.
            grid->addWidget(labels.back(), k / 7, k % 7);
        }
        bare.resize(1000, 600);
        bare.show();
        // Lets the bare window finish showing and laying out before the first month is timed.
        QApplication::processEvents();
        CalendarTableWidget *calendar = dialog.calendar();
        std::vector<double> project;
        std::vector<double> raw;
        for (int month = 1; month <= 12; ++month) {
            const QDate date(2024, month, 10);
            // Set before the clock starts. The refill is then called directly, so the time
            // measured is its work and not the wait for a timer.
            calendar->setDate(date);
            t = Clock::now();
            calendar->slot_updateCalendarTable();
            calendar->repaint();
            project.push_back(msBetween(t, Clock::now()));
            t = Clock::now();
            // Has to follow the calendar's refill, because the texts are read from the cells just
            // filled. Both sides thus show the same month, and reading and joining the texts
            // counts towards the bare grid's time.
            for (int k = 0; k < 42; ++k) {
                ScheduleItemWidget *cell = calendar->cell(k);
                QString text = cell->dayText();
                for (TimeLineCellWidget *line : cell->shownTimeLines())
                    text += QLatin1Char('\n') + line->timeText();
                labels[size_t(k)]->setText(text);
            }
            bare.repaint();
            raw.push_back(msBetween(t, Clock::now()));
        }
        report.versus("a month change, 42 days refilled and painted", median(project), median(raw), "ms", 3.0);
    }

    // A login of its own for the direct SDK calls of part 2, apart from the client's sign-in; a
    // handle of 0 or less counts as a failure.
    const int handle = fixture.login();
    bench::baseline::SqliteMemberApply baseline(kMembers, recordBytes);
    if (!baseline.isOpen() || handle <= 0)
        return program.fail("the baseline's tables or the raw login");

    report.section("2. a temporary schedule applied to a group: the simulator beside SQLite");
    std::vector<double> project;
    std::vector<double> raw;
    for (int r = 0; r < kRepeats; ++r) {
        // A month of its own each round: no round meets another.
        TelvarAttendanceArchiveTempSchedule schedule;
        schedule.set_attendance_time_id(1);
        // Rounds 0 to 4 take January to May 2025, from the 1st to the 20th.
        schedule.set_start_time(dayText(2025, r + 1, 1));
        schedule.set_end_time(dayText(2025, r + 1, 20));
        TelvarApplyTempScheduleToAttendanceGroupRequestMessage req;
        // Only group 1 is named. The person of part 1 is in group 2 and gains no rows, which the
        // count at the end relies on.
        req.setAttendanceGroupIDList({kGroup});
        req.setAttendanceArchiveTempSchedule(schedule);
        TelvarApplyTempScheduleToAttendanceGroupResponseMessage resp;
        Clock::time_point t = Clock::now();
        if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
            report.fail("apply round " + std::to_string(r));
        project.push_back(msBetween(t, Clock::now()));
        t = Clock::now();
        // The baseline must report all 2,000 members as written, or the two times would not stand
        // for the same work.
        if (baseline.applyToGroup(r) != kMembers)
            report.fail("baseline round " + std::to_string(r));
        raw.push_back(msBetween(t, Clock::now()));
    }
    int stored = 0;
    fixture.sim().runTables([&](SimTables &store) {
        stored = store.table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule).count();
    });
    // Each member has the one earlier schedule plus one from every round, and the person has 200:
    // 2,000 * 6 + 200 = 12,200. A round that wrote too few or too many rows shows here even if its
    // call returned 0.
    if (stored != kMembers * (kRepeats + 1) + kTempSchedules)
        report.fail("rows stored: " + std::to_string(stored));
    report.versus("apply to 2,000 members", median(project), median(raw), "ms", 5.0);

    // The client logs out while the simulator is still running to answer it; stopping the
    // simulator first would leave the client signed in to a server that is gone.
    DaxClient::instance()->logout();
    fixture.stop();
    return program.finish();
}

// The attendance report of 1,000 persons in 10 groups on a two-rule day
// shift, 4 punches a day over 31 days (124,000 punches at one point).
// 1: the simulator's month statistics for all persons, page after page,
// beside a plain SQLite aggregate of the same punches (first and last per
// person, day and window), in the same run. 2: the first statistics and
// details pages shown on the data tab. 3: the export of 31,000 detail rows
// beside libxlsxwriter alone writing the same rows (baselines/plainworkbook)
// and beside ExcelHelper::writeWorkbook of them, its pages' walk and its
// close apart, and the longest stall of the GUI thread meanwhile.
// Built with: baselines/plainworkbook.cpp Qt5::Sql xlsxwriter

#include "attendance/report/attendanceexport.h"
#include "attendance/report/attendancelibrary.h"
#include "attendance/report/attendancesearch.h"
#include "benchmarks/baselines/plainworkbook.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/zntableview.h"
#include "common/zntreeviewsimplify.h"
#include "message/attendancemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <array>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

// The counts are tied together: kPersons must be a multiple of kPageSize, because the page loops
// divide with integers and would leave out a last partial page, and a multiple of kGroups to keep
// the groups equal, here 100 persons each.
constexpr int kPersons = 1000;
constexpr int kGroups = 10;
constexpr int kDays = 31;
// Person ids run without gaps from here, 200000 to 200999, so the SQLite side can cut its pages as
// plain id ranges.
constexpr int kFirstPerson = 200000;
constexpr int kPageSize = 100;
// Day 0 of the month. The request dates, the group schedules and the SQL bounds spell January 2024
// out as text, so a change of kFirst or kDays has to be carried into those literals too.
const QDate kFirst(2024, 1, 1);
const char kPoint[] = "bench-point";

// The clock times are minutes since midnight, the scale of the punches: 540 is 09:00 and 1080 is
// 18:00. Both rules of the shift share the same tolerances and differ in id and hours.
TelvarAttendanceTime rule(int id, int in, int out)
{
    TelvarAttendanceTime r;
    r.set_id(id);
    r.set_time_name("Bench");
    r.set_clock_in_time(in);
    r.set_clock_out_time(out);
    r.set_clock_in_time_min(60);
    r.set_clock_in_time_max(30);
    r.set_clock_in_time_delay(5);
    r.set_clock_out_time_min(30);
    r.set_clock_out_time_max(60);
    r.set_clock_out_time_early(5);
    return r;
}

// The minutes of a person's four punches of a day.
std::array<int, 4> punchMinutes(int person, int day)
{
    // Spreads the punches over 0 to 19 minutes without a random source, so the simulator and the
    // SQLite table are filled with identical data on every run. Person 3 on day 2 gives (21 + 26)
    // % 20 = 7.
    const int jitter = (person * 7 + day * 13) % 20;
    // With a jitter of 7 the day reads 08:57, 12:12, 13:02 and 18:12. The second punch falls at
    // 12:14 at the latest and the third at 12:55 at the earliest, which is what lets the SQL below
    // split the day at 12:30.
    return {530 + jitter, 725 + jitter % 10, 775 + jitter % 10, 1085 + jitter};
}

// Day 0 is kFirst, and the minute must stay within 0 to 1439 for a valid QTime. The zero-padded
// form sorts as text in the order of time; the baseline's MIN, MAX, range bounds and substr
// positions all depend on that.
QString punchTime(int day, int minute)
{
    return QDateTime(kFirst.addDays(day), QTime(minute / 60, minute % 60)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-attendancereport-bench");
    program.header("%d persons in %d groups, 4 punches a day over %d days: the month's statistics, pages "
                   "shown and the export", kPersons, kGroups, kDays);
    if (!program.startSimulator(QStringLiteral("empty"), true))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    // Fills the simulator before anyone signs in. The ids have to agree across the records: groups
    // 100 to 109 point at shift 100, which holds rules 100 and 101, and the point lists the same
    // ten groups.
    fixture.sim().runStore([&](SimStore &store) {
        store.transaction([&] {
            for (int g = 0; g < kGroups; ++g) {
                TelvarAttendanceGroup group;
                group.set_id(100 + g);
                group.set_attendance_group_name("Bench " + std::to_string(g));
                store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).insert(group);
                TelvarAttendanceGroupSchedule schedule;
                schedule.set_attendance_group_id(100 + g);
                schedule.set_attendance_class_id(100);
                schedule.set_start_time("2024-01-01 00:00:00");
                schedule.set_end_time("2024-01-31 00:00:00");
                store.table<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule).insert(schedule);
            }
            TelvarAttendanceTime morning = rule(100, 540, 720);
            TelvarAttendanceTime afternoon = rule(101, 780, 1080);
            store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).insert(morning);
            store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).insert(afternoon);
            SimAttendanceShift shift;
            shift.set_id(100);
            ST_MSGAttendanceShift plan;
            TelvarAttendanceClass head;
            head.set_id(100);
            head.set_cycle_time_unit(2);
            head.set_cycle_time_value(1);
            plan.set_attendance_class(head);
            ShiftDayRules day;
            day.set_day(1);
            // Both rules sit on the one day of the cycle, giving every person two windows a day;
            // the baseline's expected group count has the same factor of two.
            day.set_time_rule_ids({100, 101});
            plan.set_day_time_rules({day});
            shift.set_shift(plan);
            store.table<SimAttendanceShift>(simcollection::kAttendanceShift).insert(shift);
            SimAttendancePoint point;
            ST_MSGAttendanceMapDeviceStrategy p;
            // The punches below carry this same channel uid, which ties them to the point the
            // groups are assigned to.
            p.set_dev_chn_uid(kPoint);
            p.set_enable_state(2);
            std::vector<int> groups;
            for (int g = 0; g < kGroups; ++g)
                groups.push_back(100 + g);
            p.set_attendance_group_ids(groups);
            point.set_point(p);
            store.table<SimAttendancePoint>(simcollection::kAttendancePoint).insert(point);
            for (int i = 0; i < kPersons; ++i) {
                SimAttendanceMember m;
                m.set_id(kFirstPerson + i);
                // Deals the persons out in turn: index 13, person 200013, lands in group 103.
                m.set_attendance_group_id(100 + i % kGroups);
                m.set_archive_group_id(1);
                store.table<SimAttendanceMember>(simcollection::kAttendanceMember).insert(m);
                for (int d = 0; d < kDays; ++d) {
                    for (const int minute : punchMinutes(i, d)) {
                        SimAttendancePunch punch;
                        punch.set_person_id(kFirstPerson + i);
                        punch.set_channel_uid(kPoint);
                        punch.set_time(punchTime(d, minute).toStdString());
                        store.table<SimAttendancePunch>(simcollection::kAttendancePunch).insert(punch);
                    }
                }
            }
        });
    });
    if (!program.signIn())
        return bench::kNotStarted;
    // A second login besides the program's own sign-in. Its handle carries the bare SDK requests
    // of section 1, so that no widget or client code is part of that time.
    const int handle = fixture.login();
    if (handle <= 0)
        return program.fail("the raw login");

    report.section("1. the month's statistics of every person, paged, beside a SQLite aggregate");
    std::vector<int> allGroups;
    for (int g = 0; g < kGroups; ++g)
        allGroups.push_back(100 + g);
    Clock::time_point t = Clock::now();
    // Both sums guard the timing: a run that answers quickly but with missing persons or days is
    // reported as failed instead of as fast.
    int rows = 0;
    int should = 0;
    // The request counts its pages from 1, so 1,000 persons in pages of 100 are pages 1 to 10.
    for (int page = 1; page <= kPersons / kPageSize; ++page) {
        TelvarGetAttendanceStatisticRequestMessage req;
        req.set_group_id_list(allGroups);
        req.set_begin_time("2024-01-01");
        req.set_end_time("2024-01-31");
        req.set_page_no(page);
        req.set_page_size(kPageSize);
        TelvarGetAttendanceStatisticResponseMessage resp;
        if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
            report.fail("statistics page " + std::to_string(page));
        rows += int(resp.get_records().size());
        // Walking the records inside the timed stretch makes the cost of reading the answer count
        // as well.
        for (const AttendanceStatisticRecord &r : resp.get_records())
            should += r.get_should();
    }
    const double projectMs = msBetween(t, Clock::now());
    // One row per person and one due day for each of the 31 days: 1,000 rows and a sum of 31,000.
    if (rows != kPersons || should != kPersons * kDays)
        report.fail("statistics short: " + std::to_string(rows) + " rows, " + std::to_string(should) + " days");

    // Holds the SQLite file and all the workbooks written below, and removes them when it is
    // destroyed, so it has to live until the end of main.
    QTemporaryDir dir;
    double baselineMs = 0;
    {
        // The connection and its queries live in this inner block because removeDatabase after it
        // requires that no QSqlDatabase or QSqlQuery still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-report"));
        db.setDatabaseName(dir.filePath(QStringLiteral("punches.sqlite")));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE punch (id INTEGER PRIMARY KEY, person INTEGER, time TEXT, channel TEXT)"));
        // Lets a page's person range be found through the index instead of a scan over all 124,000
        // rows.
        q.exec(QStringLiteral("CREATE INDEX punch_person ON punch (person, time)"));
        // Without one enclosing transaction SQLite would commit each of the 124,000 inserts
        // separately, which makes the filling very slow.
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO punch (person, time, channel) VALUES (?, ?, ?)"));
        for (int i = 0; i < kPersons; ++i) {
            for (int d = 0; d < kDays; ++d) {
                for (const int minute : punchMinutes(i, d)) {
                    q.bindValue(0, kFirstPerson + i);
                    q.bindValue(1, punchTime(d, minute));
                    q.bindValue(2, QString::fromLatin1(kPoint));
                    q.exec();
                }
            }
        }
        db.commit();
        // The clock starts after the commit, so the filling of the table is left out, as the
        // simulator's seeding is.
        t = Clock::now();
        int groupsOut = 0;
        for (int page = 0; page < kPersons / kPageSize; ++page) {
            QSqlQuery a(db);
            // The upper bound is the first day of February because the column holds times too:
            // '2024-01-31 18:12:00' sorts after '2024-01-31' and would be lost with that date as
            // the limit.
            a.prepare(QStringLiteral(
                    "SELECT person, substr(time, 1, 10) AS day, substr(time, 12, 5) < '12:30' AS window, "
                    "MIN(time), MAX(time) FROM punch WHERE person >= ? AND person < ? AND channel = ? "
                    "AND time >= '2024-01-01' AND time < '2024-02-01' GROUP BY person, day, window"));
            // Pages count from 0 here and the range is half open: page 3 covers 200300 up to but
            // not including 200400.
            a.bindValue(0, kFirstPerson + page * kPageSize);
            a.bindValue(1, kFirstPerson + (page + 1) * kPageSize);
            a.bindValue(2, QString::fromLatin1(kPoint));
            a.exec();
            // SQLite produces rows as they are stepped through, so the loop must run to the end
            // for the whole aggregate to be timed.
            while (a.next())
                ++groupsOut;
        }
        baselineMs = msBetween(t, Clock::now());
        // Two windows for each person and day make 62,000 groups; another number means the 12:30
        // split or the date range no longer fits the punches.
        if (groupsOut != kPersons * kDays * 2)
            report.fail("baseline groups " + std::to_string(groupsOut));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-report"));
    report.versus("month statistics of 1,000 persons in pages of 100", projectMs, baselineMs, "ms", 3.0);

    report.section("2. the first pages shown on the data tab");
    AttendanceSearch page;
    page.resize(1400, 800);
    page.show();
    // The spy sees only what is emitted after its construction, so the wait relies on the load
    // being completed from the event loop and not within show().
    QSignalSpy loaded(page.library(), &AttendanceLibrary::loaded);
    if (!loaded.wait(30000))
        return program.fail("the scope tree did not load");
    // The node data is copied out, ticked and written back, so that the search covers the whole
    // scope tree.
    QVector<NODE> nodes;
    page.library()->tree()->getAllItemData(nodes);
    for (NODE &n : nodes)
        n.checked = true;
    page.library()->tree()->updateNode(nodes);
    auto *time = page.findChild<QComboBox *>(QStringLiteral("timeComboBox"));
    time->setCurrentIndex(2);
    page.findChild<QDateEdit *>(QStringLiteral("dateEditStart"))->setDate(kFirst);
    page.findChild<QDateEdit *>(QStringLiteral("dateEditEnd"))->setDate(kFirst.addDays(kDays - 1));
    auto *type = page.findChild<QComboBox *>(QStringLiteral("queryTypeComboBox"));
    QSignalSpy finished(&page, &AttendanceSearch::searchFinished);
    // Statistics come first and details second. The order matters: the details query is the one
    // left in place when section 3 presses the export button and expects 31,000 detail rows.
    for (const int kind : {0, 1}) {
        type->setCurrentIndex(kind);
        t = Clock::now();
        page.findChild<QPushButton *>(QStringLiteral("searchPushButton"))->click();
        // One spy serves both passes, hence last() for the newest result. It is reached only after
        // a successful wait, when the list cannot be empty.
        if (!finished.wait(30000) || !finished.last().at(0).toBool())
            report.fail(kind ? "details page" : "statistics page");
        // Runs the pending layout and paint events before the clock is read, so that the figure
        // covers the page shown and not just the answer received.
        QApplication::processEvents();
        report.below(kind ? "first details page shown (request included)" : "first statistics page shown (request included)",
                     msBetween(t, Clock::now()), "ms", 500);
    }

    report.section("3. the export of 31,000 detail rows beside writeWorkbook of the same rows");
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    // Answers the save dialog with the fixed path, since a real dialog would wait for a user. The
    // lambda refers to a local variable and is therefore taken out again after the export.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    double longestStall = 0;
    QElapsedTimer beat;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Each tick measures the time since the one before. An undisturbed beat reads about 10 ms;
        // if the GUI thread is blocked for 80 ms, the late tick reads at least that much.
        longestStall = std::max(longestStall, double(beat.restart()));
    });
    QSignalSpy exported(page.exporter(), &AttendanceExport::finished);
    // The last page's rows written: the walk ends, the close begins.
    Clock::time_point walked;
    bool walkedSeen = false;
    QObject::connect(page.exporter(), &AttendanceExport::progress, [&](int done, int total) {
        // Keeps the first report that reaches the total, so later ones cannot move the stamp. The
        // test for a positive total keeps a report of 0 of 0 from passing as the end.
        if (!walkedSeen && total > 0 && done >= total) {
            walked = Clock::now();
            walkedSeen = true;
        }
    });
    beat.start();
    ticker.start(10);
    t = Clock::now();
    page.findChild<QPushButton *>(QStringLiteral("exportPushButton"))->click();
    if (!exported.wait(600000) || !exported.first().at(0).toBool())
        report.fail("the export");
    // The start is kept under its own name because t is reused for the comparison writers, while
    // the split figures at the end still need it.
    const Clock::time_point exportStart = t;
    const Clock::time_point exportEnd = Clock::now();
    const double exportMs = msBetween(exportStart, exportEnd);
    ticker.stop();
    // Without that report walked still has its default value, and the split into walk and close
    // would say nothing.
    if (!walkedSeen)
        report.fail("the export's last page");
    FileChooser::setHandler({});
    ExcelDataList same;
    // One row per person and day plus the heading: 31,001. The rows read back become the input of
    // both comparison writers, so all three files hold the same content.
    if (!ExcelHelper::readWorkbook(path, same) || same.size() != kPersons * kDays + 1)
        report.fail("the export's rows: " + std::to_string(same.size()));
    ExcelWriteOptions options;
    options.textFormat = true;
    options.columnWidths = ExcelWriteOptions::fittedWidths(same);
    std::vector<double> widths;
    // The column key is dropped here; the plain writer gets the widths as a bare list in the order
    // of iteration.
    for (auto it = options.columnWidths.cbegin(); it != options.columnWidths.cend(); ++it)
        widths.push_back(it.value());
    // Converted ahead of the clock, so that plainMs is the writing alone.
    const bench::baseline::PlainRows plain = bench::baseline::plainRows(same);
    t = Clock::now();
    if (!bench::baseline::writePlainWorkbook(dir.filePath(QStringLiteral("plain.xlsx")).toStdString(), plain, widths))
        report.fail("the plain workbook");
    const double plainMs = msBetween(t, Clock::now());
    t = Clock::now();
    ExcelHelper::writeWorkbook(dir.filePath(QStringLiteral("project.xlsx")), same, options);
    const double writerMs = msBetween(t, Clock::now());
    // The two sides differ in scope: the export's time includes asking for its pages and reading
    // the answers, the baseline's only the writing of rows already in memory.
    report.versus("export of 31,000 detail rows beside libxlsxwriter alone", exportMs, plainMs, "ms", 1.5);
    // This stretch and the close below meet at walked and together make up the whole export time.
    report.info("the export's 31 pages asked, answered and written", msBetween(exportStart, walked), "ms");
    report.info("the export's close after its last row", msBetween(walked, exportEnd), "ms");
    report.info("the same rows through writeWorkbook", writerMs, "ms");
    report.below("longest GUI stall during the export", longestStall, "ms", 100);
    return program.finish();
}

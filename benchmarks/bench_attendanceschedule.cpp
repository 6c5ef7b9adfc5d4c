// The schedule tab with a group of 5,000 persons. 1: the simulator's pages 1
// and 100 of 50 (asked through the SDK, the answer read) beside the same
// pages from an indexed SQLite table of the same rows, in the same run
// (baselines/sqlitelistpage), medians. 2: the GUI thread's time to show one
// page (the tab's model filled and the table painted) beside a bare
// ZNTableView fed the same rows. 3: 200 drag steps of a timeline marker in
// the time-rule editor, each with the form following; the longest. 4: an
// idle editor paints nothing for 2 s.
// Built with: baselines/sqlitelistpage.cpp Qt5::Sql

#include "attendance/classesmaintenancewidget.h"
#include "attendance/draglabel.h"
#include "attendance/models/attendancepersonmodel.h"
#include "attendance/workhourstable.h"
#include "benchmarks/baselines/sqlitelistpage.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/zntableview.h"
#include "message/attendancemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/store/simtable.h"
#include "tests/attendance/attendancetestsupport.h"
#include "tests/support/simfixture.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

// Page 100, asked for below, is the last one only as long as kMembers divided by kPageSize is 100.
// The two pages thus show whether the cost grows with the offset.
constexpr int kMembers = 5000;
constexpr int kGroup = 1;
constexpr int kPageSize = 50;
// An odd number, so the median is a measured value: the fifth of nine after sorting.
constexpr int kRepeats = 9;
constexpr int kDragSteps = 200;

// Takes a copy because it sorts. With an even count it returns the upper of the two middle values,
// 3 for {1, 2, 3, 4}, and with no values 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Pushes the painting the last change asked for through.
void paint(QWidget *w)
{
    // Posted layout and update events go first, so the repaint below draws the widget's final
    // state. repaint() paints before it returns, where update() would only schedule it and escape
    // the clock.
    QApplication::sendPostedEvents();
    w->repaint();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-attendanceschedule-bench");
    program.header("a group of %d persons, the schedule tab's pages and the time-rule editor", kMembers);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    int recordBytes = 0;
    fixture.sim().runTables([&](SimTables &store) {
        auto &members = store.table<SimAttendanceMember>(simcollection::kAttendanceMember);
        store.transaction([&] {
            for (int i = 0; i < kMembers; ++i) {
                SimAttendanceMember m;
                m.set_id(100000 + i);
                m.set_attendance_group_id(kGroup);
                m.set_archive_group_id(1);
                members.insert(m);
                // The encoded size of the last member is kept and handed to the SQLite baseline,
                // to have its rows compare with the simulator's records in size.
                recordBytes = int(m.toCbor().size());
            }
        });
    });
    if (!program.signIn())
        return bench::kNotStarted;
    const int handle = fixture.login();

    report.section("1. a group's pages: the simulator beside an indexed SQLite table");
    // The callback gives every baseline row the group as its key and leaves the text alone, so a
    // page query for kGroup matches all 5,000 rows, as it does in the simulator.
    bench::baseline::SqliteListPage baseline(kMembers, recordBytes, [](int, QString *, qint64 *key) { *key = kGroup; });
    if (!baseline.isOpen() || handle <= 0)
        return program.fail("the baseline's table or the raw login");
    std::vector<AttendanceArchiveDetail> firstPage;
    for (const int page : {1, 100}) {
        std::vector<double> project;
        std::vector<double> raw;
        int rows = 0;
        int total = 0;
        int rawRows = 0;
        int rawTotal = 0;
        // Each round times both sides one after the other, so a change in the machine's load
        // during the run touches both medians alike.
        for (int r = 0; r < kRepeats; ++r) {
            TelvarGetAttendanceArchiveDetailRequestMessage req;
            req.set_attendance_group_id(kGroup);
            req.set_page_no(page);
            req.set_page_size(kPageSize);
            TelvarGetAttendanceArchiveDetailResponseMessage resp;
            Clock::time_point t = Clock::now();
            if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
                report.fail("page " + std::to_string(page));
            rows = int(resp.get_archives().size());
            // The count and the total are read before the clock stops, while the copy of page 1
            // for section 2 is made after it.
            total = resp.get_total_count();
            project.push_back(msBetween(t, Clock::now()));
            if (page == 1)
                firstPage = resp.get_archives();
            t = Clock::now();
            rawRows = baseline.page(kGroup, QString(), QString(), false, page, kPageSize, &rawTotal);
            raw.push_back(msBetween(t, Clock::now()));
        }
        // Both sides must deliver a full page and the full total, or the comparison would set
        // unequal work side by side. The values are those of the last round.
        if (rows != kPageSize || rows != rawRows || total != kMembers || rawTotal != kMembers)
            report.fail("page " + std::to_string(page) + " short");
        report.versus("page " + std::to_string(page) + " of " + std::to_string(kMembers / kPageSize), median(project),
                      median(raw), "ms", 2.0);
    }

    report.section("2. one page shown: the tab's model beside a bare table");
    {
        ZNTableView warmUp; // Qt's first window is the program's cost, not the page's
        warmUp.show();
        QApplication::processEvents();
    }
    ZNTableView tab;
    auto *model = new AttendancePersonModel(&tab);
    tab.setTableModel(model);
    tab.initTableView(AttendancePersonModel::tableColumns(), false, 0, true);
    // The keys match the data: shift 1 is the class id given to the persons below, and library 1
    // is the archive group the members were seeded with.
    model->setShiftNames({{1, QStringLiteral("Week shift")}});
    model->setLibraryPaths({{1, QStringLiteral("All staff/Office")}});
    ZNTableView bare;
    // Set up with the same columns and arguments as the tab's table, which leaves the model as the
    // difference between the two.
    bare.initTableView(AttendancePersonModel::tableColumns(), false, 0, true);
    QVector<ZNTableRow> bareRows;
    for (int i = 0; i < kPageSize; ++i) {
        ZNTableRow row(7);
        row[0].isKey = true;
        // The same ids as the seeded members, 100000 onwards, with row numbers starting at 1.
        row[0].key = QString::number(100000 + i);
        row[0].text = QString::number(i + 1);
        row[1].text = QStringLiteral("Person");
        row[2].text = QStringLiteral("Office");
        row[3].text = QStringLiteral("All staff/Office");
        row[4].text = QStringLiteral("Week shift");
        row[5].text = QStringLiteral("09:00~18:00");
        bareRows << row;
    }
    // The seeding assigned no shift, so one is filled in here. 540 and 1080 minutes are the 09:00
    // and 18:00 that the bare rows carry as ready text.
    for (AttendanceArchiveDetail &p : firstPage) {
        p.set_attendance_class_id(1);
        p.set_start_minute(540);
        p.set_end_minute(1080);
    }
    tab.resize(1200, 700);
    bare.resize(1200, 700);
    tab.show();
    bare.show();
    QApplication::processEvents();
    std::vector<double> tabMs;
    std::vector<double> bareMs;
    for (int r = 0; r < 21; ++r) {
        Clock::time_point t = Clock::now();
        // The first row number moves on with every pass, 1, 51, 101 and so on, so the model is not
        // handed an identical page twice.
        model->setPersons(firstPage, 1 + r * kPageSize, QStringLiteral("Office"));
        paint(&tab);
        tabMs.push_back(msBetween(t, Clock::now()));
        t = Clock::now();
        bare.updateDatas(bareRows);
        paint(&bare);
        bareMs.push_back(msBetween(t, Clock::now()));
    }
    report.versus("a page of 50 rows on the GUI thread", median(tabMs), median(bareMs), "ms", 1.5);

    report.section("3. dragging a timeline marker in the time-rule editor");
    ClassesMaintenanceWidget editor;
    editor.resize(1184, 547);
    editor.show();
    QApplication::processEvents();
    editor.findChild<QPushButton *>(QStringLiteral("addPushButton"))->click();
    auto *timeline = editor.findChild<WorkHoursTable *>(QStringLiteral("widgetWorkHoursTable"));
    QApplication::processEvents();
    QWidget *marker = timeline->marker(7); // the clock-out window's end: free to move both ways
    // Fixed once in global coordinates. The marker moves under the pointer during the drag, so
    // offsets taken from its own position would add up.
    const QPoint start = marker->mapToGlobal(QPoint(7, 4));
    attendancetest::sendMouse(marker, QEvent::MouseButtonPress, start, Qt::LeftButton);
    double longest = 0;
    for (int i = 1; i <= kDragSteps; ++i) {
        // A triangle wave: i = 1 gives 2, i = 20 the peak of 40, i = 21 gives 38 and i = 40 is
        // back at 0. Every step therefore moves the marker by 2 px, and the 200 steps end where
        // they began, at the point of the release.
        const int dx = (i % 40 < 20 ? i % 20 : 20 - i % 20) * 2; // out and back, 2 px a step
        const Clock::time_point t = Clock::now();
        attendancetest::sendMouse(marker, QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
        // Painted within the step, because the moves would otherwise merge into fewer paints and
        // the longest step would miss that cost.
        paint(timeline);
        longest = std::max(longest, msBetween(t, Clock::now()));
    }
    attendancetest::sendMouse(marker, QEvent::MouseButtonRelease, start, Qt::NoButton);
    report.below("longest of 200 drag steps, form and timeline painted", longest, "ms", 16);

    report.section("4. an idle editor");
    // Clears what the drag left to paint before the counter is read, so those paints are not
    // charged to the idle time.
    QApplication::processEvents();
    const int painted = timeline->paintCount();
    QElapsedTimer idle;
    idle.start();
    // The events keep running for the two seconds, so a paint caused by a timer or a repeated
    // update() would be delivered and counted.
    while (idle.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    report.exactly("timeline paints in 2 s idle", timeline->paintCount() - painted, "", 0);

    DaxClient::instance()->logout();
    fixture.stop();
    return program.finish();
}

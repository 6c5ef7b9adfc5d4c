// The member list of an attendance group. 1: the dialog opened (shown from
// hidden) for a group of 2,000 among 10,000 persons in 20 face libraries,
// until both trees are filled: the wall clock the operator waits (the
// answers, the person tree's worker and the GUI thread's part), and the GUI
// thread's CPU time apart (the simulator and the SDK run on threads of their
// own), each beside a bare QStandardItemModel tree of the same 10,020 items
// shown in a QTreeView, in the same run, medians. 2: 1,000
// ticked persons moved into the group. 3: the simulator's Save of the
// complete list of 2,000 members (asked through the SDK) beside one SQLite
// transaction looking up and writing the same rows (baselines/sqlitebatch).
// Built with: baselines/sqlitebatch.cpp Qt5::Sql

#include "attendance/attendancelistmanagewidget.h"
#include "benchmarks/baselines/sqlitebatch.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "common/zntreeviewsimplify.h"
#include "dm/airecords.h"
#include "message/attendancemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <ctime>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

constexpr int kLibraries = 20;
constexpr int kPersons = 10000;
constexpr int kMembers = 2000;
constexpr int kMoved = 1000;
constexpr int kGroupId = 2;
constexpr int kFirstPerson = 500000;
constexpr int kRepeats = 5;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The CPU time of the calling thread, in milliseconds.
double threadMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-attendancemembers-bench");
    program.header("an attendance group of %d among %d persons in %d libraries", kMembers, kPersons, kLibraries);
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();

    fixture.sim().runTables([&](SimTables &store) {
        store.transaction([&] {
            // Only the benchmark's libraries, persons and members.
            auto &members = store.table<SimAttendanceMember>(simcollection::kAttendanceMember);
            for (const SimAttendanceMember &m : members.all())
                members.remove(m.get_id());
            auto &libraries = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
            for (int l = 0; l < kLibraries; ++l) {
                TelvarArchiveGroup g;
                g.set_id(9000 + l);
                g.set_parent_id(-1);
                g.set_archive_group_type(1); // a face library, not a plate list
                g.set_group_name("Bench library " + std::to_string(l + 1));
                g.set_code(QStringLiteral("9%1").arg(l, 2, 10, QLatin1Char('0')).toStdString());
                libraries.insert(g);
            }
            auto &persons = store.table<SimAiPerson>(simcollection::kAiPerson);
            for (const SimAiPerson &p : persons.all())
                persons.remove(p.get_id());
            for (int i = 0; i < kPersons; ++i) {
                SimAiPerson p;
                p.set_id(kFirstPerson + i);
                TelvarArchive a;
                a.set_id(kFirstPerson + i);
                a.set_name("Person " + std::to_string(i));
                a.set_archive_group_id(9000 + i % kLibraries);
                p.set_person(a);
                persons.insert(p);
                if (i < kMembers) {
                    SimAttendanceMember m;
                    m.set_id(kFirstPerson + i);
                    m.set_attendance_group_id(kGroupId);
                    m.set_archive_group_id(9000 + i % kLibraries);
                    members.insert(m);
                }
            }
        });
    });
    if (fixture.startSignedIn() <= 0)
        return program.fail("the client's login");

    report.section("1. the member dialog opened, beside a bare QStandardItemModel tree");
    {
        QTreeView warmUp; // Qt's first window is the program's cost, not the dialog's
        warmUp.show();
        QApplication::processEvents();
    }
    std::vector<double> dialogMs;
    std::vector<double> dialogCpuMs;
    std::vector<double> bareMs;
    std::vector<double> bareCpuMs;
    AttendanceListManageWidget dialog;
    for (int r = 0; r < kRepeats; ++r) {
        QSignalSpy loaded(&dialog, &AttendanceListManageWidget::treesLoaded);
        const double cpu = threadMs();
        const Clock::time_point shownAt = Clock::now();
        dialog.setAttendanceGroupInfo(QStringLiteral("Office"), kGroupId);
        dialog.showZNDialog();
        if (!loaded.wait(120000))
            return program.fail("the trees did not load");
        dialog.repaint();
        dialogMs.push_back(msBetween(shownAt, Clock::now()));
        dialogCpuMs.push_back(threadMs() - cpu);
        // Closed again, as the operator closes it: each opening shows a
        // hidden dialog, as the groups tab does.
        if (r + 1 < kRepeats)
            dialog.close();
        const double bare = threadMs();
        const Clock::time_point bareAt = Clock::now();
        {
            QStandardItemModel model;
            for (int l = 0; l < kLibraries; ++l) {
                auto *top = new QStandardItem(QStringLiteral("Bench library %1").arg(l + 1));
                top->setCheckable(true);
                QList<QStandardItem *> children;
                for (int i = l; i < kPersons; i += kLibraries) {
                    auto *item = new QStandardItem(QStringLiteral("Person %1").arg(i));
                    item->setCheckable(true);
                    item->setEnabled(i >= kMembers);
                    children << item;
                }
                top->appendRows(children);
                model.appendRow(top);
            }
            QTreeView view;
            view.setModel(&model);
            view.resize(300, 400);
            view.show();
            view.expandToDepth(0);
            view.repaint();
            // Timed to the painted view, as the dialog's figure is.
            bareMs.push_back(msBetween(bareAt, Clock::now()));
        }
        bareCpuMs.push_back(threadMs() - bare);
    }
    QVector<NODE> right;
    dialog.memberTree()->getAllItemData(right);
    if (right.size() != kMembers)
        report.fail("the member tree holds " + std::to_string(right.size()));
    report.versus("10,020 items, show to both trees filled (wall clock)", median(dialogMs), median(bareMs), "ms", 2.0);
    report.versus("the same, the GUI thread's CPU time alone", median(dialogCpuMs), median(bareCpuMs), "ms", 2.0);

    report.section("2. 1,000 ticked persons moved into the group");
    {
        QVector<NODE> left;
        dialog.libraryTree()->getAllItemData(left);
        QVector<NODE> ticks;
        for (NODE n : left) {
            if (n.type == NodeTypePerson && n.enabled && ticks.size() < kMoved) {
                n.checked = true;
                ticks << n;
            }
        }
        dialog.libraryTree()->updateNode(ticks);
        // As a click on a tick box tells the dialog, which then offers the move.
        if (!ticks.isEmpty())
            Q_EMIT dialog.libraryTree()->treeItemClicked(ticks.front());
        auto *add = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonAddAttendance"));
        const Clock::time_point t = Clock::now();
        add->click();
        dialog.repaint();
        const double moved = msBetween(t, Clock::now());
        right.clear();
        dialog.memberTree()->getAllItemData(right);
        if (right.size() != kMembers + kMoved)
            report.fail("moved " + std::to_string(right.size() - kMembers));
        report.below("1,000 persons moved", moved, "ms", 200);
    }

    report.section("3. the complete list of 2,000 saved, beside one SQLite transaction");
    const int handle = fixture.login();
    bench::baseline::SqliteBatch baseline(16);
    if (handle <= 0 || !baseline.isOpen())
        return program.fail("the raw login or the baseline");
    std::vector<double> saves;
    std::vector<double> raw;
    for (int r = 0; r < kRepeats; ++r) {
        // Alternating lists, so every save moves 2,000 rows.
        std::vector<int> ids;
        const int first = kFirstPerson + (r % 2 ? kMembers : 0);
        for (int i = 0; i < kMembers; ++i)
            ids.push_back(first + i);
        TelvarSetAttendanceArchiveRequestMessage req;
        req.set_attendance_group_id(kGroupId);
        req.setArchiveList(ids);
        TelvarSetAttendanceArchiveResponseMessage resp;
        Clock::time_point t = Clock::now();
        if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
            report.fail("save " + std::to_string(r));
        saves.push_back(msBetween(t, Clock::now()));
        t = Clock::now();
        if (!baseline.add(r, 0, kMembers) || !baseline.remove(r, 0, kMembers / 2))
            report.fail("the baseline's batch");
        raw.push_back(msBetween(t, Clock::now()));
    }
    report.versus("2,000 members saved (2,000 leave, 2,000 join)", median(saves), median(raw), "ms", 3.0);
    return program.finish();
}

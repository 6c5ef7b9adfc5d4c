// The attendance mail push page. 1: its person tree of 50 groups with
// 10,000 persons (the page's own nodes in its check tree), built and
// painted, the GUI thread's time beside a bare QTreeWidget given the same
// 10,050 checkable items in the same run, medians. 2: a tick on a group of
// 1,000 persons, the ticks of all of them following. 3: the simulator's
// page of 50 of a user's 5,000 mail rules (asked through the SDK, the answer
// read) beside the same page from an indexed SQLite table of the same rows
// (baselines/sqlitelistpage).
// Built with: baselines/sqlitelistpage.cpp Qt5::Sql

#include "attendance/mailtimerpushwidget.h"
#include "benchmarks/baselines/sqlitelistpage.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "message/attendancemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

constexpr int kGroups = 50;
constexpr int kPersonsPerGroup = 200;
constexpr int kBigGroup = 1000;
constexpr int kRules = 5000;
constexpr int kPageSize = 50;
constexpr int kRepeats = 7;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<TelvarAttendanceGroup> groupsOf(int count)
{
    std::vector<TelvarAttendanceGroup> groups;
    for (int g = 0; g < count; ++g) {
        TelvarAttendanceGroup group;
        group.set_id(g + 1);
        group.set_attendance_group_name("Group " + std::to_string(g + 1));
        groups.push_back(group);
    }
    return groups;
}

// The page's tree as it builds it: the group nodes, then each group's persons.
void fillTree(ZNTreeViewSimplify &tree, const std::vector<TelvarAttendanceGroup> &groups, int perGroup)
{
    const QVector<NODE> groupNodes = MailTimerPushWidget::createGroupNodes(groups);
    tree.appendItemData(groupNodes, true);
    int person = 100000;
    for (const NODE &g : groupNodes) {
        QVector<NODE> nodes;
        nodes.reserve(perGroup);
        for (int i = 0; i < perGroup; ++i, ++person)
            nodes.append(MailTimerPushWidget::createPersonNode(g.uid, person, QStringLiteral("Person %1").arg(person),
                                                               false));
        tree.appendItemData(nodes, true);
    }
}

void paint(QWidget *w)
{
    QApplication::sendPostedEvents();
    w->repaint();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-attendancepush-bench");
    program.header("the mail push page's tree of %d persons and a user's %d mail rules", kGroups * kPersonsPerGroup,
                   kRules);
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();

    report.section("1. the person tree built and shown, beside a bare QTreeWidget");
    {
        QTreeWidget warmUp; // Qt's first window is the program's cost, not the page's
        warmUp.show();
        QApplication::processEvents();
    }
    const std::vector<TelvarAttendanceGroup> groups = groupsOf(kGroups);
    std::vector<double> page;
    std::vector<double> bare;
    for (int r = 0; r < kRepeats; ++r) {
        Clock::time_point t = Clock::now();
        {
            ZNTreeViewSimplify tree;
            tree.setCheckable(true);
            tree.setLinkageCheck(true);
            tree.resize(400, 600);
            fillTree(tree, groups, kPersonsPerGroup);
            tree.show();
            paint(&tree);
            page.push_back(msBetween(t, Clock::now()));
        }
        t = Clock::now();
        {
            QTreeWidget tree;
            tree.setHeaderHidden(true);
            tree.resize(400, 600);
            int person = 100000;
            QList<QTreeWidgetItem *> tops;
            for (int g = 0; g < kGroups; ++g) {
                auto *top = new QTreeWidgetItem(QStringList{QStringLiteral("Group %1").arg(g + 1)});
                top->setCheckState(0, Qt::Unchecked);
                QList<QTreeWidgetItem *> children;
                for (int i = 0; i < kPersonsPerGroup; ++i, ++person) {
                    auto *item = new QTreeWidgetItem(QStringList{QStringLiteral("Person %1").arg(person)});
                    item->setCheckState(0, Qt::Unchecked);
                    children.append(item);
                }
                top->addChildren(children);
                tops.append(top);
            }
            tree.addTopLevelItems(tops);
            tree.show();
            paint(&tree);
            bare.push_back(msBetween(t, Clock::now()));
        }
    }
    report.versus("50 groups and 10,000 persons, built and painted", median(page), median(bare), "ms", 2.0);

    report.section("2. a tick on a group of 1,000 persons");
    {
        ZNTreeViewSimplify tree;
        tree.setCheckable(true);
        tree.setLinkageCheck(true);
        tree.resize(400, 600);
        fillTree(tree, groupsOf(1), kBigGroup);
        tree.show();
        paint(&tree);
        std::vector<double> ticks;
        QModelIndex group;
        tree.treeModel()->findIndexByUid(QStringLiteral("001"), group);
        for (int r = 0; r < kRepeats; ++r) {
            const Clock::time_point t = Clock::now();
            tree.slotTreeItemClicked(group); // as the operator's click does
            paint(&tree);
            ticks.push_back(msBetween(t, Clock::now()));
        }
        QVector<NODE> checked;
        tree.getItemDataChecked(checked);
        if (checked.size() != kBigGroup + 1) // the last of the odd number of ticks was on
            report.fail("the group's persons did not follow the tick");
        report.below("tick of the group, its 1,000 persons following", median(ticks), "ms", 100);
    }

    report.section("3. a page of a user's mail rules: the simulator beside an indexed SQLite table");
    int recordBytes = 0;
    fixture.sim().runTables([&](SimTables &store) {
        auto &rules = store.table<SimAttendanceMailRule>(simcollection::kAttendanceMailRule);
        store.transaction([&] {
            for (int i = 0; i < kRules; ++i) {
                SimAttendanceMailRule row;
                row.set_owner_id(1);
                ST_MSGAttendanceMailRules rule;
                TelvarAttendanceMail mail;
                mail.set_mail_strategy_id(1);
                mail.set_send_mail_method(2);
                rule.set_objTelvarAttendanceMail(mail);
                rule.set_sourceIDList({2, 3});
                row.set_rule(rule);
                rules.insert(row);
                recordBytes = int(row.toCbor().size());
            }
        });
    });
    const int handle = fixture.login();
    bench::baseline::SqliteListPage baseline(kRules, recordBytes, [](int, QString *, qint64 *key) { *key = 1; });
    if (!baseline.isOpen() || handle <= 0)
        return program.fail("the baseline's table or the raw login");
    for (const int pageNo : {1, 50, 100}) {
        std::vector<double> project;
        std::vector<double> raw;
        int rows = 0;
        int rawRows = 0;
        int rawTotal = 0;
        for (int r = 0; r < kRepeats; ++r) {
            TelvarGetAttendanceMailRulesRequestMessage req;
            req.set_page_no(pageNo);
            req.set_page_size(kPageSize);
            req.set_send_mail_method(2);
            TelvarGetAttendanceMailRulesResponseMessage resp;
            Clock::time_point t = Clock::now();
            if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
                report.fail("page " + std::to_string(pageNo));
            rows = int(resp.get_mail_rules().size());
            project.push_back(msBetween(t, Clock::now()));
            t = Clock::now();
            rawRows = baseline.page(1, QString(), QString(), false, pageNo, kPageSize, &rawTotal);
            raw.push_back(msBetween(t, Clock::now()));
        }
        if (rows != kPageSize || rawRows != kPageSize)
            report.fail("page " + std::to_string(pageNo) + " short");
        report.versus("page " + std::to_string(pageNo) + " (50 rules a page) of 5,000", median(project),
                      median(raw), "ms", 2.0);
    }
    return program.finish();
}

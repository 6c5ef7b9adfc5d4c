// Door settings copied to many doors: 250 four-door controllers, seven
// groups of one door copied through the copy dialog to the other 999 doors
// (in requests of at most 256 doors), the simulator's answer beside the same
// 7,000 rows upserted into an indexed SQLite table in one transaction; and
// the copy dialog's tree of the 250 controllers and their doors beside a raw
// model of the same rows, with the longest stall of the GUI thread while it
// is built. Interleaved, medians of 7, in the same run.
// Built with: baselines/sqliteupsert.cpp baselines/rawtreemodel.cpp Qt5::Sql

#include "access/settings/doorparamcopydialog.h"

#include "benchmarks/baselines/rawtreemodel.h"
#include "benchmarks/baselines/sqliteupsert.h"
#include "benchmarks/accessseed.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/accessrecords.h"
#include "dm/devicetypetable.h"
#include "message/accessmessages.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <algorithm>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kControllers = 250;
constexpr int kDoors = 4;
constexpr int kGroups = 7;
constexpr int kRuns = 7;
constexpr double kCopyRatio = 3;
constexpr double kTreeRatio = 1.5;
constexpr double kStallMs = 50;

void seedControllers(SimFixture &fixture)
{
    bench::seedDoorControllers(fixture, kControllers, kDoors);
}

// The door form's request of a door: every group's values.
TelvarSetAccessControlConfigsRequestMessage sourceRequest()
{
    TelvarSetAccessControlConfigsRequestMessage r;
    r.setCMUID("1");
    r.setDevAttr(accessconfig::kDoor);
    r.setRelayWorkMode(2);
    ST_MSGACOpenDoorParam open;
    open.openDoorKeepTime = 6;
    open.openDoorOutTimeEnable = 1;
    open.outTimeLimit = 40;
    open.outTimeAlarmPrompt = 1;
    r.setOpenDoorParam(open);
    ST_MSGACExitDoorSwitchParam exit;
    exit.enable = 1;
    exit.normallyOpenOnLongPress = 0;
    // Five segments, weekDay 1 to 5, with the same hours; the magnetic alarm below copies the
    // list, so it must be complete before that copy and before the setter.
    for (int day = 1; day <= 5; ++day) {
        ST_MSGACDaySegment s;
        s.weekDay = day;
        s.startTime = "07-30";
        s.endTime = "19-00";
        exit.segments.push_back(s);
    }
    r.setExitDoorSwitchParam(exit);
    ST_MSGACCardReaderParam reader;
    reader.cardReaderFormat = 1;
    reader.keyboardManage = 1;
    reader.inDoorPassWordKeyBoard = 1;
    reader.outDoorPassWordKeyBoard = 0;
    r.setCardReaderParam(reader);
    r.setUnregisterAlarm(1);
    ST_MSGACDoorMagneticAlarmParam magnetic;
    magnetic.enable = 1;
    magnetic.segments = exit.segments;
    r.setDoorMagneticAlarmParam(magnetic);
    ST_MSGACIntimidateAlarmParam duress;
    duress.enable = 1;
    duress.alarmType = 0;
    r.setIntimidateAlarmParam(duress);
    return r;
}

// The baseline: the same tree as a raw model in a shown view.
double rawTreeMs()
{
    QVector<bench::baseline::TreeRow> rows;
    // A parent row goes in ahead of its children, 1 + 250 + 1,000 = 1,251 rows, and the list is
    // complete before the clock starts, so building the strings isn't timed.
    rows.append({QStringLiteral("001"), QString(), QStringLiteral("Root"), QString(), false});
    for (int d = 1; d <= kControllers; ++d) {
        const QString device = QStringLiteral("001#") + QString::number(d);
        rows.append({device, QStringLiteral("001"), QStringLiteral("Door controller %1").arg(d), QString(), false});
        for (int n = 1; n <= kDoors; ++n)
            rows.append({device + QLatin1Char('#') + QString::number(n), device,
                         QStringLiteral("Door controller %1 door %2").arg(d).arg(n), QString(), false});
    }
    QTreeView view;
    QStandardItemModel model;
    view.setModel(&model);
    // Showing the empty view and running its first events here keeps the window's creation out of
    // the measured time.
    view.show();
    QApplication::processEvents();
    const Clock::time_point t = Clock::now();
    bench::baseline::fillRawTree(model, rows);
    view.expandAll();
    // Inside the measured span, so that layout and paint events queued by the fill and the
    // expansion count, as they do for the dialog.
    QApplication::processEvents();
    return msBetween(t, Clock::now());
}

// Sorts its own copy, so the caller's samples keep their order. For seven samples it returns index
// 3, the true middle; an even count would give the upper of the two middle values, and an empty
// vector isn't allowed.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-access-bench");
    program.header("%d door controllers with %d doors, seven groups copied to every other door", kControllers,
                   kDoors);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    seedControllers(program.fixture());
    Report &report = program.report();
    report.section("setup: sign in");
    if (!program.signIn())
        return bench::kNotStarted;

    // Opening already writes round 0, 250 * 4 * 7 = 7,000 rows, so the runs below measure updates
    // of existing rows rather than inserts.
    bench::baseline::SqliteUpsert baseline(kControllers, kDoors, kGroups, 128);
    if (!baseline.isOpen())
        return program.fail("the SQLite baseline did not open");

    QWidget page;
    // Owned by page, which deletes it as its child when main returns.
    auto *dialog = new DoorParamCopyDialog(&page);
    auto *tree = dialog->findChild<ZNTreeView *>(QStringLiteral("treeView"));
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK"));
    NODE source;
    std::vector<double> copies, upserts, trees, rawTrees;
    // Both stay at -1 if no copy finishes, which can't match the expected counts of 999 and 0.
    int lastFailed = -1;
    int lastStored = -1;
    for (int run = 0; run < kRuns; ++run) {
        // Taken within the same run as the dialog's opening, so a slow spell of the machine tends
        // to fall on both sides of the comparison.
        rawTrees.push_back(rawTreeMs());
        Clock::time_point t = Clock::now();
        dialog->showCopyDialog(source, sourceRequest());
        QApplication::processEvents();
        trees.push_back(msBetween(t, Clock::now()));
        // Once a door has been found this is true in the first run only: its timed opening uses an
        // empty source, and the second, untimed opening below sets the real one. Later runs open
        // with that source at once.
        if (source.uid.isEmpty()) {
            // The first door becomes the source; the dialog offers the others.
            QVector<NODE> all;
            tree->getAllItemData(all);
            for (const NODE &n : qAsConst(all)) {
                if (n.type == NodeTypeChannel) {
                    source = n;
                    break;
                }
            }
            dialog->showCopyDialog(source, sourceRequest());
        }
        for (const char *box : {"checkBoxOpenDoor", "checkBoxRelayWorkMode", "checkBoxOutDoorSwitch",
                                "checkBoxCardReader", "checkBoxAlarm"}) {
            if (auto *b = dialog->findChild<QCheckBox *>(QLatin1String(box)))
                b->setChecked(true);
        }
        // Read anew in each run, since the dialog has been shown again; ticking is limited to
        // channel nodes, which are the doors.
        QVector<NODE> offered;
        tree->getAllItemData(offered);
        for (const NODE &n : qAsConst(offered)) {
            if (n.type == NodeTypeChannel)
                tree->model()->setData(tree->indexOfUid(n.uid), Qt::Checked, Qt::CheckStateRole);
        }
        // Must exist before the click, or a copyFinished emitted while click() is still running
        // would be missed. A new spy in each run keeps earlier results out.
        QSignalSpy finished(dialog, &DoorParamCopyDialog::copyFinished);
        upserts.push_back([&] {
            const Clock::time_point u = Clock::now();
            // Rounds 1 to 7, as round 0 was written on opening; each run therefore stores bytes
            // that differ from those already there.
            baseline.upsertAll(run + 1);
            return msBetween(u, Clock::now());
        }());
        t = Clock::now();
        ok->click();
        // wait() looks for a further signal, so it's skipped when the copy already ended inside
        // click(); otherwise it runs the event loop for up to 60 seconds.
        if (finished.isEmpty())
            finished.wait(60000);
        copies.push_back(msBetween(t, Clock::now()));
        if (!finished.isEmpty()) {
            lastStored = finished.last().at(0).toInt();
            lastFailed = finished.last().at(1).toInt();
        }
    }
    report.section("1. seven groups copied to 999 doors (medians of 7, interleaved)");
    report.exactly("doors stored", lastStored, "", kControllers * kDoors - 1);
    report.exactly("doors not stored", lastFailed, "", 0);
    report.versus("copy through the simulator vs 7,000 rows upserted in SQLite", median(copies), median(upserts), "ms",
                  kCopyRatio);
    report.section("2. the copy dialog's tree of 250 controllers and 1,000 doors (medians of 7)");
    report.versus("tree built and shown vs a raw model", median(trees), median(rawTrees), "ms", kTreeRatio);
    // The slowest of the seven openings, not the median: showCopyDialog and the event turn after
    // it are counted together as one stall.
    report.below("longest stall: the dialog opened", *std::max_element(trees.begin(), trees.end()), "ms", kStallMs);
    return program.finish();
}

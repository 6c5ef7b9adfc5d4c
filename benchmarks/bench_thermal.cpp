// The temperature history on a large platform: 16 thermal channels of 4
// areas (the first of 8), 30 days of per-minute samples each. Prints the
// time of a list page answered and shown, of one day's curve of 8 areas
// fetched and drawn, and of the export of one channel's 30 days (one sample
// in ten minutes) written and read back; the simulator's resident memory;
// the GUI thread's longest stall during the export. Targets: page under
// 100 ms, curve under 1.5 s, export under 20 s, stall under 50 ms.

#include "benchmarks/benchsupport.h"

#include "thermal/historytemperaturecurve.h"
#include "thermal/thermalhistorytemperaturewidget.h"

#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/deviceparam.h"
#include "sim/handlers/thermal/history.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

constexpr int kChannels = 16;
// Sets both the start of the seeded history and the start of the exported range, so the export
// covers the whole of it.
constexpr int kDays = 30;

void seed(SimFixture &fixture)
{
    fixture.sim().runTables([](SimTables &store) {
        // Midnight 30 days ago, as text. No samples are stored by this seed: each area gets one
        // source row that starts at this time, 8 + 15 * 4 = 68 rows in all.
        const std::string start = QDateTime(QDate::currentDate().addDays(-kDays), QTime(0, 0))
                                          .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                          .toStdString();
        store.transaction([&] {
            TelvarDeviceType type;
            // The devices and channels below refer to this type by the same 13.
            type.set_id(13);
            type.set_device_type_code(13);
            type.set_device_type_name("TK_ThermalCamera");
            store.table<TelvarDeviceType>(simcollection::kDeviceType).insert(type);
            for (int i = 1; i <= kChannels; ++i) {
                TelvarDevice d;
                d.device_uid = "therm-" + std::to_string(i);
                // Adding 100 keeps the names at three digits, "Thermal 101" to "Thermal 116", so
                // they sort as text in the order of their numbers. The export looks for "Thermal
                // 102" by this name.
                d.device_name = "Thermal " + std::to_string(100 + i);
                d.device_type_id = 13;
                d.device_state = 1;
                d.group_id = 1;
                d.input_number = 1;
                d.access_protocol = 0;
                // The device goes in first, as its id is read back from d for the channel, the
                // parameter and the sources. The channel is inserted before its id is used for the
                // same reason.
                store.table<TelvarDevice>(simcollection::kDevice).insert(d);
                TelvarChannel c;
                c.device_id = d.get_id();
                c.channel_uid = d.device_uid + "#1";
                c.channel_name = d.device_name + "-1";
                c.channel_number = 1;
                c.channel_state = 1;
                c.channel_type_id = 13;
                store.table<TelvarChannel>(simcollection::kChannel).insert(c);
                // The areas as the camera's configuration keeps them.
                QCborArray areas;
                // The first channel has eight areas and the others four. The loop over the history
                // sources uses the same condition and the same ids and names, so that each
                // configured area has a history.
                for (int a = 0; a < (i == 1 ? 8 : 4); ++a) {
                    QCborMap area;
                    area.insert(QStringLiteral("id"), a);
                    area.insert(QStringLiteral("name"), QStringLiteral("Area %1").arg(a));
                    areas.append(area);
                }
                QCborMap set;
                set.insert(QStringLiteral("mode"), 0);
                set.insert(QStringLiteral("preset"), -1);
                set.insert(QStringLiteral("areas"), areas);
                QCborMap values;
                // The value is a list with one set in it, and that set holds the areas. The map is
                // stored as CBOR bytes.
                values.insert(QStringLiteral("thermal_temperature_params"), QCborArray{set});
                SimDeviceParam param;
                param.device_id = d.get_id();
                param.channel_id = c.get_id();
                param.group = "thermal_area";
                param.values = values.toCborValue().toCbor();
                store.table<SimDeviceParam>(simcollection::kDeviceParam).insert(param);
                for (int a = 0; a < (i == 1 ? 8 : 4); ++a) {
                    SimThermalHistorySource s;
                    s.device_id = d.get_id();
                    s.channel_id = c.get_id();
                    s.channel_uid = c.channel_uid;
                    s.device_name = d.device_name;
                    s.area_id = a;
                    s.area_name = "Area " + std::to_string(a);
                    s.alarm_temperature = 60.0;
                    // One degree apart per area, from 18 for area 0 to 25 for area 7, so the eight
                    // curves of the first channel have different bases. All of them lie far below
                    // the alarm temperature of 60.
                    s.base = 18.0 + a;
                    s.start_time = start;
                    store.table<SimThermalHistorySource>(simcollection::kThermalHistorySource).insert(s);
                }
            }
        });
    });
}

// Runs the event loop until done says so (at most timeoutMs).
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    // A 1 ms timer asks the condition from inside a nested event loop, so signals, timers and
    // painting go on while the caller waits. The condition is called many times and should be
    // cheap and change nothing.
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || t.elapsed() > timeoutMs)
            loop.quit();
    });
    tick.start(1);
    // A condition that holds already returns without entering the loop.
    if (!done())
        loop.exec();
    // Asked once more, so a wait that ran out of time returns false unless the condition has come
    // true by then.
    return done();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-thermal-bench");
    program.header("temperature history: %d thermal channels of 4 areas, %d days a sample a minute", kChannels, kDays);
    if (!program.startSimulator())
        return bench::kNotStarted;
    // The devices are stored before the client signs in and before the page is made.
    seed(program.fixture());
    if (!program.signIn())
        return bench::kNotStarted;
    bench::Report &report = program.report();

    report.section("1. a list page answered and shown");
    ThermalHistoryTemperatureWidget page;
    page.resize(1600, 800);
    // Counts the answers instead of setting a flag: later steps note the count before they act and
    // wait for it to grow, so an earlier answer cannot pass for theirs.
    int searches = 0;
    bool lastOk = false;
    // Connected before show(), because the first search is waited for without any click.
    QObject::connect(&page, &ThermalHistoryTemperatureWidget::listSearchFinished, [&](bool ok) {
        ++searches;
        lastOk = ok;
    });
    page.show();
    if (!runUntil([&] { return searches > 0; }, 30000) || !lastOk)
        return program.fail("the first search did not answer");
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const int before = searches;
        const auto t0 = bench::Clock::now();
        // Asks for pages 1, 98, 195, 292 and 389, so no two of the five runs want the same one.
        page.slotGoToPage(1 + i * 97, 20);
        runUntil([&] { return searches > before; }, 30000);
        times.push_back(bench::msBetween(t0, bench::Clock::now()));
    }
    // Sorted in place, so index 2 of the five is the median.
    std::sort(times.begin(), times.end());
    report.below("list page (every channel, from yesterday), median of 5", times[2], "ms", 100);

    report.section("2. one day's curve of 8 areas fetched and drawn");
    int fetched = 0;
    QObject::connect(&page, &ThermalHistoryTemperatureWidget::curveFetched, [&] { ++fetched; });
    const auto c0 = bench::Clock::now();
    page.findChild<QPushButton *>(QStringLiteral("pushButtonCurve"))->click();
    if (!runUntil([&] { return fetched > 0; }, 60000))
        return program.fail("the curve was not fetched");
    // The first channel's day: today's start changes with the clock, so yesterday's.
    const int before = fetched;
    // Ends the time of the first curve and starts that of the second.
    const auto c1 = bench::Clock::now();
    page.slot_CurveCalendarChanged(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)), QDateTime());
    runUntil([&] { return fetched > before; }, 60000);
    report.info("first curve (today so far)", bench::msBetween(c0, c1), "ms");
    report.below("curve of a whole day", bench::msBetween(c1, bench::Clock::now()), "ms", 1500);
    // Eight is the number of areas the seed gave to the first channel; the curve of another
    // channel would have four lines.
    report.exactly("lines", double(page.curve()->seriesAreas().size()), "", 8);

    report.section("3. export of one channel's 30 days read back");
    page.findChild<QPushButton *>(QStringLiteral("pushButtonList"))->click();
    auto *interval = page.findChild<QComboBox *>(QStringLiteral("comboBoxInterval"));
    // Chosen by the data of the entry and not by its row, so the order of the list may change. At
    // 600 seconds a day has 144 samples.
    interval->setCurrentIndex(interval->findData(600));
    auto *devices = page.findChild<ZNComboBoxWithTree *>(QStringLiteral("comboBoxDevice"));
    ZNTreeView *tree = devices->treeView();
    // The search goes down the levels of the tree, as a device need not be at the top. It wants
    // the exact name and stops at the first hit. This is the second seeded channel, with four
    // areas.
    const QModelIndexList found = tree->itemModel()->match(tree->itemModel()->index(0, 0), Qt::DisplayRole,
                                                           QStringLiteral("Thermal 102"), 1,
                                                           Qt::MatchRecursive | Qt::MatchExactly);
    if (found.isEmpty())
        return program.fail("no channel to export");
    // The tree's current entry is set first, as showTreeCurrent() makes the box take over what is
    // current in the tree.
    tree->setCurrentIndex(found.first());
    devices->showTreeCurrent();
    page.slotCalendarChanged(QDateTime(QDate::currentDate().addDays(-kDays), QTime(0, 0)), QDateTime::currentDateTime());
    const int beforeSearch = searches;
    page.findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
    // The search with the new device, range and interval is answered before the export is started.
    runUntil([&] { return searches > beforeSearch; }, 30000);
    // The folder is deleted with this object at the end of main, so the file is there for the
    // reading back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.xlsx"));
    // Answers in place of the file dialog, which would otherwise wait for a user. The handler
    // holds path by reference and is therefore taken out again before main returns.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    bool done = false;
    bool written = false;
    QObject::connect(&page, &ThermalHistoryTemperatureWidget::exportDone, [&](bool ok, const QString &) {
        done = true;
        written = ok;
    });
    // The GUI thread's longest gap between two turns of a 5 ms timer.
    double stall = 0;
    auto last = bench::Clock::now();
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const auto now = bench::Clock::now();
        // The timer's own 5 ms are taken off, so a gap of 37 ms counts as a stall of 32. Starting
        // from 0 keeps early turns from giving a negative value.
        stall = std::max(stall, bench::msBetween(last, now) - 5.0);
        last = now;
    });
    const auto e0 = bench::Clock::now();
    probe.start(5);
    // Set again right before the click, so the first gap does not include the time since the
    // variable was made.
    last = bench::Clock::now();
    page.findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    runUntil([&] { return done; }, 120000);
    // Stopped before the file is read back. The reading runs on this thread and belongs to the
    // export's time, but not to its stall.
    probe.stop();
    ExcelRow header;
    const ExcelDataList rows = ExcelHelper::instance()->getExcelList(path, header);
    report.below("export written and read back", bench::msBetween(e0, bench::Clock::now()), "ms", 20000);
    report.exactly("export written", written ? 1 : 0, "", 1);
    report.info("rows read back", double(rows.size()), "");
    report.below("GUI thread's longest stall during the export", stall, "ms", 50);
    // The simulator shares this process, so the figure also holds the GUI and the rows just read
    // back.
    report.info("simulator (in process) resident memory", bench::residentMiB(), "MiB");
    FileChooser::setHandler({});
    return program.finish();
}

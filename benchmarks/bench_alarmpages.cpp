// The paged lists under load. 1: an alarm search over 100,000 stored alarms,
// paged through the general alarm list (the time from asking a page to its
// rows shown), each page beside the same page read straight from an indexed
// SQLite table (benchmarks/baselines/sqlitealarmpage), interleaved, medians.
// 2: 1,000 alarms a second for 10 s pushed by the simulator into the
// real-time alarm page; the longest stall of the GUI thread's event loop
// (the largest gap between the ticks of a 1 ms timer). The other lists that
// grow are measured by bench_lists.cpp.
// Built with: baselines/sqlitealarmpage.cpp Qt5::Sql

#include "alarm/alarmrealwidget.h"
#include "alarm/lists/alarmsearchwidget.h"
#include "benchmarks/baselines/sqlitealarmpage.h"
#include "benchmarks/benchalarmpush.h"
#include "benchmarks/benchreport.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/alarmrecords.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/simcollections.h"
#include "sim/handlers/alarm.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <string>
#include <cstdio>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
// Also the least the search in part 1 must find, so the seeded rows have to stay inside its time
// range and its list of type codes.
constexpr int kStoredAlarms = 100000;
constexpr int kRatePerSecond = 1000;
constexpr int kSeconds = 10;
constexpr double kStallTargetMs = 50;
// The simulator's page against the raw indexed query.
constexpr double kPageRatioTarget = 2.0;
// Odd, so the median is a time really measured: the fourth of seven sorted values.
constexpr int kRepeats = 7;

// Takes its own copy because sorting reorders it and the caller keeps its list. With an even count
// it gives the upper of the two middle values, and 0 for an empty list.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-alarmpages-bench");
    QCoreApplication &app = program.app();
    program.header("a search over %d alarms; %d alarms/s for %d s into the real-time page", kStoredAlarms,
                   kRatePerSecond, kSeconds);

    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    double seedMs = 0;
    // The stored alarms of a busy site: channel alarms over the last week.
    const auto seedAlarms = [&] {
        const Clock::time_point seedStart = Clock::now();
        fixture.sim().runTables([&](SimTables &store) {
            auto &alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
            // front() needs at least one alarm already in the table, which the demo data has to
            // supply. The model is a copy, so the inserts below cannot change it.
            const TelvarAlarmMessage model = alarms.all().front();
            const QDateTime now = QDateTime::currentDateTime();
            // One transaction around all the inserts, instead of one for each of the 100,000 rows.
            store.transaction([&] {
                for (int i = 0; i < kStoredAlarms; ++i) {
                    TelvarAlarmMessage a = model;
                    // Clears the id copied from the model, so the new rows do not all claim the
                    // same one.
                    a.id = telvar::kUnsetInt;
                    // Cycles through the codes 201 to 206, the same six the search asks for; i = 7
                    // gives 202.
                    a.alarm_type_code = 201 + i % 6;
                    a.alarm_status = 0;
                    // One alarm every 6 s, oldest first. The last, i = 99,999, falls 599,994 s
                    // after the start of the 604,800 s week, so it lies 4,806 s (about 80 minutes)
                    // before now and none is in the future.
                    a.alarm_time = now.addSecs(-7 * 24 * 3600 + i * 6).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
                    alarms.insert(a);
                }
            });
        });
        seedMs = msBetween(seedStart, Clock::now());
    };
    Report &report = program.report();
    // Runs before the sign-in, so the client meets a simulator that already holds the rows.
    seedAlarms();
    if (!program.signIn())
        return bench::kNotStarted;

    report.section("1. an alarm search over the stored alarms, page by page");
    report.info("alarms stored", kStoredAlarms, "");
    report.info("time to store them in the simulator", seedMs, "ms");
    {
        // Lives only in this block, so the search list is gone before part 2 creates its page and
        // measures the event loop.
        AlarmSearchWidget list;
        list.setAlarmClass(3);
        list.resize(1600, 900);
        list.show();
        const QString format = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const QDateTime now = QDateTime::currentDateTime();
        GeneralAlarmSearchCondition condition;
        // A day wider than the seeded week at the start and an hour wider at the end, so the time
        // passed since seeding cannot push a row out of range. The text uses the chosen date
        // format, unlike the fixed format given to the baseline below.
        condition.timeRange = now.addDays(-8).toString(format) + QLatin1Char('~') + now.addSecs(3600).toString(format);
        condition.alarmTypeList = {201, 202, 203, 204, 205, 206};
        Clock::time_point t = Clock::now();
        // The list asks and returns; a page is shown when its answer is.
        const auto untilShown = [&app, &list] {
            while (ClientRequest::pendingCount(&list) > 0)
                app.processEvents(QEventLoop::WaitForMoreEvents);
            app.processEvents();
        };
        list.searchAlarms(condition);
        untilShown();
        const double firstMs = msBetween(t, Clock::now());
        const int total = list.pageToolView()->getTotalCount();
        report.atLeast("alarms the search found", total, "", kStoredAlarms);
        report.info("first page shown (page tool's size)", firstMs, "ms");
        const TelvarAlarmMessage *stored = nullptr;
        int recordBytes = 0;
        fixture.sim().runTables([&](SimTables &store) {
            stored = store.table<TelvarAlarmMessage>(simcollection::kAlarm).find(1);
            // Only the size leaves the callback; the pointer into the table is not followed after
            // it. The size goes to the baseline, with 200 bytes used when no alarm has id 1.
            recordBytes = stored ? stored->toCbor().size() : 200;
        });
        bench::baseline::SqliteAlarmPage baseline(kStoredAlarms, recordBytes);
        if (!baseline.isOpen())
            report.fail("the baseline's SQLite table");
        const QString from = now.addDays(-8).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const QString to = now.addSecs(3600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        double worstRatio = 0;
        double worstProject = 0;
        double worstBaseline = 0;
        for (const int pageSize : {50, 100}) {
            // Rounds up so a partly filled last page counts: 100,001 alarms at 50 a page give
            // 100,050 / 50 = 2,001 pages.
            const int pages = (total + pageSize - 1) / pageSize;
            // Near the start, in the middle and at the very end, since the cost of a page may grow
            // with its depth. For 100,000 alarms at 50 a page these are pages 2, 1,000 and 2,000.
            for (const int page : {2, pages / 2, pages}) {
                std::vector<double> project;
                std::vector<double> raw;
                int rows = 0;
                // Both sides are timed in the same round, so a slow spell of the machine falls on
                // both and disturbs their ratio less.
                for (int r = 0; r < kRepeats; ++r) {
                    t = Clock::now();
                    list.slotGoToPage(page, pageSize);
                    untilShown();
                    project.push_back(msBetween(t, Clock::now()));
                    rows = list.tableView()->getRowCount();
                    // New and empty each round, and made before the clock starts, so no round
                    // profits from the room left by an earlier one.
                    std::vector<bench::baseline::AlarmRow> rawRows;
                    t = Clock::now();
                    baseline.page(from, to, page, pageSize, &rawRows);
                    raw.push_back(msBetween(t, Clock::now()));
                }
                const double p = median(project);
                const double b = median(raw);
                report.info("page " + std::to_string(page) + " of " + std::to_string(pages) + " (" +
                                    std::to_string(pageSize) + " a page, " + std::to_string(rows) +
                                    " rows), project / baseline",
                            p, "ms");
                report.info("  the same page from the indexed SQLite table", b, "ms");
                // The worst page is chosen by ratio, not by time: 3 ms against 1 ms outranks 8 ms
                // against 4 ms. A baseline median of 0 is passed over to avoid the division.
                if (b > 0 && p / b > worstRatio) {
                    worstRatio = p / b;
                    worstProject = p;
                    worstBaseline = b;
                }
            }
        }
        report.versus("the page furthest from its baseline (median of " + std::to_string(kRepeats) + ")",
                      worstProject, worstBaseline, "ms", kPageRatioTarget);
    }

    report.section("2. alarms pushed into the real-time alarm page");
    AlarmRealWidget page;
    page.resize(1600, 900);
    page.show();
    // Its first page answered before the pushes begin.
    while (ClientRequest::pendingCount(&page) > 0)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    app.processEvents();
    bench::AlarmPushLoad load;
    load.rate = kRatePerSecond;
    load.seconds = kSeconds;
    // Depends on i alone. Name and uid use the same remainder, so they stay paired over 40
    // channels: i = 45 gives gate-5, bench-5 and code 204.
    load.alarmOf = [](int i) {
        TelvarAlarmMessage alarm;
        alarm.set_id(1000000 + i);
        alarm.set_alarm_type_code(201 + i % 6);
        alarm.set_channel_name("Bench gate-" + std::to_string(i % 40));
        alarm.set_device_name("Bench recorder");
        alarm.set_uid("bench-" + std::to_string(i % 40));
        alarm.set_alarm_time("2026-01-01 00:00:00");
        return alarm;
    };
    // Connected before the run so the first push is counted too. Relaxed order is enough because
    // the counter guards no other data.
    QObject::connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, &app,
                     [&] { load.received.fetch_add(1, std::memory_order_relaxed); });
    load.run(app, fixture);
    report.info("alarms pushed", kRatePerSecond * kSeconds, "");
    report.exactly("alarms received", load.received.load(), "", kRatePerSecond * kSeconds);
    // The table must stay at one page of 10 rows however many alarms arrive. The child is found by
    // its object name and used unchecked, so renaming it in the widget breaks this line.
    report.exactly("rows shown (one page)", page.findChild<ZNTableView *>(QStringLiteral("widgetTable"))->getRowCount(),
                   "", 10);
    report.info("longest stall in the warm-up second", load.longestWarmUpMs, "ms");
    // Only the time after the warm-up second is held to the target; the warm-up's own stall is
    // reported for information.
    report.below("longest GUI-thread stall after it", load.longestAfterWarmUpMs, "ms", kStallTargetMs);
    return program.finish();
}

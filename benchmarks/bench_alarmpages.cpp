// The paged lists under load. 1: an alarm search over 100,000 stored alarms,
// paged through the general alarm list (the time from asking a page to its
// rows shown), each page beside the same page read straight from an indexed
// SQLite table (benchmarks/baselines/sqlitealarmpage), interleaved, medians.
// 2: the other lists that grow (thermal snapshots, the operation log, the
// persons of a face library) at 100,000 rows each, a page asked through the
// SDK and its answer read, beside the same page from an indexed SQLite
// table (baselines/sqlitelistpage). 3: 1,000 alarms a second for 10 s
// pushed by the simulator into the real-time alarm page; the longest stall
// of the GUI thread's event loop (the largest gap between the ticks of a
// 1 ms timer). --lists runs section 2 alone.

#include "alarm/alarmrealwidget.h"
#include "alarm/lists/alarmsearchwidget.h"
#include "benchmarks/baselines/sqlitealarmpage.h"
#include "benchmarks/baselines/sqlitelistpage.h"
#include "benchmarks/benchalarmpush.h"
#include "benchmarks/benchreport.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/alarmrecords.h"
#include "dm/thermalrecords.h"
#include "message/aimessages.h"
#include "message/thermalmessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/ai.h"
#include "sim/handlers/simcollections.h"
#include "sim/handlers/alarm.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <cstdio>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kStoredAlarms = 100000;
constexpr int kRatePerSecond = 1000;
constexpr int kSeconds = 10;
constexpr double kStallTargetMs = 50;
// The simulator's page against the raw indexed query.
constexpr double kPageRatioTarget = 2.0;
constexpr int kRepeats = 7;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

constexpr int kListRows = 100000;
constexpr int kListPageSize = 50;

// One list of section 2: its rows stored in the simulator and in the
// baseline's table, then pages 2, the middle one and the last, each asked
// kRepeats times in turn with the baseline's.
struct ListBench
{
    std::string name;
    // Stores the rows (in one transaction); the bytes of one stored record.
    std::function<int(SimServer &)> seed;
    std::function<void(int i, QString *time, qint64 *key)> baselineRow;
    // Asks a page through the SDK: the rows received and the total count,
    // or false on an error.
    std::function<bool(int handle, int pageNo, int pageSize, int *rows, int *total)> ask;
    std::optional<qint64> baselineKey;
    QString from;
    QString to;
    bool newestFirst = true;
};

void benchList(Report &report, SimFixture &fixture, int handle, const ListBench &list, double *worstRatio)
{
    int recordBytes = 0;
    const Clock::time_point seedStart = Clock::now();
    fixture.sim().run([&](SimServer &s) { recordBytes = list.seed(s); });
    report.info(list.name + ": " + std::to_string(kListRows) + " rows stored in the simulator",
                msBetween(seedStart, Clock::now()), "ms");
    int rows = 0;
    int total = 0;
    if (!list.ask(handle, 1, kListPageSize, &rows, &total) || total < kListRows) {
        report.fail(list.name + ": the first page (total " + std::to_string(total) + ")");
        return;
    }
    // As many rows as the list holds (the demo world's own among them).
    bench::baseline::SqliteListPage baseline(total, recordBytes, list.baselineRow);
    if (!baseline.isOpen()) {
        report.fail(list.name + ": the baseline's SQLite table");
        return;
    }
    const int pages = (total + kListPageSize - 1) / kListPageSize;
    for (const int page : {2, pages / 2, pages}) {
        std::vector<double> project;
        std::vector<double> raw;
        int rawRows = 0;
        int rawTotal = 0;
        for (int r = 0; r < kRepeats; ++r) {
            Clock::time_point t = Clock::now();
            if (!list.ask(handle, page, kListPageSize, &rows, &total))
                report.fail(list.name + ": page " + std::to_string(page));
            project.push_back(msBetween(t, Clock::now()));
            t = Clock::now();
            rawRows = baseline.page(list.baselineKey, list.from, list.to, list.newestFirst, page, kListPageSize,
                                    &rawTotal);
            raw.push_back(msBetween(t, Clock::now()));
        }
        if (rows == 0 || rows != rawRows || total != rawTotal)
            report.fail(list.name + ": page " + std::to_string(page) + " empty or short");
        const double p = median(project);
        const double b = median(raw);
        report.info(list.name + ", page " + std::to_string(page) + " of " + std::to_string(pages) + " ("
                            + std::to_string(rows) + " rows): project",
                    p, "ms");
        report.info("  baseline; ratio " + std::to_string(b > 0 ? p / b : 0).substr(0, 4), b, "ms");
        if (b > 0)
            *worstRatio = std::max(*worstRatio, p / b);
    }
}

// The lists of section 2, in a demo world with one thermal channel and one
// face library at least.
std::vector<ListBench> otherLists(SimFixture &fixture)
{
    std::vector<ListBench> lists;
    const QDateTime now = QDateTime::currentDateTime();
    const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const auto weekAgo = [now, timeFormat](int i) {
        return now.addSecs(-7 * 24 * 3600 + i * 6).toString(timeFormat);
    };
    std::string thermalChannel;
    int library = 0;
    fixture.sim().run([&](SimServer &s) {
        s.store().table<TelvarThermalSnap>(simcollection::kThermalSnap).forEach([&](const TelvarThermalSnap &t) {
            if (thermalChannel.empty())
                thermalChannel = t.get_channel_uid();
        });
        s.store().table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
            if (!library && g.get_archive_group_type() == 1)
                library = g.get_id();
        });
    });

    ListBench snaps;
    snaps.name = "thermal snapshots of one channel";
    snaps.from = now.addDays(-8).toString(timeFormat);
    snaps.to = now.addSecs(3600).toString(timeFormat);
    snaps.baselineKey = 1;
    snaps.seed = [thermalChannel, weekAgo](SimServer &s) {
        auto &table = s.store().table<TelvarThermalSnap>(simcollection::kThermalSnap);
        TelvarThermalSnap snap = *table.findFirst([](const TelvarThermalSnap &) { return true; });
        s.store().transaction([&] {
            for (int i = 0; i < kListRows; ++i) {
                snap.id = telvar::kUnsetInt;
                snap.channel_uid = thermalChannel;
                snap.snap_time = weekAgo(i).toStdString();
                snap.over_temperature = i % 9 == 0;
                table.insert(snap);
            }
        });
        return int(snap.toCbor().size());
    };
    snaps.baselineRow = [weekAgo](int i, QString *time, qint64 *key) {
        *time = weekAgo(i);
        *key = 1;
    };
    snaps.ask = [thermalChannel, from = snaps.from, to = snaps.to](int handle, int pageNo, int pageSize, int *rows,
                                                                  int *total) {
        TelvarGetThermalSnapRequestMessage req;
        req.set_channel_uids({thermalChannel});
        req.set_start_time(from.toStdString());
        req.set_end_time(to.toStdString());
        req.set_page_no(pageNo);
        req.set_page_size(pageSize);
        TelvarGetThermalSnapResponseMessage resp;
        const int code = DAX_SendReqAndRecvResp(handle, req, resp);
        *rows = int(resp.get_snaps().size());
        *total = resp.get_total_count();
        return code == 0;
    };
    if (!thermalChannel.empty())
        lists.push_back(snaps);

    ListBench logs;
    logs.name = "operation log";
    const qint64 firstSecond = now.toSecsSinceEpoch() - 7 * 24 * 3600;
    const qint64 lastSecond = now.toSecsSinceEpoch() + 3600;
    logs.seed = [firstSecond](SimServer &s) {
        auto &table = s.store().table<TelvarOperationLog>(simcollection::kOperationLog);
        TelvarOperationLog entry;
        entry.user_id = 1;
        entry.user_name = "admin";
        entry.module = "Bench";
        entry.peer_address = "127.0.0.1";
        s.store().transaction([&] {
            for (int i = 0; i < kListRows; ++i) {
                entry.id = telvar::kUnsetInt;
                entry.log_type = i % 4;
                entry.content = "bench entry " + std::to_string(i);
                entry.log_time = firstSecond + i * 6;
                table.insert(entry);
            }
        });
        return int(entry.toCbor().size());
    };
    // Times of the same width sort as numbers.
    logs.baselineRow = [firstSecond](int i, QString *time, qint64 *key) {
        *time = QString::number(firstSecond + i * 6);
        *key = 0;
    };
    logs.ask = [firstSecond, lastSecond](int handle, int pageNo, int pageSize, int *rows, int *total) {
        TelvarQueryLogRequestMessage req;
        req.set_start_time(firstSecond - 24 * 3600);
        req.set_end_time(lastSecond);
        req.set_page_no(pageNo);
        req.set_page_size(pageSize);
        TelvarQueryLogResponseMessage resp;
        const int code = DAX_SendReqAndRecvResp(handle, req, resp);
        *rows = int(resp.get_logs().size());
        *total = resp.get_total_count();
        return code == 0;
    };
    logs.from = QString::number(firstSecond - 24 * 3600);
    logs.to = QString::number(lastSecond);
    lists.push_back(logs);

    ListBench persons;
    persons.name = "persons of one face library";
    persons.newestFirst = false;
    persons.baselineKey = library;
    persons.seed = [library](SimServer &s) {
        auto &table = s.store().table<SimAiPerson>(simcollection::kAiPerson);
        SimAiPerson row = *table.findFirst([](const SimAiPerson &) { return true; });
        s.store().transaction([&] {
            for (int i = 0; i < kListRows; ++i) {
                row.id = telvar::kUnsetInt;
                row.person.archive_group_id = library;
                row.person.name = "Bench person " + std::to_string(i);
                row.person.certificate_no = std::to_string(100000000 + i);
                table.insert(row);
            }
        });
        return int(row.toCbor().size());
    };
    persons.baselineRow = [library](int, QString *, qint64 *key) { *key = library; };
    persons.ask = [library](int handle, int pageNo, int pageSize, int *rows, int *total) {
        TelvarGetArchiveRequestMessage req;
        req.set_list_group_id({library});
        req.set_page_no(pageNo);
        req.set_page_size(pageSize);
        TelvarGetArchiveResponseMessage resp;
        const int code = DAX_SendReqAndRecvResp(handle, req, resp);
        *rows = int(resp.get_archives().size());
        *total = resp.get_total_count();
        return code == 0;
    };
    if (library)
        lists.push_back(persons);
    return lists;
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
        fixture.sim().run([&](SimServer &s) {
            auto &alarms = s.store().table<TelvarAlarmMessage>(simcollection::kAlarm);
            const TelvarAlarmMessage model = alarms.all().front();
            const QDateTime now = QDateTime::currentDateTime();
            s.store().transaction([&] {
                for (int i = 0; i < kStoredAlarms; ++i) {
                    TelvarAlarmMessage a = model;
                    a.id = telvar::kUnsetInt;
                    a.alarm_type_code = 201 + i % 6;
                    a.alarm_status = 0;
                    a.alarm_time = now.addSecs(-7 * 24 * 3600 + i * 6).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
                    alarms.insert(a);
                }
            });
        });
        seedMs = msBetween(seedStart, Clock::now());
    };
    Report &report = program.report();
    const bool listsOnly = app.arguments().contains(QStringLiteral("--lists"));
    if (listsOnly) {
        report.section("2. the other paged lists at 100,000 rows, page by page");
        const int handle = fixture.login();
        if (handle <= 0)
            return program.fail("login failed with %d", handle);
        double worst = 0;
        for (const ListBench &list : otherLists(fixture))
            benchList(report, fixture, handle, list, &worst);
        report.below("the page furthest from its baseline, ratio", worst, "x", kPageRatioTarget);
        return program.finish();
    }
    seedAlarms();
    if (!program.signIn())
        return bench::kNotStarted;

    report.section("1. an alarm search over the stored alarms, page by page");
    report.info("alarms stored", kStoredAlarms, "");
    report.info("time to store them in the simulator", seedMs, "ms");
    {
        AlarmSearchWidget list;
        list.setAlarmClass(3);
        list.resize(1600, 900);
        list.show();
        const QString format = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const QDateTime now = QDateTime::currentDateTime();
        GeneralAlarmSearchCondition condition;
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
        fixture.sim().run([&](SimServer &s) {
            stored = s.store().table<TelvarAlarmMessage>(simcollection::kAlarm).find(1);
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
            const int pages = (total + pageSize - 1) / pageSize;
            for (const int page : {2, pages / 2, pages}) {
                std::vector<double> project;
                std::vector<double> raw;
                int rows = 0;
                for (int r = 0; r < kRepeats; ++r) {
                    t = Clock::now();
                    list.slotGoToPage(page, pageSize);
                    untilShown();
                    project.push_back(msBetween(t, Clock::now()));
                    rows = list.tableView()->getRowCount();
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

    {
        report.section("2. the other paged lists at 100,000 rows, page by page");
        const int handle = fixture.login();
        double worst = 0;
        if (handle <= 0) {
            report.fail("login for the lists");
        } else {
            for (const ListBench &list : otherLists(fixture))
                benchList(report, fixture, handle, list, &worst);
            report.below("the page furthest from its baseline, ratio", worst, "x", kPageRatioTarget);
        }
    }

    report.section("3. alarms pushed into the real-time alarm page");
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
    QObject::connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, &app,
                     [&] { load.received.fetch_add(1, std::memory_order_relaxed); });
    load.run(app, fixture);
    report.info("alarms pushed", kRatePerSecond * kSeconds, "");
    report.exactly("alarms received", load.received.load(), "", kRatePerSecond * kSeconds);
    report.exactly("rows shown (one page)", page.findChild<ZNTableView *>(QStringLiteral("widgetTable"))->getRowCount(),
                   "", 10);
    report.info("longest stall in the warm-up second", load.longestWarmUpMs, "ms");
    report.below("longest GUI-thread stall after it", load.longestAfterWarmUpMs, "ms", kStallTargetMs);
    return program.finish();
}

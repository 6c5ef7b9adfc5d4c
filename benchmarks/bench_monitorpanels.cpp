// The monitoring dashboard at scale: 1,000 organisations, 10,000 devices
// and 200,000 of today's structured snapshots.
// 1. A device-status request at the root: from the request to its pushed
//    eight figures, beside the same eight counts from indexed SQLite tables
//    in the same run (median of 5 each).
// 2. A forced refresh of the map view at the root (the figures, the day and
//    hour series, attendance): the longest stall of the GUI thread's event
//    loop until every answer is in.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/monitor/daxclientmonitormanager.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/platemessages.h"
#include "message/monitormessages.h"
#include "message/statisticsmessages.h"
#include "monitor/integratedmonitoringmapwidget.h"
#include "sim/handlers/simcollections.h"
#include "sim/records/structsnaprecords.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "util/wallclock.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <random>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {

// Seeds the simulator's store and an in-memory SQLite database with the same data, then times the
// client's pushed figures against the SQL counts and measures how long a dashboard refresh holds
// the GUI thread. Both sides use a generator with the same seed in the same order, so their
// figures can be compared for equality and not only for speed. One variable in main receives every
// push through a signal connection, and it is cleared before each wait that tests it, so that only
// a new push can end that wait.
constexpr int kOrgas = 1000;
constexpr int kDevices = 10000;
constexpr int kSnaps = 200000;
constexpr double kRatio = 2;
constexpr double kStallTargetMs = 16;

// The number is padded to three digits: index 7 gives "001007". An index of 1,000 would take four,
// so kOrgas cannot grow past 1,000 without breaking the fixed length. The common prefix lets the
// baseline select the whole tree by a range of codes.
std::string orgaCode(int index)
{
    // The root "001", then 999 children "001001" .. "001999".
    return index == 0 ? std::string("001") : "001" + QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0')).toStdString();
}

// Fills the store in one transaction. The row formulas and the order of the random draws are
// repeated in Baseline::build(), so a change to either has to be made in both, or the checks for
// equal figures in main fail.
void seed(SimFixture &fixture)
{
    fixture.sim().runStore([&](SimStore &store) {
        std::mt19937 random(7);
        const QString today = WallClock::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        store.transaction([&] {
            auto &groups = store.table<TelvarGroup>(simcollection::kGroup);
            // The store may already hold a root, recognised by a parent id of zero or less. The
            // new organisations take the ids right after it; id 1 is assumed when there is none.
            const TelvarGroup *root = groups.findFirst([](const TelvarGroup &g) { return g.get_parent_id() <= 0; });
            const int rootId = root ? root->get_id() : 1;
            for (int i = 1; i < kOrgas; ++i) {
                TelvarGroup g;
                g.set_id(rootId + i);
                g.set_parent_id(rootId);
                g.set_group_code(orgaCode(i));
                g.set_group_name("Site " + std::to_string(i));
                groups.insert(g);
            }
            auto &types = store.table<TelvarDeviceType>(simcollection::kDeviceType);
            TelvarDeviceType t;
            t.set_id(1);
            t.set_device_type_code(1);
            t.set_device_type_name("TK_IPCamera");
            types.insert(t);
            auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
            for (int i = 1; i <= kDevices; ++i) {
                TelvarDevice d;
                d.set_id(i);
                d.set_device_uid("bench-" + std::to_string(i));
                d.set_device_name("Camera " + std::to_string(i));
                d.set_device_type_id(1);
                // The remainder spreads the devices evenly, ten to an organisation: device 1 goes
                // to rootId + 1, device 999 to rootId + 999 and device 1,000 to the root itself.
                d.set_group_id(rootId + i % kOrgas);
                // Every seventh device gets state 3 and the rest state 1. Of 10,000 that makes
                // 1,428 and 8,572, and the baseline counts only state 1 as online.
                d.set_device_state(i % 7 == 0 ? 3 : 1);
                devices.insert(d);
            }
            auto &snaps = store.table<SimStructSnap>(simcollection::kStructSnap);
            const int types3[] = {2, 3, 4};
            for (int i = 1; i <= kSnaps; ++i) {
                SimStructSnap s;
                s.set_id(i);
                // The device is drawn before the second of the day. Baseline::build() draws in the
                // same order, which gives snapshot i the same device and second on both sides.
                const int device = 1 + int(random() % kDevices);
                s.set_device_id(device);
                TelvarSnapRetrieval info;
                info.set_channel_uid("bench-" + std::to_string(device) + "#1");
                // The types take turns: i = 1 gives 3, i = 2 gives 4 and i = 3 gives 2. Over
                // 200,000 rows that is 66,666 of type 2 and 66,667 each of types 3 and 4.
                info.set_image_type(types3[i % 3]);
                const int second = int(random() % 86400);
                const QString time = today
                        + QStringLiteral(" %1:%2:%3")
                                  .arg(second / 3600, 2, 10, QLatin1Char('0'))
                                  .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(second % 60, 2, 10, QLatin1Char('0'));
                info.set_snap_time(time.toStdString());
                TelvarRetrievalPerson person;
                // Dividing by three first makes the value change once per round of types. For the
                // type 2 rows, i = 3, 6 and 9 give 2, 3 and 1, so two in three count as persons on
                // cycles; i % 3 alone would give them all the same value.
                person.set_cycling({1 + i / 3 % 3});
                info.set_person(person);
                s.set_info(info);
                snaps.insert(s);
            }
        });
    });
}

// The same figures from plain indexed SQLite tables.
struct Baseline
{
    // The connection must stay open between build() and figures(), because an in-memory database
    // exists only as long as its connection.
    QSqlDatabase db;
    bool build()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-monitor"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            return false;
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE orga(id INTEGER PRIMARY KEY, code TEXT)"));
        q.exec(QStringLiteral("CREATE INDEX orga_code ON orga(code)"));
        q.exec(QStringLiteral("CREATE TABLE dev(id INTEGER PRIMARY KEY, orga INTEGER, state INTEGER)"));
        q.exec(QStringLiteral("CREATE INDEX dev_orga ON dev(orga)"));
        q.exec(QStringLiteral("CREATE TABLE snap(id INTEGER PRIMARY KEY, time TEXT, device INTEGER, type INTEGER, "
                              "flag INTEGER)"));
        // Type is compared for equality and time by range, so type leads the index. The flag is
        // not in it and has to be read from the table rows.
        q.exec(QStringLiteral("CREATE INDEX snap_type ON snap(type, time, device)"));
        // No rows are inserted here, so the alarm count is 0; the query for that figure still runs
        // and is timed.
        q.exec(QStringLiteral("CREATE TABLE alarm(id INTEGER PRIMARY KEY, time TEXT, device INTEGER)"));
        q.exec(QStringLiteral("CREATE INDEX alarm_time ON alarm(time, device)"));
        db.transaction();
        std::mt19937 random(7);
        const QString today = WallClock::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QSqlQuery o(db);
        o.prepare(QStringLiteral("INSERT INTO orga VALUES(?, ?)"));
        for (int i = 0; i < kOrgas; ++i) {
            o.addBindValue(i + 1);
            o.addBindValue(QString::fromStdString(orgaCode(i)));
            o.exec();
        }
        QSqlQuery d(db);
        d.prepare(QStringLiteral("INSERT INTO dev VALUES(?, ?, ?)"));
        for (int i = 1; i <= kDevices; ++i) {
            d.addBindValue(i);
            d.addBindValue(1 + i % kOrgas);
            d.addBindValue(i % 7 == 0 ? 3 : 1);
            d.exec();
        }
        QSqlQuery s(db);
        s.prepare(QStringLiteral("INSERT INTO snap VALUES(?, ?, ?, ?, ?)"));
        const int types3[] = {2, 3, 4};
        for (int i = 1; i <= kSnaps; ++i) {
            const int device = 1 + int(random() % kDevices);
            const int second = int(random() % 86400);
            s.addBindValue(i);
            // The time is the date and the bare second padded to five digits, such as 03661. The
            // counts compare it as text with whole dates only, and it sorts after today's date and
            // before tomorrow's.
            s.addBindValue(QString(today + QStringLiteral(" %1").arg(second, 5, 10, QLatin1Char('0'))));
            s.addBindValue(device);
            s.addBindValue(types3[i % 3]);
            s.addBindValue(1 + i / 3 % 3);
            s.exec();
        }
        return db.commit();
    }
    // The eight counts of the root and everything below it.
    std::vector<long long> figures()
    {
        const QString today = WallClock::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString tomorrow = WallClock::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        // The root holds every device: no device condition, as the
        // simulator's query has none there.
        const QString devices = QStringLiteral("SELECT dev.id FROM dev JOIN orga ON dev.orga = orga.id "
                                               "WHERE orga.code >= '001' AND orga.code < '002'");
        std::vector<long long> out;
        // Runs one count whose SQL has exactly two placeholders: the start of the day and,
        // exclusive, the start of the next. A COUNT without grouping yields a row even when
        // nothing matches, so -1 means that the query failed.
        const auto one = [&](const QString &sql) {
            QSqlQuery q(db);
            q.prepare(sql);
            q.addBindValue(today);
            q.addBindValue(tomorrow);
            q.exec();
            out.push_back(q.next() ? q.value(0).toLongLong() : -1);
        };
        QSqlQuery state(db);
        state.exec(QStringLiteral("SELECT SUM(state = 1), SUM(state <> 1) FROM dev WHERE id IN (") + devices
                   + QLatin1Char(')'));
        state.next();
        out.push_back(state.value(0).toLongLong());
        out.push_back(state.value(1).toLongLong());
        one(QStringLiteral("SELECT COUNT(*) FROM alarm WHERE time >= ? AND time < ?"));
        // The order of these conditions fixes the positions main reads: 3 to 5 hold types 2, 3 and
        // 4, and 6 the persons on cycles.
        for (const char *cond : {"type = 2", "type = 3", "type = 4", "type = 2 AND flag IN (2, 3)"})
            one(QStringLiteral("SELECT COUNT(*) FROM snap WHERE ") + QLatin1String(cond)
                + QStringLiteral(" AND time >= ? AND time < ?"));
        // Position 6 is left out of the sum because its rows are already counted in position 3.
        out.push_back(out[3] + out[4] + out[5]);
        return out;
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-monitorpanels-bench");
    program.header("the dashboard at %d organisations, %d devices and %d snapshots of today", kOrgas, kDevices,
                   kSnaps);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    seed(fixture);
    if (!program.signIn())
        return bench::kNotStarted;
    Report &report = program.report();

    report.section("1. the device-status push at the root");
    const int root = SessionDevices::getOrgaList().front().get_id();
    ST_MSGCenterDetectionDevAndSnapStatistics last;
    // The figures come as a pushed message and not in the answer to the request, so the wait below
    // watches the copy stored here.
    QObject::connect(DAXClientMonitorManager::instance(),
                     &DAXClientMonitorManager::signalDevSnapStatistics,
                     &program.app(), [&](const ST_MSGCenterDetectionDevAndSnapStatistics &s) { last = s; });
    std::vector<double> pushes;
    for (int i = 0; i < 5; ++i) {
        // Without the reset, the figures of the previous round would satisfy the wait at once and
        // the round would measure nothing.
        last = ST_MSGCenterDetectionDevAndSnapStatistics();
        TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage request;
        request.orga_id = root;
        const auto from = Clock::now();
        ClientRequest::send<TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage>(
                request, &program.app(), [](auto &) {});
        if (!QTest::qWaitFor([&] { return last.get_orga_id() == root; }, 60000))
            return program.fail("no figures were pushed");
        pushes.push_back(msBetween(from, Clock::now()));
    }
    std::sort(pushes.begin(), pushes.end());
    Baseline baseline;
    if (!baseline.build())
        return program.fail("the SQLite baseline could not be built");
    std::vector<double> counts;
    std::vector<long long> figures;
    for (int i = 0; i < 5; ++i) {
        const auto from = Clock::now();
        figures = baseline.figures();
        counts.push_back(msBetween(from, Clock::now()));
    }
    std::sort(counts.begin(), counts.end());
    report.exactly("devices online", last.get_online_devices(), "", double(figures[0]));
    report.exactly("persons", last.get_person_snaps(), "", double(figures[3]));
    report.exactly("persons on cycles", last.get_person_car_snaps(), "", double(figures[6]));
    report.exactly("today's snapshots", last.get_today_snaps(), "", double(figures[7]));
    report.versus("request to pushed figures (median of 5)", pushes[2], counts[2], "ms", kRatio);

    report.section("2. a forced refresh at the root");
    QWidget container;
    container.resize(1600, 1000);
    auto *view = new IntegratedMonitoringMapWidget(&container);
    container.show();
    // The widget's first refresh has to be over before the meter starts, or its work would be
    // counted in the forced one.
    if (!QTest::qWaitFor([&] { return !view->isRefreshing(); }, 60000))
        return program.fail("the first refresh did not end");
    TelvarGroup orga;
    IntegratedMonitoringMapWidget::DetailGroupIDList groups;
    view->getStatisticsState(orga, groups);
    bench::StallMeter meter;
    last = ST_MSGCenterDetectionDevAndSnapStatistics();
    meter.start();
    view->slotCurChoosedOrgaChanged(orga);
    // Both must hold: the view has finished, and the figures have been pushed afresh since the
    // reset above.
    const bool done = QTest::qWaitFor([&] { return !view->isRefreshing() && last.get_orga_id() == root; }, 60000);
    meter.stop();
    if (!done)
        return program.fail("the refresh did not end");
    report.below("longest GUI-thread stall during the refresh", meter.longestGapMs(), "ms", kStallTargetMs);
    // Set beside the stall, this tells a thread busy with its own work from one that was blocked
    // or not scheduled.
    report.info("the thread's own CPU time within it", meter.longestGapCpuMs(), "ms");
    return program.finish();
}

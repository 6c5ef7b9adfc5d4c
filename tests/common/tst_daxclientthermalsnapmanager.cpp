// Thermal snapshot policies (one a thermal channel) and thermal snapshots,
// against the simulator.

#include "clientlib/alarm/daxclientthermalsnapmanager.h"
#include "dm/devicerecords.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sim/records/thermalrecords.h"
#include "sim/simfaults.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

constexpr int kThermalCameraType = 13;

// A policy of segments, one a day from day 0, 08-00 to the end of the day.
ST_MSGThermalStrategyParamsInfo strategy(const std::string &uid, int interval, int count, int segments = 0)
{
    ST_MSGThermalStrategyParamsInfo s;
    s.set_channelUID(uid);
    s.set_enable(1);
    s.set_snapInterval(interval);
    s.set_snapCount(count);
    std::vector<ThermalStrategyTimeSegment> list;
    for (int i = 0; i < segments; ++i) {
        ThermalStrategyTimeSegment seg;
        seg.set_weekDay(i);
        seg.set_startTime("08-00");
        seg.set_endTime(i == 0 ? "24-00" : "17-30");
        list.push_back(seg);
    }
    s.set_timeList(list);
    return s;
}

TelvarThermalSnap snap(const std::string &uid, const std::string &time, double temperature)
{
    TelvarThermalSnap s;
    s.set_channel_uid(uid);
    s.set_snap_time(time);
    s.set_max_temperature(temperature);
    s.set_over_temperature(temperature >= 37.3 ? 1 : 0);
    s.set_visible_picture("thermal/visible.jpg");
    s.set_thermal_picture("thermal/thermal.jpg");
    return s;
}

} // namespace

class tst_DAXClientThermalSnapManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void strategiesRoundTrip_data();
    void strategiesRoundTrip();
    void channelWithoutStrategiesEmptiesTheList();
    void refusedRequestsChangeNothing_data();
    void refusedRequestsChangeNothing();
    void snapshotsOfARange_data();
    void snapshotsOfARange();
    void snapshotsOfOneTimeInTheOrderTaken();
    void failedSnapshotQueryKeepsTheCode();

private:
    void signIn(const QString &user = QStringLiteral("admin"));
    std::vector<ST_MSGThermalStrategyParamsInfo> stored();
    std::unique_ptr<SimFixture> m_fixture;
    std::string m_thermalUid; // a thermal camera's first channel, out of the guard's reach
    std::string m_secondUid;  // the other thermal camera's
    std::string m_otherUid;   // a channel of another device, not thermal
};

void tst_DAXClientThermalSnapManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DAXClientThermalSnapManager::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_fixture->sim().runTables([&](SimTables &store) {
        const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
        // The last one sits outside the guard's Harbour District.
        const std::vector<TelvarDevice> cameras = devices.select(
                [](const TelvarDevice &d) { return d.get_device_type_id() == kThermalCameraType; });
        if (cameras.empty())
            return;
        const TelvarDevice *camera = &cameras.back();
        const TelvarChannel *own = channels.findFirst(
                [&](const TelvarChannel &c) { return c.get_device_id() == camera->get_id(); });
        const TelvarChannel *other = channels.findFirst(
                [&](const TelvarChannel &c) { return c.get_device_id() != camera->get_id(); });
        const TelvarChannel *second = channels.findFirst(
                [&](const TelvarChannel &c) { return c.get_device_id() == cameras.front().get_id(); });
        m_thermalUid = own ? own->get_channel_uid() : std::string();
        m_secondUid = second && cameras.size() > 1 ? second->get_channel_uid() : std::string();
        m_otherUid = other ? other->get_channel_uid() : std::string();
        // The seed's own policies and snapshots would blur the counts below.
        store.transaction([&] {
            auto &strategies = store.table<SimThermalPolicy>(simcollection::kThermalPolicy);
            for (const auto &s : strategies.all())
                strategies.remove(s.get_id());
            auto &snaps = store.table<TelvarThermalSnap>(simcollection::kThermalSnap);
            for (const auto &s : snaps.all())
                snaps.remove(s.get_id());
        });
    });
    QVERIFY(!m_thermalUid.empty());
    QVERIFY(!m_secondUid.empty());
    QVERIFY(!m_otherUid.empty());
}

void tst_DAXClientThermalSnapManager::cleanup()
{
    m_fixture.reset();
}

void tst_DAXClientThermalSnapManager::signIn(const QString &user)
{
    QVERIFY2(m_fixture->signIn(user), qPrintable(m_fixture->error()));
}

std::vector<ST_MSGThermalStrategyParamsInfo> tst_DAXClientThermalSnapManager::stored()
{
    std::vector<ST_MSGThermalStrategyParamsInfo> out;
    m_fixture->sim().runTables([&](SimTables &store) {
        for (const SimThermalPolicy &row : store.table<SimThermalPolicy>(simcollection::kThermalPolicy).all())
            out.push_back(row.get_policy());
    });
    return out;
}

void tst_DAXClientThermalSnapManager::strategiesRoundTrip_data()
{
    QTest::addColumn<int>("segments");
    QTest::newRow("no defence time") << 0;
    QTest::newRow("three segments, in the order added, one to the day's end") << 3;
}

void tst_DAXClientThermalSnapManager::strategiesRoundTrip()
{
    QFETCH(int, segments);
    signIn();
    DAXClientThermalSnapManager *manager = DAXClientThermalSnapManager::instance();
    const ST_MSGThermalStrategyParamsInfo added = strategy(m_thermalUid, 3, 5, segments);
    QCOMPARE(manager->addThermalSnapInfo(added), 0);
    // One policy a channel: a second add is refused.
    QCOMPARE(manager->addThermalSnapInfo(strategy(m_thermalUid, 1, 1)), int(TelvarError::AlreadyExists));
    // Another channel's policy shows up only when every channel is asked for.
    QCOMPARE(manager->addThermalSnapInfo(strategy(m_secondUid, 10, 10)), 0);

    std::vector<ST_MSGThermalStrategyParamsInfo> got;
    QCOMPARE(manager->queryThermalSnapInfo(QString::fromStdString(m_thermalUid), got), 0);
    QCOMPARE(int(got.size()), 1);
    QVERIFY(got.front().get_strategyId() > 0);
    QVERIFY(got.front().get_timeList() == added.get_timeList());
    QCOMPARE(got.front().get_snapInterval(), 3);
    QCOMPARE(got.front().get_snapCount(), 5);
    QCOMPARE(got.front().get_enable(), 1);

    ST_MSGThermalStrategyParamsInfo changed = got.front();
    changed.set_enable(0);
    changed.set_snapInterval(10);
    QCOMPARE(manager->modifyThermalSnapInfo(changed), 0);
    QCOMPARE(manager->getLastErrorCode(), 0);
    QCOMPARE(manager->queryThermalSnapInfo(QString::fromStdString(m_thermalUid), got), 0);
    QCOMPARE(got.front().get_enable(), 0);
    QCOMPARE(got.front().get_snapInterval(), 10);
    QCOMPARE(manager->queryThermalSnapInfo(QString(), got), 0);
    QCOMPARE(int(got.size()), 2);
    QCOMPARE(int(stored().size()), 2);
}

void tst_DAXClientThermalSnapManager::channelWithoutStrategiesEmptiesTheList()
{
    signIn();
    std::vector<ST_MSGThermalStrategyParamsInfo> list{strategy("left-over", 1, 1)};
    QCOMPARE(DAXClientThermalSnapManager::instance()->queryThermalSnapInfo(QString::fromStdString(m_thermalUid), list), 0);
    QVERIFY(list.empty());
}

void tst_DAXClientThermalSnapManager::refusedRequestsChangeNothing_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("faultOn");
    QTest::addColumn<int>("expected");
    QTest::newRow("query: injected error") << "admin" << "query" << QByteArray("TelvarGetThermalStrategyRequestMessage") << -3;
    QTest::newRow("add: injected error") << "admin" << "add" << QByteArray("TelvarAddThermalStrategyRequestMessage") << -3;
    QTest::newRow("modify: injected error") << "admin" << "modify" << QByteArray("TelvarSetThermalStrategyRequestMessage") << -3;
    QTest::newRow("query: unknown channel") << "admin" << "queryUnknown" << QByteArray() << int(TelvarError::NotFound);
    QTest::newRow("query: channel out of reach") << "guard" << "query" << QByteArray() << int(TelvarError::NoRight);
    QTest::newRow("add: channel out of reach") << "guard" << "add" << QByteArray() << int(TelvarError::NoRight);
    QTest::newRow("add: interval out of range") << "admin" << "addInvalid" << QByteArray()
                                                 << int(TelvarError::InvalidParam);
    QTest::newRow("add: a segment past the day") << "admin" << "addLateSegment" << QByteArray()
                                                  << int(TelvarError::InvalidParam);
    QTest::newRow("add: not a thermal channel") << "admin" << "addPlain" << QByteArray()
                                                 << int(TelvarError::InvalidParam);
    QTest::newRow("modify: moved to another channel") << "admin" << "modifyMoved" << QByteArray()
                                                      << int(TelvarError::InvalidParam);
    QTest::newRow("modify: unknown id") << "admin" << "modifyUnknown" << QByteArray() << int(TelvarError::NotFound);
}

void tst_DAXClientThermalSnapManager::refusedRequestsChangeNothing()
{
    QFETCH(QString, user);
    QFETCH(QString, operation);
    QFETCH(QByteArray, faultOn);
    QFETCH(int, expected);
    SimThermalPolicy existing;
    existing.policy = strategy(m_secondUid, 2, 2);
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimThermalPolicy>(simcollection::kThermalPolicy).insert(existing);
    });
    QVERIFY(existing.get_id() > 0);
    existing.policy.strategyId = existing.get_id();
    signIn(user);
    const auto before = stored();
    if (!faultOn.isEmpty())
        m_fixture->sim().injectFault({faultOn, SimFault::ErrorCode, expected, 1});

    DAXClientThermalSnapManager *manager = DAXClientThermalSnapManager::instance();
    const std::vector<ST_MSGThermalStrategyParamsInfo> callerList{strategy("caller's", 1, 1)};
    std::vector<ST_MSGThermalStrategyParamsInfo> list = callerList;
    int result = 0;
    if (operation == "query") {
        result = manager->queryThermalSnapInfo(QString::fromStdString(m_thermalUid), list);
    } else if (operation == "queryUnknown") {
        result = manager->queryThermalSnapInfo(QStringLiteral("no-such-device#1"), list);
    } else if (operation == "add") {
        result = manager->addThermalSnapInfo(strategy(m_thermalUid, 1, 1, 2));
    } else if (operation == "addInvalid") {
        result = manager->addThermalSnapInfo(strategy(m_thermalUid, 11, 1));
    } else if (operation == "addLateSegment") {
        ST_MSGThermalStrategyParamsInfo late = strategy(m_thermalUid, 1, 1, 1);
        late.timeList.front().set_endTime("24-30");
        result = manager->addThermalSnapInfo(late);
    } else if (operation == "addPlain") {
        result = manager->addThermalSnapInfo(strategy(m_otherUid, 1, 1));
    } else if (operation == "modify") {
        ST_MSGThermalStrategyParamsInfo changed = existing.get_policy();
        changed.set_snapCount(9);
        result = manager->modifyThermalSnapInfo(changed);
    } else if (operation == "modifyUnknown") {
        ST_MSGThermalStrategyParamsInfo unknown = existing.get_policy();
        unknown.set_strategyId(existing.get_id() + 1000);
        result = manager->modifyThermalSnapInfo(unknown);
    } else if (operation == "modifyMoved") {
        ST_MSGThermalStrategyParamsInfo moved = existing.get_policy();
        moved.set_channelUID(m_thermalUid);
        result = manager->modifyThermalSnapInfo(moved);
    }
    QCOMPARE(result, expected);
    QCOMPARE(manager->getLastErrorCode(), expected);
    QVERIFY(list == callerList);
    QVERIFY(stored() == before);
}

void tst_DAXClientThermalSnapManager::snapshotsOfARange_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("overOnly");
    QTest::addColumn<QStringList>("expectedTimes");
    QTest::newRow("whole day, newest first")
            << "2026-03-02 00:00:00" << "2026-03-02 23:59:59" << false
            << QStringList{"2026-03-02 18:00:00", "2026-03-02 12:00:00", "2026-03-02 08:00:00"};
    QTest::newRow("bounds included") << "2026-03-02 08:00:00" << "2026-03-02 12:00:00" << false
                                     << QStringList{"2026-03-02 12:00:00", "2026-03-02 08:00:00"};
    QTest::newRow("over-temperature only") << "2026-03-01 00:00:00" << "2026-03-03 00:00:00" << true
                                           << QStringList{"2026-03-02 12:00:00", "2026-03-01 09:00:00"};
    // The bounds compare with the times as text, whatever their length.
    QTest::newRow("shorter bounds") << "2026-03-02" << "2026-03-02 12" << false
                                    << QStringList{"2026-03-02 08:00:00"};
    QTest::newRow("nothing in range") << "2026-04-01 00:00:00" << "2026-04-30 23:59:59" << false << QStringList{};
}

void tst_DAXClientThermalSnapManager::snapshotsOfARange()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, overOnly);
    QFETCH(QStringList, expectedTimes);
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarThermalSnap>(simcollection::kThermalSnap);
        for (TelvarThermalSnap s : {snap(m_thermalUid, "2026-03-01 09:00:00", 38.1),
                                    snap(m_thermalUid, "2026-03-02 08:00:00", 36.4),
                                    snap(m_thermalUid, "2026-03-02 12:00:00", 39.0),
                                    snap(m_thermalUid, "2026-03-02 18:00:00", 36.8),
                                    snap(m_otherUid, "2026-03-02 10:00:00", 40.0)})
            table.insert(s);
    });
    signIn();
    TelvarGetThermalSnapRequestMessage request;
    request.set_channel_uids({m_thermalUid});
    request.set_start_time(start.toStdString());
    request.set_end_time(end.toStdString());
    request.set_over_temperature_only(overOnly ? 1 : 0);
    TelvarGetThermalSnapResponseMessage response;
    QVERIFY(DAXClientThermalSnapManager::instance()->getThermalSnap(request, response));
    QStringList times;
    for (const TelvarThermalSnap &s : response.get_snaps())
        times << QString::fromStdString(s.get_snap_time());
    QCOMPARE(times, expectedTimes);
    QCOMPARE(response.get_total_count(), expectedTimes.size());
}

// Newest first; snapshots of one time come in the order they were taken,
// across pages.
void tst_DAXClientThermalSnapManager::snapshotsOfOneTimeInTheOrderTaken()
{
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarThermalSnap>(simcollection::kThermalSnap);
        for (TelvarThermalSnap s : {snap(m_thermalUid, "2026-03-02 08:00:00", 36.1),
                                    snap(m_thermalUid, "2026-03-02 09:00:00", 36.2),
                                    snap(m_thermalUid, "2026-03-02 08:00:00", 36.3),
                                    snap(m_thermalUid, "2026-03-02 08:00:00", 36.4)})
            table.insert(s);
    });
    signIn();
    QList<double> seen;
    for (int page = 1; page <= 2; ++page) {
        TelvarGetThermalSnapRequestMessage request;
        request.set_channel_uids({m_thermalUid});
        request.set_start_time("2026-03-02 00:00:00");
        request.set_end_time("2026-03-02 23:59:59");
        request.set_page_no(page);
        request.set_page_size(2);
        TelvarGetThermalSnapResponseMessage response;
        QVERIFY(DAXClientThermalSnapManager::instance()->getThermalSnap(request, response));
        QCOMPARE(response.get_total_count(), 4);
        for (const TelvarThermalSnap &s : response.get_snaps())
            seen << s.get_max_temperature();
    }
    QCOMPARE(seen, (QList<double>{36.2, 36.1, 36.3, 36.4}));
}

void tst_DAXClientThermalSnapManager::failedSnapshotQueryKeepsTheCode()
{
    signIn(QStringLiteral("guard"));
    TelvarGetThermalSnapRequestMessage request;
    request.set_channel_uids({m_thermalUid});
    TelvarGetThermalSnapResponseMessage response;
    DAXClientThermalSnapManager *manager = DAXClientThermalSnapManager::instance();
    QVERIFY(!manager->getThermalSnap(request, response));
    QCOMPARE(manager->getLastErrorCode(), int(TelvarError::NoRight));
    QVERIFY(response.get_snaps().empty());

    m_fixture->sim().injectFault({"TelvarGetThermalSnapRequestMessage", SimFault::ErrorCode, -3, 1});
    request.set_channel_uids({});
    QVERIFY(!manager->getThermalSnap(request, response));
    QCOMPARE(manager->getLastErrorCode(), -3);
}

QTEST_MAIN(tst_DAXClientThermalSnapManager)
#include "tst_daxclientthermalsnapmanager.moc"

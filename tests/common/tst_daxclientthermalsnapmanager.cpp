// Thermal snapshot strategies and thermal snapshots, against the simulator.

#include "clientlib/core/daxclient.h"
#include "clientlib/alarm/daxclientthermalsnapmanager.h"
#include "dm/devicerecords.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sim/simfaults.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

constexpr int kThermalCameraType = 13;

ST_MSGThermalStrategyParamsInfo strategy(const std::string &uid, int mode, double alarm, const std::string &ranges)
{
    ST_MSGThermalStrategyParamsInfo s;
    s.set_channel_uid(uid);
    s.set_snap_mode(mode);
    s.set_snap_interval(mode == 1 ? 30 : 60);
    s.set_alarm_temperature(alarm);
    s.set_time_ranges(ranges);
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
    std::string m_otherUid;   // a channel of another device
};

void tst_DAXClientThermalSnapManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DAXClientThermalSnapManager::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_fixture->sim().run([&](SimServer &server) {
        const auto &devices = server.store().table<TelvarDevice>(simcollection::kDevice);
        const auto &channels = server.store().table<TelvarChannel>(simcollection::kChannel);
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
        m_thermalUid = own ? own->get_channel_uid() : std::string();
        m_otherUid = other ? other->get_channel_uid() : std::string();
        // The seed's own strategies and snapshots would blur the counts below.
        server.store().transaction([&] {
            auto &strategies = server.store().table<ST_MSGThermalStrategyParamsInfo>(simcollection::kThermalStrategy);
            for (const auto &s : strategies.all())
                strategies.remove(s.get_id());
            auto &snaps = server.store().table<TelvarThermalSnap>(simcollection::kThermalSnap);
            for (const auto &s : snaps.all())
                snaps.remove(s.get_id());
        });
    });
    QVERIFY(!m_thermalUid.empty());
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
    m_fixture->sim().run([&](SimServer &server) {
        out = server.store().table<ST_MSGThermalStrategyParamsInfo>(simcollection::kThermalStrategy).all();
    });
    return out;
}

void tst_DAXClientThermalSnapManager::strategiesRoundTrip_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one all-day strategy") << 1;
    QTest::newRow("three time ranges, in the order added") << 3;
}

void tst_DAXClientThermalSnapManager::strategiesRoundTrip()
{
    QFETCH(int, count);
    signIn();
    DAXClientThermalSnapManager *manager = DAXClientThermalSnapManager::instance();
    std::vector<ST_MSGThermalStrategyParamsInfo> added;
    for (int i = 0; i < count; ++i) {
        const std::string ranges = count == 1 ? std::string() : QStringLiteral("%1:00-%1:59").arg(8 + i, 2, 10, QLatin1Char('0')).toStdString();
        added.push_back(strategy(m_thermalUid, i % 2, 37.0 + i * 0.5, ranges));
        QCOMPARE(manager->addThermalSnapInfo(added.back()), 0);
    }
    // Another channel's strategy must not show up.
    QCOMPARE(manager->addThermalSnapInfo(strategy(m_otherUid, 0, 38.0, "")), 0);

    std::vector<ST_MSGThermalStrategyParamsInfo> got;
    QCOMPARE(manager->queryThermalSnapInfo(QString::fromStdString(m_thermalUid), got), 0);
    QCOMPARE(int(got.size()), count);
    for (int i = 0; i < count; ++i) {
        QVERIFY(got[size_t(i)].get_id() > 0);
        QCOMPARE(got[size_t(i)].get_time_ranges(), added[size_t(i)].get_time_ranges());
        QCOMPARE(got[size_t(i)].get_snap_mode(), added[size_t(i)].get_snap_mode());
        QCOMPARE(got[size_t(i)].get_alarm_temperature(), added[size_t(i)].get_alarm_temperature());
    }

    ST_MSGThermalStrategyParamsInfo changed = got.back();
    changed.set_enable(0);
    changed.set_snap_interval(300);
    QCOMPARE(manager->modifyThermalSnapInfo(changed), 0);
    QCOMPARE(manager->getLastErrorCode(), 0);
    QCOMPARE(manager->queryThermalSnapInfo(QString::fromStdString(m_thermalUid), got), 0);
    QCOMPARE(got.back().get_enable(), 0);
    QCOMPARE(got.back().get_snap_interval(), 300);
    QCOMPARE(int(stored().size()), count + 1);
}

void tst_DAXClientThermalSnapManager::channelWithoutStrategiesEmptiesTheList()
{
    signIn();
    std::vector<ST_MSGThermalStrategyParamsInfo> list{strategy("left-over", 0, 37.3, "")};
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
    QTest::newRow("add: alarm temperature out of range") << "admin" << "addInvalid" << QByteArray()
                                                          << int(TelvarError::InvalidParam);
    QTest::newRow("modify: unknown id") << "admin" << "modifyUnknown" << QByteArray() << int(TelvarError::NotFound);
}

void tst_DAXClientThermalSnapManager::refusedRequestsChangeNothing()
{
    QFETCH(QString, user);
    QFETCH(QString, operation);
    QFETCH(QByteArray, faultOn);
    QFETCH(int, expected);
    ST_MSGThermalStrategyParamsInfo existing = strategy(m_thermalUid, 0, 37.3, "");
    m_fixture->sim().run([&](SimServer &server) {
        server.store().table<ST_MSGThermalStrategyParamsInfo>(simcollection::kThermalStrategy).insert(existing);
    });
    QVERIFY(existing.get_id() > 0);
    signIn(user);
    const auto before = stored();
    if (!faultOn.isEmpty())
        m_fixture->sim().injectFault({faultOn, SimFault::ErrorCode, expected, 1});

    DAXClientThermalSnapManager *manager = DAXClientThermalSnapManager::instance();
    const std::vector<ST_MSGThermalStrategyParamsInfo> callerList{strategy("caller's", 1, 36.0, "")};
    std::vector<ST_MSGThermalStrategyParamsInfo> list = callerList;
    int result = 0;
    if (operation == "query") {
        result = manager->queryThermalSnapInfo(QString::fromStdString(m_thermalUid), list);
    } else if (operation == "queryUnknown") {
        result = manager->queryThermalSnapInfo(QStringLiteral("no-such-device#1"), list);
    } else if (operation == "add") {
        result = manager->addThermalSnapInfo(strategy(m_thermalUid, 1, 38.0, "10:00-11:00"));
    } else if (operation == "addInvalid") {
        result = manager->addThermalSnapInfo(strategy(m_thermalUid, 0, 80.0, ""));
    } else if (operation == "modify") {
        ST_MSGThermalStrategyParamsInfo changed = existing;
        changed.set_snap_mode(1);
        result = manager->modifyThermalSnapInfo(changed);
    } else if (operation == "modifyUnknown") {
        ST_MSGThermalStrategyParamsInfo unknown = existing;
        unknown.set_id(existing.get_id() + 1000);
        result = manager->modifyThermalSnapInfo(unknown);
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
    m_fixture->sim().run([&](SimServer &server) {
        auto &table = server.store().table<TelvarThermalSnap>(simcollection::kThermalSnap);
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
    m_fixture->sim().run([&](SimServer &server) {
        auto &table = server.store().table<TelvarThermalSnap>(simcollection::kThermalSnap);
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

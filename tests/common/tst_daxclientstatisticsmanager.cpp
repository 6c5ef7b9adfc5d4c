// The statistics requests: each operation sends its own request class and
// hands back the server's figures, against the simulator.

#include "clientlib/daxclient.h"
#include "common/daxclientstatisticsmanager.h"
#include "message/telvarerrorcode.h"
#include "sim/simfaults.h"
#include "sim/store/simcollections.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// Demo: device 1 "Gate Entrance" at site 5, under region 2 (the guard's).
constexpr int kGateEntrance = 1;
constexpr int kRoot = 1;
constexpr int kHarbourDistrict = 2;

TelvarStatisticsItem figure(const char *kind, int deviceId, const char *day, int type, int count)
{
    TelvarStatisticsItem f;
    f.set_kind(kind);
    f.set_object_kind(1);
    f.set_object_id(deviceId);
    f.set_day(day);
    f.set_type_code(type);
    f.set_count(count);
    return f;
}

// Sends through one manager operation; false and the code on failure.
template<class Req, class Resp>
bool call(bool (DAXClientStatisticsManager::*op)(Req &, Resp &), const std::vector<int> &objectIds,
          std::vector<TelvarStatisticsItem> &items)
{
    Req request;
    request.set_object_ids(objectIds);
    Resp response;
    const bool ok = (DAXClientStatisticsManager::instance()->*op)(request, response);
    items = response.get_items();
    return ok;
}

bool send(const QByteArray &op, const std::vector<int> &objectIds, std::vector<TelvarStatisticsItem> &items)
{
    if (op == "getAlarmStatisticsOfDevice")
        return call(&DAXClientStatisticsManager::getAlarmStatisticsOfDevice, objectIds, items);
    if (op == "getAlarmStatisticsOfDevices")
        return call(&DAXClientStatisticsManager::getAlarmStatisticsOfDevices, objectIds, items);
    if (op == "getAlarmStatisticsOfOrga")
        return call(&DAXClientStatisticsManager::getAlarmStatisticsOfOrga, objectIds, items);
    if (op == "getAlarmStatisticsOfOrgas")
        return call(&DAXClientStatisticsManager::getAlarmStatisticsOfOrgas, objectIds, items);
    if (op == "getIntegratedMonitoringDataOfOrga")
        return call(&DAXClientStatisticsManager::getIntegratedMonitoringDataOfOrga, objectIds, items);
    if (op == "getGetOnlineStatisticsOfDevice")
        return call(&DAXClientStatisticsManager::getGetOnlineStatisticsOfDevice, objectIds, items);
    if (op == "getGetOnlineStatisticsOfDevices")
        return call(&DAXClientStatisticsManager::getGetOnlineStatisticsOfDevices, objectIds, items);
    if (op == "getGetOnlineStatisticsOfOrga")
        return call(&DAXClientStatisticsManager::getGetOnlineStatisticsOfOrga, objectIds, items);
    if (op == "getGetOnlineStatisticsOfOrgas")
        return call(&DAXClientStatisticsManager::getGetOnlineStatisticsOfOrgas, objectIds, items);
    if (op == "getSnapDetailSamples")
        return call(&DAXClientStatisticsManager::getSnapDetailSamples, objectIds, items);
    if (op == "getSnapSamplesResource")
        return call(&DAXClientStatisticsManager::getSnapSamplesResource, objectIds, items);
    if (op == "getTempAlarmHandleStatistics")
        return call(&DAXClientStatisticsManager::getTempAlarmHandleStatistics, objectIds, items);
    if (op == "getTempStatisticsDistributionOfGroups")
        return call(&DAXClientStatisticsManager::getTempStatisticsDistributionOfGroups, objectIds, items);
    if (op == "getTemperatureOfDevice")
        return call(&DAXClientStatisticsManager::getTemperatureOfDevice, objectIds, items);
    if (op == "getTemperatureOfOrgaChns")
        return call(&DAXClientStatisticsManager::getTemperatureOfOrgaChns, objectIds, items);
    if (op == "getTemperatureStatisticsOfGroup")
        return call(&DAXClientStatisticsManager::getTemperatureStatisticsOfGroup, objectIds, items);
    if (op == "getTemperatureStatisticsOfGroups")
        return call(&DAXClientStatisticsManager::getTemperatureStatisticsOfGroups, objectIds, items);
    if (op == "getTemperatureStatisticsOfPerson")
        return call(&DAXClientStatisticsManager::getTemperatureStatisticsOfPerson, objectIds, items);
    if (op == "getTemperatureStatisticsOfPersons")
        return call(&DAXClientStatisticsManager::getTemperatureStatisticsOfPersons, objectIds, items);
    if (op == "getTrafficsStatisticsOfOrga")
        return call(&DAXClientStatisticsManager::getTrafficsStatisticsOfOrga, objectIds, items);
    if (op == "getTrafficsStatisticsOfOrgas")
        return call(&DAXClientStatisticsManager::getTrafficsStatisticsOfOrgas, objectIds, items);
    qFatal("unknown operation %s", op.constData());
    return false;
}

} // namespace

class tst_DAXClientStatisticsManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void eachOperationSendsItsOwnRequest_data();
    void eachOperationSendsItsOwnRequest();
    void figuresOfDevicesAndOrganisations_data();
    void figuresOfDevicesAndOrganisations();
    void refusedObjectKeepsTheCode();

private:
    void signIn(const QString &user = QStringLiteral("admin"));
    std::unique_ptr<SimFixture> m_fixture;
    int m_farDevice = 0; // a device outside the guard's organisations
};

void tst_DAXClientStatisticsManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DAXClientStatisticsManager::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_fixture->sim().run([&](SimServer &server) {
        auto &table = server.store().table<TelvarStatisticsItem>(simcollection::kStatistics);
        // Only the figures below count.
        for (const auto &f : table.all())
            table.remove(f.get_id());
        const TelvarDevice *far = server.store().table<TelvarDevice>(simcollection::kDevice).findFirst(
                [](const TelvarDevice &d) { return d.get_group_id() >= 7; });
        m_farDevice = far ? far->get_id() : 0;
        for (TelvarStatisticsItem f : {figure("alarm", kGateEntrance, "2026-03-01", 201, 4),
                                       figure("alarm", kGateEntrance, "2026-03-02", 201, 6),
                                       figure("alarm", kGateEntrance, "2026-03-02", 204, 1),
                                       figure("alarm", m_farDevice, "2026-03-02", 201, 10),
                                       figure("online", kGateEntrance, "2026-03-02", 1, 1)})
            table.insert(f);
    });
    QVERIFY(m_farDevice > 0);
}

void tst_DAXClientStatisticsManager::cleanup()
{
    DaxClient::instance()->logout();
    m_fixture.reset();
}

void tst_DAXClientStatisticsManager::signIn(const QString &user)
{
    QVERIFY2(DaxClient::instance()->login(QStringLiteral("127.0.0.1"), m_fixture->port(), user,
                                          m_fixture->password(user), 0),
             qPrintable(DaxClient::instance()->getLastErrorString()));
}

void tst_DAXClientStatisticsManager::eachOperationSendsItsOwnRequest_data()
{
    QTest::addColumn<QByteArray>("requestClass");
    QTest::newRow("getAlarmStatisticsOfDevice") << QByteArray("TelvarGetAlarmStatisticsOfDeviceRequestMessage");
    QTest::newRow("getAlarmStatisticsOfDevices") << QByteArray("TelvarGetAlarmStatisticsOfDevicesRequestMessage");
    QTest::newRow("getAlarmStatisticsOfOrga") << QByteArray("TelvarGetAlarmStatisticsOfOrgaRequestMessage");
    QTest::newRow("getAlarmStatisticsOfOrgas") << QByteArray("TelvarGetAlarmStatisticsOfOrgasRequestMessage");
    QTest::newRow("getIntegratedMonitoringDataOfOrga") << QByteArray("TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage");
    QTest::newRow("getGetOnlineStatisticsOfDevice") << QByteArray("TelvarGetOnlineStatisticsOfDeviceRequestMessage");
    QTest::newRow("getGetOnlineStatisticsOfDevices") << QByteArray("TelvarGetOnlineStatisticsOfDevicesRequestMessage");
    QTest::newRow("getGetOnlineStatisticsOfOrga") << QByteArray("TelvarGetOnlineStatisticsOfOrgaRequestMessage");
    QTest::newRow("getGetOnlineStatisticsOfOrgas") << QByteArray("TelvarGetOnlineStatisticsOfOrgasRequestMessage");
    QTest::newRow("getSnapDetailSamples") << QByteArray("TelvarGetSnapDetailSamplesRequestMessage");
    QTest::newRow("getSnapSamplesResource") << QByteArray("TelvarGetSnapSamplesRequestMessage");
    QTest::newRow("getTempAlarmHandleStatistics") << QByteArray("TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage");
    QTest::newRow("getTempStatisticsDistributionOfGroups") << QByteArray("TelvarGetTempStatisticsDistributionOfGroupsRequestMessage");
    QTest::newRow("getTemperatureOfDevice") << QByteArray("TelvarGetTempStatisticsDistributionOfOrgasRequestMessage");
    QTest::newRow("getTemperatureOfOrgaChns") << QByteArray("TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage");
    QTest::newRow("getTemperatureStatisticsOfGroup") << QByteArray("TelvarGetTemperatureStatisticsOfGroupRequestMessage");
    QTest::newRow("getTemperatureStatisticsOfGroups") << QByteArray("TelvarGetTemperatureStatisticsOfGroupsRequestMessage");
    QTest::newRow("getTemperatureStatisticsOfPerson") << QByteArray("TelvarGetTemperatureStatisticsOfPersonRequestMessage");
    QTest::newRow("getTemperatureStatisticsOfPersons") << QByteArray("TelvarGetTemperatureStatisticsOfPersonsRequestMessage");
    QTest::newRow("getTrafficsStatisticsOfOrga") << QByteArray("TelvarGetSnapDetailSamplesOfOrgaRequestMessage");
    QTest::newRow("getTrafficsStatisticsOfOrgas") << QByteArray("TelvarGetSnapDetailSamplesOfOrgasRequestMessage");
}

void tst_DAXClientStatisticsManager::eachOperationSendsItsOwnRequest()
{
    QFETCH(QByteArray, requestClass);
    const QByteArray op = QTest::currentDataTag();
    signIn();
    std::vector<TelvarStatisticsItem> items;
    QVERIFY2(send(op, {}, items), qPrintable(DAXClientStatisticsManager::instance()->getLastErrorString()));
    QCOMPARE(DAXClientStatisticsManager::instance()->getLastErrorCode(), 0);

    // A fault on exactly this class reaches exactly this operation.
    m_fixture->sim().injectFault({requestClass, SimFault::ErrorCode, -3, 1});
    QVERIFY(!send(op, {}, items));
    QCOMPARE(DAXClientStatisticsManager::instance()->getLastErrorCode(), -3);
    QVERIFY(send(op, {}, items));
}

void tst_DAXClientStatisticsManager::figuresOfDevicesAndOrganisations_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("objectId");
    QTest::addColumn<int>("expectedRows");
    QTest::addColumn<int>("expectedTotal");
    QTest::newRow("alarms of a device, per day and type") << QByteArray("getAlarmStatisticsOfDevice") << kGateEntrance << 3 << 11;
    QTest::newRow("alarms of its region") << QByteArray("getAlarmStatisticsOfOrga") << kHarbourDistrict << 3 << 11;
    QTest::newRow("alarms of the root, every device") << QByteArray("getAlarmStatisticsOfOrgas") << kRoot << 3 << 21;
    QTest::newRow("online figures are their own") << QByteArray("getGetOnlineStatisticsOfDevice") << kGateEntrance << 1 << 1;
}

void tst_DAXClientStatisticsManager::figuresOfDevicesAndOrganisations()
{
    QFETCH(QByteArray, op);
    QFETCH(int, objectId);
    QFETCH(int, expectedRows);
    QFETCH(int, expectedTotal);
    signIn();
    std::vector<TelvarStatisticsItem> items;
    QVERIFY(send(op, {objectId}, items));
    QCOMPARE(int(items.size()), expectedRows);
    int total = 0;
    for (const TelvarStatisticsItem &i : items) {
        QCOMPARE(i.get_object_id(), objectId);
        total += i.get_count();
    }
    QCOMPARE(total, expectedTotal);
}

void tst_DAXClientStatisticsManager::refusedObjectKeepsTheCode()
{
    signIn(QStringLiteral("guard"));
    std::vector<TelvarStatisticsItem> items;
    QVERIFY(!send("getAlarmStatisticsOfDevice", {m_farDevice}, items));
    QCOMPARE(DAXClientStatisticsManager::instance()->getLastErrorCode(), int(TelvarError::NoRight));
    QVERIFY(items.empty());
    // Without ids the guard sees only the figures of the own organisations.
    QVERIFY(send("getAlarmStatisticsOfDevices", {}, items));
    int total = 0;
    for (const TelvarStatisticsItem &i : items)
        total += i.get_count();
    QCOMPARE(total, 11);
}

QTEST_MAIN(tst_DAXClientStatisticsManager)
#include "tst_daxclientstatisticsmanager.moc"

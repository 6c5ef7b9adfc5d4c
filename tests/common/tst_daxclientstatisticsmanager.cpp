// The statistics requests: each operation sends its own request class and
// hands back the server's answer or its error code, against the simulator.

#include "clientlib/statistics/daxclientstatisticsmanager.h"
#include "message/telvarerrorcode.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// Demo: device 1 "Gate Entrance" (uid "ipc-001") at site 5, under region 2
// (the guard's); organisation 1 is the root.
constexpr int kRoot = 1;
constexpr int kHarbourDistrict = 2;

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

template<class Req>
void range(Req &request)
{
    request.setStartTime(today().toStdString());
    request.setEndTime(today().toStdString());
    request.time_unit = 2;
}

StatisticsQueryOfOrga orgaQuery(int orga)
{
    StatisticsQueryOfOrga q;
    q.query_type = 1;
    q.time_unit = 2;
    q.start_time = today().toStdString();
    q.stop_time = today().toStdString();
    q.orga_ids = {orga};
    return q;
}

// Sends one operation with a request that names objectId (an organisation,
// a person group or person, or for device requests device 1); false with the
// code on failure.
bool send(const QByteArray &op, int objectId)
{
    DAXClientStatisticsManager *m = DAXClientStatisticsManager::instance();
    const std::string deviceUid = "ipc-001";
    if (op == "getAlarmStatisticsOfDevice") {
        TelvarGetAlarmStatisticsOfDeviceRequestMessage request;
        range(request);
        request.setUID(deviceUid);
        TelvarGetAlarmStatisticsOfDeviceResponseMessage response;
        return m->getAlarmStatisticsOfDevice(request, response);
    }
    if (op == "getAlarmStatisticsOfDevices") {
        TelvarGetAlarmStatisticsOfDevicesRequestMessage request;
        range(request);
        request.orga_id = objectId;
        TelvarGetAlarmStatisticsOfDevicesResponseMessage response;
        return m->getAlarmStatisticsOfDevices(request, response);
    }
    if (op == "getAlarmStatisticsOfOrga") {
        TelvarGetAlarmStatisticsOfOrgaRequestMessage request;
        range(request);
        request.orga_id = objectId;
        TelvarGetAlarmStatisticsOfOrgaResponseMessage response;
        return m->getAlarmStatisticsOfOrga(request, response);
    }
    if (op == "getAlarmStatisticsOfOrgas") {
        TelvarGetAlarmStatisticsOfOrgasRequestMessage request;
        range(request);
        request.setListOrg({objectId});
        TelvarGetAlarmStatisticsOfOrgasResponseMessage response;
        return m->getAlarmStatisticsOfOrgas(request, response);
    }
    if (op == "getGetOnlineStatisticsOfDevice") {
        TelvarGetOnlineStatisticsOfDeviceRequestMessage request;
        range(request);
        request.setUID(deviceUid);
        TelvarGetOnlineStatisticsOfDeviceResponseMessage response;
        return m->getGetOnlineStatisticsOfDevice(request, response);
    }
    if (op == "getGetOnlineStatisticsOfDevices") {
        TelvarGetOnlineStatisticsOfDevicesRequestMessage request;
        range(request);
        request.orga_id = objectId;
        TelvarGetOnlineStatisticsOfDevicesResponseMessage response;
        return m->getGetOnlineStatisticsOfDevices(request, response);
    }
    if (op == "getGetOnlineStatisticsOfOrga") {
        TelvarGetOnlineStatisticsOfOrgaRequestMessage request;
        range(request);
        request.orga_id = objectId;
        TelvarGetOnlineStatisticsOfOrgaResponseMessage response;
        return m->getGetOnlineStatisticsOfOrga(request, response);
    }
    if (op == "getGetOnlineStatisticsOfOrgas") {
        TelvarGetOnlineStatisticsOfOrgasRequestMessage request;
        range(request);
        request.setListOrg({objectId});
        TelvarGetOnlineStatisticsOfOrgasResponseMessage response;
        return m->getGetOnlineStatisticsOfOrgas(request, response);
    }
    if (op == "getSnapDetailSamples") {
        TelvarGetSnapDetailSamplesRequestMessage request;
        request.setCmd("get_snap_detail_samples");
        request.setBeginTime(today().toStdString());
        request.setEndTIme(today().toStdString());
        request.orga_id = objectId;
        TelvarGetSnapDetailSamplesResponseMessage response;
        return m->getSnapDetailSamples(request, response);
    }
    if (op == "getSnapSamplesResource") {
        TelvarGetSnapSamplesRequestMessage request;
        request.setCmd("get_snap_samples");
        range(request);
        TelvarGetSnapSamplesResponseMessage response;
        return m->getSnapSamplesResource(request, response);
    }
    if (op == "getTempAlarmHandleStatistics") {
        TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage request;
        request.setQueryStatisticsOfOrga(orgaQuery(objectId));
        TelvarGetTempAlarmHandleStatisticsOfOrgaResponseMessage response;
        return m->getTempAlarmHandleStatistics(request, response);
    }
    if (op == "getTempStatisticsDistributionOfGroups") {
        TelvarGetTempStatisticsDistributionOfGroupsRequestMessage request;
        range(request);
        request.setPersonGorupIDList({objectId});
        TelvarGetTempStatisticsDistributionOfGroupsResponseMessage response;
        return m->getTempStatisticsDistributionOfGroups(request, response);
    }
    if (op == "getTemperatureOfDevice") {
        TelvarGetTempStatisticsDistributionOfOrgasRequestMessage request;
        request.setQueryStatisticsOfOrga(orgaQuery(objectId));
        TelvarGetTempStatisticsDistributionOfOrgasResponseMessage response;
        return m->getTemperatureOfDevice(request, response);
    }
    if (op == "getTemperatureOfOrgaChns") {
        TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage request;
        request.setQueryStatisticsOfOrga(orgaQuery(objectId));
        TelvarGetTempAlarmHandleStatisticsOfOrgaChnsResponseMessage response;
        return m->getTemperatureOfOrgaChns(request, response);
    }
    if (op == "getTemperatureStatisticsOfGroup") {
        TelvarGetTemperatureStatisticsOfGroupRequestMessage request;
        range(request);
        request.group_id = objectId;
        TelvarGetTemperatureStatisticsOfGroupResponseMessage response;
        return m->getTemperatureStatisticsOfGroup(request, response);
    }
    if (op == "getTemperatureStatisticsOfGroups") {
        TelvarGetTemperatureStatisticsOfGroupsRequestMessage request;
        range(request);
        request.setPersonGorupIDList({objectId});
        TelvarGetTemperatureStatisticsOfGroupsResponseMessage response;
        return m->getTemperatureStatisticsOfGroups(request, response);
    }
    if (op == "getTemperatureStatisticsOfPerson") {
        TelvarGetTemperatureStatisticsOfPersonRequestMessage request;
        range(request);
        request.person_id = objectId;
        TelvarGetTemperatureStatisticsOfPersonResponseMessage response;
        return m->getTemperatureStatisticsOfPerson(request, response);
    }
    if (op == "getTemperatureStatisticsOfPersons") {
        TelvarGetTemperatureStatisticsOfPersonsRequestMessage request;
        range(request);
        request.group_id = objectId;
        TelvarGetTemperatureStatisticsOfPersonsResponseMessage response;
        return m->getTemperatureStatisticsOfPersons(request, response);
    }
    if (op == "getTrafficsStatisticsOfOrga") {
        TelvarGetSnapDetailSamplesOfOrgaRequestMessage request;
        range(request);
        request.orga_id = objectId;
        TelvarGetSnapDetailSamplesOfOrgaResponseMessage response;
        return m->getTrafficsStatisticsOfOrga(request, response);
    }
    if (op == "getTrafficsStatisticsOfOrgas") {
        TelvarGetSnapDetailSamplesOfOrgasRequestMessage request;
        range(request);
        request.setListOrg({objectId});
        TelvarGetSnapDetailSamplesOfOrgasResponseMessage response;
        return m->getTrafficsStatisticsOfOrgas(request, response);
    }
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
    void refusedObjectKeepsTheCode();

private:
    void signIn(const QString &user = QStringLiteral("admin"));
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_DAXClientStatisticsManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DAXClientStatisticsManager::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_DAXClientStatisticsManager::cleanup()
{
    m_fixture.reset();
}

void tst_DAXClientStatisticsManager::signIn(const QString &user)
{
    QVERIFY2(m_fixture->signIn(user), qPrintable(m_fixture->error()));
}

void tst_DAXClientStatisticsManager::eachOperationSendsItsOwnRequest_data()
{
    QTest::addColumn<QByteArray>("requestClass");
    QTest::addColumn<int>("objectId");
    QTest::newRow("getAlarmStatisticsOfDevice") << QByteArray("TelvarGetAlarmStatisticsOfDeviceRequestMessage") << 1;
    QTest::newRow("getAlarmStatisticsOfDevices") << QByteArray("TelvarGetAlarmStatisticsOfDevicesRequestMessage") << kRoot;
    QTest::newRow("getAlarmStatisticsOfOrga") << QByteArray("TelvarGetAlarmStatisticsOfOrgaRequestMessage") << kRoot;
    QTest::newRow("getAlarmStatisticsOfOrgas") << QByteArray("TelvarGetAlarmStatisticsOfOrgasRequestMessage") << kRoot;
    QTest::newRow("getGetOnlineStatisticsOfDevice") << QByteArray("TelvarGetOnlineStatisticsOfDeviceRequestMessage") << 1;
    QTest::newRow("getGetOnlineStatisticsOfDevices") << QByteArray("TelvarGetOnlineStatisticsOfDevicesRequestMessage") << kRoot;
    QTest::newRow("getGetOnlineStatisticsOfOrga") << QByteArray("TelvarGetOnlineStatisticsOfOrgaRequestMessage") << kRoot;
    QTest::newRow("getGetOnlineStatisticsOfOrgas") << QByteArray("TelvarGetOnlineStatisticsOfOrgasRequestMessage") << kRoot;
    QTest::newRow("getSnapDetailSamples") << QByteArray("TelvarGetSnapDetailSamplesRequestMessage") << kRoot;
    QTest::newRow("getSnapSamplesResource") << QByteArray("TelvarGetSnapSamplesRequestMessage") << kRoot;
    QTest::newRow("getTempAlarmHandleStatistics") << QByteArray("TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage") << kRoot;
    QTest::newRow("getTempStatisticsDistributionOfGroups") << QByteArray("TelvarGetTempStatisticsDistributionOfGroupsRequestMessage") << 1;
    QTest::newRow("getTemperatureOfDevice") << QByteArray("TelvarGetTempStatisticsDistributionOfOrgasRequestMessage") << kRoot;
    QTest::newRow("getTemperatureOfOrgaChns") << QByteArray("TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage") << kRoot;
    QTest::newRow("getTemperatureStatisticsOfGroup") << QByteArray("TelvarGetTemperatureStatisticsOfGroupRequestMessage") << 1;
    QTest::newRow("getTemperatureStatisticsOfGroups") << QByteArray("TelvarGetTemperatureStatisticsOfGroupsRequestMessage") << 1;
    QTest::newRow("getTemperatureStatisticsOfPerson") << QByteArray("TelvarGetTemperatureStatisticsOfPersonRequestMessage") << 1;
    QTest::newRow("getTemperatureStatisticsOfPersons") << QByteArray("TelvarGetTemperatureStatisticsOfPersonsRequestMessage") << 1;
    QTest::newRow("getTrafficsStatisticsOfOrga") << QByteArray("TelvarGetSnapDetailSamplesOfOrgaRequestMessage") << kRoot;
    QTest::newRow("getTrafficsStatisticsOfOrgas") << QByteArray("TelvarGetSnapDetailSamplesOfOrgasRequestMessage") << kRoot;
}

void tst_DAXClientStatisticsManager::eachOperationSendsItsOwnRequest()
{
    QFETCH(QByteArray, requestClass);
    QFETCH(int, objectId);
    const QByteArray op = QTest::currentDataTag();
    signIn();
    QVERIFY2(send(op, objectId), qPrintable(DAXClientStatisticsManager::instance()->getLastErrorString()));
    QCOMPARE(DAXClientStatisticsManager::instance()->getLastErrorCode(), 0);

    // A fault on exactly this class reaches exactly this operation.
    m_fixture->sim().injectFault({requestClass, SimFault::ErrorCode, -3, 1});
    QVERIFY(!send(op, objectId));
    QCOMPARE(DAXClientStatisticsManager::instance()->getLastErrorCode(), -3);
    QVERIFY(send(op, objectId));
}

// An organisation outside the guard's region is refused with the code kept.
void tst_DAXClientStatisticsManager::refusedObjectKeepsTheCode()
{
    signIn(QStringLiteral("guard"));
    QVERIFY(send("getAlarmStatisticsOfOrga", kHarbourDistrict));
    QVERIFY(!send("getAlarmStatisticsOfOrga", kRoot));
    QCOMPARE(DAXClientStatisticsManager::instance()->getLastErrorCode(), int(TelvarError::NoRight));
}

QTEST_MAIN(tst_DAXClientStatisticsManager)
#include "tst_daxclientstatisticsmanager.moc"

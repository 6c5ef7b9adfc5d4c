// DaxClient's area caches belong to one session: a sign-in fills them in
// order and fails as a whole when one of them cannot be read, a new
// sign-in replaces what the last user could see, a logout empties them. Each
// area manager reports the result of its own last operation, per thread.

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/alarmtypecache.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/devicecache.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/orga/orgacache.h"
#include "clientlib/users/channelprivileges.h"
#include "clientlib/users/privilegecache.h"
#include "clientlib/widgets/treenode.h"
#include "dm/airecords.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/aimessages.h"
#include "message/devicemessages.h"
#include "sdk/daxsdk.h"
#include "message/telvarerrorcode.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QThread>
#include <QtTest/QtTest>

#include <memory>

// Signs real client sessions in and out against a simulated server and checks what the client-wide
// caches hold afterwards. Every test starts its own simulator, but DaxClient and the area managers
// are shared instances, so cleanup has to end the session before the next test begins. The link
// between a session and its cached data is the client handle: a cache reports the handle it was
// read for, and 0 once it is emptied. Faults queued in the simulator make chosen requests fail or
// answer late, which exposes partial sign-ins, mixed-up error results and repeated reads.
class tst_SessionCaches : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void lookupsAreTheAreaCaches();
    void aNewSessionReplacesWhatTheLastUserSaw();
    void logoutEmptiesTheCaches();
    void oneCacheThatCannotBeReadFailsTheSignIn_data();
    void oneCacheThatCannotBeReadFailsTheSignIn();
    void areaManagersKeepTheirOwnLastResult();
    void analysisServersAreReadOnceForEveryWaiter();

private:
    bool signIn(const QString &user);
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_SessionCaches::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_SessionCaches::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

// The client outlives the fixture, so it is logged out while its simulator still exists. Without
// this the next test would start with the session and caches of the one before.
void tst_SessionCaches::cleanup()
{
    DaxClient::instance()->logout();
    m_fixture.reset();
}

// Logs in over the loopback address, on the port and with the password that the current fixture
// supplies. It returns the plain result and asserts nothing, because some tests expect the sign-in
// to fail; the reason is then read from the client.
bool tst_SessionCaches::signIn(const QString &user)
{
    return DaxClient::instance()->login(QStringLiteral("127.0.0.1"), m_fixture->port(), user,
                                        m_fixture->password(user), 0);
}

void tst_SessionCaches::lookupsAreTheAreaCaches()
{
    DaxClient *client = DaxClient::instance();
    QVERIFY2(signIn(QStringLiteral("admin")), qPrintable(client->getLastErrorString()));
    const std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    QVERIFY(!devices.empty());
    const int deviceId = devices.front().get_id();
    // The same cached records, not copies: pointers handed out stay valid
    // until the next change, whichever way they were asked for.
    QCOMPARE(SessionDevices::getDevicesById(deviceId), client->deviceCache().deviceById(deviceId));
    QCOMPARE(SessionDevices::getOrgaInfoById(devices.front().get_group_id()),
             client->orgaCache().byId(devices.front().get_group_id()));
    QCOMPARE(AlarmTypes::getAlarmTypeByCode(201), client->alarmTypeCache().byCode(201));
    // The addresses are compared, since a comparison of contents would also pass for an equal
    // copy.
    QCOMPARE(static_cast<const void *>(&SessionDevices::curUserChannels()),
             static_cast<const void *>(&client->deviceCache().channels()));
    QCOMPARE(SessionDevices::getOrgaList().size(), client->orgaCache().data().size());
    QVERIFY(ClientSession::hasMenuPrivilege(1));
    QVERIFY(client->privilegeCache().hasMenu(1));
    QCOMPARE(client->deviceCache().session(), ClientSession::getCurClientHandle());
}

// The second sign-in follows the first with no logout between them, so it is the sign-in itself
// that has to replace or drop what the first user had loaded.
void tst_SessionCaches::aNewSessionReplacesWhatTheLastUserSaw()
{
    DaxClient *client = DaxClient::instance();
    QVERIFY2(signIn(QStringLiteral("admin")), qPrintable(client->getLastErrorString()));
    const int adminHandle = ClientSession::getCurClientHandle();
    const size_t adminDevices = SessionDevices::getCurUserDevices().size();
    const size_t adminOrgas = SessionDevices::getOrgaList().size();
    std::vector<TelvarChannelPrivilege> privileges;
    // Channel privileges are read on first use, not at sign-in. They are loaded here for the admin
    // so that the 0 expected after the guard's sign-in proves that they were dropped, and not
    // merely that they had never been read.
    ChannelPrivileges::getChannelPrivilegeByMenuPrivilege(1, privileges);
    QCOMPARE(client->privilegeCache().channels.session(), adminHandle);

    QVERIFY2(signIn(QStringLiteral("guard")), qPrintable(client->getLastErrorString()));
    const int guardHandle = ClientSession::getCurClientHandle();
    QVERIFY(guardHandle != adminHandle);
    QCOMPARE(client->orgaCache().session(), guardHandle);
    QCOMPARE(client->deviceCache().session(), guardHandle);
    QCOMPARE(client->alarmTypeCache().session(), guardHandle);
    QCOMPARE(client->privilegeCache().menus.session(), guardHandle);
    // The guard must see strictly fewer devices than the admin, so a device list left over from
    // the admin fails here. Organisations may be equal in number, hence the weaker comparison.
    QVERIFY(SessionDevices::getCurUserDevices().size() < adminDevices);
    QVERIFY(SessionDevices::getOrgaList().size() <= adminOrgas);
    // Every device the guard sees hangs below an organisation the guard sees.
    for (const TelvarDevice &device : SessionDevices::getCurUserDevices())
        QVERIFY(SessionDevices::getOrgaInfoById(device.get_group_id()));
    // The channel privileges went with the last session and are read again
    // on first use in the new one.
    QCOMPARE(client->privilegeCache().channels.session(), 0);
    ChannelPrivileges::getChannelPrivilegeByMenuPrivilege(1, privileges);
    QCOMPARE(client->privilegeCache().channels.session(), guardHandle);
}

void tst_SessionCaches::logoutEmptiesTheCaches()
{
    DaxClient *client = DaxClient::instance();
    QVERIFY2(signIn(QStringLiteral("admin")), qPrintable(client->getLastErrorString()));
    // The id is taken before the logout: afterwards the device list is empty and front() would be
    // undefined. It is then used to check that the lookup by id has also forgotten the device.
    const int deviceId = SessionDevices::getCurUserDevices().front().get_id();
    client->logout();
    QVERIFY(SessionDevices::getCurUserDevices().empty());
    QVERIFY(SessionDevices::curUserChannels().empty());
    QVERIFY(SessionDevices::getOrgaList().empty());
    QVERIFY(!SessionDevices::getDevicesById(deviceId));
    QVERIFY(!AlarmTypes::getAlarmTypeByCode(201));
    QVERIFY(!ClientSession::hasMenuPrivilege(1));
    std::vector<NODE> types;
    DeviceTreeNodes::getDeviceTypeNodeList(types);
    QVERIFY(types.empty());
    QCOMPARE(client->deviceCache().session(), 0);
    QCOMPARE(client->orgaCache().session(), 0);
    QCOMPARE(client->privilegeCache().channels.session(), 0);
}

// Each row names one request that the sign-in depends on. A cache that becomes part of the sign-in
// needs a row here, while one read on first use, such as the channel privileges, does not belong.
void tst_SessionCaches::oneCacheThatCannotBeReadFailsTheSignIn_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("organisations") << QByteArray("TelvarGetOrgaListRequestMessage");
    QTest::newRow("devices") << QByteArray("TelvarGetUserChannelRequestMessage");
    QTest::newRow("device types") << QByteArray("TelvarGetDeviceTypeListRequestMessage");
    QTest::newRow("protocols") << QByteArray("TelvarGetProtocolListRequestMessage");
    QTest::newRow("alarm types") << QByteArray("TelvarGetAlarmTypeListRequestMessage");
    QTest::newRow("menu privileges") << QByteArray("TelvarGetUserMenuPrivilegeRequestMessage");
}

// Makes the named request fail once with NoRight and expects that same code to come out of the
// sign-in. The checks afterwards are the same for every row, so caches filled before the failing
// one must be empty again too: a sign-in leaves either a full session or none.
void tst_SessionCaches::oneCacheThatCannotBeReadFailsTheSignIn()
{
    QFETCH(QByteArray, request);
    DaxClient *client = DaxClient::instance();
    m_fixture->sim().injectFault({request, SimFault::ErrorCode, TelvarError::NoRight, 1});
    QVERIFY(!signIn(QStringLiteral("admin")));
    QCOMPARE(client->getLastErrorCode(), int(TelvarError::NoRight));
    QVERIFY(!ClientSession::isLoggedIn());
    QVERIFY(SessionDevices::getCurUserDevices().empty());
    QVERIFY(SessionDevices::getOrgaList().empty());
    QVERIFY(!AlarmTypes::getAlarmTypeByCode(201));
    QVERIFY(!ClientSession::hasMenuPrivilege(1));

    // The fault was for one request: the next sign-in reads everything.
    QVERIFY2(signIn(QStringLiteral("admin")), qPrintable(client->getLastErrorString()));
    QVERIFY(!SessionDevices::getCurUserDevices().empty());
    QVERIFY(AlarmTypes::getAlarmTypeByCode(201));
}

// Lets two managers fail and succeed in turn and checks after each step that only the one that
// made the request has a new result. The fault codes alternate between NoRight and Failed, so that
// a stale result can be told from a fresh one.
void tst_SessionCaches::areaManagersKeepTheirOwnLastResult()
{
    DaxClient *client = DaxClient::instance();
    QVERIFY2(signIn(QStringLiteral("admin")), qPrintable(client->getLastErrorString()));
    DAXClientPersonLibManager *libraries = DAXClientPersonLibManager::instance();
    DAXClientAIAlarmManager *alarms = DAXClientAIAlarmManager::instance();

    m_fixture->sim().injectFault({"TelvarGetPersonGroupListRequestMessage", SimFault::ErrorCode,
                                  TelvarError::NoRight, 1});
    // A failed read comes back as an empty list, just as a server without groups would, so the
    // last error code is what tells the two apart.
    QVERIFY(libraries->getPersonGroupTreeNodes().empty());
    QCOMPARE(libraries->getLastErrorCode(), int(TelvarError::NoRight));
    QVERIFY(!libraries->getLastErrorString().isEmpty());

    // An operation of another area that succeeds is that area's result alone.
    TelvarGetOverTemperatureReasonRequestMessage reasonRequest;
    TelvarGetOverTemperatureReasonResponseMessage reasons;
    QVERIFY(alarms->getOverTempReason(reasonRequest, reasons));
    QCOMPARE(alarms->getLastErrorCode(), 0);
    QCOMPARE(libraries->getLastErrorCode(), int(TelvarError::NoRight));

    // A lookup that asks the server nothing leaves the result alone.
    m_fixture->sim().injectFault({"TelvarGetPersonGroupListRequestMessage", SimFault::ErrorCode,
                                  TelvarError::Failed, 1});
    QVERIFY(libraries->getPersonGroupTreeNodes().empty());
    QVERIFY(!TemperatureText::format(36.5, true, false).isEmpty());
    // Failed instead of the earlier NoRight shows that the second read replaced the manager's
    // result, and that formatting a temperature after it did not reset the code to 0.
    QCOMPARE(libraries->getLastErrorCode(), int(TelvarError::Failed));
    QCOMPARE(alarms->getLastErrorCode(), 0);

    // Each thread reads the result of its own last operation.
    m_fixture->sim().injectFault({"TelvarGetOverTemperatureReasonRequestMessage", SimFault::ErrorCode,
                                  TelvarError::NoRight, 1});
    // Both start with the opposite of what is expected, so a worker that never ran the request
    // cannot pass.
    int workerResult = 0;
    bool workerOk = true;
    // The worker only stores its results; they are checked on the test's thread after wait() has
    // returned. The error code has to be fetched inside the worker, because the same call from the
    // test's thread gives that thread's result.
    QThread *worker = QThread::create([&] {
        TelvarGetOverTemperatureReasonRequestMessage request;
        TelvarGetOverTemperatureReasonResponseMessage response;
        workerOk = alarms->getOverTempReason(request, response);
        workerResult = alarms->getLastErrorCode();
    });
    worker->start();
    QVERIFY(worker->wait(30000));
    delete worker;
    QVERIFY(!workerOk);
    QCOMPARE(workerResult, int(TelvarError::NoRight));
    // The same manager still reports 0 here, from this thread's earlier successful call, although
    // its latest operation failed in the worker.
    QCOMPARE(alarms->getLastErrorCode(), 0);
}

// Pages that ask for the analysis servers while they are being read wait for
// that one read, and are answered in the order they asked; one closed
// meanwhile is not answered.
void tst_SessionCaches::analysisServersAreReadOnceForEveryWaiter()
{
    DaxClient *client = DaxClient::instance();
    QVERIFY2(signIn(QStringLiteral("admin")), qPrintable(client->getLastErrorString()));
    DAXClientAIAlarmManager *alarms = DAXClientAIAlarmManager::instance();
    // The delay of 300 ms keeps the first read unanswered while all three waiters register and one
    // is deleted. The two faults are used up in order: the first request is delayed, the next one
    // fails.
    m_fixture->sim().injectFault({"TelvarGetDomainServerRequestMessage", SimFault::Delay, 300, 1});
    // A second read of the servers would meet this.
    m_fixture->sim().injectFault({"TelvarGetDomainServerRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    QStringList answered;
    QObject first, third;
    // The object passed along with a callback decides whether it is still called. This one is on
    // the heap so that it can be deleted before the answer arrives.
    auto *second = new QObject;
    alarms->whenIAUServersKnown(&first, [&] { answered << QStringLiteral("first"); });
    alarms->whenIAUServersKnown(second, [&] { answered << QStringLiteral("second"); });
    alarms->whenIAUServersKnown(&third, [&] { answered << QStringLiteral("third"); });
    QVERIFY(answered.isEmpty());
    delete second;
    // The answers come through the event loop, which this check keeps running until the list
    // matches. Comparing the whole list covers the order as well as the missing second entry.
    QTRY_COMPARE(answered, QStringList({QStringLiteral("first"), QStringLiteral("third")}));
    QVERIFY(alarms->getIAUServerHandle(std::string("iau-1")) > 0);
    // Known now: answered at once.
    alarms->whenIAUServersKnown(&first, [&] { answered << QStringLiteral("known"); });
    // The three are first, third and known. No event loop has run since the last call, so the
    // callback must have been called before whenIAUServersKnown returned.
    QCOMPARE(answered.size(), 3);
    // The failure left for a second read is still there.
    TelvarGetDomainServerRequestMessage request;
    TelvarGetDomainServerResponseMessage response;
    // Sent directly, past the manager, this request meets the queued error. Had the waiters caused
    // a second read, that read would have used the fault up and this one would succeed.
    QCOMPARE(DAX_SendReqAndRecvResp(client->getCurClientHandle(), request, response), int(TelvarError::Failed));
}

QTEST_MAIN(tst_SessionCaches)
#include "tst_sessioncaches.moc"

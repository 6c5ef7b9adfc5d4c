// The client singleton and the managers against the simulator's demo data.

#include "clientlib/core/daxclient.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/daxclientoemmanager.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/widgets/treenode.h"
#include "message/orgamessages.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "dm/pageids.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <set>

// Signs the client singleton in to a simulator with demo data and checks that its session, caches
// and managers agree with what the server holds and allows. The tests act from three sides:
// through the client's own calls, through notices pushed by the simulator, and through the
// simulator's tables, read directly as the reference. Some open a second session by a handle of
// its own, to act as administrator while the client stays signed in as someone else. The client
// and its managers are singletons that outlive a test; the simulator behind them is replaced each
// time.
class tst_DaxClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void loginLoadsWhatTheUserMaySee_data();
    void loginLoadsWhatTheUserMaySee();
    void loginFailures_data();
    void loginFailures();
    void cachesFollowNotices();
    void noticesBecomeSignals();
    void passwordsAreCheckedByTheServer();
    void menuPrivilegesAndTheirOrder();
    void menuOrderSavesAreCheckedByTheServer_data();
    void menuOrderSavesAreCheckedByTheServer();
    void operationLogAndLogout();
    void demoModePushesAlarms();
    void treesOfferWhatTheUserMayUse_data();
    void treesOfferWhatTheUserMayUse();

private:
    bool signIn(const QString &user = QStringLiteral("admin"));
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_DaxClient::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DaxClient::init()
{
    // Runs before each test function and each data row, so a changed password, an added user or a
    // saved menu order is not carried over to the next one.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_DaxClient::cleanup()
{
    m_fixture.reset();
}

bool tst_DaxClient::signIn(const QString &user)
{
    return m_fixture->signIn(user);
}

void tst_DaxClient::loginLoadsWhatTheUserMaySee_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("userKind");
    QTest::addColumn<bool>("seesEverything");
    QTest::newRow("administrator") << "admin" << 1 << true;
    // The guard is the counterpart to the administrator: the same checks run, but the device list
    // must differ from the full one.
    QTest::newRow("guard of one region") << "guard" << 0 << false;
}

void tst_DaxClient::loginLoadsWhatTheUserMaySee()
{
    QFETCH(QString, user);
    QFETCH(int, userKind);
    QFETCH(bool, seesEverything);
    DaxClient *client = DaxClient::instance();
    QVERIFY2(signIn(user), qPrintable(client->getLastErrorString()));
    QVERIFY(ClientSession::getCurClientHandle() >= 1);
    QCOMPARE(client->m_nUserType, userKind);
    TelvarUser me;
    QVERIFY(ClientSession::getCurUserInfo(me));
    QCOMPARE(QString::fromStdString(me.get_user_name()), user);
    // The session hands out the user's record without the password.
    QVERIFY(me.get_user_pwd().empty());
    QCOMPARE(ClientSession::getLoginServerUid(), std::string("central-1"));

    int allDevices = 0;
    // The count is used right after this call, which relies on the function having run by the time
    // runTables() returns.
    m_fixture->sim().runTables([&](SimTables &store) {
        allDevices = store.table<TelvarDevice>(simcollection::kDevice).count();
    });
    const std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    QVERIFY(!devices.empty());
    // Compares two truth values, so it cuts both ways: the administrator must hold as many devices
    // as the table, and the guard must not.
    QCOMPARE(int(devices.size()) == allDevices, seesEverything);
    const TelvarDevice &first = devices.front();
    QVERIFY(SessionDevices::getDevicesById(first.get_id()));
    std::vector<TelvarChannel> channels;
    QVERIFY(SessionDevices::getChannelsByDeviceId(first.get_id(), channels));
    QVERIFY(!channels.empty());
    // Goes from a channel to its uid and back, and must arrive at the same id.
    QCOMPARE(SessionDevices::getChannelByUid(QString::fromStdString(channels.front().get_channel_uid()))->get_id(),
             channels.front().get_id());
    QVERIFY(SessionDevices::getOrgaInfoById(first.get_group_id()));

    // Unknown ids give null, never a stale or default record.
    QVERIFY(!SessionDevices::getDevicesById(987654));
    QVERIFY(!SessionDevices::getChannelById(987654));
    QVERIFY(!SessionDevices::getChannelByUid(QStringLiteral("no#such#channel")));
    QVERIFY(!SessionDevices::getOrgaInfoById(987654));
    QVERIFY(!AlarmTypes::getAlarmTypeByCode(987654));
    QVERIFY(AlarmTypes::getAlarmNameByCode(987654).isEmpty());

    // The known code beside the unknown one above: a lookup that always gave null would pass the
    // checks before this.
    TelvarAlarmType *motion = AlarmTypes::getAlarmTypeByCode(201);
    QVERIFY(motion);
    QCOMPARE(AlarmTypes::getAlarmNameByCode(201), QStringLiteral("TK_MotionDetection"));
    TelvarAlarmMessage alarm;
    alarm.set_id(5);
    alarm.set_alarm_type_code(201);
    QVERIFY(AlarmTypes::alamMessageIsValid(alarm));
    // Only the type code changes, so it alone decides that the same alarm is no longer valid.
    alarm.set_alarm_type_code(987654);
    QVERIFY(!AlarmTypes::alamMessageIsValid(alarm));

    std::vector<TelvarGroup> below;
    const TelvarGroup *home = SessionDevices::getOrgaInfoById(me.get_group_id());
    QVERIFY(home);
    // Asks by group code, not by id. Starting from the user's own organisation, the list must be
    // as long as the one the whole session holds.
    SessionDevices::getSubOrgaList(home->get_group_code(), below);
    QCOMPARE(below.size(), SessionDevices::getOrgaList().size());
}

void tst_DaxClient::loginFailures_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("text");
    QTest::newRow("wrong password") << "admin" << "wrong" << true << "Wrong user name or password.";
    // Both refusals carry the same text, so the message does not tell which part was wrong.
    QTest::newRow("refused account") << "nobody" << "x" << true << "Wrong user name or password.";
    QTest::newRow("server down") << "admin" << "x" << false << "Cannot connect to the server.";
}

void tst_DaxClient::loginFailures()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, serverUp);
    QFETCH(QString, text);
    // Read before the server may be stopped, so that the login still goes to the port where it had
    // been listening.
    const quint16 port = m_fixture->port();
    if (!serverUp)
        m_fixture->stop();
    DaxClient *client = DaxClient::instance();
    QVERIFY(!client->login(QStringLiteral("127.0.0.1"), port, user, password, 0));
    QCOMPARE(client->getLastErrorString(), text);
    QVERIFY(!ClientSession::isLoggedIn());
    // A failed login must leave neither a session nor devices in the cache, where a page could
    // still find them.
    QVERIFY(SessionDevices::getCurUserDevices().empty());
}

// Sends the same device as added, changed and deleted, and looks into the cache after each notice.
// The notices arrive through the event loop, so each lookup has to wait for the signal first.
void tst_DaxClient::cachesFollowNotices()
{
    QVERIFY(signIn());
    QSignalSpy devices(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged);
    QSignalSpy orgas(SessionDevices::notices(), &SessionDeviceNotices::signalOrgaInfoChanged);

    TelvarDeviceChangeNotifyMessage added;
    added.set_operator_type(TelvarOperatorAdd);
    added.device.set_id(5000);
    added.device.set_device_name("Loading bay");
    // The channel travels inside the device's notice and points back to it by device id. There is
    // no notice of its own for it, neither here nor on removal.
    TelvarChannel channel;
    channel.set_id(9000);
    channel.set_device_id(5000);
    channel.set_channel_uid("bay#1");
    added.channels.push_back(channel);
    QCOMPARE(m_fixture->sim().notify(added), 1);
    QVERIFY(devices.wait(2000));
    QCOMPARE(SessionDevices::getDevicesById(5000)->get_device_name(), std::string("Loading bay"));
    QVERIFY(SessionDevices::getChannelByUid(QStringLiteral("bay#1")));

    TelvarDeviceChangeNotifyMessage changed = added;
    // Same id, other name: the cached record has to be replaced, not joined by a second one.
    changed.set_operator_type(TelvarOperatorModify);
    changed.device.set_device_name("Loading bay 2");
    m_fixture->sim().notify(changed);
    QVERIFY(devices.wait(2000));
    QCOMPARE(SessionDevices::getDevicesById(5000)->get_device_name(), std::string("Loading bay 2"));

    // Copied from the first notice, so it still says "Loading bay" while the cache says "Loading
    // bay 2". The record has to go all the same, and its channel with it.
    TelvarDeviceChangeNotifyMessage removed = added;
    removed.set_operator_type(TelvarOperatorDelete);
    m_fixture->sim().notify(removed);
    QVERIFY(devices.wait(2000));
    QVERIFY(!SessionDevices::getDevicesById(5000));
    QVERIFY(!SessionDevices::getChannelByUid(QStringLiteral("bay#1")));
    // One signal for each of the three notices; a duplicate would show here. The operation is the
    // signal's second argument.
    QCOMPARE(devices.count(), 3);
    QCOMPARE(devices.at(2).at(1).value<TelvarOperatorType>(), TelvarOperatorDelete);

    TelvarOrgaChangeNotifyMessage orga;
    orga.set_operator_type(TelvarOperatorAdd);
    orga.group.set_id(700);
    // A new organisation below the one with id 1; the cache must find it by its own id once the
    // signal has come.
    orga.group.set_parent_id(1);
    orga.group.set_group_code("001900");
    m_fixture->sim().notify(orga);
    QVERIFY(orgas.wait(2000));
    QVERIFY(SessionDevices::getOrgaInfoById(700));
}

// Pushes one notice of each kind and checks the arguments of the signal it turns into. The lost
// connection comes last because it ends the session that the other notices need.
void tst_DaxClient::noticesBecomeSignals()
{
    QVERIFY(signIn());
    DaxClient *client = DaxClient::instance();
    QSignalSpy logout(client, &DaxClient::signalLogoutNotifyReceived);
    QSignalSpy alarms(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived);
    QSignalSpy operate(client, &DaxClient::signalUserOperateNotifyMessage);
    QSignalSpy quit(client, &DaxClient::signalLogoutNotifyAfterCMUQuit);

    TelvarLogoutNotifyMessage notice;
    notice.set_reason(-6204);
    m_fixture->sim().notify(notice);
    QVERIFY(logout.wait(2000));
    // The server's reason is passed on unchanged. The notice alone does not cut the session off:
    // the alarm and the operation below still have to arrive on it.
    QCOMPARE(logout.at(0).at(0).toInt(), -6204);

    TelvarAlarmNotifyMessage alarm;
    alarm.alarm.set_id(77);
    alarm.alarm.set_alarm_type_code(201);
    // The same alarm twice, beside the single one. The signal carries both forms, the single alarm
    // first and then the list, and the list keeps its two entries although they are equal.
    alarm.alarms = {alarm.alarm, alarm.alarm};
    m_fixture->sim().notify(alarm);
    QVERIFY(alarms.wait(2000));
    QCOMPARE(alarms.at(0).at(0).value<TelvarAlarmMessage>().get_id(), 77);
    QCOMPARE(alarms.at(0).at(1).value<QList<TelvarAlarmMessage>>().size(), 2);

    TelvarUserOperateNotifyMessage push;
    push.set_operation_type(1);
    push.set_channel_ids({3, 4});
    m_fixture->sim().notify(push);
    QVERIFY(operate.wait(2000));
    QCOMPARE(operate.at(0).at(0).value<ST_MSGOperationInfo>().get_channel_ids().size(), size_t(2));

    // The server goes away without a notice.
    m_fixture->sim().dropAllConnections();
    QVERIFY(quit.wait(2000));
    // The client has to notice the loss by itself and give up its session.
    QVERIFY(!ClientSession::isLoggedIn());
}

// Follows the guard's password through checks and changes. The steps build on each other: one
// request object is reused with a field or two altered, and the password changed midway is the
// valid one from there on.
void tst_DaxClient::passwordsAreCheckedByTheServer()
{
    QVERIFY(signIn(QStringLiteral("guard")));
    DaxClient *client = DaxClient::instance();
    const QString password = m_fixture->password(QStringLiteral("guard"));
    QVERIFY(client->verifyCurUserPassword(password));
    QVERIFY(!client->verifyCurUserPassword(QStringLiteral("guess")));
    // Asked again, it is the administrator's password that counts.
    TelvarPasswordAgainAuthRequestMessage again;
    TelvarPasswordAgainAuthResponseMessage againAnswer;
    again.setValue(m_fixture->password(QStringLiteral("admin")).toStdString());
    QVERIFY(DAXClientOemManager::instance()->testPasswordAgainAuth(again, againAnswer));
    // The guard's own password, accepted a few lines above, is refused here, which shows that the
    // two checks ask about different accounts.
    again.setValue(password.toStdString());
    QVERIFY(!DAXClientOemManager::instance()->testPasswordAgainAuth(again, againAnswer));
    QCOMPARE(DAXClientOemManager::instance()->getLastErrorCode(), int(TelvarError::WrongUserOrPassword));

    TelvarModifyUserPasswordRequestMessage change;
    change.set_user_id(ClientSession::getCurUserId());
    change.setPwd("N3w-passw0rd!");
    // First with a wrong old password: the request must fail, and the next attempt succeeds with
    // nothing but this field corrected.
    change.setOldPwd("guess");
    TelvarModifyUserPasswordResponseMessage answer;
    QVERIFY(!CuDAXClientUserManager::instance()->ModifyUserPassword(change, answer));
    QCOMPARE(CuDAXClientUserManager::instance()->getLastErrorCode(), int(TelvarError::WrongUserOrPassword));
    change.setOldPwd(password.toStdString());
    QVERIFY(CuDAXClientUserManager::instance()->ModifyUserPassword(change, answer));
    QVERIFY(client->verifyCurUserPassword(QStringLiteral("N3w-passw0rd!")));

    // Another user's password is not the guard's to change.
    change.set_user_id(1);
    QVERIFY(!CuDAXClientUserManager::instance()->ModifyUserPassword(change, answer));
    // The old password in the request is not that of user 1 either, yet the code is NoRight: the
    // missing right is what gets reported.
    QCOMPARE(CuDAXClientUserManager::instance()->getLastErrorCode(), int(TelvarError::NoRight));

    // An administrator may, without the old one; the guard's session is told to end.
    const int admin = m_fixture->login();
    // Listens before the request is sent, because the notice to the guard is a consequence of it.
    QSignalSpy logout(client, &DaxClient::signalLogoutNotifyReceived);
    // Still the guard's id, since the client's session has not changed; the administrator's handle
    // is used for sending only.
    change.set_user_id(ClientSession::getCurUserId());
    change.setOldPwd(std::string());
    change.setPwd("Ch0sen-by-admin");
    TelvarModifyUserPasswordResponseMessage adminAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, change, adminAnswer), 0);
    QVERIFY(logout.wait(2000));
    QCOMPARE(logout.at(0).at(0).toInt(), -6201);
}

// Reads the guard's menu, saves it in reverse order and reads it again, then checks a role and a
// server parameter that the guard may or may not read.
void tst_DaxClient::menuPrivilegesAndTheirOrder()
{
    QVERIFY(signIn(QStringLiteral("guard")));
    DaxClient *client = DaxClient::instance();
    CuDAXClientUserManager *users = CuDAXClientUserManager::instance();
    QVERIFY(users->isHaveMenuPrivilege(1));
    QVERIFY(!users->isHaveMenuPrivilege(10)); // user management is for administrators
    std::vector<TelvarMenuPrivilege> menus;
    QVERIFY(!client->getCurUserMenuPrivilege(menus, 1)); // another user's
    QVERIFY(client->getCurUserMenuPrivilege(menus));

    std::vector<TelvarUserMenuPrivilege> order;
    for (const TelvarMenuPrivilege &m : menus) {
        TelvarUserMenuPrivilege u;
        u.set_menu_privilege_id(m.get_menu_privilege_id());
        // Subtracting from 1000 turns the order round and keeps distinct values distinct: 10 and
        // 20 become 990 and 980.
        u.set_menu_privilege_order(1000 - m.get_menu_privilege_order());
        // Page 2 is saved as type 2 and the others as they were. The list read back must be as
        // long as before, so a changed type may not make a page disappear.
        u.set_menu_privilege_type(m.get_menu_privilege_id() == 2 ? 2 : m.get_menu_privilege_type());
        u.set_user_id(ClientSession::getCurUserId());
        order.push_back(u);
    }
    TelvarSetUserMenuOrderRequestMessage request;
    request.setUserMenuList(order);
    TelvarSetUserMenuOrderResponseMessage response;
    QVERIFY(users->SetUserMenuOrder(request, response));
    std::vector<TelvarMenuPrivilege> again;
    QVERIFY(client->getCurUserMenuPrivilege(again));
    QCOMPARE(again.size(), menus.size());
    for (const TelvarMenuPrivilege &m : again) {
        // Matched by page id, not by position, since the new order may also change the sequence in
        // which the pages are returned.
        const auto it = std::find_if(menus.begin(), menus.end(), [&](const TelvarMenuPrivilege &o) {
            return o.get_menu_privilege_id() == m.get_menu_privilege_id();
        });
        QCOMPARE(m.get_menu_privilege_order(), 1000 - it->get_menu_privilege_order());
    }

    TelvarGetRoleResponseMessage roles;
    TelvarUser me;
    ClientSession::getCurUserInfo(me);
    QVERIFY(users->getRoleNameInfo(me.get_role_id(), roles));
    QCOMPARE(roles.getRole().front().get_role_name(), std::string("TK_Guard"));
    QVERIFY(!users->getRoleNameInfo(1, roles)); // the administrators' role is not the guard's to read

    TelvarGetServerParamRequestMessage params;
    params.setUID(ClientSession::getLoginServerUid());
    TelvarGetServerParamResponseMessage values;
    QVERIFY(DAXClientServerManager::instance()->getServerParam(params, values));
    // Parameters come as text, numbers included. A missing name makes at() throw instead of adding
    // an empty entry.
    QCOMPARE(values.get_params().at("PasswordLength"), std::string("8"));
}

void tst_DaxClient::menuOrderSavesAreCheckedByTheServer_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::newRow("own page, chosen") << QStringLiteral("auditor") << 6 << 1 << 0;
    QTest::newRow("own page, no card") << QStringLiteral("auditor") << 11 << 3 << 0;
    QTest::newRow("page outside the role's list") << QStringLiteral("auditor") << 1 << 1 << int(TelvarError::NoRight);
    QTest::newRow("administrators' page") << QStringLiteral("guard") << 10 << 1 << int(TelvarError::NoRight);
    // The guard does hold page 1, as the test above shows, so the type 7 is the only thing wrong
    // with this entry.
    QTest::newRow("unknown type") << QStringLiteral("guard") << 1 << 7 << int(TelvarError::InvalidParam);
}

void tst_DaxClient::menuOrderSavesAreCheckedByTheServer()
{
    QFETCH(QString, user);
    QFETCH(int, pageId);
    QFETCH(int, type);
    QFETCH(int, code);
    QVERIFY(signIn(user));
    std::vector<TelvarMenuPrivilege> menus;
    QVERIFY(DaxClient::instance()->getCurUserMenuPrivilege(menus));
    // The auditor's role lists its pages: nothing else is offered.
    if (user == QLatin1String("auditor")) {
        // These are the pages left out of the auditor's list; page 1 is the one that the "page
        // outside the role's list" row then tries to save.
        for (const TelvarMenuPrivilege &m : menus)
            QVERIFY(m.get_menu_privilege_id() != 1 && m.get_menu_privilege_id() != 3);
    }
    TelvarUserMenuPrivilege entry;
    entry.set_menu_privilege_id(pageId);
    entry.set_menu_privilege_order(1);
    entry.set_menu_privilege_type(type);
    entry.set_user_id(ClientSession::getCurUserId());
    TelvarSetUserMenuOrderRequestMessage request;
    request.setUserMenuList({entry});
    TelvarSetUserMenuOrderResponseMessage response;
    // The returned value is not looked at: success leaves the last error code at 0, so one
    // comparison serves the accepted and the refused rows.
    CuDAXClientUserManager::instance()->SetUserMenuOrder(request, response);
    QCOMPARE(CuDAXClientUserManager::instance()->getLastErrorCode(), code);
}

// Writes two entries, the second of which ends the session, and then reads them from the server's
// table, which needs no signed-in client.
void tst_DaxClient::operationLogAndLogout()
{
    QVERIFY(signIn(QStringLiteral("operator")));
    CuDAXClientLogManager *log = CuDAXClientLogManager::instance();
    QVERIFY(log->addLog(1, QStringLiteral("10.0.0.8"), QStringLiteral("TK_Login")));
    // Set up between the two entries, so that only the one of type 2 can be what sets it off.
    QSignalSpy finished(log, &CuDAXClientLogManager::loginoutfinished);
    QVERIFY(log->addLog(2, QString(), QString()));
    QVERIFY(finished.wait(2000));
    QVERIFY(!ClientSession::isLoggedIn());

    std::vector<TelvarOperationLog> entries;
    m_fixture->sim().runTables([&](SimTables &store) {
        entries = store.table<TelvarOperationLog>(QStringLiteral("operation_log")).all();
    });
    // Exactly the two added here: signing in has written none of its own.
    QCOMPARE(int(entries.size()), 2);
    QCOMPARE(entries[0].get_user_name(), std::string("operator"));
    // The address the client stated is mere content; the peer address checked below is taken from
    // the connection, so the two differ.
    QCOMPARE(entries[0].get_content(), std::string("10.0.0.8"));
    QCOMPARE(entries[0].get_module(), std::string("TK_Login"));
    QCOMPARE(entries[0].get_peer_address(), std::string("127.0.0.1")); // as the server saw it
    QCOMPARE(entries[1].get_log_type(), 2);
}

void tst_DaxClient::demoModePushesAlarms()
{
    // A second simulator beside the one from init(), because the interval has to be set before the
    // start. The client signs in to this one.
    SimFixture demo(QStringLiteral("demo"));
    demo.setDemoEventIntervalMs(50);
    QVERIFY2(demo.start(), qPrintable(demo.error()));
    QVERIFY(demo.signIn());
    QSignalSpy alarms(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived);
    // The alarms repeat every 50 ms, so it does no harm that the spy starts after the sign-in: the
    // next one will do.
    QVERIFY(alarms.wait(3000));
    const TelvarAlarmMessage alarm = alarms.at(0).at(0).value<TelvarAlarmMessage>();
    QVERIFY(AlarmTypes::alamMessageIsValid(alarm));
    // Checked before the lines below use the channel and the alarm type through their pointers;
    // both lookups give null for something unknown.
    QVERIFY(SessionDevices::getChannelById(alarm.get_channel_id()));
    // Channel alarms, and the analysis servers' comparison, temperature and mask alarms.
    const int flag = AlarmTypes::getAlarmTypeByCode(alarm.get_alarm_type_code())->get_type_flag();
    QVERIFY2(flag == 3 || flag == 4 || flag == 5 || flag == 7, qPrintable(QString::number(flag)));
    QCOMPARE(alarm.get_uid(), SessionDevices::getChannelById(alarm.get_channel_id())->get_channel_uid());
}

// Device trees offer, for live view (privilege type 1) and playback (2),
// only the channels the signed-in user holds that privilege on; type 0
// offers every channel given.
void tst_DaxClient::treesOfferWhatTheUserMayUse_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("privilegeType");
    QTest::addColumn<QString>("offered"); // "all", "none" or "one"
    QTest::newRow("administrator, live view") << "admin" << 1 << "all";
    QTest::newRow("administrator, playback") << "admin" << 2 << "all";
    QTest::newRow("operator of the seeds, live view") << "operator" << 1 << "all";
    QTest::newRow("auditor, live view") << "auditor" << 1 << "none";
    QTest::newRow("auditor, playback") << "auditor" << 2 << "none";
    // The same user as in the two rows above, who is offered nothing there: this shows that the
    // channels are held, and that only the privilege filter hides them.
    QTest::newRow("auditor, no privilege asked") << "auditor" << 0 << "all";
    QTest::newRow("one channel for live, live view") << "liveone" << 1 << "one";
    QTest::newRow("one channel for live, playback") << "liveone" << 2 << "none";
}

// Compares the channels that the tree offers with those the session holds. The "liveone" rows
// first create their user, with a live view privilege on a single channel.
void tst_DaxClient::treesOfferWhatTheUserMayUse()
{
    QFETCH(QString, user);
    QFETCH(int, privilegeType);
    QFETCH(QString, offered);
    // The one channel: the first stored (users of the root organisation see it).
    int granted = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        for (const TelvarChannel &c : store.table<TelvarChannel>(simcollection::kChannel).all()) {
            // Channels whose device is not in the device table are passed over, since they would
            // have no place in a device tree.
            if (store.table<TelvarDevice>(simcollection::kDevice).find(c.get_device_id())) {
                granted = c.get_id();
                break;
            }
        }
    });
    // Zero means that no channel was found, and the privilege granted below would then point at
    // nothing.
    QVERIFY(granted > 0);
    const QString password = QStringLiteral("Harbour#2024x");
    if (user == QLatin1String("liveone")) {
        // The user has to be added by an administrator before the client can sign in as that user,
        // hence this separate session.
        const int admin = m_fixture->login(QStringLiteral("admin"));
        QVERIFY(admin >= 1);
        TelvarUser u;
        u.user_name = "liveone";
        u.user_pwd = password.toStdString();
        u.role_id = 2;
        u.group_id = 1;
        TelvarUserMenuPrivilege live;
        live.menu_privilege_id = FunctionLiveView;
        live.menu_privilege_order = 1;
        live.menu_privilege_type = 1;
        TelvarAddUserRequestMessage add;
        add.setUser(u);
        add.set_user_menus({live});
        // Privilege 1, live view, on this channel alone. That is why the playback row of the same
        // user, which asks for 2, expects an empty tree.
        add.addChannelPrivilegeID(granted, {1});
        TelvarAddUserResponseMessage added;
        QCOMPARE(DAX_SendReqAndRecvResp(admin, add, added), 0);
    }
    // Users from the seeds are signed in without a stated password, which leaves it to the fixture
    // to supply theirs.
    QVERIFY(m_fixture->signIn(user, user == QLatin1String("liveone") ? password : QString()));
    const auto channels = SessionDevices::getCurUserChannels();
    // The measure for "all" is what this session holds, not the whole table. The channels come
    // grouped, so the groups are merged into one set of ids.
    std::set<int> given;
    for (const auto &entry : channels) {
        for (const TelvarChannel &c : entry.second)
            given.insert(c.get_id());
    }
    // With nothing given, an empty tree would pass as "all" and as "none" alike.
    QVERIFY(!given.empty());
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, SessionDevices::getCurUserDevices(), channels, privilegeType, false,
                                          0);
    std::set<int> shown;
    for (const NODE &n : nodes) {
        // The list also holds nodes that are not channels. Their ids come from other tables and
        // may equal a channel's, so they must not get into the set.
        if (n.type == NodeTypeCamera || n.type == NodeTypeChannel)
            shown.insert(n.id);
    }
    if (offered == QLatin1String("all"))
        QCOMPARE(shown, given);
    else if (offered == QLatin1String("one"))
        QCOMPARE(shown, std::set<int>{granted});
    else
        QVERIFY(shown.empty());
}

// Runs without a GUI: the trees are checked as plain node lists, and a QCoreApplication provides
// the event loop that the signal spies wait in.
QTEST_GUILESS_MAIN(tst_DaxClient)
#include "tst_daxclient.moc"

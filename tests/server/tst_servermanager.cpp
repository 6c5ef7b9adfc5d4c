// The server manager's server operations against the simulator: changes and
// their checks, deletions and their refusals, load figures, paged lists,
// rights.

#include "clientlib/core/clientsession.h"
#include "clientlib/server/daxclientservermanager.h"
#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/servermessages.h"
#include "message/servererrors.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/server.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

using Pairs = std::vector<std::pair<std::string, std::string>>;
// The alias is needed here: the commas of the written-out type would split it into several macro
// arguments. The declaration lets the lists be used as data columns.
Q_DECLARE_METATYPE(Pairs)

class tst_ServerManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void cleanup();
    void centralServerIsTheLoginServer();
    void parametersReadWhole();
    void fullChangeChecked_data();
    void fullChangeChecked();
    void parameterChangeChecked_data();
    void parameterChangeChecked();
    void deleteRefusals_data();
    void deleteRefusals();
    void payloadFigures();
    void listsPagedAndNumbered();
    void onlineUsersAreTheSessions();
    void serverPageRightNeeded();

private:
    // Most tests take the demo seed and the administrator. The change tests ask for "empty", whose
    // stored values they compare with.
    bool start(const QString &seed = QStringLiteral("demo"), const QString &user = QStringLiteral("admin"));
    void setFigures(const TelvarServerFigures &figures);
    // Rebuilt by start() for each test or data row, so changes and injected faults do not carry
    // over.
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_ServerManager::cleanup()
{
    m_fixture.reset();
}

bool tst_ServerManager::start(const QString &seed, const QString &user)
{
    m_fixture.reset(new SimFixture(seed));
    // No sign-in is tried when the simulator has not come up; the caller's QVERIFY then ends the
    // test.
    if (!m_fixture->start())
        return false;
    return m_fixture->signIn(user);
}

// Overrides the state and load the simulator reports for the server whose uid the figures carry.
// It needs a signed-in session, so start() comes first. A failed comparison leaves only this
// helper, not the calling test.
void tst_ServerManager::setFigures(const TelvarServerFigures &figures)
{
    TelvarSimServerFiguresRequestMessage req;
    req.set_figures(figures);
    TelvarSimServerFiguresResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(DAXClientServerManager::instance()->getCurClientHandle(), req, resp), 0);
}

void tst_ServerManager::centralServerIsTheLoginServer()
{
    QVERIFY(start(QStringLiteral("empty")));
    // Signing in has filled this; the test itself never sets it.
    QCOMPARE(ClientSession::getLoginServerUid(), std::string("central-1"));
    std::vector<TelvarDomain> domains;
    QMap<int, std::vector<TelvarServer>> servers;
    TelvarGetDomainServerRequestMessage req;
    QVERIFY(DAXClientServerManager::instance()->getDomainServer(req, domains, servers));
    // value(1) gives an empty list when the key is missing, and at(0) then throws instead of
    // reading past the end.
    QCOMPARE(servers.value(1).at(0).get_server_type_code(), 2);
}

void tst_ServerManager::parametersReadWhole()
{
    QVERIFY(start());
    TelvarGetServerParamRequestMessage req;
    req.setUID("central-1");
    TelvarGetServerParamResponseMessage resp;
    QVERIFY(DAXClientServerManager::instance()->getServerParam(req, resp));
    QCOMPARE(resp.get_run_state(), 1);
    QCOMPARE(resp.get_server_name(), std::string("Central Server"));
    // fromString() gives an invalid time for empty text or any other layout, so this checks the
    // format as well as the presence.
    QVERIFY(QDateTime::fromString(QString::fromStdString(resp.get_startup_time()), "yyyy-MM-dd hh:mm:ss").isValid());
    Pairs pairs;
    resp.getParamPairList(pairs);
    QStringList keys;
    for (const auto &p : pairs)
        keys << QString::fromStdString(p.first);
    // The keys are compared letter for letter, so their odd spellings belong to the protocol and
    // must stay. Only presence is checked; further keys do no harm, and a missing one is named in
    // the failure.
    for (const char *key : {"LogLevel", "SSLPORT", "SyncTimeSwitch", "SSLSwitch", "TemperatureUnit",
                            "ActvieRegSslSwitch", "LogReserve", "DataReserve", "OverTempSnapReserve",
                            "OtherTempSnapReserve", "SavePicMode", "SnapPath", "FaceRecognitionSwitch",
                            "MaskRecognitionSwitch", "NoMaskAlarmSwitch", "RegisterNoticyInterval", "FaceAlgoMode",
                            "FaceQulity", "FaceConfi", "FaceHeight", "FaceWidth"})
        QVERIFY2(keys.contains(QLatin1String(key)), key);
    // The offline server of the demo's second domain.
    req.setUID("mdu-branch");
    // The response object is used again. It still holds run state 1 from the first read, so the 0
    // below must come from this answer.
    QVERIFY(DAXClientServerManager::instance()->getServerParam(req, resp));
    QCOMPARE(resp.get_run_state(), 0);
}

// The rows fill this as an aggregate, in the order of the fields, and leave off what they do not
// need. FullChange{"x", "", 0, "a-b"} sets name, address, port and uuid. Moving a field would
// shift the values of every longer row.
struct FullChange
{
    // An acceptable name by default, so that the row without any values is a valid change.
    std::string name = "Central";
    std::string remoteIp;
    int remotePort = 0;
    std::string uuid;
    int devPort = 0;
    Pairs params;
};
Q_DECLARE_METATYPE(FullChange)

void tst_ServerManager::fullChangeChecked_data()
{
    QTest::addColumn<FullChange>("change");
    QTest::addColumn<int>("code");
    // Empty address and uuid and zero ports are allowed and count as not set.
    QTest::newRow("plain") << FullChange{} << 0;
    QTest::newRow("all fields") << FullChange{"Hub", "10.0.0.8", 8000, "abc123", 7660, {{"LogLevel", "CMU:7,DB:7"}}} << 0;
    QTest::newRow("empty name") << FullChange{""} << int(TelvarError::InvalidParam);
    QTest::newRow("name with blank") << FullChange{"a b"} << int(TelvarError::InvalidParam);
    QTest::newRow("name of 21") << FullChange{std::string(21, 'n')} << int(TelvarError::InvalidParam);
    // Has the shape of an address, but 300 is above 255, the most one part can hold. The next row
    // shows that host names are not taken either.
    QTest::newRow("bad address") << FullChange{"x", "10.0.0.300"} << int(TelvarError::InvalidParam);
    QTest::newRow("host name") << FullChange{"x", "example"} << int(TelvarError::InvalidParam);
    // Above 65535, the highest port there is. The address beside it is good, so the port decides.
    QTest::newRow("port too large") << FullChange{"x", "10.0.0.1", 70000} << int(TelvarError::InvalidParam);
    QTest::newRow("uuid with dash") << FullChange{"x", "", 0, "a-b"} << int(TelvarError::InvalidParam);
    // The level after the colon has to be a number, as in the accepted "CMU:7,DB:7" above.
    QTest::newRow("bad log level") << FullChange{"x", "", 0, "", 0, {{"LogLevel", "CMU:x"}}} << int(TelvarError::InvalidParam);
    QTest::newRow("empty log level") << FullChange{"x", "", 0, "", 0, {{"LogLevel", ""}}} << int(TelvarError::InvalidParam);
    // The same key and value are accepted by the parameter change below. The full change takes
    // LogLevel but not this switch.
    QTest::newRow("page-two key") << FullChange{"x", "", 0, "", 0, {{"SSLSwitch", "1"}}} << int(TelvarError::InvalidParam);
}

void tst_ServerManager::fullChangeChecked()
{
    QFETCH(FullChange, change);
    QFETCH(int, code);
    QVERIFY(start(QStringLiteral("empty")));
    TelvarModifyServerParamRequestMessage req;
    req.setUID("central-1");
    req.setName(change.name);
    req.setRemoteIP(change.remoteIp);
    req.remote_port = change.remotePort;
    req.setP2PUUID(change.uuid);
    req.dev_register_port = change.devPort;
    for (const auto &p : change.params)
        req.addServerParam(p.first, p.second);
    req.modify_type = ServerModifyFull;
    TelvarModifyServerParamResponseMessage resp;
    // The return value is not checked, because refused rows are expected too; the error code tells
    // the rows apart.
    DAXClientServerManager::instance()->modifyServParam(req, resp);
    QCOMPARE(DAXClientServerManager::instance()->getLastErrorCode(), code);

    // Read back with a request of its own, so the checks see what the server stored and not what
    // was sent.
    TelvarGetServerParamRequestMessage read;
    read.setUID("central-1");
    TelvarGetServerParamResponseMessage now;
    QVERIFY(DAXClientServerManager::instance()->getServerParam(read, now));
    if (code == 0) {
        QCOMPARE(now.get_server_name(), change.name);
        QCOMPARE(now.get_remote_ip(), change.remoteIp);
        QCOMPARE(now.get_p2p_uuid(), change.uuid);
        // at() throws when the key is missing, so a dropped parameter cannot pass as an empty one.
        for (const auto &p : change.params)
            QCOMPARE(now.params.at(p.first), p.second);
    } else {
        // A refused change changes nothing.
        QCOMPARE(now.get_server_name(), std::string("Central Server"));
        // The seed's value. In the "bad log level" row the name "x" is fine and only the parameter
        // is wrong, yet the name must not change either: a request is taken whole or not at all.
        QCOMPARE(now.params.at("LogLevel"), std::string("CMU:3,DB:3,NET:3"));
    }
}

void tst_ServerManager::parameterChangeChecked_data()
{
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<int>("code");
    // Several keys go in one request. SyncTimeSwitch takes 2 here, while FaceRecognitionSwitch
    // refuses 3 below.
    QTest::newRow("base group") << Pairs{{"ActvieRegSslSwitch", "0"}, {"SSLSwitch", "1"}, {"SyncTimeSwitch", "2"},
                                         {"TemperatureUnit", "1"}} << 0;
    // With the two rows after it this marks the limits: 3285 is the largest accepted value, and 0
    // and 3286 are both refused.
    QTest::newRow("retention 3285") << Pairs{{"DataReserve", "3285"}} << 0;
    QTest::newRow("retention 0") << Pairs{{"DataReserve", "0"}} << int(TelvarError::InvalidParam);
    QTest::newRow("retention 3286") << Pairs{{"DataReserve", "3286"}} << int(TelvarError::InvalidParam);
    // Snapshots may not be kept longer than the data: 3 days are 3 * 24 = 72 hours, so 72 just
    // fits and 73 does not. Both values come from the same request.
    QTest::newRow("72 h of 3 days") << Pairs{{"DataReserve", "3"}, {"OtherTempSnapReserve", "72"}} << 0;
    QTest::newRow("73 h of 3 days") << Pairs{{"DataReserve", "3"}, {"OtherTempSnapReserve", "73"}}
                                   << int(TelvarError::InvalidParam);
    // -99999 stands for hours that are not set. It is accepted and stored as it is, without being
    // measured against the days.
    QTest::newRow("unset hours") << Pairs{{"DataReserve", "3"}, {"OverTempSnapReserve", "-99999"}} << 0;
    // The stored 30 days hold when the request names none.
    QTest::newRow("hours of stored days") << Pairs{{"OverTempSnapReserve", "721"}} << int(TelvarError::InvalidParam);
    // The server keeps the path as plain text; it must come back unchanged.
    QTest::newRow("snap path is text") << Pairs{{"SnapPath", "../../etc"}} << 0;
    QTest::newRow("switch value") << Pairs{{"FaceRecognitionSwitch", "3"}} << int(TelvarError::InvalidParam);
    // The width sits exactly on its upper limit; 1921 is refused below.
    QTest::newRow("quality") << Pairs{{"FaceQulity", "0.7"}, {"FaceWidth", "1920"}} << 0;
    QTest::newRow("quality above 1") << Pairs{{"FaceQulity", "1.5"}} << int(TelvarError::InvalidParam);
    QTest::newRow("width above 1920") << Pairs{{"FaceWidth", "1921"}} << int(TelvarError::InvalidParam);
    // Keys outside the known set are refused, not stored along with the rest.
    QTest::newRow("unknown key") << Pairs{{"Shell", "rm"}} << int(TelvarError::InvalidParam);
}

void tst_ServerManager::parameterChangeChecked()
{
    QFETCH(Pairs, pairs);
    QFETCH(int, code);
    QVERIFY(start(QStringLiteral("empty")));
    TelvarModifyServerParamRequestMessage req;
    req.setUID("central-1");
    // A parameter change leaves the fixed fields alone, whatever it carries.
    req.setName("ignored");
    for (const auto &p : pairs)
        req.addServerParam(p.first, p.second);
    req.modify_type = ServerModifyParams;
    TelvarModifyServerParamResponseMessage resp;
    DAXClientServerManager::instance()->modifyServParam(req, resp);
    // Checked before the next request, since the manager keeps only the last code.
    QCOMPARE(DAXClientServerManager::instance()->getLastErrorCode(), code);
    TelvarGetServerParamRequestMessage read;
    read.setUID("central-1");
    TelvarGetServerParamResponseMessage now;
    QVERIFY(DAXClientServerManager::instance()->getServerParam(read, now));
    // Holds for accepted and refused rows alike: "ignored" is never stored in this mode.
    QCOMPARE(now.get_server_name(), std::string("Central Server"));
    if (code == 0) {
        for (const auto &p : pairs)
            QCOMPARE(now.params.at(p.first), p.second);
    }
}

void tst_ServerManager::deleteRefusals_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<int>("code");
    // This server is running as well, but being the login server is reported first.
    QTest::newRow("login server") << "central-1" << int(TelvarError::ServerIsLoginServer);
    QTest::newRow("online") << "cu-1" << int(TelvarError::ServerOnline);
    QTest::newRow("offline, unused") << "mdu-branch" << 0;
    // Needs the server to be offline, which the test arranges; otherwise its online state could
    // hide the use.
    QTest::newRow("offline, used") << "iau-1" << int(TelvarError::ServerInUse);
}

void tst_ServerManager::deleteRefusals()
{
    QFETCH(QString, uid);
    QFETCH(int, code);
    QVERIFY(start());
    // Done before the list is read and the deletion sent, so both already see the server as
    // offline.
    if (uid == QLatin1String("iau-1")) {
        // Offline by its own state, still named by the demo's analysed devices.
        TelvarServerFigures f;
        f.set_server_uid("iau-1");
        f.set_run_state(0);
        setFigures(f);
    }
    std::vector<TelvarDomain> domains;
    QMap<int, std::vector<TelvarServer>> servers;
    TelvarGetDomainServerRequestMessage list;
    QVERIFY(DAXClientServerManager::instance()->getDomainServer(list, domains, servers));
    TelvarServer target;
    // The map groups the servers into lists, so the wanted uid is looked for in each of them.
    for (const auto &v : servers) {
        for (const TelvarServer &s : v) {
            if (QString::fromStdString(s.get_server_uid()) == uid)
                target = s;
        }
    }
    // Fails when no server has the uid: target would then still be the default object, and the
    // deletion would prove nothing.
    QVERIFY(target.get_id() > 0);
    ST_TelvarServerDel entry;
    // A deletion names the server by id and uid together, and both come from the list just read.
    entry.server_id = target.get_id();
    entry.server_uid = target.get_server_uid();
    TelvarDeleteServerRequestMessage req;
    req.setList({entry});
    TelvarDeleteServerResponseMessage resp;
    DAXClientServerManager::instance()->deleteServer(req, resp);
    QCOMPARE(DAXClientServerManager::instance()->getLastErrorCode(), code);
    // Fills the same containers again. The old entries must be gone from them, or a deleted server
    // would still seem present.
    QVERIFY(DAXClientServerManager::instance()->getDomainServer(list, domains, servers));
    bool present = false;
    for (const auto &v : servers) {
        for (const TelvarServer &s : v)
            present = present || s.get_id() == target.get_id();
    }
    // The server is gone exactly when the deletion gave 0, as for "mdu-branch"; after any refusal
    // it is still listed.
    QCOMPARE(present, code != 0);

    // An id that does not match its uid removes nothing.
    entry.server_uid = "central-1";
    req.setList({entry});
    QVERIFY(!DAXClientServerManager::instance()->deleteServer(req, resp));
}

void tst_ServerManager::payloadFigures()
{
    QVERIFY(start());
    TelvarGetServerPayloadRequestMessage req;
    req.setUID("central-1");
    TelvarGetServerPayloadResponseMessage resp;
    QVERIFY(DAXClientServerManager::instance()->getServPayload(req, resp));
    // The host's own figures, with this process's share inside them.
    QVERIFY(resp.get_memory().get_total_mb() > 0);
    // These are live values of the machine running the test, so only their signs and their order
    // can be checked, not exact numbers.
    QVERIFY(resp.get_memory().get_server_mb() > 0);
    QVERIFY(resp.get_memory().get_server_mb() <= resp.get_memory().get_used_mb());
    QVERIFY(resp.get_cpu().get_server_percent() <= resp.get_cpu().get_total_percent());

    // For a server other than the login server the figures are set by hand, which allows exact
    // comparisons. They nest like real ones: 1000 of the server within 3000 used within 8000 in
    // total.
    TelvarServerFigures f;
    f.set_server_uid("iau-2");
    f.set_mem_total(8000);
    f.set_mem_used(3000);
    f.set_mem_server(1000);
    f.set_run_env(3);
    setFigures(f);
    req.setUID("iau-2");
    QVERIFY(DAXClientServerManager::instance()->getServPayload(req, resp));
    QCOMPARE(resp.get_memory().get_total_mb(), 8000);
    QCOMPARE(resp.get_memory().get_server_mb(), 1000);
    QCOMPARE(resp.get_run_env(), 3);

    // The demo's offline server. There is nobody to ask for its load, so the call fails with a
    // connection error and not with empty figures.
    req.setUID("mdu-branch");
    QVERIFY(!DAXClientServerManager::instance()->getServPayload(req, resp));
    QCOMPARE(DAXClientServerManager::instance()->getLastErrorCode(), int(TelvarError::ConnectFailed));
}

void tst_ServerManager::listsPagedAndNumbered()
{
    QVERIFY(start());
    TelvarServerFigures f;
    f.set_server_uid("mdu-1");
    // Gives ch-0 to ch-24, so a uid tells the position in the full list.
    for (int i = 0; i < 25; ++i) {
        TelvarRelay r;
        r.set_channel_uid(QStringLiteral("ch-%1").arg(i).toStdString());
        f.relays.push_back(r);
    }
    setFigures(f);
    TelvarGetMDURelayInfoRequestMessage req;
    req.setUID("mdu-1");
    // Pages count from 1. Page 3 of 10 skips (3 - 1) * 10 = 20 entries and holds the remaining
    // five, starting with ch-20.
    req.page_no = 3;
    req.page_size = 10;
    std::vector<TelvarRelay> relays;
    DAXClientServerManager *m = DAXClientServerManager::instance();
    QVERIFY(m->getMduRelayInfo(req, relays));
    QCOMPARE(int(relays.size()), 5);
    QCOMPARE(relays.front().get_channel_uid(), std::string("ch-20"));
    // The manager keeps the numbers of the last list it fetched, so they are read before the next
    // list call. 25 entries in pages of 10 make 3 pages.
    QCOMPARE(m->getCurPageNum(), 3);
    QCOMPARE(m->getPageCount(), 3);
    QCOMPARE(m->getTotalCount(), 25);

    // The demo's analysed channels, counted from the stores.
    TelvarGetIAUSnapInfoRequestMessage snaps;
    snaps.setUID("iau-1");
    TelvarGetIAUSnapInfoResponseMessage snapResp;
    QVERIFY(m->getSnapInfo(snaps, snapResp));
    // The request names no page, and the total has to agree with the number of entries returned.
    QCOMPARE(m->getTotalCount(), int(snapResp.getSnapList().size()));

    // Makes the relay request that worked above fail now. relays still holds five entries from
    // that call, and the total is that of the snapshot list.
    m_fixture->sim().injectFault({"TelvarGetMDURelayInfoRequestMessage", SimFault::ErrorCode, -1, 1});
    QVERIFY(!m->getMduRelayInfo(req, relays));
    // After a failure the list and the total are cleared, so a caller cannot show old entries as
    // the answer.
    QVERIFY(relays.empty());
    QCOMPARE(m->getTotalCount(), 0);
}

void tst_ServerManager::onlineUsersAreTheSessions()
{
    QVERIFY(start());
    // A second session beside the administrator's; both have to appear in the list.
    QVERIFY(m_fixture->login(QStringLiteral("operator")) > 0);
    TelvarGetCMUOnlineUsersRequestMessage req;
    req.setUID("central-1");
    req.page_no = 1;
    req.page_size = 10;
    std::vector<TelvarOnlineUser> users;
    QVERIFY(DAXClientServerManager::instance()->getOnlineUser(req, users));
    QStringList names;
    for (const TelvarOnlineUser &u : users) {
        names << QString::fromStdString(u.get_user_name());
        // Both sessions come from this machine, hence the loopback address.
        QCOMPARE(u.get_ip(), std::string("127.0.0.1"));
        QVERIFY(u.get_port() > 0);
    }
    // The order of the sessions is not part of what is tested. Comparing the whole sorted list
    // also catches duplicates and strangers.
    names.sort();
    QCOMPARE(names, QStringList({"admin", "operator"}));
}

void tst_ServerManager::serverPageRightNeeded()
{
    // The only test that signs in as another user than the administrator, so the refusals below
    // are about rights.
    QVERIFY(start(QStringLiteral("demo"), QStringLiteral("operator")));
    TelvarBackupDatabaseRequestMessage backup;
    TelvarBackupDatabaseResponseMessage backupResp;
    QVERIFY(!DAXClientServerManager::instance()->backupDataBase(backup, backupResp));
    // The same kind of request succeeds for the administrator, and the code must name the missing
    // right, not a bad parameter.
    QCOMPARE(DAXClientServerManager::instance()->getLastErrorCode(), int(TelvarError::NoRight));
    TelvarModifyServerParamRequestMessage modify;
    modify.setUID("central-1");
    modify.setName("x");
    TelvarModifyServerParamResponseMessage modifyResp;
    QVERIFY(!DAXClientServerManager::instance()->modifyServParam(modify, modifyResp));
    QCOMPARE(DAXClientServerManager::instance()->getLastErrorCode(), int(TelvarError::NoRight));
    TelvarGetCMUOnlineUsersRequestMessage users;
    users.setUID("central-1");
    std::vector<TelvarOnlineUser> list;
    // Reading is refused as well as changing: this account may be listed as online but may not see
    // the list.
    QVERIFY(!DAXClientServerManager::instance()->getOnlineUser(users, list));
}

// Supplies main() and runs the slots in the order of their declaration, with cleanup() after each.
// The moc include has to follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ServerManager)
#include "tst_servermanager.moc"

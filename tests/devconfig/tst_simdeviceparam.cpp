// The simulator's device-parameter store against the real server: the rules
// every command passes, what a write stores, deleting a device, the web
// login account, and the devices' web login stubs.

#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/deviceparam.h"
#include "sim/store/simtable.h"
#include "tests/support/messagelog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QMutex>
#include <QtCore/QStringList>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

#include <set>

namespace {

struct Target
{
    const char *deviceUid;
    const char *channelUid; // empty: the whole device
};

} // namespace

class tst_SimDeviceParam : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void motionRules_data();
    void motionRules();
    void refusedWriteStoresNothing();
    void groupLevelsAndDefaults_data();
    void groupLevelsAndDefaults();
    void networkWrites_data();
    void networkWrites();
    void deletingADeviceDropsItsParameters();
    void renamesArePushedAsDeviceChanges();
    void webAccountOnlyWithTheConfigurationRight();
    void webStubAnswersTheLoginForms_data();
    void webStubAnswersTheLoginForms();

private:
    int handleOf(const QString &user);
    const TelvarDevice *device(const std::string &uid);
    template<class Req>
    void aim(Req &request, const Target &t);
    QByteArray postLogin(const TelvarDevice &d, int port, bool ajax, const QByteArray &user, const QByteArray &pwd);

    std::unique_ptr<SimFixture> m_fixture;
    QHash<QString, int> m_handles;
    std::vector<TelvarDevice> m_devices;
};

void tst_SimDeviceParam::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    KelvaneTest::catchMessages();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    TelvarGetUserChannelRequestMessage request;
    request.set_page_no(1);
    request.set_page_size(1000);
    TelvarGetUserChannelResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), request, response), 0);
    m_devices = response.get_devices();
    QVERIFY(!m_devices.empty());
}

void tst_SimDeviceParam::cleanupTestCase()
{
    m_fixture.reset();
    KelvaneTest::releaseMessages();
}

int tst_SimDeviceParam::handleOf(const QString &user)
{
    if (!m_handles.contains(user))
        m_handles.insert(user, m_fixture->login(user));
    return m_handles.value(user);
}

const TelvarDevice *tst_SimDeviceParam::device(const std::string &uid)
{
    for (const TelvarDevice &d : m_devices) {
        if (d.get_device_uid() == uid)
            return &d;
    }
    return nullptr;
}

template<class Req>
void tst_SimDeviceParam::aim(Req &request, const Target &t)
{
    const TelvarDevice *d = device(t.deviceUid);
    QVERIFY2(d, t.deviceUid);
    request.setCMUID(std::to_string(d->get_cmu_id()));
    request.setChannelUID(t.channelUid);
    request.device_id = d->get_id();
}

struct RuleCase
{
    QString user = QStringLiteral("admin");
    Target target{"ipc-001", "ipc-001#1"};
    bool write = false;
    std::string cmd; // empty: the class's own
    std::string cmu; // empty: the device's own
    int sensitivity = 7;
    int code = 0;
};
Q_DECLARE_METATYPE(RuleCase)

void tst_SimDeviceParam::motionRules_data()
{
    QTest::addColumn<RuleCase>("c");
    QTest::newRow("read") << RuleCase{};
    QTest::newRow("write") << RuleCase{QStringLiteral("admin"), {"ipc-001", "ipc-001#1"}, true, {}, {}, 7, 0};
    QTest::newRow("command of another class") << RuleCase{QStringLiteral("admin"), {"ipc-001", "ipc-001#1"}, false, "get_sensor_param", {}, 7, -10};
    QTest::newRow("no command") << RuleCase{QStringLiteral("admin"), {"ipc-001", "ipc-001#1"}, false, "-", {}, 7, -10};
    QTest::newRow("channel of another device") << RuleCase{QStringLiteral("admin"), {"ipc-001", "ipc-002#1"}, false, {}, {}, 7, -8};
    QTest::newRow("other CMU") << RuleCase{QStringLiteral("admin"), {"ipc-001", "ipc-001#1"}, false, {}, "7", 7, -8};
    QTest::newRow("no channel named") << RuleCase{QStringLiteral("admin"), {"ipc-001", ""}, false, {}, {}, 7, -8};
    QTest::newRow("unknown channel") << RuleCase{QStringLiteral("admin"), {"ipc-001", "ipc-001#9"}, false, {}, {}, 7, -15};
    QTest::newRow("device out of sight") << RuleCase{QStringLiteral("gatekeeper"), {"ipc-007", "ipc-007#1"}, false, {}, {}, 7, -12};
    QTest::newRow("write without the configuration page") << RuleCase{QStringLiteral("operator"), {"ipc-001", "ipc-001#1"}, true, {}, {}, 7, -12};
    QTest::newRow("read without it") << RuleCase{QStringLiteral("operator"), {"ipc-001", "ipc-001#1"}, false, {}, {}, 7, 0};
    QTest::newRow("offline device") << RuleCase{QStringLiteral("admin"), {"lpr-004", "lpr-004#1"}, false, {}, {}, 7, -6010};
    QTest::newRow("group the type lacks") << RuleCase{QStringLiteral("admin"), {"dec-021", "dec-021#1"}, false, {}, {}, 7, -13};
    QTest::newRow("value out of range") << RuleCase{QStringLiteral("admin"), {"ipc-001", "ipc-001#1"}, true, {}, {}, 11, -8};
    QTest::newRow("value below range") << RuleCase{QStringLiteral("admin"), {"ipc-001", "ipc-001#1"}, true, {}, {}, 0, -8};
}

void tst_SimDeviceParam::motionRules()
{
    QFETCH(RuleCase, c);
    const int handle = handleOf(c.user);
    QVERIFY(handle > 0);
    if (c.write) {
        TelvarSetVideoMotionRequestMessage request;
        aim(request, c.target);
        request.setCmd(c.cmd.empty() ? "set_video_motion_param" : (c.cmd == "-" ? "" : c.cmd));
        if (!c.cmu.empty())
            request.setCMUID(c.cmu);
        request.set_enable(true);
        request.set_sensitivity(c.sensitivity);
        request.set_alarmInterval(20);
        request.set_cellNo({1, 2, 3});
        TelvarSetVideoMotionResponseMessage response;
        QCOMPARE(DAX_SendReqAndRecvResp(handle, request, response), c.code);
        if (c.code == 0) {
            TelvarGetVideoMotionRequestMessage read;
            aim(read, c.target);
            read.setCmd("get_video_motion_param");
            TelvarGetVideoMotionResponseMessage stored;
            QCOMPARE(DAX_SendReqAndRecvResp(handle, read, stored), 0);
            QCOMPARE(stored.get_sensitivity(), c.sensitivity);
            QCOMPARE(stored.get_cellNo(), (std::vector<int>{1, 2, 3}));
            QCOMPARE(stored.get_alarmInterval(), 20);
        }
        return;
    }
    TelvarGetVideoMotionRequestMessage request;
    aim(request, c.target);
    request.setCmd(c.cmd.empty() ? "get_video_motion_param" : (c.cmd == "-" ? "" : c.cmd));
    if (!c.cmu.empty())
        request.setCMUID(c.cmu);
    TelvarGetVideoMotionResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, request, response), c.code);
    if (c.code == 0)
        QVERIFY(response.get_sensitivity() > 0);
}

void tst_SimDeviceParam::refusedWriteStoresNothing()
{
    const int handle = handleOf(QStringLiteral("admin"));
    const Target t{"ipc-002", "ipc-002#1"};
    TelvarGetVideoMotionRequestMessage read;
    aim(read, t);
    read.setCmd("get_video_motion_param");
    TelvarGetVideoMotionResponseMessage before;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, read, before), 0);
    TelvarSetVideoMotionRequestMessage write;
    aim(write, t);
    write.setCmd("set_video_motion_param");
    write.set_sensitivity(before.get_sensitivity() + 1);
    write.set_alarmInterval(5);
    write.set_cellNo({3, 4, 9999}); // one cell outside the grid
    TelvarSetVideoMotionResponseMessage refused;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, write, refused), int(TelvarError::InvalidParam));
    TelvarGetVideoMotionResponseMessage after;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, read, after), 0);
    QCOMPARE(after, before);
}

void tst_SimDeviceParam::groupLevelsAndDefaults_data()
{
    QTest::addColumn<QString>("deviceUid");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("abilityCode");
    QTest::newRow("camera: one card") << QStringLiteral("ipc-001") << 1 << 0;
    QTest::newRow("recorder: two cards") << QStringLiteral("nvr-005") << 2 << 0;
    QTest::newRow("decoder: no encoding") << QStringLiteral("dec-021") << 1 << -13;
}

// Network is a device group (no channel named); encoding a channel group.
void tst_SimDeviceParam::groupLevelsAndDefaults()
{
    QFETCH(QString, deviceUid);
    QFETCH(int, cards);
    QFETCH(int, abilityCode);
    const int handle = handleOf(QStringLiteral("admin"));
    const std::string uid = deviceUid.toStdString();
    TelvarGetDeviceNetworkAbilityRequestMessage network;
    aim(network, Target{uid.c_str(), ""});
    network.setCmd("get_device_network_ability");
    TelvarGetDeviceNetworkAbilityResponseMessage cardsAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, network, cardsAnswer), 0);
    QCOMPARE(int(cardsAnswer.getAbility().size()), cards);
    const std::string channelUid = uid + "#1";
    TelvarGetDeviceEncodeAbilityRequestMessage encode;
    aim(encode, Target{uid.c_str(), channelUid.c_str()});
    TelvarGetDeviceEncodeAbilityResponseMessage ability;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, encode, ability), abilityCode);
    if (abilityCode == 0) {
        QCOMPARE(int(ability.get_video_abilities().size()), 1);
        QVERIFY(ability.unknownFields().isEmpty()); // only the class's own keys travel
        // One I-frame scale for every stream and resolution: the streams'
        // sliders side by side put one value at one place.
        std::set<std::pair<int, int>> scales;
        for (const TelvarBaseStream &stream : ability.get_video_abilities().front().get_streams()) {
            for (const TelvarVideoEncoderParam &type : stream.get_encoderParams()) {
                for (const TelvarVideoEncoderParamItems &item : type.get_resolutionItems())
                    scales.insert({item.get_minFrameInterval(), item.get_maxFrameInterval()});
            }
        }
        QCOMPARE(int(scales.size()), 1);
    }
}

struct NetCase
{
    QString user = QStringLiteral("admin");
    const char *device = "ipc-002";
    int index = 0;
    int cardId = 1;
    int protocol = 1;
    bool dhcp = false;
    std::string ip = "192.168.10.64";
    std::string mask = "255.255.255.0";
    std::string gateway = "192.168.10.1";
    std::string dns1 = "8.8.8.8";
    int code = 0;
};
Q_DECLARE_METATYPE(NetCase)

void tst_SimDeviceParam::networkWrites_data()
{
    QTest::addColumn<NetCase>("c");
    auto with = [](auto change) {
        NetCase c;
        change(c);
        return c;
    };
    QTest::newRow("IPv4") << NetCase{};
    QTest::newRow("no gateway") << with([](NetCase &c) { c.gateway.clear(); });
    QTest::newRow("IPv6 with a prefix") << with([](NetCase &c) {
        c.protocol = 2, c.ip = "2001:db8::10", c.mask = "64", c.gateway = "2001:db8::1", c.dns1 = "2001:4860:4860::8888";
    });
    QTest::newRow("DHCP keeps the fixed address") << with([](NetCase &c) { c.dhcp = true, c.ip = "not an address", c.gateway = "x"; });
    QTest::newRow("second card of a recorder") << with([](NetCase &c) { c.device = "nvr-005", c.index = 1, c.cardId = 2; });
    QTest::newRow("short IPv4 form") << with([](NetCase &c) { c.ip = "192.168.10"; c.code = -8; });
    QTest::newRow("IPv6 address as IPv4") << with([](NetCase &c) { c.ip = "2001:db8::10"; c.code = -8; });
    QTest::newRow("mask with a hole") << with([](NetCase &c) { c.mask = "255.0.255.0"; c.code = -8; });
    QTest::newRow("prefix over 128") << with([](NetCase &c) {
        c.protocol = 2, c.ip = "2001:db8::10", c.mask = "129", c.gateway.clear(), c.code = -8;
    });
    QTest::newRow("gateway outside the subnet") << with([](NetCase &c) { c.gateway = "192.168.11.1"; c.code = -8; });
    QTest::newRow("gateway of the other protocol") << with([](NetCase &c) { c.gateway = "2001:db8::1"; c.code = -8; });
    QTest::newRow("DNS not an address") << with([](NetCase &c) { c.dns1 = "dns.example"; c.code = -8; });
    QTest::newRow("unknown protocol") << with([](NetCase &c) { c.protocol = 3; c.code = -8; });
    QTest::newRow("card the device lacks") << with([](NetCase &c) { c.index = 1, c.cardId = 2; c.code = -8; });
    QTest::newRow("card number not the card's") << with([](NetCase &c) { c.cardId = 5; c.code = -8; });
    QTest::newRow("without the configuration page") << with([](NetCase &c) { c.user = QStringLiteral("operator"); c.code = -12; });
    QTest::newRow("device out of sight") << with([](NetCase &c) { c.user = QStringLiteral("gatekeeper"), c.device = "ipc-007"; c.code = -12; });
    QTest::newRow("offline device") << with([](NetCase &c) { c.device = "lpr-004"; c.code = -6010; });
}

// A card's settings are checked against its protocol and stored whole; a
// refused write leaves the card as it was.
void tst_SimDeviceParam::networkWrites()
{
    QFETCH(NetCase, c);
    const int handle = handleOf(c.user);
    QVERIFY(handle > 0);
    const int admin = handleOf(QStringLiteral("admin"));
    TelvarGetDeviceNetworkParamRequestMessage read;
    aim(read, Target{c.device, ""});
    read.setCmd("get_device_network_param");
    TelvarGetDeviceNetworkParamResponseMessage before;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, read, before), c.code == -6010 ? -6010 : 0);

    TelvarHostNetwork card;
    card.set_networkCardIndex(c.index);
    card.set_networkCardId(c.cardId);
    card.set_ipProtocol(c.protocol);
    card.set_dhcp(c.dhcp);
    card.setLocalIp(c.ip);
    card.setLocalSubnetMask(c.mask);
    card.setGateway(c.gateway);
    card.setPrimaryDNSIp(c.dns1);
    TelvarSetDeviceNetworkParamRequestMessage write;
    aim(write, Target{c.device, ""});
    write.addNetwork(card);
    TelvarSetDeviceNetworkParamResponseMessage answer;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, write, answer), c.code);
    if (c.code == -6010)
        return;

    TelvarGetDeviceNetworkParamResponseMessage after;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, read, after), 0);
    if (c.code != 0) {
        QCOMPARE(after, before);
        return;
    }
    QVERIFY(int(after.getNetworkList().size()) > c.index);
    const TelvarHostNetwork &stored = after.getNetworkList()[size_t(c.index)];
    const TelvarHostNetwork &was = before.getNetworkList()[size_t(c.index)];
    QCOMPARE(stored.get_networkCardId(), c.cardId);
    QCOMPARE(stored.get_networkCardIndex(), c.index);
    QCOMPARE(stored.get_dhcp(), c.dhcp);
    QCOMPARE(stored.get_ipProtocol(), c.protocol);
    QCOMPARE(stored.get_dns1(), c.dns1);
    QCOMPARE(stored.get_ip(), c.dhcp ? was.get_ip() : c.ip);
    QCOMPARE(stored.get_gateway(), c.dhcp ? was.get_gateway() : c.gateway);
    QCOMPARE(stored.get_mac(), was.get_mac());
}

void tst_SimDeviceParam::deletingADeviceDropsItsParameters()
{
    const int handle = handleOf(QStringLiteral("admin"));
    const TelvarDevice *d = device("ipc-014");
    QVERIFY(d);
    const Target t{"ipc-014", "ipc-014#1"};
    TelvarSetVideoMotionRequestMessage write;
    aim(write, t);
    write.setCmd("set_video_motion_param");
    write.set_sensitivity(3);
    write.set_alarmInterval(5);
    TelvarSetVideoMotionResponseMessage written;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, write, written), 0);
    const int deviceId = d->get_id();
    auto stored = [&] {
        int rows = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            rows = int(store.table<SimDeviceParam>(simcollection::kDeviceParam)
                               .select([&](const SimDeviceParam &p) { return p.get_device_id() == deviceId; })
                               .size());
        });
        return rows;
    };
    QCOMPARE(stored(), 1);
    TelvarDelDeviceRequestMessage del;
    del.set_list_id({d->get_id()});
    TelvarDelDeviceResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, del, deleted), 0);
    QCOMPARE(stored(), 0);
    TelvarGetVideoMotionRequestMessage read;
    aim(read, t);
    read.setCmd("get_video_motion_param");
    TelvarGetVideoMotionResponseMessage gone;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, read, gone), int(TelvarError::NotFound));
}

void tst_SimDeviceParam::renamesArePushedAsDeviceChanges()
{
    const int admin = handleOf(QStringLiteral("admin"));
    const TelvarDevice *d = device("ipc-013");
    QVERIFY(d);
    TelvarModifyDeviceNameRequestMessage rename;
    rename.setCmd("modify_device_name");
    rename.set_device_id(d->get_id());
    rename.setDeviceName("Lobby East");
    TelvarModifyDeviceNameResponseMessage renamed;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, rename, renamed), 0);
    rename.setDeviceName("   ");
    QCOMPARE(DAX_SendReqAndRecvResp(admin, rename, renamed), int(TelvarError::InvalidParam));
    rename.setDeviceName("Lobby West");
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("operator")), rename, renamed), int(TelvarError::NoRight));
    TelvarGetUserChannelRequestMessage list;
    list.set_page_size(1000);
    TelvarGetUserChannelResponseMessage devices;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, list, devices), 0);
    bool found = false;
    for (const TelvarDevice &x : devices.get_devices())
        found = found || (x.get_id() == d->get_id() && x.get_device_name() == "Lobby East");
    QVERIFY(found);
}

// The web account travels only to a user who may configure the device, and
// never in the device lists.
void tst_SimDeviceParam::webAccountOnlyWithTheConfigurationRight()
{
    const TelvarDevice *d = device("ipc-001");
    QVERIFY(d);
    TelvarGetDeviceInfoRequestMessage request;
    request.setCmd("get_device_info");
    request.setUID(d->get_device_uid());
    TelvarGetDeviceInfoResponseMessage admin;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), request, admin), 0);
    QCOMPARE(admin.get_web_user(), std::string("admin"));
    TelvarGetDeviceInfoResponseMessage operatorAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("operator")), request, operatorAnswer), 0);
    QVERIFY(operatorAnswer.get_web_user().empty());
    QVERIFY(operatorAnswer.get_web_password().empty());
    QVERIFY(d->get_device_authpassword().empty());
}

QByteArray tst_SimDeviceParam::postLogin(const TelvarDevice &d, int port, bool ajax, const QByteArray &user,
                                         const QByteArray &pwd)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QString::fromStdString(d.get_device_ip())), quint16(port));
    if (!socket.waitForConnected(5000))
        return "no connection";
    const QByteArray u = simWebLoginEncode(user);
    const QByteArray p = simWebLoginEncode(pwd);
    const QByteArray body = ajax ? QByteArray("User=" + u + "&Pwd=" + p + "&LanguageParam=2")
                                 : QByteArray("UserName=&Password=&LanguageParam=2&Usr=" + u + "&Pwd=" + p
                                              + "&languageType=2&languageType=");
    const QByteArray host = QByteArray::fromStdString(d.get_device_ip()) + ':' + QByteArray::number(port);
    socket.write(QByteArray(ajax ? "POST /goform/WEB_UsrLoginAjaxProc HTTP/1.1\r\n" : "POST /goform/WEB_UsrLoginProc HTTP/1.1\r\n")
                 + "Host:" + host + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray reply;
    while (socket.waitForReadyRead(5000))
        reply += socket.readAll();
    return reply;
}

void tst_SimDeviceParam::webStubAnswersTheLoginForms_data()
{
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<bool>("ajax");
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("thermal camera, ajax") << QStringLiteral("Office Roof Thermal") << true << true
                                          << QByteArray("szPath=../../asppage/common/main.asp\n");
    QTest::newRow("thermal camera, wrong password") << QStringLiteral("Office Roof Thermal") << true << false
                                                    << QByteArray("login.asp?err=1");
    QTest::newRow("face panel, plain") << QStringLiteral("Office Turnstile B") << false << true << QByteArray("<html>ok</html>");
    QTest::newRow("face panel, wrong password") << QStringLiteral("Office Turnstile B") << false << false
                                                << QByteArray("<html>login</html>");
}

void tst_SimDeviceParam::webStubAnswersTheLoginForms()
{
    QFETCH(QString, deviceName);
    QFETCH(bool, ajax);
    QFETCH(bool, rightPassword);
    QFETCH(QByteArray, expected);
    const TelvarDevice *d = nullptr;
    for (const TelvarDevice &x : m_devices) {
        if (QString::fromStdString(x.get_device_name()) == deviceName)
            d = &x;
    }
    QVERIFY(d);
    TelvarGetDeviceInfoRequestMessage request;
    request.setCmd("get_device_info");
    request.setUID(d->get_device_uid());
    TelvarGetDeviceInfoResponseMessage info;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), request, info), 0);
    const QByteArray password = rightPassword ? QByteArray::fromStdString(info.get_web_password()) : QByteArray("nope-123");
    QVERIFY(!info.get_web_password().empty());
    KelvaneTest::clearCaughtMessages();
    const QByteArray reply = postLogin(*d, info.get_web_port(), ajax, QByteArray::fromStdString(info.get_web_user()), password);
    QVERIFY2(reply.contains(expected), reply.constData());
    // The stub logs the form and the outcome, never the account.
    QVERIFY(KelvaneTest::waitUntil([] {
        return KelvaneTest::caughtMessages().join(QLatin1Char('\n')).contains(QLatin1String("login form"));
    }));
    const QString log = KelvaneTest::caughtMessages().join(QLatin1Char('\n'));
    QVERIFY(!log.contains(QString::fromStdString(info.get_web_password())));
    QVERIFY(!log.contains(QString::fromLatin1(simWebLoginEncode(QByteArray::fromStdString(info.get_web_password())))));
}

QTEST_MAIN(tst_SimDeviceParam)
#include "tst_simdeviceparam.moc"

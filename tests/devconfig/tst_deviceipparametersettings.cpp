// The network tab against the real simulator: every card listed, the form's
// checks before anything is sent, a write read back with its log entry, and
// a failed read that leaves nothing to apply.

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/logkinds.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "devconfig/network/deviceipparametersettings.h"
#include "devconfig/network/networkaddresscheck.h"
#include "dm/devicerecords.h"
#include "dm/deviceparamrecords.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtTest/QtTest>

#include <memory>

namespace {

struct FormCase
{
    int protocol = 0; // combo index: 0 IPv4, 1 IPv6
    bool dhcp = false;
    QString ip = QStringLiteral("127.0.1.40");
    QString mask = QStringLiteral("255.255.255.0");
    QString gateway = QStringLiteral("127.0.1.1");
    QString dns1 = QStringLiteral("8.8.4.4");
    QString refused; // the field named, empty when sent
};

} // namespace

// QTest keeps a row's values as QVariant, so addColumn<FormCase> and QFETCH(FormCase, c) need the
// type declared to the meta-type system. The macro has to stand at global scope, after the
// complete struct.
Q_DECLARE_METATYPE(FormCase)

class tst_DeviceIPParameterSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these four by name. initTestCase() and cleanupTestCase() run once for the
    // class; init() and cleanup() run around every test and every data row, so no row sees a page
    // that another has filled.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void addressRules_data();
    void addressRules();
    void readsEveryCard_data();
    void readsEveryCard();
    void maskHintFollowsTheProtocol();
    void applyChecksTheFormFirst_data();
    void applyChecksTheFormFirst();
    void writeIsStoredAndLogged();
    void failedReadLeavesNothingToApply();
    void refusedWriteKeepsTheOperatorsValues();

private:
    // True only when the channel is known and the page's loaded signal carried true. An unknown
    // uid and a failed read both give false.
    bool load(const char *channelUid);
    template<class T>
    T *child(const char *name) const { return m_page->findChild<T *>(QString::fromLatin1(name)); }
    // Hands over the message boxes now on the page as text and kind, and removes them, so a second
    // call reports just what was shown in between.
    QList<QPair<QString, int>> takeMessages();
    void fill(const FormCase &c);

    // One simulator serves the whole class, so a write that succeeds stays for later tests. Those
    // writes go to ipc-013 and ipc-008, which the plain read tests do not use.
    std::unique_ptr<SimFixture> m_fixture;
    // Has no parent, so the test owns it. applyChecksTheFormFirst() replaces it halfway; widget
    // pointers taken from child() before that must not be used afterwards.
    DeviceIPParameterSettings *m_page = nullptr;
};

void tst_DeviceIPParameterSettings::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // The simulator has to run before the client can sign in. If either step fails, Qt Test skips
    // every test and prints the fixture's own error text.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_DeviceIPParameterSettings::init()
{
    m_page = new DeviceIPParameterSettings;
    m_page->resize(1097, 606);
}

void tst_DeviceIPParameterSettings::cleanup()
{
    // Takes any message boxes still on the page with it, since they are its children.
    delete m_page;
    m_page = nullptr;
}

void tst_DeviceIPParameterSettings::cleanupTestCase()
{
    m_fixture.reset();
}

bool tst_DeviceIPParameterSettings::load(const char *channelUid)
{
    TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromLatin1(channelUid));
    if (!channel)
        return false;
    // The spy exists before the read begins, so an answer given at once is counted too. wait()
    // notices new signals only, hence the isEmpty() check first; without it a signal that had
    // already come would cost ten seconds and then read as a failure.
    QSignalSpy loaded(m_page, &DeviceIPParameterSettings::loaded);
    m_page->updateConfigParm(channel);
    return (!loaded.isEmpty() || loaded.wait(10000)) && loaded.first().first().toBool();
}

QList<QPair<QString, int>> tst_DeviceIPParameterSettings::takeMessages()
{
    QList<QPair<QString, int>> shown;
    // findChildren() returns its own list, so deleting a box inside the loop does not disturb the
    // iteration.
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        // A box without the property would give kind 0. The tests expect 1 after a stored write
        // and 2 after a refusal or failure, so a missing kind is noticed.
        shown << qMakePair(box->text(), box->property("kind").toInt());
        delete box;
    }
    return shown;
}

void tst_DeviceIPParameterSettings::fill(const FormCase &c)
{
    // Set before any typing, because what the address boxes take depends on the protocol: IPv6
    // text goes in once IPv6 is chosen.
    child<QComboBox>("comboBoxIpProtocol")->setCurrentIndex(c.protocol);
    child<ZNSwitchControl>("widgetDHCPEnable")->setToggle(c.dhcp);
    // Typed as an operator would, so the boxes' typing rules apply.
    auto type = [this](const char *name, const QString &text) {
        auto *edit = child<QLineEdit>(name);
        // Key clicks add to what is there, so the value read from the device has to go first. An
        // empty text then types nothing and leaves the box empty, which is how a row gets no
        // gateway.
        edit->clear();
        QTest::keyClicks(edit, text);
    };
    type("lineEditIpAddress", c.ip);
    type("lineEditSubnetMask", c.mask);
    type("lineEditDefaultGateway", c.gateway);
    type("lineEditFristChoiceDns", c.dns1);
}

void tst_DeviceIPParameterSettings::addressRules_data()
{
    // The record's protocol value, 1 for IPv4 and 2 for IPv6, not the combo index 0 or 1 that
    // FormCase uses.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("dns");
    // The field expected to be named, empty when the record is valid. Each refused row has one
    // fault among the fields that are checked, so the rows do not fix which fault is reported
    // first when there are several.
    QTest::addColumn<QString>("field");
    QTest::newRow("v4") << 1 << false << "10.0.0.5" << "255.255.0.0" << "10.0.255.254" << "1.1.1.1" << "";
    // Gateway and DNS may be left empty.
    QTest::newRow("v4 without gateway") << 1 << false << "10.0.0.5" << "255.0.0.0" << "" << "" << "";
    QTest::newRow("v4 short form") << 1 << false << "10.5" << "255.0.0.0" << "" << "" << "ip";
    QTest::newRow("v4 octet over 255") << 1 << false << "10.0.0.256" << "255.0.0.0" << "" << "" << "ip";
    QTest::newRow("v4 multicast") << 1 << false << "224.0.0.1" << "255.0.0.0" << "" << "" << "ip";
    QTest::newRow("v4 unspecified") << 1 << false << "0.0.0.0" << "255.0.0.0" << "" << "" << "ip";
    QTest::newRow("v4 mask with a hole") << 1 << false << "10.0.0.5" << "255.0.255.0" << "" << "" << "mask";
    QTest::newRow("v4 prefix as mask") << 1 << false << "10.0.0.5" << "24" << "" << "" << "mask";
    QTest::newRow("v4 gateway outside") << 1 << false << "10.0.0.5" << "255.255.255.0" << "10.0.1.1" << "" << "gateway";
    // Inside the subnet, yet refused because the device would be its own gateway.
    QTest::newRow("v4 gateway is the address") << 1 << false << "10.0.0.5" << "255.255.255.0" << "10.0.0.5" << "" << "gateway";
    QTest::newRow("v4 DNS not an address") << 1 << false << "10.0.0.5" << "255.255.255.0" << "" << "dns" << "dns1";
    // For IPv6 the mask field holds a prefix length. The next rows pin its range: 0 and 128 are
    // taken, 129 is not.
    QTest::newRow("v6") << 2 << false << "2001:db8::5" << "64" << "2001:db8::1" << "2001:db8::53" << "";
    QTest::newRow("v6 prefix 0") << 2 << false << "2001:db8::5" << "0" << "" << "" << "";
    QTest::newRow("v6 prefix 128") << 2 << false << "2001:db8::5" << "128" << "" << "" << "";
    QTest::newRow("v6 prefix 129") << 2 << false << "2001:db8::5" << "129" << "" << "" << "mask";
    QTest::newRow("v6 dotted mask") << 2 << false << "2001:db8::5" << "255.255.255.0" << "" << "" << "mask";
    QTest::newRow("v6 address as v4") << 1 << false << "2001:db8::5" << "255.255.255.0" << "" << "" << "ip";
    QTest::newRow("v4 address as v6") << 2 << false << "10.0.0.5" << "64" << "" << "" << "ip";
    QTest::newRow("v6 scoped address") << 2 << false << "fe80::1%eth0" << "64" << "" << "" << "ip";
    // A prefix of 64 compares the first four groups: 2001:db8:0:0 against 2001:db9:0:0 differ in
    // the second, so the gateway is outside.
    QTest::newRow("v6 gateway outside") << 2 << false << "2001:db8::5" << "64" << "2001:db9::1" << "" << "gateway";
    // x, y and z would each be refused if they were looked at; the empty result shows that DHCP
    // leaves them out. The next row shows that DNS is still checked.
    QTest::newRow("DHCP skips the fixed fields") << 1 << true << "x" << "y" << "z" << "" << "";
    QTest::newRow("DHCP still checks DNS") << 1 << true << "x" << "y" << "z" << "dns" << "dns1";
}

void tst_DeviceIPParameterSettings::addressRules()
{
    QFETCH(int, protocol);
    QFETCH(bool, dhcp);
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, dns);
    QFETCH(QString, field);
    TelvarHostNetwork n;
    n.set_ipProtocol(protocol);
    n.set_dhcp(dhcp);
    n.setLocalIp(ip.toStdString());
    n.setLocalSubnetMask(mask.toStdString());
    n.setGateway(gateway.toStdString());
    n.setPrimaryDNSIp(dns.toStdString());
    // Calls the rule directly on a record, with no page or device involved, so values the form's
    // boxes would not let anyone type can be tried as well.
    QCOMPARE(networkcheck::invalidField(n), field);
}

void tst_DeviceIPParameterSettings::readsEveryCard_data()
{
    QTest::addColumn<QString>("channelUid");
    // Compared as a whole list, so a missing card, an extra one or another order fails.
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("camera: one card") << "ipc-001#1" << QStringList{QStringLiteral("eth0")};
    QTest::newRow("thermal camera: two cards") << "tcam-010#1" << QStringList{QStringLiteral("eth0"), QStringLiteral("eth1")};
}

void tst_DeviceIPParameterSettings::readsEveryCard()
{
    QFETCH(QString, channelUid);
    QFETCH(QStringList, cards);
    QVERIFY(load(channelUid.toLatin1().constData()));
    auto *box = child<QComboBox>("comboBoxNetworkCardID");
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    QCOMPARE(shown, cards);
    const TelvarChannel *channel = SessionDevices::getChannelByUid(channelUid);
    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
    // The page is loaded by channel but keeps the id of the device that owns it.
    QCOMPARE(m_page->deviceId(), device->get_id());
    // The first card carries the address the platform holds.
    QCOMPARE(child<QLineEdit>("lineEditIpAddress")->text(), QString::fromStdString(device->get_device_ip()));
    QCOMPARE(child<QLineEdit>("lineEditMTU")->text(), QStringLiteral("1500"));
    QVERIFY(child<QLineEdit>("lineEditMTU")->isReadOnly());
    if (cards.size() > 1) {
        // Choosing the second card shows its own settings.
        box->setCurrentIndex(1);
        QVERIFY(child<QLineEdit>("lineEditIpAddress")->text().isEmpty());
        // For the second card the id is 2 and the index 1: the id counts from one, the index from
        // zero. A write for this card carries both.
        QCOMPARE(m_page->formRecord().get_networkCardId(), 2);
        QCOMPARE(m_page->formRecord().get_networkCardIndex(), 1);
    }
}

void tst_DeviceIPParameterSettings::maskHintFollowsTheProtocol()
{
    auto *protocol = child<QComboBox>("comboBoxIpProtocol");
    auto *hint = child<QLabel>("labelSubnetMaskRange");
    // Nothing is loaded here; the hint and the typing rules have to follow the combo box alone.
    QCOMPARE(hint->text(), QString());
    protocol->setCurrentIndex(1);
    QCOMPARE(hint->text(), QStringLiteral("(0 - 128)"));
    // IPv6 addresses can be typed once the protocol is IPv6.
    auto *ip = child<QLineEdit>("lineEditIpAddress");
    QTest::keyClicks(ip, QStringLiteral("2001:db8::7"));
    QCOMPARE(ip->text(), QStringLiteral("2001:db8::7"));
    protocol->setCurrentIndex(0);
    QCOMPARE(hint->text(), QString());
}

void tst_DeviceIPParameterSettings::applyChecksTheFormFirst_data()
{
    QTest::addColumn<FormCase>("c");
    QTest::newRow("valid IPv4") << FormCase{};
    // One variable serves the rows that follow, so it is set back to FormCase{} before each new
    // one. Without that, a gateway or a refused field from the row before would leak into the
    // next.
    FormCase c;
    c.gateway = QStringLiteral("127.0.2.1");
    c.refused = QStringLiteral("gateway");
    QTest::newRow("gateway outside the subnet") << c;
    c = FormCase{};
    c.mask = QStringLiteral("255.0.255.0");
    c.refused = QStringLiteral("mask");
    QTest::newRow("mask with a hole") << c;
    c = FormCase{};
    c.protocol = 1;
    c.ip = QStringLiteral("2001:db8::40");
    c.mask = QStringLiteral("200");
    // The IPv4 default would be wrong for IPv6 too; emptied, it leaves the prefix 200 as the one
    // fault.
    c.gateway = QString();
    c.refused = QStringLiteral("mask");
    QTest::newRow("IPv6 prefix over 128") << c;
    c = FormCase{};
    c.protocol = 1;
    c.ip = QStringLiteral("2001:db8::40");
    c.mask = QStringLiteral("64");
    c.gateway = QStringLiteral("2001:db8::1");
    QTest::newRow("valid IPv6") << c;
    c = FormCase{};
    c.ip = QStringLiteral("127.0.1");
    c.refused = QStringLiteral("ip");
    QTest::newRow("partly typed address") << c;
    c = FormCase{};
    // The same partial address that the row before has refused is let through, because DHCP makes
    // the fixed fields irrelevant.
    c.dhcp = true;
    c.ip = QStringLiteral("127.0.1");
    QTest::newRow("DHCP on") << c;
}

void tst_DeviceIPParameterSettings::applyChecksTheFormFirst()
{
    QFETCH(FormCase, c);
    QVERIFY(load("ipc-013#1"));
    // Drops whatever the load has shown, so the count further down belongs to applyChange() alone.
    takeMessages();
    fill(c);
    QSignalSpy applied(m_page, &DeviceIPParameterSettings::applied);
    m_page->applyChange();
    if (!c.refused.isEmpty()) {
        // Refused in the form, naming the field, before anything is sent.
        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied.first().first().toBool(), false);
        QCOMPARE(ClientRequest::pendingCount(m_page), 0);
        const auto shown = takeMessages();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().first.contains(DeviceIPParameterSettings::fieldTitle(c.refused)),
                 qPrintable(shown.first().first));
        QCOMPARE(shown.first().second, 2);
        return;
    }
    QVERIFY(applied.wait(10000));
    QCOMPARE(applied.first().first().toBool(), true);
    // Read back by a fresh tab.
    const TelvarHostNetwork sent = m_page->formRecord();
    delete m_page;
    m_page = new DeviceIPParameterSettings;
    QVERIFY(load("ipc-013#1"));
    const TelvarHostNetwork read = m_page->formRecord();
    // Compared with the record that was sent, since c.protocol is a combo index and not the
    // record's value.
    QCOMPARE(read.get_ipProtocol(), sent.get_ipProtocol());
    QCOMPARE(read.get_dhcp(), c.dhcp);
    QCOMPARE(read.get_dns1(), c.dns1.toStdString());
    // With DHCP on the partly typed address is no setting to be stored, so the fixed fields are
    // not compared.
    if (!c.dhcp) {
        QCOMPARE(read.get_ip(), c.ip.toStdString());
        QCOMPARE(read.get_mask(), c.mask.toStdString());
        QCOMPARE(read.get_gateway(), c.gateway.toStdString());
    }
}

void tst_DeviceIPParameterSettings::writeIsStoredAndLogged()
{
    QVERIFY(load("ipc-008#1"));
    fill(FormCase{});
    QSignalSpy applied(m_page, &DeviceIPParameterSettings::applied);
    m_page->applyChange();
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first(), qMakePair(AppLanguageTr::translate("TK_ModifySuccess"), 1));
    // The entry names the device; the log page has a name for its kind.
    QVERIFY(logKindOf(LogKind::SetNetwork));
    const int handle = m_fixture->login();
    QVERIFY(handle > 0);
    const QString name = SessionDevices::getDevNameByChannelID("ipc-008#1");
    QVERIFY(!name.isEmpty());
    bool found = false;
    // Asked again until the entry shows up, since it need not be in the log yet when the write is
    // answered. A failed query counts as not yet.
    QVERIFY(KelvaneTest::waitUntil([&] {
        TelvarQueryLogRequestMessage query;
        query.set_start_time(0);
        // A minute past now, so an entry written during this test is inside the range even if the
        // clocks differ a little.
        query.set_end_time(QDateTime::currentSecsSinceEpoch() + 60);
        query.set_page_size(50);
        TelvarQueryLogResponseMessage logs;
        if (DAX_SendReqAndRecvResp(handle, query, logs) != 0)
            return false;
        // Kind and content both have to match: another device's network write would have the same
        // kind.
        for (const auto &entry : logs.get_logs())
            found = found || (entry.get_log_type() == LogKind::SetNetwork && QString::fromStdString(entry.get_content()) == name);
        return found;
    }));
}

void tst_DeviceIPParameterSettings::failedReadLeavesNothingToApply()
{
    // A first device read well, then another whose cards cannot be read.
    QVERIFY(load("ipc-001#1"));
    QVERIFY(!child<QLineEdit>("lineEditIpAddress")->text().isEmpty());
    SimFault fault;
    // Makes the next read of the network settings answer with an error; the write request is
    // another operation and is not touched.
    fault.op = "TelvarGetDeviceNetworkParamRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -1;
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    takeMessages();
    QVERIFY(!load("ipc-002#1"));
    // With id -1 and no cards the page belongs to no device, and that is what holds back the apply
    // below.
    QCOMPARE(m_page->deviceId(), -1);
    QCOMPARE(m_page->cardCount(), 0);
    QVERIFY(child<QLineEdit>("lineEditIpAddress")->text().isEmpty());
    QCOMPARE(child<QComboBox>("comboBoxNetworkCardID")->count(), 0);
    auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().second, 2);
    // Typed values do not make the form the first device's again.
    fill(FormCase{});
    QSignalSpy applied(m_page, &DeviceIPParameterSettings::applied);
    m_page->applyChange();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.first().first().toBool(), false);
    QCOMPARE(ClientRequest::pendingCount(m_page), 0);
}

void tst_DeviceIPParameterSettings::refusedWriteKeepsTheOperatorsValues()
{
    QVERIFY(load("ipc-001#1"));
    // The values pass the form's checks, so the write does go out and it is the simulator that
    // turns it down.
    fill(FormCase{});
    SimFault fault;
    fault.op = "TelvarSetDeviceNetworkParamRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -8;
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    takeMessages();
    QSignalSpy applied(m_page, &DeviceIPParameterSettings::applied);
    m_page->applyChange();
    // Unlike a refusal in the form, this one comes with the device's answer and has to be waited
    // for.
    QVERIFY(applied.wait(10000));
    QCOMPARE(applied.first().first().toBool(), false);
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    // Just the start is compared, which leaves room for a reason after it.
    QVERIFY(shown.first().first.startsWith(AppLanguageTr::translate("TK_Fail")));
    QCOMPARE(shown.first().second, 2);
    // The typed values stay, so the operator can try again without entering them anew; reloading
    // the device's values here would lose them.
    QCOMPARE(child<QLineEdit>("lineEditIpAddress")->text(), FormCase{}.ip);
    QCOMPARE(child<QLineEdit>("lineEditDefaultGateway")->text(), FormCase{}.gateway);
}

// Makes the application object that widgets need and runs the class. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_DeviceIPParameterSettings)
#include "tst_deviceipparametersettings.moc"

// The simulator's door configuration groups against the real server: who
// may read and write them and on which targets, the ranges and lists a
// write keeps to, -1 keeping a stored value, a result per target of a write
// to several, the door name through the channel rename, and passwords that
// are never answered nor logged.

#include "accesstestsupport.h"

#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "message/accessmessages.h"
#include "message/deviceparamwritemessages.h"
#include "message/devicemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/records/serverrecords.h"
#include "sim/store/simstore.h"
#include "tests/support/messagelog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QMutex>
#include <QtTest/QtTest>

#include <memory>

namespace {

using Groups = std::vector<int>;

} // namespace

// The alias is a plain std::vector<int>, which needs registering as a metatype before addColumn
// and QFETCH can carry it. The macro specializes a Qt template, so it has to stand outside the
// anonymous namespace.
Q_DECLARE_METATYPE(Groups)

class tst_SimAccessConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all the tests, which then run in the order declared here against one
    // simulator. Nothing is put back between them, so a test may find what an earlier one stored:
    // readRules needs the untouched defaults, and the rename in doorNameRenamesTheChannel comes
    // after every comparison with the names cached at the start.
    void initTestCase();
    void cleanupTestCase();

    void readRules_data();
    void readRules();
    void writeRules_data();
    void writeRules();
    void minusOneKeepsTheStoredValue();
    void eachTargetHasItsOwnResult();
    void eachTargetKeepsItsOwnValues();
    void tooManyTargetsRefuseTheRequest();
    void doorNameRenamesTheChannel();
    void passwordsAreNeverAnsweredNorLogged();
    void demoControllersHaveFourDoorsWithSchedules();
    void serverIsNamedByIdOrLoginUid();
    void controllerGroupsAreWrittenAndReset();
    void clockOfListedControllers_data();
    void clockOfListedControllers();

private:
    int handleOf(const QString &user);
    const TelvarDevice *device(const char *name);
    std::vector<const TelvarChannel *> doors(const TelvarDevice &d);
    TelvarGetAccessControlConfigsRequestMessage readOf(const char *device, int door, const Groups &groups,
                                                      int devAttr = 0);
    ST_MSGACConfigsDevice targetOf(const char *device, int door);
    int read(const QString &user, const TelvarGetAccessControlConfigsRequestMessage &request,
             TelvarGetAccessControlConfigsResponseMessage *answer = nullptr);
    // The write's per-target results; the request's code when it was refused.
    std::vector<int> write(const QString &user, TelvarSetAccessControlConfigsRequestMessage request);

    // Owns the simulator for the whole run. Created in initTestCase and destroyed in
    // cleanupTestCase.
    std::unique_ptr<SimFixture> m_fixture;
    // One login handle per user name, filled by handleOf on first use.
    QHash<QString, int> m_handles;
    // Devices and channels as listed once at the start. device() and doors() hand out pointers
    // into these two vectors, so refilling or resizing either would leave those pointers dangling.
    std::vector<TelvarDevice> m_devices;
    std::vector<TelvarChannel> m_channels;
};

void tst_SimAccessConfig::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Message catching starts before the fixture, so what the simulator logs from its first moment
    // on can be examined.
    KelvaneTest::catchMessages();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // The lists are fetched with admin's handle and serve every user's requests. A test for
    // gatekeeper can thus still name a device gatekeeper may not see, and get the server's refusal
    // instead of failing to find the target.
    QVERIFY(accesstest::rawDevicesAndChannels(handleOf(QStringLiteral("admin")), m_devices, m_channels));
    QVERIFY(device("Office Door Controller"));
}

void tst_SimAccessConfig::cleanupTestCase()
{
    // The reverse of the order in initTestCase: the fixture goes first, so messages from its
    // shutdown still find the catcher in place.
    m_fixture.reset();
    KelvaneTest::releaseMessages();
}

// Logs a user in the first time the name is asked for and returns the same handle afterwards, so a
// test can switch between users freely without opening a new session for each request.
int tst_SimAccessConfig::handleOf(const QString &user)
{
    if (!m_handles.contains(user))
        m_handles.insert(user, m_fixture->login(user));
    return m_handles.value(user);
}

const TelvarDevice *tst_SimAccessConfig::device(const char *name)
{
    // The name must match exactly and the first match wins. The pointer is borrowed from
    // m_devices; an unknown name gives null, which callers check or let targetOf turn into a
    // warning.
    for (const TelvarDevice &d : m_devices) {
        if (d.get_device_name() == name)
            return &d;
    }
    return nullptr;
}

std::vector<const TelvarChannel *> tst_SimAccessConfig::doors(const TelvarDevice &d)
{
    // Keeps the order of m_channels. The door numbers used throughout these tests are positions in
    // this result, counted from 0, and not ids known to the server.
    std::vector<const TelvarChannel *> out;
    for (const TelvarChannel &c : m_channels) {
        if (c.get_device_id() == d.get_id())
            out.push_back(&c);
    }
    return out;
}

// door -1: the device itself (a terminal); devAttr 0: the kind door says.
TelvarGetAccessControlConfigsRequestMessage tst_SimAccessConfig::readOf(const char *name, int door,
                                                                       const Groups &groups, int devAttr)
{
    TelvarGetAccessControlConfigsRequestMessage r;
    const ST_MSGACConfigsDevice t = targetOf(name, door);
    r.setCMUID("1");
    r.setDeviceId(t.get_deviceId());
    r.setUid(t.get_uid());
    // A non-zero devAttr goes out as given, which lets a row send a kind that does not fit or does
    // not exist, such as 3. With 0 the kind follows the door: -1 gives kTerminal, 0 and up give
    // kDoor.
    r.setDevAttr(devAttr ? devAttr : door < 0 ? accessconfig::kTerminal : accessconfig::kDoor);
    r.setConfigsTypeList(groups);
    return r;
}

ST_MSGACConfigsDevice tst_SimAccessConfig::targetOf(const char *name, int door)
{
    ST_MSGACConfigsDevice t;
    // An unknown name logs a warning and returns a default target instead of crashing, so the
    // mistake shows up as an unexpected result code.
    const TelvarDevice *d = device(name);
    if (!d) {
        qWarning() << "no demo device" << name;
        return t;
    }
    t.deviceId = d->get_id();
    if (door < 0) {
        t.uid = d->get_device_uid();
    } else {
        const auto channels = doors(*d);
        // A door number past the end leaves the uid as constructed while the device id is already
        // set. The caller is not told, so keep door numbers within what the demo device has.
        if (door < int(channels.size()))
            t.uid = channels[door]->get_channel_uid();
    }
    return t;
}

int tst_SimAccessConfig::read(const QString &user, const TelvarGetAccessControlConfigsRequestMessage &request,
                              TelvarGetAccessControlConfigsResponseMessage *answer)
{
    // The request is copied because only the command is filled in here. The server id stays as the
    // caller set it, which serverIsNamedByIdOrLoginUid depends on; write() in contrast overwrites
    // it with "1".
    TelvarGetAccessControlConfigsRequestMessage sent = request;
    sent.setCmd("get_access_control_configs");
    TelvarGetAccessControlConfigsResponseMessage a;
    // The answer is handed back whatever the code is, so check the code before reading fields from
    // it.
    const int code = DAX_SendReqAndRecvResp(handleOf(user), sent, a);
    if (answer)
        *answer = a;
    return code;
}

std::vector<int> tst_SimAccessConfig::write(const QString &user, TelvarSetAccessControlConfigsRequestMessage request)
{
    request.setCmd("set_access_control_configs");
    request.setCMUID("1");
    TelvarSetAccessControlConfigsResponseMessage a;
    // The returned code speaks for the request as a whole. With 0 the targets still have their own
    // results, listed in the answer, and a target can be refused inside an accepted request.
    const int code = DAX_SendReqAndRecvResp(handleOf(user), request, a);
    if (code != 0)
        return {code};
    // A list of one may be the request's code or a single target's result. With more targets the
    // length tells them apart: four targets give four results when the request is accepted, and
    // one value when it is refused.
    std::vector<int> results;
    for (const ST_MSGACConfigsDevice &t : a.get_configsDevice())
        results.push_back(t.get_result());
    return results;
}

// The rows show a pattern in the codes: -8 for a malformed request, -12 for a user without the
// right or the view, -13 for a group that does not fit the target's kind, and -6010 for a device
// that is offline.
void tst_SimAccessConfig::readRules_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("door");
    QTest::addColumn<int>("devAttr");
    QTest::addColumn<Groups>("groups");
    QTest::addColumn<int>("code");
    // Groups 5 to 12 belong to a door. The rows below use 20 for a face panel and 1 to 4 for the
    // controller itself, and a group sent to another kind of target is refused.
    const Groups doorGroups{5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("every group of a door") << "admin" << "Office Door Controller" << 1 << 0 << doorGroups << 0;
    QTest::newRow("face panel") << "admin" << "Office Turnstile A" << -1 << 0 << Groups{20} << 0;
    QTest::newRow("face temperature panel") << "admin" << "Lobby Temperature Panel" << -1 << 0 << Groups{20} << 0;
    QTest::newRow("offline panel") << "admin" << "Dock Turnstile" << -1 << 0 << Groups{20} << -6010;
    QTest::newRow("without the access settings page") << "auditor" << "Office Door Controller" << 0 << 0
                                                       << Groups{6} << -12;
    QTest::newRow("device out of sight") << "gatekeeper" << "Office Door Controller" << 0 << 0 << Groups{6} << -12;
    QTest::newRow("panel group of a door") << "admin" << "Office Door Controller" << 0 << 0 << Groups{20} << -13;
    QTest::newRow("door group of a panel") << "admin" << "Office Turnstile A" << -1 << 0 << Groups{6} << -13;
    QTest::newRow("a panel named as a door") << "admin" << "Office Turnstile A" << 0 << int(accessconfig::kDoor) << Groups{6}
                                             << -13;
    QTest::newRow("a controller that is no door controller") << "admin" << "Archive Access Controller" << 0 << 0
                                                             << Groups{6} << -13;
    QTest::newRow("devAttr 3") << "admin" << "Office Door Controller" << 0 << 3 << Groups{6} << -8;
    QTest::newRow("unknown group") << "admin" << "Office Door Controller" << 0 << 0 << Groups{13} << -8;
    // A repeated group refuses the request. A repeated target in a write does not, as
    // eachTargetKeepsItsOwnValues shows.
    QTest::newRow("repeated group") << "admin" << "Office Door Controller" << 0 << 0 << Groups{6, 6} << -8;
    const Groups controllerGroups{1, 2, 3, 4};
    QTest::newRow("a controller's own groups") << "admin" << "Library Door Controller" << -1 << 0 << controllerGroups
                                               << 0;
    QTest::newRow("offline controller") << "admin" << "Warehouse Door Controller" << -1 << 0 << controllerGroups
                                        << -6010;
    QTest::newRow("controller out of sight") << "gatekeeper" << "Library Door Controller" << -1 << 0
                                             << Groups{3} << -12;
    // Both groups exist, but only 3 fits a controller named as a whole. One group of the wrong
    // kind refuses the read, with no partial answer for the group that does fit.
    QTest::newRow("controller and door groups") << "admin" << "Library Door Controller" << -1 << 0 << Groups{3, 6}
                                                << -13;
    QTest::newRow("controller and panel groups") << "admin" << "Library Door Controller" << -1 << 0
                                                 << Groups{3, 20} << -13;
    QTest::newRow("controller group of a panel") << "admin" << "Office Turnstile A" << -1 << 0 << Groups{3} << -13;
    QTest::newRow("controller group of a door") << "admin" << "Library Door Controller" << 0 << 0 << Groups{3}
                                                << -13;
}

void tst_SimAccessConfig::readRules()
{
    QFETCH(QString, user);
    QFETCH(QString, device);
    QFETCH(int, door);
    QFETCH(int, devAttr);
    QFETCH(Groups, groups);
    QFETCH(int, code);
    // Fails at once when the demo data lacks the device, since targetOf would otherwise send a
    // default target. The this-> is needed because the fetched column named device hides the
    // method.
    QVERIFY2(this->device(device.toUtf8().constData()), qPrintable(device));
    TelvarGetAccessControlConfigsResponseMessage answer;
    QCOMPARE(read(user, readOf(device.toUtf8().constData(), door, groups, devAttr), &answer), code);
    // The one accepted row with a door number reads door 1 of the Office Door Controller, and the
    // name check below is tied to that door. An accepted row for another door would need its own
    // expected name.
    if (code == 0 && door >= 0) {
        // Every group asked for is answered from the door's defaults.
        QCOMPARE(answer.get_doorName(), doors(*this->device("Office Door Controller"))[1]->get_channel_name());
        QVERIFY(answer.get_relayWorkMode() >= 1 && answer.get_relayWorkMode() <= 3);
        QVERIFY(answer.get_openDoorParam().get_openDoorKeepTime() > 0);
        QVERIFY(!answer.get_exitDoorSwitchParam().get_segments().empty());
        QVERIFY(answer.get_cardReaderParam().get_cardReaderFormat() > 0);
    } else if (code == 0 && groups.front() < 5) {
        // What the controller holds comes from its defaults; the library's
        // doors open on a fire alarm.
        QCOMPARE(answer.get_storageParam().get_cardTotalSize(), 100000);
        QCOMPARE(answer.get_storageParam().get_cardUsedSize(), 0);
        QCOMPARE(answer.get_storageParam().get_recordSize(), 300000);
        // The controller's verification type is answered inside the card reader record, although a
        // write passes it through setVerificationType.
        QCOMPARE(answer.get_cardReaderParam().get_verificationType(), 0);
        // This default differs between controllers: the Office Door Controller reads 0 in
        // controllerGroupsAreWrittenAndReset before its first accepted write.
        QCOMPARE(answer.get_fireAlarmMode(), 1);
        QCOMPARE(answer.get_badManAlarmMode(), 0);
    } else if (code == 0) {
        QVERIFY(!answer.get_facePanelAccessBasicParam().get_version().empty());
        QVERIFY(answer.get_facePanelAccessBasicParam().get_doorLockOutTime() > 0);
    }
}

// The text column is a small command that writeRules splits at spaces: a keyword choosing the
// field, then one value, or two for a segment. A new keyword needs a branch there, or the row
// writes only default values.
void tst_SimAccessConfig::writeRules_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("code");
    QTest::newRow("relay mode listed") << 6 << "relay 2" << 0;
    QTest::newRow("relay mode unlisted") << 6 << "relay 4" << -8;
    // This row and the next pin the upper bound from both sides: 65525 is stored and 65526 is
    // refused. The row with 0 covers the lower end.
    QTest::newRow("keep time in range") << 7 << "keep 65525" << 0;
    QTest::newRow("keep time above range") << 7 << "keep 65526" << -8;
    QTest::newRow("keep time zero") << 7 << "keep 0" << -8;
    // The value is -2 because -1 would mean "keep the stored value" and be accepted.
    QTest::newRow("out-time limit below range") << 7 << "limit -2" << -8;
    QTest::newRow("card reader format unlisted") << 9 << "format 7" << -8;
    QTest::newRow("keypad password of nine digits") << 9 << "password 123456789" << -8;
    QTest::newRow("keypad password with a letter") << 9 << "password 12a4" << -8;
    QTest::newRow("segment ending before it starts") << 8 << "segment 10-00 09-00" << -8;
    QTest::newRow("segment past the day") << 8 << "segment 23-00 24-30" << -8;
    // 24-00 is accepted as the end of a segment, so a whole day can be written, while 24-30 in the
    // row above lies past the day and is refused.
    QTest::newRow("segment of a whole day") << 8 << "segment 00-00 24-00" << 0;
    QTest::newRow("duress type unlisted") << 12 << "duress 3" << -8;
    QTest::newRow("flag of 2") << 10 << "unregistered 2" << -8;
}

void tst_SimAccessConfig::writeRules()
{
    QFETCH(int, group);
    QFETCH(QString, what);
    QFETCH(int, code);
    TelvarGetAccessControlConfigsResponseMessage before;
    // The baseline is read anew for each row, because accepted rows stay stored on door 0 and the
    // next row starts from what they left.
    QCOMPARE(read(QStringLiteral("admin"), readOf("Office Door Controller", 0, {group}), &before), 0);
    TelvarSetAccessControlConfigsRequestMessage w;
    w.setDevAttr(accessconfig::kDoor);
    w.setConfigsDevice({targetOf("Office Door Controller", 0)});
    w.setConfigsTypeList({group});
    const QStringList parts = what.split(QLatin1Char(' '));
    // toInt gives 0 for text that is not a number, so "segment 10-00 09-00" yields a value of 0.
    // That does no harm, as the segment and password branches take the text parts instead.
    const int value = parts.value(1).toInt();
    // Freshly constructed records hold -1 in their numeric settings, which means "keep". Only the
    // field named by the row is changed below, so a refusal can be traced to that one value.
    ST_MSGACOpenDoorParam open;
    ST_MSGACCardReaderParam reader;
    ST_MSGACExitDoorSwitchParam exit;
    ST_MSGACIntimidateAlarmParam duress;
    if (parts[0] == QLatin1String("relay"))
        w.setRelayWorkMode(value);
    else if (parts[0] == QLatin1String("keep"))
        open.openDoorKeepTime = value;
    else if (parts[0] == QLatin1String("limit"))
        open.outTimeLimit = value;
    else if (parts[0] == QLatin1String("format"))
        reader.cardReaderFormat = value;
    else if (parts[0] == QLatin1String("password"))
        reader.keyboardManagePassword = parts[1].toStdString();
    else if (parts[0] == QLatin1String("segment"))
        exit.segments = {[&] {
            // The list is replaced by this single segment, so the accepted whole-day row reads
            // back differently from the schedule the door had before.
            ST_MSGACDaySegment s;
            s.weekDay = 2;
            s.startTime = parts[1].toStdString();
            s.endTime = parts[2].toStdString();
            return s;
        }()};
    else if (parts[0] == QLatin1String("duress"))
        duress.alarmType = value;
    else if (parts[0] == QLatin1String("unregistered"))
        w.setUnregisterAlarm(value);
    // All four records are set whichever group is under test. The type list names just one group,
    // and the other records carry nothing but their defaults.
    w.setOpenDoorParam(open);
    w.setCardReaderParam(reader);
    w.setExitDoorSwitchParam(exit);
    w.setIntimidateAlarmParam(duress);
    QCOMPARE(write(QStringLiteral("admin"), w), std::vector<int>{code});
    TelvarGetAccessControlConfigsResponseMessage after;
    QCOMPARE(read(QStringLiteral("admin"), readOf("Office Door Controller", 0, {group}), &after), 0);
    // Comparing the encoded answers covers every field, not just the one written. An accepted row
    // must therefore pick a value the door does not hold yet; writing the stored value again would
    // read back the same and fail the check.
    const bool same = after.toCbor() == before.toCbor();
    // A refused write stores nothing; a taken one changes what is read.
    QCOMPARE(same, code != 0 || what.startsWith(QLatin1String("password")));
}

// Writes two groups to door 1 with most of the fields at -1, then checks that the few real values
// arrived and that the others are still what the first read returned.
void tst_SimAccessConfig::minusOneKeepsTheStoredValue()
{
    TelvarGetAccessControlConfigsResponseMessage before;
    QCOMPARE(read(QStringLiteral("admin"), readOf("Office Door Controller", 1, {7, 9}), &before), 0);
    TelvarSetAccessControlConfigsRequestMessage w;
    w.setDevAttr(accessconfig::kDoor);
    w.setConfigsDevice({targetOf("Office Door Controller", 1)});
    w.setConfigsTypeList({7, 9});
    ST_MSGACOpenDoorParam open; // all -1 but the limit
    // Derived from the stored value so that it is sure to differ: a stored limit of 60 would be
    // written as 67.
    open.outTimeLimit = before.get_openDoorParam().get_outTimeLimit() + 7;
    // Starts from the record as read, so fields not set to -1 below are written back with their
    // present values. The type fields are set to -1 to show that they survive without being sent.
    ST_MSGACCardReaderParam reader = before.get_cardReaderParam();
    reader.verificationType = -1;
    reader.inDoorCardReaderType = -1;
    reader.outDoorCardReaderType = -1;
    // Flipped rather than set, so the write changes something whichever value the door holds.
    reader.outDoorPassWordKeyBoard = before.get_cardReaderParam().get_outDoorPassWordKeyBoard() ? 0 : 1;
    w.setOpenDoorParam(open);
    w.setCardReaderParam(reader);
    QCOMPARE(write(QStringLiteral("admin"), w), std::vector<int>{0});
    TelvarGetAccessControlConfigsResponseMessage after;
    QCOMPARE(read(QStringLiteral("admin"), readOf("Office Door Controller", 1, {7, 9}), &after), 0);
    QCOMPARE(after.get_openDoorParam().get_outTimeLimit(), open.outTimeLimit);
    QCOMPARE(after.get_openDoorParam().get_openDoorKeepTime(), before.get_openDoorParam().get_openDoorKeepTime());
    QCOMPARE(after.get_openDoorParam().get_openDoorOutTimeEnable(),
             before.get_openDoorParam().get_openDoorOutTimeEnable());
    QCOMPARE(after.get_cardReaderParam().get_verificationType(), before.get_cardReaderParam().get_verificationType());
    QCOMPARE(after.get_cardReaderParam().get_outDoorPassWordKeyBoard(), reader.outDoorPassWordKeyBoard);
}

void tst_SimAccessConfig::eachTargetHasItsOwnResult()
{
    // Two doors of one controller, a door of no stored channel and a face
    // panel's channel named as a door: the doors are stored, the others not.
    const char *controller = "Office Door Controller";
    ST_MSGACConfigsDevice unknown = targetOf(controller, 0);
    // Keeps the controller's real device id and breaks only the uid, so the lookup of the channel
    // is what fails. That gives -15, while the panel's existing channel of the wrong kind gives
    // -13.
    unknown.uid = "no-such-door";
    ST_MSGACConfigsDevice panel = targetOf("Office Turnstile A", 0);
    TelvarSetAccessControlConfigsRequestMessage w;
    w.setDevAttr(accessconfig::kDoor);
    w.setConfigsDevice({targetOf(controller, 0), unknown, panel, targetOf(controller, 1)});
    w.setConfigsTypeList({6, 10});
    w.setRelayWorkMode(3);
    w.setUnregisterAlarm(1);
    // Results come back in the order the targets were sent. The two refused targets in the middle
    // do not stop the last door from being stored.
    QCOMPARE(write(QStringLiteral("admin"), w), (std::vector<int>{0, -15, -13, 0}));
    for (int door : {0, 1}) {
        TelvarGetAccessControlConfigsResponseMessage a;
        QCOMPARE(read(QStringLiteral("admin"), readOf(controller, door, {6, 10}), &a), 0);
        QCOMPARE(a.get_relayWorkMode(), 3);
        QCOMPARE(a.get_unregisterAlarm(), 1);
    }
    // A write refused for a panel because of one value stores nothing of it.
    TelvarGetAccessControlConfigsResponseMessage before;
    QCOMPARE(read(QStringLiteral("admin"), readOf("Office Turnstile A", -1, {20}), &before), 0);
    TelvarSetAccessControlConfigsRequestMessage p;
    p.setDevAttr(accessconfig::kTerminal);
    // The offline panel stands between two reachable ones, so its -6010 also shows that the
    // targets after it are still written.
    p.setConfigsDevice({targetOf("Office Turnstile A", -1), targetOf("Dock Turnstile", -1),
                        targetOf("Lobby Temperature Panel", -1)});
    p.setConfigsTypeList({20});
    ST_MSGFacePanelAccessBasicParam record;
    // Only two fields of the record are given. The lock type keeps its constructed value and is
    // compared with the first read below to show it was left alone.
    record.doorLockOutTime = 45;
    record.subCardCertificationMode = 12;
    p.setFacePanelAccessBasicParam(record);
    QCOMPARE(write(QStringLiteral("admin"), p), (std::vector<int>{0, -6010, 0}));
    TelvarGetAccessControlConfigsResponseMessage after;
    QCOMPARE(read(QStringLiteral("admin"), readOf("Office Turnstile A", -1, {20}), &after), 0);
    QCOMPARE(after.get_facePanelAccessBasicParam().get_doorLockOutTime(), 45);
    QCOMPARE(after.get_facePanelAccessBasicParam().get_subCardCertificationMode(), 12);
    QCOMPARE(after.get_facePanelAccessBasicParam().get_doorLockType(),
             before.get_facePanelAccessBasicParam().get_doorLockType());
    record.subCardCertificationMode = 5; // not a secondary card mode
    p.setFacePanelAccessBasicParam(record);
    p.setConfigsDevice({targetOf("Office Turnstile A", -1)});
    QCOMPARE(write(QStringLiteral("admin"), p), std::vector<int>{-8});
    // The audit names the user, the device, the doors and the groups.
    const int doorId = doors(*device(controller))[1]->get_id();
    bool audited = false;
    // The store is reached only inside runStore, and the result leaves through a captured local.
    // It is read right after the call, so the callback has to be finished by then.
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAccessAudit>(simcollection::kAccessAudit).forEach([&](const SimAccessAudit &a) {
            // forEach cannot be stopped early, so the flag is carried along and one matching entry
            // is enough. The door text must equal the single id, meaning that the entry names this
            // door alone, and the groups are joined in the order they were sent.
            audited = audited
                    || (a.get_user_id() == 1 && a.get_device_id() == device(controller)->get_id()
                        && a.get_doors() == std::to_string(doorId) && a.get_groups() == "6,10");
        });
    });
    QVERIFY(audited);
}

// One write to doors that hold different values: -1 keeps each door's own,
// a door named twice is stored once, a door with no stored group is stored
// beside the others.
void tst_SimAccessConfig::eachTargetKeepsItsOwnValues()
{
    const char *controller = "Library Door Controller";
    // Returns the error code when the read fails. Error codes are negative and an accepted keep
    // time is above 0, so the two cannot be confused, and the check on untouched also catches a
    // failed read.
    const auto keepTimeOf = [&](int door) {
        TelvarGetAccessControlConfigsResponseMessage a;
        const int code = read(QStringLiteral("admin"), readOf(controller, door, {7}), &a);
        return code ? code : a.get_openDoorParam().get_openDoorKeepTime();
    };
    // Door 2 is left out of the first two writes, so its keep time has to come through the shared
    // write below unchanged.
    const int untouched = keepTimeOf(2);
    QVERIFY(untouched > 0);
    TelvarSetAccessControlConfigsRequestMessage w;
    w.setDevAttr(accessconfig::kDoor);
    w.setConfigsTypeList({7});
    // Gives doors 0 and 1 different keep times first. With equal values, a write that copied one
    // door's record to all the others would go unnoticed.
    for (const auto &[door, keep] : {std::pair{0, 11}, std::pair{1, 22}}) {
        ST_MSGACOpenDoorParam open;
        open.openDoorKeepTime = keep;
        w.setOpenDoorParam(open);
        w.setConfigsDevice({targetOf(controller, door)});
        QCOMPARE(write(QStringLiteral("admin"), w), std::vector<int>{0});
    }
    ST_MSGACOpenDoorParam open; // all -1 but the limit
    open.outTimeLimit = 77;
    w.setOpenDoorParam(open);
    w.setConfigsDevice({targetOf(controller, 0), targetOf(controller, 1), targetOf(controller, 2),
                        targetOf(controller, 1)});
    // Four targets give four results although door 1 is named twice: there is one result for each
    // entry sent, not for each distinct door.
    QCOMPARE(write(QStringLiteral("admin"), w), (std::vector<int>{0, 0, 0, 0}));
    // The shared write carried a keep time of -1, so door 0 still has 11, door 1 has 22 and door 2
    // its first value, while all three now have the limit of 77.
    const int expected[] = {11, 22, untouched};
    for (int door = 0; door < 3; ++door) {
        TelvarGetAccessControlConfigsResponseMessage a;
        QCOMPARE(read(QStringLiteral("admin"), readOf(controller, door, {7}), &a), 0);
        QCOMPARE(a.get_openDoorParam().get_openDoorKeepTime(), expected[door]);
        QCOMPARE(a.get_openDoorParam().get_outTimeLimit(), 77);
    }
    // A value outside its range refuses only the doors it reaches: none.
    open.outTimeLimit = 70000;
    w.setOpenDoorParam(open);
    // The request still lists the four targets from before. The bad limit is answered for each of
    // them with -8, and the keep time read next shows door 0 as it was.
    QCOMPARE(write(QStringLiteral("admin"), w), (std::vector<int>{-8, -8, -8, -8}));
    QCOMPARE(keepTimeOf(0), 11);
}

void tst_SimAccessConfig::tooManyTargetsRefuseTheRequest()
{
    TelvarSetAccessControlConfigsRequestMessage w;
    w.setDevAttr(accessconfig::kDoor);
    // The list repeats one valid door, and repeats are allowed, so only its length can be the
    // reason for the refusal. A single -8 comes back instead of one result per entry, which shows
    // that the whole request was turned down.
    w.setConfigsDevice(std::vector<ST_MSGACConfigsDevice>(accessconfig::kMaxTargets + 1, targetOf("Office Door Controller", 0)));
    w.setConfigsTypeList({6});
    w.setRelayWorkMode(2);
    QCOMPARE(write(QStringLiteral("admin"), w), std::vector<int>{-8});
    // An empty list is refused too; had it been accepted, write() would return an empty vector.
    w.setConfigsDevice({});
    QCOMPARE(write(QStringLiteral("admin"), w), std::vector<int>{-8});
}

void tst_SimAccessConfig::doorNameRenamesTheChannel()
{
    const char *controller = "Office Door Controller";
    TelvarSetAccessControlConfigsRequestMessage w;
    w.setDevAttr(accessconfig::kDoor);
    w.setConfigsDevice({targetOf(controller, 0)});
    w.setConfigsTypeList({5});
    w.setDoorName("Front Entrance");
    QCOMPARE(write(QStringLiteral("admin"), w), std::vector<int>{0});
    TelvarGetAccessControlConfigsResponseMessage a;
    QCOMPARE(read(QStringLiteral("admin"), readOf(controller, 0, {5}), &a), 0);
    QCOMPARE(a.get_doorName(), std::string("Front Entrance"));
    // The channel itself carries it, as every client's device list shows.
    TelvarGetUserChannelRequestMessage list;
    // The channels are asked for again because m_channels still holds the names from the start of
    // the run. The page is made large so that the demo channels fit in one answer.
    list.set_page_size(1000);
    list.set_flag(1);
    TelvarGetUserChannelResponseMessage channels;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), list, channels), 0);
    bool renamed = false;
    // The answer groups the channels in a map, so every group is searched for the door's uid. The
    // uid is unaffected by the rename, which is why targetOf still finds the door.
    for (const auto &entry : channels.get_channels()) {
        for (const TelvarChannel &c : entry.second)
            renamed = renamed || (c.get_channel_uid() == targetOf(controller, 0).uid && c.get_channel_name() == "Front Entrance");
    }
    QVERIFY(renamed);
    // A name of nothing but spaces is refused, and so is one of 65 characters below.
    w.setDoorName("   ");
    QCOMPARE(write(QStringLiteral("admin"), w), std::vector<int>{-8});
    w.setDoorName(std::string(65, 'x'));
    QCOMPARE(write(QStringLiteral("admin"), w), std::vector<int>{-8});
}

void tst_SimAccessConfig::passwordsAreNeverAnsweredNorLogged()
{
    const char *controller = "Office Door Controller";
    // The two codes differ from each other, so each can be searched for on its own and a mix-up
    // between the two stored fields would show.
    const std::string keypad = "73519";
    const std::string duressCode = "48260";
    // Drops what earlier tests logged, so the search below covers only the requests made here.
    KelvaneTest::clearCaughtMessages();
    TelvarSetAccessControlConfigsRequestMessage w;
    w.setDevAttr(accessconfig::kDoor);
    w.setConfigsDevice({targetOf(controller, 1)});
    w.setConfigsTypeList({9, 12});
    ST_MSGACCardReaderParam reader;
    reader.keyboardManage = 1;
    reader.keyboardManagePassword = keypad;
    ST_MSGACIntimidateAlarmParam duress;
    duress.enable = 1;
    duress.alarmType = 1;
    duress.intimidatePassword = duressCode;
    w.setCardReaderParam(reader);
    w.setIntimidateAlarmParam(duress);
    QCOMPARE(write(QStringLiteral("admin"), w), std::vector<int>{0});
    TelvarGetAccessControlConfigsResponseMessage a;
    // The switches are answered as written while both password fields come back empty. A client
    // can thus show that a password is in use without ever receiving it.
    QCOMPARE(read(QStringLiteral("admin"), readOf(controller, 1, {9, 12}), &a), 0);
    QCOMPARE(a.get_cardReaderParam().get_keyboardManage(), 1);
    QVERIFY(a.get_cardReaderParam().get_keyboardManagePassword().empty());
    QCOMPARE(a.get_intimidateAlarmParam().get_enable(), 1);
    QVERIFY(a.get_intimidateAlarmParam().get_intimidatePassword().empty());
    // Writing back what was read (empty passwords) keeps the stored ones.
    w.setCardReaderParam(a.get_cardReaderParam());
    w.setIntimidateAlarmParam(a.get_intimidateAlarmParam());
    QCOMPARE(write(QStringLiteral("admin"), w), std::vector<int>{0});
    const int doorId = doors(*device(controller))[1]->get_id();
    QString storedKeypad;
    QString storedDuress;
    QStringList audits;
    // The answers hide the passwords, so the store itself has to be read to prove that they were
    // kept through the second write with empty fields.
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimDeviceParam>(simcollection::kDeviceParam).forEach([&](const SimDeviceParam &p) {
            if (p.get_channel_id() != doorId)
                return;
            // A parameter row keeps its group's values as one encoded CBOR map, so it is decoded
            // before the password is looked up by its field name.
            const QCborMap m = QCborValue::fromCbor(p.get_values()).toMap();
            if (p.get_group() == "door_card_reader")
                storedKeypad = m.value(QStringLiteral("keyboardManagePassword")).toString();
            if (p.get_group() == "door_duress")
                storedDuress = m.value(QStringLiteral("intimidatePassword")).toString();
        });
        store.table<SimAccessAudit>(simcollection::kAccessAudit).forEach([&](const SimAccessAudit &e) {
            // The whole audit entry is kept as hex, so a password would be found in any of its
            // fields, not just in those a check thought of.
            audits << QString::fromLatin1(e.toCbor().toHex());
        });
    });
    QCOMPARE(storedKeypad, QString::fromStdString(keypad));
    QCOMPARE(storedDuress, QString::fromStdString(duressCode));
    // Without an entry the search below would pass with nothing examined; the same goes for the
    // log.
    QVERIFY(!audits.isEmpty());
    const QStringList log = KelvaneTest::caughtMessages();
    QVERIFY(!log.isEmpty());
    for (const QString &line : log) {
        QVERIFY2(!line.contains(QString::fromStdString(keypad)), qPrintable(line));
        QVERIFY2(!line.contains(QString::fromStdString(duressCode)), qPrintable(line));
    }
    for (const QString &entry : qAsConst(audits)) {
        // The password has to be turned into hex as well to be found. CBOR stores text as its
        // plain bytes, so "73519" would appear as 3733353139.
        QVERIFY(!entry.contains(QString::fromLatin1(QByteArray::fromStdString(keypad).toHex())));
        QVERIFY(!entry.contains(QString::fromLatin1(QByteArray::fromStdString(duressCode).toHex())));
    }
}

// Checks the demo data itself. By now eachTargetKeepsItsOwnValues has written to the library's
// doors, but only group 7, so groups 8, 9 and 11 read here are still as the demo set them up.
void tst_SimAccessConfig::demoControllersHaveFourDoorsWithSchedules()
{
    for (const char *name : {"Library Door Controller", "Warehouse Door Controller"}) {
        const TelvarDevice *d = device(name);
        QVERIFY2(d, name);
        QCOMPARE(d->get_device_type_id(), 124);
        QCOMPARE(int(doors(*d).size()), 4);
    }
    QVERIFY(device("Library Door Controller")->get_group_id() != device("Office Door Controller")->get_group_id());
    // An offline controller is listed with its four doors, yet reading one of them is refused just
    // as reading the controller itself is.
    QCOMPARE(read(QStringLiteral("admin"), readOf("Warehouse Door Controller", 0, {8})), -6010);
    // Office hours on the exit switch, the keypad on at every other door.
    std::vector<int> keypads;
    for (int door = 0; door < 4; ++door) {
        TelvarGetAccessControlConfigsResponseMessage a;
        QCOMPARE(read(QStringLiteral("admin"), readOf("Library Door Controller", door, {8, 9, 11}), &a), 0);
        QCOMPARE(int(a.get_exitDoorSwitchParam().get_segments().size()), 5);
        QCOMPARE(a.get_exitDoorSwitchParam().get_segments().front().get_startTime(), std::string("07-30"));
        QCOMPARE(a.get_doorMagneticAlarmParam().get_enable(), 1);
        keypads.push_back(a.get_cardReaderParam().get_keyboardManage());
    }
    // Positions count from 0, so the keypad is on at doors 0 and 2 and off at 1 and 3.
    QCOMPARE(keypads, (std::vector<int>{1, 0, 1, 0}));
}

void tst_SimAccessConfig::serverIsNamedByIdOrLoginUid()
{
    std::string centralUid;
    // The uid is taken from the store instead of being written into the test, and the check after
    // it keeps an empty one from being compared.
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const TelvarServer *central = simLoginServer(store))
            centralUid = central->get_server_uid();
    });
    QVERIFY(!centralUid.empty());
    TelvarGetAccessControlConfigsRequestMessage r = readOf("Office Door Controller", 0, {6});
    // The first pair spells out its type because the braced ones after it cannot be deduced. The
    // uid with an added "x" shows that the match is exact and not by prefix, and an empty server
    // id is refused rather than taken as the default.
    for (const auto &[cmu, code] : {std::pair<std::string, int>{"1", 0}, {centralUid, 0}, {"2", -8},
                                    {centralUid + "x", -8}, {"", -8}}) {
        r.setCMUID(cmu);
        QCOMPARE(read(QStringLiteral("admin"), r), code);
    }
}

void tst_SimAccessConfig::controllerGroupsAreWrittenAndReset()
{
    const char *name = "Office Door Controller";
    // Builds a write to the controller itself; passing -1 leaves a setting as it is. The
    // verification type of group 2 travels through setVerificationType, not through the card
    // reader record that the door group 9 uses.
    const auto writeOf = [&](const Groups &groups, int verification, int fire, int badMan) {
        TelvarSetAccessControlConfigsRequestMessage w;
        w.setDevAttr(accessconfig::kTerminal);
        w.setConfigsDevice({targetOf(name, -1)});
        w.setConfigsTypeList(groups);
        ST_MSGACCardReaderParam reader;
        reader.verificationType = verification;
        w.setVerificationType(reader);
        w.setFireAlarmMode(fire);
        w.setBadManAlarmMode(badMan);
        return w;
    };
    // What the controller holds is read only; values outside their lists
    // store nothing.
    QCOMPARE(write(QStringLiteral("admin"), writeOf({1}, -1, -1, -1)), std::vector<int>{-8});
    QCOMPARE(write(QStringLiteral("admin"), writeOf({3, 4}, -1, 2, 4)), std::vector<int>{-8});
    QCOMPARE(write(QStringLiteral("admin"), writeOf({2}, 3, -1, -1)), std::vector<int>{-8});
    TelvarGetAccessControlConfigsResponseMessage a;
    // No earlier test writes the controller's own groups, so a fire alarm mode of 0 here is the
    // default and shows that the refused writes above left it alone.
    QCOMPARE(read(QStringLiteral("admin"), readOf(name, -1, {2, 3, 4}), &a), 0);
    QCOMPARE(a.get_fireAlarmMode(), 0);
    // A user who does not see the controller stores nothing either.
    QCOMPARE(write(QStringLiteral("gatekeeper"), writeOf({3}, -1, 4, -1)), std::vector<int>{-12});
    // The same three groups with accepted values. All three differ from the defaults, so the reset
    // further down has something to undo in each.
    QCOMPARE(write(QStringLiteral("admin"), writeOf({2, 3, 4}, 2, 4, 3)), std::vector<int>{0});
    QCOMPARE(read(QStringLiteral("admin"), readOf(name, -1, {2, 3, 4}), &a), 0);
    QCOMPARE(a.get_cardReaderParam().get_verificationType(), 2);
    QCOMPARE(a.get_fireAlarmMode(), 4);
    QCOMPARE(a.get_badManAlarmMode(), 3);
    // A reset brings the controller's groups back to their defaults.
    TelvarRestoreDevicePU device;
    // The device is named by its id alone, with no door, so the reset addresses the whole
    // controller.
    device.device_id = targetOf(name, -1).get_deviceId();
    TelvarRestoreDeviceRequestMessage reset;
    reset.setCmd("restore_device");
    reset.setDeviceInfoList({device});
    TelvarRestoreDeviceResponseMessage done;
    // This code covers the request; the outcome for the device is in its own result row, so both
    // are checked.
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), reset, done), 0);
    QCOMPARE(int(done.get_results().size()), 1);
    QCOMPARE(done.get_results().front().get_code(), 0);
    QCOMPARE(read(QStringLiteral("admin"), readOf(name, -1, {2, 3, 4}), &a), 0);
    QCOMPARE(a.get_cardReaderParam().get_verificationType(), 0);
    QCOMPARE(a.get_fireAlarmMode(), 0);
    QCOMPARE(a.get_badManAlarmMode(), 0);
}

void tst_SimAccessConfig::clockOfListedControllers_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("offset");
    // The last column is how many seconds the controller's clock is expected to be ahead. The
    // refused rows carry 0 there, which is never compared.
    QTest::newRow("library") << "admin" << "Library Door Controller" << 1 << 0 << 95;
    QTest::newRow("offline") << "admin" << "Warehouse Door Controller" << 1 << -6010 << 0;
    QTest::newRow("out of sight") << "gatekeeper" << "Library Door Controller" << 1 << -12 << 0;
    QTest::newRow("a face panel") << "admin" << "Office Turnstile A" << 1 << -13 << 0;
    // The device is one that the first row reads successfully, so the mode of 3 is what causes the
    // refusal.
    QTest::newRow("no listed mode") << "admin" << "Library Door Controller" << 3 << -13 << 0;
}

void tst_SimAccessConfig::clockOfListedControllers()
{
    QFETCH(QString, user);
    QFETCH(QString, device);
    QFETCH(int, mode);
    QFETCH(int, code);
    QFETCH(int, offset);
    const ST_MSGACConfigsDevice target = targetOf(device.toUtf8().constData(), -1);
    ST_MSGACTimeDevice listed;
    listed.deviceId = target.get_deviceId();
    listed.uid = target.get_uid();
    TelvarGetAccessControlTimeRequestMessage r;
    r.setCmd("get_access_control_time");
    r.setCMUID("1");
    r.setQueryMode(mode);
    r.setACTimeDeviceList({listed});
    TelvarGetAccessControlTimeResponseMessage a;
    // Sent directly because read() handles only the configuration messages, so the command and the
    // server id are filled in above.
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(user), r, a), code);
    // A refused request has no row to look at, and front() on an empty list would be undefined.
    if (code != 0)
        return;
    QCOMPARE(int(a.get_timeInfoList().size()), 1);
    const ST_MSGACDeviceTimeInfo &row = a.get_timeInfoList().front();
    QCOMPARE(row.get_deviceId(), target.get_deviceId());
    QCOMPARE(row.get_dailyError(), 2);
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime shown = QDateTime::fromString(QString::fromStdString(row.get_deviceTime()), format);
    const QDateTime server = QDateTime::fromString(QString::fromStdString(row.get_serverTime()), format);
    // Checked first because secsTo returns 0 for an invalid time, which would hide a format
    // mismatch behind a wrong offset.
    QVERIFY(shown.isValid() && server.isValid());
    // Positive when the device is ahead: a server time of 10:00:00 goes with a device time of
    // 10:01:35. Both times come from the same answer, so the speed of the test run does not
    // matter.
    QCOMPARE(server.secsTo(shown), qint64(offset));
}

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_SimAccessConfig)
#include "tst_simaccessconfig.moc"

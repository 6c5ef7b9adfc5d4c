// The simulator's alarm hosts against the real server: child devices added,
// renamed and deleted with their field rules, the rights of reads and
// changes, the parameters' bounds, one-key arming, and a search's pushed
// reports until it is stopped; the demo's child alarms pushed only to those
// who see the host.

#include "dm/alarmhostrecords.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "message/alarmhostmessages.h"
#include "message/devicemessages.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/alarmhost.h"
#include "sim/handlers/device/devicechildren.h"
#include "sim/records/alarmcollections.h"
#include "sim/records/alarmrecords.h"
#include "sim/simarea.h"
#include "sim/simserver.h"
#include "sim/store/simseed.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/pushes.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// One row of the add-child rules: the fields sent and the answer code expected for them. The
// defaults describe a child the server accepts, so a row can change one field and see what that
// field alone causes. Rows fill the struct by position, so the order of the members is part of
// every row.
struct ChildCase
{
    std::string id = "B10000001";
    std::string name = "Lobby Door";
    int commType = 3;
    int devType = 1;
    int code = 0;
};

// The five numbers written to a host and the code expected for them. Rows list them by position as
// in delay, out delay, bell, door detection and AC loss, so reordering the members would silently
// give each row another meaning.
struct ParamCase
{
    int in = 30, out = 60, bell = 5, door = 10, ac = 60;
    int code = 0;
};

} // namespace

// addColumn and QFETCH carry the rows in a QVariant, which needs the types declared here. The
// macro specializes a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ChildCase)
Q_DECLARE_METATYPE(ParamCase)

class tst_SimAlarmHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void demoHostsHaveChildrenAndAreas();
    void childFieldRules_data();
    void childFieldRules();
    void childAddRenameDelete();
    void rightsOfReadsAndChanges_data();
    void rightsOfReadsAndChanges();
    void otherDeviceTypesAreRefused();
    void parameterBounds_data();
    void parameterBounds();
    void armAndDisarmEveryArea();
    void searchPushesReportsUntilStopped();
    void childrenOfAnOlderFolderAreKept();
    void childAlarmsReachOnlyWhoSeesTheHost();

private:
    // Logs a user in at the first request and hands out the same handle from then on. The search
    // test depends on this: it compares the handle a push arrives on with the one it started the
    // search with.
    int handleOf(const QString &user);
    // Builds the target of a request from the device's name. An unknown name gives a target with
    // nothing filled in, which demoHostsHaveChildrenAndAreas catches by its device id.
    ST_MsgChannelUidInfo host(const char *name) const;
    // Reads the list always as the administrator, whichever user a test is about, so it serves as
    // the neutral view before and after a change.
    std::vector<ST_MSGFSIoTDeviceInfo> children(const ST_MsgChannelUidInfo &target);
    int addChild(const ST_MsgChannelUidInfo &target, const ChildCase &c, const QString &user = QStringLiteral("admin"));

    std::unique_ptr<SimFixture> m_fixture;
    QHash<QString, int> m_handles;
    // The administrator's device list, read once in initTestCase and not refreshed. Tests keep
    // pointers into it, so nothing may change it while they run.
    std::vector<TelvarDevice> m_devices;
};

void tst_SimAlarmHost::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Set before the simulator is created, so the short step is already in the environment when a
    // search begins. The search test waits at most ten seconds for five reports.
    qputenv("KELVANE_SIM_CHILD_SEARCH_STEP_MS", "20");
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    TelvarGetUserChannelRequestMessage request;
    request.set_page_no(1);
    // One page is expected to hold the whole demo. A device beyond it would be missing from
    // m_devices, and host() would not find it.
    request.set_page_size(1000);
    TelvarGetUserChannelResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), request, response), 0);
    m_devices = response.get_devices();
}

void tst_SimAlarmHost::cleanupTestCase()
{
    // Ends the simulator while the test run's application object still exists, instead of leaving
    // it to the destructor of the test class.
    m_fixture.reset();
}

int tst_SimAlarmHost::handleOf(const QString &user)
{
    // The test is on the key, not on the handle, so one user makes one login for the whole run,
    // however many rows ask for it.
    if (!m_handles.contains(user))
        m_handles.insert(user, m_fixture->login(user));
    return m_handles.value(user);
}

ST_MsgChannelUidInfo tst_SimAlarmHost::host(const char *name) const
{
    ST_MsgChannelUidInfo target;
    for (const TelvarDevice &d : m_devices) {
        if (d.get_device_name() == name) {
            target.cmu_id = std::to_string(d.get_cmu_id());
            // A channel is named by the device's uid, a hash sign and the channel number: the
            // camera "ipc-001" has "ipc-001#1". A host is addressed through its channel 1.
            target.channel_uid = d.get_device_uid() + "#1";
            target.device_id = d.get_id();
        }
    }
    return target;
}

std::vector<ST_MSGFSIoTDeviceInfo> tst_SimAlarmHost::children(const ST_MsgChannelUidInfo &target)
{
    TelvarGetFSIotDeviceRequestMessage request;
    request.setDeviceInfo(target);
    TelvarGetFSIotDeviceResponseMessage response;
    // A refused read and a host without children both come back as an empty list. A test that
    // cares about the code sends the request itself, as rightsOfReadsAndChanges does.
    if (DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), request, response) != 0)
        return {};
    return response.get_iotDevices();
}

int tst_SimAlarmHost::addChild(const ST_MsgChannelUidInfo &target, const ChildCase &c, const QString &user)
{
    ST_MSGFSIoTDevice device;
    device.operate = 1;
    device.enable = true;
    device.devID = c.id;
    device.devName = c.name;
    device.commType = c.commType;
    device.devType = c.devType;
    TelvarAddFSIotDeviceRequestMessage request;
    request.setDeviceInfo(target);
    request.setIoTDevice(device);
    TelvarAddFSIotDeviceResponseMessage response;
    // Only the answer code is returned. The code inside the ChildCase is not looked at here;
    // comparing is left to the caller, which may expect another one for another user.
    return DAX_SendReqAndRecvResp(handleOf(user), request, response);
}

void tst_SimAlarmHost::demoHostsHaveChildrenAndAreas()
{
    for (const char *name : {"Library Alarm Host", "Warehouse Alarm Host"}) {
        const ST_MsgChannelUidInfo target = host(name);
        // Later tests build on these two hosts by name. A host missing from the demo is reported
        // here under its name, before its absence shows up as odd answer codes elsewhere.
        QVERIFY2(target.get_device_id() > 0, name);
        QVERIFY2(children(target).size() >= 3, name);
        TelvarGetFSAlarmAreaRequestMessage request;
        request.setDeviceInfo(target);
        TelvarGetFSAlarmAreaResponseMessage response;
        QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), request, response), 0);
        // armAndDisarmEveryArea needs at least one area: without any, its set of arm states would
        // be empty and never equal to {3}.
        QVERIFY(!response.get_areas().empty());
    }
}

void tst_SimAlarmHost::childFieldRules_data()
{
    QTest::addColumn<ChildCase>("c");
    const int bad = TelvarError::InvalidParam;
    // All defaults: the accepted child from which the refused rows below differ in one respect.
    QTest::newRow("wireless door contact") << ChildCase{};
    // The name has exactly 20 characters and is accepted; "Twenty-one characters" further down has
    // 21 and is refused, so the two rows together pin the limit. This row also shows a second
    // accepted pair of connection and type, 7 and 7.
    QTest::newRow("wired line, 20-character name") << ChildCase{"L00000099", "Twenty characters ok", 7, 7, 0};
    QTest::newRow("id of 8") << ChildCase{"B1000000", "Lobby Door", 3, 1, bad};
    QTest::newRow("id of 10") << ChildCase{"B100000001", "Lobby Door", 3, 1, bad};
    // Nine characters long like an accepted id, so the length rule is met and the dash alone
    // causes the refusal.
    QTest::newRow("id with a dash") << ChildCase{"B1000-001", "Lobby Door", 3, 1, bad};
    QTest::newRow("empty name") << ChildCase{"B10000002", "", 3, 1, bad};
    QTest::newRow("name of 21") << ChildCase{"B10000002", "Twenty-one characters", 3, 1, bad};
    QTest::newRow("name with a control character") << ChildCase{"B10000002", "Lobby\nDoor", 3, 1, bad};
    QTest::newRow("connection 5") << ChildCase{"B10000002", "Lobby Door", 5, 1, bad};
    // Type 0 here and 16 in the next row are refused, while 1, 4 and 7 are accepted elsewhere in
    // these tests, so the two rows stand on either side of the accepted range.
    QTest::newRow("type 0") << ChildCase{"B10000002", "Lobby Door", 3, 0, bad};
    QTest::newRow("type 16") << ChildCase{"B10000002", "Lobby Door", 3, 16, bad};
    // Every field is well formed; the id is refused because the demo already has a child with it.
    // The row therefore depends on A10000001 staying in the demo, and its code differs from that
    // of a malformed field.
    QTest::newRow("id registered") << ChildCase{"A10000001", "Lobby Door", 3, 1, int(TelvarError::AlreadyExists)};
}

void tst_SimAlarmHost::childFieldRules()
{
    QFETCH(ChildCase, c);
    const ST_MsgChannelUidInfo target = host("Library Alarm Host");
    // The rows share one host, so the count is taken afresh for each row and not assumed from the
    // demo.
    const auto before = children(target);
    QCOMPARE(addChild(target, c), c.code);
    const auto after = children(target);
    // An accepted add makes the list one longer, a refused one leaves its length as it was. The
    // sum keeps the type of size(), which QCOMPARE needs because both of its sides must have the
    // same type.
    QCOMPARE(after.size(), before.size() + (c.code == 0 ? 1 : 0));
    if (c.code == 0) {
        // A new child is listed last, so back() is the one just added. The types are compared too,
        // which shows that the server stored what was sent and not defaults.
        QCOMPARE(after.back().get_devID(), c.id);
        QCOMPARE(after.back().get_devType(), c.devType);
        QCOMPARE(after.back().get_commType(), c.commType);
        // Put the host back for the next rows.
        TelvarDelFSIotDeviceRequestMessage del;
        del.setDeviceInfo(target);
        del.setIotDeviceID(c.id);
        TelvarDelFSIotDeviceResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, resp), 0);
    }
}

void tst_SimAlarmHost::childAddRenameDelete()
{
    const ST_MsgChannelUidInfo target = host("Warehouse Alarm Host");
    // This test adds its own child and deletes it again, so the warehouse host ends with the
    // children it started with.
    QCOMPARE(addChild(target, ChildCase{"C20000001", "Gate Beam", 3, 4, 0}), 0);

    // Only the id, which says which child is meant, and the new name are filled in. The two type
    // fields stay unset on purpose: the check for type 4 below shows that a rename does not take
    // them from the request.
    ST_MSGFSIoTDevice renamed;
    renamed.devID = "C20000001";
    renamed.devName = "North Gate Beam";
    TelvarModifyFSIotDeviceRequestMessage modify;
    modify.setDeviceInfo(target);
    modify.setIoTDevice(renamed);
    TelvarModifyFSIotDeviceResponseMessage modified;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), modify, modified), 0);
    auto list = children(target);
    // The child is looked up by its id, so the check does not depend on where a rename leaves it
    // in the list.
    auto it = std::find_if(list.begin(), list.end(), [](const ST_MSGFSIoTDeviceInfo &c) { return c.get_devID() == "C20000001"; });
    QVERIFY(it != list.end());
    QCOMPARE(it->get_devName(), std::string("North Gate Beam"));
    QCOMPARE(it->get_devType(), 4); // a rename keeps the types

    // One character over the limit of 20. A rename has to keep the same name rule as an add; the
    // rest of the request is the one that was just accepted.
    renamed.devName = std::string(21, 'x');
    modify.setIoTDevice(renamed);
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), modify, modified), int(TelvarError::InvalidParam));

    TelvarDelFSIotDeviceRequestMessage del;
    del.setDeviceInfo(target);
    del.setIotDeviceID("C20000001");
    TelvarDelFSIotDeviceResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, deleted), 0);
    // The same request a second time: deleting a child that is gone is answered with NotFound and
    // not with silent success.
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, deleted), int(TelvarError::NotFound));
    list = children(target);
    QVERIFY(std::none_of(list.begin(), list.end(), [](const ST_MSGFSIoTDeviceInfo &c) { return c.get_devID() == "C20000001"; }));
}

void tst_SimAlarmHost::rightsOfReadsAndChanges_data()
{
    QTest::addColumn<QString>("user");
    // Chooses between adding a child and only reading the list, so one test body serves both kinds
    // of row.
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("code");
    QTest::newRow("auditor reads") << QStringLiteral("auditor") << false << 0;
    // The auditor may read the list but not add to it, so the pair of rows separates the right to
    // see a host from the right to change it.
    QTest::newRow("auditor adds") << QStringLiteral("auditor") << true << int(TelvarError::NoRight);
    QTest::newRow("operator reads") << QStringLiteral("operator") << false << 0;
    // The configuration page is the administrators'.
    QTest::newRow("operator adds") << QStringLiteral("operator") << true << int(TelvarError::NoRight);
    QTest::newRow("administrator adds") << QStringLiteral("admin") << true << 0;
}

void tst_SimAlarmHost::rightsOfReadsAndChanges()
{
    QFETCH(QString, user);
    QFETCH(bool, write);
    QFETCH(int, code);
    const ST_MsgChannelUidInfo target = host("Library Alarm Host");
    const auto before = children(target);
    if (write) {
        // The row's code is the one compared; the 0 inside the ChildCase plays no part. The
        // child's fields are valid, so a refusal can only come from the user's rights.
        QCOMPARE(addChild(target, ChildCase{"D30000001", "Staff Door", 3, 1, 0}, user), code);
        // The delete is sent by the same user, so the row also shows that whoever may add a child
        // may remove it, and the host is left as it was found.
        if (code == 0) {
            TelvarDelFSIotDeviceRequestMessage del;
            del.setDeviceInfo(target);
            del.setIotDeviceID("D30000001");
            TelvarDelFSIotDeviceResponseMessage deleted;
            QCOMPARE(DAX_SendReqAndRecvResp(handleOf(user), del, deleted), 0);
        } else {
            // A refusal has to come before anything is stored: the code alone would not show a
            // child that was added all the same.
            QCOMPARE(children(target).size(), before.size());
        }
    } else {
        TelvarGetFSIotDeviceRequestMessage request;
        request.setDeviceInfo(target);
        TelvarGetFSIotDeviceResponseMessage response;
        QCOMPARE(DAX_SendReqAndRecvResp(handleOf(user), request, response), code);
        // A reader is given as many children as the administrator sees; the list is not shortened
        // for those who may only read.
        QCOMPARE(response.get_iotDevices().size(), before.size());
    }
}

void tst_SimAlarmHost::otherDeviceTypesAreRefused()
{
    // A camera names a channel of its own; it has no child devices.
    ST_MsgChannelUidInfo camera;
    for (const TelvarDevice &d : m_devices) {
        // The camera is picked by its uid, because the channel written two lines below repeats
        // that uid and the two have to name the same device.
        if (d.get_device_uid() == "ipc-001") {
            camera.cmu_id = std::to_string(d.get_cmu_id());
            camera.channel_uid = "ipc-001#1";
            camera.device_id = d.get_id();
        }
    }
    // Without the camera the request would carry no valid device, and the code below would say
    // nothing about device types.
    QVERIFY(camera.get_device_id() > 0);
    // One-key disarming stands in for the host requests here. It needs no fields besides the
    // target, so the target is the only thing that can be refused.
    TelvarFSOnekeyDisarmRequestMessage request;
    request.setDeviceInfo(camera);
    TelvarFSOnekeyDisarmResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), request, response), int(TelvarError::Unsupported));
    // A host named through another device's channel is refused too.
    ST_MsgChannelUidInfo mixed = host("Library Alarm Host");
    // The server's and the device's ids still name the library host; only the channel belongs to
    // the camera. The contradiction gets InvalidParam, not the Unsupported that a consistent
    // camera target gets.
    mixed.channel_uid = "ipc-001#1";
    request.setDeviceInfo(mixed);
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), request, response), int(TelvarError::InvalidParam));
}

void tst_SimAlarmHost::parameterBounds_data()
{
    QTest::addColumn<ParamCase>("c");
    const int bad = TelvarError::InvalidParam;
    // Each number sits on its upper limit. The refused rows below go one step past a limit, for
    // instance 256 after 255 or 31 after 30, so together they fix the exact bounds.
    QTest::newRow("upper bounds") << ParamCase{255, 255, 30, 99, 999, 0};
    // Zero is accepted in all five places. The refused rows fill their other numbers with zeros,
    // so the single number out of range is what they are refused for.
    QTest::newRow("zeros") << ParamCase{0, 0, 0, 0, 0, 0};
    QTest::newRow("in delay 256") << ParamCase{256, 0, 0, 0, 0, bad};
    QTest::newRow("out delay -1") << ParamCase{0, -1, 0, 0, 0, bad};
    QTest::newRow("bell 31") << ParamCase{0, 0, 31, 0, 0, bad};
    QTest::newRow("door detection 100") << ParamCase{0, 0, 0, 100, 0, bad};
    QTest::newRow("AC loss 1000") << ParamCase{0, 0, 0, 0, 1000, bad};
}

void tst_SimAlarmHost::parameterBounds()
{
    QFETCH(ParamCase, c);
    const ST_MsgChannelUidInfo target = host("Warehouse Alarm Host");
    TelvarGetFSAlarmParamsRequestMessage get;
    get.setDeviceInfo(target);
    TelvarGetFSAlarmParamsResponseMessage before;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), get, before), 0);

    // The write starts from what the host has stored, so parameters that the row does not name
    // travel back unchanged. Accepted rows are not undone, which is why each row reads its own
    // starting point.
    FSAlarmParams p = before.get_alarmParams();
    p.inDelayTime = c.in;
    p.outDelayTime = c.out;
    p.bellDelayTime = c.bell;
    p.doorDetectTime = c.door;
    p.acLossTime = c.ac;
    // Flipping a flag makes the written set differ from the stored one even where a row's numbers
    // happen to equal them. Without it, a write that was answered with 0 but not stored could go
    // unnoticed.
    p.forceArm = !p.get_forceArm();
    TelvarSetFSAlarmParamsRequestMessage set;
    set.setDeviceInfo(target);
    set.set_alarmParams(p);
    TelvarSetFSAlarmParamsResponseMessage done;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), set, done), c.code);

    TelvarGetFSAlarmParamsResponseMessage after;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), get, after), 0);
    // Works in both directions: after code 0 the read must equal what was sent, after a refusal it
    // must not. With a bell delay of 31, p holds 31 and the host does not, so both sides are
    // false.
    QCOMPARE(after.get_alarmParams() == p, c.code == 0);
    // Stricter than the line above: a refused write may not store part of the set either, such as
    // the flipped flag or the numbers that were in range.
    if (c.code != 0)
        QVERIFY(after.get_alarmParams() == before.get_alarmParams());
}

void tst_SimAlarmHost::armAndDisarmEveryArea()
{
    const ST_MsgChannelUidInfo target = host("Warehouse Alarm Host");
    // Collects the distinct arm states over all areas of the host. A set of exactly {3} thus means
    // that there is at least one area and that every area has state 3; an area left behind would
    // add a second element. A failed read gives an empty set, which matches none of the
    // comparisons below.
    auto states = [&] {
        TelvarGetFSAlarmAreaRequestMessage request;
        request.setDeviceInfo(target);
        TelvarGetFSAlarmAreaResponseMessage response;
        DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), request, response);
        QSet<int> s;
        for (const FSAlarmArea &a : response.get_areas())
            s.insert(a.get_armState());
        return s;
    };
    QCOMPARE(states(), QSet<int>{3}); // the demo's warehouse is armed
    TelvarFSOnekeyDisarmRequestMessage disarm;
    disarm.setDeviceInfo(target);
    TelvarFSOnekeyDisarmResponseMessage disarmed;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("operator")), disarm, disarmed), int(TelvarError::NoRight));
    // Read again after the refusal, because a disarm that was answered with NoRight may not have
    // touched a single area.
    QCOMPARE(states(), QSet<int>{3});
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), disarm, disarmed), 0);
    // State 2 is what every area has after one-key disarming, and 3 what it has after arming.
    QCOMPARE(states(), QSet<int>{2});
    // Without the configuration page nobody arms it.
    TelvarFSOnekeyArmRequestMessage arm;
    arm.setDeviceInfo(target);
    TelvarFSOnekeyArmResponseMessage armed;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("auditor")), arm, armed), int(TelvarError::NoRight));
    QCOMPARE(states(), QSet<int>{2});
    // Arming brings the host back to the state the test began with, so the first comparison would
    // hold again on another pass.
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), arm, armed), 0);
    QCOMPARE(states(), QSet<int>{3});
}

void tst_SimAlarmHost::searchPushesReportsUntilStopped()
{
    const ST_MsgChannelUidInfo target = host("Library Alarm Host");
    const int handle = handleOf(QStringLiteral("admin"));
    QStringList ids;
    QString channels;
    int registered = 0;
    // Taken before the search starts, so the slot below can tell the reports of children already
    // on the host from those of new ones.
    const auto known = children(target);
    auto connection = connect(DaxNotifier::instance(), &DaxNotifier::notificationReceived, this,
                              [&](int h, const QSharedPointer<TelvarNotifyMessage> &message) {
                                  auto *notice = dynamic_cast<TelvarFSIotDeviceNotifyMessage *>(message.data());
                                  // All sessions of the process report through the one notifier,
                                  // and other kinds of message pass through it too. Only child
                                  // reports that arrive on the handle that started the search are
                                  // counted.
                                  if (h != handle || !notice)
                                      return;
                                  channels = QString::fromStdString(notice->get_channel_uid());
                                  const std::string id = notice->get_device().get_devID();
                                  ids << QString::fromStdString(id);
                                  // Adds 1 for each report whose id was on the host before the
                                  // search, and 0 for the others. A known child reported twice
                                  // counts twice, which is enough for the check of at least one.
                                  registered += std::any_of(known.begin(), known.end(), [&](const ST_MSGFSIoTDeviceInfo &c) {
                                      return c.get_devID() == id;
                                  });
                              });
    TelvarStartSearchFSIoTDeviceRequestMessage start;
    start.setDeviceInfo(target);
    start.set_user_id(424242); // not the session's: ignored
    TelvarStartSearchFSIoTDeviceResponseMessage started;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, start, started), 0);
    // The macro keeps the event loop running while it waits, which is what lets the pushed reports
    // reach the slot.
    QTRY_VERIFY_WITH_TIMEOUT(ids.size() >= 5, 10000);
    QCOMPARE(channels, QString::fromStdString(target.get_channel_uid()));
    QVERIFY(registered >= 1);                     // a child already on the host
    // The list is longer than the set of its ids only when some id was reported more than once:
    // five reports with four different ids give 5 > 4.
    QVERIFY(ids.size() > QSet<QString>(ids.begin(), ids.end()).size()); // a repeat

    // The auditor may not stop it; the administrator may.
    TelvarStopSearchFSIoTDeviceRequestMessage stop;
    stop.setDeviceInfo(target);
    TelvarStopSearchFSIoTDeviceResponseMessage stopped;
    // Seeing the host is not enough to stop its search. The refused request uses the same message
    // as the accepted one after it, so only the user differs.
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("auditor")), stop, stopped), int(TelvarError::NoRight));
    QCOMPARE(DAX_SendReqAndRecvResp(handle, stop, stopped), 0);
    // Starts as true so that the check can pass only if the function handed to the simulator
    // really ran and set it.
    bool running = true;
    m_fixture->sim().run([&](SimServer &server) {
        // Looks at the server's own timer instead of waiting for a silence in the reports, which
        // would be slow and would prove less. The scheduler is found by its object name; where it
        // or its timer does not exist, nothing is running.
        auto *scheduler = server.findChild<QObject *>(QStringLiteral("childSearchScheduler"));
        auto *timer = scheduler ? scheduler->findChild<QTimer *>() : nullptr;
        running = timer && timer->isActive();
    });
    QVERIFY(!running);
    disconnect(connection);
}

// A data folder from before the children were rows of their own keeps them
// in the host's record: the next start lists them as before, in their
// order, and they are renamed and numbered as any other.
void tst_SimAlarmHost::childrenOfAnOlderFolderAreKept()
{
    // A simulator of its own, because this test stops it, edits its data folder and starts it
    // again. The shared one keeps running for the other tests.
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const TelvarDevice *library = nullptr;
    // The device comes from the shared simulator's list but is used on this one, which relies on
    // both demos giving the library host the same ids.
    for (const TelvarDevice &d : m_devices)
        library = d.get_device_name() == "Library Alarm Host" ? &d : library;
    QVERIFY(library);
    // The store is opened directly below, so the server has to be stopped first and may not work
    // on the same folder.
    fixture.stop();
    std::vector<std::string> before;
    {
        // The inner scope closes this store before the next start opens the folder again.
        SimStore store;
        QVERIFY(store.open(fixture.dataDir()));
        simSeedBook().collections.giveKeys(store);
        auto &children = store.table<SimDeviceChild>(simcollection::kDeviceChild);
        auto &hosts = store.table<SimAlarmHost>(simcollection::kAlarmHost);
        // A copy of the host's record: the children are gathered in it first and written back with
        // a single update after the loop.
        SimAlarmHost host = *hosts.find(library->get_id());
        for (const SimDeviceChild &c : children.all()) {
            if (c.get_host_id() != library->get_id())
                continue;
            // Moves a child from its own row into the host's record, which is where the older
            // layout had it. The ids are noted in the same order and later serve as the expected
            // list.
            host.children.push_back(c.get_child());
            before.push_back(c.get_child().get_devID());
            QVERIFY(children.remove(c.get_id()));
        }
        // Keeps the test from passing on nothing: two empty lists would compare as equal below.
        QVERIFY(before.size() >= 5);
        QVERIFY(hosts.update(host));
    }
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int admin = fixture.login();
    QVERIFY(admin > 0);
    ST_MsgChannelUidInfo target;
    target.cmu_id = std::to_string(library->get_cmu_id());
    target.channel_uid = library->get_device_uid() + "#1";
    target.device_id = library->get_id();
    // Reads the ids in the order listed and checks the numbering on the way. Indexes must run from
    // 1 without gaps; at the first wrong one the result is a single text such as "index 5", which
    // can't equal the expected ids and so fails the caller's comparison.
    const auto list = [&] {
        TelvarGetFSIotDeviceRequestMessage request;
        request.setDeviceInfo(target);
        TelvarGetFSIotDeviceResponseMessage response;
        DAX_SendReqAndRecvResp(admin, request, response);
        std::vector<std::string> ids;
        for (const ST_MSGFSIoTDeviceInfo &c : response.get_iotDevices()) {
            if (c.get_index() != int(ids.size()) + 1)
                return std::vector<std::string>{"index " + std::to_string(c.get_index())};
            ids.push_back(c.get_devID());
        }
        return ids;
    };
    QCOMPARE(list(), before);

    // The first child is the one deleted because every child after it then has to move up: the
    // former second must answer with index 1, which list() checks.
    TelvarDelFSIotDeviceRequestMessage del;
    del.setDeviceInfo(target);
    del.setIotDeviceID(before.front());
    TelvarDelFSIotDeviceResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, del, deleted), 0);
    before.erase(before.begin());
    QCOMPARE(list(), before);
    // Moved once: a second start finds them where the first put them.
    fixture.stop();
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    // The handle from before the restart belongs to a server that has ended, so a new login is
    // needed.
    const int again = fixture.login();
    QVERIFY(again > 0);
    TelvarGetFSIotDeviceRequestMessage request;
    request.setDeviceInfo(target);
    TelvarGetFSIotDeviceResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(again, request, response), 0);
    // Children moved over a second time would make the list longer, and so would the return of the
    // deleted one.
    QCOMPARE(int(response.get_iotDevices().size()), int(before.size()));
}


void tst_SimAlarmHost::childAlarmsReachOnlyWhoSeesTheHost()
{
    SimFixture demo(QStringLiteral("demo"));
    // The children raise their alarms every twelve of these.
    demo.setDemoEventIntervalMs(50);
    QVERIFY2(demo.start(), qPrintable(demo.error()));
    const int admin = demo.login();
    // The guard works in the Harbour District, where no alarm host stands.
    const int guard = demo.login(QStringLiteral("guard"));
    QVERIFY(admin > 0 && guard > 0);
    // Created before the wait, and it records the pushes of both sessions; the handle given to
    // pushedTo separates them afterwards.
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    // The alarms pushed to a handle that a host's child raised: those whose
    // stored details name the child (the demo's other alarms may fall on a
    // host's channel too).
    const auto childAlarms = [&](int handle) {
        // A set, so an alarm that was pushed to the same handle more than once is counted once.
        std::set<int> ids;
        for (const TelvarAlarmNotifyMessage *alarm : KelvaneTest::pushedTo<TelvarAlarmNotifyMessage>(pushes, handle))
            ids.insert(alarm->get_alarm().get_id());
        int n = 0;
        // The push itself is not enough to tell, so the details are looked up in the simulator's
        // own tables. An alarm without stored details is not counted.
        demo.sim().runTables([&](SimTables &store) {
            const auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
            for (int id : ids) {
                const SimAlarmDetail *d = details.find(id);
                n += d && !d->get_child_id().empty();
            }
        });
        return n;
    };
    // The administrator's two alarms come first because they prove that children have raised some.
    // Without them, the guard's count of 0 would only show that nothing had happened yet.
    QTRY_VERIFY_WITH_TIMEOUT(childAlarms(admin) >= 2, 30000);
    // What the server pushed to the guard before this answer has arrived.
    TelvarGetUserChannelRequestMessage request;
    request.set_page_no(1);
    // What the answer holds does not matter; only the round trip on the guard's own session does.
    request.set_page_size(1);
    TelvarGetUserChannelResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(guard, request, response), 0);
    // Delivers notifications that are still queued for this thread, so the spy has recorded them
    // before the guard's are counted.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(childAlarms(guard), 0);
}

QTEST_MAIN(tst_SimAlarmHost)
#include "tst_simalarmhost.moc"

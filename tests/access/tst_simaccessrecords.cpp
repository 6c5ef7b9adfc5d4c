// The simulator's access records and door operations against the real
// server: the bad input it refuses with nothing done, doors out of sight,
// the auditor who may search but not operate, operations on online and
// offline doors with their audit, the door status of several doors, and the
// engine's events found by both searches.

#include "accesstestsupport.h"

#include "dm/accessgrouprecords.h"
#include "dm/accessrecordrecords.h"
#include "dm/attendancerecords.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "message/accessgroupmessages.h"
#include "message/accessrecorderrors.h"
#include "message/accessrecordmessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Each value names one spoiled request. refusedRequests_data pairs it with the code the server
// must answer, and the switch in refusedRequests builds it, so a new value needs both a row and a
// case; without a case the result stays 0.
enum class Bad {
    OperationSeven,
    OperationNegative,
    NoDoor,
    DoorsOver1024,
    NotAccessDoor,
    RangeReversed,
    RangeOver31Days,
    CardWithLetter,
    CardOf10Digits,
    PageOver100,
    ChosenPersonsNone,
    OtherUser,
};

// Local time to the whole second with a 24-hour clock and no zone. The requests carry their time
// ranges as text in this form.
const QString kFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Milliseconds are cut off, not rounded: 10:00:30.900 becomes 10:00:30.
std::string timeText(const QDateTime &t)
{
    return t.toString(kFormat).toStdString();
}

} // namespace

// Lets QtTest keep a Bad in a data column and QFETCH read it back. It has to stand at global
// scope, after the enum and before the first use in addColumn.
Q_DECLARE_METATYPE(Bad)

class tst_SimAccessRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this before the tests and skips them if it fails. The tests then run in the
    // order declared here against one shared server, so what one test leaves in the store is what
    // the next one finds.
    void initTestCase();
    void cleanupTestCase();

    // QtTest finds this by its _data suffix and runs refusedRequests once for each row it adds.
    void refusedRequests_data();
    void refusedRequests();
    void doorsOutOfSightAreRefused();
    void auditorSearchesButCannotOperate();
    void operationOnOnlineAndOfflineDoors();
    void doorStatusOfSeveralDoors();
    void engineEventsAreFoundBySearches();
    void fireAlarmIsStoredAndCleared();
    void holidayBanRefusesPassesOnHolidays();

private:
    int handleOf(const QString &user);
    // Sends one simulator control request as admin and returns the server's code, 0 when it was
    // accepted.
    int control(const std::string &action, const std::string &target, const std::string &notify, int value = 0);
    // Asks for the first page of the detail search. The response goes to out, if given, whatever
    // the code is.
    int detail(const QString &user, const ST_MSGACAccessControlRecordDetailReq &q, int pageSize,
               TelvarGetAccessControlRecordDetailResponseMessage *out = nullptr);
    int summary(const QString &user, const ST_MSGACAccessControlRecordSummaryReq &q,
                TelvarGetAccessControlRecordSummaryResponseMessage *out = nullptr);
    // Returns the code of the request as a whole. A door that could not be operated is listed in
    // the response's fail list while the code is still 0, so callers check both.
    int operate(const QString &user, int code, const std::vector<ST_MSGACDoorCtrlHandle> &handles,
                TelvarAccessControlDoorOperateResponseMessage *out = nullptr);
    // A valid query for the given doors that the tests spoil or widen one field at a time. The
    // user id stays unset for detail() to fill in.
    ST_MSGACAccessControlRecordDetailReq today(const std::vector<std::string> &doors) const;
    int auditCount();
    int doorState(const std::string &uid);
    // The server is given both ids: the device the door hangs on and the uid of the door channel
    // itself.
    static ST_MSGACDoorCtrlHandle handle(const TelvarChannel &c)
    {
        ST_MSGACDoorCtrlHandle h;
        h.deviceId = c.get_device_id();
        h.channelUid = c.get_channel_uid();
        return h;
    }

    std::unique_ptr<SimFixture> m_fixture;
    // Login handles by user name, filled on first use by handleOf().
    QHash<QString, int> m_handles;
    std::vector<TelvarDevice> m_devices;
    std::vector<TelvarChannel> m_channels;
    // Controller doors (two of one controller), a face panel's door, a camera.
    std::vector<TelvarChannel> m_controllerDoors;
    // The channel used as something that is not an access door. An empty uid means none has been
    // found yet.
    TelvarChannel m_camera;
};

void tst_SimAccessRecords::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // The server has to be started before the first handleOf(), which logs in through this
    // fixture.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(accesstest::rawDevicesAndChannels(handleOf(QStringLiteral("admin")), m_devices, m_channels));
    // A channel carries only its device's id, so the device types are gathered first and looked up
    // by that id below.
    std::map<int, int> types;
    for (const TelvarDevice &d : m_devices)
        types[d.get_id()] = d.get_device_type_id();
    for (const TelvarChannel &c : m_channels) {
        const int type = types[c.get_device_id()];
        // Channels of type 124 become the controller doors. Types 122 and 123 are passed over, and
        // the first channel of another type is kept as the camera; later ones are ignored because
        // its uid is no longer empty.
        if (type == 124)
            m_controllerDoors.push_back(c);
        else if (m_camera.get_channel_uid().empty() && type != 122 && type != 123)
            m_camera = c;
    }
    // doorStatusOfSeveralDoors indexes doors 0 and 1 without a check of its own, and several tests
    // call front(), so the run stops here if there are fewer than two.
    QVERIFY(m_controllerDoors.size() >= 2);
    QVERIFY(!m_camera.get_channel_uid().empty());
}

void tst_SimAccessRecords::cleanupTestCase()
{
    m_fixture.reset();
}

int tst_SimAccessRecords::handleOf(const QString &user)
{
    // One login for each user in the whole run. Whatever login() returned is kept, and later calls
    // get the same handle.
    if (!m_handles.contains(user))
        m_handles.insert(user, m_fixture->login(user));
    return m_handles.value(user);
}

int tst_SimAccessRecords::control(const std::string &action, const std::string &target, const std::string &notify,
                                  int value)
{
    TelvarSimControlRequestMessage req;
    req.set_action(action);
    req.set_target_op(target);
    req.set_notify_op(notify);
    req.set_value(value);
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp);
}

int tst_SimAccessRecords::detail(const QString &user, const ST_MSGACAccessControlRecordDetailReq &q, int pageSize,
                                 TelvarGetAccessControlRecordDetailResponseMessage *out)
{
    TelvarGetAccessControlRecordDetailRequestMessage req;
    ST_MSGACAccessControlRecordDetailReq info = q;
    // A query that names no user is sent under the caller's own id: 4 for the auditor, 1 for the
    // others. An id already set is left alone, which lets the OtherUser case send user 2 through
    // admin's handle.
    if (info.get_userId() == telvar::kUnsetInt)
        info.userId = user == QLatin1String("auditor") ? 4 : 1;
    req.setQueryInfo(info);
    req.setPageNum(1);
    req.setPageSize(pageSize);
    TelvarGetAccessControlRecordDetailResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handleOf(user), req, resp);
    if (out)
        *out = resp;
    return code;
}

int tst_SimAccessRecords::summary(const QString &user, const ST_MSGACAccessControlRecordSummaryReq &q,
                                  TelvarGetAccessControlRecordSummaryResponseMessage *out)
{
    TelvarGetAccessControlRecordSummaryRequestMessage req;
    // The query goes out as it is, with no user id filled in, so callers set userId themselves.
    req.setQueryInfo(q);
    req.setPageNum(1);
    // One page of 100 rows, more than the 31 day rows the longest summary here expects.
    req.setPageSize(100);
    TelvarGetAccessControlRecordSummaryResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handleOf(user), req, resp);
    if (out)
        *out = resp;
    return code;
}

int tst_SimAccessRecords::operate(const QString &user, int code, const std::vector<ST_MSGACDoorCtrlHandle> &handles,
                                  TelvarAccessControlDoorOperateResponseMessage *out)
{
    TelvarAccessControlDoorOperateRequestMessage req;
    req.setOperateCode(code);
    req.setDoorHandleList(handles);
    TelvarAccessControlDoorOperateResponseMessage resp;
    const int result = DAX_SendReqAndRecvResp(handleOf(user), req, resp);
    if (out)
        *out = resp;
    return result;
}

ST_MSGACAccessControlRecordDetailReq tst_SimAccessRecords::today(const std::vector<std::string> &doors) const
{
    ST_MSGACAccessControlRecordDetailReq q;
    const QDateTime now = QDateTime::currentDateTime();
    // From midnight to a minute from now. The minute leaves room for events injected just after
    // the query is built, and for the fraction of a second timeText() drops.
    q.startTime = timeText(QDateTime(now.date(), QTime(0, 0)));
    q.endTime = timeText(now.addSecs(60));
    q.doorUids = doors;
    return q;
}

int tst_SimAccessRecords::auditCount()
{
    int n = 0;
    // Reads the store directly instead of asking the server, so counting adds no request of its
    // own. The result is written through the captured n, which is read only after runTables() has
    // returned.
    m_fixture->sim().runTables([&](SimTables &store) {
        n = store.table<SimAccessAudit>(simcollection::kAccessAudit).count();
    });
    return n;
}

int tst_SimAccessRecords::doorState(const std::string &uid)
{
    TelvarAccessControlDoorRecordInfoRequestMessage req;
    // Asked as admin, so the state can be read even for a door that the user under test does not
    // see.
    req.setUserId(1);
    req.setDoorUIDList({uid});
    TelvarAccessControlDoorRecordInfoResponseMessage resp;
    // Both a refused request and an empty answer give -100, which also keeps front() from being
    // called on an empty list.
    if (DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp) != 0 || resp.get_doorList().empty())
        return -100;
    return resp.get_doorList().front().get_doorState();
}

void tst_SimAccessRecords::refusedRequests_data()
{
    // The column names and types must match the QFETCH lines in refusedRequests exactly, since
    // QtTest looks them up by name.
    QTest::addColumn<Bad>("bad");
    QTest::addColumn<int>("code");
    QTest::newRow("operation 7") << Bad::OperationSeven << int(TelvarError::AcDoorOperationInvalid);
    QTest::newRow("operation -1") << Bad::OperationNegative << int(TelvarError::AcDoorOperationInvalid);
    QTest::newRow("no door") << Bad::NoDoor << int(TelvarError::AcDoorListInvalid);
    // One more than the limit: 1,025 handles against 1,024. The rows for 32 days and for a page of
    // 101 step just over their limits in the same way.
    QTest::newRow("1,025 doors") << Bad::DoorsOver1024 << int(TelvarError::AcDoorListInvalid);
    QTest::newRow("a camera") << Bad::NotAccessDoor << int(TelvarError::AcNotAccessDoor);
    QTest::newRow("end before start") << Bad::RangeReversed << int(TelvarError::AcRecordTimeInvalid);
    QTest::newRow("32 days") << Bad::RangeOver31Days << int(TelvarError::AcRecordSpanTooLong);
    QTest::newRow("card 12a") << Bad::CardWithLetter << int(TelvarError::AcRecordCardInvalid);
    QTest::newRow("card of 10 digits") << Bad::CardOf10Digits << int(TelvarError::AcRecordCardInvalid);
    QTest::newRow("page of 101") << Bad::PageOver100 << int(TelvarError::AcRecordPageInvalid);
    QTest::newRow("chosen persons, none") << Bad::ChosenPersonsNone << int(TelvarError::AcRecordPersonInvalid);
    QTest::newRow("another user") << Bad::OtherUser << int(TelvarError::NoRight);
}

void tst_SimAccessRecords::refusedRequests()
{
    QFETCH(Bad, bad);
    QFETCH(int, code);
    const QString admin = QStringLiteral("admin");
    const TelvarChannel &door = m_controllerDoors.front();
    // The audit count and the door's state are taken before the bad request and compared after it,
    // so a refusal that still wrote an audit entry or moved the door fails the test.
    const int audits = auditCount();
    const int state = doorState(door.get_channel_uid());
    // A query that is valid as it stands. Each search case below changes one thing in it, so the
    // code that comes back can be put down to that change.
    ST_MSGACAccessControlRecordDetailReq q = today({door.get_channel_uid()});
    int got = 0;
    switch (bad) {
    case Bad::OperationSeven: got = operate(admin, 7, {handle(door)}); break;
    case Bad::OperationNegative: got = operate(admin, -1, {handle(door)}); break;
    case Bad::NoDoor: got = operate(admin, 0, {}); break;
    // The same door 1,025 times. The list is expected to be refused by its length, even though it
    // names only one door.
    case Bad::DoorsOver1024: got = operate(admin, 0, std::vector<ST_MSGACDoorCtrlHandle>(1025, handle(door))); break;
    case Bad::NotAccessDoor: got = operate(admin, 0, {handle(m_camera)}); break;
    case Bad::RangeReversed:
        // Start becomes a minute from now and end becomes midnight today, so the end lies before
        // the start.
        std::swap(q.startTime, q.endTime);
        got = detail(admin, q, 50);
        break;
    case Bad::RangeOver31Days:
        // The end is still a minute from now, so the range is 32 days and one minute against a
        // limit of 31 days.
        q.startTime = timeText(QDateTime::currentDateTime().addDays(-32));
        got = detail(admin, q, 50);
        break;
    case Bad::CardWithLetter:
        q.cardNumber = "12a";
        got = detail(admin, q, 50);
        break;
    case Bad::CardOf10Digits:
        q.cardNumber = "1234567890";
        got = detail(admin, q, 50);
        break;
    case Bad::PageOver100: got = detail(admin, q, 101); break;
    case Bad::ChosenPersonsNone:
        // Chosen persons are asked for while the query's list of persons is left empty.
        q.personType = accessrecord::ChosenPersons;
        got = detail(admin, q, 50);
        break;
    case Bad::OtherUser:
        // Admin's handle with user 2 in the query: the id is set, so detail() does not replace it
        // with 1.
        q.userId = 2;
        got = detail(admin, q, 50);
        break;
    }
    QCOMPARE(got, code);
    QCOMPARE(auditCount(), audits);
    QCOMPARE(doorState(door.get_channel_uid()), state);
}

void tst_SimAccessRecords::doorsOutOfSightAreRefused()
{
    // The guard sees the harbour's devices only.
    std::vector<TelvarDevice> seenDevices;
    std::vector<TelvarChannel> seen;
    QVERIFY(accesstest::rawDevicesAndChannels(handleOf(QStringLiteral("guard")), seenDevices, seen));
    // The first controller door whose uid is missing from the guard's own channel list. The search
    // goes by uid, so it holds for whatever doors the demo gives the guard.
    const auto unseen = std::find_if(m_controllerDoors.begin(), m_controllerDoors.end(), [&](const TelvarChannel &c) {
        return std::none_of(seen.begin(), seen.end(),
                            [&](const TelvarChannel &s) { return s.get_channel_uid() == c.get_channel_uid(); });
    });
    QVERIFY(unseen != m_controllerDoors.end());
    const int audits = auditCount();
    const int state = doorState(unseen->get_channel_uid());
    QCOMPARE(operate(QStringLiteral("guard"), 0, {handle(*unseen)}), int(TelvarError::NoRight));
    QCOMPARE(auditCount(), audits);
    QCOMPARE(doorState(unseen->get_channel_uid()), state);
}

void tst_SimAccessRecords::auditorSearchesButCannotOperate()
{
    const std::string uid = m_controllerDoors.front().get_channel_uid();
    ST_MSGACAccessControlRecordDetailReq q = today({uid});
    // Reaching back two days brings in earlier records, so the check does not depend on events
    // having happened today.
    q.startTime = timeText(QDateTime::currentDateTime().addDays(-2));
    TelvarGetAccessControlRecordDetailResponseMessage found;
    QCOMPARE(detail(QStringLiteral("auditor"), q, 50, &found), 0);
    // Yesterday's seeded records.
    QVERIFY(found.get_total_count() > 0);
    // Counted after the search, so only the refused operation lies between the two counts.
    const int audits = auditCount();
    QCOMPARE(operate(QStringLiteral("auditor"), 0, {handle(m_controllerDoors.front())}), int(TelvarError::NoRight));
    QCOMPARE(auditCount(), audits);
}

void tst_SimAccessRecords::operationOnOnlineAndOfflineDoors()
{
    // The second controller door's device goes offline; if both doors are of
    // one controller, take a door of another.
    const TelvarChannel online = m_controllerDoors.front();
    // Being offline is a state of the device, not of a door. Two doors of one controller would go
    // offline together, so the second door must have another device id.
    const auto other = std::find_if(m_controllerDoors.begin(), m_controllerDoors.end(), [&](const TelvarChannel &c) {
        return c.get_device_id() != online.get_device_id();
    });
    QVERIFY(other != m_controllerDoors.end());
    const TelvarChannel offline = *other;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        // The record is copied, changed and written back with update(); changing the copy alone
        // would leave the store as it was.
        TelvarDevice d = *devices.find(offline.get_device_id());
        d.device_state = 2;
        devices.update(d);
    });
    TelvarAccessControlDoorOperateResponseMessage resp;
    // A partial success: the request answers 0, the online door is opened, and only the offline
    // one is in the fail list with its own code.
    QCOMPARE(operate(QStringLiteral("admin"), accessrecord::SetAlwaysOpen, {handle(online), handle(offline)}, &resp), 0);
    QCOMPARE(int(resp.get_failList().size()), 1);
    QCOMPARE(resp.get_failList().front().get_channelUid(), offline.get_channel_uid());
    QCOMPARE(resp.get_failList().front().get_errorCode(), int(TelvarError::AcDoorOffline));
    QCOMPARE(doorState(online.get_channel_uid()), int(accessrecord::AlwaysOpen));
    QCOMPARE(doorState(offline.get_channel_uid()), int(accessrecord::NoState));
    // The audit names both doors and the failure, never a card.
    SimAccessAudit last;
    m_fixture->sim().runTables([&](SimTables &store) {
        // Each entry overwrites the one before, so last ends up as the final entry visited. The
        // checks below need that to be the one this operation wrote.
        store.table<SimAccessAudit>(simcollection::kAccessAudit).forEach([&](const SimAccessAudit &a) {
            last = a;
        });
    });
    QCOMPARE(last.get_action(), std::string("door operation 2"));
    // The audit names doors by numeric channel id, while the fail list above names them by channel
    // uid.
    QCOMPARE(last.get_result(), "failed " + std::to_string(offline.get_id()));
    QVERIFY(last.get_doors().find(std::to_string(online.get_id())) != std::string::npos);
    // The other device is still offline here, so this shows that the online door can be operated
    // alone, with an empty fail list.
    QCOMPARE(operate(QStringLiteral("admin"), accessrecord::CloseDoor, {handle(online)}, &resp), 0);
    QVERIFY(resp.get_failList().empty());
    QCOMPARE(doorState(online.get_channel_uid()), int(accessrecord::Closed));
    // Puts the device back online, because later tests use the same store and inject events at
    // doors that must be online.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        TelvarDevice d = *devices.find(offline.get_device_id());
        d.device_state = 1;
        devices.update(d);
    });
}

void tst_SimAccessRecords::doorStatusOfSeveralDoors()
{
    const TelvarChannel &a = m_controllerDoors[0];
    const TelvarChannel &b = m_controllerDoors[1];
    // The two doors are set to opposite states so that swapped or repeated answers in the status
    // list would show.
    QCOMPARE(operate(QStringLiteral("admin"), accessrecord::SetAlwaysOpen, {handle(a)}), 0);
    QCOMPARE(operate(QStringLiteral("admin"), accessrecord::SetAlwaysClosed, {handle(b)}), 0);
    TelvarAccessControlDoorOperateResponseMessage resp;
    QCOMPARE(operate(QStringLiteral("admin"), accessrecord::ViewDoorStatus, {handle(a), handle(b)}, &resp), 0);
    QCOMPARE(int(resp.get_doorStatusList().size()), 2);
    // The statuses are expected in the order of the request: index 0 is door a, held open with
    // lock state 0, and index 1 is door b, held shut with lock state 1.
    const ST_MSGACDoorStatus &open = resp.get_doorStatusList()[0].get_status();
    const ST_MSGACDoorStatus &shut = resp.get_doorStatusList()[1].get_status();
    QCOMPARE(resp.get_doorStatusList()[0].get_channelUid(), a.get_channel_uid());
    QCOMPARE(open.get_normallyOpenState(), 1);
    QCOMPARE(open.get_lockState(), 0);
    QCOMPARE(shut.get_normallyOpenState(), 0);
    QCOMPARE(shut.get_lockState(), 1);
    // The single status beside the list must match the first door: a has lock state 0, while b has
    // 1.
    QCOMPARE(resp.get_doorStatus().get_lockState(), 0);
    // Both doors go back to closed, so the always-open and always-closed states do not reach the
    // next tests.
    QCOMPARE(operate(QStringLiteral("admin"), accessrecord::CloseDoor, {handle(a), handle(b)}), 0);
}

void tst_SimAccessRecords::engineEventsAreFoundBySearches()
{
    const std::string uid = m_controllerDoors.front().get_channel_uid();
    ST_MSGACAccessControlRecordSummaryReq s;
    s.userId = 1;
    const QDateTime now = QDateTime::currentDateTime();
    s.startTime = timeText(QDateTime(now.date(), QTime(0, 0)));
    // The same query serves before and after the events. Its end is a minute ahead, so events
    // injected in between still fall inside it.
    s.endTime = timeText(now.addSecs(60));
    s.doorUids = {uid};
    TelvarGetAccessControlRecordSummaryResponseMessage before;
    QCOMPARE(summary(QStringLiteral("admin"), s, &before), 0);
    // The summary may have no row for today yet, which counts as zero. The later checks compare
    // the growth, not totals, since earlier tests and the demo's data may already have added
    // reads.
    const int readsBefore = before.get_recordList().empty() ? 0 : before.get_recordList().front().get_swipeCardTimes();
    const int invalidBefore = before.get_recordList().empty() ? 0 : before.get_recordList().front().get_invalidCardNum();

    // The order matters: the unknown card comes first and the exit second, so the exit must get
    // the higher record id, as checked below.
    QCOMPARE(control("inject_access_event", uid, "unknown"), 0);
    QCOMPARE(control("inject_access_event", uid, "exit"), 0);
    // A camera is not a place where a card can be read, so the request answers NotFound.
    QCOMPARE(control("inject_access_event", m_camera.get_channel_uid(), "card"), int(TelvarError::NotFound));

    TelvarGetAccessControlRecordDetailResponseMessage found;
    QCOMPARE(detail(QStringLiteral("admin"), today({uid}), 50, &found), 0);
    // Both injected events, the newest of their kinds.
    const auto newest = [&](int type, int status) {
        ST_MSGACAccessControlRecordDetail best;
        for (const ST_MSGACAccessControlRecordDetail &r : found.get_recordList())
            if (r.get_recordType() == type && r.get_statusCode() == status && r.get_recordId() > best.get_recordId())
                best = r;
        return best;
    };
    QVERIFY(newest(accessrecord::DoorOutSwitch, 1).get_recordId() > 0);
    // The unknown card is a card read with status 12; the exit is a door switch record with status
    // 1.
    const ST_MSGACAccessControlRecordDetail card = newest(accessrecord::ReadCard, 12);
    QVERIFY(card.get_recordId() > 0);
    QVERIFY(newest(accessrecord::DoorOutSwitch, 1).get_recordId() > card.get_recordId());
    QCOMPARE(card.get_doorName(), m_controllerDoors.front().get_channel_name());
    // The card search finds it by its number alone.
    ST_MSGACAccessControlRecordDetailReq byCard = today({uid});
    byCard.cardNumber = card.get_cardNumber();
    TelvarGetAccessControlRecordDetailResponseMessage carded;
    QCOMPARE(detail(QStringLiteral("admin"), byCard, 50, &carded), 0);
    // Exactly one hit, so the number of the injected card must not occur in another of today's
    // records at this door.
    QCOMPARE(carded.get_total_count(), 1);
    QCOMPARE(carded.get_recordList().front().get_recordId(), card.get_recordId());

    TelvarGetAccessControlRecordSummaryResponseMessage after;
    QCOMPARE(summary(QStringLiteral("admin"), s, &after), 0);
    QCOMPARE(int(after.get_recordList().size()), 1);
    // Two events were injected but reads grow by one only: the exit switch is not a card read. The
    // unknown card counts both as a read and as an invalid card.
    QCOMPARE(after.get_recordList().front().get_swipeCardTimes(), readsBefore + 1);
    QCOMPARE(after.get_recordList().front().get_invalidCardNum(), invalidBefore + 1);
    // Thirty seeded days and today: a month's summary answers one row a day.
    s.startTime = timeText(now.addDays(-30));
    QCOMPARE(summary(QStringLiteral("admin"), s, &after), 0);
    QCOMPARE(after.get_total_count(), 31);
}

void tst_SimAccessRecords::fireAlarmIsStoredAndCleared()
{
    const TelvarChannel &door = m_controllerDoors.front();
    // Counts the stored alarms of one code at this door. Other doors' alarms are left out, and
    // callers compare the count before and after an operation.
    const auto alarmsOf = [&](int code) {
        int n = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<TelvarAlarmMessage>(QStringLiteral("alarm")).forEach([&](const TelvarAlarmMessage &a) {
                if (a.get_alarm_type_code() == code && a.get_uid() == door.get_channel_uid())
                    ++n;
            });
        });
        return n;
    };
    const int fires = alarmsOf(accessrecord::kFirstAlarmCode);
    const int cleared = alarmsOf(accessrecord::kFireAlarmCleared);
    QCOMPARE(operate(QStringLiteral("admin"), accessrecord::TriggerFireAlarm, {handle(door)}), 0);
    QCOMPARE(alarmsOf(accessrecord::kFirstAlarmCode), fires + 1);
    QCOMPARE(doorState(door.get_channel_uid()), int(accessrecord::AlwaysOpenAlarm));
    // A door held open by the fire refuses to be closed.
    TelvarAccessControlDoorOperateResponseMessage resp;
    // The request itself succeeds with 0; the refusal shows only in the fail list, as with an
    // offline door.
    QCOMPARE(operate(QStringLiteral("admin"), accessrecord::CloseDoor, {handle(door)}, &resp), 0);
    QCOMPARE(int(resp.get_failList().size()), 1);
    QCOMPARE(resp.get_failList().front().get_errorCode(), int(TelvarError::AcDoorFireAlarm));
    // Clearing adds an alarm record of its own code and returns the door to closed, which also
    // undoes the fire for the tests that follow.
    QCOMPARE(operate(QStringLiteral("admin"), accessrecord::ClearFireAlarm, {handle(door)}), 0);
    QCOMPARE(alarmsOf(accessrecord::kFireAlarmCleared), cleared + 1);
    QCOMPARE(doorState(door.get_channel_uid()), int(accessrecord::Closed));
}

void tst_SimAccessRecords::holidayBanRefusesPassesOnHolidays()
{
    // The demo's group that keeps its doors shut on holidays.
    TelvarGetAccessControlGroupSummaryRequestMessage list;
    list.setPageNum(1);
    list.setPageSize(100);
    list.setUserId(1);
    TelvarGetAccessControlGroupSummaryResponseMessage groups;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), list, groups), 0);
    // The summary gives only the group ids to go on with; the ban flag, validity and door list
    // come from the second request.
    std::vector<int> ids;
    for (const ST_MSGACGroupSummary &g : groups.get_groupList())
        ids.push_back(g.get_groupId());
    TelvarGetAccessControlGroupInfoRequestMessage ask;
    ask.setVecGroupIDList(ids);
    TelvarGetAccessControlGroupInfoResponseMessage infos;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), ask, infos), 0);
    // A door of each kind that plays events (an online one).
    std::string banned, open;
    for (const ST_MSGACGroupInfo &g : infos.get_groupList()) {
        if (g.get_validTime() != accessgroup::kDefaultValidity)
            continue;
        // The reference picks which of the two names this group may fill: banned when its flag is
        // 1, open otherwise.
        std::string &chosen = g.get_banOpenDoor() == 1 ? banned : open;
        for (const std::string &uid : g.get_doorUidList())
            if (chosen.empty() && control("inject_access_event", uid, "close") == 0)
                chosen = uid;
    }
    QVERIFY(!banned.empty() && !open.empty());
    const auto lastRead = [&](const std::string &uid) {
        TelvarGetAccessControlRecordDetailResponseMessage found;
        // A page of 100 is the largest the server takes. The record is chosen by highest id, so
        // the order of the rows does not matter, and with no card read the default record is
        // returned.
        detail(QStringLiteral("admin"), today({uid}), 100, &found);
        ST_MSGACAccessControlRecordDetail best;
        for (const ST_MSGACAccessControlRecordDetail &r : found.get_recordList())
            if (r.get_recordType() == accessrecord::ReadCard && r.get_recordId() > best.get_recordId())
                best = r;
        return best;
    };
    // An ordinary day: the pass opens the door.
    QCOMPARE(control("inject_access_event", banned, "card"), 0);
    QCOMPARE(lastRead(banned).get_statusCode(), 1);
    // Today a holiday: refused at the banned group's door only.
    m_fixture->sim().runTables([&](SimTables &store) {
        TelvarAttendanceHoliday h;
        h.holiday_name = "Test day";
        // Start and end are the same date, a holiday of one day. It is not removed afterwards, and
        // this is the last test declared, so a test placed after it would run on a holiday.
        h.start_time = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        h.end_time = h.get_start_time();
        store.table<TelvarAttendanceHoliday>(QStringLiteral("attendance_holiday")).insert(h);
    });
    // The pass above opened the door. It is shut first, so that finding it closed at the end shows
    // the second pass did not open it.
    QCOMPARE(control("inject_access_event", banned, "close"), 0);
    QCOMPARE(doorState(banned), int(accessrecord::Closed));
    QCOMPARE(control("inject_access_event", banned, "card"), 0);
    QCOMPARE(control("inject_access_event", open, "card"), 0);
    // The same event at both doors on the same day: status 11, refused, where the group has the
    // ban, and status 1, passed, where it does not.
    QCOMPARE(lastRead(banned).get_statusCode(), 11);
    QCOMPARE(lastRead(open).get_statusCode(), 1);
    // A refused pass leaves the door shut.
    QCOMPARE(doorState(banned), int(accessrecord::Closed));
}

// Supplies main() with a QCoreApplication, so the test needs no display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SimAccessRecords)
#include "tst_simaccessrecords.moc"

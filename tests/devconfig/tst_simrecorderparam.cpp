// The simulator's recorder groups against the real server: record policies
// (one per channel, each named once, schedules in the devices' form with at
// most 8 ranges a day), disks and their parameters, the format with its
// status change, DDNS of the whole recorder, and the rules every request
// passes: the login server's UID as CMU id, scope, the configuration page,
// a device online, a type with the group, and a refused write stores
// nothing.

#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"
#include "message/recorderparammessages.h"
#include "message/sessionmessages.h"
#include "message/devicemessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

namespace {

// Builds one entry per day, numbered 1 up to days, all with the same range: the default gives days
// 1 to 5, and 6 gives days 1 to 6. The times go in unchecked, so policyWrites_data can also use it
// to send malformed ones.
std::vector<ST_MSGRecordSchedule> weekdays(const char *start, const char *end, int days = 5)
{
    std::vector<ST_MSGRecordSchedule> out;
    for (int day = 1; day <= days; ++day) {
        ST_MSGRecordSchedule s;
        s.set_weekDay(day);
        s.set_startTime(start);
        s.set_endTime(end);
        out.push_back(s);
    }
    return out;
}

} // namespace

// One server, started in initTestCase, serves nearly all slots, and what they write stays stored.
// Qt Test runs the slots in the order declared here, and that order matters:
// policiesOfTheGateRecorder must see the Main Hall Recorder before savingOneChannelKeepsTheOthers
// writes to it, and disksAndTheirParameters expects disk 2 in status 2, which
// formatReportsFormattingThenNormal later turns into 1.
class tst_SimRecorderParam : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void policiesOfTheGateRecorder();
    void savingOneChannelKeepsTheOthers();
    // Qt Test pairs a slot with the one of the same name plus _data, calls the _data slot first
    // and then runs the test once per row.
    void policyWrites_data();
    void policyWrites();
    void rules_data();
    void rules();
    void channelsNotNumberedFromOne();
    void disksAndTheirParameters();
    void diskParameterWrites_data();
    void diskParameterWrites();
    void formatReportsFormattingThenNormal();
    void ddnsBelongsToTheRecorder();

private:
    int handleOf(const QString &user);
    // The pointer goes into m_devices, so it holds for as long as that vector is left alone. It is
    // null when no device has the name.
    const TelvarDevice *recorder(const char *name);
    template<class Req>
    void aim(Req &request, const TelvarDevice &d);
    std::vector<ST_MSGRecordPolicy> readPolicies(const TelvarDevice &d);

    std::unique_ptr<SimFixture> m_fixture;
    // User name to session handle, filled by initTestCase for admin and by handleOf for the
    // others.
    QHash<QString, int> m_handles;
    // The devices as admin saw them at start. Later changes in the server's tables, such as the
    // offline switch in rules(), do not show here.
    std::vector<TelvarDevice> m_devices;
    // Taken from the login response; aim() sends it as the CMU id.
    std::string m_loginServer;
};

void tst_SimRecorderParam::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    TelvarLoginResponseMessage login;
    // Unlike handleOf, this login also asks for the response message, because the server UID is
    // needed from it.
    const int handle = m_fixture->login(QStringLiteral("admin"), QString(), &login);
    QVERIFY(handle > 0);
    // Stored so that handleOf finds admin already logged in and opens no second session.
    m_handles.insert(QStringLiteral("admin"), handle);
    m_loginServer = login.get_server_uid();
    QVERIFY(!m_loginServer.empty());
    TelvarGetUserChannelRequestMessage request;
    request.set_page_no(1);
    // Only page 1 is requested, so the page has to be large enough for every device the tests look
    // up by name.
    request.set_page_size(1000);
    TelvarGetUserChannelResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, request, response), 0);
    m_devices = response.get_devices();
}

void tst_SimRecorderParam::cleanupTestCase()
{
    m_fixture.reset();
}

// Logs a user in at the first request and returns the same handle from then on. The value is kept
// whatever the login returned, so rules() checks that it is positive before use.
int tst_SimRecorderParam::handleOf(const QString &user)
{
    if (!m_handles.contains(user))
        m_handles.insert(user, m_fixture->login(user));
    return m_handles.value(user);
}

// Takes the first device whose name matches exactly. It looks at names alone, so it finds cameras
// too: rules_data asks for "Gate Entrance" this way.
const TelvarDevice *tst_SimRecorderParam::recorder(const char *name)
{
    for (const TelvarDevice &d : m_devices) {
        if (d.get_device_name() == name)
            return &d;
    }
    return nullptr;
}

// A template because the request classes differ; each needs a setCMUID and an accessible
// device_id. It sets the whole-recorder target, with no channel named.
template<class Req>
void tst_SimRecorderParam::aim(Req &request, const TelvarDevice &d)
{
    request.setCMUID(m_loginServer);
    request.device_id = d.get_id();
}

// Reads as admin whichever user a test is about, so the stored state can be checked independently
// of that user's rights. A refused read gives an empty list, the same as a recorder without
// policies, which is why several callers check the size first.
std::vector<ST_MSGRecordPolicy> tst_SimRecorderParam::readPolicies(const TelvarDevice &d)
{
    TelvarGetRecordPolicyRequestMessage read;
    aim(read, d);
    TelvarGetRecordPolicyResponseMessage answer;
    if (DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), read, answer) != 0)
        return {};
    return answer.getRecordPolicyList();
}

void tst_SimRecorderParam::policiesOfTheGateRecorder()
{
    const TelvarDevice *gate = recorder("Gate Recorder");
    QVERIFY(gate);
    const std::vector<ST_MSGRecordPolicy> policies = readPolicies(*gate);
    QCOMPARE(int(policies.size()), 8);
    for (size_t i = 0; i < policies.size(); ++i) {
        // The answer is ordered by channel: index 0 is channel 1 and index 7 is channel 8.
        QCOMPARE(policies[i].get_channelNo(), int(i) + 1);
        QVERIFY(policies[i].get_recordEnable());
        // Compares the whole list, so a missing day, an extra range or a different order fails as
        // well.
        QCOMPARE(policies[i].get_schedules(), weekdays("07-00", "19-30"));
        QCOMPARE(int(policies[i].get_recordTypes().size()), 3); // carried from the template
    }
    QCOMPARE(policies[0].get_channelName(), std::string("Gate Recorder-1"));
    // A recorder nobody wrote to answers one policy per channel from its template.
    const TelvarDevice *hall = recorder("Main Hall Recorder");
    QVERIFY(hall);
    const std::vector<ST_MSGRecordPolicy> fresh = readPolicies(*hall);
    QCOMPARE(int(fresh.size()), 8);
    QVERIFY(!fresh[0].get_recordEnable());
    QVERIFY(fresh[0].get_schedules().empty());
}

void tst_SimRecorderParam::savingOneChannelKeepsTheOthers()
{
    const TelvarDevice *hall = recorder("Main Hall Recorder");
    QVERIFY(hall);
    const std::vector<ST_MSGRecordPolicy> before = readPolicies(*hall);
    QCOMPARE(int(before.size()), 8);
    TelvarSetRecordPolicyRequestMessage write;
    aim(write, *hall);
    ST_MSGRecordPolicy changed;
    // Each policy is taken by value, so the edits below leave before as the record of what was
    // stored.
    for (ST_MSGRecordPolicy p : before) {
        if (p.get_channelNo() == 3) {
            p.set_recordEnable(true);
            p.set_audioEnable(true);
            // "24-00" is accepted as the end of the day; policyWrites_data shows "24-30" being
            // refused.
            p.set_schedules(weekdays("08-00", "24-00", 6));
            p.set_preRecordSeconds(10); // a carried field, written back as the client holds it
            changed = p;
        }
        // The unchanged policies go along too, because a list that leaves out a channel is
        // refused.
        write.addRecordPolicy(p);
    }
    TelvarSetRecordPolicyResponseMessage done;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), write, done), 0);
    const std::vector<ST_MSGRecordPolicy> after = readPolicies(*hall);
    QCOMPARE(int(after.size()), 8);
    // Index 2 holds channel 3 and must equal the edited copy, carried field included. The other
    // seven must equal what was read before the write.
    for (size_t i = 0; i < after.size(); ++i)
        QCOMPARE(after[i], after[i].get_channelNo() == 3 ? changed : before[i]);
}

// One row of policyWrites: a change to the list just read, and the code the server should answer.
// The code defaults to a refusal, so a row that should be accepted must say 0.
struct RecorderPolicyCase
{
    // The edits index p[0] and p[1] without checking, so the list handed in needs at least two
    // policies.
    std::function<void(std::vector<ST_MSGRecordPolicy> &)> edit;
    int code = TelvarError::InvalidParam;
};
// Needed for addColumn and QFETCH, which carry the row through Qt's meta-type system. It has to
// stand at file scope, before the first use.
Q_DECLARE_METATYPE(RecorderPolicyCase)

void tst_SimRecorderParam::policyWrites_data()
{
    QTest::addColumn<RecorderPolicyCase>("c");
    using P = std::vector<ST_MSGRecordPolicy>;
    QTest::newRow("eight ranges a day") << RecorderPolicyCase{[](P &p) {
        std::vector<ST_MSGRecordSchedule> day;
        // Half-hour ranges starting every two hours, padded to two digits: h = 1 gives 02-00 to
        // 02-30 and h = 7 gives 14-00 to 14-30. They neither touch nor overlap, so the number of
        // ranges is the only thing being tried.
        for (int h = 0; h < 8; ++h) {
            ST_MSGRecordSchedule s;
            s.set_weekDay(2);
            s.set_startTime(QStringLiteral("%1-00").arg(h * 2, 2, 10, QLatin1Char('0')).toStdString());
            s.set_endTime(QStringLiteral("%1-30").arg(h * 2, 2, 10, QLatin1Char('0')).toStdString());
            day.push_back(s);
        }
        p[1].set_schedules(day);
    }, 0};
    QTest::newRow("nine ranges a day") << RecorderPolicyCase{[](P &p) {
        std::vector<ST_MSGRecordSchedule> day;
        // The same pattern with one more range, 16-00 to 16-30. Each range is valid in itself, so
        // the refusal comes from the count for day 2.
        for (int h = 0; h < 9; ++h) {
            ST_MSGRecordSchedule s;
            s.set_weekDay(2);
            s.set_startTime(QStringLiteral("%1-00").arg(h * 2, 2, 10, QLatin1Char('0')).toStdString());
            s.set_endTime(QStringLiteral("%1-30").arg(h * 2, 2, 10, QLatin1Char('0')).toStdString());
            day.push_back(s);
        }
        p[1].set_schedules(day);
    }};
    // With channels 1 to 8 this sends 1, 1, 3 and so on: the list keeps its length, while channel
    // 1 comes twice and channel 2 is gone.
    QTest::newRow("a channel twice") << RecorderPolicyCase{[](P &p) { p[1].set_channelNo(p[0].get_channelNo()); }};
    QTest::newRow("a channel left out") << RecorderPolicyCase{[](P &p) { p.pop_back(); }};
    QTest::newRow("a channel the recorder lacks") << RecorderPolicyCase{[](P &p) { p[1].set_channelNo(99); }};
    // Only the start is malformed, with a one-digit hour and a colon; the end is in the accepted
    // form.
    QTest::newRow("a time not in the devices' form") << RecorderPolicyCase{[](P &p) { p[1].set_schedules(weekdays("8:00", "12-00")); }};
    QTest::newRow("a range ending before it starts") << RecorderPolicyCase{[](P &p) { p[1].set_schedules(weekdays("12-00", "08-00")); }};
    QTest::newRow("past midnight") << RecorderPolicyCase{[](P &p) { p[1].set_schedules(weekdays("20-00", "24-30")); }};
    // One character over the limit. The next row sends exactly 256 and is stored.
    QTest::newRow("an over-long remark") << RecorderPolicyCase{[](P &p) { p[1].set_remark(std::string(257, 'x')); }};
    QTest::newRow("a remark of 256 characters") << RecorderPolicyCase{[](P &p) { p[1].set_remark(std::string(256, 'x')); }, 0};
    QTest::newRow("a week day 7") << RecorderPolicyCase{[](P &p) {
        // A valid single entry is built first and only its day is changed, so the day is the sole
        // reason for refusal. Days 1 to 6 are accepted in savingOneChannelKeepsTheOthers.
        std::vector<ST_MSGRecordSchedule> s = weekdays("08-00", "12-00", 1);
        s[0].set_weekDay(7);
        p[1].set_schedules(s);
    }};
}

// A refused write stores nothing.
void tst_SimRecorderParam::policyWrites()
{
    QFETCH(RecorderPolicyCase, c);
    const TelvarDevice *hall = recorder("Main Hall Recorder");
    QVERIFY(hall);
    // Read anew for each row, because accepted rows stay stored. After "eight ranges a day", the
    // nine-range row starts from a channel 2 that holds eight, and must find those eight again
    // after its refusal.
    const std::vector<ST_MSGRecordPolicy> before = readPolicies(*hall);
    std::vector<ST_MSGRecordPolicy> edited = before;
    c.edit(edited);
    TelvarSetRecordPolicyRequestMessage write;
    aim(write, *hall);
    write.set_policies(edited);
    TelvarSetRecordPolicyResponseMessage answer;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), write, answer), c.code);
    // The full list is compared, so a refusal that had stored some of the channels would fail
    // here.
    QCOMPARE(readPolicies(*hall), c.code == 0 ? edited : before);
}

// One row of rules. The rows fill the fields by position, so changing their order or inserting one
// in the middle shifts the meaning of the rows below.
struct RecorderRuleCase
{
    QString user = QStringLiteral("admin");
    const char *device = "Gate Recorder";
    bool write = false;
    // Which CMU id the request carries: the one aim() sets, the id in the device's own record, or
    // one that fits neither.
    enum Cmu { LoginServer, DeviceCmu, Other } cmu = LoginServer;
    bool channelNamed = false;
    bool offline = false;
    // The code expected for the policy request. The disk request sent after it is judged by the
    // same value, except where rules() formats a missing disk.
    int code = 0;
};
Q_DECLARE_METATYPE(RecorderRuleCase)

void tst_SimRecorderParam::rules_data()
{
    QTest::addColumn<RecorderRuleCase>("c");
    const QString admin = QStringLiteral("admin");
    QTest::newRow("read") << RecorderRuleCase{};
    QTest::newRow("write") << RecorderRuleCase{admin, "Gate Recorder", true};
    QTest::newRow("the device's own CMU id") << RecorderRuleCase{admin, "Gate Recorder", false, RecorderRuleCase::DeviceCmu};
    QTest::newRow("another CMU id") << RecorderRuleCase{admin, "Gate Recorder", false, RecorderRuleCase::Other, false, false, -8};
    QTest::newRow("a channel named") << RecorderRuleCase{admin, "Gate Recorder", false, RecorderRuleCase::LoginServer, true, false, -8};
    // Reading is open to this user; the next row shows the same user refused when writing.
    QTest::newRow("read without the configuration page") << RecorderRuleCase{QStringLiteral("operator")};
    QTest::newRow("write without it") << RecorderRuleCase{QStringLiteral("operator"), "Gate Recorder", true, RecorderRuleCase::LoginServer, false, false, -12};
    // rules() can still look this recorder up, because m_devices was listed as admin. The refusal
    // comes from the server, for the user who sends the request.
    QTest::newRow("recorder out of sight") << RecorderRuleCase{QStringLiteral("gatekeeper"), "Yard Recorder", false, RecorderRuleCase::LoginServer, false, false, -12};
    QTest::newRow("recorder offline") << RecorderRuleCase{admin, "Yard Recorder", true, RecorderRuleCase::LoginServer, false, true, -6010};
    QTest::newRow("a camera has no record policy") << RecorderRuleCase{admin, "Gate Entrance", false, RecorderRuleCase::LoginServer, false, false, -13};
    QTest::newRow("a camera, written") << RecorderRuleCase{admin, "Gate Entrance", true, RecorderRuleCase::LoginServer, false, false, -13};
}

// The same rules for policies and disk reports.
void tst_SimRecorderParam::rules()
{
    QFETCH(RecorderRuleCase, c);
    const TelvarDevice *d = recorder(c.device);
    QVERIFY(d);
    const int deviceId = d->get_id();
    if (c.offline) {
        // The state is changed directly in the server's table: the record is copied, edited and
        // put back with update. The copy d in m_devices keeps its old state.
        m_fixture->sim().runTables([&](SimTables &store) {
            TelvarDevice changed = *store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
            changed.set_device_state(3);
            store.table<TelvarDevice>(simcollection::kDevice).update(changed);
        });
    }
    // Generic, so that the four request types below share it. aim() must come first, because it
    // sets the login server's UID, which the other two CMU choices then overwrite.
    const auto target = [&](auto &request) {
        aim(request, *d);
        if (c.cmu == RecorderRuleCase::DeviceCmu)
            request.setCMUID(std::to_string(d->get_cmu_id()));
        else if (c.cmu == RecorderRuleCase::Other)
            request.setCMUID("9");
        if (c.channelNamed)
            request.setChannelUID(d->get_device_uid() + "#1");
    };
    const int handle = handleOf(c.user);
    QVERIFY(handle > 0);
    if (c.write) {
        TelvarSetRecordPolicyRequestMessage write;
        target(write);
        // Rows that expect a refusal send an empty list, so their code shows that the rule is
        // checked before the content. The accepted row sends back what is stored and thus changes
        // nothing.
        if (c.code == 0)
            write.set_policies(readPolicies(*d));
        TelvarSetRecordPolicyResponseMessage answer;
        QCOMPARE(DAX_SendReqAndRecvResp(handle, write, answer), c.code);
        TelvarFormatDiskRequestMessage format;
        target(format);
        format.set_diskNo(99); // no such disk: the rules come first
        TelvarFormatDiskResponseMessage formatted;
        // A request that passes the rules gets as far as the disk number and fails there with -8,
        // so no disk is formatted. One that breaks a rule gets that rule's code: the operator's
        // row expects -12 here, not -8.
        QCOMPARE(DAX_SendReqAndRecvResp(handle, format, formatted), c.code == 0 ? -8 : c.code);
    } else {
        TelvarGetRecordPolicyRequestMessage read;
        target(read);
        TelvarGetRecordPolicyResponseMessage answer;
        QCOMPARE(DAX_SendReqAndRecvResp(handle, read, answer), c.code);
        TelvarGetDiskReportRequestMessage disks;
        target(disks);
        TelvarGetDiskReportResponseMessage report;
        QCOMPARE(DAX_SendReqAndRecvResp(handle, disks, report), c.code);
    }
    if (c.offline) {
        // The server is shared with the rows and slots that follow, so the recorder is put back
        // into state 1.
        m_fixture->sim().runTables([&](SimTables &store) {
            TelvarDevice changed = *store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
            changed.set_device_state(1);
            store.table<TelvarDevice>(simcollection::kDevice).update(changed);
        });
    }
}

// Runs on a server of its own with a different seed, so the shared session, aim() and m_devices do
// not apply; the CMU id and device id are given directly.
void tst_SimRecorderParam::channelsNotNumberedFromOne()
{
    const QString seed = QFINDTESTDATA("data/seed-recorder-channels-from-33.json");
    QVERIFY(!seed.isEmpty());
    SimFixture fixture(seed);
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int handle = fixture.login(QStringLiteral("admin"), QStringLiteral("Admin-2024"));
    QVERIFY(handle > 0);
    TelvarGetRecordPolicyRequestMessage read;
    read.setCMUID("1");
    read.device_id = 40;
    TelvarGetRecordPolicyResponseMessage policies;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, read, policies), 0);
    std::vector<int> numbers;
    for (const ST_MSGRecordPolicy &p : policies.getRecordPolicyList())
        numbers.push_back(p.get_channelNo());
    QCOMPARE(numbers, (std::vector<int>{33, 34, 35, 36}));
    // The third entry is channel 35, and its name ends in 35: the name follows the channel number,
    // not the position in the list.
    QCOMPARE(policies.getRecordPolicyList()[2].get_channelName(), std::string("Board-35"));
}

void tst_SimRecorderParam::disksAndTheirParameters()
{
    const TelvarDevice *gate = recorder("Gate Recorder");
    QVERIFY(gate);
    const int handle = handleOf(QStringLiteral("admin"));
    TelvarGetDiskReportRequestMessage read;
    aim(read, *gate);
    TelvarGetDiskReportResponseMessage report;
    // No disk number is set, so the report covers every disk; disk2 in
    // formatReportsFormattingThenNormal sets one and expects a single entry.
    QCOMPARE(DAX_SendReqAndRecvResp(handle, read, report), 0);
    std::vector<int> statuses;
    for (const ST_MSGDiskReport &d : report.getDiskReportList())
        statuses.push_back(d.get_status());
    QCOMPARE(statuses, (std::vector<int>{1, 2, 9}));
    TelvarGetDiskParamRequestMessage param;
    aim(param, *gate);
    param.set_diskNo(1);
    TelvarGetDiskParamResponseMessage params;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, param, params), 0);
    QCOMPARE(int(params.getDiskParamList().size()), 1);
    QCOMPARE(params.getDiskParamList()[0].get_expirationDays(), 30);
    param.set_diskNo(7);
    // Reading an unknown disk answers NotFound, while writing to one is refused with -8, as a row
    // of diskParameterWrites_data shows.
    QCOMPARE(DAX_SendReqAndRecvResp(handle, param, params), int(TelvarError::NotFound));
}

// One row of diskParameterWrites. The defaults form an accepted write to disk 2, so a row states
// only the fields up to the one it varies.
struct RecorderDiskCase
{
    int diskNo = 2;
    int expiration = 15;
    int quota = 100;
    std::string name; // empty: as read
    int code = 0;
};
Q_DECLARE_METATYPE(RecorderDiskCase)

void tst_SimRecorderParam::diskParameterWrites_data()
{
    QTest::addColumn<RecorderDiskCase>("c");
    QTest::newRow("an expiration of 15 days") << RecorderDiskCase{};
    QTest::newRow("overwrite") << RecorderDiskCase{2, 0};
    QTest::newRow("a value the list lacks") << RecorderDiskCase{2, 45};
    QTest::newRow("over a year") << RecorderDiskCase{2, 400, 100, {}, -8};
    QTest::newRow("negative") << RecorderDiskCase{2, -1, 100, {}, -8};
    QTest::newRow("a quota over 100") << RecorderDiskCase{2, 15, 101, {}, -8};
    QTest::newRow("a disk the recorder lacks") << RecorderDiskCase{7, 15, 100, {}, -8};
    // The disk's name is the recorder's: a write cannot change it.
    QTest::newRow("another name") << RecorderDiskCase{2, 7, 100, "mine"};
}

void tst_SimRecorderParam::diskParameterWrites()
{
    QFETCH(RecorderDiskCase, c);
    const TelvarDevice *gate = recorder("Gate Recorder");
    QVERIFY(gate);
    const int handle = handleOf(QStringLiteral("admin"));
    TelvarGetDiskParamRequestMessage read;
    aim(read, *gate);
    // Disk 2 is read before and after in every row, even when the write is aimed at disk 7; that
    // row then shows that disk 2 was left alone.
    read.set_diskNo(2);
    TelvarGetDiskParamResponseMessage before;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, read, before), 0);
    // The write starts from the parameters as read, so fields the row does not set go back
    // unchanged.
    ST_MSGDiskParam param = before.getDiskParamList().at(0);
    param.set_diskNo(c.diskNo);
    param.set_expirationDays(c.expiration);
    param.set_quotaPercent(c.quota);
    if (!c.name.empty())
        param.set_diskName(c.name);
    TelvarSetDiskParamRequestMessage write;
    aim(write, *gate);
    write.setDiskParam(param);
    TelvarSetDiskParamResponseMessage answer;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, write, answer), c.code);
    TelvarGetDiskParamResponseMessage after;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, read, after), 0);
    const ST_MSGDiskParam &stored = after.getDiskParamList().at(0);
    // Accepted values carry over to the next row: after 45 has been stored, the refused 400 must
    // still read back as 45.
    QCOMPARE(stored.get_expirationDays(), c.code == 0 ? c.expiration : before.getDiskParamList()[0].get_expirationDays());
    // Holds for accepted rows too: "another name" answers 0 and stores 7 days, yet the name stays
    // as it was.
    QCOMPARE(stored.get_diskName(), before.getDiskParamList()[0].get_diskName());
}

void tst_SimRecorderParam::formatReportsFormattingThenNormal()
{
    const TelvarDevice *gate = recorder("Gate Recorder");
    QVERIFY(gate);
    const int handle = handleOf(QStringLiteral("admin"));
    TelvarFormatDiskRequestMessage format;
    aim(format, *gate);
    format.set_diskNo(2);
    TelvarFormatDiskResponseMessage formatted;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, format, formatted), 0);
    // Each call sends a new request, so it shows the disk's current state. A failed read, or a
    // count other than one, gives a default report. Both returns must have the same type for the
    // lambda's return type to be deduced.
    const auto disk2 = [&] {
        TelvarGetDiskReportRequestMessage read;
        aim(read, *gate);
        read.set_diskNo(2);
        TelvarGetDiskReportResponseMessage report;
        if (DAX_SendReqAndRecvResp(handle, read, report) != 0 || report.getDiskReportList().size() != 1)
            return ST_MSGDiskReport();
        return report.getDiskReportList()[0];
    };
    // Must follow the format request directly, since the disk leaves status 6 by itself when the
    // format ends.
    QCOMPARE(disk2().get_status(), 6);
    // A second format while the first runs is refused; so is one by a user
    // without the configuration page.
    QCOMPARE(DAX_SendReqAndRecvResp(handle, format, formatted), int(TelvarError::InvalidParam));
    // The operator gets NoRight where admin got InvalidParam for the same request: the user's
    // right is checked before the state of the disk.
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("operator")), format, formatted), int(TelvarError::NoRight));
    // Calls disk2() again and again for up to 20 seconds and goes on as soon as the status is 1.
    QTRY_COMPARE_WITH_TIMEOUT(disk2().get_status(), 1, 20000);
    QCOMPARE(disk2().get_freeSize(), disk2().get_totalSize());
}

void tst_SimRecorderParam::ddnsBelongsToTheRecorder()
{
    const int handle = handleOf(QStringLiteral("admin"));
    const TelvarDevice *gate = recorder("Gate Recorder");
    const TelvarDevice *hall = recorder("Main Hall Recorder");
    QVERIFY(gate && hall);
    // These requests carry the device's own CMU id, not the login server's UID, and set their
    // command name themselves. A refused read gives a default record.
    const auto ddnsOf = [&](const TelvarDevice &d, const std::string &channelUid) {
        TelvarGetDDNSRequestMessage read;
        read.setCmd("get_ddns_param");
        read.setCMUID(std::to_string(d.get_cmu_id()));
        read.setChannelUID(channelUid);
        read.device_id = d.get_id();
        TelvarGetDDNSResponseMessage answer;
        const int code = DAX_SendReqAndRecvResp(handle, read, answer);
        return code == 0 ? answer.get_ddns() : TelvarDDNSParam();
    };
    // One record for the recorder, whichever channel asks; never its password.
    const TelvarDDNSParam whole = ddnsOf(*gate, std::string());
    QVERIFY(whole.get_enable());
    QCOMPARE(whole.get_hostName(), std::string("gate-recorder.example.net"));
    QVERIFY(whole.get_password().empty());
    QCOMPARE(ddnsOf(*gate, gate->get_device_uid() + "#3"), whole);

    // Returns the server's code instead of checking it, so the same call serves accepted and
    // refused writes.
    const auto set = [&](const TelvarDevice &d, TelvarDDNSParam param) {
        TelvarSetDDNSRequestMessage write;
        write.setCmd("set_ddns_param");
        write.setCMUID(std::to_string(d.get_cmu_id()));
        write.device_id = d.get_id();
        write.setDDNSParam(param);
        TelvarSetDDNSResponseMessage answer;
        return DAX_SendReqAndRecvResp(handle, write, answer);
    };
    // Sends the parameters for a trial under the test command, built the same way as set.
    const auto test = [&](const TelvarDevice &d, TelvarDDNSParam param) {
        TelvarTestDDNSRequestMessage write;
        write.setCmd("test_ddns_param");
        write.setCMUID(std::to_string(d.get_cmu_id()));
        write.device_id = d.get_id();
        write.setDDNSParam(param);
        TelvarTestDDNSResponseMessage answer;
        return DAX_SendReqAndRecvResp(handle, write, answer);
    };
    // An empty password keeps the stored one, which the test then uses.
    TelvarDDNSParam renamed = whole;
    renamed.set_hostName("gate2.example.net");
    // renamed comes from a read, so its password is empty. The write still succeeds, and so does
    // the test two lines down, which has only the stored password to work with.
    QCOMPARE(set(*gate, renamed), 0);
    QCOMPARE(ddnsOf(*gate, std::string()).get_hostName(), std::string("gate2.example.net"));
    QCOMPARE(test(*gate, renamed), 0);
    // A recorder that holds none cannot be enabled without one.
    TelvarDDNSParam enabled = ddnsOf(*hall, std::string());
    enabled.set_enable(true);
    enabled.set_hostName("hall.example.net");
    enabled.set_userName("hall");
    QCOMPARE(set(*hall, enabled), int(TelvarError::InvalidParam));
    // The refused write left the recorder disabled, so neither the new host name nor the user name
    // counts as a partial success.
    QVERIFY(!ddnsOf(*hall, std::string()).get_enable());
    QCOMPARE(test(*hall, enabled), int(TelvarError::Failed));
    // The password is the one thing changed since the refusal, so the success that follows is due
    // to it.
    enabled.set_password("Hall-2026x");
    QCOMPARE(set(*hall, enabled), 0);
    QVERIFY(ddnsOf(*hall, std::string()).get_enable());
    // Even a password that was set a moment ago is not sent back.
    QVERIFY(ddnsOf(*hall, std::string()).get_password().empty());
}

// Generates main(), which creates the application object and runs the slots. The moc output is
// included after it because a Q_OBJECT class defined in a .cpp file has no header from which it
// could be compiled separately.
QTEST_MAIN(tst_SimRecorderParam)
#include "tst_simrecorderparam.moc"

// Alarm-linkage strategies against the real simulator: add, list, modify and
// delete; every refusal of the validator stores nothing; the page right; a
// foreign user id changes nothing; the mail strategies and PTZ reads; the
// strategies at work on alarms and timers.

#include "dm/devicerecords.h"
#include "dm/linkagerecords.h"
#include "message/linkagemessages.h"
#include "message/thermalmessages.h"
#include "message/deviceparammessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/alarmhost.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/device/devicechildren.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/linkage.h"
#include "sim/store/simstore.h"
#include "sim/handlers/user.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/linkagerecords.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

// Uids looked up once, by the device names of the demo data, so that the cases need not spell them
// out. A name that is not found leaves its field an empty string.
struct DemoTargets
{
    std::string stage;      // the dome's channel, with presets 1 to 8
    std::string foyer;      // a camera channel without presets
    std::string panelUid;   // the warehouse alarm panel (device uid)
    std::string recorderUid;
    std::string libraryHostUid;     // an alarm host with a door contact "A10000001"
    std::string libraryHostChannel; // and an output module "A10000014" of 4 outputs
};

// The closure fills t by reference and t is returned right after it, so this counts on runStore
// having finished the closure when it returns. The strings are copied out; nothing in the result
// points into the store's tables.
DemoTargets targetsOf(SimFixture &fixture)
{
    DemoTargets t;
    fixture.sim().runStore([&](SimStore &store) {
        const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
        // Two lookups: the device by its name, then the first channel whose device id is that
        // device's id. If either finds nothing the result is an empty string, which initTestCase
        // catches for the fields it checks.
        const auto firstChannel = [&](const char *name) {
            const TelvarDevice *d = devices.findFirst([&](const TelvarDevice &x) { return x.get_device_name() == name; });
            const TelvarChannel *c = d ? channels.findFirst([&](const TelvarChannel &x) {
                return x.get_device_id() == d->get_id();
            }) : nullptr;
            return c ? c->get_channel_uid() : std::string();
        };
        t.stage = firstChannel("Main Hall Stage");
        t.foyer = firstChannel("Main Hall Foyer");
        const auto uidOf = [&](const char *name) {
            const TelvarDevice *d = devices.findFirst([&](const TelvarDevice &x) { return x.get_device_name() == name; });
            return d ? d->get_device_uid() : std::string();
        };
        t.panelUid = uidOf("Warehouse Alarm Panel");
        t.recorderUid = uidOf("Main Hall Recorder");
        t.libraryHostUid = uidOf("Library Alarm Host");
        t.libraryHostChannel = firstChannel("Library Alarm Host");
    });
    return t;
}

// The form the validator accepts, and the starting point of most cases: each changes just the
// fields it is about, so a different outcome can be laid to that change. A new rule of the
// validator that this form breaks would fail many cases at once.
ST_MSGAlarmLinkageStrategy validEvent(const DemoTargets &t)
{
    ST_MSGAlarmLinkageStrategy s;
    s.strategy_name = "Hall watch";
    // These switches hold 1 for off and 2 for on, not 0 and 1; a 3 is what the "flag out of range"
    // row sends.
    s.enable_strategy = 2;
    // Type 2 is started by an alarm and needs sources; type 1, used by the timer cases, is started
    // by a weekday mask and a time.
    s.trigger_type = 2;
    s.alarm_type = 201;
    s.enable_trigger_alarm = 1;
    s.enable_app_push_strategy = 1;
    s.enable_email_strategy = 2;
    s.email_strategy_id = 1;
    s.enable_ptz_action = 2;
    s.enable_io_action = 2;
    TelvarAlarmLinkageTriggerDevice source;
    source.channel_uid = t.foyer;
    s.trigger_devices.push_back(source);
    TelvarAlarmLinkageAction ptz;
    ptz.channel_uid = t.stage;
    ptz.ptz_operate_type = 33;
    // A preset of the stage dome, whose range is 1 to 8. alarmsRunTheirStrategies later checks
    // that the dome's last move went to this very preset.
    ptz.ptz_action_id = 2;
    s.ptz_actions.push_back(ptz);
    TelvarAlarmLinkageAction io;
    io.channel_uid = t.panelUid;
    // A bit mask, with bit 0 for output 1: 5 is binary 101, so outputs 1 and 3. The panel has 8
    // outputs, so bits 0 to 7 can be used and 1 << 8, a ninth output, is refused.
    io.io_port = 5;
    io.io_interval_time = 10;
    s.io_actions.push_back(io);
    AlarmLinkageDefenceTime day;
    // Days count from Sunday as 0 to Saturday as 6. This form is therefore armed on Sundays alone,
    // and a case that expects a run on another day has to replace the range.
    day.week_day = 0;
    day.start_time = "00-00";
    day.end_time = "24-00";
    s.defence_times.push_back(day);
    return s;
}

// Every day of the week, the whole day: a strategy always armed.
std::vector<AlarmLinkageDefenceTime> wholeWeek()
{
    std::vector<AlarmLinkageDefenceTime> week;
    // Seven entries, 0 to 6, as day 7 is refused. The end of a range is not part of it, so "24-00"
    // is what takes in the day's last minute.
    for (int day = 0; day < 7; ++day) {
        AlarmLinkageDefenceTime all;
        all.week_day = day;
        all.start_time = "00-00";
        all.end_time = "24-00";
        week.push_back(all);
    }
    return week;
}

// A strategy that every alarm 206 of the foyer runs, armed the whole week,
// with nothing to do: once its run is there, the alarms stored before its
// alarm were seen by the engine.
ST_MSGAlarmLinkageStrategy sentinelOf(const DemoTargets &t)
{
    // Keeps the foyer as its source from validEvent. Alarm 206 differs from the types the other
    // strategies here wait for, so the closing alarm starts the sentinel and not the strategy
    // under test.
    ST_MSGAlarmLinkageStrategy sentinel = validEvent(t);
    sentinel.strategy_name = "Sentinel";
    sentinel.alarm_type = 206;
    // Turning the three switches to 1 is enough to make the run do nothing; the PTZ and output
    // actions copied from validEvent stay in their lists.
    sentinel.enable_email_strategy = 1;
    sentinel.enable_ptz_action = 1;
    sentinel.enable_io_action = 1;
    sentinel.defence_times = wholeWeek();
    return sentinel;
}

// Removes strategies a case added, whatever its outcome.
void deleteStrategies(int handle, const std::vector<int> &ids)
{
    // One request carries all the ids. The result is dropped because this runs from scope guards,
    // where a test can no longer report a failure.
    TelvarDelAlarmLinkageStrategyRequestMessage del;
    for (const int id : ids)
        del.addID(id);
    TelvarDelAlarmLinkageStrategyResponseMessage resp;
    DAX_SendReqAndRecvResp(handle, del, resp);
}

// Returns the code of the exchange, 0 for success. The id is written after a refusal too, so a
// caller has to look at the code before using it.
int addStrategy(int handle, const ST_MSGAlarmLinkageStrategy &s, int *id = nullptr)
{
    TelvarAddAlarmLinkageStrategyRequestMessage req;
    req.setAlarmLinkageStrategy(s);
    TelvarAddAlarmLinkageStrategyResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    if (id)
        *id = resp.get_id();
    return code;
}

// Returns the list the response holds even when the request failed. Callers that pass no code see
// just the list; the page right case passes one, as there the refusal is the point.
std::vector<ST_MSGAlarmLinkageStrategy> listStrategies(int handle, int *code = nullptr)
{
    TelvarGetAlarmLinkageStrategyRequestMessage req;
    TelvarGetAlarmLinkageStrategyResponseMessage resp;
    const int c = DAX_SendReqAndRecvResp(handle, req, resp);
    if (code)
        *code = c;
    return resp.get_strategies();
}

// Counts in the simulator's table and not through the protocol, so it works whatever rights the
// session under test has and does not lean on the list request.
int storedCount(SimFixture &fixture)
{
    int n = 0;
    fixture.sim().runStore([&](SimStore &store) {
        n = store.table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy).count();
    });
    return n;
}

} // namespace

// All cases share one simulator and one administrator session. What a case leaves in the store is
// seen by the cases after it, so a case that adds a strategy has to delete it again; one left
// armed could also run on a later case's alarms.
class tst_SimLinkage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void addListModifyDelete();
    void refusedWritesStoreNothing_data();
    void refusedWritesStoreNothing();
    void foreignUserIdIsIgnored();
    void goneTargetsStayListedAndRenamable();
    void hostChildren_data();
    void hostChildren();
    void pageRightIsChecked_data();
    void pageRightIsChecked();
    void mailStrategiesHideThePassword();
    void ptzReads();
    void baseParametersCarryAlarmOutputs();
    void alarmsRunTheirStrategies_data();
    void alarmsRunTheirStrategies();
    void oneEventOfTwoAreasRunsOnce();
    void timersRunOnTheirMinute();
    void hostChildAlarmsRunTheirStrategies_data();
    void hostChildAlarmsRunTheirStrategies();

private:
    // Stores an alarm as a device would have raised it; its id.
    int storeAlarm(int code, const std::string &uid, const QString &time, int area = 0);
    // The runs of a strategy since the run of id above (ids of deleted
    // strategies come again).
    std::vector<SimLinkageRun> runsOf(int strategyId, int above);
    // The highest run id so far, or 0 with no runs. Take it before adding strategies and pass it
    // to runsOf as the lower bound.
    int lastRun();

    std::unique_ptr<SimFixture> m_fixture;
    // The administrator's session handle. 0 stands for no session, as a login has to give a value
    // above 0.
    int m_admin = 0;
    DemoTargets m_t;
};

void tst_SimLinkage::initTestCase()
{
    // The order matters: the simulator has to run before the login, and the targets are read from
    // its store. If a check fails here QtTest runs none of the cases, so they can use the handle
    // and the targets without testing them again.
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
    m_t = targetsOf(*m_fixture);
    QVERIFY(!m_t.stage.empty() && !m_t.foyer.empty() && !m_t.panelUid.empty());
    QVERIFY(!m_t.libraryHostUid.empty() && !m_t.libraryHostChannel.empty());
}

void tst_SimLinkage::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_SimLinkage::addListModifyDelete()
{
    // Counts are compared with this one and not with fixed numbers, so the case holds however many
    // strategies the demo data brings.
    const int before = int(listStrategies(m_admin).size());
    QVERIFY(before >= 2); // the demo's
    int id = 0;
    QCOMPARE(addStrategy(m_admin, validEvent(m_t), &id), 0);
    QVERIFY(id > 0);
    auto all = listStrategies(m_admin);
    QCOMPARE(int(all.size()), before + 1);
    // Looked up by id, so the case does not depend on the order in which the list comes.
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto &s) { return s.get_id() == id; });
    QVERIFY(it != all.end());
    QCOMPARE(it->get_io_actions().front().get_io_port(), 5);
    QCOMPARE(it->get_strategy_name(), std::string("Hall watch"));

    // A modify sends the whole record, not the changes. Starting from the listed copy keeps the id
    // and all the other fields, so just the name and the switch differ.
    ST_MSGAlarmLinkageStrategy renamed = *it;
    renamed.strategy_name = "Hall watch 2";
    renamed.enable_strategy = 1;
    TelvarModifyAlarmLinkageStrategyRequestMessage mod;
    mod.setAlarmLinkageStrategy(renamed);
    TelvarModifyAlarmLinkageStrategyResponseMessage modResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, mod, modResp), 0);
    all = listStrategies(m_admin);
    const auto again = std::find_if(all.begin(), all.end(), [&](const auto &s) { return s.get_id() == id; });
    QCOMPARE(again->get_strategy_name(), std::string("Hall watch 2"));
    QCOMPARE(again->get_enable_strategy(), 1);

    TelvarDelAlarmLinkageStrategyRequestMessage del;
    // The same request is sent twice: the first delete succeeds, the second has to answer NotFound
    // and not pass silently.
    del.addID(id);
    TelvarDelAlarmLinkageStrategyResponseMessage delResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, del, delResp), 0);
    QCOMPARE(int(listStrategies(m_admin).size()), before);
    // Gone: a second delete names an unknown id.
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, del, delResp), int(TelvarError::NotFound));
}

void tst_SimLinkage::refusedWritesStoreNothing_data()
{
    QTest::addColumn<QString>("what");
    // Each text is both the row's name and the key by which refusedWritesStoreNothing finds its
    // change. A row without an entry of exactly the same text there fails; an entry without a row
    // here is not run.
    const char *rows[] = {"empty name", "name of 21", "unknown trigger type", "flag out of range",
                          "timer time not hh-mm", "timer weekday bits beyond Sunday", "unknown alarm type",
                          "unknown mail strategy", "unknown source", "17 PTZ actions", "17 IO actions",
                          "preset beyond the dome's", "preset on a camera without PTZ", "PTZ on a device uid",
                          "port the panel lacks", "no port", "interval too long", "defence not on the half hour",
                          "defence ending before it starts", "defence day 7", "nine ranges a day", "start 24-00",
                          "child id of 65 characters", "PTZ on a child device", "oneself: outputs beyond the source's",
                          "oneself: PTZ of an alarm host's child"};
    for (const char *r : rows)
        QTest::newRow(r) << QString::fromLatin1(r);
}

void tst_SimLinkage::refusedWritesStoreNothing()
{
    QFETCH(QString, what);
    // Has to be declared before the map, as the changes below capture it by reference and alter it
    // when called.
    ST_MSGAlarmLinkageStrategy s = validEvent(m_t);
    // Building the map changes nothing; one entry, picked by the row, is called further down. Each
    // is meant to break one rule in a form that is otherwise accepted. If it broke two, the row
    // would still pass after the rule it is named for had gone.
    const std::map<QString, std::function<void()>> mutate = {
        {"empty name", [&] { s.strategy_name.clear(); }},
        {"name of 21", [&] { s.strategy_name = std::string(21, 'a'); }},
        {"unknown trigger type", [&] { s.trigger_type = 3; }},
        {"flag out of range", [&] { s.enable_io_action = 3; }},
        {"timer time not hh-mm", [&] {
             // Turned into a timer without sources and with weekdays set (3 is bits 0 and 1,
             // Monday and Tuesday), so that the time is what is left to refuse: "7:30" has a
             // single hour digit and a colon.
             s.trigger_type = 1; s.trigger_devices.clear(); s.timer_weekday = 3; s.timer_trigger_time = "7:30"; }},
        {"timer weekday bits beyond Sunday", [&] {
             // Monday is bit 0 and Sunday bit 6, so all seven days make 127, the highest mask. 128
             // sets bit 7, which stands for no day.
             s.trigger_type = 1; s.trigger_devices.clear(); s.timer_weekday = 128; s.timer_trigger_time = "07-30"; }},
        {"unknown alarm type", [&] { s.alarm_type = 9999; }},
        {"unknown mail strategy", [&] { s.email_strategy_id = 77; }},
        {"unknown source", [&] { s.trigger_devices.front().channel_uid = "nosuch#1"; }},
        {"17 PTZ actions", [&] { s.ptz_actions.assign(17, s.ptz_actions.front()); }},
        {"17 IO actions", [&] { s.io_actions.assign(17, s.io_actions.front()); }},
        {"preset beyond the dome's", [&] { s.ptz_actions.front().ptz_action_id = 9; }},
        {"preset on a camera without PTZ", [&] { s.ptz_actions.front().channel_uid = m_t.foyer; }},
        {"PTZ on a device uid", [&] { s.ptz_actions.front().channel_uid = m_t.panelUid; }},
        {"port the panel lacks", [&] { s.io_actions.front().io_port = 1 << 8; }},
        {"no port", [&] { s.io_actions.front().io_port = 0; }},
        {"interval too long", [&] { s.io_actions.front().io_interval_time = 10001; }},
        {"defence not on the half hour", [&] { s.defence_times.front().end_time = "10-15"; }},
        {"defence ending before it starts", [&] {
             // Both times are on the half hour and valid by themselves, so their order is the one
             // thing wrong.
             s.defence_times.front().start_time = "10-00"; s.defence_times.front().end_time = "09-00"; }},
        {"defence day 7", [&] { s.defence_times.front().week_day = 7; }},
        {"nine ranges a day", [&] {
             s.defence_times.clear();
             // Gives 00-00 to 00-30, 02-00 to 02-30 and so on up to 16-00 to 16-30. The ranges do
             // not overlap and keep to the half hour, so that their number is what gets refused.
             for (int i = 0; i < 9; ++i) {
                 AlarmLinkageDefenceTime r;
                 r.week_day = 3;
                 // Pads the hour to two digits, as the hh-mm form wants: for i = 4 the range
                 // starts at "08-00".
                 r.start_time = QStringLiteral("%1-00").arg(i * 2, 2, 10, QLatin1Char('0')).toStdString();
                 r.end_time = QStringLiteral("%1-30").arg(i * 2, 2, 10, QLatin1Char('0')).toStdString();
                 s.defence_times.push_back(r);
             } }},
        {"start 24-00", [&] { s.defence_times.front().start_time = "24-00"; }},
        {"child id of 65 characters", [&] { s.trigger_devices.front().sub_channel_uid = std::string(65, '7'); }},
        {"PTZ on a child device", [&] { s.ptz_actions.front().sub_channel_uid = "3"; }},
        // "Oneself" is each source: the foyer camera has one output, a door
        // contact no camera to move.
        {"oneself: outputs beyond the source's", [&] {
             // 1 << 3 is output 4. The panel has it, but "oneself" turns the action to the source,
             // the foyer camera with its single output.
             s.io_actions.front().channel_uid = "oneself"; s.io_actions.front().io_port = 1 << 3; }},
        {"oneself: PTZ of an alarm host's child", [&] {
             // The source becomes a door contact, which is accepted as a source in hostChildren.
             // The output action is dropped to leave the PTZ action on "oneself" as the sole
             // action.
             s.trigger_devices.front().channel_uid = m_t.libraryHostUid;
             s.trigger_devices.front().sub_channel_uid = "A10000001";
             s.io_actions.clear();
             s.ptz_actions.front().channel_uid = "oneself"; }},
    };
    const auto it = mutate.find(what);
    // Catches a row whose text has no entry in the map, before the iterator is used.
    QVERIFY(it != mutate.end());
    it->second();
    const int before = storedCount(*m_fixture);
    QCOMPARE(addStrategy(m_admin, s), int(TelvarError::InvalidParam));
    QCOMPARE(storedCount(*m_fixture), before);

    // A change to the same refused form leaves the stored strategy as it was.
    auto stored = listStrategies(m_admin).front();
    // The whole record is kept in encoded form, so the comparison at the end notices a change in
    // any encoded field and not just in those the row touched.
    const QByteArray was = stored.toCbor();
    // Gives the refused form the id of a stored strategy. The modify then aims at an existing
    // record and must be turned down for its content.
    s.id = stored.get_id();
    TelvarModifyAlarmLinkageStrategyRequestMessage mod;
    mod.setAlarmLinkageStrategy(s);
    TelvarModifyAlarmLinkageStrategyResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, mod, resp), int(TelvarError::InvalidParam));
    QCOMPARE(listStrategies(m_admin).front().toCbor(), was);
}

// The foreign id is put in both places that can carry one, the request itself and the strategy
// inside it. The add has to succeed and still store the session's own user.
void tst_SimLinkage::foreignUserIdIsIgnored()
{
    TelvarAddAlarmLinkageStrategyRequestMessage req;
    req.setUserId(5);
    ST_MSGAlarmLinkageStrategy s = validEvent(m_t);
    s.user_id = 5;
    req.setAlarmLinkageStrategy(s);
    TelvarAddAlarmLinkageStrategyResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    // Becomes -1 if the strategy is not in the store, so a failed comparison tells a missing
    // record from one with a wrong owner.
    int owner = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        const auto *stored = store.table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy)
                                     .find(resp.get_id());
        owner = stored ? stored->get_user_id() : -1;
    });
    QCOMPARE(owner, 1); // admin's, not the request's
    TelvarDelAlarmLinkageStrategyRequestMessage del;
    del.addID(resp.get_id());
    TelvarDelAlarmLinkageStrategyResponseMessage delResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, del, delResp), 0);
}

// A strategy may keep targets that no longer exist as long as they are unchanged, so that a user
// can still rename it. The check applies again as soon as the action on such a target is altered.
void tst_SimLinkage::goneTargetsStayListedAndRenamable()
{
    // As after the device was deleted: the strategy names what is gone.
    ST_MSGAlarmLinkageStrategy s = validEvent(m_t);
    s.trigger_devices.front().channel_uid = "gone#1";
    s.ptz_actions.front().channel_uid = "gone#2";
    int id = 0;
    // Put straight into the table because the protocol would refuse it: an add with an unknown
    // source gives InvalidParam.
    m_fixture->sim().runStore([&](SimStore &store) {
        // The id is read back from the object handed to insert, hence a copy that can be written
        // to while s stays as the case built it.
        ST_MSGAlarmLinkageStrategy copy = s;
        store.table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy).insert(copy);
        id = copy.get_id();
    });
    auto all = listStrategies(m_admin);
    auto it = std::find_if(all.begin(), all.end(), [&](const auto &x) { return x.get_id() == id; });
    QVERIFY(it != all.end());
    ST_MSGAlarmLinkageStrategy renamed = *it;
    // Just the name differs from the stored record. Both gone targets are sent back as listed, and
    // that must be accepted.
    renamed.strategy_name = "Mended later";
    TelvarModifyAlarmLinkageStrategyRequestMessage mod;
    mod.setAlarmLinkageStrategy(renamed);
    TelvarModifyAlarmLinkageStrategyResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, mod, resp), 0);
    // A new action on what is gone is refused.
    renamed.ptz_actions.front().ptz_action_id = 3;
    // Preset 3 lies within the range a dome such as the stage's offers. The number is therefore
    // not the problem; the changed action on the missing channel is.
    mod.setAlarmLinkageStrategy(renamed);
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, mod, resp), int(TelvarError::InvalidParam));
    TelvarDelAlarmLinkageStrategyRequestMessage del;
    del.addID(id);
    TelvarDelAlarmLinkageStrategyResponseMessage delResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, del, delResp), 0);
}

void tst_SimLinkage::hostChildren_data()
{
    // The first column picks the change hostChildren makes to its form, the second is the code the
    // add has to return.
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("code");
    const int bad = TelvarError::InvalidParam;
    QTest::newRow("door contact as the source") << QStringLiteral("source") << 0;
    QTest::newRow("source named by the host's channel") << QStringLiteral("source by channel") << 0;
    QTest::newRow("source the host lacks") << QStringLiteral("unknown source child") << bad;
    QTest::newRow("child of a camera") << QStringLiteral("child of a camera") << bad;
    QTest::newRow("outputs 1 and 2 of the output module") << QStringLiteral("io") << 0;
    QTest::newRow("output 5 of a module of 4") << QStringLiteral("io beyond") << bad;
    QTest::newRow("output module the host lacks") << QStringLiteral("unknown io child") << bad;
}

void tst_SimLinkage::hostChildren()
{
    QFETCH(QString, what);
    QFETCH(int, code);
    ST_MSGAlarmLinkageStrategy s = validEvent(m_t);
    // Together with the next lines this makes the form of the "source" row, which no branch below
    // alters: the door contact's alarm type, the host's device uid and the contact's id under it.
    s.alarm_type = 2501;
    TelvarAlarmLinkageTriggerDevice &source = s.trigger_devices.front();
    source.channel_uid = m_t.libraryHostUid;
    source.sub_channel_uid = "A10000001";
    TelvarAlarmLinkageAction &io = s.io_actions.front();
    // The host may be named by its device uid or by its channel, and the child is found under
    // either.
    if (what == QLatin1String("source by channel")) {
        source.channel_uid = m_t.libraryHostChannel;
    } else if (what == QLatin1String("unknown source child")) {
        source.sub_channel_uid = "A19999999";
    } else if (what == QLatin1String("child of a camera")) {
        source.channel_uid = m_t.foyer;
    } else if (what.startsWith(QLatin1String("io")) || what == QLatin1String("unknown io child")) {
        // The prefix test takes "io" and "io beyond". "unknown io child" begins with another word
        // and so needs its own comparison.
        io.channel_uid = m_t.libraryHostChannel;
        io.sub_channel_uid = what == QLatin1String("unknown io child") ? "A19999999" : "A10000014";
        // 3 is binary 11, outputs 1 and 2. 16 is 1 << 4, output 5, one more than the module's
        // four.
        io.io_port = what == QLatin1String("io beyond") ? 16 : 3;
    }
    const int before = storedCount(*m_fixture);
    int id = 0;
    QCOMPARE(addStrategy(m_admin, s, &id), code);
    // An accepted add stores exactly one strategy, a refused one stores none.
    QCOMPARE(storedCount(*m_fixture), before + (code == 0 ? 1 : 0));
    if (code != 0)
        return;
    const auto all = listStrategies(m_admin);
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto &x) { return x.get_id() == id; });
    QVERIFY(it != all.end());
    // The child's id has to come back with the list; without it the strategy would read as one for
    // the whole host.
    QCOMPARE(it->get_trigger_devices().front().get_sub_channel_uid(), std::string("A10000001"));
    TelvarDelAlarmLinkageStrategyRequestMessage del;
    del.addID(id);
    TelvarDelAlarmLinkageStrategyResponseMessage delResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, del, delResp), 0);
}

void tst_SimLinkage::pageRightIsChecked_data()
{
    // The number picks the request in the switch of pageRightIsChecked, where 4 lands in the
    // default branch.
    QTest::addColumn<int>("op");
    QTest::newRow("list") << 0;
    QTest::newRow("add") << 1;
    QTest::newRow("modify") << 2;
    QTest::newRow("delete") << 3;
    QTest::newRow("mail strategies") << 4;
}

void tst_SimLinkage::pageRightIsChecked()
{
    QFETCH(int, op);
    // The auditor's role opens neither the linkage page (an administrators'
    // page) nor the mail page.
    const int handle = m_fixture->login(QStringLiteral("auditor"));
    QVERIFY(handle > 0);
    // Counted before the request, to show that a refused add or delete left the number of
    // strategies alone.
    const int before = storedCount(*m_fixture);
    int code = 0;
    // A form the administrator could store, so the refusal can come from the missing right and not
    // from the content.
    ST_MSGAlarmLinkageStrategy s = validEvent(m_t);
    switch (op) {
    case 0:
        listStrategies(handle, &code);
        break;
    case 1:
        code = addStrategy(handle, s);
        break;
    case 2: {
        // Names an id so that the request is complete. The answer has to be NoRight, which means
        // the right decides before the id or the form can lead to another code.
        s.id = 1;
        TelvarModifyAlarmLinkageStrategyRequestMessage req;
        req.setAlarmLinkageStrategy(s);
        TelvarModifyAlarmLinkageStrategyResponseMessage resp;
        code = DAX_SendReqAndRecvResp(handle, req, resp);
        break;
    }
    case 3: {
        TelvarDelAlarmLinkageStrategyRequestMessage req;
        req.addID(1);
        TelvarDelAlarmLinkageStrategyResponseMessage resp;
        code = DAX_SendReqAndRecvResp(handle, req, resp);
        break;
    }
    default: {
        TelvarGetMailStrategyRequestMessage req;
        TelvarGetMailStrategyResponseMessage resp;
        code = DAX_SendReqAndRecvResp(handle, req, resp);
        break;
    }
    }
    QCOMPARE(code, int(TelvarError::NoRight));
    QCOMPARE(storedCount(*m_fixture), before);
    DAX_Logout(handle);
}

void tst_SimLinkage::mailStrategiesHideThePassword()
{
    // The demo's strategies store a password; none is answered.
    TelvarGetMailStrategyRequestMessage req;
    TelvarGetMailStrategyResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    // Checked before the loop, which would pass without testing anything on an empty list.
    QCOMPARE(int(resp.get_strategies().size()), 2);
    for (const auto &m : resp.get_strategies())
        QVERIFY(m.get_strategy().get_user_pwd().empty());
}

void tst_SimLinkage::ptzReads()
{
    TelvarPTZAbilityRequestMessage ability;
    ability.setChannelUID(m_t.stage);
    TelvarPTZAbilityResponseMessage abilityResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, ability, abilityResp), 0);
    QCOMPARE(abilityResp.get_ability().get_preset_min(), 1);
    QCOMPARE(abilityResp.get_ability().get_preset_max(), 8);
    TelvarGetPTZPresetRequestMessage presets;
    presets.setChannelUID(m_t.stage);
    TelvarGetPTZPresetResponseMessage presetsResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, presets, presetsResp), 0);
    // The list has to hold something before front() is called, as that is undefined on an empty
    // vector.
    QVERIFY(!presetsResp.get_presets().empty());
    QCOMPARE(presetsResp.get_presets().front().get_preset_name(), std::string("Stage"));
    // None by default.
    ability.setChannelUID(m_t.foyer);
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, ability, abilityResp), 0);
    // The response object is the one that held 8 from the stage's answer, so this also shows that
    // the second answer replaced the old value.
    QCOMPARE(abilityResp.get_ability().get_preset_max(), telvar::kUnsetInt);
    // A channel the guard (harbour district) does not see.
    const int guard = m_fixture->login(QStringLiteral("guard"));
    QVERIFY(guard > 0);
    // The request still names the foyer, so the stage has to be set again before the guard asks
    // for it.
    ability.setChannelUID(m_t.stage);
    QCOMPARE(DAX_SendReqAndRecvResp(guard, ability, abilityResp), int(TelvarError::NoRight));
    DAX_Logout(guard);
}

void tst_SimLinkage::baseParametersCarryAlarmOutputs()
{
    // Copied out of the store, so its fields can be used after the closure has ended. The lookup
    // is dereferenced directly, counting on m_t.panelUid having come from the same table.
    TelvarDevice panel;
    m_fixture->sim().runStore([&](SimStore &store) {
        panel = *store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &d) { return d.get_device_uid() == m_t.panelUid; });
    });
    TelvarGetDeviceBaseParamRequestMessage req;
    req.setCmd("get_device_base_param");
    req.setDeviceUID(panel.get_device_uid());
    req.setCMUID(std::to_string(panel.get_cmu_id()));
    req.device_id = panel.get_id();
    TelvarGetDeviceBaseParamResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    // This is the number that bounds the output masks in the linkage forms: 8 outputs, bits 0 to
    // 7.
    QCOMPARE(resp.get_alarm_out_num(), 8);
}

int tst_SimLinkage::storeAlarm(int code, const std::string &uid, const QString &time, int area)
{
    // The alarm goes straight into the alarm table and no strategy is started here. The
    // simulator's engine finds it later on its own, so callers have to wait for the run.
    int id = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        TelvarAlarmMessage alarm;
        alarm.uid = uid;
        alarm.area_id = area;
        alarm.alarm_type_code = code;
        // Stored as given. The engine holds this time, and not the clock, against the armed
        // ranges, so the cases can use fixed dates.
        alarm.alarm_time = time.toStdString();
        // Channel and device ids are filled in just when the uid belongs to a channel; otherwise
        // they keep the record's defaults.
        if (const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                    [&](const TelvarChannel &x) { return x.get_channel_uid() == uid; })) {
            alarm.channel_id = c->get_id();
            alarm.device_id = c->get_device_id();
        }
        id = store.table<TelvarAlarmMessage>(simcollection::kAlarm).insert(alarm);
    });
    return id;
}

std::vector<SimLinkageRun> tst_SimLinkage::runsOf(int strategyId, int above)
{
    std::vector<SimLinkageRun> runs;
    m_fixture->sim().runStore([&](SimStore &store) {
        // The id bound is strict: with above = 12 the first run that counts is 13. Runs of an
        // earlier strategy that had the same id lie at or below the bound, if it was taken before
        // the new strategy was added.
        runs = store.table<SimLinkageRun>(simcollection::kLinkageRun).select(
                [&](const SimLinkageRun &r) { return r.get_strategy_id() == strategyId && r.get_id() > above; });
    });
    return runs;
}

int tst_SimLinkage::lastRun()
{
    int last = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimLinkageRun>(simcollection::kLinkageRun).forEach(
                [&](const SimLinkageRun &r) { last = std::max(last, r.get_id()); });
    });
    return last;
}

void tst_SimLinkage::alarmsRunTheirStrategies_data()
{
    // Each row after the first changes one thing about the alarm or the strategy, and the last
    // column says whether a run is still due.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("source");   // stage, foyer, stage device
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("runs");
    // The strategy waits for a line crossing (204) on the stage on Tuesdays 10:00-11:00.
    QTest::newRow("its alarm, armed") << 204 << "stage" << "2026-12-29 10:15:00" << true << true;
    QTest::newRow("first minute") << 204 << "stage" << "2026-12-29 10:00:00" << true << true;
    // With the row before it this fixes the range as closed at its start and open at its end:
    // 10:00 is in, 11:00 is out.
    QTest::newRow("range end is out") << 204 << "stage" << "2026-12-29 11:00:00" << true << false;
    // 2026-12-29 is a Tuesday and this is the Wednesday after it, at an hour that would fit.
    QTest::newRow("another day") << 204 << "stage" << "2026-12-30 10:15:00" << true << false;
    QTest::newRow("another alarm") << 203 << "stage" << "2026-12-29 10:15:00" << true << false;
    QTest::newRow("another source") << 204 << "foyer" << "2026-12-29 10:15:00" << true << false;
    // Here the strategy names the whole device while the alarm still comes from its stage channel;
    // the device as a source covers its channels.
    QTest::newRow("the source's device") << 204 << "device" << "2026-12-29 10:15:00" << true << true;
    QTest::newRow("switched off") << 204 << "stage" << "2026-12-29 10:15:00" << false << false;
}

void tst_SimLinkage::alarmsRunTheirStrategies()
{
    QFETCH(int, code);
    QFETCH(QString, source);
    QFETCH(QString, time);
    QFETCH(bool, enabled);
    QFETCH(bool, runs);

    // The strategy under test, and a sentinel on another source that every
    // alarm of the foyer runs: once its run is there, the alarm before it
    // was seen.
    ST_MSGAlarmLinkageStrategy s = validEvent(m_t);
    s.strategy_name = "Engine test";
    s.alarm_type = 204;
    s.enable_strategy = enabled ? 2 : 1;
    // A channel uid is the device's uid, a '#' and a suffix, so cutting at the '#' gives the
    // device: "abc#1" becomes "abc".
    s.trigger_devices.front().channel_uid = source == QLatin1String("device") ? m_t.stage.substr(0, m_t.stage.find('#'))
                                                                               : m_t.stage;
    // Tuesday, counted from Sunday as 0.
    s.defence_times.front().week_day = 2;
    s.defence_times.front().start_time = "10-00";
    s.defence_times.front().end_time = "11-00";
    // Taken before the strategies are added, so that runs left by earlier rows fall outside what
    // runsOf returns.
    const int before = lastRun();
    int id = 0;
    QCOMPARE(addStrategy(m_admin, s, &id), 0);
    const ST_MSGAlarmLinkageStrategy sentinel = sentinelOf(m_t);
    int sentinelId = 0;
    QCOMPARE(addStrategy(m_admin, sentinel, &sentinelId), 0);
    // Set up once both ids are known. A failing check leaves the function at once, and the guard
    // still removes both strategies, which would otherwise run in the rows that follow.
    auto cleanup = qScopeGuard([&] { deleteStrategies(m_admin, {id, sentinelId}); });
    // The stage dome rests away from the preset the strategy turns it to.
    m_fixture->sim().runStore([&](SimStore &store) {
        // An earlier row may have left the dome on preset 2. Starting from 0, 0 makes the position
        // checked below the work of this run.
        auto &states = store.table<SimPtzState>(simcollection::kPtzState);
        // A copy; the new position reaches the store with the update call.
        SimPtzState dome = *states.findFirst([&](const SimPtzState &x) { return x.get_channel_uid() == m_t.stage; });
        dome.pan = dome.tilt = 0.0;
        states.update(dome);
    });

    const int alarm = storeAlarm(code, source == QLatin1String("foyer") ? m_t.foyer : m_t.stage, time);
    QVERIFY(alarm > 0);
    // Has to be stored after the alarm under test, since its run is taken as proof that the
    // earlier alarm was dealt with.
    const int after = storeAlarm(206, m_t.foyer, time);
    // This is what lets a row expect no run without sleeping for a guessed time. In the "another
    // source" row the foyer raises 203 or 204 types rather than 206, so the sentinel still runs
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(int(runsOf(sentinelId, before).size()), 1, 10000);
    const std::vector<SimLinkageRun> done = runsOf(id, before);
    QCOMPARE(int(done.size()), runs ? 1 : 0);
    QCOMPARE(runsOf(sentinelId, before).front().get_alarm_id(), after);
    // What follows looks at the effects of a run, and there is none here.
    if (!runs)
        return;
    const SimLinkageRun &run = done.front();
    QCOMPARE(run.get_alarm_id(), alarm);
    QCOMPARE(run.get_ptz_moved(), 1);
    QCOMPARE(run.get_io_set(), 2); // outputs 1 and 3 of the panel
    m_fixture->sim().runStore([&](SimStore &store) {
        // The dome points where its preset 2 does.
        const SimPtzState *dome = store.table<SimPtzState>(simcollection::kPtzState).findFirst(
                [&](const SimPtzState &x) { return x.get_channel_uid() == m_t.stage; });
        QVERIFY(dome);
        // Pan and tilt of the demo's preset 2. QCOMPARE allows for rounding when it compares
        // doubles.
        QCOMPARE(dome->get_pan(), 0.5);
        QCOMPARE(dome->get_tilt(), 0.4);
        QCOMPARE(dome->get_moves().back().get_preset_id(), 2);
        // The panel's outputs 1 and 3 are on for the action's ten seconds.
        const std::vector<SimIoOutput> on = store.table<SimIoOutput>(simcollection::kIoOutput).select(
                [&](const SimIoOutput &o) { return o.get_device_uid() == m_t.panelUid && o.get_on(); });
        // A set, as the order of the rows does not matter.
        QSet<int> outputs;
        for (const SimIoOutput &o : on)
            outputs.insert(o.get_output());
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(outputs, (QSet<int>{1, 3}));
        // The duty desk's mail went through the demo's mail host.
        const SimSentMail *mail = store.table<SimSentMail>(simcollection::kSentMail).find(run.get_mail_id());
        // A null here would mean that the run names a mail that was not stored.
        QVERIFY(mail);
        QCOMPARE(mail->get_result(), 0);
        QCOMPARE(mail->get_recipients(), std::vector<std::string>{"duty@example.org"});
        // The mail quotes the alarm's time in the text form the alarm was stored with, which ties
        // it to this row's alarm.
        QVERIFY(QString::fromStdString(mail->get_content()).contains(time));
        QVERIFY2(QString::fromStdString(mail->get_content()).contains(QLatin1String("Line Crossing")), mail->get_content().c_str());
        // The run is in the operation log.
        QVERIFY(store.table<TelvarOperationLog>(simcollection::kOperationLog).findFirst([](const TelvarOperationLog &l) {
            return l.get_log_type() == 59 && l.get_content() == "Engine test";
        }));
    });
}

// A camera's two areas that see one event raise two alarms of one second:
// the strategy runs once for them, with one mail and one log line named by
// the strategy; the same event a second later is another run.
void tst_SimLinkage::oneEventOfTwoAreasRunsOnce()
{
    ST_MSGAlarmLinkageStrategy s = validEvent(m_t);
    // Armed at all times, so the defence ranges play no part in how many runs there are.
    s.defence_times = wholeWeek();
    s.strategy_name = "Two areas";
    s.alarm_type = 204;
    // PTZ and outputs are off but mail stays on, because the mails are counted below.
    s.enable_ptz_action = 1;
    s.enable_io_action = 1;
    s.trigger_devices.front().channel_uid = m_t.stage;
    const ST_MSGAlarmLinkageStrategy sentinel = sentinelOf(m_t);
    const int before = lastRun();
    int id = 0;
    int sentinelId = 0;
    QCOMPARE(addStrategy(m_admin, s, &id), 0);
    QCOMPARE(addStrategy(m_admin, sentinel, &sentinelId), 0);
    auto cleanup = qScopeGuard([&] { deleteStrategies(m_admin, {id, sentinelId}); });

    const QString second = QStringLiteral("2026-12-29 10:16:00");
    // Areas 1 and 2 share the type, the channel and the second, so the two alarms count as one
    // event. The third alarm, a second later, does not.
    const int first = storeAlarm(204, m_t.stage, second, 1);
    QVERIFY(first > 0);
    QVERIFY(storeAlarm(204, m_t.stage, second, 2) > 0);
    const int later = storeAlarm(204, m_t.stage, QStringLiteral("2026-12-29 10:16:01"), 1);
    QVERIFY(storeAlarm(206, m_t.foyer, second) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(int(runsOf(sentinelId, before).size()), 1, 10000);

    const std::vector<SimLinkageRun> done = runsOf(id, before);
    // Three alarms and two runs: the first stands for both areas, the second for the later event.
    // The alarm of area 2 gets no run of its own.
    QCOMPARE(int(done.size()), 2);
    QCOMPARE(done.at(0).get_alarm_id(), first);
    QCOMPARE(done.at(1).get_alarm_id(), later);
    QVERIFY(done.at(0).get_mail_id() > 0);
    QVERIFY(done.at(1).get_mail_id() != done.at(0).get_mail_id());
    m_fixture->sim().runStore([&](SimStore &store) {
        // Counts the rows behind the two mail ids, to show that both mails are in the store and
        // not just named by the runs.
        int mails = 0;
        store.table<SimSentMail>(simcollection::kSentMail).forEach([&](const SimSentMail &m) {
            mails += (m.get_id() == done.at(0).get_mail_id() || m.get_id() == done.at(1).get_mail_id()) ? 1 : 0;
        });
        QCOMPARE(mails, 2);
        const std::vector<TelvarOperationLog> lines = store.table<TelvarOperationLog>(simcollection::kOperationLog)
                                                              .select([](const TelvarOperationLog &l) {
                                                                  return l.get_log_type() == 59
                                                                         && l.get_content() == "Two areas";
                                                              });
        // The name "Two areas" belongs to this case alone, so the whole log can be searched
        // without a lower bound.
        QCOMPARE(int(lines.size()), 2);
    });
}

void tst_SimLinkage::timersRunOnTheirMinute()
{
    // Two timers two minutes from now, one for every day, one for every day
    // but today: only the first runs.
    const QDateTime at = QDateTime::currentDateTime().addSecs(120);
    // QDate counts Monday as 1 to Sunday as 7, the mask has Monday in bit 0: a Thursday gives 1 <<
    // 3 = 8, and 127 without it is 119. The day is taken from the timer's moment and not from now,
    // which matters just before midnight.
    const int todayBit = 1 << (at.date().dayOfWeek() - 1);
    const auto timer = [&](const char *name, int weekdays) {
        // Starts from an empty strategy and not from validEvent, as a timer has no source and no
        // alarm type.
        ST_MSGAlarmLinkageStrategy s;
        s.strategy_name = name;
        s.enable_strategy = 2;
        s.trigger_type = 1;
        s.timer_trigger_time = at.toString(QStringLiteral("hh-mm")).toStdString();
        s.timer_weekday = weekdays;
        s.enable_email_strategy = 2;
        // Not the mail strategy of validEvent, so the recipient checked below shows that the
        // timer's own choice was used.
        s.email_strategy_id = 2;
        s.enable_io_action = 2;
        TelvarAlarmLinkageAction io;
        io.channel_uid = m_t.panelUid;
        // Bit 1, output 2.
        io.io_port = 2;
        io.io_interval_time = 0;
        s.io_actions.push_back(io);
        s.defence_times = wholeWeek();
        return s;
    };
    const int before = lastRun();
    int daily = 0, notToday = 0;
    QCOMPARE(addStrategy(m_admin, timer("Every day", 127), &daily), 0);
    QCOMPARE(addStrategy(m_admin, timer("Not today", 127 & ~todayBit), &notToday), 0);
    auto cleanup = qScopeGuard([&] { deleteStrategies(m_admin, {daily, notToday}); });
    // The timers are two minutes off, so nothing may have run yet. Without this check a timer that
    // fires as soon as it is added could go unnoticed.
    QVERIFY(runsOf(daily, before).empty());
    {
        // Sets the time to one second into the timers' minute, so the case need not wait for it.
        // The clock lives in this block alone and is gone when the last count is made.
        TestClock clock(QDateTime(at.date(), QTime(at.time().hour(), at.time().minute(), 1)));
        QTRY_COMPARE_WITH_TIMEOUT(int(runsOf(daily, before).size()), 1, 10000);
        // Asked after the daily timer's run has appeared; before that, an empty list would say
        // nothing about the weekday mask.
        QVERIFY(runsOf(notToday, before).empty());
        const SimLinkageRun run = runsOf(daily, before).front();
        // No alarm started this run, so its alarm id stays unset.
        QCOMPARE(run.get_alarm_id(), telvar::kUnsetInt);
        QCOMPARE(run.get_io_set(), 1);
        // A pulse (no hold time) goes off at the next look.
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    // Starts as true, so the check can pass just when the store was read and held
                    // no switched-on row for output 2. The lambda is called anew at each try.
                    bool on = true;
                    m_fixture->sim().runStore([&](SimStore &store) {
                        on = store.table<SimIoOutput>(simcollection::kIoOutput).findFirst([&](const SimIoOutput &o) {
                            return o.get_device_uid() == m_t.panelUid && o.get_output() == 2 && o.get_on();
                        }) != nullptr;
                    });
                    return !on;
                }(),
                5000);
        // The facility manager's mail, through the same mail host.
        m_fixture->sim().runStore([&](SimStore &store) {
            const SimSentMail *mail = store.table<SimSentMail>(simcollection::kSentMail).find(run.get_mail_id());
            QVERIFY(mail);
            QCOMPARE(mail->get_result(), 0);
            QCOMPARE(mail->get_recipients(), std::vector<std::string>{"facilities@example.org"});
        });
        // The minute passes once: the same minute again runs nothing more.
        clock.advance(30 * 1000);
        const int sentinel = storeAlarm(206, m_t.foyer, at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        QVERIFY(sentinel > 0);
    }
    // Still one run, although the clock moved on by 30 seconds, from second 1 to second 31 of the
    // same minute.
    QCOMPARE(int(runsOf(daily, before).size()), 1);
}

// Defines main(), which needs no more than the class declaration above, so the slots defined after
// it are run as well.
QTEST_MAIN(tst_SimLinkage)
void tst_SimLinkage::hostChildAlarmsRunTheirStrategies_data()
{
    // An empty child stands for an alarm raised on the host's own channel.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("child");
    QTest::addColumn<bool>("runs");
    // The strategy waits for the reading room's door contact (2501) on the
    // library's host, and sounds the hall's output module for a second.
    QTest::newRow("its door") << "Library Alarm Host" << "A10000001" << true;
    // The same kind of alarm from a different host: the type alone must not start the strategy.
    QTest::newRow("another host's door") << "Warehouse Alarm Host" << "W10000001" << false;
    // A source that names a child is narrower than its host, so an alarm of the host itself does
    // not match.
    QTest::newRow("the host's own alarm") << "Library Alarm Host" << "" << false;
}

void tst_SimLinkage::hostChildAlarmsRunTheirStrategies()
{
    QFETCH(QString, host);
    QFETCH(QString, child);
    QFETCH(bool, runs);

    ST_MSGAlarmLinkageStrategy s = validEvent(m_t);
    s.strategy_name = "Door test";
    s.alarm_type = 2501;
    // Mail and PTZ are off, which leaves the output action as the one effect to look for.
    s.enable_email_strategy = 1;
    s.enable_ptz_action = 1;
    s.trigger_devices.front().channel_uid = m_t.libraryHostUid;
    s.trigger_devices.front().sub_channel_uid = "A10000001";
    TelvarAlarmLinkageAction &io = s.io_actions.front();
    io.channel_uid = m_t.libraryHostChannel;
    io.sub_channel_uid = "A10000014";
    io.io_port = 1 << 2; // output 3
    // Short enough for the case to see the output go on and off again.
    io.io_interval_time = 1;
    s.defence_times = wholeWeek();
    const int before = lastRun();
    int id = 0;
    QCOMPARE(addStrategy(m_admin, s, &id), 0);
    auto cleanup = qScopeGuard([&] { deleteStrategies(m_admin, {id}); });
    // What the session is told of the module's outputs.
    QList<QPair<int, bool>> told;
    // Connected before the alarms are raised, so that the first switch is not missed. The waits
    // below process events, which lets notifications arrive while the case is waiting.
    auto connection = connect(DaxNotifier::instance(), &DaxNotifier::notificationReceived, this,
                              [&](int h, const QSharedPointer<TelvarNotifyMessage> &message) {
                                  // Other kinds of notifications come through the same signal; for
                                  // those the cast gives null and they are passed over.
                                  auto *notice = dynamic_cast<TelvarIoOutputStateNotifyMessage *>(message.data());
                                  if (h == m_admin && notice && notice->get_sub_channel_uid() == "A10000014")
                                      told << qMakePair(notice->get_io_output(), notice->get_on());
                              });
    // The lambda writes to told by reference. This guard is declared after told and so runs before
    // it is destroyed, also when a check fails early.
    auto disconnect = qScopeGuard([&] { QObject::disconnect(connection); });

    // The child raises its alarm as the demo's hosts do (or the host a door
    // contact's alarm no child of it names), and a second alarm of the strategy's door after it: once
    // that one ran, the first was seen.
    int alarm = 0;
    int after = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &x) { return x.get_device_name() == host.toStdString(); });
        QVERIFY(d);
        TelvarAlarmMessage raised;
        if (child.isEmpty()) {
            // The alarm has the door contact's type but is raised on the host's first channel and
            // names no child.
            QVERIFY(simRaiseChannelAlarm(store, 2501, simChannelsOfDevice(store, d->get_id()).front()->get_channel_uid(),
                                         0.0, &raised));
        } else {
            for (const ST_MSGFSIoTDeviceInfo &c : simDeviceChildren(store, *d))
                if (c.get_devID() == child.toStdString())
                    QVERIFY(simRaiseChildAlarm(store, *d, c, &raised));
        }
        // Read before the second alarm is raised into the same object, which would overwrite it.
        alarm = raised.get_id();
        const TelvarDevice *library = simDeviceByUid(store, m_t.libraryHostUid);
        for (const ST_MSGFSIoTDeviceInfo &c : simDeviceChildren(store, *library))
            if (c.get_devID() == "A10000001") {
                QVERIFY(simRaiseChildAlarm(store, *library, c, &raised));
                // The alarm names the child, as the alarm list shows it.
                QCOMPARE(raised.get_channel_name(), std::string("Reading Room Door"));
                QCOMPARE(raised.get_alarm_type_code(), 2501);
            }
        after = raised.get_id();
    });
    QVERIFY(alarm > 0 && after > alarm);
    // The list is tested for being empty before back() is used. The closing alarm comes from the
    // strategy's own door, so its run is due in every row and no sentinel is needed.
    QTRY_VERIFY_WITH_TIMEOUT(!runsOf(id, before).empty() && runsOf(id, before).back().get_alarm_id() == after, 10000);
    const std::vector<SimLinkageRun> done = runsOf(id, before);
    // The closing alarm always counts for one run; the row's own alarm adds another if it matches.
    // The first run is then for alarm, otherwise for after.
    QCOMPARE(int(done.size()), runs ? 2 : 1);
    QCOMPARE(done.front().get_alarm_id(), runs ? alarm : after);
    QCOMPARE(done.front().get_io_set(), 1);
    // The module's output 3 went on and, its second over, off; each change
    // was pushed (the demo's own door strategy drives outputs 1 and 2).
    QTRY_VERIFY_WITH_TIMEOUT(told.contains(qMakePair(3, false)), 10000);
    QVERIFY(told.contains(qMakePair(3, true)));
    // Compares the first report of each state. The matching door runs the strategy twice, so there
    // may be more than one pair in the list.
    QVERIFY(told.indexOf(qMakePair(3, true)) < told.indexOf(qMakePair(3, false)));
    m_fixture->sim().runStore([&](SimStore &store) {
        const SimIoOutput *out = store.table<SimIoOutput>(simcollection::kIoOutput).findFirst(
                [&](const SimIoOutput &o) { return o.get_sub_channel_uid() == "A10000014" && o.get_output() == 3; });
        // The row stays in the table after the output went off, with its state set to off, so it
        // has to be found here.
        QVERIFY(out);
        QVERIFY(!out->get_on());
    });
}

#include "tst_simlinkage.moc"

// The simulator's voice-broadcast strategies of the live view: each user's
// own per window, what add and set refuse (nothing stored then), the
// window's limits, and the live comparisons' subscription and rate.

#include "message/ailivemessages.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/simcontrolmessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/snap.h"
#include "sim/handlers/user.h"
#include "sim/records/snaprecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

using VoiceChange = std::function<void(ST_MSGVoiceBroadcastStrategy &)>;
Q_DECLARE_METATYPE(VoiceChange)

namespace {

StrategyTimeSegment segment(int day, const char *from, const char *to)
{
    StrategyTimeSegment s;
    s.week_day = day;
    s.start_time = from;
    s.end_time = to;
    return s;
}

ST_MSGVoiceBroadcastStrategy registered(std::vector<int> groups = {1})
{
    ST_MSGVoiceBroadcastStrategy s;
    s.recognition_type = 1;
    s.show_name = 2;
    s.speech_content = "TK_Hello";
    s.personGroupIds = std::move(groups);
    s.timeSegments = {segment(0, "00-00", "24-00"), segment(3, "08-30", "17-45")};
    return s;
}

} // namespace

class tst_SimVoiceStrategies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void refusals_data();
    void refusals();
    void windowLimits();
    void ownedBySession();
    void subscriptionNamesRecorderFaceChannels();
    void liveFacesAreStoredAndFeversRaiseAlarms();

private:
    int add(const QString &user, const ST_MSGVoiceBroadcastStrategy &s, int *id = nullptr);
    std::vector<ST_MSGVoiceBroadcastStrategy> list(const QString &user, int window = 1);
    void clearAll();

    std::unique_ptr<SimFixture> m_fixture;
    std::map<QString, int> m_handles;
};

void tst_SimVoiceStrategies::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // The library clerk (libraries 1, 6, 9 and 10 only) may open the live view.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        TelvarRole clerk = *roles.find(7);
        clerk.menu_privilege_ids.push_back(14);
        roles.update(clerk);
    });
    for (const char *user : {"admin", "operator", "clerk", "auditor"}) {
        m_handles[QLatin1String(user)] = m_fixture->login(QLatin1String(user));
        QVERIFY2(m_handles[QLatin1String(user)] >= 1, user);
    }
}

void tst_SimVoiceStrategies::cleanupTestCase()
{
    m_fixture->logoutAll();
    m_fixture.reset();
}

void tst_SimVoiceStrategies::init()
{
    clearAll();
}

void tst_SimVoiceStrategies::clearAll()
{
    for (const char *user : {"admin", "operator", "clerk"}) {
        TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage del;
        for (const auto &s : list(QLatin1String(user)))
            del.addID(s.get_id());
        if (del.get_ids().empty())
            continue;
        TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(m_handles[QLatin1String(user)], del, resp), 0);
    }
}

int tst_SimVoiceStrategies::add(const QString &user, const ST_MSGVoiceBroadcastStrategy &s, int *id)
{
    TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage req;
    req.setVoiceBroadcastStrategy(s);
    TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(m_handles[user], req, resp);
    if (id)
        *id = resp.get_id();
    return code;
}

std::vector<ST_MSGVoiceBroadcastStrategy> tst_SimVoiceStrategies::list(const QString &user, int window)
{
    TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage req;
    req.window_id = window;
    TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage resp;
    if (DAX_SendReqAndRecvResp(m_handles[user], req, resp) != 0)
        return {};
    return resp.get_strategies();
}

void tst_SimVoiceStrategies::refusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<VoiceChange>("change");
    QTest::addColumn<int>("expected");
    const VoiceChange none = [](ST_MSGVoiceBroadcastStrategy &) {};
    QTest::newRow("missing page 14") << "auditor" << none << int(TelvarError::NoRight);
    QTest::newRow("group the user may not read")
            << "clerk" << VoiceChange([](auto &s) { s.personGroupIds = {1, 2}; }) << int(TelvarError::NoRight);
    QTest::newRow("unknown group") << "admin" << VoiceChange([](auto &s) { s.personGroupIds = {9999}; })
                                   << int(TelvarError::NoRight);
    QTest::newRow("start after end")
            << "admin" << VoiceChange([](auto &s) { s.timeSegments = {segment(1, "18-00", "08-00")}; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("empty period") << "admin" << VoiceChange([](auto &s) { s.timeSegments = {segment(1, "08-00", "08-00")}; })
                                  << int(TelvarError::InvalidParam);
    QTest::newRow("not HH-mm") << "admin" << VoiceChange([](auto &s) { s.timeSegments = {segment(1, "8:00", "09-00")}; })
                               << int(TelvarError::InvalidParam);
    QTest::newRow("after the day's end")
            << "admin" << VoiceChange([](auto &s) { s.timeSegments = {segment(1, "08-00", "24-30")}; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("week day 7") << "admin" << VoiceChange([](auto &s) { s.timeSegments = {segment(7, "08-00", "09-00")}; })
                                << int(TelvarError::InvalidParam);
    QTest::newRow("41 characters") << "admin" << VoiceChange([](auto &s) { s.speech_content = std::string(41, 'a'); })
                                   << int(TelvarError::InvalidParam);
    QTest::newRow("control character") << "admin" << VoiceChange([](auto &s) { s.speech_content = "Hi\nthere"; })
                                       << int(TelvarError::InvalidParam);
    QTest::newRow("card size 4") << "admin" << VoiceChange([](auto &s) { s.card_size = 4; })
                                 << int(TelvarError::InvalidParam);
}

void tst_SimVoiceStrategies::refusals()
{
    QFETCH(QString, user);
    QFETCH(VoiceChange, change);
    QFETCH(int, expected);
    ST_MSGVoiceBroadcastStrategy s = registered();
    change(s);
    QCOMPARE(add(user, s), expected);
    for (const char *user : {"admin", "operator", "clerk"})
        QVERIFY(list(QLatin1String(user)).empty());
}

void tst_SimVoiceStrategies::windowLimits()
{
    ST_MSGVoiceBroadcastStrategy stranger = registered();
    stranger.recognition_type = 2;
    int strangerId = 0;
    QCOMPARE(add(QStringLiteral("admin"), stranger, &strangerId), 0);
    QVERIFY(strangerId > 0);
    QCOMPARE(add(QStringLiteral("admin"), stranger), int(TelvarError::VoiceStrategyLimit));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(add(QStringLiteral("admin"), registered()), 0);
    QCOMPARE(add(QStringLiteral("admin"), registered()), int(TelvarError::VoiceStrategyLimit));
    // Another window has room of its own.
    ST_MSGVoiceBroadcastStrategy other = registered();
    other.window_id = 2;
    QCOMPARE(add(QStringLiteral("admin"), other), 0);
    const auto held = list(QStringLiteral("admin"));
    QCOMPARE(int(held.size()), 5);
    // In the order added, with what was sent.
    QCOMPARE(held.front().get_id(), strangerId);
    QCOMPARE(held.back().get_timeSegments().size(), size_t(2));
    QCOMPARE(held.back().get_timeSegments()[1].get_start_time(), std::string("08-30"));
    // A registered strategy turned into a second stranger one is refused.
    TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage set;
    ST_MSGVoiceBroadcastStrategy changed = held.back();
    changed.recognition_type = 2;
    set.setVoiceBroadcastStrategy(changed);
    TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage setResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["admin"], set, setResp), int(TelvarError::VoiceStrategyLimit));
    QCOMPARE(list(QStringLiteral("admin")).back().get_recognition_type(), 1);
}

void tst_SimVoiceStrategies::ownedBySession()
{
    ST_MSGVoiceBroadcastStrategy s = registered({});
    // The user id sent is not the owner: the session's user is.
    s.user_id = 1;
    int id = 0;
    QCOMPARE(add(QStringLiteral("operator"), s, &id), 0);
    // The clerk's own groups are fine.
    QCOMPARE(add(QStringLiteral("clerk"), registered({1, 6})), 0);
    QCOMPARE(int(list(QStringLiteral("operator")).size()), 1);
    QVERIFY(list(QStringLiteral("admin")).empty());
    // Another user's strategy is not found for set or delete.
    TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage del;
    del.addID(id);
    TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage delResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["admin"], del, delResp), int(TelvarError::NotFound));
    TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage set;
    ST_MSGVoiceBroadcastStrategy changed = list(QStringLiteral("operator")).front();
    changed.speech_content = "Changed";
    set.setVoiceBroadcastStrategy(changed);
    TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage setResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["admin"], set, setResp), int(TelvarError::NotFound));
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["operator"], set, setResp), 0);
    QCOMPARE(list(QStringLiteral("operator")).front().get_speech_content(), std::string("Changed"));
}

void tst_SimVoiceStrategies::subscriptionNamesRecorderFaceChannels()
{
    TelvarUpdateNvrCtrlSnapParamRequestMessage sub;
    TelvarUpdateNvrCtrlSnapParamResponseMessage resp;
    // A face camera is no recorder channel; page 14 is needed; the gate
    // recorder's channel is fine, and an empty set ends it.
    sub.channel_uids = {"fcam-015#1"};
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["admin"], sub, resp), int(TelvarError::InvalidParam));
    sub.channel_uids = {"nvr-005#1"};
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["auditor"], sub, resp), int(TelvarError::NoRight));
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["admin"], sub, resp), 0);
    sub.channel_uids.clear();
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["admin"], sub, resp), 0);
}

void tst_SimVoiceStrategies::liveFacesAreStoredAndFeversRaiseAlarms()
{
    // The staff door's face terminal measures temperatures.
    const std::string door = "fpt-016#1";
    // The faces of the door, and those that raised an alarm (fevers are rare).
    const auto facesOf = [&](bool raised) {
        int n = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &f) {
                n += f.get_info().get_channel_uid() == door
                                && (!raised || f.get_info().get_alarm_id() != telvar::kUnsetInt)
                        ? 1
                        : 0;
            });
        });
        return n;
    };
    const int before = facesOf(false);
    const int raisedBefore = facesOf(true);
    TelvarSimControlRequestMessage rate;
    rate.action = "live_compare";
    rate.value = 100;
    rate.target_op = door;
    TelvarSimControlResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["admin"], rate, resp), 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return facesOf(false) >= before + 30 && facesOf(true) > raisedBefore; }, 30000));
    rate.value = 0;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["admin"], rate, resp), 0);
    int fevers = 0, measured = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        const auto &alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &f) {
            if (f.get_info().get_channel_uid() != door || f.get_info().get_temperature() <= 0)
                return;
            ++measured;
            if (f.get_info().get_alarm_id() == telvar::kUnsetInt)
                return;
            // The alarm of that camera, of the over-temperature code.
            const TelvarAlarmMessage *a = alarms.find(f.get_info().get_alarm_id());
            QVERIFY(a);
            QCOMPARE(a->get_alarm_type_code(), 401);
            QCOMPARE(a->get_uid(), door);
            QVERIFY(f.get_info().get_temperature() >= 37.3);
            ++fevers;
        });
    });
    QVERIFY(measured >= 30);
    QVERIFY(fevers > 0);
    // Rates outside 0..500 a second are refused.
    rate.value = 501;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handles["admin"], rate, resp), int(TelvarError::InvalidParam));
}

QTEST_GUILESS_MAIN(tst_SimVoiceStrategies)
#include "tst_simvoicestrategies.moc"

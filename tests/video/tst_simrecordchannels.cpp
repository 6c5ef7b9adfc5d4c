// The simulator's channels with recordings on a day, for the playback tree:
// only channels the session sees and may play back, from the record index,
// which follows every change of the recordings.

#include "dm/devicerecords.h"
#include "dm/recordrecords.h"
#include "message/playbackmessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/playback.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

using Uids = std::set<std::string>;

// A day before the demo's thirty days of recordings: only what a test stores.
const QDate kDay = QDate::currentDate().addDays(-45);
// Segments are stored and queried on this stream by default. The two defaults have to agree, or
// the tests would look for their own segments on the wrong stream.
constexpr int kPlaybackStream = 1;
// The demo's organisations: 2 the Harbour District, 5 and 6 its sites.
constexpr int kHarbourSites[] = {5, 6};
constexpr int kOperatorRole = 2;
const char *const kGoodPassword = "Harbour#2024x";

// The same format serves as the date of a query and as the front part of a segment's begin and end
// times.
std::string dayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// Returns the answer's code and fills the outputs whatever that code is, so a test can also check
// that a refused query lists nothing. The uids go into a set, so their order in the answer does
// not matter.
int query(int handle, const std::string &date, Uids *uids, int stream = kPlaybackStream, std::string *answeredDate = nullptr)
{
    TelvarQueryRecordChannelByDateRequestMessage req;
    req.set_date(date);
    req.set_stream_id(stream);
    req.set_list_record_type({0});
    TelvarQueryRecordChannelByDateResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    if (uids)
        *uids = Uids(resp.get_channel_uids().begin(), resp.get_channel_uids().end());
    if (answeredDate)
        *answeredDate = resp.get_date();
    return code;
}

} // namespace

// Each test stores segments straight into the simulator's record table, then asks through a
// signed-in session which channels have recordings on a day. The days used lie before the demo's
// own recordings, so an answer can hold only what the test stored. QtTest keeps one object for all
// tests: the fixture is replaced each time, while the three picked channels stay.
class tst_SimRecordChannels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void channelsOfTheDayWithinScopeAndPrivilege_data();
    void channelsOfTheDayWithinScopeAndPrivilege();
    void indexFollowsEveryWrite();
    void segmentsCountForEveryDayTheyTouch();
    void otherStreamsAndBadDatesAreNotMixedIn_data();
    void otherStreamsAndBadDatesAreNotMixedIn();

private:
    // A copy of the few fields the tests need, so that it can be used after the store callback has
    // returned. An id of 0 marks a slot not yet filled.
    struct Channel
    {
        int id = 0;
        int deviceId = 0;
        std::string uid;
    };
    // Two channels of the Harbour District (a, c) and one outside it (b).
    void pickChannels();
    int storeSegment(const Channel &channel, const std::string &begin, const std::string &end, int stream = kPlaybackStream);
    void removeRecord(int id);
    // Signs in a new user of the operator's role who may play back a and
    // only watch c live.
    int signInGrantedUser();

    std::unique_ptr<SimFixture> m_fixture;
    Channel m_a, m_b, m_c;
};

void tst_SimRecordChannels::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// The channels can be picked only once the simulator runs and its store is seeded. The check stops
// a test at once if the demo data lacks two district channels or one outside.
void tst_SimRecordChannels::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    pickChannels();
    QVERIFY(m_a.id > 0 && m_b.id > 0 && m_c.id > 0);
}

void tst_SimRecordChannels::cleanup()
{
    m_fixture.reset();
}

// Takes the first channels that fit, in the table's order. The slots are not cleared between
// tests, so later calls leave them as they are, which relies on every demo fixture giving these
// channels the same ids.
void tst_SimRecordChannels::pickChannels()
{
    m_fixture->sim().runStore([&](SimStore &store) {
        const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            // A channel whose device is not in the table has no group to judge by, so it is passed
            // over.
            const TelvarDevice *d = devices.find(c.get_device_id());
            if (!d)
                return;
            const bool harbour = std::count(std::begin(kHarbourSites), std::end(kHarbourSites), d->get_group_id()) > 0;
            // The first district channel goes to m_a and the second to m_c. A third also selects
            // m_c, finds it filled and is dropped by the check below, as is any further channel
            // outside the district.
            Channel &slot = !harbour ? m_b : m_a.id == 0 ? m_a : m_c;
            if (slot.id == 0)
                slot = {c.get_id(), c.get_device_id(), c.get_channel_uid()};
        });
    });
}

// Writes to the table without a request, so no session or privilege is involved. Returns the new
// record's id, which removeRecord() takes.
int tst_SimRecordChannels::storeSegment(const Channel &channel, const std::string &begin, const std::string &end,
                                        int stream)
{
    int id = -1;
    m_fixture->sim().runStore([&](SimStore &store) {
        TelvarRecord r;
        r.set_device_id(channel.deviceId);
        r.setChannelUID(channel.uid);
        r.set_stream_id(stream);
        r.set_record_type(simrecordindex::Continuous);
        r.setBeginTime(begin);
        r.setEndTime(end);
        r.set_file_name("test.mp4");
        id = store.table<TelvarRecord>(simcollection::kRecord).insert(r);
    });
    return id;
}

void tst_SimRecordChannels::removeRecord(int id)
{
    m_fixture->sim().runStore([&](SimStore &store) { store.table<TelvarRecord>(simcollection::kRecord).remove(id); });
}

// Returns the new user's handle, or else the result of the step that failed, which the caller
// prints when it is not a positive handle.
int tst_SimRecordChannels::signInGrantedUser()
{
    const int admin = m_fixture->login();
    if (admin <= 0)
        return admin;
    TelvarUser u;
    u.user_name = "night.viewer";
    u.user_pwd = kGoodPassword;
    u.role_id = kOperatorRole;
    u.group_id = 1;
    // The menu entry holds for the user as a whole, while the codes in the request are given per
    // channel. Both channels share the menu entry, so only the missing 3 on m_c can keep it out of
    // the answer.
    TelvarUserMenuPrivilege playback;
    playback.menu_privilege_id = 2;
    playback.menu_privilege_order = 1;
    playback.menu_privilege_type = 1;
    TelvarAddUserRequestMessage req;
    req.setUser(u);
    req.set_user_menus({playback});
    // 1 live view, 3 playback.
    req.set_channel_privileges({{m_a.id, {1, 3}}, {m_c.id, {1}}});
    TelvarAddUserResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(admin, req, resp);
    if (code != 0)
        return code;
    return m_fixture->login(QStringLiteral("night.viewer"), QLatin1String(kGoodPassword));
}

// The three rows narrow the answer step by step: everything, then the channels in the user's
// scope, then those among them with the playback privilege.
void tst_SimRecordChannels::channelsOfTheDayWithinScopeAndPrivilege_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("expected"); // letters of the channels listed
    QTest::newRow("the administrator: every channel recorded that day") << "admin" << "abc";
    QTest::newRow("the guard: the Harbour District's only") << "guard" << "ac";
    QTest::newRow("playback granted on a, live view only on c") << "granted" << "a";
}

// All three channels are recorded on the day for every row, so any channel missing from the answer
// was held back by scope or privilege and not for want of recordings.
void tst_SimRecordChannels::channelsOfTheDayWithinScopeAndPrivilege()
{
    QFETCH(QString, who);
    QFETCH(QString, expected);
    const std::string day = dayText(kDay);
    QVERIFY(storeSegment(m_a, day + " 08:00:00", day + " 09:00:00") > 0);
    QVERIFY(storeSegment(m_b, day + " 10:00:00", day + " 11:00:00") > 0);
    QVERIFY(storeSegment(m_c, day + " 12:00:00", day + " 12:30:00") > 0);
    // Another day's segment of a channel listed nowhere.
    const std::string before = dayText(kDay.addDays(-1));
    QVERIFY(storeSegment(m_b, before + " 10:00:00", before + " 11:00:00") > 0);

    const int handle = who == QLatin1String("granted") ? signInGrantedUser() : m_fixture->login(who);
    QVERIFY2(handle > 0, qPrintable(QString::number(handle)));
    Uids uids;
    std::string answered;
    QCOMPARE(query(handle, day, &uids, kPlaybackStream, &answered), 0);
    QCOMPARE(answered, day);
    Uids want;
    // The letters become uids only here, because the data function has no fixed uids to name: the
    // channels are picked from the demo store.
    for (QChar letter : expected)
        want.insert(letter == QLatin1Char('a') ? m_a.uid : letter == QLatin1Char('b') ? m_b.uid : m_c.uid);
    QCOMPARE(uids, want);
}

// The first query comes before any write, so an index built at that moment and never updated would
// fail the next step. The expected answers run from none to a, then a and c, then c, and back to
// none.
void tst_SimRecordChannels::indexFollowsEveryWrite()
{
    const int handle = m_fixture->login();
    QVERIFY(handle > 0);
    const std::string day = dayText(kDay);
    Uids uids;
    QCOMPARE(query(handle, day, &uids), 0);
    QVERIFY(uids.empty());

    const int first = storeSegment(m_a, day + " 01:00:00", day + " 02:00:00");
    QCOMPARE(query(handle, day, &uids), 0);
    QCOMPARE(uids, Uids{m_a.uid});
    const int second = storeSegment(m_c, day + " 03:00:00", day + " 04:00:00");
    QCOMPARE(query(handle, day, &uids), 0);
    QCOMPARE(uids, (Uids{m_a.uid, m_c.uid}));
    removeRecord(first);
    QCOMPARE(query(handle, day, &uids), 0);
    QCOMPARE(uids, Uids{m_c.uid});
    // The calendar's days read the same index.
    std::vector<std::string> days;
    m_fixture->sim().runStore([&](SimStore &store) {
        days = simrecordindex::recordDays(store, m_c.uid, kPlaybackStream, kDay.year(), kDay.month(), {0});
    });
    // Looks for the day instead of comparing the whole list, since the month may hold demo
    // recordings too. If kDay is the 5th, the demo's thirty days begin later in that same month.
    QVERIFY(std::find(days.begin(), days.end(), day) != days.end());
    removeRecord(second);
    QCOMPARE(query(handle, day, &uids), 0);
    QVERIFY(uids.empty());
}

// The segment neither begins nor ends on kDay, so a lookup by begin or end date alone would miss
// the middle day. The day after its end must stay empty.
void tst_SimRecordChannels::segmentsCountForEveryDayTheyTouch()
{
    const int handle = m_fixture->login();
    QVERIFY(handle > 0);
    // From the evening before kDay to the morning after it.
    QVERIFY(storeSegment(m_a, dayText(kDay.addDays(-1)) + " 22:00:00", dayText(kDay.addDays(1)) + " 02:00:00") > 0);
    for (int offset : {-1, 0, 1}) {
        Uids uids;
        QCOMPARE(query(handle, dayText(kDay.addDays(offset)), &uids), 0);
        QCOMPARE(uids, Uids{m_a.uid});
    }
    Uids after;
    QCOMPARE(query(handle, dayText(kDay.addDays(2)), &after), 0);
    QVERIFY(after.empty());
}

// An empty date stands for kDay and "-" for sending no date at all. The other stream is a valid
// question with an empty answer, code 0, while text that is no calendar day is refused.
void tst_SimRecordChannels::otherStreamsAndBadDatesAreNotMixedIn_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("stream");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("listed");
    QTest::newRow("the day on the stream recorded") << QString() << kPlaybackStream << 0 << 1;
    QTest::newRow("the day on the other stream") << QString() << 0 << 0 << 0;
    QTest::newRow("no date") << QStringLiteral("-") << kPlaybackStream << int(TelvarError::InvalidParam) << 0;
    // It has the right shape, but February 2024 has 29 days, so checking the pattern of digits
    // alone would let it through.
    QTest::newRow("not a day") << QStringLiteral("2024-02-30") << kPlaybackStream << int(TelvarError::InvalidParam) << 0;
    QTest::newRow("a pattern, not a day") << QStringLiteral("%") << kPlaybackStream << int(TelvarError::InvalidParam) << 0;
}

// A segment is stored for every row, so the rows that expect nothing listed are not passing merely
// because the day is empty.
void tst_SimRecordChannels::otherStreamsAndBadDatesAreNotMixedIn()
{
    QFETCH(QString, date);
    QFETCH(int, stream);
    QFETCH(int, code);
    QFETCH(int, listed);
    const std::string day = dayText(kDay);
    QVERIFY(storeSegment(m_a, day + " 08:00:00", day + " 09:00:00") > 0);
    const int handle = m_fixture->login();
    QVERIFY(handle > 0);
    // Resolved here and not in the data function, which keeps the rows free of the current date.
    const std::string asked = date.isEmpty() ? day : date == QLatin1String("-") ? std::string() : date.toStdString();
    Uids uids;
    QCOMPARE(query(handle, asked, &uids, stream), code);
    QCOMPARE(int(uids.size()), listed);
}

QTEST_MAIN(tst_SimRecordChannels)
#include "tst_simrecordchannels.moc"

// The simulator's statistics answers on the demo data: time units that
// count every figure once, sorting, scopes, paging, the organisation
// over-temperature queries, and the refusals of what the user may not see.

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/alarm/daxclientthermalsnapmanager.h"
#include "message/platemessages.h"
#include "sdk/daxsdk.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/statistics/daxclientstatisticsmanager.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/thermalrecords.h"
#include "message/alarmmessages.h"
#include "message/thermalmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/alarm.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <memory>
#include <set>
#include <type_traits>

namespace {

// The root organisation's id. Its tree in the demo data holds the ids 1 to 10, as the rows of
// scopes_data list them.
constexpr int kRoot = 1;
constexpr int kHarbourDistrict = 2; // the guard's region: sites 5 and 6
constexpr int kLibrarySite = 7;

// A person-group chart of today for group 2 (Harbour security), asked with
// the user id given: true when answered.
template<class Req, class Resp>
bool askGroupChart(bool (DAXClientStatisticsManager::*method)(Req &, Resp &), int userId, const QString &today);

DAXClientStatisticsManager *manager()
{
    return DAXClientStatisticsManager::instance();
}

// The member pointer picks the chart, and Req and Resp are deduced from it, so one helper serves
// requests that share only their dates and user id. The result is the manager's own true or false,
// and the records are dropped.
template<class Req, class Resp>
bool askGroupChart(bool (DAXClientStatisticsManager::*method)(Req &, Resp &), int userId, const QString &today)
{
    // The same day is set as start and end, which asks for today alone. The time unit keeps the
    // request's default.
    Req request;
    request.setStartTime(today.toStdString());
    request.setEndTime(today.toStdString());
    request.user_id = userId;
    // Two of the request types take a list of groups, the others a single group id. The choice
    // must be made at compile time: with a plain if, both branches would be compiled for each
    // type, and one of them would name a field the type lacks.
    if constexpr (std::is_same_v<Req, TelvarGetTemperatureStatisticsOfGroupsRequestMessage>
                  || std::is_same_v<Req, TelvarGetTempStatisticsDistributionOfGroupsRequestMessage>)
        request.person_group_ids = {2};
    else
        request.group_id = 2;
    Resp response;
    return (manager()->*method)(request, response);
}

// Days are counted back from today and both ends of a range count, so day(6) to day() spans seven
// days, not six.
QString day(int back = 0)
{
    return QDate::currentDate().addDays(-back).toString(QStringLiteral("yyyy-MM-dd"));
}

// Sums in long long, so a comparison with a literal needs 0LL and one with an int needs a cast:
// QCOMPARE takes two values of the same type.
long long total(const std::vector<AlarmStatisticsRecord> &records)
{
    long long sum = 0;
    for (const auto &r : records)
        sum += r.get_count();
    return sum;
}

// The unit decides how start and stop must be written: 1 takes months as yyyy-MM, 2 takes days as
// yyyy-MM-dd, 3 takes hours as yyyy-MM-dd hh. A wrong pairing is not caught here.
std::vector<AlarmStatisticsRecord> deviceAlarms(int unit, const QString &start, const QString &stop,
                                                const std::string &uid = "ipc-001")
{
    TelvarGetAlarmStatisticsOfDeviceRequestMessage request;
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    request.time_unit = unit;
    request.setUID(uid);
    TelvarGetAlarmStatisticsOfDeviceResponseMessage response;
    // A refused query gives an empty list, which refusals() reads as "not answered". Callers that
    // only total the records would see 0 for it.
    if (!manager()->getAlarmStatisticsOfDevice(request, response))
        return {};
    return response.get_records();
}

// Asks for the last seven days in day units. Scope is 1 to 3 as described in scopes_data; sort 1
// puts the largest count first, sort 2 the smallest. The optional user id is what refusals() uses
// to ask in another user's name.
std::vector<AlarmStatisticsRecord> orgaBars(int orga, int scope, int sort, int userId = telvar::kUnsetInt)
{
    TelvarGetAlarmStatisticsOfOrgasRequestMessage request;
    request.user_id = userId;
    request.setStartTime(day(6).toStdString());
    request.setEndTime(day().toStdString());
    request.time_unit = 2;
    request.scope = scope;
    request.sort_order = sort;
    request.setListOrg({orga});
    TelvarGetAlarmStatisticsOfOrgasResponseMessage response;
    // The result is not looked at: callers judge by the records, and a refusal is expected to
    // leave none.
    manager()->getAlarmStatisticsOfOrgas(request, response);
    return response.get_records();
}

// How many stored alarms the alarm search lists between two times, of the
// channels and device of a device uid (all of them for an empty uid), of
// every type but the servers'.
int searched(const QString &from, const QString &to, const std::string &deviceUid = std::string())
{
    // An empty list means no narrowing to a device. A uid that is not among the current user's
    // devices leaves it empty too, so pass only uids the signed-in user has.
    std::vector<std::string> uids;
    if (!deviceUid.empty()) {
        // An alarm may belong to the device itself or to one of its channels, so both kinds of uid
        // go into the filter. Without the channels the count would fall short of the device's
        // chart.
        for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
            if (d.get_device_uid() != deviceUid)
                continue;
            uids.push_back(d.get_device_uid());
            std::vector<TelvarChannel> channels;
            SessionDevices::getChannelsByDeviceId(d.get_id(), channels);
            for (const TelvarChannel &c : channels)
                uids.push_back(c.get_channel_uid());
        }
    }
    std::vector<TelvarAlarmType> types;
    DaxClientAlarmManager::instance()->getAlarmTypeList(types);
    // The wanted types are passed as an explicit list of codes, everything except type flag 1. No
    // codes at all counts as a failure below, as there would be nothing to search for.
    std::vector<int> codes;
    for (const TelvarAlarmType &t : types)
        if (t.get_type_flag() != 1)
            codes.push_back(t.get_alarm_type_code());
    // One alarm per page is enough, since only the total of the page info is used.
    std::vector<TelvarAlarmMessage> page;
    if (codes.empty()
        || !DaxClientAlarmManager::instance()->listHistoryAlarms(1, 1, page, QString(), from, to, codes, -99999, {}, uids))
        return -1;
    // The page info belongs to the shared manager's last search, so it has to be read before
    // another search runs. A failed search gives -1 instead, which no chart total can equal.
    return DaxClientAlarmManager::instance()->lastPageInfo().total;
}

} // namespace

// Runs the statistics manager against a simulator with the demo data and checks its figures
// against a second source: the alarm and snapshot searches, the device list or the store itself.
// Qt Test calls init() and cleanup() around each test and each data row, so everyone starts from a
// fresh fixture and an alarm raised in one never shows in another. Each test signs in first, as
// admin for the whole tree or as guard for the refusals.
class tst_SimStatistics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void timeUnitsCountEachFigureOnce();
    void demoHasSixMonthsOfDays();
    void sortOrder();
    void scopes_data();
    void scopes();
    void devicePaging();
    void organisationOverTemperature();
    void refusals_data();
    void refusals();
    void snapSamplesOnlyOfOwnChannels();
    void snapSamplesAreTheStructuredSnapshots();
    void overTemperatureCountsAreTheAlarmSearchs_data();
    void overTemperatureCountsAreTheAlarmSearchs();
    void deviceAlarmCountsAreTheAlarmSearchs();
    void organisationAlarmCountsAreTheAlarmSearchs();
    void checkedPersonsAreTheThermalSnapshots();
    void masksAreTheThermalSnapshots();
    void personOverTemperaturesAreTheirAlarms();
    void hoursOnlineFollowTheDevicesStates();

private:
    // Must come before any query of a test, as the managers answer for the signed-in user.
    void signIn(const QString &user);
    // The over-temperature sheet against the snapshot search; raisedName:
    // a channel that must show an alarm.
    void checkSheet(const std::string &raisedName);
    // Owns the simulator of the running test; set by init() and empty between tests.
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_SimStatistics::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_SimStatistics::init()
{
    // A new simulator for each test keeps the raised alarms and the added device of one test out
    // of the counts of the next.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_SimStatistics::cleanup()
{
    // Dropped here rather than by the next reset in init(): that would build the new fixture while
    // the old one still lived.
    m_fixture.reset();
}

void tst_SimStatistics::signIn(const QString &user)
{
    // A failed QVERIFY2 only leaves this helper. The calling test runs on, but Qt Test has already
    // marked it as failed.
    QVERIFY2(m_fixture->signIn(user), qPrintable(m_fixture->error()));
}

// Today's hours add up to today, and the days of this month to the month:
// hourly and daily figures are the same counts, never added together.
void tst_SimStatistics::timeUnitsCountEachFigureOnce()
{
    signIn(QStringLiteral("admin"));
    // Hours run from 00 to 23, both included, so the 24 hours cover the same time as the one day
    // asked for below.
    const auto hours = deviceAlarms(3, day() + QStringLiteral(" 00"), day() + QStringLiteral(" 23"));
    // The first record must carry the first hour asked for, which pins both the label format and
    // the order of the slots.
    QCOMPARE(hours.front().get_text(), QString(day() + QStringLiteral(" 00")).toStdString());
    const auto today = deviceAlarms(2, day(), day());
    QVERIFY(!today.empty());
    QCOMPARE(total(hours), total(today));
    // Today is done above, so this takes the six days before it, back = 1 to 6. Each day is
    // compared alone, so that a surplus on one day cannot hide a gap on another.
    for (int back = 1; back < 7; ++back)
        QCOMPARE(total(deviceAlarms(3, day(back) + QStringLiteral(" 00"), day(back) + QStringLiteral(" 23"))),
                 total(deviceAlarms(2, day(back), day(back))));

    // Built from year and month rather than by going back a number of days. On the 17th the day
    // query runs over 17 days, on the 1st over a single one, and the month query stays the same.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const auto days = deviceAlarms(2, first.toString(Qt::ISODate), day());
    const auto month = deviceAlarms(1, first.toString(QStringLiteral("yyyy-MM")), first.toString(QStringLiteral("yyyy-MM")));
    QCOMPARE(total(month), total(days));
    // A first day of month reads as its month.
    QCOMPARE(total(deviceAlarms(1, first.toString(Qt::ISODate), first.toString(Qt::ISODate))), total(month));
    // An hour query of a day older than the hourly figures finds nothing.
    QCOMPARE(total(deviceAlarms(3, day(30) + QStringLiteral(" 00"), day(30) + QStringLiteral(" 23"))), 0LL);
}

void tst_SimStatistics::demoHasSixMonthsOfDays()
{
    signIn(QStringLiteral("admin"));
    const QDate now = QDate::currentDate();
    // Both ends count, so five months back up to now makes six months. addMonths settles on the
    // last valid day when the target month is shorter, so the yyyy-MM part is right even when
    // today is the 31st.
    const auto months = deviceAlarms(1, now.addMonths(-5).toString(QStringLiteral("yyyy-MM")), now.toString(QStringLiteral("yyyy-MM")));
    std::set<std::string> labels;
    // Only months with alarms are kept, since a month's record alone does not prove that it has
    // data. The set holds each label once.
    for (const auto &r : months)
        if (r.get_count() > 0)
            labels.insert(r.get_text());
    // The current month may have only just begun, with no alarm yet.
    const QDate first(now.year(), now.month(), 1);
    // Asks the search about the same device that deviceAlarms() charts by default. The two must
    // name the same one, or the expected number of months would not fit the chart.
    const bool thisMonth = searched(first.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
                                    day() + QStringLiteral(" 23:59:59"), "ipc-001") > 0;
    QCOMPARE(int(labels.size()), thisMonth ? 6 : 5);
    // The count alone would not tell which months were found; this makes sure the oldest one is
    // there.
    QVERIFY(labels.count(now.addMonths(-5).toString(QStringLiteral("yyyy-MM")).toStdString()));
}

void tst_SimStatistics::sortOrder()
{
    signIn(QStringLiteral("admin"));
    const auto desc = orgaBars(kRoot, 2, 1);
    const auto asc = orgaBars(kRoot, 2, 2);
    // Equal sizes are needed before the loop, which indexes both lists by the size of the first.
    QCOMPARE(desc.size(), asc.size());
    // Compares neighbours, so it starts at 1. Equal counts may stand in either order, hence >= and
    // <= rather than a strict comparison.
    for (size_t i = 1; i < desc.size(); ++i) {
        QVERIFY(desc[i - 1].get_count() >= desc[i].get_count());
        QVERIFY(asc[i - 1].get_count() <= asc[i].get_count());
    }
}

void tst_SimStatistics::scopes_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QList<int>>("orgas");
    // Only the three regions appear here. Sites such as 5 and 6 have no bar of their own and are
    // counted within region 2.
    QTest::newRow("1: each direct child with its subtree") << 1 << QList<int>{2, 3, 4};
    QTest::newRow("2: the organisation and each one below") << 2 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("3: the organisation alone") << 3 << QList<int>{1};
}

void tst_SimStatistics::scopes()
{
    QFETCH(int, scope);
    QFETCH(QList<int>, orgas);
    signIn(QStringLiteral("admin"));
    // The bars come sorted by count, so the ids are sorted below before they are compared. They
    // are held in a list and not a set, so that an organisation returned twice fails the test.
    const auto bars = orgaBars(kRoot, scope, 1);
    QList<int> ids;
    for (const auto &b : bars)
        ids << b.get_orga_id();
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, orgas);
    // Subtree sums: the regions add up to the root; the root has no devices of its own.
    long long regions = 0;
    // Starts at -1 so that a missing root bar cannot pass for a root with no alarms when the
    // regions add up to 0.
    long long root = -1;
    for (const auto &b : orgaBars(kRoot, 1, 1))
        regions += b.get_count();
    // In scope 2 the bars overlap, as each one includes its subtree. If the root's bar held only
    // its own devices it would be 0 and miss the regions' sum.
    for (const auto &b : orgaBars(kRoot, 2, 1))
        if (b.get_orga_id() == kRoot)
            root = b.get_count();
    QCOMPARE(root, regions);
    // front() can be used here because the comparison of ids above has shown exactly one bar, the
    // root's.
    if (scope == 3)
        QCOMPARE(bars.front().get_count(), 0);
}

void tst_SimStatistics::devicePaging()
{
    signIn(QStringLiteral("admin"));
    // Fetches one page and hands back the page the server settled on and its total. That total
    // counts pages, not devices: 6 at ten a page stands for 51 to 60 devices.
    auto page = [](int index, int &cur, int &pages) {
        TelvarGetOnlineStatisticsOfDevicesRequestMessage request;
        request.setStartTime(day(6).toStdString());
        request.setEndTime(day().toStdString());
        request.time_unit = 2;
        // With 0 the query is not tied to one organisation, unlike the query for the library
        // further down.
        request.orga_id = 0;
        request.page_index = index;
        request.page_size = 10;
        TelvarGetOnlineStatisticsOfDevicesResponseMessage response;
        manager()->getGetOnlineStatisticsOfDevices(request, response);
        cur = response.get_cur_page();
        pages = response.get_total();
        return response.get_records();
    };
    int cur = 0;
    int pages = 0;
    // The demo devices (the plate area's side lanes among them), ten a page.
    QCOMPARE(int(page(1, cur, pages).size()), 10);
    QCOMPARE(cur, 1);
    QCOMPARE(pages, 6);
    const auto last = page(3, cur, pages);
    QCOMPARE(int(last.size()), 10);
    // A page beyond the end is answered with the last one: 9 is asked for and 6 comes back.
    page(9, cur, pages);
    QCOMPARE(cur, 6);
    // Devices of one organisation only.
    TelvarGetAlarmStatisticsOfDevicesRequestMessage request;
    request.setStartTime(day().toStdString());
    request.setEndTime(day().toStdString());
    request.orga_id = kLibrarySite;
    TelvarGetAlarmStatisticsOfDevicesResponseMessage response;
    QVERIFY(manager()->getAlarmStatisticsOfDevices(request, response));
    // The library's five devices, its alarm host, its door controller and
    // its face terminal.
    QCOMPARE(int(response.get_records().size()), 8);
    // Again a number of pages: the eight devices fit on one.
    QCOMPARE(response.get_total(), 1);
}

void tst_SimStatistics::organisationOverTemperature()
{
    signIn(QStringLiteral("admin"));
    StatisticsQueryOfOrga query;
    query.query_type = 1;
    query.time_unit = 2;
    query.state_from = 1;
    query.state_to = 3;
    query.start_time = day(6).toStdString();
    query.stop_time = day().toStdString();
    query.orga_ids = {kRoot};
    TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage request;
    request.setQueryStatisticsOfOrga(query);
    TelvarGetTempAlarmHandleStatisticsOfOrgaChnsResponseMessage response;
    // This query answers with one row per channel for the whole period; the one below answers with
    // rows per day and handling state for all channels together.
    QVERIFY(manager()->getTemperatureOfOrgaChns(request, response));
    // The channels of the demo's thermal cameras: five of one channel, the
    // bi-spectrum camera's two.
    QCOMPARE(int(response.get_records().size()), 7);
    for (const auto &row : response.get_records()) {
        QVERIFY(row.get_checked_persons() > 0);
        QVERIFY(!row.get_channel_name().empty());
    }
    TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage alarms;
    alarms.setQueryStatisticsOfOrga(query);
    TelvarGetTempAlarmHandleStatisticsOfOrgaResponseMessage alarmAnswer;
    QVERIFY(manager()->getTempAlarmHandleStatistics(alarms, alarmAnswer));
    QCOMPARE(int(alarmAnswer.get_records().size()), 7 * 2); // each day, handled and open
    // Without an organisation the query is refused as incomplete.
    query.orga_ids.clear();
    alarms.setQueryStatisticsOfOrga(query);
    QVERIFY(!manager()->getTempAlarmHandleStatistics(alarms, alarmAnswer));
    // The error code is that of the manager's last call, so it is read straight after the refused
    // one.
    QCOMPARE(manager()->getLastErrorCode(), int(TelvarError::InvalidParam));
}

// The text before the colon picks the branch in refusals(), the text after it the chart. A row
// with a new word needs its own branch there, or it falls through to the person case.
void tst_SimStatistics::refusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("another user's id") << QStringLiteral("user");
    QTest::newRow("another user's id: groups' over-temperature") << QStringLiteral("user:groups");
    QTest::newRow("another user's id: a group's over-temperature") << QStringLiteral("user:group");
    QTest::newRow("another user's id: groups' distribution") << QStringLiteral("user:distribution");
    QTest::newRow("another user's id: persons' over-temperature") << QStringLiteral("user:persons");
    QTest::newRow("an organisation above the guard's") << QStringLiteral("orga");
    QTest::newRow("a device of another region") << QStringLiteral("device");
    QTest::newRow("a person group of another organisation") << QStringLiteral("group");
    QTest::newRow("a person of such a group") << QStringLiteral("person");
}

// Each branch first makes a query the guard may ask and checks that it is answered, then changes
// one thing and asks again. The first half shows that the request is well formed, so the refusal
// can only come from what was changed.
void tst_SimStatistics::refusals()
{
    QFETCH(QString, what);
    signIn(QStringLiteral("guard"));
    const int guardId = ClientSession::getCurUserId();
    // Starts as true, so a branch that forgot to store its second answer would fail at the end.
    bool ok = true;
    if (what == QLatin1String("user")) {
        QVERIFY(!orgaBars(kHarbourDistrict, 2, 1, guardId).empty());
        // Any id but the guard's own will do here. The organisation stays the permitted one, so
        // the user id alone causes the refusal.
        ok = !orgaBars(kHarbourDistrict, 2, 1, guardId + 1).empty();
    } else if (what.startsWith(QLatin1String("user:"))) {
        using M = DAXClientStatisticsManager;
        // Takes everything after the first colon: "user:groups" gives "groups".
        const QString chart = what.section(QLatin1Char(':'), 1);
        // Each return instantiates askGroupChart for another pair of message types. They all give
        // bool, which lets the lambda deduce its type. "persons" has no test of its own and takes
        // the last return.
        const auto ask = [&](int userId) {
            if (chart == QLatin1String("groups"))
                return askGroupChart(&M::getTemperatureStatisticsOfGroups, userId, day());
            if (chart == QLatin1String("group"))
                return askGroupChart(&M::getTemperatureStatisticsOfGroup, userId, day());
            if (chart == QLatin1String("distribution"))
                return askGroupChart(&M::getTempStatisticsDistributionOfGroups, userId, day());
            return askGroupChart(&M::getTemperatureStatisticsOfPersons, userId, day());
        };
        QVERIFY(ask(guardId));
        ok = ask(guardId + 1);
    } else if (what == QLatin1String("orga")) {
        QVERIFY(!orgaBars(kHarbourDistrict, 2, 1).empty());
        ok = !orgaBars(kRoot, 2, 1).empty();
    } else if (what == QLatin1String("device")) {
        // An answer is told from a refusal by whether there are records, not by their counts, so a
        // day without alarms does not matter as long as its record comes.
        QVERIFY(!deviceAlarms(2, day(), day(), "ipc-001").empty());
        ok = !deviceAlarms(2, day(), day(), "ipc-013").empty(); // Library Lobby
    } else if (what == QLatin1String("group")) {
        TelvarGetTemperatureStatisticsOfGroupRequestMessage request;
        request.setStartTime(day().toStdString());
        request.setEndTime(day().toStdString());
        request.group_id = 2; // Harbour security
        TelvarGetTemperatureStatisticsOfGroupResponseMessage response;
        QVERIFY(manager()->getTemperatureStatisticsOfGroup(request, response));
        request.group_id = 4; // Campus staff
        ok = manager()->getTemperatureStatisticsOfGroup(request, response);
    } else {
        TelvarGetTemperatureStatisticsOfPersonRequestMessage request;
        request.setStartTime(day().toStdString());
        request.setEndTime(day().toStdString());
        request.person_id = 7; // first of Harbour security
        TelvarGetTemperatureStatisticsOfPersonResponseMessage response;
        QVERIFY(manager()->getTemperatureStatisticsOfPerson(request, response));
        request.person_id = 19; // first of Campus staff
        ok = manager()->getTemperatureStatisticsOfPerson(request, response);
    }
    QVERIFY(!ok);
    // Tells a refusal for lack of rights from a query that failed or came back empty for another
    // reason. No other manager call may come between the refused query and this line.
    QCOMPARE(manager()->getLastErrorCode(), int(TelvarError::NoRight));
}

void tst_SimStatistics::snapSamplesOnlyOfOwnChannels()
{
    signIn(QStringLiteral("guard"));
    TelvarGetSnapSamplesRequestMessage request;
    // This request is given its command name by hand, which the alarm and temperature requests of
    // this test do not need.
    request.setCmd("get_snap_samples");
    request.setStartTime(day(6).toStdString());
    request.setEndTime(day().toStdString());
    request.time_unit = 2;
    TelvarGetSnapSamplesResponseMessage response;
    QVERIFY(manager()->getSnapSamplesResource(request, response));
    // One slot for each day from day(6) to today.
    QCOMPARE(int(response.get_snap_slots().size()), 7);
    std::set<std::string> uids;
    for (const auto &slot : response.get_snap_slots())
        for (const auto &c : slot.get_channels())
            uids.insert(c.get_channel_uid());
    // Without this an empty answer would pass, because the loop below would have nothing to check.
    QVERIFY(!uids.empty());
    // The session holds the devices and channels of the signed-in guard, so a uid it does not find
    // is a channel the guard should not have been sent.
    for (const std::string &uid : uids)
        QVERIFY2(SessionDevices::getChannelByUid(QString::fromStdString(uid)), uid.c_str());
}

// The vehicles and pedestrians of a week's chart are the structured
// snapshots the person and vehicle search finds on the same channels.
void tst_SimStatistics::snapSamplesAreTheStructuredSnapshots()
{
    signIn(QStringLiteral("admin"));
    // QVERIFY returns without a value, so this lambda must return void and fills a map instead. A
    // failure inside leaves only the lambda, which is why the test asks currentTestFailed() after
    // calling it.
    const auto charted = [&](std::map<std::string, std::pair<long long, long long>> &byChannel) {
        TelvarGetSnapSamplesRequestMessage request;
        request.setCmd("get_snap_samples");
        request.setStartTime(day(6).toStdString());
        request.setEndTime(day().toStdString());
        request.time_unit = 2;
        TelvarGetSnapSamplesResponseMessage response;
        QVERIFY(manager()->getSnapSamplesResource(request, response));
        for (const auto &slot : response.get_snap_slots())
            for (const auto &c : slot.get_channels())
                for (const auto &sample : c.get_samples()) {
                    // The pair holds vehicles first and pedestrians second. Target type 4 goes to
                    // the first and every other type to the second, so a further type in the chart
                    // would show up as a surplus of pedestrians.
                    auto &counts = byChannel[c.get_channel_uid()];
                    (sample.get_target_type() == 4 ? counts.first : counts.second) += sample.get_count();
                }
    };
    // Hides the alarm helper of the same name within this test. It counts snapshots of one image
    // type, 4 for vehicles and 2 for pedestrians, and gives -1 when the request fails, which no
    // sum can match.
    const auto searched = [&](const std::vector<std::string> &channels, int imageType) -> long long {
        TelvarGetSnapInfoRequestMessage req;
        req.setBeginTime(QString(day(6) + QStringLiteral(" 00:00:00")).toStdString());
        req.setEndTime(QString(day() + QStringLiteral(" 23:59:59")).toStdString());
        req.setImageTypeList({imageType});
        req.setChnUIDList(channels);
        TelvarGetSnapInfoResponseMessage resp;
        if (DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp) != 0)
            return -1;
        return resp.get_total_count();
    };
    std::map<std::string, std::pair<long long, long long>> byChannel;
    charted(byChannel);
    if (QTest::currentTestFailed())
        return;
    std::vector<std::string> channels;
    long long vehicles = 0;
    long long pedestrians = 0;
    for (const auto &c : byChannel) {
        // The search is limited to the channels the chart named, so both sides count over the same
        // set.
        channels.push_back(c.first);
        vehicles += c.second.first;
        pedestrians += c.second.second;
    }
    // Rules out that chart and search agree merely because both found nothing.
    QVERIFY(vehicles > 0 && pedestrians > 0);
    QCOMPARE(searched(channels, 4), vehicles);
    QCOMPARE(searched(channels, 2), pedestrians);
    // Per channel as well, for one that took vehicles.
    const auto busy = std::find_if(byChannel.begin(), byChannel.end(), [](const auto &c) { return c.second.first > 0; });
    QVERIFY(busy != byChannel.end());
    // The totals could agree even if counts were booked to the wrong channel; a single channel's
    // figure shows that they are not.
    QCOMPARE(searched({busy->first}, 4), busy->second.first);
}

// A device's alarm chart counts the alarms the alarm search lists for the
// device, over days, months and hours, as seeded and after one is raised
// (one fixture: each demo seed takes seconds).
void tst_SimStatistics::deviceAlarmCountsAreTheAlarmSearchs()
{
    signIn(QStringLiteral("admin"));
    const QDate now = QDate::currentDate();
    const QString endOfToday = day() + QStringLiteral(" 23:59:59");
    // Charts one device and searches the same time span. The chart takes labels in the form of its
    // unit, the search full times, so both are built side by side here. It returns void because of
    // the QVERIFY inside.
    const auto compare = [&](int unit, const std::string &uid) {
        QString start;
        QString stop;
        QString from;
        if (unit == 1) {
            start = now.addMonths(-5).toString(QStringLiteral("yyyy-MM"));
            stop = now.toString(QStringLiteral("yyyy-MM"));
            // The month label is completed to its first moment, yyyy-MM-01 00:00:00. Starting five
            // months before today's date instead would lose the first days of that month.
            from = start + QStringLiteral("-01 00:00:00");
        } else if (unit == 2) {
            start = day(6);
            stop = day();
            from = start + QStringLiteral(" 00:00:00");
        } else {
            start = day() + QStringLiteral(" 00");
            stop = day() + QStringLiteral(" 23");
            from = day() + QStringLiteral(" 00:00:00");
        }
        const long long charted = total(deviceAlarms(unit, start, stop, uid));
        const int listed = searched(from, endOfToday, uid);
        // Catches a failed search (-1) as well as a span without alarms, where 0 against 0 would
        // prove nothing.
        QVERIFY2(listed > 0, uid.c_str());
        QCOMPARE(charted, (long long)listed);
    };
    // The demo's last week of alarms falls on its cameras at random: the
    // first camera with one of them in these days.
    std::string recent;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        // The test for an empty name comes first, so no more searches are sent once a device is
        // found.
        if (recent.empty() && searched(day(6) + QStringLiteral(" 00:00:00"), endOfToday, d.get_device_uid()) > 0)
            recent = d.get_device_uid();
    }
    QVERIFY(!recent.empty());
    compare(2, recent);
    // Months use a fixed camera because demoHasSixMonthsOfDays() holds it to alarms in each of the
    // past months, while its last week may be empty.
    compare(1, "ipc-001");
    // A failed check in compare() only leaves the lambda, so the test has to stop itself before it
    // changes the data.
    if (QTest::currentTestFailed())
        return;

    TelvarAlarmMessage alarm;
    bool raised = false;
    // The store is reached only through runStore. The lambda passes the result out by reference,
    // and the raised alarm tells which device to look at.
    m_fixture->sim().runStore([&](SimStore &store) { raised = simRaiseAlarm(store, 3, &alarm); });
    QVERIFY(raised);
    const TelvarDevice *device = SessionDevices::getDevicesById(alarm.get_device_id());
    QVERIFY(device);
    // Hours are compared only now: the new alarm makes sure that today has at least one, which the
    // seeded data does not promise for a given device.
    compare(3, device->get_device_uid());
    if (QTest::currentTestFailed())
        return;
    compare(2, device->get_device_uid());
}

// The organisations' alarm bars add up to the alarms the search lists of
// every device: the root's own devices and each branch below it.
void tst_SimStatistics::organisationAlarmCountsAreTheAlarmSearchs()
{
    signIn(QStringLiteral("admin"));
    // Scope 1 gives the branches without overlap and scope 3 adds the root's own devices. Scope 2
    // would not do: an alarm at site 5 would be counted in the bars of the site, its region and
    // the root.
    const long long barred = total(orgaBars(kRoot, 1, 1)) + total(orgaBars(kRoot, 3, 1));
    const int listed = searched(day(6) + QStringLiteral(" 00:00:00"), day() + QStringLiteral(" 23:59:59"));
    QVERIFY(listed > 0);
    QCOMPARE(barred, (long long)listed);
}

// Each channel's row of the over-temperature sheet counts as persons checked
// the thermal snapshots the snapshot search lists for it, never fewer than
// its alarms: a temperature alarm raised now comes with its check.
void tst_SimStatistics::checkedPersonsAreTheThermalSnapshots()
{
    signIn(QStringLiteral("admin"));
    // An empty name asks for no raised row, so this pass checks only the seeded data.
    checkSheet(std::string());
    if (QTest::currentTestFailed())
        return;
    std::string raisedName;
    // Panels raise temperature alarms too; the sheet lists thermal cameras.
    for (int attempt = 0; raisedName.empty() && attempt < 50; ++attempt) {
        TelvarAlarmMessage alarm;
        bool raised = false;
        // Which device raises the alarm is not chosen here, so the loop tries again until a device
        // of type 13, a thermal camera, has done it. Alarms raised on the way stay in the store.
        m_fixture->sim().runStore([&](SimStore &store) { raised = simRaiseAlarm(store, 5, &alarm); });
        QVERIFY(raised);
        const TelvarDevice *device = SessionDevices::getDevicesById(alarm.get_device_id());
        if (device && device->get_device_type_id() == 13)
            raisedName = alarm.get_channel_name();
    }
    // Guards the second pass: with an empty name checkSheet() would skip the very check this test
    // is after.
    QVERIFY(!raisedName.empty());
    checkSheet(raisedName);
}

// The mask doughnut counts the same thermal snapshots as the temperature
// doughnut, by the mask each face had: both add up to the persons checked,
// and a without-mask alarm raised now is one more face not covered.
void tst_SimStatistics::masksAreTheThermalSnapshots()
{
    signIn(QStringLiteral("admin"));
    // Query type 2 is answered in the second list, by mask, and type 1 in the first, by
    // temperature category. The result maps each key to its count, and a refused query gives an
    // empty map.
    const auto distribution = [&](int queryType) {
        StatisticsQueryOfOrga query;
        query.query_type = queryType;
        query.time_unit = 2;
        query.start_time = day(6).toStdString();
        query.stop_time = day().toStdString();
        query.orga_ids = {kRoot};
        TelvarGetTempStatisticsDistributionOfOrgasRequestMessage request;
        request.setQueryStatisticsOfOrga(query);
        TelvarGetTempStatisticsDistributionOfOrgasResponseMessage answer;
        std::map<int, long long> counts;
        if (!manager()->getTemperatureOfDevice(request, answer))
            return counts;
        // Pairs with the same key are added up, not overwritten, so no count is lost if a key
        // comes more than once.
        for (const StatisticsPair &p : queryType == 2 ? answer.get_list2() : answer.get_list1())
            counts[p.get_first()] += p.get_second();
        return counts;
    };
    const auto sum = [](const std::map<int, long long> &counts) {
        long long n = 0;
        for (const auto &c : counts)
            n += c.second;
        return n;
    };
    const auto masks = distribution(2);
    const auto categories = distribution(1);
    QVERIFY(!masks.empty());
    // Both charts split the same set of faces, so their totals must agree although their keys mean
    // different things.
    QCOMPARE(sum(masks), sum(categories));
    QVERIFY2(masks.count(1) && masks.at(1) > 0, "the demo's faces mostly wear masks");

    bool fromThermal = false;
    for (int attempt = 0; !fromThermal && attempt < 50; ++attempt) {
        // Read again on each attempt. An alarm raised by an unsuitable device in an earlier
        // attempt is then already part of it, and the difference is down to the latest alarm
        // alone.
        const auto before = distribution(2);
        TelvarAlarmMessage alarm;
        bool raised = false;
        m_fixture->sim().runStore([&](SimStore &store) { raised = simRaiseAlarm(store, 7, &alarm); });
        QVERIFY(raised);
        const TelvarDevice *device = SessionDevices::getDevicesById(alarm.get_device_id());
        // Only a camera that measures the faces' temperatures and tells
        // masks raises it; its check joins the persons checked.
        fromThermal = device && DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::BodyTemperature)
                && DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Mask);
        if (!fromThermal)
            continue;
        const auto after = distribution(2);
        // Key 2 is missing while no face was uncovered, and at() would throw then, so a missing
        // key counts as 0.
        const long long uncovered = before.count(2) ? before.at(2) : 0;
        QCOMPARE(after.count(2) ? after.at(2) : 0, uncovered + 1);
        // The new check must have reached the temperature chart as well, not only the masks.
        QCOMPARE(sum(after), sum(distribution(1)));
    }
    // Fails if none of the 50 attempts came from a suitable camera, since the checks in the loop
    // would then never have run.
    QVERIFY(fromThermal);
}

// A person's over-temperature chart counts the over-temperature alarms that
// matched the person over the last week, by the reason their handling gave,
// leaving out those handled as false alarms; one raised now adds to it.
void tst_SimStatistics::personOverTemperaturesAreTheirAlarms()
{
    signIn(QStringLiteral("admin"));
    const QString from = day(6) + QStringLiteral(" 00:00:00");
    // person id -> reason (-1 none) -> alarms, as stored
    const auto stored = [&] {
        std::map<int, std::map<int, long long>> out;
        m_fixture->sim().runStore([&](SimStore &store) {
            std::set<int> codes;
            // The codes that count as over-temperature are those of type flag 5, collected first
            // because an alarm carries only its code.
            store.table<TelvarAlarmType>(simcollection::kAlarmType).forEach([&](const TelvarAlarmType &t) {
                if (t.get_type_flag() == 5)
                    codes.insert(t.get_alarm_type_code());
            });
            const auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
            store.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
                // Details are kept in a table of their own under the alarm's id. An alarm without
                // one has no matched person and is skipped.
                const SimAlarmDetail *d = details.find(a.get_id());
                // Confirm result 1 marks a false alarm. The times are compared as text, which
                // works because year, month, day and time are written from largest to smallest
                // with fixed widths.
                if (!codes.count(a.get_alarm_type_code()) || a.get_channel_id() <= 0 || !d
                    || d->get_person().get_person_id() <= 0 || d->get_confirm_result() == 1
                    || QString::fromStdString(a.get_alarm_time()) < from)
                    return;
                // Only an alarm confirmed with result 2 and a reason set goes under that reason;
                // all others go under -1. With reason 3 it adds to out[person][3], while one not
                // yet handled adds to out[person][-1].
                const int reason = d->get_confirm_result() == 2 && d->get_reason_id() != telvar::kUnsetInt
                        ? d->get_reason_id() : -1;
                ++out[d->get_person().get_person_id()][reason];
            });
        });
        return out;
    };
    const auto charted = [&](int person) {
        TelvarGetTemperatureStatisticsOfPersonRequestMessage request;
        request.set_time_unit(2);
        request.set_person_id(person);
        request.setStartTime(day(6).toStdString());
        request.setEndTime(day().toStdString());
        TelvarGetTemperatureStatisticsOfPersonResponseMessage answer;
        std::map<int, long long> out;
        if (!manager()->getTemperatureStatisticsOfPerson(request, answer))
            return out;
        for (const TemperatureStatisticsRecord &r : answer.get_records())
            if (r.get_count() > 0)
                out[r.get_id()] += r.get_count();
        return out;
    };
    // Not const: the look-ups with [] further down may have to add a person who had no alarm
    // before.
    auto before = stored();
    QVERIFY(!before.empty());
    for (const auto &person : before)
        QCOMPARE(charted(person.first), person.second);

    // One raised now that matches a person: that person's open count grows.
    for (int attempt = 0; attempt < 50; ++attempt) {
        TelvarAlarmMessage alarm;
        bool raised = false;
        m_fixture->sim().runStore([&](SimStore &store) { raised = simRaiseAlarm(store, 5, &alarm); });
        QVERIFY(raised);
        const auto after = stored();
        // Equal maps mean that the alarm changed no person's figures, so "before" still holds and
        // the next attempt can go on using it.
        if (after == before)
            continue; // matched nobody
        for (const auto &person : after) {
            if (person.second != before[person.first]) {
                QCOMPARE(charted(person.first), person.second);
                // The new alarm has not been handled, so it belongs under -1. A person or key
                // unknown before reads as 0 through [], which makes the expected count 1.
                QCOMPARE(person.second.at(-1), before[person.first][-1] + 1);
                return;
            }
        }
    }
    QFAIL("no over-temperature alarm matched a person");
}

// Goes through the sheet row by row and holds each against the snapshot search of its channel. Its
// checks return only from here, so a caller that goes on afterwards must ask currentTestFailed()
// first.
void tst_SimStatistics::checkSheet(const std::string &raisedName)
{
    StatisticsQueryOfOrga query;
    query.query_type = 1;
    query.time_unit = 2;
    query.state_from = 1;
    query.state_to = 3;
    query.start_time = day(6).toStdString();
    query.stop_time = day().toStdString();
    query.orga_ids = {kRoot};
    TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage request;
    request.setQueryStatisticsOfOrga(query);
    TelvarGetTempAlarmHandleStatisticsOfOrgaChnsResponseMessage sheet;
    QVERIFY(manager()->getTemperatureOfOrgaChns(request, sheet));
    QVERIFY(!sheet.get_records().empty());
    // True from the start when no channel is named, so the last check then passes. Otherwise a row
    // of that name with at least one alarm has to turn it true.
    bool raisedRow = raisedName.empty();
    for (const TempAlarmHandleChnRecord &row : sheet.get_records()) {
        // The channel of the row, by its device's and its own name.
        std::string uid;
        // A row carries names but no uid, while the search needs the uid. Device and channel name
        // together must single out one channel in the demo: with several matches the last would be
        // taken.
        for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
            if (d.get_device_name() != row.get_device_name())
                continue;
            std::vector<TelvarChannel> channels;
            SessionDevices::getChannelsByDeviceId(d.get_id(), channels);
            for (const TelvarChannel &c : channels)
                if (c.get_channel_name() == row.get_channel_name())
                    uid = c.get_channel_uid();
        }
        QVERIFY2(!uid.empty(), row.get_channel_name().c_str());
        TelvarGetThermalSnapRequestMessage search;
        search.channel_uids = {uid};
        search.start_time = QString(day(6) + QStringLiteral(" 00:00:00")).toStdString();
        search.end_time = QString(day() + QStringLiteral(" 23:59:59")).toStdString();
        // Only the total is compared, so one snapshot per page will do.
        search.page_size = 1;
        TelvarGetThermalSnapResponseMessage found;
        QVERIFY(DAXClientThermalSnapManager::instance()->getThermalSnap(search, found));
        // An exact match over the same seven days, from the first second of day(6) to the last of
        // today.
        QCOMPARE(row.get_checked_persons(), found.get_total_count());
        QVERIFY2(row.get_alarm_persons() <= row.get_checked_persons(), row.get_channel_name().c_str());
        if (row.get_channel_name() == raisedName)
            raisedRow = row.get_alarm_persons() > 0;
    }
    QVERIFY(raisedRow);
}

// The hours online of the current hour follow what the device list says of
// each device, a device added now among them (online: the network answers
// at its address).
void tst_SimStatistics::hoursOnlineFollowTheDevicesStates()
{
    signIn(QStringLiteral("admin"));
    TelvarDevice added;
    added.set_device_name("Statistics dock camera");
    added.set_device_type_id(1);
    added.set_device_ip("192.168.2.10"); // a camera the simulated network holds
    added.set_device_port(8000);
    added.set_device_authname("admin");
    added.set_device_authpassword("Secret-123");
    added.set_access_protocol(0);
    // Added under the root, where the signed-in admin can see it.
    added.set_group_id(kRoot);
    QVERIFY2(CuDAXClientDeviceManager::instance()->addDevice(added),
             qPrintable(CuDAXClientDeviceManager::instance()->getLastErrorString()));
    std::vector<TelvarDevice> devices;
    // Lists the devices again after the addition, so the new one and the current states are
    // included. One page of 1000 takes them all.
    QVERIFY(CuDAXClientDeviceManager::instance()->listDevicesByUserId(1, 1000, ClientSession::getCurUserId(), devices));

    // Start and end are the same hour, so a device can have 1 hour online at most. That lets the
    // test compare the count directly with the device's state.
    const QString hour = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh"));
    TelvarGetOnlineStatisticsOfDevicesRequestMessage request;
    request.setStartTime(hour.toStdString());
    request.setEndTime(hour.toStdString());
    request.time_unit = 3;
    // This query is paged, as devicePaging() shows; a smaller page would leave devices out and
    // break the comparison of sizes.
    request.page_size = 1000;
    TelvarGetOnlineStatisticsOfDevicesResponseMessage response;
    QVERIFY(manager()->getGetOnlineStatisticsOfDevices(request, response));
    std::map<std::string, int> hours;
    for (const OnlineStatisticsRecord &r : response.get_records())
        hours[r.get_uid()] = r.get_count();
    // Together with the look-up of each uid below, equal sizes show that both sides hold exactly
    // the same devices.
    QCOMPARE(hours.size(), devices.size());
    int online = 0;
    bool addedSeen = false;
    for (const TelvarDevice &d : devices) {
        // Checked before the look-up with [], which would quietly add a missing device with 0
        // hours and pass it off as offline.
        QVERIFY2(hours.count(d.get_device_uid()), d.get_device_uid().c_str());
        // State 1 is online and must give one hour; any other state must give none.
        QCOMPARE(hours[d.get_device_uid()], d.get_device_state() == 1 ? 1 : 0);
        online += d.get_device_state() == 1;
        if (d.get_device_name() == added.get_device_name()) {
            addedSeen = true;
            QCOMPARE(d.get_device_state(), 1);
        }
    }
    QVERIFY(addedSeen);
    // Requires devices of both kinds, so a chart that gave every device the same figure could not
    // pass.
    QVERIFY(online > 0 && online < int(devices.size()));
}

// The moc file is included below because the class with Q_OBJECT is declared in a .cpp file. The
// methods defined after it still belong to that class and run as its other slots do.
QTEST_MAIN(tst_SimStatistics)
#include "tst_simstatistics.moc"

// The over-temperature chart counts the alarms the alarm search lists, for
// the same days and handling state, before and after an alarm is raised.
void tst_SimStatistics::overTemperatureCountsAreTheAlarmSearchs_data()
{
    // The same number serves both sides: 0 for open alarms, 2 for handled ones.
    QTest::addColumn<int>("state"); // the chart's state, the search's process status
    QTest::addColumn<bool>("raiseOne");
    QTest::newRow("open, as seeded") << 0 << false;
    QTest::newRow("handled, as seeded") << 2 << false;
    // A raised alarm starts out open, so it can only be looked for with state 0.
    QTest::newRow("open, with one raised now") << 0 << true;
}

void tst_SimStatistics::overTemperatureCountsAreTheAlarmSearchs()
{
    QFETCH(int, state);
    QFETCH(bool, raiseOne);
    signIn(QStringLiteral("admin"));
    if (raiseOne) {
        bool raised = false;
        // Raised before either query, so chart and search both have to include it. The alarm
        // itself is not needed, hence the null pointer.
        m_fixture->sim().runStore([&](SimStore &store) { raised = simRaiseAlarm(store, 5, nullptr); });
        QVERIFY(raised);
    }
    StatisticsQueryOfOrga query;
    query.query_type = 1;
    query.time_unit = 2;
    // The range asked for, 1 to 3, is not on the scale of the states in the answer, where open is
    // 0 and handled is 2. Don't carry a value from one over to the other.
    query.state_from = 1;
    query.state_to = 3;
    query.start_time = day(6).toStdString();
    query.stop_time = day().toStdString();
    query.orga_ids = {kRoot};
    TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage chart;
    chart.setQueryStatisticsOfOrga(query);
    TelvarGetTempAlarmHandleStatisticsOfOrgaResponseMessage chartAnswer;
    QVERIFY(manager()->getTempAlarmHandleStatistics(chart, chartAnswer));
    long long charted = 0;
    // The chart answers with a record per day and state, 14 for the seven days; only the seven of
    // the wanted state are added up.
    for (const auto &r : chartAnswer.get_records())
        if (r.get_state() == state)
            charted += r.get_count();

    TelvarGetOverTemperatureAlarmRequestMessage search;
    search.start_time = QString(day(6) + QStringLiteral(" 00:00:00")).toStdString();
    search.end_time = QString(day() + QStringLiteral(" 23:59:59")).toStdString();
    search.process_status = state;
    search.page_no = 1;
    search.page_size = 1;
    TelvarGetOverTemperatureAlarmResponseMessage found;
    QVERIFY(DAXClientAIAlarmManager::instance()->getOverTemperatureAlarmMessage(search, found));
    // Makes sure there is something to compare, as 0 against 0 would pass in the next line.
    QVERIFY(found.get_total_count() > 0);
    QCOMPARE(charted, (long long)found.get_total_count());
}

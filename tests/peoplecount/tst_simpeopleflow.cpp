// The person-flow queries of the preview page against the real simulator:
// every figure adds up with the stored crossings (a day's hours with its
// total, the channels with their area), the person speed and the ratios,
// still staying, and what is refused: bad values, unknown areas, pages
// without their right, channels the user does not see.

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/peoplecountmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"
#include "sim/handlers/user.h"
#include "sim/simserver.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "sim/simdemorates.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <functional>
#include <map>
#include <set>

namespace {

// Resp comes first in the template list so that a caller with no interest in the answer can name
// it alone, as in send<SomeResponse>(handle, req), and leave Req to be deduced; with an out
// pointer both are deduced. The result is the simulator's code, 0 for success. The answer is
// copied to out on a refusal too, so look at the code before its figures.
template<class Resp, class Req>
int send(int handle, const Req &req, Resp *out = nullptr)
{
    Resp resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    if (out)
        *out = resp;
    return code;
}

// Cuts a time to its hour, the form the flow queries take for their ranges: 10:42 on 5 March 2024
// becomes "2024-03-05 10". Minutes are dropped, not rounded.
std::string hourText(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh")).toStdString();
}

// Asks for one area (statisticalType 3). The period decides which times count: with 2 the answer
// is the hours of the day in queryTime, so from and to may be equal, while with 3 it is the range
// from startTime up to endTime. form 1 gives rows by time, form 2 a row per channel.
TelvarGetRegionPeopleFlowStatisticsRequestMessage flowQuery(int region, int period, int form, const QDateTime &from,
                                                            const QDateTime &to)
{
    ST_MSGRegionPeopleFlowStatisticsReq q;
    q.statisticalMethod = period;
    q.statisticalType = 3;
    q.queryFlag = form;
    q.queryTime = from.date().toString(Qt::ISODate).toStdString();
    q.startTime = hourText(from);
    q.endTime = hourText(to);
    RegionFlowTarget target;
    target.regionId = region;
    q.targets = {target};
    TelvarGetRegionPeopleFlowStatisticsRequestMessage req;
    req.setQueryInfo(q);
    return req;
}

// Adds up the rows as {entered, left}, whatever they stand for, hours or channels, so that
// different views of the same crossings can be compared with one QCOMPARE. No rows give {0, 0}.
std::pair<int, int> sum(const std::vector<RegionFlowRecord> &flows)
{
    std::pair<int, int> s{0, 0};
    for (const RegionFlowRecord &f : flows) {
        s.first += f.get_enterCount();
        s.second += f.get_leaveCount();
    }
    return s;
}

// The channels of an area as a user sees them (the first page of 100).
std::vector<ST_MSGRegionChnUidDirectionType> areaChannels(int handle, int area)
{
    // A refused request comes back as an empty list, the same as an area without channels. Tests
    // that need a channel therefore check for one before taking the first.
    TelvarGetRegionDeviceRequestMessage req;
    req.setRegionId(area);
    ST_MSGRegionPageInfo page;
    page.page_no = 1;
    page.page_size = 100;
    req.setPageInfo(page);
    TelvarGetRegionDeviceResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp) == 0 ? resp.get_region_devs()
                                                          : std::vector<ST_MSGRegionChnUidDirectionType>();
}

using Query = std::function<int(int handle, int region)>;

// Method 1 asks for a month and sends only "2024-03" for 5 March 2024; the other methods send the
// full day, from which 2 gives that day's hours and 4 the days of its week. No start or end hour
// is set, so a query with method 3 has to add its own.
TelvarGetRegionPeopleFlowStatisticsRequestMessage statsQuery(int method, int type, const QDate &date,
                                                             const std::vector<RegionFlowTarget> &targets)
{
    ST_MSGRegionPeopleFlowStatisticsReq q;
    q.statisticalMethod = method;
    q.statisticalType = type;
    q.queryFlag = 1;
    q.queryTime = date.toString(method == 1 ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd")).toStdString();
    q.targets = targets;
    TelvarGetRegionPeopleFlowStatisticsRequestMessage req;
    req.setQueryInfo(q);
    return req;
}

// A target names either an area or a channel, and the statistics type must fit it: type 3 goes
// with areas, types 1 and 2 with channels. Type 1 given an area is one of the refused rows below.
RegionFlowTarget areaTarget(int area)
{
    RegionFlowTarget t;
    t.regionId = area;
    return t;
}

RegionFlowTarget channelTarget(const std::string &uid)
{
    RegionFlowTarget t;
    t.channelUid = uid;
    return t;
}

// detailType 1 a day by minute, 2 a week by hour; 0 the month by day inside
// the window.
ST_MSGRegionPeopleStayStatisticsReq stayQuery(int detail, int area, const QString &start, const QString &end,
                                              const QString &month = QString())
{
    // The two forms read start and end differently. With a detail type they are full times such as
    // "2024-03-05 00:00:00" and month stays empty. Without one they are clock times such as
    // "03:00", a window applied to the days of the month that holds the date in month.
    ST_MSGRegionPeopleStayStatisticsReq q;
    if (detail)
        q.detailType = detail;
    else
        q.statisticalMethod = 1;
    q.queryTime = month.toStdString();
    q.startTime = start.toStdString();
    q.endTime = end.toStdString();
    q.regionIds = {area};
    return q;
}

// Req and Resp must both be named by the caller, since neither can be deduced from the arguments.
// The detail and the month statistics share the query structure but have their own messages, which
// is why this is a template. Pass code to tell a refusal from a period without rows, as the rows
// alone may be empty in both cases.
template<class Req, class Resp>
std::vector<RegionStayRecord> stays(int handle, const ST_MSGRegionPeopleStayStatisticsReq &q, int *code = nullptr)
{
    Req req;
    req.setQueryInfo(q);
    Resp resp;
    const int c = DAX_SendReqAndRecvResp(handle, req, resp);
    if (code)
        *code = c;
    return resp.get_stays();
}

// Times are compared as text, so the caller has to spell them just as the answer does, with
// seconds: "2024-03-05 03:10:00", not "2024-03-05 03:10". Gives nullptr when no row has that time,
// which the tests also use to show that a day is left out.
const RegionStayRecord *stayAt(const std::vector<RegionStayRecord> &rows, const QString &time)
{
    for (const RegionStayRecord &r : rows) {
        if (QString::fromStdString(r.get_time()) == time)
            return &r;
    }
    return nullptr;
}

const RegionFlowRecord *flowAt(const std::vector<RegionFlowRecord> &rows, const QString &time)
{
    for (const RegionFlowRecord &r : rows) {
        if (QString::fromStdString(r.get_time()) == time)
            return &r;
    }
    return nullptr;
}

} // namespace

// Lets a QTest data column hold a Query, so that each refusal row can carry the request it sends.
// The macro specializes a Qt template and so has to stand in the global namespace, after the
// unnamed one has closed.
Q_DECLARE_METATYPE(Query)

class tst_SimPeopleFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs these slots in the order declared, and the tests share one simulator, so the
    // order matters. demoDaysAddUp needs past days in balance and must come before the tests that
    // add uneven crossings to them. The clearing test empties the office's history after the tests
    // that read it, and the live test comes last because it moves the clock to the evening.
    void initTestCase();
    void cleanupTestCase();
    void demoDaysAddUp();
    void figuresAddUpWithTheCrossings();
    void speedAndRatios();
    void stillStayingIsThePlacesLeft();
    void stayDetailMinuteByMinute();
    void refusals_data();
    void refusals();
    void rightsAndScope();
    void statisticsAreSumsOfStoredHours();
    void statisticsRefusals_data();
    void statisticsRefusals();
    void minutesLastAMonthHoursTwoYears();
    void clearingKeepsOrEmptiesHistory();
    void liveDemoCountsAtTheDaysPace();

private:
    void cross(const std::string &uid, int positive, int negative, const QDateTime &at = QDateTime());
    std::pair<int, int> hourFlow(int region, const QDateTime &hour);

    // Started before the simulator, which seeds its history back from it:
    // no hour or minute turns while a test adds its crossings and reads them.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    // The administrator's login handle, above 0 once logged in. Requests are sent with it unless a
    // test is about somebody else's rights.
    int m_admin = 0;
    int m_campus = 0;
    int m_office = 0;
    // The first Campus channel with direction type 1. On such a channel a positive crossing is an
    // entry and a negative one an exit, so cross(m_gate, 5, 2) means five in and two out.
    std::string m_gate;
};

void tst_SimPeopleFlow::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning());
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
    TelvarGetRegionResponseMessage regions;
    QCOMPARE(send(m_admin, TelvarGetRegionRequestMessage(), &regions), 0);
    // The areas are found by their demo names because their ids are given by the store. An id left
    // at 0 means the name was not there, which the check after the loop catches before a test uses
    // it.
    for (const TelvarRegion &r : regions.get_regions()) {
        if (r.get_region_name() == "Campus")
            m_campus = r.get_id();
        if (r.get_region_name() == "Office")
            m_office = r.get_id();
    }
    QVERIFY(m_campus > 0 && m_office > 0);
    // Only a channel of direction type 1 will do: on one that counts the other way the tests'
    // entries and exits would change places. The empty check keeps the first match.
    for (const ST_MSGRegionChnUidDirectionType &d : areaChannels(m_admin, m_campus)) {
        if (d.get_direction_type() == 1 && m_gate.empty())
            m_gate = d.get_chn_uid();
    }
    QVERIFY(!m_gate.empty());
}

void tst_SimPeopleFlow::cleanupTestCase()
{
    // The simulator goes before the clock, the reverse of the order they were made in, so that it
    // does not outlive the clock it runs by.
    m_fixture.reset();
    m_clock.reset();
}

// Sends crossings to the simulator through its own event message, so they pass through the same
// counting as others do. Without a time, at is not set and they count at the present moment of the
// test clock. A failed QCOMPARE marks the test as failed but returns only from cross; the calling
// test carries on.
void tst_SimPeopleFlow::cross(const std::string &uid, int positive, int negative, const QDateTime &at)
{
    TelvarSimPeopleCountEventRequestMessage req;
    req.chn_uid = uid;
    req.positive = positive;
    req.negative = negative;
    if (at.isValid())
        req.at = at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    QCOMPARE(send<TelvarSimPeopleCountEventResponseMessage>(m_admin, req), 0);
}

// Entries and exits of a single hour. The range is open at its end: for 10:00 it runs from hour 10
// to hour 11, and 11 is not counted. A refusal gives {-1, -1}, which no real count can be. Tests
// take the difference before and after their crossings, so what the demo already has in that hour
// does not matter.
std::pair<int, int> tst_SimPeopleFlow::hourFlow(int region, const QDateTime &hour)
{
    TelvarGetRegionPeopleFlowStatisticsResponseMessage resp;
    const int code = send(m_admin, flowQuery(region, 3, 1, hour, hour.addSecs(3600)), &resp);
    return code == 0 ? sum(resp.get_flows()) : std::pair<int, int>{-1, -1};
}

// The demo's figures add up: every past day of every area has as many
// exits as entries, and each area's staying count is who entered today and
// has not left.
void tst_SimPeopleFlow::demoDaysAddUp()
{
    const QString today = WallClock::currentDate().toString(Qt::ISODate);
    std::map<std::pair<int, QString>, std::pair<int, int>> days;
    std::vector<int> regions;
    // Reads the hour rows straight from the store instead of asking for them, so the balance is
    // checked on what is stored and not on sums the handlers make.
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimFlowHour>(simcollection::kFlowHour).forEach([&](const SimFlowHour &h) {
            // The key is the area with the first ten characters of the hour, so "2024-03-05 09" is
            // added to "2024-03-05". A new key starts at {0, 0}.
            std::pair<int, int> &day = days[{h.get_region_id(), QString::fromStdString(h.get_hour()).left(10)}];
            day.first += h.get_entered();
            day.second += h.get_left();
        });
        store.table<TelvarRegion>(simcollection::kRegion).forEach(
                [&](const TelvarRegion &r) { regions.push_back(r.get_id()); });
    });
    QCOMPARE(int(regions.size()), 3);
    // days has one entry per area and date, so with three areas this asks for more than 900, that
    // is, more than 300 days an area on average. It also keeps the loop below from passing on an
    // empty history.
    QVERIFY(days.size() > 3 * 300);
    // Today is passed over because the persons inside have not left yet; its entries and exits
    // need not match until the day is done. The difference is checked against the staying count
    // further down.
    for (const auto &[key, flow] : days) {
        if (key.second == today)
            continue;
        QVERIFY2(flow.first == flow.second && flow.first > 0,
                 qPrintable(QStringLiteral("area %1 on %2: %3 in, %4 out")
                                    .arg(key.first).arg(key.second).arg(flow.first).arg(flow.second)));
    }
    for (int region : regions) {
        TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage req;
        req.setRegionId(region);
        TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage resp;
        QCOMPARE(send(m_admin, req, &resp), 0);
        const int entered = resp.get_flow().get_enterCount();
        const int left = resp.get_flow().get_leaveCount();
        QVERIFY2(entered > 0, qPrintable(QString::number(region)));
        QVERIFY2(resp.get_stay_num() == entered - left,
                 qPrintable(QStringLiteral("area %1: %2 staying, %3 in, %4 out")
                                    .arg(region).arg(resp.get_stay_num()).arg(entered).arg(left)));
    }
}

void tst_SimPeopleFlow::figuresAddUpWithTheCrossings()
{
    const QDateTime dayStart(WallClock::currentDate(), QTime(0, 0));
    const QDateTime dayEnd = dayStart.addDays(1);
    const auto today = [&] {
        TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage req;
        req.setRegionId(m_campus);
        TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage resp;
        // QCOMPARE returns without a value when it fails, which would not compile in a lambda that
        // returns a pair. The inner lambda takes that return, and the outer one goes on with
        // whatever the answer holds.
        [&] { QCOMPARE(send(m_admin, req, &resp), 0); }();
        return std::pair<int, int>{resp.get_flow().get_enterCount(), resp.get_flow().get_leaveCount()};
    };
    // Asks for today's crossings of the campus in four ways and holds each against the same total.
    // It is run before and after new crossings, so it covers both the seeded rows and those
    // counted live.
    const auto check = [&] {
        const std::pair<int, int> total = today();
        // The day's hours, one entry per hour, add up to today's total.
        TelvarGetRegionPeopleFlowStatisticsResponseMessage hours;
        // from and to are the same midnight here: period 2 takes the day from queryTime, so the
        // range does not empty it. Quiet hours may have no row, hence at most 24 and not exactly
        // 24.
        QCOMPARE(send(m_admin, flowQuery(m_campus, 2, 1, dayStart, dayStart), &hours), 0);
        QVERIFY(hours.get_flows().size() <= 24);
        QCOMPARE(sum(hours.get_flows()), total);
        // So do the channels of the day, one entry each.
        TelvarGetRegionPeopleFlowStatisticsResponseMessage channels;
        // The end is the next midnight, hour 00 of tomorrow. As the end is not counted, this
        // covers today whole and nothing of tomorrow.
        QCOMPARE(send(m_admin, flowQuery(m_campus, 3, 2, dayStart, dayEnd), &channels), 0);
        std::set<std::string> uids;
        // insert gives false for a uid already there, so a channel split over two rows fails here
        // even if the sum would still be right.
        for (const RegionFlowRecord &f : channels.get_flows())
            QVERIFY(uids.insert(f.get_chn_uid()).second);
        QCOMPARE(sum(channels.get_flows()), total);
        // And the groups of the flow in real time, with their own total.
        TelvarGetRegionPeopleFlowRealTimeRequestMessage rt;
        rt.setRegionId(m_campus);
        ST_MSGRegionQueryTime range;
        range.start_time = hourText(dayStart);
        range.end_time = hourText(dayEnd);
        rt.setQueryTimeList({range});
        TelvarGetRegionPeopleFlowRealTimeResponseMessage groups;
        QCOMPARE(send(m_admin, rt, &groups), 0);
        // One range was asked for, so one group comes back, carrying the start time as it was
        // sent.
        QCOMPARE(int(groups.get_groups().size()), 1);
        QCOMPARE(groups.get_groups()[0].get_start_time(), range.start_time);
        QCOMPARE(sum(groups.get_groups()[0].get_flows()).first, total.first);
        QCOMPARE(groups.get_enter_today(), total.first);
    };
    check();
    const std::pair<int, int> before = today();
    // Writing the time as an hour and reading it back drops minutes and seconds: 10:42:07 becomes
    // 10:00:00.
    const QDateTime hour = QDateTime::fromString(QString::fromStdString(hourText(WallClock::currentDateTime())),
                                                 QStringLiteral("yyyy-MM-dd hh"));
    const std::pair<int, int> hourBefore = hourFlow(m_campus, hour);
    cross(m_gate, 5, 2);
    const std::pair<int, int> after = today();
    QCOMPARE(after.first - before.first, 5);
    QCOMPARE(after.second - before.second, 2);
    check();
    // The crossings land in their hour only: an hour range stops before its end.
    const std::pair<int, int> hourAfter = hourFlow(m_campus, hour);
    QCOMPARE(hourAfter.first - hourBefore.first, 5);
    QCOMPARE(hourAfter.second - hourBefore.second, 2);
}

void tst_SimPeopleFlow::speedAndRatios()
{
    // A quiet office a week ago: ten people in an hour today, five at that
    // hour yesterday, none a week ago.
    const QDateTime t0 = QDateTime(WallClock::currentDate().addDays(-10), QTime(3, 0));
    const auto office = areaChannels(m_admin, m_office);
    QVERIFY(!office.empty());
    const std::string uid = office[0].get_chn_uid();
    // Persons passing are both directions together: 6 + 4 makes ten at 02:30, and 3 + 2 makes five
    // at 02:30 the day before. The single one falls at 23:59, one minute before midnight, to land
    // in the last minute of the 23:00 hour.
    cross(uid, 6, 4, t0.addSecs(-1800));
    cross(uid, 3, 2, t0.addDays(-1).addSecs(-1800));
    cross(uid, 1, 0, t0.addSecs(-3 * 3600 - 60));

    TelvarGetRegionPeopleStayRealTimeRequestMessage req;
    req.setRegionId(m_office);
    req.query_kind = 1;
    req.setStartTime(hourText(t0.addSecs(-21600)));
    req.setEndTime(hourText(t0));
    const auto range = [](const QDateTime &from, const QDateTime &to, int kind) {
        ST_MSGRegionQueryTime t;
        t.start_time = hourText(from);
        t.end_time = hourText(to);
        t.range_kind = kind;
        return t;
    };
    // The first range, kind 1, is the one measured; the two of kind 2 are the same hour one day
    // and seven days earlier and are answered with their ratio to it. The order counts, because
    // the answers are read by position.
    req.setQueryTimeList({range(t0.addSecs(-3600), t0, 1), range(t0.addSecs(-3600).addDays(-1), t0.addDays(-1), 2),
                          range(t0.addSecs(-3600).addDays(-7), t0.addDays(-7), 2)});
    TelvarGetRegionPeopleStayRealTimeResponseMessage resp;
    QCOMPARE(send(m_admin, req, &resp), 0);
    // Six hourly points, the persons passing in each.
    QCOMPARE(int(resp.get_stays().size()), 6);
    QCOMPARE(resp.get_stays().front().get_time(), t0.addSecs(-21600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    // The points start at 21:00 the evening before and run 21, 22, 23, 00, 01, 02. Index 2 is
    // therefore 23:00 with its one person, and the last is 02:00 with ten. The hour at t0 itself
    // is not among them.
    QCOMPARE(resp.get_stays()[2].get_averageStay(), 1);
    QCOMPARE(resp.get_stays().back().get_averageStay(), 10);
    // Today against yesterday: 10 against 5 is +100 %; against nobody, 0.
    QCOMPARE(int(resp.get_query_times().size()), 3);
    // The measured range gives its plain count, 10. Against yesterday the value is (10 - 5) / 5 *
    // 100 = 100. A week ago there was nobody to divide by, and the answer is then 0 and not an
    // error.
    QCOMPARE(resp.get_query_times()[0].get_value(), 10.0f);
    QCOMPARE(resp.get_query_times()[1].get_start_time(), hourText(t0.addSecs(-3600).addDays(-1)));
    QCOMPARE(resp.get_query_times()[1].get_value(), 100.0f);
    QCOMPARE(resp.get_query_times()[2].get_value(), 0.0f);
}

void tst_SimPeopleFlow::stillStayingIsThePlacesLeft()
{
    TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage req;
    req.setRegionId(m_office);
    TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage resp;
    QCOMPARE(send(m_admin, req, &resp), 0);
    QVERIFY(resp.get_max_num() > 0);
    // Despite its name the figure is the room left in the area, not a number of persons: with a
    // maximum of 200 and 30 staying it is 170.
    QCOMPARE(resp.get_still_stay_num(), resp.get_max_num() - resp.get_stay_num());
    // The alarm has to be reachable: a threshold of 0 would be met by an empty area, and one above
    // the maximum would lie beyond a full one.
    QVERIFY(resp.get_alarm_threshold() > 0 && resp.get_alarm_threshold() <= resp.get_max_num());
}

void tst_SimPeopleFlow::stayDetailMinuteByMinute()
{
    // Three entries at the present minute make the last point of the range differ from those
    // before it, so an answer that stops short of the current minute does not match the live
    // count.
    cross(m_gate, 3, 0);
    const QDateTime t = QDateTime::fromString(WallClock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                                              QStringLiteral("yyyy-MM-dd hh:mm"));
    TelvarGetRegionPeopleStayDetailRequestMessage req;
    ST_MSGRegionPeopleStayStatisticsReq q;
    q.detailType = 1;
    q.startTime = t.addSecs(-1800).toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString();
    q.endTime = t.toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString();
    q.regionIds = {m_campus};
    req.setQueryInfo(q);
    TelvarGetRegionPeopleStayDetailResponseMessage resp;
    QCOMPARE(send(m_admin, req, &resp), 0);
    TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage nowReq;
    nowReq.setRegionId(m_campus);
    TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage now;
    QCOMPARE(send(m_admin, nowReq, &now), 0);
    // Every minute of the half hour, quiet ones keeping the count before them.
    QCOMPARE(int(resp.get_stays().size()), 31);
    // The query names minutes without seconds, and the rows answer with ":00" added.
    QCOMPARE(resp.get_stays().front().get_time(), q.startTime + ":00");
    QCOMPARE(resp.get_stays().back().get_averageStay(), now.get_stay_num());
}

void tst_SimPeopleFlow::refusals_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<int>("code");
    const QDateTime now = WallClock::currentDateTime();
    // A pageSize of 0 means that no page is sent at all, so the row for a page that is too small
    // passes -5. The other arguments start from a valid query, so that each row is wrong in one
    // thing only.
    const auto flow = [now](int period, int form, int pageSize) {
        // Everything is captured by value. The rows are run after refusals_data has returned, when
        // a reference to one of its locals would no longer hold.
        return Query([=](int h, int region) {
            auto req = flowQuery(region, period, form, now.addSecs(-3600), now);
            if (pageSize) {
                ST_MSGRegionPageInfo page;
                page.page_no = 1;
                page.page_size = pageSize;
                req.setPageInfo(page);
            }
            return send<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(h, req);
        });
    };
    QTest::newRow("period 5") << flow(5, 1, 0) << int(TelvarError::InvalidParam);
    QTest::newRow("result form 3") << flow(3, 3, 0) << int(TelvarError::InvalidParam);
    QTest::newRow("page of 101") << flow(3, 2, 101) << int(TelvarError::InvalidParam);
    QTest::newRow("page of 0") << flow(3, 2, -5) << int(TelvarError::InvalidParam);
    // The id is one the demo does not have, and the area handed in by the test is ignored. An area
    // that does not exist is told apart from a bad value: NotFound, not InvalidParam.
    QTest::newRow("flow of an unknown area") << Query([now](int h, int) {
        return send<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(h, flowQuery(987654, 3, 1, now.addSecs(-3600), now));
    }) << int(TelvarError::NotFound);
    QTest::newRow("figures of an unknown area") << Query([](int h, int) {
        TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage req;
        req.setRegionId(987654);
        return send<TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage>(h, req);
    }) << int(TelvarError::NotFound);
    // The stay detail takes a single area. Naming the same one twice still makes two entries and
    // is refused; the list is not reduced to its distinct ids first.
    QTest::newRow("stay detail of two areas") << Query([](int h, int region) {
        TelvarGetRegionPeopleStayDetailRequestMessage req;
        ST_MSGRegionPeopleStayStatisticsReq q;
        q.detailType = 1;
        q.regionIds = {region, region};
        req.setQueryInfo(q);
        return send<TelvarGetRegionPeopleStayDetailResponseMessage>(h, req);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("speed over a garbled hour") << Query([](int h, int region) {
        TelvarGetRegionPeopleStayRealTimeRequestMessage req;
        req.setRegionId(region);
        req.setStartTime("yesterday");
        req.setEndTime("today");
        return send<TelvarGetRegionPeopleStayRealTimeResponseMessage>(h, req);
    }) << int(TelvarError::InvalidParam);
    // The start has the right shape, but there is no month 13, day 45 or hour 99, so looking at
    // the pattern alone would let it through. The end is a real hour, which leaves the start as
    // the reason for the refusal.
    QTest::newRow("flow groups over a garbled hour") << Query([](int h, int region) {
        TelvarGetRegionPeopleFlowRealTimeRequestMessage req;
        req.setRegionId(region);
        ST_MSGRegionQueryTime t;
        t.start_time = "2026-13-45 99";
        t.end_time = "2026-01-01 00";
        req.setQueryTimeList({t});
        return send<TelvarGetRegionPeopleFlowRealTimeResponseMessage>(h, req);
    }) << int(TelvarError::InvalidParam);
}

// Run once per row of refusals_data. The administrator asks about an existing area, so the code
// comes from what the row changed and not from a lack of rights.
void tst_SimPeopleFlow::refusals()
{
    QFETCH(Query, query);
    QFETCH(int, code);
    QCOMPARE(query(m_admin, m_campus), code);
}

void tst_SimPeopleFlow::rightsAndScope()
{
    // The gatekeeper (the Harbour Gate's cameras only) with the preview page
    // only, then with the statistics page as well.
    const auto pages = [&](std::vector<int> ids) {
        m_fixture->sim().runStore([&](SimStore &store) {
            auto &roles = store.table<TelvarRole>(simcollection::kRole);
            TelvarRole role = *roles.find(6);
            role.menu_privilege_ids = ids;
            QVERIFY(roles.update(role));
            // The supervisor's role above it allows them too.
            TelvarRole above = *roles.find(5);
            above.menu_privilege_ids = {1, 2, 4, 7, 8, 10, 11, 49, 51};
            QVERIFY(roles.update(above));
        });
    };
    pages({51});
    const int guard = m_fixture->login(QStringLiteral("gatekeeper"));
    QVERIFY(guard > 0);
    // Yesterday, whole: today has no crossings before the morning.
    const QDateTime dayStart(WallClock::currentDate().addDays(-1), QTime(0, 0));
    TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage figures;
    figures.setRegionId(m_campus);
    figures.setUserId(1); // the request's user counts for nothing
    QCOMPARE(send<TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage>(guard, figures), 0);
    const auto perChannel = flowQuery(m_campus, 3, 2, dayStart, dayStart.addDays(1));
    // With page 51 alone the live figures are answered, but the statistics of the same area are
    // not. The refusal concerns the page, as the area is one the gatekeeper has just been given
    // figures for.
    QCOMPARE(send<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(guard, perChannel), int(TelvarError::NoRight));

    // The gatekeeper is not logged in again. The statistics refused above are answered further
    // down on the same handle, so a change of rights has to take effect for a session already
    // open.
    pages({49, 51});
    // An area counting only channels the gatekeeper does not see is not
    // listed to the gatekeeper, its name included.
    std::string stage;
    // The device and channel pointers lead into the store and are used only within this call. What
    // is needed later, the channel's uid, is copied out; it stays empty if the device or its
    // channel is not found, and the check below stops the test.
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [](const TelvarDevice &x) { return x.get_device_name() == "Main Hall Foyer"; });
        const TelvarChannel *c = d ? store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                                             [&](const TelvarChannel &x) { return x.get_device_id() == d->get_id(); })
                                   : nullptr;
        if (c)
            stage = c->get_channel_uid();
    });
    QVERIFY(!stage.empty());
    // Operate type 1 adds and 3 removes, for the area here and for the channels put into it below.
    // The new area's id comes back in the answer.
    TelvarOperateRegionRequestMessage addArea;
    addArea.setOperateType(1);
    TelvarRegion hall;
    hall.region_name = "Foyer watch";
    addArea.setRegionInfo(hall);
    TelvarOperateRegionResponseMessage added;
    QCOMPARE(send(m_admin, addArea, &added), 0);
    TelvarOperateRegionDeviceRequestMessage addStage;
    addStage.setOperateType(1);
    addStage.setRegionId(added.get_region_id());
    ST_MSGRegionChnUidDirectionType dev;
    dev.chn_uid = stage;
    dev.direction_type = 1;
    addStage.setRegionDevList({dev});
    QCOMPARE(send<TelvarOperateRegionDeviceResponseMessage>(m_admin, addStage), 0);
    // The ids of the areas a user is shown. A refused request gives an empty set, so finding that
    // an area is not in it proves something only together with one that is.
    const auto listedTo = [&](int handle) {
        TelvarGetRegionResponseMessage regions;
        std::set<int> ids;
        if (send(handle, TelvarGetRegionRequestMessage(), &regions) == 0)
            for (const TelvarRegion &r : regions.get_regions())
                ids.insert(r.get_id());
        return ids;
    };
    // The administrator sees the new area, so it does exist and is listed; only then does its
    // absence from the gatekeeper's list mean anything. The campus check after it shows that the
    // gatekeeper's list was answered at all.
    QVERIFY(listedTo(m_admin).count(added.get_region_id()));
    const std::set<int> guardAreas = listedTo(guard);
    QVERIFY(!guardAreas.count(added.get_region_id()));
    QVERIFY(guardAreas.count(m_campus));
    TelvarOperateRegionRequestMessage removeArea;
    removeArea.setOperateType(3);
    removeArea.region_ids = {added.get_region_id()};
    QCOMPARE(send<TelvarOperateRegionResponseMessage>(m_admin, removeArea), 0);
    // In every area the gatekeeper's rows are of the channels the
    // gatekeeper sees there, and in one at least some are left out.
    TelvarGetRegionPeopleFlowStatisticsResponseMessage adminRows;
    std::set<std::string> seenUids;
    bool fewer = false;
    // The same query goes out for both users, so a difference between the rows can only come from
    // who asks. The uids and rows of the campus are kept for the checks after the loop.
    for (const int area : {m_campus, m_office}) {
        const auto query = flowQuery(area, 3, 2, dayStart, dayStart.addDays(1));
        TelvarGetRegionPeopleFlowStatisticsResponseMessage all;
        TelvarGetRegionPeopleFlowStatisticsResponseMessage guardRows;
        QCOMPARE(send(m_admin, query, &all), 0);
        QCOMPARE(send(guard, query, &guardRows), 0);
        std::set<std::string> uids;
        for (const auto &d : areaChannels(guard, area))
            uids.insert(d.get_chn_uid());
        for (const RegionFlowRecord &f : guardRows.get_flows())
            QVERIFY(uids.count(f.get_chn_uid()));
        fewer = fewer || guardRows.get_flows().size() < all.get_flows().size();
        if (area == m_campus) {
            adminRows = all;
            seenUids = uids;
        }
    }
    // Without this the subset check above would hold trivially for a gatekeeper who sees every
    // channel. One area with fewer rows than the administrator gets is enough.
    QVERIFY(fewer);
    // A channel the gatekeeper does not see, asked by name, is refused.
    RegionFlowTarget target;
    target.channelUid = m_gate;
    auto byChannel = perChannel;
    ST_MSGRegionPeopleFlowStatisticsReq q = byChannel.get_query_info();
    q.targets = {target};
    q.queryFlag = 1;
    byChannel.setQueryInfo(q);
    // m_gate is simply the first suitable campus channel, and the gatekeeper may be allowed to see
    // it. The refusal is expected only when it is not among the channels listed to the gatekeeper.
    if (!seenUids.count(m_gate))
        QCOMPARE(send<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(guard, byChannel), int(TelvarError::NoRight));
    // Paged: a page of one, and the count of all.
    ST_MSGRegionPageInfo one;
    one.page_no = 1;
    one.page_size = 1;
    auto paged = perChannel;
    paged.setPageInfo(one);
    TelvarGetRegionPeopleFlowStatisticsResponseMessage first;
    QCOMPARE(send(m_admin, paged, &first), 0);
    QCOMPARE(int(first.get_flows().size()), 1);
    // The total is that of the rows before paging, so it equals the unpaged answer though only one
    // row is returned. The first row must also be the same one, which needs a steady order between
    // the two requests.
    QCOMPARE(first.get_page_info().get_total_count(), int(adminRows.get_flows().size()));
    QCOMPARE(first.get_flows()[0], adminRows.get_flows()[0]);
    pages({1, 2, 8});
}



void tst_SimPeopleFlow::statisticsAreSumsOfStoredHours()
{
    // Three minutes of one quiet night hour of the office, twenty days ago.
    const auto office = areaChannels(m_admin, m_office);
    // Two channels at least, so that adding up the channels further down is a real sum and not a
    // copy of one.
    QVERIFY(office.size() >= 2);
    const std::string uid = office[0].get_chn_uid();
    const QDate date = WallClock::currentDate().addDays(-20);
    const QString dayText = date.toString(Qt::ISODate);
    const QString hour = dayText + QStringLiteral(" 03:00:00");
    const QDateTime t0(date, QTime(3, 10));
    const auto flowOf = [&](int method, int type, const std::vector<RegionFlowTarget> &targets) {
        TelvarGetRegionPeopleFlowStatisticsResponseMessage resp;
        [&] { QCOMPARE(send(m_admin, statsQuery(method, type, date, targets), &resp), 0); }();
        return resp.get_flows();
    };
    const auto dayHours = [&] { return flowOf(2, 3, {areaTarget(m_office)}); };
    const RegionFlowRecord *before = flowAt(dayHours(), hour);
    const int inBefore = before ? before->get_enterCount() : 0;
    // The crossings fall at 03:10, 03:15 and 03:30: entries 4 + 2 + 0 = 6, exits 1 + 0 + 3 = 4.
    // The number inside thus changes by +3, +2 and -3, which gives the stay three different
    // minutes to average.
    cross(uid, 4, 1, t0);
    cross(uid, 2, 0, t0.addSecs(300));
    cross(uid, 0, 3, t0.addSecs(1200));

    // Minutes to hours: the hour holds the three minutes' crossings.
    const std::vector<RegionFlowRecord> hours = dayHours();
    const RegionFlowRecord *h = flowAt(hours, hour);
    QVERIFY(h);
    QCOMPARE(h->get_enterCount() - inBefore, 6);
    QCOMPARE(flowAt(flowOf(2, 1, {channelTarget(uid)}), hour)->get_enterCount(), h->get_enterCount());
    // Hours to days, days to the week and the month.
    const std::pair<int, int> day = sum(hours);
    const QString dayStart = dayText + QStringLiteral(" 00:00:00");
    for (const int method : {4, 1}) {
        const RegionFlowRecord *d = flowAt(flowOf(method, 3, {areaTarget(m_office)}), dayStart);
        QVERIFY2(d, qPrintable(QString::number(method)));
        QCOMPARE((std::pair<int, int>{d->get_enterCount(), d->get_leaveCount()}), day);
    }
    // The area's channels, summed into one row per slot, give the area.
    std::vector<RegionFlowTarget> channels;
    for (const auto &c : office)
        channels.push_back(channelTarget(c.get_chn_uid()));
    // Type 2 takes several channels and gives one row per time without a uid, whereas type 3
    // counts the area itself. Both must agree on every day of the month, in the same order.
    const std::vector<RegionFlowRecord> summed = flowOf(1, 2, channels);
    const std::vector<RegionFlowRecord> area = flowOf(1, 3, {areaTarget(m_office)});
    // The sizes are compared first because the loop indexes summed by the length of area; a failed
    // QCOMPARE leaves the test before that.
    QCOMPARE(summed.size(), area.size());
    for (size_t i = 0; i < area.size(); ++i) {
        QCOMPARE(summed[i].get_time(), area[i].get_time());
        QVERIFY(summed[i].get_chn_uid().empty());
        QCOMPARE(summed[i].get_enterCount(), area[i].get_enterCount());
        QCOMPARE(summed[i].get_leaveCount(), area[i].get_leaveCount());
    }

    // The stay: the hour's average is the mean of its counted minutes, its
    // peak their highest; the month's day inside a window of that hour is
    // the hour.
    using Detail = TelvarGetRegionPeopleStayDetailRequestMessage;
    using DetailResp = TelvarGetRegionPeopleStayDetailResponseMessage;
    // A full day by minute is 24 * 60 = 1440 points, quiet minutes included. An end of 23:59:59
    // takes in the last minute without touching the next day.
    const auto minutes = stays<Detail, DetailResp>(m_admin, stayQuery(1, m_office, dayStart, dayText + QStringLiteral(" 23:59:59")));
    QCOMPARE(int(minutes.size()), 1440);
    int total = 0;
    int peak = 0;
    // Only the minutes in which somebody crossed are counted for the hour. The quiet ones are in
    // the answer too, carrying the count before them, but taking all sixty would weigh the average
    // by time and give another figure.
    for (const int m : {10, 15, 30}) {
        const RegionStayRecord *r = stayAt(minutes, dayText + QStringLiteral(" 03:%1:00").arg(m));
        QVERIFY(r);
        total += r->get_averageStay();
        peak = std::max(peak, r->get_peak());
    }
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back two days and a
    // Sunday six. The range then ends on that Sunday at 23:59:59 and stays within the one week the
    // hourly detail allows.
    const QDate monday = date.addDays(1 - date.dayOfWeek());
    const auto week = stays<Detail, DetailResp>(m_admin, stayQuery(2, m_office, monday.toString(Qt::ISODate) + " 00:00:00",
                                                                   monday.addDays(6).toString(Qt::ISODate) + " 23:59:59"));
    const RegionStayRecord *w = stayAt(week, hour);
    QVERIFY(w);
    // The mean is rounded to the nearest whole person: minutes of 3, 5 and 2 add up to 10, 10 / 3
    // is 3.33, and the hour shows 3 with a peak of 5. Dividing by 3.0 matters, since an integer
    // division would cut before rounding.
    QCOMPARE(w->get_averageStay(), int(std::lround(total / 3.0)));
    QCOMPARE(w->get_peak(), peak);
    // The window from 03:00 to 04:00 leaves the day a single counted hour, so the day's average
    // and peak must be those of that hour. The row still bears the day's midnight as its time.
    const auto month = stays<TelvarGetRegionPeopleStayStatisticsRequestMessage, TelvarGetRegionPeopleStayStatisticsResponseMessage>(
            m_admin, stayQuery(0, m_office, "03:00", "04:00", dayText + " 23:59:59"));
    const RegionStayRecord *m = stayAt(month, dayStart);
    QVERIFY(m);
    QCOMPARE(m->get_averageStay(), w->get_averageStay());
    QCOMPARE(m->get_peak(), w->get_peak());
    // A window that leaves the hour out leaves the day out.
    const auto late = stays<TelvarGetRegionPeopleStayStatisticsRequestMessage, TelvarGetRegionPeopleStayStatisticsResponseMessage>(
            m_admin, stayQuery(0, m_office, "04:00", "06:00", dayText + " 23:59:59"));
    QVERIFY(!stayAt(late, dayStart));
}

void tst_SimPeopleFlow::statisticsRefusals_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<int>("code");
    const QDate today = WallClock::currentDate();
    // Builds a valid query for today and lets change spoil one field of it last, after the
    // defaults are in place. The default is an empty std::function, which is tested before use
    // because calling one throws.
    const auto flow = [today](int method, int type, bool area, const std::function<void(ST_MSGRegionPeopleFlowStatisticsReq &)> &change = {}) {
        return Query([=](int h, int region) {
            auto req = statsQuery(method, type, today, {area ? areaTarget(region) : channelTarget("x")});
            ST_MSGRegionPeopleFlowStatisticsReq q = req.get_query_info();
            if (change)
                change(q);
            req.setQueryInfo(q);
            return send<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(h, req);
        });
    };
    // The detail value also picks the message: 1 and 2 go out as stay detail, 0 as the month's
    // statistics. userId is normally left unset; a row that sets it asks in the name of someone
    // else.
    const auto stay = [](int detail, const QString &start, const QString &end, const QString &month = QString(),
                         int userId = telvar::kUnsetInt) {
        return Query([=](int h, int region) {
            ST_MSGRegionPeopleStayStatisticsReq q = stayQuery(detail, region, start, end, month);
            q.userId = userId;
            int code = 0;
            if (detail)
                stays<TelvarGetRegionPeopleStayDetailRequestMessage, TelvarGetRegionPeopleStayDetailResponseMessage>(h, q, &code);
            else
                stays<TelvarGetRegionPeopleStayStatisticsRequestMessage, TelvarGetRegionPeopleStayStatisticsResponseMessage>(h, q, &code);
            return code;
        });
    };
    const QString day = today.toString(Qt::ISODate);
    // The statistics refuse a user id that is not the caller's, even from the administrator. The
    // live figures in rightsAndScope behave differently: they ignore the id and answer.
    QTest::newRow("another user") << flow(2, 3, true, [](auto &q) { q.userId = 987; }) << int(TelvarError::NoRight);
    QTest::newRow("type 4") << flow(2, 4, true) << int(TelvarError::InvalidParam);
    QTest::newRow("one channel given an area") << flow(2, 1, true) << int(TelvarError::InvalidParam);
    QTest::newRow("no target") << flow(2, 3, true, [](auto &q) { q.targets.clear(); }) << int(TelvarError::InvalidParam);
    QTest::newRow("hours reversed") << flow(3, 3, true, [day](auto &q) {
        q.startTime = QString(day + " 10").toStdString();
        q.endTime = QString(day + " 08").toStdString();
    }) << int(TelvarError::InvalidParam);
    // From midnight eight days ago to midnight today is 192 hours, above the 168 of a week. Both
    // ends are well formed and in order, so only the length can be at fault.
    QTest::newRow("hours of more than a week") << flow(3, 3, true, [today](auto &q) {
        q.startTime = today.addDays(-8).toString(Qt::ISODate).toStdString() + " 00";
        q.endTime = today.toString(Qt::ISODate).toStdString() + " 00";
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("garbled day") << flow(2, 3, true, [](auto &q) { q.queryTime = "someday"; }) << int(TelvarError::InvalidParam);
    QTest::newRow("stay of another user") << stay(1, day + " 00:00:00", day + " 23:59:59", QString(), 987)
                                          << int(TelvarError::NoRight);
    QTest::newRow("stay reversed") << stay(1, day + " 23:00:00", day + " 01:00:00") << int(TelvarError::InvalidParam);
    // Each detail type has its own longest span. Two days are too many by minute, and the next
    // row's nine days are too many by hour.
    QTest::newRow("stay day of two days") << stay(1, today.addDays(-2).toString(Qt::ISODate) + " 00:00:00", day + " 00:00:00")
                                          << int(TelvarError::InvalidParam);
    QTest::newRow("stay week of nine days") << stay(2, today.addDays(-9).toString(Qt::ISODate) + " 00:00:00", day + " 00:00:00")
                                            << int(TelvarError::InvalidParam);
    QTest::newRow("stay window reversed") << stay(0, "12:00", "08:00", day + " 23:59:59") << int(TelvarError::InvalidParam);
    QTest::newRow("stay window garbled") << stay(0, "noon", "23:59", day + " 23:59:59") << int(TelvarError::InvalidParam);
    QTest::newRow("stay month garbled") << stay(0, "00:00", "23:59", "last month") << int(TelvarError::InvalidParam);
}

void tst_SimPeopleFlow::statisticsRefusals()
{
    QFETCH(Query, query);
    QFETCH(int, code);
    QCOMPARE(query(m_admin, m_office), code);
}

void tst_SimPeopleFlow::minutesLastAMonthHoursTwoYears()
{
    const auto office = areaChannels(m_admin, m_office);
    QVERIFY(!office.empty());
    // Forty days is past the month that minute rows are kept, but well within the two years of the
    // hours; 800 days is past both. Half past two at night keeps the demo's own crossings out of
    // the counts below.
    const QDateTime old(WallClock::currentDate().addDays(-40), QTime(2, 30));
    const QDateTime older(WallClock::currentDate().addDays(-800), QTime(2, 30));
    cross(office[0].get_chn_uid(), 2, 1, old);
    cross(office[0].get_chn_uid(), 2, 1, older);
    // Counts the office's rows at one exact time. cut shortens the text to the key of the table:
    // 16 characters for a minute, "2024-03-05 02:30", and 13 for an hour, "2024-03-05 02". The
    // same value serves as both ends of the range, so both are included.
    const auto rows = [&](const QString &collection, const QDateTime &at, int cut) {
        int n = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            SimRowQuery q;
            q.collection = collection;
            q.scopes = std::vector<qint64>{m_office};
            q.timeFrom = at.toString(QStringLiteral("yyyy-MM-dd hh:mm")).left(cut);
            q.timeTo = q.timeFrom;
            n = store.queryPage(q).totalCount;
        });
        return n;
    };
    // The rows have to be there first; otherwise finding none after the pruning would prove
    // nothing.
    QCOMPARE(rows(simcollection::kFlowMinute, old, 16), 1);
    QCOMPARE(rows(simcollection::kFlowHour, older, 13), 1);
    bool pruned = false;
    // Pruning is called directly with the test clock's time, so the test need not wait for the
    // simulator to do it by itself.
    m_fixture->sim().runStore([&](SimStore &store) { pruned = peoplecount::pruneHistory(store, WallClock::currentDateTime()); });
    QVERIFY(pruned);
    // At forty days the minutes of flow and stay are gone, while the hours of the area and of its
    // channels remain. At 800 days both kinds of hours are gone too, so area and channel history
    // end together.
    QCOMPARE(rows(simcollection::kFlowMinute, old, 16), 0);
    QCOMPARE(rows(simcollection::kStayMinute, old, 16), 0);
    QCOMPARE(rows(simcollection::kFlowHour, old, 13), 1);
    QCOMPARE(rows(simcollection::kFlowChannelHour, old, 13), 1);
    QCOMPARE(rows(simcollection::kFlowHour, older, 13), 0);
    QCOMPARE(rows(simcollection::kFlowChannelHour, older, 13), 0);
}

void tst_SimPeopleFlow::clearingKeepsOrEmptiesHistory()
{
    // Two months back is a month that is over, so neither today's crossings nor the present count
    // come into the sum.
    const QDate month = WallClock::currentDate().addMonths(-2);
    const auto history = [&] {
        TelvarGetRegionPeopleFlowStatisticsResponseMessage resp;
        [&] { QCOMPARE(send(m_admin, statsQuery(1, 3, month, {areaTarget(m_office)}), &resp), 0); }();
        return sum(resp.get_flows());
    };
    const auto clear = [&](int kind) {
        TelvarClearRegionStatisticsRequestMessage req;
        req.setClearType(kind);
        req.setRegionId(m_office);
        QCOMPARE(send<TelvarClearRegionStatisticsResponseMessage>(m_admin, req), 0);
    };
    const std::pair<int, int> before = history();
    QVERIFY(before.first > 0);
    // The kinds are tried in this order because the second leaves nothing to compare: 1 must not
    // change a past month, 2 empties it. The check that before is above zero is what makes both
    // results tell something.
    clear(1);
    QCOMPARE(history(), before);
    clear(2);
    QCOMPARE(history(), (std::pair<int, int>{0, 0}));
}

// The live engine at the demo's pace counts, minute by minute, what the
// demo's days count: the minute rows of each channel and area are the
// day's crossings, which are about those of the same minutes a day before.
void tst_SimPeopleFlow::liveDemoCountsAtTheDaysPace()
{
    // The evening, when the persons leave: the minutes from 17:30 on are
    // the engine's, each counted whole at its last second.
    const QDateTime start(WallClock::currentDate(), QTime(17, 30, 59));
    m_clock->set(start);
    struct Counted
    {
        // One entry per area and channel; a channel counted in two areas appears twice. day holds
        // {positive, negative} for each minute of the day, in the camera's own directions and not
        // yet as entries and exits.
        int region;
        std::string uid;
        int direction;
        std::vector<std::pair<int, int>> day;
    };
    std::vector<Counted> counted;
    m_fixture->sim().run([&](SimServer &server) {
        server.store().table<SimRegionChannel>(simcollection::kRegionChannel).forEach([&](const SimRegionChannel &c) {
            peoplecount::DemoPace pace;
            // Channels without a demo pace are passed over. The crossings expected are worked out
            // with the same pace and date the engine goes by, so the comparison below can be
            // exact.
            if (peoplecount::demoPaceOf(server.store(), c.get_chn_uid(), &pace))
                counted.push_back({c.get_region_id(), c.get_chn_uid(), c.get_direction_type(),
                                   peoplecount::demoDayCrossings(pace, 0, start.date())});
        });
        peoplecount::setEngineDemoPace(server, 20);
    });
    QVERIFY(counted.size() >= 6);
    const auto rowsOf = [&](const QDateTime &minute) {
        std::map<std::pair<int, std::string>, std::pair<int, int>> rows;
        const std::string text = minute.toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString();
        m_fixture->sim().runStore([&](SimStore &store) {
            store.table<SimFlowMinute>(simcollection::kFlowMinute).forEach([&](const SimFlowMinute &m) {
                if (m.get_minute() == text)
                    rows[{m.get_region_id(), m.get_chn_uid()}] = {m.get_entered(), m.get_left()};
            });
        });
        return rows;
    };
    // What the minute's rows should be, keyed like rowsOf. 17:30 is minute 17 * 60 + 30 = 1050 of
    // the day. A channel nobody passed gets no entry, as no row is stored for it. Where the
    // direction is negative the pair is turned round: {4, 1} means one in and four out.
    const auto expected = [&](const QDateTime &minute) {
        std::map<std::pair<int, std::string>, std::pair<int, int>> rows;
        const int ofDay = minute.time().hour() * 60 + minute.time().minute();
        for (const Counted &c : counted) {
            const auto [positive, negative] = c.day[size_t(ofDay)];
            if (positive + negative > 0)
                rows[{c.region, c.uid}] = c.direction == peoplecount::kNegative ? std::pair<int, int>{negative, positive}
                                                                                 : std::pair<int, int>{positive, negative};
        }
        return rows;
    };
    int live = 0;
    // Ten minutes from 17:30:59 to 17:39:59. The clock stops at the last second of each, so that a
    // minute is complete when it is compared.
    for (int step = 0; step < 10; ++step) {
        const QDateTime minute = start.addSecs(60 * step);
        m_clock->set(minute);
        const auto want = expected(minute);
        // The engine counts in its own time after the clock is moved, so the rows are read again
        // until they match or QTest gives up. Whole maps are compared: a row too many fails as
        // much as a wrong figure.
        QTRY_VERIFY2(rowsOf(minute) == want, qPrintable(minute.toString()));
        for (const auto &entry : want)
            live += entry.second.first + entry.second.second;
    }
    m_fixture->sim().run([](SimServer &server) { peoplecount::setEnginePace(server, 0, 0, 0); });
    // The same ten minutes a day before, in the seed's one row of ten, as
    // busy as today after the share of a working day each date sees.
    int before = 0;
    const QDate dayBefore = start.date().addDays(-1);
    // The seed keeps these ten minutes as one row under their first, 17:30, so one minute's text
    // finds what the live engine spreads over ten.
    const std::string yesterday =
            QDateTime(dayBefore, QTime(17, 30)).toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString();
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimFlowMinute>(simcollection::kFlowMinute).forEach([&](const SimFlowMinute &m) {
            if (m.get_minute() == yesterday)
                before += m.get_entered() + m.get_left();
        });
    });
    // Scales yesterday to today's share of a working day. With 300 crossings yesterday, a share of
    // 0.5 then and 1.0 now, 600 would be alike, and anything between 300 and 1200 passes. The wide
    // band is needed because two days follow the same pace but not the same crossings.
    const double alike = before * simDemoDayShare(start.date()) / simDemoDayShare(dayBefore);
    QVERIFY2(before > 0 && live > alike / 2 && live < alike * 2,
             qPrintable(QStringLiteral("%1 live, %2 the day before").arg(live).arg(before)));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(tst_SimPeopleFlow)
#include "tst_simpeopleflow.moc"

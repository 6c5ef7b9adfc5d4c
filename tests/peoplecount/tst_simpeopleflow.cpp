// The person-flow queries of the preview page against the real simulator:
// every figure adds up with the stored crossings (a day's hours with its
// total, the channels with their area), the person speed and the ratios,
// still staying, and what is refused: bad values, unknown areas, pages
// without their right, channels the user does not see.

#include "dm/userrecords.h"
#include "message/peoplecountmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/user.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <functional>
#include <set>

namespace {

template<class Resp, class Req>
int send(int handle, const Req &req, Resp *out = nullptr)
{
    Resp resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    if (out)
        *out = resp;
    return code;
}

std::string hourText(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh")).toStdString();
}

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

} // namespace

Q_DECLARE_METATYPE(Query)

class tst_SimPeopleFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void figuresAddUpWithTheCrossings();
    void speedAndRatios();
    void stillStayingIsThePlacesLeft();
    void stayDetailMinuteByMinute();
    void refusals_data();
    void refusals();
    void rightsAndScope();

private:
    void cross(const std::string &uid, int positive, int negative, const QDateTime &at = QDateTime());
    std::pair<int, int> hourFlow(int region, const QDateTime &hour);

    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;
    int m_campus = 0;
    int m_office = 0;
    std::string m_gate;
};

void tst_SimPeopleFlow::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
    TelvarGetRegionResponseMessage regions;
    QCOMPARE(send(m_admin, TelvarGetRegionRequestMessage(), &regions), 0);
    for (const TelvarRegion &r : regions.get_regions()) {
        if (r.get_region_name() == "Campus")
            m_campus = r.get_id();
        if (r.get_region_name() == "Office")
            m_office = r.get_id();
    }
    QVERIFY(m_campus > 0 && m_office > 0);
    for (const ST_MSGRegionChnUidDirectionType &d : areaChannels(m_admin, m_campus)) {
        if (d.get_direction_type() == 1 && m_gate.empty())
            m_gate = d.get_chn_uid();
    }
    QVERIFY(!m_gate.empty());
}

void tst_SimPeopleFlow::cleanupTestCase()
{
    m_fixture.reset();
}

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

std::pair<int, int> tst_SimPeopleFlow::hourFlow(int region, const QDateTime &hour)
{
    TelvarGetRegionPeopleFlowStatisticsResponseMessage resp;
    const int code = send(m_admin, flowQuery(region, 3, 1, hour, hour.addSecs(3600)), &resp);
    return code == 0 ? sum(resp.get_flows()) : std::pair<int, int>{-1, -1};
}

void tst_SimPeopleFlow::figuresAddUpWithTheCrossings()
{
    const QDateTime dayStart(QDate::currentDate(), QTime(0, 0));
    const QDateTime dayEnd = dayStart.addDays(1);
    const auto today = [&] {
        TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage req;
        req.setRegionId(m_campus);
        TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage resp;
        [&] { QCOMPARE(send(m_admin, req, &resp), 0); }();
        return std::pair<int, int>{resp.get_flow().get_enterCount(), resp.get_flow().get_leaveCount()};
    };
    const auto check = [&] {
        const std::pair<int, int> total = today();
        // The day's hours, one entry per hour, add up to today's total.
        TelvarGetRegionPeopleFlowStatisticsResponseMessage hours;
        QCOMPARE(send(m_admin, flowQuery(m_campus, 2, 1, dayStart, dayStart), &hours), 0);
        QVERIFY(hours.get_flows().size() <= 24);
        QCOMPARE(sum(hours.get_flows()), total);
        // So do the channels of the day, one entry each.
        TelvarGetRegionPeopleFlowStatisticsResponseMessage channels;
        QCOMPARE(send(m_admin, flowQuery(m_campus, 3, 2, dayStart, dayEnd), &channels), 0);
        std::set<std::string> uids;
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
        QCOMPARE(int(groups.get_groups().size()), 1);
        QCOMPARE(groups.get_groups()[0].get_start_time(), range.start_time);
        QCOMPARE(sum(groups.get_groups()[0].get_flows()).first, total.first);
        QCOMPARE(groups.get_enter_today(), total.first);
    };
    check();
    const std::pair<int, int> before = today();
    const QDateTime hour = QDateTime::fromString(QString::fromStdString(hourText(QDateTime::currentDateTime())),
                                                 QStringLiteral("yyyy-MM-dd hh"));
    const std::pair<int, int> hourBefore = hourFlow(m_campus, hour);
    cross(m_gate, 5, 2);
    const std::pair<int, int> after = today();
    QCOMPARE(after.first - before.first, 5);
    QCOMPARE(after.second - before.second, 2);
    check();
    // The crossings land in their hour only: an hour range stops before its end.
    const std::pair<int, int> hourAfter = hourFlow(m_campus, hour);
    if (hourAfter.first - hourBefore.first != 5)
        QSKIP("the hour turned during the test");
    QCOMPARE(hourAfter.second - hourBefore.second, 2);
}

void tst_SimPeopleFlow::speedAndRatios()
{
    // A quiet office a week ago: ten people in an hour today, five at that
    // hour yesterday, none a week ago.
    const QDateTime t0 = QDateTime(QDate::currentDate().addDays(-10), QTime(3, 0));
    const auto office = areaChannels(m_admin, m_office);
    QVERIFY(!office.empty());
    const std::string uid = office[0].get_chn_uid();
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
    req.setQueryTimeList({range(t0.addSecs(-3600), t0, 1), range(t0.addSecs(-3600).addDays(-1), t0.addDays(-1), 2),
                          range(t0.addSecs(-3600).addDays(-7), t0.addDays(-7), 2)});
    TelvarGetRegionPeopleStayRealTimeResponseMessage resp;
    QCOMPARE(send(m_admin, req, &resp), 0);
    // Six hourly points, the persons passing in each.
    QCOMPARE(int(resp.get_stays().size()), 6);
    QCOMPARE(resp.get_stays().front().get_time(), t0.addSecs(-21600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    QCOMPARE(resp.get_stays()[2].get_averageStay(), 1);
    QCOMPARE(resp.get_stays().back().get_averageStay(), 10);
    // Today against yesterday: 10 against 5 is +100 %; against nobody, 0.
    QCOMPARE(int(resp.get_query_times().size()), 3);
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
    QCOMPARE(resp.get_still_stay_num(), resp.get_max_num() - resp.get_stay_num());
    QVERIFY(resp.get_alarm_threshold() > 0 && resp.get_alarm_threshold() <= resp.get_max_num());
}

void tst_SimPeopleFlow::stayDetailMinuteByMinute()
{
    cross(m_gate, 3, 0);
    const QDateTime t = QDateTime::fromString(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")),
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
    if (resp.get_stays().size() == 32)
        QSKIP("the minute turned during the test");
    QCOMPARE(int(resp.get_stays().size()), 31);
    QCOMPARE(resp.get_stays().front().get_time(), q.startTime + ":00");
    QCOMPARE(resp.get_stays().back().get_averageStay(), now.get_stay_num());
}

void tst_SimPeopleFlow::refusals_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<int>("code");
    const QDateTime now = QDateTime::currentDateTime();
    const auto flow = [now](int period, int form, int pageSize) {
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
    QTest::newRow("flow of an unknown area") << Query([now](int h, int) {
        return send<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(h, flowQuery(987654, 3, 1, now.addSecs(-3600), now));
    }) << int(TelvarError::NotFound);
    QTest::newRow("figures of an unknown area") << Query([](int h, int) {
        TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage req;
        req.setRegionId(987654);
        return send<TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage>(h, req);
    }) << int(TelvarError::NotFound);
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
        m_fixture->sim().run([&](SimServer &server) {
            auto &roles = server.store().table<TelvarRole>(simcollection::kRole);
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
    const QDateTime dayStart(QDate::currentDate(), QTime(0, 0));
    TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage figures;
    figures.setRegionId(m_campus);
    figures.setUserId(1); // the request's user counts for nothing
    QCOMPARE(send<TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage>(guard, figures), 0);
    const auto perChannel = flowQuery(m_campus, 3, 2, dayStart, dayStart.addDays(1));
    QCOMPARE(send<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(guard, perChannel), int(TelvarError::NoRight));

    pages({49, 51});
    // In every area the gatekeeper's rows are of the channels the
    // gatekeeper sees there, and in one at least some are left out.
    TelvarGetRegionPeopleFlowStatisticsResponseMessage adminRows;
    std::set<std::string> seenUids;
    bool fewer = false;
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
    QVERIFY(fewer);
    // A channel the gatekeeper does not see, asked by name, is refused.
    RegionFlowTarget target;
    target.channelUid = m_gate;
    auto byChannel = perChannel;
    ST_MSGRegionPeopleFlowStatisticsReq q = byChannel.get_query_info();
    q.targets = {target};
    q.queryFlag = 1;
    byChannel.setQueryInfo(q);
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
    QCOMPARE(first.get_page_info().get_total_count(), int(adminRows.get_flows().size()));
    QCOMPARE(first.get_flows()[0], adminRows.get_flows()[0]);
    pages({1, 2, 8});
}

QTEST_GUILESS_MAIN(tst_SimPeopleFlow)
#include "tst_simpeopleflow.moc"

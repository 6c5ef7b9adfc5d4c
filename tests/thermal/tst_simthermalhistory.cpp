// The temperature history store against the real simulator: the query's
// fields (channels, areas, interval, keyword, type, temperature range), time
// order across pages, refused input, recorder searches and their ids, the
// area lookups of the history, and the page right.

#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "message/thermalerrors.h"
#include "message/thermalmessages.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "tests/support/simfixture.h"
#include "tests/thermal/thermaltestcameras.h"

#include <QtTest/QtTest>

// Lets a std::vector<int> travel in a QVariant, which the "areas" column of queryFields needs. The
// macro specialises a Qt template, so it stands outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

using Channel = ThermalTestCamera;

Channel channelOf(SimFixture &f, const char *device, int number = 1)
{
    return thermalTestCamera(f, device, number);
}

// Works from yesterday so that the whole window has already passed at whatever hour the tests run.
// The text form is also the one record times are compared with in pagesFollowTimeOrder.
QString yesterdayAt(int hour, int minute, int second = 0)
{
    return QDateTime(QDate::currentDate().addDays(-1), QTime(hour, minute, second))
            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The defaults alone make a request the server accepts, so each test changes only the fields it is
// about, and a refusal can be laid to that change.
struct Query
{
    // An empty list asks for every channel the keyword leaves in; the row with the device name
    // keyword relies on this.
    std::vector<std::string> channels;
    std::vector<int> areas;
    QString start = yesterdayAt(10, 0);
    // One second short of noon: the window holds the 120 minutes from 10:00 to 11:59, and the
    // count does not hang on whether the end itself is included.
    QString end = yesterdayAt(11, 59, 59);
    // Wide enough to let every sample through unless a test narrows it.
    float min = -50.0f;
    float max = 1000.0f;
    int type = 1;
    int interval = 0;
    std::string keyword;
    int kind = 1;
    // No search opened yet. recorderSearchIds replaces it with the id an earlier answer carried.
    int searchId = -1;
    int pageNum = 1;
    int pageSize = 20;
};

// Sends the query as one request. The return value is the call's code, 0 on success, while the
// records, the counts and the search id arrive in resp; a refused recorder search fills in an id
// there too.
int ask(int handle, const Query &q, TelvarGetThermalHistoryAreaTemperatureResponseMessage &resp,
        const Channel *device = nullptr)
{
    TelvarQueryHistAreaTemp info;
    std::vector<ST_MsgChannelUidInfo> list;
    for (const std::string &uid : q.channels) {
        ST_MsgChannelUidInfo c;
        c.channel_uid = uid;
        if (device)
            c.device_id = device->deviceId;
        list.push_back(c);
    }
    info.setChannelUidList(list);
    info.setAreaIdList(q.areas);
    info.setStartTime(q.start.toStdString());
    info.setEndTime(q.end.toStdString());
    info.setMinTemperature(q.min);
    info.setMaxTemperature(q.max);
    info.setTemperatureType(q.type);
    info.setInterval(q.interval);
    info.setKeyWord(q.keyword);
    info.setQueryKind(q.kind);
    info.setSearchId(q.searchId);
    TelvarGetThermalHistoryAreaTemperatureRequestMessage req;
    req.setQueryInfo(info);
    req.pageNum = q.pageNum;
    req.pageSize = q.pageSize;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

} // namespace

class tst_SimThermalHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void queryFields_data();
    void queryFields();
    void pagesFollowTimeOrder();
    void refusedInput_data();
    void refusedInput();
    void recorderSearchIds();
    void areaLookups();
    void needsThePage();

private:
    // Owned from initTestCase to cleanupTestCase; all tests share this one simulator, so what one
    // of them stores, the next one finds.
    std::unique_ptr<SimFixture> m_fixture;
    // Session handle of the first login. Valid handles are above 0, so 0 means not logged in.
    int m_admin = 0;
    Channel m_roof;
    Channel m_dome;
    Channel m_depot;
};

// QTest runs this before the other slots and skips them if it fails, so the tests use the handle
// and the three channels without checking them again.
void tst_SimThermalHistory::initTestCase()
{
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
    m_roof = channelOf(*m_fixture, "Office Roof Thermal");
    m_dome = channelOf(*m_fixture, "Car Park Thermal Dome");
    m_depot = channelOf(*m_fixture, "Depot Thermal Recorder", 2);
    // A camera absent from the demo data stops the run here, and not later as a puzzling sample
    // count.
    QVERIFY(!m_roof.uid.empty() && !m_dome.uid.empty() && !m_depot.uid.empty());
}

void tst_SimThermalHistory::cleanupTestCase()
{
    m_fixture.reset();
}

// Two hours of yesterday: 120 samples a minute per area; the roof camera
// measures four areas, the dome three (at its preset 1).
void tst_SimThermalHistory::queryFields_data()
{
    QTest::addColumn<QString>("channel"); // "roof", "dome" or none
    QTest::addColumn<std::vector<int>>("areas");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<float>("min");
    QTest::addColumn<int>("total");

    // Four areas of 120 samples each give 480.
    QTest::newRow("one channel, all areas") << "roof" << std::vector<int>{} << 0 << "" << -50.0f << 480;
    QTest::newRow("one area") << "roof" << std::vector<int>{1} << 0 << "" << -50.0f << 120;
    // Samples lie a minute apart, so an interval of 30 seconds has nothing to thin out and the 120
    // remain.
    QTest::newRow("a minute or less keeps every sample") << "roof" << std::vector<int>{1} << 30 << "" << -50.0f << 120;
    // Each area keeps one sample in five: 120 / 5 = 24, and four areas make 96.
    QTest::newRow("one sample in five minutes") << "roof" << std::vector<int>{} << 300 << "" << -50.0f << 96;
    // 120 is the share of a single area, so the keyword has to pick one of the roof's four.
    QTest::newRow("area name keyword") << "roof" << std::vector<int>{} << 0 << "VENT" << -50.0f << 120;
    // No channel is named, so the keyword alone narrows the search to the dome, whose three areas
    // give 3 * 120 = 360.
    QTest::newRow("device name keyword, every channel") << "" << std::vector<int>{} << 0 << "Dome" << -50.0f << 360;
    // Finding nothing is a success: the call still returns 0, with a total of 0 and no records.
    QTest::newRow("range above every sample") << "dome" << std::vector<int>{} << 0 << "" << 200.0f << 0;
}

void tst_SimThermalHistory::queryFields()
{
    QFETCH(QString, channel);
    QFETCH(std::vector<int>, areas);
    QFETCH(int, interval);
    QFETCH(QString, keyword);
    QFETCH(float, min);
    QFETCH(int, total);
    Query q;
    if (channel == QLatin1String("roof"))
        q.channels = {m_roof.uid};
    else if (channel == QLatin1String("dome"))
        q.channels = {m_dome.uid};
    q.areas = areas;
    q.interval = interval;
    q.keyword = keyword.toStdString();
    q.min = min;
    TelvarGetThermalHistoryAreaTemperatureResponseMessage resp;
    QCOMPARE(ask(m_admin, q, resp), 0);
    QCOMPARE(resp.get_totalCount(), total);
    // The total counts all matches, the records only the page: 480 matches give 20 records, and 0
    // matches give none.
    QCOMPARE(int(resp.get_records().size()), std::min(total, 20));
    for (const ST_MsgGetThermalHistAreaTemp &r : resp.get_records()) {
        QVERIFY(r.get_max_temperature() >= r.get_average_temperature());
        QVERIFY(r.get_average_temperature() >= r.get_min_temperature());
        // The lower bound is held against a record's highest temperature, so its lowest may lie
        // below the bound.
        QVERIFY(r.get_max_temperature() >= min);
        // In "yyyy-MM-dd hh:mm:ss" the character at index 15 is the last digit of the minute. For
        // 10:35:00 it is 5, and 5 % 5 is 0; a sample of 10:36 would fail.
        if (interval == 300)
            QCOMPARE(QString::fromStdString(r.get_time()).mid(15, 1).toInt() % 5, 0);
        if (channel == QLatin1String("dome"))
            QCOMPARE(r.get_preset(), 1);
    }
}

void tst_SimThermalHistory::pagesFollowTimeOrder()
{
    Query q;
    q.channels = {m_roof.uid};
    TelvarGetThermalHistoryAreaTemperatureResponseMessage first;
    QCOMPARE(ask(m_admin, q, first), 0);
    q.pageNum = 2;
    TelvarGetThermalHistoryAreaTemperatureResponseMessage second;
    QCOMPARE(ask(m_admin, q, second), 0);
    // 480 matches at 20 a page make 24 pages.
    QCOMPARE(first.get_pageCount(), 24);
    QCOMPARE(second.get_pageNum(), 2);
    // The two pages are joined so that the loop also compares the last record of page one with the
    // first of page two.
    std::vector<ST_MsgGetThermalHistAreaTemp> all = first.get_records();
    all.insert(all.end(), second.get_records().begin(), second.get_records().end());
    QCOMPARE(int(all.size()), 40);
    for (size_t i = 1; i < all.size(); ++i) {
        const auto &a = all[i - 1];
        const auto &b = all[i];
        // Times are text with the largest unit first and fixed widths, so comparing strings
        // compares times. Areas decide between records of the same minute. The comparison is
        // strict, so a record repeated on both pages fails as well.
        QVERIFY2(std::tie(a.time, a.area_id) < std::tie(b.time, b.area_id), b.time.c_str());
    }
    QCOMPARE(QString::fromStdString(all.front().get_time()), yesterdayAt(10, 0));

    // Over 30 days only the peaks reach the alarm temperature, and each
    // record says so.
    Query alarms;
    alarms.channels = {m_roof.uid};
    alarms.start = QDateTime(QDate::currentDate().addDays(-40), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    alarms.end = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    alarms.type = 2;
    // A large page lets the loop below check up to 1000 peaks in one answer. The total is checked
    // first, since a loop over no records would pass without proving anything.
    alarms.pageSize = 1000;
    TelvarGetThermalHistoryAreaTemperatureResponseMessage peaks;
    QCOMPARE(ask(m_admin, alarms, peaks), 0);
    QVERIFY(peaks.get_totalCount() > 0);
    for (const ST_MsgGetThermalHistAreaTemp &r : peaks.get_records())
        QVERIFY(r.get_max_temperature() >= r.get_alarm_temperature());
}

void tst_SimThermalHistory::refusedInput_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("minimum above maximum") << "range";
    QTest::newRow("not a time") << "time";
    QTest::newRow("unknown type") << "type";
    QTest::newRow("unknown query kind") << "kind";
}

void tst_SimThermalHistory::refusedInput()
{
    QFETCH(QString, what);
    Query q;
    // Everything but the field changed below stays acceptable, so the InvalidParam can only come
    // from that field.
    q.channels = {m_roof.uid};
    if (what == QLatin1String("range")) {
        q.min = 50.0f;
        q.max = 40.0f;
    } else if (what == QLatin1String("time")) {
        q.start = QStringLiteral("yesterday");
    } else if (what == QLatin1String("type")) {
        q.type = 3;
    } else {
        // Takes whatever the branches above do not name, so a new row needs a branch of its own or
        // it will test the query kind again.
        q.kind = 5;
    }
    TelvarGetThermalHistoryAreaTemperatureResponseMessage resp;
    QCOMPARE(ask(m_admin, q, resp), int(TelvarError::InvalidParam));
}

// The steps build on each other: q carries the id of one answer into the next request, so their
// order matters.
void tst_SimThermalHistory::recorderSearchIds()
{
    Query q;
    q.channels = {m_depot.uid};
    q.kind = 2;
    q.interval = 60;
    TelvarGetThermalHistoryAreaTemperatureResponseMessage opened;
    QCOMPARE(ask(m_admin, q, opened), 0);
    QVERIFY(opened.get_search_id() > 0);
    // An interval of 60 seconds keeps every minute's sample: 2 * 120 = 240.
    QCOMPARE(opened.get_totalCount(), 240); // two areas
    // A camera's channel is no recorder's.
    Query camera = q;
    // Copied while q still has no search id, so this opens a search of its own. The camera's
    // channel is not an error, it just matches nothing.
    camera.channels = {m_roof.uid};
    TelvarGetThermalHistoryAreaTemperatureResponseMessage none;
    QCOMPARE(ask(m_admin, camera, none), 0);
    QCOMPARE(none.get_totalCount(), 0);

    q.searchId = opened.get_search_id();
    q.pageNum = 2;
    TelvarGetThermalHistoryAreaTemperatureResponseMessage next;
    QCOMPARE(ask(m_admin, q, next), 0);
    // Paging goes on in the same search: the id stays the same from page to page.
    QCOMPARE(next.get_search_id(), opened.get_search_id());

    // An id the recorder does not hold: refused with a fresh one, which works.
    q.searchId = 987654;
    TelvarGetThermalHistoryAreaTemperatureResponseMessage expired;
    QCOMPARE(ask(m_admin, q, expired), int(TelvarError::ThermalSearchExpired));
    QVERIFY(expired.get_search_id() > 0);
    QVERIFY(expired.get_search_id() != 987654);
    // The refusal itself brought the replacement id, so a client can repeat its query at once
    // without opening a search first.
    q.searchId = expired.get_search_id();
    TelvarGetThermalHistoryAreaTemperatureResponseMessage again;
    QCOMPARE(ask(m_admin, q, again), 0);

    // Another session's id is refused, and no id is handed over.
    const int other = m_fixture->login();
    QVERIFY(other > 0);
    TelvarGetThermalHistoryAreaTemperatureResponseMessage foreign;
    QCOMPARE(ask(other, q, foreign), int(TelvarError::NoRight));
    QVERIFY(foreign.get_search_id() <= 0);
}

void tst_SimThermalHistory::areaLookups()
{
    // Sends the same lookup for either channel; only the source differs between the two calls.
    auto lookup = [this](const Channel &c, int source, TelvarGetThermalAreaInfoResponseMessage &resp) {
        TelvarGetThermalAreaInfoRequestMessage req;
        req.setCMUID(c.cmu);
        req.setChannelUid(c.uid);
        req.setDeviceId(c.deviceId);
        req.setCmd("get_thermal_area_info");
        req.setQueryType(3);
        req.setSource(source);
        return DAX_SendReqAndRecvResp(m_admin, req, resp);
    };
    TelvarGetThermalAreaInfoResponseMessage roof;
    QCOMPARE(lookup(m_roof, 2, roof), 0);
    // The same four areas that make up the 480 samples of queryFields.
    QCOMPARE(int(roof.get_thermal_temperature_params().front().get_areas().size()), 4);
    TelvarGetThermalAreaInfoResponseMessage depot;
    QCOMPARE(lookup(m_depot, 1, depot), int(TelvarError::ThermalNoArea));
}

// Creates a user whose only menu is the live view and sends a query that succeeds for the
// administrator, so the right to the page is all that differs.
void tst_SimThermalHistory::needsThePage()
{
    const int admin = m_admin;
    TelvarUser u;
    u.user_name = "viewer";
    u.user_pwd = "View-2026-Kv";
    u.role_id = 2;
    u.group_id = 1;
    TelvarAddUserRequestMessage add;
    add.setUser(u);
    TelvarUserMenuPrivilege live;
    live.menu_privilege_id = int(FunctionLiveView);
    live.menu_privilege_order = 1;
    live.menu_privilege_type = 1;
    add.set_user_menus({live});
    TelvarAddUserResponseMessage added;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, add, added), 0);
    const int viewer = m_fixture->login(QStringLiteral("viewer"), QStringLiteral("View-2026-Kv"));
    // The login has to succeed first; otherwise the refusal below could come from a bad session
    // and not from the absent page.
    QVERIFY(viewer > 0);
    Query q;
    q.channels = {m_roof.uid};
    TelvarGetThermalHistoryAreaTemperatureResponseMessage resp;
    QCOMPARE(ask(viewer, q, resp), int(TelvarError::NoRight));
}

// Supplies main with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(tst_SimThermalHistory)
#include "tst_simthermalhistory.moc"

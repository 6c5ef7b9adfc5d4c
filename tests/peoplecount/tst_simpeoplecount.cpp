// The people-counting area against the real simulator: every refusal of a
// change stores nothing; the count engine under driven crossings and IO
// inputs: both directions of a camera between two areas, calibration,
// both clearings with their pushed outcome, corrections, one alarm per
// rise, none outside the defence time; the engine's own pace; the limits of
// areas a server keeps, its own.

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "message/orgamessages.h"
#include "message/peoplecountmessages.h"
#include "message/peoplecounterrors.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"
#include "sim/simfaults.h"
#include "sim/simserver.h"
#include "sim/store/simtable.h"
#include "tests/support/pushes.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

// Ids and channel uids of the demo data, looked up by name once in initTestCase and only read by
// the tests afterwards. A 0 or an empty string means the name was not found, which initTestCase
// checks for before a test uses it.
struct Demo
{
    int campus = 0, plaza = 0, office = 0;
    std::string gate;      // "Gate Entrance" channel: Campus positive, Gate plaza negative
    std::string gateDevice;
    std::string yardSouth; // a camera that cannot count
    std::string turnstile; // the face panel of the Office area
    std::string library;   // a counting camera in no area
};

// Reads the server's tables directly through runTables, not through messages, so the lookup does
// not depend on the requests under test. Names must match exactly; one that is not there leaves
// its member at 0 or empty.
Demo demoOf(SimFixture &fixture)
{
    Demo d;
    fixture.sim().runTables([&](SimTables &store) {
        for (const TelvarRegion &r : store.table<TelvarRegion>(simcollection::kRegion).all()) {
            if (r.get_region_name() == "Campus")
                d.campus = r.get_id();
            if (r.get_region_name() == "Gate plaza")
                d.plaza = r.get_id();
            if (r.get_region_name() == "Office")
                d.office = r.get_id();
        }
        const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
        // Goes by device name to the first device so named and then to the first channel with that
        // device's id. Gives an empty string when either is missing, so the caller needs no null
        // check.
        const auto channelOf = [&](const char *name) {
            const TelvarDevice *dev = devices.findFirst([&](const TelvarDevice &x) { return x.get_device_name() == name; });
            const TelvarChannel *c = dev ? channels.findFirst([&](const TelvarChannel &x) { return x.get_device_id() == dev->get_id(); })
                                         : nullptr;
            return c ? c->get_channel_uid() : std::string();
        };
        d.gate = channelOf("Gate Entrance");
        // The device uid is the part of the channel uid before '#': "abc#1" gives "abc". The IO
        // tests address the device by it, since inputs and outputs belong to the device and not to
        // a channel.
        d.gateDevice = d.gate.substr(0, d.gate.find('#'));
        d.yardSouth = channelOf("Yard South");
        d.turnstile = channelOf("Office Turnstile A");
        d.library = channelOf("Library Lobby");
    });
    return d;
}

// Resp stands first so that a caller who wants only the code can name it and leave Req to be
// deduced; with an out pointer both are deduced. The response is copied to out whatever the code
// is, so its contents count only after a code of 0.
template<class Resp, class Req>
int send(int handle, const Req &req, Resp *out = nullptr)
{
    Resp resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    if (out)
        *out = resp;
    return code;
}

// What the area's stores hold, as one blob, to see that a refusal stored nothing.
QByteArray storeImage(SimFixture &fixture)
{
    QByteArray image;
    // Covers the areas and the channels linked to them, appended in table order. Strategies and
    // advanced parameters are not in the blob, so refusalsStoreNothing reads those through their
    // own requests as well.
    fixture.sim().runTables([&](SimTables &store) {
        for (const TelvarRegion &r : store.table<TelvarRegion>(simcollection::kRegion).all())
            image += r.toCbor();
        store.table<SimRegionChannel>(simcollection::kRegionChannel).forEach([&](const SimRegionChannel &c) { image += c.toCbor(); });
    });
    return image;
}

using Change = std::function<int(int handle, const Demo &d)>;

// A strategy the server accepts, with a maximum of 50 and every day armed. The alarm switches keep
// their defaults, so a test turns on just what it needs and a refusal row breaks just one thing.
ST_MSGPeopleFlowControlStrategyInfo strategy(int region)
{
    ST_MSGPeopleFlowControlStrategyInfo info;
    info.strategy.region_id = region;
    info.strategy.max_stay = 50;
    // Days run from 0 to 6. "24-00" is a valid end and covers the day to its close, while "25-00"
    // is refused in the rows below.
    for (int day = 0; day < 7; ++day) {
        ST_MSGFlowControlTimeSegment t;
        t.week_day = day;
        t.start_time = "00-00";
        t.end_time = "24-00";
        info.defence_time_list.push_back(t);
    }
    return info;
}

// Operate type 2 changes an existing entry. In the area requests here, 1 adds, 2 changes and 3
// deletes.
int setStrategy(int handle, const ST_MSGPeopleFlowControlStrategyInfo &info)
{
    TelvarOperatePeopleFlowControlStrategyRequestMessage req;
    req.setOperateType(2);
    req.setStrategyInfo(info);
    return send<TelvarOperatePeopleFlowControlStrategyResponseMessage>(handle, req);
}

// Accepted advanced parameters without calibration, clearing rows or input linkage. Tests also
// send this to take back what an earlier test had set on the same area, because the areas are
// shared by the whole run.
ST_MSGRegionAdvancedParam advanced(int region)
{
    ST_MSGRegionAdvancedParam p;
    p.region_id = region;
    p.auto_clear = 2;
    p.clear_time = "00-00-00";
    return p;
}

int setAdvanced(int handle, const ST_MSGRegionAdvancedParam &p)
{
    TelvarOperateRegionAdvancedParamRequestMessage req;
    req.setOperateType(2);
    req.setAdvancedParam(p);
    return send<TelvarOperateRegionAdvancedParamResponseMessage>(handle, req);
}

// The id is written even when the server refuses the area, so use it only after a return value of
// 0.
int addRegion(int handle, const std::string &name, int *id = nullptr)
{
    TelvarOperateRegionRequestMessage req;
    req.setOperateType(1);
    TelvarRegion r;
    r.region_name = name;
    req.setRegionInfo(r);
    TelvarOperateRegionResponseMessage resp;
    const int code = send(handle, req, &resp);
    if (id)
        *id = resp.get_region_id();
    return code;
}

// Links all the uids to the area with the same direction. With direction 1 a crossing in the
// camera's positive sense enters the area, with 2 one in its negative sense does. The list may be
// empty, which the "unknown area" row uses to leave the area id as the only thing wrong.
int addChannels(int handle, int region, const std::vector<std::string> &uids, int direction = 1)
{
    TelvarOperateRegionDeviceRequestMessage req;
    req.setOperateType(1);
    req.setRegionId(region);
    std::vector<ST_MSGRegionChnUidDirectionType> list;
    for (const std::string &uid : uids) {
        ST_MSGRegionChnUidDirectionType dev;
        dev.chn_uid = uid;
        dev.direction_type = direction;
        list.push_back(dev);
    }
    req.setRegionDevList(list);
    return send<TelvarOperateRegionDeviceResponseMessage>(handle, req);
}

} // namespace

// Lets a Change travel in a QVariant, which addColumn and QFETCH need for the "change" column. The
// macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class tst_SimPeopleCount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test pairs this with refusalsStoreNothing by the _data suffix and runs that test once for
    // each row; renaming one means renaming the other.
    void refusalsStoreNothing_data();
    void refusalsStoreNothing();
    void channelsReadBackPaged();
    // The test functions run in the order of their declaration and share one server, so counts,
    // strategies and directions left by one are there for the next. Each has to set its own
    // starting point or restore what it changed.
    void crossingsCountThroughEachDirection();
    void calibrationAndClearings();
    void ioInputsCorrectAndClear();
    void oneAlarmPerRise();
    void noAlarmOutsideTheDefenceTime();
    void engineMakesCrossingsAtItsPace();
    void areaLimitsBelongToTheirServer();

private:
    // Persons crossing the gate camera, as the device reports them.
    void cross(const std::string &uid, int positive, int negative);
    // The engine's live figures for one area: persons staying, entered, left, and the state of the
    // door linkage.
    TelvarSimRegionStateResponseMessage state(int region);
    // Kind 1 resets the count of persons staying, to the calibration value if calibration is on
    // and to 0 otherwise. Kind 2 removes the area's stored figures and leaves the count alone.
    int clear(int region, int kind);
    int alarms(int region, int code);

    // Held by pointer because the server may be built only in initTestCase, after the test
    // environment is set up.
    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;
    Demo m_d;
};

void tst_SimPeopleCount::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    // A failure in initTestCase makes Qt Test skip all the test functions, so none of them needs
    // to check again that the server runs.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
    m_d = demoOf(*m_fixture);
    // A missing name has to stop the run here. Otherwise an empty uid could be refused as an
    // invalid parameter, and some refusal rows would pass for the wrong reason.
    QVERIFY(m_d.campus > 0 && m_d.plaza > 0 && m_d.office > 0);
    QVERIFY(!m_d.gate.empty() && !m_d.yardSouth.empty() && !m_d.turnstile.empty() && !m_d.library.empty());
}

void tst_SimPeopleCount::cleanupTestCase()
{
    m_fixture.reset();
}

// The numbers are in the camera's own sense; which of them enters an area depends on that area's
// direction for the camera. It returns void because QCOMPARE contains a plain return. A failure
// therefore leaves only this helper, and the calling test goes on, though it is marked as failed.
void tst_SimPeopleCount::cross(const std::string &uid, int positive, int negative)
{
    TelvarSimPeopleCountEventRequestMessage req;
    req.chn_uid = uid;
    req.positive = positive;
    req.negative = negative;
    QCOMPARE(send<TelvarSimPeopleCountEventResponseMessage>(m_admin, req), 0);
}

TelvarSimRegionStateResponseMessage tst_SimPeopleCount::state(int region)
{
    // QCOMPARE cannot be used in a function that returns a value, so the code of the request is
    // not looked at here.
    TelvarSimRegionStateRequestMessage req;
    req.region_id = region;
    TelvarSimRegionStateResponseMessage resp;
    send(m_admin, req, &resp);
    return resp;
}

// The code returned tells only whether the request was accepted. The outcome of the clearing comes
// separately as a pushed notification, which calibrationAndClearings waits for.
int tst_SimPeopleCount::clear(int region, int kind)
{
    TelvarClearRegionStatisticsRequestMessage req;
    req.setClearType(kind);
    req.setRegionId(region);
    return send<TelvarClearRegionStatisticsResponseMessage>(m_admin, req);
}

// Counts every stored alarm of this type for the area, those of earlier tests included. Callers
// therefore take a figure beforehand and compare the difference.
int tst_SimPeopleCount::alarms(int region, int code)
{
    int n = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
            if (a.get_area_id() == region && a.get_alarm_type_code() == code)
                ++n;
        });
    });
    return n;
}

// Each row holds a change and the code it must be refused with. The change runs only later, in
// refusalsStoreNothing, and gets the login and the demo ids as arguments, so it captures nothing.
void tst_SimPeopleCount::refusalsStoreNothing_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("code");
    // Two blanks and not an empty string: a name made up of blanks alone has to count as empty.
    QTest::newRow("area name empty") << Change([](int h, const Demo &) { return addRegion(h, "  "); })
                                     << int(TelvarError::InvalidParam);
    QTest::newRow("area name of 21 characters")
            << Change([](int h, const Demo &) { return addRegion(h, std::string(21, 'x')); }) << int(TelvarError::InvalidParam);
    // The demo area is called "Campus"; the lower case shows that names are compared without
    // regard to case.
    QTest::newRow("area name taken") << Change([](int h, const Demo &) { return addRegion(h, "campus"); })
                                     << int(TelvarError::RegionNameTaken);
    QTest::newRow("rename to a taken name") << Change([](int h, const Demo &d) {
        TelvarOperateRegionRequestMessage req;
        req.setOperateType(2);
        TelvarRegion r;
        r.id = d.plaza;
        r.region_name = "Office";
        req.setRegionInfo(r);
        return send<TelvarOperateRegionResponseMessage>(h, req);
    }) << int(TelvarError::RegionNameTaken);
    QTest::newRow("unknown area") << Change([](int h, const Demo &) { return addChannels(h, 9999, {}); })
                                  << int(TelvarError::NotFound);
    // The channel exists, so the answer is Unsupported, where a uid that names no channel gives
    // InvalidParam.
    QTest::newRow("a camera that cannot count")
            << Change([](int h, const Demo &d) { return addChannels(h, d.campus, {d.yardSouth}); }) << int(TelvarError::Unsupported);
    // A face panel belongs to one area at most and this one is the Office's. A counting camera may
    // be shared, as the gate camera is by Campus and the plaza.
    QTest::newRow("a face panel of another area")
            << Change([](int h, const Demo &d) { return addChannels(h, d.campus, {d.turnstile}); })
            << int(TelvarError::FacePanelInOtherRegion);
    // The library camera can count and would be accepted with direction 1 or 2, so only the
    // direction is left to refuse.
    QTest::newRow("direction 3") << Change([](int h, const Demo &d) { return addChannels(h, d.campus, {d.library}, 3); })
                                 << int(TelvarError::InvalidParam);
    QTest::newRow("an unknown channel")
            << Change([](int h, const Demo &d) { return addChannels(h, d.campus, {"nobody#1"}); }) << int(TelvarError::InvalidParam);
    QTest::newRow("share of 150 %") << Change([](int h, const Demo &d) {
        auto s = strategy(d.campus);
        // The share is a fraction, so 1.5 stands for 150 %. The early alarm is switched on so that
        // the share is in use.
        s.strategy.trigger_percentage_stay_alarm = 1;
        s.strategy.percentage_max_stay = 1.5f;
        return setStrategy(h, s);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("early alarm without a share") << Change([](int h, const Demo &d) {
        auto s = strategy(d.campus);
        // The share keeps its default here, which is not enough once the early alarm is switched
        // on.
        s.strategy.trigger_percentage_stay_alarm = 1;
        return setStrategy(h, s);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("defence time \"25-00\"") << Change([](int h, const Demo &d) {
        auto s = strategy(d.campus);
        // Only the first of the seven segments is wrong; one bad segment refuses the whole
        // strategy.
        s.defence_time_list[0].end_time = "25-00";
        return setStrategy(h, s);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("defence time in hours and seconds") << Change([](int h, const Demo &d) {
        auto s = strategy(d.campus);
        // Defence times have two parts, hours and minutes. The three-part form belongs to the
        // clear time of the advanced parameters.
        s.defence_time_list[0].start_time = "08-00-00";
        return setStrategy(h, s);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("an output beyond the device's") << Change([](int h, const Demo &d) {
        auto s = strategy(d.campus);
        TelvarTargetFlowControlStrategyLinkDevice out;
        out.channel_uid = d.gateDevice;
        out.io_port = 2; // a camera has one output
        out.io_interval_time = 5;
        s.io_output_list.push_back(out);
        return setStrategy(h, s);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("an unknown mail strategy") << Change([](int h, const Demo &d) {
        auto s = strategy(d.campus);
        s.strategy.trigger_mail_alarm = 1;
        s.strategy.mail_id = 77;
        return setStrategy(h, s);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("65 outputs") << Change([](int h, const Demo &d) {
        auto s = strategy(d.campus);
        for (int i = 0; i < 65; ++i) {
            TelvarTargetFlowControlStrategyLinkDevice out;
            out.channel_uid = d.gateDevice;
            out.io_port = 1;
            out.io_interval_time = i;
            s.io_output_list.push_back(out);
        }
        return setStrategy(h, s);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("clear time \"24-00-00\"") << Change([](int h, const Demo &d) {
        auto p = advanced(d.campus);
        p.auto_clear = 1;
        // Unlike the end of a defence time, a clear time may not be "24-00-00"; midnight is
        // written "00-00-00", as advanced() does.
        p.clear_time = "24-00-00";
        return setAdvanced(h, p);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("calibration of nine digits") << Change([](int h, const Demo &d) {
        auto p = advanced(d.campus);
        // The smallest number with nine digits.
        p.calibration_value = 100000000;
        return setAdvanced(h, p);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("a correction that is no number") << Change([](int h, const Demo &d) {
        auto p = advanced(d.campus);
        // Event type 1 corrects the count by the signed number in param, which travels as text and
        // so has to be parsed. The map is keyed by device uid first and by input port second.
        ST_MSGIoInputLinkageEvent e;
        e.eventType = 1;
        e.enable = 1;
        e.param = "five";
        p.io_input_linkage_map[d.gateDevice][1].push_back(e);
        return setAdvanced(h, p);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("a correction out of bounds") << Change([](int h, const Demo &d) {
        auto p = advanced(d.campus);
        ST_MSGIoInputLinkageEvent e;
        e.eventType = 1;
        e.enable = 1;
        // This one does parse as a number and even fits a 32-bit int, so the refusal has to come
        // from the bounds of a correction.
        e.param = "-1000000000";
        p.io_input_linkage_map[d.gateDevice][1].push_back(e);
        return setAdvanced(h, p);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("an input beyond the device's") << Change([](int h, const Demo &d) {
        auto p = advanced(d.campus);
        ST_MSGIoInputLinkageEvent e;
        e.eventType = 2;
        e.enable = 1;
        // Ports count from 1. Inputs 1 and 2 of this device are used in ioInputsCorrectAndClear, 3
        // is one it does not have.
        p.io_input_linkage_map[d.gateDevice][3].push_back(e);
        return setAdvanced(h, p);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("a door that is no face panel") << Change([](int h, const Demo &d) {
        auto p = advanced(d.campus);
        ST_MSGIoInputLinkageEvent e;
        e.eventType = 4;
        e.enable = 1;
        // Type 4 names its doors by channel uid, and each must be a face panel. The library camera
        // is a known channel but no door.
        e.channelUidList = {d.library};
        p.io_input_linkage_map[d.gateDevice][1].push_back(e);
        return setAdvanced(h, p);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("one device in two clearing rows") << Change([](int h, const Demo &d) {
        auto p = advanced(d.campus);
        ST_MSGRegionClearTrigger t;
        t.alarm_type_code = kSimAlarmIoInput;
        t.chn_uid = d.gateDevice;
        t.io_ports = {1};
        // The row is well formed by itself; only its second appearance makes the list invalid.
        p.trigger_clear_list = {t, t};
        return setAdvanced(h, p);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("clearing on an unknown alarm type") << Change([](int h, const Demo &d) {
        auto p = advanced(d.campus);
        ST_MSGRegionClearTrigger t;
        t.alarm_type_code = 987654;
        t.chn_uid = d.gateDevice;
        t.io_ports = {1};
        p.trigger_clear_list = {t};
        return setAdvanced(h, p);
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("clear kind 3") << Change([](int h, const Demo &d) {
        TelvarClearRegionStatisticsRequestMessage req;
        req.setClearType(3);
        req.setRegionId(d.campus);
        return send<TelvarClearRegionStatisticsResponseMessage>(h, req);
    }) << int(TelvarError::InvalidParam);
}

// Takes the strategy, the advanced parameters and the table image before and after the change and
// compares all three. The first two are read for the Campus alone; a change to another area, such
// as the plaza's rename, would show in the table image.
void tst_SimPeopleCount::refusalsStoreNothing()
{
    QFETCH(Change, change);
    QFETCH(int, code);
    TelvarGetPeopleFlowControlStrategyRequestMessage sReq;
    sReq.setRegionId(m_d.campus);
    TelvarGetPeopleFlowControlStrategyResponseMessage sBefore;
    QCOMPARE(send(m_admin, sReq, &sBefore), 0);
    TelvarGetRegionAdvancedParamRequestMessage aReq;
    aReq.setRegionId(m_d.campus);
    TelvarGetRegionAdvancedParamResponseMessage aBefore;
    QCOMPARE(send(m_admin, aReq, &aBefore), 0);
    const QByteArray before = storeImage(*m_fixture);
    QCOMPARE(change(m_admin, m_d), code);
    TelvarGetPeopleFlowControlStrategyResponseMessage sAfter;
    TelvarGetRegionAdvancedParamResponseMessage aAfter;
    QCOMPARE(send(m_admin, sReq, &sAfter), 0);
    QCOMPARE(send(m_admin, aReq, &aAfter), 0);
    QCOMPARE(storeImage(*m_fixture), before);
    // Comparing the encoded records covers all encoded fields without listing them. The request
    // named one area, so its strategy is the first in the list.
    QCOMPARE(sAfter.get_strategies().front().toCbor(), sBefore.get_strategies().front().toCbor());
    QCOMPARE(aAfter.get_advanced_param().toCbor(), aBefore.get_advanced_param().toCbor());
}

void tst_SimPeopleCount::channelsReadBackPaged()
{
    // Works on an area of its own and deletes it at the end, so the later tests find the demo
    // areas as they were.
    int id = 0;
    QCOMPARE(addRegion(m_admin, "Paged", &id), 0);
    QCOMPARE(addChannels(m_admin, id, {m_d.library, m_d.gate}, 2), 0);
    // Adding one again changes nothing.
    QCOMPARE(addChannels(m_admin, id, {m_d.library}), 0);
    TelvarGetRegionDeviceRequestMessage req;
    req.setRegionId(id);
    ST_MSGRegionPageInfo page;
    // Pages count from 1. Two channels at one to a page make two pages, and the second holds the
    // gate, which was added after the library. The total of 2 also shows that the repeated add
    // made no third entry.
    page.page_no = 2;
    page.page_size = 1;
    req.setPageInfo(page);
    TelvarGetRegionDeviceResponseMessage resp;
    QCOMPARE(send(m_admin, req, &resp), 0);
    QCOMPARE(resp.get_page_info().get_total_count(), 2);
    QCOMPARE(resp.get_page_info().get_page_count(), 2);
    QCOMPARE(int(resp.get_region_devs().size()), 1);
    QCOMPARE(resp.get_region_devs()[0].get_chn_uid(), m_d.gate);
    QCOMPARE(resp.get_region_devs()[0].get_direction_type(), 2);
    // Deleting it takes its channels along.
    TelvarOperateRegionRequestMessage del;
    del.setOperateType(3);
    del.setRegionIDList({id});
    QCOMPARE(send<TelvarOperateRegionResponseMessage>(m_admin, del), 0);
    // The same request as before, now refused because its area is gone.
    QCOMPARE(send(m_admin, req, &resp), int(TelvarError::NotFound));
}

void tst_SimPeopleCount::crossingsCountThroughEachDirection()
{
    // Takes calibration off both areas before clearing them, so that both counts start at 0.
    QCOMPARE(setAdvanced(m_admin, advanced(m_d.campus)), 0);
    QCOMPARE(setAdvanced(m_admin, advanced(m_d.plaza)), 0);
    QCOMPARE(clear(m_d.campus, 1), 0);
    QCOMPARE(clear(m_d.plaza, 1), 0);
    TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage flowReq;
    flowReq.setRegionId(m_d.campus);
    TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage before;
    // The flow figures may already hold earlier crossings, so they are read before and after and
    // only the growth is compared.
    QCOMPARE(send(m_admin, flowReq, &before), 0);
    // Five in the camera's positive sense, two in its negative one: into
    // the campus, out of the plaza, which holds no one to leave.
    cross(m_d.gate, 5, 2);
    QCOMPARE(state(m_d.campus).get_staying(), 3);
    // The plaza takes 2 in and 5 out, which would be -3; the count stops at 0, while the entered
    // and left figures keep their full 2 and 5.
    QCOMPARE(state(m_d.plaza).get_staying(), 0);
    QCOMPARE(state(m_d.plaza).get_entered(), 2);
    QCOMPARE(state(m_d.plaza).get_left(), 5);
    TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage after;
    QCOMPARE(send(m_admin, flowReq, &after), 0);
    QCOMPARE(after.get_flow().get_enterCount() - before.get_flow().get_enterCount(), 5);
    QCOMPARE(after.get_flow().get_leaveCount() - before.get_flow().get_leaveCount(), 2);
    QCOMPARE(after.get_stay_num(), 3);
    // Turning the plaza's direction round counts from now on the other way.
    TelvarOperateRegionDeviceRequestMessage turn;
    turn.setOperateType(2);
    turn.setRegionId(m_d.plaza);
    ST_MSGRegionChnUidDirectionType dev;
    dev.chn_uid = m_d.gate;
    dev.direction_type = 1;
    turn.setRegionDevList({dev});
    QCOMPARE(send<TelvarOperateRegionDeviceResponseMessage>(m_admin, turn), 0);
    // With both areas on direction 1 the four enter both: the plaza goes from 0 to 4, the campus
    // from 3 to 7.
    cross(m_d.gate, 4, 0);
    QCOMPARE(state(m_d.plaza).get_staying(), 4);
    QCOMPARE(state(m_d.campus).get_staying(), 7);
    // Turns the plaza back to the negative sense, which noAlarmOutsideTheDefenceTime relies on to
    // fill it.
    dev.direction_type = 2;
    turn.setRegionDevList({dev});
    QCOMPARE(send<TelvarOperateRegionDeviceResponseMessage>(m_admin, turn), 0);
}

void tst_SimPeopleCount::calibrationAndClearings()
{
    // The library clerk sees every organisation but may open no people-counting page.
    const int clerk = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(clerk > 0);
    // The spy has to exist before the clearing, since it records only signals emitted after it was
    // made.
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    // Packs kind and state into one number: 12 is kind 1 with state 2, 22 is kind 2 with state 2.
    // The filter by handle is needed because both logins share the one notifier of this process.
    const auto clearStates = [&](int handle) {
        QList<int> states;
        for (const auto *n : KelvaneTest::pushedTo<TelvarClearRegionStatisticsStateNotificationMessage>(pushes, handle))
            states << n->get_clear_type() * 10 + n->get_clear_state();
        return states;
    };
    auto p = advanced(m_d.campus);
    p.calibration_switch = 1;
    p.calibration_value = 10;
    QCOMPARE(setAdvanced(m_admin, p), 0);
    cross(m_d.gate, 1, 0);
    QCOMPARE(clear(m_d.campus, 1), 0);
    QCOMPARE(state(m_d.campus).get_staying(), 10);
    // The push may arrive after the reply, so this keeps the event loop running until it is there.
    QTRY_VERIFY(clearStates(m_admin).contains(12));
    // Only those who may open its pages hear of a clearing: the clerk's own
    // request is refused after what was pushed to him before it.
    QVERIFY(send<TelvarGetRegionResponseMessage>(clerk, TelvarGetRegionRequestMessage()) != 0);
    // Delivers what is still queued for this thread. Without it the empty list below could merely
    // mean that a push had not been handed over yet.
    QCoreApplication::sendPostedEvents();
    QVERIFY(clearStates(clerk).isEmpty());
    // From 10, fifteen leaving would give -5; the count is held at 0.
    cross(m_d.gate, 0, 15);
    QCOMPARE(state(m_d.campus).get_staying(), 0);
    // Kind 2: the area's stored figures go; the count stays as it is.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    TelvarGetRegionPeopleFlowStatisticsRequestMessage stats;
    ST_MSGRegionPeopleFlowStatisticsReq q;
    q.statisticalMethod = 2;
    q.statisticalType = 3;
    q.queryFlag = 1;
    q.queryTime = today.toStdString();
    RegionFlowTarget target;
    target.regionId = m_d.campus;
    q.targets = {target};
    stats.setQueryInfo(q);
    TelvarGetRegionPeopleFlowStatisticsResponseMessage flows;
    QCOMPARE(send(m_admin, stats, &flows), 0);
    // There must be figures first, or finding none after the clearing would prove nothing. They
    // come from the crossings made earlier in the run.
    QVERIFY(!flows.get_flows().empty());
    QCOMPARE(clear(m_d.campus, 2), 0);
    QTRY_VERIFY(clearStates(m_admin).contains(22));
    QCOMPARE(send(m_admin, stats, &flows), 0);
    QVERIFY(flows.get_flows().empty());
    // The plaza, which shares the camera, keeps its figures.
    q.targets[0].regionId = m_d.plaza;
    stats.setQueryInfo(q);
    QCOMPARE(send(m_admin, stats, &flows), 0);
    QVERIFY(!flows.get_flows().empty());
}

void tst_SimPeopleCount::ioInputsCorrectAndClear()
{
    auto p = advanced(m_d.campus);
    p.calibration_switch = 1;
    p.calibration_value = 4;
    p.trigger_clear = 1;
    ST_MSGRegionClearTrigger t;
    t.alarm_type_code = kSimAlarmIoInput;
    t.chn_uid = m_d.gateDevice;
    // Input 2 clears and input 1 corrects, so the two effects can be set off apart from each
    // other.
    t.io_ports = {2};
    p.trigger_clear_list = {t};
    p.io_input_linkage = 1;
    ST_MSGIoInputLinkageEvent less;
    less.eventType = 1;
    less.enable = 1;
    less.param = "-3";
    ST_MSGIoInputLinkageEvent off;
    off.eventType = 3;
    off.enable = 1;
    ST_MSGIoInputLinkageEvent disabled;
    disabled.eventType = 2;
    disabled.enable = 0;
    // The disabled event stands after the "off" one, where it would overwrite the door state if it
    // were carried out in the order of the list.
    p.io_input_linkage_map[m_d.gateDevice][1] = {less, off, disabled};
    QCOMPARE(setAdvanced(m_admin, p), 0);
    QCOMPARE(clear(m_d.campus, 1), 0);
    // The clearing set the count to the calibration value 4, and six more make 10.
    cross(m_d.gate, 6, 0);
    QCOMPARE(state(m_d.campus).get_staying(), 10);
    // Reports one IO input with the given alarm type. It sets no crossings, so any change of the
    // count comes from the input's linkage or clearing.
    const auto input = [&](int port, int type) {
        TelvarSimPeopleCountEventRequestMessage req;
        req.chn_uid = m_d.gate; // a channel names its device
        req.io_port = port;
        req.alarm_type_code = type;
        QCOMPARE(send<TelvarSimPeopleCountEventResponseMessage>(m_admin, req), 0);
    };
    input(1, kSimAlarmIoInput);
    QCOMPARE(state(m_d.campus).get_staying(), 7);
    QCOMPARE(state(m_d.campus).get_door_linkage(), 2); // the disabled "on" did nothing
    // Three more corrections of -3 take the count from 7 to 4, to 1 and then to 0, where the last
    // would have gone to -2.
    input(1, kSimAlarmIoInput);
    input(1, kSimAlarmIoInput);
    input(1, kSimAlarmIoInput);
    QCOMPARE(state(m_d.campus).get_staying(), 0); // never below 0
    cross(m_d.gate, 9, 0);
    // Another alarm type on the clearing input does not clear; its own does.
    input(2, 201);
    QCOMPARE(state(m_d.campus).get_staying(), 9);
    // Clearing through the input also goes to the calibration value, so 9 becomes 4 and not 0.
    input(2, kSimAlarmIoInput);
    QCOMPARE(state(m_d.campus).get_staying(), 4);
    // Removes calibration, clearing input and linkage again; oneAlarmPerRise needs its clearing to
    // start from 0.
    QCOMPARE(setAdvanced(m_admin, advanced(m_d.campus)), 0);
}

void tst_SimPeopleCount::oneAlarmPerRise()
{
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    auto s = strategy(m_d.campus);
    s.strategy.max_stay = 5;
    s.strategy.trigger_max_stay_alarm = 1;
    s.strategy.trigger_percentage_stay_alarm = 1;
    s.strategy.percentage_max_stay = 0.6f; // early at 3
    s.strategy.trigger_io_alarm = 1;
    TelvarTargetFlowControlStrategyLinkDevice out;
    out.channel_uid = m_d.gateDevice;
    out.io_port = 1;
    out.io_interval_time = 60;
    s.io_output_list.push_back(out);
    QCOMPARE(setStrategy(m_admin, s), 0);
    QCOMPARE(clear(m_d.campus, 1), 0);
    const int over = alarms(m_d.campus, kSimAlarmRegionOverLimit);
    const int early = alarms(m_d.campus, kSimAlarmRegionEarlyWarning);
    // Exactly 3, which is 5 times 0.6: reaching the share is enough for the early warning, and the
    // maximum is still two away.
    cross(m_d.gate, 3, 0);
    QCOMPARE(alarms(m_d.campus, kSimAlarmRegionEarlyWarning), early + 1);
    QCOMPARE(alarms(m_d.campus, kSimAlarmRegionOverLimit), over);
    // The count goes to 5, 6 and 7. Reaching 5 raises the alarm and the further steps stay above
    // the maximum, so one alarm is added in all.
    cross(m_d.gate, 2, 0);
    cross(m_d.gate, 1, 0);
    cross(m_d.gate, 1, 0);
    QCOMPARE(alarms(m_d.campus, kSimAlarmRegionOverLimit), over + 1);
    QCOMPARE(alarms(m_d.campus, kSimAlarmRegionEarlyWarning), early + 1);
    // Below the maximum, then up again: a second rise.
    cross(m_d.gate, 0, 4);
    // The count fell from 7 to 3 and now returns to 5, a new rise to the maximum. It never went
    // below 3, so the early warning has no new rise and its number stays.
    cross(m_d.gate, 2, 0);
    QCOMPARE(alarms(m_d.campus, kSimAlarmRegionOverLimit), over + 2);
    QCOMPARE(alarms(m_d.campus, kSimAlarmRegionEarlyWarning), early + 1);
    // The alarm came from the gate camera, which raises it, and was pushed.
    QTRY_VERIFY(std::any_of(pushes.begin(), pushes.end(), [&](const QList<QVariant> &push) {
        // The second argument of the signal carries the message. The cast gives null for other
        // kinds of notification, so they are passed over. The raw pointer stays valid because the
        // recorded argument keeps its own share of the message.
        auto *n = dynamic_cast<TelvarAlarmNotifyMessage *>(push.at(1).value<QSharedPointer<TelvarNotifyMessage>>().data());
        return n && n->get_alarm().get_alarm_type_code() == kSimAlarmRegionOverLimit && n->get_alarm().get_uid() == m_d.gate;
    }));
    // The output is held for its interval.
    TelvarSimPeopleCountPaceRequestMessage pace;
    TelvarSimPeopleCountPaceResponseMessage figures;
    QCOMPARE(send(m_admin, pace, &figures), 0);
    // Held outputs are listed as device uid, colon and port. Several alarms drove this output, yet
    // it appears just once.
    QVERIFY(std::count(figures.get_outputs_held().begin(), figures.get_outputs_held().end(), m_d.gateDevice + ":1") == 1);
    // Switches the campus alarms and the output off again, so that crossings in the later tests do
    // not set them off.
    s.strategy.trigger_max_stay_alarm = 0;
    s.strategy.trigger_percentage_stay_alarm = 0;
    s.strategy.percentage_max_stay = 0;
    s.strategy.trigger_io_alarm = 0;
    s.io_output_list.clear();
    QCOMPARE(setStrategy(m_admin, s), 0);
}

void tst_SimPeopleCount::noAlarmOutsideTheDefenceTime()
{
    auto s = strategy(m_d.plaza);
    s.strategy.max_stay = 2;
    s.strategy.trigger_max_stay_alarm = 1;
    // Armed only on the day before today.
    const int today = QDate::currentDate().dayOfWeek() % 7;
    // Drops the seven armed days that strategy() filled in.
    s.defence_time_list = {};
    ST_MSGFlowControlTimeSegment other;
    // Qt counts Monday as 1 to Sunday as 7, and the remainder by 7 turns Sunday into 0 to fit
    // week_day. Adding 6 then steps back one day without going negative: Wednesday 3 gives 2,
    // Sunday 0 gives 6.
    other.week_day = (today + 6) % 7;
    other.start_time = "00-00";
    other.end_time = "24-00";
    s.defence_time_list.push_back(other);
    QCOMPARE(setStrategy(m_admin, s), 0);
    QCOMPARE(clear(m_d.plaza, 1), 0);
    const int before = alarms(m_d.plaza, kSimAlarmRegionOverLimit);
    cross(m_d.gate, 0, 5); // negative sense: into the plaza
    QCOMPARE(state(m_d.plaza).get_staying(), 5);
    QCOMPARE(alarms(m_d.plaza, kSimAlarmRegionOverLimit), before);
    // Arming it while the plaza stays full raises nothing either: no new rise.
    s.defence_time_list = strategy(m_d.plaza).defence_time_list;
    QCOMPARE(setStrategy(m_admin, s), 0);
    // The count goes from 5 to 6 with the maximum at 2. The rise took place while the area was not
    // armed and is not made up for later.
    cross(m_d.gate, 0, 1);
    QCOMPARE(alarms(m_d.plaza, kSimAlarmRegionOverLimit), before);
}

void tst_SimPeopleCount::engineMakesCrossingsAtItsPace()
{
    TelvarSimPeopleCountPaceRequestMessage pace;
    // Lets the engine make crossings by itself every 20 ms, all in the positive sense, so the
    // Office should keep gaining entries.
    pace.interval_ms = 20;
    pace.crossings = 3;
    pace.positive_share = 100;
    QCOMPARE(send<TelvarSimPeopleCountPaceResponseMessage>(m_admin, pace), 0);
    const int before = state(m_d.office).get_entered();
    // Compares with the figure read just before, as the engine may already have counted some. The
    // 20 seconds are only an upper bound; the wait ends as soon as the condition holds.
    QVERIFY(KelvaneTest::waitUntil([&] { return state(m_d.office).get_entered() >= before + 30; }, 20000));
    // An interval of 0 stops the engine's own crossings. The same request brings the figures back,
    // so the numbers made and stored belong to one moment and can be compared for equality.
    pace.interval_ms = 0;
    TelvarSimPeopleCountPaceResponseMessage figures;
    QCOMPARE(send(m_admin, pace, &figures), 0);
    QVERIFY(figures.get_crossings_made() > 0);
    QCOMPARE(figures.get_crossings_stored(), figures.get_crossings_made());
}


// The limits of areas a server keeps hold for that server alone: a server
// started after it, even one made where it stood, starts from the defaults.
void tst_SimPeopleCount::areaLimitsBelongToTheirServer()
{
    const auto removeRegion = [](int handle, int id) {
        TelvarOperateRegionRequestMessage del;
        del.setOperateType(3);
        del.setRegionIDList({id});
        return send<TelvarOperateRegionResponseMessage>(handle, del);
    };
    {
        // Started without the demo data and so without areas, which is why a maximum of 1 still
        // leaves room for "First".
        SimFixture limited;
        QVERIFY2(limited.start(), qPrintable(limited.error()));
        const int admin = limited.login();
        QVERIFY(admin > 0);
        TelvarSimRegionLimitsRequestMessage limits;
        // With both limits at 1 the only valid number of areas is one: a second would make 2 and
        // is over the maximum, removing the first would leave 0 and is under the minimum.
        limits.max_regions = 1;
        limits.min_regions = 1;
        QCOMPARE(send<TelvarSimRegionLimitsResponseMessage>(admin, limits), 0);
        int only = 0;
        QCOMPARE(addRegion(admin, "First", &only), 0);
        QCOMPARE(addRegion(admin, "Second"), int(TelvarError::RegionLimit));
        QCOMPARE(removeRegion(admin, only), int(TelvarError::RegionMinimum));
    }
    {
        // The limited server has ended with its block. Here a second area and the removal of the
        // first both succeed, so neither limit was carried over.
        SimFixture fresh;
        QVERIFY2(fresh.start(), qPrintable(fresh.error()));
        const int admin = fresh.login();
        QVERIFY(admin > 0);
        int first = 0;
        QCOMPARE(addRegion(admin, "First", &first), 0);
        QCOMPARE(addRegion(admin, "Second"), 0);
        QCOMPARE(removeRegion(admin, first), 0);
    }
    // A server made where a stopped one stood, as the allocator may place it.
    alignas(SimServer) unsigned char place[sizeof(SimServer)];
    // Handed to both servers by pointer, so it is declared before them and outlives both.
    SimFaultTable faults;
    // Placement new puts both servers at the same address. Limits remembered by a server's address
    // alone would then turn up again in the second one.
    auto *stopped = new (place) SimServer(SimServer::Options(), &faults);
    peoplecount::limitsOf(*stopped) = {1, 1};
    // An object made by placement new is not ended by delete, so its destructor is called by hand,
    // and before the next server is built in the same bytes.
    stopped->~SimServer();
    auto *next = new (place) SimServer(SimServer::Options(), &faults);
    // Compared with freshly made RegionLimits and not with fixed numbers, so the test still holds
    // when the defaults change.
    QCOMPARE(peoplecount::limitsOf(*next).max, peoplecount::RegionLimits().max);
    QCOMPARE(peoplecount::limitsOf(*next).min, peoplecount::RegionLimits().min);
    next->~SimServer();
}

// Runs the tests under a QCoreApplication, whose event handling the waits for pushes need, without
// a GUI. The moc file is included below because the Q_OBJECT class is declared in this source and
// not in a header.
QTEST_GUILESS_MAIN(tst_SimPeopleCount)
#include "tst_simpeoplecount.moc"

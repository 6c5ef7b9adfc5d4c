// The screening page's requests against the real simulator: today's totals
// of an organisation agree with the face snapshots the store holds, before
// and after live comparisons of the thermal cameras, and restart from a
// manual clear; their refusals; IO outputs switched by hand, the states
// kept, the demo's broken output and an offline device listed as failed,
// and the refusals that store nothing; one state of an output whether an
// operator or a linkage strategy switched it; the screening windows' strategies
// (their limits and refusals, screen pictures) and recorder subscriptions.

#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/aierrors.h"
#include "message/ailivemessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/thermal/screening.h"
#include "sim/handlers/user.h"
#include "sim/records/aicollections.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/records/linkagerecords.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/records/snaprecords.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/thermal/thermaltestcameras.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QBuffer>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <functional>

namespace {

// Holds three counters for one day of faces, filled either from a server answer (askTotals) or
// from counting the stored rows (storeTotals), so the two can be compared field by field.
struct Totals
{
    int total = 0, over = 0, noMask = 0;
};

// Gives the local date as year, month and day joined by hyphens. That is ten characters, the same
// length storeTotals cuts from the front of a snap time, so the form here and the comparison there
// must change together.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Returns the server's code for one totals request. Type 1 asks for the analysis servers' faces, 2
// for the recorders' and 3 for both. The user id is what the request names, independent of who
// owns the handle, and the dates go out as given, so a test can send a foreign user or a malformed
// day.
int askTotals(int handle, int userId, int orga, int type, const QString &start, const QString &end, Totals *out = nullptr)
{
    TelvarGetRealTimeTempSnapStatisticsOfOrgaRequestMessage req;
    req.statistics_type = type;
    req.user_id = userId;
    req.orga_id = orga;
    req.start_time = start.toStdString();
    req.end_time = end.toStdString();
    TelvarGetRealTimeTempSnapStatisticsOfOrgaResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    // Filled whatever the code was, so the numbers mean something once the caller has checked that
    // the code is 0.
    if (out)
        *out = {resp.get_total(), resp.get_over_temperature(), resp.get_no_mask()};
    return code;
}

// Each pair is an output number and an operation, 1 for on and 0 for off. The returned code judges
// the request as a whole: an output that could not switch is reported in the failed list while the
// code stays 0, so callers interested in the switching itself must look at both.
int setIo(int handle, const ThermalTestCamera &c, std::vector<std::pair<int, int>> entries,
          std::vector<ST_MSGIoOutputParam> *failed = nullptr)
{
    TelvarSetIoOutputParamRequestMessage req;
    req.setCmd("set_io_output_param");
    req.setCMUID(c.cmu);
    req.setChannelUID(c.uid);
    req.setDeviceId(c.deviceId);
    // The pairs are sent unchecked, even an empty list or the same output twice, because
    // outputsRefused depends on the server being the one to refuse them.
    for (const auto &e : entries) {
        ST_MSGIoOutputParam p;
        p.io_output = e.first;
        p.operation_type = e.second;
        req.io_output_list.push_back(p);
    }
    TelvarSetIoOutputParamResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    if (failed)
        *failed = resp.get_failed_list();
    return code;
}

// The outputs on now, as the screening page reads them.
std::vector<int> outputsOn(int handle, const ThermalTestCamera &c, int *code = nullptr)
{
    TelvarGetIoOutputStateRequestMessage req;
    req.setCmd("get_io_output_state");
    req.setCMUID(c.cmu);
    req.setChannelUID(c.uid);
    req.setDeviceId(c.deviceId);
    TelvarGetIoOutputStateResponseMessage resp;
    const int answer = DAX_SendReqAndRecvResp(handle, req, resp);
    // The code can be asked for because an empty list on its own does not tell whether no output
    // is on or the read was refused.
    if (code)
        *code = answer;
    return resp.get_on_outputs();
}

using Strategy = ST_MSGVoiceBroadcastStrategy;
using StrategyChange = std::function<void(Strategy &)>;

// Builds a strategy the server accepts as it stands. Recognition type 2 makes the stranger
// strategy and 1 a registered one, which names its libraries in groups. The fields not set here
// keep the type's defaults, so a test that spoils one field knows what caused the refusal.
Strategy strategyOf(int window, int recognition, std::vector<int> groups = {})
{
    Strategy s;
    s.window_id = window;
    s.recognition_type = recognition;
    s.personGroupIds = std::move(groups);
    StrategyTimeSegment all;
    // One period covering the whole day. Hours and minutes take two digits each with a hyphen
    // between them, and 24-00 is valid as an end.
    all.week_day = 1;
    all.start_time = "00-00";
    all.end_time = "24-00";
    s.timeSegments = {all};
    return s;
}

int addStrategy(int handle, const Strategy &s, int *id = nullptr)
{
    TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage req;
    req.setVoiceBroadcastStrategy(s);
    TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    if (id)
        *id = resp.get_id();
    return code;
}

// The strategy to change is found by the id inside s, so s has to come from strategiesOf; one
// fresh from strategyOf carries no id the server has given.
int setStrategy(int handle, const Strategy &s)
{
    TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage req;
    req.setVoiceBroadcastStrategy(s);
    TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

// Sends all ids in one request, and the request stands or falls as a whole: after a refused
// deletion screeningWindowLimits still finds all six strategies.
int deleteStrategies(int handle, const std::vector<int> &ids)
{
    TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage req;
    for (const int id : ids)
        req.addID(id);
    TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

// The tests rely on the order of the list: front() is the strategy added first to the window and
// back() the one added last.
std::vector<Strategy> strategiesOf(int handle, int window, int *code = nullptr)
{
    TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage req;
    req.window_id = window;
    TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage resp;
    const int answer = DAX_SendReqAndRecvResp(handle, req, resp);
    if (code)
        *code = answer;
    return resp.get_strategies();
}

// Encodes a real picture, since the upload refuses content that is not one. The size and colour
// are fixed, so a second call gives the same bytes and screenPictures can compare the stored file
// with a fresh call.
QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Sends the full list of channels for one window, the kind being the window's number. An empty
// list is a valid request too.
int subscribe(int handle, int kind, std::vector<std::string> uids)
{
    TelvarUpdateNvrCtrlSnapParamRequestMessage req;
    req.kind = kind;
    req.channel_uids = std::move(uids);
    TelvarUpdateNvrCtrlSnapParamResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

} // namespace

// Lets Qt Test carry the function through a data column: addColumn and QFETCH need the type known
// to Qt's meta-type system. The macro specialises a Qt template, so it has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(StrategyChange)

class tst_SimScreening : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slots in the order declared here, and most share one simulator, so the
    // order matters. The clear must follow totalsAgreeWithTheStore, which counts the whole day.
    // strategyRefused expects window 2 empty, and screenPictures fills it. outputsRefused needs
    // the clerk without page 46, which aUserSeesLess grants.
    void initTestCase();
    void cleanupTestCase();
    void totalsAgreeWithTheStore();
    void totalsRefused_data();
    void totalsRefused();
    void outputsSwitch();
    void outputsRefused_data();
    void outputsRefused();
    void outputsHaveOneStateForEveryReader();
    void totalsRestartFromAClear();
    void screeningWindowLimits();
    void strategyRefused_data();
    void strategyRefused();
    void screenPictures();
    void subscriptionsPerWindow_data();
    void subscriptionsPerWindow();
    void aUserSeesLess();
    void gateRecorderUpgrade_data();
    void gateRecorderUpgrade();

private:
    // Today's measured faces of every device, counted row by row: the
    // analysis servers' (platform) or the recorders', taken at from or later.
    Totals storeTotals(bool recorders = false, const std::string &from = std::string());
    QCborMap ioStates(int deviceId);
    // Switches an output as a linkage strategy's IO action does.
    bool linkageSwitch(int deviceId, int output, bool on);
    // The administrator's login handle, shared by the slots. A handle above 0 is a valid login,
    // and 0 means not logged in yet.
    int m_admin = 0;
    std::unique_ptr<SimFixture> m_fixture;
};

// Starts the shared simulator on the demo data. If a check fails here, Qt Test skips the test
// slots, so they may take the fixture and the handle as given.
void tst_SimScreening::initTestCase()
{
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
}

void tst_SimScreening::cleanupTestCase()
{
    m_fixture.reset();
}

// Recounts the totals straight from the stored rows, without going through the request under test.
// Left at its default, from excludes nothing, because no string sorts before an empty one.
Totals tst_SimScreening::storeTotals(bool recorders, const std::string &from)
{
    Totals t;
    const std::string day = today().toStdString();
    // The lambda writes to t by reference and t is returned right afterwards, so this depends on
    // runStore having finished the lambda when it returns.
    m_fixture->sim().runStore([&](SimStore &store) {
        if (recorders) {
            store.table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap).forEach([&](const SimNvrFaceSnap &s) {
                const ST_MSGSearchNvrFeatureInfo &info = s.get_info();
                // Three conditions drop a face: its first ten characters are not today's date, it
                // has no measured temperature (0 or less), or it was taken before from. The last
                // is a text comparison, which follows time because both strings put the larger
                // units first. A face stamped exactly at from still counts.
                if (info.get_snap_time().compare(0, 10, day) != 0 || info.get_temperature() <= 0.0f
                    || info.get_snap_time() < from)
                    return;
                ++t.total;
                // Recorder faces are judged by the temperature itself, with 37.3 already a fever.
                // The f suffix matters: 37.3 held in a float is about 37.29999924, so compared
                // with the double 37.3 a face exactly at the limit would be missed.
                t.over += info.get_temperature() >= 37.3f ? 1 : 0;
                t.noMask += info.get_mask() == 2 ? 1 : 0;
            });
            return;
        }
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &s) {
            const TelvarSearchSnapFaceInfo &info = s.get_info();
            if (info.get_snap_time().compare(0, 10, day) != 0 || info.get_temperature() <= 0.0
                || info.get_snap_time() < from)
                return;
            ++t.total;
            // The analysis servers' faces carry a stored level, and level 1 is the fever. It is
            // read instead of the temperature, so the count follows what was decided when the face
            // was stored.
            t.over += info.get_temperature_level() == 1 ? 1 : 0;
            t.noMask += info.get_mask() == 2 ? 1 : 0;
        });
    });
    return t;
}

// Collects what is stored about a device's outputs into one map, so that a test can compare it
// whole before and after a request. An unknown device gives an empty map without even the "on"
// entry.
QCborMap tst_SimScreening::ioStates(int deviceId)
{
    QCborMap states;
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
        if (!d)
            return;
        // The "broken" list as stored, and under "on" each output switched so
        // far and whether it is on now, whoever switched it.
        simDeviceParamStored(store, d->get_id(), -1, QLatin1String(simthermal::kIoOutputGroup), &states);
        QCborMap on;
        store.table<SimIoOutput>(simcollection::kIoOutput).forEach([&](const SimIoOutput &o) {
            // Takes the device's own outputs. Rows with a sub channel are left out, since their
            // output numbers would land on the same keys and overwrite these. Output 2 switched on
            // appears as "2": true; one switched off again stays as "2": false; one that was never
            // switched has no key.
            if (o.get_device_uid() == d->get_device_uid() && o.get_sub_channel_uid().empty())
                on.insert(QString::number(o.get_output()), o.get_on());
        });
        // Comes after the stored parameters were read, so it replaces any "on" entry they might
        // hold. A test that wants to know whether the parameters hold one has to read them
        // directly.
        states.insert(QStringLiteral("on"), on);
    });
    return states;
}

// Goes through run and not runStore because the switching function needs the whole server, not
// just its store. The result is false when the device is unknown or the switch was not made.
bool tst_SimScreening::linkageSwitch(int deviceId, int output, bool on)
{
    bool switched = false;
    m_fixture->sim().run([&](SimServer &server) {
        if (const TelvarDevice *d = server.store().table<TelvarDevice>(simcollection::kDevice).find(deviceId)) {
            // An hour from now in milliseconds, far longer than the test takes, so the output does
            // not go off by itself between switching and reading. An end of 0 would be the mark of
            // an output held by hand.
            const qint64 hold = QDateTime::currentMSecsSinceEpoch() + 3600 * 1000;
            switched = simSwitchIoOutput(server, *d, std::string(), output, on, on ? hold : 0, 1);
        }
    });
    return switched;
}

void tst_SimScreening::totalsAgreeWithTheStore()
{
    Totals before;
    QCOMPARE(askTotals(m_admin, 1, 1, 1, today(), today(), &before), 0);
    const Totals counted = storeTotals();
    // The demo's screening cameras took faces today; a fever is rare, and
    // the live faces below read some.
    QVERIFY(counted.total > 0);
    QCOMPARE(before.total, counted.total);
    QCOMPARE(before.over, counted.over);
    QCOMPARE(before.noMask, counted.noMask);

    // Live faces of the thermal cameras count at once, fevers among them.
    const ThermalTestCamera east = thermalTestCamera(*m_fixture, "Yard Fence East");
    QVERIFY(!east.uid.empty());
    // This control message makes the simulator produce live faces for the one camera named as its
    // target; the same message with value 0 stops them.
    TelvarSimControlRequestMessage rate;
    rate.action = "live_compare";
    rate.value = 50;
    rate.target_op = east.uid;
    TelvarSimControlResponseMessage answer;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, rate, answer), 0);
    Totals live;
    // The comma expression counts the store again on each poll, and its extra parentheses keep it
    // a single macro argument. Starting from 30 faces with no fever, it is met at 50 faces with
    // one fever. It gives up after 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((live = storeTotals(), live.total >= counted.total + 20 && live.over > counted.over), 20000);
    rate.value = 0;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, rate, answer), 0);
    // Waits until the simulator has come to rest after the stop. A face stored between the request
    // and the count below would make the two differ by one.
    QVERIFY(KelvaneTest::settle(m_admin));
    Totals after;
    QCOMPARE(askTotals(m_admin, 1, 1, 1, today(), today(), &after), 0);
    const Totals now = storeTotals();
    QCOMPARE(after.total, now.total);
    QCOMPARE(after.over, now.over);
    QCOMPARE(after.noMask, now.noMask);
    // The recorders' faces alone, and both sources together.
    Totals recorders;
    QCOMPARE(askTotals(m_admin, 1, 1, 2, today(), today(), &recorders), 0);
    const Totals nvr = storeTotals(true);
    QCOMPARE(recorders.total, nvr.total);
    QCOMPARE(recorders.over, nvr.over);
    QCOMPARE(recorders.noMask, nvr.noMask);
    // The sum can reuse the counts taken above since the live faces have stopped: with 50 analysed
    // faces and 12 from the recorders, type 3 must answer 62.
    Totals both;
    QCOMPARE(askTotals(m_admin, 1, 1, 3, today(), today(), &both), 0);
    QCOMPARE(both.total, now.total + nvr.total);
}

// The rows depart from a request that is accepted, user 1 asking with type 1, 2 or 3 from today to
// today, so each code can be traced to what the row's name says.
void tst_SimScreening::totalsRefused_data()
{
    QTest::addColumn<int>("userId");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("code");
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // The request goes out on the administrator's handle but names user 7. The two must agree,
    // even for an administrator.
    QTest::newRow("another user") << 7 << 3 << today() << today() << int(TelvarError::NoRight);
    QTest::newRow("type 0") << 1 << 0 << today() << today() << int(TelvarError::InvalidParam);
    QTest::newRow("type 4") << 1 << 4 << today() << today() << int(TelvarError::InvalidParam);
    QTest::newRow("type 999") << 1 << 999 << today() << today() << int(TelvarError::InvalidParam);
    QTest::newRow("yesterday") << 1 << 3 << yesterday << yesterday << int(TelvarError::InvalidParam);
    // ISODate gives the same form as today(), so this row is refused for the day it names and not
    // for how it is written.
    QTest::newRow("till tomorrow") << 1 << 3 << today() << QDate::currentDate().addDays(1).toString(Qt::ISODate)
                                   << int(TelvarError::InvalidParam);
    QTest::newRow("another form") << 1 << 3 << QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))
                                  << today() << int(TelvarError::InvalidParam);
    QTest::newRow("with a time") << 1 << 3 << today() + QStringLiteral(" 00:00:00") << today()
                                 << int(TelvarError::InvalidParam);
}

void tst_SimScreening::totalsRefused()
{
    QFETCH(int, userId);
    QFETCH(int, type);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, code);
    QCOMPARE(askTotals(m_admin, userId, 1, type, start, end), code);
}

void tst_SimScreening::outputsSwitch()
{
    const ThermalTestCamera east = thermalTestCamera(*m_fixture, "Yard Fence East");
    const ThermalTestCamera west = thermalTestCamera(*m_fixture, "Yard Fence West");
    std::vector<ST_MSGIoOutputParam> failed;
    // Operation 1 then 0 on a working output: the code is 0, nothing is listed as failed, and the
    // stored state follows both times.
    QCOMPARE(setIo(m_admin, east, {{2, 1}}, &failed), 0);
    QVERIFY(failed.empty());
    QCOMPARE(ioStates(east.deviceId).value(QStringLiteral("on")).toMap().value(QStringLiteral("2")).toBool(), true);
    QCOMPARE(setIo(m_admin, east, {{2, 0}}, &failed), 0);
    QCOMPARE(ioStates(east.deviceId).value(QStringLiteral("on")).toMap().value(QStringLiteral("2")).toBool(), false);
    // West has four outputs; the fourth never switches.
    QCOMPARE(setIo(m_admin, west, {{3, 1}}, &failed), 0);
    QVERIFY(failed.empty());
    // The answer is still 0 although nothing switched. The failed list returns the entry as it was
    // asked for, output 4 with operation 1.
    QCOMPARE(setIo(m_admin, west, {{4, 1}}, &failed), 0);
    QCOMPARE(int(failed.size()), 1);
    QCOMPARE(failed.front().get_io_output(), 4);
    QCOMPARE(failed.front().get_operation_type(), 1);
    // Checks for the key and not for the value, because a missing key also reads as false. Its
    // absence shows that the failed switch stored no state at all.
    QVERIFY(!ioStates(west.deviceId).value(QStringLiteral("on")).toMap().contains(QStringLiteral("4")));

    // An offline device switches nothing and says so for every entry.
    m_fixture->sim().runStore([&](SimStore &store) {
        // Records are changed by copying the found one, editing the copy and passing it to update.
        // State 3 makes the device offline, and the block at the end of the test puts back 1,
        // because later tests switch outputs of this camera and expect them to work.
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        TelvarDevice d = *devices.find(east.deviceId);
        d.set_device_state(3);
        devices.update(d);
    });
    QCOMPARE(setIo(m_admin, east, {{1, 1}}, &failed), 0);
    QCOMPARE(int(failed.size()), 1);
    QCOMPARE(failed.front().get_io_output(), 1);
    // Holds because no earlier test has switched output 1 of this camera; the test that does so is
    // declared later.
    QVERIFY(!ioStates(east.deviceId).value(QStringLiteral("on")).toMap().contains(QStringLiteral("1")));
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        TelvarDevice d = *devices.find(east.deviceId);
        d.set_device_state(1);
        devices.update(d);
    });
}

// The entries column says how often the same output and operation are repeated in one request: 0
// sends an empty list, 2 sends the pair twice. This camera has two outputs, which makes 3 the
// first number past its count.
void tst_SimScreening::outputsRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("code");
    QTest::newRow("no page 46") << "clerk" << "Yard Fence East" << 1 << 1 << 1 << int(TelvarError::NoRight);
    QTest::newRow("output 0") << "admin" << "Yard Fence East" << 0 << 1 << 1 << int(TelvarError::InvalidParam);
    QTest::newRow("past the count") << "admin" << "Yard Fence East" << 3 << 1 << 1 << int(TelvarError::InvalidParam);
    QTest::newRow("operation 2") << "admin" << "Yard Fence East" << 1 << 2 << 1 << int(TelvarError::InvalidParam);
    QTest::newRow("two entries") << "admin" << "Yard Fence East" << 1 << 1 << 2 << int(TelvarError::InvalidParam);
    QTest::newRow("none") << "admin" << "Yard Fence East" << 1 << 1 << 0 << int(TelvarError::InvalidParam);
    QTest::newRow("unknown channel") << "admin" << "" << 1 << 1 << 1 << int(TelvarError::NotFound);
}

void tst_SimScreening::outputsRefused()
{
    QFETCH(QString, user);
    QFETCH(QString, camera);
    QFETCH(int, output);
    QFETCH(int, operation);
    QFETCH(int, entries);
    QFETCH(int, code);
    ThermalTestCamera c = camera.isEmpty() ? thermalTestCamera(*m_fixture, "Yard Fence East")
                                           : thermalTestCamera(*m_fixture, qPrintable(camera));
    // Keeps the CMU and device id of a real camera and spoils the channel alone, so NotFound can
    // come from nothing else, and the states compared below are still those of an existing device.
    if (camera.isEmpty())
        c.uid = "no-such-channel";
    const int handle = user == QLatin1String("admin") ? m_admin : m_fixture->login(user);
    QVERIFY(handle > 0);
    const QCborMap before = ioStates(c.deviceId);
    // With entries 2, output 1 and operation 1 this gives {{1, 1}, {1, 1}}. The parentheses choose
    // the constructor that repeats a value a given number of times.
    std::vector<std::pair<int, int>> list(size_t(entries), {output, operation});
    QCOMPARE(setIo(handle, c, list), code);
    // Compares the whole map, so a refused request that switched any output of the device, or
    // changed its stored parameters, would show here.
    QCOMPARE(ioStates(c.deviceId), before);
}

// An output has one state, whoever switched it: what a linkage strategy
// switched the screening page reads back (its state read and the states
// the screening requests keep), and what the page switched is the state
// the linkage strategies find.
void tst_SimScreening::outputsHaveOneStateForEveryReader()
{
    const ThermalTestCamera east = thermalTestCamera(*m_fixture, "Yard Fence East");
    const auto on = [&](const char *output) {
        return ioStates(east.deviceId).value(QStringLiteral("on")).toMap().value(QLatin1String(output)).toBool();
    };
    // Reads the linkage's own record of the output, past both the page's request and ioStates,
    // because the time the output is held until is found there. When there is no record, until is
    // left untouched.
    const auto storedOn = [&](int output, qint64 *until = nullptr) {
        bool found = false;
        m_fixture->sim().runStore([&](SimStore &store) {
            const std::string uid = store.table<TelvarDevice>(simcollection::kDevice).find(east.deviceId)->get_device_uid();
            const SimIoOutput *o = store.table<SimIoOutput>(simcollection::kIoOutput).findFirst([&](const SimIoOutput &x) {
                return x.get_device_uid() == uid && x.get_sub_channel_uid().empty() && x.get_output() == output;
            });
            found = o && o->get_on();
            if (o && until)
                *until = o->get_until_ms();
        });
        return found;
    };
    // A failing QCOMPARE or QVERIFY returns from the test at once. The guard switches both outputs
    // off on that way out too, so later tests do not start with one left on.
    auto cleanup = qScopeGuard([&] {
        setIo(m_admin, east, {{1, 0}});
        setIo(m_admin, east, {{2, 0}});
    });

    // A linkage strategy switches output 1 on: the page reads it on.
    QVERIFY(linkageSwitch(east.deviceId, 1, true));
    int code = -1;
    // Comparing the full list also shows that output 2 is off, which is how outputsSwitch left it.
    QCOMPARE(outputsOn(m_admin, east, &code), std::vector<int>{1});
    QCOMPARE(code, 0);
    QVERIFY(on("1"));
    // The operator switches it off from the page: off for the linkage too.
    QCOMPARE(setIo(m_admin, east, {{1, 0}}), 0);
    QVERIFY(!storedOn(1));
    QVERIFY(!on("1"));
    QVERIFY(outputsOn(m_admin, east).empty());

    // The operator switches output 2 on: held by hand in the linkage's
    // store (no end), and read back on by every reader.
    QCOMPARE(setIo(m_admin, east, {{2, 1}}), 0);
    // Starts at -1 so that the 0 checked below must have been read from a record and cannot be a
    // leftover start value.
    qint64 until = -1;
    QVERIFY(storedOn(2, &until));
    QCOMPARE(until, qint64(0));
    QVERIFY(on("2"));
    QCOMPARE(outputsOn(m_admin, east), std::vector<int>{2});
    // A linkage strategy switches it off: off for the page too.
    QVERIFY(linkageSwitch(east.deviceId, 2, false));
    QVERIFY(!on("2"));
    QVERIFY(outputsOn(m_admin, east).empty());
    // The device's parameters keep no copy of the states to go stale.
    QCborMap stored;
    // Reads the parameter group directly, since ioStates adds an "on" entry of its own and would
    // hide the answer.
    m_fixture->sim().runStore([&](SimStore &store) {
        simDeviceParamStored(store, east.deviceId, -1, QLatin1String(simthermal::kIoOutputGroup), &stored);
    });
    QVERIFY(!stored.contains(QStringLiteral("on")));
}

// A manual clear: the totals count from then on, for the organisations the
// user sees; without page 46 it is refused.
void tst_SimScreening::totalsRestartFromAClear()
{
    Totals before;
    QCOMPARE(askTotals(m_admin, 1, 1, 3, today(), today(), &before), 0);
    // Without faces before the clear, the last check of this test, that fewer are counted
    // afterwards, could not hold.
    QVERIFY(before.total > 0);
    TelvarClearTemperatureSnapTotalsEachDayRequestMessage clear;
    TelvarClearTemperatureSnapTotalsEachDayResponseMessage cleared;
    // The refused clear comes first, and the totals are asked again after it, to show that a
    // refusal leaves the counting start where it was.
    QCOMPARE(DAX_SendReqAndRecvResp(m_fixture->login(QStringLiteral("auditor")), clear, cleared),
             int(TelvarError::NoRight));
    Totals unchanged;
    QCOMPARE(askTotals(m_admin, 1, 1, 3, today(), today(), &unchanged), 0);
    QCOMPARE(unchanged.total, before.total);
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, clear, cleared), 0);
    QVERIFY(cleared.get_cleared() > 0);
    std::string from;
    m_fixture->sim().runStore([&](SimStore &store) {
        // The moment of the clear is kept in the store under the organisation's id, here 1. It is
        // a text beginning with the date, so storeTotals can take it as its lower bound and count
        // the same faces as the server.
        from = store.meta(QStringLiteral("screening_totals_from/1")).toStdString();
    });
    QCOMPARE(QString::fromStdString(from).left(10), today());
    Totals after;
    QCOMPARE(askTotals(m_admin, 1, 1, 3, today(), today(), &after), 0);
    const Totals platform = storeTotals(false, from), recorders = storeTotals(true, from);
    QCOMPARE(after.total, platform.total + recorders.total);
    QCOMPARE(after.over, platform.over + recorders.over);
    QVERIFY(after.total < before.total);
}

// A screening window: six strategies at most, one stranger strategy that
// stays, never fewer than two, a library in one registered strategy only.
void tst_SimScreening::screeningWindowLimits()
{
    int stranger = 0, first = 0;
    QCOMPARE(addStrategy(m_admin, strategyOf(3, 2), &stranger), 0);
    QCOMPARE(addStrategy(m_admin, strategyOf(3, 1, {1}), &first), 0);
    // The window holds two of its six strategies here, so it is not full: a second stranger
    // strategy meets the same limit code by itself.
    QCOMPARE(addStrategy(m_admin, strategyOf(3, 2)), int(TelvarError::VoiceStrategyLimit));
    // Library 1 already belongs to the first registered strategy, and one shared library refuses
    // the whole request. Library 2 stays free, which is why the loop below can still take it.
    QCOMPARE(addStrategy(m_admin, strategyOf(3, 1, {2, 1})), int(TelvarError::LibraryInTwoStrategies));
    std::vector<int> registered{first};
    // Four more registered strategies with libraries 2 to 5 bring the window from two to exactly
    // six.
    for (int group = 2; group <= 5; ++group) {
        int id = 0;
        QCOMPARE(addStrategy(m_admin, strategyOf(3, 1, {group}), &id), 0);
        registered.push_back(id);
    }
    QCOMPARE(int(strategiesOf(m_admin, 3).size()), 6);
    // Library 6 is in no other strategy, so the number of strategies is the one reason left for
    // the refusal.
    QCOMPARE(addStrategy(m_admin, strategyOf(3, 1, {6})), int(TelvarError::VoiceStrategyLimit));
    // A change may not take another strategy's library, nor make the
    // stranger strategy a registered one.
    Strategy taken = strategiesOf(m_admin, 3).back();
    // The last strategy holds library 5 and now asks for library 1, which the first registered
    // strategy has.
    taken.personGroupIds = {1};
    QCOMPARE(setStrategy(m_admin, taken), int(TelvarError::LibraryInTwoStrategies));
    Strategy turned = strategiesOf(m_admin, 3).front();
    QCOMPARE(turned.get_id(), stranger);
    turned.recognition_type = 1;
    QCOMPARE(setStrategy(m_admin, turned), int(TelvarError::VoiceStrategyKept));
    // The stranger strategy stays; the list never drops below two.
    QCOMPARE(deleteStrategies(m_admin, {stranger}), int(TelvarError::VoiceStrategyKept));
    // Removing all five registered strategies would leave just the stranger one. The request is
    // refused as a whole, and the next line still finds six.
    QCOMPARE(deleteStrategies(m_admin, registered), int(TelvarError::VoiceStrategyKept));
    QCOMPARE(int(strategiesOf(m_admin, 3).size()), 6);
    // Leaving out the first id removes four of six, and the two that remain are the least allowed.
    // Deleting one more, as tried next, would leave one.
    QCOMPARE(deleteStrategies(m_admin, {registered.begin() + 1, registered.end()}), 0);
    QCOMPARE(deleteStrategies(m_admin, {first}), int(TelvarError::VoiceStrategyKept));
    const auto left = strategiesOf(m_admin, 3);
    QCOMPARE(int(left.size()), 2);
    QCOMPARE(left.front().get_id(), stranger);
    QCOMPARE(left.back().get_id(), first);
}

// Each change is applied to an otherwise valid stranger strategy for window 2. The lambdas are
// wrapped in StrategyChange because the data stream checks the exact column type, and a bare
// lambda has a type of its own.
void tst_SimScreening::strategyRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<StrategyChange>("change");
    QTest::addColumn<int>("code");
    const StrategyChange none = [](Strategy &) {};
    QTest::newRow("no page 46") << "auditor" << none << int(TelvarError::NoRight);
    QTest::newRow("window 4") << "admin" << StrategyChange([](Strategy &s) { s.window_id = 4; })
                              << int(TelvarError::InvalidParam);
    QTest::newRow("switch 3") << "admin" << StrategyChange([](Strategy &s) { s.auto_full_screen = 3; })
                              << int(TelvarError::InvalidParam);
    // The value 0 is refused like 3 above and is not taken to mean off.
    QTest::newRow("switch 0") << "admin" << StrategyChange([](Strategy &s) { s.show_total_no_mask = 0; })
                              << int(TelvarError::InvalidParam);
    QTest::newRow("image mode 3") << "admin" << StrategyChange([](Strategy &s) { s.image_display_mode = 3; })
                                  << int(TelvarError::InvalidParam);
    QTest::newRow("picture handling 4") << "admin" << StrategyChange([](Strategy &s) { s.snap_image_handle = 4; })
                                        << int(TelvarError::InvalidParam);
    QTest::newRow("temperature shown 0") << "admin" << StrategyChange([](Strategy &s) { s.thermometry_result = 0; })
                                         << int(TelvarError::InvalidParam);
    QTest::newRow("name shown 4") << "admin" << StrategyChange([](Strategy &s) { s.show_archive = 4; })
                                  << int(TelvarError::InvalidParam);
    QTest::newRow("record mode 3") << "admin" << StrategyChange([](Strategy &s) { s.temperature_record_mode = 3; })
                                   << int(TelvarError::InvalidParam);
    QTest::newRow("clear time -2") << "admin"
                                   << StrategyChange([](Strategy &s) { s.over_temperature_clear_time = -2; })
                                   << int(TelvarError::InvalidParam);
    QTest::newRow("clear time past the bound")
            << "admin" << StrategyChange([](Strategy &s) { s.normal_temperature_clear_time = 10000001; })
            << int(TelvarError::InvalidParam);
    QTest::newRow("period that does not parse") << "admin"
                                                << StrategyChange([](Strategy &s) { s.timeSegments[0].start_time = "7-00"; })
                                                << int(TelvarError::InvalidParam);
    // A period from 18-00 to 08-00 is not read as one running past midnight. It must end after it
    // starts.
    QTest::newRow("period ending first") << "admin" << StrategyChange([](Strategy &s) {
        s.timeSegments[0].start_time = "18-00";
        s.timeSegments[0].end_time = "08-00";
    }) << int(TelvarError::InvalidParam);
    QTest::newRow("over-long text")
            << "admin" << StrategyChange([](Strategy &s) { s.report_over_temperature = std::string(41, 'x'); })
            << int(TelvarError::InvalidParam);
    // The path begins with the right folder, but its ".." leads out into another one, so checking
    // the beginning of the text would not be enough to refuse it.
    QTest::newRow("picture outside the folder")
            << "admin" << StrategyChange([](Strategy &s) { s.screen_image_url = "cmu_pic/../face/1.jpg"; })
            << int(TelvarError::InvalidParam);
    // This path is well formed and in the right folder, but it was never handed out by an upload.
    // That is why the code is NoRight and not InvalidParam.
    QTest::newRow("picture not handed")
            << "admin" << StrategyChange([](Strategy &s) { s.screen_image_url = "cmu_pic/voice/0000.jpg"; })
            << int(TelvarError::NoRight);
}

void tst_SimScreening::strategyRefused()
{
    QFETCH(QString, user);
    QFETCH(StrategyChange, change);
    QFETCH(int, code);
    const int handle = user == QLatin1String("admin") ? m_admin : m_fixture->login(user);
    QVERIFY(handle > 0);
    Strategy s = strategyOf(2, 2);
    change(s);
    QCOMPARE(addStrategy(handle, s), code);
    // The administrator looks into both windows the rows aim at, 2 and the unknown 4, since a
    // refusal must store nothing. This needs window 2 unused by the tests declared earlier.
    QVERIFY(strategiesOf(m_admin, 2).empty());
    QVERIFY(strategiesOf(m_admin, 4).empty());
}

// A screen picture is uploaded under a name of its own in "cmu_pic/voice/",
// taken by a strategy only when it is a picture, and read back only by its
// owner.
void tst_SimScreening::screenPictures()
{
    QTemporaryDir dir;
    // The same file name and the same bytes are uploaded twice. The server must choose two
    // different names, or the second upload would replace a picture that a strategy may already
    // show.
    const std::string one = KelvaneTest::uploadBytes(m_admin, "cmu_pic", dir.filePath(QStringLiteral("a.png")), pngBytes());
    const std::string two = KelvaneTest::uploadBytes(m_admin, "cmu_pic", dir.filePath(QStringLiteral("a.png")), pngBytes());
    QVERIFY(QString::fromStdString(one).startsWith(QLatin1String("cmu_pic/voice/")));
    QVERIFY(!one.empty() && one != two);
    // A text is no picture: refused as it is uploaded, so no strategy can
    // name it.
    const std::string text =
            KelvaneTest::uploadBytes(m_admin, "cmu_pic", dir.filePath(QStringLiteral("b.png")), QByteArray("not a picture"));
    QVERIFY(text.empty());
    Strategy s = strategyOf(2, 2);
    // Another user's upload is not this user's to name.
    const int operatorHandle = m_fixture->login(QStringLiteral("operator"));
    s.screen_image_url = one;
    int id = 0;
    QVERIFY(operatorHandle > 0);
    // The operator is tried first with the very strategy the administrator then adds successfully,
    // which shows that the owner of the upload was the reason and not the picture or the strategy.
    QCOMPARE(addStrategy(operatorHandle, s), int(TelvarError::NoRight));
    QCOMPARE(addStrategy(m_admin, s, &id), 0);
    QCOMPARE(strategiesOf(m_admin, 2).front().get_screen_image_url(), one);
    QCOMPARE(KelvaneTest::storedFile(*m_fixture, one), pngBytes());
    // Named by the strategy, it is taken again without a new upload.
    Strategy changed = strategiesOf(m_admin, 2).front();
    changed.stranger_show_name = "Visitor";
    QCOMPARE(setStrategy(m_admin, changed), 0);
}

// The channel column holds a label that the test turns into a real uid, since the uids are known
// only once the store is seeded. Kinds 2 and 3 are the screening windows, 1 is the live view, and
// 4 lies past the last window.
void tst_SimScreening::subscriptionsPerWindow_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("code");
    // The gate recorder screens temperatures; the main hall's analyses faces only.
    QTest::newRow("screening window") << "admin" << 2 << "gate" << 0;
    QTest::newRow("second screening window") << "admin" << 3 << "gate" << 0;
    QTest::newRow("live view window") << "admin" << 1 << "gate" << 0;
    QTest::newRow("face-only recorder") << "admin" << 2 << "hall" << int(TelvarError::InvalidParam);
    QTest::newRow("window 4") << "admin" << 4 << "gate" << int(TelvarError::InvalidParam);
    QTest::newRow("no page 46") << "auditor" << 2 << "gate" << int(TelvarError::NoRight);
    QTest::newRow("unknown channel") << "admin" << 2 << "" << int(TelvarError::NotFound);
}

void tst_SimScreening::subscriptionsPerWindow()
{
    QFETCH(QString, user);
    QFETCH(int, kind);
    QFETCH(QString, channel);
    QFETCH(int, code);
    std::string gate, hall;
    m_fixture->sim().runStore([&](SimStore &store) {
        // Finds both recorders in one pass, the gate by its id and the hall by its name, and keeps
        // the uid of the first channel found for each. If either is missing its uid stays empty
        // and the check below stops the test.
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            const bool isGate = d.get_id() == kSimDemoRecorderId, isHall = d.get_device_name() == "Main Hall Recorder";
            if (!isGate && !isHall)
                return;
            const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                    [&](const TelvarChannel &ch) { return ch.get_device_id() == d.get_id(); });
            if (c)
                (isGate ? gate : hall) = c->get_channel_uid();
        });
    });
    QVERIFY(!gate.empty() && !hall.empty());
    const int handle = user == QLatin1String("admin") ? m_admin : m_fixture->login(user);
    QVERIFY(handle > 0);
    const std::string uid = channel == QLatin1String("gate") ? gate : channel == QLatin1String("hall") ? hall
                                                                                                       : "no-such#1";
    QCOMPARE(subscribe(handle, kind, {uid}), code);
    // After an accepted subscription the same window must also accept an empty list. Refused rows
    // skip this, as they subscribed to nothing.
    if (code == 0)
        QCOMPARE(subscribe(handle, kind, {}), 0);
}

// The clerk, given the screening page and moved below the top organisation:
// the top's totals are out of scope, the own organisation's are not; an
// output needs the camera's PTZ privilege as well as the page.
void tst_SimScreening::aUserSeesLess()
{
    int below = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        // The clerk's role and user both have id 7. The page is added to the role and the
        // organisation is changed on the user, so the two limits can be told apart below.
        TelvarRole clerk = *roles.find(7);
        clerk.menu_privilege_ids.push_back(FunctionTempScreening);
        roles.update(clerk);
        // Takes some organisation directly below the top one. Organisation 1 itself is passed over
        // even if it names itself as parent, because the clerk must really end up lower.
        const TelvarGroup *child = store.table<TelvarGroup>(simcollection::kGroup).findFirst(
                [](const TelvarGroup &g) { return g.get_parent_id() == 1 && g.get_id() != 1; });
        if (!child)
            return;
        below = child->get_id();
        auto &users = store.table<TelvarUser>(simcollection::kUser);
        TelvarUser user = *users.find(7);
        user.group_id = below;
        users.update(user);
    });
    QVERIFY(below > 0);
    // Logs in after the role and the organisation were changed, so this handle cannot reflect the
    // earlier rights.
    const int handle = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(handle > 0);
    QCOMPARE(askTotals(handle, 7, 1, 3, today(), today()), int(TelvarError::NoRight));
    QCOMPARE(askTotals(handle, 7, below, 3, today(), today()), 0);
    // The organisation is the clerk's own, but the request names user 1, and that alone refuses
    // it.
    QCOMPARE(askTotals(handle, 1, below, 3, today(), today()), int(TelvarError::NoRight));
    const ThermalTestCamera east = thermalTestCamera(*m_fixture, "Yard Fence East");
    // The clerk now has the page, unlike in outputsRefused, so this refusal comes from the missing
    // camera privilege.
    QCOMPARE(setIo(handle, east, {{1, 1}}), int(TelvarError::NoRight));
}

// A data folder seeded before the gate recorder screened temperatures: at
// its next start the recorder gains AI type 5 and the thermal camera on its
// last channel, once; a recorder the user changed, or one upgraded before
// and set back by the user, stays as it is.
void tst_SimScreening::gateRecorderUpgrade_data()
{
    // The AI types form a bit mask in which type n is bit n - 1. The value 1 is type 1 alone, as
    // the old seed wrote it, while 3 is types 1 and 2 and therefore counts as changed by the user.
    QTest::addColumn<int>("aiDetect");
    QTest::addColumn<bool>("upgradedBefore");
    QTest::addColumn<bool>("upgraded");

    QTest::newRow("as the old seed left it") << 1 << false << true;
    QTest::newRow("changed by the user") << 3 << false << false;
    QTest::newRow("upgraded once, set back by the user") << 1 << true << false;
}

void tst_SimScreening::gateRecorderUpgrade()
{
    QFETCH(int, aiDetect);
    QFETCH(bool, upgradedBefore);
    QFETCH(bool, upgraded);

    const QString marker = QStringLiteral("ai_gate_recorder_screening");
    // Uses a simulator of its own, because it is stopped and started again on the same data and
    // the shared one must keep running for the other tests.
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    // Captured by reference, so lastChannel finds the channel only after the recorder's input
    // count has been stored here. The lambda below therefore sets it before its first call.
    int lastInput = 0;
    const auto lastChannel = [&](SimStore &store) {
        return store.table<TelvarChannel>(simcollection::kChannel).findFirst([&](const TelvarChannel &c) {
            return c.get_device_id() == kSimDemoRecorderId && c.get_channel_number() == lastInput;
        });
    };
    // The folder as an older seed wrote it.
    bool written = false;
    fixture.sim().runStore([&](SimStore &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const TelvarDevice *found = devices.find(kSimDemoRecorderId);
        if (!found || found->get_device_name() != "Gate Recorder")
            return;
        TelvarDevice gate = *found;
        lastInput = gate.get_input_number();
        gate.ai_detect = aiDetect;
        const TelvarChannel *c = lastChannel(store);
        // Channel type 13 is the thermal camera. If the seed no longer puts one on the last input,
        // written stays false and the test stops with a message that says so, before it tests an
        // upgrade of the wrong data.
        if (!c || c->get_channel_type_id() != 13)
            return;
        TelvarChannel plain = *c;
        plain.channel_type_id = 1;
        // True only when both records and the marker were stored; the first failure skips the
        // rest.
        written = devices.update(gate) && store.table<TelvarChannel>(simcollection::kChannel).update(plain)
                && store.setMeta(marker, upgradedBefore ? QStringLiteral("1") : QStringLiteral(""));
    });
    QVERIFY2(written, "the seeded gate recorder has AI type 5 and a thermal camera on its last channel");
    fixture.stop();

    const auto read = [&](int *ai, int *channelType, QString *marked) {
        fixture.sim().runStore([&](SimStore &store) {
            if (const TelvarDevice *gate = store.table<TelvarDevice>(simcollection::kDevice).find(kSimDemoRecorderId))
                *ai = gate->get_ai_detect();
            if (const TelvarChannel *c = lastChannel(store))
                *channelType = c->get_channel_type_id();
            *marked = store.meta(marker);
        });
    };
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    int ai = 0, channelType = 0;
    QString marked;
    read(&ai, &channelType, &marked);
    // An upgraded recorder keeps type 1 and gains type 5, so 1 | (1 << 4) gives 17. The other rows
    // must keep their value, 3 for the changed recorder and 1 for the one set back.
    QCOMPARE(ai, upgraded ? (1 | (1 << 4)) : aiDetect);
    QCOMPARE(channelType, upgraded ? 13 : 1);
    // The marker is set in all three rows, also for a recorder that was passed over because the
    // user had changed it. It records that the upgrade was considered, so a later start does not
    // take it up again.
    QCOMPARE(marked, QStringLiteral("1"));
    if (!upgraded)
        return;
    // Set back by the user after the upgrade: the next start keeps it.
    bool reverted = false;
    fixture.sim().runStore([&](SimStore &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        TelvarDevice gate = *devices.find(kSimDemoRecorderId);
        // Puts back the AI types but not the channel. The next start must leave both as found, so
        // 1 and 13 are expected below, a pair that neither the old seed nor the upgrade produces.
        gate.ai_detect = 1;
        reverted = devices.update(gate);
    });
    QVERIFY(reverted);
    fixture.stop();
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    read(&ai, &channelType, &marked);
    QCOMPARE(ai, 1);
    QCOMPARE(channelType, 13);
}

// Runs under a QCoreApplication, so no display is needed. That is enough for pngBytes, because
// QImage can paint and encode without a GUI application.
QTEST_GUILESS_MAIN(tst_SimScreening)
#include "tst_simscreening.moc"

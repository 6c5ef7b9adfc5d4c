// Live temperatures and patrols of thermal cameras against the real
// simulator: the figures answered are the simulator's for the second they
// name and move with time; refused requests; patrol plans per user and
// camera; readings only at the preset the camera stands at; a reading over
// its area's alarm stores one alarm of the camera.

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "message/linkagemessages.h"
#include "message/telvarerrorcode.h"
#include "message/simcontrolmessages.h"
#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/thermal/history.h"
#include "sim/handlers/thermal/live.h"
#include "sim/records/snaprecords.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/thermal/thermaltestcameras.h"

#include <QtCore/QDateTime>
#include <QtTest/QtTest>

#include <map>
#include <set>

namespace {

using Channel = ThermalTestCamera;

// What the simulator computes for the channel at a second, surges off.
TelvarThermalChannelFigures expected(SimFixture &f, const Channel &c, qint64 second)
{
    // Stays empty if the channel is not in the store, and a comparison with real figures then
    // fails.
    TelvarThermalChannelFigures figures;
    // The callback writes to a local by reference, so this relies on runStore returning only after
    // the callback has run. Record pointers are used only inside the callback; results are copied
    // out.
    f.sim().runStore([&](SimStore &store) {
        const TelvarChannel *ch = store.table<TelvarChannel>(simcollection::kChannel).find(c.channelId);
        if (ch)
            simthermal::liveFigures(store, *ch, simthermal::presetOf(store, *ch), second, false,
                                    &figures);
    });
    return figures;
}

// Moves the camera as a client would, by a PTZ request. A stop is read only at the preset the
// camera stands at, so tests call this before readStop.
int turnTo(int handle, const Channel &c, int preset)
{
    TelvarPTZCtrlRequestMessage req;
    req.setCmd("ctrl_ptz");
    req.channel_uid = c.uid;
    req.device_id = c.deviceId;
    req.channel_id = c.channelId;
    req.action = PtzGoToPreset;
    req.preset_id = preset;
    TelvarPTZCtrlResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

// An empty area list reads all areas of the preset; naming areas limits the answer to those. The
// return value is the code of the call, 0 on success.
int readStop(int handle, const Channel &c, int preset, std::vector<int> areas,
             TelvarThermalPatrolReadResponseMessage &resp)
{
    TelvarThermalPatrolReadRequestMessage req;
    req.channel_uid = c.uid;
    req.preset_id = preset;
    req.area_ids = std::move(areas);
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

// Counts by camera and alarm code, so alarms of other cameras or other kinds that come in
// meanwhile do not disturb a count taken before and after a reading.
int areaAlarms(SimFixture &f, const Channel &c)
{
    int n = 0;
    f.sim().runStore([&](SimStore &store) {
        n = int(store.table<TelvarAlarmMessage>(simcollection::kAlarm)
                        .select([&](const TelvarAlarmMessage &a) {
                            return a.get_uid() == c.uid && a.get_alarm_type_code() == simthermal::kAreaAlarmCode;
                        })
                        .size());
    });
    return n;
}

// Builds a stop without checking it, since badPlansRefused_data needs stops the server has to turn
// down.
TelvarThermalPatrolStop stop(int preset, int dwell, std::vector<int> areas)
{
    TelvarThermalPatrolStop s;
    s.preset_id = preset;
    s.dwell_seconds = dwell;
    s.area_ids = std::move(areas);
    return s;
}

} // namespace

// Needed for the "stops" column of badPlansRefused, which passes whole plans through QVariant.
Q_DECLARE_METATYPE(std::vector<TelvarThermalPatrolStop>)

class tst_SimThermalLive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // QTest runs the slots in the order declared here, and some depend on it. This one expects the
    // dome at its preset 1, while later tests turn it to presets 2, 3 and 4 and leave it there.
    void figuresAreTheSimulatorsOfTheSecond();
    void liveRefusals_data();
    void liveRefusals();
    void plansArePerUserAndCamera();
    void badPlansRefused_data();
    void badPlansRefused();
    void readingsOnlyWhereTheCameraStands();
    void overAlarmReadingRaisesOneAlarm();
    void oneAlarmTemperatureAnAreaAndAlarmsOnlyOverIt();
    void differenceAreaRaisesTheDifferenceAlarm();
    void screenedLibraryPersonsReadInTheBodysRange();
    void screenedReadingsVaryAndFeversAreRare();

private:
    std::unique_ptr<SimFixture> m_fixture;
    // The administrator's session, used unless a test logs in as somebody else.
    int m_admin = 0;
    Channel m_roof;
    Channel m_dome;
    // A face camera that measures no areas; liveRefusals uses it as the channel that is not
    // thermal.
    Channel m_gate;
};

// Starts one simulator for all tests and looks the cameras up once. If a step fails, QTest skips
// the tests, so they need not check the handle or the uids.
void tst_SimThermalLive::initTestCase()
{
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
    m_roof = thermalTestCamera(*m_fixture, "Office Roof Thermal");
    m_dome = thermalTestCamera(*m_fixture, "Car Park Thermal Dome");
    m_gate = thermalTestCamera(*m_fixture, "Canteen Face Camera");
    QVERIFY(!m_roof.uid.empty() && !m_dome.uid.empty() && !m_gate.uid.empty());
}

// A screening camera's live faces: a stranger may read out of the body's
// range, a library person never (that reading would stand in their health
// trend as a fever nobody diagnosed); a library person's fever raises its
// over-temperature alarm.
void tst_SimThermalLive::screenedLibraryPersonsReadInTheBodysRange()
{
    const ThermalTestCamera east = thermalTestCamera(*m_fixture, "Yard Fence East");
    QVERIFY(!east.uid.empty());
    // The highest face id stored so far. Only faces with a higher id count below, which leaves out
    // the seeded ones and those of earlier tests.
    int firstNew = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach(
                [&](const SimFaceSnap &f) { firstNew = std::max(firstNew, f.get_id()); });
    });
    // Walks the stored faces and adds to the counters it is given without clearing them, so the
    // caller has to zero them before each pass. The text in broken keeps the first violation found
    // and ignores later ones.
    const auto liveFaces = [&](int *library, int *strangersOutOfRange, QString *broken) {
        m_fixture->sim().runStore([&](SimStore &store) {
            const auto &alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
            store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &f) {
                const TelvarSearchSnapFaceInfo &info = f.get_info();
                // This return and the next leave the callback for one face only; the walk goes on
                // with the following face.
                if (f.get_id() <= firstNew || info.get_channel_uid() != east.uid)
                    return;
                const double t = info.get_temperature();
                // No archive id means a stranger. For them readings below 35.0 or above 42.0 are
                // merely counted: 34.6 counts, 35.0 does not.
                if (info.get_archive().get_id() <= 0) {
                    *strangersOutOfRange += t < 35.0 || t > 42.0 ? 1 : 0;
                    return;
                }
                ++*library;
                // Null if the face has no alarm, which is fine as long as the reading is no fever.
                const TelvarAlarmMessage *alarm = alarms.find(info.get_alarm_id());
                // A library person's lower bound is stricter than the one used to count strangers:
                // 35.2 is a violation here but would not count as out of range there.
                if (broken->isEmpty() && (t < 35.5 || t > 42.0))
                    *broken = QStringLiteral("face %1 of %2 reads %3").arg(f.get_id()).arg(
                                      QString::fromStdString(info.get_archive().get_name())).arg(t);
                // From 37.3 up the face must point to a stored alarm of type 401. A reading of
                // 37.5 without one is a violation, while 36.8 passes with or without.
                if (broken->isEmpty() && t >= 37.3 && (!alarm || alarm->get_alarm_type_code() != 401))
                    *broken = QStringLiteral("face %1 of %2: a fever of %3 without its alarm").arg(f.get_id()).arg(
                                      QString::fromStdString(info.get_archive().get_name())).arg(t);
            });
        });
    };
    TelvarSimControlRequestMessage rate;
    rate.action = "live_compare";
    // Raises the rate of compared faces at this one camera, so that enough of them arrive before
    // the wait below runs out.
    rate.value = 50;
    rate.target_op = east.uid;
    TelvarSimControlResponseMessage answer;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, rate, answer), 0);
    int library = 0, strangersOutOfRange = 0;
    QString broken;
    // The condition is evaluated again at each poll and every pass walks all new faces, so the
    // counters are zeroed first; otherwise the same faces would be added up again. Besides 40
    // library faces it waits for a stranger out of range: only then is it shown that such readings
    // occur at this camera and are kept from library persons.
    QTRY_VERIFY_WITH_TIMEOUT((library = 0, strangersOutOfRange = 0, broken.clear(),
                              liveFaces(&library, &strangersOutOfRange, &broken), library >= 40 && strangersOutOfRange > 0),
                             60000);
    // Set back before the verdict, so that a violation reported on the next lines does not leave
    // the raised rate to the tests that follow.
    rate.value = 0;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, rate, answer), 0);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

// The screening cameras at the fence and the battery store take turns with
// each other: a person's readings still differ from face to face, fevers
// among them rare and not all one figure.
void tst_SimThermalLive::screenedReadingsVaryAndFeversAreRare()
{
    const ThermalTestCamera fence = thermalTestCamera(*m_fixture, "Yard Fence East");
    const ThermalTestCamera store = thermalTestCamera(*m_fixture, "Battery Store");
    QVERIFY(!fence.uid.empty() && !store.uid.empty());
    // The test before this one has stored faces of the same fence camera; starting from the
    // highest id keeps them out of the figures here.
    int firstNew = 0;
    m_fixture->sim().runStore([&](SimStore &s) {
        s.table<SimFaceSnap>(simcollection::kFaceSnap).forEach(
                [&](const SimFaceSnap &f) { firstNew = std::max(firstNew, f.get_id()); });
    });
    // The result of one pass over the new faces. It is built anew for each poll, so nothing is
    // counted twice.
    struct Readings
    {
        int measured = 0;
        // A set, so equal readings of a person collapse into one and its size tells how many
        // different figures were seen.
        std::map<int, std::set<double>> ofPerson; // library person -> readings
        // The number of faces behind that set. Both maps are filled together, so a person found in
        // one is also in the other.
        std::map<int, int> facesOfPerson;
        std::set<double> fevers;
        int feverFaces = 0;
    };
    const auto read = [&] {
        Readings r;
        m_fixture->sim().runStore([&](SimStore &s) {
            s.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &f) {
                const TelvarSearchSnapFaceInfo &info = f.get_info();
                // Faces of other cameras and faces without a positive temperature are left out, so
                // measured counts actual readings only.
                if (f.get_id() <= firstNew || (info.get_channel_uid() != fence.uid && info.get_channel_uid() != store.uid)
                    || info.get_temperature() <= 0.0)
                    return;
                ++r.measured;
                // Rounded to a tenth of a degree, so two readings differ only if they would at one
                // decimal. 36.64 becomes 36.6, and 37.26 becomes 37.3 and so counts as a fever.
                const double t = qRound(info.get_temperature() * 10.0) / 10.0;
                if (t >= 37.3) {
                    ++r.feverFaces;
                    r.fevers.insert(t);
                }
                // Strangers count among the measured faces and the fevers, but they have no id to
                // group their readings by.
                if (info.get_archive().get_id() > 0) {
                    r.ofPerson[info.get_archive().get_id()].insert(t);
                    ++r.facesOfPerson[info.get_archive().get_id()];
                }
            });
        });
        return r;
    };
    TelvarSimControlRequestMessage rate;
    rate.action = "live_compare";
    rate.value = 200;
    // The target takes several channels, their uids joined by a comma.
    rate.target_op = fence.uid + "," + store.uid;
    TelvarSimControlResponseMessage answer;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, rate, answer), 0);
    Readings r;
    // Ends after 1200 readings with at least two different fever figures, which by itself proves
    // that the fevers are not all one value. Each poll replaces r as a whole, and the checks below
    // work on the last one.
    QTRY_VERIFY_WITH_TIMEOUT((r = read(), r.measured >= 1200 && r.fevers.size() >= 2), 90000);
    rate.value = 0;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, rate, answer), 0);
    // At most one face in twenty may be a fever, so 60 among 1200. Multiplying keeps the
    // comparison in whole numbers, with no rounding.
    QVERIFY2(r.feverFaces * 20 <= r.measured,
             qPrintable(QStringLiteral("%1 fevers among %2 faces").arg(r.feverFaces).arg(r.measured)));
    int seenOften = 0;
    for (const auto &[person, readings] : r.ofPerson) {
        // With only a few faces, equal readings may be chance, so a person is judged from five
        // faces on.
        if (r.facesOfPerson[person] < 5)
            continue;
        ++seenOften;
        // Five faces or more have to show at least three different tenths; a figure that is fixed
        // for a person, or that swings between two values, fails.
        QVERIFY2(readings.size() >= 3, qPrintable(QStringLiteral("person %1: %2 faces, %3 readings")
                                                          .arg(person).arg(r.facesOfPerson[person]).arg(readings.size())));
    }
    // Without this the loop would also pass if nobody had been seen five times.
    QVERIFY(seenOften > 0);
}

// Destroys the fixture at a set point once the last test is done.
void tst_SimThermalLive::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_SimThermalLive::figuresAreTheSimulatorsOfTheSecond()
{
    TelvarGetThermalLiveTemperatureRequestMessage req;
    req.channel_uids = {m_roof.uid, m_dome.uid};
    TelvarGetThermalLiveTemperatureResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    QCOMPARE(int(resp.get_channels().size()), 2);
    // The answer keeps the order of the channels asked for, and the area counts below rely on
    // that.
    QCOMPARE(resp.get_channels()[0].get_channel_uid(), m_roof.uid);
    // The roof camera measures its four areas, the dome the three of its preset 1.
    QCOMPARE(int(resp.get_channels()[0].get_areas().size()), 4);
    QCOMPARE(int(resp.get_channels()[1].get_areas().size()), 3);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const TelvarThermalChannelFigures &got : resp.get_channels()) {
        // The answer carries its own second. It may differ a little from the clock read here,
        // since the request took time.
        QVERIFY(qAbs(got.get_time() - now) <= 5);
        const Channel &c = got.get_channel_uid() == m_roof.uid ? m_roof : m_dome;
        // Computed for the second the answer names and not for now, so a tick between the request
        // and this line cannot make the figures differ.
        const TelvarThermalChannelFigures want = expected(*m_fixture, c, got.get_time());
        // Exact equality is possible because the figures follow from the store, the preset and the
        // second alone while surges are off.
        QVERIFY2(got.get_areas() == want.get_areas(), got.get_channel_uid().c_str());
        for (const TelvarThermalAreaFigure &a : got.get_areas()) {
            QVERIFY(a.get_min_temperature() < a.get_average_temperature());
            QVERIFY(a.get_average_temperature() < a.get_max_temperature());
            // Surges are the demo's: no area is over in a test.
            QCOMPARE(a.get_over(), 0);
        }
    }
    // The figures move with the clock.
    const qint64 t = resp.get_channels()[0].get_time();
    // The same camera 37 seconds later must give other figures; a constant would have passed every
    // check above.
    QVERIFY(expected(*m_fixture, m_roof, t).get_areas() != expected(*m_fixture, m_roof, t + 37).get_areas());
}

void tst_SimThermalLive::liveRefusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("channels"); // 0 roof, 1 ten channels, 2 unknown, 3 a face camera, 4 none
    QTest::addColumn<int>("code");
    // One over the limit. The ten entries are the same valid uid repeated, so nothing but their
    // number is wrong.
    QTest::newRow("more than nine channels") << "admin" << 1 << int(TelvarError::InvalidParam);
    QTest::newRow("no channel") << "admin" << 4 << int(TelvarError::InvalidParam);
    QTest::newRow("unknown channel") << "admin" << 2 << int(TelvarError::NotFound);
    QTest::newRow("not a thermal camera") << "admin" << 3 << int(TelvarError::Unsupported);
    // Asks for the roof camera, which the administrator can read, so the refusal comes from the
    // user's rights.
    QTest::newRow("without the page") << "auditor" << 0 << int(TelvarError::NoRight);
}

void tst_SimThermalLive::liveRefusals()
{
    QFETCH(QString, user);
    QFETCH(int, channels);
    QFETCH(int, code);
    // Other users log in with the fixture's default password, and a failed login ends the row here
    // instead of passing for a refusal.
    const int handle = user == QLatin1String("admin") ? m_admin : m_fixture->login(user);
    QVERIFY(handle > 0);
    TelvarGetThermalLiveTemperatureRequestMessage req;
    // The value 4 matches no branch and leaves the list empty, which is the "no channel" row.
    if (channels == 0)
        req.channel_uids = {m_roof.uid};
    else if (channels == 1)
        req.channel_uids = std::vector<std::string>(10, m_roof.uid);
    else if (channels == 2)
        req.channel_uids = {"nothere#1"};
    else if (channels == 3)
        req.channel_uids = {m_gate.uid};
    TelvarGetThermalLiveTemperatureResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), code);
}

void tst_SimThermalLive::plansArePerUserAndCamera()
{
    TelvarSetThermalPatrolPlanRequestMessage set;
    set.plan.channel_uid = m_dome.uid;
    set.plan.user_id = 4711; // the server writes the session's user
    // The presets are out of numerical order on purpose of the later comparison: the plan must
    // come back in the order sent, not sorted. An empty area list is accepted in a stop.
    set.plan.stops = {stop(1, 5, {0, 1}), stop(3, 12, {}), stop(2, 7, {2})};
    TelvarSetThermalPatrolPlanResponseMessage setResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, set, setResp), 0);
    QVERIFY(setResp.get_id() > 0);
    // Saving again replaces the plan.
    set.plan.stops.pop_back();
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, set, setResp), 0);

    TelvarGetThermalPatrolPlanRequestMessage get;
    get.channel_uid = m_dome.uid;
    TelvarGetThermalPatrolPlanResponseMessage got;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, get, got), 0);
    // Two stops remain after the second save. If saving appended or left the first plan in place,
    // three or more would come back.
    QCOMPARE(got.get_plan().get_stops(), set.plan.stops);
    // The request named user 4711; the stored plan carries the session's user instead, so nobody
    // can save a plan under another user's id.
    QCOMPARE(got.get_plan().get_user_id(), 1);
    QCOMPARE(got.get_plan().get_id(), setResp.get_id());

    // Another user sees a plan of their own: none yet.
    const int other = m_fixture->login(QStringLiteral("operator"));
    QVERIFY(other > 0);
    TelvarGetThermalPatrolPlanResponseMessage others;
    QCOMPARE(DAX_SendReqAndRecvResp(other, get, others), 0);
    // Having no plan is not an error: the call succeeds and the plan has no stops.
    QVERIFY(others.get_plan().get_stops().empty());

    // A camera that does not turn has no patrol.
    get.channel_uid = m_roof.uid;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, get, got), int(TelvarError::Unsupported));
}

void tst_SimThermalLive::badPlansRefused_data()
{
    QTest::addColumn<std::vector<TelvarThermalPatrolStop>>("stops");
    // Each row spoils one thing in an otherwise plain stop, so that every rule is tried by itself.
    QTest::newRow("no dwell") << std::vector<TelvarThermalPatrolStop>{stop(1, 0, {})};
    // One second more than the 3600 of an hour.
    QTest::newRow("dwell over an hour") << std::vector<TelvarThermalPatrolStop>{stop(1, 3601, {})};
    QTest::newRow("no preset") << std::vector<TelvarThermalPatrolStop>{stop(0, 5, {})};
    QTest::newRow("an area twice") << std::vector<TelvarThermalPatrolStop>{stop(1, 5, {1, 1})};
    QTest::newRow("a negative area") << std::vector<TelvarThermalPatrolStop>{stop(1, 5, {-1})};
    // Round brackets make 33 copies of one plain stop, so only the number of stops can be the
    // reason for the refusal.
    QTest::newRow("33 stops") << std::vector<TelvarThermalPatrolStop>(33, stop(1, 5, {}));
}

void tst_SimThermalLive::badPlansRefused()
{
    QFETCH(std::vector<TelvarThermalPatrolStop>, stops);
    TelvarSetThermalPatrolPlanRequestMessage set;
    // The dome takes patrol plans, as the test before this one shows, so the camera is not the
    // reason for InvalidParam.
    set.plan.channel_uid = m_dome.uid;
    set.plan.stops = stops;
    TelvarSetThermalPatrolPlanResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, set, resp), int(TelvarError::InvalidParam));
}

void tst_SimThermalLive::readingsOnlyWhereTheCameraStands()
{
    // The camera has to stand at preset 2 first: the next line is refused only because it names
    // preset 1 while the camera is elsewhere.
    QCOMPARE(turnTo(m_admin, m_dome, 2), 0);
    TelvarThermalPatrolReadResponseMessage resp;
    QCOMPARE(readStop(m_admin, m_dome, 1, {}, resp), int(TelvarError::InvalidParam));
    // The right preset, but an area it does not have.
    QCOMPARE(readStop(m_admin, m_dome, 2, {7}, resp), int(TelvarError::InvalidParam));
    QCOMPARE(readStop(m_admin, m_roof, 1, {}, resp), int(TelvarError::Unsupported));
    // Taken after the refused reads and right before the good one, so the later comparison covers
    // just that reading.
    const int before = areaAlarms(*m_fixture, m_dome);
    QCOMPARE(readStop(m_admin, m_dome, 2, {0, 2}, resp), 0);
    QCOMPARE(int(resp.get_readings().size()), 2);
    for (const TelvarThermalPatrolReading &r : resp.get_readings()) {
        QCOMPARE(r.get_preset_id(), 2);
        QCOMPARE(r.get_user_id(), 1);
        QCOMPARE(r.get_over(), 0);
        // A reading that is not over its alarm refers to no alarm, and the field stays at the
        // unset value.
        QCOMPARE(r.get_alarm_id(), telvar::kUnsetInt);
    }
    QCOMPARE(areaAlarms(*m_fixture, m_dome), before);
    QCOMPARE(resp.get_readings()[0].get_area_id(), 0);
    QCOMPARE(resp.get_readings()[1].get_area_id(), 2);

    // The stored list, newest first, the readings of one second in the order taken.
    TelvarGetThermalPatrolReadingsRequestMessage list;
    list.channel_uid = m_dome.uid;
    // Smaller than the two readings just stored, which shows that the total counts all of them
    // while the list holds only the page.
    list.page_size = 1;
    TelvarGetThermalPatrolReadingsResponseMessage listed;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, list, listed), 0);
    QVERIFY(listed.get_total_count() >= 2);
    QCOMPARE(int(listed.get_readings().size()), 1);
    // Both readings belong to one second, so newest first cannot tell them apart. The one taken
    // first comes first: area 0 before area 2.
    QCOMPARE(listed.get_readings()[0].get_area_id(), 0);
    QCOMPARE(listed.get_readings()[0].get_time(), resp.get_readings()[0].get_time());
}

void tst_SimThermalLive::overAlarmReadingRaisesOneAlarm()
{
    // Preset 3 gets an area set of its own, one area whose alarm any day reaches.
    QCOMPARE(writeHotArea(m_admin, m_dome, 3, 1, "Level 1 charger"), 0);

    QCOMPARE(turnTo(m_admin, m_dome, 3), 0);
    // Counted once the area is written and the camera has turned, so the difference is due to the
    // reading alone.
    const int before = areaAlarms(*m_fixture, m_dome);
    TelvarThermalPatrolReadResponseMessage resp;
    // No areas are named, so the preset's single area is read and gives one reading.
    QCOMPARE(readStop(m_admin, m_dome, 3, {}, resp), 0);
    QCOMPARE(int(resp.get_readings().size()), 1);
    const TelvarThermalPatrolReading &r = resp.get_readings().front();
    QCOMPARE(r.get_over(), 1);
    QVERIFY(r.get_alarm_id() > 0);
    // Exactly one more: a reading over its alarm neither goes unnoticed nor stores a second alarm.
    QCOMPARE(areaAlarms(*m_fixture, m_dome), before + 1);
    // The record is copied out, as the pointer is used only inside the callback. If the alarm is
    // not found, this stays a default record and the checks below fail.
    TelvarAlarmMessage alarm;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const TelvarAlarmMessage *a =
                    store.table<TelvarAlarmMessage>(simcollection::kAlarm).find(r.get_alarm_id()))
            alarm = *a;
    });
    // Together with the name and the preset this ties the alarm to the area written above and not
    // just to the camera.
    QCOMPARE(alarm.get_area_id(), 1);
    QCOMPARE(alarm.get_area_name(), std::string("Level 1 charger"));
    QCOMPARE(alarm.get_presetid(), 3);
    // The alarm takes over the figure of the reading that raised it, so both can be compared for
    // exact equality.
    QCOMPARE(alarm.get_max_temperature(), r.get_max_temperature());
    QCOMPARE(alarm.get_temperature_threshold(), kHotAreaAlarm);
}

// The history, the live figures and the alarms of an area name the same
// alarm temperature, and the demo's areas are over only with their highest
// above it, at any hour of the day their surges come.
void tst_SimThermalLive::oneAlarmTemperatureAnAreaAndAlarmsOnlyOverIt()
{
    const qint64 dayStart = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
    // Counts the area readings found over their alarm, so the test can tell a day without surges
    // from one where they obey the rule.
    int overs = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        // The roof's areas, and the dome's of its preset 1, as the demo seeds them.
        for (const auto &[c, preset] : {std::pair<const Channel *, int>{&m_roof, 0}, {&m_dome, 1}}) {
            const TelvarChannel *ch = store.table<TelvarChannel>(simcollection::kChannel).find(c->channelId);
            QVERIFY(ch);
            TelvarThermalChannelFigures figures;
            // Surges off: this pass is only for the areas and their alarm temperatures.
            QVERIFY(simthermal::liveFigures(store, *ch, preset, dayStart, false, &figures));
            for (const TelvarThermalAreaFigure &f : figures.get_areas()) {
                // Finds the history's entry for the same channel and area. It is null if the
                // history has none, which the next check reports by the area's name.
                const SimThermalHistorySource *source =
                        store.table<SimThermalHistorySource>(simcollection::kThermalHistorySource)
                                .findFirst([&](const SimThermalHistorySource &s) {
                                    return s.get_channel_id() == c->channelId && s.get_area_id() == f.get_area_id();
                                });
                QVERIFY2(source, f.get_area_name().c_str());
                // The history's value is narrowed to float first, because qFuzzyCompare takes two
                // values of one type and the area holds a float.
                QVERIFY2(qFuzzyCompare(float(source->get_alarm_temperature()), f.get_alarm_temperature()),
                         qPrintable(QStringLiteral("%1: history %2, area %3")
                                            .arg(QString::fromStdString(f.get_area_name()))
                                            .arg(source->get_alarm_temperature())
                                            .arg(f.get_alarm_temperature())));
            }
            // A day, every half minute, the surges on.
            for (qint64 t = dayStart; t < dayStart + 86400; t += 30) {
                // Half a minute apart over 86400 seconds makes 2880 moments for each camera. A
                // failed check inside this callback leaves only the callback; QTest still records
                // the failure.
                QVERIFY(simthermal::liveFigures(store, *ch, preset, t, true, &figures));
                for (const TelvarThermalAreaFigure &f : figures.get_areas()) {
                    if (!f.get_over())
                        continue;
                    ++overs;
                    // The flag must agree with the figures shown: an area marked over whose
                    // highest is 59 with an alarm at 60 would fail.
                    QVERIFY2(f.get_max_temperature() >= f.get_alarm_temperature(),
                             qPrintable(QStringLiteral("%1 at %2: %3 over %4")
                                                .arg(QString::fromStdString(f.get_area_name()))
                                                .arg(QDateTime::fromSecsSinceEpoch(t).toString(Qt::ISODate))
                                                .arg(f.get_max_temperature())
                                                .arg(f.get_alarm_temperature())));
                }
            }
        }
    });
    // The demo's surges do come.
    QVERIFY(overs > 0);
}

// A difference area over its alarm raises the temperature difference alarm,
// not "over threshold", whose highest it need not reach.
void tst_SimThermalLive::differenceAreaRaisesTheDifferenceAlarm()
{
    // Preset 4 is used here, so the area that an earlier test wrote for preset 3 stays out of the
    // reading.
    QCOMPARE(writeHotArea(m_admin, m_dome, 4, 1, "Cable joint", 0), 0);
    QCOMPARE(turnTo(m_admin, m_dome, 4), 0);
    TelvarThermalPatrolReadResponseMessage resp;
    QCOMPARE(readStop(m_admin, m_dome, 4, {}, resp), 0);
    QCOMPARE(int(resp.get_readings().size()), 1);
    const TelvarThermalPatrolReading &r = resp.get_readings().front();
    QCOMPARE(r.get_over(), 1);
    QVERIFY(r.get_alarm_id() > 0);
    // Remains 0 if the alarm is not in the store, and the comparison at the end then fails.
    int code = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const TelvarAlarmMessage *a =
                    store.table<TelvarAlarmMessage>(simcollection::kAlarm).find(r.get_alarm_id()))
            code = a->get_alarm_type_code();
    });
    QCOMPARE(code, simthermal::kAreaDifferenceAlarmCode);
}

// Runs the slots under a QCoreApplication, without a display; its event loop is there for the
// waiting tests. The moc include below belongs to the Q_OBJECT class in this source file.
QTEST_GUILESS_MAIN(tst_SimThermalLive)
#include "tst_simthermallive.moc"

// The thermal camera configuration and PTZ control against the real
// simulator: base parameters read and written (unset numbers keep the
// stored value, refused values store nothing), the ability in the record's
// unit, the area checks, the page and channel rights, and PTZ commands that
// move the camera's picture and go to its presets.

#include "dm/devicerecords.h"
#include "dm/linkagerecords.h"
#include "dm/pageids.h"
#include "dm/telvarenums.h"
#include "dm/userrecords.h"
#include "message/linkagemessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/linkage.h"
#include "sim/media/simmedia.h"
#include "sim/media/simptzview.h"
#include "sim/store/simtable.h"
#include "tests/thermal/thermaltesthelpers.h"
#include "tests/support/simfixture.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtTest/QtTest>

#include <functional>

// Runs one simulator with the demo data for the whole run and drives it over the request interface
// as a client would, then checks the outcome by a second read or directly in the simulator's
// tables. The free helpers build and send the requests; the test slots hold the expected values.
// Two cameras are looked up once at the start, and the records, the administrator's login and the
// PTZ state are shared by the tests, so what one test stores is what the next one finds. Tests of
// refusals therefore compare against a state read just before the refused request, not against
// fixed values.
Q_DECLARE_METATYPE(TelvarThermalTemperatureParam)

using thermaltest::area;

namespace {

// Created by addWatcher at the start of the run. ptzRefusals logs in with this password for any
// user other than admin, so a new row with another user needs that same password.
constexpr char kNoPtzUser[] = "watcher";
constexpr char kNoPtzPassword[] = "Watch-2026-Kv";

// What a request needs to address a camera, copied out of the simulator's tables. Ids of 0 and an
// empty uid mean that the lookup found nothing.
struct Camera
{
    std::string cmu;
    std::string uid;
    int deviceId = 0;
    int channelId = 0;
};

// Takes the first device of that name and the first channel that belongs to it. An unknown name
// gives a blank Camera; a device without a channel gives the device's ids but an empty uid. That
// is why initTestCase checks the uid: it covers both failures.
Camera cameraNamed(SimFixture &f, const char *name)
{
    Camera c;
    f.sim().runTables([&](SimTables &store) {
        const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const TelvarDevice *d = devices.findFirst([&](const TelvarDevice &x) { return x.get_device_name() == name; });
        if (!d)
            return;
        const TelvarChannel *ch = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                [&](const TelvarChannel &x) { return x.get_device_id() == d->get_id(); });
        c.cmu = std::to_string(d->get_cmu_id());
        c.deviceId = d->get_id();
        if (ch) {
            c.uid = ch->get_channel_uid();
            c.channelId = ch->get_id();
        }
    });
    return c;
}

// Fills the address and command shared by the thermal requests, so Request must have these four
// setters. The PTZ request is filled in ptz() instead, because its address goes into plain members
// and includes the channel id.
template<class Request>
Request targeted(const Camera &c, const char *cmd)
{
    Request r;
    r.setCMUID(c.cmu);
    r.setChannelUID(c.uid);
    r.setDeviceId(c.deviceId);
    r.setCmd(cmd);
    return r;
}

// The returned record alone does not tell a failed read from an answer, so a caller that depends
// on success passes code and compares it with 0.
TelvarThermalBaseParam readBase(int handle, const Camera &c, int *code = nullptr)
{
    auto req = targeted<TelvarGetThermalBaseParamRequestMessage>(c, "get_thermal_base_param");
    TelvarGetThermalBaseParamResponseMessage resp;
    const int result = DAX_SendReqAndRecvResp(handle, req, resp);
    if (code)
        *code = result;
    return resp.get_param();
}

// Returns the result code, 0 when the record was stored. The record is sent as it stands: members
// the caller left unset travel as unset.
int writeBase(int handle, const Camera &c, const TelvarThermalBaseParam &param)
{
    auto req = targeted<TelvarSetThermalBaseParamRequestMessage>(c, "set_thermal_base_param");
    req.setThermalBaseParam(param);
    TelvarSetThermalBaseParamResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

// A failed read gives an empty list, so a caller that goes on to use front() must first check that
// the list is not empty.
std::vector<TelvarThermalTemperatureParam> readAreas(int handle, const Camera &c)
{
    auto req = targeted<TelvarGetThermalAreaInfoRequestMessage>(c, "get_thermal_area_info");
    req.setQueryType(1);
    TelvarGetThermalAreaInfoResponseMessage resp;
    if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
        return {};
    return resp.get_thermal_temperature_params();
}

// Sends a single temperature set and returns the result code. The tests read the areas back with
// readAreas to see what was really stored.
int writeAreas(int handle, const Camera &c, const TelvarThermalTemperatureParam &set)
{
    auto req = targeted<TelvarSetThermalAreaInfoRequestMessage>(c, "set_thermal_area_info");
    req.setThermalTemperatureParamList({set});
    req.setOperateType(2);
    TelvarSetThermalAreaInfoResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

// Builds a set in mode 0, which needs no preset; preset -1 stands for none. Changing only the mode
// to 1 turns it into the refused case of a preset mode without a preset.
TelvarThermalTemperatureParam generalSet(std::vector<TelvarThermalArea> areas)
{
    TelvarThermalTemperatureParam set;
    set.mode = 0;
    set.preset = -1;
    set.areas = std::move(areas);
    return set;
}

// The defaults suit a plain movement: a speed of 32 and no preset. The unset preset is sent as
// kUnsetInt rather than 0, so that it cannot be taken for a preset number.
int ptz(int handle, const Camera &c, int action, int speed = 32, int preset = telvar::kUnsetInt)
{
    TelvarPTZCtrlRequestMessage req;
    req.setCmd("ctrl_ptz");
    req.channel_uid = c.uid;
    req.device_id = c.deviceId;
    req.channel_id = c.channelId;
    req.action = action;
    req.speed = speed;
    req.preset_id = preset;
    TelvarPTZCtrlResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

// Copies the stored state out of the tables. A channel without a stored state gives a default
// SimPtzState, so callers can compare the two reads of a camera that has not been moved.
SimPtzState stateOf(SimFixture &f, int channelId)
{
    SimPtzState s;
    f.sim().runTables([&](SimTables &store) {
        if (const SimPtzState *stored = store.table<SimPtzState>(simcollection::kPtzState).find(channelId))
            s = *stored;
    });
    return s;
}

// A user of the operator's role on the live view page, with
// live view of the channel but not its PTZ control.
int addWatcher(SimFixture &f, int channelId)
{
    // Adding a user takes an administrator, so this logs in by itself and does not depend on the
    // login kept by the test class.
    const int admin = f.login(QStringLiteral("admin"));
    TelvarUser u;
    u.user_name = kNoPtzUser;
    u.user_pwd = kNoPtzPassword;
    u.role_id = 2;
    u.group_id = 1;
    TelvarAddUserRequestMessage req;
    req.setUser(u);
    std::vector<TelvarUserMenuPrivilege> menus;
    for (int page : {int(FunctionLiveView)}) {
        TelvarUserMenuPrivilege m;
        m.menu_privilege_id = page;
        // The order counts from 1: the list is still empty when the first page is numbered.
        m.menu_privilege_order = int(menus.size()) + 1;
        m.menu_privilege_type = 1;
        menus.push_back(m);
    }
    req.set_user_menus(menus);
    // One privilege, 1, for one channel. The missing PTZ privilege is what the first row of
    // ptzRefusals_data relies on, so adding to this list would break that row.
    req.set_channel_privileges({{channelId, {1}}});
    TelvarAddUserResponseMessage resp;
    return DAX_SendReqAndRecvResp(admin, req, resp);
}

} // namespace

// Qt Test runs the slots in the order they are declared, initTestCase first and cleanupTestCase
// last. A slot ending in _data is not a test itself; it supplies the rows for the slot of the same
// name.
class tst_SimThermal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void baseParamKeepsUnsetFields();
    void baseParamRefusesOutOfRange_data();
    void baseParamRefusesOutOfRange();
    void abilityFollowsTheUnit();
    void areaChecks_data();
    void areaChecks();
    void areaWriteNeedsThePage();
    void ptzMovesThePicture();
    void ptzPresetReturnsTheSameView();
    void ptzRefusals_data();
    void ptzRefusals();

private:
    // One simulator for all tests and rows, unlike a fixture rebuilt in init(). A test that
    // changes a record other tests depend on has to put it back.
    std::unique_ptr<SimFixture> m_fixture;
    // The administrator's login handle. Values above 0 are valid; a failed login is caught in
    // initTestCase.
    int m_admin = 0;
    Camera m_roof;
    Camera m_dome;
};

// The order matters: the cameras can be looked up only once the simulator runs, and addWatcher
// needs the dome's channel id for the privilege it grants.
void tst_SimThermal::initTestCase()
{
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
    m_roof = cameraNamed(*m_fixture, "Office Roof Thermal");
    m_dome = cameraNamed(*m_fixture, "Car Park Thermal Dome");
    QVERIFY(!m_roof.uid.empty());
    QVERIFY(!m_dome.uid.empty());
    QCOMPARE(addWatcher(*m_fixture, m_dome.channelId), 0);
}

void tst_SimThermal::cleanupTestCase()
{
    m_fixture.reset();
}

// Writes a partly filled record and compares three groups afterwards: the fields that were set,
// the measured temperature that the server must ignore, and the fields left unset.
void tst_SimThermal::baseParamKeepsUnsetFields()
{
    int code = 0;
    const TelvarThermalBaseParam stored = readBase(m_admin, m_roof, &code);
    QCOMPARE(code, 0);
    // The temperatures written below are meant in unit 0, so the test first makes sure that the
    // record is in that unit.
    QCOMPARE(stored.get_temperature_unit(), 0);
    // What the form sends: the shown fields, the others unset.
    TelvarThermalBaseParam written;
    written.enable = true;
    written.temperature_unit = 0;
    written.ambient_temperature = 21.5f;
    written.region_alarm_interval = 60.0f;
    written.temperature_range = 2;
    written.internal_temperature = 99.0f; // measured by the camera, never taken
    QCOMPARE(writeBase(m_admin, m_roof, written), 0);
    const TelvarThermalBaseParam now = readBase(m_admin, m_roof);
    QCOMPARE(now.get_ambient_temperature(), 21.5f);
    QCOMPARE(now.get_region_alarm_interval(), 60.0f);
    QCOMPARE(now.get_temperature_range(), 2);
    // Compared with the value read before the write, so the 99 sent above must have had no effect.
    QCOMPARE(now.get_internal_temperature(), stored.get_internal_temperature());
    // Unset numbers kept the stored values.
    QCOMPARE(now.get_emissivity(), stored.get_emissivity());
    QCOMPARE(now.get_alarm_output(), stored.get_alarm_output());
    QCOMPARE(now.get_display_mode(), stored.get_display_mode());
    // The colour is a record within the record; its red part shows that an unset nested value is
    // kept as well.
    QCOMPARE(now.get_greater_color().get_red(), stored.get_greater_color().get_red());
    QCOMPARE(now.get_manual_range_max(), stored.get_manual_range_max());
}

// Each row names one field by its key in the record's CBOR map and gives the value that makes an
// otherwise stored record unacceptable.
void tst_SimThermal::baseParamRefusesOutOfRange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::newRow("ambient above 10000") << "ambient_temperature" << 10001.0;
    QTest::newRow("unit 2") << "temperature_unit" << 2.0;
    QTest::newRow("interval 0") << "region_alarm_interval" << 0.0;
    // 30.5 is refused although 60 is accepted, so the interval has to be a whole number.
    QTest::newRow("interval of a fraction") << "region_alarm_interval" << 30.5;
    QTest::newRow("range key not offered") << "temperature_range" << 9.0;
    QTest::newRow("display mode 5") << "display_mode" << 5.0;
    // Only the minimum is changed. The refusal comes from comparing 90 with the maximum already in
    // the record, so this row depends on the stored manual_range_max.
    QTest::newRow("manual band upside down") << "manual_range_min" << 90.0;
}

// Reads the stored record, replaces a single field and sends the whole record back, so that the
// changed field is the reason for the refusal.
void tst_SimThermal::baseParamRefusesOutOfRange()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    const TelvarThermalBaseParam before = readBase(m_admin, m_roof);
    // Going through the CBOR map lets a row address a field by name. insert() replaces the value
    // under an existing key, and the number is a double even for whole-number fields.
    QCborMap fields = QCborValue::fromCbor(before.toCbor()).toMap();
    fields.insert(field, value);
    TelvarThermalBaseParam written;
    // The changed map must still decode. Without this check a value lost in decoding would look
    // like one that the server had accepted or refused.
    QVERIFY(written.fromCbor(fields.toCborValue().toCbor()));
    QCOMPARE(writeBase(m_admin, m_roof, written), int(TelvarError::InvalidParam));
    // Compares the complete record, so a write that stored some fields before it was refused would
    // be noticed.
    QVERIFY(readBase(m_admin, m_roof) == before);
}

// The ability has no unit of its own in the request: the test changes the unit in the base
// parameters and expects the measuring ranges to come back converted.
void tst_SimThermal::abilityFollowsTheUnit()
{
    auto abilityOf = [&] {
        auto req = targeted<TelvarGetThermalAbilityRequestMessage>(m_dome, "get_thermal_ability");
        TelvarGetThermalAbilityResponseMessage resp;
        const int code = DAX_SendReqAndRecvResp(m_admin, req, resp);
        // A failed request gives an empty ability. The check for empty ranges below catches that
        // before front() is used.
        return code == 0 ? resp.get_ability() : TelvarThermalAbility();
    };
    const TelvarThermalAbility celsius = abilityOf();
    QVERIFY(!celsius.get_measure_ranges().empty());
    QCOMPARE(celsius.get_measure_ranges().front().get_min(), -20.0f);
    QCOMPARE(celsius.get_measure_ranges().front().get_max(), 150.0f);
    TelvarThermalBaseParam fahrenheit = readBase(m_admin, m_dome);
    fahrenheit.temperature_unit = 1;
    // 77 is 25 degrees Celsius in Fahrenheit: 25 * 9 / 5 + 32. The ambient temperature has to be
    // given in the unit that is sent with it.
    fahrenheit.ambient_temperature = 77.0f;
    QCOMPARE(writeBase(m_admin, m_dome, fahrenheit), 0);
    const TelvarThermalAbility converted = abilityOf();
    // -20 * 9 / 5 + 32 = -4 and 150 * 9 / 5 + 32 = 302: the same range as before in the other
    // unit.
    QCOMPARE(converted.get_measure_ranges().front().get_min(), -4.0f);
    QCOMPARE(converted.get_measure_ranges().front().get_max(), 302.0f);
    // Puts the dome back to unit 0 and 25 degrees, because the later tests work on the same
    // simulator.
    fahrenheit.temperature_unit = 0;
    fahrenheit.ambient_temperature = 25.0f;
    QCOMPARE(writeBase(m_admin, m_dome, fahrenheit), 0);
}

void tst_SimThermal::areaChecks_data()
{
    QTest::addColumn<TelvarThermalTemperatureParam>("set");
    QTest::addColumn<int>("code");
    // An area over the full 1920 by 1080 picture that goes into every row. The rows differ in what
    // is added to it or in the set around it.
    const TelvarThermalArea whole = area(0, 3, 1, {{0, 0}, {1920, 0}, {1920, 1080}, {0, 1080}});
    const int bad = TelvarError::InvalidParam;
    QTest::newRow("valid") << generalSet({whole, area(1, 4, 1, {{10, 10}, {300, 10}, {300, 200}}), area(2, 1, 1, {{5, 5}})})
                           << 0;
    QTest::newRow("warning equals alarm") << generalSet({whole, area(1, 1, 1, {{5, 5}}, 50.0f, 50.0f)}) << bad;
    // The same equal temperatures of 50 as in the row above are accepted here; only the last
    // argument, 2, makes the difference.
    QTest::newRow("section alarm takes any warning")
            << generalSet({whole, area(1, 1, 1, {{5, 5}}, 50.0f, 50.0f, 0.95f, 2)}) << 0;
    QTest::newRow("emissivity 0.09") << generalSet({whole, area(1, 1, 1, {{5, 5}}, 40, 50, 0.09f)}) << bad;
    // Switching an area off does not spare it the emissivity check, whereas the disabled line
    // below is spared the check of its number of points.
    QTest::newRow("emissivity 1.00, disabled") << generalSet({whole, area(1, 1, 0, {}, 40, 50, 1.0f, 1)}) << bad;
    QTest::newRow("line of three points") << generalSet({whole, area(1, 2, 1, {{1, 1}, {2, 2}, {3, 3}})}) << bad;
    QTest::newRow("disabled line of three points")
            << generalSet({whole, area(1, 2, 0, {{1, 1}, {2, 2}, {3, 3}}, 40, 50, 0.95f, 1)}) << 0;
    QTest::newRow("polygon of two points") << generalSet({whole, area(1, 4, 1, {{1, 1}, {2, 2}})}) << bad;
    // The points run from (0, 0) to (120, 60), well inside the picture, so the row is about their
    // number and not their position.
    std::vector<std::pair<int, int>> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen.push_back({i * 10, i * 5});
    QTest::newRow("thirteen points") << generalSet({whole, area(1, 4, 1, thirteen)}) << bad;
    // One past the picture's width of 1920, while the whole-picture area shows that 1920 itself is
    // accepted.
    QTest::newRow("outside the picture") << generalSet({whole, area(1, 1, 1, {{1921, 10}})}) << bad;
    QTest::newRow("same id twice") << generalSet({whole, area(0, 1, 1, {{5, 5}})}) << bad;
    TelvarThermalTemperatureParam noPreset = generalSet({whole});
    noPreset.mode = 1;
    QTest::newRow("preset mode without preset") << noPreset << bad;
    // The whole area plus twelve points make thirteen. Their ids run from 0 to 12 without a
    // repeat, so the set is not refused for a duplicate id.
    std::vector<TelvarThermalArea> many{whole};
    for (int i = 1; i <= 12; ++i)
        many.push_back(area(i, 1, 1, {{i, i}}));
    QTest::newRow("thirteen areas") << generalSet(many) << bad;
}

// Accepted rows leave their areas stored for the following rows, so the state to compare with is
// read anew each time.
void tst_SimThermal::areaChecks()
{
    QFETCH(TelvarThermalTemperatureParam, set);
    QFETCH(int, code);
    const auto before = readAreas(m_admin, m_roof);
    QVERIFY(!before.empty());
    QCOMPARE(writeAreas(m_admin, m_roof, set), code);
    const auto after = readAreas(m_admin, m_roof);
    if (code != 0) {
        QVERIFY(after == before);
        return;
    }
    QCOMPARE(after.front().get_areas().size(), set.get_areas().size());
    // Reads the second area, so an accepted row must hold at least two. The three accepted rows
    // have three, two and two.
    QCOMPARE(after.front().get_areas()[1].get_points().size(), set.get_areas()[1].get_points().size());
}

void tst_SimThermal::areaWriteNeedsThePage()
{
    // The guard's role opens neither the configuration page nor sees the office.
    const int guard = m_fixture->login(QStringLiteral("guard"));
    QVERIFY(guard > 0);
    const auto before = readAreas(m_admin, m_dome);
    // Written with the guard's login but read with the administrator's, so the comparison does not
    // depend on what the guard may see.
    const int code = writeAreas(guard, m_dome, generalSet({area(0, 3, 1, {})}));
    QCOMPARE(code, int(TelvarError::NoRight));
    QVERIFY(readAreas(m_admin, m_dome) == before);
}

void tst_SimThermal::ptzMovesThePicture()
{
    // Going north first puts the pan at 0. From this known start, a pan above 0 later on can only
    // come from the turn to the right.
    QCOMPARE(ptz(m_admin, m_dome, PtzNorth), 0);
    const SimPtzState north = stateOf(*m_fixture, m_dome.channelId);
    QCOMPARE(north.get_pan(), 0.0);
    QCOMPARE(ptz(m_admin, m_dome, PtzRight, 64), 0);
    SimPtzView view;
    // The moving view belongs to the media service, while stateOf reads the stored state; the test
    // follows the turn in the first and its end in the second.
    m_fixture->sim().runMedia([&](SimMediaService &media) { QVERIFY(media.ptzViews().find(m_dome.channelId, &view)); });
    QVERIFY(view.panRate > 0);
    // The view moves while the camera turns.
    QTRY_VERIFY_WITH_TIMEOUT(view.at(QDateTime::currentMSecsSinceEpoch()).pan > 0.05, 5000);
    QCOMPARE(ptz(m_admin, m_dome, PtzRightStop), 0);
    const SimPtzState stopped = stateOf(*m_fixture, m_dome.channelId);
    QVERIFY(stopped.get_pan() > 0.0);
    QCOMPARE(stopped.get_pan_rate(), 0.0);
    // North, right and the stop make at least three moves. Only the last two are compared, because
    // the history may hold earlier ones.
    const auto &moves = stopped.get_moves();
    QVERIFY(moves.size() >= 3);
    QCOMPARE(moves[moves.size() - 2].get_action(), int(PtzRight));
    QCOMPARE(moves.back().get_action(), int(PtzRightStop));
}

// Goes to a preset, changes the zoom and goes there again: pan, tilt and zoom must be the ones of
// the first visit.
void tst_SimThermal::ptzPresetReturnsTheSameView()
{
    QCOMPARE(ptz(m_admin, m_dome, PtzGoToPreset, 32, 2), 0);
    const SimPtzState first = stateOf(*m_fixture, m_dome.channelId);
    QCOMPARE(ptz(m_admin, m_dome, PtzZoomIn, 64), 0);
    QCOMPARE(ptz(m_admin, m_dome, PtzZoomInStop), 0);
    QCOMPARE(ptz(m_admin, m_dome, PtzGoToPreset, 32, 2), 0);
    const SimPtzState again = stateOf(*m_fixture, m_dome.channelId);
    QCOMPARE(again.get_pan(), first.get_pan());
    QCOMPARE(again.get_tilt(), first.get_tilt());
    QCOMPARE(again.get_zoom(), first.get_zoom());
    QCOMPARE(again.get_moves().back().get_preset_id(), 2);
}

void tst_SimThermal::ptzRefusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("code");
    // Marks a value that is not sent. It is used for the preset in most rows and for the speed in
    // the row about a missing speed.
    const int none = telvar::kUnsetInt;
    QTest::newRow("live view without PTZ privilege") << kNoPtzUser << "dome" << int(PtzLeft) << 10 << none
                                                     << int(TelvarError::NoRight);
    QTest::newRow("a camera that does not turn") << "admin" << "roof" << int(PtzLeft) << 10 << none
                                                 << int(TelvarError::Unsupported);
    // One above 64, the speed that ptzMovesThePicture uses successfully on the same camera.
    QTest::newRow("speed above the camera's") << "admin" << "dome" << int(PtzLeft) << 65 << none
                                              << int(TelvarError::InvalidParam);
    QTest::newRow("no speed for a start") << "admin" << "dome" << int(PtzZoomOut) << none << none
                                          << int(TelvarError::InvalidParam);
    // The speed is acceptable, so the preset number is what is refused; preset 2 of the same
    // camera is accepted elsewhere.
    QTest::newRow("preset outside the range") << "admin" << "dome" << int(PtzGoToPreset) << 10 << 17
                                              << int(TelvarError::InvalidParam);
    QTest::newRow("unknown action") << "admin" << "dome" << 8 << 10 << none << int(TelvarError::InvalidParam);
}

void tst_SimThermal::ptzRefusals()
{
    QFETCH(QString, user);
    QFETCH(QString, camera);
    QFETCH(int, action);
    QFETCH(int, speed);
    QFETCH(int, preset);
    QFETCH(int, code);
    const int handle = user == QLatin1String("admin") ? m_admin
                                                      : m_fixture->login(user, QString::fromLatin1(kNoPtzPassword));
    QVERIFY(handle > 0);
    const Camera &c = camera == QLatin1String("dome") ? m_dome : m_roof;
    // The length of the history shows whether a command was carried out: a refused one must not
    // add a move, whatever its error code.
    const size_t before = stateOf(*m_fixture, c.channelId).get_moves().size();
    QCOMPARE(ptz(handle, c, action, speed, preset), code);
    QCOMPARE(stateOf(*m_fixture, c.channelId).get_moves().size(), before);
}

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_SimThermal)
#include "tst_simthermal.moc"

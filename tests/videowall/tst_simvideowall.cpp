// The simulator's video walls as the decoders behind them would keep them:
// the wall's size and the screens it keeps when it shrinks, one screen per
// outlet, the outlets' output settings, windows on the decoders under them
// with their limits, sources a session may watch, tours and decode status
// from the stored state.

#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/telvarerrorcode.h"
#include "message/videowallmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/videowall.h"
#include "sim/handlers/videowall/videowallrows.h"
#include "sim/media/simmedia.h"
#include "sim/media/simoutletview.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"
#include "util/wallclock.h"

#include <QtGui/QColor>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

// Drives the simulator's video wall through the same request and response messages a client would
// send, with m_admin as the session for most of them. Qt Test runs init() and cleanup() around
// every data row, so each row gets a fresh simulator and a wall of 2 x 2, and no test may lean on
// what another left behind. The helpers return the server's code unchanged, which lets the tests
// compare refusals as well as successes.
class tst_SimVideoWall : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void wallSize_data();
    void wallSize();
    void smallerWallKeepsScreensWhereTheyStand();
    void screenAssociation_data();
    void screenAssociation();
    void cancellingIsAllOrNothing();
    void outputSettings_data();
    void outputSettings();
    void windowsTakeOneEntryPerDecoder();
    void decoderLimits();
    void sources_data();
    void sources();
    void toursAndDecodeStatus();
    void decodeStatusOfAnOfflineSource();
    void eachSubWindowReportsItsOwnStatus();
    void demoWallIsFedAndDecoding();
    void refusedMoves_data();
    void refusedMoves();
    void movesAndSplitsFollowTheDecoders();
    void levels_data();
    void levels();
    void outletsShowTheWindowsOverTheirScreens();
    void windowsOnDecodersOutOfReach();
    void closedWindowsTakeTheirSources();

private:
    // Finds a channel by its device's name and its number on that device. The row is copied into
    // *out while the store is open to the callback, so callers hold no pointer into its tables.
    // Returns out, or nullptr when the device or the number does not exist, in which case *out is
    // untouched.
    const TelvarChannel *channel(const std::string &deviceName, int number, TelvarChannel *out);
    std::string outletUid(const char *decoder, int number);
    int setWall(int rows, int cols);
    int associate(const std::string &uid, int screenNo, int displayNo = 0);
    std::vector<TelvarTvwallScreenInfo> screens();
    // Opens a window on the decoders that own the given outlets. w and h are fractions of the
    // whole wall: 0.5 x 0.5 on a wall of 2 x 2 is exactly one screen. id and entries may be null
    // when the caller does not need them.
    int openWindow(const std::vector<std::string> &outlets, int *id, std::vector<ST_MSGDecoderWindowInfo> *entries,
                   double w = 0.5, double h = 0.5);
    std::vector<ST_MSGTvwallWindowAndStrategy> windows();
    // winNo is the window's number on the wall, not its id, and subNo counts from 1. playTime is
    // in seconds. Of the status values the tests use, 1 runs the tour, 2 holds it on the source it
    // shows and 0 stops decoding.
    int setStrategy(int winNo, int subNo, int playTime, int status,
                    const std::vector<std::pair<std::string, int>> &sources);
    VideoWallDecodeStatus status(const std::vector<ST_MSGDecoderWindowInfo> &entries);
    // scales is the whole new rectangle in fractions of the wall, not an offset. sources is keyed
    // by sub-window number; left empty, the move brings no sources along.
    int move(int id, const QRectF &scales, int layout, int operation, const std::vector<std::string> &outlets,
             const std::map<int, std::vector<ST_MSGWallWindowStrategyStreamInfo>> &sources = {});
    ST_MSGTvwallWindowAndStrategy stored(int id);
    int setLevel(int id, std::vector<ST_MSGDecoderWindowInfo> entries, int level, int raise);
    // The colour the outlet's live picture shows at (fx, fy), fractions of
    // the picture, now.
    QColor outletPixel(const std::string &outletUid, double fx, double fy);
    // Screens 1 and 2 fed by the control room's decoder, 3 and 4 by the
    // video wall's.
    void feedTwoDecoders();
    // Closes a window (kind 1, by id) or every window of the wall (kind 2)
    // on the handle; the server's code.
    static int closeWindows(int handle, int kind, int id = telvar::kUnsetInt);

    // Declared before the fixture so that, should cleanup() not have run, the members' reverse
    // destruction order still takes the simulator down while the clock exists.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    // Session handle of the fixture's default login, renewed by init() along with the server; a
    // handle from an earlier test belongs to a server that is gone.
    int m_admin = 0;
};

void tst_SimVideoWall::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_SimVideoWall::init()
{
    // The clock is replaced before the simulator starts, so the start and the login already run on
    // test time and a later advance() counts from a known moment.
    m_clock.reset(new TestClock(TestClock::ordinaryMorning()));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
    // Every test starts from a wall of 2 x 2 without outlets or windows,
    // whatever the demo put there.
    m_fixture->sim().runTables([](SimTables &store) {
        // Rows are removed directly from the tables instead of by close and cancel requests, so
        // the starting point does not depend on the very requests the tests check. Windows and
        // strategies are separate tables, hence both have to be cleared.
        auto clear = [&](auto &table) {
            for (const auto &row : table.all())
                table.remove(row.id);
        };
        clear(store.table<SimTvwallScreen>(simcollection::kTvwallScreen));
        clear(store.table<SimTvwallWindow>(simcollection::kTvwallWindow));
        clear(store.table<SimTvwallStrategy>(simcollection::kTvwallStrategy));
    });
    // The demo's wall is 2 x 3, so this request shrinks it. The screens are gone by now, which
    // leaves none to drop or renumber. The code is checked because the tests count on four
    // screens, numbered 1 to 4.
    QCOMPARE(setWall(2, 2), 0);
}

void tst_SimVideoWall::cleanup()
{
    // Reverse order of init(): the simulator goes first, while the test clock is still in place.
    m_fixture.reset();
    m_clock.reset();
}

const TelvarChannel *tst_SimVideoWall::channel(const std::string &deviceName, int number, TelvarChannel *out)
{
    bool found = false;
    m_fixture->sim().runTables([&](SimTables &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &d) { return d.get_device_name() == deviceName; });
        if (!d)
            return;
        // The device id is needed besides the number because channel numbers repeat between
        // devices: both decoders used here have an outlet 1.
        if (const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                    [&](const TelvarChannel &c) {
                        return c.get_device_id() == d->get_id() && c.get_channel_number() == number;
                    })) {
            *out = *c;
            found = true;
        }
    });
    return found ? out : nullptr;
}

std::string tst_SimVideoWall::outletUid(const char *decoder, int number)
{
    TelvarChannel c;
    // An unknown decoder or outlet gives an empty uid instead of a failure, so a misspelt name
    // would show up only in the server's answer to the request made with it.
    return channel(decoder, number, &c) ? c.get_channel_uid() : std::string();
}

// Sizes wall 1 and returns the server's code. It serves both to grow and to shrink the wall, and
// it passes the values on unchecked so that wallSize() can send sizes out of range.
int tst_SimVideoWall::setWall(int rows, int cols)
{
    TelvarTvwallInfo wall;
    wall.set_p_wall_no(1);
    wall.set_wall_row(rows);
    wall.set_wall_col(cols);
    TelvarSetTvwallInfoRequestMessage req;
    req.setwallInfo(wall);
    TelvarSetTvwallInfoResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_admin, req, resp);
}

// displayNo 0: the outlet's own port.
int tst_SimVideoWall::associate(const std::string &uid, int screenNo, int displayNo)
{
    TelvarAddHKDecoderDisplayPositionRequestMessage req;
    ST_MsgChannelUidInfo info;
    info.set_channel_uid(uid);
    req.setDeviceInfo(info);
    ST_MSVideoWallDisplayPosition position;
    position.set_video_wall_no(1);
    // The port is what follows the first '#' of the uid: "dec-999#1" gives 1. A test that wants
    // the outlet and its port to disagree passes a displayNo other than 0, which then takes
    // precedence.
    position.set_display_no(displayNo ? displayNo : QString::fromStdString(uid).section(QLatin1Char('#'), 1).toInt());
    req.set_position(position);
    TelvarTvwallScreenInfo screen;
    screen.set_p_wall_no(1);
    screen.set_screen_no(screenNo);
    req.setPScreenInfo(screen);
    TelvarAddHKDecoderDisplayPositionResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_admin, req, resp);
}

// A refused request gives an empty list, the same as a wall that no outlet feeds, so tests that
// care about the difference compare a list that should have entries.
std::vector<TelvarTvwallScreenInfo> tst_SimVideoWall::screens()
{
    TelvarGetTvwallScreenInfoRequestMessage req;
    req.set_wall_no(1);
    TelvarGetTvwallScreenInfoResponseMessage resp;
    if (DAX_SendReqAndRecvResp(m_admin, req, resp) != 0)
        return {};
    return resp.get_screens();
}

int tst_SimVideoWall::openWindow(const std::vector<std::string> &outlets, int *id,
                                 std::vector<ST_MSGDecoderWindowInfo> *entries, double w, double h)
{
    ST_MSGOperateWindowInfo operate;
    TelvarTvwallWindowInfo window;
    window.set_p_wall_no(1);
    window.set_win_scale_w(w);
    // x and y are left at their defaults. The picture test relies on this placing the window at
    // the wall's top-left corner, over screen 1 when it is 0.5 x 0.5.
    window.set_win_scale_h(h);
    window.set_win_layout(1);
    operate.set_window(window);
    std::vector<ST_MSGDecoderWindowInfo> decoders;
    for (const std::string &uid : outlets) {
        TelvarChannel c;
        // The request names decoders, not outlets, so each uid is turned into its device id here.
        // A uid that is not in the store leaves c as constructed, and the entry then carries that
        // default id to the server.
        m_fixture->sim().runTables([&](SimTables &store) {
            if (const TelvarChannel *found = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                        [&](const TelvarChannel &ch) { return ch.get_channel_uid() == uid; }))
                c = *found;
        });
        ST_MSGDecoderWindowInfo d;
        d.set_decoder_id(c.get_device_id());
        // Two outlets of one decoder add the same decoder id twice. This is on purpose left as it
        // is: windowsTakeOneEntryPerDecoder() sends four such entries and expects the server to
        // answer with two.
        decoders.push_back(d);
    }
    operate.set_decoders(decoders);
    TelvarAddTvwallWindowInfoRequestMessage req;
    req.setOperateDeviceInfo(operate);
    TelvarAddTvwallWindowInfoResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(m_admin, req, resp);
    // The outputs are filled from the response whatever the code says, so they mean something only
    // when 0 is returned.
    if (id)
        *id = resp.get_window_id();
    if (entries)
        *entries = resp.get_decoders();
    return code;
}

std::vector<ST_MSGTvwallWindowAndStrategy> tst_SimVideoWall::windows()
{
    TelvarGetTvwallWindowInfoRequestMessage req;
    req.set_wall_no(1);
    TelvarGetTvwallWindowInfoResponseMessage resp;
    if (DAX_SendReqAndRecvResp(m_admin, req, resp) != 0)
        return {};
    return resp.get_windows();
}

int tst_SimVideoWall::setStrategy(int winNo, int subNo, int playTime, int status,
                                  const std::vector<std::pair<std::string, int>> &sources)
{
    ST_MSGTvwallWindowStrategy s;
    TelvarTvwallStreamStrategy st;
    st.set_p_wall_no(1);
    st.set_p_win_no(winNo);
    st.set_p_win_sub_no(subNo);
    st.set_play_time(playTime);
    st.set_play_status(status);
    s.set_strategy(st);
    std::vector<ST_MSGWallWindowStrategyStreamInfo> list;
    // The order of the pairs is the order of the tour: the first source shows when the tour
    // starts, the next one after playTime seconds.
    for (const auto &[uid, stream] : sources) {
        ST_MSGWallWindowStrategyStreamInfo info;
        info.set_channel_uid(uid);
        info.set_stream_type(stream);
        list.push_back(info);
    }
    s.set_sources(list);
    TelvarSetDeviceToWallWindowStrategyRequestMessage req;
    req.setPtvwallWindowStrategyInfo(s);
    req.set_scope(1);
    TelvarSetDeviceToWallWindowStrategyResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_admin, req, resp);
}

// Static and given the handle, unlike the other helpers, so that a test can close windows as
// another user than m_admin and see the refusal.
int tst_SimVideoWall::closeWindows(int handle, int kind, int id)
{
    TelvarCloseVideoWallWindowRequestMessage req;
    ST_MSGOperateWindowInfo operate;
    TelvarTvwallWindowInfo w;
    w.set_p_wall_no(1);
    w.set_id(id);
    operate.set_window(w);
    req.setOperateDeviceInfo(operate);
    req.set_close_kind(kind);
    TelvarCloseVideoWallWindowResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

// Reduces the answer to the status of the first entry. A refused request and an empty answer both
// give a default status, which hides the server's code; tests that expect a refusal therefore send
// the request themselves.
VideoWallDecodeStatus tst_SimVideoWall::status(const std::vector<ST_MSGDecoderWindowInfo> &entries)
{
    TelvarGetDecoderWindowDecodeStatusInfoRequestMessage req;
    ST_MSGOperateWindowInfo operate;
    operate.set_decoders(entries);
    req.setOperateDeviceInfo(operate);
    TelvarGetDecoderWindowDecodeStatusInfoResponseMessage resp;
    if (DAX_SendReqAndRecvResp(m_admin, req, resp) != 0 || resp.get_statuses().empty())
        return VideoWallDecodeStatus();
    return VideoWallDecodeStatus::fromBytes(resp.get_statuses().front());
}

void tst_SimVideoWall::wallSize_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("code");
    // Both sides of the limits are covered: 1 and 16 are accepted, 0, -1 and 17 refused. Code -8
    // stands throughout these tables for a value the server does not accept.
    QTest::newRow("2 x 3") << 2 << 3 << 0;
    QTest::newRow("16 x 16") << 16 << 16 << 0;
    QTest::newRow("1 x 1") << 1 << 1 << 0;
    QTest::newRow("no rows") << 0 << 3 << -8;
    QTest::newRow("17 columns") << 2 << 17 << -8;
    QTest::newRow("negative") << -1 << 2 << -8;
}

void tst_SimVideoWall::wallSize()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, code);
    QCOMPARE(setWall(rows, cols), code);
    TelvarGetTvwallInfoRequestMessage req;
    TelvarGetTvwallInfoResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    // Still one wall after the request: setting the size changes the wall that is there and does
    // not add a second.
    QCOMPARE(resp.get_walls().size(), std::size_t(1));
    // After a refusal the wall must show the 2 x 2 that init() gave it, so that a request with one
    // good and one bad number, such as 2 x 17, changes neither rows nor columns.
    QCOMPARE(resp.get_walls().front().get_wall_row(), code == 0 ? rows : 2);
    QCOMPARE(resp.get_walls().front().get_wall_col(), code == 0 ? cols : 2);
}

void tst_SimVideoWall::smallerWallKeepsScreensWhereTheyStand()
{
    // Screens are numbered row by row from 1, so a number means another place once the columns
    // change. On three columns screen 4 is row 1, column 0; on two columns the same place is 1 * 2
    // + 0 + 1 = 3. Screen 3 stood in column 2, which the smaller wall no longer has, so its
    // association is dropped.
    QCOMPARE(setWall(2, 3), 0);
    const std::string a = outletUid("Control Room Decoder", 1), b = outletUid("Control Room Decoder", 2);
    QVERIFY(!a.empty() && !b.empty());
    QCOMPARE(associate(a, 3), 0); // row 0, column 2
    QCOMPARE(associate(b, 4), 0); // row 1, column 0
    QCOMPARE(setWall(2, 2), 0);
    const auto kept = screens();
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(kept.front().get_channel_uid(), b);
    QCOMPARE(kept.front().get_screen_no(), 3); // row 1, column 0 of two columns
    // The scales are fractions of the wall: row 1 of two rows starts at 1 / 2.
    QCOMPARE(kept.front().get_screen_scale_y(), 0.5);
    // The dropped outlet is free again.
    QCOMPARE(associate(a, 1), 0);
}

void tst_SimVideoWall::screenAssociation_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("displayNo");
    QTest::addColumn<int>("code");
    QTest::newRow("an outlet on a free screen") << "Control Room Decoder" << 3 << 2 << 0 << 0;
    QTest::newRow("screen 0") << "Control Room Decoder" << 3 << 0 << 0 << -8;
    QTest::newRow("screen outside the grid") << "Control Room Decoder" << 3 << 5 << 0 << -8;
    // The two conflicts are told apart: here the outlet is already in use and the screen is free,
    // in the next row the outlet is free and the screen is taken. Both answer -16.
    QTest::newRow("the outlet feeds screen 1") << "Control Room Decoder" << 1 << 2 << 0 << -16;
    QTest::newRow("screen 1 is fed") << "Video Wall Decoder" << 1 << 1 << 0 << -16;
    QTest::newRow("a camera is no outlet") << "Gate Entrance" << 1 << 2 << 0 << -8;
    // The outlet and the screen are fine here; what is refused is port 4 for outlet 3, since the
    // position has to name the outlet's own port.
    QTest::newRow("another port") << "Control Room Decoder" << 3 << 2 << 4 << -8;
    QTest::newRow("unknown outlet") << "" << 1 << 2 << 1 << -15;
}

void tst_SimVideoWall::screenAssociation()
{
    QFETCH(QString, device);
    QFETCH(int, number);
    QFETCH(int, screen);
    QFETCH(int, displayNo);
    QFETCH(int, code);
    // Every row starts with this association in place, which is what the two rows expecting -16
    // run into. It also explains the count at the end: one screen after a refusal, two after a
    // success.
    QCOMPARE(associate(outletUid("Control Room Decoder", 1), 1), 0);
    // outletUid() answers an empty string for a device that does not exist, so the row for the
    // unknown outlet needs a uid written out, well formed but not in the store.
    const std::string uid = device.isEmpty() ? std::string("dec-999#1") : outletUid(device.toStdString().c_str(), number);
    QVERIFY(!uid.empty());
    QCOMPARE(associate(uid, screen, displayNo), code);
    QCOMPARE(screens().size(), std::size_t(code == 0 ? 2 : 1));
}

void tst_SimVideoWall::cancellingIsAllOrNothing()
{
    const std::string a = outletUid("Control Room Decoder", 1), b = outletUid("Video Wall Decoder", 1);
    QCOMPARE(associate(a, 1), 0);
    QCOMPARE(associate(b, 2), 0);
    // Keeps the ids the store gave the associations. stored[0] is taken to be the one on screen 1,
    // that is outlet a, because that is the order the screens are listed in.
    const auto stored = screens();
    // Builds one entry of the cancel list from an outlet and the id of an association. The two can
    // be made to contradict each other, which is what the first request below does.
    auto entry = [&](const std::string &uid, int id) {
        ST_MSGPlatformScreenAndDecoderDisplayNoInfo e;
        ST_MsgChannelUidInfo c;
        c.set_channel_uid(uid);
        e.set_channel(c);
        TelvarTvwallScreenInfo s;
        s.set_p_wall_no(1);
        s.set_id(id);
        e.set_screen(s);
        return e;
    };
    TelvarDelHKDecoderDisplayPositionRequestMessage req;
    TelvarDelHKDecoderDisplayPositionResponseMessage resp;
    // The second names the first one's association: nothing goes.
    req.setScreenInfoList({entry(a, stored[0].get_id()), entry(b, stored[0].get_id())});
    // The first entry is valid by itself. Were the list worked off entry by entry, a's screen
    // would be gone when the second is refused with -15, and the count of two below would fail.
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), -15);
    QCOMPARE(screens().size(), std::size_t(2));
    // An outlet that feeds nothing, without an id, is cancelled as a no-op.
    req.setScreenInfoList({entry(outletUid("Control Room Decoder", 2), telvar::kUnsetInt)});
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    QCOMPARE(screens().size(), std::size_t(2));
    // An empty list is accepted and changes nothing; the request after it still finds both
    // associations.
    req.setScreenInfoList({});
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    // Outlet a is cancelled by its association's id, b without one: its uid alone is enough to
    // find the screen it feeds. That both go shows the missing id is not simply passed over.
    req.setScreenInfoList({entry(a, stored[0].get_id()), entry(b, telvar::kUnsetInt)});
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), 0);
    QVERIFY(screens().empty());
}

void tst_SimVideoWall::outputSettings_data()
{
    QTest::addColumn<int>("outlet");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shown"); // the value read back
    // Outlet 1 takes resolutions, outlets 3 and 4 video formats, and a setting of the wrong sort
    // is refused as well as a value that is not offered. In the refused rows the last column is
    // the value the outlet had before: resolution 1 or format 2.
    QTest::newRow("a resolution of the list") << 1 << 703 << 3 << 0 << 3;
    QTest::newRow("a resolution not offered") << 1 << 703 << 9 << -8 << 1;
    QTest::newRow("a video format on a resolution outlet") << 1 << 701 << 1 << -8 << 1;
    QTest::newRow("NTSC") << 3 << 701 << 1 << 0 << 1;
    QTest::newRow("format 3") << 3 << 701 << 3 << -8 << 2;
    QTest::newRow("a resolution on a format outlet") << 4 << 703 << 1 << -8 << 2;
}

void tst_SimVideoWall::outputSettings()
{
    QFETCH(int, outlet);
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(int, code);
    QFETCH(int, shown);
    ST_MsgChannelUidInfo info;
    info.set_channel_uid(outletUid("Video Wall Decoder", outlet));
    TelvarSetHKDecoderDisplayOutVideoParamsRequestMessage set;
    set.setDeviceInfo(info);
    set.set_display_no(outlet);
    set.set_param_kind(kind);
    set.set_value(value);
    TelvarSetHKDecoderDisplayOutVideoParamsResponseMessage setResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, set, setResp), code);
    TelvarGetHKDecoderDisplayOutVideoParamsRequestMessage get;
    get.setDeviceInfo(info);
    get.set_display_no(outlet);
    TelvarGetHKDecoderDisplayOutVideoParamsResponseMessage got;
    // Read back after refusals too, since a refused setting must leave the outlet's old value in
    // place.
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, get, got), 0);
    const ST_MSGDecoderDisplayOutVideoParam &param = got.get_param();
    if (param.get_output_kind() == videowall::kOutputResolution) {
        // Ties the resolution branch to outlet 1. Without it, a format outlet that wrongly
        // reported itself as a resolution outlet would be measured against the wrong field.
        QCOMPARE(outlet, 1);
        QCOMPARE(param.get_current_resolution(), shown);
        QVERIFY(param.get_resolutions().size() >= 3);
    } else {
        QCOMPARE(param.get_output_kind(), videowall::kOutputVideoFormat);
        QCOMPARE(int(param.get_video_format()), shown);
        QVERIFY(param.get_resolutions().empty());
    }
}

void tst_SimVideoWall::windowsTakeOneEntryPerDecoder()
{
    const std::string a1 = outletUid("Control Room Decoder", 1), a2 = outletUid("Control Room Decoder", 2);
    const std::string b1 = outletUid("Video Wall Decoder", 1), b2 = outletUid("Video Wall Decoder", 2);
    // Feeds the wall of 2 x 2 completely: the top row from one decoder, the bottom row from the
    // other, so a window of 1.0 x 1.0 lies on both.
    for (const auto &[uid, screen] : std::vector<std::pair<std::string, int>>{{a1, 1}, {a2, 2}, {b1, 3}, {b2, 4}})
        QCOMPARE(associate(uid, screen), 0);
    int first = 0;
    std::vector<ST_MSGDecoderWindowInfo> entries;
    QCOMPARE(openWindow({a1, a2, b1, b2}, &first, &entries, 1.0, 1.0), 0);
    // Four outlets were sent, but they belong to two decoders, and a decoder carries the window
    // once however many of its outlets the window covers.
    QCOMPARE(entries.size(), std::size_t(2));
    QCOMPARE(entries[0].get_decoder_win_no(), 1);
    int second = 0;
    QCOMPARE(openWindow({a1}, &second, &entries), 0);
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].get_decoder_win_no(), 2); // the decoder's next window
    const auto listed = windows();
    QCOMPARE(listed.size(), std::size_t(2));
    // Two numberings are at work. These are the window's numbers on the wall; the entries above
    // hold its number on the decoder, counted for each decoder by itself. They agree here because
    // the decoder of a1 carries both windows.
    QCOMPARE(listed[0].get_window().get_p_win_no(), 1);
    QCOMPARE(listed[1].get_window().get_p_win_no(), 2);
    // A new window opens on top: its level is one above that of the window opened before it.
    QCOMPARE(listed[1].get_window().get_top_level(), listed[0].get_window().get_top_level() + 1);
    // A decoder that feeds no screen of the wall cannot carry a window.
    QCOMPARE(openWindow({outletUid("Lecture Hall Decoder", 1)}, nullptr, nullptr), -8);
    // Closing every window of the wall leaves none.
    QCOMPARE(closeWindows(m_admin, 2), 0);
    QVERIFY(windows().empty());
}

// A decoder has two limits, 64 sub-windows in all and 16 windows, and both answer -7814. The test
// fills one decoder to the first limit with five windows and the other to the second with sixteen,
// so neither refusal can be mistaken for the other.
void tst_SimVideoWall::decoderLimits()
{
    const std::string a1 = outletUid("Control Room Decoder", 1), b1 = outletUid("Video Wall Decoder", 1);
    QCOMPARE(associate(a1, 1), 0);
    QCOMPARE(associate(b1, 2), 0);
    int id = 0;
    QCOMPARE(openWindow({a1}, &id, nullptr), 0);
    // Sends the window's id and the new layout, the layout being the number of sub-windows the
    // window is to have.
    auto split = [&](int windowId, int layout) {
        TelvarSetVideoWindowToSubVideoWindowRequestMessage req;
        ST_MSGOperateWindowInfo operate;
        TelvarTvwallWindowInfo w;
        w.set_id(windowId);
        w.set_win_layout(layout);
        operate.set_window(w);
        req.setOperateDeviceInfo(operate);
        TelvarSetVideoWindowToSubVideoWindowResponseMessage resp;
        return DAX_SendReqAndRecvResp(m_admin, req, resp);
    };
    // Refused with -8 because 3 is not a layout the wall offers, which has nothing to do with the
    // decoder's limit: 3 sub-windows would fit easily.
    QCOMPARE(split(id, 3), -8);
    QCOMPARE(split(id, 36), 0);
    int other = 0;
    QCOMPARE(openWindow({a1}, &other, nullptr), 0);
    QCOMPARE(split(other, 36), -7814); // 72 sub-windows on one decoder
    // 36 + 25 = 61 stays within 64. It also shows that the refused split left the window usable,
    // still with its single sub-window.
    QCOMPARE(split(other, 25), 0);
    QCOMPARE(windows().back().get_window().get_win_layout(), 25);
    // 61 sub-windows: three more of one fill the decoder's 64.
    for (int n = 0; n < 3; ++n)
        QCOMPARE(openWindow({a1}, nullptr, nullptr), 0);
    // The decoder has 64 sub-windows but only five windows, so it is the sub-windows that refuse
    // this one.
    QCOMPARE(openWindow({a1}, nullptr, nullptr), -7814);
    // Sixteen windows fill a decoder whatever their layouts.
    for (int n = 0; n < 16; ++n)
        QCOMPARE(openWindow({b1}, nullptr, nullptr, 0.25, 0.25), 0);
    QCOMPARE(openWindow({b1}, nullptr, nullptr, 0.25, 0.25), -7814);
    // Five on the first decoder and sixteen on the second: none of the refused windows was stored.
    QCOMPARE(windows().size(), std::size_t(5 + 16));
}

void tst_SimVideoWall::sources_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<int>("stream");
    QTest::addColumn<int>("playTime");
    QTest::addColumn<int>("code");
    // The uids are channels of the demo data. Each refused row departs from the accepted first one
    // in a single value, so the code belongs to that value; stream 3 and stream 4 mark the upper
    // end of the streams.
    QTest::newRow("a camera") << "ipc-001#1" << 1 << 10 << 0;
    QTest::newRow("stream 3") << "ipc-001#1" << 3 << 10 << 0;
    QTest::newRow("stream 4") << "ipc-001#1" << 4 << 10 << -8;
    QTest::newRow("interval 0") << "ipc-001#1" << 1 << 0 << -8;
    QTest::newRow("unknown channel") << "none#1" << 1 << 10 << -15;
}

void tst_SimVideoWall::sources()
{
    QFETCH(QString, uid);
    QFETCH(int, stream);
    QFETCH(int, playTime);
    QFETCH(int, code);
    const std::string a1 = outletUid("Control Room Decoder", 1);
    QCOMPARE(associate(a1, 1), 0);
    QCOMPARE(openWindow({a1}, nullptr, nullptr), 0);
    QCOMPARE(setStrategy(1, 1, playTime, 1, {{uid.toStdString(), stream}}), code);
    const auto listed = windows();
    // A sub-window is listed with a strategy once one is stored for it, so an empty list after a
    // refusal shows that nothing was written.
    QCOMPARE(listed.front().get_strategies().size(), std::size_t(code == 0 ? 1 : 0));
    // A sub-window outside the window's layout.
    QCOMPARE(setStrategy(1, 2, 10, 1, {{"ipc-001#1", 1}}), -8);
}

void tst_SimVideoWall::toursAndDecodeStatus()
{
    const std::string a1 = outletUid("Control Room Decoder", 1);
    QCOMPARE(associate(a1, 1), 0);
    std::vector<ST_MSGDecoderWindowInfo> entries;
    QCOMPARE(openWindow({a1}, nullptr, &entries), 0);
    QCOMPARE(status(entries).state, quint8(0)); // nothing to decode yet
    QCOMPARE(setStrategy(1, 1, 5, 1, {{"ipc-001#1", 1}, {"ipc-002#1", 2}}), 0);
    // The server lists the source showing now first, so the front of the list moves on with the
    // tour although the stored order stays the same.
    auto shown = [&] { return windows().front().get_strategies().front().get_sources().front().get_channel_uid(); };
    QCOMPARE(shown(), std::string("ipc-001#1"));
    VideoWallDecodeStatus s = status(entries);
    QCOMPARE(s.state, quint8(1));
    // The picture and rate of the stream pulled, as the media service serves it.
    QCOMPARE(int(s.width), SimMediaService::frameWidth(1));
    QCOMPARE(int(s.videoFrameRate), SimMediaService::frameRate(1));
    // The interval is given in seconds and the clock in milliseconds: 5000 is exactly one
    // interval, and at that moment the second source already shows.
    m_clock->advance(5000);
    QCOMPARE(shown(), std::string("ipc-002#1"));
    s = status(entries);
    QCOMPARE(int(s.width), SimMediaService::frameWidth(2)); // the second source's sub stream
    QCOMPARE(int(s.height), SimMediaService::frameHeight(2));
    // Frames count from the start of the strategy, not from the change of source: five seconds
    // have passed since it was set, and they are multiplied by the rate of the stream showing now,
    // although the first source filled those seconds.
    QCOMPARE(s.decodedFrames, quint32(5 * SimMediaService::frameRate(2)));
    // A held tour stays on its source.
    QCOMPARE(setStrategy(1, 1, 5, 2, {{"ipc-001#1", 1}, {"ipc-002#1", 2}}), 0);
    m_clock->advance(5000);
    QCOMPARE(shown(), std::string("ipc-002#1"));
    // Stopped decoding.
    QCOMPARE(setStrategy(1, 1, 5, 0, {{"ipc-001#1", 1}, {"ipc-002#1", 2}}), 0);
    QCOMPARE(status(entries).state, quint8(0));
}

void tst_SimVideoWall::decodeStatusOfAnOfflineSource()
{
    const std::string a1 = outletUid("Control Room Decoder", 1);
    QCOMPARE(associate(a1, 1), 0);
    std::vector<ST_MSGDecoderWindowInfo> entries;
    QCOMPARE(openWindow({a1}, nullptr, &entries), 0);
    TelvarChannel offline;
    QVERIFY(channel("Crane Row", 1, &offline));
    // The source is accepted although its device is offline. Being offline shows only in the
    // decode status, which stays 0.
    QCOMPARE(setStrategy(1, 1, 10, 1, {{offline.get_channel_uid(), 1}}), 0);
    QCOMPARE(status(entries).state, quint8(0));
    ST_MSGDecoderWindowInfo unknown = entries.front();
    // A window number the decoder does not have is an error with -15, whereas a window that merely
    // has nothing to decode is answered with state 0. The request is sent by hand because status()
    // would drop the code.
    unknown.set_decoder_win_no(99);
    TelvarGetDecoderWindowDecodeStatusInfoRequestMessage req;
    ST_MSGOperateWindowInfo operate;
    operate.set_decoders({unknown});
    req.setOperateDeviceInfo(operate);
    TelvarGetDecoderWindowDecodeStatusInfoResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), -15);
}

// A split window's sub-windows are decoder windows of their own: each one's
// pairs ask its own state, picture and frames, a stopped one among running
// ones says it does not decode, one without sources has nothing to decode.
void tst_SimVideoWall::eachSubWindowReportsItsOwnStatus()
{
    const std::string a1 = outletUid("Control Room Decoder", 1);
    QCOMPARE(associate(a1, 1), 0);
    int id = 0;
    std::vector<ST_MSGDecoderWindowInfo> entries;
    QCOMPARE(openWindow({a1}, &id, &entries), 0);
    TelvarSetVideoWindowToSubVideoWindowRequestMessage split;
    ST_MSGOperateWindowInfo into;
    TelvarTvwallWindowInfo info;
    info.set_id(id);
    info.set_win_layout(4);
    into.set_window(info);
    split.setOperateDeviceInfo(into);
    TelvarSetVideoWindowToSubVideoWindowResponseMessage splitAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, split, splitAnswer), 0);
    QCOMPARE(setStrategy(1, 1, 10, 1, {{"ipc-001#1", 1}}), 0);
    // The time line behind the frame counts: sub-window 1 starts at 0 s, 2 and 3 at 4 s, 3 is
    // stopped at 6 s. At the end sub-window 1 has run 6 s and sub-window 2 for 2 s, each at the
    // rate of its own stream.
    m_clock->advance(4000);
    QCOMPARE(setStrategy(1, 2, 10, 1, {{"ipc-002#1", 2}}), 0);
    QCOMPARE(setStrategy(1, 3, 10, 1, {{"ipc-002#1", 1}}), 0);
    m_clock->advance(2000);
    QCOMPARE(setStrategy(1, 3, 10, 0, {{"ipc-002#1", 1}}), 0);
    const ST_MSGTvwallWindowAndStrategy w = stored(id);
    // Only sub-windows with a strategy are listed, so the map gets the keys 1 to 3 and none for
    // sub-window 4. The set collects the same numbers without duplicates; a size of 3 proves that
    // no two sub-windows share one.
    std::map<int, std::vector<ST_MSGDecoderWindowInfo>> asked; // sub-window -> its entries
    std::set<int> numbers;
    for (const ST_MSGTvwallWindowStrategy &st : w.get_strategies()) {
        for (const ST_MSGDecoderWindowPair &p : st.get_decoder_windows()) {
            ST_MSGDecoderWindowInfo e;
            e.set_decoder_id(p.get_decoder_id());
            e.set_decoder_win_no(p.get_decoder_win_no());
            asked[st.get_strategy().get_p_win_sub_no()].push_back(e);
            numbers.insert(p.get_decoder_win_no());
        }
    }
    QCOMPARE(int(asked.size()), 3);
    QCOMPARE(int(numbers.size()), 3); // one decoder window each
    // Sub-window 1 is the window's own decoder window.
    // Sub-window 1 is the window's own decoder window, the others numbered
    // from it.
    QCOMPARE(asked[1].front().get_decoder_win_no(), 2); // the split reopened it as 2
    // A sub-window's number is the window's own in the low 16 bits and the sub-window's place,
    // counted from 0, above them. For window 2, sub-window 2 is 2 | (1 << 16) = 65538, and the
    // mask brings back 2.
    QCOMPARE(asked[2].front().get_decoder_win_no() & 0xffff, 2);
    const VideoWallDecodeStatus first = status(asked[1]), second = status(asked[2]), stopped = status(asked[3]);
    QCOMPARE(int(first.state), 1);
    QCOMPARE(int(second.state), 1);
    QCOMPARE(int(stopped.state), 0);
    QCOMPARE(int(first.width), SimMediaService::frameWidth(1));
    QCOMPARE(int(second.width), SimMediaService::frameWidth(2));
    QCOMPARE(first.decodedFrames, quint32(6 * SimMediaService::frameRate(1)));
    QCOMPARE(second.decodedFrames, quint32(2 * SimMediaService::frameRate(2)));
    // Sub-window 4 has no sources; a fifth is outside the layout of 4.
    std::vector<ST_MSGDecoderWindowInfo> fourth = asked[1], fifth = asked[1];
    // 2 | (3 << 16) = 196610 is sub-window 4, which exists and is idle. The next line goes one
    // further to place 4, a fifth sub-window, which the layout does not have; that one is refused
    // instead of answered with state 0.
    fourth.front().set_decoder_win_no(asked[1].front().get_decoder_win_no() | (3 << 16));
    fifth.front().set_decoder_win_no(asked[1].front().get_decoder_win_no() | (4 << 16));
    QCOMPARE(int(status(fourth).state), 0);
    TelvarGetDecoderWindowDecodeStatusInfoRequestMessage req;
    ST_MSGOperateWindowInfo operate;
    operate.set_decoders(fifth);
    req.setOperateDeviceInfo(operate);
    TelvarGetDecoderWindowDecodeStatusInfoResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), -15);
}

// The demo's wall as a fresh data folder has it.
void tst_SimVideoWall::demoWallIsFedAndDecoding()
{
    // A simulator of its own, because init() has emptied the wall of m_fixture. The helpers talk
    // to m_fixture, so the requests here are written out and use this server's handle.
    SimFixture demo(QStringLiteral("demo"));
    QVERIFY2(demo.start(), qPrintable(demo.error()));
    const int handle = demo.login();
    QVERIFY(handle > 0);
    TelvarGetTvwallInfoRequestMessage wallReq;
    TelvarGetTvwallInfoResponseMessage wall;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, wallReq, wall), 0);
    QCOMPARE(wall.get_walls().size(), std::size_t(1));
    QCOMPARE(wall.get_walls().front().get_wall_row(), 2);
    QCOMPARE(wall.get_walls().front().get_wall_col(), 3);
    TelvarGetTvwallScreenInfoRequestMessage screenReq;
    screenReq.set_wall_no(1);
    TelvarGetTvwallScreenInfoResponseMessage fed;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, screenReq, fed), 0);
    QCOMPARE(fed.get_screens().size(), std::size_t(6));
    // outletUid() looks in the other simulator. That works because both are filled from the same
    // demo data and give the same outlet the same uid; the last of the six screens is fed by this
    // one.
    QCOMPARE(fed.get_screens().back().get_channel_uid(), outletUid("Video Wall Decoder", 2));
    TelvarGetTvwallWindowInfoRequestMessage windowReq;
    windowReq.set_wall_no(1);
    TelvarGetTvwallWindowInfoResponseMessage opened;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, windowReq, opened), 0);
    QCOMPARE(opened.get_windows().size(), std::size_t(6));
    // Holds pointers into opened, so that response has to stay alive and unchanged as long as the
    // map is used.
    std::map<int, const ST_MSGTvwallWindowAndStrategy *> byNumber;
    for (const auto &w : opened.get_windows())
        byNumber[w.get_window().get_p_win_no()] = &w;
    // The bottom row's window and the two overlapping ones span both decoders.
    for (const int winNo : {3, 5, 6})
        QCOMPARE(byNumber.at(winNo)->get_strategies().front().get_decoder_windows().size(), std::size_t(2));
    const ST_MSGTvwallWindowAndStrategy &nine = *byNumber.at(4);
    QCOMPARE(nine.get_window().get_win_layout(), 9);
    QCOMPARE(nine.get_strategies().size(), std::size_t(9));
    for (const auto &s : nine.get_strategies()) {
        // Two sources and a running status in each of the nine sub-windows: all of them are
        // touring, not just showing one picture.
        QCOMPARE(s.get_sources().size(), std::size_t(2));
        QCOMPARE(s.get_strategy().get_play_status(), 1);
    }
    const QRectF five(byNumber.at(5)->get_window().get_win_scale_x(), byNumber.at(5)->get_window().get_win_scale_y(),
                      byNumber.at(5)->get_window().get_win_scale_w(), byNumber.at(5)->get_window().get_win_scale_h());
    const QRectF six(byNumber.at(6)->get_window().get_win_scale_x(), byNumber.at(6)->get_window().get_win_scale_y(),
                     byNumber.at(6)->get_window().get_win_scale_w(), byNumber.at(6)->get_window().get_win_scale_h());
    QVERIFY(five.intersects(six));
    // Every window's decoders decode: the first sub-windows tour online cameras.
    std::set<quint32> frames;
    for (const auto &w : opened.get_windows()) {
        TelvarGetDecoderWindowDecodeStatusInfoRequestMessage req;
        ST_MSGOperateWindowInfo operate;
        std::vector<ST_MSGDecoderWindowInfo> entries;
        // front() is the first sub-window's strategy. A window across two decoders has two pairs
        // there, and the answer must hold one status for each; the state is then read from the
        // first.
        for (const auto &pair : w.get_strategies().front().get_decoder_windows()) {
            ST_MSGDecoderWindowInfo e;
            e.set_decoder_id(pair.get_decoder_id());
            e.set_decoder_win_no(pair.get_decoder_win_no());
            entries.push_back(e);
        }
        operate.set_decoders(entries);
        req.setOperateDeviceInfo(operate);
        TelvarGetDecoderWindowDecodeStatusInfoResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), 0);
        QCOMPARE(resp.get_statuses().size(), entries.size());
        const VideoWallDecodeStatus decoding = VideoWallDecodeStatus::fromBytes(resp.get_statuses().front());
        QCOMPARE(int(decoding.state), 1);
        frames.insert(decoding.decodedFrames);
    }
    // Started one after another: no two windows count the same frames.
    QCOMPARE(frames.size(), opened.get_windows().size());
}

// Moves a window to scales and onto the decoders that own the outlets. The caller must name
// outlets that suit the new rectangle: (0.5, 0.5, 0.5, 0.5) on the wall of 2 x 2 is screen 4. The
// layout has to be the one the window already has, since a move does not split it.
int tst_SimVideoWall::move(int id, const QRectF &scales, int layout, int operation,
                           const std::vector<std::string> &outlets,
                           const std::map<int, std::vector<ST_MSGWallWindowStrategyStreamInfo>> &sources)
{
    TelvarTvwallWindowInfo w;
    w.set_id(id);
    w.set_win_layout(layout);
    w.set_win_scale_x(scales.x());
    w.set_win_scale_y(scales.y());
    w.set_win_scale_w(scales.width());
    w.set_win_scale_h(scales.height());
    std::vector<ST_MSGDecoderWindowInfo> decoders;
    for (const std::string &uid : outlets) {
        TelvarChannel c;
        m_fixture->sim().runTables([&](SimTables &store) {
            if (const TelvarChannel *found = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                        [&](const TelvarChannel &ch) { return ch.get_channel_uid() == uid; }))
                c = *found;
        });
        ST_MSGDecoderWindowInfo d;
        d.set_decoder_id(c.get_device_id());
        decoders.push_back(d);
    }
    ST_MSGOperateWindowInfo operate;
    operate.set_window(w);
    operate.set_decoders(decoders);
    TelvarSetVideoWallWindowPositionRequestMessage req;
    req.setOperateDeviceInfo(operate);
    req.set_operation(operation);
    req.setwinNoMapUIDList(sources);
    TelvarSetVideoWallWindowPositionResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_admin, req, resp);
}

// Looks a window up by id, which stays the same through moves and splits while its decoder window
// numbers change. A window that is not listed gives a default one, so a test reading it sees
// default values instead of a crash.
ST_MSGTvwallWindowAndStrategy tst_SimVideoWall::stored(int id)
{
    for (const ST_MSGTvwallWindowAndStrategy &w : windows()) {
        if (w.get_window().get_id() == id)
            return w;
    }
    return ST_MSGTvwallWindowAndStrategy();
}

void tst_SimVideoWall::feedTwoDecoders()
{
    // On the wall of 2 x 2 the top row then belongs to one decoder and the bottom row to the
    // other, so a move from the top to the bottom changes the decoder.
    QCOMPARE(associate(outletUid("Control Room Decoder", 1), 1), 0);
    QCOMPARE(associate(outletUid("Control Room Decoder", 2), 2), 0);
    QCOMPARE(associate(outletUid("Video Wall Decoder", 1), 3), 0);
    QCOMPARE(associate(outletUid("Video Wall Decoder", 2), 4), 0);
}

void tst_SimVideoWall::refusedMoves_data()
{
    QTest::addColumn<QRectF>("scales");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("subNo");
    QTest::addColumn<bool>("otherDecoderFull");
    QTest::addColumn<int>("code");
    const QRectF bottomRight(0.5, 0.5, 0.5, 0.5);
    // 0.8 + 0.5 = 1.3 is past the right edge. The rows each change one thing in a move that would
    // otherwise be accepted, to the bottom right quarter with layout 1 and operation 2;
    // movesAndSplitsFollowTheDecoders() makes that very move with success.
    QTest::newRow("beyond the wall") << QRectF(0.8, 0.5, 0.5, 0.5) << 1 << 2 << 0 << false << -8;
    QTest::newRow("no size") << QRectF(0.5, 0.5, 0.0, 0.5) << 1 << 2 << 0 << false << -8;
    QTest::newRow("another layout") << bottomRight << 4 << 2 << 0 << false << -8;
    QTest::newRow("unknown operation") << bottomRight << 1 << 3 << 0 << false << -8;
    QTest::newRow("sub-window it has not") << bottomRight << 1 << 2 << 2 << false << -8;
    QTest::newRow("new decoder without a free window") << bottomRight << 1 << 2 << 0 << true << -7814;
}

// A refused move leaves the window and its decoders as they were.
void tst_SimVideoWall::refusedMoves()
{
    QFETCH(QRectF, scales);
    QFETCH(int, layout);
    QFETCH(int, operation);
    QFETCH(int, subNo);
    QFETCH(bool, otherDecoderFull);
    QFETCH(int, code);
    feedTwoDecoders();
    const std::string a1 = outletUid("Control Room Decoder", 1), b2 = outletUid("Video Wall Decoder", 2);
    int id = 0;
    QCOMPARE(openWindow({a1}, &id, nullptr), 0);
    const ST_MSGTvwallWindowAndStrategy before = stored(id);
    // Sixteen small windows use up the other decoder's windows, so the move finds no place there
    // although its rectangle is fine. It is the target that is full, not the decoder the window is
    // on.
    if (otherDecoderFull) {
        for (int i = 0; i < 16; ++i)
            QCOMPARE(openWindow({b2}, nullptr, nullptr, 0.1, 0.1), 0);
    }
    std::map<int, std::vector<ST_MSGWallWindowStrategyStreamInfo>> sources;
    // The camera and the stream are valid ones, so what is refused is the sub-window number 2 on a
    // window of layout 1. For subNo 0 the move carries no sources.
    if (subNo > 0) {
        TelvarChannel camera;
        QVERIFY(channel("Gate Entrance", 1, &camera));
        ST_MSGWallWindowStrategyStreamInfo source;
        source.set_channel_uid(camera.get_channel_uid());
        source.set_stream_type(2);
        sources[subNo] = {source};
    }
    QCOMPARE(move(id, scales, layout, operation, {b2}, sources), code);
    const ST_MSGTvwallWindowAndStrategy after = stored(id);
    // The window must not be half moved: position, size and layout are as before, and no strategy
    // was stored for it.
    QCOMPARE(after.get_window().get_win_scale_x(), before.get_window().get_win_scale_x());
    QCOMPARE(after.get_window().get_win_scale_w(), before.get_window().get_win_scale_w());
    QCOMPARE(after.get_window().get_win_layout(), 1);
    QVERIFY(after.get_strategies().empty());
    // An id that no window has answers -15, ahead of the -8 for bad values; the rest of this
    // request is valid.
    QCOMPARE(move(id + 1000, QRectF(0, 0, 0.5, 0.5), 1, 1, {a1}), -15);
}

// A move onto another decoder's screens closes the window on the decoder
// left and opens it on the new one; a split opens it again under a new
// number, which the window list answers.
void tst_SimVideoWall::movesAndSplitsFollowTheDecoders()
{
    feedTwoDecoders();
    const std::string a1 = outletUid("Control Room Decoder", 1), b2 = outletUid("Video Wall Decoder", 2);
    int id = 0;
    std::vector<ST_MSGDecoderWindowInfo> entries;
    QCOMPARE(openWindow({a1}, &id, &entries), 0);
    const int decoderA = entries.front().get_decoder_id();
    TelvarChannel camera;
    QVERIFY(channel("Gate Entrance", 1, &camera));
    ST_MSGWallWindowStrategyStreamInfo source;
    source.set_channel_uid(camera.get_channel_uid());
    source.set_stream_type(2);
    // Operation 2 together with a source for sub-window 1: the move stores the strategy in the
    // same step, which is why the window, opened without sources, has one afterwards.
    QCOMPARE(move(id, QRectF(0.5, 0.5, 0.5, 0.5), 1, 2, {b2}, {{1, {source}}}), 0);
    ST_MSGTvwallWindowAndStrategy w = stored(id);
    QCOMPARE(w.get_window().get_win_scale_x(), 0.5);
    QCOMPARE(w.get_strategies().size(), std::size_t(1));
    const auto pairs = w.get_strategies().front().get_decoder_windows();
    QCOMPARE(pairs.size(), std::size_t(1));
    QVERIFY(pairs.front().get_decoder_id() != decoderA);
    // The window starts at number 1 on its new decoder, which carried none before. Numbers belong
    // to the decoder and do not travel with the window.
    QCOMPARE(pairs.front().get_decoder_win_no(), 1);
    // The decoder left has its window back: a new window there takes number 1.
    QCOMPARE(openWindow({a1}, nullptr, &entries), 0);
    QCOMPARE(entries.front().get_decoder_win_no(), 1);

    TelvarSetVideoWindowToSubVideoWindowRequestMessage split;
    ST_MSGOperateWindowInfo operate;
    TelvarTvwallWindowInfo info;
    info.set_id(id);
    info.set_win_layout(4);
    operate.set_window(info);
    split.setOperateDeviceInfo(operate);
    TelvarSetVideoWindowToSubVideoWindowResponseMessage splitAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, split, splitAnswer), 0);
    w = stored(id);
    QCOMPARE(w.get_window().get_win_layout(), 4);
    // The split reopened the window on the same decoder, under 2 where it had 1. Anyone who kept
    // the old pair has to read the window list again before asking for a status. The source set by
    // the move is still there.
    QCOMPARE(w.get_strategies().front().get_decoder_windows().front().get_decoder_win_no(), 2);
    QCOMPARE(w.get_strategies().front().get_sources().size(), std::size_t(1));
}

void tst_SimVideoWall::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("raise");
    QTest::addColumn<int>("code");
    QTest::newRow("raised") << 7 << 1 << 0;
    // Levels may be negative, which is how a window gets below those that were opened at the
    // bottom. The refused rows are a missing level, one far out of range and a raise value that is
    // neither 0 nor 1.
    QTest::newRow("lowered below 0") << -3 << 0 << 0;
    QTest::newRow("no level") << telvar::kUnsetInt << 1 << -8;
    QTest::newRow("far above") << 2000000000 << 1 << -8;
    QTest::newRow("neither raised nor lowered") << 5 << 2 << -8;
}

void tst_SimVideoWall::levels()
{
    QFETCH(int, level);
    QFETCH(int, raise);
    QFETCH(int, code);
    feedTwoDecoders();
    int id = 0;
    std::vector<ST_MSGDecoderWindowInfo> entries;
    QCOMPARE(openWindow({outletUid("Control Room Decoder", 1)}, &id, &entries), 0);
    const int before = stored(id).get_window().get_top_level();
    TelvarSetDecoderWindowTopOrBottomRequestMessage req;
    ST_MSGOperateWindowInfo operate;
    TelvarTvwallWindowInfo info;
    info.set_id(id);
    info.set_top_level(level);
    operate.set_window(info);
    for (ST_MSGDecoderWindowInfo &e : entries)
        e.set_raise(raise);
    operate.set_decoders(entries);
    req.setOperateDeviceInfo(operate);
    TelvarSetDecoderWindowTopOrBottomResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, req, resp), code);
    // A refused request has to leave the old level, which was read before sending because a new
    // window's level is given by the server.
    QCOMPARE(stored(id).get_window().get_top_level(), code == 0 ? level : before);
}

// The level belongs to the window, the raise flag to each decoder entry, and both go in one
// request. entries is taken by value, so the flag is set on a copy and the caller's entries can be
// used again.
int tst_SimVideoWall::setLevel(int id, std::vector<ST_MSGDecoderWindowInfo> entries, int level, int raise)
{
    TelvarSetDecoderWindowTopOrBottomRequestMessage req;
    ST_MSGOperateWindowInfo operate;
    TelvarTvwallWindowInfo info;
    info.set_id(id);
    info.set_top_level(level);
    operate.set_window(info);
    for (ST_MSGDecoderWindowInfo &e : entries)
        e.set_raise(raise);
    operate.set_decoders(entries);
    req.setOperateDeviceInfo(operate);
    TelvarSetDecoderWindowTopOrBottomResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_admin, req, resp);
}

// Renders the outlet's view into a small frame in memory and reads one pixel back. An outlet that
// is not known or has no view gives an invalid QColor, which the dark and black checks of the test
// reject by asking isValid().
QColor tst_SimVideoWall::outletPixel(const std::string &outletUid, double fx, double fy)
{
    TelvarChannel outlet;
    bool known = false;
    SimOutletView view;
    m_fixture->sim().run([&](SimServer &server) {
        if (const TelvarChannel *c = server.store().table<TelvarChannel>(simcollection::kChannel).findFirst(
                    [&](const TelvarChannel &ch) { return ch.get_channel_uid() == outletUid; }))
            known = server.media().outletViews().find(c->get_id(), &view);
    });
    if (!known)
        return QColor();
    constexpr int w = 160, h = 90;
    // A planar 4:2:0 frame: 160 * 90 = 14400 bytes of Y, followed by U and V at half the width and
    // height, 3600 bytes each, 21600 in all.
    std::vector<uchar> frame(w * h * 3 / 2, 0);
    // The current time goes into the rendering, so with the clock advanced the same wall can show
    // another source without any request in between.
    simoutlet::render(frame.data(), w, h, view, WallClock::currentMSecsSinceEpoch());
    // Clamped because a fraction of 1.0 would give column 160, one past the last. With 0.75 for
    // both, the pixel is (120, 67).
    const int x = std::clamp(int(fx * w), 0, w - 1), y = std::clamp(int(fy * h), 0, h - 1);
    const double Y = frame[std::size_t(y) * w + x] - 16;
    // One chroma sample serves 2 x 2 pixels, so both coordinates are halved and a row is 80 bytes.
    // U starts at 14400 and V at 14400 * 5 / 4 = 18000. Pixel (120, 67) reads 14400 + 33 * 80 + 60
    // = 17100 for U and 20700 for V.
    const double U = frame[std::size_t(w) * h + std::size_t(y / 2) * (w / 2) + x / 2] - 128;
    const double V = frame[std::size_t(w) * h * 5 / 4 + std::size_t(y / 2) * (w / 2) + x / 2] - 128;
    auto c = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
    // BT.601 conversion from video range, which is why 16 and 128 were taken off above. Y = 16
    // with U = V = 128 gives plain black. Rounding can leave 0 to 255, and c() brings the result
    // back into it.
    return QColor(c(1.164 * Y + 1.596 * V), c(1.164 * Y - 0.392 * U - 0.813 * V), c(1.164 * Y + 2.017 * U));
}

// What an outlet's live picture shows follows the wall: the windows over its
// screen by level, each sub-window the source its tour shows now, dark
// while decoding is stopped or the source is offline, black where no window
// is; a move takes the window to the outlets of its new screens.
void tst_SimVideoWall::outletsShowTheWindowsOverTheirScreens()
{
    feedTwoDecoders();
    const std::string a1 = outletUid("Control Room Decoder", 1), b2 = outletUid("Video Wall Decoder", 2);
    TelvarChannel cam1, cam2, offline;
    QVERIFY(channel("Gate Entrance", 1, &cam1));
    QVERIFY(channel("Gate Exit", 1, &cam2));
    QVERIFY(channel("Crane Row", 1, &offline));
    const QColor colour1 = QColor::fromRgb(simoutlet::sourceColour(cam1.get_id()));
    const QColor colour2 = QColor::fromRgb(simoutlet::sourceColour(cam2.get_id()));
    // The two cameras must differ in colour, or the checks below could not tell which window is on
    // top.
    QVERIFY(colour1 != colour2);
    // The colour has gone through 8-bit YUV and back, so it does not return exactly; up to 8 per
    // channel counts as the same.
    auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
               && std::abs(a.blue() - b.blue()) <= 8;
    };
    // Dark and black mean different things: a grey between 21 and 59 is a window that has nothing
    // to show, below 8 there is no window at all. Equal red and blue make sure a dim camera colour
    // is not taken for the grey.
    auto dark = [](const QColor &c) { return c.isValid() && c.red() < 60 && c.red() > 20 && c.red() == c.blue(); };
    auto black = [](const QColor &c) { return c.isValid() && c.red() < 8 && c.green() < 8 && c.blue() < 8; };

    // Nothing open: the outlet shows no window.
    QVERIFY(black(outletPixel(a1, 0.5, 0.5)));

    // A window over all of screen 1, and a smaller one above it in the
    // screen's top-left quarter.
    int big = 0, small = 0;
    std::vector<ST_MSGDecoderWindowInfo> bigEntries, smallEntries;
    QCOMPARE(openWindow({a1}, &big, &bigEntries), 0);
    QCOMPARE(setStrategy(1, 1, 5, 1, {{cam1.get_channel_uid(), 1}, {cam2.get_channel_uid(), 1}}), 0);
    // A quarter of the wall's width is half of screen 1, so this window covers the outlet's
    // picture up to 0.5. The point at 0.25 is inside it, the one at 0.75 sees the big window.
    QCOMPARE(openWindow({a1}, &small, &smallEntries, 0.25, 0.25), 0);
    QCOMPARE(setStrategy(2, 1, 5, 1, {{cam2.get_channel_uid(), 1}}), 0);
    QVERIFY(near(outletPixel(a1, 0.75, 0.75), colour1));
    QVERIFY(near(outletPixel(a1, 0.25, 0.25), colour2));

    // Lowered below the big window, the small one is hidden.
    QCOMPARE(setLevel(small, smallEntries, -3, 0), 0);
    QVERIFY(near(outletPixel(a1, 0.25, 0.25), colour1));

    // The big window's tour moves on after its interval.
    m_clock->advance(5000);
    QVERIFY(near(outletPixel(a1, 0.75, 0.75), colour2));

    // Decoding stopped, then an offline source: dark.
    QCOMPARE(setStrategy(1, 1, 5, 0, {{cam1.get_channel_uid(), 1}}), 0);
    QVERIFY(dark(outletPixel(a1, 0.75, 0.75)));
    QCOMPARE(setStrategy(1, 1, 5, 1, {{offline.get_channel_uid(), 1}}), 0);
    QVERIFY(dark(outletPixel(a1, 0.75, 0.75)));

    // Moved onto screen 4 with a source: screen 1's outlet shows the small
    // window alone, screen 4's the moved one.
    ST_MSGWallWindowStrategyStreamInfo source;
    source.set_channel_uid(cam1.get_channel_uid());
    source.set_stream_type(1);
    // The source sent along replaces the offline one from the step before; without it the window
    // would stay dark on its new screen and could not be told from a failed move.
    QCOMPARE(move(big, QRectF(0.5, 0.5, 0.5, 0.5), 1, 2, {b2}, {{1, {source}}}), 0);
    QVERIFY(near(outletPixel(a1, 0.25, 0.25), colour2));
    QVERIFY(black(outletPixel(a1, 0.75, 0.75)));
    QVERIFY(near(outletPixel(b2, 0.5, 0.5), colour1));

    // A split shows each sub-window on its own: sub-window 1 keeps the
    // source, the other three are dark.
    TelvarSetVideoWindowToSubVideoWindowRequestMessage split;
    ST_MSGOperateWindowInfo operate;
    TelvarTvwallWindowInfo info;
    info.set_id(big);
    // Layout 4 divides the window into 2 x 2, and the window fills screen 4. The point at 0.25
    // therefore lies in sub-window 1 and the one at 0.75 in sub-window 4.
    info.set_win_layout(4);
    operate.set_window(info);
    split.setOperateDeviceInfo(operate);
    TelvarSetVideoWindowToSubVideoWindowResponseMessage splitAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, split, splitAnswer), 0);
    QVERIFY(near(outletPixel(b2, 0.25, 0.25), colour1));
    QVERIFY(dark(outletPixel(b2, 0.75, 0.75)));

    // The source's device gone: its sub-window is dark at once, before any
    // further change of the wall.
    TelvarDelDeviceRequestMessage gone;
    // The request takes device ids, so the camera's device goes, and its channel with it; the wall
    // itself gets no request before the next pixel is read.
    gone.set_list_id({cam1.get_device_id()});
    TelvarDelDeviceResponseMessage goneAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, gone, goneAnswer), 0);
    QVERIFY(dark(outletPixel(b2, 0.25, 0.25)));
}

// A user who sees one of the wall's decoders works only on the windows
// that lie on it alone: one reaching onto a decoder out of the user's
// reach is not listed, cannot be closed, and keeps the wall from being
// closed as a whole.
void tst_SimVideoWall::windowsOnDecodersOutOfReach()
{
    // The video wall's decoder moves into the guard's organisation; the
    // control room's stays out of reach.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        // Changed directly in the store before the guard logs in, so the guard's session starts
        // with the decoder already in reach.
        TelvarDevice d = *devices.findFirst([](const TelvarDevice &d) { return d.get_device_name() == "Video Wall Decoder"; });
        d.set_group_id(2);
        QVERIFY(devices.update(d));
    });
    const std::string a1 = outletUid("Control Room Decoder", 1);
    const std::string b1 = outletUid("Video Wall Decoder", 1), b2 = outletUid("Video Wall Decoder", 2);
    QCOMPARE(associate(b1, 1), 0);
    QCOMPARE(associate(b2, 2), 0);
    QCOMPARE(associate(a1, 3), 0);
    int own = 0, both = 0;
    std::vector<ST_MSGDecoderWindowInfo> ownEntries;
    QCOMPARE(openWindow({b1}, &own, &ownEntries), 0);
    // Half the width and the full height is the left column, screens 1 and 3. Screen 1 is fed by
    // the guard's decoder and screen 3 by the other one, so this window lies on both.
    QCOMPARE(openWindow({b1, a1}, &both, nullptr, 0.5, 1.0), 0);
    const int guard = m_fixture->login(QStringLiteral("guard"));
    QVERIFY(guard > 0);
    // Takes the handle because windows() asks as m_admin, and the two users get different lists
    // from the same wall.
    auto listedTo = [](int handle) {
        TelvarGetTvwallWindowInfoRequestMessage req;
        req.set_wall_no(1);
        TelvarGetTvwallWindowInfoResponseMessage resp;
        std::vector<int> ids;
        if (DAX_SendReqAndRecvResp(handle, req, resp) == 0) {
            for (const ST_MSGTvwallWindowAndStrategy &w : resp.get_windows())
                ids.push_back(w.get_window().get_id());
        }
        return ids;
    };
    QCOMPARE(listedTo(guard), std::vector<int>{own});
    QCOMPARE(closeWindows(guard, 1, both), int(TelvarError::NoRight));
    // Closing the whole wall is refused outright and does not close the guard's own window as a
    // part of it; the administrator still counts two right after.
    QCOMPARE(closeWindows(guard, 2, 0), int(TelvarError::NoRight));
    QCOMPARE(listedTo(m_admin).size(), std::size_t(2));
    QCOMPARE(setLevel(own, ownEntries, 9, 1), 0);
    QCOMPARE(closeWindows(guard, 1, own), 0);
    QCOMPARE(listedTo(m_admin), std::vector<int>{both});
}

// A window's sub-window sources are rows of their own under it: closing it
// alone or with the whole wall leaves none behind in the store, and a new
// window of the same number starts empty.
void tst_SimVideoWall::closedWindowsTakeTheirSources()
{
    const std::string a1 = outletUid("Control Room Decoder", 1);
    QCOMPARE(associate(a1, 1), 0);
    // Counts the rows in the store itself, since the window list shows strategies under their
    // windows and could not reveal one whose window is gone.
    auto sourcesKept = [&] {
        int rows = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            rows = store.table<SimTvwallStrategy>(simcollection::kTvwallStrategy).count();
        });
        return rows;
    };
    // Both ways of closing run on the same simulator one after the other. The second window gets
    // number 1 again, so the check for no strategies right after opening would find any row the
    // first round had left under that number.
    for (const int kind : {1, 2}) {
        int id = 0;
        QCOMPARE(openWindow({a1}, &id, nullptr), 0);
        QVERIFY(windows().front().get_strategies().empty());
        QCOMPARE(setStrategy(1, 1, 5, 1, {{"ipc-001#1", 1}}), 0);
        QCOMPARE(sourcesKept(), 1);
        QCOMPARE(closeWindows(m_admin, kind, id), 0);
        QCOMPARE(sourcesKept(), 0);
        QVERIFY(windows().empty());
    }
}

// Starts a QCoreApplication, so the tests run without a display; QColor needs no GUI application.
// The moc file has to be included here because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_SimVideoWall)
#include "tst_simvideowall.moc"

// The live panels of the monitoring screen: the real-time alarm panel (its
// queue, rows, the choice of alarm videos and where the video windows may
// show) and the person snapshot panel's feeds (the over-temperature intake,
// today's strangers and their pictures), against the demo simulator.

#include "clientlib/ailive/filedatacachegroup.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/aimessages.h"
#include "message/alarmmessages.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "clientlib/i18n/applanguagetr.h"
#include "monitor/models/personsnaplists.h"
#include "monitor/panels/daystatisticchart.h"
#include "monitor/panels/daystatisticdropdownbox.h"
#include "monitor/personsnapstatistic.h"
#include "monitor/models/realtimealarms.h"
#include "monitor/realtimealarmstatistic.h"
#include "monitor/services/personsnapfeeds.h"
#include "monitor/widgetalarmitem.h"
#include "sdk/daxsdk.h"
#include "shell/pageapi/alarmclipplayer.h"
#include "shell/pageapi/serviceregistry.h"
#include "sim/records/aicollections.h"
#include "sim/records/snaprecords.h"
#include "sim/store/simtable.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/textfit.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// One row of videoChoice(). The strings in rows are split at the colon into a channel uid and an
// alarm type, so a uid used here must not hold a colon itself.
struct VideoCase
{
    // Rows newest first: "uid:type"; channels by uid with their state.
    QStringList rows;
    // How many of the rows count as new. In the table the choice takes up to one video more than
    // this, with three as the ceiling: 1 new alarm gives two videos, 2 give three, and 3 still
    // give three.
    int newAlarms;
    QStringList chosen; // uids, newest first
};

// One row of windowVisibility(): a container height in pixels and whether a tool panel is open,
// then the answers expected for VideoA, VideoB and VideoC in that order.
struct VisibilityCase
{
    int height;
    bool toolPanel;
    bool a, b, c;
};

// One row of strangerOrder(). The test gives each stranger its index in the list as id, so the
// sorted result can be compared as plain numbers with order.
struct StrangerCase
{
    QList<QPair<int, QString>> strangers; // occurrences, last sighting
    QList<int> order;                     // indexes into strangers, as shown
};

// The three marks of a snapshot that decide whether it counts as over-temperature. feverNotice()
// writes measured to temperature_flag, state to temperature_state and alarmed to
// temperature_valid; the table expects a listed entry where all three are set and none where one
// is missing.
struct FlagCase
{
    int measured;
    int state;
    bool alarmed;
    bool listed;
};

// Each test's alarms are of a minute of their own: the client takes an
// alarm it has seen once.
int g_minute = 0;

// Builds an alarm whose time is made of the test's own minute and the given second. In minute 7,
// second 5 gives "2026-12-29 10:07:05". Minute and second are padded to two digits but not
// wrapped, so both have to stay at 59 or less for the text to be a valid time.
TelvarAlarmMessage alarmOf(const QString &uid, int type, int second = 0)
{
    TelvarAlarmMessage a;
    a.uid = uid.toStdString();
    a.alarm_type_code = type;
    a.alarm_time = QStringLiteral("2026-12-29 10:%1:%2")
                           .arg(g_minute, 2, 10, QLatin1Char('0'))
                           .arg(second, 2, 10, QLatin1Char('0'))
                           .toStdString();
    return a;
}

// A clip player that records what the panel asks of it; plays of the
// refused channels fail, as the real one's do for a channel it cannot find.
class RecordingPlayer : public AlarmClipPlayer
{
public:
    using AlarmClipPlayer::AlarmClipPlayer;
    // One set for all players. The panel creates its players through the factory registered in
    // initTestCase(), so a test has no player in hand when it wants to refuse a channel. cleanup()
    // empties the set again, or the refusal would carry over to later tests.
    static QSet<QString> &refused()
    {
        static QSet<QString> uids;
        return uids;
    }
    // Notes the uid even when the play is refused, so that a test can count the attempts. It does
    // not show the window; a window seen on the screen after a play was therefore shown by the
    // panel. The member title needs this-> because the parameter has the same name.
    bool playAlarmVideo(const int &, const QString &uid, const QString &, const QString &title, const bool &wait) override
    {
        plays << uid;
        waited = wait;
        this->title = title;
        return !refused().contains(uid);
    }
    // The call by which a window in use is moved to another channel. It is given the channel's
    // number rather than its uid, so the switches are kept apart from the plays.
    void playWndVideoDefaultStream(const int &, const int &channelId, const int &, const QString &, const QString &,
                                   const QString &) override
    {
        switches << channelId;
    }
    void setTitle(const QString &text) override { title = text; }
    // Counted because a window may be closed more than once in a test;
    // windowsPlayTheNewestChannels() compares the count before and after a step.
    void slot_close() override
    {
        ++closes;
        hide();
    }
    void setSmallMode() override { small = true; }
    QStringList plays;
    QList<int> switches;
    QString title;
    int closes = 0;
    bool waited = false;
    bool small = false;
};

} // namespace

// QFETCH and addColumn keep the case structs in a QVariant, which needs them declared as
// metatypes. The macro specializes a Qt template and so has to stand at file scope, outside the
// unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(VideoCase)
Q_DECLARE_METATYPE(VisibilityCase)
Q_DECLARE_METATYPE(StrangerCase)
Q_DECLARE_METATYPE(FlagCase)

class tst_MonitorLivePanels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs the private slots as tests in the order they are declared, apart from the four
    // set-up and clean-up names here and the functions ending in _data, which fill the table of
    // the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Without widgets.
    void queueKeepsTheNewest();
    void videoChoice_data();
    void videoChoice();
    void windowVisibility_data();
    void windowVisibility();
    void strangerOrder_data();
    void strangerOrder();
    void overTemperatureKeepsTheNewestSix();
    void cacheGroupHoldsOnlyListedPictures();

    // The alarm panel as the map view holds it.
    void moreAlarmsThanRowsInOnePeriod();
    void rowsTopToBottomAcrossRefreshes_data();
    void rowsTopToBottomAcrossRefreshes();
    void longChannelNameIsCutToTheRow();
    void refreshRepaintsOnlyChangedRows();
    void rowShowsTheAlarmsTimeOfDay_data();
    void rowShowsTheAlarmsTimeOfDay();
    void rowPressReachesTheMapView();
    void rowsHoldStillUnderThePointer();
    void hiddenPanelTakesNoAlarms();
    void alarmNamesFollowTheLanguage();
    void windowsPlayTheNewestChannels();
    void failedPlayIsTriedAgain();
    void toolPanelHidesAndShowsWindows();

    // The person snapshot feeds against the simulator.
    void overTemperatureIntake_data();
    void overTemperatureIntake();
    void longRunShowsTheNewestSix();
    void refusedPathIsTheNoPicture();
    void failedTaskLeavesNothing();
    void closedIntakeStartsNoTransfers();
    void todaysStrangersWithTheirFaces();
    void staleStrangerTaskIgnored();
    void deletedWithTasksPending();
    void failedStrangerQueryKeepsTheRows_data();
    void failedStrangerQueryKeepsTheRows();
    void strangerQueryRights_data();
    void strangerQueryRights();

    // The person snapshot panel as a user drives it.
    void personPanelStartsOnOverTemperature();
    void selectorBoxShowsItsTextsWhole_data();
    void selectorBoxShowsItsTextsWhole();
    void autoSwitchFlipsAndTheSwitchPauses();
    void personRowsShowTheLists();
    void personRowsCutLongDeviceNames();

private:
    // The widgets of one alarm panel test. Only the container is owned here: the view is its child
    // and the panel is the view's child, so both pointers are dead once the Chain goes out of
    // scope. The panel puts its video windows on the container, not on the view.
    struct Chain
    {
        std::unique_ptr<QWidget> container;
        QWidget *view = nullptr;
        RealTimeAlarmStatistic *panel = nullptr;
    };
    // The default of 1000 px leaves room for all three video windows while no tool panel is open;
    // the upper one needs 850.
    Chain alarmPanel(int containerHeight = 1000);
    void pushAlarm(const TelvarAlarmMessage &alarm);
    RecordingPlayer *player(const RealTimeAlarmStatistic *panel, int window) const;
    QStringList cameraUids(int count) const;
    // The tool tip a widget shows for the mouse resting at the point.
    static QString toolTipAt(QWidget *widget, const QPoint &at);
    // With the default arguments the notice qualifies as over-temperature, so a test names just
    // the mark it wants to spoil.
    TelvarCompareNotifyMessage feverNotice(int second, int measured = 1, int state = 1, bool alarmed = true);

    // One simulator and one signed-in session serve all tests, so what a test adds to the
    // simulator is still there for the next one. That is why alarms get a minute of their own and
    // the users of strangerQueryRights() a running number.
    std::unique_ptr<SimFixture> m_fixture;
    // Path of a face picture that the simulator really stores. Notices built with it lead to a
    // transfer that can succeed.
    QString m_snapPath;
    int m_deviceType = 0;
};

// The order matters. The player factory has to be registered before the first panel is built, and
// the channels must have arrived before a test asks cameraUids() for them. When a check fails
// here, QtTest runs none of the tests.
void tst_MonitorLivePanels::initTestCase()
{
    // Registered by name so that signals carrying an alarm can be queued, and so that QSignalSpy
    // can keep the alarm as a QVariant.
    qRegisterMetaType<TelvarAlarmMessage>("TelvarAlarmMessage");
    ServiceRegistry::instance().provide<AlarmClipPlayer>(
            [](QWidget *parent) -> AlarmClipPlayer * { return new RecordingPlayer(parent); });
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    // Signing in does not yet mean that the channel list is there, so the test waits for it, ten
    // seconds at most.
    QVERIFY(QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 10000));
    QVERIFY(m_fixture->waitForAnalysisServers());
    // A stored face snapshot of a face camera the administrator sees.
    m_fixture->sim().runTables([&](SimTables &store) {
        const auto &snaps = store.table<SimFaceSnap>(simcollection::kFaceSnap);
        // Not every snapshot record needs to have a face picture, so the first one with a path is
        // taken. The check below stops the run if there is none, as the feed tests would have
        // nothing to fetch.
        const SimFaceSnap *s = snaps.findFirst([](const SimFaceSnap &x) { return !x.get_info().get_face_url().empty(); });
        if (s)
            m_snapPath = QString::fromStdString(s->get_info().get_face_url());
    });
    QVERIFY(!m_snapPath.isEmpty());
    m_deviceType = 14; // a face camera that measures temperatures
    // The intake drops snapshots of devices that analyse nothing, as the end of
    // overTemperatureIntake() shows. Checking the type here makes a change in the device table
    // fail in this place and not as an empty list in several tests.
    QVERIFY(DeviceTypes::isAIDevice(m_deviceType));
}

void tst_MonitorLivePanels::cleanupTestCase()
{
    ServiceRegistry::instance().withdraw<AlarmClipPlayer>();
    m_fixture.reset();
}

// QtTest calls this before each test function and again before each row of a data table, so every
// row gets a new minute as well. Rows added to tables that run before the alarm tests use up
// minutes too, and there are 60 in the hour.
void tst_MonitorLivePanels::init()
{
    ++g_minute;
}

// Runs after a failed test as well, so a check that returns early does not leave refused channels
// behind.
void tst_MonitorLivePanels::cleanup()
{
    RecordingPlayer::refused().clear();
}

// ---- without widgets --------------------------------------------------------

void tst_MonitorLivePanels::queueKeepsTheNewest()
{
    AlarmQueue queue;
    for (int i = 0; i < 30; ++i)
        queue.push(alarmOf(QStringLiteral("c"), 1, i));
    QCOMPARE(queue.size(), AlarmQueue::kCapacity);
    QCOMPARE(queue.newAlarmCount(), 30);
    const QList<TelvarAlarmMessage> taken = queue.take();
    QCOMPARE(taken.size(), 21);
    QCOMPARE(QString::fromStdString(taken.first().get_alarm_time()).right(2), QStringLiteral("09"));
    QCOMPARE(QString::fromStdString(taken.last().get_alarm_time()).right(2), QStringLiteral("29"));
    QCOMPARE(queue.size(), 0);
    QCOMPARE(queue.newAlarmCount(), 30);
}

// The limit on videos applies to the entries chosen, not to the rows looked at. In the row of
// channel states the first six alarms are passed over and the three after them are still taken.
void tst_MonitorLivePanels::videoChoice_data()
{
    QTest::addColumn<VideoCase>("c");
    // Channels: a, b, c, d online (state 1); s0..s8 in those states; "x" unknown.
    QTest::newRow("one new alarm against three") << VideoCase{{"a:1", "b:1", "c:1"}, 1, {"a", "b"}};
    QTest::newRow("two new alarms") << VideoCase{{"a:1", "b:1", "c:1", "d:1"}, 2, {"a", "b", "c"}};
    // Three new alarms plus one would make four, but there are three windows, so "d" is left out.
    QTest::newRow("never more than three") << VideoCase{{"a:1", "b:1", "c:1", "d:1"}, 3, {"a", "b", "c"}};
    // The second alarm of channel "a" is older and is skipped without using up a place, so "b" is
    // still chosen.
    QTest::newRow("a duplicate channel plays once, the newer")
            << VideoCase{{"a:1", "a:2", "b:1"}, 3, {"a", "b"}};
    QTest::newRow("types 2014, 2026, 2027, 2028 have no video")
            << VideoCase{{"a:2014", "b:2026", "c:2027", "d:2028", "a:1"}, 3, {"a"}};
    QTest::newRow("channel states 0, 2, 3, 4, 7, 8 cannot play")
            << VideoCase{{"s0:1", "s2:1", "s3:1", "s4:1", "s7:1", "s8:1", "s5:1", "s6:1", "s1:1"}, 3, {"s5", "s6", "s1"}};
    QTest::newRow("an unknown channel is skipped") << VideoCase{{"x:1", "a:1"}, 1, {"a"}};
    QTest::newRow("nothing to play") << VideoCase{{"x:1", "b:2014"}, 3, {}};
}

// Runs the choice without a panel or a session: the channel lookup and the alarm type names are
// handed in as lambdas, so the result depends on the table alone.
void tst_MonitorLivePanels::videoChoice()
{
    QFETCH(VideoCase, c);
    std::map<QString, TelvarChannel> channels;
    int id = 1;
    for (const char *uid : {"a", "b", "c", "d"}) {
        TelvarChannel ch;
        ch.channel_uid = uid;
        ch.channel_name = QStringLiteral("Camera %1").arg(uid).toStdString();
        ch.channel_state = 1;
        ch.id = id++;
        channels[QLatin1String(uid)] = ch;
    }
    // These channels are left without a channel_uid and a name. The uids "s5", "s6" and "s1"
    // expected in the table can therefore come only from the alarm rows and not from the channel
    // found.
    for (int state = 0; state <= 8; ++state) {
        TelvarChannel ch;
        ch.channel_state = state;
        ch.id = id++;
        channels[QStringLiteral("s%1").arg(state)] = ch;
    }
    QList<TelvarAlarmMessage> rows;
    for (const QString &row : c.rows)
        rows << alarmOf(row.section(QLatin1Char(':'), 0, 0), row.section(QLatin1Char(':'), 1).toInt());
    // The lookup returns a pointer into the map, or null for an unknown uid such as "x". The map
    // is not changed during the call, so the pointers stay good.
    const QList<AlarmVideoInfo> chosen = RealTimeAlarmRules::chooseVideos(
            rows, c.newAlarms,
            [&](const QString &uid) -> const TelvarChannel * {
                const auto it = channels.find(uid);
                return it == channels.end() ? nullptr : &it->second;
            },
            [](int code) { return QStringLiteral("type %1").arg(code); });
    QStringList uids;
    for (const AlarmVideoInfo &v : chosen)
        uids << v.uid;
    QCOMPARE(uids, c.chosen);
    // The details are compared where "a" comes first. alarmOf() gives all rows second 0, so the
    // first row's time is right even where the chosen alarm stands further down, as "a:1" does
    // behind the four types without video.
    if (!chosen.isEmpty() && chosen.first().uid == QLatin1String("a")) {
        QCOMPARE(chosen.first().channelId, channels["a"].get_id());
        QCOMPARE(chosen.first().channelName, QStringLiteral("Camera a"));
        // The date takes ten characters, so mid(10) keeps the space before the time: "2026-12-29
        // 10:07:00" gives " 10:07:00".
        QCOMPARE(chosen.first().timeOfDay, QString::fromStdString(rows.first().get_alarm_time()).mid(10));
        QVERIFY(chosen.first().timeOfDay.startsWith(QLatin1String(" 10:")));
        QVERIFY(chosen.first().alarmName.startsWith(QLatin1String("type ")));
    }
}

// The heights come in pairs on both sides of a limit. Without a tool panel A shows at all heights
// listed, B from 650 px and C from 850. With one, A needs 740, B is still hidden at 850 and shown
// at 941, and C is hidden throughout.
void tst_MonitorLivePanels::windowVisibility_data()
{
    QTest::addColumn<VisibilityCase>("c");
    const QList<VisibilityCase> cases = {
            {649, false, true, false, false}, {649, true, false, false, false},
            {650, false, true, true, false},  {650, true, false, false, false},
            {739, false, true, true, false},  {739, true, false, false, false},
            {740, false, true, true, false},  {740, true, true, false, false},
            {849, false, true, true, false},  {849, true, true, false, false},
            {850, false, true, true, true},   {850, true, true, false, false},
            {941, false, true, true, true},   {941, true, true, true, false},
    };
    // Height and tool panel together give each row a name of its own, such as "740 px with a tool
    // panel", so a single row can be picked on the command line.
    for (const VisibilityCase &v : cases)
        QTest::addRow("%d px%s", v.height, v.toolPanel ? " with a tool panel" : "") << v;
}

void tst_MonitorLivePanels::windowVisibility()
{
    QFETCH(VisibilityCase, c);
    using namespace RealTimeAlarmRules;
    QCOMPARE(windowAllowed(VideoA, c.height, c.toolPanel), c.a);
    QCOMPARE(windowAllowed(VideoB, c.height, c.toolPanel), c.b);
    QCOMPARE(windowAllowed(VideoC, c.height, c.toolPanel), c.c);
}

void tst_MonitorLivePanels::strangerOrder_data()
{
    QTest::addColumn<StrangerCase>("c");
    // Strangers 1 and 2 both have 7 sightings and go before the one with 5; between them the later
    // time, 11:00, wins. That gives 2, 1, 0.
    QTest::newRow("most seen first, then the latest")
            << StrangerCase{{{5, "2026-12-29 09:00:00"}, {7, "2026-12-29 10:00:00"}, {7, "2026-12-29 11:00:00"}}, {2, 1, 0}};
    // Strangers that are equal in both keys must stay in the order of the answer, which asks for a
    // stable sort.
    QTest::newRow("equal counts and times keep the answer's order")
            << StrangerCase{{{3, "2026-12-29 10:00:00"}, {3, "2026-12-29 10:00:00"}, {2, "2026-12-29 12:00:00"}},
                            {0, 1, 2}};
    // Times are compared in whole seconds. With the fraction counted, 10:00:00.900 would be the
    // later one and the result would be 1, 0.
    QTest::newRow("a later sighting by less than a second keeps the order")
            << StrangerCase{{{3, "2026-12-29 10:00:00"}, {3, "2026-12-29 10:00:00.900"}}, {0, 1}};
    QTest::newRow("a run of three by time")
            << StrangerCase{{{2, "2026-12-29 08:00:00"}, {2, "2026-12-29 12:00:00"}, {2, "2026-12-29 10:00:00"}},
                            {1, 2, 0}};
    QTest::newRow("one stranger") << StrangerCase{{{1, "2026-12-29 08:00:00"}}, {0}};
    QTest::newRow("none") << StrangerCase{{}, {}};
}

void tst_MonitorLivePanels::strangerOrder()
{
    QFETCH(StrangerCase, c);
    QList<TempGroupInfo> strangers;
    for (int i = 0; i < c.strangers.size(); ++i) {
        TempGroupInfo s;
        // The id stands for the place in the input, so the ids read back after sorting are the
        // order itself.
        s.id = i;
        s.occurs = c.strangers.at(i).first;
        s.last_occur_time = c.strangers.at(i).second.toStdString();
        strangers << s;
    }
    QList<int> order;
    for (const TempGroupInfo &s : PersonSnapRules::orderStrangers(strangers))
        order << s.get_id();
    QCOMPARE(order, c.order);
}

// Of the twelve snapshots, 2, 5, 8 and 11 raised no alarm and are turned down, which add() reports
// by returning false. Eight are left: 0, 1, 3, 4, 6, 7, 9 and 10. The list holds six, so 0 and 1
// give way and the rest stand oldest first.
void tst_MonitorLivePanels::overTemperatureKeepsTheNewestSix()
{
    OverTemperatureList list;
    for (int i = 0; i < 12; ++i) {
        SnapComparesMessage r;
        TelvarSnapTargetSource s;
        s.temperature_flag = 1;
        s.temperature_state = 1;
        // Every third one raised no alarm: it never takes a place.
        s.temperature_valid = i % 3 != 2;
        s.snap_time = QStringLiteral("2026-12-29 10:00:%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
        r.snapTarget.source = s;
        QCOMPARE(list.add(r), i % 3 != 2);
    }
    QStringList times;
    for (const SnapComparesMessage &r : list.entries())
        times << QString::fromStdString(r.snapTarget.get_source().get_snap_time()).right(2);
    QCOMPARE(times, (QStringList{"03", "04", "06", "07", "09", "10"}));
}

// findData() loads a picture into the group and reports whether it could; a path that cannot be
// read is not kept, so the count stays at 1. retainOnly() drops what its list does not name, and
// findImageData() then finds nothing, which shows that it does not load the picture again by
// itself.
void tst_MonitorLivePanels::cacheGroupHoldsOnlyListedPictures()
{
    FileDataCacheGroup group;
    QVERIFY(group.findData(QLatin1String(PersonSnapRules::kNoPicture)));
    QVERIFY(!group.findData(QStringLiteral("/nonexistent/face.jpg")));
    QCOMPARE(group.count(), 1);
    QImage image;
    QVERIFY(group.findImageData(QLatin1String(PersonSnapRules::kNoPicture), image));
    QVERIFY(!image.isNull());
    group.retainOnly({QStringLiteral("/other.jpg")});
    QCOMPARE(group.count(), 0);
    QVERIFY(!group.findImageData(QLatin1String(PersonSnapRules::kNoPicture), image));
}

// ---- the alarm panel --------------------------------------------------------

tst_MonitorLivePanels::Chain tst_MonitorLivePanels::alarmPanel(int containerHeight)
{
    Chain c;
    c.container = std::make_unique<QWidget>();
    c.container->resize(1600, containerHeight);
    c.view = new QWidget(c.container.get());
    c.view->setGeometry(0, 0, 1600, containerHeight);
    c.panel = new RealTimeAlarmStatistic(c.view);
    c.panel->setGeometry(1335, containerHeight - 305, 260, 300);
    // Has to be shown: a hidden panel takes no alarms, and its children would not report
    // themselves as visible.
    c.container->show();
    return c;
}

// Sends the alarm by way of the simulator, the way the client gets a real one. It reaches the
// panel later, through the event loop, so callers wait for newAlarmCount() before they call
// slotRefreshTimeOut().
void tst_MonitorLivePanels::pushAlarm(const TelvarAlarmMessage &alarm)
{
    TelvarAlarmNotifyMessage notice;
    notice.set_alarm(alarm);
    notice.alarms.push_back(alarm);
    m_fixture->sim().notify(notice);
}

// Window 0 is the lower one, 1 the middle and 2 the upper. The result is null if the window is not
// a RecordingPlayer.
RecordingPlayer *tst_MonitorLivePanels::player(const RealTimeAlarmStatistic *panel, int window) const
{
    return dynamic_cast<RecordingPlayer *>(panel->videoWindow(window));
}

// Returns the uids of the first channels that can play a video, in the order of the session's
// device list. Channels in a state that cannot play are left out, because an alarm of such a
// channel would open no window. The list is shorter than count when there are too few.
QStringList tst_MonitorLivePanels::cameraUids(int count) const
{
    QStringList uids;
    for (const auto &device : SessionDevices::curUserChannels()) {
        for (const TelvarChannel &c : device.second) {
            if (uids.size() < count && c.get_id() > 0 && !RealTimeAlarmRules::channelCannotPlay(c.get_channel_state()))
                uids << QString::fromStdString(c.get_channel_uid());
        }
    }
    return uids;
}

// The count shows all 30 alarms while the queue keeps the newest 21, and the list has as many rows
// as the queue has places. The refresh takes over the queue and sets the count back to 0, so the
// second batch is counted as 5.
void tst_MonitorLivePanels::moreAlarmsThanRowsInOnePeriod()
{
    Chain c = alarmPanel();
    const QStringList uids = cameraUids(1);
    QVERIFY(!uids.isEmpty());
    for (int i = 0; i < 30; ++i)
        pushAlarm(alarmOf(uids.first(), 1, i));
    QTRY_COMPARE(c.panel->newAlarmCount(), 30);
    QCOMPARE(c.panel->queuedAlarms(), 21);
    c.panel->slotRefreshTimeOut();
    QCOMPARE(c.panel->rows().size(), 21);
    QCOMPARE(c.panel->findChildren<WidgetAlarmItem *>().size(), 21);
    // Newest on top: the layout's first row shows second 29.
    auto *layout = c.panel->findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"))->layout();
    // Two orders are in play: the layout runs from the newest at the top to the oldest, while
    // rows() runs from the oldest to the newest. The top row is thus item 0 of the layout and the
    // last entry of rows().
    auto *top = qobject_cast<WidgetAlarmItem *>(layout->itemAt(0)->widget());
    QVERIFY(top);
    QCOMPARE(top->shownText(WidgetAlarmItem::TimePart), QStringLiteral("10:%1:29").arg(g_minute, 2, 10, QLatin1Char('0')));
    QCOMPARE(QString::fromStdString(top->alarmMessage().get_alarm_time()).right(2), QStringLiteral("29"));
    // The next period reuses the oldest rows: still 21 row widgets.
    for (int i = 30; i < 35; ++i)
        pushAlarm(alarmOf(uids.first(), 1, i));
    QTRY_COMPARE(c.panel->newAlarmCount(), 5);
    c.panel->slotRefreshTimeOut();
    QCOMPARE(c.panel->findChildren<WidgetAlarmItem *>().size(), 21);
    top = qobject_cast<WidgetAlarmItem *>(layout->itemAt(0)->widget());
    QCOMPARE(QString::fromStdString(top->alarmMessage().get_alarm_time()).right(2), QStringLiteral("34"));
    // 35 alarms have come in by now, with the seconds 0 to 34. The newest 21 begin at 35 - 21 =
    // 14.
    QCOMPARE(QString::fromStdString(c.panel->rows().first()->alarmMessage().get_alarm_time()).right(2),
             QStringLiteral("14"));
    // A refresh without new alarms leaves the rows as they are.
    c.panel->slotRefreshTimeOut();
    QCOMPARE(layout->itemAt(0)->widget(), top);
}

void tst_MonitorLivePanels::rowsTopToBottomAcrossRefreshes_data()
{
    // Alarms pushed before each refresh; the seconds the rows show, top to
    // bottom, after the last one.
    QTest::addColumn<QList<int>>("batches");
    // The seconds run on from batch to batch: 20 and then 3 alarms have the seconds 0 to 22. With
    // 21 rows, 0 and 1 leave and the list reads from 22 down to 2.
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("three, then two more") << QList<int>{3, 2} << QList<int>{4, 3, 2, 1, 0};
    QTest::newRow("one at a time") << QList<int>{1, 1, 1} << QList<int>{2, 1, 0};
    QTest::newRow("twenty, then three: the oldest two leave")
            << QList<int>{20, 3} << QList<int>{22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    QTest::newRow("a period without alarms between") << QList<int>{2, 0, 1} << QList<int>{2, 1, 0};
}

void tst_MonitorLivePanels::rowsTopToBottomAcrossRefreshes()
{
    QFETCH(QList<int>, batches);
    QFETCH(QList<int>, shown);
    Chain c = alarmPanel();
    const QStringList uids = cameraUids(1);
    QVERIFY(!uids.isEmpty());
    int second = 0;
    for (int batch : batches) {
        for (int i = 0; i < batch; ++i)
            pushAlarm(alarmOf(uids.first(), 1, second++));
        // Each refresh resets the count, so it is compared with this batch alone. For an empty
        // batch it is 0 already, and the refresh runs with nothing new.
        QTRY_COMPARE(c.panel->newAlarmCount(), batch);
        c.panel->slotRefreshTimeOut();
    }
    // What the list shows from the top, as the user reads it.
    auto *layout = c.panel->findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"))->layout();
    // Qt puts off laying out until an event is handled. Without this call the y positions read
    // below could still be those from before the last refresh.
    layout->activate();
    QStringList times;
    int previousY = -1;
    for (int i = 0; i < layout->count(); ++i) {
        // The layout may hold items that are not rows, such as a spacer, whose widget() is null.
        // qobject_cast gives null for these too, and they are skipped.
        auto *row = qobject_cast<WidgetAlarmItem *>(layout->itemAt(i)->widget());
        if (!row)
            continue;
        QVERIFY(row->isVisible());
        // The order in the layout alone would not show what the user sees, so each row must also
        // lie strictly below the one before it.
        QVERIFY(row->y() > previousY);
        previousY = row->y();
        times << row->shownText(WidgetAlarmItem::TimePart);
    }
    QStringList expected;
    for (int s : shown)
        expected << QStringLiteral("10:%1:%2").arg(g_minute, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    QCOMPARE(times, expected);
    // No row widget may be left over outside the layout.
    QCOMPARE(c.panel->findChildren<WidgetAlarmItem *>().size(), shown.size());
}

// The long name is one second later than the short one, so it is the top row, the last of rows(),
// and the short name is the first.
void tst_MonitorLivePanels::longChannelNameIsCutToTheRow()
{
    Chain c = alarmPanel();
    const QStringList uids = cameraUids(1);
    TelvarAlarmMessage shortName = alarmOf(uids.first(), 1, 30);
    shortName.channel_name = "Gate-1";
    TelvarAlarmMessage longName = alarmOf(uids.first(), 1, 31);
    const QString whole = QStringLiteral("Substation Bi-spectrum Camera of the North Transformer Yard-1");
    longName.channel_name = whole.toStdString();
    pushAlarm(shortName);
    pushAlarm(longName);
    QTRY_COMPARE(c.panel->newAlarmCount(), 2);
    c.panel->slotRefreshTimeOut();
    WidgetAlarmItem *top = c.panel->rows().last();
    // The name is cut with an ellipsis within its place, whole in the tool
    // tip over it; a short one as it is, without a tip.
    const QString cut = top->shownText(WidgetAlarmItem::ChannelPart);
    QVERIFY(cut.endsWith(QChar(0x2026)));
    const QRect place = top->partRect(WidgetAlarmItem::ChannelPart);
    QVERIFY(place.width() > 0);
    QVERIFY(place.right() < top->width());
    // The row draws this text in 12 px, whatever size its own font has, so the width has to be
    // measured with that size too.
    QFont small = top->font();
    small.setPixelSize(12);
    QVERIFY(QFontMetrics(small).horizontalAdvance(cut) <= place.width());
    // chopped(1) takes off the ellipsis; what remains must be the unchanged beginning of the whole
    // name.
    QVERIFY(whole.startsWith(cut.chopped(1)));
    QCOMPARE(top->channelName(), whole);
    QCOMPARE(toolTipAt(top, place.center()), whole);
    // Over the time the tip stays away.
    QCOMPARE(toolTipAt(top, top->partRect(WidgetAlarmItem::TimePart).center()), QString());
    WidgetAlarmItem *shortRow = c.panel->rows().first();
    QCOMPARE(shortRow->shownText(WidgetAlarmItem::ChannelPart), QStringLiteral("Gate-1"));
    QCOMPARE(toolTipAt(shortRow, shortRow->partRect(WidgetAlarmItem::ChannelPart).center()), QString());
}

void tst_MonitorLivePanels::refreshRepaintsOnlyChangedRows()
{
    Chain c = alarmPanel();
    const QStringList uids = cameraUids(1);
    // A full list of alarms that all read alike.
    for (int i = 0; i < 21; ++i) {
        TelvarAlarmMessage alike = alarmOf(uids.first(), 1, 5);
        // The alarms have the same channel, type and time, so the id is all that tells them apart.
        // It runs from 100 to 120 and lets the test see later which alarm a row holds although all
        // rows read the same.
        alike.id = 100 + i;
        pushAlarm(alike);
    }
    QTRY_COMPARE(c.panel->newAlarmCount(), 21);
    c.panel->slotRefreshTimeOut();
    QCOMPARE(c.panel->rows().size(), 21);
    QVERIFY(QTest::qWaitForWindowExposed(c.container.get()));
    // Every row's paints from here on, and where they fell.
    struct Paints : QObject
    {
        QHash<QObject *, QRegion> regions;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                regions[watched] += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } paints;
    for (WidgetAlarmItem *row : c.panel->rows())
        row->installEventFilter(&paints);
    // The rows in sight have had their first paint.
    QTRY_VERIFY(std::all_of(c.panel->rows().cbegin(), c.panel->rows().cend(), [&](WidgetAlarmItem *row) {
        return row->visibleRegion().isEmpty() || paints.regions.contains(row);
    }));
    // The first paints have to be over before the record is cleared, or they would be taken for
    // paints caused by the next refresh.
    paints.regions.clear();
    // One more alarm, a second later: every row takes the alarm above it,
    // which reads as its own did; only the top row's time changes.
    TelvarAlarmMessage later = alarmOf(uids.first(), 1, 6);
    later.id = 200;
    pushAlarm(later);
    QTRY_COMPARE(c.panel->newAlarmCount(), 1);
    c.panel->slotRefreshTimeOut();
    WidgetAlarmItem *top = c.panel->rows().last();
    QCOMPARE(top->alarmMessage().get_id(), 200);
    // With 22 alarms for 21 rows the one with id 100 has left, so the oldest row now holds 101.
    QCOMPARE(c.panel->rows().first()->alarmMessage().get_id(), 101);
    QCOMPARE(top->shownText(WidgetAlarmItem::TimePart), QStringLiteral("10:%1:06").arg(g_minute, 2, 10, QLatin1Char('0')));
    QTRY_VERIFY(paints.regions.contains(top));
    // Even in the top row nothing but the time may be painted again, since type and channel name
    // are the same as before.
    QVERIFY(top->partRect(WidgetAlarmItem::TimePart).contains(paints.regions.value(top).boundingRect()));
    QCOMPARE(paints.regions.keys(), QList<QObject *>{top});
    // A press on any row still hands its own alarm on.
    QSignalSpy clicked(c.panel, &RealTimeAlarmStatistic::sig_AlarmMessageClicked);
    QTest::mouseClick(c.panel->rows().at(3), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // The rows hold 101, 102, 103, 104 and so on from the oldest, so index 3 is the alarm 104.
    // This shows that a row left unpainted has still taken over its new alarm.
    QCOMPARE(clicked.first().first().value<TelvarAlarmMessage>().get_id(), 104);
}

// The time is shown only if the whole text is a real date and time in the form "2026-12-29
// 10:05:07". Anything else gives an empty text instead of a part cut out by position: "2026-02-30
// 10:00:00" has a good time but no such day.
void tst_MonitorLivePanels::rowShowsTheAlarmsTimeOfDay_data()
{
    QTest::addColumn<QString>("alarmTime");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a time") << QStringLiteral("2026-12-29 10:05:07") << QStringLiteral("10:05:07");
    QTest::newRow("midnight") << QStringLiteral("2026-12-29 00:00:00") << QStringLiteral("00:00:00");
    QTest::newRow("the last second") << QStringLiteral("2026-12-31 23:59:59") << QStringLiteral("23:59:59");
    QTest::newRow("no such hour") << QStringLiteral("2026-12-29 24:00:00") << QString();
    QTest::newRow("no such day") << QStringLiteral("2026-02-30 10:00:00") << QString();
    QTest::newRow("a time alone") << QStringLiteral("10:05:07") << QString();
    QTest::newRow("another separator") << QStringLiteral("2026/12/29 10:05:07") << QString();
    QTest::newRow("a letter among the digits") << QStringLiteral("2026-12-29 1a:05:07") << QString();
    QTest::newRow("a second too many") << QStringLiteral("2026-12-29 10:05:070") << QString();
}

void tst_MonitorLivePanels::rowShowsTheAlarmsTimeOfDay()
{
    QFETCH(QString, alarmTime);
    QFETCH(QString, shown);
    Chain c = alarmPanel();
    const QStringList uids = cameraUids(1);
    TelvarAlarmMessage alarm = alarmOf(uids.first(), 1);
    // This replaces the time made by alarmOf(), and the test's minute with it. The alarms of the
    // different rows are told apart by the times in the table, so a new row needs a time not used
    // before.
    alarm.alarm_time = alarmTime.toStdString();
    pushAlarm(alarm);
    QTRY_COMPARE(c.panel->newAlarmCount(), 1);
    c.panel->slotRefreshTimeOut();
    // An alarm with an unreadable time is not thrown away: it gets its row, just without a time.
    QCOMPARE(c.panel->rows().size(), 1);
    QCOMPARE(c.panel->rows().first()->shownText(WidgetAlarmItem::TimePart), shown);
}

// Sends the tool tip event straight to the widget, so the test need not move the pointer and wait
// for the tip's delay. The result is empty if the widget shows no tip at this point.
QString tst_MonitorLivePanels::toolTipAt(QWidget *widget, const QPoint &at)
{
    // A tip still fading out from the last question answers nothing.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
        return QStringLiteral("<a tip that does not go>");
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Both alarms are counted, but the one of the unknown channel is sorted out at the refresh, which
// leaves one row.
void tst_MonitorLivePanels::rowPressReachesTheMapView()
{
    Chain c = alarmPanel();
    const QStringList uids = cameraUids(1);
    // An alarm of a channel nobody knows gets no row; a markup name stays text.
    TelvarAlarmMessage shown = alarmOf(uids.first(), 1, 1);
    shown.channel_name = "<b>Gate</b>";
    pushAlarm(alarmOf(QStringLiteral("no-such-channel"), 1, 0));
    pushAlarm(shown);
    QTRY_COMPARE(c.panel->newAlarmCount(), 2);
    c.panel->slotRefreshTimeOut();
    QCOMPARE(c.panel->rows().size(), 1);
    WidgetAlarmItem *row = c.panel->rows().first();
    QCOMPARE(row->shownText(WidgetAlarmItem::ChannelPart), QStringLiteral("<b>Gate</b>"));
    // Drawn as the plain text it is: its ink reaches as far as all its
    // characters, past where "Gate" alone would end.
    QImage drawn(row->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    // Drawn without the window background on a transparent image, so a pixel that is not
    // transparent belongs to something the row itself has painted.
    row->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRect place = row->partRect(WidgetAlarmItem::ChannelPart);
    // Holds the rightmost painted column in the name's place. It stays at -1 if nothing is painted
    // there, and the check below then fails.
    int inkRight = -1;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (qAlpha(drawn.pixel(x, y)) > 0)
                inkRight = qMax(inkRight, x);
    QFont small = row->font();
    small.setPixelSize(12);
    // Taken as markup, the name would be drawn as "Gate" alone. As plain text the tags are drawn
    // too, so the ink must reach further; the extra 10 px allow for a bolder or slightly wider
    // font.
    QVERIFY2(inkRight - place.left() > QFontMetrics(small).horizontalAdvance(QStringLiteral("Gate")) + 10,
             qPrintable(QString::number(inkRight - place.left())));
    QSignalSpy clicked(c.panel, &RealTimeAlarmStatistic::sig_AlarmMessageClicked);
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().value<TelvarAlarmMessage>().get_uid(), uids.first().toStdString());
}

// While the pointer rests on the rows a refresh waits: the row under it
// still shows the alarm the operator aims at, and a press there hands that
// alarm on. Once the pointer leaves, what waited comes in, newest on top.
void tst_MonitorLivePanels::rowsHoldStillUnderThePointer()
{
    Chain c = alarmPanel();
    QVERIFY(QTest::qWaitForWindowExposed(c.container.get()));
    const QStringList uids = cameraUids(1);
    QVERIFY(!uids.isEmpty());
    for (int second = 0; second < 3; ++second)
        pushAlarm(alarmOf(uids.first(), 1, second));
    QTRY_COMPARE(c.panel->newAlarmCount(), 3);
    c.panel->slotRefreshTimeOut();
    QCOMPARE(c.panel->rows().size(), 3);
    // The row the user sees at a point of the screen.
    const auto rowAt = [&](const QPoint &global) -> WidgetAlarmItem * {
        for (QWidget *w = c.container->childAt(c.container->mapFromGlobal(global)); w; w = w->parentWidget()) {
            if (auto *row = qobject_cast<WidgetAlarmItem *>(w))
                return row;
        }
        return nullptr;
    };
    // The pointer comes to rest on the second row from the top.
    WidgetAlarmItem *aimed = c.panel->rows().at(1);
    // Kept in screen coordinates and taken before the new alarms come in. If the rows moved, this
    // point would lie over another row and the checks below would notice.
    const QPoint pointer = aimed->mapToGlobal(aimed->rect().center());
    const QString aimedTime = aimed->shownText(WidgetAlarmItem::TimePart);
    QCOMPARE(aimedTime, QStringLiteral("10:%1:01").arg(g_minute, 2, 10, QLatin1Char('0')));
    QTest::mouseMove(aimed, aimed->rect().center());
    // The panel holds back a refresh for a pointer that is on the rows, so the move has to have
    // arrived before more alarms are pushed.
    QTRY_VERIFY(aimed->underMouse());

    for (int second = 3; second < 6; ++second)
        pushAlarm(alarmOf(uids.first(), 1, second));
    QTRY_COMPARE(c.panel->newAlarmCount(), 3);
    // The refresh falls due while the pointer rests on a row, so the three new alarms must not
    // come into the list yet.
    c.panel->slotRefreshTimeOut();
    WidgetAlarmItem *under = rowAt(pointer);
    QVERIFY(under);
    QCOMPARE(under->shownText(WidgetAlarmItem::TimePart), aimedTime);
    QSignalSpy clicked(c.panel, &RealTimeAlarmStatistic::sig_AlarmMessageClicked);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(pointer));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(QString::fromStdString(clicked.first().first().value<TelvarAlarmMessage>().get_alarm_time()).mid(11),
             aimedTime);

    // Away from the rows, the waiting alarms are shown at once.
    QTest::mouseMove(c.container.get(), QPoint(10, 10));
    QTRY_VERIFY(!aimed->underMouse());
    // No refresh is called here: leaving the rows is enough to bring in the three alarms that
    // waited, 3 + 3 = 6, and to set the count back to 0.
    QCOMPARE(c.panel->rows().size(), 6);
    QCOMPARE(c.panel->rows().last()->shownText(WidgetAlarmItem::TimePart),
             QStringLiteral("10:%1:05").arg(g_minute, 2, 10, QLatin1Char('0')));
    QCOMPARE(c.panel->newAlarmCount(), 0);
}

void tst_MonitorLivePanels::hiddenPanelTakesNoAlarms()
{
    Chain c = alarmPanel();
    const QStringList uids = cameraUids(1);
    // A spy beside the panel sees each alarm arrive.
    QSignalSpy arrived(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived);
    c.panel->hide();
    pushAlarm(alarmOf(uids.first(), 1, 0));
    QVERIFY(arrived.wait(5000));
    QCOMPARE(c.panel->newAlarmCount(), 0);
    c.panel->show();
    pushAlarm(alarmOf(uids.first(), 1, 1));
    // Exactly one: the alarm that came while the panel was hidden is not made up for when it is
    // shown again.
    QTRY_COMPARE(c.panel->newAlarmCount(), 1);
    QCOMPARE(c.panel->queuedAlarms(), 1);
}

void tst_MonitorLivePanels::alarmNamesFollowTheLanguage()
{
    Chain c = alarmPanel(1000);
    const QStringList uids = cameraUids(1);
    pushAlarm(alarmOf(uids.first(), 1, 0));
    QTRY_COMPARE(c.panel->newAlarmCount(), 1);
    c.panel->slotRefreshTimeOut();
    WidgetAlarmItem *type = c.panel->rows().first();
    const QString english = type->shownText(WidgetAlarmItem::TypePart);
    // A name that could not be translated would appear as its key, which starts with "TK_".
    QVERIFY(!english.startsWith(QLatin1String("TK_")));
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    c.panel->retranslateUi();
    const QString chinese = type->shownText(WidgetAlarmItem::TypePart);
    // The language is set back before the first check that can end the test, or a failure would
    // leave the later tests in Chinese. The texts already on the panel stay Chinese until
    // retranslateUi() runs again.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QVERIFY2(chinese != english, qPrintable(chinese));
    QCOMPARE(player(c.panel, 0)->title, chinese);
    c.panel->retranslateUi();
    QCOMPARE(type->shownText(WidgetAlarmItem::TypePart), english);
}

void tst_MonitorLivePanels::windowsPlayTheNewestChannels()
{
    // Follows the three windows through four refreshes and the release. The newest video is in the
    // highest window in use and older ones are below it, so each new alarm moves the earlier
    // channels down.
    Chain c = alarmPanel(1000);
    const QStringList uids = cameraUids(4);
    QCOMPARE(uids.size(), 4);
    // The first alarm: the lower window plays it, live, after its wait.
    pushAlarm(alarmOf(uids.at(0), 1, 0));
    QTRY_COMPARE(c.panel->newAlarmCount(), 1);
    c.panel->slotRefreshTimeOut();
    RecordingPlayer *a = player(c.panel, 0);
    RecordingPlayer *b = player(c.panel, 1);
    RecordingPlayer *cc = player(c.panel, 2);
    QVERIFY(a && b && cc);
    QVERIFY(a->small);
    QCOMPARE(a->parentWidget(), c.container.get());
    QCOMPARE(a->plays, QStringList{uids.at(0)});
    QVERIFY(a->waited);
    QVERIFY(a->isVisible());
    QVERIFY(c.panel->windowInUse(0));
    QVERIFY(!b->isVisible() && !cc->isVisible());
    // Beside the panel, 205 px apart.
    QCOMPARE(a->pos(), QPoint(1335 - 305, 695 + 300 - 425));
    QCOMPARE(b->pos().y(), a->pos().y() - 205);
    // One new alarm after it: the lower window shows the earlier one, the
    // middle one the new one.
    pushAlarm(alarmOf(uids.at(1), 1, 1));
    QTRY_COMPARE(c.panel->newAlarmCount(), 1);
    c.panel->slotRefreshTimeOut();
    QCOMPARE(b->plays, QStringList{uids.at(1)});
    const TelvarChannel *first = SessionDevices::getChannelByUid(uids.at(0));
    // The lower window was playing already, so it is switched by the channel's id and not started
    // a second time, even though the channel is the one it showed before.
    QCOMPARE(a->switches, QList<int>{first->get_id()});
    QVERIFY(b->isVisible());
    // Two more: three windows, the upper one the newest.
    pushAlarm(alarmOf(uids.at(2), 1, 2));
    pushAlarm(alarmOf(uids.at(3), 1, 3));
    QTRY_COMPARE(c.panel->newAlarmCount(), 2);
    c.panel->slotRefreshTimeOut();
    // Two new alarms allow three videos: channel 3 in the upper window, 2 in the middle and 1 in
    // the lower one.
    QCOMPARE(cc->plays, QStringList{uids.at(3)});
    QCOMPARE(c.panel->videoInfos().size(), 3);
    QCOMPARE(c.panel->videoInfos().first().uid, uids.at(3));
    // Alarms of types without video leave fewer entries: the upper windows close.
    const int closedBefore = cc->closes;
    // This alarm has no video itself, and one new alarm allows two. The choice is therefore
    // channels 3 and 2, for the middle and the lower window, and the upper one has nothing left to
    // show.
    pushAlarm(alarmOf(uids.at(0), 2014, 4));
    QTRY_COMPARE(c.panel->newAlarmCount(), 1);
    c.panel->slotRefreshTimeOut();
    QCOMPARE(c.panel->videoInfos().size(), 2);
    QCOMPARE(cc->closes, closedBefore + 1);
    QVERIFY(!c.panel->windowInUse(2));
    // Release closes all three.
    c.panel->releaseResource();
    QVERIFY(a->closes >= 1 && b->closes >= 1);
    QVERIFY(!c.panel->refreshTimer()->isActive());
}

void tst_MonitorLivePanels::failedPlayIsTriedAgain()
{
    Chain c = alarmPanel(1000);
    const QStringList uids = cameraUids(1);
    // Set before the refresh, because that is when the panel asks its window to play.
    RecordingPlayer::refused() << uids.first();
    pushAlarm(alarmOf(uids.first(), 1, 0));
    QTRY_COMPARE(c.panel->newAlarmCount(), 1);
    c.panel->slotRefreshTimeOut();
    RecordingPlayer *a = player(c.panel, 0);
    QCOMPARE(a->plays.size(), 1);
    QVERIFY(!a->isVisible());
    QVERIFY(!c.panel->windowInUse(0));
    RecordingPlayer::refused().clear();
    pushAlarm(alarmOf(uids.first(), 1, 1));
    QTRY_COMPARE(c.panel->newAlarmCount(), 1);
    c.panel->slotRefreshTimeOut();
    // After the failed play the window does not count as in use, so the next alarm of the same
    // channel leads to a second play and not to a switch. Counted as in use, it would have stayed
    // empty.
    QCOMPARE(a->plays.size(), 2);
    QVERIFY(a->isVisible());
    QVERIFY(c.panel->windowInUse(0));
}

void tst_MonitorLivePanels::toolPanelHidesAndShowsWindows()
{
    Chain c = alarmPanel(1000);
    const QStringList uids = cameraUids(3);
    for (int i = 0; i < 3; ++i)
        pushAlarm(alarmOf(uids.at(i), 1, i));
    QTRY_COMPARE(c.panel->newAlarmCount(), 3);
    c.panel->slotRefreshTimeOut();
    RecordingPlayer *w[3] = {player(c.panel, 0), player(c.panel, 1), player(c.panel, 2)};
    QVERIFY(w[0]->isVisible() && w[1]->isVisible() && w[2]->isVisible());
    // 700 px with a tool panel: all three hidden, still in use.
    c.container->resize(1600, 700);
    c.panel->slotToolWidgetDisplay(true);
    QVERIFY(!w[0]->isVisible() && !w[1]->isVisible() && !w[2]->isVisible());
    // Hidden is not closed: the windows keep their channels, which is why they can come back below
    // without a new alarm.
    QVERIFY(c.panel->windowInUse(0) && c.panel->windowInUse(2));
    // The tool panel closes: the lower and the middle come back, the upper
    // stays hidden below 850 px.
    c.panel->slotToolWidgetDisplay(false);
    QVERIFY(w[0]->isVisible() && w[1]->isVisible());
    QVERIFY(!w[2]->isVisible());
    c.container->resize(1600, 900);
    c.panel->slotResizeWidget();
    QVERIFY(w[2]->isVisible());
}

// ---- the person snapshot feeds --------------------------------------------

TelvarCompareNotifyMessage tst_MonitorLivePanels::feverNotice(int second, int measured, int state, bool alarmed)
{
    TelvarCompareNotifyMessage n;
    TelvarSnapTargetSource &s = n.snap_target;
    s.snap_url = m_snapPath.toStdString();
    s.device_type = m_deviceType;
    s.set_target_type(0);
    s.temperature_flag = measured;
    s.temperature = 38.1;
    s.temperature_state = state;
    s.temperature_valid = alarmed;
    // value(0) gives an empty text if there is no camera, where at(0) would stop the test program.
    const QStringList uids = cameraUids(1);
    s.channel_uid = uids.value(0).toStdString();
    s.snap_time = QStringLiteral("2026-12-29 11:00:%1").arg(second, 2, 10, QLatin1Char('0')).toStdString();
    return n;
}

void tst_MonitorLivePanels::overTemperatureIntake_data()
{
    QTest::addColumn<FlagCase>("c");
    QTest::newRow("measured, over, alarmed") << FlagCase{1, 1, true, true};
    QTest::newRow("not measured") << FlagCase{0, 1, true, false};
    QTest::newRow("measured, normal") << FlagCase{1, 0, true, false};
    QTest::newRow("measured, over, no alarm") << FlagCase{1, 1, false, false};
}

// Follows one snapshot from the notice to the list: the marks are judged first, then the picture
// is fetched, and the entry is added when the transfer has ended.
void tst_MonitorLivePanels::overTemperatureIntake()
{
    QFETCH(FlagCase, c);
    PersonSnapFeeds feeds;
    QSignalSpy changed(&feeds, &PersonSnapFeeds::listsChanged);
    feeds.processCompareNotifies({feverNotice(0, c.measured, c.state, c.alarmed)}, true);
    // Only a qualifying snapshot is fetched at all.
    QCOMPARE(feeds.pendingCompareTasks(), c.listed ? 1 : 0);
    if (c.listed)
        QVERIFY(changed.wait(10000));
    QTRY_COMPARE(FileRequest::pendingCount(&feeds), 0);
    QCOMPARE(feeds.overTemperature().entries().size(), c.listed ? 1 : 0);
    if (c.listed) {
        const SnapComparesMessage &r = feeds.overTemperature().entries().first();
        const QString local = QString::fromStdString(r.snapTarget.get_source().get_snap_url());
        // The entry no longer names the picture by its path on the server but by the local copy,
        // which is also the key in the snapshot cache.
        QCOMPARE(local, SnapCache::localPath(m_snapPath));
        // No archive matched: the placeholder stands for the person, score 0.
        QCOMPARE(QString::fromStdString(r.compareInfo.get_archive_image_url()), QLatin1String(PersonSnapRules::kNoPicture));
        QVERIFY(r.live);
        QVERIFY(feeds.snapCache().contains(local));
    }
    // A plate snapshot and a device that analyses nothing change nothing.
    TelvarCompareNotifyMessage plate = feverNotice(1);
    plate.snap_target.set_target_type(3);
    TelvarCompareNotifyMessage plain = feverNotice(2);
    plain.snap_target.device_type = 1;
    plain.snap_target.channel_uid = "a camera no analysis server compares";
    feeds.processCompareNotifies({plate, plain}, true);
    QCOMPARE(feeds.pendingCompareTasks(), 0);
}

// Every second notice raised an alarm, 0, 2, 4 up to 18, which makes ten transfers. The list keeps
// the last six of them, from 08 to 18.
void tst_MonitorLivePanels::longRunShowsTheNewestSix()
{
    PersonSnapFeeds feeds;
    TelvarCompareNotifyMessageList notices;
    for (int i = 0; i < 20; ++i)
        notices.push_back(feverNotice(i, 1, 1, i % 2 == 0));
    feeds.processCompareNotifies(notices, true);
    QCOMPARE(feeds.pendingCompareTasks(), 10);
    QTRY_COMPARE_WITH_TIMEOUT(feeds.pendingCompareTasks(), 0, 15000);
    QStringList seconds;
    for (const SnapComparesMessage &r : feeds.overTemperature().entries())
        seconds << QString::fromStdString(r.snapTarget.get_source().get_snap_time()).right(2);
    QCOMPARE(seconds, (QStringList{"08", "10", "12", "14", "16", "18"}));
    // One picture for all of them: the group holds just that one.
    QCOMPARE(feeds.snapCache().count(), 1);
}

void tst_MonitorLivePanels::refusedPathIsTheNoPicture()
{
    PersonSnapFeeds feeds;
    TelvarCompareNotifyMessage n = feverNotice(0);
    // A path that leads out of the picture folder. The entry is still listed, as the temperature
    // is worth showing, but with the placeholder for a picture, and no file may turn up at the
    // place the path points to.
    n.snap_target.snap_url = "../../outside/face.jpg";
    feeds.processCompareNotifies({n}, true);
    QTRY_COMPARE(feeds.pendingCompareTasks(), 0);
    QCOMPARE(feeds.overTemperature().entries().size(), 1);
    QCOMPARE(QString::fromStdString(feeds.overTemperature().entries().first().snapTarget.get_source().get_snap_url()),
             QLatin1String(PersonSnapRules::kNoPicture));
    QVERIFY(!QFile::exists(QDir(SnapCache::dir()).absoluteFilePath(QStringLiteral("../../outside/face.jpg"))));
}

void tst_MonitorLivePanels::failedTaskLeavesNothing()
{
    PersonSnapFeeds feeds;
    TelvarCompareNotifyMessage n = feverNotice(0);
    // A well-formed path with no picture behind it. The transfer is started and fails, and unlike
    // the refused path above it leaves no entry in the list.
    n.snap_target.snap_url = "snaps/no-such-picture.jpg";
    feeds.processCompareNotifies({n}, true);
    // Shows that a transfer was really begun; otherwise the empty list at the end could also mean
    // that the notice was turned down at once.
    QCOMPARE(feeds.pendingCompareTasks(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(feeds.pendingCompareTasks(), 0, 10000);
    QCOMPARE(FileRequest::pendingCount(&feeds), 0);
    QCOMPARE(feeds.overTemperature().entries().size(), 0);
    QCOMPARE(feeds.snapCache().count(), 0);
}

void tst_MonitorLivePanels::closedIntakeStartsNoTransfers()
{
    PersonSnapFeeds feeds;
    bool open = false;
    // The gate is asked anew for each call, so changing the variable is enough to open it. What
    // came while it was closed is not kept: after opening, one task is pending and not two.
    feeds.setIntakeGate([&open] { return open; });
    feeds.processCompareNotifies({feverNotice(0)}, true);
    QCOMPARE(feeds.pendingCompareTasks(), 0);
    QCOMPARE(FileRequest::pendingCount(&feeds), 0);
    open = true;
    feeds.processCompareNotifies({feverNotice(1)}, true);
    QCOMPARE(feeds.pendingCompareTasks(), 1);
    // Released, it takes nothing and its transfer ends unseen.
    feeds.release();
    QCOMPARE(FileRequest::pendingCount(&feeds), 0);
    feeds.processCompareNotifies({feverNotice(2)}, true);
    QCOMPARE(feeds.pendingCompareTasks(), 0);
    QCOMPARE(feeds.overTemperature().entries().size(), 0);
}

// The query and the pictures are two steps: strangerInfos() is filled once the query has ended,
// while strangers() gets a person when the face picture has arrived. People without a face picture
// are in the first list only, hence the count made here.
void tst_MonitorLivePanels::todaysStrangersWithTheirFaces()
{
    PersonSnapFeeds feeds;
    QSignalSpy ended(&feeds, &PersonSnapFeeds::strangerQueryEnded);
    feeds.searchStrangers();
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.first().first().toBool(), true);
    QVERIFY2(!feeds.strangerInfos().empty(), "the demo has strangers seen today");
    QVERIFY(feeds.strangerInfos().size() <= 6);
    int withFaces = 0;
    for (const TempGroupInfo &s : feeds.strangerInfos())
        withFaces += PersonSnapRules::firstFacePictures(s).second.isEmpty() ? 0 : 1;
    QTRY_COMPARE_WITH_TIMEOUT(feeds.pendingStrangerTasks(), 0, 10000);
    QCOMPARE(feeds.strangers().size(), withFaces);
    for (const TempGroupInfo &s : feeds.strangers()) {
        const QString face = PersonSnapFeeds::facePictureOf(s);
        QVERIFY2(feeds.faceCache().contains(face), qPrintable(face));
        QVERIFY(QString::fromStdString(s.get_last_occur_time()).startsWith(QDate::currentDate().toString(Qt::ISODate)));
    }
}

void tst_MonitorLivePanels::staleStrangerTaskIgnored()
{
    PersonSnapFeeds feeds;
    QSignalSpy ended(&feeds, &PersonSnapFeeds::strangerQueryEnded);
    feeds.searchStrangers();
    QVERIFY(ended.wait(10000));
    // The query has ended but its faces are still being fetched. The test needs this state, as the
    // second search has to meet unfinished tasks.
    QVERIFY(feeds.pendingStrangerTasks() > 0);
    // A new query before the faces arrived: the earlier faces are dropped,
    // the rows shown stay until the answer, then the list holds each
    // stranger of the new answer once.
    const int shown = feeds.strangers().size();
    feeds.searchStrangers();
    // The new search drops the old tasks within the call itself, so a late face from the first
    // answer cannot be added beside the same person from the second.
    QCOMPARE(feeds.pendingStrangerTasks(), 0);
    QCOMPARE(feeds.strangers().size(), shown);
    QVERIFY(ended.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(feeds.pendingStrangerTasks(), 0, 10000);
    QSet<int> ids;
    for (const TempGroupInfo &s : feeds.strangers())
        ids.insert(s.get_id());
    // The set drops ids that occur twice, so equal sizes mean that each stranger is listed once.
    QCOMPARE(ids.size(), feeds.strangers().size());
    QVERIFY(feeds.strangers().size() <= int(feeds.strangerInfos().size()));
    QTRY_COMPARE(FileRequest::pendingCount(&feeds), 0);
}

// A refused query keeps the strangers shown, with their faces, until
// a successful answer replaces them.
void tst_MonitorLivePanels::failedStrangerQueryKeepsTheRows_data()
{
    // The enum values go through the table as int and are turned back when the fault is made.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::newRow("refused: no right") << int(SimFault::ErrorCode) << int(TelvarError::NoRight);
    QTest::newRow("refused: bad parameter") << int(SimFault::ErrorCode) << int(TelvarError::InvalidParam);
}

void tst_MonitorLivePanels::failedStrangerQueryKeepsTheRows()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    PersonSnapFeeds feeds;
    QSignalSpy ended(&feeds, &PersonSnapFeeds::strangerQueryEnded);
    feeds.searchStrangers();
    QVERIFY(ended.wait(10000));
    // Taken out of the spy, so that first() after the next query is that query's result and not
    // this one's.
    QCOMPARE(ended.takeFirst().first().toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(feeds.pendingStrangerTasks(), 0, 10000);
    QVERIFY2(!feeds.strangers().isEmpty(), "the demo has strangers with faces seen today");
    QList<int> before;
    for (const TempGroupInfo &s : feeds.strangers())
        before << s.get_id();

    SimFault fault;
    fault.op = "TelvarGetTemporaryGroupInfoRequestMessage";
    fault.kind = SimFault::Kind(kind);
    fault.value = value;
    // The fault is used up by one request, so the query after the refused one gets a normal answer
    // again.
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    // Created after the first answer is complete, so a count of 0 means that the refused query
    // caused no change of the lists.
    QSignalSpy changed(&feeds, &PersonSnapFeeds::listsChanged);
    feeds.searchStrangers();
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.takeFirst().first().toBool(), false);
    QCOMPARE(changed.count(), 0);
    QList<int> after;
    for (const TempGroupInfo &s : feeds.strangers()) {
        after << s.get_id();
        // A row without its picture would show an empty face, so the cache has to keep the
        // pictures of the rows that stay.
        QVERIFY(feeds.faceCache().contains(PersonSnapFeeds::facePictureOf(s)));
    }
    QCOMPARE(after, before);

    // The next success replaces them.
    feeds.searchStrangers();
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.takeFirst().first().toBool(), true);
    QVERIFY(changed.count() >= 1);
    QTRY_COMPARE_WITH_TIMEOUT(feeds.pendingStrangerTasks(), 0, 10000);
    QCOMPARE(feeds.strangers().size(), before.size());
}

void tst_MonitorLivePanels::deletedWithTasksPending()
{
    // Deleted with its query and transfers on their way: what comes later
    // finds nobody (run under the address sanitizer or valgrind).
    auto feeds = std::make_unique<PersonSnapFeeds>();
    feeds->searchStrangers();
    TelvarCompareNotifyMessageList notices;
    for (int i = 0; i < 5; ++i)
        notices.push_back(feverNotice(i));
    feeds->processCompareNotifies(notices, true);
    QVERIFY(feeds->pendingCompareTasks() > 0);
    // Destroyed before the event loop can deliver an answer, so both the query and the transfers
    // are still open.
    feeds.reset();
    // Later transfers still run to their end and answer nobody.
    PersonSnapFeeds after;
    after.processCompareNotifies({feverNotice(9)}, true);
    QTRY_COMPARE_WITH_TIMEOUT(after.pendingCompareTasks(), 0, 10000);
    QCOMPARE(after.overTemperature().entries().size(), 1);
}

void tst_MonitorLivePanels::strangerQueryRights_data()
{
    // The columns are one right and three fields of the request, followed by the code expected in
    // return, where 0 is success. Each failing row differs from the first row in one value, so the
    // code belongs to that value.
    QTest::addColumn<bool>("libraryView");
    QTest::addColumn<int>("userId");
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("code");
    QTest::newRow("page 45 with the library's view bit") << true << -99999 << 1 << 6 << 0;
    QTest::newRow("page 45 without it") << false << -99999 << 1 << 6 << int(TelvarError::NoRight);
    QTest::newRow("another user") << true << 1 << 1 << 6 << int(TelvarError::NoRight);
    QTest::newRow("page 0") << true << -99999 << 0 << 6 << int(TelvarError::InvalidParam);
    QTest::newRow("a page too large") << true << -99999 << 1 << 1001 << int(TelvarError::InvalidParam);
}

// Makes a role and a user with just the monitoring page, and with or without the right on the
// strangers' library. It then sends the request in that user's session, because the
// administrator's rights would hide the difference.
void tst_MonitorLivePanels::strangerQueryRights()
{
    QFETCH(bool, libraryView);
    QFETCH(int, userId);
    QFETCH(int, pageNo);
    QFETCH(int, pageSize);
    QFETCH(int, code);
    const int admin = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(admin > 0);
    // Static, so that it goes on counting from row to row. The simulator keeps the roles and users
    // already made, and each row needs a name of its own.
    static int made = 0;
    const QString name = QStringLiteral("monitor%1").arg(++made);
    TelvarRole role;
    role.role_name = name.toStdString();
    role.group_id = 1;
    role.menu_privilege_ids = {FunctionIntegratedMonitoring};
    TelvarAddRoleRequestMessage addRole;
    addRole.setRole(role);
    const std::vector<ST_MSGPersonGroupIDInfo> libraries =
            libraryView ? std::vector<ST_MSGPersonGroupIDInfo>{ST_MSGPersonGroupIDInfo(kSimTempLibraryId, 8)}
                        : std::vector<ST_MSGPersonGroupIDInfo>{};
    addRole.set_person_groups(libraries);
    TelvarAddRoleResponseMessage roleAdded;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, addRole, roleAdded), 0);
    TelvarUser u;
    u.user_name = name.toStdString();
    u.user_pwd = "Monitor#2026x";
    u.role_id = roleAdded.get_id();
    u.group_id = 1;
    TelvarAddUserRequestMessage add;
    add.setUser(u);
    TelvarUserMenuPrivilege page;
    page.menu_privilege_id = FunctionIntegratedMonitoring;
    page.menu_privilege_order = 1;
    page.menu_privilege_type = 1;
    add.set_user_menus({page});
    // The library right is given to the user as well as to the role, so the two agree whether it
    // is there or missing.
    add.set_person_groups(libraries);
    TelvarAddUserResponseMessage added;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, add, added), 0);
    const int h = m_fixture->login(name, QStringLiteral("Monitor#2026x"));
    QVERIFY(h > 0);
    TelvarGetTemporaryGroupInfoRequestMessage request;
    request.user_id = userId;
    request.page_no = pageNo;
    request.page_size = pageSize;
    TelvarGetTemporaryGroupInfoResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(h, request, response), code);
    // A refused answer must not carry strangers along with its error code.
    if (code != 0)
        QVERIFY(response.get_temp_groups().empty());
    m_fixture->logoutAll();
}

// ---- the person snapshot panel -------------------------------------------

void tst_MonitorLivePanels::personPanelStartsOnOverTemperature()
{
    QWidget host;
    auto *panel = new PersonSnapStatistic(&host);
    host.show();
    QVERIFY(!panel->strangerMode());
    QVERIFY(!panel->autoSwitch());
    QVERIFY(panel->updateTimer()->isActive());
    QVERIFY(!panel->refreshTimer()->isActive());
    auto *box = panel->dropDownBox();
    QVERIFY(!box->isVisible());
    QVERIFY(box->findChild<QRadioButton *>(QStringLiteral("radioButtonPersonCar"))->isChecked());
    QVERIFY(!box->findChild<QCheckBox *>(QStringLiteral("checkBoxAutoSwitch"))->isChecked());
    auto *selector = panel->findChild<QLabel *>(QStringLiteral("labelSelect"));
    QCOMPARE(selector->toolTip(), AppLanguageTr::translate(QStringLiteral("TK_OvertemperatureSnap")));
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("labelTitle"))->text(),
             AppLanguageTr::translate(QStringLiteral("TK_PersonSnap")));
}

void tst_MonitorLivePanels::selectorBoxShowsItsTextsWhole_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::newRow("English") << QLocale::English;
    QTest::newRow("Chinese") << QLocale::Chinese;
}

void tst_MonitorLivePanels::selectorBoxShowsItsTextsWhole()
{
    // The English choices ("Over-temperature snapshots") are wider than the
    // box's 150 px; the right column's panels are 260 px wide.
    QFETCH(QLocale::Language, language);
    KelvaneTest::useLanguage(language);
    QWidget host;
    host.resize(260, 400);
    auto *person = new PersonSnapStatistic(&host);
    person->setGeometry(0, 0, 260, 400);
    auto *days = new DayStatisticChart(&host);
    days->setGeometry(0, 0, 260, 400);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const std::pair<QWidget *, DayStatisticDropDownBox *> panels[] = {{person, person->dropDownBox()},
                                                                     {days, days->dropDownBox()}};
    for (const auto &[panel, box] : panels) {
        // Both panels cover the same area of the host, so the one not being tested is hidden;
        // otherwise it could lie over the other.
        days->setVisible(panel == days);
        person->setVisible(panel == person);
        auto *selector = panel->findChild<QLabel *>(QStringLiteral("labelSelect"));
        QVERIFY(selector);
        QTest::mouseClick(selector, Qt::LeftButton);
        QTRY_VERIFY(box->isVisible());
        QVERIFY(box->geometry().left() >= 0);
        QVERIFY(box->geometry().right() < panel->width());
        // As wide as its rows need, or the whole panel where they need more.
        const QWidget *viewport = box->scrollArea()->viewport();
        int needed = 0;
        const auto buttons = box->findChildren<QAbstractButton *>();
        QCOMPARE(buttons.size(), 3);
        for (const QAbstractButton *button : buttons)
            needed = qMax(needed, button->mapTo(viewport, QPoint(button->sizeHint().width(), 0)).x());
        // The box cannot grow beyond its panel, so of a need of 300 px in a panel of 260 only 260
        // are asked for. The scroll bar may appear then, which is why it is checked only where the
        // rows fit.
        QVERIFY2(box->width() >= qMin(needed, panel->width()), qPrintable(QString::number(box->width())));
        if (needed <= panel->width()) {
            QTRY_VERIFY(!box->scrollArea()->horizontalScrollBar()->isVisible());
            QVERIFY(needed <= viewport->width());
        }
        // A second click closes the box again before the next panel's turn.
        QTest::mouseClick(selector, Qt::LeftButton);
    }
    // The later tests count on English: personRowsShowTheLists() compares its first texts with the
    // Chinese ones and needs them to differ.
    KelvaneTest::useLanguage(QLocale::English);
}

void tst_MonitorLivePanels::autoSwitchFlipsAndTheSwitchPauses()
{
    QWidget host;
    auto *panel = new PersonSnapStatistic(&host);
    host.show();
    auto *autoBox = panel->dropDownBox()->findChild<QCheckBox *>(QStringLiteral("checkBoxAutoSwitch"));
    autoBox->click();
    QVERIFY(panel->autoSwitch());
    QVERIFY(panel->refreshTimer()->isActive());
    QVERIFY(!panel->updateTimer()->isActive());
    // Sends the timer's signal at once, so the test does not have to wait for a whole period.
    QMetaObject::invokeMethod(panel->refreshTimer(), "timeout");
    QVERIFY(panel->strangerMode());
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("labelSelect"))->toolTip(),
             AppLanguageTr::translate(QStringLiteral("TK_StrangerFrequency")));
    // The pointer on the switch stops the turns; leaving starts a full period.
    QWidget *dynamicSwitch = panel->findChild<QWidget *>(QStringLiteral("widgetDynamicSwitch"));
    // The events are sent by hand, so the result does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(dynamicSwitch, &enter);
    QVERIFY(!panel->refreshTimer()->isActive());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(dynamicSwitch, &leave);
    QVERIFY(panel->refreshTimer()->isActive());
    // More than the period less one second must be left. A timer that had gone on from where it
    // was stopped could have less; the second allows for a slow machine.
    QCOMPARE(panel->refreshTimer()->remainingTime() > PersonSnapStatistic::kPeriodMs - 1000, true);
    // The right dot shows the over-temperature list at once.
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("pushButton_2")), Qt::LeftButton);
    QVERIFY(!panel->strangerMode());
}

void tst_MonitorLivePanels::personRowsShowTheLists()
{
    QWidget container;
    // One pixel below the height from which the panel shows a fourth row; the end of the test
    // makes use of it.
    container.resize(1600, 839);
    auto *view = new QWidget(&container);
    auto *panel = new PersonSnapStatistic(view);
    container.show();
    // An over-temperature face nobody matched.
    panel->feeds()->processCompareNotifies({feverNotice(5)}, true);
    QTRY_COMPARE_WITH_TIMEOUT(panel->feeds()->overTemperature().entries().size(), 1, 10000);
    // The feed has its entry, but the rows are filled when the update timer fires, so its signal
    // is sent here.
    QMetaObject::invokeMethod(panel->updateTimer(), "timeout");
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("labelName1"))->text(),
             AppLanguageTr::translate(QStringLiteral("TK_Stranger")));
    QVERIFY(panel->findChild<QLabel *>(QStringLiteral("labelNum1"))->text().contains(QLatin1String("38.1")));
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("labelTime1"))->text(), QStringLiteral("11:00:05"));
    QVERIFY(!panel->findChild<QLabel *>(QStringLiteral("labelPic1"))->pixmap(Qt::ReturnByValue).isNull());
    // There is one entry, so the second row must be empty.
    QVERIFY(panel->findChild<QLabel *>(QStringLiteral("labelName2"))->text().isEmpty());
    // The rows' words follow the language, there and back.
    const QString english = AppLanguageTr::translate(QStringLiteral("TK_Stranger"));
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    const QString chinese = AppLanguageTr::translate(QStringLiteral("TK_Stranger"));
    panel->retranslateUi();
    // Set back before the check, so that a failure does not leave the language changed. The labels
    // keep their Chinese texts until the next retranslateUi().
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QVERIFY(chinese != english);
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("labelName1"))->text(), chinese);
    panel->retranslateUi();
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("labelName1"))->text(), english);
    // The strangers, on the left dot: the count directly followed by the word.
    QSignalSpy changed(panel->feeds(), &PersonSnapFeeds::listsChanged);
    // The test starts no query of its own; the panel asks for the strangers by itself, and the
    // faces take some time to arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!panel->feeds()->strangers().isEmpty(), 10000);
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
    QVERIFY(panel->strangerMode());
    // The rows show the strangers in display order and not in the order of the answer, so the same
    // rule is used here to find out who belongs in row 1.
    const QList<TempGroupInfo> shown = PersonSnapRules::orderStrangers(panel->feeds()->strangers());
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("labelNum1"))->text(),
             QString::number(shown.first().get_occurs()) + AppLanguageTr::translate(QStringLiteral("TK_Times")));
    const QString name = QString::fromStdString(shown.first().get_name());
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("labelName1"))->text(),
             name.isEmpty() ? AppLanguageTr::translate(QStringLiteral("TK_Stranger")) : name);
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    const QString times = AppLanguageTr::translate(QStringLiteral("TK_Times"));
    panel->retranslateUi();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("labelNum1"))->text(),
             QString::number(shown.first().get_occurs()) + times);
    panel->retranslateUi();
    // Three rows below 840 px, four from there.
    panel->slotResizeWidget();
    // isHidden() tells whether the label itself was hidden, whatever the state of the widgets
    // around it.
    QVERIFY(panel->findChild<QLabel *>(QStringLiteral("labelPic4"))->isHidden());
    container.resize(1600, 840);
    panel->slotResizeWidget();
    QVERIFY(!panel->findChild<QLabel *>(QStringLiteral("labelPic4"))->isHidden());
    // Released, it takes no more comparisons.
    panel->releaseResource();
    panel->feeds()->processCompareNotifies({feverNotice(6)}, true);
    QCOMPARE(panel->feeds()->pendingCompareTasks(), 0);
}

// A device name wider than its place is cut with an ellipsis and shown whole
// in the tool tip, again whenever the place's width changes.
void tst_MonitorLivePanels::personRowsCutLongDeviceNames()
{
    QWidget container;
    container.resize(1600, 839);
    auto *view = new QWidget(&container);
    auto *panel = new PersonSnapStatistic(view);
    container.show();
    const TelvarCompareNotifyMessage notice = feverNotice(7);
    panel->feeds()->processCompareNotifies({notice}, true);
    QTRY_COMPARE_WITH_TIMEOUT(panel->feeds()->overTemperature().entries().size(), 1, 10000);
    QMetaObject::invokeMethod(panel->updateTimer(), "timeout");
    const QString whole = SessionDevices::getDevNameByChannelID(notice.snap_target.channel_uid);
    // The test is of use only with a name long enough to be cut at half its width.
    QVERIFY(whole.size() > 4);
    auto *dev = panel->findChild<QLabel *>(QStringLiteral("labelDev1"));
    // Half the width the name needs, so it cannot fit. The label reacts to the resize event, which
    // comes later, so the text is waited for.
    dev->setFixedWidth(dev->fontMetrics().horizontalAdvance(whole) / 2);
    QTRY_VERIFY(dev->text().endsWith(QChar(0x2026)));
    QCOMPARE(dev->toolTip(), whole);
    QVERIFY(dev->fontMetrics().horizontalAdvance(dev->text()) <= dev->contentsRect().width());
    // With 20 px to spare the whole name must come back and the tool tip must go, since it would
    // only repeat what can be read.
    dev->setFixedWidth(dev->fontMetrics().horizontalAdvance(whole) + 20);
    QTRY_COMPARE(dev->text(), whole);
    QVERIFY(dev->toolTip().isEmpty());
}

// Makes the QApplication the widgets need and runs the slots of the class. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(tst_MonitorLivePanels)
#include "tst_monitorlivepanels.moc"

// The multi-window players against the simulator: layout modes and their
// windows, several live channels at once, a recorded clip's reports and
// controls, snapshots and recordings through the hot-key requests, tours
// of saved layouts, pushed layouts, and the grid's window factory.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/video/playbackvideosubwin.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/video/videosubwinfactory.h"
#include "sim/media/simmedia.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// The QTRY macros poll and go on as soon as their condition holds, so this long limit costs time
// only when a stream fails to come.
constexpr int kStreamTimeoutMs = 30000;

QString timeText(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A grid cell: counts the relocate events it gets.
class GridCell : public PlayBackVideoSubWin
{
public:
    using PlayBackVideoSubWin::PlayBackVideoSubWin;
    // One entry for each event in order of arrival, so comparing with {true} proves both that the
    // cell was relocated once and that it succeeded.
    QList<bool> located;
    QList<int> statuses;

protected:
    void managerGridLocateSuccess(QEvent *event) override
    {
        // The cast is unchecked: it relies on this hook being given GridLocateSuccessEvent objects
        // and nothing else.
        located << static_cast<GridLocateSuccessEvent *>(event)->getSuccessFlag();
    }
    bool playStatusHook(int status, int errorCode) override
    {
        Q_UNUSED(errorCode)
        statuses << status;
        return true;
    }
};

} // namespace

// Except for the two layout tables, each test gets its own signed-in simulator from init() and
// picks its channels with channelIds(). It then emits the player's own signals, as the surrounding
// windows would, and checks two ends: the player's state and spies, and what the simulator's media
// service noted, read through mediaLog(). Results compared right after an emit must be produced
// within that call; whatever crosses the connection is waited for.
class tst_FormPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row as well as around each plain test,
    // so no stream or session carries over.
    void init();
    void cleanup();

    void modeGivesWindowCount_data();
    void modeGivesWindowCount();
    void windowCountGivesMode_data();
    void windowCountGivesMode();
    void fiveLiveChannelsGrowTheLayoutToSixWindows();
    void recordedClipReportsTimeStatesAndItsEnd();
    void clipWithoutRecordingSaysWhy();
    void hotKeyRequestsWriteSnapshotAndRecording();
    void savedLayoutToursItsWindow();
    void pushedLayoutEndsAfterItsTime();
    void gridFactoryRelocatesIntoCells();
    void playbackChannelsFollowTheirRecords();

private:
    QVector<int> channelIds(int count) const;
    QStringList mediaLog();

    // Null while the layout tables run, so mediaLog() and channelIds() are for the other tests
    // only.
    std::unique_ptr<SimFixture> m_fixture;
    QTemporaryDir m_files;
};

void tst_FormPlayer::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_FormPlayer::init()
{
    // The layout tables need no server.
    const QByteArray test(QTest::currentTestFunction());
    // The choice is made by name prefix. A new test that needs no server must match one of these
    // to skip the start, and a test that does need it must match neither, or it would run with a
    // null fixture.
    if (test.startsWith("windowCount") || test.startsWith("modeGives"))
        return;
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_FormPlayer::cleanup()
{
    if (!m_fixture)
        return;
    m_fixture.reset();
}

// Gives at most count ids, in the order of the session's channel list, and fewer if not enough
// devices qualify. Callers that index the result need the demo data to hold that many.
QVector<int> tst_FormPlayer::channelIds(int count) const
{
    QVector<int> out;
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        // An offline device streams nothing.
        const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
        // Only device states 1 and 5 pass. A device id without a device object is skipped too, and
        // that test must come first because the state is read through the pointer.
        if (!device || (device->get_device_state() != 1 && device->get_device_state() != 5))
            continue;
        for (const TelvarChannel &c : channels) {
            if (out.size() < count)
                out.append(c.get_id());
        }
    }
    return out;
}

QStringList tst_FormPlayer::mediaLog()
{
    QStringList out;
    // The lambda writes to a local by reference, so this relies on runMedia() having finished the
    // call when it returns.
    m_fixture->sim().runMedia([&](SimMediaService &media) { out = media.eventSummary(); });
    return out;
}

void tst_FormPlayer::modeGivesWindowCount_data()
{
    // Mode codes are not in order of size: 12 is two windows while 1 is four. The last row holds
    // the fallback, where an unknown code such as 99 gives one window.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("windows");
    QTest::newRow("0: one") << 0 << 1;
    QTest::newRow("12: two") << 12 << 2;
    QTest::newRow("1: four") << 1 << 4;
    QTest::newRow("2: six") << 2 << 6;
    QTest::newRow("5: nine") << 5 << 9;
    QTest::newRow("6: sixteen") << 6 << 16;
    QTest::newRow("7: thirty-two") << 7 << 32;
    QTest::newRow("8: sixty-four") << 8 << 64;
    QTest::newRow("unknown code: one") << 99 << 1;
}

void tst_FormPlayer::modeGivesWindowCount()
{
    QFETCH(int, mode);
    QFETCH(int, windows);
    QCOMPARE(FormPlayer::windowCountOfMode(mode), windows);
    FormPlayer player;
    player.resize(800, 600);
    QSignalSpy changed(&player, &FormPlayer::layoutModeChanged);
    player.setCurLayoutMode(mode);
    QCOMPARE(player.getWndCount(), windows);
    // One signal is expected in each row, mode 0 included, so setting a mode on a new player has
    // to announce it exactly once.
    QCOMPARE(changed.count(), 1);
    int visible = 0;
    // The player itself is never shown here, so isVisible() would be false for each window.
    // isVisibleTo() asks whether a window would appear once the player does.
    for (VideoSubWin *w : player.findChildren<VideoSubWin *>())
        visible += w->isVisibleTo(&player) ? 1 : 0;
    QCOMPARE(visible, windows);
    // Window numbers begin at 1: in mode 12 window 2 exists and window 3 gives null.
    QVERIFY(player.getPlayVideoSubWin(windows));
    QVERIFY(!player.getPlayVideoSubWin(windows + 1));
    // The clip players keep one window whatever the layout.
    player.setMaxWndCount(1);
    QCOMPARE(player.getWndCount(), 1);
    QCOMPARE(player.getPlayVideoSubWin(1)->geometry(), player.rect());
}

void tst_FormPlayer::windowCountGivesMode_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mode");
    // A count between two layouts takes the next larger one. The rows from 3 on, apart from 4, lie
    // one past a layout's size: 5 no longer fits four windows and takes mode 2 with six, 17 no
    // longer fits sixteen and takes mode 7 with thirty-two.
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("2") << 2 << 12;
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("4") << 4 << 1;
    QTest::newRow("5") << 5 << 2;
    QTest::newRow("7") << 7 << 5;
    QTest::newRow("10") << 10 << 6;
    QTest::newRow("17") << 17 << 7;
    QTest::newRow("33") << 33 << 8;
}

void tst_FormPlayer::windowCountGivesMode()
{
    QFETCH(int, count);
    QFETCH(int, mode);
    QCOMPARE(FormPlayer::modeForWindowCount(count), mode);
    // Ties the two tables together: the mode chosen for a count must have room for it, as 10 gives
    // mode 6 and its sixteen windows.
    QVERIFY(FormPlayer::windowCountOfMode(mode) >= count);
}

void tst_FormPlayer::fiveLiveChannelsGrowTheLayoutToSixWindows()
{
    const QVector<int> ids = channelIds(5);
    QCOMPARE(ids.size(), 5);
    FormVideoPlayer player;
    player.resize(960, 540);
    player.show();
    // Starting from a single window makes the growth visible: five channels do not fit, so the
    // player must switch to mode 2 by itself.
    player.setCurLayoutMode(0);
    emit player.startPlay(ids, true);
    QCOMPARE(player.curLayoutMode(), 2);
    QCOMPARE(player.getCurLayoutMode(), QStringLiteral("2"));
    // The windows are waited for one after another, but their streams run side by side, so the
    // later ones have usually gone ahead in the meantime.
    for (int w = 1; w <= 5; ++w) {
        VideoSubWin *win = player.getPlayVideoSubWin(w);
        QTRY_VERIFY_WITH_TIMEOUT(win->decodedFrameCount() >= 3, kStreamTimeoutMs);
    }
    // Channels may open in any order, so both lists are sorted before comparing. Comparing whole
    // lists also catches a channel that was opened twice or one nobody asked for.
    QStringList opens = mediaLog().filter(QStringLiteral("open "));
    std::sort(opens.begin(), opens.end());
    QStringList expected;
    for (int id : ids)
        expected << QStringLiteral("open %1").arg(id);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(opens, expected);
    QCOMPARE(player.getCurrLayoutList().size(), 5);
    // Each pair is a channel id and its window number, so the first channel sits in window 1.
    QCOMPARE(player.getCurrLayoutList().first(), qMakePair(ids.first(), 1));

    // Closing one channel from the tree stops its window only.
    emit player.stopPlay({ids.at(2)});
    QCOMPARE(player.getCurrLayoutList().size(), 4);
    // The player's list shrinks at once, but the server learns of the stop over the connection,
    // hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().contains(QStringLiteral("stop %1").arg(ids.at(2))), 10000);
    player.releaseResource();
    QVERIFY(player.getCurrLayoutList().isEmpty());
}

void tst_FormPlayer::recordedClipReportsTimeStatesAndItsEnd()
{
    const int channel = channelIds(1).first();
    FormPlayer player;
    player.setMaxWndCount(1);
    player.m_nSubWinKind = 8;
    player.resize(480, 270);
    player.show();
    QSignalSpy times(&player, &FormPlayer::playbackTime);
    QSignalSpy states(&player, &FormPlayer::refreshCtrlState);
    QSignalSpy finished(&player, &FormPlayer::readFileFinish);
    // The clip runs from 15 s before to 15 s after a moment one hour ago: if that moment is
    // 11:00:00, it spans 10:59:45 to 11:00:15.
    const QDateTime alarm = QDateTime::currentDateTime().addSecs(-3600);
    const QString start = timeText(alarm.addSecs(-15));
    emit player.playWndVideo(1, channel, 16, start, start, timeText(alarm.addSecs(15)), 2);
    // Looks for the state anywhere in the spy's list, since other states may be reported before
    // playing begins.
    QTRY_VERIFY_WITH_TIMEOUT(states.contains({QVariant(int(FormPlayer::CtrlPlaying))}), kStreamTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(times.count() >= 1, kStreamTimeoutMs);
    // The signal carries seconds since the epoch as unsigned long; the cast gives both sides the
    // same signed type. No reported time may lie before the clip's start.
    QVERIFY(qint64(times.first().at(0).value<unsigned long>()) >= alarm.addSecs(-15).toSecsSinceEpoch());

    emit player.pause(true);
    // The state is compared without waiting, so the player must report the pause while it handles
    // the request. The server's own note of it comes later.
    QCOMPARE(states.last().at(0).toInt(), int(FormPlayer::CtrlPaused));
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().contains(QStringLiteral("pause %1").arg(channel)), 10000);
    emit player.continuePlay(true);
    QCOMPARE(states.last().at(0).toInt(), int(FormPlayer::CtrlResumed));
    // Seek close to the end, then 8x: the clip ends.
    emit player.locateTime(1, alarm.addSecs(10).toSecsSinceEpoch(), alarm.addSecs(-15).toSecsSinceEpoch(),
                           alarm.addSecs(15).toSecsSinceEpoch());
    // After the seek to 10 s past the alarm, 5 s of the clip remain, which take less than a second
    // at 8x. Without the seek and the speed the test would sit through the clip in real time.
    emit player.speedPlay(6, true);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kStreamTimeoutMs);
    QCOMPARE(states.last().at(0).toInt(), int(FormPlayer::CtrlStopped));
    const QStringList log = mediaLog();
    // The operation's name is passed as the message, so a failure says which request never reached
    // the server.
    for (const char *op : {"open", "pause", "resume", "seek", "speed"})
        QVERIFY2(log.contains(QStringLiteral("%1 %2").arg(QLatin1String(op)).arg(channel)), op);

    emit player.stopAllPlayerVideo(PlayerType_Record);
    QCOMPARE(player.getPlayVideoSubWin(1)->getPlayStatus(), int(VideoSubWin::StatusStopped));
}

void tst_FormPlayer::clipWithoutRecordingSaysWhy()
{
    const int channel = channelIds(1).first();
    FormPlayer player;
    player.setMaxWndCount(1);
    player.m_nSubWinKind = 8;
    player.resize(480, 270);
    player.show();
    // Years before any recording: the server has none to play.
    const QDateTime alarm = QDateTime::currentDateTime().addYears(-5);
    const QString start = timeText(alarm.addSecs(-15));
    emit player.playWndVideo(1, channel, 16, start, start, timeText(alarm.addSecs(15)), 2);
    VideoSubWin *window = player.getPlayVideoSubWin(1);
    QTRY_VERIFY_WITH_TIMEOUT(!window->errorText().isEmpty(), kStreamTimeoutMs);
    // The expected text is built from the same translation keys, so the check holds in whichever
    // language is loaded.
    QCOMPARE(window->errorText(), AppLanguageTr::translate("TK_VideoPlayFailed") + QStringLiteral(": ")
                                          + AppLanguageTr::translate("TK_NoRecord"));
}

void tst_FormPlayer::hotKeyRequestsWriteSnapshotAndRecording()
{
    AppConfigFilePath paths = AppConfigHelper::instance()->getFilePathConfig();
    // The paths are read, changed in two places and set as a whole, which keeps the other ones as
    // they were. The two folders are not created here, so saving has to create them.
    paths.PictureSavePath = m_files.filePath(QStringLiteral("pictures"));
    paths.VideoSavePath = m_files.filePath(QStringLiteral("videos"));
    AppConfigHelper::instance()->setFilePathConfig(paths);

    FormVideoPlayer player;
    player.resize(640, 360);
    player.show();
    QSignalSpy saved(&player, &FormPlayer::snapshotSaved);
    QSignalSpy recorded(&player, &FormPlayer::localRecordSaved);
    emit player.snapshoot(); // nothing plays: no file
    QCOMPARE(saved.count(), 0);

    emit player.startPlay({channelIds(1).first()}, true);
    // A snapshot needs a decoded picture, so the request must wait until frames have come.
    QTRY_VERIFY_WITH_TIMEOUT(player.getPlayVideoSubWin(1)->decodedFrameCount() >= 3, kStreamTimeoutMs);
    emit player.snapshoot();
    QCOMPARE(saved.count(), 1);
    const QString picture = saved.first().at(0).toString();
    QVERIFY(picture.startsWith(paths.PictureSavePath));
    // Loading the file back shows that a readable picture was written, not merely that a name was
    // reported.
    QVERIFY(!QImage(picture).isNull());

    // The same request starts and stops a recording. The path is taken while the recording runs,
    // and the second request below must end it with one report.
    emit player.ctrlRecord();
    QVERIFY(player.getPlayVideoSubWin(1)->isLocalRecording());
    const QString movie = player.getPlayVideoSubWin(1)->localRecordPath();
    QVERIFY(movie.startsWith(paths.VideoSavePath));
    // The macro evaluates its condition anew at each poll, so a new QFileInfo reads the present
    // size; one kept object could go on giving a cached one.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(movie).size() > 10000, kStreamTimeoutMs);
    emit player.ctrlRecord();
    QCOMPARE(recorded.count(), 1);
    QCOMPARE(recorded.first().at(1).toBool(), true);
}

void tst_FormPlayer::savedLayoutToursItsWindow()
{
    const QVector<int> ids = channelIds(3);
    FormVideoPlayer player;
    player.resize(640, 360);
    player.show();
    // Window 1 tours two channels every 5 s (code 1); window 2 shows one.
    QVector<LayoutinfoStruct> layout(3);
    layout[0].channelId = ids.at(0);
    layout[0].windowId = 1;
    layout[1].channelId = ids.at(1);
    layout[1].windowId = 1;
    layout[2].channelId = ids.at(2);
    layout[2].windowId = 2;
    emit player.sendSelectedLayout(layout, 1, 1);
    // Mode 1 has four windows although the layout fills only two of them.
    QCOMPARE(player.getWndCount(), 4);
    QCOMPARE(player.tourInterval(), 5);
    QCOMPARE(player.getPlayVideoSubWin(1)->getChannelID(), ids.at(0));
    QCOMPARE(player.getPlayVideoSubWin(2)->getChannelID(), ids.at(2));
    // The first change is due after 5 s, so the limit leaves room for a slow start. Window 2 has a
    // single channel and must keep it when window 1 moves on.
    QTRY_COMPARE_WITH_TIMEOUT(player.getPlayVideoSubWin(1)->getChannelID(), ids.at(1), 15000);
    QCOMPARE(player.getPlayVideoSubWin(2)->getChannelID(), ids.at(2));
    QSignalSpy closed(&player, &FormPlayer::closeAll);
    emit player.stopAllPlayer();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(player.tourInterval(), 0);
    QVERIFY(player.getCurrLayoutList().isEmpty());
}

void tst_FormPlayer::pushedLayoutEndsAfterItsTime()
{
    const QVector<int> ids = channelIds(2);
    FormVideoPlayer player;
    player.resize(640, 360);
    QSignalSpy ended(&player, &FormVideoPlayer::sendUserNotifyEnd);
    // Mode 12 has two windows, one for each pair. The layout has to end by itself, within the 5 s
    // waited for below.
    player.playUserNotifyLayoutList(12, {qMakePair(ids.at(0), 1), qMakePair(ids.at(1), 2)}, true, 1);
    QVERIFY(player.isUserNotifyActive());
    QCOMPARE(player.getWndCount(), 2);
    using Pairs = QVector<QPair<int, int>>;
    // Built outside the comparison because commas in a braced list or in template arguments would
    // split the macro's arguments.
    const Pairs expected{qMakePair(ids.at(0), 1), qMakePair(ids.at(1), 2)};
    QCOMPARE(player.getCurrLayoutList(), expected);
    // wait() sees only signals emitted while it runs, so nothing between the play and this line
    // may process events for long, or the end could pass unnoticed.
    QVERIFY(ended.wait(5000));
    QVERIFY(!player.isUserNotifyActive());
}

void tst_FormPlayer::gridFactoryRelocatesIntoCells()
{
    const int channel = channelIds(1).first();
    QWidget host;
    VideoSubWinFactory factory(&host);
    GridCell one(&host), two(&host);
    one.setWinID(1);
    two.setWinID(2);
    one.setGridFlag(true);
    factory.addWindowWidget(1, &one);
    factory.addWindowWidget(2, &two);
    // Window 1 only asks: its play and stop signals go to the factory, whose stream window does
    // the playing and whose results come back to the cells. Without these connections slot_play()
    // below would never reach the factory.
    connect(&one, &VideoSubWin::play, &factory, &VideoSubWinFactory::slot_playChannelId);
    connect(&one, &VideoSubWin::stop, &factory, &VideoSubWinFactory::slot_stopVideo);
    one.setChannelID(channel);
    const unsigned long t = QDateTime::currentSecsSinceEpoch() - 7200;
    one.slot_play(t, t, t + 600, false);
    // The play reaches window 1's status hook as playing, with its picture.
    QTRY_VERIFY_WITH_TIMEOUT(one.statuses.contains(VideoSubWin::StatusPlaying), kStreamTimeoutMs);
    QVERIFY(!one.lastFrame().isNull());
    // The new position, 300 s in, lies within the 600 s that window 1 asked for. It is dragged
    // into window 2, so the result must arrive in that cell.
    factory.slot_dragTime(2, t + 300, t + 300, t + 360);
    QTRY_COMPARE_WITH_TIMEOUT(two.located, QList<bool>({true}), kStreamTimeoutMs);
    QVERIFY(!two.lastFrame().isNull());
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().contains(QStringLiteral("seek %1").arg(channel)), 5000);
    one.slot_stop();
    QCOMPARE(factory.streamWindow()->getPlayStatus(), int(VideoSubWin::StatusStopped));
}

void tst_FormPlayer::playbackChannelsFollowTheirRecords()
{
    const int channel = channelIds(1).first();
    // A record names its channel by this uid in strFileName, and winSelected reports the uid too,
    // so it is needed on both sides.
    const QString uid = QString::fromStdString(SessionDevices::getChannelById(channel)->get_channel_uid());
    FormPlayer player;
    player.m_nSubWinKind = 2; // the playback area sets it after construction
    player.setFunctionId(2);
    player.resize(640, 360);
    player.show();
    player.slot_setLayout(1);
    // The cast gives null for any other window class, so this proves that the kind set above took
    // effect before the layout made its windows.
    QVERIFY(qobject_cast<PlayBackVideoSubWin *>(player.getPlayVideoSubWin(1)));
    emit player.addUsedChannel({channel});
    QCOMPARE(player.getPlayVideoSubWin(1)->getChannelID(), channel);

    const QDateTime day = QDateTime::currentDateTime().addDays(-1);
    RecordList record;
    record.strBeginTime = timeText(day);
    record.strEndTime = timeText(day.addSecs(3600));
    record.strFileName = uid;
    QSignalSpy selected(&player, &FormPlayer::winSelected);
    QSignalSpy times(&player, &FormPlayer::playbackTime);
    // The record lasts an hour and play is asked for 600 s into it, so a reported time before that
    // point would mean the position was ignored.
    emit player.addRecordData(day.addSecs(600).toSecsSinceEpoch(), {record});
    QCOMPARE(selected.last().at(0).toString(), uid);
    QTRY_VERIFY_WITH_TIMEOUT(times.count() >= 1, kStreamTimeoutMs);
    QVERIFY(qint64(times.last().at(0).value<unsigned long>()) >= day.addSecs(600).toSecsSinceEpoch());
    QCOMPARE(player.getPlayVideoSubWin(1)->getPlayType(), 16);

    // The operator moves the timeline: the window seeks there.
    emit player.updateCurTime(true, int(day.addSecs(1800).toSecsSinceEpoch()));
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().contains(QStringLiteral("seek %1").arg(channel)), 10000);
    // Times from before the seek may still come in, so the test waits for the window to reach the
    // new position, halfway through the record.
    QTRY_VERIFY_WITH_TIMEOUT(qint64(player.getPlayVideoSubWin(1)->currentPlayTime()) >= day.addSecs(1800).toSecsSinceEpoch(),
                             kStreamTimeoutMs);

    emit player.deleteChannel({channel});
    QCOMPARE(player.getPlayVideoSubWin(1)->getPlayStatus(), int(VideoSubWin::StatusStopped));
    QVERIFY(player.getCurrLayoutList().isEmpty());
}

// Widgets need a full application object, which this macro creates. The moc include after it is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_FormPlayer)
#include "tst_formplayer.moc"

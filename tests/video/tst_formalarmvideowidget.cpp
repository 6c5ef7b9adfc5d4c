// The clip player against the simulator: the 30-second window around an
// alarm, its progress, seeking by the slider, speeds, the control states,
// download (which stops the players), live play and unknown channels.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/videosubwin.h"
#include "common/customslider.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicetypetable.h"
#include "dm/telvarenums.h"
#include "sim/media/simmedia.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/kit/formalarmvideowidget.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// An upper limit for waits on real streams. The waits end as soon as their condition holds, so the
// length costs time only when a test fails.
constexpr int kStreamTimeoutMs = 30000;
// Whole seconds: the milliseconds of a current time are cut off when it is turned into text, and
// expected times are compared in this form.
constexpr const char *kFormat = "yyyy-MM-dd hh:mm:ss";

} // namespace

class tst_FormAlarmVideoWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void clipCoversFifteenSecondsEachSide();
    void clipStartNeverWrapsBelowZero();
    void recordingAndBarsOfEachUse_data();
    void recordingAndBarsOfEachUse();
    void clipPlaysSeeksByTheSliderAndEnds();
    void downloadClosesAndStopsThePlayers();
    void speedStepsStopAtTheEnds();
    void liveIgnoresClipReports();
    void liveTalkShowsOnTheButton();
    void unknownChannelClosesAndStartsNothing();
    void channelWithoutVideoSaysSo();
    void fullScreenAndEscape();
    void waitRunsOnATimerThatACloseCancels();
    void hiddenDuringTheWaitStartsWhenResumed();

private:
    TelvarChannel channel() const;
    QStringList mediaLog();
    // Finds a control by object name at any depth below the widget, and gives null when the name
    // or the type does not match. The names used in the tests therefore have to stay in step with
    // the widget's own.
    template<class T>
    T *child(const char *name) const
    {
        return m_widget->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<SimFixture> m_fixture;
    // Owns the widget as its parent, so m_widget is never deleted by itself.
    QWidget *m_host = nullptr;
    FormAlarmVideoWidget *m_widget = nullptr;
};

void tst_FormAlarmVideoWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_FormAlarmVideoWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_host = new QWidget;
    m_host->resize(900, 700);
    // A child counts as visible only while its parents are, so the host must be shown for the
    // isVisible() checks to mean anything.
    m_host->show();
    m_widget = new FormAlarmVideoWidget(m_host);
    // Starts hidden, so that a test can see the widget show itself when it is asked to play.
    m_widget->hide();
}

void tst_FormAlarmVideoWidget::cleanup()
{
    // Takes the widget and its players with it while the simulator is still running; the fixture
    // goes after them.
    delete m_host;
    m_host = nullptr;
    m_widget = nullptr;
    m_fixture.reset();
}

// Returns the first channel of the first device that has one, or a default channel when there is
// none. The tests lean on what this channel is in the demo: it has video, and talk on it is
// refused for lack of sound.
TelvarChannel tst_FormAlarmVideoWidget::channel() const
{
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : channels)
            return c;
    }
    return TelvarChannel();
}

QStringList tst_FormAlarmVideoWidget::mediaLog()
{
    QStringList out;
    // The summary is copied out through a reference to a local, so this relies on runMedia()
    // having run the function by the time it returns. The entries looked for have the form "open",
    // "seek" or "stop" followed by the channel id.
    m_fixture->sim().runMedia([&](SimMediaService &media) { out = media.eventSummary(); });
    return out;
}

void tst_FormAlarmVideoWidget::clipCoversFifteenSecondsEachSide()
{
    const TelvarChannel c = channel();
    QSignalSpy play(m_widget, &FormAlarmVideoWidget::playWndVideo);
    const QDateTime alarm = QDateTime::currentDateTime().addDays(-2);
    // 16 asks for the recording around the time given, 32 for live play. The last argument chooses
    // between starting now and starting after a delay.
    QVERIFY(m_widget->playAlarmVideo(16, QString::fromStdString(c.get_channel_uid()), alarm.toString(kFormat),
                                     QStringLiteral("Gate"), false));
    QCOMPARE(play.count(), 1);
    const QList<QVariant> args = play.first();
    QCOMPARE(args.at(0).toInt(), 1);
    QCOMPARE(args.at(1).toInt(), c.get_id());
    QCOMPARE(args.at(2).toInt(), 16);
    // An alarm at 10:00:00 gives a window from 09:59:45 to 10:00:15. Arguments 3 and 4 are both
    // the start here, as the clip begins at its beginning; argument 5 is the end.
    QCOMPARE(args.at(3).toString(), alarm.addSecs(-15).toString(kFormat));
    QCOMPARE(args.at(4).toString(), alarm.addSecs(-15).toString(kFormat));
    QCOMPARE(args.at(5).toString(), alarm.addSecs(15).toString(kFormat));
    QCOMPARE(args.at(6).toInt(), 1);
    QCOMPARE(m_widget->windowStart(), static_cast<unsigned long>(alarm.toSecsSinceEpoch() - 15));
    QCOMPARE(m_widget->windowEnd(), m_widget->windowStart() + 30);
    QVERIFY(m_widget->isVisible()); // a pop-up shows itself
    // isVisibleTo() ignores whether the parents are on screen. The recording's bar is on and the
    // live bar is off.
    QVERIFY(child<QWidget>("widgetCtrl")->isVisibleTo(m_widget));
    QVERIFY(!child<QWidget>("widget")->isVisibleTo(m_widget));
    QCOMPARE(child<QLabel>("labelTitle")->text(), QStringLiteral("Gate"));
    QCOMPARE(child<QLabel>("labelTotalTime")->text(), QStringLiteral("00:00:30"));
}

// Qt Test pairs this with the test of the same name and runs that once for each row, with init()
// and cleanup() around it. The map mode set for the second row thus meets a fresh widget.
void tst_FormAlarmVideoWidget::recordingAndBarsOfEachUse_data()
{
    QTest::addColumn<bool>("mapPopup");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("total");
    // The alarm pages' clip: 15 s each side of the alarm, live on a bar of its own.
    QTest::newRow("alarm clip") << false << 15 << 15 << QStringLiteral("00:00:30");
    // The map pop-up: the ten minutes before the time, one bar led by the selector.
    QTest::newRow("map pop-up") << true << 600 << 0 << QStringLiteral("00:10:00");
}

void tst_FormAlarmVideoWidget::recordingAndBarsOfEachUse()
{
    QFETCH(bool, mapPopup);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, total);
    if (mapPopup)
        m_widget->setMapPopup();
    const TelvarChannel c = channel();
    const QString uid = QString::fromStdString(c.get_channel_uid());
    QSignalSpy play(m_widget, &FormAlarmVideoWidget::playWndVideo);
    const QDateTime at = QDateTime::currentDateTime().addDays(-2);
    QVERIFY(m_widget->startVideo(16, uid, at.toString(kFormat), QStringLiteral("Gate"), false));
    QCOMPARE(play.count(), 1);
    QCOMPARE(play.first().at(2).toInt(), 16);
    QCOMPARE(play.first().at(3).toString(), at.addSecs(-before).toString(kFormat));
    QCOMPARE(play.first().at(5).toString(), at.addSecs(after).toString(kFormat));
    QCOMPARE(child<QLabel>("labelTotalTime")->text(), total);
    auto *selector = child<QComboBox>("comboBox");
    QCOMPARE(selector->isVisibleTo(m_widget), mapPopup);
    QVERIFY(child<QWidget>("horizontalSliderProgress")->isVisibleTo(m_widget));
    QVERIFY(!child<QWidget>("pushButtonTalk")->isVisibleTo(m_widget));
    // The player's reports move the position; one more than a minute past
    // it is a stray one on the map, the clip's end on an alarm's clip.
    const unsigned long start = m_widget->windowStart();
    FormPlayer *player = m_widget->player();
    // The reports are emitted by hand and checked at once, without returning to the event loop, so
    // reports of a real stream do not get between them.
    emit player->playbackTime(start, 1);
    emit player->playbackTime(start + 5, 2);
    QCOMPARE(child<QLabel>("labelCurrTime")->text(), QStringLiteral("00:00:05"));
    // This is 66 s into the window. The 30 s clip is over by then and shows its full length. In
    // the map's 600 s window 66 s would be a valid place, but it lies 61 s past the last position,
    // so the label stays at 5 s.
    emit player->playbackTime(start + 5 + 61, 3);
    QCOMPARE(child<QLabel>("labelCurrTime")->text(),
             mapPopup ? QStringLiteral("00:00:05") : QStringLiteral("00:00:30"));
    // Live: talk shows, the recording's controls go.
    QVERIFY(m_widget->startVideo(32, uid, QString(), QStringLiteral("Gate"), false));
    QVERIFY(child<QWidget>("pushButtonTalk")->isVisibleTo(m_widget));
    QVERIFY(!child<QWidget>("horizontalSliderProgress")->isVisibleTo(m_widget));
    QCOMPARE(selector->isVisibleTo(m_widget), mapPopup);
    if (!mapPopup)
        return;
    // The selector's recording, chosen by the user: the ten minutes before the switch.
    const QDateTime switched = QDateTime::currentDateTime();
    play.clear();
    selector->setCurrentIndex(1);
    // wait() counts only signals sent after it begins, so the request has to come from the event
    // loop and not from within setCurrentIndex().
    QVERIFY(play.wait(5000));
    const QDateTime end = QDateTime::fromString(play.last().at(5).toString(), kFormat);
    // The end is the moment of the switch, read by the widget a little later than here and cut to
    // whole seconds, hence the two seconds of tolerance. The start is then held exactly against
    // that end.
    QVERIFY(qAbs(end.secsTo(switched)) <= 2);
    QCOMPARE(QDateTime::fromString(play.last().at(3).toString(), kFormat), end.addSecs(-600));
    // Hidden, it stops its players and opens on live the next time.
    QSignalSpy stop(m_widget, &FormAlarmVideoWidget::stopAllPlayerVideo);
    m_widget->hide();
    QVERIFY(!stop.isEmpty());
    // Live play follows the hide, and the selector must be back on its first entry although the
    // recording was chosen before.
    QVERIFY(m_widget->startVideo(32, uid, QString(), QStringLiteral("Gate"), false));
    QCOMPARE(selector->currentIndex(), 0);
}

void tst_FormAlarmVideoWidget::clipStartNeverWrapsBelowZero()
{
    const TelvarChannel c = channel();
    QSignalSpy play(m_widget, &FormAlarmVideoWidget::playWndVideo);
    m_widget->setKeepPlaying(false);
    // Five seconds after the epoch, 15 s earlier would be -10, which an unsigned start would turn
    // into a huge number. The start is held at 0 and the end is counted from it: 30, not 5 + 15 =
    // 20.
    const QString early = QDateTime::fromSecsSinceEpoch(5).toString(kFormat);
    QVERIFY(m_widget->playAlarmVideo(16, QString::fromStdString(c.get_channel_uid()), early, QString(), false));
    QCOMPARE(m_widget->windowStart(), 0ul);
    QCOMPARE(m_widget->windowEnd(), 30ul);
    QCOMPARE(play.first().at(3).toString(), QDateTime::fromSecsSinceEpoch(0).toString(kFormat));
}

void tst_FormAlarmVideoWidget::clipPlaysSeeksByTheSliderAndEnds()
{
    const TelvarChannel c = channel();
    auto *player = child<FormPlayer>("alarmWidgetPlayer");
    auto *slider = child<CustomSlider>("horizontalSliderProgress");
    auto *pause = child<QPushButton>("pushButtonPause");
    const QDateTime alarm = QDateTime::currentDateTime().addSecs(-5000);
    QSignalSpy locate(m_widget, &FormAlarmVideoWidget::locateTime);
    QVERIFY(m_widget->playAlarmVideo(16, QString::fromStdString(c.get_channel_uid()), alarm.toString(kFormat),
                                     QString(), false));
    // Stopped until the player reports playing: then the controls come on.
    QCOMPARE(m_widget->playState(), 1);
    QVERIFY(!pause->isEnabled());
    // Only the player's own report moves the state on from 1, so this waits for the stream and not
    // for the call above.
    QTRY_COMPARE_WITH_TIMEOUT(m_widget->playState(), 3, kStreamTimeoutMs);
    QVERIFY(pause->isEnabled());
    QVERIFY(slider->isSliderEnabled());
    // Waits until the position has moved, so that the seek below interrupts a clip already sending
    // reports.
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>("labelCurrTime")->text() != QLatin1String("00:00:00"), kStreamTimeoutMs);

    // A click at 12 on the slider seeks to 12 s into the window.
    const unsigned long start = m_widget->windowStart();
    // The slider gives a fraction; the seek takes whole seconds, so 12.4 becomes 12. The request
    // carries the player window, the target and both ends of the clip.
    emit slider->sliderClicked(12.4f);
    QCOMPARE(locate.count(), 1);
    QCOMPARE(locate.first().at(0).toInt(), 1);
    QCOMPARE(locate.first().at(1).value<unsigned long>(), start + 12);
    QCOMPARE(locate.first().at(2).value<unsigned long>(), start);
    QCOMPARE(locate.first().at(3).value<unsigned long>(), start + 30);
    QCOMPARE(slider->value(), 12);
    // Shows that the seek reached the simulator's media service and did not end at the widget's
    // signal.
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().contains(QStringLiteral("seek %1").arg(c.get_id())), 10000);
    // Reports from before the click are dropped; later ones count from 12.
    QTRY_VERIFY_WITH_TIMEOUT(slider->value() >= 12 && player->getPlayVideoSubWin(1)->currentPlayTime() >= start + 12,
                             kStreamTimeoutMs);

    // Faster to the end: the slider shows the whole window.
    for (int i = 0; i < 3; ++i)
        child<QPushButton>("pushButtonSpeedUp")->click();
    QCOMPARE(child<QLabel>("labelSpeed")->text(), QStringLiteral("8x"));
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>("labelCurrTime")->text(), QStringLiteral("00:00:30"), kStreamTimeoutMs);
    QCOMPARE(slider->value(), 30);
    // Keep playing (the default) leaves the player as it is.
    QVERIFY(m_widget->keepPlaying());
}

void tst_FormAlarmVideoWidget::downloadClosesAndStopsThePlayers()
{
    const TelvarChannel c = channel();
    const QDateTime alarm = QDateTime::currentDateTime().addSecs(-7200);
    QVERIFY(m_widget->playAlarmVideo(16, QString::fromStdString(c.get_channel_uid()), alarm.toString(kFormat),
                                     QString(), false));
    // The clip has to be playing first, otherwise there would be no stream whose stop could be
    // seen in the log.
    QTRY_COMPARE_WITH_TIMEOUT(m_widget->playState(), 3, kStreamTimeoutMs);
    QSignalSpy download(m_widget, &FormAlarmVideoWidget::download);
    child<QPushButton>("pushButtonDownloadVideo")->click();
    QCOMPARE(download.count(), 1);
    // The download is asked by channel uid with the two ends of the clip as text, unlike the play
    // request, which carries the channel id.
    QCOMPARE(download.first().at(0).toString(), QString::fromStdString(c.get_channel_uid()));
    QCOMPARE(download.first().at(1).toString(), alarm.addSecs(-15).toString(kFormat));
    QCOMPARE(download.first().at(2).toString(), alarm.addSecs(15).toString(kFormat));
    QCOMPARE(download.first().at(3).toInt(), 1);
    QVERIFY(!m_widget->isVisible());
    QVERIFY(!m_widget->isPlaying());
    // The widget is closed at once, but the stop reaches the simulator later and is therefore
    // waited for.
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().contains(QStringLiteral("stop %1").arg(c.get_id())), 10000);
}

void tst_FormAlarmVideoWidget::speedStepsStopAtTheEnds()
{
    QSignalSpy speed(m_widget, &FormAlarmVideoWidget::speedPlay);
    auto *up = child<QPushButton>("pushButtonSpeedUp");
    auto *down = child<QPushButton>("pushButtonSpeedDown");
    // Puts the widget into recording mode without playing anything. With no player to report that
    // it plays, the two buttons are enabled by hand.
    m_widget->setShowType(0, 16);
    up->setEnabled(true);
    down->setEnabled(true);
    // The slot is invoked by name because a click on a disabled button does nothing. Calls four
    // and five thus really test the limit: 2x, 4x, 8x, then no change and no signal.
    QMetaObject::invokeMethod(m_widget, "slot_speedUp");
    QMetaObject::invokeMethod(m_widget, "slot_speedUp");
    QMetaObject::invokeMethod(m_widget, "slot_speedUp");
    QMetaObject::invokeMethod(m_widget, "slot_speedUp");
    QMetaObject::invokeMethod(m_widget, "slot_speedUp");
    QCOMPARE(child<QLabel>("labelSpeed")->text(), QStringLiteral("8x"));
    QCOMPARE(speed.count(), 3);
    QVERIFY(!up->isEnabled());
    // From 8x six steps lead over 4x, 2x, 1x, 1/2x and 1/4x to 1/8x, and the seventh changes
    // nothing. With the three steps up that makes nine signals.
    for (int i = 0; i < 7; ++i)
        QMetaObject::invokeMethod(m_widget, "slot_speedDown");
    QCOMPARE(child<QLabel>("labelSpeed")->text(), QStringLiteral("1/8x"));
    QCOMPARE(speed.last().at(0).toInt(), 0);
    QCOMPARE(speed.count(), 9);
    QVERIFY(!down->isEnabled());
    // Leaving the top speed enables the upward button again.
    QVERIFY(up->isEnabled());
}

void tst_FormAlarmVideoWidget::liveIgnoresClipReports()
{
    const TelvarChannel c = channel();
    QVERIFY(m_widget->playAlarmVideo(32, QString::fromStdString(c.get_channel_uid()), QString(), QString(), false));
    QVERIFY(child<QWidget>("widget")->isVisibleTo(m_widget));
    QVERIFY(!child<QWidget>("widgetCtrl")->isVisibleTo(m_widget));
    auto *player = child<FormPlayer>("alarmWidgetPlayer");
    // Several decoded frames prove that the live stream runs, so the unchanged state and time
    // label below are not just those of a player that has not started.
    QTRY_VERIFY_WITH_TIMEOUT(player->getPlayVideoSubWin(1)->decodedFrameCount() >= 3, kStreamTimeoutMs);
    QCOMPARE(m_widget->playState(), 1); // control states are not taken in live play
    QCOMPARE(child<QLabel>("labelCurrTime")->text(), QStringLiteral("00:00:00"));
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().contains(QStringLiteral("open %1").arg(c.get_id())), 5000);
    // A camera without sound: talk is refused, the button stays off, the video on.
    QSignalSpy talk(player, &FormPlayer::ctrlTalkOpenSuccess);
    child<QPushButton>("pushButtonTalk")->click();
    // The refusal comes back as an answer carrying false, so it is waited for before the button is
    // looked at.
    QVERIFY(talk.wait(10000));
    QVERIFY(!m_widget->isTalking());
    QCOMPARE(talk.last().at(0).toBool(), false);
    QCOMPARE(child<QPushButton>("pushButtonTalk")->property("stated").toString(), QStringLiteral("off"));
    QVERIFY(m_widget->isPlaying());
    m_widget->slot_close();
    QVERIFY(!m_widget->isVisible());
    QVERIFY(!m_widget->isPlaying());
}

void tst_FormAlarmVideoWidget::liveTalkShowsOnTheButton()
{
    // The reception desk's camera has sound; the test tone stands for a microphone.
    qputenv("KELVANE_TALK_SOURCE", "tone");
    QString uid;
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : channels) {
            // The ability is a set of bits, hence the mask. The loops do not stop at a match, so
            // the last channel with sound is used.
            if (c.get_media_ability() & TelvarMediaAudio)
                uid = QString::fromStdString(c.get_channel_uid());
        }
    }
    QVERIFY(!uid.isEmpty());
    QVERIFY(m_widget->playAlarmVideo(32, uid, QString(), QString(), false));
    auto *player = child<FormPlayer>("alarmWidgetPlayer");
    QTRY_VERIFY_WITH_TIMEOUT(player->getPlayVideoSubWin(1)->decodedFrameCount() >= 1, kStreamTimeoutMs);
    auto *button = child<QPushButton>("pushButtonTalk");
    button->click();
    // Opening a talk needs an answer and is waited for; closing it shows on the button at once, so
    // the checks after the second click do not wait.
    QTRY_VERIFY_WITH_TIMEOUT(m_widget->isTalking(), 10000);
    QCOMPARE(button->property("stated").toString(), QStringLiteral("on"));
    button->click();
    QVERIFY(!m_widget->isTalking());
    QCOMPARE(button->property("stated").toString(), QStringLiteral("off"));
    // Closing the player ends a talk under way.
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_widget->isTalking(), 10000);
    m_widget->slot_close();
    // Asks the player's window itself, since the widget's own flag could be cleared while the talk
    // went on.
    QVERIFY(!player->getPlayVideoSubWin(1)->isTalking());
    qunsetenv("KELVANE_TALK_SOURCE");
}

void tst_FormAlarmVideoWidget::unknownChannelClosesAndStartsNothing()
{
    QSignalSpy play(m_widget, &FormAlarmVideoWidget::playWndVideo);
    // Shown first, so that the widget being hidden afterwards is the work of the failed call. The
    // unknown uid gives false and no play request.
    m_widget->show();
    QVERIFY(!m_widget->playAlarmVideo(16, QStringLiteral("no-such#9"), QStringLiteral("2024-01-01 10:00:00"),
                                      QString(), false));
    QCOMPARE(play.count(), 0);
    QVERIFY(!m_widget->isVisible());
}

void tst_FormAlarmVideoWidget::channelWithoutVideoSaysSo()
{
    // An alarm host's input raises alarms but gives no picture: its window
    // says so, plainly, and opens no stream; a camera played next in the
    // same window shows its video again.
    TelvarChannel input;
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels())
        for (const TelvarChannel &c : channels)
            if (DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::AlarmHost) && input.get_id() <= 0)
                input = c;
    QVERIFY(input.get_id() > 0);
    m_widget->show();
    // The call succeeds although nothing will play: a channel without video is a normal case here,
    // unlike an unknown one.
    QVERIFY(m_widget->playAlarmVideo(32, QString::fromStdString(input.get_channel_uid()), QString(),
                                     QStringLiteral("Hall Siren"), false));
    VideoSubWin *w = child<FormPlayer>("alarmWidgetPlayer")->getPlayVideoSubWin(1);
    QVERIFY(w);
    QCOMPARE(w->stateText(), AppLanguageTr::translate("TK_ChannelHasNoVideo"));
    // Guards against a missing translation, where both sides of the comparison above could be the
    // bare key.
    QVERIFY(w->stateText() != QLatin1String("TK_ChannelHasNoVideo"));
    QCOMPARE(w->getPlayStatus(), int(VideoSubWin::StatusStopped));
    QCOMPARE(w->errorText(), QString());
    // Lets queued work run, so that a stream started by mistake has a chance to show before the
    // frames are counted.
    QCoreApplication::processEvents();
    QCOMPARE(w->decodedFrameCount(), quint64(0));

    const TelvarChannel camera = channel();
    QVERIFY(DeviceTypeTable::has(camera.get_channel_type_id(), DeviceCap::Video));
    QVERIFY(m_widget->playAlarmVideo(32, QString::fromStdString(camera.get_channel_uid()), QString(), QString(),
                                     false));
    // The notice must go as soon as the camera is asked for, before its first frame has arrived.
    QVERIFY(!w->showsNoVideo());
    QTRY_VERIFY_WITH_TIMEOUT(w->decodedFrameCount() > 0, kStreamTimeoutMs);
    QVERIFY(w->stateText() != AppLanguageTr::translate("TK_ChannelHasNoVideo"));
}

void tst_FormAlarmVideoWidget::fullScreenAndEscape()
{
    const TelvarChannel c = channel();
    QVERIFY(m_widget->playAlarmVideo(32, QString::fromStdString(c.get_channel_uid()), QString(), QString(), false));
    auto *player = child<FormPlayer>("alarmWidgetPlayer");
    auto *button = child<QPushButton>("pushButtonLiveFullScreen");
    QSignalSpy full(m_widget, &FormAlarmVideoWidget::fullScreen);
    button->click();
    QCOMPARE(full.count(), 1);
    QCOMPARE(full.first().at(0).toBool(), true);
    QVERIFY(player->getFullScrFlag());
    // For full screen the player becomes a window of its own, and on leaving it must be a child of
    // the widget again.
    QVERIFY(player->isWindow());
    QVERIFY(!child<QWidget>("widget")->isVisible()); // the bars hide while the player fills the screen
    QCOMPARE(button->toolTip(), QStringLiteral("Exit full screen"));
    // Escape leaves full screen; a second Escape does not close the player.
    m_widget->shortcutClose();
    QVERIFY(!player->getFullScrFlag());
    QVERIFY(!player->isWindow());
    QVERIFY(child<QWidget>("widget")->isVisible());
    m_widget->shortcutClose();
    QVERIFY(m_widget->isVisible());
    // One signal for entering and one for leaving; the second Escape sends none.
    QCOMPARE(full.count(), 2);
}

void tst_FormAlarmVideoWidget::waitRunsOnATimerThatACloseCancels()
{
    const TelvarChannel c = channel();
    const QString uid = QString::fromStdString(c.get_channel_uid());
    QSignalSpy play(m_widget, &FormAlarmVideoWidget::playWndVideo);
    // The wait returns at once and the request follows from the event loop.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_widget->playAlarmVideo(32, uid, QString(), QString(), true));
    // Returning before the delay has passed proves that the call does not sleep through it.
    QVERIFY(clock.elapsed() < FormAlarmVideoWidget::kStartDelayMs);
    QCOMPARE(play.count(), 0);
    QVERIFY(m_widget->isStartPending());
    QVERIFY(play.wait(5000));
    // The few milliseconds of slack allow for a timer that fires slightly early.
    QVERIFY(clock.elapsed() >= FormAlarmVideoWidget::kStartDelayMs - 5);
    QCOMPARE(play.first().at(1).toInt(), c.get_id());
    // Closed during the wait, it asks nothing.
    play.clear();
    QVERIFY(m_widget->playAlarmVideo(32, uid, QString(), QString(), true));
    QVERIFY(m_widget->isStartPending());
    m_widget->slot_close();
    QVERIFY(!m_widget->isStartPending());
    // wait() gives false when nothing came. Three times the delay is long enough for a start that
    // was not cancelled to show itself.
    QVERIFY(!play.wait(FormAlarmVideoWidget::kStartDelayMs * 3));
}

// A host that hides its small window during the wait (a panel over a map
// too low for it) and shows it again resumes it: the play is then asked.
void tst_FormAlarmVideoWidget::hiddenDuringTheWaitStartsWhenResumed()
{
    const TelvarChannel c = channel();
    const QString uid = QString::fromStdString(c.get_channel_uid());
    // Turns the pop-up into an embedded child. Changing the flags also hides the widget, which is
    // why the test shows it explicitly further down.
    m_widget->setWindowFlags(Qt::Widget);
    m_widget->setSmallMode();
    QSignalSpy play(m_widget, &FormAlarmVideoWidget::playWndVideo);
    QVERIFY(m_widget->playAlarmVideo(32, uid, QString(), QStringLiteral("Motion"), true));
    m_widget->show();
    // Hiding parks the pending start instead of cancelling it: no request comes while the widget
    // is hidden, even after the delay has passed.
    m_widget->hide();
    QVERIFY(m_widget->isStartParked());
    QVERIFY(!play.wait(FormAlarmVideoWidget::kStartDelayMs * 2));
    m_widget->show();
    // Showing the widget is followed by slot_play(), which takes the parked start up again for the
    // channel that was asked before.
    m_widget->slot_play();
    QVERIFY(play.wait(5000));
    QCOMPARE(play.first().at(1).toInt(), c.get_id());
    QVERIFY(!m_widget->isStartParked());
    // A close drops a parked start for good.
    play.clear();
    QVERIFY(m_widget->playAlarmVideo(32, uid, QString(), QString(), true));
    m_widget->hide();
    m_widget->slot_close();
    // The same call as above, but the close has removed the parked start, so there is nothing left
    // to resume.
    m_widget->slot_play();
    QVERIFY(!m_widget->isStartParked());
    QVERIFY(!play.wait(FormAlarmVideoWidget::kStartDelayMs * 2));
}

QTEST_MAIN(tst_FormAlarmVideoWidget)
#include "tst_formalarmvideowidget.moc"

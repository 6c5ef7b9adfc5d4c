// Talk with a camera against the simulator's talk endpoint: the operator's
// sound (the test tone, KELVANE_TALK_SOURCE=tone) arrives there and the
// camera's comes back; a second talk to the same camera, a camera without
// sound and a user without the channel are refused with their codes; the
// talk ends with its window, its stream and its session.

#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/video/videosubwin.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/userrecords.h"
#include "message/mediamessages.h"
#include "message/telvarerrorcode.h"
#include "message/videoerrors.h"
#include "sdk/daxsdk.h"
#include "sim/media/simmedia.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtMultimedia/QAudioDeviceInfo>
#include <QtWidgets/QLabel>
#include <QtTest/QtTest>

namespace {

constexpr int kStreamTimeoutMs = 30000;

PlayCtrlParam live(int channelId)
{
    PlayCtrlParam p;
    p.nChannelId = channelId;
    p.nStreamId = 2;
    p.nPlayType = PlayType_Live;
    return p;
}

} // namespace

class tst_Talk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void soundGoesBothWaysAndEndsWithTheWindow();
    void secondTalkAndCameraWithoutSoundAreRefused();
    void talkNeedsTheChannel();
    void droppedTalkEndsTheButtonsState();
    void noMicrophoneSaysSo();

private:
    // The first demo channel whose ability has the bit, or none.
    int channelWith(int ability) const;
    SimTalkReport report(int channelId);
    VideoSubWin *playingWindow(int channelId);

    std::unique_ptr<SimFixture> m_fixture;
    std::vector<std::unique_ptr<VideoSubWin>> m_windows;
};

void tst_Talk::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    qputenv("KELVANE_TALK_SOURCE", "tone");
}

void tst_Talk::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_Talk::cleanup()
{
    m_windows.clear();
    m_fixture.reset();
    qputenv("KELVANE_TALK_SOURCE", "tone");
}

int tst_Talk::channelWith(int ability) const
{
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : channels) {
            if ((ability == 0 && c.get_media_ability() == 0) || (ability && (c.get_media_ability() & ability)))
                return c.get_id();
        }
    }
    return 0;
}

SimTalkReport tst_Talk::report(int channelId)
{
    SimTalkReport r;
    m_fixture->sim().run([&](SimServer &server) { r = server.media().talkReport(channelId); });
    return r;
}

VideoSubWin *tst_Talk::playingWindow(int channelId)
{
    m_windows.emplace_back(new VideoSubWin);
    VideoSubWin *w = m_windows.back().get();
    w->resize(320, 200);
    w->show();
    if (!w->startStream(live(channelId)))
        return nullptr;
    if (!QTest::qWaitFor([w] { return w->decodedFrameCount() >= 1; }, kStreamTimeoutMs))
        return nullptr;
    return w;
}

void tst_Talk::soundGoesBothWaysAndEndsWithTheWindow()
{
    const int channel = channelWith(TelvarMediaAudio);
    QVERIFY(channel > 0);
    VideoSubWin *w = playingWindow(channel);
    QVERIFY(w);
    QSignalSpy talk(w, &VideoSubWin::talkChanged);
    w->ctrlTalk(1, true);
    QVERIFY(talk.wait(10000));
    QCOMPARE(talk.last().at(0).toBool(), true);
    QVERIFY(w->isTalking());
    // The tone reaches the endpoint (a 1 kHz tone at a quarter of full
    // scale), and the camera's sound comes back.
    QTRY_VERIFY_WITH_TIMEOUT(report(channel).frames >= 10, 10000);
    const SimTalkReport heard = report(channel);
    QVERIFY(heard.connected);
    QCOMPARE(heard.talks, 1);
    QVERIFY2(heard.peak > 4000, qPrintable(QString::number(heard.peak)));
    QTRY_VERIFY_WITH_TIMEOUT(w->talkFramesReceived() >= 5, 10000);

    // Off, on again: a talk of its own each time.
    w->ctrlTalk(1, false);
    QVERIFY(!w->isTalking());
    QTRY_VERIFY_WITH_TIMEOUT(!report(channel).open, 10000);
    w->ctrlTalk(1, true);
    QTRY_VERIFY_WITH_TIMEOUT(w->isTalking(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(report(channel).talks, 2, 10000);

    // Closing the window ends the talk.
    m_windows.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!report(channel).open, 10000);
}

void tst_Talk::secondTalkAndCameraWithoutSoundAreRefused()
{
    const int channel = channelWith(TelvarMediaAudio);
    const int silent = channelWith(0);
    QVERIFY(channel > 0 && silent > 0);
    VideoSubWin *first = playingWindow(channel);
    VideoSubWin *second = playingWindow(channel);
    VideoSubWin *mute = playingWindow(silent);
    QVERIFY(first && second && mute);
    first->ctrlTalk(1, true);
    QTRY_VERIFY_WITH_TIMEOUT(first->isTalking(), 10000);

    // One talk per camera: the second window's is refused, and says why.
    QSignalSpy refused(second, &VideoSubWin::talkChanged);
    second->ctrlTalk(1, true);
    QVERIFY(refused.wait(10000));
    QCOMPARE(refused.last().at(0).toBool(), false);
    QVERIFY(!second->isTalking());
    const QLabel *tip = second->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    QVERIFY(tip && tip->isVisible());
    QVERIFY2(tip->text().contains(QString::number(TelvarError::TalkInUse)), qPrintable(tip->text()));
    QVERIFY(first->isTalking());

    QSignalSpy silentTalk(mute, &VideoSubWin::talkChanged);
    mute->ctrlTalk(1, true);
    QVERIFY(silentTalk.wait(10000));
    QCOMPARE(silentTalk.last().at(0).toBool(), false);
    const QLabel *muteTip = mute->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    QVERIFY(muteTip);
    QVERIFY2(muteTip->text().contains(QString::number(TelvarError::NoAudio)), qPrintable(muteTip->text()));

    // Stopping the stream ends the talk.
    QSignalSpy ended(first, &VideoSubWin::talkChanged);
    first->stopStream();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.last().at(0).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(!report(channel).open, 10000);
}

void tst_Talk::talkNeedsTheChannel()
{
    const int channel = channelWith(TelvarMediaAudio);
    QVERIFY(channel > 0);
    // The guard sees the Harbour District only, which the reception desk is not in.
    bool guardSees = true;
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarUser *guard = store.table<TelvarUser>(QStringLiteral("user")).findFirst(
                [](const TelvarUser &u) { return u.get_user_name() == "guard"; });
        QVERIFY(guard);
        guardSees = SimScope::ofUser(store, *guard).seesChannel(channel);
    });
    QVERIFY(!guardSees);
    QVERIFY(m_fixture->signIn(QStringLiteral("guard")));
    TelvarStartTalkRequestMessage request;
    request.set_channel_id(channel);
    TelvarStartTalkResponseMessage response;
    const int code = DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), request, response);
    QCOMPARE(code, int(TelvarError::NoRight));
    QVERIFY(response.get_token().empty());
    QVERIFY(!report(channel).open);
}

void tst_Talk::droppedTalkEndsTheButtonsState()
{
    const int channel = channelWith(TelvarMediaAudio);
    VideoSubWin *w = playingWindow(channel);
    QVERIFY(w);
    w->ctrlTalk(1, true);
    QTRY_VERIFY_WITH_TIMEOUT(w->isTalking(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(report(channel).connected, 10000);
    // The session ends on the server: its talk goes with it.
    QSignalSpy talk(w, &VideoSubWin::talkChanged);
    m_fixture->sim().run([&](SimServer &server) { server.endSessionsOf(QStringLiteral("admin"), 1); });
    QTRY_VERIFY_WITH_TIMEOUT(!w->isTalking(), 10000);
    QVERIFY(!talk.isEmpty());
    QCOMPARE(talk.last().at(0).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(!report(channel).open, 10000);
}

void tst_Talk::noMicrophoneSaysSo()
{
    qunsetenv("KELVANE_TALK_SOURCE");
    if (!QAudioDeviceInfo::defaultInputDevice().isNull())
        QSKIP("this machine has a microphone");
    const int channel = channelWith(TelvarMediaAudio);
    VideoSubWin *w = playingWindow(channel);
    QVERIFY(w);
    QSignalSpy talk(w, &VideoSubWin::talkChanged);
    w->ctrlTalk(1, true);
    QVERIFY(talk.wait(5000));
    QCOMPARE(talk.last().at(0).toBool(), false);
    const QLabel *tip = w->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->text(), AppLanguageTr::translate("TK_TalkNoMicrophone"));
    // Nothing was asked of the server.
    QVERIFY(!report(channel).open);
    QCOMPARE(report(channel).talks, 0);
}

QTEST_MAIN(tst_Talk)
#include "tst_talk.moc"

// Recorded play backwards and frame by frame against the simulator: the
// record time reported only falls and the play stops at the window's start,
// never going round; frames stepped on and back report the times of the
// frames they land on, across a second's edge and held at the window's start.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/video/private/framesteps_p.h"
#include "clientlib/video/videosubwin.h"
#include "sim/media/simmedia.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtTest/QtTest>

namespace {

constexpr const char *kTimeFormat = "yyyy-MM-dd hh:mm:ss";
constexpr int kStreamTimeoutMs = 30000;

QString timeText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QLatin1String(kTimeFormat));
}

struct StepCase
{
    qint64 fromMs;
    int delta;
    qint64 expectMs;
    bool atStart = false;
    bool atEnd = false;
};

} // namespace

Q_DECLARE_METATYPE(StepCase)

class tst_ReversePlay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void stepTargets_data();
    void stepTargets();
    void backwardsReportsFallingTimesAndStopsAtTheStart();
    void framesSteppedReportTheirTimes();

private:
    // A recorded window of the first channel: today 10:00:00 to 10:01:00.
    PlayCtrlParam recorded(qint64 playAt) const;
    QStringList mediaLog();

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<VideoSubWin> m_win;
    int m_channel = 0;
    qint64 m_start = 0;
};

void tst_ReversePlay::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ReversePlay::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        if (!channels.empty() && !m_channel)
            m_channel = channels.front().get_id();
    }
    QVERIFY(m_channel > 0);
    // Yesterday morning: every demo camera recorded it (the off day aside,
    // which the window does not need: the stream is drawn all the same).
    m_start = QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0)).toSecsSinceEpoch();
    m_win.reset(new VideoSubWin);
    m_win->resize(320, 200);
    m_win->show();
}

void tst_ReversePlay::cleanup()
{
    m_win.reset();
    m_fixture.reset();
}

PlayCtrlParam tst_ReversePlay::recorded(qint64 playAt) const
{
    PlayCtrlParam p;
    p.nChannelId = m_channel;
    p.nStreamId = 2;
    p.nPlayType = PlayType_Record;
    p.strStartTime = timeText(m_start);
    p.strEndTime = timeText(m_start + 60);
    p.strPlayTime = timeText(playAt);
    return p;
}

QStringList tst_ReversePlay::mediaLog()
{
    QStringList out;
    m_fixture->sim().runMedia([&](SimMediaService &media) { out = media.eventSummary(); });
    return out;
}

void tst_ReversePlay::stepTargets_data()
{
    QTest::addColumn<StepCase>("c");
    QTest::addColumn<int>("fps");
    // A window of 100 s to 200 s (in seconds since the epoch), 10 frames a second.
    QTest::newRow("one on") << StepCase{150'000, 1, 150'100} << 10;
    QTest::newRow("one back") << StepCase{150'300, -1, 150'200} << 10;
    QTest::newRow("inside a frame, on") << StepCase{150'050, 1, 150'100} << 10;
    QTest::newRow("over a second's end") << StepCase{150'900, 1, 151'000} << 10;
    QTest::newRow("back over a second's start") << StepCase{151'000, -1, 150'900} << 10;
    QTest::newRow("many back over two edges") << StepCase{152'100, -13, 150'800} << 10;
    QTest::newRow("back at the start stays") << StepCase{100'000, -1, 100'000, true} << 10;
    QTest::newRow("back past the start stays") << StepCase{100'200, -5, 100'000, true} << 10;
    QTest::newRow("on at the end stays") << StepCase{199'900, 1, 199'900, false, true} << 10;
    QTest::newRow("15 fps on") << StepCase{150'000, 1, 150'067} << 15;
    QTest::newRow("15 fps, last frame on") << StepCase{150'934, 1, 151'000} << 15;
}

void tst_ReversePlay::stepTargets()
{
    QFETCH(StepCase, c);
    QFETCH(int, fps);
    bool atStart = false, atEnd = false;
    QCOMPARE(FrameSteps::target(c.fromMs, c.delta, fps, 100, 200, &atStart, &atEnd), c.expectMs);
    QCOMPARE(atStart, c.atStart);
    QCOMPARE(atEnd, c.atEnd);
}

void tst_ReversePlay::backwardsReportsFallingTimesAndStopsAtTheStart()
{
    m_win->setPlayDirection(true);
    QSignalSpy times(m_win.get(), &VideoSubWin::playbackTime);
    QSignalSpy finished(m_win.get(), &VideoSubWin::readFileFinish);
    QVERIFY(m_win->startStream(recorded(m_start + 6)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
    // Faster backwards: 4x.
    m_win->setSpeedIndex(5);
    QVERIFY(finished.wait(kStreamTimeoutMs));
    QVERIFY(times.count() >= 2);
    unsigned long last = ~0ul;
    for (const QList<QVariant> &report : qAsConst(times)) {
        const unsigned long t = report.at(0).toULongLong();
        QVERIFY2(t <= last, qPrintable(QStringLiteral("%1 after %2").arg(t).arg(last)));
        QVERIFY(t >= unsigned(m_start) && t <= unsigned(m_start) + 6);
        last = t;
    }
    // It ends at the window's start and stays there: nothing more plays.
    QCOMPARE(last, static_cast<unsigned long>(m_start));
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusStopped));
    QCOMPARE(m_win->currentPlayTime(), static_cast<unsigned long>(m_start));
    QTest::qWait(300); // bounded on purpose: what is asserted is that the ended play stays ended
    QCOMPARE(finished.count(), 1);
    const QStringList log = mediaLog();
    QVERIFY(log.contains(QStringLiteral("open %1").arg(m_channel)));
    QVERIFY(log.contains(QStringLiteral("speed %1").arg(m_channel)));

    // Forward again from where it stands.
    m_win->setPlayDirection(false);
    QTRY_VERIFY_WITH_TIMEOUT(m_win->getPlayStatus() == VideoSubWin::StatusPlaying, kStreamTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_win->currentPlayTime() > unsigned(m_start), 10000);
}

void tst_ReversePlay::framesSteppedReportTheirTimes()
{
    QVERIFY(m_win->startStream(recorded(m_start + 20)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
    QSignalSpy stepped(m_win.get(), &VideoSubWin::frameStepped);
    QSignalSpy times(m_win.get(), &VideoSubWin::playbackTime);
    QVERIFY(m_win->stepFrame(1));
    // The first step pauses and learns the stream's rate (10 fps on the
    // secondary stream) from the second it reads.
    QVERIFY(stepped.wait(kStreamTimeoutMs));
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusStepping));
    const qint64 first = stepped.last().at(0).toLongLong();
    QVERIFY(first >= (m_start + 20) * 1000 && first < (m_start + 60) * 1000);
    QCOMPARE(times.last().at(0).toLongLong(), first / 1000);
    QVERIFY(!m_win->lastFrame().isNull());

    // A table of steps from there, each landing where FrameSteps says, with
    // the second of each reported; the picture follows.
    const int deltas[] = {1, 1, -1, 12, -25, 3};
    qint64 at = first;
    for (int delta : deltas) {
        bool atStart = false, atEnd = false;
        const qint64 expect = FrameSteps::target(at, delta, 10, m_start, m_start + 60, &atStart, &atEnd);
        // A second read before answers at once, another one later.
        const int before = stepped.count();
        QVERIFY(m_win->stepFrame(delta));
        QTRY_VERIFY2_WITH_TIMEOUT(stepped.count() > before, qPrintable(QString::number(delta)), kStreamTimeoutMs);
        QCOMPARE(stepped.last().at(0).toLongLong(), expect);
        QCOMPARE(m_win->currentPlayTimeMs(), expect);
        QCOMPARE(times.last().at(0).toLongLong(), expect / 1000);
        at = expect;
    }
    // Steps asked while one is read add up.
    QVERIFY(m_win->stepFrame(5));
    QVERIFY(m_win->stepFrame(5));
    bool s = false, e = false;
    const qint64 both = FrameSteps::target(at, 10, 10, m_start, m_start + 60, &s, &e);
    QTRY_COMPARE_WITH_TIMEOUT(m_win->currentPlayTimeMs(), both, kStreamTimeoutMs);

    // Playing on goes from the stepped second.
    m_win->resumeStream();
    QTRY_VERIFY_WITH_TIMEOUT(m_win->getPlayStatus() == VideoSubWin::StatusPlaying, kStreamTimeoutMs);
    QVERIFY(m_win->currentPlayTime() >= unsigned(both / 1000));

    // At the record's start a step back stays on the first frame and says so.
    m_win->stopStream();
    QVERIFY(m_win->startStream(recorded(m_start)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->getPlayStatus() == VideoSubWin::StatusPlaying, kStreamTimeoutMs);
    stepped.clear();
    QVERIFY(m_win->stepFrame(-1));
    QTRY_VERIFY_WITH_TIMEOUT(!stepped.isEmpty(), kStreamTimeoutMs);
    // The pause may fall a frame or two after the start; back past it stays there.
    QVERIFY(m_win->stepFrame(-30));
    QTRY_VERIFY_WITH_TIMEOUT(stepped.last().at(1).toBool(), kStreamTimeoutMs);
    QCOMPARE(stepped.last().at(0).toLongLong(), m_start * 1000);
    QVERIFY(mediaLog().contains(QStringLiteral("frames %1").arg(m_channel)));
}

QTEST_MAIN(tst_ReversePlay)
#include "tst_reverseplay.moc"

// The played picture follows the record timeline: a ticked camera's recording
// opens at the timeline's time in the simulator's media service, and a drag
// of the timeline moves the recorded play to the dragged time. A change of
// the window layout leaves the playing window's stream running. The bar's
// Play goes on after a pause or frame steps at the normal speed it shows.

#include "clientlib/video/formplayer.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/widgets/zntreeview.h"
#include "sim/media/simmedia.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/kit/formdevicewidget.h"
#include "video/formplaybackvideowidget.h"
#include "video/playbackwidget.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/formrecordresultlist.h"
#include "video/timeline/recordbar.h"
#include "video/widgetctrlplay.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <memory>

class tst_PlaybackPicture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void draggingMovesThePlayedPicture();
    void moreWindowsKeepThePlayingStream();
    void playGoesOnAfterPauseAndStepsAtTheSpeedShown();

private:
    // Media service events of an op for a recorded play of the channel.
    int mediaEvents(const QString &op, const std::string &channelUid);
    // Where each recorded open or seek of the media service starts, seconds since the epoch.
    QVector<qint64> recordedStarts();
    bool playedFrom(quint32 time);
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_PlaybackPicture::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    DAXClientPlaybackManager::instance()->syncChannelIndex();
}

void tst_PlaybackPicture::cleanupTestCase()
{
    m_fixture.reset();
}

QVector<qint64> tst_PlaybackPicture::recordedStarts()
{
    QVector<qint64> starts;
    m_fixture->sim().runMedia([&](SimMediaService &media) {
        for (const SimMediaEvent &e : media.events()) {
            if (e.playType == 16 && (e.op == QLatin1String("open") || e.op == QLatin1String("seek")))
                starts << e.position;
        }
    });
    return starts;
}

int tst_PlaybackPicture::mediaEvents(const QString &op, const std::string &channelUid)
{
    int n = 0;
    m_fixture->sim().runMedia([&](SimMediaService &media) {
        for (const SimMediaEvent &e : media.events()) {
            if (e.playType == 16 && e.op == op && e.channelUid == channelUid)
                ++n;
        }
    });
    return n;
}

bool tst_PlaybackPicture::playedFrom(quint32 time)
{
    for (qint64 at : recordedStarts()) {
        if (qAbs(at - qint64(time)) <= 2)
            return true;
    }
    return false;
}

void tst_PlaybackPicture::draggingMovesThePlayedPicture()
{
    PlaybackWidget page;
    page.resize(1500, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    FormRecordResultList *timeline = page.videoWidget()->timeline();
    QStandardItemModel *model = page.deviceWidget()->treeView()->itemModel();
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("Gate Entrance"),
                                               1, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    model->itemFromIndex(found.first())->setCheckState(Qt::Checked);
    QVERIFY(KelvaneTest::waitUntil(
            [&] {
                return timeline->usedBars().size() == 1 && timeline->usedBars().first()->hasRecords()
                        && timeline->queryThread()->isQueryQueueEmpty();
            },
            20000));
    // The player opens the recording at the timeline's time.
    const quint32 start = timeline->getCurTime();
    QVERIFY(KelvaneTest::waitUntil([&] { return playedFrom(start); }, 20000));
    // Drag 100 px to the right: the time moves back by 100 px of the span
    // (nothing is recorded ahead of the clock).
    const int middle = timeline->width() / 2;
    const auto send = [&](QEvent::Type type, int x) {
        const QPoint pos(x, 40);
        QMouseEvent e(type, pos, timeline->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(timeline, &e);
    };
    send(QEvent::MouseButtonPress, middle);
    send(QEvent::MouseMove, middle + 100);
    send(QEvent::MouseButtonRelease, middle + 100);
    const quint32 target = timeline->getCurTime();
    QVERIFY(target + 3600 < start);
    QVERIFY(KelvaneTest::waitUntil([&] { return playedFrom(target); }, 20000));
    // The players stop before the page goes.
    page.releaseResource();
}

void tst_PlaybackPicture::moreWindowsKeepThePlayingStream()
{
    PlaybackWidget page;
    page.resize(1500, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    FormPlayer *player = page.videoWidget()->player();
    QCOMPARE(player->getWndCount(), 1);
    QStandardItemModel *model = page.deviceWidget()->treeView()->itemModel();
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("Yard North"),
                                               1, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    model->itemFromIndex(found.first())->setCheckState(Qt::Checked);
    VideoSubWin *window = player->getPlayVideoSubWin(1);
    QVERIFY(window);
    // Frames of the recording arrive in the one window.
    QVERIFY(KelvaneTest::waitUntil(
            [&] { return window->getPlayStatus() == VideoSubWin::StatusPlaying && window->decodedFrameCount() > 5; },
            30000));
    const int channel = window->getChannelID();
    const std::string uid = window->getChannelUid().toStdString();
    QVERIFY(channel > 0);
    const int opened = mediaEvents(QStringLiteral("open"), uid);
    const int stopped = mediaEvents(QStringLiteral("stop"), uid);
    QCOMPARE(opened, 1);

    auto *four = page.videoWidget()->controlBar()->findChild<QPushButton *>(QStringLiteral("pushButtonLayout4"));
    QVERIFY(four);
    QTest::mouseClick(four, Qt::LeftButton);
    QCOMPARE(player->getWndCount(), 4);
    // The first window goes on with the same stream: frames keep coming,
    // and the media service saw no stop and no second open.
    QCOMPARE(player->getPlayVideoSubWin(1), window);
    const quint64 frames = window->decodedFrameCount();
    QVERIFY(KelvaneTest::waitUntil([&] { return window->decodedFrameCount() > frames + 10; }, 20000));
    QCOMPARE(window->getPlayStatus(), int(VideoSubWin::StatusPlaying));
    QCOMPARE(window->getChannelID(), channel);
    QCOMPARE(mediaEvents(QStringLiteral("stop"), uid), stopped);
    QCOMPARE(mediaEvents(QStringLiteral("open"), uid), opened);
    // The tree keeps its tick and the timeline its row.
    QCOMPARE(model->itemFromIndex(found.first())->checkState(), Qt::Checked);
    QCOMPARE(page.deviceWidget()->currentChannels(), QVector<int>{channel});
    QCOMPARE(page.videoWidget()->timeline()->usedBars().size(), 1);
    page.releaseResource();
}

void tst_PlaybackPicture::playGoesOnAfterPauseAndStepsAtTheSpeedShown()
{
    PlaybackWidget page;
    page.resize(1500, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    FormPlayer *player = page.videoWidget()->player();
    widgetCtrlPlay *bar = page.videoWidget()->controlBar();
    const auto button = [bar](const char *name) { return bar->findChild<QPushButton *>(QLatin1String(name)); };
    QStandardItemModel *model = page.deviceWidget()->treeView()->itemModel();
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("Gate Entrance"),
                                               1, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    model->itemFromIndex(found.first())->setCheckState(Qt::Checked);
    VideoSubWin *window = player->getPlayVideoSubWin(1);
    QVERIFY(window);
    const auto playing = [&] {
        return window->getPlayStatus() == VideoSubWin::StatusPlaying && window->decodedFrameCount() > 2;
    };
    QVERIFY(KelvaneTest::waitUntil(playing, 30000));

    // Twice faster, then a pause: Play shows 1x again, and 1x is what plays.
    QTRY_VERIFY(button("pushButtonSpeedUp")->isEnabled());
    QTest::mouseClick(button("pushButtonSpeedUp"), Qt::LeftButton);
    QTest::mouseClick(button("pushButtonSpeedUp"), Qt::LeftButton);
    QCOMPARE(button("pushButtonSpeedNormal")->text(), QStringLiteral("4x"));
    QCOMPARE(window->getSpeedIndex(), 5);
    QVERIFY(KelvaneTest::waitUntil(playing, 30000));
    QTest::mouseClick(button("pushButtonPause"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window->getPlayStatus(), int(VideoSubWin::StatusPaused), 10000);
    QTRY_VERIFY(button("pushButtonPlay")->isVisible());
    QTest::mouseClick(button("pushButtonPlay"), Qt::LeftButton);
    QCOMPARE(button("pushButtonSpeedNormal")->text(), QStringLiteral("1x"));
    QCOMPARE(window->getSpeedIndex(), 3);
    QVERIFY(KelvaneTest::waitUntil(playing, 30000));

    // A frame stepped on: Play goes on from there.
    QTRY_VERIFY(button("pushButtonFrame")->isEnabled());
    QTest::mouseClick(button("pushButtonFrame"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window->getPlayStatus(), int(VideoSubWin::StatusStepping), 30000);
    QTRY_VERIFY(button("pushButtonPlay")->isVisible());
    const qint64 stepped = window->currentPlayTimeMs();
    QTest::mouseClick(button("pushButtonPlay"), Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil(playing, 30000));
    QVERIFY(KelvaneTest::waitUntil([&] { return window->currentPlayTimeMs() > stepped + 1000; }, 20000));
    QVERIFY(button("pushButtonPause")->isVisible());
    page.releaseResource();
}

QTEST_MAIN(tst_PlaybackPicture)
#include "tst_playbackpicture.moc"

// The playback video area in the playback page, against the simulator: a
// ticked camera's recorded day on the timeline, the layout buttons reaching
// the players, the timeline and the tree, closed windows unticking their
// channels, the control bar floating over a full-screen player, downloads
// handed to the page and the players stopped on release.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/videoerrors.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/kit/formdevicewidget.h"
#include "video/formplaybackvideowidget.h"
#include "video/playbackwidget.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/formrecordresultlist.h"
#include "video/timeline/recordbar.h"
#include "video/timeline/recordtime.h"
#include "video/widgetctrlplay.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <memory>

class tst_FormPlaybackVideoWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tickedCameraShowsItsRecordedDay();
    void layoutButtonReachesPlayerTimelineAndTree();
    void closingWindowsUntickChannels();
    void fullScreenFloatsTheControlBar();
    void downloadReachesThePage();
    void downloadErrorIsShown();
    void releaseStopsEveryPlayer();

private:
    QStandardItem *cameraItem(const QString &name) const;
    void tick(const QString &name, bool on);
    bool waitForRows(int rows);
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<PlaybackWidget> m_page;
    FormPlaybackVideoWidget *m_video = nullptr;
};

void tst_FormPlaybackVideoWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    qRegisterMetaType<PlayerType>("PlayerType");
    qRegisterMetaType<QVector<RecordInfoBySegment>>("QVector<RecordInfoBySegment>");
}

void tst_FormPlaybackVideoWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    DAXClientPlaybackManager::instance()->syncChannelIndex();
    // The players are asked to play but the simulator's media service stays
    // unstarted (tst_playbackpicture plays real streams): the windows show
    // no video.
    m_fixture->sim().injectFault({"TelvarGetPlayUrlRequestMessage", SimFault::ErrorCode, -13, -1});
    m_page.reset(new PlaybackWidget);
    m_page->resize(1500, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_video = m_page->videoWidget();
    QVERIFY(m_video);
    // The form's own name gives way to the page's name for it.
    QCOMPARE(m_video->objectName(), QStringLiteral("playbackVideoWidget"));
    QCOMPARE(FormPlaybackVideoWidget().objectName(), QStringLiteral("FormPlaybackVideoWidget"));
}

void tst_FormPlaybackVideoWidget::cleanup()
{
    m_page.reset();

    m_fixture.reset();
}

QStandardItem *tst_FormPlaybackVideoWidget::cameraItem(const QString &name) const
{
    QStandardItemModel *model = m_page->deviceWidget()->treeView()->itemModel();
    const QModelIndexList found =
            model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model->itemFromIndex(found.first());
}

void tst_FormPlaybackVideoWidget::tick(const QString &name, bool on)
{
    QStandardItem *item = cameraItem(name);
    QVERIFY2(item && item->isCheckable(), qPrintable(name));
    // The tree is disabled while it asks a ticked camera's device.
    QVERIFY(KelvaneTest::waitUntil([&] { return m_page->deviceWidget()->treeView()->isEnabled(); }));
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool tst_FormPlaybackVideoWidget::waitForRows(int rows)
{
    FormRecordResultList *timeline = m_video->timeline();
    return KelvaneTest::waitUntil(
            [&] {
                if (timeline->usedBars().size() != rows || !timeline->queryThread()->isQueryQueueEmpty())
                    return false;
                for (RecordBar *bar : timeline->usedBars()) {
                    if (!bar->hasRecords())
                        return false;
                }
                return true;
            },
            20000);
}

void tst_FormPlaybackVideoWidget::tickedCameraShowsItsRecordedDay()
{
    QSignalSpy records(m_video->player(), &FormPlayer::addRecordData);
    tick(QStringLiteral("Gate Entrance"), true);
    QVERIFY(waitForRows(1));
    RecordBar *bar = m_video->timeline()->usedBars().first();
    QCOMPARE(bar->channelUid(), QStringLiteral("ipc-001#1"));
    QVERIFY(bar->labelText().endsWith(QStringLiteral("Gate Entrance")));
    // The players are handed the segments too: by the query thread's
    // answer, which may come after the bar took the thread's cached ones.
    QTRY_VERIFY(records.count() >= 1);
    QVERIFY(!records.last().at(1).value<QVector<RecordList>>().isEmpty());
    // The timeline's time reaches the calendar's playing day.
    QSignalSpy shown(m_video, &FormPlaybackVideoWidget::showtime);
    m_video->timeline()->slot_locateTime(-86400);
    QCOMPARE(shown.count(), 1);
}

void tst_FormPlaybackVideoWidget::layoutButtonReachesPlayerTimelineAndTree()
{
    tick(QStringLiteral("Gate Entrance"), true);
    QSignalSpy mode(m_video, &FormPlaybackVideoWidget::selectedLayoutMode);
    auto *four = m_video->controlBar()->findChild<QPushButton *>(QStringLiteral("pushButtonLayout4"));
    QVERIFY(four);
    QTest::mouseClick(four, Qt::LeftButton);
    QCOMPARE(mode.count(), 1);
    QCOMPARE(mode.first().first().toInt(), 1);
    QCOMPARE(m_video->player()->curLayoutMode(), 1);
    QCOMPARE(m_video->timeline()->maxRows(), 4);
    // The tree allows four and keeps the channel of the first window, whose
    // row stays on the timeline.
    QCOMPARE(m_page->deviceWidget()->treeView()->maxCheckedNumber(), 4);
    QCOMPARE(cameraItem(QStringLiteral("Gate Entrance"))->checkState(), Qt::Checked);
    QCOMPARE(m_video->timeline()->usedBars().size(), 1);
    const int gate = SessionDevices::getChannelByUid(QStringLiteral("ipc-001#1"))->get_id();
    QCOMPARE(m_video->player()->channelOfWnd(1), gate);

    // Back to one window with two channels: the second window's channel is
    // unticked and leaves the timeline, the first one's stays.
    tick(QStringLiteral("Yard North"), true);
    QCOMPARE(m_video->timeline()->usedBars().size(), 2);
    auto *one = m_video->controlBar()->findChild<QPushButton *>(QStringLiteral("pushButtonLayout1"));
    QVERIFY(one);
    QTest::mouseClick(one, Qt::LeftButton);
    QCOMPARE(m_video->player()->curLayoutMode(), 0);
    QCOMPARE(m_page->deviceWidget()->treeView()->maxCheckedNumber(), 1);
    QCOMPARE(cameraItem(QStringLiteral("Gate Entrance"))->checkState(), Qt::Checked);
    QCOMPARE(cameraItem(QStringLiteral("Yard North"))->checkState(), Qt::Unchecked);
    QCOMPARE(m_video->timeline()->usedBars().size(), 1);
    QCOMPARE(m_video->player()->channelOfWnd(1), gate);
}

void tst_FormPlaybackVideoWidget::closingWindowsUntickChannels()
{
    m_video->setLayoutMode(1);
    tick(QStringLiteral("Gate Entrance"), true);
    tick(QStringLiteral("Yard North"), true);
    QCOMPARE(m_video->timeline()->usedBars().size(), 2);
    const int gate = SessionDevices::getChannelByUid(QStringLiteral("ipc-001#1"))->get_id();
    // One window closed in the player unticks its channel only.
    Q_EMIT m_video->player()->close(gate);
    QCOMPARE(cameraItem(QStringLiteral("Gate Entrance"))->checkState(), Qt::Unchecked);
    QCOMPARE(cameraItem(QStringLiteral("Yard North"))->checkState(), Qt::Checked);
    QCOMPARE(m_video->timeline()->usedBars().size(), 1);
    // Closing all windows unticks every channel and empties the timeline.
    Q_EMIT m_video->player()->closeAll();
    QCOMPARE(cameraItem(QStringLiteral("Yard North"))->checkState(), Qt::Unchecked);
    QVERIFY(m_video->timeline()->usedBars().isEmpty());
}

void tst_FormPlaybackVideoWidget::fullScreenFloatsTheControlBar()
{
    FormPlayer *player = m_video->player();
    widgetCtrlPlay *bar = m_video->controlBar();
    FormRecordResultList *timeline = m_video->timeline();
    // Outside full screen the pointer changes nothing.
    Q_EMIT player->sendMousePos(player->height() - 2);
    QVERIFY(bar->isVisible());
    QVERIFY(!bar->isWindow());
    QSignalSpy full(m_video, &FormPlaybackVideoWidget::fullScreen);
    m_video->slot_fullScreen();
    QCOMPARE(full.count(), 1);
    QCOMPARE(full.first().first().toBool(), true);
    QVERIFY(player->getFullScrFlag());
    // Above the bottom band the bar and the timeline go.
    const int threshold = player->height() - bar->height();
    Q_EMIT player->sendMousePos(threshold);
    QVERIFY(!bar->isVisible());
    QVERIFY(!timeline->isVisible());
    // In the band as high as the bar, the bar floats there without its layout buttons.
    Q_EMIT player->sendMousePos(threshold + 1);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->isWindow());
    QCOMPARE(bar->y(), threshold);
    QVERIFY(!bar->findChild<QWidget *>(QStringLiteral("widgetLayoutButtons"))->isVisible());
    Q_EMIT player->sendMousePos(10);
    QVERIFY(!bar->isVisible());
    m_video->slot_fullScreen();
    QCOMPARE(full.last().first().toBool(), false);
    QVERIFY(!player->getFullScrFlag());
}

void tst_FormPlaybackVideoWidget::downloadReachesThePage()
{
    tick(QStringLiteral("Gate Entrance"), true);
    QVERIFY(waitForRows(1));
    QSignalSpy download(m_page.get(), &PlaybackWidget::download);
    widgetCtrlPlay *bar = m_video->controlBar();
    const quint32 start = m_video->timeline()->getCurTime();
    QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("pushButtonCut")), Qt::LeftButton);
    QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("pushButtonForward")), Qt::LeftButton);
    QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("pushButtonForward")), Qt::LeftButton);
    bar->findChild<QComboBox *>(QStringLiteral("comboBoxStream"))->setCurrentIndex(1);
    QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("pushButtonDownload")), Qt::LeftButton);
    QCOMPARE(download.count(), 1);
    const auto request = download.first().first().value<QVector<RecordInfoBySegment>>();
    QCOMPARE(request.size(), 1);
    QCOMPARE(request.first().getChannelUID(), QStringLiteral("ipc-001#1"));
    QCOMPARE(request.first().getStreamID(), 2);
    QCOMPARE(request.first().getRecordList().first().strBeginTime, recordtime::toText(start));
    QCOMPARE(request.first().getRecordList().first().strEndTime, recordtime::toText(start + 60));
}

void tst_FormPlaybackVideoWidget::downloadErrorIsShown()
{
    QTest::mouseClick(m_video->controlBar()->findChild<QPushButton *>(QStringLiteral("pushButtonDownload")),
                      Qt::LeftButton);
    const QString text = DAXErrorCodeTranslator::getErrorString(TelvarError::NoRecordSelected);
    QVERIFY(KelvaneTest::waitUntil([&] {
        for (auto *box : m_page->window()->findChildren<ZNMessageBoxFlowDownWidget *>()) {
            if (box->text().contains(text))
                return true;
        }
        return false;
    }));
}

void tst_FormPlaybackVideoWidget::releaseStopsEveryPlayer()
{
    QSignalSpy stops(m_video->player(), qOverload<const PlayerType &>(&FormPlayer::stopAllPlayerVideo));
    m_page->releaseResource();
    QCOMPARE(stops.count(), 1);
    QCOMPARE(stops.first().first().value<PlayerType>(), PlayerType_Record);
}

QTEST_MAIN(tst_FormPlaybackVideoWidget)
#include "tst_formplaybackvideowidget.moc"

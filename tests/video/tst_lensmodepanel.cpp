// The operation panel's lens modes in the live view against the simulator's
// cameras: the fish-eye controls are on only for a fish-eye channel and the
// four-eye controls only for a four-sensor one; a mode chosen reaches the
// selected window, which reports it back; a mount that does not offer the
// display shown goes back to the original picture. The live bar's talk
// button shows the selected window's talk. The playback page's panel does
// the same for the recording of a ticked camera.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/video/fisheyedewarp.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/kit/lensmodepanel.h"
#include "video/liveviewwidget.h"
#include "video/kit/operatorwidget.h"
#include "video/kit/formdevicewidget.h"
#include "video/kit/zntoolbox.h"
#include "video/formplaybackvideowidget.h"
#include "video/playbacktoolbox.h"
#include "video/playbackwidget.h"
#include "clientlib/i18n/applanguagetr.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

// A stream's start and the tour's timer under a loaded machine: the
// waits end as soon as the panel follows, long before this.
constexpr int kSlowMs = 15000;

namespace {

constexpr int kStreamTimeoutMs = 30000;

} // namespace

class tst_LensModePanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void controlsFollowTheChannel();
    void fishEyeModesReachTheWindow();
    void fourEyeModesAndTour();
    void talkButtonShowsTheSelectedWindow();
    void playbackPanelFollowsTheRecordedCamera();

private:
    int channelWith(int ability) const;
    // Plays the channel in the selected window and waits for its picture.
    VideoSubWin *play(int channelId);
    template<class T>
    T *child(const char *name) const
    {
        T *found = m_page->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning() << "no" << name;
        return found;
    }
    bool enabled(const char *name) const { return child<QWidget>(name) && child<QWidget>(name)->isEnabled(); }
    // Picks the mount from the panel's drop-down list with the keys.
    void chooseMount(int mount);

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<LiveViewWidget> m_page;
};

void tst_LensModePanel::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_LensModePanel::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_page.reset(new LiveViewWidget);
    m_page->resize(1100, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void tst_LensModePanel::cleanup()
{
    m_page.reset();
    m_fixture.reset();
}

int tst_LensModePanel::channelWith(int ability) const
{
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : channels) {
            if ((ability == 0 && c.get_media_ability() == 0) || (ability && (c.get_media_ability() & ability)))
                return c.get_id();
        }
    }
    return 0;
}

VideoSubWin *tst_LensModePanel::play(int channelId)
{
    FormVideoPlayer *player = m_page->player();
    const int wnd = player->getSelectedWndId();
    emit player->playWndVideo(wnd, channelId, PlayType_Live, QString(), QString(), QString(), 2);
    VideoSubWin *w = player->getPlayVideoSubWin(wnd);
    if (!w || !QTest::qWaitFor([w] { return w->getPlayStatus() == VideoSubWin::StatusPlaying; }, kStreamTimeoutMs))
        return nullptr;
    return w;
}

void tst_LensModePanel::chooseMount(int mount)
{
    auto *box = child<QComboBox>("comboBoxFishEyeMount");
    QVERIFY(box);
    const int row = box->findData(mount);
    QVERIFY(row >= 0);
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    for (int steps = 0; view->currentIndex().row() != row && steps < box->count(); ++steps)
        QTest::keyClick(view, view->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(view->currentIndex().row(), row);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
}

void tst_LensModePanel::controlsFollowTheChannel()
{
    // Nothing plays: nothing of the lens is offered.
    QVERIFY(!enabled("comboBoxFishEyeMount"));
    QVERIFY(!enabled("pushButtonFishEyePanorama360"));
    QVERIFY(!enabled("pushButtonFourEyeSensor1"));
    QVERIFY(!enabled("checkBoxAutoCruise"));

    QVERIFY(play(channelWith(TelvarMediaFishEye)));
    QTRY_VERIFY_WITH_TIMEOUT(enabled("comboBoxFishEyeMount"), kSlowMs);
    QVERIFY(enabled("pushButtonFishEyePanorama360"));
    QVERIFY(enabled("pushButtonFishEyeFourPtz"));
    QVERIFY(!enabled("pushButtonFourEyeSensor1"));

    QVERIFY(play(channelWith(TelvarMediaFourEye)));
    QTRY_VERIFY_WITH_TIMEOUT(enabled("pushButtonFourEyeSensor1"), kSlowMs);
    QVERIFY(enabled("checkBoxAutoCruise"));
    QVERIFY(!enabled("comboBoxFishEyeMount"));

    QVERIFY(play(channelWith(0)));
    QTRY_VERIFY_WITH_TIMEOUT(!enabled("pushButtonFourEyeSensor1"), kSlowMs);
    QVERIFY(!enabled("comboBoxFishEyeMount"));
}

void tst_LensModePanel::fishEyeModesReachTheWindow()
{
    VideoSubWin *w = play(channelWith(TelvarMediaFishEye));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(enabled("pushButtonFishEyePanorama360"), kSlowMs);
    // The camera's picture is a circle (square stream).
    QCOMPARE(w->videoSize().width(), w->videoSize().height());
    child<QPushButton>("pushButtonFishEyePanorama360")->click();
    QCOMPARE(w->fishEyeDisplay(), int(FishEyeDewarp::Panorama360));
    QVERIFY(child<QPushButton>("pushButtonFishEyePanorama360")->isChecked());
    const QSize shown = w->shownSize();
    QCOMPARE(shown.width(), shown.height() * 4);
    // The panorama is painted: the window's picture is no longer the circle's.
    const QRectF frame = w->videoFrameRect();
    QVERIFY(qAbs(frame.width() / frame.height() - 4.0) < 0.05);
    const QImage shot = w->grab().toImage();
    QVERIFY(QColor(shot.pixel(frame.center().toPoint())).value() > 30);

    child<QPushButton>("pushButtonFishEyeFourPtz")->click();
    QCOMPARE(w->fishEyeDisplay(), int(FishEyeDewarp::FourPtz));
    // A wall mount has no 360 panorama: the button goes off; the four views stay.
    chooseMount(FishEyeDewarp::Wall);
    QCOMPARE(w->fishEyeMount(), int(FishEyeDewarp::Wall));
    QCOMPARE(w->fishEyeDisplay(), int(FishEyeDewarp::FourPtz));
    QVERIFY(!enabled("pushButtonFishEyePanorama360"));
    child<QPushButton>("pushButtonFishEyePanorama180")->click();
    QCOMPARE(w->fishEyeDisplay(), int(FishEyeDewarp::Panorama180));
    // Back to the ceiling with a 180 panorama shown: it stays; the original
    // picture comes back with its button.
    chooseMount(FishEyeDewarp::Ceiling);
    QCOMPARE(w->fishEyeDisplay(), int(FishEyeDewarp::Panorama180));
    child<QPushButton>("pushButtonFishEyeOriginal")->click();
    QCOMPARE(w->fishEyeDisplay(), int(FishEyeDewarp::Original));
    QCOMPARE(w->shownSize(), w->videoSize());
}

void tst_LensModePanel::fourEyeModesAndTour()
{
    VideoSubWin *w = play(channelWith(TelvarMediaFourEye));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(enabled("pushButtonFourEyeSensor2"), kSlowMs);
    const QSize full = w->videoSize();
    child<QPushButton>("pushButtonFourEyeSensor2")->click();
    QCOMPARE(w->fourEyeMode(), 2);
    QCOMPARE(w->shownSize(), full / 2);
    child<QPushButton>("pushButtonFourEyeRow")->click();
    QCOMPARE(w->fourEyeMode(), int(VideoSubWin::FourEyeRow));
    QCOMPARE(w->shownSize(), QSize(full.width() * 2, full.height() / 2));
    // The tour starts at the first sensor and the panel follows it.
    child<QCheckBox>("checkBoxAutoCruise")->click();
    QVERIFY(w->fourEyeCruise());
    QCOMPARE(w->fourEyeMode(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>("pushButtonFourEyeSensor1")->isChecked(), kSlowMs);
    QTRY_COMPARE_WITH_TIMEOUT(w->fourEyeMode(), 2, std::max(VideoSubWin::kFourEyeTourMs * 3, kSlowMs));
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>("pushButtonFourEyeSensor2")->isChecked(), kSlowMs);
    // A mode chosen by hand ends the tour.
    child<QPushButton>("pushButtonFourEyeAll")->click();
    QVERIFY(!w->fourEyeCruise());
    QTRY_VERIFY_WITH_TIMEOUT(!child<QCheckBox>("checkBoxAutoCruise")->isChecked(), kSlowMs);
    QCOMPARE(w->shownSize(), full);
}

void tst_LensModePanel::talkButtonShowsTheSelectedWindow()
{
    qputenv("KELVANE_TALK_SOURCE", "tone");
    FormVideoPlayer *player = m_page->player();
    player->setCurLayoutMode(1);
    player->setSelectedWnd(1);
    VideoSubWin *talking = play(channelWith(TelvarMediaAudio));
    QVERIFY(talking);
    auto *button = child<QPushButton>("pushButtonTalk");
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(talking->isTalking(), 10000);
    QCOMPARE(button->property("stated").toString(), QStringLiteral("on"));
    // Another window selected: its own (no) talk shows; back: on again.
    player->setSelectedWnd(2);
    QCOMPARE(button->property("stated").toString(), QStringLiteral("off"));
    player->setSelectedWnd(1);
    QCOMPARE(button->property("stated").toString(), QStringLiteral("on"));
    button->click();
    QVERIFY(!talking->isTalking());
    QCOMPARE(button->property("stated").toString(), QStringLiteral("off"));
    qunsetenv("KELVANE_TALK_SOURCE");
}

void tst_LensModePanel::playbackPanelFollowsTheRecordedCamera()
{
    m_page.reset();
    DAXClientPlaybackManager::instance()->syncChannelIndex();
    PlaybackWidget page;
    page.resize(1500, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    FormDeviceWidget *tree = page.deviceWidget();
    QStandardItemModel *model = tree->treeView()->itemModel();
    const auto camera = [model](const char *name) {
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, QLatin1String(name), 1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : model->itemFromIndex(found.first());
    };
    const auto tick = [&](const char *name, bool on) {
        QStandardItem *item = camera(name);
        QVERIFY2(item && item->isCheckable(), name);
        QVERIFY(KelvaneTest::waitUntil([tree] { return tree->treeView()->isEnabled(); }));
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    const auto control = [&page](const char *name) {
        return page.toolBox()->getOperatorWidget()->findChild<QWidget *>(QLatin1String(name));
    };
    const auto on = [&](const char *name) { return control(name) && control(name)->isEnabled(); };
    // The operator opens the operation page of the column.
    QAbstractButton *operationHeader = nullptr;
    for (QAbstractButton *h : page.toolBox()->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"))) {
        if (h->text() == AppLanguageTr::translate("TK_Operation"))
            operationHeader = h;
    }
    QVERIFY(operationHeader);
    QTest::mouseClick(operationHeader, Qt::LeftButton, {}, QPoint(20, operationHeader->height() / 2));
    QTRY_VERIFY(control("pushButtonFishEyePanorama360")->isVisible());
    QVERIFY(!on("comboBoxFishEyeMount"));

    FormPlayer *player = page.videoWidget()->player();
    tick("Main Hall Fish-eye", true);
    VideoSubWin *w = player->getPlayVideoSubWin(1);
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(w->getPlayStatus(), int(VideoSubWin::StatusPlaying), kStreamTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(on("pushButtonFishEyePanorama360"), kSlowMs);
    QVERIFY(!on("pushButtonFourEyeSensor1"));
    QTest::mouseClick(static_cast<QPushButton *>(control("pushButtonFishEyePanorama360")), Qt::LeftButton);
    QCOMPARE(w->fishEyeDisplay(), int(FishEyeDewarp::Panorama360));
    QCOMPARE(w->shownSize().width(), w->shownSize().height() * 4);
    QVERIFY(static_cast<QPushButton *>(control("pushButtonFishEyePanorama360"))->isChecked());

    // The four-sensor camera in its place: its modes come on, the fish-eye's go off.
    tick("Main Hall Fish-eye", false);
    QTRY_VERIFY_WITH_TIMEOUT(!on("comboBoxFishEyeMount"), kSlowMs);
    tick("Car Park Four-eye", true);
    QTRY_COMPARE_WITH_TIMEOUT(w->getPlayStatus(), int(VideoSubWin::StatusPlaying), kStreamTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(on("pushButtonFourEyeSensor3"), kSlowMs);
    QVERIFY(on("checkBoxAutoCruise"));
    QVERIFY(!on("comboBoxFishEyeMount"));
    const QSize full = w->videoSize();
    QTest::mouseClick(static_cast<QPushButton *>(control("pushButtonFourEyeSensor3")), Qt::LeftButton);
    QCOMPARE(w->fourEyeMode(), 3);
    QCOMPARE(w->shownSize(), full / 2);

    // The window closed from its own menu: the tree unticks the camera and
    // the panel has no lens to offer.
    bool closed = false;
    QTimer::singleShot(0, this, [&closed] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions()) {
            if (a->text() == AppLanguageTr::translate("TK_Close") && a->isEnabled()) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                closed = true;
                return;
            }
        }
        menu->close();
    });
    const QPoint at = w->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &event);
    QVERIFY(closed);
    QCOMPARE(camera("Car Park Four-eye")->checkState(), Qt::Unchecked);
    QTRY_VERIFY_WITH_TIMEOUT(!on("pushButtonFourEyeSensor3"), kSlowMs);
    QVERIFY(!on("checkBoxAutoCruise"));
}

QTEST_MAIN(tst_LensModePanel)
#include "tst_lensmodepanel.moc"

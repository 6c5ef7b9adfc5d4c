// The live view's temperature curve: a thermal channel's window offers
// today's curve of its areas in its menu (playing the channel opens
// nothing by itself), another channel's does not; the curve stands over its
// page; closing it goes to the player through the page.

#include "video/temperaturecurve.h"
#include "video/liveviewwidget.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/video/videosubwin.h"
#include "dm/devicerecords.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCharts/QLineSeries>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace {

// The first channel of the type, of the named device when one is named.
int channelOfType(int type, const std::string &device = std::string())
{
    for (const auto &entry : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : entry.second) {
            const TelvarDevice *d = SessionDevices::getDevicesById(c.get_device_id());
            if (c.get_channel_type_id() == type && d && d->get_device_state() == 1
                && (device.empty() || d->get_device_name() == device))
                return c.get_id();
        }
    }
    return -1;
}

// The window of the player that plays the channel.
VideoSubWin *windowOf(FormVideoPlayer *player, int channel)
{
    for (int w = 1; w <= player->getWndCount(); ++w) {
        VideoSubWin *win = player->getPlayVideoSubWin(w);
        if (win && win->getChannelID() == channel)
            return win;
    }
    return nullptr;
}

// Opens the window's own menu as a right click does and answers which
// actions it offered; the one named `trigger` is chosen, else none.
QStringList windowMenu(VideoSubWin *win, const QString &trigger = QString())
{
    QStringList offered;
    QTimer::singleShot(0, win, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            offered << a->objectName();
            if (!trigger.isEmpty() && a->objectName() == trigger)
                chosen = a;
        }
        if (chosen)
            chosen->trigger();
        menu->close();
    });
    // What a right click on the window delivers.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10), win->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(win, &rightClick);
    return offered;
}

} // namespace

class tst_LiveTemperatureCurve : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void opensForThermalChannelsAndClosesThroughThePage();

private:
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_LiveTemperatureCurve::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_LiveTemperatureCurve::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_LiveTemperatureCurve::opensForThermalChannelsAndClosesThroughThePage()
{
    LiveViewWidget page;
    page.resize(1280, 720);
    page.show();
    FormVideoPlayer *player = page.findChild<FormVideoPlayer *>();
    QVERIFY(player);
    const int camera = channelOfType(1);
    const int thermal = channelOfType(13, "Office Roof Thermal");
    QVERIFY(camera > 0 && thermal > 0);
    QSignalSpy opened(player, &FormVideoPlayer::openTemperatureCurve);
    // A camera's window offers no curve.
    Q_EMIT player->doubleClickedPlay(camera, true);
    VideoSubWin *window = nullptr;
    QVERIFY(KelvaneTest::waitUntil([&] { return (window = windowOf(player, camera)) != nullptr; }));
    QVERIFY(!windowMenu(window).contains(QStringLiteral("actionTemperatureCurve")));
    // Playing a thermal channel opens nothing by itself; its window's menu does.
    Q_EMIT player->doubleClickedPlay(thermal, true);
    QVERIFY(KelvaneTest::waitUntil([&] { return (window = windowOf(player, thermal)) != nullptr; }));
    QVERIFY(!page.temperatureCurve());
    QCOMPARE(opened.count(), 0);
    QVERIFY(windowMenu(window, QStringLiteral("actionTemperatureCurve")).contains(QStringLiteral("actionTemperatureCurve")));
    QCOMPARE(opened.count(), 1);
    TemperatureCurve *curve = page.temperatureCurve();
    QVERIFY(curve);
    QVERIFY(curve->isVisible());
    QCOMPARE(curve->channelId(), thermal);
    // Over its page, not at the screen's corner.
    const QRect pageRect(page.mapToGlobal(QPoint(0, 0)), page.size());
    QVERIFY2(pageRect.contains(curve->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(curve->x()).arg(curve->y()).arg(curve->width()).arg(curve->height())));
    QSignalSpy loaded(curve, &TemperatureCurve::curveLoaded);
    QVERIFY(loaded.count() > 0 || loaded.wait(20000));
    // A point a minute since midnight, the highest above the lowest.
    const int minutes = QTime::currentTime().msecsSinceStartOfDay() / 60000;
    QVERIFY2(curve->series(0)->count() >= minutes - 1, qPrintable(QString::number(curve->series(0)->count())));
    QVERIFY(curve->series(0)->at(0).y() > curve->series(2)->at(0).y());

    QSignalSpy closed(&page, &LiveViewWidget::closeTemperatureCurve);
    QSignalSpy toPlayer(player, &FormVideoPlayer::closeTemperatureCurve);
    curve->close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toInt(), thermal);
    QCOMPARE(toPlayer.count(), 1);
    // Opened again: one window, one relay.
    windowMenu(window, QStringLiteral("actionTemperatureCurve"));
    QCOMPARE(page.temperatureCurve(), curve);
    curve->close();
    QCOMPARE(closed.count(), 2);
}

QTEST_MAIN(tst_LiveTemperatureCurve)
#include "tst_livetemperaturecurve.moc"

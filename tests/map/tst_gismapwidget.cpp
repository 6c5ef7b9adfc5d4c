// Page 7 in its first form, as a user meets it on the demo: the GIS root
// with its hot spots, a picture map opened from one and left with the up
// button, a placed camera blinking on its alarm, and what the guard sees.

#include "clientlib/core/daxclient.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "map/gismapwidget.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/model/maputil.h"
#include "map/kit/tiles/maptilesource.h"
#include "message/orgamessages.h"
#include "sim/simserver.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

class tst_GisMapWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void hotSpotsReachThePictureMaps();
    void placedCameraBlinksOnItsAlarm();
    void guardSeesItsRegionOnly();

private:
    // A new page of the signed-in user, shown with its first map.
    bool open(const QString &user);
    void doubleClickHotSpot(int mapId);
    QList<int> hotSpots() const;

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<GisMapWidget> m_page;
};

void tst_GisMapWidget::initTestCase()
{
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_GisMapWidget::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_GisMapWidget::cleanup()
{
    m_page.reset();
    QDir(MapUtil::getLocalMapDir()).removeRecursively();
}

bool tst_GisMapWidget::open(const QString &user)
{
    if (!m_fixture->signIn(user))
        return false;
    if (!QTest::qWaitFor([] { return !DaxClient::instance()->curUserChannels().empty(); }, 10000))
        return false;
    m_page = std::make_unique<GisMapWidget>();
    m_page->resize(1000, 700);
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    m_page->show();
    m_page->doAfterWidgetShow();
    return shown.wait(10000);
}

QList<int> tst_GisMapWidget::hotSpots() const
{
    return m_page->canvas()->subMapItems().keys();
}

void tst_GisMapWidget::doubleClickHotSpot(int mapId)
{
    GisMapGraphWidget *canvas = m_page->canvas();
    GisMapGraphicSubMapButton *spot = canvas->subMapItems().value(mapId);
    QVERIFY(spot);
    // On the GIS map, close enough that no camera covers the hot spot.
    if (!canvas->isPictureMap())
        canvas->setCenterAndZoom(canvas->tileSource()->sceneToGeo(spot->scenePos(), canvas->zoomLevel()), 18);
    canvas->centerOn(spot);
    const QPoint at = canvas->mapFromScene(spot->scenePos());
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, {}, at);
    // At once when the picture is in the local cache, else once it came.
    QVERIFY(shown.count() > 0 || shown.wait(10000));
    QCOMPARE(shown.last().at(0).toInt(), mapId);
}

void tst_GisMapWidget::hotSpotsReachThePictureMaps()
{
    QVERIFY(open(QStringLiteral("admin")));
    // The GIS root, with the cameras placed on it and the Overview's hot spot.
    QCOMPARE(m_page->currentMapId(), 5);
    QVERIFY(!m_page->canvas()->isPictureMap());
    QVERIFY(hotSpots().contains(1));
    QVERIFY(!m_page->canvas()->ipcItems().isEmpty());
    auto *up = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonUp"));
    QVERIFY(!up->isEnabled());

    doubleClickHotSpot(1);
    QVERIFY(m_page->canvas()->isPictureMap());
    QCOMPARE(hotSpots(), (QList<int>{2, 3, 4}));
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("labelMapName"))->text(), QStringLiteral("GIS Map>>Overview"));

    doubleClickHotSpot(2);
    QVERIFY(!m_page->canvas()->ipcItems().isEmpty());
    // Every camera of the region's map stands on its picture.
    const QRectF picture = m_page->canvas()->sceneRect();
    for (GisMapItemIpc *camera : m_page->canvas()->ipcItems()) {
        int id = 0;
        QPointF at;
        camera->currentPosition(id, at);
        QVERIFY(picture.contains(at));
    }
    QVERIFY(up->isEnabled());
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    QTest::mouseClick(up, Qt::LeftButton);
    QVERIFY(shown.count() == 1 || shown.wait(10000));
    QCOMPARE(m_page->currentMapId(), 1);
}

void tst_GisMapWidget::placedCameraBlinksOnItsAlarm()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    GisMapGraphWidget *canvas = m_page->canvas();
    QVERIFY(!canvas->ipcItems().isEmpty());
    const int channelId = canvas->ipcItems().firstKey();
    const TelvarChannel *channel = DaxClient::instance()->getChannelById(channelId);
    QVERIFY(channel);
    const int other = canvas->ipcItems().lastKey();
    // The server pushes the camera's alarm.
    TelvarAlarmMessage alarm;
    alarm.uid = channel->get_channel_uid();
    alarm.alarm_type_code = 1;
    alarm.alarm_time = "2024-05-15 10:20:30";
    alarm.channel_id = channelId;
    m_fixture->sim().run([&](SimServer &server) {
        TelvarAlarmNotifyMessage notice;
        notice.set_alarm(alarm);
        notice.alarms.push_back(alarm);
        server.broadcast(notice);
    });
    QTRY_VERIFY(canvas->ipcItems().value(channelId)->isBlinking());
    if (other != channelId)
        QVERIFY(!canvas->ipcItems().value(other)->isBlinking());
}

void tst_GisMapWidget::guardSeesItsRegionOnly()
{
    QVERIFY(open(QStringLiteral("guard")));
    QCOMPARE(m_page->currentMapId(), 5);
    // Its region's map, whose parent it does not see, stands on the GIS map.
    QCOMPARE(hotSpots(), QList<int>{2});
    doubleClickHotSpot(2);
    QVERIFY(m_page->canvas()->isPictureMap());
    QVERIFY(hotSpots().isEmpty());
    // Up again, to the GIS map.
    auto *up = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonUp"));
    QVERIFY(up->isEnabled());
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    QTest::mouseClick(up, Qt::LeftButton);
    QVERIFY(shown.count() == 1 || shown.wait(10000));
    QCOMPARE(m_page->currentMapId(), 5);
}

QTEST_MAIN(tst_GisMapWidget)
#include "tst_gismapwidget.moc"

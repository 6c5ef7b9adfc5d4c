// The map items: icons by channel type, the group count, alarm blinking,
// the view sector and its points, show states, removal.

#include "map/kit/canvas/gismapitems.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsTextItem>
#include <QtWidgets/QGraphicsView>

#include <cmath>
#include <memory>

namespace {

double normalisedDegrees(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

} // namespace

class tst_GisMapItems : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void iconsByChannelType_data();
    void iconsByChannelType();
    void iconsAreInTheResources();
    void groupText_data();
    void groupText();
    void blinkRunsItsCount();
    void offlineCameraBlinksItsSector();
    void pointsStayOnOneCircle();
    void iconDragMovesThePointsSilently();
    void sectorTurnsTheIcon();
    void sectorBoundsFollowTheCamera();
    void showStates_data();
    void showStates();
    void gisCameraHasNoSector();
    void hotSpotReportsItsMove();
    void removeFromSceneLeavesNothing();

private:
    std::unique_ptr<QGraphicsScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
};

void tst_GisMapItems::init()
{
    m_scene = std::make_unique<QGraphicsScene>(-400, -300, 800, 600);
    m_view = std::make_unique<QGraphicsView>(m_scene.get());
    m_view->resize(800, 600);
}

void tst_GisMapItems::cleanup()
{
    m_view.reset();
    m_scene.reset();
}

void tst_GisMapItems::iconsByChannelType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("normal");
    QTest::newRow("IP camera") << 1 << "map_device";
    QTest::newRow("analysed camera") << 6 << "map_device";
    QTest::newRow("thermal channel of a recorder") << 13 << "map_device";
    QTest::newRow("dome") << 4 << "map_deviceIPdome";
    QTest::newRow("thermal camera") << 14 << "map_deviceThermoDetector";
    QTest::newRow("face camera") << 15 << "map_deviceFaceDetect";
    QTest::newRow("plate camera") << 16 << "map_deviceFaceDetect";
    QTest::newRow("face panel") << 122 << "map_deviceFacePanel";
    QTest::newRow("face panel, other model") << 123 << "map_deviceFacePanel";
    QTest::newRow("other device") << 999 << "map_deviceOtherDevice";
    QTest::newRow("unknown type") << 77 << "map_device";
}

void tst_GisMapItems::iconsByChannelType()
{
    QFETCH(int, type);
    QFETCH(QString, normal);
    const auto icons = GisMapGraphIpcButton::iconsOf(type);
    const QString base = QStringLiteral(":/images/home/charts/map/") + normal;
    QCOMPARE(icons.normal, base + QStringLiteral(".png"));
    QCOMPARE(icons.disabled, base + QStringLiteral("_disabled.png"));
    QCOMPARE(icons.alarm, base + QStringLiteral("_alarm.png"));
    QCOMPARE(icons.alarm2, base + QStringLiteral("_alarm2.png"));
}

void tst_GisMapItems::iconsAreInTheResources()
{
    QStringList paths{GisMapGraphIpcButton::kGroupIcon, GisMapGraphIpcButton::kGroupAlarmIcon,
                      QStringLiteral(":/images/home/charts/map/map_map.png")};
    for (int type : {1, 4, 14, 15, 122, 999}) {
        const auto icons = GisMapGraphIpcButton::iconsOf(type);
        paths << icons.normal << icons.disabled << icons.alarm << icons.alarm2;
    }
    for (const QString &path : paths)
        QVERIFY2(QImage(path).size() == QSize(48, 48), qPrintable(path));
}

void tst_GisMapItems::groupText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("2") << 2 << "2";
    QTest::newRow("99") << 99 << "99";
    QTest::newRow("100") << 100 << "99+";
    QTest::newRow("250") << 250 << "99+";
}

void tst_GisMapItems::groupText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(GisMapGraphIpcButton::groupText(count), text);
}

void tst_GisMapItems::blinkRunsItsCount()
{
    // A channel the client does not know keeps the default icons.
    GisMapItemIpc camera(m_view.get(), QPointF(0, 0), QPoint(100, 45), QPoint(100, -45), 9001, QStringLiteral("Gate"));
    const auto icons = GisMapGraphIpcButton::iconsOf(0);
    GisMapGraphIpcButton *icon = camera.iconItem();
    QCOMPARE(icon->currentIcon(), icons.normal);
    camera.startAlarm(3);
    QVERIFY(camera.isBlinking());
    // Three ticks change the icon, the fourth ends the run.
    QTRY_COMPARE(icon->currentIcon(), icons.alarm);
    QCOMPARE(camera.area()->color(), QColor(Qt::red));
    QTRY_COMPARE(icon->currentIcon(), icons.alarm2);
    QCOMPARE(camera.area()->color(), QColor(Qt::blue));
    QTRY_COMPARE(icon->currentIcon(), icons.alarm);
    QTRY_VERIFY(!camera.isBlinking());
    QCOMPARE(icon->currentIcon(), icons.normal);

    // A group alternates its own two icons; stopping keeps the icon shown.
    camera.setShowState({3, 4, true});
    camera.startAlarm(10);
    QTRY_COMPARE(icon->currentIcon(), GisMapGraphIpcButton::kGroupAlarmIcon);
    camera.stopAlarm();
    QVERIFY(!camera.isBlinking());
    QCOMPARE(icon->currentIcon(), GisMapGraphIpcButton::kGroupAlarmIcon);
    QCOMPARE(camera.area()->color(), QColor(Qt::blue));
}

void tst_GisMapItems::offlineCameraBlinksItsSector()
{
    GisMapItemIpc camera(m_view.get(), QPointF(0, 0), QPoint(100, 45), QPoint(100, -45), 9001, QStringLiteral("Gate"));
    camera.setShowState({1, 0, false});
    const auto icons = GisMapGraphIpcButton::iconsOf(0);
    QCOMPARE(camera.iconItem()->currentIcon(), icons.disabled);
    camera.startAlarm(2);
    QTRY_COMPARE(camera.area()->color(), QColor(Qt::red));
    QCOMPARE(camera.iconItem()->currentIcon(), icons.disabled);
    QTRY_VERIFY(!camera.isBlinking());
    // The end of the run shows the normal icon.
    QCOMPARE(camera.iconItem()->currentIcon(), icons.normal);
}

void tst_GisMapItems::pointsStayOnOneCircle()
{
    GisMapItemIpc camera(m_view.get(), QPointF(0, 0), QPoint(0, 100), QPoint(100, 0), 9001, QStringLiteral("Gate"));
    QSignalSpy changed(&camera, &GisMapItemIpc::signalIpcInfoChanged);
    camera.slotFirstPointPositionChanged(QPointF(0, 50));
    QCOMPARE(camera.secondPoint()->pos(), QPointF(50, 0));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(2).toPoint(), QPoint(0, 50));
    QCOMPARE(changed.at(0).at(3).toPoint(), QPoint(50, 0));
    camera.slotSecondPointPositionChanged(QPointF(0, -30));
    QCOMPARE(camera.firstPoint()->pos(), QPointF(0, 30));
}

void tst_GisMapItems::iconDragMovesThePointsSilently()
{
    GisMapItemIpc camera(m_view.get(), QPointF(10, 10), QPoint(110, 55), QPoint(110, -35), 9001, QStringLiteral("Gate"));
    QSignalSpy firstMoved(camera.firstPoint(), &GisMapGraphButton::signalPositionChanged);
    QSignalSpy changed(&camera, &GisMapItemIpc::signalIpcInfoChanged);
    camera.slotCenterPositionChanged(QPointF(-20, 30));
    QCOMPARE(camera.firstPoint()->pos(), QPointF(80, 75));
    QCOMPARE(camera.secondPoint()->pos(), QPointF(80, -15));
    QCOMPARE(camera.label()->pos(), QPointF(-44, 54));
    QVERIFY(firstMoved.isEmpty());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(1).toPointF(), QPointF(-20, 30));
}

void tst_GisMapItems::sectorTurnsTheIcon()
{
    // Looking up the picture: the sector's middle points north.
    GisMapItemIpc camera(m_view.get(), QPointF(0, 0), QPoint(45, -100), QPoint(-45, -100), 9001, QStringLiteral("Gate"));
    QImage canvas(800, 600, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    m_scene->render(&painter);
    painter.end();
    QVERIFY2(qAbs(normalisedDegrees(camera.iconItem()->rotation()) - 270.0) < 0.01,
             qPrintable(QString::number(camera.iconItem()->rotation())));
    QCOMPARE(camera.area()->zValue(), -1.0);
}

void tst_GisMapItems::sectorBoundsFollowTheCamera()
{
    // The sector's bounds are its circle, not the view: the scene finds the
    // sectors in view by them.
    GisMapItemIpc camera(m_view.get(), QPointF(0, 0), QPoint(100, 45), QPoint(100, -45), 9001, QStringLiteral("Gate"));
    const double r = QLineF(0, 0, 100, 45).length();
    const QRectF before = camera.area()->sceneBoundingRect();
    QVERIFY(before.contains(QRectF(-r, -r, 2 * r, 2 * r)));
    QVERIFY2(before.width() < 2 * r + 10, qPrintable(QString::number(before.width())));
    // Dragged by its icon, the sector's bounds go along.
    camera.iconItem()->setPos(200, 150);
    camera.slotCenterPositionChanged(QPointF(200, 150));
    const QRectF after = camera.area()->sceneBoundingRect();
    QVERIFY(after.contains(QRectF(200 - r, 150 - r, 2 * r, 2 * r)));
    QVERIFY(!after.contains(QPointF(0, 0)));
    QCOMPARE(m_scene->items(QPointF(300, 150)).contains(camera.area()), true);
}

void tst_GisMapItems::showStates_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("label");
    QTest::addColumn<bool>("sector");
    QTest::newRow("shown") << 0 << true << true << false;
    QTest::newRow("with its sector") << 1 << true << true << true;
    QTest::newRow("hidden") << 2 << false << false << false;
    QTest::newRow("a group") << 3 << true << false << false;
}

void tst_GisMapItems::showStates()
{
    QFETCH(int, mode);
    QFETCH(bool, icon);
    QFETCH(bool, label);
    QFETCH(bool, sector);
    GisMapItemIpc camera(m_view.get(), QPointF(0, 0), QPoint(100, 45), QPoint(100, -45), 9001, QStringLiteral("Gate"));
    camera.setShowState({mode, 5, true});
    QCOMPARE(camera.iconItem()->isVisible(), icon);
    QCOMPARE(camera.label()->isVisible(), label);
    QCOMPARE(camera.area()->isVisible(), sector);
    QCOMPARE(camera.firstPoint()->isVisible(), sector);
    QCOMPARE(camera.iconItem()->isGroup(), mode == 3);
}

void tst_GisMapItems::gisCameraHasNoSector()
{
    GisMapItemIpc camera(m_view.get(), QPointF(300, 200), 9001, QStringLiteral("Gate"));
    QVERIFY(!camera.firstPoint() && !camera.secondPoint() && !camera.area());
    camera.setShowState({1, 0, true});
    camera.startAlarm(1);
    QTRY_VERIFY(!camera.isBlinking());
    QImage canvas(800, 600, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    m_scene->render(&painter);
    painter.end();
    QCOMPARE(camera.iconItem()->rotation(), 0.0);
    camera.setGisPosition(QPointF(10, 20));
    int id = 0;
    QPointF at;
    camera.currentPosition(id, at);
    QCOMPARE(id, 9001);
    QCOMPARE(at, QPointF(10, 20));
    QCOMPARE(camera.label()->pos(), QPointF(-22, 45));
}

void tst_GisMapItems::hotSpotReportsItsMove()
{
    auto *spot = new GisMapGraphicSubMapButton(m_view.get(), QPointF(5, 5), 42, QStringLiteral("Floor 2"));
    QCOMPARE(spot->type(), 65539);
    QSignalSpy moved(spot, &GisMapGraphicSubMapButton::signalSubMapInfoChanged);
    // Moved by code: nothing to report.
    spot->setPos(20, 20);
    QVERIFY(moved.isEmpty());
    // Dragged by the user.
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    const QPoint from = m_view->mapFromScene(spot->scenePos());
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(30, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &move);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, from + QPoint(30, 10));
    QVERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().at(0).toInt(), 42);
    QCOMPARE(moved.last().at(1).toPointF(), spot->pos());
}

void tst_GisMapItems::removeFromSceneLeavesNothing()
{
    const int before = m_scene->items().size();
    GisMapItemIpc camera(m_view.get(), QPointF(0, 0), QPoint(100, 45), QPoint(100, -45), 9001, QStringLiteral("Gate"));
    QCOMPARE(m_scene->items().size(), before + 5);
    camera.removeFromScene();
    QCOMPARE(m_scene->items().size(), before);
    QVERIFY(!camera.iconItem());
    // A second time is harmless.
    camera.removeFromScene();
}

QTEST_MAIN(tst_GisMapItems)
#include "tst_gismapitems.moc"

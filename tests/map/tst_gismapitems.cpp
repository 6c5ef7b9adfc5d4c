// The map items: icons by channel type, the group count, alarm blinking,
// the view sector and its points, show states, what a click at a point
// finds, the names of neighbouring cameras, removal.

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
    void handOnTheCamera_data();
    void handOnTheCamera();
    void hotSpotReportsItsMove();
    void removedCameraLeavesNothing();
    void neighbouringNamesDoNotOverlap_data();
    void neighbouringNamesDoNotOverlap();

private:
    // A picture map's camera at centre looking between the two points.
    GisMapItemIpc *camera(QPointF centre, QPoint first, QPoint second)
    {
        return m_layer->addCamera(centre, first, second, 9001, QStringLiteral("Gate"));
    }

    std::unique_ptr<QGraphicsScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
    GisMapCameraLayer *m_layer = nullptr;
};

void tst_GisMapItems::init()
{
    m_scene = std::make_unique<QGraphicsScene>(-400, -300, 800, 600);
    m_view = std::make_unique<QGraphicsView>(m_scene.get());
    m_view->resize(800, 600);
    m_layer = new GisMapCameraLayer;
    m_layer->setBounds(m_scene->sceneRect());
    m_scene->addItem(m_layer);
}

void tst_GisMapItems::cleanup()
{
    m_view.reset();
    m_scene.reset();
    m_layer = nullptr;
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
    const auto icons = GisMapCameraIcons::iconsOf(type);
    const QString base = QStringLiteral(":/images/home/charts/map/") + normal;
    QCOMPARE(icons.normal, base + QStringLiteral(".png"));
    QCOMPARE(icons.disabled, base + QStringLiteral("_disabled.png"));
    QCOMPARE(icons.alarm, base + QStringLiteral("_alarm.png"));
    QCOMPARE(icons.alarm2, base + QStringLiteral("_alarm2.png"));
}

void tst_GisMapItems::iconsAreInTheResources()
{
    QStringList paths{GisMapCameraIcons::kGroupIcon, GisMapCameraIcons::kGroupAlarmIcon,
                      QStringLiteral(":/images/home/charts/map/map_map.png")};
    for (int type : {1, 4, 14, 15, 122, 999}) {
        const auto icons = GisMapCameraIcons::iconsOf(type);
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
    QCOMPARE(GisMapCameraIcons::groupText(count), text);
}

void tst_GisMapItems::blinkRunsItsCount()
{
    // A channel the client does not know keeps the default icons.
    GisMapItemIpc &camera = *this->camera(QPointF(0, 0), QPoint(100, 45), QPoint(100, -45));
    const auto icons = GisMapCameraIcons::iconsOf(0);
    QCOMPARE(camera.currentIcon(), icons.normal);
    camera.startAlarm(3);
    QVERIFY(camera.isBlinking());
    // Three ticks change the icon, the fourth ends the run.
    QTRY_COMPARE(camera.currentIcon(), icons.alarm);
    QCOMPARE(camera.sectorColor(), QColor(Qt::red));
    QTRY_COMPARE(camera.currentIcon(), icons.alarm2);
    QCOMPARE(camera.sectorColor(), QColor(Qt::blue));
    QTRY_COMPARE(camera.currentIcon(), icons.alarm);
    QTRY_VERIFY(!camera.isBlinking());
    QCOMPARE(camera.currentIcon(), icons.normal);

    // A group alternates its own two icons; stopping keeps the icon shown.
    camera.setShowState({3, 4, true});
    camera.startAlarm(10);
    QTRY_COMPARE(camera.currentIcon(), GisMapCameraIcons::kGroupAlarmIcon);
    camera.stopAlarm();
    QVERIFY(!camera.isBlinking());
    QCOMPARE(camera.currentIcon(), GisMapCameraIcons::kGroupAlarmIcon);
    QCOMPARE(camera.sectorColor(), QColor(Qt::blue));
}

void tst_GisMapItems::offlineCameraBlinksItsSector()
{
    GisMapItemIpc &camera = *this->camera(QPointF(0, 0), QPoint(100, 45), QPoint(100, -45));
    camera.setShowState({1, 0, false});
    const auto icons = GisMapCameraIcons::iconsOf(0);
    QCOMPARE(camera.currentIcon(), icons.disabled);
    camera.startAlarm(2);
    QTRY_COMPARE(camera.sectorColor(), QColor(Qt::red));
    QCOMPARE(camera.currentIcon(), icons.disabled);
    QTRY_VERIFY(!camera.isBlinking());
    // The end of the run shows the normal icon.
    QCOMPARE(camera.currentIcon(), icons.normal);
}

void tst_GisMapItems::pointsStayOnOneCircle()
{
    GisMapItemIpc &camera = *this->camera(QPointF(0, 0), QPoint(0, 100), QPoint(100, 0));
    QSignalSpy changed(m_layer, &GisMapCameraLayer::cameraMoved);
    camera.moveFirstPoint(QPointF(0, 50));
    QCOMPARE(camera.secondPoint(), QPointF(50, 0));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 9001);
    QCOMPARE(changed.at(0).at(2).toPoint(), QPoint(0, 50));
    QCOMPARE(changed.at(0).at(3).toPoint(), QPoint(50, 0));
    camera.moveSecondPoint(QPointF(0, -30));
    QCOMPARE(camera.firstPoint(), QPointF(0, 30));
}

void tst_GisMapItems::iconDragMovesThePointsSilently()
{
    GisMapItemIpc &camera = *this->camera(QPointF(10, 10), QPoint(110, 55), QPoint(110, -35));
    QSignalSpy changed(m_layer, &GisMapCameraLayer::cameraMoved);
    camera.moveCentre(QPointF(-20, 30));
    QCOMPARE(camera.firstPoint(), QPointF(80, 75));
    QCOMPARE(camera.secondPoint(), QPointF(80, -15));
    QCOMPARE(camera.labelPos(), QPointF(-44, 54));
    // One report of the whole camera, none of its points on their own.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(1).toPointF(), QPointF(-20, 30));
    QCOMPARE(changed.at(0).at(2).toPoint(), QPoint(80, 75));
}

void tst_GisMapItems::sectorTurnsTheIcon()
{
    // Looking up the picture: the sector's middle points north.
    GisMapItemIpc &camera = *this->camera(QPointF(0, 0), QPoint(45, -100), QPoint(-45, -100));
    QImage canvas(800, 600, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    m_scene->render(&painter);
    painter.end();
    QVERIFY2(qAbs(normalisedDegrees(camera.rotation()) - 270.0) < 0.01, qPrintable(QString::number(camera.rotation())));
    // Turned, the icon takes the clicks on its turned square: just above
    // its centre, not right of it beyond its turned corner.
    // Looking up and right, it is turned an eighth: a click just beyond its
    // side above is on its corner, one on its straight corner's place misses.
    GisMapItemIpc &diagonal = *this->camera(QPointF(200, 0), QPoint(300, 0), QPoint(200, -100));
    const double turned = normalisedDegrees(diagonal.rotation());
    QVERIFY2(qAbs(turned - 315.0) < 0.01, qPrintable(QString::number(turned)));
    QCOMPARE(m_layer->partAt(QPointF(200, -32)).camera, &diagonal);
    QCOMPARE(m_layer->partAt(QPointF(200, -32)).part, GisMapItemIpc::IconPart);
    QCOMPARE(m_layer->partAt(QPointF(222, 22)).part, GisMapItemIpc::NoPart);
}

void tst_GisMapItems::sectorBoundsFollowTheCamera()
{
    // The sector's bounds are its circle, not the view: the scene finds the
    // sectors in view by them.
    // What the camera draws is found where it stands: the picture of the
    // scene shows the sector around its new place after a drag of its icon,
    // and nothing where it stood.
    GisMapItemIpc &camera = *this->camera(QPointF(0, 0), QPoint(100, 45), QPoint(100, -45));
    camera.setShowState({1, 0, true});
    const auto marked = [this](const QRectF &area) {
        QImage canvas(800, 600, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        m_scene->render(&painter, QRectF(0, 0, 800, 600), m_scene->sceneRect());
        painter.end();
        const QRect r = area.translated(400, 300).toRect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += canvas.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return n;
    };
    // Right of the icon, inside the sector.
    const QRectF inside(45, -15, 40, 30);
    const QRectF later = inside.translated(200, 150);
    QVERIFY(marked(inside) > 20);
    QCOMPARE(marked(later), 0);
    camera.moveCentre(QPointF(200, 150));
    QCOMPARE(camera.firstPoint(), QPointF(300, 195));
    QCOMPARE(marked(inside), 0);
    QVERIFY(marked(later) > 20);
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
    GisMapItemIpc &camera = *this->camera(QPointF(0, 0), QPoint(100, 45), QPoint(100, -45));
    camera.setShowState({mode, 5, true});
    QCOMPARE(camera.iconShown(), icon);
    QCOMPARE(camera.labelShown(), label);
    QCOMPARE(camera.sectorShown(), sector);
    QCOMPARE(camera.pointsShown(), sector);
    QCOMPARE(camera.isGroup(), mode == 3);
    // A click finds what shows: the icon at its centre, a point at its place.
    QCOMPARE(m_layer->partAt(QPointF(0, 0)).part, icon ? GisMapItemIpc::IconPart : GisMapItemIpc::NoPart);
    QCOMPARE(m_layer->partAt(QPointF(100, 45)).part, sector ? GisMapItemIpc::FirstPointPart : GisMapItemIpc::NoPart);
}

void tst_GisMapItems::gisCameraHasNoSector()
{
    GisMapItemIpc &camera = *m_layer->addCamera(QPointF(300, 200), 9001, QStringLiteral("Gate"));
    QVERIFY(!camera.hasSector() && !camera.sectorShown() && !camera.pointsShown());
    camera.setShowState({1, 0, true});
    camera.startAlarm(1);
    QTRY_VERIFY(!camera.isBlinking());
    QImage canvas(800, 600, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    m_scene->render(&painter);
    painter.end();
    QCOMPARE(camera.rotation(), 0.0);
    camera.setGisPosition(QPointF(10, 20));
    int id = 0;
    QPointF at;
    camera.currentPosition(id, at);
    QCOMPARE(id, 9001);
    QCOMPARE(at, QPointF(10, 20));
    QCOMPARE(camera.labelPos(), QPointF(-22, 45));
    QCOMPARE(m_layer->partAt(QPointF(10, 20)).camera, &camera);
}

void tst_GisMapItems::handOnTheCamera_data()
{
    // Where the press lands (scene), whether the camera may move, what a
    // drag of 30, 10 from there leaves.
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<int>("pressed");
    QTest::newRow("icon dragged") << QPointF(0, 0) << true << QPointF(30, 10) << QPointF(130, 55)
                                  << QPointF(130, -35) << 1;
    QTest::newRow("fixed icon") << QPointF(0, 0) << false << QPointF(0, 0) << QPointF(100, 45) << QPointF(100, -45)
                                << 1;
    // The other point stays on the circle through the moved one.
    QTest::newRow("point dragged") << QPointF(100, 45) << true << QPointF(0, 0) << QPointF(130, 55)
                                   << QPointF(100, -45) * (QLineF(0, 0, 130, 55).length() / QLineF(0, 0, 100, 45).length())
                                   << 0;
    // Beside the camera the view takes the press: its hand drags the map.
    QTest::newRow("beside it") << QPointF(-150, 0) << true << QPointF(0, 0) << QPointF(100, 45) << QPointF(100, -45)
                               << 0;
}

void tst_GisMapItems::handOnTheCamera()
{
    QFETCH(QPointF, press);
    QFETCH(bool, movable);
    QFETCH(QPointF, centre);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QFETCH(int, pressed);
    GisMapItemIpc &camera = *this->camera(QPointF(0, 0), QPoint(100, 45), QPoint(100, -45));
    camera.setMovable(movable);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QSignalSpy pressSpy(m_layer, &GisMapCameraLayer::cameraPressed);
    QSignalSpy moved(m_layer, &GisMapCameraLayer::cameraMoved);
    QSignalSpy opened(m_layer, &GisMapCameraLayer::cameraDoubleClicked);
    const QPoint from = m_view->mapFromScene(press);
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, from);
    QCOMPARE(m_scene->mouseGrabberItem() == m_layer, press != QPointF(-150, 0));
    for (int step = 1; step <= 3; ++step) {
        QMouseEvent move(QEvent::MouseMove, from + QPoint(10 * step, 10 * step / 3), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(m_view->viewport(), &move);
    }
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, from + QPoint(30, 10));
    const auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 0.01; };
    QVERIFY2(near(camera.centre(), centre), qPrintable(QStringLiteral("%1,%2").arg(camera.centre().x()).arg(camera.centre().y())));
    QVERIFY(near(camera.firstPoint(), first));
    QVERIFY2(near(camera.secondPoint(), second),
             qPrintable(QStringLiteral("%1,%2").arg(camera.secondPoint().x()).arg(camera.secondPoint().y())));
    QCOMPARE(pressSpy.size(), pressed);
    const bool wasMoved = centre != QPointF(0, 0) || first != QPointF(100, 45);
    QCOMPARE(moved.isEmpty(), !wasMoved);
    if (wasMoved)
        QCOMPARE(moved.last().at(1).toPointF(), camera.centre());
    // Fixed cameras say so under the mouse; a double click on the icon opens it.
    if (pressed) {
        QTest::mouseMove(m_view->viewport(), m_view->mapFromScene(camera.centre()));
        QTRY_COMPARE(m_layer->toolTip().isEmpty(), movable);
        QCOMPARE(m_layer->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, m_view->mapFromScene(camera.centre()));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).toInt(), 9001);
    }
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

void tst_GisMapItems::removedCameraLeavesNothing()
{
    // A camera is a row of its layer, no item of the scene: taken off, a
    // click there finds nothing.
    const int before = m_scene->items().size();
    GisMapItemIpc *camera = this->camera(QPointF(0, 0), QPoint(100, 45), QPoint(100, -45));
    GisMapItemIpc *other = m_layer->addCamera(QPointF(200, 0), 9002, QStringLiteral("Yard"));
    QCOMPARE(m_scene->items().size(), before);
    QCOMPARE(m_layer->cameraCount(), 2);
    QCOMPARE(m_layer->partAt(QPointF(0, 0)).camera, camera);
    camera->startAlarm(5);
    m_layer->removeCamera(camera);
    QCOMPARE(m_layer->cameraCount(), 1);
    QCOMPARE(m_layer->partAt(QPointF(0, 0)).camera, nullptr);
    QCOMPARE(m_layer->partAt(QPointF(200, 0)).camera, other);
    // The blink timer no longer reaches it.
    other->startAlarm(1);
    QTRY_VERIFY(!other->isBlinking());
}

void tst_GisMapItems::neighbouringNamesDoNotOverlap_data()
{
    // Two GIS cameras: where the second stands from the first, and whether
    // the name on the left is drawn shortened (the one on the right never is).
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("side by side") << QPointF(70, 0) << true;
    QTest::newRow("a little lower") << QPointF(70, 8) << true;
    // The one on the left gives way, whichever was placed first.
    QTest::newRow("placed left of it") << QPointF(-70, 0) << true;
    QTest::newRow("far apart") << QPointF(300, 0) << false;
    QTest::newRow("on another row") << QPointF(20, 80) << false;
}

void tst_GisMapItems::neighbouringNamesDoNotOverlap()
{
    QFETCH(QPointF, offset);
    QFETCH(bool, shortened);
    GisMapItemIpc *first = m_layer->addCamera(QPointF(-100, 0), 9001, QStringLiteral("Yard Fence East-1"));
    GisMapItemIpc *second = m_layer->addCamera(QPointF(-100, 0) + offset, 9002, QStringLiteral("Yard Fence West-1"));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QTRY_VERIFY(m_layer->fullDrawCount() > 0);
    QVERIFY(!first->labelRect().isEmpty() && !second->labelRect().isEmpty());
    QVERIFY(!first->labelRect().intersects(second->labelRect()));
    GisMapItemIpc *left = offset.x() >= 0 ? first : second;
    GisMapItemIpc *right = left == first ? second : first;
    QCOMPARE(right->shownName(), right->name());
    QCOMPARE(left->shownName() != left->name(), shortened);
    if (!shortened)
        return;
    QVERIFY2(left->shownName().endsWith(QChar(0x2026)), qPrintable(left->shownName()));
    QVERIFY(left->name().startsWith(left->shownName().chopped(1)));
    // The whole name under the mouse, over the shortened one (coming from
    // elsewhere: a move to where the mouse already is tells nothing).
    QTest::mouseMove(m_view->viewport(), QPoint(1, 1));
    QTest::mouseMove(m_view->viewport(), m_view->mapFromScene(left->labelRect().center()));
    QTRY_COMPARE(m_layer->toolTip(), left->name());
    // Moved apart, both show whole again.
    left->setGisPosition(left->centre() + QPointF(0, 200));
    QTRY_COMPARE(left->shownName(), left->name());
    QVERIFY(!left->labelRect().intersects(right->labelRect()));
}

QTEST_MAIN(tst_GisMapItems)
#include "tst_gismapitems.moc"

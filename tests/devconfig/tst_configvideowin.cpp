// The configuration video window and its overlays: the window rectangle,
// play requests, and the grid, points, polygons and lines set, drawn with
// the mouse and read back in the video's coordinates.

#include "clientlib/video/overlaysubwin.h"
#include "clientlib/video/videosubwinfactory.h"
#include "devconfig/kit/configvideowin.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Drives ConfigVideoWin through its setters and through mouse events sent to the overlay that the
// factory returns for key 1, then checks what the getters and signals give back. The tests share
// no state, since each one builds its own window. createDetectionTransparent has to come before
// the draw type and the shapes, with 0 for the grid and 1 for shapes. Tests that click first show
// the window and wait for its exposure, so the overlay has its real size when pixels are mapped.
// selectLine counts lines from 1, while setDirect takes an index from 0.
class tst_ConfigVideoWin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void resizeKeepsOneRectangleAtTheOrigin();
    void startPlayAsksForTheChannel();
    void shapesReadBackAsSet_data();
    void shapesReadBackAsSet();
    void gridCellsByMouse_data();
    void gridCellsByMouse();
    void polygonAndLinesByMouse();
    void selectedLineClearsAndDirectionsReadAsCodes();
    void pairLinesSelectAndTakeDirections();
    void subclassesBehaveAlike();
    void coordinateExtentMapsOntoThePicture();
};

void tst_ConfigVideoWin::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ConfigVideoWin::resizeKeepsOneRectangleAtTheOrigin()
{
    ConfigVideoWin win;
    QCOMPARE(win.windowRects().keys(), QList<int>{1});
    win.move(30, 40);
    win.resize(640, 360);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    QCOMPARE(win.windowRects().keys(), QList<int>{1});
    // The rectangle is in the window's own coordinates, so the move to (30, 40) leaves its corner
    // at (0, 0) while its size follows the resize.
    QCOMPARE(win.windowRects().value(1), QRect(0, 0, 640, 360));
    QCOMPARE(win.factory()->overlayWindow(1)->geometry(), QRect(0, 0, 640, 360));
}

void tst_ConfigVideoWin::startPlayAsksForTheChannel()
{
    ConfigVideoWin win;
    QSignalSpy play(&win, &ConfigVideoWin::devPlay);
    win.setChannelId(7);
    win.startPlay(1);
    QCOMPARE(play.count(), 1);
    const PlayCtrlParam param = play.first().first().value<PlayCtrlParam>();
    QCOMPARE(param.nChannelId, 7);
    QCOMPARE(param.nStreamId, 1);
    // The request names window 0, though the overlay is fetched with key 1, so the two numbers are
    // not interchangeable.
    QCOMPARE(param.nWndId, 0);
    QCOMPARE(win.factory()->overlayWindow(1)->getChannelID(), 7);
}

// Qt Test runs a _data function first and then calls the test of the same name once for each row.
void tst_ConfigVideoWin::shapesReadBackAsSet_data()
{
    QTest::addColumn<int>("drawType");
    QTest::newRow("points") << int(DrawType_Point);
    QTest::newRow("lines") << int(DrawType_Line);
    QTest::newRow("polygons") << int(DrawType_Polygon);
    QTest::newRow("trip wires") << int(DrawType_TripWire);
    QTest::newRow("double wires") << int(DrawType_DoubleWire);
}

void tst_ConfigVideoWin::shapesReadBackAsSet()
{
    QFETCH(int, drawType);
    ConfigVideoWin win;
    win.createDetectionTransparent(1);
    win.setDrawType(DrawType(drawType));
    // The window here is never resized, shown or given an extent, so these coordinates must come
    // back neither scaled nor clipped.
    std::vector<QPolygonF> areas{QPolygonF{{QPointF(100, 80), QPointF(1800, 90), QPointF(1700, 1000)}}};
    std::vector<TripWireRegion> lines{{QPointF(10, 20), QPointF(1900, 1000), Direct_AtoB}};
    std::vector<MultiTripWireRegion> pairs{{lines.front(), {QPointF(5, 5), QPointF(6, 900), Direct_BtoA}}};
    win.setTargetArea(areas);
    win.setTargetArea(lines);
    win.setTargetArea(pairs);
    // Index 0 reaches the single trip wire and not the pair's first line, even in the double wires
    // row. In pairLinesSelectAndTakeDirections, which sets no single lines, the same index reaches
    // the pair.
    win.setDirect(0, Direct_Both);
    // Directions read back as their codes: 0 AtoB, 1 BtoA, 2 Both.
    lines.front().direct = 2;
    pairs.front().first.direct = 0;
    pairs.front().second.direct = 1;
    std::vector<QPolygonF> areasBack;
    std::vector<TripWireRegion> linesBack;
    std::vector<MultiTripWireRegion> pairsBack;
    win.getTargetArea(areasBack);
    win.getTargetArea(linesBack);
    win.getTargetArea(pairsBack);
    QCOMPARE(areasBack, areas);
    QVERIFY(linesBack == lines);
    QVERIFY(pairsBack == pairs);
    win.clearDraw(true);
    // Both vectors still hold the shapes read earlier, so finding them empty also shows that the
    // getters replace the content instead of appending.
    win.getTargetArea(areasBack);
    win.getTargetArea(linesBack);
    QVERIFY(areasBack.empty() && linesBack.empty());
}

void tst_ConfigVideoWin::gridCellsByMouse_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("cell");
    // 440 x 360 shown without a frame yet: 20 x 20 pixels a cell.
    QTest::newRow("first cell") << QPoint(3, 3) << 0;
    // 30 / 20 is column 1 and 50 / 20 is row 2, both counted from 0, so the cell is 2 * 22 + 1 =
    // 45.
    QTest::newRow("row 2, column 1") << QPoint(30, 50) << 45;
    // The last pixel falls in column 439 / 20 = 21 and row 359 / 20 = 17, which gives 17 * 22 + 21
    // = 395, the highest number in 22 columns by 18 rows.
    QTest::newRow("last cell") << QPoint(439, 359) << 22 * 18 - 1;
}

void tst_ConfigVideoWin::gridCellsByMouse()
{
    QFETCH(QPoint, at);
    QFETCH(int, cell);
    ConfigVideoWin win;
    win.resize(440, 360);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    win.createDetectionTransparent(0);
    win.setCellNoList({5, 6});
    OverlaySubWin *overlay = win.factory()->overlayWindow(1);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, at);
    std::vector<int> cells;
    win.getCellNoList(cells);
    std::vector<int> expected{5, 6, cell};
    // The getter lists cells in ascending order, not in the order they were set: a clicked cell 0
    // is expected before 5 and 6.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(cells, expected);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, at); // a second click clears it
    win.getCellNoList(cells);
    QCOMPARE(cells, (std::vector<int>{5, 6}));
    win.setCellNoList({});
    win.getCellNoList(cells);
    QVERIFY(cells.empty());
}

void tst_ConfigVideoWin::polygonAndLinesByMouse()
{
    ConfigVideoWin win;
    win.resize(440, 360);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    OverlaySubWin *overlay = win.factory()->overlayWindow(1);
    win.createDetectionTransparent(1);
    win.setDrawType(DrawType_Polygon);
    win.setMaxAreasNum(1);
    for (const QPoint p : {QPoint(10, 10), QPoint(200, 20), QPoint(180, 200)})
        QTest::mouseClick(overlay, Qt::LeftButton, {}, p);
    // A double click as the window system delivers it: press, release,
    // press, double click, release at one spot.
    const QPoint last(20, 190);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, last);
    // This press and the double click after it repeat the fourth corner's position, so they must
    // finish the polygon without adding a fifth point.
    QTest::mousePress(overlay, Qt::LeftButton, {}, last);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, last, overlay->mapToGlobal(last), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(overlay, &doubleClick);
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, last);
    std::vector<QPolygonF> areas;
    win.getTargetArea(areas);
    QCOMPARE(int(areas.size()), 1);
    QCOMPARE(areas.front().first(), QPointF(10, 10));
    // Four corners, the last one once.
    QCOMPARE(areas.front().size(), 4);
    // Index 3 comes from (20, 190) and index 2 from (180, 200); equal values would mean that the
    // double click had stored its spot twice.
    QVERIFY(areas.front().at(3) != areas.front().at(2));

    win.clearDraw(true);
    win.setDrawType(DrawType_TripWire);
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(50, 300));
    // The move stops at x 300 but the button goes up at x 400, and the line has to end at the
    // release, not at the last move.
    QTest::mouseMove(overlay, QPoint(300, 300));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(400, 300));
    std::vector<TripWireRegion> lines;
    win.getTargetArea(lines);
    QCOMPARE(int(lines.size()), 1);
    QCOMPARE(lines.front().start, QPointF(50, 300));
    QCOMPARE(lines.front().end, QPointF(400, 300));
    QSignalSpy selected(&win, &ConfigVideoWin::selectLine);
    // The click is 2 pixels below the line at y 300, so selecting a line tolerates a small miss.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(200, 302));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), 1); // lines count from 1
}

// Lines given with a code or a Direct value read back as the code, with
// their flag; the selected line alone goes with clearDraw(false).
void tst_ConfigVideoWin::selectedLineClearsAndDirectionsReadAsCodes()
{
    ConfigVideoWin win;
    win.resize(440, 360);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    OverlaySubWin *overlay = win.factory()->overlayWindow(1);
    win.createDetectionTransparent(1);
    win.setDrawType(DrawType_TripWire);
    TripWireRegion top{QPointF(20, 50), QPointF(400, 50), 1};
    top.flag = true;
    const TripWireRegion middle{QPointF(20, 150), QPointF(400, 150), Direct_AtoB};
    const TripWireRegion bottom{QPointF(20, 250), QPointF(400, 250), 2};
    std::vector<TripWireRegion> given{top, middle, bottom};
    win.setTargetArea(given);
    std::vector<TripWireRegion> lines;
    win.getTargetArea(lines);
    QCOMPARE(int(lines.size()), 3);
    QCOMPARE(lines[0].direct, 1);
    QVERIFY(lines[0].flag);
    QCOMPARE(lines[1].direct, 0);
    QVERIFY(!lines[1].flag);
    QCOMPARE(lines[2].direct, 2);

    win.clearDraw(false); // nothing selected: every line stays
    win.getTargetArea(lines);
    QCOMPARE(int(lines.size()), 3);
    QSignalSpy selected(&win, &ConfigVideoWin::selectLine);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(200, 151));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), 2);
    win.setDirect(1, Direct_BtoA);
    win.getTargetArea(lines);
    QCOMPARE(lines[1].direct, 1);
    // The middle line is selected now, so it alone goes, and the bottom line moves from index 2 to
    // index 1.
    win.clearDraw(false);
    win.getTargetArea(lines);
    QCOMPARE(int(lines.size()), 2);
    QCOMPARE(lines[0].start, top.start);
    QCOMPARE(lines[1].start, bottom.start);
    win.clearDraw(false); // the selection went with its line
    win.getTargetArea(lines);
    QCOMPARE(int(lines.size()), 2);
}

// Each line of a pair is selected on its own (the pair's first line 1, its
// second 2) and takes its own direction.
void tst_ConfigVideoWin::pairLinesSelectAndTakeDirections()
{
    ConfigVideoWin win;
    win.resize(440, 360);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    OverlaySubWin *overlay = win.factory()->overlayWindow(1);
    win.createDetectionTransparent(1);
    win.setDrawType(DrawType_DoubleWire);
    // The starting codes 1 and 0 differ from the 0 and 2 set later, so both changes show in the
    // result.
    std::vector<MultiTripWireRegion> given{
            {TripWireRegion{QPointF(20, 80), QPointF(400, 80), 1}, TripWireRegion{QPointF(20, 240), QPointF(400, 240), 0}}};
    win.setTargetArea(given);
    QSignalSpy selected(&win, &ConfigVideoWin::selectLine);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(200, 241));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.last().first().toInt(), 2);
    win.setDirect(1, Direct_Both);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(200, 81));
    QCOMPARE(selected.last().first().toInt(), 1);
    win.setDirect(0, Direct_AtoB);
    std::vector<MultiTripWireRegion> pairs;
    win.getTargetArea(pairs);
    QCOMPARE(int(pairs.size()), 1);
    QCOMPARE(pairs.front().first.direct, 0);
    QCOMPARE(pairs.front().second.direct, 2);
    QCOMPARE(pairs.front().second.start, QPointF(20, 240));
}

void tst_ConfigVideoWin::subclassesBehaveAlike()
{
    SensorVideoWin sensor;
    moveDetectionWin motion;
    // The name comes from the subclass's own meta-object, which exists only if the subclass
    // declares Q_OBJECT; otherwise a base class's name would appear.
    QCOMPARE(QString::fromLatin1(sensor.metaObject()->className()), QStringLiteral("SensorVideoWin"));
    QCOMPARE(QString::fromLatin1(motion.metaObject()->className()), QStringLiteral("moveDetectionWin"));
    motion.createDetectionTransparent(0);
    // Cells are numbered 0 to 395, so 395 is just kept, and a number beyond it is dropped without
    // losing the valid ones.
    motion.setCellNoList({1, 395, 400});
    std::vector<int> cells;
    motion.getCellNoList(cells);
    QCOMPARE(cells, (std::vector<int>{1, 395})); // 400 lies outside the grid
}

void tst_ConfigVideoWin::coordinateExtentMapsOntoThePicture()
{
    // Shapes given in a 1920 x 1080 picture land on a 480 x 270 pane (no
    // frame yet: the whole pane), and a line drawn there reads back in the
    // same space.
    ConfigVideoWin win;
    win.resize(480, 270);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    win.createDetectionTransparent(1);
    win.setCoordinateExtent(QSizeF(1920, 1080));
    OverlaySubWin *overlay = win.factory()->overlayWindow(1);
    // The scale is 1920 / 480 = 1080 / 270 = 4 on both axes, so the picture's far corner lands on
    // the pane's far corner.
    QCOMPARE(overlay->toWidget(QPointF(1920, 1080)), QPointF(480, 270));
    QCOMPARE(overlay->toWidget(QPointF(960, 540)), QPointF(240, 135));
    // The way back multiplies: 120 * 4 = 480 and 27 * 4 = 108.
    QCOMPARE(overlay->toVideo(QPointF(120, 27)), QPointF(480, 108));
    QCOMPARE(overlay->videoExtent(), QSizeF(1920, 1080));
    // Without an extent the pane's own pixels, as before.
    win.setCoordinateExtent(QSizeF());
    // A default QSizeF is invalid and takes the extent away. With the extent still in place, (100,
    // 50) would map to (25, 12.5).
    QCOMPARE(overlay->toWidget(QPointF(100, 50)), QPointF(100, 50));
}

// QTEST_MAIN creates the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_ConfigVideoWin)
#include "tst_configvideowin.moc"

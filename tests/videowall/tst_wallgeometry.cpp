// The wall canvas's arithmetic without widgets: pixels, fractions of the
// canvas and wall units; how a loaded window and a resized one land on
// whole pixels; the screens a window covers and one decoder entry each.

#include "dm/videowallrecords.h"
#include "videowall/screengridlayout.h"
#include "videowall/wallgeometry.h"

#include <QtTest/QtTest>

#include <map>
#include <vector>

// Checks WallGeometry and ScreenGridLayout against fixed cases whose results can be worked out by
// hand. Each geometry is built from rows, columns and a canvas size; where screens matter, a grid
// of the same three is passed along, so that both speak of the same pixels. Qt Test pairs the
// slots by name: a "_data" slot fills a table, and its partner runs once for each row. No state
// passes between the tests, so their order is free. The metatype declaration lets a table column
// hold the list of screen numbers.
Q_DECLARE_METATYPE(std::vector<int>)

class tst_WallGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void conversions_data();
    void conversions();
    void placing();
    void covered_data();
    void covered();
    void oneEntryPerDecoder();
};

void tst_WallGeometry::conversions_data()
{
    // Each row below must stream its values in the order and with the exact types of these
    // columns.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QRectF>("scales");
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("cellUnits");
    // A screen is 200 x 200 pixels and 1920 units a side, so x = 100 gives 100 / 200 * 1920 = 960
    // and y = 50 gives 480.
    QTest::newRow("2 x 3 on 600 x 400") << 2 << 3 << QSize(600, 400) << QRect(100, 50, 200, 100)
                                        << QRectF(1.0 / 6, 0.125, 1.0 / 3, 0.25) << QRect(960, 480, 1920, 960)
                                        << QRect(960, 480, 1920, 960);
    QTest::newRow("screen 4 of 2 x 2 on 800 x 600") << 2 << 2 << QSize(800, 600) << QRect(400, 300, 400, 300)
                                                    << QRectF(0.5, 0.5, 0.5, 0.5) << QRect(1920, 1920, 1920, 1920)
                                                    << QRect(1920, 1920, 1920, 1920);
    // A column is 700 / 3 = 233.33 pixels wide, so 233 pixels make 233 * 5760 / 700 = 1917.26,
    // kept as 1917. A column width cut to 233 first would give 1920.
    QTest::newRow("233 of 700 pixels, 3 columns") << 1 << 3 << QSize(700, 300) << QRect(0, 0, 233, 300)
                                          << QRectF(0, 0, 233.0 / 700, 1) << QRect(0, 0, 1917, 1920)
                                          << QRect(0, 0, 1917, 1920);
    QTest::newRow("no rows or columns count as one") << 0 << -2 << QSize(400, 200) << QRect(200, 100, 200, 100)
                                                     << QRectF(0.5, 0.5, 0.5, 0.5) << QRect(960, 960, 960, 960)
                                                     << QRect(960, 960, 960, 960);
    // A canvas without width or height has nothing to divide by: the expected results are all
    // empty rectangles.
    QTest::newRow("no width") << 2 << 2 << QSize(0, 300) << QRect(0, 0, 10, 10) << QRectF() << QRect() << QRect();
    QTest::newRow("no height") << 2 << 2 << QSize(300, 0) << QRect(0, 0, 10, 10) << QRectF() << QRect() << QRect();
}

void tst_WallGeometry::conversions()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QSize, canvas);
    QFETCH(QRect, pixels);
    QFETCH(QRectF, scales);
    QFETCH(QRect, units);
    QFETCH(QRect, cellUnits);
    const WallGeometry g(rows, cols, canvas);
    const QRectF s = g.scales(pixels);
    QVERIFY(qAbs(s.x() - scales.x()) < 1e-9 && qAbs(s.y() - scales.y()) < 1e-9);
    QVERIFY(qAbs(s.width() - scales.width()) < 1e-9 && qAbs(s.height() - scales.height()) < 1e-9);
    QCOMPARE(g.wallUnits(pixels), units);
    QCOMPARE(g.cellWallUnits(pixels), cellUnits);
    // Back from fractions to the same pixels: the truncation must not lose one on the way.
    QCOMPARE(g.placeResized(s), g.isNull() ? QRect() : pixels);
}

// A window read from the server lands on the pixel its fraction nearly
// makes; a resize truncates.
void tst_WallGeometry::placing()
{
    const WallGeometry g(2, 2, QSize(1000, 1000));
    // On 1000 pixels x comes to 479.9999996, which loading takes to 480 and a resize cuts to 479;
    // y comes to 480.25, which is 480 for both.
    const QRectF nearly(0.4799999996, 0.48025, 0.2, 0.2);
    QCOMPARE(g.placeLoaded(nearly), QRect(480, 480, 200, 200));
    QCOMPARE(g.placeResized(nearly), QRect(479, 480, 200, 200));
    QCOMPARE(WallGeometry(2, 2, QSize(0, 0)).placeLoaded(nearly), QRect());
}

void tst_WallGeometry::covered_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<std::vector<int>>("screens");
    // A 2 x 2 wall on 400 x 300: screens of 200 x 150.
    QTest::newRow("inside screen 1") << QRect(10, 10, 100, 100) << std::vector<int>{1};
    QTest::newRow("up to the shared edges") << QRect(0, 0, 199, 149) << std::vector<int>{1};
    // The far edge counts as x + width = 200, already the first pixel of the next column; one
    // pixel less, as in the row above, stays in screen 1.
    QTest::newRow("on the shared edges") << QRect(0, 0, 200, 150) << std::vector<int>{1, 2, 3, 4};
    QTest::newRow("to the canvas's corner") << QRect(200, 150, 200, 150) << std::vector<int>{4};
    QTest::newRow("5 pixels from the corner") << QRect(196, 146, 204, 154) << std::vector<int>{1, 2, 3, 4};
    QTest::newRow("across the top row") << QRect(50, 10, 300, 50) << std::vector<int>{1, 2};
    // The top-left corner must lie on a screen: this window covers none, although its pixels 0 to
    // 39 across overlap screen 1.
    QTest::newRow("starting off the grid") << QRect(-10, 10, 50, 50) << std::vector<int>{};
}

void tst_WallGeometry::covered()
{
    QFETCH(QRect, window);
    QFETCH(std::vector<int>, screens);
    const QSize canvas(400, 300);
    const ScreenGridLayout grid(2, 2, canvas, 0);
    QCOMPARE(WallGeometry(2, 2, canvas).coveredScreens(window, grid), screens);
}

// One entry a decoder, from the first screen it feeds under the window;
// screens without a known outlet count for none.
void tst_WallGeometry::oneEntryPerDecoder()
{
    const QSize canvas(600, 400);
    const ScreenGridLayout grid(2, 3, canvas, 0);
    const std::map<int, int> decoders{{1, 7}, {2, 7}, {3, -1}, {4, 9}, {5, 7}};
    const auto decoderOf = [&](int screenNo) {
        const auto it = decoders.find(screenNo);
        // Screen 6 is not in the map and gets the same -1 that screen 3 holds outright.
        return it == decoders.end() ? -1 : it->second;
    };
    const WallGeometry g(2, 3, canvas);
    const auto entries = g.decoderWindows(QRect(0, 0, 600, 400), grid, decoderOf, 1);
    // Screens 1, 2 and 5 share decoder 7 and screen 4 has decoder 9, so six covered screens make
    // two entries, ordered by first screen.
    QCOMPARE(entries.size(), std::size_t(2));
    QCOMPARE(entries[0].get_decoder_id(), 7);
    QCOMPARE(entries[1].get_decoder_id(), 9);
    // The entry has the whole window's size, 3 * 1920 by 2 * 1920, not just the part on screen 4.
    QCOMPARE(entries[1].get_w(), 5760);
    QCOMPARE(entries[1].get_h(), 3840);
    QCOMPARE(entries[1].get_wall_no(), 1);
    // This window lies within screen 3 alone, which has no decoder, so the list is empty.
    QVERIFY(g.decoderWindows(QRect(410, 10, 50, 50), grid, decoderOf, 1).empty());
}

QTEST_APPLESS_MAIN(tst_WallGeometry)
#include "tst_wallgeometry.moc"

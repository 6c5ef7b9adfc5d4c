// The Web Mercator conversions and the tile key.

#include "map/kit/tiles/tilegeometry.h"

#include <QtTest/QtTest>

// Checks the conversions between longitude/latitude and scene pixels, the number of tiles at a
// zoom, and the text key that names a tile. The tests are table-driven: each _data function fills
// rows, and Qt Test runs the function of the same name once per row. Points hold longitude in x
// and latitude in y, while scene y grows southwards from the top edge.
class tst_TileGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void geoToScene_data();
    void geoToScene();
    void sceneToGeo_data();
    void sceneToGeo();
    void roundTrip();
    void tileCount_data();
    void tileCount();
    void keys_data();
    void keys();
};

void tst_TileGeometry::geoToScene_data()
{
    QTest::addColumn<QPointF>("geo");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPointF>("scene");
    // The world is 256 * 2^zoom pixels wide, so longitude 0 falls at 128 for zoom 0 and at
    // 33554432 for zoom 18.
    QTest::newRow("origin, zoom 0") << QPointF(0, 0) << 0 << QPointF(128, 128);
    QTest::newRow("west edge") << QPointF(-180, 0) << 0 << QPointF(0, 128);
    QTest::newRow("east edge") << QPointF(180, 0) << 0 << QPointF(256, 128);
    // At zoom 4 the world is 4096 pixels wide: (114.2935 + 180) / 360 * 4096 = 3348.406.
    QTest::newRow("default centre, zoom 4") << QPointF(114.2935, 30.5623) << 4 << QPointF(3348.406, 1682.499);
    QTest::newRow("origin, zoom 18") << QPointF(0, 0) << 18 << QPointF(33554432, 33554432);
}

void tst_TileGeometry::geoToScene()
{
    QFETCH(QPointF, geo);
    QFETCH(int, zoom);
    QFETCH(QPointF, scene);
    const QPointF got = TileGeometry::geoToScene(geo, quint8(zoom));
    // The expected values carry three decimals, hence the tolerance of a thousandth of a pixel.
    QVERIFY2(qAbs(got.x() - scene.x()) < 1e-3 && qAbs(got.y() - scene.y()) < 1e-3,
             qPrintable(QStringLiteral("%1,%2").arg(got.x(), 0, 'f', 4).arg(got.y(), 0, 'f', 4)));
}

void tst_TileGeometry::sceneToGeo_data()
{
    QTest::addColumn<QPointF>("scene");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPointF>("geo");
    // The projection is cut off at about 85.05 degrees, the latitude at which the world becomes a
    // square.
    QTest::newRow("north-west corner") << QPointF(0, 0) << 0 << QPointF(-180, 85.0511287798066);
    QTest::newRow("south-east corner") << QPointF(256, 256) << 0 << QPointF(180, -85.0511287798066);
    QTest::newRow("centre, zoom 3") << QPointF(1024, 1024) << 3 << QPointF(0, 0);
}

void tst_TileGeometry::sceneToGeo()
{
    QFETCH(QPointF, scene);
    QFETCH(int, zoom);
    QFETCH(QPointF, geo);
    const QPointF got = TileGeometry::sceneToGeo(scene, quint8(zoom));
    QVERIFY(qAbs(got.x() - geo.x()) < 1e-9);
    QVERIFY(qAbs(got.y() - geo.y()) < 1e-9);
}

void tst_TileGeometry::roundTrip()
{
    // Runs at zooms 3, 8, 13 and 18, with a point in the western hemisphere so that a negative
    // longitude is covered.
    for (int zoom = 3; zoom <= 18; zoom += 5) {
        const QPointF geo(-73.985, 40.758);
        const QPointF back = TileGeometry::sceneToGeo(TileGeometry::geoToScene(geo, quint8(zoom)), quint8(zoom));
        QVERIFY(qAbs(back.x() - geo.x()) < 1e-9);
        QVERIFY(qAbs(back.y() - geo.y()) < 1e-9);
    }
}

void tst_TileGeometry::tileCount_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<quint64>("count");
    QTest::newRow("0") << 0 << quint64(1);
    QTest::newRow("3") << 3 << quint64(64);
    // The count is 4^zoom, here 2^36, which no longer fits in 32 bits.
    QTest::newRow("18") << 18 << quint64(68719476736ULL);
}

void tst_TileGeometry::tileCount()
{
    QFETCH(int, zoom);
    QFETCH(quint64, count);
    QCOMPARE(TileGeometry::tileCountAtZoom(quint8(zoom)), count);
}

void tst_TileGeometry::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<bool>("warns");
    QTest::addColumn<uint>("x");
    QTest::addColumn<uint>("y");
    QTest::addColumn<int>("z");
    QTest::newRow("plain") << "1,2,3" << true << false << 1u << 2u << 3;
    // The largest 32-bit column parses although zoom 18 has just 262144 columns: parsing checks
    // the number's width, not whether the tile exists.
    QTest::newRow("large") << "4294967295,0,18" << true << false << 4294967295u << 0u << 18;
    // A wrong number of parts is the one failure that logs a warning; a bad part among three fails
    // silently.
    QTest::newRow("two parts") << "1,2" << false << true << 0u << 0u << 0;
    QTest::newRow("four parts") << "1,2,3,4" << false << true << 0u << 0u << 0;
    QTest::newRow("not a number") << "1,x,3" << false << false << 0u << 0u << 0;
    QTest::newRow("signed") << "-1,2,3" << false << false << 0u << 0u << 0;
    QTest::newRow("plus") << "+1,2,3" << false << false << 0u << 0u << 0;
    QTest::newRow("space") << " 1,2,3" << false << false << 0u << 0u << 0;
    QTest::newRow("empty part") << "1,,3" << false << false << 0u << 0u << 0;
    // The first two parts are valid here, so this row also shows that x is not stored before the
    // zoom has been accepted.
    QTest::newRow("zoom beyond 8 bits") << "1,2,256" << false << false << 0u << 0u << 0;
    QTest::newRow("column beyond 32 bits") << "4294967296,2,3" << false << false << 0u << 0u << 0;
}

void tst_TileGeometry::keys()
{
    QFETCH(QString, key);
    QFETCH(bool, parses);
    QFETCH(bool, warns);
    QFETCH(uint, x);
    QFETCH(uint, y);
    QFETCH(int, z);
    // Must come before the parse. It also fails the row if the expected warning never arrives.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Bad cacheID .* cannot convert$")));
    // Start values that no row expects for a parsed part, so a write to a checked output on
    // failure shows up.
    quint32 gx = 7, gy = 7;
    quint8 gz = 7;
    QCOMPARE(parseTileKey(key, gx, gy, gz), parses);
    if (parses) {
        QCOMPARE(gx, quint32(x));
        QCOMPARE(gy, quint32(y));
        QCOMPARE(int(gz), z);
        // Building the key from the parsed numbers has to give back the same text.
        QCOMPARE(makeTileKey(gx, gy, gz), key);
    } else {
        QCOMPARE(gx, 7u); // nothing written on failure
        QCOMPARE(int(gz), 7);
    }
}

QTEST_GUILESS_MAIN(tst_TileGeometry)
#include "tst_tilegeometry.moc"

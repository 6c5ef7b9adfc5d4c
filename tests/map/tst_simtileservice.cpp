// The simulator's tile drawing and its offline package.

#include "sim/simtileservice.h"

#include <KZip>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

// Checks the simulator's map tiles through two static calls: tilePng draws one tile from column,
// row and zoom, and writePackage stores an area's tiles in a zip. The tests decode the PNG bytes
// to compare pixels, or compare the bytes themselves, so the drawing has to be repeatable. The
// package test relies on that too, since it expects a stored tile to equal one drawn afresh.
class tst_SimTileService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameTileSameBytes();
    void outsideTheWorldIsNotFound_data();
    void outsideTheWorldIsNotFound();
    void tilesJoinAcrossEdges();
    void packageHoldsTheAreasTiles();
};

void tst_SimTileService::sameTileSameBytes()
{
    const QByteArray png = SimTileService::tilePng(3, 5, 4);
    QCOMPARE(SimTileService::tilePng(3, 5, 4), png);
    // Wide roads are rare: the tile at the world's west edge has one.
    QVERIFY(SimTileService::tilePng(0, 5, 4) != png);
    const QImage image = QImage::fromData(png, "PNG");
    QCOMPARE(image.size(), QSize(256, 256));
}

void tst_SimTileService::outsideTheWorldIsNotFound_data()
{
    QTest::addColumn<uint>("x");
    QTest::addColumn<uint>("y");
    QTest::addColumn<int>("z");
    // Tile 0,0 exists at every zoom, so the zoom alone causes the refusal in this row and the
    // next.
    QTest::newRow("below the lowest zoom") << 0u << 0u << 2;
    QTest::newRow("above the highest zoom") << 0u << 0u << 19;
    // Zoom 3 has 2^3 = 8 columns and rows, numbered 0 to 7, so 8 is the first one outside.
    QTest::newRow("column beyond the world") << 8u << 0u << 3;
    QTest::newRow("row beyond the world") << 0u << 8u << 3;
}

void tst_SimTileService::outsideTheWorldIsNotFound()
{
    QFETCH(uint, x);
    QFETCH(uint, y);
    QFETCH(int, z);
    QVERIFY(SimTileService::tilePng(x, y, z).isEmpty());
}

void tst_SimTileService::tilesJoinAcrossEdges()
{
    // Pixel 1024 of the world is on a road at every zoom, which the tiles
    // on either side of it draw half each.
    for (int z : {3, 10, 18}) {
        // Tiles are 256 pixels wide, so column 3 ends at world pixel 1023 and column 4 starts at
        // 1024, the middle of the road.
        const QImage left = QImage::fromData(SimTileService::tilePng(3, 3, z));
        const QImage right = QImage::fromData(SimTileService::tilePng(4, 3, z));
        const QImage below = QImage::fromData(SimTileService::tilePng(3, 4, z));
        QSet<QRgb> colours;
        for (int i = 0; i < 256; ++i) {
            QCOMPARE(left.pixel(255, i), right.pixel(0, i));
            QCOMPARE(left.pixel(i, 255), below.pixel(i, 0));
            colours << left.pixel(i, 255) << left.pixel(i, 128);
        }
        QVERIFY(left.pixel(255, 100) != left.pixel(128, 100)); // a road beside the ground
        QVERIFY(colours.size() >= 2);
    }
}

void tst_SimTileService::packageHoldsTheAreasTiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gismapdata.zip"));
    // Around (114.29, 30.56), zoom 3 to 6.
    QVERIFY(SimTileService::writePackage(path, QRectF(QPointF(113.5, 30.0), QPointF(115.0, 31.0)), 3, 6));
    KZip zip(path);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    QStringList names;
    // A std::function rather than auto, because the lambda has to call itself by name for nested
    // directories.
    const std::function<void(const KArchiveDirectory *, const QString &)> walk = [&](const KArchiveDirectory *d,
                                                                                   const QString &prefix) {
        for (const QString &entry : d->entries()) {
            const KArchiveEntry *e = d->entry(entry);
            if (e->isDirectory())
                walk(static_cast<const KArchiveDirectory *>(e), prefix + entry + QLatin1Char('/'));
            else
                names << prefix + entry;
        }
    };
    walk(zip.directory(), QString());
    // Sorting makes the comparison independent of the order in which the archive lists its
    // entries.
    names.sort();
    // The area lies in one tile at each of these levels.
    QCOMPARE(names, (QStringList{QStringLiteral("3/6/3.png"), QStringLiteral("4/13/6.png"),
                                 QStringLiteral("5/26/13.png"), QStringLiteral("6/52/26.png")}));
    // The comparison above returns from the test on a mismatch, so this entry is known to exist
    // here.
    const auto *tile = static_cast<const KArchiveFile *>(zip.directory()->entry(QStringLiteral("6/52/26.png")));
    QCOMPARE(tile->data(), SimTileService::tilePng(52, 26, 6));
}

QTEST_GUILESS_MAIN(tst_SimTileService)
#include "tst_simtileservice.moc"

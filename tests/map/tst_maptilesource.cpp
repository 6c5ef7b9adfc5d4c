// The tile source base: the memory, disk and hand-over caches and the
// expiry table, through a source whose downloads the test answers itself.

#include "map/kit/tiles/maptilesource.h"
#include "map/kit/tiles/tilegeometry.h"
#include "tests/map/testtilesource.h"
#include "tests/support/testclock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>
#include <QtGui/QColor>
#include <QtTest/QtTest>

#include <memory>

namespace {

QImage tileOf(QColor colour)
{
    return TestTileSource::tileOf(colour);
}

QColor colourOf(const QImage &image)
{
    return image.isNull() ? QColor() : image.pixelColor(128, 128);
}

} // namespace

class tst_MapTileSource : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void memoryThenDisk();
    void filesAreOwnerOnly();
    void expiryRoundTrip();
    void truncatedExpiryFileLoadsEmpty();
    void expiredTileServedUntilReplaced();
    void packageTileNeverExpires();
    void saveMergesAnotherSourcesRecords();
    void untouchedTableWritesNothing();
    void handOverKeepsLastAndIsBounded();
    void noCachingFetchesEveryTime();
    void unreadableFileFetchedAgain();

private:
    std::unique_ptr<TestTileSource> makeSource() { return std::make_unique<TestTileSource>(m_name); }
    // The tiles delivered for one request, the last one taken.
    static QImage request(TestTileSource &source, quint32 x, quint32 y, quint8 z, int *deliveries = nullptr);

    QString m_name;
};

void tst_MapTileSource::init()
{
    // A folder of its own under the cache root, removed afterwards.
    m_name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::Id128);
}

void tst_MapTileSource::cleanup()
{
    QDir(MapTileSource::cacheRoot() + QLatin1Char('/') + m_name).removeRecursively();
}

QImage tst_MapTileSource::request(TestTileSource &source, quint32 x, quint32 y, quint8 z, int *deliveries)
{
    QSignalSpy delivered(&source, &MapTileSource::tileRetrieved);
    emit source.tileRequested(x, y, z);
    // The request is queued: nothing runs inside the emit.
    if (!delivered.isEmpty())
        return {};
    if (!delivered.wait(5000))
        return {};
    if (deliveries)
        *deliveries = delivered.size();
    const QList<QVariant> first = delivered.first();
    if (first.at(0).toUInt() != x || first.at(1).toUInt() != y || first.at(2).toUInt() != z)
        return {};
    return source.getFinishedTile(x, y, z);
}

void tst_MapTileSource::memoryThenDisk()
{
    {
        auto source = makeSource();
        QCOMPARE(colourOf(request(*source, 3, 5, 4)), QColor(Qt::red));
        QCOMPARE(source->fetches.load(), 1);
        QVERIFY(QFile::exists(MapTileSource::cacheRoot() + QLatin1Char('/') + m_name + QStringLiteral("/4/3/5.png")));
        QCOMPARE(source->tileFilePath(3, 5, 4),
                 QDir(MapTileSource::cacheRoot()).absoluteFilePath(m_name + QStringLiteral("/4/3/5.png")));
        // From memory: no second download.
        QCOMPARE(colourOf(request(*source, 3, 5, 4)), QColor(Qt::red));
        QCOMPARE(source->fetches.load(), 1);
    }
    // A new source of the same name reads the tile from disk.
    auto again = makeSource();
    QCOMPARE(colourOf(request(*again, 3, 5, 4)), QColor(Qt::red));
    QCOMPARE(again->fetches.load(), 0);
}

void tst_MapTileSource::filesAreOwnerOnly()
{
    auto source = makeSource();
    QVERIFY(!request(*source, 1, 2, 3).isNull());
    source->saveExpiryTable();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QString tile = source->tileFilePath(1, 2, 3);
    for (const QString &path : {tile, source->expiryFilePath(), QFileInfo(tile).absolutePath()}) {
        const QFileDevice::Permissions got = QFileInfo(path).permissions();
        QVERIFY2(!(got & others), qPrintable(path));
        QVERIFY(got & QFileDevice::ReadOwner && got & QFileDevice::WriteOwner);
    }
}

void tst_MapTileSource::expiryRoundTrip()
{
    TestClock clock(TestClock::ordinaryMorning());
    const QDateTime expected = clock.now().toUTC().addDays(30);
    {
        auto source = makeSource();
        QVERIFY(!request(*source, 7, 8, 5).isNull());
        QCOMPARE(source->getTileExpirationTime(QStringLiteral("7,8,5")), expected);
    } // saved when the source goes
    QHash<QString, QDateTime> table;
    QVERIFY(readTileExpiryTable(makeSource()->expiryFilePath(), table));
    QCOMPARE(table.size(), 1);
    QCOMPARE(table.value(QStringLiteral("7,8,5")), expected);
    QCOMPARE(table.value(QStringLiteral("7,8,5")).timeSpec(), Qt::UTC);

    // The stream is Qt's own: count, then key and date-time.
    QFile file(makeSource()->expiryFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDataStream in(&file);
    qint32 count = 0;
    QString key;
    QDateTime when;
    in >> count >> key >> when;
    QCOMPARE(count, 1);
    QCOMPARE(key, QStringLiteral("7,8,5"));
    QCOMPARE(when, expected);
}

void tst_MapTileSource::truncatedExpiryFileLoadsEmpty()
{
    TestClock clock(TestClock::ordinaryMorning());
    QString path;
    {
        auto source = makeSource();
        for (quint32 x = 0; x < 3; ++x)
            QVERIFY(!request(*source, x, 0, 3).isNull());
        path = source->expiryFilePath();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() - 5));
    file.close();
    QHash<QString, QDateTime> table;
    QVERIFY(!readTileExpiryTable(path, table));
    QVERIFY(table.isEmpty());

    // The tiles are still on disk, now without records: served, not fetched;
    // the next save holds what this source recorded only.
    auto source = makeSource();
    QVERIFY(!request(*source, 1, 0, 3).isNull());
    QCOMPARE(source->fetches.load(), 0);
    QVERIFY(!request(*source, 9, 9, 4).isNull());
    source->saveExpiryTable();
    QVERIFY(readTileExpiryTable(path, table));
    QCOMPARE(table.keys(), QList<QString>{QStringLiteral("9,9,4")});
}

void tst_MapTileSource::expiredTileServedUntilReplaced()
{
    TestClock clock(TestClock::ordinaryMorning());
    {
        auto source = makeSource();
        QCOMPARE(colourOf(request(*source, 2, 2, 6)), QColor(Qt::red));
    }
    clock.advance(31LL * 24 * 3600 * 1000);
    auto source = makeSource();
    // The download does not come: the old tile is shown meanwhile.
    source->answering = false;
    int deliveries = 0;
    QCOMPARE(colourOf(request(*source, 2, 2, 6, &deliveries)), QColor(Qt::red));
    QCOMPARE(deliveries, 1);
    QCOMPARE(source->fetches.load(), 1);
    QVERIFY(QFile::exists(source->tileFilePath(2, 2, 6)));

    // It comes: the old tile first, then the new one, which replaces the file.
    source->answering = true;
    QCOMPARE(colourOf(request(*source, 2, 2, 6, &deliveries)), QColor(Qt::blue));
    QCOMPARE(deliveries, 2);
    QCOMPARE(colourOf(QImage(source->tileFilePath(2, 2, 6))), QColor(Qt::blue));
    QCOMPARE(source->getTileExpirationTime(QStringLiteral("2,2,6")), clock.now().toUTC().addDays(30));
    // Fresh again: from memory, no download.
    QCOMPARE(colourOf(request(*source, 2, 2, 6, &deliveries)), QColor(Qt::blue));
    QCOMPARE(deliveries, 1);
    QCOMPARE(source->fetches.load(), 2);
}

void tst_MapTileSource::packageTileNeverExpires()
{
    TestClock clock(TestClock::ordinaryMorning());
    auto source = makeSource();
    const QString path = source->tileFilePath(4, 4, 5);
    QVERIFY(tileOf(Qt::green).save(path));
    clock.advance(365LL * 24 * 3600 * 1000);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has unknown expire time")));
    QCOMPARE(colourOf(request(*source, 4, 4, 5)), QColor(Qt::green));
    QCOMPARE(source->fetches.load(), 0);
    QVERIFY(QFile::exists(path));
}

void tst_MapTileSource::saveMergesAnotherSourcesRecords()
{
    auto first = makeSource();
    auto second = makeSource();
    QVERIFY(!request(*first, 1, 1, 3).isNull());
    QVERIFY(!request(*second, 2, 2, 3).isNull());
    first->saveExpiryTable();
    second->saveExpiryTable();
    QHash<QString, QDateTime> table;
    QVERIFY(readTileExpiryTable(first->expiryFilePath(), table));
    QCOMPARE(table.size(), 2);
    QVERIFY(table.contains(QStringLiteral("1,1,3")));
    QVERIFY(table.contains(QStringLiteral("2,2,3")));
}

void tst_MapTileSource::untouchedTableWritesNothing()
{
    QString path;
    {
        auto source = makeSource();
        path = source->expiryFilePath();
        source->saveExpiryTable();
    }
    QVERIFY(!QFile::exists(path));
}

void tst_MapTileSource::handOverKeepsLastAndIsBounded()
{
    auto source = makeSource();
    source->deliverTile(1, 1, 3, tileOf(Qt::red));
    source->deliverTile(1, 1, 3, tileOf(Qt::blue));
    QCOMPARE(colourOf(source->getFinishedTile(1, 1, 3)), QColor(Qt::blue));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("tile is not present")));
    QVERIFY(source->getFinishedTile(1, 1, 3).isNull());

    for (quint32 x = 0; x <= MapTileSource::kCachedTiles; ++x)
        source->deliverTile(x, 0, 3, tileOf(Qt::green));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("tile is not present")));
    QVERIFY(source->getFinishedTile(0, 0, 3).isNull()); // pushed out
    QVERIFY(!source->getFinishedTile(MapTileSource::kCachedTiles, 0, 3).isNull());
    // A null image is never handed over.
    QSignalSpy delivered(source.get(), &MapTileSource::tileRetrieved);
    source->deliverTile(5, 5, 5, QImage());
    QVERIFY(delivered.isEmpty());
}

void tst_MapTileSource::noCachingFetchesEveryTime()
{
    auto source = makeSource();
    source->setCachingMode(MapTileSource::NoCaching);
    QCOMPARE(colourOf(request(*source, 3, 3, 3)), QColor(Qt::red));
    QCOMPARE(colourOf(request(*source, 3, 3, 3)), QColor(Qt::blue));
    QCOMPARE(source->fetches.load(), 2);
    QVERIFY(!QFile::exists(source->tileFilePath(3, 3, 3)));
    source->saveExpiryTable();
    QVERIFY(!QFile::exists(source->expiryFilePath()));
}

void tst_MapTileSource::unreadableFileFetchedAgain()
{
    auto source = makeSource();
    const QString path = source->tileFilePath(6, 6, 6);
    QFile bad(path);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("\x89PNG not really");
    bad.close();
    QCOMPARE(colourOf(request(*source, 6, 6, 6)), QColor(Qt::red));
    QCOMPARE(source->fetches.load(), 1);
    QCOMPARE(colourOf(QImage(path)), QColor(Qt::red));
}

QTEST_MAIN(tst_MapTileSource)
#include "tst_maptilesource.moc"

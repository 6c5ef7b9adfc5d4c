// The online tile source against the simulator's tile service: one GET per
// tile at a time, memory and disk hits, expiry, a stale tile while the server
// is gone, replies of a zoom level left behind, refused bases and bodies.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/map/mapconfig.h"
#include "map/kit/tiles/osmtilesource.h"
#include "sim/simtileservice.h"
#include "sim/simfaults.h"
#include "tests/support/testclock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtNetwork/QTcpServer>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Stores the base in the application's settings. The tests call it before they create a source,
// which then works with that base. The record starts from its defaults, so the other map settings
// are overwritten with them. A QVERIFY that fails here leaves only this helper; the calling test
// runs on, marked as failed.
void setTileServer(const QString &base)
{
    AppConfigMapSettings settings;
    settings.TileServerUrl = base;
    QVERIFY(AppConfigHelper::instance()->setRecord(settings));
}

// A port nothing listens on.
quint16 closedPort()
{
    // Listening without a port number lets the system pick a free one. The probe closes when the
    // function returns, so a connection to that port finds no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

// Each test talks to a fresh tile service through a source of its own. A request goes in by
// emitting tileRequested with x, y and zoom, tileRetrieved reports a tile that is ready, and
// getFinishedTile hands it out. What went over the network is judged by the service's GET count,
// what was kept by the files in the cache folder.
class tst_OSMTileSource : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void acceptedBase_data();
    void acceptedBase();
    void oneGetForTwoRequests();
    void expiryIgnoresCacheHeaders();
    void staleTileServedWhileServerIsGone();
    void failedGetFreesTheKey_data();
    void failedGetFreesTheKey();
    void leftZoomLevelIsDropped();
    void emptyBaseSendsNothing();

private:
    // Tiles lie below this folder as zoom/x/y.png, while the signals carry x, y, zoom. Tile (3, 5)
    // of zoom 4 is /4/3/5.png.
    static QString cacheFolder() { return MapTileSource::cacheRoot() + QStringLiteral("/OpenStreetMapTiles"); }

    // Stands before m_service, which is given a pointer to it. Members are destroyed in reverse
    // order, so the table outlives the service.
    SimFaultTable m_faults;
    std::unique_ptr<SimTileService> m_service;
};

// Runs before each test and each data row, so none of them inherits tiles, faults or a GET count
// from the one before.
void tst_OSMTileSource::init()
{
    // A tile left on disk would be served without a GET and upset the counts.
    QDir(cacheFolder()).removeRecursively();
    m_faults.clear();
    m_service = std::make_unique<SimTileService>(&m_faults);
    QString error;
    // Port 0 lets the system choose, so baseUrl can be asked for only after the start.
    QVERIFY2(m_service->start(QStringLiteral("127.0.0.1"), 0, &error), qPrintable(error));
    setTileServer(m_service->baseUrl());
}

void tst_OSMTileSource::cleanup()
{
    m_service.reset();
    QDir(cacheFolder()).removeRecursively();
    // The port of the stopped service must not stay in the settings; with an empty base no tile is
    // requested at all.
    setTileServer(QString());
}

void tst_OSMTileSource::acceptedBase_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    // Over https any host will do, with or without a port. Plain http is accepted for the machine
    // itself only, by name or by its IPv4 or IPv6 loopback address. A path, a query or a user name
    // spoils a base of either kind.
    QTest::newRow("https") << "https://tiles.example.org" << true;
    QTest::newRow("https with port") << "https://tiles.example.org:8443" << true;
    QTest::newRow("http on loopback") << "http://127.0.0.1:8080" << true;
    QTest::newRow("http on localhost") << "http://localhost:8080" << true;
    QTest::newRow("http on IPv6 loopback") << "http://[::1]:8080" << true;
    QTest::newRow("plain http elsewhere") << "http://tiles.example.org" << false;
    QTest::newRow("http on a LAN address") << "http://192.168.1.10" << false;
    QTest::newRow("another scheme") << "ftp://127.0.0.1" << false;
    QTest::newRow("with a path") << "https://tiles.example.org/osm" << false;
    QTest::newRow("with a query") << "https://tiles.example.org?key=1" << false;
    QTest::newRow("with a user") << "https://me@tiles.example.org" << false;
    QTest::newRow("no host") << "https://" << false;
}

void tst_OSMTileSource::acceptedBase()
{
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    QCOMPARE(OSMTileSource::acceptedBase(QUrl(url)), accepted);
}

void tst_OSMTileSource::oneGetForTwoRequests()
{
    {
        // The inner block ends this source's life and its memory cache with it, so the second
        // source can find the tile on disk only.
        OSMTileSource source;
        QCOMPARE(source.serverBase(), QUrl(m_service->baseUrl()));
        QSignalSpy delivered(&source, &MapTileSource::tileRetrieved);
        emit source.tileRequested(3, 5, 4);
        // Sent while the first request is still unanswered. It must join that one and not start a
        // GET of its own.
        emit source.tileRequested(3, 5, 4);
        QVERIFY(delivered.wait(5000));
        // The tile may be delivered before the request is struck off, hence the polling. It also
        // gives the event loop time to send a second GET, if there were one, before the count is
        // read.
        QTRY_COMPARE(source.pendingRequests(), 0);
        QCOMPARE(m_service->getCount(), 1);
        const QImage tile = source.getFinishedTile(3, 5, 4);
        QCOMPARE(tile.size(), QSize(256, 256));
        // The service draws the tile from its coordinates, so this comparison also notices x and y
        // being swapped on the way.
        QCOMPARE(tile, QImage::fromData(SimTileService::tilePng(3, 5, 4)));
        QVERIFY(QFile::exists(cacheFolder() + QStringLiteral("/4/3/5.png")));

        // From memory.
        delivered.clear();
        emit source.tileRequested(3, 5, 4);
        QVERIFY(delivered.wait(5000));
        QCOMPARE(m_service->getCount(), 1);
    }
    // From disk, in a new source.
    OSMTileSource again;
    QSignalSpy delivered(&again, &MapTileSource::tileRetrieved);
    emit again.tileRequested(3, 5, 4);
    QVERIFY(delivered.wait(5000));
    QCOMPARE(m_service->getCount(), 1);
    QVERIFY(!again.getFinishedTile(3, 5, 4).isNull());
}

void tst_OSMTileSource::expiryIgnoresCacheHeaders()
{
    // The service answers with Cache-Control max-age=60.
    TestClock clock(TestClock::ordinaryMorning());
    OSMTileSource source;
    QSignalSpy delivered(&source, &MapTileSource::tileRetrieved);
    emit source.tileRequested(10, 11, 5);
    QVERIFY(delivered.wait(5000));
    // The key is "x,y,zoom". A tile is kept for 30 days from its download, in UTC; had the header
    // been followed, the time would be one minute ahead.
    QCOMPARE(source.getTileExpirationTime(QStringLiteral("10,11,5")), clock.now().toUTC().addDays(30));
}

void tst_OSMTileSource::staleTileServedWhileServerIsGone()
{
    TestClock clock(TestClock::ordinaryMorning());
    {
        OSMTileSource source;
        QSignalSpy delivered(&source, &MapTileSource::tileRetrieved);
        emit source.tileRequested(6, 7, 5);
        QVERIFY(delivered.wait(5000));
    }
    // The setting still names the stopped service, so the source tries to download and fails.
    m_service.reset();
    // 40 days are past the 30 a tile is kept. In milliseconds they are 3,456,000,000, more than a
    // 32-bit int holds, so the LL must stay on the first factor.
    clock.advance(40LL * 24 * 3600 * 1000);
    OSMTileSource source;
    QSignalSpy delivered(&source, &MapTileSource::tileRetrieved);
    emit source.tileRequested(6, 7, 5);
    QVERIFY(delivered.wait(5000));
    QVERIFY(!source.getFinishedTile(6, 7, 5).isNull());
    // Its download fails: nothing more arrives, the file stays.
    QTRY_COMPARE(source.pendingRequests(), 0);
    // The one delivery is the stale tile; the failed download adds none.
    QCOMPARE(delivered.size(), 1);
    QVERIFY(QFile::exists(cacheFolder() + QStringLiteral("/5/6/7.png")));
}

void tst_OSMTileSource::failedGetFreesTheKey_data()
{
    // For ErrorCode the value is the HTTP status to answer with; CloseConnection goes with 0.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::newRow("server error") << int(SimFault::ErrorCode) << 500;
    QTest::newRow("not found") << int(SimFault::ErrorCode) << 404;
    // A 200 whose body is no picture.
    QTest::newRow("empty body") << int(SimFault::ErrorCode) << 200;
    QTest::newRow("connection closed") << int(SimFault::CloseConnection) << 0;
}

void tst_OSMTileSource::failedGetFreesTheKey()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    // Twice: the network manager sends a request again once when its
    // connection closes before an answer.
    m_faults.add({"tiles", SimFault::Kind(kind), value, 2});
    OSMTileSource source;
    QSignalSpy delivered(&source, &MapTileSource::tileRetrieved);
    emit source.tileRequested(1, 2, 3);
    // At least one and not exactly one, because the row with the closed connection may count two
    // GETs.
    QTRY_VERIFY(m_service->getCount() >= 1);
    QTRY_COMPARE(source.pendingRequests(), 0);
    QVERIFY(delivered.isEmpty());
    // A file kept from a failed reply would answer the next request from disk, and the tile would
    // not be downloaded again.
    QVERIFY(!QFile::exists(cacheFolder() + QStringLiteral("/3/1/2.png")));
    // The key is free: the next request downloads again, and succeeds.
    m_faults.clear();
    // The rows differ in how many GETs they have made so far, so the next one is counted from
    // here.
    const int gets = m_service->getCount();
    emit source.tileRequested(1, 2, 3);
    QVERIFY(delivered.wait(5000));
    QCOMPARE(m_service->getCount(), gets + 1);
    QVERIFY(QFile::exists(cacheFolder() + QStringLiteral("/3/1/2.png")));
}

void tst_OSMTileSource::leftZoomLevelIsDropped()
{
    // The fault covers two requests, which are the two of zoom 10. The zoom 11 request comes third
    // and is answered without delay, so it overtakes them.
    m_faults.add({"tiles", SimFault::Delay, 400, 2});
    OSMTileSource source;
    QSignalSpy delivered(&source, &MapTileSource::tileRetrieved);
    emit source.tileRequested(100, 200, 10);
    emit source.tileRequested(101, 200, 10);
    // Both wait in the server before the view moves on to zoom 11.
    QTRY_COMPARE(m_service->getCount(), 2);
    emit source.tileRequested(300, 400, 11);
    QVERIFY(delivered.wait(5000));
    // The third argument of the signal is the zoom level.
    QCOMPARE(delivered.first().at(2).toInt(), 11);
    // The first zoom 10 reply is dropped, the other abandoned.
    QTRY_COMPARE(source.pendingRequests(), 0);
    QCOMPARE(delivered.size(), 1);
    QVERIFY(!QFile::exists(cacheFolder() + QStringLiteral("/10/100/200.png")));
    QVERIFY(!QFile::exists(cacheFolder() + QStringLiteral("/10/101/200.png")));
    // Back at zoom 10 they are asked for again.
    emit source.tileRequested(100, 200, 10);
    QTRY_COMPARE(delivered.size(), 2);
    // Two GETs whose replies were dropped, one for zoom 11 and one for the tile asked for again.
    QCOMPARE(m_service->getCount(), 4);
}

void tst_OSMTileSource::emptyBaseSendsNothing()
{
    // A tile from the offline package is still drawn.
    const QString packaged = cacheFolder() + QStringLiteral("/4/8/5.png");
    // The tile is put straight into the cache folder, as x 8, y 5 of zoom 4, without passing
    // through a source. No expiry time is known for it, which is what the warning below is about.
    QVERIFY(QDir().mkpath(QFileInfo(packaged).absolutePath()));
    QFile file(packaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SimTileService::tilePng(8, 5, 4));
    // Closing writes out the buffered data before a source reads the file.
    file.close();

    // No base at all, a base that acceptedBase refuses, and one that is accepted but has no
    // listener.
    for (const QString &base : {QString(), QStringLiteral("http://tiles.example.org"),
                                QStringLiteral("http://127.0.0.1:%1").arg(closedPort())}) {
        setTileServer(base);
        OSMTileSource source;
        QSignalSpy delivered(&source, &MapTileSource::tileRetrieved);
        // The message is expected once per round: the test also fails if the warning does not
        // come. It must be announced before the request that causes it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has unknown expire time")));
        emit source.tileRequested(8, 5, 4);
        QVERIFY(delivered.wait(5000));
        // This tile is not on disk, so there is nothing to draw and the count of deliveries stays
        // at 1.
        emit source.tileRequested(9, 5, 4);
        QTRY_COMPARE(source.pendingRequests(), 0);
        QCOMPARE(delivered.size(), 1);
    }
    // The service from init has been running all along, so a GET sent to it in any round would
    // show here.
    QCOMPARE(m_service->getCount(), 0);
}

QTEST_MAIN(tst_OSMTileSource)
#include "tst_osmtilesource.moc"

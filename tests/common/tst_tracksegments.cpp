// Track segments from the checked results: time order, repeats at one
// camera, stops on no map, a change of map; positions and points parsed;
// and the replay dialog showing a segment over a demo map it downloads.

#include "common/gismaptrackreplaydialog.h"
#include "common/tracksegments.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

class tst_TrackSegments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void segments_data();
    void segments();
    void parsing_data();
    void parsing();
    void dialogShowsEachSegmentOverItsMap();
};

using Stops = QList<TrackStop>;
Q_DECLARE_METATYPE(Stops)

namespace {
TrackStop stop(int channel, int map, int minute, const char *picture = "p.jpg")
{
    TrackStop s;
    s.channelId = channel;
    s.channelName = QStringLiteral("cam %1").arg(channel);
    s.mapId = map;
    s.position = QStringLiteral("%1,%2").arg(channel * 10).arg(channel * 20);
    s.point1 = QStringLiteral("1,2");
    s.point2 = QStringLiteral("3,4");
    s.picture = QString::fromLatin1(picture);
    s.time = QDateTime(QDate(2026, 12, 18), QTime(10, minute));
    return s;
}

// "map:channel,channel|map:channel" for the segments built.
QString describe(const QList<TrackSegment> &segments)
{
    QStringList parts;
    for (const TrackSegment &s : segments) {
        QStringList points;
        for (const MapTrackPoint &p : s.points)
            points << QString::number(p.channelId);
        parts << QStringLiteral("%1:%2").arg(s.mapId).arg(points.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char('|'));
}
} // namespace

void tst_TrackSegments::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_TrackSegments::segments_data()
{
    QTest::addColumn<Stops>("stops");
    QTest::addColumn<QString>("expected");
    QTest::newRow("A, A, B on one map: two points") << Stops{stop(1, 1, 0), stop(1, 1, 1), stop(2, 1, 2)} << "1:1,2";
    QTest::newRow("A on map 1, B on map 2: two segments") << Stops{stop(1, 1, 0), stop(2, 2, 1)} << "1:1|2:2";
    QTest::newRow("ordered by time, not as checked") << Stops{stop(2, 1, 5), stop(1, 1, 0), stop(3, 1, 9)} << "1:1,2,3";
    QTest::newRow("a camera on no map is left out") << Stops{stop(1, 1, 0), stop(9, 0, 1), stop(2, 1, 2)} << "1:1,2";
    QTest::newRow("back to the first map opens a third segment")
            << Stops{stop(1, 1, 0), stop(2, 2, 1), stop(3, 1, 2)} << "1:1|2:2|1:3";
    QTest::newRow("nothing placed") << Stops{stop(1, 0, 0)} << "";
}

void tst_TrackSegments::segments()
{
    QFETCH(Stops, stops);
    QFETCH(QString, expected);
    const QList<TrackSegment> built = buildTrackSegments(stops);
    QCOMPARE(describe(built), expected);
    for (const TrackSegment &s : built)
        QCOMPARE(s.pictures.size(), s.points.size());
}

void tst_TrackSegments::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("scene point") << "12.345678,20.654321" << QPointF(12.345678, 20.654321) << QPoint(12, 20);
    QTest::newRow("one part") << "12" << QPointF() << QPoint();
    QTest::newRow("empty") << "" << QPointF() << QPoint();
    QTest::newRow("blanks") << " 3 , 4 " << QPointF(3, 4) << QPoint(3, 4);
}

void tst_TrackSegments::parsing()
{
    QFETCH(QString, text);
    QFETCH(QPointF, position);
    QFETCH(QPoint, point);
    QCOMPARE(parseTrackPosition(text), position);
    QCOMPARE(parseTrackPoint(text), point);
}

void tst_TrackSegments::dialogShowsEachSegmentOverItsMap()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QVERIFY(fixture.signIn());
    const QList<TrackSegment> segments = buildTrackSegments({stop(1, 2, 0), stop(2, 2, 1), stop(3, 3, 2)});
    QMap<int, QString> maps{{1, QStringLiteral("maps/harbour-district.png")},
                            {2, QStringLiteral("maps/harbour-district.png")},
                            {3, QStringLiteral("maps/riverside-campus.png")}};
    QList<QList<MapTrackPoint>> points;
    QList<QList<QString>> pictures;
    for (const TrackSegment &s : segments) {
        points << s.points;
        pictures << s.pictures;
    }
    GisMapTrackReplayDialog dialog;
    QSignalSpy loaded(&dialog, &GisMapTrackReplayDialog::mapLoaded);
    dialog.showTrack(maps, points, pictures, 10, 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.segmentCount(), 2);
    QCOMPARE(dialog.currentSegment(), 0);
    // Each map picture once: downloaded now, or kept in the cache from before.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dialog.mapFileOf(0)).isFile() && QFileInfo(dialog.mapFileOf(1)).isFile(), 10000);
    QVERIFY(loaded.count() <= 2);
    for (const QList<QVariant> &args : loaded)
        QVERIFY(args.at(1).toBool());
    dialog.showSegment(1);
    QCOMPARE(dialog.currentSegment(), 1);
    QVERIFY(dialog.mapFileOf(1) != dialog.mapFileOf(0));
    dialog.showSegment(5);
    QCOMPARE(dialog.currentSegment(), 1);
}

QTEST_MAIN(tst_TrackSegments)
#include "tst_tracksegments.moc"

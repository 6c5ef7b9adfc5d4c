// Track segments from the checked results: time order, repeats at one
// camera, stops on no map, a change of map; positions and points parsed;
// the replay's plan from hits, cameras and maps (its refusals); and the
// replay dialog showing a segment over a demo map it downloads, also from
// the demo's placed cameras.

#include "clientlib/core/daxclient.h"
#include "common/gismaptrackreplaydialog.h"
#include "common/trackreplay.h"
#include "common/tracksegments.h"
#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

// Two kinds of test: segments(), parsing() and replayPlan() call plain functions on data made
// here, while the last two start the demo fixture, sign in and let a real dialog fetch its map
// pictures.
class tst_TrackSegments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void segments_data();
    void segments();
    void parsing_data();
    void parsing();
    void replayPlan_data();
    void replayPlan();
    void dialogShowsEachSegmentOverItsMap();
    void demoCamerasReplayOnTheirMaps();
};

using Stops = QList<TrackStop>;
// Lets the stops travel through the QVariant behind addColumn() and QFETCH.
Q_DECLARE_METATYPE(Stops)

namespace {
// All stops share one day and hour, so the minute alone gives their order. Map 0 means that the
// camera is on no map. The position follows from the channel: channel 2 stands at "20,40".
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
    // Writes the segments in list order: channels 1 and 2 on map 1, then channel 3 on map 2, give
    // "1:1,2|2:3". No segments give an empty text.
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
    // The second stop at camera 1 adds no point, since it follows another stop at the same camera.
    QTest::newRow("A, A, B on one map: two points") << Stops{stop(1, 1, 0), stop(1, 1, 1), stop(2, 1, 2)} << "1:1,2";
    QTest::newRow("A on map 1, B on map 2: two segments") << Stops{stop(1, 1, 0), stop(2, 2, 1)} << "1:1|2:2";
    QTest::newRow("ordered by time, not as checked") << Stops{stop(2, 1, 5), stop(1, 1, 0), stop(3, 1, 9)} << "1:1,2,3";
    // The stop left out does not cut the track either: cameras 1 and 2 stay in one segment.
    QTest::newRow("a camera on no map is left out") << Stops{stop(1, 1, 0), stop(9, 0, 1), stop(2, 1, 2)} << "1:1,2";
    // Segments are runs in time, not groups by map, so map 1 appears twice.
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
    // Pictures and points are matched by index. A stop folded into the one before must not leave a
    // picture behind, or all the later ones would belong to the wrong point.
    for (const TrackSegment &s : built)
        QCOMPARE(s.pictures.size(), s.points.size());
}

void tst_TrackSegments::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPoint>("point");
    // The position keeps its fractions while the point drops them: 20.654321 becomes 20, where
    // rounding would give 21.
    QTest::newRow("scene point") << "12.345678,20.654321" << QPointF(12.345678, 20.654321) << QPoint(12, 20);
    // Text without two parts gives the null value for both, the same as empty text.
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

void tst_TrackSegments::replayPlan_data()
{
    // Hits as "camera@minute" ("cam" unknown: 9); maps listed; the result
    // as describe() writes it, or the refusal's key.
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<QList<int>>("maps");
    QTest::addColumn<QString>("expected");
    // The cameras are known here, yet the missing maps decide: without a map listed there is
    // nothing to replay on.
    QTest::newRow("no maps") << QStringList{"1@0", "2@1"} << QList<int>{} << "TK_HaveNoMap";
    QTest::newRow("one map, time order") << QStringList{"2@5", "1@0", "1@1"} << QList<int>{1, 2} << "1:1,2";
    QTest::newRow("two maps") << QStringList{"1@0", "3@1", "1@2"} << QList<int>{1, 2} << "1:1|2:3|1:1";
    // Stricter than buildTrackSegments(), which leaves such a stop out: here one known camera
    // without a map refuses the whole replay.
    QTest::newRow("a camera on no map stops everything") << QStringList{"1@0", "4@1"} << QList<int>{1, 2}
                                                          << "TK_DeviceNotInMap";
    // Camera 3 has a map, number 2, but only map 1 is listed, so it counts as not placed.
    QTest::newRow("a camera on a map not listed") << QStringList{"1@0", "3@1"} << QList<int>{1}
                                                  << "TK_DeviceNotInMap";
    QTest::newRow("unknown cameras are skipped") << QStringList{"9@0", "1@1"} << QList<int>{1} << "1:1";
    // Skipping the unknown cameras leaves no hit at all, which is a refusal with a key of its own
    // and not an empty plan.
    QTest::newRow("no known camera") << QStringList{"9@0", "9@1"} << QList<int>{1} << "TK_CHANNEL_EMPTY";
}

void tst_TrackSegments::replayPlan()
{
    QFETCH(QStringList, hits);
    QFETCH(QList<int>, maps);
    QFETCH(QString, expected);
    // Cameras 1 and 2 on map 1, 3 on map 2, 4 on none.
    std::map<QString, TelvarChannel> channels;
    for (const auto &[id, map] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}, {4, 0}}) {
        TelvarChannel c;
        c.id = id;
        c.channel_uid = QStringLiteral("cam%1").arg(id).toStdString();
        c.map_id = map;
        // The half shows whether fractions survive: camera 1 stands at "1.5,20", which the last
        // check of replayPlan() reads back.
        c.position = QStringLiteral("%1.5,20").arg(id).toStdString();
        channels[QString::fromStdString(c.channel_uid)] = c;
    }
    std::vector<TelvarLocalMap> listed;
    for (int id : maps) {
        TelvarLocalMap m;
        m.id = id;
        m.map_file = QStringLiteral("maps/m%1.png").arg(id).toStdString();
        listed.push_back(m);
    }
    QList<TrackHit> input;
    for (const QString &h : hits) {
        // "2@5" becomes a hit of camera "cam2" at 09:05.
        const QStringList parts = h.split(QLatin1Char('@'));
        input << TrackHit{QStringLiteral("cam") + parts.at(0), QDateTime(QDate(2026, 12, 18), QTime(9, parts.at(1).toInt())),
                          QStringLiteral("pic%1.jpg").arg(h)};
    }
    // The plan asks for cameras through this lookup, where null means unknown. The pointers lead
    // into the map above, which must stay unchanged while the plan is made.
    const TrackReplay::Plan plan = TrackReplay::plan(input, listed, [&](const QString &uid) -> const TelvarChannel * {
        const auto it = channels.find(uid);
        return it == channels.end() ? nullptr : &it->second;
    });
    // One column serves both outcomes: refusals begin with "TK_", while a described plan begins
    // with a map number. After a refusal only the key is checked.
    if (expected.startsWith(QLatin1String("TK_"))) {
        QCOMPARE(plan.tipKey, expected);
        return;
    }
    QVERIFY(plan.tipKey.isEmpty());
    QCOMPARE(describe(plan.segments), expected);
    // The pictures are keyed by camera, not by map: camera 3 on map 2 has to lead to
    // "maps/m2.png".
    for (const TrackSegment &segment : plan.segments)
        for (const MapTrackPoint &point : segment.points)
            QCOMPARE(plan.mapUrls.value(point.channelId), QStringLiteral("maps/m%1.png").arg(segment.mapId));
    // Holds for each row that gets this far, because in time order camera 1 is the first known one
    // in all of them.
    QCOMPARE(plan.segments.first().points.first().x, 1.5);
}

void tst_TrackSegments::demoCamerasReplayOnTheirMaps()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QVERIFY(fixture.signIn());
    // The demo's face cameras carry their place on a map.
    QList<TrackHit> hits;
    int placed = 0;
    for (const auto &[device, list] : DaxClient::instance()->getCurUserChannels()) {
        for (const TelvarChannel &c : list) {
            // A map id of 0 or less marks a camera without a place.
            if (c.get_map_id() <= 0)
                continue;
            QVERIFY2(c.get_position() != "0,0", c.get_channel_uid().c_str());
            // Counts all placed cameras but replays only the first three. The running count also
            // serves as seconds, so the hits have rising times.
            if (++placed <= 3)
                hits << TrackHit{QString::fromStdString(c.get_channel_uid()),
                                 QDateTime::currentDateTime().addSecs(placed), QString()};
        }
    }
    QVERIFY2(placed >= 6, qPrintable(QString::number(placed)));
    QWidget parent;
    TrackReplay replay(&parent);
    QSignalSpy shown(&replay, &TrackReplay::shown);
    replay.replay(hits);
    // wait() counts only signals sent after it begins, so shown has to come from the event loop
    // and not from within replay().
    QVERIFY(shown.wait(10000));
    QVERIFY(replay.dialog()->isVisible());
    // The number of segments depends on which maps the first three cameras stand on, so only one
    // is required.
    QVERIFY(replay.dialog()->segmentCount() >= 1);
}

void tst_TrackSegments::dialogShowsEachSegmentOverItsMap()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QVERIFY(fixture.signIn());
    // Channels 1 and 2 share map 2 and channel 3 is on map 3, hence two segments.
    const QList<TrackSegment> segments = buildTrackSegments({stop(1, 2, 0), stop(2, 2, 1), stop(3, 3, 2)});
    // Keyed by channel, as in a plan's mapUrls, so channels 1 and 2 name the same picture.
    QMap<int, QString> maps{{1, QStringLiteral("maps/harbour-district.png")},
                            {2, QStringLiteral("maps/harbour-district.png")},
                            {3, QStringLiteral("maps/riverside-campus.png")}};
    // The dialog takes points and pictures as parallel lists: the same index in both is one
    // segment.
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
    // Three channels use two different pictures, so two loads are the most there can be; a picture
    // found in the cache may need none.
    QVERIFY(loaded.count() <= 2);
    for (const QList<QVariant> &args : loaded)
        QVERIFY(args.at(1).toBool());
    dialog.showSegment(1);
    QCOMPARE(dialog.currentSegment(), 1);
    QVERIFY(dialog.mapFileOf(1) != dialog.mapFileOf(0));
    // Only 0 and 1 exist. An index outside them is ignored, and the segment shown stays.
    dialog.showSegment(5);
    QCOMPARE(dialog.currentSegment(), 1);
}

// The dialogs are widgets, so this main function must create a QApplication.
QTEST_MAIN(tst_TrackSegments)
#include "tst_tracksegments.moc"
